// Copying a report's lines to the clipboard and saving them as a text file:
// the right click of the report windows (the viewer's report list and the
// ephemeris list).
#pragma once

#include <QString>
#include <QStringList>

namespace core {

// The save dialog and the question about an existing file.
inline constexpr char kSaveReportTitle[] = "Save the data in a text file";
inline constexpr char kSaveReportFilter[] = "TXT files|*.txt|All files (*.*)|*.*";
inline constexpr char kSaveReportName[] = "data.txt";
inline constexpr char kOverwriteTitle[] = "Overwriting confirmation";
inline constexpr char kOverwriteQuestion[] =
    "Should the previous file be overwritten?\r\nYes=Replace/No=Append (Cancel=abort saving)";

// Puts the lines on the clipboard ("Table was copied to the clipboard"), then
// offers to save them: the save dialog starts in the root folder proposing
// "data.txt"; Cancel or an empty name saves nothing. The chosen name becomes
// CurrentFileName. An existing file is replaced (Yes) or appended to (No),
// or left alone (Cancel). The file is written in Windows-1252, each line
// ended by CR LF, through a safe replace (an append writes the old content
// and the lines together), so a failed write leaves the old file as it was;
// the failure is reported ("Could not write " and the path). True when the
// lines were written.
bool CopyAndSaveReport(const QStringList& lines);

}  // namespace core
