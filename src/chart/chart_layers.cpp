#include "chart/chart_layers.h"

#include "chart/constellation_layers.h"
#include "chart/coordinate_grid.h"
#include "chart/deep_sky_pass.h"
#include "chart/outline_overlay.h"
#include "chart/reference_circles.h"
#include "chart/sky_outline_data.h"
#include "chart/star_layer.h"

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
  layers.FieldFrames = none;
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
  layers.CometsAndAsteroids = none;
  layers.TrackFile = none;
  layers.EphemerisTrackCount = [] { return 0; };
  layers.EphemerisTrack = none;
  layers.SolarSystemBody = [](DrawingContext&, int) {};
  layers.Legend = none;
  layers.ConstellationAbbreviations = DrawConstellationAbbreviations;
  layers.Compass = none;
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
