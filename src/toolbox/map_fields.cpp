#include "toolbox/map_fields.h"

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/chart_projection.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/toolbox_controls.h"
#include "core/typed_boxes.h"
#include "mapwin/chart_centre.h"
#include "mapwin/map_tools.h"
#include "objects/go_to_target.h"
#include "toolbox/go_to_name.h"
#include "toolbox/zoom_controls.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace toolbox {

namespace {

using core::Controls;

QString Box(int index) { return core::ControlName(core::kMapBoxes, index); }
QString DisplayBox(int index) { return core::ControlName(core::kDisplayChecks, index); }
QString ModeButton(core::ViewerMode mode) { return core::ControlName(QStringLiteral("Option7"), core::IndexOf(mode)); }

constexpr int kViewerCheck = 4;
constexpr int kDockedCheck = 7;
constexpr int kCirclesCheck = 9;
constexpr int kZenithCheck = 18;
constexpr int kFullCircle = 1;    // NormalizeAngle mode: degrees into 0..360

bool Ticked(const QString& control) { return Controls().Value(control) != 0; }

using core::ApplyToolboxFields;

void ShowViewer(core::ViewerOption option) {
  core::CallHook(core::Hooks().Viewer.ShowObjectViewer, option, QString());
}

using core::ShowToolbox;

void ShowMap() {
  core::CallHook(core::Hooks().Program.ShowMapWindow, true);
  core::CurrentChartState.LayoutReady = -1;
}

void ShowMainTabs() {
  Controls().SetValue(core::kMainTabs, 0);
  Controls().SetValue(core::kMainInnerTabs, 0);
}

// A typed coordinate split into its whole part, minutes and seconds: no
// blank splits the number, one blank gives whole part and minutes, two
// blanks whole part, minutes and seconds (core::SplitTypedCoordinate cuts
// the text, as its check does).
struct TypedParts {
  double Whole = 0;
  double Minutes = 0;
  double Seconds = 0;
  bool Blank = false;
};

TypedParts SplitTyped(const QString& s) {
  const core::TypedCoordinateParts texts = core::SplitTypedCoordinate(s);
  TypedParts p;
  p.Blank = texts.Blank;
  if (!p.Blank) {
    astro::SplitSexagesimal(core::LenientNumber(s), p.Whole, p.Minutes, p.Seconds);
    return p;
  }
  p.Whole = core::LenientNumber(texts.Whole);
  p.Minutes = core::LenientNumber(texts.Minutes);
  p.Seconds = core::LenientNumber(texts.Seconds);
  return p;
}

// Minutes in a picture; a text that reads 60 or more gives up whole units to
// the unit above, which is counted in `carried`. Whole hours of minutes are
// taken off at once, so that a typed value of any size ends the carrying; the
// loop below then only meets minutes that round up to 60.
QString CarriedMinutes(double minutes, QStringView picture, double& carried) {
  carried = 0;
  if (minutes >= 60 && std::isfinite(minutes)) {
    const double rest = std::fmod(minutes, 60.0);
    carried = std::round((minutes - rest) / 60);
    minutes = rest;
  }
  QString text = core::Format(minutes, picture);
  while (core::LenientNumber(text) >= 60) {
    // What rounded up to 60 shows 0, never "-00".
    minutes = std::max(0.0, minutes - 60);
    ++carried;
    text = core::Format(minutes, picture);
  }
  return text;
}

}  // namespace

QString NormalizeTypedRa(const QString& typed) {
  const TypedParts p = SplitTyped(typed.trimmed());
  double carried = 0;
  const QString minutes = CarriedMinutes(p.Minutes + p.Seconds / 60, u"00.0", carried);
  double hours = p.Whole;
  if (carried > 0) {
    // Whole days of carried hours change nothing on the sky.
    carried = std::fmod(carried, 24.0);
    hours += hours < 0 ? -carried : carried;
    // Carried hours wrap around the day.
    if (hours >= 24) hours = std::fmod(hours, 24.0);
  }
  return core::Format(hours, u"00") + QLatin1Char(' ') + minutes;
}

QString NormalizeTypedDec(const QString& typed) {
  const QString s = typed.trimmed();
  const double v = core::LenientNumber(s);
  TypedParts p = SplitTyped(s);
  if (!p.Blank) {
    astro::SplitSexagesimal(std::fabs(v), p.Whole, p.Minutes, p.Seconds);
  }
  double carried = 0;
  const QString minutes = CarriedMinutes(p.Minutes + p.Seconds / 60, u"00", carried);
  const double degrees = std::fabs(p.Whole) + carried;
  return (v < 0 ? QStringLiteral("-") : QStringLiteral("+")) + core::Format(degrees, u"00") + QLatin1Char(' ') +
         minutes;
}

void SelectViewerMode(core::ViewerMode mode, bool always) {
  const bool wasSelected = Ticked(ModeButton(mode));
  for (core::ViewerMode other : {core::ViewerMode::Picture, core::ViewerMode::Map, core::ViewerMode::Finder}) {
    if (other != mode) Controls().SetValue(ModeButton(other), 0);
  }
  Controls().SetValue(ModeButton(mode), 1);
  if (wasSelected && !always) return;
  core::CallHook(core::Hooks().ToolboxWindow.ViewerModeClick, mode);
}

void ShowNamedObject() {
  // A name that named nothing leaves the active object and all that shows
  // it as they were; the Object box names it again, so that the next apply
  // of the map boxes (a field key, Enter in the field box) stays with it.
  if (objects::GoToFoundNothing) {
    Controls().SetText(Box(kNameBoxIndex), mapwin::ActiveObjectBoxName());
    return;
  }
  // The object named becomes active, with the viewer docked or not, while
  // the objects of the main chart are the ones to pick from (the viewer's
  // overlay collects its own).
  objects::SelectGoToTarget();
  // The header line shows the object now active.
  ShowActiveObjectTitle();
  if (!Ticked(DisplayBox(kViewerCheck))) return;
  SelectViewerMode(core::ViewerMode::Picture);
  ShowViewer(core::ViewerOption::DefaultView);
  if (Ticked(DisplayBox(kDockedCheck))) ShowMainTabs();
}

void ShowActiveObjectTitle() { mapwin::ShowActiveObjectTitle(); }

void GoToNameBox() {
  ApplyToolboxFields();
  ShowMap();
  ShowToolbox();
  ShowNamedObject();
}

void ApplyMapField(int index, int keyCode) {
  if (keyCode != kEnterKey || index < 0 || index >= kMapFieldCount || index == kViewerZoomBoxIndex) return;
  core::ToolboxControlStore& c = Controls();
  if (index == kCentreRaBoxIndex || index == kCentreDecBoxIndex) {
    // Both boxes are applied: a text either refuses leaves every box as
    // typed and the map where it is.
    if (!core::AcceptCentreBoxes(c.Text(Box(kCentreRaBoxIndex)), c.Text(Box(kCentreDecBoxIndex)))) return;
    c.SetText(Box(kNameBoxIndex), kTypedPositionName);
    c.SetText(Box(kCentreRaBoxIndex), NormalizeTypedRa(c.Text(Box(kCentreRaBoxIndex))));
    c.SetText(Box(kCentreDecBoxIndex), NormalizeTypedDec(c.Text(Box(kCentreDecBoxIndex))));
    ApplyToolboxFields();
  } else if (index == kNameBoxIndex) {
    GoToNameBox();
  } else if (index >= kFieldBoxIndex && index <= kViewerFieldBoxIndex) {
    ApplyToolboxFields();
    ShowMap();
    ShowToolbox();
    if (index == kViewerFieldBoxIndex) {
      const float field = core::ParseNumber(c.Text(Box(kViewerFieldBoxIndex)));
      if (Ticked(ModeButton(core::ViewerMode::Map))) {
        core::MapViewField = field;
        SelectViewerMode(core::ViewerMode::Map, true);
      } else if (Ticked(ModeButton(core::ViewerMode::Finder))) {
        core::FindViewField = field;
        SelectViewerMode(core::ViewerMode::Finder, true);
      }
    }
  } else if (index == kViewerPanXBoxIndex || index == kViewerPanYBoxIndex) {
    core::CallHook(core::Hooks().Viewer.ApplyViewerPan, index == kViewerPanXBoxIndex ? core::PanAxis::Horizontal : core::PanAxis::Vertical);
    ShowViewer(core::ViewerOption::Refresh);
  } else if (index == kRotationBoxIndex) {
    // The display box's own handling runs when the window shows the change.
    if (Ticked(DisplayBox(kZenithCheck))) c.SetValue(DisplayBox(kZenithCheck), 0);
    const float r16 = core::ParseNumber(c.Text(Box(kRotationBoxIndex)));
    const float r17 = core::ParseNumber(c.Text(Box(kZenithAngleBoxIndex)));
    float angle = r16 + r17;
    astro::NormalizeAngle(angle, kFullCircle);
    c.SetText(Box(kZenithAngleBoxIndex), core::Format(angle, u"##0"));
    core::CurrentChartState.MapRotation = r16;
    ApplyToolboxFields();
  } else {
    ApplyToolboxFields();
  }
  c.SetValue(core::kMainTabs, 0);
}

void ViewerMapClick(int button, float x, float y) {
  if (button != 1) return;
  if (!Ticked(ModeButton(core::ViewerMode::Map)) && !Ticked(ModeButton(core::ViewerMode::Finder))) return;
  CentreMapOnChartPoint(x, y, core::DetailChartState);
}

void CentreMapOnChartPoint(float x, float y, const core::ChartState& drawn) {
  float ra = 0;
  float dec = 0;
  astro::ChartToEquatorial(x, y, ra, dec, drawn);
  AllSkyExit();
  mapwin::MoveChartCentre(ra, dec);
  // A short pause before the redraw; the toolbox stays responsive meanwhile.
  QTimer::singleShot(kViewerClickPauseMs, [ra, dec] {
    core::CallHook(core::Hooks().Map.RedrawMainChart, core::RedrawMode::Normal);
    core::CallHook(core::Hooks().Viewer.RenderMapView, ra, dec);
  });
}

void ViewerZoomChanged() {
  core::MapViewField = 0.5f;
  core::FindViewField = 30;
  ShowViewer(core::ViewerOption::Refresh);
}

void ViewerModeListClick(int line) {
  if (line >= 0 && line < kViewerModeLines) {
    const bool enable = line != kViewerModeLines - 1;
    Controls().SetValue(DisplayBox(kViewerCheck), enable ? 1 : 0);
    if (enable) {
      // The lines past the three modes ("Pic/Data", "Data") select "Pic".
      const bool modeLine = line <= core::IndexOf(core::ViewerMode::Finder);
      SelectViewerMode(modeLine ? static_cast<core::ViewerMode>(line) : core::ViewerMode::Picture);
      if (!modeLine) ShowViewer(core::ViewerOption::Refresh);
    }
  }
  ShowToolbox();
}

void InfoBoxKey(int index, int& keyCode, const QString& typed, const QString& boxText) {
  core::ToolboxControlStore& c = Controls();
  if (Ticked(DisplayBox(kCirclesCheck)) && keyCode == kEnterKey && (index == 0 || index == 1)) {
    c.SetText(Box(kNameBoxIndex), boxText.trimmed());
    ApplyToolboxFields();
    if (Ticked(DisplayBox(kViewerCheck))) ShowViewer(core::ViewerOption::DefaultView);
    ShowMap();
    return;
  }
  c.SetValue(core::kMainTabs, 0);
  core::CallHook(core::Hooks().ToolboxWindow.FocusToolboxControl, Box(kNameBoxIndex));
  c.SetText(Box(kNameBoxIndex), typed);
  keyCode = 0;
}

void RegisterMapFieldHooks() { core::Hooks().ToolboxPanels.ApplyMapField = ApplyMapField; }

}  // namespace toolbox
