// The ephemeris list window `efemlist`: the ephemeris table and the Moon's
// phases in a fixed-pitch list that fills the window, shown modally. A right
// click on the list copies every line to the clipboard and offers to save
// the lines as a text file (core::CopyAndSaveReport); the window stays open.
// Closing it shows the toolbox again.
//
// The ephemeris panel's buttons reach EphemerisTableCommand through the hook
// of the same name: it builds the table with progress on the panel's strip
// and shows it here.
#pragma once

#include "core/commands.h"
#include "core/single_window.h"
#include "timeplots/ephemeris_table.h"

#include <QDialog>
#include <QSize>

class QListWidget;

namespace timeplots {

class efemlist : public QDialog, public core::SingleWindow<efemlist> {
 public:
  explicit efemlist(QWidget* parent = nullptr);

  // The program's window, created on first use.
  using core::SingleWindow<efemlist>::Instance;
  // Existing(): the window when it exists, else nullptr (core::SingleWindow).

  // Fills the list with the table's lines, selects its line, takes the
  // caption; does not show the window.
  void Fill(const TableLines& table, const QString& caption);
  // Fills the list and shows the window modally.
  void ShowTable(const TableLines& table, const QString& caption);
  // A mouse button released on the list: the right one (2) copies and
  // offers the save; the others do nothing.
  void ListButtonReleased(Qt::MouseButton button);

  QListWidget* List1 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The window's size minus the list's, measured when the window loads.
  QSize margins_;
};

// Whether a table is being built (a second press of a panel button is then
// ignored).
bool EphemerisTableBusy();

// The panel's buttons: MoonPhases runs MoonPhasesTable, Ephemerides
// MakeEphemerisTable with the panel's ticks and span and the program's
// constellation limits; the table is shown modally in efemlist. Progress
// shows on the panel's strip Picture11 and label Label29 after each row,
// and pending window events are processed there behind the busy guard.
void EphemerisTableCommand(core::EphemerisTableButton button);

// The ephemeris panel's options as the toolbox's control store holds them.
EphemerisTableOptions PanelOptions();

// Registers the hook EphemerisTableCommand. Start-up calls it once.
void RegisterEphemerisTableHooks();

}  // namespace timeplots
