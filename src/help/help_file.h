// The help files (.HLP) of the HELP/ folder, read for the help reader.
//
// A help file is a run of 81-byte records numbered from 1: byte 1 of a
// record is its marker ("@" begins a section), bytes 2-81 its text, 80
// Windows-1252 characters padded with blanks. Forty signed 32-bit
// little-endian integers lie over the start of the file, the k-th at byte
// 4k + 1 (so records 1 to 3 are never shown); the positive ones, in order,
// are the chapter boundaries B1, B2, ...: chapter c holds records Bc + 1 to
// B(c+1), and the last boundary closes the last chapter. Records 2 to B1 - 1
// whose text begins with "DATA " (any case) name the chapters in order.
//
// Every count and position read from a file is checked against the file's
// size and the fixed table sizes: a boundary past the end shortens its
// chapter to the records the file holds, a first boundary above 32768 or a
// table without a positive boundary leaves the file without chapters, and a
// chapter keeps its first 1000 sections (the last of them ends before the
// 1001st). Nothing here ever reads past a table or a file, creates a file or
// fails with more than a status.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace help {

inline constexpr int kRecordBytes = 81;
inline constexpr int kTextWidth = 80;
inline constexpr int kBoundarySlots = 40;
inline constexpr int kBoundaryTableBytes = 4 + 4 * kBoundarySlots;  // bytes 1-164
inline constexpr int kMaxSections = 1000;
inline constexpr std::int32_t kMaxFirstBoundary = 32768;
inline constexpr int kTitleWidth = 69;  // characters 6 to 74 of a title record's text
inline constexpr char kSectionMarker = '@';
// A rule line begins with five of these (drawn as a line of 80 "=").
inline constexpr unsigned char kRuleByte = 0xC4;
inline constexpr int kRuleLength = 5;
// Stored where the degree sign is meant; shown as the degree sign.
inline constexpr unsigned char kStoredDegreeByte = 0xA7;
inline constexpr unsigned char kDegreeByte = 0xBA;

// The state of a loaded file.
enum class HelpFileStatus {
  Ok,
  Missing,     // no such file
  Empty,       // a file of no bytes
  Unreadable,  // the file could not be opened or read
  Damaged,     // no usable boundary table (no positive boundary, or B1 above 32768)
};

// One help file, read whole into memory.
class HelpFile {
 public:
  HelpFile() = default;
  // Reads `path`; the status says how it went. A missing file is not created.
  static HelpFile Load(const QString& path);
  // The same from bytes already in memory.
  static HelpFile FromBytes(QByteArray bytes);

  HelpFileStatus Status() const { return status_; }
  // The boundaries as six-digit texts, one after another ("000012000020"):
  // only the last six digits of a boundary of 1,000,000 or more are kept.
  const QString& ChapterTable() const { return chapterTable_; }
  // Boundary k (1-based) read back from ChapterTable; 0 past its end.
  std::int32_t Boundary(int k) const;
  int BoundaryCount() const { return static_cast<int>(chapterTable_.size() / 6); }
  // The complete records the file holds.
  int RecordCount() const { return static_cast<int>(bytes_.size() / kRecordBytes); }
  // The bytes of record n (81 bytes), or nothing when n lies outside the file.
  std::optional<QByteArray> Record(std::int64_t n) const;

  // The listed chapter titles, in order: titles beginning with "." are left
  // out (so the next title takes their chapter).
  QStringList ChapterTitles() const;

 private:
  QByteArray bytes_;
  HelpFileStatus status_ = HelpFileStatus::Missing;
  QString chapterTable_;
};

// The text without its trailing blanks (code 32 only).
QString TrimTrailingBlanks(const QString& text);

// The title a record's 80-character text gives, or nothing when the text
// does not begin with "DATA " (any case): characters 6 to 74 without
// trailing blanks, each "&" removed with the four characters after it.
std::optional<QString> ChapterTitleOf(const QString& text);

// The sections of chapter c (1-based): its records and its "@" records.
struct ChapterSections {
  std::int64_t FirstRecord = 0;  // Bc + 1
  std::int64_t LastRecord = 0;   // B(c+1), 0 for the last boundary; never past the file
  std::vector<std::int64_t> Starts;  // the "@" records, at most kMaxSections
  QStringList Titles;                // their texts, 80 characters as stored
  // The record that closes the last listed section (LastRecord, or the
  // record before the first "@" record past the kept ones).
  std::int64_t EndRecord = 0;
};
// Nothing when c names no chapter of the file (below 1 or past the table).
std::optional<ChapterSections> ReadChapterSections(const HelpFile& file, int chapter);

// The shown lines of section `section` (1-based) of a chapter, by the display
// rules: a heading trimmed, filled with "-" to 80 characters and in upper
// case; a line beginning with five rule bytes as 80 "="; every stored degree
// byte as the degree sign; lines beginning with "[CASE" (any case) left out.
QStringList SectionLines(const HelpFile& file, const ChapterSections& chapter, int section);
// One record shown, or nothing when it is hidden.
std::optional<QString> DisplayLine(const QByteArray& record);

// What a line of the text list says for a jump: the name in its first 11
// characters (upper case, trimmed) and, when characters 12 to 31 hold a blank
// followed by "+" (else a blank followed by "-"), the seven characters before
// that blank as the right ascension and the six from the sign on as the
// declination.
struct JumpLine {
  QString Name;
  std::optional<QString> RaText;
  std::optional<QString> DecText;
};
JumpLine ParseJumpLine(const QString& line);

// The search over the shown lines: from the line after `selected` (-1 for
// none) to the last, then from the first up to `selected`; the first line
// whose upper-case text holds `upperText`, or -1.
int SearchLines(const QStringList& lines, const QString& upperText, int selected);

}  // namespace help
