// The orbital-element files of the EPHEM folder (COM_JPL.TXT, AST0_JPL.TXT,
// AST1_JPL.TXT, AST2_JPL.TXT): plain text, one body a line.
//
// Layout: any preamble; a marker line that reads "[DATA]" once its blanks at
// both ends are removed, in any letter case; a key line; then every further
// line is one body. In the key line, upper-cased, the first occurrence of a
// field's letter gives the field's first column and the run of that letter
// its width; a letter that does not occur leaves its field unread.
//
// A body line is cut of its trailing blanks and extended by 40 blanks, so a
// field past the end of a short line reads as blanks. A field's text is its
// columns with the leading blanks removed (trailing blanks stay); a number is
// read leniently and a field without one reads 0.
//
// The same key-line columns serve the reader here and the writer of the
// orbit explorer.
#pragma once

#include "astro/body_records.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace solarsys {

// A modified Julian day plus this is a Julian day.
inline constexpr double kMjdOffset = 2400000.5;

// The field letters in reading order: name, epoch, q or a, e, i, w, node,
// perihelion time or mean anomaly, H, G, reference.
inline constexpr int kElementFieldCount = 11;
inline constexpr char kCometFieldLetters[] = "LJQEIWNTHGR";
inline constexpr char kAsteroidFieldLetters[] = "LJAEIWNMHGR";

// A field's place in a body line: its first column (1-based) and its width;
// First 0 when the key line does not hold the letter.
struct ElementField {
  int First = 0;
  int Width = 0;
  bool operator==(const ElementField&) const = default;
};

// The columns of the fields of one file, in the order of the letters.
struct ElementKeyColumns {
  std::array<ElementField, kElementFieldCount> Fields{};
  bool operator==(const ElementKeyColumns&) const = default;
};

// The letters of the fields of a kind of orbit (astro::kCometOrbit, else the
// minor planets').
const char* FieldLetters(int16_t kind);

// Whether a line is the marker line "[DATA]".
bool IsMarkerLine(QStringView line);

// The columns the key line gives to the fields of kind.
ElementKeyColumns ReadKeyLine(QStringView keyLine, int16_t kind);

// The elements of one body line: every number 0, Name and Reference empty
// and Kind = kind, then the fields of the key line read. The epoch field is
// a Modified Julian Day: EpochJD is its value + 2400000.5.
astro::OrbitalElements ReadBodyLine(QStringView line, const ElementKeyColumns& columns, int16_t kind);

// An element file read into memory: its bytes, the start of each body line
// and, once a line has been read, its elements. Read once and kept while the
// file's size and modification time stay the same (KeptElementFile).
class ElementFile {
 public:
  // The file's bytes as one kind of orbit reads them.
  ElementFile(QByteArray bytes, int16_t kind);

  int16_t Kind() const { return kind_; }
  qint64 ByteLength() const { return byteLength_; }
  // Whether the file has its marker line; without it there are no bodies.
  bool HasMarker() const { return hasMarker_; }
  const ElementKeyColumns& Columns() const { return columns_; }
  // The number of body lines.
  int LineCount() const { return static_cast<int>(lineStarts_.size()); }
  // The elements of body line index (0 .. LineCount() - 1), read on first use.
  const astro::OrbitalElements& Line(int index);
  // Reads every body line not read yet and lets the file's bytes go.
  void ReadAllLines();

 private:
  QByteArray bytes_;
  int16_t kind_ = 0;
  qint64 byteLength_ = 0;
  bool hasMarker_ = false;
  ElementKeyColumns columns_;
  std::vector<std::pair<qsizetype, qsizetype>> lineStarts_;  // offset and length of each body line
  std::vector<astro::OrbitalElements> lines_;
  std::vector<bool> read_;
  int unread_ = 0;
};

enum class ElementFileStatus { Ok, Missing, Unreadable };

// The element file at path read as kind, kept in memory and shared while the
// file's path, size and modification time stay the same; a changed file is
// read again. Null unless the status is Ok.
std::shared_ptr<ElementFile> KeptElementFile(const QString& path, int16_t kind, ElementFileStatus& status);

// What a reader that cannot use an element file says: "Database " & path &
// " not found in the efem folder" when no such file is there, " could not be
// read" in place of the last words when it is there (without its "[DATA]"
// line, or unreadable).
QString ElementFileFailureText(const QString& path);

// Forgets every kept element file.
void ClearElementFileCache();

}  // namespace solarsys
