// The benchmark set of chart fields, and the program's state in which the
// redraw benchmarks and the chart digest tool draw them: the main map of
// 1920 x 1080 pixels centred on Orion, the Virgo cluster, Cygnus in the Milky
// Way and the north celestial pole at six fields each, and M 31 at 2 degrees,
// with the layers the program's main map shows by default (the toolbox's
// default switches: deep-sky objects, LEDA galaxies, the Sun, Moon and
// planets, boundaries, the Milky Way ...) at one fixed map time, so that two
// runs on different days draw the same charts.
#pragma once

#include "bench_support.h"

#include "astro/night_info.h"
#include "chart/chart_drawing.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/display_options.h"
#include "core/map_time.h"
#include "mapwin/main_chart.h"

#include <array>
#include <string>

namespace benchsupport {

inline constexpr int kChartWidth = 1920;
inline constexpr int kChartHeight = 1080;
// The goal of a warm redraw: one frame at 60 Hz (ms).
inline constexpr double kFrameTargetMs = 16;
// The goal of a field's first drawing: at most this many times its warm redraw.
inline constexpr double kFirstDrawingTargetRatio = 1.5;

struct ChartCentre {
  const char* Name;
  float Ra;   // hours, J2000.0
  float Dec;  // degrees
};

// Orion's belt, M 87 in the Virgo cluster, Sadr in Cygnus, the north pole.
inline constexpr std::array<ChartCentre, 4> kChartCentres = {{
    {"Orion", 5.6f, -1.2f},
    {"Virgo", 12.51f, 12.4f},
    {"Cygnus", 20.37f, 40.3f},
    {"Pole", 0.0f, 90.0f},
}};
inline constexpr std::array<float, 6> kChartFields = {120, 60, 30, 10, 2, 0.5f};

// M 31 at 2 degrees: the field whose first drawing in a fresh process reads
// the most beyond its warm redraw.
inline constexpr ChartCentre kAndromeda = {"M31", 0.7123f, 41.27f};
inline constexpr float kAndromedaField = 2;

// The map time every chart of the set is drawn at (local time of the site).
inline const QString kBenchMapTime = QStringLiteral("2025-03-20 21:30:00");

// "120", "2", "0.5".
inline std::string FieldText(float field) {
  std::string text = std::to_string(field);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') {
    text.pop_back();
  }
  return text;
}

// "Orion/120".
inline std::string FieldName(const ChartCentre& centre, float field) {
  return std::string(centre.Name) + "/" + FieldText(field);
}

inline const chart::ChartOwner& MapOwner() {
  static const chart::ChartOwner owner{chart::kMapWindowOwner, chart::ChartTarget::MapWindow};
  return owner;
}

// The chart state of a field: the program's state on the data root with
// empty hooks, the toolbox's default controls and the bench map time, so that
// the chart shows the layers the program's main map shows by default. Also
// sets the sky time and the planet table of the map time.
inline core::ChartState ChartStateFor(const ChartCentre& centre, float field) {
  EnsureGuiApplication();
  UseToolboxDefaults();
  UseDataRoot();
  core::ResetHooks();
  core::StartingUp = 0;
  core::ResetDisplayOptions();
  core::MapTimeText = kBenchMapTime;
  astro::ComputeNightInfo(astro::kNightInfoFull);
  core::CurrentChartState.StarLimit = 0;  // the automatic limit of the field
  core::CurrentChartState.CentreRA = centre.Ra;
  core::CurrentChartState.CentreDec = centre.Dec;
  core::CurrentChartState.FieldOfView = field;
  core::CurrentChartState.RedrawEnabled = -1;
  return core::CurrentChartState;
}

// One main-map drawing of a chart state on a surface.
inline chart::ChartDrawing DrawMainChart(const core::ChartState& start, const chart::RenderOptions& options,
                                         platform::DrawingSurface& surface) {
  core::CurrentChartState = start;
  return chart::DrawChart(chart::kMainMapMode, core::ScreenColours, surface, MapOwner(), options);
}

}  // namespace benchsupport
