// Program state of the active-object tests: the catalogue fixture root with a
// database built by the program's builder, the built-in chart state, empty
// hooks but the active object's own and the toolbox's side of it (which
// writes the control store), a fake clipboard, fake map-window hooks
// that record the card and the list selection, and a drawn main chart whose
// deep-sky pass plots the records of the database at their projected places.
#pragma once

#include "astro/chart_projection.h"
#include "astro/sky_time.h"
#include "catalog/object_root_fixture.h"
#include "catalog/record_helpers.h"
#include "chart/abbreviations.h"
#include "chart/chart_drawing.h"
#include "chart/chart_layers.h"
#include "chart/plotted_objects.h"
#include "core/app_hooks.h"
#include "core/control_names.h"
#include "core/display_options.h"
#include "core/observer_site.h"
#include "objects/active_selection.h"
#include "objects/chart_object_list.h"
#include "objects/info_panel.h"
#include "platform/clipboard.h"
#include "platform/paths.h"
#include "platform/recording_surface.h"
#include "toolbox/object_panel.h"

#include <optional>
#include <vector>

namespace objectstest {

// Database code of the GENERAL folder.
inline constexpr int kGeneral = 7;

class ObjectsFixture : public catalogtest::ObjectRootFixture {
 protected:
  void SetUp() override {
    ObjectRootFixture::SetUp();
    ResetState();
    objects::RegisterObjectHooks();
    toolbox::RegisterObjectPanelHooks();
    core::Hooks().Map.ShowMapCard = [this](const core::MapCardRequest& card) {
      lastCard_ = card;
      ++cardsShown_;
    };
    core::Hooks().Map.ChartObjectListView = [this] { return listView_; };
    core::Hooks().Map.SelectChartListLine = [this](int line) {
      listView_.SelectedLine = line;
      selectedLines_.push_back(line);
    };
    core::Hooks().Map.SetChartListTopLine = [this](int top) { listView_.TopLine = top; };
    core::Hooks().ToolboxWindow.ShowToolbox = [this] { ++toolboxShown_; };
    core::CurrentChartState.FieldOfView = 20;
    core::CurrentChartState.CentreRA = 5.5f;
    core::CurrentChartState.CentreDec = 0;
  }
  void TearDown() override {
    ResetState();
    ObjectRootFixture::TearDown();
  }

  static void ResetState() {
    core::ResetHooks();
    core::ToolboxControls().Clear();
    core::StartingUp = 0;
    chart::ResetLayers();
    chart::ResetPlottedObjects();
    chart::PlanetsDrawn = 0;
    astro::ResetSkyTime();
    core::ResetObserverSite();
    core::ResetDisplayOptions();
    objects::ResetObjectSelection();
    core::CurrentFileName.clear();
    chart::Abbreviations.fill({});
  }

  // The records of GENERAL volume 0 as built.
  std::vector<catalog::ObjectRecord> General() const { return VolumeRecords(QStringLiteral("GENERAL"), 0); }

  // Draws the main chart; its deep-sky pass plots every record of GENERAL
  // volume 0 in record order at its projected place.
  void DrawMainChart() {
    const std::vector<catalog::ObjectRecord> records = General();
    chart::Layers() = chart::ChartLayers{};
    chart::Layers().DeepSkyPass = [records](chart::DrawingContext&) {
      for (std::size_t i = 0; i < records.size(); ++i) {
        float ra = 0;
        float dec = 0;
        catalog::ParseRecordRaDec(records[i], ra, dec);
        float x = 0;
        float y = 0;
        astro::EquatorialToMainChart(ra, dec, x, y);
        chart::AppendPlottedObject(kGeneral, 0, static_cast<int32_t>(i + 1), x, y);
      }
    };
    core::CurrentChartState.RedrawEnabled = -1;
    platform::RecordingSurface surface;
    chart::DrawChart(chart::kMainMapMode, core::ScreenColours, surface,
                     {chart::kMapWindowOwner, chart::ChartTarget::MapWindow}, {});
  }

  // The chart point of plotted number n.
  static const chart::PlottedObject& Plotted(int n) {
    return chart::PlottedObjects[static_cast<std::size_t>(n - 1)];
  }

  static QString Trimmed(const QString& text) { return text.trimmed(); }
  static QString Control(const QString& name) { return core::ToolboxControls().Text(name); }

  platform::FakeClipboard clipboard_;
  platform::ScopedClipboard scopedClipboard_{clipboard_};
  std::optional<core::MapCardRequest> lastCard_;
  int cardsShown_ = 0;
  int toolboxShown_ = 0;
  core::ChartListView listView_;
  std::vector<int> selectedLines_;
};

}  // namespace objectstest
