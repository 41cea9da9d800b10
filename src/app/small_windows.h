// The three small windows of start-up and of the first-run setup:
// - Presentacion, the splash window shown while start-up reads the settings
//   (a click on it closes it);
// - msgwin, the progress window: its user sets the caption and the step text
//   before each step and closes it at the end;
// - restarting, the restart window shown modally after the first-run setup
//   has written a new settings file: either button records whether the user
//   wants the help (HelpAfterSetup) and closes it.
// Each opens centred on the screen.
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
  explicit Presentacion(QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;  // the night-sky panel the labels lie on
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
  explicit restarting(QWidget* parent = nullptr);
  // Shows the window modally; returns when it has closed.
  static void Ask(QWidget* parent = nullptr);

  std::vector<QLabel*> Label1;
  std::vector<QPushButton*> Command1;

 private:
  void Choose(int index);
};

}  // namespace app
