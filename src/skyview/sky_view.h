// DrawHorizonView: the all-sky view of the map time on the map window or on
// the toolbox's sky picture. Its preparation readies the surface (pen state,
// the constellation labels table, the drawing's quantities, the pixel sizes,
// a cleared surface in the view's user coordinates); on the map window it
// also hides the navigator inset and the object list, restarts the minute of
// the all-sky clock and draws the altitude strip at the window's foot. The
// layers follow, starting with the background.
//
// A drawing's DegreesPerPixel belongs to that drawing: it is returned with
// it and never written into the main chart's values.
#pragma once

#include "platform/drawing_surface.h"
#include "skyview/sky_projection.h"

#include <QSizeF>
#include <QString>

#include <array>
#include <string>

namespace skyview {

// One constellation label of the view: its place (J2000) and abbreviation.
struct ConstellationLabel {
  float Ra = 0;  // hours
  float Dec = 0;
  QString Abbreviation;  // "And"
};
inline constexpr int kConstellationLabelCount = 88;
// The labels table, filled from the "constelac:" section of the resource
// file by the first drawing; it counts as not loaded (and is read again by
// the next drawing) while entry 0's RA is 0.
extern std::array<ConstellationLabel, kConstellationLabelCount> HorizonConstellationLabels;
void ResetHorizonConstellationLabels();

// One label line of the section: the abbreviation from columns 1-3 with its
// second and third letters in lower case, Dec from columns 49-55 and RA from
// the number that begins at column 57 (a comma taken as the decimal point).
ConstellationLabel ParseConstellationLabel(const std::string& line);
// Loads the table from the resource file of rootFolder unless it is loaded;
// lines the section lacks leave their entries as they were.
void EnsureConstellationLabels(const QString& rootFolder);

// What one drawing set up, for its layers and its caller.
struct SkyViewDrawing {
  SkySurface Surface = SkySurface::MapWindow;
  SkyViewFrame Frame;
  SkyUserScale Scale;
  // The length of a screen pixel in frame degrees: by the surface's outer
  // height (DegreesPerPixel) and by its inner height (ViewPixelSize P).
  float DegreesPerPixel = 0;
  float PixelSize = 0;
};

// Draws the view on a surface whose outer size (pixels) is given. On the map
// window (surface MapWindow) the map window's steps run through the current
// map view. Returns what the drawing set up.
SkyViewDrawing DrawHorizonView(SkySurface kind, platform::DrawingSurface& surface, QSizeF outerSize,
                               const SkyViewControls& controls);

// The layers over the prepared surface (the background first).
void DrawSkyLayers(const SkyViewDrawing& drawing, platform::DrawingSurface& surface);

// The view's controls as the toolbox shows them: the full-sky option
// Option5(1) and the zoom bar VScroll2.
SkyViewControls ToolboxSkyViewControls();

// The view on the map window (the hook DrawHorizonView); nothing without a
// map view.
void DrawHorizonViewOnMap();

// Registers DrawHorizonView, NearestHorizonObject, PrepareMapForSkyView, the
// default horizon's LoadDefaultHorizon and WriteDefaultHorizon, the hooks
// of the sky controls (RegisterSkyControlHooks) and the horizon editor's
// ShowHorizonEditor (RegisterHorizonEditorHooks).
void RegisterSkyViewHooks();

}  // namespace skyview
