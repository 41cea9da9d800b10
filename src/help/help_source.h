// The text sources of the help files and their compiler.
//
// A source is UTF-8 text, one line a record. Lines beginning with "%" give
// the structure:
//
//   %chapter TITLE     a chapter and its title (at most 69 characters)
//   %section HEADING   a section heading ("@" record; at most 80 characters)
//   %rule              a rule line (shown as a line of "=")
//   %%TEXT             a text line that begins with "%"
//
// Every other line, empty lines included, is a text line of the current
// section: at most 80 characters of the Windows-1252 code page, without
// control characters. Write the degree sign as "º": it is stored as the
// byte the reader shows as "º" ("§" therefore cannot be written). A text
// line may not begin with five "Ä" (it would show as a rule: use %rule).
// Lines beginning with "[CASE" (any case) are stored but never shown. A jump
// line carries an object's name in columns 1 to 11 and/or a position
// "hh mm.m sdd mm" whose blank before the sign lies in columns 12 to 31
// ("M 31       00 42.7 +41 16 ..."). Trailing blanks of a line are dropped;
// line ends may be LF or CR LF.
//
// The compiled file: records 1 to 3 hold the boundary table, the chapter
// titles ("DATA " records) follow from record 4, then one blank record (the
// first boundary), then the chapters one after another. At most 39 chapters
// (the table has 40 boundaries) and 1000 sections a chapter; every chapter
// needs a section before its first text line.
#pragma once

#include <QByteArray>
#include <QString>

namespace help {

// A failure with the 1-based line of the source (0 when no line is to blame).
struct SourceError {
  int Line = 0;
  QString Message;
};

struct CompiledHelp {
  QByteArray Bytes;  // the .HLP file, when there is no error
  bool Ok = false;
  SourceError Error;
};

inline constexpr int kMaxChapters = 39;

// Compiles the UTF-8 bytes of a source.
CompiledHelp CompileHelpSource(const QByteArray& utf8);

struct DecompiledHelp {
  QByteArray Source;  // UTF-8, LF line ends, when there is no error
  bool Ok = false;
  QString Error;
};

// Writes a compiled file back as a source: compiling the result gives the
// same file, and a source without trailing blanks comes back unchanged.
DecompiledHelp DecompileHelpFile(const QByteArray& bytes);

}  // namespace help
