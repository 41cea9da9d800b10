// MapWindow: the main map window. The main chart fills it: the chart is drawn
// into an image that paintEvent blits, and pointer feedback is painted over
// the image, never by redrawing the chart. It carries the navigator inset
// Picture1, the chart's object list List1, the document box RTF1, the
// notebook box RTF2, the telescope card Label6 and the pointer label Label5.
//
// Creation loads the atlas band and constellation boundary tables and the
// notebook; a resize lays the window out, docks the toolbox (and the viewer)
// at its lower-left corner and redraws; a close request hides an open
// notebook or document box first and otherwise hands the shut-down to the
// toolbox. The window exists once and stays until the program ends.
#pragma once

#include "chart/drawing_context.h"
#include "mapwin/map_tools.h"
#include "mapwin/map_view.h"
#include "mapwin/navigator_inset.h"
#include "platform/painter_surface.h"

#include <QImage>
#include <QWidget>

#include <memory>

class QLabel;
class QListWidget;
class QTextEdit;

namespace mapwin {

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

class MapWindow : public QWidget, public MapView, public MapToolHost, public InsetView {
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
  void SetPointer(MapPointer pointer) override;
  void BringToFront() override;
  void TakeFocus() override;
  void ClearChart() override;
  QImage BackgroundPicture() const override { return backgroundPicture_; }
  void OverlaysChanged() override { update(); }
  // InsetView
  QSizeF InsetCaptionSize(const QString& caption) const override;
  QSizeF InsetMarkerSize() const override;
  QSizeF MapMarkerSize() const override;
  void InsetOverlaysChanged() override;

  // The picture set under the chart (null when none).
  void SetBackgroundPicture(const QImage& picture) { backgroundPicture_ = picture; }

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

 private:
  void Create();
  // The resize handling; minimized says the window was just minimized.
  void HandleResize(bool minimized);
  void LayOut();
  // The event's button, keys and chart point in the tools' codes.
  MouseArgs ToolArgs(const QMouseEvent& event, int16_t button) const;
  void PaintOverlays(QPainter& painter) const;

  QImage image_;
  std::unique_ptr<platform::PainterSurface> surface_;
  chart::ChartDrawing lastDrawing_;
  chart::ChartDrawing lastInsetDrawing_;
  bool inResize_ = false;
  QImage backgroundPicture_;
};

}  // namespace mapwin
