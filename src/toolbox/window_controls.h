// The toolbox window's controls, named as the window's control arrays. ObjInfo
// holds them as a private base, so that its own members use them by name;
// the toolbox's other files reach them through Controls(box). Only the files
// of src/toolbox/ include this header (tools/check_layers.py): the other
// folders go through toolbox/toolbox_access.h. Controls() is implemented by
// toolbox/obj_info.cpp.
#pragma once

#include "core/commands.h"
#include "platform/picture_box.h"

#include <cstddef>
#include <vector>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRectF;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTextEdit;
class QTimer;
class QWidget;

namespace toolbox {

class ObjInfo;
class ProgressStrip;

// Tab of the setup strip SSTab4 that holds the observing site.
inline constexpr int kSiteTab = 1;

// Indexes of the display boxes Check1 that mirror chart-state fields or are
// set by the load.
inline constexpr int kEquatorialGridBox = 0;
inline constexpr int kMagnitudesBox = 1;
inline constexpr int kLabelsBox = 2;
inline constexpr int kFullCardsBox = 3;
inline constexpr int kViewerBox = 4;
inline constexpr int kVariableStarsBox = 5;
inline constexpr int kAutoupdateHorizonBox = 6;
inline constexpr int kDockedBox = 7;
inline constexpr int kFlipHBox = 8;
inline constexpr int kProfileBox = 11;
inline constexpr int kObsDbBox = 12;
inline constexpr int kDoubleStarsBox = 13;
inline constexpr int kSpecBox = 14;
inline constexpr int kFullScreenBox = 15;
inline constexpr int kZenithBox = 18;
inline constexpr int kConstellationLabelsBox = 20;
inline constexpr int kKeepLockedBox = 21;
inline constexpr int kAutoupdateSolarBox = 22;
inline constexpr int kFlipVBox = 23;
inline constexpr int kVerticalToolboxBox = 29;
inline constexpr int kDisplayBoxCount = 31;

// The property of a tool button that names the picture it shows.
inline constexpr const char* kToolPictureProperty = "picture";

// The toolbox width at load, twips.
inline constexpr int kToolboxWidthTwips = 4950;

struct WindowControls {
  // The command button of a dispatcher command, Command2(index).
  QPushButton*& CommandButton(core::ToolboxCommandId command) {
    return Command2[static_cast<std::size_t>(core::IndexOf(command))];
  }
  // The tool button Command6(index) of a tool command.
  QPushButton* ToolButton(core::ToolButton button) const {
    return Command6[static_cast<std::size_t>(core::IndexOf(button))];
  }

  // Controls, named as the window's control arrays; an index without a
  // control holds nullptr.
  QTabWidget* SSTab1 = nullptr;
  QTabWidget* SSTab2 = nullptr;
  QTabWidget* SSTab3 = nullptr;
  QTabWidget* SSTab4 = nullptr;
  QTabWidget* SSTab5 = nullptr;
  QTabWidget* SSTab6 = nullptr;
  QTabWidget* SSTab7 = nullptr;
  QTabWidget* SSTab9 = nullptr;
  QTabWidget* SSTab10 = nullptr;
  QTabWidget* SSTab11 = nullptr;
  QTabWidget* SSTab12 = nullptr;
  QTabWidget* SSTab15 = nullptr;
  QTabWidget* SSTab16 = nullptr;
  std::vector<QGroupBox*> Frame1;
  QFrame* Frame6 = nullptr;
  QGroupBox* Frame13 = nullptr;
  std::vector<QLineEdit*> Text1;
  std::vector<QLineEdit*> Text2;
  std::vector<QLineEdit*> Text3;
  std::vector<QLineEdit*> Text7;
  std::vector<QLineEdit*> Text13;
  QLineEdit* Text6 = nullptr;
  // The visual binary page: the caption box of the binary plotted last
  // (several lines, read-only), the example box, the orbit picture and the
  // "Binary star" button.
  QPlainTextEdit* Text15 = nullptr;
  QLineEdit* Text16 = nullptr;
  QLabel* Picture12 = nullptr;
  QPushButton* Command14 = nullptr;
  // The print frame's "Generate Sky Atlas": opens the atlas generator.
  QPushButton* Command17 = nullptr;
  std::vector<QCheckBox*> Check1;
  QCheckBox* Check6 = nullptr;
  QCheckBox* Check13 = nullptr;  // "Digital Settings Circles mode"
  std::vector<QPushButton*> Command2;
  std::vector<QPushButton*> Command3;
  std::vector<QPushButton*> Command5;
  std::vector<QRadioButton*> Option3;
  std::vector<QRadioButton*> Option7;
  std::vector<QRadioButton*> Option9;
  std::vector<QRadioButton*> Cols;
  std::vector<QRadioButton*> PuertoCom;
  std::vector<QLabel*> Label3;
  QLabel* Label4 = nullptr;
  std::vector<QLabel*> Label5;
  std::vector<QLabel*> Label6;
  std::vector<QLabel*> Label9;
  std::vector<QLabel*> Label10;
  std::vector<QLabel*> Label11;
  QLabel* Label16 = nullptr;
  std::vector<QLabel*> Label20;
  std::vector<QLabel*> Label22;
  QLabel* Label17 = nullptr;  // the selected Quick Finder line's echo
  std::vector<QLineEdit*> Text12;  // the Quick Finder's search boxes
  std::vector<QRadioButton*> Option16;  // the Quick Finder's preview options
  std::vector<QLabel*> Label2;  // index 26: the docked viewer's information card
  QLabel* Image1 = nullptr;
  QLabel* Image2 = nullptr;
  std::vector<QLabel*> Image3;
  QLabel* Image4 = nullptr;
  QFrame* Shape1 = nullptr;
  platform::PictureBox* Picture1 = nullptr;  // the sky picture of the page "Horizon view "
  platform::PictureBox* Picture3 = nullptr;  // the docked viewer's picture
  QWidget* Picture4 = nullptr;
  platform::PictureBox* Picture9 = nullptr;  // the Quick Finder's locator chart
  std::vector<QListWidget*> List3;
  std::vector<QListWidget*> List5;
  QListWidget* List6 = nullptr;
  QListWidget* List7 = nullptr;  // an EyepieceList (eyepiece_panel.h)
  // The accessory buttons of the instrument page (eyepiece_panel.h).
  std::vector<QPushButton*> Command13;
  QListWidget* List8 = nullptr;
  QListWidget* List9 = nullptr;
  QListWidget* Prog = nullptr;
  // The observing list's buttons in the frame "Program".
  std::vector<QPushButton*> Command1;
  QTextEdit* RTF2 = nullptr;
  // The active object's notes box (Info tab, "Notes" page) and its buttons.
  QTextEdit* RTF1 = nullptr;
  std::vector<QPushButton*> Command7;
  QComboBox* Combo2 = nullptr;
  QComboBox* Combo3 = nullptr;
  QComboBox* Combo4 = nullptr;
  QComboBox* Combo5 = nullptr;
  QComboBox* Combo6 = nullptr;
  QComboBox* Combo7 = nullptr;
  QComboBox* Combo8 = nullptr;
  QComboBox* Combo9 = nullptr;
  QComboBox* Combo10 = nullptr;
  QComboBox* Combo11 = nullptr;
  QScrollBar* HScroll5 = nullptr;
  QScrollBar* VScroll3 = nullptr;
  QTimer* Timer1 = nullptr;
  QTimer* Timer4 = nullptr;
  // The map time's controls: the month calendar of the date frame; the hour
  // buttons Command15(0..27) and the event buttons Command16(0..15) on the
  // sky page's "Time picker " (no Command16(2)); the year monitor Picture7
  // with its cross-hair lines Line2(2) and Line3(2) and its read-outs
  // Label8(9) (value) and Label8(10) (date).
  QCalendarWidget* MonthView1 = nullptr;
  std::vector<QPushButton*> Command15;
  std::vector<QPushButton*> Command16;
  QWidget* TimePicker = nullptr;
  platform::PictureBox* Picture7 = nullptr;
  // The time plots: the Info tab's day plot Picture2 with its cross-hair
  // Line1(0), Line1(1), the month and year night charts Picture5(0),
  // Picture5(1) with Line2(i), Line3(i), their target lists Combo1(0) (month),
  // Combo1(1) (year) and Combo1(2) (day); the Quick Finder's "When" plot
  // Picture10 with Line1(2), Line1(3). Read-outs Label8(0..12): 0..3 the day
  // plot's time cursor, 4, 5 the night charts' dates, 6, 7 their clock
  // times, 8 the day plot's height, 9, 10 the monitor's, 11, 12 the Quick
  // Finder plot's height and date and time.
  platform::PictureBox* Picture2 = nullptr;
  std::vector<platform::PictureBox*> Picture5;
  platform::PictureBox* Picture10 = nullptr;
  std::vector<QComboBox*> Combo1;
  std::vector<QFrame*> Line1;
  std::vector<QFrame*> Line2;
  std::vector<QFrame*> Line3;
  std::vector<QLabel*> Label8;
  // The switch groups, the tool buttons, the cross search and the Quick
  // Finder's output list, and the controls of later tabs that the model
  // reads (made by AddSwitchControls).
  std::vector<QCheckBox*> Check2;
  std::vector<QCheckBox*> Check4;
  std::vector<QCheckBox*> Check8;
  std::vector<QCheckBox*> Check9;
  std::vector<QCheckBox*> Check10;
  std::vector<QCheckBox*> Check12;
  QCheckBox* Check15 = nullptr;
  std::vector<QRadioButton*> Option2;
  std::vector<QRadioButton*> Option5;
  std::vector<QRadioButton*> Option6;
  std::vector<QRadioButton*> Option10;
  std::vector<QRadioButton*> Option11;
  std::vector<QRadioButton*> Option12;
  std::vector<QRadioButton*> Option13;
  std::vector<QRadioButton*> Option17;
  std::vector<QLineEdit*> Text4;
  std::vector<QLineEdit*> Text5;
  std::vector<QLineEdit*> Text10;
  std::vector<QLineEdit*> Text14;
  std::vector<QListWidget*> List2;
  // The comet and minor-planet tables of the Solar tab.
  std::vector<QPushButton*> Command11;
  std::vector<QLabel*> Label14;
  std::vector<ProgressStrip*> Picture8;
  std::vector<QCheckBox*> Check11;
  // The Planet page: its sub-tabs, the planet-data box and the trail's theory.
  QTabWidget* SSTab17 = nullptr;
  QPlainTextEdit* Text11 = nullptr;
  std::vector<QRadioButton*> Option15;
  QListWidget* List4 = nullptr;
  std::vector<QPushButton*> Command6;
  std::vector<QPushButton*> Command9;
  QGroupBox* Frame7 = nullptr;
  // The telescope's hand pads and target: the pad buttons Command8(0..4)
  // and "Get object" Command8(5) in the pad frame Frame2 of the LX200 tab's
  // telescope page, the small pad Command8(6..10) with the rate labels
  // Label13(0..3) in Frame7 on the main tab, the rate options Option8(0..3),
  // and the target frame Frame3 with the target boxes Text5(3) and Text5(4),
  // their captions Label9(1) "R.A." and Label9(0) "DEC." and "Slew"
  // Command9(2); Command9(1), (3) and (4) are "Synchronise", "Center" and
  // "Update"; Image3(1) is the connection icon.
  std::vector<QPushButton*> Command8;
  std::vector<QRadioButton*> Option8;
  std::vector<QLabel*> Label13;
  QGroupBox* Frame2 = nullptr;
  QGroupBox* Frame3 = nullptr;
  // The LX200 tab's serial port setup (the option buttons of the port and
  // its line, "Control codes", "Send Ucase", "Apply" and "Reset") and port
  // monitor (the log List1, the check boxes Check5, the OUT box Text7(0), the
  // IN box Text7(1), the send box Text7(3) and the status line Label9(3)).
  // The OUT and IN boxes are the array's multi-line boxes, kept in
  // Text7Lines; Text7 holds nullptr at their indexes.
  std::vector<QRadioButton*> BaudiosN;
  std::vector<QRadioButton*> ParidadClass;
  std::vector<QRadioButton*> Bits;
  std::vector<QRadioButton*> Stopbit;
  QCheckBox* TestingCodes = nullptr;
  QCheckBox* SendUcase = nullptr;
  QPushButton* Aceptar = nullptr;
  QPushButton* Cancelar = nullptr;
  std::vector<QCheckBox*> Check5;
  // Command10(0) "Clear list" and Command10(1) "Send".
  std::vector<QPushButton*> Command10;
  QListWidget* List1 = nullptr;
  std::vector<QPlainTextEdit*> Text7Lines;
  QScrollBar* HScroll1 = nullptr;
  // The Info tab: the data boxes text(0..22) of the active object under their
  // captions Label1(0..21), the finder chart Picture6 and its boxes
  // Text9(0..4); the observation note box Text8 of the main tab's "Obs" page.
  std::vector<QLineEdit*> text;
  std::vector<QLabel*> Label1;
  platform::PictureBox* Picture6 = nullptr;
  std::vector<QLineEdit*> Text9;
  QPlainTextEdit* Text8 = nullptr;
  std::vector<QScrollBar*> HScroll2;  // the viewer picture's pan, 0 left/right, 1 up/down
  QScrollBar* HScroll3 = nullptr;  // the sky page's time step, minutes
  QScrollBar* HScroll4 = nullptr;
  std::vector<QPushButton*> Command4;  // the sky time's steps "<<", "Now", ">>"
  std::vector<QCheckBox*> Check3;      // "Details": the observing list on the all-sky view
  QScrollBar* VScroll1 = nullptr;
  QScrollBar* VScroll2 = nullptr;
  // The print frame's sliders: limiting magnitude, star size and details.
  std::vector<QScrollBar*> HScroll6;
  QTabWidget* SSTab13 = nullptr;
  // The ephemeris panel (ephemeris_panel.h).
  std::vector<QPushButton*> Command18;
  std::vector<QRadioButton*> Option4;
  std::vector<QCheckBox*> Check16;
  ProgressStrip* Picture11 = nullptr;
  QLabel* Label29 = nullptr;
};

// The controls of a toolbox window.
WindowControls& Controls(ObjInfo& box);
const WindowControls& Controls(const ObjInfo& box);

// Makes the telescope's hand pads, rate options and labels, the target
// frame and the command buttons Command9(1..4) (tab_lx200.cpp).
void AddTelescopePads(ObjInfo& box);

// Connects the map time's controls (the Text1 boxes' keys and focus, the
// calendar, Timer4, the hour and event buttons) to the handlers of
// toolbox/map_time.h, and lets those handlers show the calendar's date and
// blank the year monitor (time_controls.cpp).
void ConnectTimeControls(ObjInfo& box);

// The sky page's own controls (the time step bar, the step buttons,
// "Details", the label "dt"), and its events routed to the all-sky view's
// hooks (sky_page.cpp).
void BuildSkyPageControls(ObjInfo& box);
void ConnectSkyPage(ObjInfo& box);

// The hooks through which the map window reaches the toolbox window:
// SetCentreBoxAlert, PlaceToolboxShape, HideToolboxSplash and ToolboxEnabled.
// Each acts on the toolbox when it exists (toolbox_window_hooks.cpp, as the
// two below).
void RegisterToolboxWindowHooks();
// The centre RA box Text2(0) in red (alert), or in the name box's text colour.
void SetCentreBoxAlert(ObjInfo& box, bool alert);
// Places the shape Shape1 at a rectangle in twips (left, top, width, height).
void PlaceToolboxShape(ObjInfo& box, const QRectF& frame);

}  // namespace toolbox
