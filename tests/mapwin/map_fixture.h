// Program state of the map tests: a root folder with a GENERAL database and a
// resource file (the fixture's boundary and atlas band sections plus a few
// "constelac:" lines), a fake map window over recording surfaces, a fake
// clock, empty hooks and toolbox controls, and chart layers that draw nothing
// (the drawing itself runs: set-up, clearing, frame).
#pragma once

#include "catalog/object_root_fixture.h"

#include "astro/sky_time.h"
#include "catalog/constellation_names.h"
#include "chart/chart_drawing.h"
#include "chart/chart_layers.h"
#include "chart/plotted_objects.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/map_time.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_view.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/recording_surface.h"

#include <QDateTime>
#include <QTimeZone>

#include <optional>
#include <vector>

namespace maptest {

class FakeMapView : public mapwin::MapView {
 public:
  bool IsVisible() const override { return Visible; }
  bool IsEnabled() const override { return Enabled; }
  QSize OuterSize() const override { return Outer; }
  platform::DrawingSurface& ChartSurface() override { return Main; }
  platform::DrawingSurface* InsetSurface() override { return Inset ? &*Inset : nullptr; }
  void MainChartDrawn(const chart::ChartDrawing& drawing) override { MainDrawings.push_back(drawing); }
  void InsetDrawn(const chart::ChartDrawing& drawing) override { InsetDrawings.push_back(drawing); }
  void SetCaption(const QString& caption) override { Caption = caption; }
  void ShowPointerLabel(const QString& text) override { Label = text; }

  // Main drawings that drew.
  int DrawnCount() const {
    int n = 0;
    for (const chart::ChartDrawing& d : MainDrawings) n += d.Drawn ? 1 : 0;
    return n;
  }

  bool Visible = true;
  bool Enabled = true;
  QSize Outer{800, 600};
  platform::RecordingSurface Main{800, 600};
  std::optional<platform::RecordingSurface> Inset;
  std::vector<chart::ChartDrawing> MainDrawings;
  std::vector<chart::ChartDrawing> InsetDrawings;
  QString Caption;
  QString Label;
};

using catalogtest::ConstellationLine;

class MapTest : public catalogtest::ObjectRootFixture {
 protected:
  void SetUp() override {
    ObjectRootFixture::SetUp();
    WriteResourceFile({});
    ResetMapState();
    clock_.emplace(QDateTime(QDate(2024, 6, 21), QTime(22, 30), QTimeZone::systemTimeZone()));
    scopedClock_.emplace(*clock_);
    mapwin::SetMapView(&view_);
  }
  void TearDown() override {
    mapwin::SetMapView(nullptr);
    scopedClock_.reset();
    ResetMapState();
    ObjectRootFixture::TearDown();
  }

  static void ResetMapState() {
    core::ResetHooks();
    core::ToolboxControls().Clear();
    core::StartingUp = 0;
    core::HorizonViewActive = 0;
    chart::Layers() = chart::ChartLayers{};
    chart::ResetPlottedObjects();
    core::ClearResourceFileCache();
    catalog::ConstellationNames.fill(QString());
    mapwin::ClockMark = 0;
    mapwin::ForgetReportedMissingFiles();
    core::CurrentChartState.RedrawEnabled = -1;
  }

  // The fixture's resource file with a "constelac:" section of the given
  // lines (Orion's and the Great Bear's when none are given).
  void WriteResourceFile(const std::vector<QByteArray>& constellationLines) {
    const QString path = root_ + QStringLiteral("TARVO.RES");
    catalogtest::WriteFile(path, catalogtest::ReadFile(catalogtest::FixtureRoot() + QStringLiteral("TARVO.RES")));
    catalogtest::AppendConstellationSection(
        path, !constellationLines.empty()
                  ? constellationLines
                  : std::vector<QByteArray>{ConstellationLine("ORI", "+03.000", "5.6667", "44", "Orion"),
                                            ConstellationLine("UMA", "+52.000", "11.0000", "55", "Ursa Major")});
  }

  core::ToolboxControlStore& Controls() { return core::ToolboxControls(); }

  FakeMapView view_;
  std::optional<platform::FakeClock> clock_;
  std::optional<platform::ScopedClock> scopedClock_;
};

}  // namespace maptest
