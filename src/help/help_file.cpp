/*
 * Turns the bytes of a help file into chapter titles, sections and display lines. Load reads the
 * file and hands its bytes to FromBytes, which builds the boundary table once and sets the status.
 * Later steps reach the bytes through Record and the table through Boundary, and both check their
 * index first. ReadChapterSections finds where a chapter's sections start, and SectionLines turns
 * one of them into shown lines. ChapterSections holds record numbers, not a link to its file, so
 * both calls must get the same HelpFile.
 */
#include "help/help_file.h"

#include "core/text_helpers.h"
#include "platform/codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace help {

namespace {

// Boundaries keep six digits, so no record past 999,999 can be named: the
// bytes past that record are never read.
constexpr qint64 kMaxReadBytes = static_cast<qint64>(999'999) * kRecordBytes;

// HelpFile::BoundaryCount divides by a literal 6, so the two must change together.
constexpr int kBoundaryDigits = 6;

QString RecordText(const QByteArray& record) { return platform::DecodeCp1252(record.mid(1, kTextWidth)); }

QString TrimBlanks(const QString& text) { return core::TrimBlanks(text).toString(); }

}  // namespace

QString TrimTrailingBlanks(const QString& text) {
  qsizetype last = text.size();
  while (last > 0 && text.at(last - 1) == QLatin1Char(' ')) --last;
  return text.left(last);
}

HelpFile HelpFile::Load(const QString& path) {
  HelpFile file;
  const QFileInfo info(path);
  if (!info.exists()) {
    file.status_ = HelpFileStatus::Missing;
    return file;
  }
  QFile device(path);
  // A folder passes the exists() test above, so isFile() is what makes it Unreadable.
  if (!info.isFile() || !device.open(QIODevice::ReadOnly)) {
    file.status_ = HelpFileStatus::Unreadable;
    return file;
  }
  QByteArray bytes = device.read(std::min<qint64>(device.size(), kMaxReadBytes));
  // read() gives an empty array on failure too; without this check a failed read would be reported
  // as Empty.
  if (device.error() != QFileDevice::NoError) {
    file.status_ = HelpFileStatus::Unreadable;
    return file;
  }
  return FromBytes(std::move(bytes));
}

HelpFile HelpFile::FromBytes(QByteArray bytes) {
  HelpFile file;
  file.bytes_ = std::move(bytes);
  if (file.bytes_.isEmpty()) {
    file.status_ = HelpFileStatus::Empty;
    return file;
  }
  // The boundary table: each integer that the file holds whole.
  for (int k = 1; k <= kBoundarySlots; ++k) {
    const qsizetype offset = 4 * k;  // byte 4k + 1, counted from 1
    // A file of 10 bytes holds slot 1 (offsets 4 to 7) but not slot 2 (offsets 8 to 11), so the
    // loop ends with one slot read.
    if (offset + 4 > file.bytes_.size()) break;
    const auto value = qFromLittleEndian<std::int32_t>(file.bytes_.constData() + offset);
    if (value <= 0) continue;
    // 12 is stored as "000012", and 1,000,012 is cut to the same six digits. Skipped slots leave
    // no gap, so k in Boundary counts the positive values, not the slots.
    file.chapterTable_ += QString::number(value).rightJustified(kBoundaryDigits, QLatin1Char('0')).right(kBoundaryDigits);
  }
  const std::int32_t first = file.Boundary(1);
  file.status_ = file.chapterTable_.isEmpty() || first > kMaxFirstBoundary ? HelpFileStatus::Damaged : HelpFileStatus::Ok;
  return file;
}

std::int32_t HelpFile::Boundary(int k) const {
  if (k < 1 || k > BoundaryCount()) return 0;
  return chapterTable_.mid((k - 1) * kBoundaryDigits, kBoundaryDigits).toInt();
}

std::optional<QByteArray> HelpFile::Record(std::int64_t n) const {
  // The test runs on 64 bits before the index is narrowed. RecordCount rounds down, so a cut-off
  // last record cannot be asked for.
  if (n < 1 || n > RecordCount()) return std::nullopt;
  return bytes_.mid(static_cast<qsizetype>((n - 1) * kRecordBytes), kRecordBytes);
}

QStringList HelpFile::ChapterTitles() const {
  QStringList titles;
  if (status_ != HelpFileStatus::Ok) return titles;
  const std::int64_t last = std::min<std::int64_t>(Boundary(1) - 1, RecordCount());
  for (std::int64_t n = 2; n <= last; ++n) {
    // Record(n) can be dereferenced unchecked because `last` is capped at RecordCount.
    const std::optional<QString> title = ChapterTitleOf(RecordText(*Record(n)));
    if (title && !title->startsWith(QLatin1Char('.'))) titles << *title;
  }
  return titles;
}

std::optional<QString> ChapterTitleOf(const QString& text) {
  if (platform::UpperCp1252(text.left(5)) != QLatin1String("DATA ")) return std::nullopt;
  QString title = TrimTrailingBlanks(text.mid(5, kTitleWidth));
  // The search resumes at the same place because the following text has moved there, so adjacent
  // codes both go: "A&1234&5678B" gives "AB".
  for (qsizetype at = title.indexOf(QLatin1Char('&')); at >= 0; at = title.indexOf(QLatin1Char('&'), at)) {
    title.remove(at, 5);
  }
  return title;
}

std::optional<ChapterSections> ReadChapterSections(const HelpFile& file, int chapter) {
  if (file.Status() != HelpFileStatus::Ok || chapter < 1 || chapter > file.BoundaryCount()) return std::nullopt;
  ChapterSections sections;
  sections.FirstRecord = static_cast<std::int64_t>(file.Boundary(chapter)) + 1;
  // With boundaries 12 and 20, chapter 1 is records 13 to 20. Chapter 2 gets last record 0, so the
  // loop below does not run and it has no sections.
  sections.LastRecord = chapter < file.BoundaryCount() ? file.Boundary(chapter + 1) : 0;
  // A boundary past the end: the chapter ends with the file.
  sections.LastRecord = std::min<std::int64_t>(sections.LastRecord, file.RecordCount());
  sections.EndRecord = sections.LastRecord;
  for (std::int64_t n = sections.FirstRecord; n <= sections.LastRecord; ++n) {
    const QByteArray record = *file.Record(n);
    if (record.at(0) != kSectionMarker) continue;
    // Tested before the push, so the 1001st marker is still seen and ends the 1000th section one
    // record earlier.
    if (sections.Starts.size() == kMaxSections) {
      sections.EndRecord = n - 1;
      break;
    }
    sections.Starts.push_back(n);
    sections.Titles << RecordText(record);
  }
  return sections;
}

QStringList SectionLines(const HelpFile& file, const ChapterSections& chapter, int section) {
  QStringList lines;
  const auto count = static_cast<int>(chapter.Starts.size());
  if (section < 1 || section > count) return lines;
  const std::int64_t first = chapter.Starts[static_cast<std::size_t>(section - 1)];
  // With starts 13 and 17 and end record 20, section 1 is records 13 to 16 and section 2 is 17 to
  // 20.
  const std::int64_t last =
      section < count ? chapter.Starts[static_cast<std::size_t>(section)] - 1 : chapter.EndRecord;
  for (std::int64_t n = first; n <= last; ++n) {
    const std::optional<QByteArray> record = file.Record(n);
    if (!record) break;
    if (std::optional<QString> line = DisplayLine(*record)) lines << *line;
  }
  return lines;
}

std::optional<QString> DisplayLine(const QByteArray& record) {
  if (record.isEmpty()) return std::nullopt;
  QString line = RecordText(record);
  if (record.at(0) == kSectionMarker) {
    // Trimming comes first so that the dashes follow the text directly: " Intro" becomes "INTRO"
    // and 75 dashes.
    line = platform::UpperCp1252(TrimBlanks(line).leftJustified(kTextWidth, QLatin1Char('-')));
  }
  const QChar rule = platform::DecodeCp1252Byte(kRuleByte);
  if (line.size() >= kRuleLength && std::all_of(line.cbegin(), line.cbegin() + kRuleLength, [rule](QChar c) { return c == rule; })) {
    line = QString(kTextWidth, QLatin1Char('='));
  } else {
    line.replace(platform::DecodeCp1252Byte(kStoredDegreeByte), platform::DecodeCp1252Byte(kDegreeByte));
  }
  // Tested last and for headings too, so a section whose heading begins with "[CASE" loses its
  // heading line.
  if (platform::UpperCp1252(line.left(5)) == QLatin1String("[CASE")) return std::nullopt;
  return line;
}

JumpLine ParseJumpLine(const QString& line) {
  JumpLine jump;
  jump.Name = TrimBlanks(platform::UpperCp1252(line.left(11)));
  const QString window = line.mid(11, 20);  // characters 12 to 31
  qsizetype pair = window.indexOf(QLatin1String(" +"));
  if (pair < 0) pair = window.indexOf(QLatin1String(" -"));
  if (pair >= 0) {
    // In "M31", eight blanks, "00 42.7 +41 16", the pair is at 7 in the window, so the blank is
    // character index 18: RaText is "00 42.7" and DecText "+41 16". The blank is at index 11 or
    // later, so the start of RaText cannot be negative.
    const qsizetype blank = 11 + pair;
    jump.RaText = line.mid(blank - 7, 7);
    jump.DecText = line.mid(blank + 1, 6);
  }
  return jump;
}

int SearchLines(const QStringList& lines, const QString& upperText, int selected) {
  const auto count = static_cast<int>(lines.size());
  if (count == 0) return -1;
  const int start = selected < 0 || selected >= count ? 0 : selected + 1;
  for (int step = 0; step < count; ++step) {
    const int i = (start + step) % count;
    if (platform::UpperCp1252(lines.at(i)).contains(upperText)) return i;
  }
  return -1;
}

}  // namespace help
