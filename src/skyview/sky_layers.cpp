// The layers of the all-sky view, each over the ones before it: background,
// active-object backing disc, grid, local horizon, Milky Way, constellation
// figures, stars, compass points, constellation abbreviations, comets and
// asteroids, the observing list, the Sun's glow, and the Moon, the Sun, the
// planets and the active object with their names. The toolbox's sky picture
// is a reduced view: point stars above the horizon, no Milky Way, no
// abbreviations, no comets or asteroids, no observing list.
//
// Every place goes through EquatorialToView (J2000 places, precessed to the
// date there) or HorizontalToView. Lengths are in frame degrees; a length of
// n pixels is n x DegreesPerPixel.
#include "skyview/sky_layers.h"

#include "astro/body_records.h"
#include "astro/planet_table.h"
#include "catalog/active_object.h"
#include "catalog/observing_list.h"
#include "catalog/record_helpers.h"
#include "chart/deep_sky_object.h"
#include "chart/label_room.h"
#include "chart/sky_outline_data.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_view.h"
#include "skyview/horizon_profile.h"
#include "skyview/sky_view.h"
#include "toolbox/toolbox_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace skyview {

namespace {

using platform::Colour;
using platform::DrawingSurface;
using platform::PackColour;

// Fixed colours of the layers.
const Colour kBlackDisc = PackColour(0, 0, 0);
// DrawBody starts from this colour and replaces it for bodies 1 to 10, so the active object is
// drawn and named in the compass red.
const Colour kCompassRed = PackColour(255, 0, 0);
const Colour kCometFill = PackColour(49, 0, 106);
const Colour kCometOutline = PackColour(107, 0, 224);
const Colour kCometName = PackColour(167, 55, 254);
const Colour kCometTail = PackColour(90, 90, 160);
const Colour kAsteroidColour = PackColour(10, 60, 20);
const Colour kAsteroidName = PackColour(16, 122, 26);
const Colour kSunYellow = PackColour(255, 255, 0);
const Colour kMoonDisc = PackColour(110, 110, 110);
const Colour kMoonPhase = PackColour(255, 255, 255);
// Bodies 1 .. 8 (Mercury .. Pluto).
const std::array<Colour, 8> kPlanetColours = {
    PackColour(255, 0, 255), PackColour(0, 255, 255), PackColour(240, 0, 0),    PackColour(255, 255, 255),
    PackColour(226, 212, 57), PackColour(0, 255, 0),  PackColour(0, 140, 220), PackColour(100, 100, 100)};
// Body k uses entry k - 1, the same index DrawBody uses for the planet table, so the order here
// has to match that table's rows. The Sun and the Moon stand after the eight planets because the
// planet colours end at entry 8.
const std::array<const char*, 10> kBodyNames = {"Mercury", "Venus",  "Mars",    "Jupiter", "Saturn",
                                                "Uranus",  "Neptune", "Pluto", "Sun",     "Moon"};
// The Sun's glow on the toolbox picture: radius, fill and outline.
struct GlowDisc {
  // In frame degrees, not pixels: it goes to Circle unscaled, so the glow covers the same part of
  // the frame at any picture size.
  double Radius;
  Colour Fill;
  Colour Outline;
};
// Ordered from the largest to the smallest, because each disc is drawn over the ones before it.
const std::array<GlowDisc, 3> kGlowDiscs = {{{20, PackColour(0, 0, 100), PackColour(0, 0, 1)},
                                             {13, PackColour(0, 25, 130), PackColour(0, 0, 10)},
                                             {6, PackColour(80, 80, 200), PackColour(0, 0, 10)}}};

// DrawBody tests k >= kSunBody to give the Sun and the Moon their common symbol size, so the
// Moon's number has to stay above the Sun's and both above the planets'.
constexpr int kSunBody = 9;
constexpr int kMoonBody = 10;
constexpr int kActiveObjectBody = 0;
constexpr double kBackingDiscRadius = 5;
// This and the next value, both cut to two decimals, serve the lit limb as well as the terminator,
// so the two arcs of the Moon's outline meet at the same angles.
constexpr double kHalfPi = 1.57;
constexpr double kThreeHalvesPi = 4.71;
constexpr int kStarRefreshEvery = 500;
constexpr float kToolboxFaintest = 5.5f;
constexpr double kCometFaintest = 16;
constexpr double kAsteroidFaintest = 13;
constexpr double kListDiscPixels = 2;
// The first count without labels: a list of 249 objects is labelled, one of 250 shows discs alone.
constexpr int kListLabelMostObjects = 250;
constexpr double kListFontSize = 7;
// DrawCompassPoints adds this to the map window's font size and leaves it added; DrawAbbreviations
// takes it off again. The two layers depend on each other through the surface's font.
constexpr double kCompassFontGrowth = 6;
const QString kCustomName = QStringLiteral("[CUSTOM]");

// What each layer function needs for one drawing. It holds references, so it must not outlive the
// drawing, the surface or the colour table. It is filled by position, so a new member or a changed
// order affects DrawSkyLayers and PictureLayers, above all the two flags at the end.
struct Layers {
  const SkyViewDrawing& Drawing;
  DrawingSurface& Surface;
  const core::ColourTable& Colours;
  // True just for the map window. The toolbox picture and the quadrant pictures outside the view
  // both have false here and are told apart by OutlinedDiscs.
  bool OnMap;
  // Stars as discs outlined in colour entry 16 (a quadrant picture outside
  // the view) rather than the map window's or the toolbox's stars.
  bool OutlinedDiscs = false;

  const SkyViewFrame& Frame() const { return Drawing.Frame; }
  double Pixels(double n) const { return n * Drawing.DegreesPerPixel; }
  ViewPoint Place(double ra, double dec) const {
    return EquatorialToView(Frame(), static_cast<float>(ra), static_cast<float>(dec));
  }
  ViewPoint Horizontal(double a, double h) const {
    return HorizontalToView(Frame(), static_cast<float>(a), static_cast<float>(h));
  }
};

// A polyline traced point by point: the first point is a dot, each next one
// is joined to the one before when `joined` says so, else it is a dot too
// (`dotWhenApart`) or only remembered.
class Tracer {
 public:
  Tracer(DrawingSurface& surface, Colour colour, bool dotWhenApart)
      : surface_(surface), colour_(colour), dotWhenApart_(dotWhenApart) {}

  // `joined` is asked from the second point on, with the earlier point first. The remembered point
  // moves on even when nothing is joined, so a curve that jumps from x = 179 to x = -179 breaks
  // there and goes on from -179 instead of crossing the picture.
  template <class Joined>
  void Next(const ViewPoint& p, Joined joined) {
    if (!started_) {
      surface_.PSet(p.X, p.Y, colour_);
      started_ = true;
    } else if (joined(previous_, p)) {
      surface_.Line(previous_.X, previous_.Y, p.X, p.Y, colour_);
    } else if (dotWhenApart_) {
      surface_.PSet(p.X, p.Y, colour_);
    }
    previous_ = p;
  }
  void Restart() { started_ = false; }

 private:
  DrawingSurface& surface_;
  Colour colour_;
  bool dotWhenApart_;
  bool started_ = false;
  ViewPoint previous_;
};

// The comparison ignores case and outer blanks, so " [Custom] " counts as the custom entry too. An
// empty name differs from it and counts as shown.
bool ActiveObjectShown() { return catalog::ActiveObject.Name1.trimmed().toUpper() != kCustomName; }

ViewPoint ActiveObjectPoint(const Layers& l) {
  float ra = 0;
  float dec = 0;
  catalog::ParseRecordRaDec(catalog::ActiveObject, ra, dec);
  return l.Place(ra, dec);
}

// Fills the whole frame, so it has to come before the other layers.
void DrawBackground(const Layers& l) { l.Surface.FilledBox(-180, -90, 180, 90, l.Colours[15]); }

// Drawn ahead of the grid, so grid lines, figures and stars near the active object appear on top
// of the black disc.
void DrawBackingDisc(const Layers& l) {
  if (!ActiveObjectShown()) return;
  const ViewPoint p = ActiveObjectPoint(l);
  l.Surface.SetFillStyle(platform::kFillSolid);
  l.Surface.SetFillColor(kBlackDisc);
  l.Surface.Circle(p.X, p.Y, kBackingDiscRadius, kBlackDisc);
  l.Surface.SetFillStyle(platform::kFillTransparent);
}

void DrawFullSkyGrid(const Layers& l) {
  DrawingSurface& s = l.Surface;
  // Fills the half of the frame with y below 0 in its own colour. This also covers what the
  // background and the backing disc put there, and so has to come before the lines.
  s.FilledBox(-180, 0, 180, -90, l.Colours[18]);
  for (int x = -180; x <= 180; x += 90) s.Line(x, -90, x, 90, l.Colours[19]);
  for (int y = -90; y <= 90; y += 30) s.Line(-180, y, 180, y, l.Colours[19]);
}

void DrawQuadrantGrid(const Layers& l) {
  DrawingSurface& s = l.Surface;
  // With this control set, the circles at 30, 60 and 90 degrees lose their stronger colour and
  // look like the others.
  const bool night = core::ToolboxControls().Value(core::ControlName(QStringLiteral("Cols"), 1)) != 0;
  for (int h = 0; h <= 90; h += 10) {
    Colour colour = l.Colours[h % 30 == 0 && !night ? 19 : 18];
    // Comes after the choice above because 0 is a multiple of 30 too and would otherwise get the
    // ordinary grid colour.
    if (h == 0) colour = l.Colours[13];
    s.SetDrawWidth(h == 0 ? 4 : 1);
    Tracer circle(s, colour, false);
    for (int a = -180; a <= 180; ++a) {
      // Neighbouring points are one degree of azimuth apart, so a step of 5 or more in x means the
      // circle has left one side of the frame and come in at the other; that piece is not drawn.
      circle.Next(l.Horizontal(a, h), [](const ViewPoint& p, const ViewPoint& q) { return std::fabs(q.X - p.X) < 5; });
    }
  }
  s.SetDrawWidth(1);
  const int step = l.OnMap ? 10 : 30;
  for (int z = -180; z <= 180; z += step) {
    // The frame's azimuth is added to z just as DrawCompassPoints adds it to its offsets, so z =
    // 0, the thick line, is the one that runs through the letter S.
    s.SetDrawWidth(z == 0 ? 2 : 1);
    Tracer line(s, l.Colours[z % 90 == 0 ? 19 : 18], false);
    for (int h = 0; h <= 90; ++h) {
      // Both coordinates are tested here, as a line of constant azimuth can jump in y as well as
      // in x.
      line.Next(l.Horizontal(z + l.Frame().Azimuth, h), [](const ViewPoint& p, const ViewPoint& q) {
        return std::fabs(q.X - p.X) < 5 && std::fabs(q.Y - p.Y) < 5;
      });
    }
  }
  s.SetDrawWidth(1);
}

void DrawProfile(const Layers& l) {
  const HorizonProfileTable& profile = HorizonProfile;
  const int n = std::min(profile.Count, kHorizonNodeCapacity);
  // Without this return ProfileHeight would give 0 for each azimuth and a thick line would be
  // drawn along the horizon.
  if (n < 1) return;
  DrawingSurface& s = l.Surface;
  s.SetDrawWidth(3);
  Tracer line(s, l.Colours[13], true);
  for (int z = -180; z <= 180; ++z) {
    // One sample per degree, so a feature of the profile narrower than that can fall between two
    // samples.
    const float height = ProfileHeight(profile, static_cast<float>(z));
    // The limit is far wider than the grid's 5, so a steep flank of the profile stays joined and
    // just a jump across the picture breaks the line. The point after a jump is set as a dot.
    line.Next(l.Horizontal(z + l.Frame().Azimuth, height),
              [](const ViewPoint& p, const ViewPoint& q) { return std::fabs(q.X - p.X) < 90; });
  }
  s.SetDrawWidth(1);
}

void DrawMilkyWay(const Layers& l) {
  DrawingSurface& s = l.Surface;
  s.SetDrawWidth(2);
  s.SetDrawStyle(platform::kDrawStyleSolid);
  const Colour colour = l.Colours[44];
  bool started = false;
  bool afterBreak = false;
  ViewPoint previous;
  // From the first point to the last but one.
  for (std::size_t k = 0; k + 1 < chart::MilkyWayOutline.size(); ++k) {
    const chart::SkyPoint& point = chart::MilkyWayOutline[k];
    // A negative right ascension is a break mark between two parts of the outline and is not a
    // place to plot.
    if (point.Ra < 0) {
      afterBreak = true;
      continue;
    }
    const ViewPoint p = l.Place(point.Ra, point.Dec);
    const double dx = p.X - previous.X;
    const double dy = p.Y - previous.Y;
    if (!started || afterBreak || point.Ra <= 0 || dx * dx + dy * dy >= 400) {
      s.PSet(p.X, p.Y, colour);
    } else {
      s.Line(previous.X, previous.Y, p.X, p.Y, colour);
    }
    started = true;
    afterBreak = false;
    previous = p;
  }
  s.SetDrawWidth(1);
  s.Refresh();
}

void DrawFigures(const Layers& l) {
  DrawingSurface& s = l.Surface;
  const Colour colour = l.Colours[24];
  s.SetDrawWidth(1);
  // The table may be shorter than the number of segments to draw, for example before it has been
  // read; an empty one draws nothing.
  const std::size_t count = std::min(toolbox::FigureSegments.size(), toolbox::kDrawnFigureSegments);
  for (std::size_t i = 0; i < count; ++i) {
    const chart::FigureSegment& segment = toolbox::FigureSegments[i];
    const ViewPoint a = l.Place(segment.Ra1, segment.Dec1);
    const ViewPoint b = l.Place(segment.Ra2, segment.Dec2);
    DrawWrappedSegment(s, a.X, a.Y, b.X, b.Y, colour);
  }
}

void DrawStars(const Layers& l) {
  DrawingSurface& s = l.Surface;
  const float limit = l.Frame().StarLimit;
  const std::size_t count = std::min(toolbox::BrightStars.size(), toolbox::kDrawnBrightStars);
  const Colour fill = l.Colours[17];
  // On the map the outline is a darker shade of the fill. The toolbox's point stars do not use
  // this value.
  const Colour outline = l.OnMap ? DimmedColour(fill) : l.Colours[16];
  for (std::size_t i = 0; i < count; ++i) {
    const chart::BrightStar& star = toolbox::BrightStars[i];
    // Strictly less: a star exactly at the limit is left out.
    if (star.Magnitude < limit) {
      const ViewPoint p = l.Place(star.Ra, star.Dec);
      if (!l.OnMap && !l.OutlinedDiscs) {
        // Point stars pass two limits, the frame's above and the fixed 5.5 here. The fixed one
        // also keeps PointStarGrey at 50 or more.
        if (p.Altitude > 0 && star.Magnitude <= kToolboxFaintest) {
          const int grey = PointStarGrey(star.Magnitude);
          s.PSet(p.X, p.Y, PackColour(grey, grey, grey));
        }
      } else {
        s.SetFillStyle(platform::kFillSolid);
        s.SetFillColor(fill);
        s.Circle(p.X, p.Y, StarRadius(l.Drawing, star.Magnitude), outline);
      }
    }
    // Counts table entries, not stars drawn, and so stands outside the magnitude test: the picture
    // is shown at entries 0, 500, 1000 and so on, however many stars were skipped between them.
    if (i % kStarRefreshEvery == 0) s.Refresh();
  }
  s.SetFillStyle(platform::kFillTransparent);
  s.Refresh();
}

void DrawCompassPoints(const Layers& l) {
  DrawingSurface& s = l.Surface;
  s.SetForeColor(kCompassRed);
  if (l.OnMap) {
    // The larger, bold font stays on the surface when this function ends. DrawAbbreviations relies
    // on that and must follow it on the map.
    s.SetFontSize(s.Font().Size + kCompassFontGrowth);
    s.SetFontBold(true);
  }
  s.SetFontName(QStringLiteral("Arial"));
  struct Point {
    float Offset;
    const char* Text;
  };
  const std::array<Point, 8> points = {{{0, "S"}, {-90, "E"}, {90, "W"}, {180, "N"},
                                        {45, "SW"}, {-45, "SE"}, {135, "NW"}, {225, "NE"}}};
  // Half the width of one N shifts all eight texts, so the two-letter ones begin at the same
  // offset from their point as the single letters.
  const double halfN = s.TextWidth(QStringLiteral("N")) / 2;
  for (const Point& point : points) {
    const ViewPoint p = l.Horizontal(l.Frame().Azimuth + point.Offset, 0);
    s.SetCurrentX(p.X - halfN);
    s.SetCurrentY(p.Y);
    s.Print(QString::fromLatin1(point.Text));
  }
}

void DrawAbbreviations(const Layers& l) {
  DrawingSurface& s = l.Surface;
  // Undoes what DrawCompassPoints added. Starting from size 8, the compass leaves 14, this line
  // gives 8, the labels are written at 14, and the last step brings back 8. Calling this without
  // the compass layer before it would shrink the font.
  s.SetFontSize(s.Font().Size - kCompassFontGrowth);
  s.SetFontBold(false);
  s.SetDrawMode(platform::kDrawModeMaskNotPen);
  s.SetFontSize(s.Font().Size + kCompassFontGrowth);
  s.SetForeColor(l.Colours[41]);
  for (const ConstellationLabel& label : HorizonConstellationLabels) {
    // An entry the resource file did not fill is left out.
    if (label.Abbreviation.trimmed().isEmpty()) continue;
    const ViewPoint p = l.Place(label.Ra, label.Dec);
    s.SetCurrentX(p.X);
    s.SetCurrentY(p.Y);
    s.Print(label.Abbreviation);
  }
  s.SetFontSize(s.Font().Size - kCompassFontGrowth);
  s.SetDrawMode(platform::kDrawModeCopyPen);
}

// A body's name with a blank, its left edge 6 pixels to the right of the
// point, centred vertically on it; left out when it would lie over a name
// already written.
void PrintBodyName(const Layers& l, chart::LabelRoom& names, const ViewPoint& p, const QString& name,
                   Colour colour) {
  DrawingSurface& s = l.Surface;
  const QString text = name + u' ';
  const double x = p.X + l.Pixels(6);
  // The y axis points up and text hangs down from the current point, so half a line height is
  // added to find the top edge.
  const double y = p.Y + std::fabs(s.TextHeight(QStringLiteral("X"))) / 2;
  // A name that is refused is dropped, not moved. The first to ask gets the room, so comets go
  // before asteroids, and lower table numbers before higher ones.
  if (!names.Claim(chart::LabelRoom::TextBox(s, x, y, text))) return;
  s.SetForeColor(colour);
  s.SetCurrentX(x);
  s.SetCurrentY(y);
  s.Print(text);
}

void DrawMinorBodies(const Layers& l) {
  DrawingSurface& s = l.Surface;
  s.SetFillStyle(platform::kFillSolid);
  s.SetDrawWidth(1);
  s.SetDrawStyle(platform::kDrawStyleSolid);
  // One record of the taken room for both loops, so that an asteroid's name also gives way to a
  // comet's.
  chart::LabelRoom names;
  // Entries are counted from 1. The clamp keeps the loop inside the table whatever the count
  // holds, and a negative count draws nothing.
  const int comets = std::clamp<int>(core::CometCount, 0, astro::kMaxComets);
  for (int i = 1; i <= comets; ++i) {
    const astro::BodyPosition& comet = astro::Comets[static_cast<std::size_t>(i)];
    s.SetDrawMode(platform::kDrawModeMergePen);
    if (comet.Magnitude > kCometFaintest) continue;
    const ViewPoint p = l.Place(comet.RA, comet.Dec);
    PrintBodyName(l, names, p, comet.Name, kCometName);
    s.SetDrawWidth(2);
    const ViewPoint tail = l.Place(comet.TailRA, comet.TailDec);
    // A comet near the side edge can have its tail's end on the other side of the picture. From 80
    // degrees apart in x the tail is left out, as it would be drawn right across the view.
    if (std::fabs(tail.X - p.X) < 80) s.Line(p.X, p.Y, tail.X, tail.Y, kCometTail);
    s.SetFillColor(kCometFill);
    s.Circle(p.X, p.Y, l.Pixels(6), kCometOutline);
  }
  const int asteroids = std::clamp<int>(core::AsteroidCount, 0, astro::kMaxAsteroids);
  for (int i = 1; i <= asteroids; ++i) {
    const astro::BodyPosition& asteroid = astro::Asteroids[static_cast<std::size_t>(i)];
    s.SetDrawMode(platform::kDrawModeMergePen);
    if (asteroid.Magnitude > kAsteroidFaintest) continue;
    const ViewPoint p = l.Place(asteroid.RA, asteroid.Dec);
    PrintBodyName(l, names, p, asteroid.Name, kAsteroidName);
    double r = StarRadius(l.Drawing, static_cast<float>(asteroid.Magnitude));
    // Discs of up to one pixel are raised to two so that faint asteroids stay visible; a radius of
    // 1.5 pixels is kept as it is.
    if (r <= l.Pixels(1)) r = l.Pixels(2);
    s.SetFillColor(kAsteroidColour);
    s.Circle(p.X, p.Y, r, kAsteroidColour);
  }
  s.SetFillStyle(platform::kFillTransparent);
  s.SetDrawMode(platform::kDrawModeCopyPen);
  s.SetDrawWidth(1);
}

void DrawObservingList(const Layers& l) {
  const QStringList& lines = catalog::ObservingList().Lines();
  if (lines.isEmpty()) return;
  DrawingSurface& s = l.Surface;
  s.SetFillStyle(platform::kFillSolid);
  s.SetFontSize(kListFontSize);
  const mapwin::MapView* view = mapwin::CurrentMapView();
  // Without a map view the count is taken as 0, so the labels are written.
  const bool labelled = (view != nullptr ? view->ObjectListLineCount() : 0) < kListLabelMostObjects;
  // Lives outside the loop because ReadObservingListPlace carries the sign's column from one line
  // to the next.
  int signColumn = 0;
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    const ObservingListPlace place = ReadObservingListPlace(line, signColumn);
    if (!place.Found) continue;
    const ViewPoint p = l.Place(place.Ra, place.Dec);
    const Colour colour = place.Colour;
    s.SetFillColor(colour);
    s.Circle(p.X, p.Y, l.Pixels(kListDiscPixels), colour);
    if (labelled) {
      const QString name = core::StripBlanks(line.left(16));
      s.SetForeColor(colour);
      s.SetFontSize(kListFontSize);
      s.SetFontBold(false);
      s.SetCurrentX(p.X - s.TextWidth(name) / 2);
      s.SetCurrentY(p.Y - std::fabs(s.TextHeight(name)) / 4);
      s.Print(name);
    }
  }
  s.SetFillStyle(platform::kFillTransparent);
}

// Draws body k and returns its place and radius.
struct BodyDisc {
  ViewPoint Point;
  double Radius = 0;
};

// k is 0 for the active object, 1 to 8 for the planets, 9 for the Sun and 10 for the Moon; the
// table row is k - 1. The fill style is transparent on return, which DrawSunGlow has to allow for.
BodyDisc DrawBody(const Layers& l, int k) {
  DrawingSurface& s = l.Surface;
  BodyDisc disc;
  QString name;
  Colour colour = kCompassRed;
  double r = 0;
  const double scale = l.Frame().SymbolScale;
  if (k == kActiveObjectBody) {
    disc.Point = ActiveObjectPoint(l);
    name = catalog::ActiveObject.Name1.trimmed();
    r = 0.02 * scale;
  } else {
    const astro::PlanetTableEntry& row = astro::PlanetTable[static_cast<std::size_t>(k - 1)];
    disc.Point = l.Place(row.RA, row.Dec);
    name = QString::fromLatin1(kBodyNames[static_cast<std::size_t>(k - 1)]);
    const double size = row.Size;
    r = (k >= kSunBody ? 0.07 : size / 600) * scale;
    // The symbol never gets smaller than Size / 3600. For the Sun with Size 1800 and a SymbolScale
    // of 5, the symbol gives 0.07 x 5 = 0.35 and this floor 0.5, so 0.5 is used. For a planet the
    // floor takes over once SymbolScale is below 1/6.
    r = std::max(r, size / 3600);
    // The Sun and the Moon are sorted out before the array is indexed, as kPlanetColours has no
    // entries for them.
    colour = k == kSunBody ? kSunYellow : k == kMoonBody ? kMoonDisc : kPlanetColours[static_cast<std::size_t>(k - 1)];
  }
  r = std::max(r, l.Pixels(2));
  disc.Radius = r;
  const ViewPoint& p = disc.Point;
  s.SetFillStyle(platform::kFillSolid);
  s.SetFillColor(colour);
  s.Circle(p.X, p.Y, r, colour);
  // Has to come before the Moon's arcs: they are outlines over the grey disc and must not be
  // filled.
  s.SetFillStyle(platform::kFillTransparent);
  if (k == kMoonBody) {
    const MoonPhaseArcs arcs = MoonPhaseOutline(astro::PlanetTable[kMoonBody - 1].LongitudeFromSun);
    s.Circle(p.X, p.Y, r, kMoonPhase, arcs.LimbStart, arcs.LimbEnd);
    if (arcs.Terminator == TerminatorShape::Straight) {
      s.Line(p.X, p.Y - r, p.X, p.Y + r, kMoonPhase);
    } else if (arcs.Terminator == TerminatorShape::HalfEllipse) {
      s.Circle(p.X, p.Y, r, kMoonPhase, arcs.TerminatorStart, arcs.TerminatorEnd, arcs.TerminatorAspect);
    }
  }
  s.SetForeColor(colour);
  s.SetCurrentX(p.X - s.TextWidth(name) / 2);
  // The name starts at the lower edge of the disc. The Sun's starts three radii down, where its
  // longest rays end.
  s.SetCurrentY(p.Y - (k == kSunBody ? 3 * r : r));
  s.Print(name);
  return disc;
}

void DrawSunGlow(const Layers& l) {
  DrawingSurface& s = l.Surface;
  s.SetFillStyle(platform::kFillSolid);
  // The Sun is drawn first because its place and radius are needed for the rays and the glow.
  // DrawSkyLayers draws it once more afterwards, so the disc and the name end up on top of both.
  const BodyDisc sun = DrawBody(l, kSunBody);
  const ViewPoint& p = sun.Point;
  if (l.OnMap) {
    for (int step = 0; step <= 16; ++step) {
      const double theta = 22.5 * step;
      // The cast cuts 22.5 to 22 and 67.5 to 67, which are not multiples of 45, while 45 and 90
      // stay whole. Rays therefore alternate between three radii and two. Step 16 is 360 degrees
      // and repeats the first ray.
      const double k = static_cast<int>(theta) % 45 == 0 ? 3 : 2;
      const double radians = theta * std::numbers::pi / 180;
      s.Line(p.X, p.Y, p.X + k * sun.Radius * std::cos(radians), p.Y + k * sun.Radius * std::sin(radians), kSunYellow);
    }
  } else {
    s.SetDrawMode(platform::kDrawModeMergePen);
    // Needed again because DrawBody has just set the fill style to transparent; the glow discs
    // would come out as bare rings.
    s.SetFillStyle(platform::kFillSolid);
    for (const GlowDisc& glow : kGlowDiscs) {
      s.SetFillColor(glow.Fill);
      s.Circle(p.X, p.Y, glow.Radius, glow.Outline);
    }
    s.SetFillStyle(platform::kFillSolid);
  }
  // The body loop that follows needs plain drawing again after the toolbox glow's merge mode.
  s.SetDrawMode(platform::kDrawModeCopyPen);
}

// The layers of a quadrant picture drawn outside the view.
Layers PictureLayers(const SkyViewDrawing& drawing, DrawingSurface& surface) {
  // With OnMap false these pictures get azimuth lines every 30 degrees and keep the surface's font
  // size; with OutlinedDiscs true their stars are discs and are not cut off at the horizon.
  return Layers{drawing, surface, core::ScreenColours, false, true};
}

}  // namespace

void DrawPictureBackground(const SkyViewDrawing& drawing, DrawingSurface& surface) {
  DrawBackground(PictureLayers(drawing, surface));
}
void DrawPictureGrid(const SkyViewDrawing& drawing, DrawingSurface& surface) {
  DrawQuadrantGrid(PictureLayers(drawing, surface));
}
void DrawPictureMilkyWay(const SkyViewDrawing& drawing, DrawingSurface& surface) {
  DrawMilkyWay(PictureLayers(drawing, surface));
}
void DrawPictureFigures(const SkyViewDrawing& drawing, DrawingSurface& surface) {
  DrawFigures(PictureLayers(drawing, surface));
  // DrawFigures does not refresh the surface itself, unlike the Milky Way and star layers.
  surface.Refresh();
}
void DrawPictureStars(const SkyViewDrawing& drawing, DrawingSurface& surface) {
  DrawStars(PictureLayers(drawing, surface));
}
void DrawPictureCompass(const SkyViewDrawing& drawing, DrawingSurface& surface) {
  DrawCompassPoints(PictureLayers(drawing, surface));
}

void DrawWrappedSegment(DrawingSurface& surface, double x1, double y1, double x2, double y2, Colour colour) {
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // Ends at x = -170 and 170 are 340 apart, so the segment is taken the short way round: one line
  // runs from -170 to -190, the other from 190 to 170. A span of exactly 100 is split as well.
  if (x2 - x1 >= kWrappedSegmentSpan) {
    // Across the side edge: two lines, each leaving the frame.
    surface.Line(x1, y1, x2 - 360, y2, colour);
    surface.Line(x1 + 360, y1, x2, y2, colour);
  } else {
    for (double shift : {0.0, -360.0, 360.0}) surface.Line(x1 + shift, y1, x2 + shift, y2, colour);
  }
}

float ProfileHeight(const HorizonProfileTable& profile, float z) {
  const int n = std::min(profile.Count, kHorizonNodeCapacity);
  if (n < 1) return 0;
  // Nodes are numbered from 1 to n here and stored from 0. The search below needs them in
  // ascending order of azimuth.
  const auto node = [&profile](int i) -> const HorizonNode& { return profile.Nodes[static_cast<std::size_t>(i - 1)]; };
  // The bracketing pair (i, i + 1): i advances while node i + 1 lies at or
  // before z, so of two nodes at one azimuth the later one counts there.
  int i = 1;
  while (i < n && node(i + 1).Azimuth <= z) ++i;
  // Before the first node and past the last one the end node's height holds.
  if (i >= n) return node(n).Altitude;
  const HorizonNode& a = node(i);
  const HorizonNode& b = node(i + 1);
  if (z <= a.Azimuth) return a.Altitude;
  if (b.Azimuth == a.Azimuth) return b.Altitude;
  // Here z lies strictly between the two nodes. With 5 at azimuth -90 and 15 at 0, z = -45 gives 5
  // + 10 x 45 / 90 = 10.
  return a.Altitude + (b.Altitude - a.Altitude) * (z - a.Azimuth) / (b.Azimuth - a.Azimuth);
}

Colour DimmedColour(Colour colour) {
  // Truncated per part: 255 becomes 110 and 10 becomes 4.
  return PackColour(static_cast<int>(platform::ColourRed(colour) / 2.3),
                    static_cast<int>(platform::ColourGreen(colour) / 2.3),
                    static_cast<int>(platform::ColourBlue(colour) / 2.3));
}

int PointStarGrey(float magnitude) {
  // Magnitude 2 gives 3.5 x 31 = 108.5, rounded to the even 108, and so 158. Magnitude -1.5 gives
  // 217 + 50 = 267, which is capped at 255. There is no lower cap: magnitude 8 would give -28, so
  // callers have to leave out faint stars first, as DrawStars does.
  const double grey = core::RoundHalfEven((kToolboxFaintest - magnitude) * 31) + 50;
  return static_cast<int>(std::min(grey, 255.0));
}

double StarRadius(const SkyViewDrawing& drawing, float magnitude) {
  const core::ChartState& state = core::CurrentChartState;
  // With limit 6, offset 0 and contrast 5, magnitude 2 gives s = 3 and a radius of 4 pixel sizes.
  // Magnitude 5.8 gives -0.8, raised to 0.5, and so 1.5 pixel sizes. Offset and contrast come from
  // the current chart state, not from the drawing, so the same drawing can give other radii after
  // a change there.
  const double size = std::max(0.5, static_cast<double>(drawing.Frame.StarLimit) - magnitude + state.StarSizeOffset - 1);
  return drawing.PixelSize * (1 + (state.MagnitudeContrast / 5.0) * size);
}

ObservingListPlace ReadObservingListPlace(const QString& line, int& signColumn) {
  ObservingListPlace place;
  // Columns 12-31: " -" first, then " +", which overrides it.
  const QString part = line.mid(11, 20);
  int found = 0;
  // Index 0 of the part is column 12, and the sign stands one after the blank that was matched. A
  // match at index 8 puts the blank in column 20 and the sign in column 21.
  if (const qsizetype minus = part.indexOf(QStringLiteral(" -")); minus >= 0) found = static_cast<int>(minus) + 12 + 1;
  if (const qsizetype plus = part.indexOf(QStringLiteral(" +")); plus >= 0) found = static_cast<int>(plus) + 12 + 1;
  // A line without a sign takes the column of the line before.
  if (found > 0) signColumn = found;
  // A sign found above is in column 13 or later, so this catches the caller's starting 0 and keeps
  // the RA text's start from going negative.
  if (signColumn < 9) return place;
  catalog::ObjectRecord record;
  record.DecText = line.mid(signColumn - 1, 6);
  // For a sign in column 21 the RA text is columns 13 to 19, ending just before the blank in front
  // of the sign.
  record.RaText = line.mid(signColumn - 9, 7);
  catalog::ParseRecordRaDec(record, place.Ra, place.Dec);
  QString symbol;
  // Called for the colour alone; the symbol it also returns is not used.
  chart::ObjectTypeSymbol(line.mid(36, 5), symbol, core::ScreenColours, place.Colour);
  place.Found = true;
  return place;
}

MoonPhaseArcs MoonPhaseOutline(float longitudeFromSun) {
  double p = std::fmod(static_cast<double>(longitudeFromSun), 360.0);
  // fmod keeps the sign of its argument: -30 stays -30 and becomes 330 here.
  if (p < 0) p += 360;
  MoonPhaseArcs arcs;
  // The lit limb: the right half before full Moon, the left half after.
  if (p < 180) {
    // Arcs run counter-clockwise, so going from 4.71 to 1.57 passes through angle 0 and covers the
    // right half; the swapped pair below covers the left.
    arcs.LimbStart = kThreeHalvesPi;
    arcs.LimbEnd = kHalfPi;
  } else {
    arcs.LimbStart = kHalfPi;
    arcs.LimbEnd = kThreeHalvesPi;
  }
  if (p == 180) return arcs;  // full Moon: no terminator
  const bool right = p < 90 || (p > 180 && p <= 270);
  arcs.TerminatorStart = right ? kThreeHalvesPi : kHalfPi;
  arcs.TerminatorEnd = right ? kHalfPi : kThreeHalvesPi;
  // At p = 60 the cosine is 0.5, the width 0.4545 and the aspect 2.2. Dividing by 1.1 keeps the
  // terminator inside the limb even at new Moon, where the width is 0.909 of the radius.
  const double width = std::fabs(std::cos(p * std::numbers::pi / 180)) / 1.1;
  // Half an ellipse of height r and width r |cos p| / 1.1; a straight line
  // where its width vanishes.
  if (width < 1e-6) {
    arcs.Terminator = TerminatorShape::Straight;
  } else {
    arcs.Terminator = TerminatorShape::HalfEllipse;
    arcs.TerminatorAspect = 1 / width;
  }
  return arcs;
}

void DrawSkyLayers(const SkyViewDrawing& drawing, platform::DrawingSurface& surface) {
  const Layers l{drawing, surface, core::ScreenColours, drawing.Surface == SkySurface::MapWindow, false};
  DrawBackground(l);
  surface.Refresh();
  DrawBackingDisc(l);
  // During start-up the drawing ends here, with the background and the backing disc alone.
  if (core::StartingUp == -1) return;
  if (drawing.Frame.FullSky) {
    DrawFullSkyGrid(l);
  } else {
    DrawQuadrantGrid(l);
  }
  DrawProfile(l);
  if (l.OnMap) DrawMilkyWay(l);
  surface.Refresh();
  DrawFigures(l);
  surface.Refresh();
  DrawStars(l);
  DrawCompassPoints(l);
  if (l.OnMap) {
    DrawAbbreviations(l);
    // A print session value of -1 leaves the comets and asteroids out of the map's picture.
    if (core::CurrentChartState.PrintSession != -1) DrawMinorBodies(l);
    if (core::ToolboxControls().Value(QStringLiteral("Check3(0)")) != 0) DrawObservingList(l);
  }
  DrawSunGlow(l);
  // Runs from the Moon down to the active object, so where bodies overlap the planets cover the
  // Sun and the Moon, and the active object lies over them all.
  for (int k = kMoonBody; k >= kActiveObjectBody; --k) {
    if (k == kActiveObjectBody && !ActiveObjectShown()) continue;
    DrawBody(l, k);
  }
}

}  // namespace skyview
