// The control-code picker Codes ("Orvantix: Control codes"): a small tool
// window of forty buttons Command1(0..39), one for each character code 0 to
// 39, running down five columns of eight. A click on a button reports its
// code and closes the window; the window is deleted when it closes.
#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QPushButton;

namespace telescope {

inline constexpr int kControlCodeCount = 40;

// The caption of the button of code 0..39 as it reads ("13-Cr", "38-&").
QString ControlCodeCaption(int code);

class Codes : public QDialog {
  Q_OBJECT

 public:
  // `buttonColour` and `backColour` are packed colours.
  Codes(QWidget* parent, int32_t buttonColour, int32_t backColour);

  std::vector<QPushButton*> Command1;

 Q_SIGNALS:
  // A button was clicked (the window closes after it).
  void CodePicked(int code);
};

}  // namespace telescope
