// Photo, the window "Image/Map viewer", in its two roles.
//
// The undocked viewer: its picture box Picture1 shows the active object's
// picture, map, finder chart or sketch (the viewer and the viewer's charts
// draw on Picture1's surface); the hidden picture box Picture2 is the work
// surface of the picture effects and of the chart copies. A left click in
// "Pic" mode docks the viewer (after the window was moved it only brings the
// toolbox forward); a right click pops up the menu VisorMenu; "Load image"
// loads a picture by hand. Closing the window docks the viewer.
//
// The report window of the whole program: ShowReport() fills the list List1
// with a producer's lines, shows it at the map window's lower-left corner
// and disables the map window and the toolbox. Space, "V" or any click closes
// the report; a right click first copies the list to the clipboard and
// offers to save it as text (a cancelled or empty name keeps the report
// open; an existing file is replaced or appended to, on the user's choice;
// a failed write is reported and keeps the report open). Every way out
// enables the two windows again and docks the viewer.
//
// The window exists once, is created on first use and is only ever hidden.
#pragma once

#include "core/app_hooks.h"
#include "core/report_save.h"
#include "core/single_window.h"
#include "platform/picture_box.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QMenu;

namespace viewer {

// Sizes in twips.
inline constexpr int kPhotoWidthTwips = 2970;      // the window as created
inline constexpr int kPhotoHeightTwips = 2505;
inline constexpr int kDisplayTwips = 5295;         // Picture1 without a picture of its own
inline constexpr int kPictureExtraWidthTwips = 195;   // window = picture loaded by hand + this
inline constexpr int kPictureExtraHeightTwips = 435;

// The caption of the window as the viewer.
inline constexpr char kViewerCaption[] = "Image/Map viewer";

// VisorMenu's items, in menu order (the index of each in VisorMenuItems()).
enum class VisorItem {
  ViewAsImage = 0,  // Visor3
  ViewAsMap,        // visor2
  ViewAsFinder,     // visor35
  Ephemerides,      // Calc_Ephem
  Visibility,       // Visor36
  DockViewer,       // Dockview
  LoadImage,        // visor1
  CopyColour,       // visor4
  CopyMonochrome,   // visor5
};
inline constexpr int kVisorItemCount = 9;

// Report saving: the texts of the save dialog and of the question.
using core::kOverwriteQuestion;
using core::kOverwriteTitle;
using core::kSaveReportFilter;
using core::kSaveReportName;
using core::kSaveReportTitle;
// "Load image": the dialog's title and filter.
inline constexpr char kLoadImageTitle[] = "Load image";
inline constexpr char kLoadImageFilter[] =
    "Pictures (*.jpg;*.jpeg;*.gif;*.bmp;*.png)|*.jpg;*.jpeg;*.gif;*.bmp;*.png|All files (*.*)|*.*";

// A picture box of the viewer: black, of the viewer's display size, its
// texts in the fixed-pitch font.
class PictureBox : public platform::PictureBox {
 public:
  PictureBox(QWidget* parent, const QString& name);
};

class Photo : public QWidget, public core::SingleWindow<Photo> {
 public:
  explicit Photo(QWidget* parent = nullptr);
  ~Photo() override;

  // The program's window, created on first use; the window when it exists.
  using core::SingleWindow<Photo>::Instance;
  // Existing(): the window when it exists, else nullptr (core::SingleWindow).

  // --- the report window ---
  // Fills List1 with the lines, takes the caption and the size, places the
  // window at the map window's lower-left corner, disables the map window
  // and the toolbox and shows the report.
  void ShowReport(const core::ReportRequest& report);
  // Whether a report shows (List1 visible): the window then keeps its place.
  bool ReportShowing() const;
  // Empties List1.
  void ClearReportList();
  // A mouse button released on the report: 1 left, 2 right (offers the
  // save first), 4 any other (Space and "V" count as this one).
  void ReportButtonReleased(int button);

  // --- the viewer window ---
  // Moves the window's outer top-left corner; nothing while a report shows.
  void MoveTo(int left, int top);
  // Shows the window and gives it the focus, or hides it.
  void ShowViewer(bool show);
  // The pointer over Picture1: the viewer's own chart pointer or the arrow.
  void SetPicturePointer(bool custom);
  // Picture2 takes the picture Picture1 shows.
  void CopyPictureToWorkSurface();
  // A mouse button released on Picture1 at a pixel of it.
  void PictureButtonReleased(int button, const QPoint& at);
  // The pop-up menu's item.
  void RunVisorItem(VisorItem item);
  // "Load image": a picture chosen in the file dialog fills Picture1.
  void LoadImageByHand();
  // Closes the window as the close box does: docks the viewer, enables the
  // map window and the toolbox and hides this window.
  void CloseWindow();
  // The window's place when it was last activated.
  QPoint ActivatedAt() const { return activatedAt_; }
  // The window's outer size in twips or pixels, its frame included (the
  // frame is known only once the window system has framed the window, so the
  // size is fitted again when the frame changes).
  void SetOuterSizeTwips(double width, double height);
  void SetOuterSizePixels(const QSize& outer);
  // Opens the window with its outer lower-left corner at (left, bottom),
  // screen pixels, unless it covers the toolbox there: then where it covers
  // least of the toolbox and the map's centre (mapwin::PlaceCoveringLeast).
  // The window is placed again so when its frame changes.
  void PlaceBottomLeft(int left, int bottom);

  // Controls.
  QListWidget* List1 = nullptr;
  PictureBox* Picture1 = nullptr;
  QLabel* Label1 = nullptr;
  PictureBox* Picture2 = nullptr;
  QMenu* VisorMenu = nullptr;
  const std::vector<QAction*>& VisorMenuItems() const { return visorItems_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  // Gives the window its outer size with the frame it has now and keeps its
  // lower-left corner where it was put (when it was put somewhere).
  void FitFrame();
  // Lays List1 over the whole window and centres Label1 in it.
  void LayOutChildren();
  // Offers to save the report; false when the report stays open.
  bool SaveReport();
  void RecordActivation();

  std::vector<QAction*> visorItems_;
  QPoint activatedAt_;
  QSize outerSize_;        // the outer size asked for, pixels
  QSize fittedFrame_;      // the frame the size was fitted to
  std::optional<QPoint> bottomLeft_;  // the outer lower-left corner asked for
  void PlaceAtBottomLeft();          // places the window by bottomLeft_
};

// Registers the window's hooks: ShowReport, ClearReportList, ViewerFrame,
// ViewerVisible, MoveViewer, ShowViewer, HideViewer, SetViewerPicturePointer,
// CopyViewerPicture, and the toolbox's ApplyViewerPan. Start-up calls it once.
void RegisterViewerHooks();

}  // namespace viewer
