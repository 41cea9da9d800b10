// The help slide show VisualHelp ("Orvantix - Quick Visual Help"): a
// borderless black window showing one help slide (a JPEG picture of the HELP/
// folder) at a time, the list of the slide titles, Previous and Next, a
// button that closes it and one that opens the HTML handbook.
//
// The slides are listed by HELP/HELP.INF, one "FILE = Title" line each. Each
// opening reads the list again and starts at the first slide. A missing list,
// or one that names no existing slide, leaves the title list empty and both
// Previous and Next disabled.
#pragma once

#include "help/slide_list.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace help {

inline constexpr char kVisualHelpCaption[] = "Orvantix - Quick Visual Help";
inline constexpr int kVisualHelpWidthTwips = 11625;
inline constexpr int kVisualHelpHeightTwips = 9045;

class VisualHelp : public QDialog {
 public:
  // Reads the slide list of the root folder's HELP folder.
  explicit VisualHelp(QWidget* parent = nullptr);

  const std::vector<Slide>& Slides() const { return slides_; }
  // 1-based; 1 at load.
  int CurrentSlide() const { return currentSlide_; }
  // The picture file shown (empty before the first picture).
  const QString& ShownPicture() const { return shownPath_; }
  // The slide chosen in Combo1 is shown.
  void ShowChosenSlide(int position);
  void Next();
  void Previous();
  // "Open the Orvantix HTML Handbook": the handbook opens when it exists; the
  // slide show stays open.
  void OpenHandbook();

  // Controls.
  QLabel* Image1 = nullptr;
  QComboBox* Combo1 = nullptr;
  std::array<QPushButton*, 2> Command2{};  // Previous, Next
  std::array<QPushButton*, 2> Command1{};  // Close, HTML handbook
  QLabel* Label1 = nullptr;
  std::array<QLabel*, 3> Label2{};

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString helpFolder_;
  std::vector<Slide> slides_;
  int currentSlide_ = 1;
  QImage picture_;
  QString shownPath_;
};

// Opens "Handbook.html" of the root folder with the desktop's program for it
// when it exists; nothing happens when it is missing.
void OpenHtmlHandbook();

// Shows the slide show modally (a new window each time) and waits until it
// closes.
void RunVisualHelp();

}  // namespace help
