// Reading the lines of a text file of the Windows-1252 code page, as the
// classic line input does: a line ends at CR LF, at a lone CR or at a lone LF,
// and a last line without its line end still counts; an empty file has no
// lines. The device is read in blocks, so a reader that wants only the first
// lines of a large file stops early.
#pragma once

#include <QStringList>

class QIODevice;

namespace platform {

// The lines read from the open `device`, at most `maxLines` of them when the
// limit is not negative. Callers that care check the device's error state.
QStringList ReadCp1252Lines(QIODevice& device, qsizetype maxLines = -1);

}  // namespace platform
