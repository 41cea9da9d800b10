#include "chart/minor_body_layer.h"

#include "astro/body_records.h"
#include "chart/chart_layers.h"
#include "chart/plotted_objects.h"
#include "chart/star_layer.h"
#include "chart/object_labels.h"
#include "layer_fixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using platform::PrimitiveKind;

const platform::Colour kCometFill = platform::PackColour(49, 0, 106);
const platform::Colour kCometSymbol = platform::PackColour(167, 55, 254);
const platform::Colour kCometTail = platform::PackColour(90, 90, 160);
const platform::Colour kAsteroidFill = platform::PackColour(10, 60, 20);
const platform::Colour kAsteroidSymbol = platform::PackColour(16, 122, 26);

class MinorBodyLayerTest : public charttest::LayerTest {
 protected:
  static astro::BodyPosition Body(const char* name, double ra, double dec, double magnitude) {
    astro::BodyPosition body;
    body.Name = QString::fromLatin1(name);
    body.RA = ra;
    body.Dec = dec;
    body.Magnitude = magnitude;
    body.SetPreviousDayPlace(ra - 0.01, dec - 0.1);
    body.TailRA = ra + 0.02;
    body.TailDec = dec + 0.5;
    body.EarthDistance = 0.5;
    body.SunDistance = 3;
    return body;
  }
  static void AddComet(const astro::BodyPosition& body) {
    astro::Comets[static_cast<std::size_t>(++core::CometCount)] = body;
  }
  static void AddAsteroid(const astro::BodyPosition& body) {
    astro::Asteroids[static_cast<std::size_t>(++core::AsteroidCount)] = body;
  }
  // Runs the layer as the drawing's table holds it.
  void DrawLayer(int16_t mode, const QString& owner = QStringLiteral("Photo")) {
    Run(mode, [](chart::DrawingContext& d) { chart::Layers().CometsAndAsteroids(d); }, owner);
  }
};

TEST_F(MinorBodyLayerTest, NothingLoadedDrawsNothing) {
  Chart(6, 0, 30);
  DrawLayer(chart::kMainMapMode);
  EXPECT_TRUE(surface_.Primitives().empty());
  EXPECT_EQ(chart::PlottedCount, 0);
}

TEST_F(MinorBodyLayerTest, MagnitudeCutOffByField) {
  struct Case {
    bool comet;
    float field;
    float limit;  // 99 = none
  };
  const Case cases[] = {{true, 120, 15}, {true, 100, 18}, {true, 80, 18}, {true, 60, 99},  {false, 70, 12},
                        {false, 60, 13}, {false, 30, 13}, {false, 20, 14}, {false, 15, 14}, {false, 10, 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.comet << " " << c.field);
    EXPECT_EQ(chart::MinorBodyCutOff(c.comet, c.field).value_or(99), c.limit);
  }
  // Drawn or not: comets of 17 and 18.5 at 80 and 120 degrees, asteroids of
  // 13.5 at 15, 30 and 10 degrees; a print run draws them all.
  struct DrawCase {
    bool comet;
    float magnitude;
    float field;
    bool printRun;
    bool drawn;
  };
  const DrawCase draws[] = {{true, 17, 80, false, true},     {true, 18.5f, 80, false, false},
                            {true, 17, 120, false, false},   {true, 18.5f, 120, true, true},
                            {false, 13.5f, 15, false, true}, {false, 13.5f, 30, false, false},
                            {false, 13.5f, 30, true, true},  {false, 16, 10, false, true}};
  for (const DrawCase& c : draws) {
    SCOPED_TRACE(testing::Message() << c.comet << " mag " << c.magnitude << " field " << c.field);
    ResetBodies();
    chart::ResetPlottedObjects();
    core::CurrentChartState.PrintSession = c.printRun ? -1 : 0;
    Chart(6, 0, c.field);
    if (c.comet) {
      AddComet(Body("C/2020 F3", 6, 0, c.magnitude));
    } else {
      AddAsteroid(Body("Vesta", 6, 0, c.magnitude));
    }
    DrawLayer(chart::kMainMapMode);
    EXPECT_EQ(chart::PlottedCount, c.drawn ? 1 : 0);
    EXPECT_EQ(!surface_.Primitives().empty(), c.drawn);
  }
  core::CurrentChartState.PrintSession = 0;
}

TEST_F(MinorBodyLayerTest, CometTailMotionLineComaDiscsAndNucleus) {
  // A coma of 1 million km at 0.5 AU: atan(0.5 / 74.8) = 0.383 degrees.
  const double coma = std::atan(0.5 / 74.8) * 180 / M_PI;
  ASSERT_NEAR(coma, 0.383, 0.0005);
  EXPECT_NEAR(chart::ComaRadius(1, 0.5), coma, 1e-5);
  struct Case {
    double sunDistance;
    std::vector<double> radii;  // coma discs, then the nucleus
  };
  Chart(6, 0, 10);
  const double nucleus = 2 * values_.DegreesPerPixel;
  const Case cases[] = {{1.2, {coma, coma / 2, coma / 4, nucleus}}, {2, {coma, coma / 2, nucleus}},
                        {3, {coma, nucleus}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sunDistance);
    ResetBodies();
    astro::BodyPosition comet = Body("C/1995 O1 (Hale-Bopp)", 6, 0, 5);
    comet.SunDistance = c.sunDistance;
    AddComet(comet);
    DrawLayer(chart::kMainMapMode);
    const auto circles = Circles();
    ASSERT_EQ(circles.size(), c.radii.size());
    for (std::size_t k = 0; k < circles.size(); ++k) {
      EXPECT_NEAR(circles[k].Radius, c.radii[k], 1e-5);
      EXPECT_EQ(circles[k].State.FillStyle, platform::kFillSolid);
      EXPECT_EQ(circles[k].State.DrawMode, platform::kDrawModeMergePen);
    }
    EXPECT_EQ(circles[0].Ink, kCometFill);
    EXPECT_EQ(circles[0].State.FillColor, kCometFill);
    EXPECT_EQ(circles.back().Ink, kCometSymbol);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The dotted motion line from the day before, then the 3-pixel tail.
    const auto previous = Projected(5.99f, -0.1f);
    EXPECT_NEAR(lines[0].X1, previous.first, 1e-4);
    EXPECT_EQ(lines[0].State.DrawStyle, platform::kDrawStyleDot);
    EXPECT_EQ(lines[0].Ink, kCometTail);
    const auto tail = Projected(6.02f, 0.5f);
    EXPECT_NEAR(lines[1].X1, tail.first, 1e-4);
    EXPECT_NEAR(lines[1].Y1, tail.second, 1e-4);
    EXPECT_EQ(lines[1].State.DrawWidth, 3);
    EXPECT_EQ(lines[1].State.DrawStyle, platform::kDrawStyleSolid);
    ASSERT_EQ(chart::PlottedCount, 1);
    EXPECT_EQ(chart::PlottedObjects[0].DatabaseCode, chart::kCometCode);
    EXPECT_EQ(chart::PlottedObjects[0].RecordNumber, 1);
    chart::ResetPlottedObjects();
  }
}

TEST_F(MinorBodyLayerTest, AsteroidRhombusDiscAndMotionLineBelowTenDegrees) {
  for (const float field : {5.0f, 15.0f}) {
    SCOPED_TRACE(field);
    ResetBodies();
    chart::ResetPlottedObjects();
    Chart(6, 0, field);
    AddAsteroid(Body("Vesta", 6, 0, 7));
    DrawLayer(chart::kMainMapMode);
    const float b = 2 * values_.DegreesPerPixel;
    auto lines = Lines();
    const bool motion = field < 10;
    ASSERT_EQ(lines.size(), motion ? 5u : 4u);
    if (motion) {
      EXPECT_EQ(lines[0].State.DrawStyle, platform::kDrawStyleDot);
      EXPECT_EQ(lines[0].Ink, kAsteroidSymbol);
      lines.erase(lines.begin());
    }
    // The rhombus: from the top corner round by the left, bottom and right.
    const auto [hx, hy] = Projected(6, 0);
    const double expected[4][2] = {{hx - b, hy}, {hx, hy - b}, {hx + b, hy}, {hx, hy + b}};
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_NEAR(lines[k].X2, expected[k][0], 1e-5);
      EXPECT_NEAR(lines[k].Y2, expected[k][1], 1e-5);
      EXPECT_EQ(lines[k].Ink, kAsteroidSymbol);
      EXPECT_EQ(lines[k].State.DrawStyle, platform::kDrawStyleSolid);
    }
    const auto circles = Circles();
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(circles[0].Radius, chart::SymbolSize(values_, 7).Radius, 1e-6);
    EXPECT_EQ(circles[0].Ink, kAsteroidFill);
    EXPECT_EQ(circles[0].State.FillColor, kAsteroidFill);
    ASSERT_EQ(chart::PlottedCount, 1);
    EXPECT_EQ(chart::PlottedObjects[0].DatabaseCode, chart::kAsteroidCode);
  }
}

TEST_F(MinorBodyLayerTest, HeadOnTheFrameEdgeIsDrawnJustOutsideIsNot) {
  Chart(6, 0, 10);
  // The top edge passes exactly through Dec +5 on the centre's meridian.
  values_.YMax = Projected(6, 5).second;
  AddAsteroid(Body("On edge", 6, 5, 7));
  AddAsteroid(Body("Outside", 6, 5.01, 7));
  // A comet outside whose tail reaches into the chart.
  astro::BodyPosition comet = Body("Outside comet", 6, -5.05, 7);
  comet.TailDec = -4;
  AddComet(comet);
  DrawLayer(chart::kMainMapMode);
  ASSERT_EQ(chart::PlottedCount, 1);
  EXPECT_EQ(chart::PlottedObjects[0].RecordNumber, 1);
  EXPECT_EQ(chart::PlottedObjects[0].DatabaseCode, chart::kAsteroidCode);
}

TEST_F(MinorBodyLayerTest, LabelsTakeTheNameUpToItsBracket) {
  options_.ObjectLabels = 1;
  Chart(6, 0, 10);
  AddComet(Body("C/1995 O1 (Hale-Bopp)", 6, 0, 5));
  AddAsteroid(Body("Ceres", 6.1, 1, 7));
  DrawLayer(chart::kMainMapMode);
  EXPECT_EQ(surface_.PrintedTexts(), QStringList({QStringLiteral("C/1995O1"), QStringLiteral("CERES")}));
  const auto texts = surface_.OfKind(PrimitiveKind::Text);
  EXPECT_EQ(texts[0].Ink, kCometSymbol);
  EXPECT_EQ(texts[1].Ink, kAsteroidSymbol);
  // Unticked: no label.
  options_.ObjectLabels = 0;
  DrawLayer(chart::kMainMapMode);
  EXPECT_TRUE(surface_.PrintedTexts().isEmpty());
}

// Where bodies stand together (the fragments of 73P) a comet's or asteroid's
// name that would lie over a label already written is left out; the body's
// symbol stays and a click still finds it. Labels of other objects written
// first keep their room; names clear of every label are written.
TEST_F(MinorBodyLayerTest, ANameOverALabelAlreadyWrittenIsLeftOutItsSymbolStays) {
  options_.ObjectLabels = 1;
  struct Body {
    bool Comet;
    const char* Name;
    double Ra;
    double Dec;
  };
  struct Case {
    const char* What;
    bool DeepSkyLabelFirst;  // "M30" written at 6h 0 before the layer
    std::vector<Body> Bodies;
    QStringList Written;
  };
  const Case cases[] = {
      {"three fragments together", false,
       {{true, "73P/Schwassmann-Wachmann 3-B", 6, 0},
        {true, "73P/Schwassmann-Wachmann 3-C", 6.004, 0.05},
        {true, "73P/Schwassmann-Wachmann 3-BA", 6.008, 0.1}},
       {QStringLiteral("73P/SCHWASSMANN-WACHMANN3-B")}},
      {"an asteroid beside a comet", false,
       {{true, "73P/Schwassmann-Wachmann 3-B", 6, 0}, {false, "Patientia", 6.01, -0.1}},
       {QStringLiteral("73P/SCHWASSMANN-WACHMANN3-B")}},
      {"bodies apart", false,
       {{true, "73P/Schwassmann-Wachmann 3-B", 6, 0}, {true, "73P/Schwassmann-Wachmann 3-C", 6, 3},
        {false, "Patientia", 6.5, -5}},
       {QStringLiteral("73P/SCHWASSMANN-WACHMANN3-B"), QStringLiteral("73P/SCHWASSMANN-WACHMANN3-C"),
        QStringLiteral("PATIENTIA")}},
      {"over a deep-sky label", true,
       {{true, "73P/Schwassmann-Wachmann 3-B", 6, 0}, {false, "Patientia", 6.5, -5}},
       {QStringLiteral("M30"), QStringLiteral("PATIENTIA")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ResetBodies();
    Chart(6, 0, 30);
    for (const Body& b : c.Bodies) {
      if (b.Comet) {
        AddComet(MinorBodyLayerTest::Body(b.Name, b.Ra, b.Dec, 10));
      } else {
        AddAsteroid(MinorBodyLayerTest::Body(b.Name, b.Ra, b.Dec, 10));
      }
    }
    chart::PlottedCount = 0;
    const auto [x, y] = Projected(6, 0);
    Run(chart::kMainMapMode, [&](chart::DrawingContext& d) {
      if (c.DeepSkyLabelFirst) {
        chart::LabelInputs label;
        label.NameText = QStringLiteral("M30");
        label.X = x;
        label.Y = y;
        label.FontSize = 8;
        label.SizeB = 6 * values_.DegreesPerPixel;
        label.PositionAngle = 0;
        chart::PlaceObjectLabel(d, label);
      }
      chart::Layers().CometsAndAsteroids(d);
    });
    EXPECT_EQ(surface_.PrintedTexts(), c.Written);
    // Every body keeps its symbol (a nucleus or a rhombus) and its entry.
    const auto circles = Circles();
    const auto nuclei = std::count_if(circles.begin(), circles.end(),
                                      [](const platform::SurfacePrimitive& p) { return p.Ink == kCometSymbol; });
    const auto comets = std::count_if(c.Bodies.begin(), c.Bodies.end(), [](const Body& b) { return b.Comet; });
    EXPECT_EQ(nuclei, comets);
    EXPECT_EQ(chart::PlottedCount, static_cast<int>(c.Bodies.size()));
  }
}

TEST_F(MinorBodyLayerTest, PrintsFromThePrintDialog) {
  options_.ObjectLabels = 1;
  Chart(6, 0, 10);
  astro::BodyPosition comet = Body("C/2020 F3 (NEOWISE)", 6, 0, 5);
  comet.SunDistance = 1;
  AddComet(comet);
  AddAsteroid(Body("Vesta", 6.1, 1, 7));
  // "Planets and solar system bodies" clear: nothing.
  options_.PrintSolarSystemBodies = false;
  DrawLayer(chart::kPrintMode, chart::kPrintChartOwner);
  EXPECT_TRUE(surface_.Primitives().empty());
  // "Force black and white (paper)": black lines, marker and discs, the discs
  // unfilled; the comet's label keeps its colour.
  options_.PrintSolarSystemBodies = true;
  options_.PrintForceBlackAndWhite = true;
  DrawLayer(chart::kPrintMode, chart::kPrintChartOwner);
  ASSERT_EQ(Circles().size(), 5u);
  for (const auto& circle : Circles()) {
    EXPECT_EQ(circle.Ink, 0);
    EXPECT_EQ(circle.State.FillStyle, platform::kFillTransparent);
  }
  ASSERT_FALSE(Lines().empty());
  for (const auto& line : Lines()) {
    EXPECT_EQ(line.Ink, 0);
  }
  const auto texts = surface_.OfKind(PrimitiveKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Ink, kCometSymbol);
  // Finder charts draw no minor body.
  DrawLayer(chart::kFinderMode);
  EXPECT_TRUE(surface_.Primitives().empty());
}

}  // namespace
