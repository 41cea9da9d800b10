// The navigator inset's mouse and keyboard handling: a wider chart around the
// main chart's centre in the map window's top-left corner (Picture1). The
// user points into it to read the position under the pointer (marked on the
// main chart by Image3), clicks into it to recentre the main chart, or drags
// a box in it to recentre and zoom the main chart: a box dragged downward
// zooms in to the box's height, one dragged upward zooms out by the same
// ratio. Only left-button releases act.
//
// Both charts share the centre and the rotation, and the chart plane does not
// depend on the field, so a chart-plane point of the inset is the same sky
// point as that point of the main chart.
//
// The handlers keep the inset's controls (the zoom box Nav2, its caption
// Nav1, the markers Image2 and Image3) in InsetOverlays, which the window
// paints: Nav2, Nav1 and Image2 in the inset's scale, Image3 in the map's.
#pragma once

#include "mapwin/map_tools.h"

#include <QSizeF>
#include <QString>

#include <cstdint>

namespace mapwin {

struct InsetOverlays {
  OverlayBox Nav2;    // the zoom box
  OverlayLabel Nav1;  // its caption
  OverlayBox Image2;  // the inset's marker of the pointer over the main chart
  OverlayBox Image3;  // the main chart's marker of the pointer over the inset
};

// What the inset's handlers need of the map window besides its tool host.
class InsetView {
 public:
  virtual ~InsetView();
  // The size of a caption of Nav1 in the inset's scale (both positive).
  virtual QSizeF InsetCaptionSize(const QString& caption) const = 0;
  // The marker sizes: Image2 in the inset's scale, Image3 in the map's.
  virtual QSizeF InsetMarkerSize() const = 0;
  virtual QSizeF MapMarkerSize() const = 0;
  // The inset's controls changed and need repainting.
  virtual void InsetOverlaysChanged() = 0;
};

InsetView* CurrentInsetView();
void SetInsetView(InsetView* view);

// The inset's controls (state lives as long as the program).
InsetOverlays& InsetControls();
void ResetNavigatorInset();

// The inset's handlers; the point is in the inset's scale.
void InsetMouseDown(const MouseArgs& e);
void InsetMouseMove(const MouseArgs& e);
void InsetMouseUp(const MouseArgs& e);
// J goes to the map's keyboard commands; every other key hides the inset.
void InsetKeyDown(int16_t keyCode, int16_t shift);

// The pointer over the main chart at the chart point (x, y): the inset shows
// Image2 there and the map hides Image3.
void ShowInsetPointerMarker(float x, float y);

// The declination of the inset's caption: two-digit degrees, a colon and
// minutes with one decimal, "-" before a southern one ("-05:30.0").
QString InsetDeclinationText(float dec);

}  // namespace mapwin
