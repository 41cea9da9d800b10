// The program-wide tables the toolbox loads when it is created, and the
// small file and table steps of its load and shut-down that need no window:
// the constellation figures and bright stars of CONSTEL.DAT, the
// constellation names, the default observing list, the installation check,
// the serial-port probe and the split of the field-frame text.
#pragma once

#include "chart/star_file.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace toolbox {

inline constexpr int kSerialPortCount = 4;

// The constellation figures and bright stars of CONSTEL.DAT (at most 917
// segments and 6591 stars; only what the file holds).
extern std::vector<chart::FigureSegment> FigureSegments;
extern std::vector<chart::BrightStar> BrightStars;
// The entries the whole-sky drawings take of the two tables: all but the
// last slot of each.
inline constexpr std::size_t kDrawnFigureSegments = 916;
inline constexpr std::size_t kDrawnBrightStars = 6590;
// The product name, version and season shown in the toolbox's title strip.
extern QString ProgramTitle;
// The serial reply delay in seconds.
extern float ReplyDelay;

// Empties the tables above and the observing list.
void ResetToolboxTables();

// Reads the figures and bright stars of CONSTEL.DAT in `constelFolder`.
// False, with both tables empty, when the file does not exist or cannot be
// read; the file is never created.
bool LoadConstelTables(const QString& constelFolder);

// The installation check of the toolbox load: the first missing file's
// message, or an empty text when the root, the resource file, CONSTEL.DAT
// and the general database index are all present.
QString InstallationCheckMessage(const QString& rootFolder, const QString& constelFolder);

// The field-frame text split at its first "@": the circle diameters, and
// the frame size in lower case ("" without "@").
struct FieldFrameTexts {
  QString Circles;
  QString Frame;
};
FieldFrameTexts SplitFieldFrameSpec(const QString& spec);

// The serial-port probe of the load: which of the ports 1..4 may be used
// and the port that becomes active. `available[i]` tells whether port i + 1
// exists; no device is opened to find out.
struct SerialProbe {
  std::array<bool, kSerialPortCount> Enabled{};
  int ActivePort = kSerialPortCount;
};
SerialProbe ProbeSerialPorts(const std::array<bool, kSerialPortCount>& available);
// Which of the ports 1..4 may be used: those whose device path in the slot
// mapping file of `rootFolder` exists (platform::LoadSerialSlots). No
// device is opened to find out.
std::array<bool, kSerialPortCount> MappedSerialPorts(const QString& rootFolder);

}  // namespace toolbox
