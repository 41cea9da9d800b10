// The hooks of the print dialog, preview and settings: core::Hooks().Printing,
// the entries that code on lower floors calls. Implemented by printing/
// (print_chart.cpp, print_settings.cpp), which registers them at start-up;
// tests register fakes. An empty hook does nothing (core::CallHook).
#pragma once

#include "core/hook_types.h"

#include <functional>

namespace core {

struct PrintingHooks {
  // Refreshes the captions of the print settings sliders.
  std::function<void()> RefreshPrintSliderCaptions;
  // The print frame's size preset Option9(index) chosen: the export canvas's
  // font and the three print sliders are set from the preset.
  std::function<void(int index)> ApplyExportSizePreset;
  // Printing: writes the printer's description into the print frame.
  std::function<void()> ShowPrinterInfo;
  // Shows the print dialog PrintChart without waiting for it.
  std::function<void()> ShowPrintDialog;
  // Shows a drawn preview picture in the preview window, at the top left of
  // the screen and sized to the picture, and waits until the user closes it.
  std::function<void(const QImage& picture)> ShowPrintPreview;
  // The pixel size of a bitmap export chosen in the print frame; it also sets
  // the export fields of CurrentChartState (LineWidth, ExtraMagnitude,
  // StarScale, DsoLevel) from the print sliders.
  std::function<QSize()> GetExportSize;
};

}  // namespace core
