// The horizon editor's picture (DrawEditorSky): a band of the sky above the
// site at the map time, from altitude +60 down to -10, in a plain
// azimuth-altitude grid (plate carree, x the azimuth from the south toward
// the west, y the altitude, one degree as long on both axes), with the
// constellation figures, the bright stars, altitude and compass labels and a
// blue tint below the astronomical horizon; over it the horizon being edited
// as a blue polyline through small red node marks.
//
// The sky is the backdrop: it is computed only when the editor marks it
// stale (opening, scrolling, the arrow keys, Initialize, Update sky) into a
// hidden image and kept there. Every drawing copies that image into the
// window's picture and draws the polyline and the marks over it; a drag
// repeats only this overlay step.
//
// Places are J2000 (the toolbox's tables); they are precessed to the mean
// equinox of the map time before their hour angle is formed from the local
// sidereal time. Checked against PyEphem (pressure 0, its universal time
// equal to our Julian day): the azimuth and altitude of 24 bright stars with
// |dec| <= 70 degrees at three sites and three dates are within 1' below 80
// degrees of altitude (EditorSkyTest.BrightStarPlacesMatchPyEphem).
#pragma once

#include "astro/precession.h"
#include "chart/star_file.h"
#include "platform/drawing_surface.h"
#include "platform/painter_surface.h"
#include "skyview/horizon_profile.h"

#include <QImage>
#include <QSize>

#include <vector>

namespace platform {
class PictureBox;
}

namespace skyview {

class HorizonEditModel;

// The band of altitudes the picture shows.
inline constexpr double kEditorTopAltitude = 60;
inline constexpr double kEditorBandHeight = 70;
// Stars of this magnitude or fainter are not drawn.
inline constexpr float kEditorFaintestStar = 6.5F;

// The azimuths a picture shows: its left edge and its span, degrees.
struct EditorView {
  double Left = -180;
  double Span = 0;
};
// The view of a centre azimuth on a picture of a pixel size: the span is 70
// x width / height, the left edge centre - span / 2 kept within -180 and
// 180 - span.
EditorView EditorViewOf(float centreAzimuth, QSize picturePixels);
// Sets the picture's user scale: left L, width S, top +60, height -70.
void SetEditorScale(platform::DrawingSurface& surface, const EditorView& view);

// What the places of the backdrop need: the local sidereal time, the site's
// latitude and the precession from J2000 to the map time.
struct EditorSkyFrame {
  double LocalSidereal = 0;  // hours
  double Latitude = 0;       // degrees
  astro::PrecessionMatrix ToDate;
};
// The frame of the map time: LocalSiderealTime, SiteLatitude and
// CurrentJulianDay (no precession while the map time is 0).
EditorSkyFrame MakeEditorSkyFrame();

// A place on the picture: azimuth from the south toward the west (-180 ..
// 180) and altitude, degrees.
struct EditorSkyPlace {
  float Azimuth = 0;
  float Altitude = 0;
};
// A J2000 place (ra hours, dec degrees) on the picture.
EditorSkyPlace EquatorialToEditor(const EditorSkyFrame& frame, float ra, float dec);

// The radius (degrees) of a star's disc: unit x (1 + 1.5 s), with s = 6.5 -
// magnitude + size offset - 1, at least 0.5. The unit is 70 / the picture's
// width in pixels.
double EditorStarRadius(float magnitude, float sizeOffset, double unit);

// The backdrop on a surface (its whole picture, its user scale set here):
// background, grid, constellation figures, stars, labels and the tint below
// the horizon. Every table entry but the last slot of a full table is drawn.
void DrawEditorBackdrop(platform::DrawingSurface& surface, const EditorView& view, const EditorSkyFrame& frame,
                        const std::vector<chart::FigureSegment>& figures,
                        const std::vector<chart::BrightStar>& stars, float starSizeOffset);

// The overlay on a surface already in the editor's user scale: the polyline
// through nodes 1 .. n and an open circle of 0.25 degree at each node.
void DrawEditorOverlay(platform::DrawingSurface& surface, const HorizonProfileTable& nodes);

// The editor's two pictures: the window's picture (Picture1, the one the
// user sees) and the hidden backdrop image of the same size (Picture2).
class EditorSkyPicture {
 public:
  explicit EditorSkyPicture(platform::PictureBox& picture1);

  // DrawEditorSky: when the model's backdrop is stale, the backdrop is
  // computed (the site read from the toolbox's boxes, CurrentChartState
  // kept as it was) and the model's flag cleared; then the overlay step.
  void Draw(HorizonEditModel& model);
  // The overlay step alone: the kept backdrop copied into the picture, and
  // the nodes drawn over it.
  void DrawOverlay(const HorizonEditModel& model);

  // How many times the backdrop has been computed.
  int BackdropComputations() const { return computations_; }
  // The view of the kept backdrop.
  const EditorView& View() const { return view_; }
  // The kept backdrop image.
  const QImage& Backdrop();

 private:
  void ComputeBackdrop(float centreAzimuth);

  platform::PictureBox& picture1_;
  platform::PainterSurface backdrop_;
  EditorView view_;
  int computations_ = 0;
};

}  // namespace skyview
