#include "mapwin/map_window.h"

#include "astro/chart_projection.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/program_pictures.h"
#include "core/toolbox_controls.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_keys.h"
#include "mapwin/map_tables.h"
#include "mapwin/pointer_line.h"
#include "platform/shift_state.h"
#include "platform/twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>

#include <cmath>
#include <optional>

namespace mapwin {

namespace {

const QColor kBackground(0, 0, 64);
constexpr int kFallbackWidth = 800;
constexpr int kFallbackHeight = 600;
constexpr int kInsetWidth = 240;
constexpr int kInsetHeight = 180;
// The pointer markers Image2 and Image3 (pixels square).
constexpr int kMarkerPixels = 11;
const QColor kMarkerColour(255, 255, 0);
// A normal window dragged above the screen comes back at the top-left corner
// with this size (pixels).
constexpr int kRecoveredSize = 400;
// Boxes and the list keep this margin (twips) from the window's right edge.
constexpr double kMarginTwips = 100;
// The altitude strip's height (twips).
constexpr double kStripHeightTwips = 1500;

QColor ToQColor(platform::Colour colour) {
  return QColor(platform::ColourRed(colour), platform::ColourGreen(colour), platform::ColourBlue(colour));
}

QImage NewImage(const QSize& size) {
  QImage image(std::max(1, size.width()), std::max(1, size.height()), QImage::Format_RGB32);
  image.fill(kBackground);
  return image;
}

int MarginPixels() { return static_cast<int>(std::lround(platform::TwipsToPixels(kMarginTwips))); }

QRect ScreenGeometry(const QWidget& widget) {
  const QScreen* screen = widget.screen() != nullptr ? widget.screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry() : QRect(0, 0, kFallbackWidth, kFallbackHeight);
}

int16_t HeldButtons(Qt::MouseButtons buttons) {
  return static_cast<int16_t>(((buttons & Qt::LeftButton) ? kLeftButton : 0) |
                              ((buttons & Qt::RightButton) ? kRightButton : 0) |
                              ((buttons & Qt::MiddleButton) ? kMiddleButton : 0));
}

// A mouse event in the user scale of a surface.
MouseArgs MouseArgsOn(const platform::DrawingSurface& surface, const QMouseEvent& event, int16_t button) {
  const QPointF point = surface.FromDevice(event.position().x(), event.position().y());
  return MouseArgs{button, platform::ShiftState(event.modifiers()), static_cast<float>(point.x()),
                   static_cast<float>(point.y())};
}

// A box of a chart scale (top is the upper edge) in device pixels.
QRectF DeviceBox(const platform::DrawingSurface& surface, const OverlayBox& b) {
  const double signY = surface.ScaleHeight() < 0 ? -1 : 1;
  const double signX = surface.ScaleWidth() < 0 ? -1 : 1;
  return QRectF(surface.ToDevice(b.Left, b.Top), surface.ToDevice(b.Left + signX * b.Width, b.Top + signY * b.Height))
      .normalized();
}

// A pointer marker: a small ring with a centre dot.
void PaintMarker(QPainter& painter, const platform::DrawingSurface& surface, const OverlayBox& marker) {
  if (!marker.Visible) return;
  const QRectF r = DeviceBox(surface, marker);
  painter.setPen(QPen(kMarkerColour, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(r.adjusted(1, 1, -1, -1));
  painter.drawPoint(r.center());
}

// The size of kMarkerPixels square in a surface's user scale.
QSizeF MarkerSize(const platform::DrawingSurface& surface) {
  return QSizeF(std::fabs(surface.UnitsPerPixelX()) * kMarkerPixels, std::fabs(surface.UnitsPerPixelY()) * kMarkerPixels);
}

std::optional<QRect> ToolboxFrame() {
  if (const auto& frame = core::Hooks().Program.ToolboxFrame) {
    return frame();
  }
  return std::nullopt;
}

}  // namespace

NavigatorInset::NavigatorInset(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Picture1"));
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  resize(kInsetWidth, kInsetHeight);
  image_ = NewImage(size());
  surface_ = std::make_unique<platform::PainterSurface>(image_);
}

void NavigatorInset::Fill(const QColor& colour) {
  surface_->Flush();
  image_.fill(colour);
  update();
}

void NavigatorInset::paintEvent(QPaintEvent*) {
  surface_->Flush();
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
  const InsetOverlays& o = InsetControls();
  if (o.Nav2.Visible) {
    painter.setPen(QPen(o.Nav2.Colour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(DeviceBox(*surface_, o.Nav2));
  }
  if (o.Nav1.Visible) {
    painter.setPen(o.Nav1.Colour);
    painter.drawText(QRectF(surface_->ToDevice(o.Nav1.Left, o.Nav1.Top), QSizeF(width(), height())),
                     Qt::AlignLeft | Qt::AlignTop, o.Nav1.Caption);
  }
  PaintMarker(painter, *surface_, o.Image2);
}

void NavigatorInset::mousePressEvent(QMouseEvent* event) {
  InsetMouseDown(MouseArgsOn(*surface_, *event, MouseButtonCode(event->button())));
}

void NavigatorInset::mouseMoveEvent(QMouseEvent* event) {
  InsetMouseMove(MouseArgsOn(*surface_, *event, HeldButtons(event->buttons())));
}

void NavigatorInset::mouseReleaseEvent(QMouseEvent* event) {
  InsetMouseUp(MouseArgsOn(*surface_, *event, MouseButtonCode(event->button())));
}

void NavigatorInset::keyPressEvent(QKeyEvent* event) {
  const int16_t code = VirtualKeyCode(*event);
  InsetKeyDown(code, platform::ShiftState(event->modifiers()));
}

void NavigatorInset::resizeEvent(QResizeEvent*) {
  if (image_.size() != size()) {
    surface_->ResizeImage(std::max(1, width()), std::max(1, height()));
  }
}

AltitudeStripPicture::AltitudeStripPicture(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Picture2"));
  // The strip's pointer events are its own: they do not reach the map's tools.
  setAttribute(Qt::WA_NoMousePropagation);
  resize(kInsetWidth, static_cast<int>(std::lround(platform::TwipsToPixels(kStripHeightTwips))));
  image_ = NewImage(size());
  image_.fill(Qt::black);
  surface_ = std::make_unique<platform::PainterSurface>(image_);
}

void AltitudeStripPicture::paintEvent(QPaintEvent*) {
  surface_->Flush();
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}

void AltitudeStripPicture::resizeEvent(QResizeEvent*) {
  if (image_.size() != size()) {
    surface_->ResizeImage(std::max(1, width()), std::max(1, height()));
  }
}

MapWindow::MapWindow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MapWindow"));
  setWindowTitle(kMapWindowCaption);
  setMouseTracking(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBackground);
  setPalette(palette);
  setAutoFillBackground(false);
  resize(kFallbackWidth, kFallbackHeight);
  image_ = NewImage(size());
  surface_ = std::make_unique<platform::PainterSurface>(image_);

  Picture1 = new NavigatorInset(this);
  Picture1->hide();
  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->hide();
  RTF1 = new QTextEdit(this);
  RTF1->setObjectName(QStringLiteral("RTF1"));
  RTF1->hide();
  RTF2 = new QTextEdit(this);
  RTF2->setObjectName(QStringLiteral("RTF2"));
  RTF2->hide();
  Label5 = new QLabel(this);
  Label5->setObjectName(QStringLiteral("Label5"));
  Label5->hide();
  Label6 = new QLabel(QStringLiteral("Telescope RA=[ ]  DEC=[ ]"), this);
  Label6->setObjectName(QStringLiteral("Label6"));
  Label6->setToolTip(QStringLiteral("Click on this card to center the main map on these coordinates"));
  Label6->hide();
  Picture2 = new AltitudeStripPicture(this);
  Picture2->hide();
  Label9 = new QLabel(this);
  Label9->setObjectName(QStringLiteral("Label9"));
  Label9->setAlignment(Qt::AlignCenter);
  Label9->setAttribute(Qt::WA_TranslucentBackground);
  Label9->setStyleSheet(QStringLiteral("color: rgb(0, 255, 0); background: transparent;"));
  // The pointer on the read-out is on the strip below it.
  Label9->setAttribute(Qt::WA_TransparentForMouseEvents);
  {
    QFont font(QStringLiteral("Arial"), 9);
    font.setBold(true);
    Label9->setFont(font);
  }
  Label9->hide();
  CreatePopups();

  SetMapView(this);
  SetMapToolHost(this);
  SetInsetView(this);
  setFocusPolicy(Qt::StrongFocus);
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &MapWindow::ActiveWindowChanged);
  Create();
}

MapWindow::~MapWindow() {
  ForgetPopups();
  if (CurrentMapView() == this) {
    SetMapView(nullptr);
  }
  if (CurrentMapToolHost() == this) {
    SetMapToolHost(nullptr);
  }
  if (CurrentInsetView() == this) {
    SetInsetView(nullptr);
  }
}

MapWindow& MapWindow::Instance() {
  static MapWindow* window = new MapWindow();
  return *window;
}

void MapWindow::Create() {
  setWindowIcon(QApplication::windowIcon());
  // The atlas chart numbers and the constellation of the pointer line.
  LoadMapTables(core::CurrentChartState.RootFolder);
  Label6->move(0, 0);
  Picture1->Fill(ToQColor(core::ScreenColours[15]));
  // The window reaches the screen's right edge.
  const QRect screen = ScreenGeometry(*this);
  resize(std::max(1, screen.right() + 1 - x()), height());
  show();
  core::CurrentChartState.LayoutReady = -1;
  // Minimizing runs the resize handling, which lays the window out. During
  // start-up that handling maximizes the window at once, so it is run without
  // minimizing: the window manager answers a request to minimize only after
  // the window is maximized again, and the map, then taken as minimized,
  // could end up a normal window instead of a maximized one.
  if (core::StartingUp == -1) {
    HandleResize(true);
  } else {
    showMinimized();
    if (windowState() & Qt::WindowMinimized) {
      HandleResize(true);
    }
  }
  List1->resize(width(), List1->height());
  if (const std::optional<QString> notebook = LoadNotebookText(core::CurrentChartState.RootFolder)) {
    RTF2->setPlainText(*notebook);
  }
}

platform::DrawingSurface* MapWindow::InsetSurface() {
  return Picture1->isVisible() ? &Picture1->Surface() : nullptr;
}

void MapWindow::MainChartDrawn(const chart::ChartDrawing& drawing) {
  surface_->Flush();
  if (drawing.Drawn) {
    lastDrawing_ = drawing;
    if (drawing.Updates.HideMapOverlays) {
      List1->clear();
      List1->hide();
      MapOverlays& overlays = Tools().Overlays;
      overlays.Label2Visible = false;
      overlays.LineX.Visible = false;
      overlays.LineY.Visible = false;
      // The eyepiece circle, its caption and the frame lines outline a piece
      // of the sky drawn before: they keep their places but are hidden, and
      // with the caption hidden the next click is no longer a circle move.
      overlays.Shape2.Visible = false;
      overlays.Label3.Visible = false;
      for (OverlayLine& line : overlays.Line2) line.Visible = false;
      DrawnCardColour(drawing.Updates.CardBackColour);
      SyncCard();
    }
    // The altitude strip of the all-sky view, with its read-out, does not
    // stay over a chart.
    if (drawing.Updates.HideAltitudeStrip) {
      Picture2->hide();
      Label9->hide();
    }
  }
  update();
  Q_EMIT chartDrawn();
}

void MapWindow::HideStripReadout() { Label9->hide(); }

void MapWindow::InsetDrawn(const chart::ChartDrawing& drawing) {
  Picture1->Surface().Flush();
  if (drawing.Drawn) {
    lastInsetDrawing_ = drawing;
  }
  Picture1->update();
}

void MapWindow::EnterSkyView() {
  Picture1->hide();
  List1->hide();
  show();
}

void MapWindow::PlaceAltitudeStrip() {
  // The classic layout places the strip 500 twips above the outer frame's foot, which
  // leaves room for the title bar and borders; here the inner height is
  // measured without them, so the strip sits on the inner foot.
  const int stripHeight = Picture2->height();
  Picture2->setGeometry(0, std::max(0, height() - stripHeight), std::max(1, width()), stripHeight);
  Picture2->Surface().Flush();
  Picture2->Surface().SetScaleMode(platform::kScalePixels);
  Picture2->Surface().SetBackColor(0);
  Picture2->Surface().Cls();
  Picture2->show();
  Picture2->raise();
}

void MapWindow::SkyViewDrawn() {
  surface_->Flush();
  Picture2->Surface().Flush();
  Picture2->update();
  update();
}

void MapWindow::ShowAfterStartup() {
  shownAfterStartup_ = true;
  show();
}

// An empty caption gives the window its own caption back.
void MapWindow::SetCaption(const QString& caption) { setWindowTitle(caption.isEmpty() ? kMapWindowCaption : caption); }

void MapWindow::ShowPointerLabel(const QString& text) {
  Label5->setText(text);
  Label5->adjustSize();
  Label5->move(width() - Label5->width(), height() - Label5->height());
  Label5->show();
  Label5->raise();
}

void MapWindow::paintEvent(QPaintEvent*) {
  surface_->Flush();
  // The overlays are drawn over a copy of the chart image, so the chart
  // itself is never redrawn for them.
  QImage frame = image_;
  {
    QPainter overlay(&frame);
    PaintOverlays(overlay);
  }
  QPainter painter(this);
  painter.drawImage(0, 0, frame);
}

void MapWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  HandleResize(false);
}

void MapWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
    HandleResize(true);
  }
}

void MapWindow::HandleResize(bool minimized) {
  if (inResize_ || !isVisible()) {
    return;
  }
  inResize_ = true;
  core::CurrentChartState.StarLimit = 0;
  const QRect screen = ScreenGeometry(*this);
  if (core::StartingUp == -1 && !shownAfterStartup_) {
    // Start-up maximizes the window and leaves it shown. Hidden here, right
    // after the show of its creation, the window could be lost for good: a
    // window manager still taking on the first show maps the window, then
    // acts on the hide and withdraws it, while the toolkit takes it as shown
    // and every later show does nothing.
    setWindowState(Qt::WindowMaximized);
  } else if (minimized) {
    // The map never stays minimized: it comes back as a normal window of
    // the toolbox's size.
    setWindowState(Qt::WindowNoState);
    if (const std::optional<QRect> toolbox = ToolboxFrame()) {
      resize(toolbox->size() - (frameGeometry().size() - size()));
      move(static_cast<int>((screen.width() - toolbox->width()) * 0.5),
           static_cast<int>((screen.height() - toolbox->height() * 0.5) * 0.5));
    }
    List1->resize(std::max(1, width() - MarginPixels()), List1->height());
  } else {
    if (core::CurrentChartState.LayoutReady != -1) {
      inResize_ = false;
      return;
    }
    const bool fullScreen = core::ToolboxControls().Value(core::kFullScreenCheck) == 1;
    if (frameGeometry().top() < screen.top() && !fullScreen && windowState() == Qt::WindowNoState) {
      move(screen.topLeft());
      resize(kRecoveredSize, kRecoveredSize);
    }
  }
  LayOut();
  inResize_ = false;
}

void MapWindow::LayOut() {
  const int margin = MarginPixels();
  RTF1->setGeometry(0, 0, std::max(1, width() - margin), height());
  RTF2->setGeometry(0, 0, std::max(1, width() - margin), height());
  List1->resize(std::max(1, width() - margin), List1->height());
  // The window is at least as large as the toolbox docked in it. A maximized
  // window keeps the size the window system gives it: a resize would make it
  // a normal window again.
  const std::optional<QRect> toolbox = ToolboxFrame();
  if (toolbox && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    const QSize outer = frameGeometry().size();
    const QSize extra = outer - size();
    if (outer.width() < toolbox->width() || outer.height() < toolbox->height()) {
      resize(std::max(outer.width(), toolbox->width()) - extra.width(),
             std::max(outer.height(), toolbox->height()) - extra.height());
    }
  }
  // The native window's frame: while a resize is handled, the widget may not
  // know yet where the window manager has moved it.
  const QRect frame = windowHandle() != nullptr ? windowHandle()->frameGeometry() : frameGeometry();
  if (toolbox) {
    core::CallHook(core::Hooks().Program.MoveToolbox, frame.left(), frame.top() + frame.height() - toolbox->height());
  }
  const bool viewerShown = core::CallHook(core::Hooks().Viewer.ViewerVisible);
  if (viewerShown || core::StartingUp == -1) {
    const std::optional<QRect> viewer = core::Hooks().Viewer.ViewerFrame ? core::Hooks().Viewer.ViewerFrame() : std::nullopt;
    if (viewer && core::Hooks().Viewer.MoveViewer) {
      core::Hooks().Viewer.MoveViewer(frame.left(), frame.top() + frame.height() - viewer->height());
    }
  }
  if (image_.size() != size()) {
    surface_->ResizeImage(std::max(1, width()), std::max(1, height()));
  }
  if (core::StartingUp == 0) {
    RedrawMainChart();
    show();
  }
}

void MapWindow::closeEvent(QCloseEvent* event) {
  // An open notebook, then an open document box, is hidden instead.
  QTextEdit* box = RTF2->isVisible() ? RTF2 : (RTF1->isVisible() ? RTF1 : nullptr);
  if (box != nullptr) {
    box->hide();
    core::CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
  } else if (core::Exiting == 0) {
    // The toolbox asks whether to save and ends the program or keeps it.
    core::CallHook(core::Hooks().Program.CloseToolbox);
  }
  // The map window itself always stays.
  event->ignore();
}

MouseArgs MapWindow::ToolArgs(const QMouseEvent& event, int16_t button) const {
  return MouseArgsOn(*surface_, event, button);
}

namespace {

// A magnifying-glass pointer with a plus or a minus.
QCursor MagnifierCursor(bool plus) {
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 3));
  painter.drawLine(14, 14, 22, 22);
  painter.setPen(QPen(Qt::white, 2));
  painter.setBrush(QColor(255, 255, 255, 60));
  painter.drawEllipse(QPointF(9, 9), 7, 7);
  painter.drawLine(5, 9, 13, 9);
  if (plus) painter.drawLine(9, 5, 9, 13);
  painter.end();
  return QCursor(pixmap, 9, 9);
}

}  // namespace

void MapWindow::mousePressEvent(QMouseEvent* event) {
  MouseArgs args = ToolArgs(*event, MouseButtonCode(event->button()));
  const OverlayBox& icon = Tools().Overlays.Image1;
  if (icon.Visible) {
    const QRectF box = QRectF(surface_->ToDevice(icon.Left, icon.Top),
                              surface_->ToDevice(icon.Left + icon.Width, icon.Top - icon.Height))
                           .normalized();
    if (box.contains(event->position())) {
      TargetIconPressed(args.Button, args.Shift);
      return;
    }
  }
  Tools().MouseDown(args);
}

void MapWindow::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  MouseArgs args = ToolArgs(*event, HeldButtons(event->buttons()));
  if (!lastDrawing_.Drawn && core::HorizonViewActive != -1) {
    return;
  }
  Tools().MouseMove(args);
}

void MapWindow::mouseReleaseEvent(QMouseEvent* event) {
  MouseArgs args = ToolArgs(*event, MouseButtonCode(event->button()));
  Tools().MouseUp(args);
}

void MapWindow::keyPressEvent(QKeyEvent* event) {
  if (!MapKeyEvent(*event)) QWidget::keyPressEvent(event);
}

ScaleRect MapWindow::Scale() const {
  return ScaleRect{static_cast<float>(surface_->ScaleLeft()), static_cast<float>(surface_->ScaleTop()),
                   static_cast<float>(surface_->ScaleWidth()), static_cast<float>(surface_->ScaleHeight())};
}

QSizeF MapWindow::CaptionSize(const QString& caption) const {
  const QSize pixels = fontMetrics().size(0, caption);
  const double unitsX = std::fabs(surface_->ScaleWidth()) / std::max(1, width());
  const double unitsY = std::fabs(surface_->ScaleHeight()) / std::max(1, height());
  return QSizeF(pixels.width() * unitsX, pixels.height() * unitsY);
}

QSizeF MapWindow::InsetCaptionSize(const QString& caption) const {
  const QSize pixels = fontMetrics().size(0, caption);
  const platform::DrawingSurface& inset = Picture1->Surface();
  return QSizeF(pixels.width() * std::fabs(inset.UnitsPerPixelX()), pixels.height() * std::fabs(inset.UnitsPerPixelY()));
}

QSizeF MapWindow::InsetMarkerSize() const { return MarkerSize(Picture1->Surface()); }
QSizeF MapWindow::MapMarkerSize() const { return MarkerSize(*surface_); }

void MapWindow::InsetOverlaysChanged() {
  Picture1->update();
  update();
}

bool MapWindow::InsetVisible() const { return Picture1->isVisible(); }
void MapWindow::SetInsetVisible(bool visible) { Picture1->setVisible(visible); }
bool MapWindow::ObjectListVisible() const { return List1->isVisible(); }
void MapWindow::SetObjectListVisible(bool visible) { List1->setVisible(visible); }
void MapWindow::SetObjectListLines(const QStringList& lines) {
  List1->clear();
  List1->addItems(lines);
}

int MapWindow::ObjectListLineCount() const { return List1->count(); }

void MapWindow::SetPointer(MapPointer pointer) {
  switch (pointer) {
    case MapPointer::Default: unsetCursor(); break;
    case MapPointer::Normal: setCursor(core::ProgramPointer()); break;
    case MapPointer::ZoomIn: setCursor(MagnifierCursor(true)); break;
    case MapPointer::ZoomOut: setCursor(MagnifierCursor(false)); break;
    case MapPointer::Rotate: setCursor(Qt::OpenHandCursor); break;
    case MapPointer::Frame: setCursor(Qt::SizeAllCursor); break;
    case MapPointer::Target: setCursor(Qt::ClosedHandCursor); break;
  }
}

void MapWindow::BringToFront() {
  show();
  raise();
  ClaimKeyboard();
}

// A request for the keyboard can lose to one that the window manager answers
// after it. A press on a window that is not the active one (a click on the
// toolbox's "Hide toolbox" while the print dialog has the keyboard) makes the
// toolkit ask the window manager to activate that window; the window manager
// may answer only after the click's release made the map ask, and then gives
// the window the keyboard with a later time than the map's request, which the
// X server drops. When the toolbox then goes out of sight with the keyboard,
// the window manager hands it to the window that had it before it: the print
// dialog, which the map hides. The claim answers that hand-over, the next
// change of the active window: when the keyboard went to a window that the
// map does not own, the map asks again, once, now through the window manager
// (the toolkit sets the keyboard itself only for a window that the map owns),
// which takes the request after its own hand-over and grants it.
void MapWindow::ClaimKeyboard() {
  keyboardClaimed_ = !isActiveWindow();
  activateWindow();
}

void MapWindow::ActiveWindowChanged(QWindow* window) {
  // No window with the keyboard yet: the hand-over is still to come.
  if (!keyboardClaimed_ || window == nullptr) return;
  keyboardClaimed_ = false;
  // The map itself, or a window it owns (the toolbox, a menu): no hand-over.
  const QWindow* map = windowHandle();
  if (map == nullptr || window == map || map->isAncestorOf(window)) return;
  if (!isVisible() || !isEnabled() || QGuiApplication::modalWindow() != nullptr) return;
  activateWindow();
}

void MapWindow::TakeFocus() {
  // A document or the notebook shown over the chart takes the keys that come
  // to the map: the keys close it there, and the map's own commands would
  // act on a chart the user does not see.
  QWidget* focus = this;
  for (QTextEdit* box : {RTF2, RTF1}) {
    if (box->isVisible()) focus = box;
  }
  focus->setFocus(Qt::MouseFocusReason);
  // The map is a window of its own: the keys come to it only once the window
  // manager has made it the active window.
  if (isVisible() && !isActiveWindow()) ClaimKeyboard();
}

void MapWindow::SetBackgroundPicture(const QImage& picture) {
  backgroundPicture_ = picture;
  surface_->SetClearPicture(picture);
}

void MapWindow::ClearChart() {
  show();
  surface_->Flush();
  image_.fill(ToQColor(core::ScreenColours[15]));
  update();
}

void MapWindow::PaintOverlays(QPainter& painter) const {
  const MapOverlays& o = Tools().Overlays;
  const auto device = [this](double x, double y) { return surface_->ToDevice(x, y); };
  const auto box = [this](const OverlayBox& b) { return DeviceBox(*surface_, b); };
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setBrush(Qt::NoBrush);
  const auto line = [&](const OverlayLine& l, Qt::PenStyle style) {
    if (!l.Visible) return;
    painter.setPen(QPen(l.Colour, 1, style));
    painter.drawLine(device(l.X1, l.Y1), device(l.X2, l.Y2));
  };
  if (o.Shape1.Visible) {
    painter.setPen(QPen(o.Shape1.Colour.isValid() ? o.Shape1.Colour : QColor(255, 255, 0), 1));
    painter.drawRect(box(o.Shape1));
  }
  line(o.LineX, Qt::SolidLine);
  line(o.LineY, Qt::SolidLine);
  line(o.Line1, Qt::SolidLine);
  for (const OverlayLine& l : o.Line2) line(l, Qt::DotLine);
  if (o.Shape2.Visible) {
    painter.setPen(QPen(o.Shape2.Colour, 2));
    painter.drawEllipse(box(o.Shape2));
  }
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  for (const OverlayLine& l : o.Line4) line(l, Qt::SolidLine);
  for (size_t i = 0; i < o.Shape3.size(); ++i) {
    if (!o.Shape3[i].Visible) continue;
    const QRectF r = box(o.Shape3[i]);
    painter.setPen(QPen(o.Shape3[i].Colour, 2));
    painter.drawEllipse(r.center(), 4, 4);
  }
  const auto label = [&](const OverlayLabel& l) {
    if (!l.Visible) return;
    painter.setPen(l.Colour.isValid() ? l.Colour : QColor(0, 255, 0));
    const QPointF at = device(l.Left, l.Top);
    painter.drawText(QRectF(at, QSizeF(width(), height())), Qt::AlignLeft | Qt::AlignTop, l.Caption);
  };
  if (o.Image1.Visible) {
    // The telescope target icon, its picture stretched over its box: the
    // gear, or the cross-hair while it marks the telescope.
    const QRectF r = QRectF(device(o.Image1.Left, o.Image1.Top),
                            device(o.Image1.Left + o.Image1.Width, o.Image1.Top - o.Image1.Height))
                         .normalized();
    static const QImage gear = core::LoadProgramPicture(core::ProgramPicture::Engranaje1);
    static const QImage crossHair = core::LoadProgramPicture(core::ProgramPicture::CrossHair);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(r, o.Image1CrossHair ? crossHair : gear);
    painter.restore();
  }
  label(o.Label1);
  label(o.Label3);
  for (const OverlayLabel& l : o.Label4) label(l);
  // The marker of the pointer over the inset, while the inset shows.
  if (Picture1->isVisible()) PaintMarker(painter, *surface_, InsetControls().Image3);
}

}  // namespace mapwin
