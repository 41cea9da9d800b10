/*
 * Turns the atlas generator's setup, limits and label files from bytes into values and, for the
 * first two, back into bytes. Setup and limits lines carry no names, so a value's position is its
 * meaning: writers and readers must keep the same order, and a bad line is passed over without
 * shifting those after it. The label reader instead stops at its first bad record.
 */
#include "atlas/atlas_files.h"

#include "core/number_text.h"
#include "platform/codepage.h"

#include <QFileInfo>

#include <cmath>
#include <optional>

namespace atlas {

namespace {

// A label field: quoted (kept whole, quotes dropped) or up to the next comma
// with blanks trimmed. Moves `at` past the field and its comma.
std::optional<QString> TakeField(QStringView line, qsizetype& at, bool last) {
  while (at < line.size() && line[at] == u' ') ++at;
  QString field;
  if (at < line.size() && line[at] == u'"') {
    const qsizetype close = line.indexOf(u'"', at + 1);
    if (close < 0) return std::nullopt;
    field = line.mid(at + 1, close - at - 1).toString();
    at = close + 1;
    while (at < line.size() && line[at] == u' ') ++at;
  } else {
    const qsizetype comma = line.indexOf(u',', at);
    const qsizetype end = comma < 0 ? line.size() : comma;
    field = line.mid(at, end - at).trimmed().toString();
    at = end;
  }
  // The last field must use up the line, so a fourth field fails the record; an earlier one must
  // stop at a comma. An empty field still succeeds here, and StrictNumber refuses it if it is a
  // coordinate.
  if (last) return at == line.size() ? std::optional<QString>(field) : std::nullopt;
  if (at >= line.size() || line[at] != u',') return std::nullopt;
  ++at;
  return field;
}

// A decimal number with a point and nothing else.
std::optional<double> StrictNumber(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok || !std::isfinite(value) || text.contains(u'e', Qt::CaseInsensitive) || text.contains(u'x', Qt::CaseInsensitive))
    return std::nullopt;
  return value;
}


constexpr platform::Colour kLargestColour = 0xFFFFFF;

// The lines of a text file: CR LF ends a line (a lone LF too); a last line
// without an end still counts.
std::vector<QByteArrayView> FileLines(QByteArrayView bytes) {
  std::vector<QByteArrayView> lines;
  qsizetype start = 0;
  // The lines are views into `bytes` and must not outlive it. A final line end opens no further
  // line, while an empty line between two others gives an empty entry, which keeps later positions
  // right.
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    const bool ended = end >= 0;
    if (!ended) end = bytes.size();
    QByteArrayView line = bytes.sliced(start, end - start);
    if (line.endsWith('\r')) line.chop(1);
    lines.push_back(line);
    start = ended ? end + 1 : bytes.size();
  }
  return lines;
}

// A whole number standing alone on its line, blanks around it allowed.
std::optional<long long> WholeNumber(QByteArrayView line) {
  const QByteArray trimmed = line.toByteArray().trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  bool ok = false;
  const long long value = trimmed.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace

QString PlainPrintNumber(double value) {
  const float single = static_cast<float>(value);
  // Tested after the narrowing, so that a negative zero or a value too small for single precision
  // prints without a sign.
  if (single == 0) return QStringLiteral(" 0 ");
  const QString digits = core::DecimalNumberText(single);
  return (single < 0 ? digits : QStringLiteral(" ") + digits) + QStringLiteral(" ");
}

// Stays clear of the single precision of PlainPrintNumber: the largest colour, 16777215, has eight
// digits and would not fit a seven-digit form.
QString PlainPrintInteger(long long value) {
  return (value < 0 ? QString::number(value) : QStringLiteral(" ") + QString::number(value)) + QStringLiteral(" ");
}

QByteArray AtlasSetupBytes(const AtlasSetup& setup) {
  QString text;
  const QString end = QStringLiteral("\r\n");
  for (platform::Colour colour : setup.Colours) text += PlainPrintInteger(colour) + end;
  for (QString value : setup.Texts) {
    // A line break inside a box would cut the file's lines apart.
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    text += value + end;
  }
  for (int check : setup.Checks) text += PlainPrintInteger(check) + end;
  return platform::EncodeCp1252(text);
}

void ReadAtlasSetup(QByteArrayView bytes, AtlasSetup& setup) {
  const std::vector<QByteArrayView> lines = FileLines(bytes);
  const std::size_t count = std::min<std::size_t>(lines.size(), kSetupLineCount);
  for (std::size_t i = 0; i < count; ++i) {
    const QByteArrayView line = lines[i];
    if (i < kSwatchCount) {
      const std::optional<long long> colour = WholeNumber(line);
      if (colour && *colour >= 0 && *colour <= kLargestColour) setup.Colours[i] = static_cast<platform::Colour>(*colour);
    } else if (i < kSwatchCount + kStoredTextCount) {
      // An empty line is a value here and clears the text, whereas for a colour or a tick it
      // leaves the old value.
      setup.Texts[i - kSwatchCount] = platform::DecodeCp1252(line);
    } else {
      const std::optional<long long> check = WholeNumber(line);
      if (check && (*check == 0 || *check == 1)) setup.Checks[i - kSwatchCount - kStoredTextCount] = static_cast<int>(*check);
    }
  }
}

QByteArray AtlasLimitsBytes(const AtlasPlan& plan) {
  QString text;
  for (int k = 0; k < plan.AtlasChartCount; ++k) {
    const std::array<float, 2>& centre = plan.AtlasChartCentres[static_cast<std::size_t>(k)];
    const std::array<float, 4>& limits = plan.AtlasChartLimits[static_cast<std::size_t>(k)];
    for (float value : centre) text += PlainPrintNumber(value);
    for (float value : limits) text += PlainPrintNumber(value);
    text += QStringLiteral("\r\n");
  }
  return platform::EncodeCp1252(text);
}

std::vector<std::optional<LimitsLine>> ReadAtlasLimits(QByteArrayView bytes) {
  std::vector<std::optional<LimitsLine>> rows;
  for (const QByteArrayView line : FileLines(bytes)) {
    if (rows.size() >= static_cast<std::size_t>(kMaxAtlasCharts)) break;
    // The numbers are separated by blanks or commas.
    const QList<QByteArray> items = line.toByteArray().replace(',', ' ').simplified().split(' ');
    LimitsLine row{};
    // Items beyond the sixth are ignored; a blank line splits into one empty item and so fails.
    bool ok = items.size() >= static_cast<qsizetype>(row.size());
    for (std::size_t i = 0; ok && i < row.size(); ++i) {
      bool number = false;
      const double value = items[static_cast<qsizetype>(i)].toDouble(&number);
      // Tested as a float: 1e39 is finite as a double but not in single precision.
      ok = number && std::isfinite(static_cast<float>(value));
      row[i] = static_cast<float>(value);
    }
    rows.push_back(ok ? std::optional<LimitsLine>(row) : std::nullopt);
  }
  return rows;
}

std::vector<ConstellationLabel> ReadConstellationLabels(QByteArrayView bytes, bool* complete) {
  std::vector<ConstellationLabel> labels;
  if (complete) *complete = true;
  const QString text = platform::DecodeCp1252(bytes);
  for (QStringView line : QStringView(text).split(u'\n')) {
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.trimmed().isEmpty()) continue;
    qsizetype at = 0;
    const std::optional<QString> label = TakeField(line, at, false);
    const std::optional<QString> ra = label ? TakeField(line, at, false) : std::nullopt;
    const std::optional<QString> dec = ra ? TakeField(line, at, true) : std::nullopt;
    const std::optional<double> raValue = dec ? StrictNumber(*ra) : std::nullopt;
    const std::optional<double> decValue = raValue ? StrictNumber(*dec) : std::nullopt;
    // Each step runs only if the one before gave a value, so decValue being set means the other
    // two are set as well. A decimal comma ends up here: in "Leo, 10,5, 15" the third field, 5,
    // does not end the line.
    if (!decValue) {
      if (complete) *complete = false;
      break;
    }
    labels.push_back({*label, *raValue, *decValue});
  }
  return labels;
}

QString AtlasLimitsPath(const QString& setupPath) {
  const QFileInfo info(setupPath);
  const QString name = info.fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot < 0) return {};
  // For "maps.v2/big.atl" the sizes are 15 and 7 and the dot is at 3, so the first 12 characters,
  // "maps.v2/big.", stay. The dot is sought in the file name alone, so "maps.v2/big" gives an
  // empty path.
  return setupPath.left(setupPath.size() - name.size() + dot + 1) + QStringLiteral("lim");
}

}  // namespace atlas
