// The values of one chart drawing: computed by DrawChart's set-up, read by
// every layer, and kept afterwards by the window that owns the surface, with
// the chart state as it was drawn. Nothing here is shared between windows: a
// drawing of the navigator inset or a print never changes what the main map's
// tools read of the main map.
#pragma once

#include "chart/label_room.h"
#include "chart/render_options.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "platform/drawing_surface.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace chart {

class StarFile;

// The chart modes.
inline constexpr int16_t kMainMapMode = 0;      // the main map window
inline constexpr int16_t kPictureMode = 1;      // over the viewer's picture, bitmap export
inline constexpr int16_t kPrintMode = 2;        // printed chart, print preview, atlas page
inline constexpr int16_t kViewerChartMode = 3;  // the viewer's small chart
inline constexpr int16_t kFinderMode = 4;       // finder charts, the navigator inset
inline constexpr int16_t kEyepieceMode = 5;     // the eyepiece view

// The RA/Dec rectangle that holds the chart, in whole cells of 0.25 h by 3.75
// degrees. RaLow may be below 0 and RaHigh above 24 when the chart straddles
// 0 h. PoleInWindow is 1 when the north celestial pole lies in the chart
// frame, -1 for the south pole, else 0.
struct SkyWindow {
  float RaLow = 0;
  float RaHigh = 0;
  float DecLow = 0;
  float DecHigh = 0;
  int16_t PoleInWindow = 0;
};

struct WorkingValues {
  float Limit = 0;  // limiting star magnitude
  // Orientation: mirror flags (1 = mirrored) and the rotation in degrees,
  // counter-clockwise about the chart centre.
  int16_t FlipH = 0;
  int16_t FlipV = 0;
  float ChartRotation = 0;
  float CcdFrameAngle = 0;  // camera-frame angle, degrees
  // The frame rectangle in the chart plane (also stored in FrameXMin ..).
  float XMin = 0;
  float XMax = 0;
  float YMin = 0;
  float YMax = 0;
  float DegreesPerPixel = 0;   // chart degrees per screen pixel
  float HalfPixelDegrees = 0;  // half a screen pixel in chart degrees
  float ContrastFactor = 0;    // MagnitudeContrast / 2.5
  platform::Colour StarOutlineColour = 0;
  platform::Colour DimOutlineColour = 0;
  float BackgroundBoost = 0;
  // The straight line of symbol sizes through (limit - 9, 8) and (limit - 4, 3).
  float SizeLineSlope = 1;
  float SizeAtLimit = -1;
  float RaGridStep = 0;   // hours
  float DecGridStep = 0;  // degrees
  float GridLabelRa = 0;  // RA (hours) of the chart's left corner on the equator side
  SkyWindow Window;
  // The faintest magnitude among the chart's star zones, at most 15.5; 15.5
  // until the star pass has looked (the legend reads it).
  float FaintestStarMagnitude = 15.5f;
};

// What a drawing asks the windows to show. The window that made the call
// applies these after DrawChart returns (the drawing goes into an image, so
// nothing is seen in between).
struct ControlUpdates {
  // The toolbox's centre boxes, written by every drawing.
  QString CentreRaText;
  QString CentreDecText;
  // The tool tip of the toolbox's deep-sky level button, every drawing.
  QString DsoLevelToolTip;
  // Main map only: the tool tips of the rotate-map and the frame-rotation
  // tool buttons.
  std::optional<QString> RotateMapToolTip;
  std::optional<QString> RotateFrameToolTip;
  // The map window's altitude strip is hidden (a drawing on the map window).
  bool HideAltitudeStrip = false;
  // Main map: the map's object list is hidden and cleared when it shows, its
  // pointer overlays (information card, cross lines, eyepiece shape and its
  // caption, frame lines) are hidden, and the card gets this back colour.
  bool HideMapOverlays = false;
  platform::Colour CardBackColour = 0;
  // Main map: the toolbox's frame shape takes the chart frame (left, top,
  // width, height in chart-plane units).
  std::optional<QRectF> ToolboxFrame;
  // The field circles and frames were drawn, which sets the star limit to
  // automatic: the toolbox's limit box shows "(Auto)".
  bool AutoLimitBox = false;
};

// The outcome of one drawing, kept by the window that owns the surface.
struct ChartDrawing {
  bool Drawn = false;  // false when the guards returned at once
  int16_t Mode = 0;
  WorkingValues Values;
  // The chart state as drawn, taken where the main map takes
  // LastDrawnChartState (after the grid labels).
  core::ChartState DrawnState;
  ControlUpdates Updates;
  // Set when the deep-sky pass stopped at the object-count guard.
  bool DeepSkyStopped = false;
  // Data files the drawing needed and did not find, each once: the window
  // that made the call reports them after the drawing.
  QStringList MissingFiles;
  // The star file the drawing opened; closed with the drawing's files.
  std::shared_ptr<StarFile> OpenStarFile;
  // The boxes of the object labels written: a comet's or asteroid's name
  // that would lie over one of them is left out.
  LabelRoom Labels;

  void NoteMissingFile(const QString& path) {
    if (!MissingFiles.contains(path)) {
      MissingFiles.append(path);
    }
  }
};

// What a layer receives: the arguments of the drawing and its working values.
struct DrawingContext {
  int16_t Mode;
  const core::ColourTable& Colours;
  platform::DrawingSurface& Surface;
  const ChartOwner& Owner;
  const RenderOptions& Options;
  ChartDrawing& Result;
  WorkingValues& Values;

  // A colour entry of the drawing's table.
  platform::Colour Colour(int entry) const { return Colours[static_cast<std::size_t>(entry)]; }
  // True while a print run is open.
  bool PrintRun() const { return core::CurrentChartState.PrintSession == -1; }
};

}  // namespace chart
