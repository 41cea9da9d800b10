#include "catalog/object_summary.h"

#include "catalog/field_text.h"
#include "catalog/object_designations.h"
#include "catalog/record_helpers.h"
#include "core/number_text.h"
#include "core/text_helpers.h"

#include <algorithm>

namespace catalog {

namespace {

// The catalogue's mark for a missing magnitude is a value above this.
constexpr float kUnknownMagnitudeAbove = 79.0f;
const QString kNoValue = QStringLiteral("[NO]");
const QString kCustomPositionTitle = QStringLiteral("[CUSTOM]");

// The first occurrence of mark and the character after it become blanks; the
// length of x never changes.
void BlankFirst(QString& x, const QString& mark) {
  const qsizetype at = x.indexOf(mark);
  if (at < 0) return;
  const qsizetype count = std::min<qsizetype>(mark.size() + 1, x.size() - at);
  x.replace(at, count, QString(count, u' '));
}

// A trailing character of x, after its trailing blanks, replaced by a slash.
void TrailingToSlash(QString& x, QChar c) {
  x = TrimTrailingBlanks(x);
  if (x.endsWith(c)) x[x.size() - 1] = u'/';
}

}  // namespace

void FormatObjectSummary(int style, ObjectRecord& rec, QString& summary, int width) {
  // Fields never loaded read as blanks; the custom point's as nothing.
  const ObjectRecord r = WrittenRecord(rec);
  const QString size = TrimTrailingBlanks(r.SizeText);
  const QString sizeBare = size.startsWith(u'>') || size.startsWith(u'<') ? size.mid(1) : size;
  const float magValue = core::ParseNumber(r.Magnitude);
  const bool noMag = magValue > kUnknownMagnitudeAbove || !HasOwnMagnitude(rec);
  const QString mag = noMag ? kNoValue : core::PlainNumberText(magValue);
  const QString cls = PaddedText(core::StripBlanks(r.ClassText), 6);
  const QString head = cls + u'/' + mag;
  if (rec.RaText.size() >= 3) rec.RaText[2] = u'/';
  if (rec.DecText.size() >= 4) rec.DecText[3] = u'/';
  const QString second =
      TrimTrailingBlanks(r.BrightestStar).isEmpty() ? QString() : u'-' + r.BrightestStar.left(4) + QStringLiteral("m ");

  QString x;
  if (r.ObjectType.contains(QStringLiteral("DBL"))) {
    x = mag + second;
    BlankFirst(x, kNoValue);
    x += u'/' + r.SizeText + u'/' + cls + QStringLiteral("º ");
  } else if (r.ObjectType == QStringLiteral("VARST") || r.Name2.startsWith(QStringLiteral("GCVS"))) {
    const QString period = size.isEmpty() ? QString() : r.SizeText + QStringLiteral("d ");
    x = r.ObjectType + u'/' + mag + second + u'/' + period;
    BlankFirst(x, kNoValue);
    if (style == kObjectListSummaryStyle) x.clear();
  } else if (r.Name2.contains(QStringLiteral("PGC "))) {
    x = head + QStringLiteral("m ");
    BlankFirst(x, kNoValue + u'm');
    const QString pa = TrimTrailingBlanks(r.StarsOrPa).isEmpty() ? QString() : r.StarsOrPa + QStringLiteral("ºAP ");
    x += u'/' + sizeBare + u'/' + pa;
  } else if (r.ObjectType.contains(QStringLiteral("STR"))) {
    x = mag + QStringLiteral("m/") + r.ClassText;
  } else {
    x = head + QStringLiteral("m ");
    BlankFirst(x, kNoValue + u'm');
    QString extra;
    if (!TrimTrailingBlanks(r.StarsOrPa).isEmpty()) {
      // A position angle for galaxies and nebulae, else a number of stars.
      const bool angle = QStringLiteral("GALXY DRKNB BRTNB").contains(r.ObjectType);
      extra = r.StarsOrPa + (angle ? QStringLiteral("ºAP ") : QStringLiteral("* "));
    }
    x += u'/' + r.SizeText + u'/' + extra;
  }
  x = core::StripBlanks(x);

  TrailingToSlash(x, u'-');
  TrailingToSlash(x, u'\\');
  x = core::StripBlanks(x);
  core::CollapseRepeats(x, u"//");
  if (x.startsWith(u'/')) x.remove(0, 1);
  if (x.endsWith(u'/')) x.chop(1);
  summary = width > 0 ? PaddedText(TrimTrailingBlanks(x), width) : QString();
}

QString ObjectHeaderLine(ObjectRecord object) {
  QString summary;
  FormatObjectSummary(kSummaryStyle, object, summary, kHeaderSummaryWidth);
  QString label;
  MakeChartLabel(label, object.Name1, object.Name2, object.ObjectType);
  return HeaderLineOf(object, label, summary);
}

QString HeaderLineOf(const ObjectRecord& rec, const QString& label, const QString& summary) {
  // A magnitude or a type of the custom point would be another object's.
  if (IsCustomPosition(rec)) return kCustomPositionTitle;
  return core::StripBlanks(label.toUpper() + QStringLiteral("/") + summary);
}

}  // namespace catalog
