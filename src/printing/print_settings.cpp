/*
 * Turns the ticked size preset and the three slider positions in the toolbox's control store into
 * label texts, a picture size and the export fields of CurrentChartState. A preset click writes
 * the copy font and the sliders, and the labels are then worked out from the stored sliders. A
 * picture copy reads the same sliders later, through GetExportSize. Slider numbers 0, 1 and 2
 * stand for magnitude, star size and details throughout, so the control names, value labels and
 * switch cases must keep that order.
 */
#include "printing/print_settings.h"

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_view.h"
#include "viewer/chart_copies.h"

#include <QSize>

#include <algorithm>
#include <cstddef>

namespace printing {
namespace {

// The slider value of no magnitude offset, and the slider steps to a
// magnitude.
constexpr int kNoOffset = 150;
// A double, so that slider differences divide with a fraction: 165 gives (165 - 150) / 30 = 0.5,
// where whole numbers would give 0.
constexpr double kStepsPerMagnitude = 30;
// The brightest limit the magnitude label shows.
constexpr double kLimitCap = 15.5;

// The position of a row is the number in its Option9 control name, and row 7 must stay the
// "Screen" row that kScreenPreset points to. The values run in the order of the fields of
// ExportPreset: width, height, line width, magnitude, star size, details.
const std::array<ExportPreset, kExportPresetCount> kPresets = {{
    {1024, 724, 1, 150, 20, 0},
    {1536, 1086, 1, 165, 40, 1},
    {2048, 1448, 1, 180, 60, 1},
    {2560, 1810, 2, 195, 80, 2},
    {3072, 2172, 2, 210, 100, 2},
    {3584, 2534, 2, 225, 120, 3},
    {4096, 2896, 2, 240, 140, 3},
    {0, 0, 1, 150, 1, 0},  // "Screen": the map window's size
    {400, 400, 1, 150, 1, 0},
    {640, 480, 1, 150, 1, 0},
    {800, 600, 1, 150, 1, 0},
}};

// The order in which the presets are looked at.
constexpr std::array<int, kExportPresetCount> kSearchOrder = {7, 0, 1, 2, 3, 4, 5, 6, 8, 9, 10};

// The points of the automatic limit: field (degrees) and limit.
struct LimitPoint {
  double Field;
  double Limit;
};
constexpr std::array<LimitPoint, 6> kLimitPoints = {{
    {1.5, 15.5}, {4, 12.7}, {13, 10}, {75, 7}, {150, 5.5}, {203, 4.5}}};

QString PresetControl(int index) { return QStringLiteral("Option9(%1)").arg(index); }

// The value labels Label10(5), (6) and (7) of sliders 0, 1 and 2.
QString ValueLabel(int slider) { return QStringLiteral("Label10(%1)").arg(slider + 5); }

// The index is not checked, so callers must pass 0, 1 or 2.
const QString& SliderControl(int slider) {
  static const std::array<const QString*, 3> names = {&core::kPrintMagnitudeSlider, &core::kPrintStarSizeSlider,
                                                     &core::kPrintDetailSlider};
  return *names[static_cast<std::size_t>(slider)];
}

int Slider(int slider) { return core::ToolboxControls().Value(SliderControl(slider)); }

// The map window's size in pixels, when there is a map window.
std::optional<QSize> MapWindowSize() {
  if (const mapwin::MapView* view = mapwin::CurrentMapView()) return view->OuterSize();
  return std::nullopt;
}

}  // namespace

// An index out of range is moved to the nearest end: -1 gives row 0 and 20 gives row 10.
const ExportPreset& ExportPresetAt(int index) {
  return kPresets[static_cast<std::size_t>(std::clamp(index, 0, kExportPresetCount - 1))];
}

// The first option with a value other than 0 wins, so "Screen" is returned even if a second option
// is ticked as well.
std::optional<int> SelectedExportPreset() {
  const core::ToolboxControlStore& store = core::ToolboxControls();
  for (const int index : kSearchOrder) {
    if (store.Value(PresetControl(index)) != 0) return index;
  }
  return std::nullopt;
}

// Index 3 gives 7 + 4.5 = 11.5 and index 6 gives 16; "Screen", the presets after it and negative
// indexes take the map's size.
double ExportFontSize(int index, double mapFontSize) {
  return index >= 0 && index < kScreenPreset ? 7 + 1.5 * index : mapFontSize;
}

// Finds the first point whose field lies above the given one and interpolates from the point
// before it. A field of 8.5 falls between 4 and 13: 12.7 + 4.5 * (10 - 12.7) / 9 = 11.35. The
// points must stay sorted by rising field.
double AutomaticLimit(double field) {
  if (field < kLimitPoints.front().Field) return kLimitPoints.front().Limit;
  for (std::size_t i = 0; i + 1 < kLimitPoints.size(); ++i) {
    const LimitPoint& low = kLimitPoints[i];
    const LimitPoint& high = kLimitPoints[i + 1];
    if (field < high.Field) {
      return low.Limit + (field - low.Field) * (high.Limit - low.Limit) / (high.Field - low.Field);
    }
  }
  return kLimitPoints.back().Limit;
}

// The cap comes after the slider and the offset are added. At field 13 with slider 180 and no
// offset the label shows 10 + 1 = 11.0; at field 1 the sum of 16.5 is shown as 15.5.
QString MagnitudeLabelText(int slider, double field, double starLimitOffset) {
  const double limit = AutomaticLimit(field) + (slider - kNoOffset) / kStepsPerMagnitude + starLimitOffset;
  return core::StripBlanks(core::Format(std::min(limit, kLimitCap), u"#0.0"));
}

// Slider 0 shows 1.0 and slider 20 shows 1.5.
QString StarSizeLabelText(int slider) { return core::Format(slider / 40.0 + 1, u"#0.0"); }

QString DetailLabelText(int slider) { return core::Format(slider, u"0"); }

void UpdatePrintScales(int index) {
  QString text;
  switch (index) {
    case 0:
      text = MagnitudeLabelText(Slider(0), core::CurrentChartState.FieldOfView,
                                core::CurrentChartState.StarLimitOffset);
      break;
    case 1: text = StarSizeLabelText(Slider(1)); break;
    case 2: text = DetailLabelText(Slider(2)); break;
    default: return;
  }
  core::ToolboxControls().SetText(ValueLabel(index), text);
}

void ApplyExportSizePreset(int index) {
  platform::FontChoice font = viewer::CopyFont();
  font.Font.Size = ExportFontSize(index, core::CurrentChartState.ChartFontSize);
  viewer::SetCopyFont(font);
  // The font size follows the index passed in, while the sliders follow the option ticked in the
  // store. With none ticked the sliders keep their values.
  if (const std::optional<int> chosen = SelectedExportPreset()) {
    const ExportPreset& preset = ExportPresetAt(*chosen);
    core::ToolboxControlStore& store = core::ToolboxControls();
    store.SetValue(SliderControl(1), preset.StarSize);
    store.SetValue(SliderControl(0), preset.Magnitude);
    store.SetValue(SliderControl(2), preset.Details);
  }
  // Must come after the slider writes, because each label is computed from the value in the store.
  for (int slider = 0; slider < 3; ++slider) UpdatePrintScales(slider);
}

void GetExportSize(int& width, int& height) {
  core::ChartState& s = core::CurrentChartState;
  if (const std::optional<int> chosen = SelectedExportPreset()) {
    const ExportPreset& preset = ExportPresetAt(*chosen);
    // The "Screen" row holds 0 by 0, so its size is taken from the map window; without one, the
    // caller's width and height stay.
    if (*chosen == kScreenPreset) {
      if (const std::optional<QSize> size = MapWindowSize()) {
        width = size->width();
        height = size->height();
      }
    } else {
      width = preset.Width;
      height = preset.Height;
    }
    s.LineWidth = preset.LineWidth;
  }
  // Slider 150 gives 0 and 240 gives 3. These three fields are written even when no preset is
  // chosen.
  s.ExtraMagnitude = core::RoundToInt16((Slider(0) - kNoOffset) / kStepsPerMagnitude);
  s.StarScale = static_cast<float>(Slider(1));
  s.DsoLevel = static_cast<float>(Slider(2));
}

void RegisterPrintSettingsHooks() {
  core::AppHooks& h = core::Hooks();
  h.Printing.ApplyExportSizePreset = [](int index) { ApplyExportSizePreset(index); };
  h.Printing.RefreshPrintSliderCaptions = [] {
    for (int slider = 0; slider < 3; ++slider) UpdatePrintScales(slider);
  };
  // A picture copy asks before it sizes its canvas; with no preset chosen the
  // canvas keeps the map window's size.
  h.Printing.GetExportSize = [] {
    // Without a map window the picture starts at 400 by 400. Both values are set before the call
    // because GetExportSize may leave them untouched.
    const QSize map = MapWindowSize().value_or(QSize(400, 400));
    int width = map.width();
    int height = map.height();
    GetExportSize(width, height);
    return QSize(width, height);
  };
}

}  // namespace printing
