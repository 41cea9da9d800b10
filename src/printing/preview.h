// The print preview `Preview` ("Print Preview - Click to close it"): a window
// at the top left of the screen holding the draft of a printed chart as the
// picture of its picture box `Picture1`. A click on the picture asks what to
// do with the draft: print it and put it on the clipboard (Yes, the default),
// only put it on the clipboard (No), or close (Cancel); the window then
// closes. Its close box closes it without asking. Each draft gets a window of
// its own, shown modally and destroyed when it closes.
//
// Yes prints the draft as one page of the print target (the installed printer
// or a PDF file), scaled to the page with its proportions kept; a failed or
// missing printer is reported, and the clipboard already holds the draft.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

namespace platform {
class PictureBox;
}

namespace printing {

inline constexpr char kPreviewCaption[] = "Print Preview - Click to close it";
// The question a click asks, and its title.
inline constexpr char kPrintCopyTitle[] = "Print/Copy map";
inline constexpr char kPrintCopyQuestion[] =
    "Yes = Print the draft and place it on the clipboard\r\n"
    "No = Just copy map to the clipboard (no print)\r\n"
    "Cancel = Close the viewer and return to the program";

class Preview final : public QDialog {
 public:
  // A window sized to hold `draft` whole, placed at the top left corner.
  explicit Preview(const QImage& draft);
  ~Preview() override;
  Preview(const Preview&) = delete;
  Preview& operator=(const Preview&) = delete;

  // The preview open now; nullptr when there is none.
  static Preview* Current();

  platform::PictureBox* Picture1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The print-or-copy question and what its answer does.
  void PictureClicked();
};

// Shows a draft in a new preview window and returns when it has closed.
void ShowPrintPreview(const QImage& draft);

// Prints a picture as one page of the print target, scaled to the page with
// its proportions kept and centred (a landscape page for a picture wider than
// high). A missing printer is reported by the target, a failed page under
// `title`. False when nothing was printed.
bool PrintPicture(const QImage& picture, const QString& title);

}  // namespace printing
