// The local horizon of the observing site and its files.
//
// `HorizonProfile` is the live horizon of the run: a polyline of up to 1000
// nodes (azimuth, altitude of the visible horizon there). Azimuths are
// degrees from the south, positive toward the west (-180 and +180 both
// north); altitudes are degrees above the astronomical horizon. Between two
// nodes the altitude is linear in azimuth. The flat horizon is the two nodes
// (-180, 0) and (+180, 0).
//
// A horizon file (.hor) is plain text, one node per line: the azimuth, then
// the altitude, each written as a single-precision number is printed (a
// blank for a sign that is not negative, the shortest form with at most 7
// significant digits, no zero before the point, then a blank: " .5 ",
// "-.25 "), lines ended by CR LF. A reader takes numbers separated by
// blanks, commas or line ends in any layout, with or without a zero before
// the point and in exponent form, and pairs them in order; a lone last
// azimuth is dropped and numbers past the 1000th node are ignored. A field
// that is not a number, or one beyond the range of a Single, fails the read:
// the count becomes -1 and the nodes read before the failure stay.
//
// The loader takes the nodes exactly as stored: it neither sorts them nor
// checks their ends or altitudes.
//
// This file stands on the core and the platform alone, so that the fuzz
// build can hold the reader.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace skyview {

inline constexpr int kHorizonNodeCapacity = 1000;
// The count of a profile whose file could not be read.
inline constexpr int kUnreadHorizon = -1;

struct HorizonNode {
  float Azimuth = 0;   // degrees from the south, westward positive
  float Altitude = 0;  // degrees
};

struct HorizonProfileTable {
  // The number of nodes; -1 after a failed read of the default file. Nodes
  // past the count keep whatever they last held and are never read.
  int Count = 0;
  // Node i (1-based in the file) is Nodes[i - 1].
  std::array<HorizonNode, kHorizonNodeCapacity> Nodes{};
};

// The live horizon of the run (the flat horizon until the toolbox loads the
// default file).
extern HorizonProfileTable HorizonProfile;

// Makes a profile the flat horizon (count 2, (-180, 0) and (+180, 0)).
void SetFlatHorizon(HorizonProfileTable& profile);
// Puts HorizonProfile back to the flat horizon with every other node zero.
void ResetHorizonProfile();

// Reads the nodes of a horizon file's text into a profile (its count set).
// False when a field is not a number (count -1).
bool ReadHorizonText(const QByteArray& text, HorizonProfileTable& profile);
// Reads a horizon file. False, with count -1, when it cannot be opened or a
// field is not a number.
bool ReadHorizonFile(const QString& path, HorizonProfileTable& profile);

// One number as a horizon file writes it, with its trailing blank: " .5 ",
// "-.25 ", " 180 ", "-180 ".
QString HorizonNumberText(float value);
// The text of a horizon file for the profile's nodes 1 .. count (empty for a
// count below 1).
QByteArray HorizonFileText(const HorizonProfileTable& profile);
// Writes a profile to a horizon file through a safe replace. False, with the
// old file untouched, when anything fails.
bool WriteHorizonFile(const QString& path, const HorizonProfileTable& profile);
// WriteHorizonFile that reports a failure ("Could not write " and the path).
bool WriteHorizonFileReported(const QString& path, const HorizonProfileTable& profile);

// The path of DEFAULT.HOR in the root folder: the existing file in whatever
// letter case, else that name in the root folder.
QString DefaultHorizonFilePath();

// Fills HorizonProfile from DEFAULT.HOR of the root folder (the file name
// matched without regard to case): the flat horizon when there is no such
// file, count -1 when it cannot be read.
void LoadDefaultHorizon();
// Writes HorizonProfile to DEFAULT.HOR of the root folder, as the exit with
// saving does. A count below 1 (an empty or unread profile) writes nothing and
// leaves the file as it was. A failed write is reported ("Could not write "
// and the path) and gives false.
bool WriteDefaultHorizon();

}  // namespace skyview
