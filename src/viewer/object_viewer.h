// ShowObjectViewer: the one entry to the image and map viewer. It shows the
// active object as its picture (when one exists and "Pic" is the mode), else
// as a map of its field, a finder-field map, an eyepiece sketch of a double
// star, a small map of a variable star or its information card; in the
// floating window Photo at the map window's lower-left corner, or, docked, on
// the toolbox's "View" page. Pictures in the floating window get the
// toolbox's picture effects and the outline overlay.
//
// What a call leaves on screen:
//   docked,   picture,    "Pic":              Image2, the picture stretched to 3390 x 3120 twips
//   docked,   no picture, "Pic"/"Map"/"Find": Picture3 with the chart or sketch
//   either,   no picture, "Pic/Data" or "Data" in any case: the card Label2(26)
//   undocked, picture,    "Pic":              Photo of the picture's size, with the effects
//   undocked, no picture, "Pic"/"Map"/"Find": Photo 5490 x 5730 twips with the chart or sketch
//   either,   no picture, option 100:         the window sized and placed, nothing drawn
// The toolbox comes to its " Main " / "View" page whenever the docked viewer
// or the card shows.
//
// A picture that cannot be read ends the call without a message: the windows
// are shown and the chart state is put back as it was. When the lookup finds
// no picture, ViewerImageFile is emptied, so that docking never shows an
// earlier object's picture for this one.
#pragma once

#include "catalog/catalogue_files.h"
#include "core/commands.h"

#include <QString>

namespace viewer {

// The floating window's size around a picture, twips (border and caption).
inline constexpr int kViewerPictureExtraWidthTwips = 30;
inline constexpr int kViewerPictureExtraHeightTwips = 435;
// The floating window's size without a picture, twips.
inline constexpr int kViewerChartWidthTwips = 5490;
inline constexpr int kViewerChartHeightTwips = 5730;

// The modes of the mode list Combo2.
enum class ViewerListMode {
  PictureOrPlot = 0,
  Map = 1,
  Finder = 2,
  PictureOrData = 3,
  Data = 4,
  Disabled = 5,
};

// What the viewer draws for an object without a picture: the map of the
// field (also for a doubtful type, with "?", and in the "Map" and "Find"
// modes, where the renderer draws the finder-field map), the eyepiece sketch
// of a double star (type "DBL..."), or the small map of a variable star
// (Name2 "GCVS ...").
enum class ViewerDrawing { FieldMap, EyepieceSketch, VariableStarMap };
ViewerDrawing ChooseViewerDrawing(const catalog::ObjectRecord& rec, bool mapOrFindSelected);

// "Viewer - NGC224/M31", or "Viewer - NGC224" when Name2 is blank.
QString ViewerCaption(const catalog::ObjectRecord& rec);

// Shows rec (the active object) in the viewer. An empty imagePath asks the
// viewer to look rec's pictures up; the picture it then shows is written
// back into imagePath and ViewerImageFile.
void ShowObjectViewer(catalog::ObjectRecord& rec, core::ViewerOption option, QString& imagePath);

// Registers ShowObjectViewer and FindObjectImages (both for the active
// object). Start-up calls it once.
void RegisterObjectViewerHooks();

}  // namespace viewer
