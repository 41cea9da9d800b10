// The program's hook tables: entries of higher subsystems that lower code
// calls, one table per subsystem that implements them (core/hooks_*.h, each
// naming its implementer; src/README.md lists them). The windows and the
// later subsystems register the real functions at start-up; tests register
// fakes. An empty hook does nothing. Code on the implementer's floor or above
// calls the implementing function directly instead.
#pragma once

#include "core/commands.h"
#include "core/hook_types.h"
#include "core/hooks_active_object.h"
#include "core/hooks_selection.h"
#include "core/hooks_map_window.h"
#include "core/hooks_toolbox_window.h"
#include "core/hooks_toolbox_panels.h"
#include "core/hooks_viewer.h"
#include "core/hooks_help.h"
#include "core/hooks_printing.h"
#include "core/hooks_atlas.h"
#include "core/hooks_telescope.h"
#include "core/hooks_time_plots.h"
#include "core/hooks_sky_view.h"
#include "core/hooks_solar_system.h"
#include "core/hooks_planner.h"
#include "core/hooks_program.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>

namespace core {

// Every table, one member per implementing subsystem.
struct AppHooks {
  ActiveObjectHooks ActiveObject;
  SelectionHooks Selection;
  MapWindowHooks Map;
  ToolboxWindowHooks ToolboxWindow;
  ToolboxPanelHooks ToolboxPanels;
  ViewerHooks Viewer;
  HelpHooks Help;
  PrintingHooks Printing;
  AtlasHooks Atlas;
  TelescopeHooks Telescope;
  TimePlotHooks TimePlots;
  SkyViewHooks SkyView;
  SolarSystemHooks SolarSystem;
  PlannerHooks Planner;
  ProgramHooks Program;
};

// Every hook by table and name, in the order of the tables and of their
// members: the list calls X(table, name) once per hook. A hook added to a
// table is added here too; the checks below stop the build when a member is
// missing from the list, named twice, or is not a std::function.
#define ORVANTIX_APP_HOOKS(X) \
  X(ActiveObject, MarkActiveObjectAsCentre) X(ActiveObject, SetActiveObjectName) \
  X(Selection, SelectChartObject) X(Selection, ShowObjectInfo) X(Selection, FillChartObjectList) \
  X(Selection, ShowStarTip) X(Map, RedrawMainChart) X(Map, GoToObject) X(Map, ApplyChartSettings) \
  X(Map, MeasureMapCard) X(Map, ShowMapCard) X(Map, ChartObjectListView) X(Map, SelectChartListLine) \
  X(Map, SetChartListTopLine) X(Map, OutlineEditorOperation) X(Map, MaximizeMapWindow) X(Map, HideMapWindow) \
  X(Map, SetMapWindowEnabled) X(Map, PopUpMapMenu) X(Map, ShowMapCaptionLabel) X(Map, SetTransparentCards) \
  X(Map, SetMapBackgroundPicture) X(Map, ShowMapObjectList) X(ToolboxWindow, FocusSiteBox) \
  X(ToolboxWindow, ShowToolbox) X(ToolboxWindow, HideToolbox) X(ToolboxWindow, SetCentreBoxAlert) \
  X(ToolboxWindow, FocusToolboxControl) \
  X(ToolboxWindow, PlaceToolboxShape) X(ToolboxWindow, ToolboxCommand) X(ToolboxWindow, ToolButtonCommand) \
  X(ToolboxWindow, ToolboxEnabled) X(ToolboxWindow, HideToolboxSplash) \
  X(ToolboxWindow, BackgroundPictureCommand) X(ToolboxWindow, DatabaseCommand) \
  X(ToolboxWindow, TimeColourFileCommand) X(ToolboxWindow, ViewerModeClick) X(ToolboxWindow, ToolboxDeploy) \
  X(ToolboxWindow, ToolbarCommand) X(ToolboxPanels, ApplyMapField) X(ToolboxPanels, BuildMagnificationTable) \
  X(ToolboxPanels, ShowObjectInfoPanel) X(ToolboxPanels, ShowObjectSummaryBoxes) \
  X(ToolboxPanels, ShowObjectHorizonBoxes) X(ToolboxPanels, AddToObjectHistory) \
  X(ToolboxPanels, SelectSolarBodyLine) X(ToolboxPanels, ShowNameBox) X(ToolboxPanels, FollowActiveObject) \
  X(ToolboxPanels, RefreshQuickFinder) X(ToolboxPanels, MagnificationLine) X(ToolboxPanels, DrawFieldFrame) \
  X(ToolboxPanels, IncreaseTime) X(ToolboxPanels, MapTimeChanged) X(ToolboxPanels, ReportVisibility) \
  X(ToolboxPanels, ExtendLabelClick) X(Viewer, ViewerFrame) X(Viewer, ViewerVisible) X(Viewer, MoveViewer) \
  X(Viewer, ClearReportList) X(Viewer, HideViewer) X(Viewer, CloseReportWindow) X(Viewer, ShowObjectViewer) X(Viewer, ShowViewer) \
  X(Viewer, RenderMapView) X(Viewer, CopyViewerPicture) X(Viewer, ShowReport) X(Viewer, PrintCommand) \
  X(Viewer, ApplyViewerPan) X(Viewer, FindObjectImages) X(Viewer, ChartCopyCommand) \
  X(Viewer, RenderFinderChart) X(Viewer, SetViewerPicturePointer) X(Viewer, ViewerChartClick) \
  X(Help, CloseHelp) X(Help, OpenHelpDocument) X(Help, ShowHelp) \
  X(Help, FocusHelpWindow) X(Help, ShowHelpSection) X(Help, ShowHelpTopic) X(Help, ColourHelpWindow) \
  X(Help, ShowVisualHelp) X(Help, OpenObservationHelp) X(Help, OpenNotebook) X(Help, ShowClipboardList) \
  X(Help, AppendClipboardList) X(Help, CloseClipboardViewer) X(Help, ShowClipboardPicture) \
  X(Printing, RefreshPrintSliderCaptions) X(Printing, ApplyExportSizePreset) X(Printing, ShowPrinterInfo) \
  X(Printing, ShowPrintDialog) X(Printing, ShowPrintPreview) X(Printing, GetExportSize) \
  X(Atlas, ShowAtlasWindow) X(Telescope, TelescopeLinkOpen) X(Telescope, SlewToActiveObject) \
  X(Telescope, TelescopeCommand) X(Telescope, LoadAndApplyPortSettings) X(Telescope, ResetTelescopeTarget) \
  X(Telescope, ResetReplyDelay) X(TimePlots, ShowHorizontalEphemeris) X(TimePlots, EphemerisTableCommand) \
  X(SkyView, DrawHorizonView) X(SkyView, DrawToolboxSkyView) X(SkyView, LoadDefaultHorizon) \
  X(SkyView, WriteDefaultHorizon) X(SkyView, SwitchPlanetariumMode) X(SkyView, NearestHorizonObject) \
  X(SkyView, ShowTimeStep) X(SkyView, ShowHorizonEditor) X(SkyView, SetSkyViewDirection) \
  X(SkyView, FollowMapTime) X(SkyView, StepSkyTime) X(SkyView, SkyViewControlChanged) X(SkyView, PrepareMapForSkyView) \
  X(SolarSystem, CometsAsteroidsCommand) X(SolarSystem, LoadSolarTab) X(SolarSystem, ShowOrbitExplorer) X(SolarSystem, DrawOrbitPath) X(SolarSystem, PlotOrbitProperty) \
  X(SolarSystem, DrawOrbitHorizon) \
  X(SolarSystem, RecomputeCometsAsteroids) X(SolarSystem, CenterMapOnBinary) \
  X(SolarSystem, ListBinaryEphemeris) X(SolarSystem, ShowVisualBinaries) X(Planner, AppendObservingList) \
  X(Planner, LoadBatchConfig) X(Planner, RunBatchVisibility) X(Planner, CompileOutlines) \
  X(Planner, ShowObservingList) X(Program, ToolboxFrame) X(Program, MoveToolbox) X(Program, CloseToolbox) \
  X(Program, MapWindowVisible) X(Program, ShowMapWindow) X(Program, CloseMapWindow) X(Program, ShowSplash) \
  X(Program, ShowFolderSetup) X(Program, SwitchMapWindowMaximized) X(Program, ShowProgressWindow) \
  X(Program, SetProgressWindowStep) X(Program, CloseProgressWindow) X(Program, ShowDockedPicture) \
  X(Program, SetToolboxWidth)

// The hooks' names, in the order of the struct.
#define ORVANTIX_HOOK_NAME(table, name) std::string_view(#name),
inline constexpr std::string_view kHookNames[] = {ORVANTIX_APP_HOOKS(ORVANTIX_HOOK_NAME)};
#undef ORVANTIX_HOOK_NAME
inline constexpr std::size_t kHookCount = std::size(kHookNames);

namespace hook_list_detail {

template <class T>
struct IsFunction : std::false_type {};
template <class Signature>
struct IsFunction<std::function<Signature>> : std::true_type {};

#define ORVANTIX_HOOK_IS_FUNCTION(table, name) &&IsFunction<decltype(std::declval<AppHooks&>().table.name)>::value
inline constexpr bool kAllFunctions = true ORVANTIX_APP_HOOKS(ORVANTIX_HOOK_IS_FUNCTION);
#undef ORVANTIX_HOOK_IS_FUNCTION

constexpr bool NamesDistinct() {
  for (std::size_t i = 0; i < kHookCount; ++i) {
    for (std::size_t j = i + 1; j < kHookCount; ++j) {
      if (kHookNames[i] == kHookNames[j]) return false;
    }
  }
  return true;
}

}  // namespace hook_list_detail

static_assert(hook_list_detail::kAllFunctions, "every member of AppHooks is a std::function");
static_assert(hook_list_detail::NamesDistinct(), "ORVANTIX_APP_HOOKS names a hook twice");
// Every std::function has the same size, so the tables hold exactly the
// listed members when their size is the list's length times that size.
static_assert(sizeof(AppHooks) == kHookCount * sizeof(std::function<void()>),
              "ORVANTIX_APP_HOOKS must name every member of AppHooks");

// No table grows past about twenty entries: a larger one is split along its
// implementer's files.
static_assert(sizeof(ActiveObjectHooks) <= 20 * sizeof(std::function<void()>), "ActiveObjectHooks has more than 20 hooks");
static_assert(sizeof(SelectionHooks) <= 20 * sizeof(std::function<void()>), "SelectionHooks has more than 20 hooks");
static_assert(sizeof(MapWindowHooks) <= 20 * sizeof(std::function<void()>), "MapWindowHooks has more than 20 hooks");
static_assert(sizeof(ToolboxWindowHooks) <= 20 * sizeof(std::function<void()>), "ToolboxWindowHooks has more than 20 hooks");
static_assert(sizeof(ToolboxPanelHooks) <= 20 * sizeof(std::function<void()>), "ToolboxPanelHooks has more than 20 hooks");
static_assert(sizeof(ViewerHooks) <= 20 * sizeof(std::function<void()>), "ViewerHooks has more than 20 hooks");
static_assert(sizeof(HelpHooks) <= 20 * sizeof(std::function<void()>), "HelpHooks has more than 20 hooks");
static_assert(sizeof(PrintingHooks) <= 20 * sizeof(std::function<void()>), "PrintingHooks has more than 20 hooks");
static_assert(sizeof(AtlasHooks) <= 20 * sizeof(std::function<void()>), "AtlasHooks has more than 20 hooks");
static_assert(sizeof(TelescopeHooks) <= 20 * sizeof(std::function<void()>), "TelescopeHooks has more than 20 hooks");
static_assert(sizeof(TimePlotHooks) <= 20 * sizeof(std::function<void()>), "TimePlotHooks has more than 20 hooks");
static_assert(sizeof(SkyViewHooks) <= 20 * sizeof(std::function<void()>), "SkyViewHooks has more than 20 hooks");
static_assert(sizeof(SolarSystemHooks) <= 20 * sizeof(std::function<void()>), "SolarSystemHooks has more than 20 hooks");
static_assert(sizeof(PlannerHooks) <= 20 * sizeof(std::function<void()>), "PlannerHooks has more than 20 hooks");
static_assert(sizeof(ProgramHooks) <= 20 * sizeof(std::function<void()>), "ProgramHooks has more than 20 hooks");

// Calls visit(name, hook) for every hook, in the order of the struct.
template <class Hooks, class Visitor>
void VisitHooks(Hooks& hooks, Visitor&& visit) {
#define ORVANTIX_VISIT_HOOK(table, name) visit(std::string_view(#name), hooks.table.name);
  ORVANTIX_APP_HOOKS(ORVANTIX_VISIT_HOOK)
#undef ORVANTIX_VISIT_HOOK
}

// -1 while the start-up sequence runs, else 0. Only the start-up sequence
// writes it; the chart drawing, the night information and the other steps
// that start-up would trigger by filling its windows return at once while it
// is set.
extern int16_t StartingUp;

// The program's table of hooks.
AppHooks& Hooks();

// Calls a hook when it is registered and returns its answer; an unregistered
// hook does nothing and answers the empty value of its result type (false, 0,
// an empty string or list). The arguments are evaluated either way.
template <class Hook, class... Args>
std::invoke_result_t<const Hook&, Args...> CallHook(const Hook& hook, Args&&... args) {
  using Result = std::invoke_result_t<const Hook&, Args...>;
  static_assert(!std::is_reference_v<Result>, "a hook answering a reference has no empty value");
  if (!hook) return Result();
  return hook(std::forward<Args>(args)...);
}

// The same, answering `fallback` when the hook is not registered.
template <class Hook, class Result, class... Args>
Result CallHookOr(Result fallback, const Hook& hook, Args&&... args) {
  if (!hook) return fallback;
  return hook(std::forward<Args>(args)...);
}

// The toolbox brought to the front.
inline void ShowToolbox() { CallHook(Hooks().ToolboxWindow.ShowToolbox); }

// The toolbox's apply command: the fields applied, the map redrawn.
inline void ApplyToolboxFields() { CallHook(Hooks().ToolboxWindow.ToolboxCommand, ToolboxCommandId::ApplyFields); }

// Empties every hook.
void ResetHooks();

}  // namespace core
