// The toolbox's small switch groups: the deep-sky label contents Check8, the
// pointer options Check9, "Plot circles" Check15, the right-click mode
// Option10, the finder chart options Check10, the viewer mode buttons
// Option7 with the viewer's preview mode, the map's two inset panels Option2
// and the picture options Check2.
//
// The handlers read and write the toolbox's controls through
// core::ToolboxControls() and reach the map window, the viewer and the
// clipboard viewer through core::Hooks() (the map's insets and overlays
// through the map tools' host). The enabled state of the few controls they
// enable or disable is kept here for the toolbox window to show.
#pragma once

#include "core/commands.h"

#include <QString>

namespace toolbox {

// Indexes of the picture options Check2.
inline constexpr int kInverseImageBox = 0;
inline constexpr int kDoubleSizeBox = 1;
inline constexpr int kMoreContrastBox = 2;
inline constexpr int kFlipImageHBox = 3;
inline constexpr int kFlipImageVBox = 4;
inline constexpr int kMarkersBox = 5;
inline constexpr int kBackimageBox = 6;
inline constexpr int kBackgroundStarsBox = 7;
inline constexpr int kShowClipboardBox = 8;
inline constexpr int kPictureOptionCount = 9;

// Indexes of the pointer options Check9.
inline constexpr int kNoCaptionBox = 8;
inline constexpr int kTransparentCardsBox = 9;
inline constexpr int kPointerOptionCount = 10;


// The viewer magnification "Double size" sets, percent.
inline constexpr int kDoubleMagnification = 200;
// The viewer zoom bar's range.
inline constexpr int kViewerZoomBarMinimum = 0;
inline constexpr int kViewerZoomBarMaximum = 50;

// The pictures of the pointer-mode button Command6(7) for Option10(0) and (1).
inline const QString kDeepSkyPointerPicture = QStringLiteral("Pointer_DSO");
inline const QString kStarPointerPicture = QStringLiteral("Pointer_stars");

// The redraw of a change that affects the view: the all-sky view while it
// shows, else the main chart (defined with the command dispatcher).
void RedrawView();

// Click on a deep-sky label box Check8(i) or on "Plot circles": redraws.
void DsoLabelClick(int index);
void PlotCirclesClick();
// Click on pointer option Check9(i): index 8 shows the map's caption label
// while ticked; index 9 makes the information card transparent while ticked.
// The other options are only read when the pointer moves.
void PointerOptionClick(int index);
// Click on right-click mode Option10(i): the pointer-mode button shows the
// matching picture, the toolbox fields are applied and the toolbox shown.
void RightClickModeClick(int option);
// Click on finder chart option Check10(i): redraws the finder chart.
void FinderOptionClick(int index);

// The position of the viewer zoom bar for a viewer field: 10 ln(field)
// rounded to the nearest whole number (halves to even), kept within the
// bar's range 0..50.
int ViewerZoomBarPosition(float field);

// What the preview mode enables: "Profile" Check1(11) for pictures, the
// viewer field box Text2(8) and the zoom bar VScroll3 for maps and finders.
struct PreviewControlState {
  bool ProfileEnabled = true;
  bool FieldBoxEnabled = false;
  bool ZoomBarEnabled = false;
};
extern PreviewControlState PreviewControls;

// Sets the viewer's mode: the controls' enabled state, the field box and the
// zoom bar for the mode, then the viewer shows the active object and takes
// the mode's pointer.
void SetPreviewMode(core::ViewerMode mode);
// Click on viewer mode button Option7(mode): SetPreviewMode, then the mode
// list Combo2 shows the same mode.
void ViewerModeOptionClick(core::ViewerMode mode);

// Mouse release on the inset options Option2: shows or hides the map's chart
// object list ("DSOs in field") or the navigator inset, never both; refused
// in the all-sky view.
void InsetPanelRelease();

// Whether the background-picture marker options Option6(0..3) are enabled.
extern bool MarkerOptionsEnabled;

// Click on picture option Check2(i).
void PictureOptionClick(int index);

// Puts the switches' program state back to its built-in values.
void ResetMapSwitches();

}  // namespace toolbox
