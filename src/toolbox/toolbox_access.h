// What the other subsystems may ask of the toolbox window: show, hide, enable
// or place it, clear or fill its docked picture, hand out the surfaces of the
// pictures they draw on and the text box they load, show a table's or a run's
// progress. Every function acts on the toolbox when it exists and does
// nothing (or answers "none") otherwise, unless it says that it makes the
// window. The window's controls themselves stay inside src/toolbox/.
//
// Implemented by toolbox/toolbox_access.cpp, except the command entry and the
// hooks' registration, whose files are named at each; the tabs' indices are in
// toolbox/toolbox_tabs.h.
#pragma once

#include "core/commands.h"
#include "toolbox/toolbox_tabs.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPixmap;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QTimer;
class QWidget;

namespace platform {
class PictureBox;
}

namespace toolbox {

// The program's command entry: the toolbox's dispatcher when the toolbox
// exists; before that, ApplyFields applies the map fields and nothing else
// runs (toolbox_command.cpp).
void ToolboxCommand(core::ToolboxCommandId command);

// Registers the hooks the toolbox provides (FocusSiteBox, ToolboxCommand,
// ApplyMapField, and those of RegisterToolboxWindowHooks;
// toolbox_window_hooks.cpp).
void RegisterToolboxHooks();

// The window itself.

// Makes the program's toolbox when it does not exist yet (start-up).
void MakeToolbox();
// The toolbox as the parent or owner of another window's widgets (the time
// plots' pointer filter); nullptr while there is no toolbox.
QWidget* ToolboxWindow();
// The toolbox takes input again (true) or ignores it while another window
// runs a modal step (false).
void SetToolboxEnabled(bool enabled);
// `window` disables the map window and the toolbox while it wants the user's
// attention (false) and enables them again when it is done (true). While they
// are disabled, a key or a click on either brings `window` forward
// (platform/attention_window.h).
void SetMainWindowsEnabled(QWidget& window, bool enabled);
void HideToolbox();
// Shows the toolbox and repaints it at once (after a long run's report).
void ShowToolboxNow();
// Schedules a repaint of the toolbox.
void RefreshToolbox();
void CloseToolbox();
// Turns the main tab strip to a tab (kMainTab .. kAddsTab).
void SelectToolboxTab(int tab);
// The toolbox's frame on the screen; none while there is no toolbox.
std::optional<QRect> ToolboxFrame();
// Places the toolbox's frame at (left, top), kept on the screen.
void PlaceToolbox(int left, int top);
// The toolbox's width in pixels, its height kept.
void SetToolboxWidth(int pixels);
// The toolbox's back colour (a colour number).
void SetToolboxColour(int32_t colour);
// The toolbox's controls take the screen colours again; false while there
// is no toolbox.
bool RecolourToolbox();
// The key picture takes the keyboard focus (the window is activated first
// when it is shown).
void FocusToolboxKeys();
// True while the toolbox has its wide layout (the Quick Finder deployed): its
// notebook box is in use.
bool ToolboxNotebookInUse();
// Hides the outline of the intro panel.
void HideIntroOutline();

// The docked viewer.

// The docked photo shows this picture in place of the docked chart; a size,
// when given, fixes the photo's size first. False while there is no toolbox.
bool ShowDockedPhoto(const QPixmap& picture, std::optional<QSize> size = std::nullopt);
// The docked photo and the docked chart hidden, the chart's surface cleared.
void ClearDockedPicture();
// The docked chart's surface cleared, the chart left as it is.
void ClearDockedChart();
void ShowDockedChart();
// The docked photo while it shows, else none.
std::optional<QImage> DockedPhotoImage();
// The docked chart as shown (RGB32); a null image without a toolbox.
QImage DockedChartImage();
// Hides the information card of the docked viewer.
void HideDockedInfoCard();
// The viewer's zoom bar takes input.
void EnableViewerZoomBar();
// Repaints the docked chart and the finder chart.
void RepaintDockedPictures();
// Shows the print frame on the edit page (the toolbox stays hidden while
// the print work runs).
void ShowPrintFrame();

// The pictures other subsystems draw on; nullptr while there is no toolbox.
enum class ToolboxPicture {
  DockedChart,      // the docked viewer's chart
  FinderChart,      // the Info tab's finder chart
  HorizonView,      // the sky page's all-sky picture
  DayPlot,          // the Info tab's altitude plot of the day
  MonthNights,      // the night chart of the month
  YearNights,       // the night chart of the year
  QuickFinderPlot,  // the Quick Finder's "When" plot
  YearMonitor,      // the Planet page's year monitor
};
platform::PictureBox* Picture(ToolboxPicture picture);

// The notebook box, the text box the help's documents load into.
QTextEdit* NotebookBox();

// The pages other subsystems run inside the toolbox. A page names the
// controls its subsystem connects and reads (named as the toolbox names
// them); it stays valid while its toolbox lives and is nullptr while there
// is no toolbox.

// The Solar tab (solarsys/): the comet and minor-planet tables, the Planet
// page with its year monitor, and the visual binary's orbit picture.
struct SolarPage {
  QWidget& Window;  // the toolbox, the parent of the page's handlers
  std::vector<QLineEdit*>& Text10;
  std::vector<QPushButton*>& Command11;
  std::vector<QLabel*>& Label14;
  std::vector<QListWidget*>& List2;
  QComboBox*& Combo4;
  QComboBox*& Combo5;
  QComboBox*& Combo7;
  QComboBox*& Combo8;
  std::vector<QRadioButton*>& Option13;
  std::vector<QRadioButton*>& Option15;
  QTabWidget*& SSTab9;
  QTabWidget*& SSTab17;
  QPlainTextEdit*& Text11;
  platform::PictureBox*& Picture7;
  std::vector<QFrame*>& Line2;
  std::vector<QFrame*>& Line3;
  std::vector<QLabel*>& Label8;
  QLabel*& Picture12;
  QPlainTextEdit*& Text15;
};
SolarPage* SolarTab();

// The time plots (timeplots/): the Info tab's day plot and night charts with
// their target lists and pages, the Quick Finder's plot and its interval
// tabs, the year monitor with the Planet page's boxes it plots, and the
// plots' cross-hairs and read-outs.
struct TimePlotPage {
  QWidget& Window;  // the toolbox, the parent of the pointer's filter
  platform::PictureBox*& Picture2;
  std::vector<platform::PictureBox*>& Picture5;
  platform::PictureBox*& Picture10;
  platform::PictureBox*& Picture7;
  std::vector<QFrame*>& Line1;
  std::vector<QFrame*>& Line2;
  std::vector<QFrame*>& Line3;
  std::vector<QLabel*>& Label8;
  std::vector<QComboBox*>& Combo1;
  QComboBox*& Combo5;
  QComboBox*& Combo7;
  QTabWidget*& SSTab3;
  QTabWidget*& SSTab12;
};
TimePlotPage* TimePlotsTab();

// The LX200 tab (telescope/): the hand pads and their rates, the target
// frame, the telescope's buttons, the serial port setup and the port
// monitor; the display boxes Check6 ("Telescope" target) and Check13
// (setting circles); the link's timer.
struct TelescopePage {
  QWidget& Window;  // the toolbox, the parent of the link's objects
  QCheckBox*& Check6;
  QCheckBox*& Check13;
  std::vector<QCheckBox*>& Check5;
  std::vector<QPushButton*>& Command8;
  std::vector<QPushButton*>& Command9;
  std::vector<QPushButton*>& Command10;
  QGroupBox*& Frame7;
  QLabel*& Image1;
  std::vector<QLabel*>& Image3;
  std::vector<QLabel*>& Label9;
  std::vector<QLabel*>& Label13;
  std::vector<QRadioButton*>& Option8;
  std::vector<QLineEdit*>& Text5;
  QLineEdit*& Text6;
  std::vector<QLineEdit*>& Text7;
  std::vector<QPlainTextEdit*>& Text7Lines;
  QListWidget*& List1;
  std::vector<QRadioButton*>& PuertoCom;
  std::vector<QRadioButton*>& BaudiosN;
  std::vector<QRadioButton*>& ParidadClass;
  std::vector<QRadioButton*>& Bits;
  std::vector<QRadioButton*>& Stopbit;
  QCheckBox*& SendUcase;
  QCheckBox*& TestingCodes;
  QPushButton*& Aceptar;
  QPushButton*& Cancelar;
  QTimer*& Timer1;
  QTabWidget*& SSTab6;
};
TelescopePage* TelescopeTab();

// Progress.

// A completed load of the comet (0) or minor-planet (1) table: its buttons
// and search box become usable.
void EnableMinorBodyTable(int table);
// The ephemeris run's progress strip at this per cent, and its read-out.
void ShowEphemerisProgress(double percent);
// The ephemeris run's progress strip empty, its read-out idle.
void ShowEphemerisIdle();

}  // namespace toolbox
