// The toolbox's command dispatcher: the tab and frame buttons, the one-line
// commands, and index -1, the program-wide "apply the toolbox fields and go
// to the named object". The families with more logic (printing, background
// pictures, database maintenance, time, colour, overlay and batch files) and
// the windows a command opens are reached through core::Hooks().
#include "toolbox/obj_info.h"

#include "astro/night_info.h"
#include "astro/night_report.h"
#include "catalog/active_object.h"
#include "catalog/object_summary.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/settings_file.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "mapwin/main_chart.h"
#include "mapwin/outline_editor.h"
#include "toolbox/map_fields.h"
#include "toolbox/time_colour_commands.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbox_tables.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace toolbox {

namespace {

using core::CallHook;

void ShowNightReport() {
  core::ReportRequest report;
  report.Lines = astro::NightInformationReport(catalog::ActiveObjectTarget(catalog::ActiveObject));
  report.Caption = QString::fromLatin1(astro::kNightReportCaption);
  report.WidthTwips = astro::kNightReportWidthTwips;
  report.HeightTwips = astro::kNightReportHeightTwips;
  CallHook(core::Hooks().Viewer.ShowReport, report);
}

}  // namespace

void ObjInfo::ApplyToolboxFields() {
  SSTab1->setCurrentIndex(kMainTab);
  mapwin::ApplyChartSettings();
  // The title strip names the object the go-to has just put at the centre
  // (written before it, it named the object shown before).
  ShowActiveObjectTitle();
}

void ObjInfo::ShowPage(int tab, QTabWidget* inner, int innerTab) {
  // The inner strip first, so that the main strip's change handling sees
  // the page the user will see.
  if (inner != nullptr) inner->setCurrentIndex(innerTab);
  SSTab1->setCurrentIndex(tab);
}

void ObjInfo::ToolboxCommand(int16_t index) { ToolboxCommand(static_cast<core::ToolboxCommandId>(index)); }

bool ObjInfo::ShowCommandPage(core::ToolboxCommandId command) {
  using Command = core::ToolboxCommandId;
  const core::AppHooks& hooks = core::Hooks();
  switch (command) {
    case Command::MainTab:
      SSTab1->setCurrentIndex(kMainTab);
      return true;
    case Command::InfoTab:
      SSTab1->setCurrentIndex(kInfoTab);
      return true;
    case Command::PlanTab:
      SSTab1->setCurrentIndex(kPlanTab);
      return true;
    case Command::Colours:
      ShowCardColourSample();
      for (int i = 0; i < 32; ++i) SyncPaletteSwatch(i, 0);
      // "Colors" turns to tab 3, whatever that tab holds.
      SSTab1->setCurrentIndex(kSolarTab);
      return true;
    case Command::Planetarium:
      // The bright-star table is read once; an empty table (or one whose
      // second star is still at 0 h) is read from CONSTEL.DAT.
      if (BrightStars.size() < 2 || BrightStars[1].Ra == 0) {
        LoadConstelTables(core::CurrentChartState.ConstelFolder);
      }
      core::HorizonAltitude = -12;
      CallHook(hooks.SkyView.DrawHorizonView);
      CallHook(hooks.SkyView.SwitchPlanetariumMode, core::PlanetariumSwitch::Enter);
      Frame1[9]->setVisible(true);
      CallHook(hooks.SkyView.ShowTimeStep);
      ApplySelectedSkyDirection();
      ShowPage(kSolarTab, SSTab9, 0);
      return true;
    case Command::PrintFrame:
      Frame1[5]->setVisible(true);
      CallHook(hooks.Printing.ShowPrinterInfo);
      ShowPage(kEditTab);
      return true;
    case Command::SetupFrames: {
      Frame1[7]->setVisible(true);
      Frame1[8]->setVisible(true);
      int type = 0;
      for (int k = 0; k < static_cast<int>(Option3.size()); ++k) {
        if (Option3[k]->isChecked()) type = k;
      }
      SetInstrumentType(type);
      ShowPage(kSetupTab, SSTab4, 0);
      return true;
    }
    case Command::ImageFrame:
      Frame1[4]->setVisible(true);
      CallHook(hooks.Viewer.CopyViewerPicture);
      ShowPage(kAddsTab, SSTab5, 0);
      return true;
    default:
      return false;
  }
}

bool ObjInfo::RunWindowCommand(core::ToolboxCommandId command) {
  using Command = core::ToolboxCommandId;
  const core::AppHooks& hooks = core::Hooks();
  switch (command) {
    case Command::Visibility:
    case Command::ViewVisibility:
      CallHook(hooks.Map.SetMapWindowEnabled, true);
      setEnabled(true);
      show();
      update();
      CallHook(hooks.ToolboxPanels.ReportVisibility);
      return true;
    case Command::ToggleZenith:
      Check1[kZenithBox]->setChecked(!Check1[kZenithBox]->isChecked());
      RedrawView();
      Picture4->setFocus(Qt::OtherFocusReason);
      return true;
    case Command::MaximiseMap:
      CallHook(hooks.Map.MaximizeMapWindow);
      return true;
    case Command::NightReport:
    case Command::ViewNightReport:
      ShowNightReport();
      return true;
    case Command::Ephemerides:
    case Command::ViewEphemerides:
      CallHook(hooks.TimePlots.ShowHorizontalEphemeris, core::EphemerisMode::List);
      return true;
    case Command::HelpWindow:
      CallHook(hooks.Help.ShowHelp);
      return true;
    case Command::About:
      CallHook(hooks.Program.ShowSplash);
      return true;
    case Command::DockViewer: {
      // Setting the box runs its handling (the docked picture shown or
      // hidden); docking there shows the object's first picture. The picture
      // chosen before the command stays the chosen one and is shown.
      const QString chosen = core::ViewerImageFile;
      Check1[kDockedBox]->setChecked(!Check1[kDockedBox]->isChecked());
      core::ViewerImageFile = chosen;
      CallHook(hooks.Viewer.ShowObjectViewer, core::ViewerOption::Refresh, core::ViewerImageFile);
      return true;
    }
    case Command::SlewTelescope:
      if (TelescopePortOpenOrReport()) CallHook(hooks.Telescope.SlewToActiveObject);
      Picture4->setFocus(Qt::OtherFocusReason);
      return true;
    case Command::SaveSettings:
      core::WriteIniFile(core::kWriteOnSave);
      return true;
    case Command::EditHorizon:
      CallHook(hooks.Map.SetMapWindowEnabled, false);
      setEnabled(false);
      CallHook(hooks.SkyView.ShowHorizonEditor);
      return true;
    default:
      return false;
  }
}

void ObjInfo::PassCommandOn(core::ToolboxCommandId command) {
  using Command = core::ToolboxCommandId;
  const core::AppHooks& hooks = core::Hooks();
  switch (command) {
    case Command::Draft:
    case Command::Print:
    case Command::PrinterSetup:
      CallHook(hooks.Viewer.PrintCommand, command);
      break;
    case Command::RestorePictureDefaults:
    case Command::MoveOntoPicture:
    case Command::LoadBackgroundPicture:
    case Command::RotateScaleOntoPicture:
    case Command::SaveMapPicture:
    case Command::PasteBackgroundPicture:
      CallHook(hooks.ToolboxWindow.BackgroundPictureCommand, command);
      break;
    case Command::BuildDatabases:
    case Command::RebuildIndex:
    case Command::CorrectionSource:
    case Command::CorrectionTarget:
    case Command::CorrectRecord:
      CallHook(hooks.ToolboxWindow.DatabaseCommand, command);
      break;
    case Command::TimeNow:
    case Command::StarFillColour:
    case Command::LoadTrackFile:
    case Command::ClearTrackFile:
    case Command::DsoLabelColour:
    case Command::DsoCircleColour:
    case Command::BatchListFile:
    case Command::BatchOutputFolder:
      CallHook(hooks.ToolboxWindow.TimeColourFileCommand, command);
      break;
    case Command::LoadOutline:
      mapwin::LoadOutlineFromDialog();
      break;
    case Command::ReindexDatabase:
    default:
      // ReindexDatabase, 45, 46 and every index outside -1 to 48 select nothing.
      break;
  }
}

void ObjInfo::ToolboxCommand(core::ToolboxCommandId command) {
  using Command = core::ToolboxCommandId;
  const core::AppHooks& hooks = core::Hooks();
  if (!Image1->isHidden()) HideToolboxSplash();
  if (command == Command::FolderSetup) {
    // The folder setup window replaces the map, the toolbox and the
    // viewer; the command ends without its exit step.
    CallHook(hooks.Map.HideMapWindow);
    hide();
    if (core::CallHook(hooks.Viewer.ViewerVisible)) CallHook(hooks.Viewer.HideViewer);
    CallHook(hooks.Program.ShowFolderSetup);
    return;
  }
  if (command == Command::ApplyFields) {
    ApplyToolboxFields();
  } else if (!ShowCommandPage(command) && !RunWindowCommand(command)) {
    PassCommandOn(command);
  }
  Shape1->hide();
}

void ToolboxCommand(core::ToolboxCommandId command) {
  if (ObjInfo* toolbox = ObjInfo::Existing()) {
    toolbox->ToolboxCommand(command);
  } else if (command == core::ToolboxCommandId::ApplyFields) {
    mapwin::ApplyChartSettings();
  }
}

}  // namespace toolbox
