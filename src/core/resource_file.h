#pragma once

// The resource text file "TARVO.RES" of the root folder: labelled sections of
// fixed tables. A section starts after its header line (a key such as
// "constelac:"); it has no end marker, and each reader takes a fixed number of
// lines or list items from it.
//
// Text is single-byte Windows-1252, lines end in LF or CR LF. Lines and items
// are returned as byte strings without their line ends.
//
// The file's lines are read once and kept in memory, keyed by path, size and
// modification time, so that a changed file is read again and nothing else
// differs from reading it anew on every call.

#include <QString>

#include <cstddef>
#include <memory>
#include <string>

namespace core {

inline constexpr char kResourceFileName[] = "TARVO.RES";

class ResourceText;

// A reader positioned in the resource file (what a file number stands for in
// the section readers). Line input takes one whole line; list input takes the
// next item: items are separated by commas or line ends, blanks before an item
// are skipped, a number ends at a blank, comma or line end, a text at a comma
// or line end (its trailing blanks dropped), and a text in double quotes may
// hold commas. A line end right after a comma, and empty lines, only separate;
// two commas in a row give an empty item.
//
// Every read returns false when it meets the end of the file; ReachedEnd()
// then stays true until the reader is opened again, so a section that holds
// fewer items than its reader asks for shows as a failed read.
class ResourceReader {
 public:
  ResourceReader();
  ~ResourceReader();
  ResourceReader(const ResourceReader&) = delete;
  ResourceReader& operator=(const ResourceReader&) = delete;

  bool IsOpen() const;
  void Close();

  // Line input: the rest of the current line (the whole line unless list
  // input stopped inside it).
  bool ReadLine(std::string& line);

  // List input of a text item.
  bool ReadItem(std::string& text);

  // List input of a number item ("." decimals, an optional exponent with E or
  // D). An empty item reads as 0. An item that does not begin with a number is
  // consumed and the read returns false, with ReachedEnd() unchanged.
  bool ReadNumber(double& value);
  bool ReadNumber(float& value);

  // True once a read has met the end of the file.
  bool ReachedEnd() const;

  // The file's text the reader is open on (null when closed): one object per
  // reading of the file, so a caller that keeps what it parsed from a
  // section can tell whether the file was read anew since.
  const std::shared_ptr<const ResourceText>& Text() const { return text_; }

 private:
  friend bool OpenResourceSection(std::string& key, ResourceReader& reader, const QString& rootFolder);

  // Moves to the first character of the next item; false at the end of file.
  bool SkipToItem();
  // Consumes the blanks and the one comma or line end after an item.
  void EndItem();
  bool Fail();
  template <typename T>
  bool ReadNumberItem(T& value);

  std::shared_ptr<const ResourceText> text_;
  std::size_t line_ = 0;
  std::size_t column_ = 0;
  bool reachedEnd_ = false;
};

// Closes reader, opens the resource file of rootFolder on it and positions it
// after the first line that is the header of key. key is rewritten in place:
// leading and trailing blanks removed and letters upper-cased. A line is the
// header of key when, with its leading blanks removed and its letters
// upper-cased, it equals that key (trailing blanks or further text prevent the
// match).
//
// Returns false, with reader closed, when the file is missing or cannot be
// read. A key that no line matches leaves the reader open at the end of the
// file (its first read fails); that is not reported here.
//
// rootFolder is the root folder of the chart state (with or without a
// trailing "/"); the file name is matched without regard to case.
bool OpenResourceSection(std::string& key, ResourceReader& reader, const QString& rootFolder);

// What one row of a section holds, as its reader takes it: 'N' a number
// item, 'T' a text item, 'L' a whole line (line input).
struct ResourceSectionShape {
  const char* Key;     // "constelac:"
  const char* Row;     // "NNNT"
  int Rows;
};

// Whether the resource file of rootFolder holds the section of `shape` with
// all its rows before the file ends, each item of the kind its reader reads.
// False when the file or the section's header is missing, or when the
// content runs into the end of the file (a file cut short).
bool ResourceSectionIsWhole(const QString& rootFolder, const ResourceSectionShape& shape);

// Forgets every cached resource file (for tests).
void ClearResourceFileCache();

}  // namespace core
