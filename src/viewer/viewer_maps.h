// The viewer's charts of the active object, each a small secondary chart
// drawn by the one chart renderer:
//
// - RenderMapView: the viewer's "Map" and "Find" views (renderer mode 4), in
//   the viewer window's picture or, docked, in the toolbox's viewer picture;
// - RenderViewerMap: the small map of a record's position (mode 3), which the
//   viewer shows for variable stars;
// - RenderFinderChart: the Info tab's finder chart (mode 5) with the finder's
//   field circle, the direction letters, the Telrad rings and an automatic
//   limiting magnitude for the finder.
//
// Each keeps CurrentChartState, writes the small chart's fields into it,
// draws, keeps the state as drawn in DetailChartState (not the mode 3 map),
// and puts CurrentChartState back as it was, so that a click on the chart can
// be turned back into sky coordinates. The toolbox's switches and boxes are
// read through core::ToolboxControls().
#pragma once

#include "catalog/catalogue_files.h"
#include "platform/drawing_surface.h"
#include "viewer/pointer_caption.h"

#include <QSize>
#include <QString>

#include <functional>

namespace viewer {

// Where the viewer's charts and sketches draw, and what the windows show
// besides the drawing.
struct ViewerTargets {
  platform::DrawingSurface* ViewerPicture = nullptr;  // the viewer window's Picture1
  platform::DrawingSurface* DockedPicture = nullptr;  // the toolbox's viewer picture Picture3
  platform::DrawingSurface* FinderPicture = nullptr;  // the toolbox's finder chart Picture6
  // The main chart's width over its height.
  double MapAspect = 1;
  // The screen's size in the pixels of the surfaces (the eyepiece sketch's
  // true-size inset).
  QSize ScreenSize;
  std::function<void()> HideViewer;         // hides the viewer window
  std::function<void()> ShowViewerPicture;  // Picture1 shown, its "< Image not available >" hidden
  std::function<void()> ShowDockedPicture;  // Picture3 shown
  std::function<void()> EnableZoomBar;      // the docked viewer's zoom slider VScroll3 enabled
  std::function<void()> Repaint;            // the pictures show what was drawn
};

// The program's windows as targets (the viewer window is created when needed).
ViewerTargets WindowTargets();

// The common chart settings of the map views and the finder chart, and the
// centre: ra + |dec| at most 0.00001 stands for the record's own position.
void SetSmallChartFields(const catalog::ObjectRecord& rec, float ra, float dec);

// The viewer's map or find view of rec around (ra hours, dec degrees); with
// "Viewer" clear only the viewer window hides.
void RenderMapView(const ViewerTargets& targets, const catalog::ObjectRecord& rec, float ra, float dec);
// The small map at the record's position; DetailChartState stays as it was.
void RenderViewerMap(const ViewerTargets& targets, const catalog::ObjectRecord& rec);
// The finder chart of rec around (ra, dec) in the finder picture. An
// automatic limit is written back as "(auto)" into the limit box.
void RenderFinderChart(const ViewerTargets& targets, const catalog::ObjectRecord& rec, float ra, float dec);

// The same on the program's windows.
void RenderMapView(const catalog::ObjectRecord& rec, float ra, float dec);
void RenderViewerMap(const catalog::ObjectRecord& rec);
void RenderFinderChart(const catalog::ObjectRecord& rec, float ra, float dec);

// The finder's automatic limiting magnitude for a naked-eye limit, a finder
// magnification and aperture (mm): about 10.7 for 6.5, 8 and 50. A
// magnification or aperture of 0 or less has no limit of its own: 0, the
// renderer's automatic limit.
float FinderStarLimit(float nakedEyeLimit, float magnification, float aperture);

// Registers RenderMapView, RenderFinderChart and ViewerChartClick in
// core::Hooks(). Start-up calls it once.
void RegisterViewerMapHooks();

}  // namespace viewer
