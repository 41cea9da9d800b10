/*
 * Builds and runs one floating window that shows either the viewer's picture and charts or a
 * report's lines. Mouse and key events of its child controls arrive in eventFilter(), which hands
 * them to the handler for the role, and the handlers reach the map window and the toolbox through
 * hooks and the toolbox's control store. List1 not being hidden is the mark of the report role, so
 * the order of hiding it matters on closing. Both roles share the requested outer size and
 * lower-left corner, from which FitFrame() works out size and place again when the window's frame
 * changes.
 */
#include "viewer/photo.h"

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/program_pictures.h"
#include "core/report_save.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_view.h"
#include "mapwin/window_places.h"
#include "platform/fixed_pitch_font.h"
#include "platform/prompts.h"
#include "platform/screen_fit.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"
#include "toolbox/map_fields.h"
#include "toolbox/toolbox_access.h"
#include "toolbox/viewer_sliders.h"
#include "viewer/pointer_caption.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace viewer {

namespace {

// The mouse buttons as the window's handlers number them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
// Also the code of extra buttons such as back and forward, and of the keys that close a report
// without saving.
constexpr int kMiddleButton = 4;

// The report list's colours: ScreenColours entries 8 (back) and 10 (text).
constexpr std::size_t kListBackEntry = 8;
constexpr std::size_t kListTextEntry = 10;

constexpr double kListFontPoints = 8.25;
constexpr double kPictureFontPoints = 6.75;
constexpr double kLabelFontPoints = 8.25;

using platform::TwipsToWholePixels;

// At 15 twips to the pixel, 5295 twips make a square of 353 pixels.
QSize DisplaySize() { return QSize(TwipsToWholePixels(kDisplayTwips), TwipsToWholePixels(kDisplayTwips)); }

int ButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return kLeftButton;
    case Qt::RightButton: return kRightButton;
    default: return kMiddleButton;
  }
}

using core::CallHook;

// Null when there is no map view or when the view is not a widget, so callers test the result
// before using it.
QWidget* MapWindowWidget() { return dynamic_cast<QWidget*>(mapwin::CurrentMapView()); }

void FocusMap() { CallHook(core::Hooks().Program.ShowMapWindow, true); }

// Shows the toolbox, brings it forward and gives the focus to its key
// picture.
void FocusToolbox() {
  CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
  // The control's hook brings the toolbox forward and makes it active.
  CallHook(core::Hooks().ToolboxWindow.FocusToolboxControl, core::kKeyPicture);
}

// True in the map and finder modes. Clicks and pointer moves on Picture1 are then taken as chart
// positions, otherwise as plain viewer clicks.
bool ChartModeSelected() {
  const core::ToolboxControlStore& c = core::ToolboxControls();
  return c.Value(core::kViewerMapOption) != 0 || c.Value(core::kViewerFindOption) != 0;
}

QStringList ListLines(const QListWidget& list) {
  QStringList lines;
  for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
  return lines;
}

}  // namespace

// ---------------------------------------------------------------------------
// PictureBox

PictureBox::PictureBox(QWidget* parent, const QString& name)
    : platform::PictureBox(parent, name, DisplaySize(), core::kBlack,
                           platform::SurfaceFont{QStringLiteral("Monotype.com"), kPictureFontPoints}) {}

// ---------------------------------------------------------------------------
// Photo

Photo::Photo(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Photo"));
  setWindowTitle(QString::fromLatin1(kViewerCaption));
  setWindowIcon(QApplication::windowIcon());
  setAutoFillBackground(true);
  // Black behind the pictures, whatever the scheme; the window's text
  // colours, made readable on it, are made again at each scheme.
  platform::FollowColourScheme(this, [this] { platform::SetBackColour(this, core::kBlack); });
  setFocusPolicy(Qt::StrongFocus);

  Picture1 = new PictureBox(this, QStringLiteral("Picture1"));
  Picture1->move(0, 0);
  Picture1->setToolTip(QStringLiteral("Left click for toolbox, right click for pop-up menu"));
  // Without tracking Qt sends move events only while a button is held, and the caption would not
  // follow the pointer.
  Picture1->setMouseTracking(true);
  Picture1->installEventFilter(this);

  Label1 = new QLabel(QStringLiteral("< Image not available >"), Picture1);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont labelFont = font();
  labelFont.setPointSizeF(kLabelFontPoints);
  labelFont.setBold(true);
  Label1->setFont(labelFont);
  Label1->setAutoFillBackground(true);
  platform::SetBackColour(Label1, core::kBlack);
  platform::SetForeColour(Label1, core::RgbColour(255, 0, 0));
  // No layout manages the label, so it must take its size from the text here, after the bold font
  // is set; LayOutChildren() centres it by that size.
  Label1->adjustSize();
  // The label passes the mouse on to the picture under it.
  Label1->setAttribute(Qt::WA_TransparentForMouseEvents);

  Picture2 = new PictureBox(this, QStringLiteral("Picture2"));
  Picture2->hide();
  Picture2->installEventFilter(this);

  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setFont(platform::FixedPitchFont(kListFontPoints));
  List1->setAutoFillBackground(true);
  // The rows are painted on the viewport, so it needs the colours as well as the list itself.
  platform::FollowWindowColours(this, nullptr, {List1, List1->viewport()}, core::ScreenColours[kListBackEntry],
                                core::ScreenColours[kListTextEntry]);
  List1->hide();
  List1->installEventFilter(this);
  // Clicks on the rows go to the viewport and keys go to the list, so both need the filter.
  List1->viewport()->installEventFilter(this);

  VisorMenu = new QMenu(QStringLiteral("Visor"), this);
  VisorMenu->setObjectName(QStringLiteral("VisorMenu"));
  // The order must match VisorItem, because the loop casts the row number to it: row 3,
  // "Calc_Ephem", runs VisorItem::Ephemerides. The "&" marks the menu's shortcut letter.
  const std::pair<const char*, const char*> items[kVisorItemCount] = {
      {"Visor3", "View as &Image"},
      {"visor2", "View as &Map"},
      {"visor35", "View as &Finder"},
      {"Calc_Ephem", "Calculate &Ephemerides"},
      {"Visor36", "Calculate &Visibity"},
      {"Dockview", "&Dock viewer"},
      {"visor1", "&Load image"},
      {"visor4", "Copy to clipboard (&color)"},
      {"visor5", "Copy to clipboard (monoc&hrome)"},
  };
  for (int i = 0; i < kVisorItemCount; ++i) {
    QAction* action = VisorMenu->addAction(QString::fromLatin1(items[i].second));
    action->setObjectName(QString::fromLatin1(items[i].first));
    connect(action, &QAction::triggered, this, [this, i] { RunVisorItem(static_cast<VisorItem>(i)); });
    visorItems_.push_back(action);
  }

  // Created at the lower-left corner of the screen, hidden.
  SetOuterSizeTwips(kPhotoWidthTwips, kPhotoHeightTwips);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // QRect's bottom is the last row inside the screen, hence the + 1: with 1080 rows from 0 and a
    // window 167 high, the top is 1079 + 1 - 167 = 913. This leaves bottomLeft_ empty, so a later
    // FitFrame() does not move the window until a caller has asked for a place.
    move(area.left(), area.bottom() + 1 - frameGeometry().height());
  }
}

Photo::~Photo() {
  // Qt deletes the children in the base class destructor, when Photo's own members are already
  // gone. A signal sent then must no longer reach this object.
  for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
  Forget();
}

void Photo::SetOuterSizeTwips(double width, double height) {
  SetOuterSizePixels(QSize(TwipsToWholePixels(width), TwipsToWholePixels(height)));
}

void Photo::SetOuterSizePixels(const QSize& outer) {
  outerSize_ = outer;
  // No real frame has a negative size, so FitFrame() cannot take its early return for an unchanged
  // frame and applies the new size.
  fittedFrame_ = QSize(-1, -1);
  FitFrame();
}

void Photo::FitFrame() {
  // The window's frame, once the window system has given it one.
  const QSize frame = frameGeometry().size() - size();
  // Nothing to do when the frame is the one already fitted, or before a size has been asked for.
  if (frame == fittedFrame_ || outerSize_.isEmpty()) return;
  // Stored before resizing and placing: these can raise move events that call FitFrame() again,
  // and the nested call then finds the frame unchanged and returns.
  fittedFrame_ = frame;
  // An outer size of 366 x 382 with a frame taking 2 x 31 leaves 364 x 351 for the contents. The
  // lower limit of 1 covers a frame larger than the size asked for. Fixing the size also keeps the
  // user from resizing the window.
  setFixedSize(std::max(1, outerSize_.width() - frame.width()), std::max(1, outerSize_.height() - frame.height()));
  LayOutChildren();
  if (bottomLeft_) PlaceAtBottomLeft();
}

void Photo::PlaceBottomLeft(int left, int bottom) {
  // Kept so that FitFrame() can put the window back on this corner after its height has changed.
  bottomLeft_ = QPoint(left, bottom);
  PlaceAtBottomLeft();
}

void Photo::PlaceAtBottomLeft() {
  const int height = platform::OuterFrame(*this).height();
  // The bottom is the window's last row, so bottom 899 and height 382 give top 899 - 382 + 1 =
  // 518.
  mapwin::PlaceWindowCoveringLeast(*this, QPoint(bottomLeft_->x(), bottomLeft_->y() - height + 1));
}

void Photo::LayOutChildren() {
  if (List1 != nullptr) List1->setGeometry(rect());
  // Label1 is a child of Picture1, but window coordinates serve because Picture1 lies at (0, 0).
  if (Label1 != nullptr) Label1->move((width() - Label1->width()) / 2, (height() - Label1->height()) / 2);
}

// ---------------------------------------------------------------------------
// The report window

void Photo::ShowReport(const core::ReportRequest& report) {
  // An empty caption keeps the window's caption.
  if (!report.Caption.isEmpty()) setWindowTitle(report.Caption);
  // A report that leaves the windows enabled needs no counterpart on closing: CloseWindow()
  // enables them in either case.
  if (!report.KeepWindowsEnabled) {
    toolbox::SetMainWindowsEnabled(*this, false);
  }
  List1->clear();
  List1->addItems(report.Lines);
  // Of ten lines, 0 to 9 can be selected; a negative or too large number is passed over.
  if (report.SelectedLine >= 0 && report.SelectedLine < List1->count()) List1->setCurrentRow(report.SelectedLine);
  List1->show();
  List1->raise();
  // Shown before it is sized, as the frame may not be known until then. If the frame comes later
  // still, the move event fits the size again.
  show();
  SetOuterSizeTwips(report.WidthTwips, report.HeightTwips);
  // At the map window's lower-left corner.
  if (const QWidget* map = MapWindowWidget()) {
    const QRect frame = map->frameGeometry();
    PlaceBottomLeft(frame.left(), frame.bottom());
  }
  raise();
  activateWindow();
  // The list needs the focus for Space and "V" to reach eventFilter() as its keys.
  List1->setFocus(Qt::OtherFocusReason);
}

// isHidden() tests the list's own flag, not whether it can be seen. The report therefore still
// counts as showing after the window is hidden, until List1 itself is hidden, and CloseWindow()
// relies on this.
bool Photo::ReportShowing() const { return List1 != nullptr && !List1->isHidden(); }

void Photo::ClearReportList() { List1->clear(); }

void Photo::ReportButtonReleased(int button) {
  // The save is tried for the right button alone; when it returns false the report stays as it is,
  // with the main windows still disabled.
  if (button == kRightButton && !SaveReport()) return;
  hide();
  Picture1->SetPictureSize(DisplaySize());
  CloseWindow();
}

bool Photo::SaveReport() { return core::CopyAndSaveReport(ListLines(*List1)); }

void Photo::CloseWindow() {
  const core::AppHooks& h = core::Hooks();
  // Ticking "Docked" runs its handling, which docks the viewer with the
  // active object in it; a report's close ends there too.
  core::ToolboxControls().SetValue(core::kDockedCheck, 1);
  // Must come before FocusMap(), since a disabled window cannot take the keyboard focus.
  toolbox::SetMainWindowsEnabled(*this, true);
  FocusMap();
  // After a report the window is the viewer again.
  if (ReportShowing()) setWindowTitle(QString::fromLatin1(kViewerCaption));
  // Ends the report role. Up to here MoveTo() does nothing, so a move asked for by the docking
  // above cannot shift the window.
  List1->hide();
  hide();
  CallHook(h.ToolboxWindow.ShowToolbox);
  toolbox::SetToolboxEnabled(true);
  CallHook(h.ToolboxWindow.FocusToolboxControl, core::kKeyPicture);
}

// ---------------------------------------------------------------------------
// The viewer window

void Photo::MoveTo(int left, int top) {
  // A report keeps its own place.
  if (ReportShowing()) return;
  // Turns the top edge into the last row, the reverse of PlaceAtBottomLeft(): top 518 and height
  // 382 give 899.
  PlaceBottomLeft(left, top + frameGeometry().height() - 1);
  LayOutChildren();
}

void Photo::ShowViewer(bool show) {
  if (!show) {
    hide();
    return;
  }
  this->show();
  raise();
  activateWindow();
  // Recorded here as well as in changeEvent(), because a window that is already active gets no
  // activation event.
  RecordActivation();
}

void Photo::SetPicturePointer(bool custom) {
  Picture1->setCursor(custom ? core::ProgramPointer() : QCursor(Qt::ArrowCursor));
}

void Photo::CopyPictureToWorkSurface() { Picture2->SetPicture(Picture1->Picture()); }

void Photo::PictureButtonReleased(int button, const QPoint& at) {
  const core::AppHooks& h = core::Hooks();
  // The chart click is tested first. What falls through both tests is a left click in a picture
  // mode, or any other button in every mode, and that docks the viewer or brings the toolbox
  // forward.
  if (button == kLeftButton && ChartModeSelected()) {
    const QPointF point = Picture1->Surface().FromDevice(at.x(), at.y());
    CallHook(h.Viewer.ViewerChartClick, static_cast<float>(point.x()), static_cast<float>(point.y()));
    return;
  }
  if (button == kRightButton) {
    VisorMenu->popup(Picture1->mapToGlobal(at));
    return;
  }
  // A place other than the one at the last activation means the window was moved since: activated
  // at (100, 500) and dragged to (300, 200), it is left undocked.
  if (pos() != activatedAt_) {
    // A window the user moved stays undocked: only the toolbox comes forward.
    FocusToolbox();
    core::ToolboxControls().SetValue(core::kInfoTabs, 0);
    core::ToolboxControls().SetValue(QStringLiteral("SSTab4"), 0);
    CallHook(h.ToolboxWindow.FocusToolboxControl, core::kMainTabs);
    return;
  }
  CallHook(h.ToolboxWindow.ToolboxCommand, core::ToolboxCommandId::DockViewer);
}

void Photo::RunVisorItem(VisorItem item) {
  const core::AppHooks& h = core::Hooks();
  switch (item) {
    case VisorItem::ViewAsImage:
      toolbox::SelectViewerMode(core::ViewerMode::Picture);
      break;
    case VisorItem::ViewAsMap:
      toolbox::SelectViewerMode(core::ViewerMode::Map);
      break;
    case VisorItem::ViewAsFinder:
      toolbox::SelectViewerMode(core::ViewerMode::Finder);
      break;
    case VisorItem::Ephemerides:
      CallHook(h.ToolboxWindow.ToolboxCommand, core::ToolboxCommandId::Ephemerides);
      break;
    case VisorItem::Visibility:
      CallHook(h.ToolboxWindow.ToolboxCommand, core::ToolboxCommandId::Visibility);
      break;
    case VisorItem::DockViewer:
      // The tabs are set before the toolbox is shown, so that it opens on the page chosen here.
      core::ToolboxControls().SetValue(core::kDockedCheck, 1);
      core::ToolboxControls().SetValue(core::kMainTabs, 0);
      core::ToolboxControls().SetValue(core::kMainInnerTabs, 0);
      CallHook(h.ToolboxWindow.ShowToolbox);
      break;
    case VisorItem::LoadImage:
      LoadImageByHand();
      break;
    case VisorItem::CopyColour:
      CallHook(h.ToolboxWindow.ToolbarCommand, core::ToolbarButton::CopyViewerColour);
      break;
    case VisorItem::CopyMonochrome:
      CallHook(h.ToolboxWindow.ToolbarCommand, core::ToolbarButton::CopyViewerMonochrome);
      break;
  }
}

void Photo::LoadImageByHand() {
  const std::optional<QString> chosen =
      platform::prompts().OpenFile(QString::fromLatin1(kLoadImageTitle), core::CurrentChartState.LastPictureFolder,
                                   QString::fromLatin1(kLoadImageFilter));
  QImage picture;
  // The tests run left to right, so a cancelled dialog stops before the value is read. A folder, a
  // missing file or an unreadable picture leaves the window and the remembered folder as they
  // were, without a message.
  if (chosen && QFileInfo(*chosen).isFile() && picture.load(*chosen) && !picture.isNull()) {
    activateWindow();
    Picture1->SetPicture(picture.convertToFormat(QImage::Format_RGB32));
    QString folder = QFileInfo(*chosen).absolutePath();
    // A root folder already ends in a slash and must not get a second one.
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    core::CurrentChartState.LastPictureFolder = folder;
    // At 15 twips to the pixel the extras are 13 and 29, so a picture of 800 x 600 gets a window
    // of 813 x 629.
    SetOuterSizePixels(QSize(picture.width() + TwipsToWholePixels(kPictureExtraWidthTwips),
                             picture.height() + TwipsToWholePixels(kPictureExtraHeightTwips)));
    update();
  }
  // Runs after a cancelled or failed load too.
  FocusMap();
}

// ---------------------------------------------------------------------------
// Events

void Photo::RecordActivation() { activatedAt_ = pos(); }

void Photo::showEvent(QShowEvent* event) {
  // A tool window of the map window, kept in front of it; its enabled state
  // stays its own (the map window is no parent widget of it).
  QWidget* map = MapWindowWidget();
  if (map != nullptr && windowHandle() != nullptr) {
    // Asking for the id makes Qt create the native window, without which windowHandle() could be
    // null.
    map->winId();
    windowHandle()->setTransientParent(map->windowHandle());
  }
  QWidget::showEvent(event);
  FitFrame();
}

void Photo::moveEvent(QMoveEvent* event) {
  // A window system frames a window when it first shows it.
  FitFrame();
  QWidget::moveEvent(event);
}

void Photo::changeEvent(QEvent* event) {
  // The event comes on losing activation as well; recording then would overwrite the place that
  // PictureButtonReleased() compares with.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) RecordActivation();
  QWidget::changeEvent(event);
}

void Photo::closeEvent(QCloseEvent* event) {
  // The window is never destroyed: closing hides it and docks the viewer.
  event->ignore();
  // While the program is ending the window just hides, without the docking and focus calls to
  // other windows.
  if (core::Exiting != 0) {
    hide();
    return;
  }
  CloseWindow();
}

void Photo::keyPressEvent(QKeyEvent* event) {
  event->accept();
  FocusMap();
}

bool Photo::eventFilter(QObject* watched, QEvent* event) {
  // Picture1 sends its events here before the constructor has made List1, so the null test must
  // come before viewport().
  const bool list = List1 != nullptr && (watched == List1 || watched == List1->viewport());
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (list) {
      ReportButtonReleased(ButtonCode(mouse->button()));
      // Only the release is swallowed; the press still reaches the list and can select a row.
      return true;
    }
    if (watched == Picture1) {
      PictureButtonReleased(ButtonCode(mouse->button()), mouse->position().toPoint());
      return true;
    }
  }
  if (event->type() == QEvent::MouseMove && watched == Picture1 && ChartModeSelected()) {
    const QPointF at = static_cast<QMouseEvent*>(event)->position();
    const QPointF point = Picture1->Surface().FromDevice(at.x(), at.y());
    // The caption names the sky position under the pointer.
    setWindowTitle(ViewerChartPointerCaption(static_cast<float>(point.x()), static_cast<float>(point.y())));
    return false;
  }
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == List1) {
      // Space and "V" close the report without saving.
      if (key == Qt::Key_Space || key == Qt::Key_V) {
        ReportButtonReleased(kMiddleButton);
        return true;
      }
      // Other keys go on to the list, so the arrows still move through the lines.
      return false;
    }
    if (watched == Picture1) {
      // Space puts the viewer away and goes to the toolbox; other keys hand the focus to the map
      // and leave the viewer open.
      if (key == Qt::Key_Space) {
        hide();
        FocusToolbox();
      } else {
        FocusMap();
      }
      return true;
    }
    if (watched == Picture2) {
      if (key == Qt::Key_Space) {
        hide();
        CallHook(core::Hooks().Help.ShowHelp);
        CallHook(core::Hooks().Help.FocusHelpWindow);
      } else {
        FocusMap();
      }
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Hooks

void RegisterViewerHooks() {
  // Hooks that ask about, move or hide the window use Existing(), so they do not create it just to
  // find it idle. Those that need its controls or its closing steps use Instance(), which creates
  // it on first use.
  core::AppHooks& h = core::Hooks();
  h.Viewer.ShowReport = [](const core::ReportRequest& report) { Photo::Instance().ShowReport(report); };
  h.Viewer.ClearReportList = [] {
    if (Photo* photo = Photo::Existing()) photo->ClearReportList();
  };
  h.Viewer.ViewerFrame = []() -> std::optional<QRect> {
    if (const Photo* photo = Photo::Existing()) return photo->frameGeometry();
    return std::nullopt;
  };
  h.Viewer.ViewerVisible = [] {
    const Photo* photo = Photo::Existing();
    return photo != nullptr && photo->isVisible();
  };
  h.Viewer.MoveViewer = [](int left, int top) {
    if (Photo* photo = Photo::Existing()) photo->MoveTo(left, top);
  };
  h.Viewer.ShowViewer = [](bool show) {
    if (show) {
      Photo::Instance().ShowViewer(true);
    } else if (Photo* photo = Photo::Existing()) {
      photo->ShowViewer(false);
    }
  };
  h.Viewer.HideViewer = [] {
    if (Photo* photo = Photo::Existing()) photo->hide();
  };
  // Instance() is used because CloseWindow() also docks the viewer and enables the main windows,
  // which is wanted even if no window exists yet.
  h.Viewer.CloseReportWindow = [] { Photo::Instance().CloseWindow(); };
  h.Viewer.SetViewerPicturePointer = [](bool custom) { Photo::Instance().SetPicturePointer(custom); };
  h.Viewer.CopyViewerPicture = [] { Photo::Instance().CopyPictureToWorkSurface(); };
  h.Viewer.ApplyViewerPan = toolbox::ApplyViewerPan;
}

}  // namespace viewer
