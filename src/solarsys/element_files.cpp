/*
 * Reads files of orbital elements whose columns are laid out by a key line, and keeps opened files
 * in memory. The ElementFile constructor looks for the marker line, takes the next line as the key
 * and records where each later line lies; Line parses a body when it is first asked for.
 * KeptElementFile shares one ElementFile per path and kind until the file's size or modification
 * time changes. The lock guards the cache alone, while Line alters its object, so threads sharing
 * a file must take turns calling it.
 */
#include "solarsys/element_files.h"

#include "core/number_text.h"
#include "core/text_helpers.h"
#include "platform/codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cstring>
#include <mutex>

namespace solarsys {

namespace {

// Blanks a body line is extended by, so a field past its end reads blanks.
constexpr int kLineExtension = 40;

QStringView TrimTrailingBlanks(QStringView text) {
  qsizetype last = text.size();
  while (last > 0 && text[last - 1] == u' ') --last;
  return text.first(last);
}

// The text of a field of a line already cut of its trailing blanks: its
// columns of the line extended by kLineExtension blanks, leading blanks
// removed. The blanks of the extension that fall inside the field are kept.
QString FieldText(QStringView line, const ElementField& field) {
  // A field the key line lacks has no valid first column and reads as empty text.
  if (field.First < 1 || field.Width < 1) return QString();
  const qsizetype start = field.First - 1;
  const qsizetype extended = line.size() + kLineExtension;
  if (start >= extended) return QString();
  // For a line of 10 characters, a field at column 8 with width 6 runs from index 7 to 13: three
  // characters of the line, then three blanks.
  const qsizetype end = std::min<qsizetype>(start + field.Width, extended);
  QString text;
  if (start < line.size()) text = line.mid(start, std::min(end, line.size()) - start).toString();
  if (end > line.size()) text += QString(end - std::max(start, line.size()), u' ');
  qsizetype lead = 0;
  while (lead < text.size() && text[lead] == u' ') ++lead;
  return text.mid(lead);
}

// A number field: 0 when the key line does not hold it.
double FieldNumber(QStringView line, const ElementField& field) {
  if (field.First < 1 || field.Width < 1) return 0;
  const qsizetype start = field.First - 1;
  if (start >= line.size()) return 0;  // only blanks of the extension
  // The width is cut to what the line still holds, so a number at the line's end may be shorter
  // than its field.
  return core::LenientNumber(line.mid(start, std::min<qsizetype>(field.Width, line.size() - start)));
}

}  // namespace

const char* FieldLetters(int16_t kind) {
  return kind == astro::kCometOrbit ? kCometFieldLetters : kAsteroidFieldLetters;
}

bool IsMarkerLine(QStringView line) {
  return core::TrimBlanks(line).compare(u"[DATA]", Qt::CaseInsensitive) == 0;
}

// The first run of a field's letter gives its column and width: in "AAAA BB" letter A gets column
// 1, width 4, and B column 6, width 2. A later run of the same letter is ignored.
ElementKeyColumns ReadKeyLine(QStringView keyLine, int16_t kind) {
  const QString key = keyLine.toString().toUpper() + u' ';
  const char* letters = FieldLetters(kind);
  ElementKeyColumns columns;
  for (int f = 0; f < kElementFieldCount; ++f) {
    const QChar letter = QLatin1Char(letters[f]);
    const qsizetype first = key.indexOf(letter);
    if (first < 0) continue;
    qsizetype end = first;
    while (end < key.size() && key[end] == letter) ++end;
    columns.Fields[static_cast<std::size_t>(f)] = ElementField{static_cast<int>(first + 1), static_cast<int>(end - first)};
  }
  return columns;
}

// The indexes follow the order of the letter strings that FieldLetters returns, so a change to
// that order must be made here too.
astro::OrbitalElements ReadBodyLine(QStringView line, const ElementKeyColumns& columns, int16_t kind) {
  const QStringView cut = TrimTrailingBlanks(line);
  const auto& f = columns.Fields;
  astro::OrbitalElements el;
  el.Kind = kind;
  el.Name = FieldText(cut, f[0]);
  // The offset is added just when the key line has an epoch; otherwise a missing epoch would turn
  // into the offset itself.
  if (f[1].First > 0) el.EpochJD = FieldNumber(cut, f[1]) + kMjdOffset;
  el.PerihelionOrAxis = FieldNumber(cut, f[2]);
  el.Eccentricity = FieldNumber(cut, f[3]);
  el.Inclination = FieldNumber(cut, f[4]);
  el.ArgPerihelion = FieldNumber(cut, f[5]);
  el.AscendingNode = FieldNumber(cut, f[6]);
  el.PerihelionTimeOrMeanAnomaly = FieldNumber(cut, f[7]);
  el.MagH = FieldNumber(cut, f[8]);
  el.MagG = FieldNumber(cut, f[9]);
  el.Reference = FieldText(cut, f[10]);
  return el;
}

// Goes through the bytes once in three stages: lines up to the marker, the key line, then the
// bodies. Bodies are stored as offset and length without decoding, which keeps opening a large
// file cheap. Empty lines after the key line count as bodies too and take an index.
ElementFile::ElementFile(QByteArray bytes, int16_t kind)
    : bytes_(std::move(bytes)), kind_(kind), byteLength_(bytes_.size()) {
  // The lines of the file, each without its LF and a CR before it.
  const char* data = bytes_.constData();
  const qsizetype size = bytes_.size();
  qsizetype pos = 0;
  bool keyLineNext = false;
  QString text;
  while (pos < size) {
    const void* newline = std::memchr(data + pos, '\n', static_cast<std::size_t>(size - pos));
    // A last line without a line feed ends at the end of the data.
    const qsizetype end = newline ? static_cast<const char*>(newline) - data : size;
    qsizetype length = end - pos;
    if (length > 0 && data[pos + length - 1] == '\r') --length;
    if (hasMarker_ && !keyLineNext) {
      lineStarts_.emplace_back(pos, length);
    } else if (keyLineNext) {
      platform::DecodeCp1252Into(QByteArrayView(data + pos, length), text);
      columns_ = ReadKeyLine(text, kind_);
      keyLineNext = false;
    } else {
      platform::DecodeCp1252Into(QByteArrayView(data + pos, length), text);
      if (IsMarkerLine(text)) {
        hasMarker_ = true;
        keyLineNext = true;
      }
    }
    pos = end + 1;
  }
  lines_.resize(lineStarts_.size());
  read_.assign(lineStarts_.size(), false);
  unread_ = LineCount();
  // With no body lines, nothing will ask for the raw bytes again.
  if (unread_ == 0) bytes_.clear();
}

// The index must lie within 0 and LineCount() - 1; it is not checked. Entries are filled in place
// in a vector sized by the constructor, so a returned reference survives later reads.
const astro::OrbitalElements& ElementFile::Line(int index) {
  const auto i = static_cast<std::size_t>(index);
  if (!read_[i]) {
    const auto [offset, length] = lineStarts_[i];
    const QString text = platform::DecodeCp1252(QByteArrayView(bytes_.constData() + offset, length));
    lines_[i] = ReadBodyLine(text, columns_, kind_);
    read_[i] = true;
    // Once the last line is parsed the raw bytes are released; from then on the stored elements
    // answer each call.
    if (--unread_ == 0) bytes_ = QByteArray();
  }
  return lines_[i];
}

void ElementFile::ReadAllLines() {
  for (int i = 0; i < LineCount() && unread_ > 0; ++i) Line(i);
}

namespace {

struct KeptFile {
  qint64 Size = -1;
  QDateTime Modified;
  std::shared_ptr<ElementFile> File;
};

std::mutex& CacheLock() {
  static std::mutex lock;
  return lock;
}

// Callers must hold CacheLock while they use the returned table.
QHash<QString, KeptFile>& Cache() {
  static QHash<QString, KeptFile> cache;
  return cache;
}

}  // namespace

std::shared_ptr<ElementFile> KeptElementFile(const QString& path, int16_t kind, ElementFileStatus& status) {
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile()) {
    status = ElementFileStatus::Missing;
    return nullptr;
  }
  // The kind belongs to the key because it selects the field letters, and the same file read as
  // another kind yields other elements.
  const QString key = info.absoluteFilePath() + QLatin1Char('|') + QString::number(kind);
  {
    // The lock is released before the file is read, so a slow read doesn't hold up others. Two
    // threads may then both read the same file; the later insert replaces the earlier entry.
    std::lock_guard<std::mutex> guard(CacheLock());
    const auto found = Cache().constFind(key);
    if (found != Cache().constEnd() && found->Size == info.size() && found->Modified == info.lastModified()) {
      status = ElementFileStatus::Ok;
      return found->File;
    }
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    status = ElementFileStatus::Unreadable;
    return nullptr;
  }
  QByteArray bytes = file.readAll();
  // readAll can return partial data after an error, so the error state is checked before anything
  // is cached.
  if (file.error() != QFileDevice::NoError) {
    status = ElementFileStatus::Unreadable;
    return nullptr;
  }
  auto kept = std::make_shared<ElementFile>(std::move(bytes), kind);
  {
    std::lock_guard<std::mutex> guard(CacheLock());
    Cache().insert(key, KeptFile{info.size(), info.lastModified(), kept});
  }
  status = ElementFileStatus::Ok;
  return kept;
}

QString ElementFileFailureText(const QString& path) {
  // Looks at the disk anew instead of taking a status, so the wording reflects the moment of the
  // call.
  const bool there = QFileInfo(path).isFile();
  return QStringLiteral("Database ") + path +
         (there ? QStringLiteral(" could not be read") : QStringLiteral(" not found in the efem folder"));
}

// Files already handed out stay alive through their shared pointers; the next request reads from
// disk again.
void ClearElementFileCache() {
  std::lock_guard<std::mutex> guard(CacheLock());
  Cache().clear();
}

}  // namespace solarsys
