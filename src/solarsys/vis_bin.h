// The visual binary window `VisBIN`: a pop-up list of the binaries of
// EPHEM/VIS_BIN.TXT, one display line each, opened by the toolbox's "Binary
// star" button. Picking a line plots that binary's orbit on the toolbox's
// orbit picture and writes its caption box; the window hides as soon as the
// user turns to another window, and a close request only hides it.
#pragma once

#include "core/single_window.h"

#include <QString>
#include <QWidget>

class QListWidget;

namespace solarsys {

class VisBIN : public QWidget, public core::SingleWindow<VisBIN> {
 public:
  explicit VisBIN(QWidget* parent = nullptr);
  ~VisBIN() override;

  // The window, created on first use; the window when it exists.
  using core::SingleWindow<VisBIN>::Instance;
  // Existing(): the window when it exists, else nullptr (core::SingleWindow).

  // The "Binary star" button: prepares the clipboard viewer's list, then
  // shows the list, loading the file while the list is empty.
  void BinaryStarButton();
  // Reads the file into the empty list, selects SelectedBinaryRow (which
  // plots it) and shows the window; a missing file gives the message and
  // leaves the list empty.
  void LoadVisualBinaries();
  // A pick of a list row: remembered and plotted.
  void PickRow(int row);

  QListWidget* List1 = nullptr;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The size and place the window takes on load and on each activation:
  // 600 x 400 pixels, where it covers least of the toolbox and the map.
  void PlaceWindow();
};

// Plots a display line on the toolbox's orbit picture and writes the
// caption into its caption box (a scratch surface when there is no toolbox).
void PlotOnToolbox(const QString& line);

// Centres the main chart on CurrentBinary with a field of 4 degrees, the
// star's place becoming the custom point. Does nothing for an empty record.
void CenterMapOnBinary();

// Registers CenterMapOnBinary, ListBinaryEphemeris and ShowVisualBinaries.
void RegisterVisualBinaryHooks();

}  // namespace solarsys
