// The print frame's settings for printed charts and chart pictures: the three
// print sliders (limiting magnitude, star size, details) with their value
// labels and the eleven size presets of the clipboard picture.
// - ApplyExportSizePreset (a preset clicked, and "Screen" at the toolbox's
//   load) sets the export canvas's font size and the sliders from the preset;
// - UpdatePrintScales refreshes a slider's value label; the magnitude label
//   shows the limit a drawing of the current chart would use;
// - GetExportSize gives the picture size of the chosen preset and writes the
//   export fields of CurrentChartState from the sliders.
// The sliders and presets are read and written through the toolbox's control
// store, so the toolbox's own controls show every change.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace printing {

// The presets Option9(0..10); "Screen" is the one chosen at start.
inline constexpr int kExportPresetCount = 11;
inline constexpr int kScreenPreset = 7;

// A preset's picture size (0 by 0 for "Screen", whose size is the map
// window's), its line width and the slider values it sets.
struct ExportPreset {
  int Width = 0;
  int Height = 0;
  int16_t LineWidth = 1;
  int Magnitude = 150;
  int StarSize = 1;
  int Details = 0;
};
const ExportPreset& ExportPresetAt(int index);

// The preset that is chosen, looked for in the order 7, 0 .. 6, 8, 9, 10;
// none when no option of the group is ticked.
std::optional<int> SelectedExportPreset();

// The export canvas's font size for a preset: 7 + 1.5 x index for the pixel
// presets 0 .. 6, else the map window's font size.
double ExportFontSize(int index, double mapFontSize);

// The automatic limiting magnitude of a chart by its vertical field, degrees:
// linear between 15.5 at 1.5, 12.7 at 4, 10 at 13, 7 at 75, 5.5 at 150 and
// 4.5 at 203, each band closed below; 15.5 below 1.5 and 4.5 from 203 on.
double AutomaticLimit(double field);

// The value labels of the sliders.
QString MagnitudeLabelText(int slider, double field, double starLimitOffset);
QString StarSizeLabelText(int slider);
QString DetailLabelText(int slider);

// The click handler of the preset group.
void ApplyExportSizePreset(int index);
// Refreshes the value label of slider 0, 1 or 2; other indexes do nothing.
void UpdatePrintScales(int index);
// The chosen preset's size into width and height and its line width into the
// chart state (all three kept when no preset is chosen), then the chart
// state's ExtraMagnitude, StarScale and DsoLevel from the sliders.
void GetExportSize(int& width, int& height);

// Registers ApplyExportSizePreset, RefreshPrintSliderCaptions and
// GetExportSize in the application hooks.
void RegisterPrintSettingsHooks();

}  // namespace printing
