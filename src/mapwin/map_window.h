// MapWindow: the main map window. The main chart fills it: the chart is drawn
// into an image that paintEvent blits, and pointer feedback is painted over
// the image, never by redrawing the chart. It carries the navigator inset
// Picture1, the chart's object list List1, the document box RTF1, the
// notebook box RTF2, the telescope card Label6, the pointer label Label5, the
// information card Label2 and the pop-up menus (map_popups.cpp).
//
// Creation loads the atlas band and constellation boundary tables and the
// notebook; a resize lays the window out, docks the toolbox (and the viewer)
// at its lower-left corner and redraws; a close request hides an open
// notebook or document box first and otherwise hands the shut-down to the
// toolbox. The window exists once and stays until the program ends.
#pragma once

#include "chart/drawing_context.h"
#include "core/app_hooks.h"
#include "mapwin/map_menus.h"
#include "mapwin/map_tools.h"
#include "mapwin/map_view.h"
#include "mapwin/navigator_inset.h"
#include "platform/painter_surface.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QListWidget;
class QMenu;
class QTextEdit;

namespace mapwin {

// The map window's own caption, shown until a tool or a box writes another
// and again when a box that wrote one closes.
inline const QString kMapWindowCaption = QStringLiteral("Orvantix - Main Map");

// The navigator inset: a picture box of the map window with its own chart
// image. Its mouse and key events go to the inset's handlers; its zoom box,
// caption and pointer marker are painted over the image.
class NavigatorInset : public QWidget {
  Q_OBJECT
 public:
  explicit NavigatorInset(QWidget* parent);
  platform::PainterSurface& Surface() { return *surface_; }
  const QImage& Image() const { return image_; }
  // Clears the picture to a background colour.
  void Fill(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QImage image_;
  std::unique_ptr<platform::PainterSurface> surface_;
};

// The altitude strip picture at the foot of the map window: a picture box
// with its own image, hidden until the strip is first drawn, kept drawn
// between repaints.
class AltitudeStripPicture : public QWidget {
  Q_OBJECT
 public:
  explicit AltitudeStripPicture(QWidget* parent);
  platform::PainterSurface& Surface() { return *surface_; }
  const QImage& Image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage image_;
  std::unique_ptr<platform::PainterSurface> surface_;
};

class MapWindow : public QWidget, public MapView, public MapToolHost, public InsetView, public MapMenuHost {
  Q_OBJECT
 public:
  // Creates the window (its creation event runs here). Installs it as the
  // map view; the program uses Instance().
  explicit MapWindow(QWidget* parent = nullptr);
  ~MapWindow() override;

  // The program's map window, created on first use.
  static MapWindow& Instance();

  // MapView
  bool IsVisible() const override { return isVisible(); }
  bool IsEnabled() const override { return isEnabled(); }
  QSize OuterSize() const override { return frameGeometry().size(); }
  platform::DrawingSurface& ChartSurface() override { return *surface_; }
  platform::DrawingSurface* InsetSurface() override;
  void MainChartDrawn(const chart::ChartDrawing& drawing) override;
  void InsetDrawn(const chart::ChartDrawing& drawing) override;
  void SetCaption(const QString& caption) override;
  void ShowPointerLabel(const QString& text) override;
  void EnterSkyView() override;
  void PlaceAltitudeStrip() override;
  platform::DrawingSurface* AltitudeStrip() override { return &Picture2->Surface(); }
  void SkyViewDrawn() override;
  // Start-up shows the window for good: from here on a resize during start-up
  // (a window manager placing or maximizing the shown window while the
  // loaders let events through) lays the window out and no longer maximizes
  // it again.
  void ShowAfterStartup();

  // MapToolHost
  ScaleRect Scale() const override;
  QRect OuterFrame() const override { return frameGeometry(); }
  QSizeF CaptionSize(const QString& caption) const override;
  bool Enabled() const override { return isEnabled(); }
  bool InsetVisible() const override;
  void SetInsetVisible(bool visible) override;
  bool ObjectListVisible() const override;
  void SetObjectListVisible(bool visible) override;
  void SetObjectListLines(const QStringList& lines) override;
  int ObjectListLineCount() const override;
  void SetPointer(MapPointer pointer) override;
  void BringToFront() override;
  void TakeFocus() override;
  void ClearChart() override;
  QImage BackgroundPicture() const override { return backgroundPicture_; }
  void OverlaysChanged() override;
  void SetTelescopeCard(const QString& caption) override;
  void SetTelescopeCardVisible(bool visible) override;
  void HideStripReadout() override;
  // InsetView
  QSizeF InsetCaptionSize(const QString& caption) const override;
  QSizeF InsetMarkerSize() const override;
  QSizeF MapMarkerSize() const override;
  void InsetOverlaysChanged() override;
  // MapMenuHost: pops a menu up at the pointer.
  void PopUpMenu(MapMenu menu) override;
  // A pop-up menu (its objectName is the menu's name, its items' names
  // "DSO_level(0)" ...).
  QMenu* Menu(MapMenu menu) const { return menus_[static_cast<std::size_t>(menu)]; }

  // Registers the hooks of the card and the object list on this window (its
  // creation does; the program's hook registration does again for a window
  // that already exists).
  void RegisterPopupHooks();

  // Sets the picture under the chart (null: none): each clearing of the
  // chart image paints it first, and the chart is drawn over it.
  void SetBackgroundPicture(const QImage& picture);

  // The last main drawing: its working values and the chart state as drawn,
  // which the mouse tools use to turn a point back into the sky.
  const chart::ChartDrawing& LastDrawing() const { return lastDrawing_; }
  const QImage& ChartImage() const { return image_; }

  // Controls.
  NavigatorInset* Picture1 = nullptr;
  QListWidget* List1 = nullptr;
  QTextEdit* RTF1 = nullptr;
  QTextEdit* RTF2 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label2 = nullptr;
  // The altitude strip and its read-out label.
  AltitudeStripPicture* Picture2 = nullptr;
  QLabel* Label9 = nullptr;

 Q_SIGNALS:
  // Each finished drawing of the main chart.
  void chartDrawn();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Create();
  // The resize handling; minimized says the window was just minimized.
  void HandleResize(bool minimized);
  void LayOut();
  // The event's button, keys and chart point in the tools' codes.
  MouseArgs ToolArgs(const QMouseEvent& event, int16_t button) const;
  void PaintOverlays(QPainter& painter) const;
  // The menus, the information card and the object list's handling
  // (map_popups.cpp); the card and list hooks are registered while the
  // window exists.
  void CreatePopups();
  void ForgetPopups();
  void RefreshMenu(MapMenu menu);
  bool MeasureCard(const QString& text, float& width, float& height, float& mapWidth);
  void ShowCard(const core::MapCardRequest& card);
  // The card follows its overlay flag and the toolbox's card style.
  void SyncCard();
  void DrawnCardColour(platform::Colour colour);
  bool ObjectListEvent(QEvent* event);
  // Asks the window manager for the keyboard (to make the map the active
  // window); when the next window to get it is another window of the
  // program, the map asks once more (map_window.cpp says why).
  void ClaimKeyboard();
  void ActiveWindowChanged(QWindow* window);

  QImage image_;
  std::unique_ptr<platform::PainterSurface> surface_;
  chart::ChartDrawing lastDrawing_;
  chart::ChartDrawing lastInsetDrawing_;
  bool inResize_ = false;
  bool shownAfterStartup_ = false;
  QImage backgroundPicture_;
  std::array<QMenu*, kMapMenuCount> menus_{};
  // The card's back colour: the last drawing's, or a later "Infocards" pick
  // (the toolbox's Label4 value, which changed since the drawing).
  platform::Colour cardBackColour_ = 0;
  int cardPickSeen_ = 0;
  // The map asked for the keyboard and has not had it since.
  bool keyboardClaimed_ = false;
};

// The map window's commands for the toolbox and the other windows, registered
// in core::Hooks(): enabled or disabled, maximised, hidden, full screen on or
// off, placed in its normal state. Each acts on the map window when it exists.
// Also registers the card and list hooks of a map window that already exists.
void RegisterMapWindowHooks();

// Full screen on: the normal state without border or title bar, the caption
// label Label5 shown with a blank text, the window from 100 twips left of the
// screen and 400 twips above it, 200 twips wider than the screen and as high.
// Off: maximised with its border, Label5 hidden.
void SetMapFullScreen(MapWindow& map, bool on);

// The window in its normal state with its outer frame at a place and size
// given in twips.
void PlaceMapWindow(MapWindow& map, double left, double top, double width, double height);

// The same on the program's map window; nothing while it does not exist.
void SetMapFullScreen(bool on);
void PlaceMapWindow(double left, double top, double width, double height);

}  // namespace mapwin
