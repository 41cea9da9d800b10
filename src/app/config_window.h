// Config: the folder setup window ("Initialize Orvantix"). The user sets the
// five data folders the settings file stores; each is validated and marked
// when set, and "Proceed" runs the file checks and writes the settings file.
//
// It opens on the first run, when start-up found no usable settings file (it
// is then the only window, and both "Proceed" and "Cancel" end the program),
// and later from the toolbox's "Files" command (the map and the toolbox are
// hidden meanwhile and come back when the program goes on). Closing it by its
// title bar counts as "Cancel". The window is made anew each time it opens and
// is destroyed when it closes.
#pragma once

#include "core/single_window.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace app {

inline constexpr int kProceedButton = 5;
inline constexpr int kCancelButton = 6;

class Config : public QWidget, public core::SingleWindow<Config> {
 public:
  explicit Config(QWidget* parent = nullptr);
  ~Config() override;

  // Creates the program's setup window, shows it, enables it and gives it the
  // focus. An open one is brought forward instead.
  static Config& Open();
  // The open setup window, else nullptr.

  // Puts a folder chosen in the folder picker into the box whose browse
  // button was pressed last, and validates it.
  void setdir(const QString& a);
  // Checks one folder box, marks it and stores a valid folder.
  void ValidateFolder(int box);
  // Fills and colours the window (run when it is made).
  void FillConfigForm();
  // Browse button 0..4: opens the folder picker for that box.
  void Browse(int box);
  void Proceed();
  void Cancel();

  // How the program ends (tests replace it).
  std::function<void()> EndProgram;

  // Controls: folder boxes Text1(0..4), the help text Text1(5), the
  // validity marks Label2(0..4), the box captions Label1(0..4), the browse
  // buttons Command1(0..4), "Proceed" Command1(5) and "Cancel" Command1(6).
  std::vector<QLineEdit*> Text1;
  QPlainTextEdit* HelpText = nullptr;
  std::vector<QLabel*> Label1;
  std::vector<QLabel*> Label2;
  std::vector<QPushButton*> Command1;
  QLabel* Label3 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Sets a folder box's text (ending in "/").
  void SetBoxText(int box, const QString& text);
  // Cancel's work; true when the window is to close.
  bool CancelSetup();
  // Shows the map window and the toolbox again (later use).
  static void ShowMainWindows();
  void CloseFromCode();

  int browsingBox_ = 0;
  bool closingFromCode_ = false;
};

}  // namespace app
