/*
 * Draws a double star as it would look through the telescope, and outlines a catalogued object
 * over its picture. Each drawing has a core function that works on a given surface and a wrapper
 * that picks the surface and reads the toolbox boxes. The sketch turns the record's texts into a
 * separation, an angle and two magnitudes, then paints in layers, changing the fill style between
 * them, so the order of its calls matters. The overlay first parses the size text into a shape,
 * then scales it by the zoom. It also writes the shared chart state's field of view, which its
 * caller has to put back.
 */
#include "viewer/eyepiece_sketch.h"

#include "catalog/active_object.h"
#include "catalog/object_summary.h"
#include "chart/drawing_context.h"
#include "chart/dso_shapes.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"

#include <algorithm>
#include <cmath>

namespace viewer {

namespace {

// Three values of pi serve different formulas: kPi turns grid and position angles into radians,
// kPiForSeparation the magnified separation, and kTruePi the field of the inset. Swapping them
// shifts results in the last digits.
constexpr double kPi = 3.141593;
constexpr double kPiForSeparation = 3.1415926549;
constexpr double kTruePi = 3.14159265358979323846;
// Magnitudes grow as stars get fainter, so the brightest limit is the smaller number and must be
// the lower bound in std::clamp.
constexpr float kFaintestShade = 13;
constexpr float kBrightestShade = 1;
// The thin grid's colour entry.
constexpr std::size_t kThinGridEntry = 18;
// The circle of 30 arc-seconds and the rings of 60 and 120.
constexpr double kMarkedCircle = 30;
const platform::Colour kMarkedCircleColour = core::RgbColour(0, 180, 255);
const platform::Colour kWideCircleColour = core::RgbColour(0, 45, 120);
const platform::Colour kAxisColour = core::RgbColour(40, 120, 0);
const platform::Colour kRed = core::RgbColour(255, 0, 0);
// The picture of the overlay counts as 15 units each way.
constexpr float kOverlayField = 15;
constexpr int kSummaryWidth = 40;
const QString kExtendedTypes = QStringLiteral("GALXY DRKNB BRTNB SNREM");

platform::Colour Grey(int level) { return core::RgbColour(level, level, level); }
// A half goes to the even neighbour: 127.5 gives 128 and 62.5 gives 62.
int Nearest(double value) { return static_cast<int>(core::RoundHalfEven(value)); }

using core::Controls;
float BoxNumber(const QString& control) { return core::ParseNumber(Controls().Text(control)); }

using core::CallHook;

void PrintAt(platform::DrawingSurface& surface, double x, double y, const QString& text) {
  surface.SetCurrentX(x);
  surface.SetCurrentY(y);
  surface.Print(text);
}

// The grid: spokes every 30 degrees, rings every 10 arc-seconds, the circles
// of 120, 60 and 30, the axes and their ticks with the labels up the
// northern half of the vertical axis.
void DrawSketchGrid(platform::DrawingSurface& surface, double s) {
  // The spokes reach 2 s from the origin, so they run past the picture's edges in every direction.
  const platform::Colour thin = core::ScreenColours[kThinGridEntry];
  for (int angle = 0; angle <= 360; angle += 30) {
    const double a = angle * kPi / 180;
    surface.Line(0, 0, 2 * s * std::cos(a), 2 * s * std::sin(a), thin);
  }
  for (int r = 10; r <= s; r += 10) surface.Circle(0, 0, r, thin);
  surface.Circle(0, 0, 120, kWideCircleColour);
  surface.Circle(0, 0, 60, kWideCircleColour);
  surface.Circle(0, 0, kMarkedCircle, kMarkedCircleColour);
  surface.Line(-s, 0, s, 0, kAxisColour);
  surface.Line(0, -s, 0, s, kAxisColour);
  // The exact comparison holds because SketchExtent returns the literal 70. At that extent ticks
  // come every 5 arc-seconds up to 70, at the larger ones every 20 up to 600.
  const bool small = s == 70;
  const int step = small ? 5 : 20;
  const int last = small ? 70 : 600;
  for (int t = step; t <= last; t += step) {
    // Multiples of 10 get ticks three times as long: at s = 70 the half length is 0.84 for t = 10
    // and 0.28 for t = 5. With steps of 20 all ticks are long.
    const double p = (t % 10 == 0 ? 3 : 1) * 0.004 * s;
    surface.Line(t, -p, t, p, kAxisColour);
    surface.Line(-t, -p, -t, p, kAxisColour);
    surface.Line(-p, t, p, t, kAxisColour);
    surface.Line(-p, -t, p, -t, kAxisColour);
    const QString label = QStringLiteral("  ") + core::GeneralNumberText(t);
    // y runs downwards, so -t lies north of the centre; half the text height centres the label on
    // its tick.
    PrintAt(surface, 0, -t - surface.TextHeight(label) / 2, label);
  }
}

// Uses the same clamped magnitude and step of 4 as the ring count in ShadeStar, so both must
// change together. k is raised before drawing, so the first ring has twice the disc's radius and
// half its grey. Magnitude 1 gives v = 1, 5, 9 and 13: four rings at 2 to 5 radii with greys 128,
// 85, 64 and 51. The caller must have set a transparent fill, or each larger ring would cover the
// ones inside it.
void DrawRings(platform::DrawingSurface& surface, double x, double y, float magnitude, const StarShade& shade) {
  int k = 1;
  for (float v = std::clamp(magnitude, kBrightestShade, kFaintestShade); v <= kFaintestShade; v += 4) {
    ++k;
    surface.Circle(x, y, k * shade.Radius, Grey(Nearest(static_cast<double>(shade.Grey) / k)));
  }
}

}  // namespace

float SketchExtent(const QString& objectType) {
  if (objectType.endsWith(u'E')) return 140;
  if (objectType.endsWith(u'F')) return 210;
  return 70;
}

StarShade ShadeStar(float magnitude, double resolution) {
  const float m = std::clamp(magnitude, kBrightestShade, kFaintestShade);
  StarShade shade;
  // Grey and radius both grow with brightness. Magnitude 7 gives 8 x 225 / 14 + 30 = 158.6, so
  // grey 159, and a radius of rho / 0.75, or 1.33 rho.
  shade.Grey = Nearest((15 - m) * 225.0 / 14 + 30);
  shade.Radius = resolution / (1 - (13 - m) * 0.5 / 12);
  for (float v = m; v <= kFaintestShade; v += 4) ++shade.Rings;
  return shade;
}

std::optional<double> InsetAngle(const SketchViewing& viewing, double width) {
  const double screen = std::hypot(viewing.ScreenHeight, viewing.ScreenWidth);
  // Written as !(x > 0) so that a NaN is refused together with zero and negative values.
  if (!(screen > 0) || !(viewing.ViewingDistance > 0) || !(width > 0)) return std::nullopt;
  // The diagonal in centimetres over the diagonal in pixels gives the size of a pixel. A 24 inch
  // screen of 1920 by 1080 and a picture 600 pixels wide make a tenth of the width 1.66 cm; seen
  // from 50 cm that is 0.0332 radians.
  return std::atan(viewing.ScreenDiagonal * 2.54 * 0.1 * width / screen / viewing.ViewingDistance);
}

std::optional<double> InsetFieldArcsec(double omega, float magnification) {
  if (!(magnification > 0) || !(omega > 0)) return std::nullopt;
  // Dividing by the magnification turns the apparent angle back into sky angle: omega = 0.0332 at
  // 200 times gives about 68.5 arc-seconds.
  return 2 * omega * 3600 * 180 / (kTruePi * magnification);
}

void DrawEyepieceSketch(platform::DrawingSurface& surface, const catalog::ObjectRecord& rec,
                        const SketchViewing& viewing) {
  const double s = SketchExtent(rec.ObjectType);
  const double width = surface.PixelWidth() / surface.PixelRatio();
  surface.Scale(-0.482 * s, -0.482 * s, s, s);
  // The solid disc is painted before the grid, so the grid lines stay visible on it; the fill then
  // turns transparent so that the grid's circles and the diffraction rings do not wipe out what
  // lies under them.
  surface.SetFillColor(surface.BackColor() == core::kWhite ? core::kWhite : core::kBlack);
  surface.SetFillStyle(platform::kFillSolid);
  surface.Circle(0, 0, kMarkedCircle, kMarkedCircleColour);
  surface.SetDrawStyle(platform::kDrawStyleSolid);
  surface.SetFillStyle(platform::kFillTransparent);
  surface.SetForeColor(core::RgbColour(60, 160, 0));
  DrawSketchGrid(surface, s);

  // The pair: the companion at its position angle, from north through east.
  const double sep = core::ParseNumber(rec.SizeText);
  // For a double star the record's class text holds the position angle, its size text the
  // separation and BrightestStar the companion's magnitude.
  const double pa = core::ParseNumber(rec.ClassText);
  // With y downwards, 270 - pa puts north up and east left: pa = 0 gives (0, -sep) and pa = 90
  // gives (-sep, 0).
  const double theta = (270 - pa) * kPi / 180;
  const double x = sep * std::cos(theta);
  const double y = sep * std::sin(theta);
  surface.Line(0, 0, x, y, core::RgbColour(75, 0, 0));
  const float mainMagnitude = core::ParseNumber(rec.Magnitude);
  const float companionMagnitude = core::ParseNumber(rec.BrightestStar);
  // Without an aperture the discs have no size: the stars are points.
  const double rho = viewing.Aperture > 0 ? 120.0 / viewing.Aperture : 0;
  const StarShade main = ShadeStar(mainMagnitude, rho);
  const StarShade companion = ShadeStar(companionMagnitude, rho);
  if (rho > 0) {
    // Rings come first, while the fill is still transparent, then the solid discs. The companion's
    // disc is last, so it stays on top where the two overlap.
    DrawRings(surface, x, y, companionMagnitude, companion);
    DrawRings(surface, 0, 0, mainMagnitude, main);
    surface.SetFillStyle(platform::kFillSolid);
    surface.SetFillColor(Grey(main.Grey));
    surface.Circle(0, 0, main.Radius, Grey(main.Grey));
    if (companion.Grey > 0) {
      surface.SetFillColor(Grey(companion.Grey));
      surface.Circle(x, y, companion.Radius, Grey(companion.Grey));
    }
  } else {
    surface.PSet(0, 0, Grey(main.Grey));
    surface.PSet(x, y, Grey(companion.Grey));
  }
  // A solid black fill makes the inset's circle hide the grid beneath it.
  surface.SetFillColor(core::kBlack);
  surface.SetFillStyle(platform::kFillSolid);

  // The true-size inset: the pair as large as it would look on the screen.
  const double c = -0.38 * s;
  const double inset = 0.1 * s;
  surface.Circle(c, c, inset, kRed);
  const std::optional<double> omega = InsetAngle(viewing, width);
  // The separation as it appears in the eyepiece, in radians: 10 arc-seconds at 200 times is
  // 0.0097.
  const double alpha = sep * viewing.Magnification / 3600 * (kPiForSeparation / 180);
  surface.PSet(c, c, Grey(main.Grey));
  if (omega) {
    // The inset's radius stands for omega, so q is the companion's distance as a fraction of that
    // radius: 0.0097 / 0.0332 = 0.29, or about 2 units when the radius is 7. A companion beyond
    // the rim becomes a line to the rim in its direction.
    const double q = alpha / *omega;
    const double dx = q * std::cos(theta) * inset;
    const double dy = q * std::sin(theta) * inset;
    const double d = std::hypot(dx, dy);
    if (d > inset) surface.Line(c, c, c + inset * dx / d, c + inset * dy / d, core::RgbColour(65, 0, 0));
    if (d < inset) surface.PSet(c + dx, c + dy, Grey(companion.Grey));
  }

  // The texts.
  const double h = surface.TextHeight(QStringLiteral("X"));
  // At x = 15 the 30 arc-second circle has y = -15 x sqrt(3) = -25.98, so the two texts start at
  // that point of its rim.
  const double rim = -15 * std::sqrt(3.0);
  // The summary is formatted from a copy, so rec keeps its values whatever the formatter does to
  // its argument.
  catalog::ObjectRecord copy = rec;
  QString summary;
  catalog::FormatObjectSummary(1, copy, summary, kSummaryWidth);
  surface.SetForeColor(core::RgbColour(0, 255, 255));
  PrintAt(surface, 15, rim - 1.5 * h, QStringLiteral("  ") + core::StripBlanks(summary));
  PrintAt(surface, 15, rim - 0.5 * h, QStringLiteral("  Circle = 30 arcsec"));
  surface.SetForeColor(kRed);
  // The inset is centred at -0.38 s with radius 0.1 s, so -0.28 s is its right edge and the texts
  // begin there.
  const double left = -0.28 * s;
  const double top = -0.407 * s;
  // The field of the inset: 2 omega / alpha x sep, which is the same as
  // 2 omega x 3600 x 180 / (pi M) and has a value for a separation of 0 too.
  std::optional<double> field;
  if (omega && alpha > 0) {
    field = 2 * *omega / alpha * sep;
  } else if (omega) {
    field = InsetFieldArcsec(*omega, viewing.Magnification);
  }
  if (field) PrintAt(surface, left, top - 2.5 * h, QStringLiteral("Field:") + core::Format(*field, u"##0.0") + " arcsec");
  PrintAt(surface, left, top - 1.5 * h,
          QStringLiteral("See at ") + core::Format(viewing.ViewingDistance, u"###0") + QStringLiteral(" cm"));
  PrintAt(surface, left, top - 0.5 * h, QStringLiteral("  = x") + QString::number(Nearest(viewing.Magnification)));
  surface.SetFillStyle(platform::kFillTransparent);
}

void DrawEyepieceSketch(const ViewerTargets& targets, const catalog::ObjectRecord& rec) {
  if (Controls().Value(core::kViewerCheck) == 0) {
    CallHook(targets.HideViewer);
    return;
  }
  const bool docked = Controls().Value(core::kDockedCheck) != 0;
  platform::DrawingSurface* surface = docked ? targets.DockedPicture : targets.ViewerPicture;
  if (surface == nullptr) return;
  SketchViewing viewing;
  viewing.Aperture = BoxNumber(core::kApertureBox);
  viewing.ScreenDiagonal = BoxNumber(core::kScreenDiagonalBox);
  viewing.ViewingDistance = BoxNumber(core::kViewingDistanceBox);
  viewing.Magnification = BoxNumber(core::kDoubleStarMagnificationBox);
  viewing.ScreenWidth = targets.ScreenSize.width();
  viewing.ScreenHeight = targets.ScreenSize.height();
  if (docked && targets.ViewerPicture != nullptr && targets.ViewerPicture->PixelHeight() > 0) {
    // The docked picture is smaller: the eye is as much nearer.
    viewing.ViewingDistance *= static_cast<float>(surface->PixelHeight()) / targets.ViewerPicture->PixelHeight();
  }
  // The undocked picture is shown before it is drawn on; in the docked case the viewer window is
  // hidden only after the repaint.
  if (!docked) CallHook(targets.ShowViewerPicture);
  DrawEyepieceSketch(*surface, rec, viewing);
  CallHook(targets.Repaint);
  if (docked) CallHook(targets.HideViewer);
}

void DrawEyepieceSketch(const catalog::ObjectRecord& rec) { DrawEyepieceSketch(WindowTargets(), rec); }

std::optional<OverlayShape> ObjectOverlayShape(const catalog::ObjectRecord& rec, float degreesPerPixel) {
  QString t = rec.SizeText;
  while (t.endsWith(u' ')) t.chop(1);
  // A size below or above a limit: the number after the sign.
  if (t.startsWith(u'>') || t.startsWith(u'<')) t = rec.SizeText.right(10);
  float a = 0;
  qsizetype separator = -1;
  const qsizetype quote = t.indexOf(u'\'');
  if (quote >= 1) {
    a = core::ParseNumber(t.left(quote));
    separator = t.indexOf(u'X');
    // A missing closing mark is supplied so that the second number can be found: "10'X5" becomes
    // "10'X5'" and gives a = 10, b = 5. Without an X, b keeps the value of a.
    if (!t.endsWith(u'\'')) t += u'\'';
  }
  if (separator < 0 && t.startsWith(u'\'')) separator = 0;
  float b = a;
  if (separator >= 0) {
    const qsizetype next = t.indexOf(u'\'', separator + 1);
    if (next < 0) return std::nullopt;
    b = core::ParseNumber(t.mid(separator + 1, next - separator));
  }
  // Sizes in seconds become minutes: "30''X20''" gives 0.5 and 0.33.
  if (t.contains(u'"') || t.contains(QStringLiteral("''"))) {
    a /= 60;
    b /= 60;
  }
  // A size of 0, which also results when no ' was found, becomes a circle of five pixels before
  // the zoom factor is applied.
  if (a == 0) a = b = 5 * degreesPerPixel;
  float angle = 0;
  // The type is looked up as a substring, and an empty text is contained in any string, hence the
  // separate test. With the 90 added below, a position angle of 30 gives 150 + 90 = 240, the same
  // 270 - pa as in the sketch.
  if (!rec.ObjectType.isEmpty() && kExtendedTypes.contains(rec.ObjectType)) {
    angle = rec.StarsOrPa.trimmed().isEmpty() ? 90.0001f : 180 - core::ParseNumber(rec.StarsOrPa);
  }
  return OverlayShape{a, b, core::GeneralNumberText(static_cast<float>(angle + 90)).trimmed()};
}

void DrawObjectOverlay(platform::DrawingSurface& surface, const catalog::ObjectRecord& rec, float zoomPercent,
                       bool doubleSize) {
  // Set before the size is parsed, so the field is changed even when no shape results and nothing
  // is drawn.
  core::CurrentChartState.FieldOfView = kOverlayField;
  surface.SetScaleHeight(kOverlayField);
  surface.SetScaleWidth(kOverlayField);
  const float degreesPerPixel = kOverlayField / static_cast<float>(std::max(1, surface.PixelHeight()));
  const std::optional<OverlayShape> shape = ObjectOverlayShape(rec, degreesPerPixel);
  if (!shape) return;
  // The catalogued size is a full axis and the drawing needs half of it: 100 % gives 0.5, so a 10'
  // object gets a semi-axis of 5 on the 15 unit picture.
  float h = static_cast<float>(zoomPercent * 0.005 * surface.ScaleHeight() / kOverlayField);
  if (doubleSize) h *= 2;
  const chart::ChartOwner owner{QStringLiteral("Photo"), chart::ChartTarget::ViewerPicture};
  const chart::RenderOptions options;
  chart::ChartDrawing result;
  chart::WorkingValues values;
  values.DegreesPerPixel = degreesPerPixel;
  chart::DrawingContext drawing{chart::kPictureMode, core::ScreenColours, surface, owner, options, result, values};
  const auto x = static_cast<float>(surface.ScaleLeft() + surface.ScaleWidth() / 2);
  const auto y = static_cast<float>(surface.ScaleTop() + surface.ScaleHeight() / 2);
  chart::DrawObjectFilled(drawing, x, y, std::fabs(shape->A * h), std::fabs(shape->B * h), shape->AngleText,
                          kOverlayField, kRed, chart::kDottedOutline);
}

void DrawObjectOverlay(const ViewerTargets& targets, int enabled) {
  if (enabled == 0 || targets.ViewerPicture == nullptr) return;
  DrawObjectOverlay(*targets.ViewerPicture, catalog::ActiveObject, BoxNumber(core::kViewerZoomBox),
                    Controls().Value(core::kDoubleSizeCheck) == 1);
  CallHook(targets.Repaint);
}

void DrawObjectOverlay(int enabled) {
  // The window's targets are asked for only when the overlay is wanted.
  if (enabled != 0) DrawObjectOverlay(WindowTargets(), enabled);
}

}  // namespace viewer
