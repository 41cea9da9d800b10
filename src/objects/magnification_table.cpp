/*
 * Turns the text of an accessory list into magnification rows, and those rows into display lines.
 * One pass over the list fills the parallel eyepiece and field vectors and the factor list; they
 * are multiplied out only afterwards, so a modifier also applies to eyepieces listed before it.
 * The rows are then sorted, and the list functions format them in that order.
 */
#include "objects/magnification_table.h"

#include "core/number_text.h"
#include "core/text_helpers.h"

#include <cmath>
#include <utility>

namespace objects {

namespace {

// The modifier lines' mark, upper-cased.
const QString kModifierMark = QStringLiteral("FOCAL MODIFIER X");
// π as the true-field conversions take it.
constexpr double kFieldPi = 3.14159;

}  // namespace

bool IsModifierLine(const QString& line) { return line.toUpper().trimmed().left(16) == kModifierMark; }

MagnificationTable BuildMagnificationTable(const QStringList& accessoryLines, float focalLength) {
  MagnificationTable table;
  table.Factors.push_back(1);
  for (const QString& raw : accessoryLines) {
    const QString line = raw.toUpper().trimmed();
    if (IsModifierLine(line)) {
      // Factors already holds the plain 1, so its size exceeds 9 only once nine modifiers are in;
      // the tenth is counted and dropped.
      if (static_cast<int>(table.Factors.size()) > kMaxModifierLines) {
        ++table.ModifiersLeftOut;
        continue;
      }
      table.Factors.push_back(core::ParseNumber(line.mid(16)));
      continue;
    }
    const float focal = core::ParseNumber(line);
    // Written as a negation so that NaN is rejected too. Standing before the limit check, it keeps
    // ignored lines out of EyepiecesLeftOut.
    if (!(focal > 0)) continue;
    if (static_cast<int>(table.EyepieceFocalLengths.size()) >= kMaxEyepieces) {
      ++table.EyepiecesLeftOut;
      continue;
    }
    const qsizetype bracket = line.indexOf(QLatin1Char('('));
    const float field =
        bracket < 0 ? focal : static_cast<float>(core::LenientNumber(QStringView(line).mid(bracket + 1)));
    table.EyepieceFocalLengths.push_back(focal);
    table.ApparentFields.push_back(field);
  }

  // Every factor with every eyepiece, factor by factor.
  for (const float factor : table.Factors) {
    for (std::size_t b = 0; b < table.EyepieceFocalLengths.size(); ++b) {
      MagnificationRow row;
      row.EyepieceFocalLength = table.EyepieceFocalLengths[b];
      // A 2000 mm instrument with a 25 mm eyepiece and factor 2 gives 2000 / 25 * 2 = 160.
      row.Magnification = focalLength / row.EyepieceFocalLength * factor;
      row.Factor = factor;
      row.ApparentField = table.ApparentFields[b];
      table.Rows.push_back(row);
    }
  }
  // The exchange sort of the table: row i takes any later row of smaller
  // magnification, so rows of equal magnification keep no fixed order.
  std::vector<MagnificationRow>& rows = table.Rows;
  // The bound is i + 1 because size() - 1 would wrap to a huge unsigned value for an empty table.
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      if (rows[i].Magnification > rows[j].Magnification) std::swap(rows[i], rows[j]);
    }
  }
  return table;
}

float InstrumentFocalLength(bool binoculars, const QString& focalLengthText) {
  return binoculars ? kBinocularFocalLength : core::ParseNumber(focalLengthText);
}

QString MagnificationRowPrefix(const MagnificationRow& row) {
  QString text = core::FormatFixedWidth(row.EyepieceFocalLength, 4, core::kAlignRight, u"#0.0");
  text += QStringLiteral(" mm ");
  // Both branches add six characters, which keeps the columns aligned.
  if (row.Factor == 1) {
    text += QStringLiteral("     -");
  } else {
    text += core::FormatFixedWidth(row.Factor, 4, core::kAlignRight, u"0.00") + QStringLiteral("x ");
  }
  text += QStringLiteral(" =");
  text += core::FormatFixedWidth(row.Magnification, 6, core::kAlignRight, u"####0");
  return text;
}

// For 52º at 100x, tan(26º) = 0.4877; a hundredth of it has the arctangent 0.279º, doubled to
// 0.56º, which the list shows as 33.5'.
float TrueField(float apparentField, float magnification) {
  const double halfApparent = apparentField / 2.0 * kFieldPi / 180;
  const double half = std::atan(std::tan(halfApparent) / magnification) * 180 / kFieldPi;
  return static_cast<float>(2 * half);
}

QString MagnificationListLine(const MagnificationRow& row) {
  const float field = TrueField(row.ApparentField, row.Magnification);
  const QString fieldText = field < 1 ? core::Format(60 * field, u"#0.0") + QStringLiteral("'")
                                      : core::Format(field, u"##0.00") + QStringLiteral("\u00BA");
  return MagnificationRowPrefix(row) + QLatin1Char(' ') + fieldText;
}

QStringList MagnificationListLines(const MagnificationTable& table) {
  QStringList lines;
  for (const MagnificationRow& row : table.Rows) {
    // The negated test drops zero, negative and NaN magnifications, and isfinite the infinite
    // ones; such rows stay in the table itself.
    if (!(row.Magnification > 0) || !std::isfinite(row.Magnification)) continue;
    lines << MagnificationListLine(row);
  }
  return lines;
}

}  // namespace objects
