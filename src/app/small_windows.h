// The three small windows of start-up and of the first-run setup:
// - Presentacion, the splash window shown while start-up reads the settings
//   (a click on it closes it): its texts lie on the night-sky picture of the
//   data root, the program's icon beside its title and its strip under it;
// - msgwin, the progress window: its user sets the caption and the step text
//   before each step and closes it at the end;
// - restarting, the restart window shown modally after the first-run setup
//   has written a new settings file: either button records whether the user
//   wants the help (HelpAfterSetup) and closes it; it shows the quick-reference
//   picture of the data root between its texts.
// A picture missing from the data root (a data folder built before the
// pictures were made, a damaged file) leaves the plain background, without a
// message. Each window opens centred on the screen.
#pragma once

#include <QDialog>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

namespace app {

// Centres a window on its screen.
void CentreOnScreen(QWidget& window);

class Presentacion : public QWidget {
 public:
  // The night-sky picture is read from the data root `root` (none when empty).
  explicit Presentacion(const QString& root = QString(), QWidget* parent = nullptr);

  // Indices 0, 2 and 4 used: 0 the strip under the title, stretched to the
  // width of the texts; 2 the night-sky panel the labels lie on; 4 the
  // program's icon beside the title.
  std::vector<QLabel*> Image1;
  QLabel* Label5 = nullptr;
  std::vector<QLabel*> Label2;  // index 1 used
  QLabel* Label4 = nullptr;
  std::vector<QLabel*> Label3;  // indices 0 to 2

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class msgwin : public QWidget {
 public:
  explicit msgwin(QWidget* parent = nullptr);
  // Sets the step text and paints it at once.
  void SetStep(const QString& text);

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
};

class restarting : public QDialog {
 public:
  // The quick-reference picture is read from the chart state's root folder.
  explicit restarting(QWidget* parent = nullptr);
  // Shows the window modally; returns when it has closed.
  static void Ask(QWidget* parent = nullptr);

  std::vector<QLabel*> Label1;
  QLabel* Image1 = nullptr;  // the quick-reference picture; hidden without one
  std::vector<QPushButton*> Command1;

 private:
  void Choose(int index);
};

}  // namespace app
