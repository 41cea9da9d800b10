#include "chart/outline_file.h"

#include "core/number_text.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// The width of a print zone: the Dec starts at the next zone after the RA.
constexpr int kPrintZone = 14;
constexpr int kRecordBytes = 8;

// A number as the text file writes it: a blank before a value that is not
// negative, one blank after.
QByteArray NumberItem(float value) {
  QByteArray item = core::DecimalNumberText(value).toLatin1();
  if (!item.startsWith('-')) item.prepend(' ');
  item.append(' ');
  return item;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool StartsNumber(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// Free-format reading of number items from a text.
class NumberItems {
 public:
  explicit NumberItems(const QByteArray& text) : text_(text) {}

  // The next item; false at the end of the text or at an item that is not a
  // number.
  bool Next(float& value) {
    const qsizetype size = text_.size();
    // Blanks before the item and line ends between items are skipped; a
    // comma right after the previous item's separator is an empty item.
    while (pos_ < size && (IsBlank(text_[pos_]) || IsLineEnd(text_[pos_]))) ++pos_;
    if (pos_ >= size) return false;
    if (text_[pos_] == ',') {
      ++pos_;
      value = 0;
      return true;
    }
    if (!StartsNumber(text_[pos_])) return false;
    const qsizetype start = pos_;
    while (pos_ < size && !IsBlank(text_[pos_]) && !IsLineEnd(text_[pos_]) && text_[pos_] != ',') ++pos_;
    value = core::ParseNumber(QString::fromLatin1(text_.mid(start, pos_ - start)));
    // The blanks and the one comma that end the item.
    while (pos_ < size && IsBlank(text_[pos_])) ++pos_;
    if (pos_ < size && text_[pos_] == ',') ++pos_;
    return true;
  }

  // Whether only blanks and line ends are left.
  bool AtEnd() {
    const qsizetype size = text_.size();
    while (pos_ < size && (IsBlank(text_[pos_]) || IsLineEnd(text_[pos_]))) ++pos_;
    return pos_ >= size;
  }

 private:
  const QByteArray& text_;
  qsizetype pos_ = 0;
};

}  // namespace

QByteArray OutlineTextLine(float ra, float dec) {
  QByteArray line = NumberItem(ra);
  const qsizetype zone = (line.size() / kPrintZone + 1) * kPrintZone;
  line.append(QByteArray(zone - line.size(), ' '));
  line.append(NumberItem(dec));
  line.append("\r\n");
  return line;
}

QByteArray OutlineText(const OutlinePathTable& outline, bool joinEnds) {
  const int count = OutlinePointCount(outline);
  QByteArray text;
  for (int i = 1; i <= count; ++i) {
    const OutlinePoint& p = outline.Points[static_cast<std::size_t>(i)];
    text.append(OutlineTextLine(p.Ra, p.Dec));
  }
  if (joinEnds && count >= 1) {
    // The first point closes the path unless the last point already is it.
    const OutlinePoint& first = outline.Points[1];
    const OutlinePoint& last = outline.Points[static_cast<std::size_t>(count)];
    if (first.Ra != last.Ra || first.Dec != last.Dec) {
      text.append(OutlineTextLine(first.Ra, first.Dec));
    }
  }
  return text;
}

std::vector<OutlinePoint> ReadOutlineTextPoints(const QByteArray& text, int limit) {
  std::vector<OutlinePoint> points;
  NumberItems items(text);
  OutlinePoint p;
  while (static_cast<int>(points.size()) < limit && items.Next(p.Ra) && items.Next(p.Dec)) {
    points.push_back(p);
  }
  return points;
}

bool ReadOutlineTextPairs(const QByteArray& text, std::vector<OutlinePoint>& points) {
  points.clear();
  NumberItems items(text);
  OutlinePoint p;
  while (items.Next(p.Ra)) {
    if (!items.Next(p.Dec)) return false;
    points.push_back(p);
  }
  return items.AtEnd();
}

QByteArray OutlineRecordBytes(const std::vector<OutlinePoint>& points) {
  QByteArray bytes(static_cast<qsizetype>(points.size()) * kRecordBytes, Qt::Uninitialized);
  char* record = bytes.data();
  for (const OutlinePoint& p : points) {
    qToLittleEndian(p.Ra, record);
    qToLittleEndian(p.Dec, record + 4);
    record += kRecordBytes;
  }
  return bytes;
}

std::vector<OutlinePoint> ReadOutlineRecords(const QByteArray& bytes, int limit) {
  const double records = std::nearbyint(static_cast<double>(bytes.size()) / kRecordBytes);
  const auto count = static_cast<qsizetype>(std::min<double>(records, limit));
  std::vector<OutlinePoint> points;
  for (qsizetype i = 0; i < count && (i + 1) * kRecordBytes <= bytes.size(); ++i) {
    const char* record = bytes.constData() + i * kRecordBytes;
    OutlinePoint p{qFromLittleEndian<float>(record), qFromLittleEndian<float>(record + 4)};
    if (!std::isfinite(p.Ra) || !std::isfinite(p.Dec)) p = OutlinePoint{-1, 0};
    points.push_back(p);
  }
  return points;
}

bool LoadOutlineFile(const QString& path, OutlinePathTable& outline) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return false;
  // The kind of file is told by its name, not by the folders above it.
  const QString name = QFileInfo(path).fileName().toUpper();
  std::vector<OutlinePoint> points;
  if (name.contains(QStringLiteral(".TXT"))) {
    points = ReadOutlineTextPoints(bytes);
  } else if (name.contains(QStringLiteral(".OUT"))) {
    points = ReadOutlineRecords(bytes);
  }
  // A closing point that repeats the first (both its RA and its Dec) is
  // dropped; a lone point is no closing point.
  if (points.size() >= 2 && points.back().Ra == points.front().Ra && points.back().Dec == points.front().Dec) {
    points.pop_back();
  }
  const int count = static_cast<int>(points.size());
  for (int i = 0; i < count; ++i) outline.Points[static_cast<std::size_t>(i + 1)] = points[static_cast<std::size_t>(i)];
  outline.PointCount = static_cast<float>(count);
  if (!(outline.CurrentPoint <= outline.PointCount)) outline.CurrentPoint = 0;
  return true;
}

}  // namespace chart
