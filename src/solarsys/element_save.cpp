/*
 * Replaces or adds one body's line in an orbital-element file by building a whole new file beside
 * it, never by editing in place. CheckElementFields judges the typed texts against a file's
 * columns, which ReadElementFileKey can supply, and SaveElementLine expects texts that passed. A
 * save streams the old file line by line through BlockWriter into a temporary file, while a
 * WrittenElements record notes what was written so that ReadBackError can compare it with what is
 * read back. Only then does ReplaceKeepingBackup set the backup and rename the new file into
 * place. The main file operations go through the object SaveFiles() returns, which SetSaveFiles
 * can exchange.
 */
#include "solarsys/element_save.h"
#include "solarsys/element_files.h"

#include "astro/body_records.h"
#include "core/number_text.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace solarsys {

namespace {

// Every line built here has exactly this many characters. CheckElementFields refuses a text that
// would run past it, and NewElementLine cuts there.
constexpr int kNewLineLength = 255;
// Blanks added to a value before it is cut to its column's width, so that a short value still
// fills the column.
constexpr int kValuePadding = 150;
// Output is handed to the file layer in blocks of about this size.
constexpr qsizetype kWriteBlock = 1 << 20;

// The order must match the field letters in element_files.h, because these values index both the
// texts and the key columns. The loops also rely on kEpoch to kMagG being the numeric fields
// without a gap, with free text only at the two ends.
enum Field : int { kName = 0, kEpoch, kDistance, kEccentricity, kInclination, kPerihelionArg, kNode, kTimeOrAnomaly,
                   kMagH, kMagG, kReference };

ElementSaveFiles& RealFiles() {
  static ElementSaveFiles files;
  return files;
}
// Not owned: whoever installs an object must keep it alive until another one, or nullptr, is
// installed.
ElementSaveFiles* gInstalled = nullptr;

// A line's bytes without its LF and a CR before it; `ending` receives them.
QByteArray StripEnding(const QByteArray& raw, QByteArray* ending = nullptr) {
  // "abc\r\n" has length 5, drops to 4 for the LF and to 3 for the CR, leaving "abc" and the
  // ending "\r\n".
  qsizetype length = raw.size();
  if (length > 0 && raw[length - 1] == '\n') --length;
  // The second test holds only when an LF was removed just before, so a lone CR at the end of the
  // data stays part of the line.
  if (length > 0 && raw[length - 1] == '\r' && length < raw.size()) --length;
  if (ending != nullptr) *ending = raw.mid(length);
  return raw.left(length);
}

// The name under the name column of a body line: trimmed, upper-cased.
QString LineName(const QString& line, const ElementField& name) {
  // Without a name column the result is empty, which is why SaveElementLine refuses such a file
  // before it compares any names.
  if (name.First < 1) return QString();
  QString cut = line;
  while (!cut.isEmpty() && cut.back() == u' ') cut.chop(1);
  // First is 1-based, hence the minus 1. A line that ends before the column gives an empty name.
  return cut.mid(name.First - 1, name.Width).trimmed().toUpper();
}

// Unlike the lenient reader of body lines, this takes the whole trimmed text or nothing: "12abc"
// and an empty text give no value. The C locale fixes the decimal point whatever the user's
// settings, and infinity and NaN are refused although they may parse.
std::optional<double> StrictNumber(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  bool ok = false;
  const double value = QLocale::c().toDouble(trimmed, &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The digits are split by division: 20240229.5 becomes 20240229, then year 2024, month 202402 %
// 100 = 2 and day 29, which passes because 2024 is a leap year. 20230229 fails, as February 2023
// has 28 days.
bool IsDateNumber(double value) {
  // YYYYMMDD.DDD of a year up to 9999; larger values would not convert to a
  // whole number.
  if (!(value >= 0 && value < 1e8)) return false;
  const auto whole = static_cast<long long>(std::floor(value));
  const int year = static_cast<int>(whole / 10000);
  const int month = static_cast<int>(whole / 100 % 100);
  const int day = static_cast<int>(whole % 100);
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month has to be checked before it is used as an index into kDays on the next line.
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  const int days = kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
  return day >= 1 && day <= days;
}

// The text a field is written with.
QString WrittenText(const ElementFieldTexts& fields, int field) {
  // The width check and the line builder both call this, so the length that was checked is the
  // length that gets written. The epoch is typed as a Julian day but stored as a Modified Julian
  // Day, so its converted text is the one that counts.
  return field == kEpoch ? EpochFieldText(fields[kEpoch]) : fields[static_cast<std::size_t>(field)].trimmed();
}

// Collects output bytes and hands them on in blocks.
class BlockWriter {
 public:
  // Holds references only, so the file operations and the device must outlive the writer. The last
  // partial block stays in memory until Flush is called; nothing writes it on destruction.
  BlockWriter(ElementSaveFiles& files, QIODevice& device) : files_(files), device_(device) {}
  bool Add(const QByteArray& bytes) {
    buffer_ += bytes;
    // True may mean only that the bytes were buffered. A failed write shows when a block fills up
    // or at the final Flush.
    return buffer_.size() < kWriteBlock || Flush();
  }
  bool Flush() {
    if (buffer_.isEmpty()) return ok_;
    // Once a write has failed, ok_ stays false and no later block is written, so a gap in the
    // output can't be followed by more data and then reported as success.
    ok_ = ok_ && files_.Write(device_, buffer_);
    buffer_.clear();
    return ok_;
  }

 private:
  ElementSaveFiles& files_;
  QIODevice& device_;
  QByteArray buffer_;
  bool ok_ = true;
};

ElementSaveResult Failure(const QString& error) {
  ElementSaveResult result;
  result.Status = ElementSaveStatus::Failed;
  result.Error = error;
  return result;
}

}  // namespace

ElementSaveFiles::~ElementSaveFiles() = default;

std::unique_ptr<QIODevice> ElementSaveFiles::OpenForReading(const QString& path) {
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::ReadOnly)) return nullptr;
  return file;
}

std::unique_ptr<QIODevice> ElementSaveFiles::CreateTemporary(const QString& target, QString& path) {
  auto file = std::make_unique<QTemporaryFile>(platform::TemporaryFileTemplate(target));
  // The file must outlive this object, since it is later renamed to the element file's name. In
  // exchange, the save has to remove it itself on each failure path.
  file->setAutoRemove(false);
  if (!file->open()) return nullptr;
  // The unique name exists only once open() has succeeded; before that fileName() doesn't give the
  // final path.
  path = file->fileName();
  return file;
}

bool ElementSaveFiles::Write(QIODevice& device, const QByteArray& bytes) {
  // A short write and an error return of -1 both differ from the size, so both count as failures.
  return device.write(bytes) == bytes.size();
}

bool ElementSaveFiles::Finish(QIODevice& device) {
  // A device that is not a file, such as an in-memory one, has nothing to sync and is just closed.
  auto* file = qobject_cast<QFileDevice*>(&device);
  if (file == nullptr) {
    device.close();
    return true;
  }
  // The order matters: flush() moves Qt's own buffer to the system, and fsync then forces the
  // system's data to the disk. Syncing first would miss whatever Qt still held.
  if (!file->flush()) return false;
  const int handle = file->handle();
  if (handle >= 0 && ::fsync(handle) != 0) return false;
  file->close();
  // Asked after the close, so that an error raised by closing also fails the save.
  return file->error() == QFileDevice::NoError;
}

bool ElementSaveFiles::KeepCopy(const QString& from, const QString& to) {
  const QByteArray fromName = QFile::encodeName(from);
  const QByteArray toName = QFile::encodeName(to);
  // A hard link keeps the old content without copying it: the later rename moves the element
  // file's name to the new file, and the linked name still leads to the old data.
  // AT_SYMLINK_FOLLOW links the file a symbolic link points to, not the link itself. Where linking
  // fails, a real copy is tried.
  if (::linkat(AT_FDCWD, fromName.constData(), AT_FDCWD, toName.constData(), AT_SYMLINK_FOLLOW) == 0) return true;
  return QFile::copy(from, to);
}

bool ElementSaveFiles::Rename(const QString& from, const QString& to) { return platform::RenameOnto(from, to); }

bool ElementSaveFiles::Remove(const QString& path) { return QFile::remove(path); }

bool ElementSaveFiles::Exists(const QString& path) {
  const QFileInfo info(path);
  // exists() follows symbolic links and is false for one whose target is gone, yet that name is
  // still taken; the second test covers it.
  return info.exists() || info.isSymLink();
}

ElementSaveFiles& SaveFiles() { return gInstalled != nullptr ? *gInstalled : RealFiles(); }
void SetSaveFiles(ElementSaveFiles* files) { gInstalled = files; }

// Only the distance and the time or anomaly depend on the kind of orbit. CheckElementFields puts
// these captions into its messages; a number outside the fields gives an empty text.
QString ElementFieldLabel(int field, int16_t kind) {
  const bool comet = kind == astro::kCometOrbit;
  switch (field) {
    case kName: return QStringLiteral("Object name (it should not be altered)");
    case kEpoch: return QStringLiteral("Epoch of the elements as Julian Day");
    case kDistance:
      return comet ? QStringLiteral("Perihelion distance in astronomical units")
                   : QStringLiteral("Semimajor axis in astronomical units");
    case kEccentricity: return QStringLiteral("Eccentricity of the orbit");
    case kInclination: return QStringLiteral("Orbit inclination (J2000-ecliptic)");
    case kPerihelionArg: return QStringLiteral("Argument of perihelion (J2000-Ecliptic)");
    case kNode: return QStringLiteral("Longitude of the ascending node (J2000-Ecliptic)");
    case kTimeOrAnomaly:
      return comet ? QStringLiteral("t:Time of perihelion YYYYMMDD.DDD")
                   : QStringLiteral("Mean anomaly of the asteroid orbit");
    case kMagH: return QStringLiteral("Absolute magnitude (H)");
    case kMagG: return QStringLiteral("Magnitude slope (G)");
    case kReference: return QStringLiteral("Orbit solution reference (non critical data)");
    default: return QString();
  }
}

ElementFileKey ReadElementFileKey(const QString& path, int16_t kind) {
  ElementFileKey key;
  std::unique_ptr<QIODevice> in = SaveFiles().OpenForReading(path);
  if (!in) return key;
  key.Readable = true;
  while (!in->atEnd()) {
    const QByteArray line = StripEnding(in->readLine());
    if (!key.HasMarker) {
      key.HasMarker = IsMarkerLine(platform::DecodeCp1252(line));
      // Skips the marker line itself too, so the line read next is the key line. If the marker is
      // the last line, HasMarker is true while each column keeps First 0.
      continue;
    }
    key.Columns = ReadKeyLine(platform::DecodeCp1252(line), kind);
    break;
  }
  return key;
}

QString EpochFieldText(const QString& julianDayText) {
  const std::optional<double> jd = StrictNumber(julianDayText);
  // 2454400.5 becomes 54400. ReadBodyLine adds the same offset again, which lets ReadBackError
  // compare against the typed Julian day. A text that is no number counts as 0 here, so it has to
  // be refused beforehand.
  return core::DecimalNumberText(jd.value_or(0) - kMjdOffset);
}

// Returns the first problem found: a missing name column, then each number's form and range, then
// the widths. The numbers are required even when the file has no column for them.
std::optional<QString> CheckElementFields(const ElementFieldTexts& fields, int16_t kind,
                                          const ElementKeyColumns& columns) {
  const bool comet = kind == astro::kCometOrbit;
  const auto refuse = [kind](int field, const QString& reason) {
    return QStringLiteral("The field \"%1\" %2").arg(ElementFieldLabel(field, kind), reason);
  };
  if (columns.Fields[kName].First < 1) {
    return QStringLiteral("The key line of the element file has no name column (L): no line can be matched");
  }
  for (int f = kEpoch; f <= kMagG; ++f) {
    const std::optional<double> value = StrictNumber(fields[static_cast<std::size_t>(f)]);
    if (!value) return refuse(f, QStringLiteral("is not a number"));
    const double v = *value;
    switch (f) {
      case kEpoch:
        if (v < 2000000 || v > 3000000) {
          return refuse(f, QStringLiteral("must be a Julian day between 2000000 and 3000000"));
        }
        break;
      case kDistance:
        if (v <= 0) return refuse(f, QStringLiteral("must be above 0"));
        break;
      case kEccentricity:
        // Comets may have an eccentricity of 1 or more, for parabolic and hyperbolic orbits; a
        // minor planet's orbit must be a closed ellipse.
        if (v < 0 || (!comet && v >= 1)) {
          return refuse(f, comet ? QStringLiteral("must be at least 0")
                                 : QStringLiteral("must be at least 0 and below 1 for a minor planet"));
        }
        break;
      case kInclination:
        if (v < 0 || v > 180) return refuse(f, QStringLiteral("must be between 0 and 180"));
        break;
      case kPerihelionArg:
      case kNode:
        if (v < 0 || v > 360) return refuse(f, QStringLiteral("must be between 0 and 360"));
        break;
      case kTimeOrAnomaly:
        if (comet && !IsDateNumber(v)) return refuse(f, QStringLiteral("must be a date YYYYMMDD.DDD"));
        if (!comet && (v < 0 || v > 360)) return refuse(f, QStringLiteral("must be between 0 and 360"));
        break;
      // H and G have no range of their own; being a finite number is enough.
      default: break;
    }
  }
  for (int f = 0; f < kElementFieldCount; ++f) {
    const ElementField& column = columns.Fields[static_cast<std::size_t>(f)];
    if (column.First < 1) continue;
    const int length = static_cast<int>(WrittenText(fields, f).size());
    // Both the column and the 255-character line must hold the text. With First 250 and Width 10,
    // six characters end at 249 + 6 = 255 and pass, while seven would end at 256 and are refused.
    if (length > column.Width || column.First - 1 + std::min(length, column.Width) > kNewLineLength) {
      return refuse(f, QStringLiteral("does not fit its column of %1 characters").arg(column.Width));
    }
  }
  return std::nullopt;
}

QString NewElementLine(const ElementFieldTexts& fields, const ElementKeyColumns& columns, const QString* oldLine) {
  // Starting from blanks means that whatever an old line held outside the key columns isn't
  // carried over. Each replacement below swaps equal lengths, so the size stays at 255.
  QString line(kNewLineLength, u' ');
  for (int f = 0; f < kElementFieldCount; ++f) {
    const ElementField& column = columns.Fields[static_cast<std::size_t>(f)];
    if (column.First < 1 || column.Width < 1) continue;
    QString value;
    if (f == kName && oldLine != nullptr) {
      // The old name is taken character for character, keeping its letter case and inner position,
      // instead of the typed one. The added blanks make mid() return the full width even when the
      // old line is shorter than the column.
      value = (*oldLine + QString(column.First + column.Width, u' ')).mid(column.First - 1, column.Width);
    } else {
      value = WrittenText(fields, f);
    }
    // With Width 5, "0.5" becomes "0.5" and two blanks.
    value = (value + QString(kValuePadding, u' ')).left(column.Width);
    const qsizetype start = column.First - 1;
    // A column starting beyond the line is skipped, and one that crosses its end is cut to the
    // characters that remain.
    if (start >= line.size()) continue;
    line.replace(start, std::min<qsizetype>(value.size(), line.size() - start), value.left(line.size() - start));
  }
  return line;
}

namespace {

// What a save wrote to the new file: the head as copied, the body lines it
// replaced or added (their line numbers and bytes) and the count of lines.
struct WrittenElements {
  // The exact bytes up to and including the key line, written unchanged and compared byte for byte
  // on reading back.
  QByteArray Head;
  qint64 HeadLines = 0;
  // Counts lines from the top of the file; before it is raised for a line, it is also that line's
  // 0-based number.
  qint64 LineCount = 0;
  // Used for an added line; the key line's own ending replaces this default, so a file with plain
  // LF endings gets LF.
  QByteArray Ending = "\r\n";
  ElementKeyColumns Columns;
  // In ascending order and parallel to NewBytes, which lets the read-back walk both with a single
  // index.
  std::vector<qint64> NewLines;
  std::vector<QByteArray> NewBytes;
  int Replaced = 0;
};

// Reads the preamble, the marker and the key line into `written`. False when
// the file has no marker.
bool ReadElementHead(QIODevice& in, int16_t kind, WrittenElements& written) {
  bool marker = false;
  while (!marker && !in.atEnd()) {
    const QByteArray raw = in.readLine();
    written.Head += raw;
    ++written.LineCount;
    marker = IsMarkerLine(platform::DecodeCp1252(StripEnding(raw)));
  }
  if (!marker) return false;
  if (!in.atEnd()) {
    const QByteArray raw = in.readLine();
    written.Head += raw;
    ++written.LineCount;
    QByteArray keyEnding;
    written.Columns = ReadKeyLine(platform::DecodeCp1252(StripEnding(raw, &keyEnding)), kind);
    if (!keyEnding.isEmpty()) written.Ending = keyEnding;
  }
  written.HeadLines = written.LineCount;
  return true;
}

// The body lines: those of the body `name` replaced, the others copied byte
// for byte; a body the file does not hold is added at its end. False when a
// write failed.
bool CopyElementBody(QIODevice& in, BlockWriter& writer, const ElementFieldTexts& fields, const QString& name,
                     WrittenElements& written) {
  const ElementKeyColumns& columns = written.Columns;
  bool lastEnded = true;
  while (!in.atEnd()) {
    const QByteArray raw = in.readLine();
    QByteArray lineEnding;
    const QByteArray bytes = StripEnding(raw, &lineEnding);
    lastEnded = !lineEnding.isEmpty();
    const QString text = platform::DecodeCp1252(bytes);
    // Untouched lines go out as the raw bytes, not as decoded and re-encoded text, so the code
    // page conversion can't alter them.
    QByteArray copied = raw;
    // There is no stop at the first match: each line carrying the name is replaced. `name` must
    // already be trimmed and upper-cased, as LineName returns it.
    if (LineName(text, columns.Fields[kName]) == name) {
      const QByteArray line = platform::EncodeCp1252(NewElementLine(fields, columns, &text));
      written.NewLines.push_back(written.LineCount);
      written.NewBytes.push_back(line);
      // A replaced line keeps its own ending, including none at all on an unended last line.
      copied = line + lineEnding;
    }
    ++written.LineCount;
    if (!writer.Add(copied)) return false;
  }
  written.Replaced = static_cast<int>(written.NewLines.size());
  if (written.Replaced == 0) {
    const QByteArray line = platform::EncodeCp1252(NewElementLine(fields, columns));
    // If the last body line had no ending, one is put in front so that the new line doesn't join
    // it. That closes the earlier line and adds none, so LineCount rises by one only.
    QByteArray appended = lastEnded ? QByteArray() : written.Ending;
    appended += line + written.Ending;
    written.NewLines.push_back(written.LineCount);
    written.NewBytes.push_back(line);
    ++written.LineCount;
    if (!writer.Add(appended)) return false;
  }
  return true;
}

// Reads the new file back: its head and untouched lines as they were, each
// new line as encoded, naming the body and holding the typed values. The
// error when it does not, else an empty text.
QString ReadBackError(ElementSaveFiles& files, const QString& path, const QString& tempPath, int16_t kind,
                      const ElementFieldTexts& fields, const QString& name, const WrittenElements& written) {
  std::unique_ptr<QIODevice> check = files.OpenForReading(tempPath);
  if (!check) return QStringLiteral("%1 could not be read back").arg(tempPath);
  const QByteArray readHead = check->read(written.Head.size());
  bool good = readHead == written.Head;
  // The head was compared as a block, so counting resumes at the first body line with the same
  // numbering the copy used.
  qint64 count = written.HeadLines;
  std::size_t next = 0;
  while (good && !check->atEnd()) {
    const QByteArray bytes = StripEnding(check->readLine());
    if (next < written.NewLines.size() && count == written.NewLines[next]) {
      const ElementFieldTexts& f = fields;
      const astro::OrbitalElements back = ReadBodyLine(platform::DecodeCp1252(bytes), written.Columns, kind);
      // Checked twice over: the bytes must equal those that were encoded, and parsing them must
      // give back the name, so a line that was stored correctly but reads as another body is
      // caught too.
      good = bytes == written.NewBytes[next] && back.Name.trimmed().toUpper() == name;
      const auto& c = written.Columns.Fields;
      if (good && c[kEpoch].First > 0) {
        // The epoch goes through a subtraction and an addition of the offset, so it gets a fixed
        // tolerance of a millionth of a day, about 0.09 seconds.
        good = std::abs(back.EpochJD - StrictNumber(f[kEpoch]).value_or(0)) < 1e-6;
      }
      // The order must follow the enum from kDistance to kMagG, as the loop indexes it with k -
      // kDistance.
      const double values[] = {back.PerihelionOrAxis, back.Eccentricity, back.Inclination, back.ArgPerihelion,
                               back.AscendingNode, back.PerihelionTimeOrMeanAnomaly, back.MagH, back.MagG};
      for (int k = kDistance; good && k <= kMagG; ++k) {
        if (c[static_cast<std::size_t>(k)].First < 1) continue;
        const double typed = StrictNumber(f[static_cast<std::size_t>(k)]).value_or(0);
        // The tolerance is relative above 1 and fixed below: a typed 0.5 may differ by 1e-12, a
        // date of 20240229.5 by about 2e-5.
        good = std::abs(values[k - kDistance] - typed) <= 1e-12 * std::max(1.0, std::abs(typed));
      }
      ++next;
    }
    // Lines the save did not build are counted here, not compared.
    ++count;
  }
  // The count catches lost or extra lines, and `next` catches a new line that was never reached.
  if (!good || count != written.LineCount || next != written.NewLines.size()) {
    check->close();
    return QStringLiteral("the new copy of %1 did not read back as written").arg(path);
  }
  return QString();
}

// The previous content kept as the backup, then the new file in its place.
// The backup is made under a temporary name and renamed over the older one,
// so that a backup is there at every moment. The error when a step failed,
// else an empty text.
QString ReplaceKeepingBackup(ElementSaveFiles& files, const QString& path, const QString& tempPath) {
  const QString backup = path + QStringLiteral(".bak");
  // KeepCopy needs a name that does not exist yet, so the link or copy can't be made directly over
  // an earlier backup.
  const QString backupTemp = platform::UnusedTemporaryName(backup);
  if (!files.KeepCopy(path, backupTemp)) {
    files.Remove(backupTemp);
    return QStringLiteral("the backup %1 could not be made").arg(backup);
  }
  if (!files.Rename(backupTemp, backup)) {
    files.Remove(backupTemp);
    return QStringLiteral("the backup %1 could not be made").arg(backup);
  }
  // The temporary file is made readable by its owner alone: the new file
  // takes the permissions of the file it replaces.
  QFile::setPermissions(tempPath, QFileInfo(path).permissions());
  // Up to this rename the element file's name still leads to the old content. If it fails, the
  // backup has already been renewed, and the caller removes the temporary file.
  if (!files.Rename(tempPath, path)) return QStringLiteral("%1 could not be replaced").arg(path);
  return QString();
}

}  // namespace

ElementSaveResult SaveElementLine(const QString& path, int16_t kind, const ElementFieldTexts& fields) {
  ElementSaveFiles& files = SaveFiles();
  // The same trimming and upper-casing as in LineName, so that the two can be compared directly.
  const QString name = fields[kName].trimmed().toUpper();
  std::unique_ptr<QIODevice> in = files.OpenForReading(path);
  if (!in) return Failure(QStringLiteral("%1 could not be read").arg(path));

  // Temporary files that a save killed in an earlier run left behind.
  platform::RemoveStaleTemporaries(path);
  QString tempPath;
  std::unique_ptr<QIODevice> out = files.CreateTemporary(path, tempPath);
  if (!out) return Failure(QStringLiteral("no temporary file could be made beside %1").arg(path));
  // Closes the output before removing it and turns the text into a failed result. Used for each
  // failure after the temporary file exists, except the missing marker, which has a status of its
  // own.
  const auto abandon = [&](const QString& error) {
    out->close();
    files.Remove(tempPath);
    return Failure(error);
  };
  BlockWriter writer(files, *out);

  // The preamble, the marker and the key line, copied as they are.
  WrittenElements written;
  if (!ReadElementHead(*in, kind, written)) {
    out->close();
    files.Remove(tempPath);
    ElementSaveResult result;
    result.Status = ElementSaveStatus::NoMarker;
    return result;
  }
  // These columns come from the present read of the file, so they are tested again here, whatever
  // the caller checked earlier.
  if (written.Columns.Fields[kName].First < 1) {
    return abandon(QStringLiteral("the key line of %1 has no name column").arg(path));
  }
  if (!writer.Add(written.Head)) return abandon(QStringLiteral("%1 could not be written").arg(tempPath));

  if (!CopyElementBody(*in, writer, fields, name, written)) {
    return abandon(QStringLiteral("%1 could not be written").arg(tempPath));
  }
  in->close();
  // Flush hands over the last partial block, and Finish then syncs and closes. Both must succeed
  // before the read-back, which opens the file anew by its path.
  if (!writer.Flush() || !files.Finish(*out)) return abandon(QStringLiteral("%1 could not be written").arg(tempPath));

  if (const QString error = ReadBackError(files, path, tempPath, kind, fields, name, written); !error.isEmpty()) {
    return abandon(error);
  }
  if (const QString error = ReplaceKeepingBackup(files, path, tempPath); !error.isEmpty()) return abandon(error);
  ElementSaveResult result;
  result.Status = ElementSaveStatus::Saved;
  result.ReplacedLines = written.Replaced;
  return result;
}

int RemoveLeftElementTemporaries(const QString& rootFolder) {
  const QString folder = platform::ResolvePath(rootFolder, QStringLiteral("EPHEM"));
  // The first pattern matches names like "elements-a1B2c3.tmp"; the second matches a file name
  // followed by a dot, six letters and ".tmp", like "AST0_JPL.TXT.aBcDeF.tmp". The result is the
  // sum of both counts.
  return platform::RemoveStaleFiles(folder, QStringLiteral("elements-[A-Za-z0-9]{6}\\.tmp")) +
         platform::RemoveStaleFiles(folder, QStringLiteral(".+\\.[A-Za-z]{6}\\.tmp"));
}

}  // namespace solarsys
