#include "mapwin/map_keys.h"

#include "mapwin/chart_centre.h"

#include "astro/angles.h"
#include "catalog/active_object.h"
#include "catalog/index_search.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_tools.h"
#include "platform/attention_window.h"
#include "platform/clipboard.h"
#include "platform/paths.h"
#include "platform/shift_state.h"

#include <QKeyEvent>
#include <QtCore/qnamespace.h>

#include <algorithm>
#include <cmath>

namespace mapwin {

std::array<int16_t, 3> LastKeyCodes{};

namespace {

using core::kAutoHorizonCheck;
using core::kCentreDecBox;
using core::kCentreRaBox;
using core::kFieldBox;
using core::kJumpList;
using core::kLimitBox;
using core::kLimitOffsetBox;
using core::kMainInnerTabs;
using core::kMainTabs;
using core::kNameBox;
using core::kNavigatorOption;
using core::kObjectListOption;
using core::kSkyAltitudeBar;
using core::kSkyAzimuthBar;
using core::kSkyClockEnabled;

constexpr int kPresetSlotWidth = 4;
constexpr float kLargestStarLimit = 13.5f;
constexpr float kStarLimitStep = 0.5f;
constexpr float kChartAzimuthStep = 10.0f;
constexpr float kChartAltitudeStep = 10.0f;
constexpr float kAltitudeBarLimit = 40.0f;
constexpr float kSkyAzimuthStep = 45.0f;
constexpr float kSkyAltitudeStep = 15.0f;
constexpr float kSkyHighest = 65.0f;
constexpr float kSkyLowest = -30.0f;

using core::Controls;

using core::ShowToolbox;

void ToolboxToMainPages() {
  Controls().SetValue(kMainTabs, 0);
  Controls().SetValue(kMainInnerTabs, 0);
}

// The classic number text without its leading blank (0.5 gives ".5").
QString ClassicText(float value) { return core::ClassicNumberText(value).trimmed(); }

void AllSkyKey(int16_t keyCode) {
  float azimuthStep = 0;
  float altitudeStep = 0;
  switch (keyCode) {
    case kKeyLeft: azimuthStep = kSkyAzimuthStep; break;
    case kKeyRight: azimuthStep = -kSkyAzimuthStep; break;
    case kKeyDown: altitudeStep = kSkyAltitudeStep; break;
    case kKeyUp: altitudeStep = -kSkyAltitudeStep; break;
    case kKeyPadPlus:
    case kKeyPadMinus:
      Controls().SetValue(kSkyClockEnabled, 0);
      Controls().SetValue(kAutoHorizonCheck, 0);
      core::CallHook(core::Hooks().ToolboxPanels.IncreaseTime, keyCode == kKeyPadPlus ? 1.0 : -1.0);
      break;
    case kKeyN:
    case kKeyPadPoint:
      core::CallHook(core::Hooks().ToolboxWindow.ToolboxCommand, core::ToolboxCommandId::TimeNow);
      break;
    default: break;
  }
  core::HorizonAltitude = std::clamp(core::HorizonAltitude + altitudeStep, kSkyLowest, kSkyHighest);
  float azimuth = core::HorizonAzimuth + azimuthStep;
  core::HorizonAzimuth = astro::NormalizeAngle(azimuth, 1);
  core::CallHook(core::Hooks().SkyView.DrawHorizonView);
  if (MapToolHost* host = CurrentMapToolHost()) host->SetPointer(MapPointer::Normal);
  ShowToolbox();
}

// The arrow keys with a field of 150 degrees or more turn the all-sky
// direction through the toolbox's scroll bars. A value outside a bar's range
// is brought into it: the azimuth into 0..360, the altitude to +-40.
void ChartArrowTurnsSky(int16_t keyCode) {
  if (keyCode == kKeyLeft || keyCode == kKeyRight) {
    float azimuth = core::HorizonAzimuth + (keyCode == kKeyLeft ? kChartAzimuthStep : -kChartAzimuthStep);
    azimuth = astro::NormalizeAngle(azimuth, 1);
    const int bar = static_cast<int>(std::lround(azimuth));
    Controls().SetValue(kSkyAzimuthBar, bar);
    core::HorizonAzimuth = static_cast<float>(bar);
  } else {
    const float altitude =
        std::clamp(core::HorizonAltitude + (keyCode == kKeyDown ? kChartAltitudeStep : -kChartAltitudeStep),
                   -kAltitudeBarLimit, kAltitudeBarLimit);
    const int bar = static_cast<int>(std::lround(altitude));
    Controls().SetValue(kSkyAltitudeBar, bar);
    core::HorizonAltitude = static_cast<float>(bar);
  }
  core::CallHook(core::Hooks().SkyView.DrawHorizonView);
  ShowToolbox();
}

// Pans by half the field. The right ascension wraps into 0..24 hours and the
// declination stops at the poles; the new centre is the custom point.
void Pan(int16_t keyCode) {
  const core::ChartState& s = core::CurrentChartState;
  float ra = s.CentreRA;
  float dec = s.CentreDec;
  if (keyCode == kKeyLeft || keyCode == kKeyRight) {
    ra += keyCode == kKeyLeft ? s.FieldOfView / 30 : -s.FieldOfView / 30;
    astro::NormalizeAngle(ra, 2);
  } else {
    dec = std::clamp(dec + (keyCode == kKeyUp ? s.FieldOfView / 2 : -s.FieldOfView / 2), -90.0f, 90.0f);
  }
  MoveChartCentre(ra, dec);
  RedrawMainChart();
}

void AddToObservingList() {
  // The active object's position texts as they stand.
  const QString line = catalog::ObservingListLine(catalog::DescribeActiveObjectForList(catalog::ActiveObject));
  core::CallHook(core::Hooks().Planner.AppendObservingList, QStringList{line});
  ShowToolbox();
  ToolboxToMainPages();
  ShowToolbox();
}

void ToggleListOrInset() {
  MapToolHost* host = CurrentMapToolHost();
  if (host == nullptr) return;
  if (Controls().Value(kObjectListOption) != 0) {
    host->SetObjectListVisible(!host->ObjectListVisible());
  } else if (Controls().Value(kNavigatorOption) != 0) {
    if (!host->InsetVisible()) {
      host->SetInsetVisible(true);
      RedrawMainChart(core::RedrawMode::InsetShown);
    } else {
      host->SetInsetVisible(false);
    }
  }
}

void HideCardAndCross() {
  MapOverlays& overlays = Tools().Overlays;
  overlays.Label2Visible = false;
  overlays.LineX.Visible = false;
  overlays.LineY.Visible = false;
  if (MapToolHost* host = CurrentMapToolHost()) host->OverlaysChanged();
}

// Keypad + and -: half a magnitude up or down, within 0 and 13.5, and the
// map drawn again where it is. An automatic limit steps from the limit the
// map was drawn with, the LM the user sees: from 0 a step would take the map
// to 0.5 and lose almost every star. A drawing with the field circles puts
// the limit back to automatic each time, so this is the usual case.
// The toolbox's boxes are not applied again: their go-to would centre a
// planet anew and set its limit back to automatic, and a name box that no
// longer names the active object would change it.
// The smallest fields are drawn to 15.5, above the keys' bound: there +
// leaves the limit as it is rather than lower it, and - never raises one.
void StepStarLimit(bool up) {
  core::ChartState& s = core::CurrentChartState;
  const float from = s.StarLimit == 0 ? s.StarLimitUsed : s.StarLimit;
  const float to = std::clamp(from + (up ? kStarLimitStep : -kStarLimitStep), 0.0f, kLargestStarLimit);
  if (up ? to < from : to > from) return;
  s.StarLimit = to;
  Controls().SetText(kLimitBox, ClassicText(s.StarLimit));
  RedrawMainChart();
}

bool ToolboxEnabled() { return !core::Hooks().ToolboxWindow.ToolboxEnabled || core::Hooks().ToolboxWindow.ToolboxEnabled(); }

}  // namespace

void ResetMapKeys() { LastKeyCodes = {}; }

void MapKeyCommand(int16_t& keyCode, int16_t& /*shift*/) {
  core::ChartState& s = core::CurrentChartState;
  if (core::ToolboxPlacing == -1) return;
  if (core::HorizonViewActive == -1) {
    AllSkyKey(keyCode);
    return;
  }
  MapToolHost* host = CurrentMapToolHost();
  const bool mapEnabled = host == nullptr || host->Enabled();
  // A window that disabled the map or the toolbox wants the user: it comes
  // forward instead.
  if (!ToolboxEnabled() || !mapEnabled) {
    platform::BringAttentionWindowForward();
    return;
  }
  LastKeyCodes[2] = LastKeyCodes[1];
  LastKeyCodes[1] = keyCode;
  HideCardAndCross();
  const bool arrow = keyCode >= kKeyLeft && keyCode <= kKeyDown;
  if (!arrow) Controls().SetValue(kMainTabs, 0);

  if (keyCode >= kKeyDigit1 && keyCode <= kKeyDigit8) {
    Controls().SetValue(kMainTabs, keyCode - kKeyDigit1);
    ShowToolbox();
  } else if (arrow) {
    if (s.FieldOfView >= kLargestChartField) {
      ChartArrowTurnsSky(keyCode);
    } else {
      Pan(keyCode);
    }
  } else if (keyCode == kKeyEscape || keyCode == kKeySpace) {
    core::CallHook(core::Hooks().Viewer.ShowViewer, false);
    Tools().Overlays.Label2Visible = false;
    ToolboxToMainPages();
    // Shown first (it may be out of sight): the jump list's focus then makes
    // the shown toolbox the active window.
    ShowToolbox();
    core::CallHook(core::Hooks().ToolboxWindow.FocusToolboxControl, kJumpList);
  } else if (keyCode == kKeyPadPlus || keyCode == kKeyPadMinus) {
    StepStarLimit(keyCode == kKeyPadPlus);
  } else if (keyCode == kKeyJ) {
    core::CallHook(core::Hooks().ToolboxWindow.HideToolboxSplash);
    if (ToolboxEnabled()) {
      core::CallHook(core::Hooks().Viewer.ShowViewer, false);
      ShowToolbox();
      Controls().SetValue(kMainTabs, 0);
      Controls().SetValue(kMainInnerTabs, 1);
      core::CallHook(core::Hooks().ToolboxWindow.FocusToolboxControl, kNameBox);
      Controls().SetText(kNameBox, QString());
    }
  } else if (keyCode >= kKeyF1 && keyCode <= kKeyF10) {
    const int slot = keyCode - kKeyF1;
    s.FieldOfView = core::ParseNumber(kZoomPresets.mid(slot * kPresetSlotWidth, kPresetSlotWidth));
    Controls().SetText(kFieldBox, ClassicText(s.FieldOfView));
    Controls().SetText(kLimitBox, QStringLiteral("0"));
    s.StarLimit = 0;
    s.DsoLevel = 0;
    ApplyChartSettings();
  } else if (keyCode == kKeyF11 || keyCode == kKeyF12) {
    // The observation help file at its start, in the help reader's own window.
    core::CallHook(core::Hooks().Help.OpenObservationHelp,
                   platform::ResolvePath(s.RootFolder, QString::fromLatin1(core::kObservationHelpFile)), QString());
  } else if (keyCode == kKeyN || keyCode == kKeyP) {
    core::CallHook(core::Hooks().Selection.SelectChartObject, keyCode == kKeyN ? core::PickMode::NextCandidate : core::PickMode::PreviousCandidate);
    s.ObjectCycling = -1;
  } else if (keyCode == kKeyA) {
    AddToObservingList();
  } else if (keyCode == kKeyF || keyCode == kKeyEnter) {
    ToggleListOrInset();
  } else if (keyCode == kKeyC) {
    if (LastKeyCodes[2] == kKeyShift) {
      platform::clipboard().SetImage(host != nullptr ? host->BackgroundPicture() : QImage());
    }
  } else if (keyCode == kKeyV) {
    core::CallHook(core::Hooks().ToolboxWindow.ToolboxCommand, core::ToolboxCommandId::Visibility);
  } else if (keyCode == kKeyPlus || keyCode == kKeyMinus) {
    s.StarLimitOffset =
        core::ParseNumber(Controls().Text(kLimitOffsetBox)) + (keyCode == kKeyPlus ? kStarLimitStep : -kStarLimitStep);
    Controls().SetText(kLimitOffsetBox, ClassicText(s.StarLimitOffset));
    RedrawMainChart();
  }
}

}  // namespace mapwin

namespace mapwin {

int16_t VirtualKeyCode(int qtKey, bool keypad, quint32 scanCode) {
  constexpr int16_t kKeyDigit0 = 48;
  constexpr int16_t kKeyPadDigit0 = 96;
  // The X key codes of the main keyboard's number row (the evdev key numbers
  // plus 8): "1" to "9", then "0".
  constexpr quint32 kNumberRowOne = 10;
  constexpr quint32 kNumberRowZero = 19;
  // The two keys right of the number row: "-" and "=" on a US keyboard.
  constexpr quint32 kMinusKey = 20;
  constexpr quint32 kEqualsKey = 21;
  if (qtKey == 0) return 0;
  // The keys right of the number row by the physical key too: they step the
  // star limit's offset on every layout, also where they type ")" and "="
  // (French) or "ß" and an accent (German).
  if (!keypad && scanCode == kMinusKey) return kKeyMinus;
  if (!keypad && scanCode == kEqualsKey) return kKeyPlus;
  // The number row by the physical key, whatever the layout types on it: on
  // a French keyboard the "1" key types "&" and is still the key 1. A "+" or
  // "-" typed on it (the French "6" key types "-") keeps its sign.
  const bool typedSign = qtKey == Qt::Key_Plus || qtKey == Qt::Key_Minus;
  if (!keypad && !typedSign && scanCode >= kNumberRowOne && scanCode <= kNumberRowZero) {
    return scanCode == kNumberRowZero ? kKeyDigit0 : static_cast<int16_t>(kKeyDigit1 + (scanCode - kNumberRowOne));
  }
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
    return static_cast<int16_t>((keypad ? kKeyPadDigit0 : kKeyDigit0) + (qtKey - Qt::Key_0));
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<int16_t>(kKeyA + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<int16_t>(kKeyF1 + (qtKey - Qt::Key_F1));
  // Keys whose code depends on the keypad flag.
  switch (qtKey) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: return keypad ? kKeyPadPlus : kKeyPlus;
    case Qt::Key_Minus: return keypad ? kKeyPadMinus : kKeyMinus;
    case Qt::Key_Period:
    case Qt::Key_Comma:
    case Qt::Key_Delete:
      if (keypad) return kKeyPadPoint;
      break;
    case Qt::Key_Asterisk:
      if (keypad) return kKeyPadTimes;
      break;
    case Qt::Key_Slash:
      if (keypad) return kKeyPadDivide;
      break;
    default: break;
  }
  // The other keys by the key they are on (the other signs of the main
  // keyboard by the key that carries them on a US keyboard: ":" is on ";").
  // A sign of the US number row ("!", "&", "(") has the digit's code only
  // through that row's key above: typed by another key, or with no key
  // known, it is any other key.
  struct KeyCode {
    int QtKey;
    int16_t Code;
  };
  static constexpr KeyCode kCodes[] = {
      {Qt::Key_Backspace, kKeyBackspace},
      {Qt::Key_Clear, kKeyClear},
      {Qt::Key_Return, kKeyEnter},
      {Qt::Key_Enter, kKeyEnter},
      {Qt::Key_Shift, kKeyShift},
      {Qt::Key_Control, kKeyCtrl},
      {Qt::Key_Alt, kKeyAlt},
      {Qt::Key_AltGr, kKeyAlt},
      {Qt::Key_Meta, kKeyAlt},
      {Qt::Key_Pause, kKeyPause},
      {Qt::Key_CapsLock, kKeyCapsLock},
      {Qt::Key_Escape, kKeyEscape},
      {Qt::Key_Space, kKeySpace},
      {Qt::Key_PageUp, kKeyPageUp},
      {Qt::Key_PageDown, kKeyPageDown},
      {Qt::Key_End, kKeyEnd},
      {Qt::Key_Home, kKeyHome},
      {Qt::Key_Left, kKeyLeft},
      {Qt::Key_Up, kKeyUp},
      {Qt::Key_Right, kKeyRight},
      {Qt::Key_Down, kKeyDown},
      {Qt::Key_Print, kKeyPrintScreen},
      {Qt::Key_Insert, kKeyInsert},
      {Qt::Key_Delete, kKeyDelete},
      {Qt::Key_Help, kKeyHelp},
      {Qt::Key_Super_L, kKeyLeftWindows},
      {Qt::Key_Super_R, kKeyRightWindows},
      {Qt::Key_Menu, kKeyMenu},
      {Qt::Key_NumLock, kKeyNumLock},
      {Qt::Key_ScrollLock, kKeyScrollLock},
      {Qt::Key_Semicolon, kKeySemicolon},
      {Qt::Key_Colon, kKeySemicolon},
      {Qt::Key_Comma, kKeyComma},
      {Qt::Key_Less, kKeyComma},
      {Qt::Key_Underscore, kKeyMinus},
      {Qt::Key_Period, kKeyPeriod},
      {Qt::Key_Greater, kKeyPeriod},
      {Qt::Key_Slash, kKeySlash},
      {Qt::Key_Question, kKeySlash},
      {Qt::Key_QuoteLeft, kKeyBackquote},
      {Qt::Key_AsciiTilde, kKeyBackquote},
      {Qt::Key_BracketLeft, kKeyOpenBracket},
      {Qt::Key_BraceLeft, kKeyOpenBracket},
      {Qt::Key_Backslash, kKeyBackslash},
      {Qt::Key_Bar, kKeyBackslash},
      {Qt::Key_BracketRight, kKeyCloseBracket},
      {Qt::Key_BraceRight, kKeyCloseBracket},
      {Qt::Key_Apostrophe, kKeyQuote},
      {Qt::Key_QuoteDbl, kKeyQuote},
  };
  for (const KeyCode& k : kCodes) {
    if (k.QtKey == qtKey) return k.Code;
  }
  // Tab moves the focus between controls, as in every window.
  if (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab) return 0;
  return kKeyOther;
}

int16_t VirtualKeyCode(const QKeyEvent& event) {
  return VirtualKeyCode(event.key(), (event.modifiers() & Qt::KeypadModifier) != 0, event.nativeScanCode());
}

bool MapKeyEvent(const QKeyEvent& event) {
  int16_t code = VirtualKeyCode(event);
  if (code == 0) return false;
  int16_t shift = platform::ShiftState(event.modifiers());
  MapKeyCommand(code, shift);
  return true;
}

}  // namespace mapwin
