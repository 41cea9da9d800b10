// The binary orbit plot on a recording surface, and its caption.
#include "solarsys/visual_binaries.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cmath>
#include <set>

#include "platform/recording_surface.h"
#include "solarsys/visual_binary_fixture.h"

namespace {

using platform::PrimitiveKind;
using platform::RecordingSurface;
using platform::SurfacePrimitive;
using solarsys::CurrentBinary;
using namespace visbintest;

class BinaryOrbitPlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetBinaryState();
    solarsys::BinaryColumns = solarsys::BuildBinaryColumns(kMarker);
  }
  void TearDown() override { ResetBinaryState(); }
};

// A circular face-on orbit of radius a (extent 2a), the given magnitudes.
QString CircleLine(const char* axis, const char* primary = "5", const char* secondary = "6") {
  return Padded(DataLine({.Primary = primary, .Secondary = secondary, .Period = "20", .Axis = axis,
                          .Epoch = "2000", .Eccentricity = "0"}));
}

std::vector<SurfacePrimitive> Texts(const RecordingSurface& s, platform::Colour colour) {
  std::vector<SurfacePrimitive> texts;
  for (const SurfacePrimitive& p : s.OfKind(PrimitiveKind::Text)) {
    if (p.Ink == colour) texts.push_back(p);
  }
  return texts;
}

TEST_F(BinaryOrbitPlotTest, TickSteps) {
  const struct {
    double Width;
    double Step;
    const char16_t* Picture;
  } cases[] = {{0.02, 0.001, u"##0.000"}, {0.025, 0.001, u"##0.000"}, {0.03, 0.01, u"##0.00"},
               {2, 0.1, u"##0.0"},      {20, 1, u"##0"},             {200, 10, u"##0"},
               {2000, 100, u"###0"},    {2e6, 100, u"###0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Width);
    const solarsys::BinaryTickStep tick = solarsys::TickStepForWidth(c.Width);
    EXPECT_EQ(tick.Step, c.Step);
    EXPECT_EQ(QStringView(tick.Picture), QStringView(c.Picture));
  }
}

TEST_F(BinaryOrbitPlotTest, YearMarkSteps) {
  const struct {
    double Period;
    double Step;
    double First;  // for the map's year 2008
  } cases[] = {{15, 1, 2008}, {50, 5, 2010}, {200, 10, 2010}, {500, 50, 2010}, {5, 1, 2008}, {169.104, 10, 2010}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Period);
    EXPECT_EQ(solarsys::YearMarkStep(c.Period), c.Step);
    EXPECT_EQ(solarsys::FirstYearMark(2008, c.Step), c.First);
  }
  // The first mark of a decade step: halves go to the even decade.
  EXPECT_EQ(solarsys::FirstYearMark(2000, 5), 2000);
  EXPECT_EQ(solarsys::FirstYearMark(2010, 5), 2020);
}

// The year marks of a plot: from the first mark in steps while within
// t0 + P - step.
TEST_F(BinaryOrbitPlotTest, YearMarksOfAPlot) {
  for (const char* period : {"15", "50"}) {
    SCOPED_TRACE(period);
    RecordingSurface s(200, 200);
    solarsys::PlotBinaryOrbit(Padded(DataLine({.Period = period, .Axis = "1", .Epoch = "2000", .Eccentricity = "0.3"})),
                              s, 2008.5, 2008);
    QStringList years;
    for (const SurfacePrimitive& p : Texts(s, solarsys::kBinaryYearColour)) years.append(p.Text.trimmed());
    const double step = solarsys::YearMarkStep(std::atof(period));
    const double first = solarsys::FirstYearMark(2008, step);
    QStringList expected;
    for (double y = first; y <= 2008.5 + std::atof(period) - step; y += step) expected.append(QString::number(y));
    EXPECT_EQ(years, expected);
    ASSERT_FALSE(years.isEmpty());
    EXPECT_LE(years.last().toDouble(), 2008.5 + std::atof(period) - step);
  }
}

// A surface twice as wide as high spans -2R .. 2R by -R .. R, the ticks
// stop at R, and every point of the orbit is inside.
TEST_F(BinaryOrbitPlotTest, ScaleOfAWideSurface) {
  RecordingSurface s(400, 200);
  solarsys::PlotBinaryOrbit(Padded(DataLine({.Period = "50", .Axis = "2", .Inclination = "60", .Node = "30",
                                             .Epoch = "2000", .Eccentricity = "0.5", .Argument = "70"})),
                            s, 2008.0, 2008);
  const double r = s.ScaleTop();
  ASSERT_GT(r, 0);
  EXPECT_DOUBLE_EQ(s.ScaleHeight(), -2 * r);
  EXPECT_DOUBLE_EQ(s.ScaleLeft(), -2 * r);
  EXPECT_DOUBLE_EQ(s.ScaleWidth(), 4 * r);
  double tickReach = 0;
  double orbitXMin = 0, orbitXMax = 0, orbitYMin = 0, orbitYMax = 0;
  for (const SurfacePrimitive& p : s.OfKind(PrimitiveKind::Line)) {
    if (p.Ink == solarsys::kBinaryAxisColour && p.X1 == p.X2 && std::fabs(p.Y1 + p.Y2) < 1e-12 && p.X1 != 0) {
      tickReach = std::max(tickReach, std::fabs(p.X1));
    }
    if (p.Ink == solarsys::kBinaryOrbitColour) {
      orbitXMin = std::min({orbitXMin, p.X1, p.X2});
      orbitXMax = std::max({orbitXMax, p.X1, p.X2});
      orbitYMin = std::min({orbitYMin, p.Y1, p.Y2});
      orbitYMax = std::max({orbitYMax, p.Y1, p.Y2});
    }
  }
  // The extent is the larger span of the orbit and the origin.
  EXPECT_NEAR(r, std::max(orbitXMax - orbitXMin, orbitYMax - orbitYMin), 1e-5);
  EXPECT_LE(tickReach, r * (1 + 1e-6));
  EXPECT_GT(tickReach, r - solarsys::TickStepForWidth(4 * r).Step);
}

// Labels: every tick below an extent of 0.6", only the half arcseconds
// from there on (long ticks).
TEST_F(BinaryOrbitPlotTest, ScaleLabels) {
  const struct {
    const char* Axis;
    QStringList Labels;
  } cases[] = {
      {"0.25", {"0.1", "0.2", "0.3", "0.4", "0.5"}},
      {"0.5", {"0.5", "1.0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Axis);
    RecordingSurface s(300, 300);
    solarsys::PlotBinaryOrbit(CircleLine(c.Axis), s, 2008.0, 2008);
    EXPECT_NEAR(s.ScaleTop(), 2 * std::atof(c.Axis), 1e-6);
    QStringList below, beside;
    for (const SurfacePrimitive& p : Texts(s, solarsys::kBinaryAxisColour)) {
      (p.Text.startsWith(QStringLiteral("  ")) ? beside : below).append(p.Text.trimmed());
    }
    QStringList twice;
    for (const QString& label : c.Labels) twice << label << label;
    EXPECT_EQ(below, twice);
    EXPECT_EQ(beside, twice);
  }
  // The long ticks of the extent of 1": at 0, 0.5 and 1.0.
  RecordingSurface s(300, 300);
  solarsys::PlotBinaryOrbit(CircleLine("0.5"), s, 2008.0, 2008);
  // Both the tick at x and the one at -x: 0 comes twice.
  std::set<long> longTicks;
  for (const SurfacePrimitive& p : s.OfKind(PrimitiveKind::Line)) {
    if (p.Ink == solarsys::kBinaryAxisColour && p.X1 == p.X2 && std::fabs(p.Y1 + p.Y2) < 1e-12 &&
        std::fabs(p.Y2 - 2.5 * 0.015) < 1e-6) {
      longTicks.insert(std::lround(p.X1 * 1000));
    }
  }
  EXPECT_EQ(longTicks, (std::set<long>{-1000, -500, 0, 500, 1000}));
}

// The star discs: radius u2 (26 - 2m), at least u2 / 2, the secondary
// never larger than the primary, magnitudes above 15 taken as 15.
TEST_F(BinaryOrbitPlotTest, StarDiscs) {
  const struct {
    const char* Primary;
    const char* Secondary;
    double PrimaryPixels, SecondaryPixels;  // quarter pixels: u2 is a quarter pixel
  } cases[] = {
      {"0", "5", 26, 16},
      {"5", "3", 16, 16},
      {"12.75", "20", 0.5, 0.5},
      {"16", "17", 0.5, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Primary);
    RecordingSurface s(200, 200);
    solarsys::PlotBinaryOrbit(CircleLine("1", c.Primary, c.Secondary), s, 2008.0, 2008);
    const double u2 = 0.5 * s.ScaleTop() / 200;
    std::vector<double> radii;
    for (const SurfacePrimitive& p : s.OfKind(PrimitiveKind::Circle)) {
      if (p.Ink == solarsys::kBinaryStarOutline) {
        EXPECT_EQ(p.State.FillColor, solarsys::kBinaryStarFill);
        EXPECT_EQ(p.State.FillStyle, platform::kFillSolid);
        radii.push_back(p.Radius / u2);
      }
    }
    ASSERT_EQ(radii.size(), 2u);
    EXPECT_NEAR(radii[0], c.PrimaryPixels, 1e-9);
    EXPECT_NEAR(radii[1], c.SecondaryPixels, 1e-9);
  }
}

// Gamma Virginis from the catalogue: the caption, and the plot's current
// place against the published ephemeris for 2008.0 (theta 41.3, rho 0.924).
TEST_F(BinaryOrbitPlotTest, CaptionAndPlaceOfGammaVirginis) {
  QFile file(QStringLiteral(ORVANTIX_VISUAL_BINARY_ROOT "/EPHEM/VIS_BIN.TXT"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const solarsys::BinaryCatalogue catalogue = solarsys::ReadVisualBinaries(file.readAll(), 2008.0);
  const auto found = std::find_if(catalogue.Lines.begin(), catalogue.Lines.end(),
                                  [](const QString& line) { return line.startsWith(QStringLiteral("STF1670AB ")); });
  ASSERT_NE(found, catalogue.Lines.end());
  RecordingSurface s(300, 200);
  const QString caption = solarsys::PlotBinaryOrbit(*found, s, 2008.0, 2008);
  const QStringList lines = caption.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 14);
  EXPECT_EQ(lines[0], QStringLiteral("STF1670AB"));
  EXPECT_EQ(lines[1], QStringLiteral("gam_Vir"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[0\\.9[12]\",41\\.[234]\u00BA\\]$")).match(lines[2]).hasMatch())
      << lines[2].toStdString();
  EXPECT_EQ(lines.mid(3), (QStringList{"CON=Vir", "AR=12 41.7", "DEC=-1 27.0", "m=3.48-3.53", "T=169.104",
                                       "a=3.639", "i=149.46", "w=255.02", "P=2005.511", "e=0.8815", "n=35.34"}));
  EXPECT_EQ(solarsys::BinaryFirstName(CurrentBinary), QStringLiteral("STF1670AB"));
  // The "Now" label at the companion: x = -rho sin theta, y = rho cos theta.
  const std::vector<SurfacePrimitive> texts = s.OfKind(PrimitiveKind::Text);
  const auto nowText = std::find_if(texts.begin(), texts.end(),
                                    [](const SurfacePrimitive& p) { return p.Text == QStringLiteral(" Now"); });
  ASSERT_NE(nowText, texts.end());
  const SurfacePrimitive* now = &*nowText;
  EXPECT_EQ(now->Ink, solarsys::kBinaryNowColour);
  const double theta = 41.3 * M_PI / 180;
  EXPECT_NEAR(now->X1, -0.924 * std::sin(theta), 0.003);
  EXPECT_NEAR(now->Y1, 0.924 * std::cos(theta), 0.003);
  // The orbit: 101 points over one period, the first dot at the companion.
  int orbitLines = 0;
  for (const SurfacePrimitive& p : s.Primitives()) {
    if (p.Ink == solarsys::kBinaryOrbitColour && p.Kind == PrimitiveKind::Line) ++orbitLines;
  }
  // 101 points, or 100 when the repeated sum of P / 100 overshoots.
  EXPECT_TRUE(orbitLines == 100 || orbitLines == 99) << orbitLines;
  const SurfacePrimitive* dot = s.Last(PrimitiveKind::Point);
  ASSERT_NE(dot, nullptr);
  EXPECT_DOUBLE_EQ(dot->X1, now->X1);
  EXPECT_DOUBLE_EQ(dot->Y1, now->Y1);
}

// An orbit of no extent is drawn at a scale of 1": the axes and both stars
// at the centre.
TEST_F(BinaryOrbitPlotTest, OrbitWithoutExtent) {
  RecordingSurface s(200, 200);
  solarsys::PlotBinaryOrbit(CircleLine("0"), s, 2008.0, 2008);
  EXPECT_DOUBLE_EQ(s.ScaleTop(), 1);
  for (const SurfacePrimitive& p : s.OfKind(PrimitiveKind::Circle)) {
    if (p.Ink == solarsys::kBinaryStarOutline) {
      EXPECT_EQ(p.X1, 0);
      EXPECT_EQ(p.Y1, 0);
    }
  }
  // A line without an orbit is drawn as axes and scales only.
  RecordingSurface bare(200, 200);
  const QString caption = solarsys::PlotBinaryOrbit(Padded(DataLine({.Period = "0"})), bare, 2008.0, 2008);
  EXPECT_TRUE(caption.startsWith(QStringLiteral("STF1\r\nx\r\n[0.00\",0.0\u00BA]")));
  EXPECT_EQ(bare.Count(PrimitiveKind::Circle), 0);
}

}  // namespace
