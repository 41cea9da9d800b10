/*
 * Holds the contents of the map's nine pop-up menus and carries out their items, without touching
 * a menu widget: popping up is left to the registered MapMenuHost. A menu and an item number enter
 * through RunMapMenuItem, and the menu's handler then changes core::CurrentChartState, writes
 * toolbox controls or calls another window through the hook table. The settings handlers follow a
 * fixed order: new value into the chart state, then the toolbox, then the apply step. Whether an
 * item is enabled or shown is worked out afresh at each query, from the hooks and the picture list
 * as they stand. The handlers of the map's small controls at the end lead back into the same menus
 * and hooks.
 */
#include "mapwin/map_menus.h"

#include "astro/night_info.h"
#include "astro/sky_coordinates.h"
#include "catalog/active_object.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/toolbox_controls.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_keys.h"
#include "mapwin/map_tools.h"
#include "platform/prompts.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <optional>

namespace mapwin {

namespace {

using core::kConstellationList;
using core::kContrastBox;
using core::kContrastButton;
using core::kDockedCheck;
using core::kExtendLabel;
using core::kFieldBox;
using core::kFoldLabel;
using core::kInfoTabs;
using core::kKeyPicture;
using core::kLimitOffsetBox;
using core::kMainInnerTabs;
using core::kMainTabs;
using core::kPlanTabs;
using core::kQuickFinderTabs;
using core::kStarCountButton;
using core::kStarSizeBox;
using core::kStarSizeButton;
using core::kToolTipSuffix;
using core::kTransparentCardsCheck;
using core::kTypeList;
using core::kVerticalToolboxCheck;

// Upper end of the deep-sky level. The lower end is 0, which is also the reset value, so a
// decrease at 0 changes nothing.
constexpr float kHighestDsoLevel = 3;
constexpr float kContrastStep = 0.5f;
constexpr float kLowestContrast = 1;
constexpr float kHighestContrast = 10;
constexpr float kDefaultContrast = 5;
// Shared by the star size and star count offsets. Neither is clamped, so both can go below zero.
constexpr float kOffsetStep = 0.5f;
// Field sizes by item number of the Zoom menu. The order must match the captions in MapMenuOf:
// item 3 reads "Zoom 15º" and takes the fourth entry, 15.
constexpr std::array<float, 9> kZoomFields{120, 60, 30, 15, 8, 4, 2, 1, 0.5f};
// Lines of the Quick Finder's constellation list searched for the map's
// constellation (the 88 constellations and "(Any CONS)").
constexpr int kConstellationLines = 89;
// Toolbox widths of the compact and the horizontal layouts, twips.
constexpr double kCompactToolboxTwips = 4950;
constexpr double kWideToolboxTwips = 8900;
// Used for two tab controls: page 2 of kMainTabs, and page 2 of kPlanTabs inside it.
constexpr int kPlanPage = 2;
// A page of kMainTabs, while the two constants below are pages of kInfoTabs. The equal number 1
// therefore names two different pages.
constexpr int kInfoPage = 1;
constexpr int kNotesInfoPage = 1;
constexpr int kDayInfoPage = 2;

// Not owned here. It is null until a window registers itself, and MapWindow clears it in
// ForgetPopups only if it is still the registered host, so another window's registration survives.
MapMenuHost* g_menuHost = nullptr;

using core::Controls;
using core::Hooks;

using core::CallHook;

using core::ShowToolbox;
void FocusToolbox(const QString& control) { CallHook(Hooks().ToolboxWindow.FocusToolboxControl, control); }

// The apply step of the settings menus: the toolbox's command -1, or the
// map's own apply step before the toolbox is there.
void ApplySettingsMenuFields() {
  if (Hooks().ToolboxWindow.ToolboxCommand) {
    Hooks().ToolboxWindow.ToolboxCommand(core::ToolboxCommandId::ApplyFields);
  } else {
    ApplyChartSettings();
  }
}

// A tool tip is addressed like a control of its own, under the control's name plus kToolTipSuffix,
// so it goes through the same SetText as the content of a box.
void SetToolTip(const QString& control, const QString& tip) { Controls().SetText(control + kToolTipSuffix, tip); }

// The item of a settings menu that an item number names.
std::optional<StepItem> StepItemAt(int index) {
  // The range is checked before the cast, so the result is one of the three steps or nothing. For
  // 3 or -1 the handlers return before they touch the chart state.
  if (index < core::IndexOf(StepItem::Increase) || index > core::IndexOf(StepItem::Reset)) return std::nullopt;
  return static_cast<StepItem>(index);
}

// The three steps of an offset or level: up, down, reset.
float Stepped(float value, StepItem item, float step, float reset) {
  // Applies no limits; callers whose value has a range clamp the result themselves. With a step of
  // 0.5, Increase takes 1.5 to 2 and Decrease takes it to 1, while Reset ignores the old value.
  switch (item) {
    case StepItem::Increase: return value + step;
    case StepItem::Decrease: return value - step;
    case StepItem::Reset: return reset;
  }
  return value;
}

// A toolbox command that reaches a window of its own: available when the
// dispatcher and that window's entry are both registered.
template <class F>
bool CommandReaches(const F& target) {
  return static_cast<bool>(Hooks().ToolboxWindow.ToolboxCommand) && static_cast<bool>(target);
}

void ToolboxCommand(core::ToolboxCommandId command) { CallHook(Hooks().ToolboxWindow.ToolboxCommand, command); }

// Main menu items 4 and 5: the toolbox shows an Info page.
void ShowInfoPage(int infoPage) {
  ShowToolbox();
  FocusToolbox(kMainTabs);
  // The inner page is chosen before the main tabs switch to Info, so that page comes up already
  // showing the wanted contents.
  Controls().SetValue(kInfoTabs, infoPage);
  Controls().SetValue(kMainTabs, kInfoPage);
  ShowToolbox();
}

void SetVerticalToolbox(bool ticked) {
  // Any nonzero value counts as ticked. A request for the state the box already has writes
  // nothing, so the layout handling does not run again.
  const bool now = Controls().Value(kVerticalToolboxCheck) != 0;
  // Writing the box runs its handling in the toolbox (the layout changes).
  if (now != ticked) Controls().SetValue(kVerticalToolboxCheck, ticked ? 1 : 0);
}

// The constellation the Quick Finder opens on: the active object's, or the
// chart centre's when the active object never had one.
QString DeployConstellation() {
  const QString& field = catalog::ActiveObject.Constellation;
  // A field beginning with a null character counts as unset, just like an empty one. The empty
  // test must stay first, since at(0) needs at least one character.
  if (!field.isEmpty() && field.at(0) != QChar(0)) return field;
  const core::ChartState& s = core::CurrentChartState;
  return astro::FindConstellation(s.CentreRA, s.CentreDec, astro::ConstellationLimits);
}

}  // namespace

MapMenuHost::~MapMenuHost() = default;
MapMenuHost* CurrentMapMenuHost() { return g_menuHost; }
void SetMapMenuHost(MapMenuHost* host) { g_menuHost = host; }

// Rows stand in the order of the MapMenu enumerators, because the enumerator is used as the index;
// a new menu needs its row at the same position and a higher kMapMenuCount. The order of the
// captions matters equally: a caption's position is the item number its handler receives. The
// table is built at the first call and lives until the program ends, so the returned reference
// stays valid.
const MapMenuInfo& MapMenuOf(MapMenu menu) {
  static const std::array<MapMenuInfo, kMapMenuCount> menus{{
      {QStringLiteral("DSO_level_change"), QStringLiteral("dso_level"), QStringLiteral("DSO_level"),
       {QStringLiteral("Plot more DSOs"), QStringLiteral("Plot less DSOs"),
        QStringLiteral("Reset the number of plotted DSO")}},
      {QStringLiteral("contrast_change"), QStringLiteral("contrast"), QStringLiteral("contrast"),
       {QStringLiteral("Increase magnitude contrast"), QStringLiteral("Decrease magnitude contrast"),
        QStringLiteral("Reset contrast to the default values")}},
      {QStringLiteral("roffset_change"), QStringLiteral("r-offset"), QStringLiteral("r_offset"),
       {QStringLiteral("Increase star size"), QStringLiteral("Decrease star size"),
        QStringLiteral("Reset star radius to the default values")}},
      {QStringLiteral("ML_offset_Change"), QStringLiteral("Limiting_Mag"), QStringLiteral("LM_offset"),
       {QStringLiteral("Increase the number of stars"), QStringLiteral("Reduce the number of stars"),
        QStringLiteral("Reset the number of stars")}},
      {QStringLiteral("Zoom_Change"), QStringLiteral("Zoom_Set"), QStringLiteral("Zoom_Set"),
       {QStringLiteral("Zoom 120\u00BA"), QStringLiteral("Zoom 60\u00BA"), QStringLiteral("Zoom 30\u00BA"),
        QStringLiteral("Zoom 15\u00BA"), QStringLiteral("Zoom 8\u00BA"), QStringLiteral("Zoom 4\u00BA"),
        QStringLiteral("Zoom 2\u00BA"), QStringLiteral("Zoom 1\u00BA"), QStringLiteral("Zoom 0.5\u00BA")}},
      {QStringLiteral("Load_Image_Root"), QStringLiteral("Load_Image"), QStringLiteral("Load_Image"),
       {QStringLiteral("DSS picture"), QStringLiteral("IMAGEDB/CLASS picture"),
        QStringLiteral("IMAGEDB/USER picture"), QStringLiteral("USERDB picture"), QStringLiteral("PGC picture"),
        QStringLiteral("... Load any other picture")}},
      {QStringLiteral("RTF_Help_Root"), QStringLiteral("RTF_help"), QStringLiteral("RTF_Help"),
       {QStringLiteral("Quick Visual Help"), QStringLiteral("Orvantix RTF handbook"),
        QStringLiteral("Orvantix HTML handbook"), QStringLiteral("Prediction of visibility"),
        QStringLiteral("Deep Sky handbook"), QStringLiteral("Load PROGRAM.OBS"), QStringLiteral("Notebook"),
        QStringLiteral("Load a TXT/RTF file")}},
      {QStringLiteral("MainMenu"), QStringLiteral("Main menu"), QStringLiteral("central_button"),
       {QStringLiteral("Close menu"), QStringLiteral("Next near object"), QStringLiteral("Add to the program"),
        QStringLiteral("Observation program"), QStringLiteral("Personal notes"), QStringLiteral("Height plot"),
        QStringLiteral("Visibility"), QStringLiteral("Ephemerides"), QStringLiteral("Night summary"),
        QStringLiteral("Main Reference"), QStringLiteral("Quick reference"), QStringLiteral("Copy map (color)"),
        QStringLiteral("Copy map (monochrome)"), QStringLiteral("Source: Correct object"),
        QStringLiteral("Target: Object to be corrected"), QStringLiteral("Slew telescope to object")}},
      {QStringLiteral("Deploytb"), QStringLiteral("Deploy toolbox"), QStringLiteral("Deploy_tb"),
       {QStringLiteral("Compact toolbox"), QStringLiteral("Deploy the toolbox vertically"),
        QStringLiteral("Deploy the toolbox horizontally")}},
  }};
  return menus[static_cast<std::size_t>(menu)];
}

// Tests the hooks that the item's handler goes on to use, so a change to a handler's target needs
// the matching change here. MapWindow asks for every item each time a menu is about to open, which
// lets a window registered later enable its items without further notice.
bool MapMenuItemEnabled(MapMenu menu, int item) {
  const core::AppHooks& h = Hooks();
  switch (menu) {
    case MapMenu::LoadImage:
      // The last item goes to the docked picture and the numbered ones to the object viewer, so
      // they depend on different hooks.
      return item == kAnyPictureItem ? static_cast<bool>(h.Program.ShowDockedPicture) : static_cast<bool>(h.Viewer.ShowObjectViewer);
    case MapMenu::Documents:
      return static_cast<bool>(h.Help.OpenHelpDocument);
    case MapMenu::Main:
      switch (static_cast<MainMenuItem>(item)) {
        case MainMenuItem::HeightPlot: return static_cast<bool>(h.TimePlots.ShowHorizontalEphemeris);
        case MainMenuItem::Visibility: return CommandReaches(h.ToolboxPanels.ReportVisibility);
        // Needs the same plot hook as the height plot, but is reached through the toolbox
        // dispatcher, so that must be registered too.
        case MainMenuItem::Ephemerides: return CommandReaches(h.TimePlots.ShowHorizontalEphemeris);
        case MainMenuItem::NightSummary: return CommandReaches(h.Viewer.ShowReport);
        case MainMenuItem::MainReference: return CommandReaches(h.Help.ShowHelp);
        case MainMenuItem::QuickReference: return static_cast<bool>(h.Help.OpenHelpDocument);
        case MainMenuItem::CopyMapColour:
        case MainMenuItem::CopyMapMonochrome: return static_cast<bool>(h.ToolboxWindow.ToolbarCommand);
        case MainMenuItem::CorrectionSource:
        case MainMenuItem::CorrectionTarget: return CommandReaches(h.ToolboxWindow.DatabaseCommand);
        case MainMenuItem::SlewTelescope:
          // The link is queried only when the slew hook exists, and the answer holds just for this
          // moment.
          return h.Telescope.SlewToActiveObject && core::CallHook(h.Telescope.TelescopeLinkOpen);
        default: return true;
      }
    default:
      return true;
  }
}

bool MapMenuItemVisible(MapMenu menu, int item) {
  // Numbers outside 0 to 4 are answered here, before they could be used as an index below.
  if (menu != MapMenu::LoadImage || item < 0 || item >= kAnyPictureItem) return true;
  // The picture list is read from entry 1: item 0 looks at entry 1 and item 4 at entry 5.
  // Load_Image_Click uses the same shift, and the two must agree.
  return !core::ViewerImageList[static_cast<std::size_t>(item + 1)].isEmpty();
}

void RunMapMenuItem(MapMenu menu, int item) {
  switch (menu) {
    case MapMenu::DsoLevel: DSO_level_Click(item); break;
    case MapMenu::Contrast: contrast_Click(item); break;
    case MapMenu::StarSize: r_offset_Click(item); break;
    case MapMenu::StarCount: LM_offset_Click(item); break;
    case MapMenu::Zoom: Zoom_Set_Click(item); break;
    case MapMenu::LoadImage: Load_Image_Click(item); break;
    case MapMenu::Documents: RTF_Help_Click(item); break;
    case MapMenu::Main: central_button_Click(item); break;
    case MapMenu::DeployToolbox: Deploy_tb_Click(item); break;
  }
}

QString ContrastToolTip(float contrast) {
  return QStringLiteral("Increase/decrease brightness contrast (level:") + core::ClassicNumberText(contrast) +
         QStringLiteral(")");
}

QString StarSizeToolTip(float offset) {
  return QStringLiteral("Increase/decrease star size (level:") + core::Format(offset, u"0.0") + QStringLiteral(")");
}

QString StarCountToolTip(float offset) {
  return QStringLiteral("Plot more/less stars (level:") + core::Format(offset, u"0.0") + QStringLiteral(")");
}

// Unlike the three handlers after it, this one writes no toolbox box and no tool tip; the new
// level goes into the chart state alone before the apply step.
void DSO_level_Click(int index) {
  const std::optional<StepItem> item = StepItemAt(index);
  if (!item) return;
  core::ChartState& s = core::CurrentChartState;
  FocusToolbox(kMainTabs);
  // Increase at 3 gives 4, which is clamped back to 3; Decrease at 0 gives -1, which becomes 0.
  s.DsoLevel = std::clamp(Stepped(s.DsoLevel, *item, 1, 0), 0.0f, kHighestDsoLevel);
  ApplySettingsMenuFields();
}

void contrast_Click(int index) {
  const std::optional<StepItem> item = StepItemAt(index);
  if (!item) return;
  core::ChartState& s = core::CurrentChartState;
  // Starting from the default 5, Increase gives 5.5. At 10 it gives 10.5, which is held at 10, and
  // Decrease at 1 gives 0.5, which is held at 1.
  s.MagnitudeContrast =
      std::clamp(Stepped(s.MagnitudeContrast, *item, kContrastStep, kDefaultContrast), kLowestContrast, kHighestContrast);
  FocusToolbox(kMainTabs);
  // The box must carry the new value before the apply step, which works from the toolbox's fields;
  // with the old text still there, the change could be overwritten.
  Controls().SetText(kContrastBox, core::GeneralNumberText(s.MagnitudeContrast));
  ApplySettingsMenuFields();
  // Written last and read from the chart state again, so the tip shows the value that stands after
  // the apply step.
  SetToolTip(kContrastButton, ContrastToolTip(s.MagnitudeContrast));
}

void r_offset_Click(int index) {
  const std::optional<StepItem> item = StepItemAt(index);
  if (!item) return;
  core::ChartState& s = core::CurrentChartState;
  // No clamp here: repeated decreases from 0 give -0.5, -1 and so on, and Reset returns to 0.
  s.StarSizeOffset = Stepped(s.StarSizeOffset, *item, kOffsetStep, 0);
  FocusToolbox(kMainTabs);
  Controls().SetText(kStarSizeBox, core::GeneralNumberText(s.StarSizeOffset));
  ApplySettingsMenuFields();
  SetToolTip(kStarSizeButton, StarSizeToolTip(s.StarSizeOffset));
}

void LM_offset_Click(int index) {
  const std::optional<StepItem> item = StepItemAt(index);
  if (!item) return;
  core::ChartState& s = core::CurrentChartState;
  // Runs the same sequence as the star size, with its own field, box and tip, and is likewise free
  // to go negative.
  s.StarLimitOffset = Stepped(s.StarLimitOffset, *item, kOffsetStep, 0);
  FocusToolbox(kMainTabs);
  Controls().SetText(kLimitOffsetBox, core::GeneralNumberText(s.StarLimitOffset));
  ApplySettingsMenuFields();
  SetToolTip(kStarCountButton, StarCountToolTip(s.StarLimitOffset));
}

void Zoom_Set_Click(int index) {
  if (index < 0 || index >= static_cast<int>(kZoomFields.size())) return;
  core::ChartState& s = core::CurrentChartState;
  s.FieldOfView = kZoomFields[static_cast<std::size_t>(index)];
  // Choosing a preset field also drops the deep-sky level to 0, so a level raised for the previous
  // field is not carried over.
  s.DsoLevel = 0;
  Controls().SetText(kFieldBox, core::GeneralNumberText(s.FieldOfView));
  // Redraws directly instead of running the apply step; the chart state and the field box already
  // agree at this point.
  RedrawMainChart();
}

void Load_Image_Click(int index) {
  if (index >= 0 && index < kAnyPictureItem) {
    // The current file is replaced even when the entry is empty; only the viewer call below
    // depends on there being a name.
    core::ViewerImageFile = core::ViewerImageList[static_cast<std::size_t>(index + 1)];
    if (!core::ViewerImageFile.isEmpty()) {
      CallHook(Hooks().Viewer.ShowObjectViewer, core::ViewerOption::Refresh, core::ViewerImageFile);
    }
    return;
  }
  if (index != kAnyPictureItem) return;
  const std::optional<QString> chosen = platform::prompts().OpenFile(
      QStringLiteral("Select any image file in the wished folder"),
      core::CurrentChartState.ImageFolders[core::kUserPictures],
      QStringLiteral("All Files|*.*|GIF Graphics|*.gif|JPG Graphics|*.jpg"), 3);
  // A cancelled dialog, an empty name and a path that is not an existing file all end here,
  // leaving the current picture and the toolbox as they were.
  if (!chosen || chosen->isEmpty() || !QFileInfo(*chosen).isFile()) return;
  core::ViewerImageFile = *chosen;
  CallHook(Hooks().Program.ShowDockedPicture, core::ViewerImageFile);
  Controls().SetValue(kMainTabs, 0);
  Controls().SetValue(kMainInnerTabs, 0);
  ShowToolbox();
  if (Controls().Value(kDockedCheck) != 0) CallHook(Hooks().Viewer.HideViewer);
  FocusToolbox(kKeyPicture);
}

void RTF_Help_Click(int index) {
  // The limit comes from the menu's own captions, and the number is then cast straight to
  // HelpDocument. The captions must therefore keep the order of that enumeration.
  if (index < 0 || index >= MapMenuOf(MapMenu::Documents).Items.size()) return;
  CallHook(Hooks().Help.OpenHelpDocument, static_cast<core::HelpDocument>(index));
}

void central_button_Click(int index) {
  switch (static_cast<MainMenuItem>(index)) {
    case MainMenuItem::NextNearObject: {
      // Replays the P key without shift through the map's key handling, so menu and keyboard share
      // one path. The toolbox tabs then go to their first pages.
      int16_t key = kKeyP;
      int16_t shift = 0;
      MapKeyCommand(key, shift);
      Controls().SetValue(kMainTabs, 0);
      Controls().SetValue(kMainInnerTabs, 0);
      break;
    }
    case MainMenuItem::AddToProgram: {
      // The active object joins the observing list, as the A key does.
      int16_t key = kKeyA;
      int16_t shift = 0;
      MapKeyCommand(key, shift);
      break;
    }
    case MainMenuItem::ObservingProgram:
      ShowToolbox();
      Controls().SetValue(kMainTabs, kPlanPage);
      Controls().SetValue(kPlanTabs, kPlanPage);
      ShowToolbox();
      break;
    case MainMenuItem::PersonalNotes:
      ShowInfoPage(kNotesInfoPage);
      break;
    case MainMenuItem::HeightPlot:
      // The night's figures are computed before the plot is requested and the day page is shown,
      // so they are current by the time either appears.
      astro::ComputeNightInfo(astro::kNightInfoFull);
      CallHook(Hooks().TimePlots.ShowHorizontalEphemeris, core::EphemerisMode::DayPlot);
      ShowInfoPage(kDayInfoPage);
      break;
    case MainMenuItem::Visibility: ToolboxCommand(core::ToolboxCommandId::ViewVisibility); break;
    case MainMenuItem::Ephemerides: ToolboxCommand(core::ToolboxCommandId::ViewEphemerides); break;
    case MainMenuItem::NightSummary: ToolboxCommand(core::ToolboxCommandId::ViewNightReport); break;
    case MainMenuItem::MainReference: ToolboxCommand(core::ToolboxCommandId::HelpWindow); break;
    case MainMenuItem::QuickReference: CallHook(Hooks().Help.OpenHelpDocument, core::HelpDocument::QuickVisualHelp); break;
    // Both copy items go through the toolbar's command hook and not the toolbox dispatcher, which
    // is why their availability test asks for that hook alone.
    case MainMenuItem::CopyMapColour: CallHook(Hooks().ToolboxWindow.ToolbarCommand, core::ToolbarButton::CopyMapColour); break;
    case MainMenuItem::CopyMapMonochrome: CallHook(Hooks().ToolboxWindow.ToolbarCommand, core::ToolbarButton::CopyMapMonochrome); break;
    case MainMenuItem::CorrectionSource: ToolboxCommand(core::ToolboxCommandId::CorrectionSource); break;
    case MainMenuItem::CorrectionTarget: ToolboxCommand(core::ToolboxCommandId::CorrectionTarget); break;
    case MainMenuItem::SlewTelescope:
      // Checked again at the click, because the telescope link may have closed after the menu was
      // opened.
      if (MapMenuItemEnabled(MapMenu::Main, index)) CallHook(Hooks().Telescope.SlewToActiveObject);
      break;
    case MainMenuItem::Close:
    default:
      // "Close menu" and anything else: nothing.
      break;
  }
}

void Deploy_tb_Click(int index) {
  switch (static_cast<ToolboxLayoutItem>(index)) {
    case ToolboxLayoutItem::Compact:
      // The vertical box is settled first in every layout. Writing it runs the toolbox's own
      // layout change, so labels and width set earlier could be overwritten by it.
      SetVerticalToolbox(false);
      Controls().SetText(kFoldLabel, QStringLiteral(">>"));
      Controls().SetText(kExtendLabel, QStringLiteral(">>"));
      CallHook(Hooks().Program.SetToolboxWidth, kCompactToolboxTwips);
      break;
    case ToolboxLayoutItem::Vertical:
      SetVerticalToolbox(true);
      // This layout sets no labels or width here; the deploy hook is the only step after the box.
      CallHook(Hooks().ToolboxWindow.ToolboxDeploy);
      break;
    case ToolboxLayoutItem::Horizontal: {
      SetVerticalToolbox(false);
      Controls().SetText(kExtendLabel, QStringLiteral(">>"));
      // The fold label is what tells this layout from the compact one, which shows ">>" on both
      // labels.
      Controls().SetText(kFoldLabel, QStringLiteral("<<"));
      const core::ChartState& s = core::CurrentChartState;
      // The target position is set to the chart centre, the same point DeployConstellation falls
      // back on.
      core::TargetRA = s.CentreRA;
      core::TargetDec = s.CentreDec;
      Controls().SetValue(kTypeList, 0);
      const QString constellation = DeployConstellation();
      const QStringList lines = Controls().Lines(kConstellationList);
      for (int i = 0; i < std::min<int>(kConstellationLines, lines.size()); ++i) {
        // Compares the first three characters exactly, including case, so the constellation must
        // be a three-character code. The loop does not stop at a hit: the last matching line would
        // win, and without a match the list keeps its selection.
        if (lines[i].left(3) == constellation) Controls().SetValue(kConstellationList, i);
      }
      Controls().SetValue(kQuickFinderTabs, 0);
      CallHook(Hooks().Program.SetToolboxWidth, kWideToolboxTwips);
      break;
    }
    default:
      // An unknown number leaves at once, skipping the ShowToolbox that the three layouts share.
      return;
  }
  ShowToolbox();
}

void PopUpMapMenu(MapMenu menu) {
  if (g_menuHost != nullptr) g_menuHost->PopUpMenu(menu);
}

void ShowDeployMenu() {
  // Start-up is marked by -1 exactly; with any other value the menu opens.
  if (core::StartingUp == -1) return;
  PopUpMapMenu(MapMenu::DeployToolbox);
}

void InformationCardReleased(int16_t button) {
  MapOverlays& overlays = Tools().Overlays;
  overlays.LineX.Visible = false;
  overlays.LineY.Visible = false;
  overlays.Label2Visible = false;
  // The host is told once, after all three flags have changed, because it brings the card and the
  // cross-hair up to date from them. This also comes before the menu opens, so the card is already
  // hidden by then.
  if (MapToolHost* host = CurrentMapToolHost()) host->OverlaysChanged();
  // Releasing any button hides the card; only the right one goes on to the menu.
  if (button == kRightButton) PopUpMapMenu(MapMenu::Main);
}

void PointerLabelClicked() { ShowToolbox(); }

void TelescopeCardClicked() { CallHook(Hooks().Telescope.TelescopeCommand, core::TelescopeCommandId::CentreChart); }

void TargetIconPressed(int16_t button, int16_t shift) {
  MapMouseTools& tools = Tools();
  // Set before the press is passed on, so the map's press handling already finds the drag under
  // way.
  tools.TargetIconDragging = -1;
  if (MapToolHost* host = CurrentMapToolHost()) host->SetPointer(MapPointer::Target);
  MouseArgs press;
  press.Button = button;
  press.Shift = shift;
  press.X = tools.Overlays.Image1.Left;
  press.Y = tools.Overlays.Image1.Top;
  tools.MouseDown(press);
}

CardStyle InformationCardStyle(platform::Colour backColour) {
  CardStyle style;
  style.Transparent = Controls().Value(kTransparentCardsCheck) != 0;
  // Filled in even for a transparent card; the window uses it only when Transparent is false.
  style.BackColour = backColour;
  style.TextColour = style.Transparent ? core::ScreenColours[14] : core::kBlack;
  return style;
}

QString InformationCardToolTip() {
  return QStringLiteral("Click on the infocard: Right for pop-up  menu; Left for hide");
}

}  // namespace mapwin
