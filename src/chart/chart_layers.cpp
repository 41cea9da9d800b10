#include "chart/chart_layers.h"

#include "astro/orbit_trails.h"
#include "chart/compass_legend.h"
#include "chart/constellation_layers.h"
#include "chart/coordinate_grid.h"
#include "chart/deep_sky_pass.h"
#include "chart/field_frames.h"
#include "chart/minor_body_layer.h"
#include "chart/outline_overlay.h"
#include "chart/reference_circles.h"
#include "chart/sky_outline_data.h"
#include "chart/solar_system_layer.h"
#include "chart/star_layer.h"
#include "chart/track_overlays.h"
#include "core/chart_state.h"

namespace chart {

int16_t PlanetsDrawn = 0;

namespace {

ChartLayers BuiltLayers() {
  ChartLayers layers;
  const Layer none = [](DrawingContext&) {};
  layers.SkyOutlineDataMissing = SkyOutlineDataMissing;
  layers.LoadSkyOutlineData = [](DrawingContext& d) {
    for (const QString& path : LoadSkyOutlineData()) {
      d.Result.NoteMissingFile(path);
    }
  };
  layers.GridLines = DrawGridLines;
  layers.FieldFrames = DrawFieldOverlay;
  layers.BoundariesAndMilkyWay = DrawBoundariesAndMilkyWay;
  layers.OpenStarFile = OpenChartStarFile;
  layers.ConstellationFigures = DrawConstellationFigures;
  // The galactic equator leaves the merge pen; the drawing goes on in the
  // copy pen.
  layers.GalacticEquator = [](DrawingContext& d) {
    DrawGalacticEquator(d);
    d.Surface.SetDrawMode(platform::kDrawModeCopyPen);
  };
  // The horizon ends in the chart font's size.
  layers.HorizonLine = [](DrawingContext& d) {
    DrawHorizonLine(d);
    d.Surface.SetFontSize(core::CurrentChartState.ChartFontSize);
  };
  layers.Ecliptic = DrawEcliptic;
  layers.Stars = DrawStars;
  layers.GridLabels = DrawGridLabels;
  layers.AtlasDeepSkyPass = AtlasDeepSkyPass;
  layers.DeepSkyPass = DeepSkyPass;
  // Comets and asteroids, when any are loaded, on every chart but the
  // overview inset.
  layers.CometsAndAsteroids = [](DrawingContext& d) {
    if (core::CometCount + core::AsteroidCount > 0 && core::CurrentChartState.DsoDisplay != -2) {
      DrawMinorBodies(d);
    }
  };
  layers.TrackFile = DrawTrackFile;
  layers.EphemerisTrackCount = [] { return static_cast<int>(astro::OrbitTrackCount); };
  layers.EphemerisTrack = DrawEphemerisTrack;
  layers.SolarSystemBody = DrawSolarBody;
  layers.Legend = DrawLegend;
  layers.ConstellationAbbreviations = DrawConstellationAbbreviations;
  layers.Compass = DrawCompass;
  layers.CloseFiles = CloseChartStarFile;
  layers.OutlineOverlay = DrawOutlineOverlay;
  return layers;
}

}  // namespace

ChartLayers& Layers() {
  static ChartLayers layers = BuiltLayers();
  return layers;
}

void ResetLayers() { Layers() = BuiltLayers(); }

}  // namespace chart
