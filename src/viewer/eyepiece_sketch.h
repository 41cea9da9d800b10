// Two drawings the viewer adds for particular objects:
//
// - DrawEyepieceSketch: for a double star without a picture, a simulated
//   view through the telescope: an arc-second grid centred on the main star,
//   both stars as discs sized by the telescope's resolving power and shaded
//   by magnitude with diffraction rings, the line to the companion, a small
//   inset showing the pair at the size it would have on the screen at the
//   chosen magnification and viewing distance, and texts. The sketch does
//   not clear the surface: the viewer prepares it.
// - DrawObjectOverlay: over a picture in the undocked viewer, the object's
//   profile of the catalogued size and position angle, centred on the
//   picture: when it fits the picture (and shapes are filled), a fill merged
//   in full red, through which the picture stays seen, tinted red; then a
//   dotted red outline.
//
// Lengths of the sketch are arc-seconds on a scale that puts the main star at
// the origin, x to the right and y downwards: north is up and east left.
#pragma once

#include "catalog/catalogue_files.h"
#include "platform/drawing_surface.h"
#include "viewer/viewer_maps.h"

#include <QString>

#include <optional>

namespace viewer {

// What the sketch needs besides the record: the telescope's aperture (mm),
// the viewing distance (cm), the screen's diagonal (inches) and size (in the
// surface's pixels) and the magnification for double stars.
struct SketchViewing {
  float Aperture = 0;
  float ViewingDistance = 0;
  float ScreenDiagonal = 0;
  float Magnification = 0;
  double ScreenWidth = 0;
  double ScreenHeight = 0;
};

// The sketch's extent in arc-seconds by the type code's last letter: "E"
// 140, "F" 210, any other 70.
float SketchExtent(const QString& objectType);

// A star of magnitude m (taken into 1..13) with the resolution rho: its grey
// level (62 at 13, 255 at 1), disc radius (rho at 13, 2 rho at 1) and the
// number of its diffraction rings (four at 1, one fainter than 9).
struct StarShade {
  int Grey = 0;
  double Radius = 0;
  int Rings = 0;
};
StarShade ShadeStar(float magnitude, double resolution);

// The angle at the eye of one tenth of the picture's width, radians, for a
// picture `width` pixels wide; nullopt when the screen, the distance or the
// width give no angle.
std::optional<double> InsetAngle(const SketchViewing& viewing, double width);

// The sky angle spanned by the inset's diameter, arc-seconds:
// 2 omega x 3600 x 180 / (pi M); nullopt without a magnification or angle.
std::optional<double> InsetFieldArcsec(double omega, float magnification);

// Draws the sketch of the double star rec on a surface (the surface's back
// colour decides the background disc: white on a white picture, else black).
// Values that an aperture, distance, magnification or separation of 0 leave
// without a value are left out: the grid and the stars are drawn as far as
// they can be.
void DrawEyepieceSketch(platform::DrawingSurface& surface, const catalog::ObjectRecord& rec,
                        const SketchViewing& viewing);
// The sketch in the viewer (docked or not), read from the toolbox's boxes;
// with "Viewer" clear only the viewer window hides.
void DrawEyepieceSketch(const ViewerTargets& targets, const catalog::ObjectRecord& rec);
void DrawEyepieceSketch(const catalog::ObjectRecord& rec);

// The outline of rec on a picture counted as 15 units each way: its semi-axes
// a and b in picture units at a scale factor of 1 (before the zoom) and the
// drawing angle's text. A size that cannot be read (a text that begins with
// "'" and has no second one) gives nullopt: nothing is drawn.
struct OverlayShape {
  float A = 0;
  float B = 0;
  QString AngleText;
};
std::optional<OverlayShape> ObjectOverlayShape(const catalog::ObjectRecord& rec, float degreesPerPixel);

// Draws the profile of rec on the picture, as above: zoomPercent is the viewer
// picture's magnification ("100 %" gives 100), doubled with doubleSize. Sets
// CurrentChartState's field to 15 (the caller restores the chart state).
void DrawObjectOverlay(platform::DrawingSurface& surface, const catalog::ObjectRecord& rec, float zoomPercent,
                       bool doubleSize);
// On the viewer window's picture for the active object; 0 draws nothing.
void DrawObjectOverlay(const ViewerTargets& targets, int enabled);
void DrawObjectOverlay(int enabled);

}  // namespace viewer
