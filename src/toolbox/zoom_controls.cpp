/*
 * Turns clicks and keys on the zoom strip, the zoom bar and the jump list into changes of the
 * chart state, which the map and sky view hooks then draw. core::HorizonViewActive tells the two
 * modes apart: -1 means the all-sky view is on. Handlers that lead back to the chart clear it
 * before they set a field or go to an object. A preset's caption is also its data: the field is
 * parsed back from the tab's text, so customising a caption changes both what the tab applies and
 * what the all-sky exit returns to.
 */
#include "toolbox/zoom_controls.h"

#include "astro/night_info.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_view.h"
#include "objects/go_to_target.h"
#include "platform/prompts.h"
#include "toolbox/map_fields.h"

#include <array>
#include <cmath>

namespace toolbox {

QString ZoomStripTip = kZoomTabTip;

namespace {

// The map shows a chart again: the all-sky view's caption (its keys and how
// to leave it) says nothing about a chart, so the map window takes its own
// caption again.
void LeaveAllSkyView() {
  // Only the caption depends on the flag. The field of view is left as it is, so setting a chart
  // field is up to the caller.
  if (core::HorizonViewActive == -1) {
    if (mapwin::MapView* view = mapwin::CurrentMapView()) view->SetCaption(QString());
  }
  core::HorizonViewActive = 0;
}

using core::kFieldBox;
using core::kJumpList;
using core::kMainInnerTabs;
using core::kMainTabs;
using core::kSolarTabs;
using core::kZoomTabStrip;

// The bodies of the jump list's first ten lines, a 9-character slot each.
const QString kBodySlots =
    QStringLiteral("Mercury  Venus    Mars     Jupiter  Saturn   Uranus   Neptune  Pluto    Sun      Moon     ");
constexpr int kBodySlotWidth = 9;
constexpr int kBodyLines = 10;
constexpr int kCometsLine = 10;
constexpr int kAsteroidsLine = 11;
constexpr int kSolarTabPage = 3;

// The reference tables of the jump list (lines 12..18): the help window's
// chapter and section.
struct HelpPlace {
  int Chapter;
  int Section;
};
constexpr int kFirstHelpLine = 12;
constexpr std::array<HelpPlace, 7> kHelpPlaces = {{{22, 0}, {22, 1}, {22, 3}, {28, 0}, {21, 1}, {21, 2}, {24, 0}}};

// The four horizon quarters: tab, direction button, azimuth.
struct Quarter {
  int Tab;
  core::SkyDirection Button;
  float Azimuth;
};
// Azimuth counts from the south here, positive towards the east, hence 180 for north and -90 for
// west.
constexpr std::array<Quarter, 4> kQuarters = {{{6, core::SkyDirection::North, 180},
                                               {7, core::SkyDirection::South, 0},
                                               {8, core::SkyDirection::East, 90},
                                               {9, core::SkyDirection::West, -90}}};
constexpr float kQuarterAltitude = 5;
constexpr int kDirectionButtons = 5;

using core::Controls;

using core::ShowToolbox;

void ShowField(float field) { Controls().SetText(kFieldBox, core::GeneralNumberText(field)); }

void SelectDirectionButton(core::SkyDirection direction) {
  const int button = core::IndexOf(direction);
  // The buttons are numbered from 1, unlike the tabs.
  for (int i = 1; i <= kDirectionButtons; ++i) {
    if (i != button) Controls().SetValue(core::ControlName(QStringLiteral("Option5"), i), 0);
  }
  Controls().SetValue(core::ControlName(QStringLiteral("Option5"), button), 1);
}

void FieldTab(int tab, int button) {
  ZoomStripTip = kZoomTabTip;
  LeaveAllSkyView();
  QStringList captions = ZoomTabCaptions();
  float v = core::ParseNumber(captions[tab]);
  if (button == 2) {
    const QString answer =
        platform::prompts()
            .Input(QStringLiteral("Enter the zoom level (deg) associated to the current tab\r\n(Allowed values are "
                                  "z>0.01 and z<120 deg)"),
                   QStringLiteral("Custom zoom levels"), core::GeneralNumberText(v))
            .value_or(QString());
    const float z = core::ParseNumber(answer);
    // Both bounds are excluded. An answer outside them leaves the caption alone, and the tab's
    // present field is applied as on a left click. Entering 15 on the 10 degree tab rewrites its
    // caption and makes the field 15.
    if (z > kCustomZoomAbove && z < kCustomZoomBelow) {
      captions[tab] = core::GeneralNumberText(z) + QStringLiteral("\u00BA ");
      Controls().SetLines(kZoomTabStrip, captions);
      // An unchanged level ends here: the caption is stored again, but no field is set and nothing
      // is redrawn.
      if (z == v) return;
      v = z;
    }
  }
  core::CurrentChartState.FieldOfView = v;
  ShowField(v);
  core::CallHook(core::Hooks().Map.RedrawMainChart, core::RedrawMode::Normal);
  Controls().SetValue(kMainTabs, 0);
  Controls().SetValue(kMainInnerTabs, 0);
  ShowToolbox();
}

void QuarterTab(const Quarter& quarter) {
  ZoomStripTip = kSkyViewTabTip;
  core::HorizonViewActive = -1;
  SelectDirectionButton(quarter.Button);
  core::HorizonAltitude = kQuarterAltitude;
  core::HorizonAzimuth = quarter.Azimuth;
  core::CallHook(core::Hooks().SkyView.PrepareMapForSkyView);
  // Both copies are taken after the hook has run and before the field becomes 150, so they hold
  // the field in force before the switch.
  core::SavedChartState = core::CurrentChartState;
  core::LastDrawnChartState = core::CurrentChartState;
  core::CurrentChartState.FieldOfView = kSkyViewField;
  ShowField(kSkyViewField);
  astro::ComputeNightInfo(astro::kNightInfoFull);
  core::CallHook(core::Hooks().SkyView.DrawHorizonView);
  ShowToolbox();
}

}  // namespace

QStringList DefaultZoomTabCaptions() {
  return {QStringLiteral("120\u00BA"), QStringLiteral("40\u00BA"), QStringLiteral("10\u00BA"),
          QStringLiteral("4\u00BA"),   QStringLiteral("1\u00BA"),  QStringLiteral("FS"),
          QStringLiteral("N"),         QStringLiteral("S"),        QStringLiteral("E"),
          QStringLiteral("W")};
}

QStringList ZoomTabCaptions() {
  QStringList captions = Controls().Lines(kZoomTabStrip);
  // Any count other than ten falls back to the defaults, so callers can index the result with any
  // tab from 0 to 9.
  if (captions.size() != kZoomTabCount) captions = DefaultZoomTabCaptions();
  return captions;
}

void AllSkyExit() {
  // Without this return, a go-to from an ordinary chart would replace its field with the selected
  // tab's.
  if (core::HorizonViewActive != -1) return;
  LeaveAllSkyView();
  const int tab = Controls().Value(kZoomTabStrip);
  // Stands for tabs 5 to 9 and for no selection; a field tab overrides it, so a caption of 10
  // degrees gives 10.
  float field = kDirectionTabField;
  if (tab >= 0 && tab <= kLastFieldTab) field = core::ParseNumber(ZoomTabCaptions()[tab]);
  // The full-sky tab's caption names no field: it takes the directions' 1
  // degree rather than a field of 0.
  if (!(field >= kCustomZoomAbove)) field = kDirectionTabField;
  core::CurrentChartState.FieldOfView = field;
  ShowField(field);
}

void ZoomTabMouseUp(int button) {
  // The store must already hold the pressed tab. The button matters for the field tabs alone, and
  // a value outside 0 to 9 does nothing.
  const int tab = Controls().Value(kZoomTabStrip);
  if (tab >= 0 && tab <= kLastFieldTab) {
    FieldTab(tab, button);
    return;
  }
  if (tab == kFullSkyTab) {
    SelectDirectionButton(core::SkyDirection::FullSky);
    core::CallHook(core::Hooks().SkyView.SetSkyViewDirection, core::SkyDirection::FullSky);
    ShowToolbox();
    return;
  }
  for (const Quarter& quarter : kQuarters) {
    if (quarter.Tab == tab) QuarterTab(quarter);
  }
}

// Each step multiplies the field by about 1.105: position 0 gives 1 degree, 23 about 9.97 and 50
// about 148.4.
double ZoomBarField(int position) { return std::exp(position / 10.0); }

// Dragging only previews the field in its box; FieldOfView is not touched until ZoomBarChange
// applies the text.
void ZoomBarScroll(int position) {
  core::CurrentChartState.DsoLevel = 0;
  Controls().SetText(kFieldBox, core::GeneralNumberText(ZoomBarField(position)));
}

void ZoomBarChange() {
  // Acts as if Enter were pressed in the field box, so it applies the text found there. While
  // RedrawEnabled is not -1, a change of the bar's value is ignored.
  if (core::CurrentChartState.RedrawEnabled == -1) ApplyMapField(kFieldBoxIndex, kEnterKey);
}

QStringList JumpListLines() {
  QStringList lines;
  for (int n = 0; n < kBodyLines; ++n) lines << core::StripBlanks(kBodySlots.mid(n * kBodySlotWidth, kBodySlotWidth));
  lines << QStringLiteral("Comets") << QStringLiteral("Asteroids") << QStringLiteral("Messier")
        << QStringLiteral("BestNGC") << QStringLiteral("H400") << QStringLiteral("CNames") << QStringLiteral("Stars")
        << QStringLiteral("Constels") << QStringLiteral("BestDBL");
  return lines;
}

void JumpListClick(int line) {
  // Comes before the line is examined, so even a help line or an unknown one ends the all-sky
  // view.
  AllSkyExit();
  if (line >= 0 && line < kBodyLines) {
    QString name = core::StripBlanks(kBodySlots.mid(line * kBodySlotWidth, kBodySlotWidth));
    core::CallHook(core::Hooks().Map.GoToObject, name);
    objects::SelectGoToTarget();
  } else if (line == kCometsLine || line == kAsteroidsLine) {
    Controls().SetValue(kMainTabs, kSolarTabPage);
    Controls().SetValue(kSolarTabs, line == kCometsLine ? 1 : 2);
    Controls().SetText(kJumpList, QString());
    ShowToolbox();
  } else if (line >= kFirstHelpLine && line < kFirstHelpLine + static_cast<int>(kHelpPlaces.size())) {
    const HelpPlace& place = kHelpPlaces[static_cast<std::size_t>(line - kFirstHelpLine)];
    core::CallHook(core::Hooks().Help.ShowHelpSection, place.Chapter, place.Section);
    Controls().SetText(kJumpList, QString());
  }
}

void JumpListKey(int keyCode) {
  if (keyCode != kEnterKey) return;
  AllSkyExit();
  const QString typed = Controls().Text(kJumpList);
  // With nothing typed, the name box keeps its text and the go-to runs on that.
  if (!typed.isEmpty()) {
    Controls().SetText(core::kNameBox, typed);
    Controls().SetText(kJumpList, QString());
  }
  GoToNameBox();
}

}  // namespace toolbox
