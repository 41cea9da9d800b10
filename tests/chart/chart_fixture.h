// Program state of the chart tests: a data root in a temporary folder, the
// built-in chart state, colours and display options, empty hooks, the built
// layer table, an empty plotted-object table and outline, and a zero site and
// sky time. Helpers install recording fakes in the layer table.
#pragma once

#include "astro/sky_time.h"
#include "chart/chart_drawing.h"
#include "chart/chart_layers.h"
#include "chart/outline_overlay.h"
#include "chart/plotted_objects.h"
#include "core/app_hooks.h"
#include "core/resource_file.h"
#include "core/toolbox_controls.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/display_options.h"
#include "core/observer_site.h"
#include "platform/paths.h"
#include "platform/recording_surface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#ifndef ORVANTIX_QSTRING_PRINTTO
#define ORVANTIX_QSTRING_PRINTTO
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
#endif

namespace charttest {

inline void WriteFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

// A colour table whose entries are all distinct and not 0, so that a test
// can tell which entry a primitive was drawn in.
inline core::ColourTable DistinctColours() {
  core::ColourTable table{};
  for (int entry = 0; entry < core::kColourCount; ++entry) {
    table[static_cast<std::size_t>(entry)] = core::RgbColour(entry + 1, 100, 7 * entry % 256);
  }
  return table;
}

class ChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    savedCurrent_ = QDir::currentPath();
    root_ = temp_.path() + QStringLiteral("/root/");
    WriteFile(root_ + QStringLiteral("TARVO.RES"), QByteArray("' resource file\r\n"));
    core::StartupRootChoice = core::RootFolderChoice{};
    core::StartupRootChoice.overrideFolder = root_;
    ASSERT_TRUE(core::SetDefaults());
    ResetState();
    // Main-map drawings start armed, as the program-wide redraw leaves them.
    core::CurrentChartState.RedrawEnabled = -1;
  }

  void TearDown() override {
    ResetState();
    QDir::setCurrent(savedCurrent_);
    core::StartupRootChoice = core::RootFolderChoice{};
  }

  static void ResetState() {
    core::ResetHooks();
    core::ToolboxControls().Clear();
    core::StartingUp = 0;
    chart::ResetLayers();
    chart::ResetPlottedObjects();
    chart::ResetOutlinePath();
    chart::PlanetsDrawn = 0;
    astro::ResetSkyTime();
    core::ResetObserverSite();
    core::ResetDisplayOptions();
    core::ClearResourceFileCache();
    platform::ClearResolvePathCache();
  }

  static chart::ChartOwner MapOwner() { return {chart::kMapWindowOwner, chart::ChartTarget::MapWindow}; }
  static chart::ChartOwner PictureOwner(const QString& name = QStringLiteral("Photo")) {
    return {name, chart::ChartTarget::PictureBox};
  }

  // Draws the main map on a recording surface of the given size.
  chart::ChartDrawing DrawMain(platform::RecordingSurface& surface, const chart::RenderOptions& options = {}) {
    return chart::DrawChart(chart::kMainMapMode, core::ScreenColours, surface, MapOwner(), options);
  }

  QTemporaryDir temp_;
  QString savedCurrent_;
  QString root_;
};

// Empties the overlays every drawing adds over the layers a test looks at:
// the field overlay (which also makes the live star limit automatic again),
// the legend and the compass.
inline void WithoutOverlays() {
  chart::ChartLayers& layers = chart::Layers();
  layers.FieldFrames = nullptr;
  layers.Legend = nullptr;
  layers.Compass = nullptr;
}

// Replaces every layer of the table with a fake that appends its name to
// trace; the Sun, Moon and planet layer records "Body<n>", and the
// SelectChartObject hook records "SelectChartObject(<mode>)".
inline void TraceLayers(std::vector<std::string>& trace, int ephemerisTrackPoints = 0) {
  chart::ChartLayers& layers = chart::Layers();
  auto record = [&trace](const char* name) {
    return [&trace, name](chart::DrawingContext&) { trace.emplace_back(name); };
  };
  layers.SkyOutlineDataMissing = [] { return false; };
  layers.LoadSkyOutlineData = record("LoadSkyOutlineData");
  layers.GridLines = record("GridLines");
  layers.FieldFrames = record("FieldFrames");
  layers.BoundariesAndMilkyWay = record("BoundariesAndMilkyWay");
  layers.OpenStarFile = record("OpenStarFile");
  layers.ConstellationFigures = record("ConstellationFigures");
  layers.GalacticEquator = record("GalacticEquator");
  layers.HorizonLine = record("HorizonLine");
  layers.Ecliptic = record("Ecliptic");
  layers.Stars = record("Stars");
  layers.GridLabels = record("GridLabels");
  layers.AtlasDeepSkyPass = record("AtlasDeepSkyPass");
  layers.DeepSkyPass = record("DeepSkyPass");
  layers.CometsAndAsteroids = record("CometsAndAsteroids");
  layers.TrackFile = record("TrackFile");
  layers.EphemerisTrackCount = [ephemerisTrackPoints] { return ephemerisTrackPoints; };
  layers.EphemerisTrack = record("EphemerisTrack");
  layers.SolarSystemBody = [&trace](chart::DrawingContext&, int body) {
    trace.push_back("Body" + std::to_string(body));
  };
  layers.Legend = record("Legend");
  layers.ConstellationAbbreviations = record("ConstellationAbbreviations");
  layers.Compass = record("Compass");
  layers.CloseFiles = record("CloseFiles");
  layers.OutlineOverlay = record("OutlineOverlay");
  core::Hooks().Selection.SelectChartObject = [&trace](core::PickMode mode) {
    trace.push_back("SelectChartObject(" + std::to_string(core::IndexOf(mode)) + ")");
  };
}

}  // namespace charttest
