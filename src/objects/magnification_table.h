// The magnification table: every eyepiece of the toolbox's accessory list
// combined with no focal modifier and with each focal modifier (Barlow lens
// or reducer) of the same list, sorted by magnification, and the lines of
// the toolbox's magnification list that show it.
//
// Accessory lines, read upper-cased and trimmed: a line whose first 16
// characters are "FOCAL MODIFIER X" is a modifier with the factor that
// follows ("Focal modifier x2.00" gives 2); any other line whose leading
// number is above 0 is an eyepiece of that focal length in mm, with the
// apparent field (degrees) that follows its first "(", or the focal length
// again when it has none ("25 mm Plossl (52º)"). Other lines are ignored.
//
// The table holds up to 40 eyepieces and 10 factors (factor 1, then up to 9
// modifier lines), 400 rows: a list with more keeps the first 40 eyepieces
// and the first 9 modifier lines and says so.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace objects {

inline constexpr int kMaxEyepieces = 40;
inline constexpr int kMaxModifierLines = 9;
// The binocular's focal length: the eyepiece table of binoculars is read as
// magnifications on 625 mm.
inline constexpr float kBinocularFocalLength = 625;

struct MagnificationRow {
  float Magnification = 0;
  float EyepieceFocalLength = 0;  // mm
  float Factor = 1;               // the focal modifier's factor, 1 without one
  float ApparentField = 0;        // the eyepiece's apparent field, degrees
};

struct MagnificationTable {
  std::vector<float> EyepieceFocalLengths;  // in list order
  std::vector<float> ApparentFields;        // alongside
  std::vector<float> Factors;               // 1 first, then the modifiers in list order
  std::vector<MagnificationRow> Rows;       // sorted by magnification
  // Eyepieces or modifier lines beyond the table's 40 and 9 that were left out.
  int EyepiecesLeftOut = 0;
  int ModifiersLeftOut = 0;
};

// Whether an accessory line is a focal modifier's: trimmed and upper-cased,
// it begins with "FOCAL MODIFIER X".
bool IsModifierLine(const QString& line);

// The table of the accessory lines for a focal length in mm.
MagnificationTable BuildMagnificationTable(const QStringList& accessoryLines, float focalLength);

// The focal length the toolbox's instrument gives: 625 for binoculars, else
// the number of the focal length box.
float InstrumentFocalLength(bool binoculars, const QString& focalLengthText);

// The first 22 characters of a row's line, shared by the magnification list
// and the prediction's report: the eyepiece's focal length (4, "#0.0"),
// " mm ", the factor ("     -" for exactly 1, else 4 characters "0.00" and
// "x "), " =", the magnification (6, "####0").
QString MagnificationRowPrefix(const MagnificationRow& row);

// The true field of an eyepiece at a magnification: 2 · arctan(tan(apparent
// field / 2) / magnification), degrees.
float TrueField(float apparentField, float magnification);

// A line of the magnification list: the prefix, a blank, and from character
// 24 the true field (below 1º in arcminutes "#0.0" with an apostrophe, else
// in degrees "##0.00" with "º").
QString MagnificationListLine(const MagnificationRow& row);

// The lines of the magnification list, one per row in table order. A row
// without a magnification above 0 (a focal length or factor of 0) has no
// field and gets no line.
QStringList MagnificationListLines(const MagnificationTable& table);

}  // namespace objects
