// The text and clipboard viewer `Clipb`: a small window at the top left of
// the screen that shows what its caller prepared, in one of three modes:
//
// - picture: the list hidden, the picture `Image1` shown (the toolbox's chart
//   and picture copies), 400 x 400 pixels; a picture larger than the window
//   is shown whole, made smaller with its shape kept, and follows the
//   window's size;
// - list: the list `List1` shown with the caller's lines under the caller's
//   caption (the Quick Finder's output list, the visual binaries' listing),
//   600 x 400 pixels;
// - quick reference: the list shown but left empty by the caller; the viewer
//   loads the root folder's README.TXT itself. A right click on the list
//   copies the lines (with the copy message) and opens a file dialog whose
//   chosen text file then shows in place of the quick reference.
//
// The viewer closes as soon as the user turns elsewhere: on deactivation, when
// its list loses the focus, on a click on the picture and on a button
// released on the list (but for the right button in quick-reference mode).
// Its own message box and file dialog do not close it. While it is open the
// folder setup window Config takes no input. Closing empties the window, so
// that each opening starts from its caller's preparation. When it closes
// showing the Quick Finder's list with a line other than the first
// selected, that line is selected in the toolbox's output list List4 and the
// list's selection handler runs; lists from other callers pass nothing on.
//
// Text files are read as Windows-1252, at most kMaxViewerLines lines.
#pragma once

#include "core/single_window.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>

class QLabel;
class QListWidget;

namespace help {

inline constexpr char kPictureViewerCaption[] = "ORVANTIX: Clipboard viewer (click on the plot to close the window)";
inline constexpr char kQuickReferenceCaption[] =
    "ORVANTIX: Quick reference README.TXT (it can be edited; right click for open file dialog)";
inline constexpr char kQuickReferenceFile[] = "README.TXT";
inline constexpr char kOpenTextFileTitle[] = "Select any text file in the wished folder";
inline constexpr char kOpenTextFileFilter[] = "All Files|*.*|Text files|*.txt";
inline constexpr int kOpenTextFileFilterIndex = 2;
// Reading stops once more than 10,000 lines were added.
inline constexpr int kMaxViewerLines = 10001;
// Window sizes in pixels: with the list shown, and in picture mode.
inline constexpr int kListViewerWidth = 600;
inline constexpr int kPictureViewerWidth = 400;
inline constexpr int kViewerHeight = 400;
// The room the list leaves below and to the right of it, twips.
inline constexpr double kViewerListBottomTwips = 300;
inline constexpr double kViewerListRightTwips = 100;

// Who filled the list: only the Quick Finder's list hands its selection back
// to the toolbox.
enum class ViewerListSource { Other, QuickFinder };

class Clipb : public QWidget, public core::SingleWindow<Clipb> {
 public:
  explicit Clipb(QWidget* parent = nullptr);
  ~Clipb() override;

  // The window, created on first use; the window when it exists.
  using core::SingleWindow<Clipb>::Instance;

  // List mode: the lines under `caption`, line `selected` selected (-1 none),
  // shown. An empty list gives the quick reference.
  void ShowList(const QStringList& lines, int selected, const QString& caption, ViewerListSource source);
  // The visual binaries' preparation: the list emptied and made visible, the
  // picture hidden, `caption` taken; the window is not shown.
  void RestartList(const QString& caption);
  // Adds lines after those the list holds (list visible, picture hidden)
  // under the caption of the last RestartList, and shows the window.
  void AppendList(const QStringList& lines);
  // Picture mode: `picture` in Image1, whole, shown.
  void ShowPicture(const QImage& picture);
  // The picture shown in picture mode, at its own size (empty otherwise).
  const QImage& ShownPicture() const { return picture_; }
  // Closes the window when it shows (as any other way of leaving it does).
  void CloseViewer();

  // Fills List1 with the lines of a text file and selects the first; a
  // missing file (or an empty path) changes nothing.
  void LoadTextIntoViewer(const QString& path);
  // The window's size from the visibility of List1.
  void SetViewerSize();

  // -1 while the viewer shows the quick reference or a file opened from it.
  int16_t ReadmeMode() const { return readmeMode_; }
  // Whether List1 is part of the window (shown when the window shows).
  bool ListShown() const;

  QListWidget* List1 = nullptr;
  QLabel* Image1 = nullptr;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Decides the mode as the window opens (the quick reference loads here)
  // and shows it, active.
  void Open();
  // Closes the window, hands the Quick Finder's selection over and empties
  // the window for its next opening.
  void Unload();
  // The list reaches down to the bottom margin and across to the right one.
  void FitList();
  // The picture, whole, at the window's top left: made smaller to fit in the
  // window when it is larger, its shape kept.
  void FitPicture();
  // Right click in quick-reference mode: copy, then the file dialog.
  void CopyAndOpenFile();

  int16_t readmeMode_ = 0;
  ViewerListSource source_ = ViewerListSource::Other;
  QString appendCaption_;
  QImage picture_;
  bool open_ = false;
  bool closing_ = false;
  // While the viewer's own message box and file dialog show.
  bool prompting_ = false;
};

// Registers ShowClipboardList, AppendClipboardList, CloseClipboardViewer and
// ShowClipboardPicture.
void RegisterTextViewerHooks();

}  // namespace help
