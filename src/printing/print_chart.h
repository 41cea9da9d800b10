// The print dialog `PrintChart` ("Print chart"): the options of one printed
// chart (star limit, star size, field, declination grid step, a caption and
// the black-and-white switch) and its button "Print chart", which runs the
// print job. It is made once, shown without being modal (the map and the
// toolbox stay usable) and hidden, never destroyed, when closed; its boxes
// keep their values for the whole run.
//
// The dialog is also the owner that most secondary charts name: its
// "Planets and solar system bodies" box and its galaxies box act on them,
// and its "Force black and white (paper)" box on every printed chart. The
// dialog keeps those three in core::PrintChartBoxes, where the drawings'
// callers read them.
//
// The deep-sky boxes of the frame "Plot deep sky object up to these
// magnitudes" and the type boxes beside it crop the objects of a chart
// printed from this dialog, as the atlas window's boxes of the same names do
// on its pages (an empty box keeps what the chart's own rules keep; "GALCL"
// shows galaxy clusters); the dialog keeps them in core::PrintChartBoxes too.
// "magnitude delta", which no printed page reads, and "Contrast value
// factor" are shown and keep what is typed.
#pragma once

#include "core/single_window.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace printing {

class PrintChart final : public QDialog, public core::SingleWindow<PrintChart> {
 public:
  // The window, made on first use; Existing() (core::SingleWindow): the window
  // when it has been made, else nullptr.
  using core::SingleWindow<PrintChart>::Instance;
  ~PrintChart() override;

  // Shows the window without waiting (centred on the screen the first time)
  // and activates it.
  void ShowDialog();
  // What activation does: "Vertical zoom" takes the current field ("##0.0").
  void Activated();

  // Control arrays by the indexes the window gives them (unused indexes hold
  // nullptr).
  std::vector<QLineEdit*> Text1;
  std::vector<QCheckBox*> Check1;
  QLineEdit* Text2 = nullptr;
  QCheckBox* Check2 = nullptr;
  QPushButton* Command1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  // The three red notes.
  std::vector<QLabel*> Notes;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class core::SingleWindow<PrintChart>;
  PrintChart();
  // "Print chart": the job, then the window closes as its close box does.
  void PrintClicked();
  // A close request: hidden, PrintSession 0, the toolbox and the map shown.
  void CloseRequested();
};

// The indexes of the boxes that the job and the renderer read.
inline constexpr int kStarLimitBox = 0;
inline constexpr int kContrastBox = 1;
inline constexpr int kStarSizeBox = 2;
inline constexpr int kFieldBox = 4;
inline constexpr int kGalaxyBox = 6;
inline constexpr int kDecStepBox = 13;
inline constexpr int kSolarSystemCheck = 0;

// Registers the print dialog's hook (ShowPrintDialog), the preview's
// (ShowPrintPreview), the printer description's (ShowPrinterInfo) and the
// print settings' hooks. Start-up calls it once.
void RegisterPrintingHooks();

}  // namespace printing
