/*
 * Draws the locator chart and switches the toolbox between its two layouts, working on the global
 * chart state throughout. For the locator chart that state is swapped for a temporary one, drawn
 * with, copied to QuickFinderChartState and put back, and a later click on the chart is read
 * against the copy. The landscape layout stores the star offsets in gKeptOffsets on the way in,
 * and the way out restores them from there. RegisterQuickFinderHooks has to run before other code
 * can reach the refresh and the label click through the hooks.
 */
#include "toolbox/quick_finder_chart.h"

#include "catalog/active_object.h"
#include "chart/chart_drawing.h"
#include "core/app_hooks.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/toolbox_controls.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_window.h"
#include "mapwin/map_view.h"
#include "platform/picture_box.h"
#include "platform/twips.h"
#include "toolbox/map_fields.h"
#include "toolbox/obj_info.h"
#include "toolbox/quick_finder_lists.h"
#include "toolbox/quick_finder_panel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTextEdit>

namespace toolbox {

namespace {

using core::kExtendLabels;
using core::kLimitOffsetBox;
using core::kQuickFinderFieldTabs;
using core::kStarSizeBox;
const QString kExtended = QStringLiteral("<<");
const QString kNormal = QStringLiteral(">>");
constexpr int kExtendLabelCount = 5;

using core::Controls;

// The star-limit and star-size offsets in force when the landscape layout
// was entered.
struct KeptOffsets {
  float StarLimitOffset = 0;
  float StarSizeOffset = 0;
};
KeptOffsets gKeptOffsets;

// The locator state is installed as CurrentChartState for the length of the drawing, and kept
// brings the main map's state back. Without a toolbox window or its picture box it returns before
// touching any state.
void DrawLocatorChart() {
  ObjInfo* box = ObjInfo::Existing();
  if (box == nullptr || Controls(*box).Picture9 == nullptr) return;
  const core::ChartState kept = core::CurrentChartState;
  core::CurrentChartState = LocatorChartState(kept, Controls().Value(kQuickFinderFieldTabs));
  QCoreApplication::processEvents();
  core::CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
  platform::DrawingSurface& surface = Controls(*box).Picture9->Surface();
  surface.Cls();
  const chart::ChartOwner owner{chart::kPrintChartOwner, chart::ChartTarget::PictureBox};
  chart::DrawChart(chart::kFinderMode, core::ScreenColours, surface, owner, mapwin::MainMapRenderOptions());
  // The copy is taken after DrawChart and before the main state returns, so it holds what the
  // chart was really drawn with, including values the drawing itself set.
  core::QuickFinderChartState = core::CurrentChartState;
  core::CurrentChartState = kept;
  Controls(*box).Picture9->update();
}

void SetExtendCaptions(const QString& caption) {
  for (int i = 0; i < kExtendLabelCount; ++i) Controls().SetText(core::ControlName(kExtendLabels, i), caption);
}

// The landscape layout: the map across the top of the screen, the toolbox
// below it as wide as the map, its notebook showing the map's notebook.
void Extend(ObjInfo& box) {
  core::ChartState& s = core::CurrentChartState;
  // ExtendLabelClick comes here just when the caption is not "<<", and the captions change to "<<"
  // below, so a second click cannot overwrite the kept offsets with landscape values.
  gKeptOffsets = {s.StarLimitOffset, s.StarSizeOffset};
  SetExtendCaptions(kExtended);
  // Both flags stay down while the two windows are moved and sized, and go up again as the last
  // step.
  s.RedrawEnabled = 0;
  s.LayoutReady = 0;
  const QRect screen = box.ScreenArea();
  // The map gets the height the toolbox leaves free: a screen of 1080 pixels and a toolbox frame
  // of 300 give 780. The lower bound of 1 covers a toolbox as tall as the screen.
  const int mapHeight = std::max(1, screen.height() - box.frameGeometry().height());
  mapwin::PlaceMapWindow(platform::PixelsToTwips(screen.left()), platform::PixelsToTwips(screen.top()),
                         platform::PixelsToTwips(screen.width()), platform::PixelsToTwips(mapHeight));
  const auto px = [](double twips) { return static_cast<int>(platform::TwipsToPixels(twips)); };
  box.PlaceFrame(px(core::StartupLayout.ToolboxLeft), px(core::StartupLayout.ToolboxTop));
  // Pending move and resize events are handled first, so that the frame widths read next are those
  // of the placed windows.
  QCoreApplication::processEvents();
  auto* map = dynamic_cast<mapwin::MapWindow*>(mapwin::CurrentMapView());
  const int width = map != nullptr ? map->frameGeometry().width() : screen.width();
  // resize sets the width inside the frame, so the frame's own share is taken off: a map 1920 wide
  // and a toolbox of 816 outside and 800 inside give 1904.
  box.resize(std::max(1, width - (box.frameGeometry().width() - box.width())), box.height());
  box.ShowMapNotebook();
  s.RedrawEnabled = -1;
  s.LayoutReady = -1;
}

void Shrink() {
  core::ChartState& s = core::CurrentChartState;
  const core::AppHooks& hooks = core::Hooks();
  SetExtendCaptions(kNormal);
  core::CallHook(hooks.Program.SetToolboxWidth, kDeployedToolboxWidthTwips);
  core::CallHook(hooks.Map.MaximizeMapWindow);
  s.StarLimitOffset = gKeptOffsets.StarLimitOffset;
  s.StarSizeOffset = gKeptOffsets.StarSizeOffset;
}

}  // namespace

core::ChartState LocatorChartState(const core::ChartState& current, int fieldTab) {
  core::ChartState s = current;
  // A tab outside 0..4 falls back to the first field, 60 degrees down to magnitude 6; tab 3 gives
  // 5 degrees and magnitude 10.5. Settings not assigned below carry over from the current state.
  const LocatorField& field = kLocatorFields[fieldTab >= 0 && fieldTab < kLocatorFieldTabs ? fieldTab : 0];
  s.CentreRA = core::TargetRA;
  s.CentreDec = core::TargetDec;
  s.RedrawEnabled = -1;
  s.ShowMagnitudes = -1;
  s.Spare3 = -1;
  s.Spare4 = -1;
  s.EquatorialGrid = 1;
  s.ShowVariableStars = 1;
  s.ShowDoubleStars = 1;
  s.Spare2 = 0;
  s.StarSizeOffset = 0.5f;
  s.StarLimitOffset = 0;
  s.MagnitudeContrast = 5;
  s.DsoDisplay = 0;
  s.ShowLabels = 0;
  s.FullCards = 1;
  s.FieldFrameSpec.clear();
  s.FieldOfView = field.Field;
  s.StarLimit = field.StarLimit;
  return s;
}

void RefreshQuickFinder(int /*previousTab*/) {
  if (core::StartingUp == -1) return;
  const int tab = Controls().Value(core::kQuickFinderTabs);
  if (tab != kWhereTab && tab != kWhenTab) return;
  // Copied before either drawing, so a change that the chart or the plot makes to the active
  // object is undone at the end.
  const catalog::ObjectRecord keptObject = catalog::ActiveObject;
  if (tab == kWhereTab) {
    DrawLocatorChart();
  } else if (const auto& plot = core::Hooks().TimePlots.ShowHorizontalEphemeris) {
    plot(core::EphemerisMode::QuickFinderPlot);
  }
  catalog::ActiveObject = keptObject;
}

// The point is in the locator chart's units, so it goes with the state saved by DrawLocatorChart;
// CurrentChartState describes the main map again by now.
void LocatorChartClick(float x, float y) { CentreMapOnChartPoint(x, y, core::QuickFinderChartState); }

void ExtendLabelClick(int index) {
  ObjInfo* box = ObjInfo::Existing();
  if (box == nullptr || index < 0 || index >= static_cast<int>(Controls(*box).Label20.size())) return;
  const QString caption = Controls(*box).Label20[static_cast<std::size_t>(index)]->text();
  if (caption == QLatin1String(" ")) return;
  if (caption != kExtended) {
    Extend(*box);
  } else {
    Shrink();
  }
  // Read after the switch, so that the boxes show the restored offsets after shrinking; 0.5
  // appears as "0.50".
  const core::ChartState& s = core::CurrentChartState;
  Controls().SetText(kLimitOffsetBox, core::Format(s.StarLimitOffset, u"0.00"));
  Controls().SetText(kStarSizeBox, core::Format(s.StarSizeOffset, u"0.00"));
  const core::AppHooks& hooks = core::Hooks();
  if (core::HorizonViewActive == -1) {
    core::CallHook(hooks.SkyView.DrawHorizonView);
  } else {
    core::CallHook(hooks.Map.RedrawMainChart, core::RedrawMode::Normal);
  }
  const auto px = [](double twips) { return static_cast<int>(platform::TwipsToPixels(twips)); };
  box->PlaceFrame(px(core::StartupLayout.ToolboxLeft), px(core::StartupLayout.ToolboxTop));
  QCoreApplication::processEvents();
  core::CallHook(hooks.ToolboxWindow.ShowToolbox);
}

void RegisterQuickFinderHooks() {
  core::AppHooks& hooks = core::Hooks();
  hooks.ToolboxPanels.RefreshQuickFinder = RefreshQuickFinder;
  hooks.ToolboxPanels.ExtendLabelClick = ExtendLabelClick;
}

}  // namespace toolbox
