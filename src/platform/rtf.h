// The rich-text codec of the notes, the handbooks and the document viewer:
// reads an RTF file into a QTextDocument and writes a QTextDocument as RTF,
// for the subset the program reads and writes. Paragraphs with their
// alignment (\ql, \qc, \qr, \qj), bold, italic, underline, strike-through,
// font name and size (\fonttbl, \f, \fs), colour (\colortbl, \cf), \par,
// \line, \tab, Windows-1252 escapes (\'hh), Unicode (\uN with the \uc
// fallback skipped) and pictures held as PNG or JPEG blips (hex or \bin
// data); other picture kinds are skipped and counted. Unknown control words
// and destinations are skipped, never fatal.
//
// The reader is bounded: it works in one pass without recursion, refuses a
// file larger than kMaxInputBytes or nested deeper than kMaxGroupDepth with a
// message, clamps every number, and skips a picture larger than
// kMaxPictureBytes or kMaxPicturePixels. So every input loads, or is refused,
// in time linear in its size.
//
// Plain-text files (any name not ending in "rtf") are Windows-1252 with
// CR LF line ends.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace platform::rtf {

// The largest file read: 100,000,000 bytes, the largest document the
// document viewer shows.
inline constexpr qsizetype kMaxInputBytes = 100000000;
// Why a file above kMaxInputBytes is refused.
QString TooLargeMessage();
inline constexpr int kMaxGroupDepth = 512;
inline constexpr qsizetype kMaxPictureBytes = 32 * 1024 * 1024;
inline constexpr qint64 kMaxPicturePixels = 40LL * 1000 * 1000;
// A character size when a file gives none, in half points (12 points).
inline constexpr int kDefaultHalfPoints = 24;
// Picture sizes in a file are twips; a screen pixel is 15 twips.
inline constexpr double kTwipsPerPixel = 15.0;

// The font sizes the reader keeps, in points.
inline constexpr double kMinFontPoints = 1.0;
inline constexpr double kMaxFontPoints = 1638.0;

// What a read gave.
struct ReadResult {
  bool Ok = false;
  // Why the input was refused (when not Ok).
  QString Message;
  // Pictures left out: kinds other than PNG and JPEG, undecodable or too
  // large ones. A save would not hold them again.
  int SkippedPictures = 0;
};

// Reads RTF into `document`, which is cleared first. A refused input leaves
// `document` as it was.
ReadResult Read(QByteArrayView bytes, QTextDocument& document);
// The document as RTF (Windows-1252 with \u escapes; pictures as PNG blips).
QByteArray Write(const QTextDocument& document);

// Plain text: Windows-1252, any line end read, CR LF written.
void ReadPlainText(QByteArrayView bytes, QTextDocument& document);
QByteArray WritePlainText(const QTextDocument& document);

// Whether a file of this name is rich text: its name ends with "rtf" in any
// letter case.
bool IsRichTextName(const QString& path);

// Loads a file into `document` as rich or plain text by its name. A file that
// cannot be read or is refused leaves `document` as it was; the message then
// names the path.
ReadResult LoadDocumentFile(const QString& path, QTextDocument& document);
// The bytes a save of `document` to `path` writes: rich or plain text by the
// name.
QByteArray DocumentFileBytes(const QString& path, const QTextDocument& document);

}  // namespace platform::rtf
