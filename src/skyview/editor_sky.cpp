/*
 * Paints the horizon editor's picture in a user scale where x is azimuth and y altitude, both in
 * degrees, so that places and nodes are drawn without any pixel arithmetic. Draw asks the model
 * whether the sky is stale; if so, ComputeBackdrop reads the site, fixes the view and the time
 * frame, and paints the sky into the hidden surface. DrawOverlay then copies that image into the
 * window's picture, sets the same view on it and adds the nodes. It therefore needs a backdrop
 * computed earlier, whose view stays in view_ for all later overlays.
 */
#include "skyview/editor_sky.h"

#include "astro/angles.h"
#include "astro/ephemeris_helpers.h"
#include "astro/sky_time.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/observer_site.h"
#include "platform/picture_box.h"
#include "skyview/horizon_editor_model.h"
#include "skyview/sky_layers.h"
#include "toolbox/toolbox_tables.h"

#include <algorithm>
#include <array>

namespace skyview {

namespace {

using platform::Colour;
using platform::DrawingSurface;
using platform::PackColour;

const Colour kStarOutline = PackColour(80, 80, 80);
const Colour kLabelGreen = PackColour(0, 255, 0);
const Colour kBelowHorizonTint = PackColour(0, 0, 120);
const Colour kPolylineBlue = PackColour(0, 100, 255);
const Colour kNodeRed = PackColour(250, 0, 0);
constexpr double kNodeMarkRadius = 0.25;
// 60 - 70 = -10, the altitude at the bottom edge of the picture.
constexpr double kBottomAltitude = kEditorTopAltitude - kEditorBandHeight;
constexpr double kLargeLabelPoints = 12;
constexpr double kSmallLabelPoints = 8;
// The tops of the azimuth labels lie three degrees under the top edge, where the larger compass
// letters start.
constexpr double kAzimuthLabelTop = 57;
// The compass points under the azimuth labels -157.5 .. 157.5, three
// characters each.
constexpr char kCompassSlices[] = "NNE NEENE  EESE SESSE  SSSW SWWSW  WWNW NWNNW";
// Fifteen labels of three characters use up the 45 characters of kCompassSlices. The sixteenth
// point, north, falls on both ends of the azimuth range and is printed separately.
constexpr int kCompassLabels = 15;
constexpr double kFirstCompassAzimuth = -157.5;
constexpr double kCompassStep = 22.5;
const QString kDegreeSign = QStringLiteral("\u00BA");

// Solid lines mark every 45 degrees of azimuth and 30 of altitude, dotted ones every 22.5 and 5.
// The step of 22.5 is exact in binary, so the loop on a double does reach 180.
void DrawGrid(DrawingSurface& s, Colour colour) {
  s.SetDrawStyle(platform::kDrawStyleSolid);
  for (int z = -180; z <= 180; z += 45) s.Line(z, -90, z, 90, colour);
  for (int h = 0; h <= 90; h += 30) s.Line(-180, h, 180, h, colour);
  s.SetDrawStyle(platform::kDrawStyleDot);
  for (double z = -180; z <= 180; z += kCompassStep) s.Line(z, -90, z, 90, colour);
  for (int h = -10; h <= 90; h += 5) s.Line(-180, h, 180, h, colour);
  // DrawFigures and DrawStars set no draw style of their own and would otherwise inherit the dots.
  s.SetDrawStyle(platform::kDrawStyleSolid);
}

// Azimuth jumps from 180 to -180 at north, so a plain line between two places on either side of it
// would run across the whole sky. The ends therefore go to DrawWrappedSegment instead of Line.
void DrawFigures(DrawingSurface& s, const EditorSkyFrame& frame, const std::vector<chart::FigureSegment>& figures,
                 Colour colour) {
  // The 1 is taken from the constant and not from the unsigned size, which would wrap round to a
  // huge count for an empty table.
  const std::size_t count = std::min(figures.size(), static_cast<std::size_t>(chart::kMaxFigureSegments - 1));
  for (std::size_t i = 0; i < count; ++i) {
    const chart::FigureSegment& segment = figures[i];
    const EditorSkyPlace a = EquatorialToEditor(frame, segment.Ra1, segment.Dec1);
    const EditorSkyPlace b = EquatorialToEditor(frame, segment.Ra2, segment.Dec2);
    DrawWrappedSegment(s, a.Azimuth, a.Altitude, b.Azimuth, b.Altitude, colour);
  }
}

void DrawStars(DrawingSurface& s, const EditorSkyFrame& frame, const std::vector<chart::BrightStar>& stars,
               float sizeOffset, Colour fill) {
  // One pixel spans 70 / height degrees, so this unit is height / width of a pixel: on a picture
  // of 833 x 410 pixels 0.084 degree, about half a pixel. The max keeps a zero width out of the
  // division.
  const double unit = kEditorBandHeight / std::max(1, s.PixelWidth());
  const std::size_t count = std::min(stars.size(), static_cast<std::size_t>(chart::kMaxBrightStars - 1));
  s.SetFillStyle(platform::kFillSolid);
  s.SetFillColor(fill);
  for (std::size_t i = 0; i < count; ++i) {
    const chart::BrightStar& star = stars[i];
    // Written as a negated "less than" so that a magnitude that is not a number is skipped too.
    if (!(star.Magnitude < kEditorFaintestStar)) continue;
    const EditorSkyPlace p = EquatorialToEditor(frame, star.Ra, star.Dec);
    s.Circle(p.Azimuth, p.Altitude, EditorStarRadius(star.Magnitude, sizeOffset, unit), kStarOutline);
  }
  // Gives back the transparent fill that DrawEditorBackdrop had set.
  s.SetFillStyle(platform::kFillTransparent);
}

// Prints a text with its top at `top`, its left edge at `left`.
void PrintAt(DrawingSurface& s, const QString& text, double left, double top) {
  s.SetCurrentX(left);
  s.SetCurrentY(top);
  s.Print(text);
}

// The width is measured in the font set at the moment of the call, so the size must be chosen
// before this is called.
void PrintCentred(DrawingSurface& s, const QString& text, double centre, double top) {
  PrintAt(s, text, centre - s.TextWidth(text) / 2, top);
}

// The altitude labels stand at view.Left and so stay at the picture's left edge whatever part of
// the sky is shown. The compass and azimuth labels are tied to their azimuths and move with the
// sky.
void DrawLabels(DrawingSurface& s, const EditorView& view) {
  s.SetForeColor(kLabelGreen);
  s.SetFont(platform::SurfaceFont{QStringLiteral("Arial"), kLargeLabelPoints, true, false});
  for (int h = 0; h <= 45; h += 15) {
    const QString text = QString::number(h) + kDegreeSign;
    // Centred on its altitude: the text's height is negative in this scale.
    PrintAt(s, text, view.Left, h - s.TextHeight(text) / 2);
  }
  const QString north = QStringLiteral("N");
  PrintAt(s, north, -180, kEditorTopAltitude);
  // North is both -180 and 180, so its label is printed at each end, here pulled in by its own
  // width to finish at 180.
  PrintAt(s, north, 180 - s.TextWidth(north), kEditorTopAltitude);
  s.SetFontSize(kSmallLabelPoints);
  PrintAt(s, QStringLiteral("-180") + kDegreeSign, -180, kAzimuthLabelTop);
  const QString east = QStringLiteral("+180") + kDegreeSign;
  PrintAt(s, east, 180 - s.TextWidth(east), kAzimuthLabelTop);
  const QString slices = QString::fromLatin1(kCompassSlices);
  for (int k = 0; k < kCompassLabels; ++k) {
    const double a = kFirstCompassAzimuth + kCompassStep * k;
    s.SetFontSize(kSmallLabelPoints);
    PrintCentred(s, QString::number(a) + kDegreeSign, a, kAzimuthLabelTop);
    s.SetFontSize(kLargeLabelPoints);
    // For k = 7 the azimuth is -157.5 + 7 x 22.5 = 0 and the slice is two spaces and an S. The
    // padding is removed so that the visible letters alone are centred.
    PrintCentred(s, slices.mid(3 * k, 3).remove(u' '), a, kEditorTopAltitude);
  }
}

}  // namespace

// On 833 x 410 pixels the span is 70 x 833 / 410 = 142.2 degrees. A centre of 0 gives a left edge
// of -71.1; a centre of 170 would give 98.9 and pass 180 on the right, so the edge moves back to
// 37.8. The right limit is applied last and wins when the span exceeds 360.
EditorView EditorViewOf(float centreAzimuth, QSize picturePixels) {
  EditorView view;
  const double height = std::max(1, picturePixels.height());
  view.Span = kEditorBandHeight * picturePixels.width() / height;
  view.Left = centreAzimuth - view.Span / 2;
  if (view.Left < -180) view.Left = -180;
  if (view.Left + view.Span > 180) view.Left = 180 - view.Span;
  return view;
}

// The negative height makes altitude grow upward: the top row is 60 and the bottom edge -10. Text
// heights come out negative for the same reason.
void SetEditorScale(DrawingSurface& surface, const EditorView& view) {
  surface.Scale(view.Left, kEditorTopAltitude, view.Span, -kEditorBandHeight);
}

// The globals are copied once, so all places of one backdrop share the same instant and site.
EditorSkyFrame MakeEditorSkyFrame() {
  EditorSkyFrame frame;
  frame.LocalSidereal = astro::LocalSiderealTime;
  frame.Latitude = core::SiteLatitude;
  if (const std::optional<double> jd = astro::MapJulianDay()) {
    frame.ToDate = astro::ComputePrecessionMatrix(astro::kJ2000, *jd);
  }
  return frame;
}

EditorSkyPlace EquatorialToEditor(const EditorSkyFrame& frame, float ra, float dec) {
  double raOfDate = ra;
  double decOfDate = dec;
  // Replaces both values in place with the place of date; the steps below must not go back to ra
  // and dec.
  frame.ToDate.ApplyToPlace(raOfDate, decOfDate);
  const double p = frame.Latitude;
  // Hours become degrees, positive toward the west: a sidereal time of 6 h and a right ascension
  // of 4 h give 30 degrees.
  auto hourAngle = static_cast<float>((frame.LocalSidereal - raOfDate) * 15);
  astro::NormalizeAngle(hourAngle, 1);
  const double sinP = astro::SinD(p);
  const double cosP = astro::CosD(p);
  const double sinH = astro::SinD(hourAngle);
  const double cosH = astro::CosD(hourAngle);
  EditorSkyPlace place;
  // ArcSinD answers in 0..90 and 270..360.
  place.Altitude = astro::ArcSinD(sinP * astro::SinD(decOfDate) + cosP * astro::CosD(decOfDate) * cosH);
  // An altitude of -10 arrives as 350 and becomes -10 again here.
  if (place.Altitude > 90) place.Altitude -= 360;
  // Both arguments are divided by the cosine of the declination, hence the tangent, which leaves
  // the angle unchanged. At latitude 40 a star on the equator with hour angle 0 gives a zero first
  // argument and a positive second one: azimuth 0, the south.
  place.Azimuth = static_cast<float>(astro::ArcTan2(sinH, cosH * sinP - astro::TanD(decOfDate) * cosP) *
                                     astro::kRadiansToDegrees);
  if (place.Azimuth > 180) place.Azimuth -= 360;
  if (place.Azimuth < -180) place.Azimuth += 360;
  return place;
}

// With no offset, magnitude 0 gives a size of 5.5 and a radius of 9.25 units. From magnitude 5 on
// the size is held at 0.5, so the faintest stars share a disc of 1.75 units.
double EditorStarRadius(float magnitude, float sizeOffset, double unit) {
  const double size = std::max(0.5, kEditorFaintestStar - double(magnitude) + sizeOffset - 1);
  return unit * (1 + 1.5 * size);
}

// The order of the calls is the order of the layers: each one paints over those before it, and the
// tint comes last so that it falls on everything already drawn below the horizon.
void DrawEditorBackdrop(DrawingSurface& surface, const EditorView& view, const EditorSkyFrame& frame,
                        const std::vector<chart::FigureSegment>& figures,
                        const std::vector<chart::BrightStar>& stars, float starSizeOffset) {
  const core::ColourTable& colours = core::ScreenColours;
  surface.SetDrawMode(platform::kDrawModeCopyPen);
  surface.SetDrawWidth(1);
  surface.SetFillStyle(platform::kFillTransparent);
  surface.SetScaleMode(platform::kScalePixels);
  surface.Cls();
  SetEditorScale(surface, view);
  // Covers the whole sky and not just the view; what lies outside the picture is simply not seen.
  surface.FilledBox(-180, -90, 180, 90, colours[15]);
  DrawGrid(surface, colours[19]);
  DrawFigures(surface, frame, figures, colours[24]);
  DrawStars(surface, frame, stars, starSizeOffset, colours[17]);
  DrawLabels(surface, view);
  // Tints the band below the horizon without hiding what lies in it.
  surface.SetDrawMode(platform::kDrawModeMergePen);
  surface.FilledBox(-180, kBottomAltitude, 180, 0, kBelowHorizonTint);
  surface.SetDrawMode(platform::kDrawModeCopyPen);
}

// Expects SetEditorScale to have been called. Each node is joined to the one before it, so a table
// of none or one draws no line, and the last node is not joined back to the first. The circles
// come second to lie over the line.
void DrawEditorOverlay(DrawingSurface& surface, const HorizonProfileTable& nodes) {
  const int n = std::min(nodes.Count, kHorizonNodeCapacity);
  surface.SetDrawMode(platform::kDrawModeCopyPen);
  surface.SetDrawStyle(platform::kDrawStyleSolid);
  surface.SetDrawWidth(2);
  for (int i = 1; i < n; ++i) {
    const HorizonNode& a = nodes.Nodes[static_cast<std::size_t>(i - 1)];
    const HorizonNode& b = nodes.Nodes[static_cast<std::size_t>(i)];
    surface.Line(a.Azimuth, a.Altitude, b.Azimuth, b.Altitude, kPolylineBlue);
  }
  surface.SetFillStyle(platform::kFillTransparent);
  for (int i = 0; i < n; ++i) {
    const HorizonNode& node = nodes.Nodes[static_cast<std::size_t>(i)];
    surface.Circle(node.Azimuth, node.Altitude, kNodeMarkRadius, kNodeRed);
  }
  surface.SetFillStyle(platform::kFillTransparent);
  surface.SetDrawWidth(1);
}

EditorSkyPicture::EditorSkyPicture(platform::PictureBox& picture1)
    : picture1_(picture1), backdrop_(std::max(1, picture1.width()), std::max(1, picture1.height())) {}

// Flushes first, so that the image handed out holds what has been painted so far.
const QImage& EditorSkyPicture::Backdrop() {
  backdrop_.Flush();
  return backdrop_.Image();
}

// The copy of the chart state and its return at the end belong together: an early return added
// between them would leave the state changed.
void EditorSkyPicture::ComputeBackdrop(float centreAzimuth) {
  // Reading the site writes the site texts into the chart state: the
  // drawing leaves the state as it found it.
  const core::ChartState kept = core::CurrentChartState;
  // Comes before MakeEditorSkyFrame, which takes the latitude from the site globals.
  core::ReadObserverLocation();
  const QSize size = picture1_.Picture().size();
  if (QSize(backdrop_.PixelWidth(), backdrop_.PixelHeight()) != size) {
    backdrop_.ResizeImage(size.width(), size.height());
  }
  view_ = EditorViewOf(centreAzimuth, size);
  DrawEditorBackdrop(backdrop_, view_, MakeEditorSkyFrame(), toolbox::FigureSegments, toolbox::BrightStars,
                     kept.StarSizeOffset);
  core::CurrentChartState = kept;
  ++computations_;
}

void EditorSkyPicture::Draw(HorizonEditModel& model) {
  // The count forces a first computation even when the model is not marked stale, since the hidden
  // image is still blank then.
  if (model.BackdropStale() || computations_ == 0) {
    ComputeBackdrop(model.ViewCentreAzimuth());
    model.ClearBackdropStale();
  }
  DrawOverlay(model);
}

// Putting the backdrop in afresh wipes the polyline of the previous drawing. Before the first
// computation view_ has a span of 0, so Draw must have run once.
void EditorSkyPicture::DrawOverlay(const HorizonEditModel& model) {
  picture1_.SetPicture(Backdrop());
  platform::PainterSurface& surface = picture1_.Surface();
  // This scale stays on the picture's surface, and HorizEdit relies on it to turn mouse positions
  // into azimuth and altitude.
  SetEditorScale(surface, view_);
  DrawEditorOverlay(surface, model.Nodes());
  surface.Refresh();
}

}  // namespace skyview
