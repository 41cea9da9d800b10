// What the model code of the map (the redraw, the go-to, the pointer line)
// needs of the map window: its drawing surfaces, whether it is shown, its size
// and the places where it shows texts. MapWindow implements it and installs
// itself; tests install fakes over recording surfaces. The model never
// reaches into a widget.
#pragma once

#include "chart/drawing_context.h"
#include "platform/drawing_surface.h"

#include <QSize>
#include <QString>

namespace mapwin {

class MapView {
 public:
  virtual ~MapView();

  // Whether the window is shown.
  virtual bool IsVisible() const = 0;
  // False while another window has the map disabled.
  virtual bool IsEnabled() const { return true; }
  // The outer size of the window in pixels.
  virtual QSize OuterSize() const = 0;

  // The surface the main chart is drawn on (the window's image).
  virtual platform::DrawingSurface& ChartSurface() = 0;
  // The navigator inset's surface while the inset is shown, else nullptr.
  virtual platform::DrawingSurface* InsetSurface() = 0;

  // After a drawing of the main chart or of the inset: the window keeps what
  // it needs (the drawing's values for its mouse tools), applies the
  // drawing's updates to itself and repaints.
  virtual void MainChartDrawn(const chart::ChartDrawing& drawing) = 0;
  virtual void InsetDrawn(const chart::ChartDrawing& drawing) = 0;

  // The pointer information line: as the window's caption, or in the label
  // at the chart's lower right corner.
  virtual void SetCaption(const QString& caption) = 0;
  virtual void ShowPointerLabel(const QString& text) = 0;

  // The all-sky view on the window: the navigator inset and the chart
  // object list are hidden and the window is shown.
  virtual void EnterSkyView() {}
  // The altitude strip picture at the window's foot: PlaceAltitudeStrip
  // clears it, makes it as wide as the window, puts it at the window's foot
  // and shows it; AltitudeStrip is its surface (nullptr when the window has
  // none).
  virtual void PlaceAltitudeStrip() {}
  virtual platform::DrawingSurface* AltitudeStrip() { return nullptr; }
  // After a drawing of the all-sky view and its strip: the window repaints.
  virtual void SkyViewDrawn() {}
  // The number of lines the chart object list holds (the all-sky view
  // labels its observing-list objects only while it holds few).
  virtual int ObjectListLineCount() const { return 0; }
};

// The installed map view (nullptr when there is none: the model then does
// everything but drawing and showing).
MapView* CurrentMapView();
void SetMapView(MapView* view);

}  // namespace mapwin
