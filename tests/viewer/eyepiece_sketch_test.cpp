// The double-star sketch and the outline overlay on recording surfaces: the
// sketch's extent and ticks, the stars' shades, sizes and rings, where the
// companion lies, the inset's field and the texts; the overlay's axes and
// angle from the size text, the type and the zoom.
#include "chart/chart_fixture.h"

#include "catalog/active_object.h"
#include "core/number_text.h"
#include "viewer/eyepiece_sketch.h"

#include <cmath>
#include <vector>

namespace {

using platform::PrimitiveKind;
using platform::RecordingSurface;
using platform::SurfacePrimitive;

constexpr double kSketchPi = 3.14159265358979;

catalog::ObjectRecord DoubleStar(const char* type, const char* sep, const char* pa, const char* mag1,
                                 const char* mag2) {
  catalog::ObjectRecord rec = catalog::ClearedObjectRecord();
  rec.Name1 = QStringLiteral("STF 1234        ");
  rec.ObjectType = QString::fromLatin1(type);
  rec.RaText = QStringLiteral("05 35.3");
  rec.DecText = QStringLiteral("-05 23");
  rec.SizeText = QString::fromLatin1(sep).leftJustified(11);
  rec.ClassText = QString::fromLatin1(pa).leftJustified(9);
  rec.Magnitude = QString::fromLatin1(mag1);
  rec.BrightestStar = QString::fromLatin1(mag2);
  return rec;
}

viewer::SketchViewing Viewing(float aperture = 254, float distance = 50, float magnification = 200) {
  viewer::SketchViewing v;
  v.Aperture = aperture;
  v.ViewingDistance = distance;
  v.ScreenDiagonal = 15;
  v.Magnification = magnification;
  v.ScreenWidth = 1920;
  v.ScreenHeight = 1080;
  return v;
}

class EyepieceSketchTest : public charttest::ChartTest {
 protected:
  RecordingSurface surface_{353, 353};

  // The filled circles drawn at a point (the star discs).
  std::vector<SurfacePrimitive> DiscsAt(double x, double y) const {
    std::vector<SurfacePrimitive> found;
    for (const SurfacePrimitive& p : surface_.OfKind(PrimitiveKind::Circle)) {
      if (p.State.FillStyle == platform::kFillSolid && std::fabs(p.X1 - x) < 1e-6 && std::fabs(p.Y1 - y) < 1e-6) {
        found.push_back(p);
      }
    }
    return found;
  }

  QString PrintedStartingWith(const QString& start) const {
    for (const QString& text : surface_.PrintedTexts()) {
      if (text.startsWith(start)) return text;
    }
    return QString();
  }
};

// The extent follows the type's last letter; the 70" sketch has a tick every
// 5" (long every 10"), the others every 20".
TEST_F(EyepieceSketchTest, TheExtentAndTheTicksFollowTheType) {
  struct Case {
    const char* Type;
    double Extent;
    const char* FirstLabel;
    const char* SecondLabel;
  };
  for (const Case& c : {Case{"DBLST", 70, "  5", "  10"}, Case{"DBL E", 140, "  20", "  40"},
                        Case{"DBL F", 210, "  20", "  40"}}) {
    EXPECT_EQ(viewer::SketchExtent(QString::fromLatin1(c.Type)), c.Extent);
    surface_.ClearRecording();
    viewer::DrawEyepieceSketch(surface_, DoubleStar(c.Type, "10", "90", "6", "8"), Viewing());
    EXPECT_DOUBLE_EQ(surface_.ScaleWidth(), c.Extent);
    EXPECT_DOUBLE_EQ(surface_.ScaleLeft(), -0.482 * c.Extent);
    const QStringList texts = surface_.PrintedTexts();
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts[0], QString::fromLatin1(c.FirstLabel)) << c.Type;
    EXPECT_EQ(texts[1], QString::fromLatin1(c.SecondLabel)) << c.Type;
  }
  // The 70" sketch: the tick at 5" is short, the one at 10" three times as long.
  surface_.ClearRecording();
  viewer::DrawEyepieceSketch(surface_, DoubleStar("DBLST", "10", "90", "6", "8"), Viewing());
  double short5 = 0;
  double long10 = 0;
  for (const SurfacePrimitive& p : surface_.OfKind(PrimitiveKind::Line)) {
    if (p.X1 == 5 && p.X2 == 5) short5 = p.Y2 - p.Y1;
    if (p.X1 == 10 && p.X2 == 10) long10 = p.Y2 - p.Y1;
  }
  EXPECT_NEAR(short5, 2 * 0.004 * 70, 1e-9);
  EXPECT_NEAR(long10, 3 * short5, 1e-9);
}

// Grey levels from 62 at magnitude 13 to 255 at 1, discs from rho to 2 rho,
// four rings at magnitude 1 and one fainter than 9.
TEST_F(EyepieceSketchTest, StarsAreShadedAndSizedByMagnitude) {
  const double rho = 120.0 / 254;
  EXPECT_NEAR(rho, 0.47, 0.005);
  struct Case {
    float Magnitude;
    int Grey;
    double Radius;  // in rho
    int Rings;
  };
  for (const Case& c : {Case{13, 62, 1, 1}, Case{1, 255, 2, 4}, Case{0, 255, 2, 4}, Case{20, 62, 1, 1},
                        Case{9.5f, 118, 1 / (1 - 3.5 * 0.5 / 12), 1}, Case{9, 126, 1 / (1 - 4 * 0.5 / 12), 2},
                        Case{6, 175, 1 / (1 - 7 * 0.5 / 12), 2}}) {
    const viewer::StarShade shade = viewer::ShadeStar(c.Magnitude, rho);
    EXPECT_EQ(shade.Grey, c.Grey) << c.Magnitude;
    EXPECT_NEAR(shade.Radius, c.Radius * rho, 1e-9) << c.Magnitude;
    EXPECT_EQ(shade.Rings, c.Rings) << c.Magnitude;
  }
}

// The companion at position angle 90 lies east (left, x < 0), at 0 north
// (up, y < 0 on the sketch's downward scale); its disc has its own shade and
// size, the main star's the brighter one; a companion of magnitude 13 has
// one ring, a main star of 6 two.
TEST_F(EyepieceSketchTest, TheCompanionLiesAtItsPositionAngle) {
  struct Case {
    const char* Pa;
    double X, Y;
  };
  for (const Case& c : {Case{"90", -10, 0}, Case{"0", 0, -10}, Case{"180", 0, 10}, Case{"270", 10, 0}}) {
    surface_.ClearRecording();
    viewer::DrawEyepieceSketch(surface_, DoubleStar("DBLST", "10", c.Pa, "6", "13"), Viewing());
    const viewer::StarShade companion = viewer::ShadeStar(13, 120.0 / 254);
    const viewer::StarShade main = viewer::ShadeStar(6, 120.0 / 254);
    const std::vector<SurfacePrimitive> companionDiscs = DiscsAt(c.X, c.Y);
    std::vector<SurfacePrimitive> found;
    for (const SurfacePrimitive& p : surface_.OfKind(PrimitiveKind::Circle)) {
      if (std::fabs(p.X1 - c.X) < 1e-4 && std::fabs(p.Y1 - c.Y) < 1e-4) found.push_back(p);
    }
    // One ring, then the disc.
    ASSERT_EQ(found.size(), 2u) << c.Pa;
    EXPECT_NEAR(found[0].Radius, 2 * companion.Radius, 1e-6);
    EXPECT_EQ(found[1].State.FillStyle, platform::kFillSolid);
    EXPECT_NEAR(found[1].Radius, companion.Radius, 1e-6);
    EXPECT_EQ(found[1].Ink, core::RgbColour(62, 62, 62));
    // The main star: two rings and its disc at the origin.
    int mainRings = 0;
    for (const SurfacePrimitive& p : surface_.OfKind(PrimitiveKind::Circle)) {
      if (p.X1 == 0 && p.Y1 == 0 && p.State.FillStyle == platform::kFillTransparent && p.Radius < 10) ++mainRings;
    }
    EXPECT_EQ(mainRings, 2);
    const std::vector<SurfacePrimitive> mainDisc = DiscsAt(0, 0);
    ASSERT_FALSE(mainDisc.empty());
    EXPECT_NEAR(mainDisc.back().Radius, main.Radius, 1e-9);
    EXPECT_GT(main.Radius, companion.Radius);
  }
}

// The inset's "Field:" is the sky angle of its diameter, 2 omega x 3600 x 180
// / (pi M), omega being the eye's angle of a tenth of the picture's width.
TEST_F(EyepieceSketchTest, TheInsetFieldIsTheAngleOfItsDiameter) {
  for (const float magnification : {50.0f, 200.0f, 333.0f}) {
    surface_.ClearRecording();
    viewer::DrawEyepieceSketch(surface_, DoubleStar("DBLST", "3.5", "45", "5", "7"), Viewing(254, 50, magnification));
    const double omega = std::atan(15 * 2.54 * 0.1 * 353 / std::hypot(1920.0, 1080.0) / 50);
    const double field = 2 * omega * 3600 * 180 / (kSketchPi * magnification);
    const QString line = PrintedStartingWith(QStringLiteral("Field:"));
    ASSERT_FALSE(line.isEmpty());
    EXPECT_NEAR(line.mid(6, line.indexOf(QStringLiteral(" arcsec")) - 6).toDouble(), field, 0.1 + 1e-9)
        << line.toStdString();
    EXPECT_EQ(PrintedStartingWith(QStringLiteral("  = x")),
              QStringLiteral("  = x") + QString::number(std::lround(magnification)));
    EXPECT_EQ(PrintedStartingWith(QStringLiteral("See at")), QStringLiteral("See at 50 cm"));
  }
}

// The summary line is written without blanks, after two leading ones.
TEST_F(EyepieceSketchTest, TheSummaryLineHasNoBlanks) {
  viewer::DrawEyepieceSketch(surface_, DoubleStar("DBLST", "3.5", "45", "5", "7"), Viewing());
  const QStringList texts = surface_.PrintedTexts();
  const qsizetype circle = texts.indexOf(QStringLiteral("  Circle = 30 arcsec"));
  ASSERT_GE(circle, 1);
  const QString summary = texts[circle - 1];
  // The pair's summary: magnitudes, separation and position angle.
  EXPECT_EQ(summary, QStringLiteral("  5-7m/3.5/45\u00BA"));
}

// An aperture, a distance, a magnification or a separation of 0 draws what
// it can and writes no value that has none: every primitive is finite.
TEST_F(EyepieceSketchTest, ZeroValuesDrawWithoutNonNumbers) {
  struct Case {
    float Aperture, Distance, Magnification;
    const char* Sep;
    bool Field;
  };
  for (const Case& c : {Case{0, 50, 200, "3", true}, Case{254, 0, 200, "3", false}, Case{254, 50, 0, "3", false},
                        Case{254, 50, 200, "", true}, Case{0, 0, 0, "", false}}) {
    surface_.ClearRecording();
    viewer::DrawEyepieceSketch(surface_, DoubleStar("DBLST", c.Sep, "45", "5", ""),
                               Viewing(c.Aperture, c.Distance, c.Magnification));
    for (const SurfacePrimitive& p : surface_.Primitives()) {
      for (const double v : {p.X1, p.Y1, p.X2, p.Y2, p.Radius}) EXPECT_TRUE(std::isfinite(v));
      EXPECT_FALSE(p.Text.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
      EXPECT_FALSE(p.Text.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
    }
    EXPECT_EQ(!PrintedStartingWith(QStringLiteral("Field:")).isEmpty(), c.Field)
        << c.Aperture << " " << c.Distance << " " << c.Magnification << " " << c.Sep;
    EXPECT_GT(surface_.Count(PrimitiveKind::Circle), 10);
  }
}

// The outline's axes and angle from the size text and the type: a capital X
// separates two axes, a lower-case x does not; "<2'" is a circle of 2;
// arc-seconds are divided by 60; no size gives the five-pixel circle.
TEST_F(EyepieceSketchTest, TheOutlineFollowsTheSizeText) {
  const float dpp = 0.05f;
  struct Case {
    const char* Size;
    const char* Type;
    const char* Pa;
    double A, B;
    const char* Angle;
  };
  const Case cases[] = {
      {"8'X3'", "GALXY", "30", 8, 3, "240"},
      {"12.3'X4.5'", "GALXY", "", 12.3, 4.5, "180.0001"},
      {"8'x3'", "OPNCL", "", 8, 8, "90"},
      {"<2'", "GLOCL", "", 2, 2, "90"},
      {"30''", "PLNNB", "", 0.5, 0.5, "90"},
      // Without "'" the number is not read: the five-pixel circle.
      {"40\"", "PLNNB", "", 5 * dpp, 5 * dpp, "90"},
      {"", "BRTNB", "120", 5 * dpp, 5 * dpp, "150"},
      {"'3'", "DRKNB", "0", 5 * dpp, 5 * dpp, "270"},
  };
  for (const Case& c : cases) {
    catalog::ObjectRecord rec = catalog::ClearedObjectRecord();
    rec.SizeText = QString::fromLatin1(c.Size).leftJustified(11);
    rec.ObjectType = QString::fromLatin1(c.Type);
    rec.StarsOrPa = QString::fromLatin1(c.Pa).leftJustified(3);
    const std::optional<viewer::OverlayShape> shape = viewer::ObjectOverlayShape(rec, dpp);
    ASSERT_TRUE(shape.has_value()) << c.Size;
    EXPECT_NEAR(shape->A, c.A, 1e-5) << c.Size;
    EXPECT_NEAR(shape->B, c.B, 1e-5) << c.Size;
    EXPECT_EQ(shape->AngleText, QString::fromLatin1(c.Angle)) << c.Size;
  }
  // A size that begins with "'" and has no second one cannot be read.
  catalog::ObjectRecord broken = catalog::ClearedObjectRecord();
  broken.SizeText = QStringLiteral("'5         ");
  EXPECT_FALSE(viewer::ObjectOverlayShape(broken, dpp).has_value());
}

// At 100 % the outline of 8'X3' spans 8 and 3 units of the 15-unit picture;
// "Double size" and 200 % double it.
TEST_F(EyepieceSketchTest, TheOverlayIsScaledByTheZoom) {
  catalog::ObjectRecord rec = catalog::ClearedObjectRecord();
  rec.SizeText = QStringLiteral("8'X3'      ");
  rec.ObjectType = QStringLiteral("GALXY");
  rec.StarsOrPa = QStringLiteral("90 ");
  struct Case {
    float Zoom;
    bool Double;
    double Semi;
  };
  for (const Case& c : {Case{100, false, 4}, Case{100, true, 8}, Case{200, false, 8}, Case{50, false, 2}}) {
    surface_.ClearRecording();
    surface_.SetScaleMode(platform::kScalePixels);
    viewer::DrawObjectOverlay(surface_, rec, c.Zoom, c.Double);
    EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 15);
    const double cx = surface_.ScaleLeft() + 7.5;
    const double cy = surface_.ScaleTop() + 7.5;
    // The major axis lies along x (a position angle of 90 draws at 180).
    double farthest = 0;
    double tallest = 0;
    for (const SurfacePrimitive& p : surface_.OfKind(PrimitiveKind::Line)) {
      farthest = std::max(farthest, std::hypot(p.X2 - cx, p.Y2 - cy));
      tallest = std::max(tallest, std::fabs(p.Y2 - cy));
      EXPECT_EQ(p.Ink, core::RgbColour(255, 0, 0));
      EXPECT_EQ(p.State.DrawStyle, platform::kDrawStyleDot);
    }
    EXPECT_NEAR(farthest, c.Semi, c.Semi * 0.01) << c.Zoom << c.Double;
    EXPECT_NEAR(tallest, c.Semi * 3 / 8, c.Semi * 0.02) << c.Zoom << c.Double;
  }
}

}  // namespace
