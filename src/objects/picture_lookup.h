// The picture lookup of the active object: the five places a picture of an
// object may lie in, looked for in a fixed order, and the designation under
// which a picture was found (the viewer opens the observation help under it).
//
// core::ViewerImageList[1..5] receive the full paths of the pictures found
// (index 0 unused), in this order:
//   1 the survey picture: <survey folder>N/<thousands>/N<4 digits>.JPG for an
//     NGC object, <survey folder>I/<thousands>/I<number>.JPG for an IC one;
//   2 the class picture: <picture database><type code>/<designation>.jpg|.gif;
//   3 the user picture: <user pictures><designation>.jpg|.gif;
//   4 the user picture under the database: <picture database>USER/<designation>.jpg|.gif;
//   5 the PGC picture: <picture database>PGC/<thousands>/PGC<number>.JPG.
// The map window's picture menu shows an item for each non-empty slot.
//
// File names are matched without regard to letter case. A name from the
// record reaches a path only when it is made of letters, digits, '_', '-',
// '+' and '.' alone (no leading dot): "C/2020F3" or "../X" leave their slot
// empty, so that no record can point the lookup outside its folders.
// Folder listings are kept between calls (platform::ResolvePath) and read
// again when a folder changes.
#pragma once

#include "catalog/catalogue_files.h"
#include "core/chart_state.h"

#include <QString>

namespace objects {

// The first and last index of ViewerImageList that the lookup fills.
inline constexpr int kFirstPictureSlot = 1;
inline constexpr int kLastPictureSlot = 5;

// Whether a text may serve as a file or folder name built from data.
bool IsSafePictureName(const QString& name);

// Fills ViewerImageList for rec and returns the designation of the last
// picture found (or of the NGC/IC name tried for the survey picture; empty
// when there is none). A record named "M ..." is first replaced by the one
// the name search finds under its names (rec is left alone when the search
// finds nothing); the search writes its locator into state. Nothing is
// reported: a missing folder or file leaves its slot empty.
QString FindObjectImages(catalog::ObjectRecord& rec, core::ChartState& state);

// The first non-empty slot of ViewerImageList (empty when there is none).
QString FirstObjectImage();

}  // namespace objects
