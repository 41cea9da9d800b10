// The all-sky view's layers on a recording surface: what each surface shows,
// the edge cases of the figures, the horizon profile, the minor bodies, the
// observing list, the active object and the Moon's phase.
#include "skyview_fixture.h"

#include "astro/body_records.h"
#include "catalog/active_object.h"
#include "catalog/observing_list.h"
#include "chart/sky_outline_data.h"
#include "platform/recording_surface.h"
#include "skyview/sky_layers.h"
#include "toolbox/toolbox_tables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skyviewtest {
namespace {

using platform::PrimitiveKind;
using platform::SurfacePrimitive;

constexpr double kRad = std::numbers::pi / 180;

struct Place {
  float Ra;
  float Dec;
};

class SkyLayersTest : public SkyViewTest {
 protected:
  void SetUp() override {
    SkyViewTest::SetUp();
    // No precession (Julian day 0) and a fixed sidereal time: places are
    // placed on the view by their azimuth and altitude.
    core::SiteLatitude = 40;
    core::SiteLongitude = 0;
    astro::GreenwichSiderealTime = 6;
    toolbox::ResetToolboxTables();
    astro::ResetBodyRecords();
    core::CometCount = 0;
    core::AsteroidCount = 0;
    catalog::ResetActiveObject();
    catalog::ActiveObject.Name1 = QStringLiteral("NGC 224");
    catalog::ActiveObject.RaText = QStringLiteral("00 42.7");
    catalog::ActiveObject.DecText = QStringLiteral("+41 16");
    chart::ResetSkyOutlineData();
  }
  void TearDown() override {
    toolbox::ResetToolboxTables();
    astro::ResetBodyRecords();
    core::CometCount = 0;
    core::AsteroidCount = 0;
    catalog::ResetActiveObject();
    SkyViewTest::TearDown();
  }

  // The J2000 place (no precession here) at azimuth az from the south,
  // westward positive, and altitude h.
  static Place At(double az, double h) {
    const double phi = core::SiteLatitude * kRad;
    const double a = az * kRad;
    const double hr = h * kRad;
    const double dec = std::asin(std::sin(phi) * std::sin(hr) - std::cos(phi) * std::cos(hr) * std::cos(a));
    const double hourAngle = std::atan2(std::sin(a), std::cos(a) * std::sin(phi) + std::tan(hr) * std::cos(phi));
    double ra = (astro::GreenwichSiderealTime * 15 - core::SiteLongitude - hourAngle / kRad) / 15;
    ra = std::fmod(ra + 48, 24);
    return {static_cast<float>(ra), static_cast<float>(dec / kRad)};
  }

  skyview::SkyViewDrawing Draw(skyview::SkySurface kind, bool fullSky, platform::RecordingSurface& surface) {
    skyview::SkyViewControls controls;
    controls.FullSky = fullSky;
    core::HorizonAltitude = -12;
    return skyview::DrawHorizonView(kind, surface, QSizeF(surface.PixelWidth(), surface.PixelHeight()), controls);
  }

  static std::vector<SurfacePrimitive> Lines(const platform::RecordingSurface& surface, platform::Colour ink,
                                             int width = -1) {
    std::vector<SurfacePrimitive> found;
    for (const SurfacePrimitive& p : surface.OfKind(PrimitiveKind::Line)) {
      if (p.Ink == ink && (width < 0 || p.State.DrawWidth == width)) found.push_back(p);
    }
    return found;
  }
};

// While starting up only the background and the active object's backing
// disc are drawn.
TEST_F(SkyLayersTest, StartingUpDrawsBackgroundAndBackingDiscOnly) {
  toolbox::BrightStars = {{1, 30, 2}};
  platform::RecordingSurface surface(800, 560);
  core::StartingUp = -1;
  Draw(skyview::SkySurface::MapWindow, true, surface);
  core::StartingUp = 0;
  EXPECT_EQ(surface.Count(PrimitiveKind::FilledBox), 1);
  ASSERT_EQ(surface.Count(PrimitiveKind::Circle), 1);
  EXPECT_EQ(surface.Last(PrimitiveKind::Circle)->Radius, 5);
  EXPECT_EQ(surface.Last(PrimitiveKind::Circle)->Ink, platform::PackColour(0, 0, 0));
  EXPECT_EQ(surface.Count(PrimitiveKind::Line), 0);
  EXPECT_EQ(surface.Count(PrimitiveKind::Point), 0);
  EXPECT_EQ(surface.Count(PrimitiveKind::Text), 0);
}

// The stars each surface shows: on the toolbox picture points above the
// horizon only, brighter than 5.0 in the full sky and to 5.5 in a quadrant;
// on the map window discs to 6.5, above and below the horizon.
TEST_F(SkyLayersTest, StarsOfEachSurface) {
  const std::vector<float> magnitudes = {4.9f, 5.0f, 5.4f, 5.5f, 5.6f, 6.4f, 6.5f};
  // Each magnitude at its own places, 4 degrees apart.
  for (double az = -170; az <= 150; az += 40) {
    for (double h : {-20.0, 10.0, 45.0}) {
      for (std::size_t j = 0; j < magnitudes.size(); ++j) {
        const Place p = At(az + 4.0 * static_cast<double>(j), h);
        toolbox::BrightStars.push_back({p.Ra, p.Dec, magnitudes[j]});
      }
    }
  }
  struct Case {
    skyview::SkySurface Kind;
    bool FullSky;
  };
  for (const Case c : {Case{skyview::SkySurface::ToolboxPicture, true}, Case{skyview::SkySurface::ToolboxPicture, false},
                       Case{skyview::SkySurface::MapWindow, false}}) {
    const bool onMap = c.Kind == skyview::SkySurface::MapWindow;
    SCOPED_TRACE(std::string(onMap ? "map" : "toolbox") + (c.FullSky ? " full sky" : " quadrant"));
    platform::RecordingSurface surface(onMap ? 800 : 282, onMap ? 560 : 156);
    const skyview::SkyViewDrawing drawing = Draw(c.Kind, c.FullSky, surface);
    int expected = 0;
    int drawn = 0;
    for (const chart::BrightStar& star : toolbox::BrightStars) {
      const skyview::ViewPoint p = skyview::EquatorialToView(drawing.Frame, star.Ra, star.Dec);
      bool shown = false;
      if (onMap) {
        shown = star.Magnitude < 6.5f;
      } else {
        shown = p.Altitude > 0 && star.Magnitude < (c.FullSky ? 5.0f : 5.5f) + (c.FullSky ? 0 : 0.001f);
      }
      expected += shown ? 1 : 0;
      const PrimitiveKind kind = onMap ? PrimitiveKind::Circle : PrimitiveKind::Point;
      for (const SurfacePrimitive& prim : surface.OfKind(kind)) {
        if (std::fabs(prim.X1 - p.X) > 1e-4 || std::fabs(prim.Y1 - p.Y) > 1e-4) continue;
        if (onMap) {
          if (prim.State.FillColor != core::ScreenColours[17]) continue;
          EXPECT_EQ(prim.Ink, skyview::DimmedColour(core::ScreenColours[17]));
          EXPECT_NEAR(prim.Radius, skyview::StarRadius(drawing, star.Magnitude), 1e-9);
        } else {
          const int grey = skyview::PointStarGrey(star.Magnitude);
          if (prim.Ink != platform::PackColour(grey, grey, grey)) continue;
        }
        EXPECT_TRUE(shown) << star.Magnitude << " at altitude " << p.Altitude;
        ++drawn;
        break;
      }
    }
    EXPECT_EQ(drawn, expected);
    EXPECT_GT(expected, 10);
  }
}

TEST(SkyLayerPiecesTest, StarShadesAndSizes) {
  // (5.5 - m) x 31 + 50, halves to even, at most 255.
  EXPECT_EQ(skyview::PointStarGrey(5.5f), 50);
  EXPECT_EQ(skyview::PointStarGrey(5.0f), 66);  // 15.5 rounds to 16
  EXPECT_EQ(skyview::PointStarGrey(-3.0f), 255);
  EXPECT_EQ(skyview::DimmedColour(platform::PackColour(255, 23, 2)), platform::PackColour(110, 10, 0));
  skyview::SkyViewDrawing drawing;
  drawing.Frame.StarLimit = 6.5f;
  drawing.PixelSize = 0.25f;
  core::CurrentChartState.MagnitudeContrast = 5;
  core::CurrentChartState.StarSizeOffset = 0;
  // 8 pixels nine magnitudes above the limit, 3 pixels four above, at least
  // 1.5 pixels.
  EXPECT_DOUBLE_EQ(skyview::StarRadius(drawing, -2.5f), 0.25 * 9);
  EXPECT_DOUBLE_EQ(skyview::StarRadius(drawing, 2.5f), 0.25 * 4);
  EXPECT_DOUBLE_EQ(skyview::StarRadius(drawing, 6.4f), 0.25 * 1.5);
  core::CurrentChartState = core::ChartState();
}

// A segment from x 170 to x -175 leaves the frame at both side edges as two
// lines; one that stays within is drawn three times, 360 apart.
TEST_F(SkyLayersTest, FigureSegmentAcrossTheSideEdge) {
  const Place a = At(170, 20);
  const Place b = At(-175, 30);
  const Place c = At(10, 20);
  const Place d = At(20, 25);
  toolbox::FigureSegments = {{a.Ra, a.Dec, b.Ra, b.Dec}, {c.Ra, c.Dec, d.Ra, d.Dec}};
  platform::RecordingSurface surface(800, 560);
  Draw(skyview::SkySurface::MapWindow, true, surface);
  const std::vector<SurfacePrimitive> lines = Lines(surface, core::ScreenColours[24]);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NEAR(lines[0].X1, -175, 1e-3);
  EXPECT_NEAR(lines[0].Y1, 30, 1e-3);
  EXPECT_NEAR(lines[0].X2, 170 - 360, 1e-3);
  EXPECT_NEAR(lines[1].X1, -175 + 360, 1e-3);
  EXPECT_NEAR(lines[1].X2, 170, 1e-3);
  EXPECT_NEAR(lines[1].Y2, 20, 1e-3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(lines[2 + k].X1, 10 + (k == 0 ? 0 : k == 1 ? -360 : 360), 1e-3);
    EXPECT_NEAR(lines[2 + k].X2, 20 + (k == 0 ? 0 : k == 1 ? -360 : 360), 1e-3);
  }
}

// The profile's height between its nodes, its ends and its steps.
TEST(SkyLayerPiecesTest, ProfileHeights) {
  skyview::HorizonProfileTable profile;
  profile.Count = 4;
  profile.Nodes[0] = {-180, 0};
  profile.Nodes[1] = {0, 10};
  profile.Nodes[2] = {0, 30};
  profile.Nodes[3] = {150, 0};
  const std::vector<std::pair<float, float>> cases = {
      {-180, 0}, {-90, 5}, {-1, 10 * 179.0f / 180}, {0, 30}, {75, 15}, {150, 0}, {180, 0}};
  for (const auto& [z, h] : cases) EXPECT_NEAR(skyview::ProfileHeight(profile, z), h, 1e-4) << z;
  // Before the first node its height holds; no nodes: 0.
  profile.Nodes[0] = {-170, 4};
  EXPECT_FLOAT_EQ(skyview::ProfileHeight(profile, -180), 4);
  profile.Count = -1;
  EXPECT_FLOAT_EQ(skyview::ProfileHeight(profile, 10), 0);
}

// A node pair at one azimuth makes a vertical step in the drawn horizon; a
// profile that could not be read draws none.
TEST_F(SkyLayersTest, ProfileDrawnWithAVerticalStep) {
  skyview::HorizonProfile.Count = 4;
  skyview::HorizonProfile.Nodes[0] = {-180, 0};
  skyview::HorizonProfile.Nodes[1] = {0, 10};
  skyview::HorizonProfile.Nodes[2] = {0, 30};
  skyview::HorizonProfile.Nodes[3] = {180, 0};
  platform::RecordingSurface surface(800, 560);
  Draw(skyview::SkySurface::MapWindow, true, surface);
  const std::vector<SurfacePrimitive> lines = Lines(surface, core::ScreenColours[13], 3);
  // One line a degree, but where the north's x jumps from one side edge to
  // the other.
  EXPECT_GE(lines.size(), 358u);
  const auto step = std::find_if(lines.begin(), lines.end(), [](const SurfacePrimitive& p) {
    return std::fabs(p.X2) < 1e-3;
  });
  ASSERT_NE(step, lines.end());
  EXPECT_NEAR(step->X1, -1, 1e-3);
  EXPECT_NEAR(step->Y1, 10 * 179.0 / 180, 1e-3);
  EXPECT_NEAR(step->Y2, 30, 1e-3);

  skyview::HorizonProfile.Count = -1;
  surface.ClearRecording();
  Draw(skyview::SkySurface::MapWindow, true, surface);
  EXPECT_TRUE(Lines(surface, core::ScreenColours[13], 3).empty());
}

// Comets to magnitude 16.0 and asteroids to 13.0 on the map window, none
// while a print is drawn, none on the toolbox picture.
TEST_F(SkyLayersTest, CometsAndAsteroidsByMagnitude) {
  // The comets and the asteroids stand apart, so that no name lies over
  // another.
  const Place cometPlace = At(30, 40);
  const Place asteroidPlace = At(60, 40);
  const auto body = [](const Place& p, const char* name, double magnitude) {
    astro::BodyPosition b;
    b.Name = QString::fromLatin1(name);
    b.RA = p.Ra;
    b.Dec = p.Dec;
    b.TailRA = p.Ra + 0.1;
    b.TailDec = p.Dec;
    b.Magnitude = magnitude;
    return b;
  };
  astro::Comets[1] = body(cometPlace, "C/Sixteen", 16.0);
  astro::Comets[2] = body(cometPlace, "C/Fainter", 16.1);
  astro::Asteroids[1] = body(asteroidPlace, "Thirteen", 13.0);
  astro::Asteroids[2] = body(asteroidPlace, "Fainter", 13.1);
  core::CometCount = 2;
  core::AsteroidCount = 2;
  struct Case {
    skyview::SkySurface Kind;
    int16_t PrintSession;
    bool Shown;
  };
  for (const Case c : {Case{skyview::SkySurface::MapWindow, 0, true}, Case{skyview::SkySurface::MapWindow, -1, false},
                       Case{skyview::SkySurface::ToolboxPicture, 0, false}}) {
    core::CurrentChartState.PrintSession = c.PrintSession;
    platform::RecordingSurface surface(800, 560);
    Draw(c.Kind, true, surface);
    const QStringList texts = surface.PrintedTexts();
    EXPECT_EQ(texts.contains(QStringLiteral("C/Sixteen ")), c.Shown);
    EXPECT_EQ(texts.contains(QStringLiteral("Thirteen ")), c.Shown);
    EXPECT_FALSE(texts.contains(QStringLiteral("C/Fainter ")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Fainter ")));
    EXPECT_EQ(Lines(surface, platform::PackColour(90, 90, 160)).size(), c.Shown ? 1u : 0u);  // the tail
  }
}

// Where bodies stand together (the fragments of 73P) a body's name that
// would lie over a name already written is left out; its symbol stays.
// Names clear of the others are written.
TEST_F(SkyLayersTest, ANameOverANameAlreadyWrittenIsLeftOut) {
  const auto body = [](const Place& p, const char* name) {
    astro::BodyPosition b;
    b.Name = QString::fromLatin1(name);
    b.RA = p.Ra;
    b.Dec = p.Dec;
    b.TailRA = p.Ra;
    b.TailDec = p.Dec;
    b.Magnitude = 10;
    return b;
  };
  astro::Comets[1] = body(At(30, 40), "73P/Schwassmann-Wachmann 3-B");
  astro::Comets[2] = body(At(30.2, 40.1), "73P/Schwassmann-Wachmann 3-C");
  astro::Comets[3] = body(At(30.4, 39.9), "73P/Schwassmann-Wachmann 3-BA");
  astro::Comets[4] = body(At(-60, 20), "2P/Encke");
  astro::Asteroids[1] = body(At(30.1, 40), "451 Patientia");
  astro::Asteroids[2] = body(At(-120, 30), "2 Pallas");
  core::CometCount = 4;
  core::AsteroidCount = 2;
  platform::RecordingSurface surface(800, 560);
  Draw(skyview::SkySurface::MapWindow, true, surface);
  QStringList names;
  for (const QString& text : surface.PrintedTexts()) {
    if (text.endsWith(u' ')) names << text;
  }
  EXPECT_EQ(names, QStringList({QStringLiteral("73P/Schwassmann-Wachmann 3-B "), QStringLiteral("2P/Encke "),
                                QStringLiteral("2 Pallas ")}));
  // Every comet keeps its disc, every asteroid its own.
  int comets = 0;
  int asteroids = 0;
  for (const SurfacePrimitive& circle : surface.OfKind(PrimitiveKind::Circle)) {
    if (circle.Ink == platform::PackColour(107, 0, 224)) ++comets;
    if (circle.Ink == platform::PackColour(10, 60, 20)) ++asteroids;
  }
  EXPECT_EQ(comets, 4);
  EXPECT_EQ(asteroids, 2);
}

// The observing list's places: the sign found in columns 12-31, " +"
// overriding " -", a line without a sign taking the column before.
TEST(SkyLayerPiecesTest, ObservingListPlaces) {
  struct Case {
    QString Line;
    bool Found;
    float Ra;
    float Dec;
  };
  const auto line = [](const char* name, const char* ra, const char* dec, const char* type) {
    return QString::fromLatin1(name).leftJustified(16) + u' ' + QString::fromLatin1(ra) + u' ' +
           QString::fromLatin1(dec) + QStringLiteral("     ") + QString::fromLatin1(type);
  };
  const std::vector<Case> cases = {
      {QStringLiteral("no sign at all here and nothing more"), false, 0, 0},
      {line("NGC 7000", "20 58.8", "+44 20", "BRTNB"), true, 20.98f, 44 + 20 / 60.0f},
      {line("M 42", "05 35.3", "-05 23", "BRTNB"), true, 5 + 35.3f / 60, -(5 + 23 / 60.0f)},
      // A " -" inside the name and a " +" later: the " +" wins.
      {line("A -B", "12 00.0", "+10 00", "GALXY"), true, 12, 10},
      // No sign: the column of the line before.
      {QStringLiteral("Something       03 00.0  45 00"), true, 3, 45},
  };
  int column = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line.toStdString());
    const skyview::ObservingListPlace place = skyview::ReadObservingListPlace(c.Line, column);
    EXPECT_EQ(place.Found, c.Found);
    if (!c.Found) continue;
    EXPECT_NEAR(place.Ra, c.Ra, 1e-4);
    EXPECT_NEAR(place.Dec, c.Dec, 1e-4);
  }
}

// On the map window with "Details" ticked the list's objects are drawn as
// discs of 2 pixels and labelled with their names without blanks.
TEST_F(SkyLayersTest, ObservingListLabelledWithoutBlanks) {
  const Place p = At(0, 50);
  const int raMinutes10 = static_cast<int>(std::lround(p.Ra * 600));
  const QString ra = QStringLiteral("%1 %2")
                         .arg(raMinutes10 / 600, 2, 10, QLatin1Char('0'))
                         .arg((raMinutes10 % 600) / 10.0, 4, 'f', 1, QLatin1Char('0'));
  const int decMinutes = static_cast<int>(std::lround(p.Dec * 60));
  const QString dec = QStringLiteral("+%1 %2").arg(decMinutes / 60, 2, 10, QLatin1Char('0')).arg(decMinutes % 60, 2, 10,
                                                                                               QLatin1Char('0'));
  catalog::ObservingList().Replace({QStringLiteral("NGC 7000").leftJustified(16) + u' ' + ra + u' ' + dec +
                                        QStringLiteral("     BRTNB"),
                                    QString()});
  for (int details : {1, 0}) {
    core::ToolboxControls().StoreValue(QStringLiteral("Check3(0)"), details);
    platform::RecordingSurface surface(800, 560);
    const skyview::SkyViewDrawing drawing = Draw(skyview::SkySurface::MapWindow, false, surface);
    EXPECT_EQ(surface.PrintedTexts().contains(QStringLiteral("NGC7000")), details == 1);
    int column = 0;
    const skyview::ObservingListPlace place = skyview::ReadObservingListPlace(catalog::ObservingList().Lines()[0], column);
    const skyview::ViewPoint at = skyview::EquatorialToView(drawing.Frame, place.Ra, place.Dec);
    int discs = 0;
    for (const SurfacePrimitive& c : surface.OfKind(PrimitiveKind::Circle)) {
      if (std::fabs(c.X1 - at.X) < 1e-6 && std::fabs(c.Y1 - at.Y) < 1e-6 &&
          std::fabs(c.Radius - 2 * drawing.DegreesPerPixel) < 1e-6) {
        ++discs;
      }
    }
    EXPECT_EQ(discs, details);
  }
  catalog::ResetObservingList();
}

// "[Custom]" in any case: no backing disc, no disc, no name.
TEST_F(SkyLayersTest, CustomActiveObjectIsNotDrawn) {
  for (const char* name : {"NGC 224", "[Custom]", "[CUSTOM]", " [custom] "}) {
    SCOPED_TRACE(name);
    catalog::ActiveObject.Name1 = QString::fromLatin1(name);
    const bool shown = QString::fromLatin1(name) == QStringLiteral("NGC 224");
    platform::RecordingSurface surface(800, 560);
    const skyview::SkyViewDrawing drawing = Draw(skyview::SkySurface::MapWindow, true, surface);
    int backing = 0;
    int discs = 0;
    for (const SurfacePrimitive& c : surface.OfKind(PrimitiveKind::Circle)) {
      if (c.Radius == 5 && c.Ink == platform::PackColour(0, 0, 0)) ++backing;
      if (c.Ink == platform::PackColour(255, 0, 0) &&
          std::fabs(c.Radius - std::max(0.02 * drawing.Frame.SymbolScale, 2.0 * drawing.DegreesPerPixel)) < 1e-6) {
        ++discs;
      }
    }
    EXPECT_EQ(backing, shown ? 1 : 0);
    EXPECT_EQ(discs, shown ? 1 : 0);
    EXPECT_EQ(surface.PrintedTexts().contains(QStringLiteral("NGC 224")), shown);
    EXPECT_FALSE(surface.PrintedTexts().join(u'|').contains(QStringLiteral("ustom"), Qt::CaseInsensitive));
  }
}

// The Moon's lit limb and terminator by its elongation.
TEST(SkyLayerPiecesTest, MoonPhaseSides) {
  constexpr double kRight0 = 4.71;  // the right half runs from 4.71 to 1.57
  constexpr double kLeft0 = 1.57;
  struct Case {
    float Elongation;
    bool LimbRight;
    skyview::TerminatorShape Shape;
    bool TerminatorRight;
  };
  const std::vector<Case> cases = {
      {45, true, skyview::TerminatorShape::HalfEllipse, true},
      {135, true, skyview::TerminatorShape::HalfEllipse, false},
      {225, false, skyview::TerminatorShape::HalfEllipse, true},
      {315, false, skyview::TerminatorShape::HalfEllipse, false},
      {-45, false, skyview::TerminatorShape::HalfEllipse, false},  // reduced to 315
      {405, true, skyview::TerminatorShape::HalfEllipse, true},    // reduced to 45
      {180, false, skyview::TerminatorShape::None, false},
      {90, true, skyview::TerminatorShape::Straight, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Elongation);
    const skyview::MoonPhaseArcs arcs = skyview::MoonPhaseOutline(c.Elongation);
    EXPECT_DOUBLE_EQ(arcs.LimbStart, c.LimbRight ? kRight0 : kLeft0);
    EXPECT_DOUBLE_EQ(arcs.LimbEnd, c.LimbRight ? kLeft0 : kRight0);
    EXPECT_EQ(arcs.Terminator, c.Shape);
    if (c.Shape != skyview::TerminatorShape::HalfEllipse) continue;
    EXPECT_DOUBLE_EQ(arcs.TerminatorStart, c.TerminatorRight ? kRight0 : kLeft0);
    EXPECT_DOUBLE_EQ(arcs.TerminatorEnd, c.TerminatorRight ? kLeft0 : kRight0);
    EXPECT_NEAR(arcs.TerminatorAspect, 1.1 / std::fabs(std::cos(c.Elongation * kRad)), 1e-9);
  }
}

// The Moon's disc carries its limb and terminator in white.
TEST_F(SkyLayersTest, MoonDrawnWithItsPhase) {
  const Place p = At(-30, 35);
  astro::PlanetTable[9].RA = p.Ra;
  astro::PlanetTable[9].Dec = p.Dec;
  astro::PlanetTable[9].LongitudeFromSun = 45;
  platform::RecordingSurface surface(800, 560);
  Draw(skyview::SkySurface::MapWindow, true, surface);
  std::vector<SurfacePrimitive> white;
  for (const SurfacePrimitive& c : surface.OfKind(PrimitiveKind::Circle)) {
    if (c.Ink == platform::PackColour(255, 255, 255) && std::fabs(c.X1 + 30) < 1e-3) white.push_back(c);
  }
  ASSERT_EQ(white.size(), 2u);
  EXPECT_DOUBLE_EQ(white[0].StartAngle, 4.71);
  EXPECT_DOUBLE_EQ(white[0].EndAngle, 1.57);
  EXPECT_DOUBLE_EQ(white[1].StartAngle, 4.71);
  EXPECT_NEAR(white[1].Aspect, 1.1 / std::cos(45 * kRad), 1e-9);
  EXPECT_TRUE(surface.PrintedTexts().contains(QStringLiteral("Moon")));
}

}  // namespace
}  // namespace skyviewtest
