// The toolbox's command dispatcher: the tab and frame buttons, the one-line
// commands, and index -1, the program-wide "apply the toolbox fields and go
// to the named object". The families with more logic (printing, background
// pictures, database maintenance, time, colour, overlay and batch files) and
// the windows a command opens are reached through core::Hooks().
#include "toolbox/obj_info.h"

#include "astro/night_info.h"
#include "catalog/active_object.h"
#include "catalog/object_summary.h"
#include "chart/object_labels.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/settings_file.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "mapwin/main_chart.h"
#include "mapwin/outline_editor.h"
#include "toolbox/toolbox_tables.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace toolbox {

namespace {

// The width of the active object's summary in the toolbox's header label.
constexpr int kHeaderSummaryWidth = 40;

template <class F, class... Args>
void Call(const F& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

void ShowNightReport() {
  const QStringList lines = astro::NightInformationReport(catalog::ActiveObjectTarget(catalog::ActiveObject));
  Call(core::Hooks().ShowReport, lines);
}

}  // namespace

void ObjInfo::ApplyToolboxFields() {
  SSTab1->setCurrentIndex(kMainTab);
  // The summary and the chart label are made from a copy: both rewrite the
  // record's texts, which the active object keeps as they are.
  catalog::ObjectRecord object = catalog::ActiveObject;
  QString summary;
  catalog::FormatObjectSummary(catalog::kSummaryStyle, object, summary, kHeaderSummaryWidth);
  QString label;
  chart::MakeChartLabel(label, object.Name1, object.Name2, object.ObjectType);
  Label11[0]->setText(core::StripBlanks(label.toUpper() + QStringLiteral("/") + summary));
  mapwin::ApplyChartSettings();
}

void ObjInfo::ToolboxCommand(int16_t index) {
  const core::AppHooks& hooks = core::Hooks();
  if (!Image1->isHidden()) HideToolboxSplash();
  switch (index) {
    case kApplyFieldsCommand:
      ApplyToolboxFields();
      break;
    case 0:
    case 1:
    case 2:
      SSTab1->setCurrentIndex(index);
      break;
    case 3:
      ShowCardColourSample();
      for (int i = 0; i < 32; ++i) SyncPaletteSwatch(i, 0);
      SSTab1->setCurrentIndex(3);
      break;
    case 4:
      // The bright-star table is read once; an empty table (or one whose
      // second star is still at 0 h) is read from CONSTEL.DAT.
      if (BrightStars.size() < 2 || BrightStars[1].Ra == 0) {
        LoadConstelTables(core::CurrentChartState.ConstelFolder);
      }
      core::HorizonAltitude = -12;
      Call(hooks.DrawHorizonView);
      Call(hooks.SwitchPlanetariumMode, int16_t{1});
      Frame1[9]->setVisible(true);
      Call(hooks.ShowTimeStep);
      // The all-sky view applies its selected direction button.
      for (int button = 1; button <= 5; ++button) {
        if (core::ToolboxControls().Value(core::ControlName(QStringLiteral("Option5"), button)) != 0) {
          Call(hooks.SetSkyViewDirection, button);
        }
      }
      break;
    case 5:
      Frame1[5]->setVisible(true);
      Call(hooks.ShowPrinterInfo);
      break;
    case 6: {
      Frame1[7]->setVisible(true);
      Frame1[8]->setVisible(true);
      int type = 0;
      for (int k = 0; k < static_cast<int>(Option3.size()); ++k) {
        if (Option3[k]->isChecked()) type = k;
      }
      SetInstrumentType(type);
      break;
    }
    case 7:
      Frame1[4]->setVisible(true);
      Call(hooks.CopyViewerPicture);
      break;
    case 9:
    case 27:
      Call(hooks.SetMapWindowEnabled, true);
      setEnabled(true);
      show();
      update();
      Call(hooks.ReportVisibility);
      break;
    case 10:
      Check1[kZenithBox]->setChecked(!Check1[kZenithBox]->isChecked());
      RedrawView();
      Picture4->setFocus(Qt::OtherFocusReason);
      break;
    case 14:
      Call(hooks.MaximizeMapWindow);
      break;
    case 15:
      // The folder setup window replaces the map, the toolbox and the
      // viewer; the command ends without its exit step.
      Call(hooks.HideMapWindow);
      hide();
      if (hooks.ViewerVisible && hooks.ViewerVisible()) Call(hooks.HideViewer);
      Call(hooks.ShowFolderSetup);
      return;
    case 17:
    case 26:
      ShowNightReport();
      break;
    case 18:
    case 25:
      Call(hooks.ShowHorizontalEphemeris, int16_t{1});
      break;
    case 19:
      Call(hooks.ShowHelp);
      break;
    case 20:
      Call(hooks.ShowSplash);
      break;
    case 23:
      // Setting the box runs its handling (the docked picture shown or hidden).
      Check1[kDockedBox]->setChecked(!Check1[kDockedBox]->isChecked());
      Call(hooks.ShowObjectViewer, 0, core::ViewerImageFile);
      break;
    case 24:
      if (TelescopePortOpenOrReport()) Call(hooks.SlewToActiveObject);
      Picture4->setFocus(Qt::OtherFocusReason);
      break;
    case 41:
      core::WriteIniFile(2);
      break;
    case 47:
      Call(hooks.SetMapWindowEnabled, false);
      setEnabled(false);
      Call(hooks.ShowHorizonEditor);
      break;
    case 12:
    case 13:
    case 37:
      Call(hooks.PrintCommand, index);
      break;
    case 8:
    case 11:
    case 21:
    case 22:
    case 38:
    case 48:
      Call(hooks.BackgroundPictureCommand, index);
      break;
    case 28:
    case 29:
    case 31:
    case 32:
    case 33:
      Call(hooks.DatabaseCommand, index);
      break;
    case 16:
    case 30:
    case 35:
    case 36:
    case 39:
    case 40:
    case 42:
    case 43:
      Call(hooks.TimeColourFileCommand, index);
      break;
    case 44:
      mapwin::LoadOutlineFromDialog();
      break;
    default:
      // 34, 45, 46 and every index outside -1 to 48 select nothing.
      break;
  }
  Shape1->hide();
}

void ToolboxCommand(int16_t index) {
  if (ObjInfo* toolbox = ObjInfo::Existing()) {
    toolbox->ToolboxCommand(index);
  } else if (index == kApplyFieldsCommand) {
    mapwin::ApplyChartSettings();
  }
}

}  // namespace toolbox
