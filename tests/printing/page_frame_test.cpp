// The printed page frame on a recording surface, with made-up inverse
// projections whose edge values are known exactly: the strips, the frame, the
// top line, the declination and right-ascension labels and where they go.
#include "printing/page_frame.h"

#include "core/startup_state.h"
#include "platform/recording_surface.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using platform::PrimitiveKind;
using platform::RecordingSurface;
using platform::SurfacePrimitive;
using printing::FrameGeometry;
using printing::FrameSky;

// A page with the user scale a printed chart leaves: left 100, top 20, width
// 200, height -140 (y upward). The frame unit is 5.
constexpr double kLeft = 100, kTop = 20, kWidth = 200, kHeight = -140;

class PageFrameTest : public testing::Test {
 protected:
  void SetUp() override { page_.Scale(kLeft, kTop, kWidth, kHeight); }

  FrameGeometry Geometry() const { return printing::FrameGeometryOf(page_); }

  // A sky whose left edge runs linearly from `bottom` to `top` declination
  // (clamped to [low, high]) and whose bottom edge runs linearly from `left`
  // to `right` hours.
  FrameSky LinearSky(double bottom, double top, double low, double high, double left, double right,
                     float step = 5, float centreDec = 0) const {
    const FrameGeometry g = Geometry();
    FrameSky sky;
    sky.DecStep = step;
    sky.CentreDec = centreDec;
    sky.BottomDec = 0;
    sky.Inverse = [=](float x, float y, float& ra, float& dec) {
      const double u = (y - g.FrameBottom) / (g.FrameTop - g.FrameBottom);
      dec = static_cast<float>(std::clamp(bottom + u * (top - bottom), low, high));
      const double v = (x - g.FrameLeft) / (g.FrameRight - g.FrameLeft);
      ra = static_cast<float>(left + v * (right - left));
    };
    return sky;
  }

  void Draw(const FrameSky& sky, const QString& topLine = QStringLiteral("top")) {
    printing::FrameStyle style;
    style.TopLine = topLine;
    printing::DrawPageFrame(page_, style, sky);
  }

  // The texts printed that end with `suffix`, in order.
  std::vector<SurfacePrimitive> TextsEndingWith(const QString& suffix) const {
    std::vector<SurfacePrimitive> found;
    for (const SurfacePrimitive& p : page_.OfKind(PrimitiveKind::Text)) {
      if (p.Text.endsWith(suffix)) found.push_back(p);
    }
    return found;
  }

  // The texts of the labels that end with `suffix`, in order.
  QStringList Labels(const QString& suffix) const {
    QStringList labels;
    for (const SurfacePrimitive& p : TextsEndingWith(suffix)) labels << p.Text;
    return labels;
  }
  QStringList DecLabels() const { return Labels(QStringLiteral("\u00BA")); }
  QStringList HourLabels() const { return Labels(QStringLiteral("h")); }
  QStringList MinuteLabels() const { return Labels(QStringLiteral("m")); }

  // A text's width or height in the font a primitive was printed in.
  double MeasureAs(const SurfacePrimitive& p, const QString& text, bool height) {
    const platform::SurfaceFont font = page_.Font();
    page_.SetFont(p.State.Font);
    const double size = height ? page_.TextHeight(text) : page_.TextWidth(text);
    page_.SetFont(font);
    return size;
  }
  double WidthAs(const SurfacePrimitive& p, const QString& text) { return MeasureAs(p, text, false); }
  double HeightAs(const SurfacePrimitive& p, const QString& text) { return MeasureAs(p, text, true); }

  RecordingSurface page_{1000, 700};
};

TEST_F(PageFrameTest, StripsFrameAndTopLineLieWhereTheFrameUnitPutsThem) {
  Draw(LinearSky(10, 35, -90, 90, 2, 1), QStringLiteral("Top line"));
  const FrameGeometry g = Geometry();
  EXPECT_DOUBLE_EQ(g.Unit, 5);
  EXPECT_DOUBLE_EQ(g.FrameLeft, 102.25);
  EXPECT_DOUBLE_EQ(g.FrameRight, 298.5);
  EXPECT_DOUBLE_EQ(g.FrameTop, 18.5);
  EXPECT_DOUBLE_EQ(g.FrameBottom, -117);
  const std::vector<SurfacePrimitive> boxes = page_.OfKind(PrimitiveKind::Box);
  ASSERT_EQ(boxes.size(), 5u);
  struct Corners {
    double X1, Y1, X2, Y2;
  };
  const Corners strips[] = {{100, 20, 102.25, -120}, {100, -120, 300, -117}, {100, 20, 300, 18.5},
                            {298.5, 20, 300, -120}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const SurfacePrimitive& b = boxes[static_cast<std::size_t>(i)];
    EXPECT_DOUBLE_EQ(b.X1, strips[i].X1);
    EXPECT_DOUBLE_EQ(b.Y1, strips[i].Y1);
    EXPECT_DOUBLE_EQ(b.X2, strips[i].X2);
    EXPECT_DOUBLE_EQ(b.Y2, strips[i].Y2);
    EXPECT_EQ(b.Ink, 0xFFFFFF);
    EXPECT_EQ(b.State.FillStyle, platform::kFillSolid);
    EXPECT_EQ(b.State.FillColor, 0xFFFFFF);
  }
  const SurfacePrimitive& frame = boxes[4];
  EXPECT_DOUBLE_EQ(frame.X1, 102.25);
  EXPECT_DOUBLE_EQ(frame.Y1, 18.5);
  EXPECT_DOUBLE_EQ(frame.X2, 298.5);
  EXPECT_DOUBLE_EQ(frame.Y2, -117);
  EXPECT_EQ(frame.Ink, 0);
  EXPECT_EQ(frame.State.DrawWidth, 2);
  EXPECT_EQ(frame.State.FillStyle, platform::kFillTransparent);
  const std::vector<SurfacePrimitive> texts = page_.OfKind(PrimitiveKind::Text);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().Text, QStringLiteral("Top line"));
  EXPECT_DOUBLE_EQ(texts.front().X1, 102.25);
  EXPECT_DOUBLE_EQ(texts.front().Y1, 20);
  EXPECT_EQ(texts.front().State.Font.Name, QStringLiteral("Arial Narrow"));
  EXPECT_DOUBLE_EQ(texts.front().State.Font.Size, 4.5);
  // The page's pen and font are left for the chart font.
  EXPECT_EQ(page_.DrawWidth(), 1);
  EXPECT_EQ(page_.Font().Name, QStringLiteral("Arial Narrow"));
}

TEST_F(PageFrameTest, DeclinationLabelsCoverTheEdgesRangeEndsIncluded) {
  struct Case {
    const char* Name;
    double Bottom, Top, Low, High;
    QStringList Expected;
  };
  const Case cases[] = {
      {"+10 to +35", 8, 37, 10, 35,
       {QStringLiteral("+10\u00BA"), QStringLiteral("+15\u00BA"), QStringLiteral("+20\u00BA"),
        QStringLiteral("+25\u00BA"), QStringLiteral("+30\u00BA"), QStringLiteral("+35\u00BA")}},
      {"+10.5 to +34.9", 10.5, 34.9, -90, 90,
       {QStringLiteral("+15\u00BA"), QStringLiteral("+20\u00BA"), QStringLiteral("+25\u00BA"),
        QStringLiteral("+30\u00BA")}},
      {"-12 to +3", -12, 3, -90, 90,
       {QStringLiteral("-10\u00BA"), QStringLiteral("-5\u00BA"), QStringLiteral("+0\u00BA")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    page_.ClearRecording();
    Draw(LinearSky(c.Bottom, c.Top, c.Low, c.High, 2, 1));
    EXPECT_EQ(DecLabels(), c.Expected);
    // Each label is right-aligned against the frame's left line and centred
    // on its sample.
    const FrameGeometry g = Geometry();
    for (const SurfacePrimitive& p : TextsEndingWith(QStringLiteral("\u00BA"))) {
      EXPECT_NEAR(p.X1 + WidthAs(p, p.Text + QLatin1Char(' ')), g.FrameLeft, 1e-9) << p.State.Font.Size;
      EXPECT_GT(p.Y1, g.FrameBottom);
    }
  }
}

TEST_F(PageFrameTest, ALabelAboveZeroTakesTheLowerOccurrenceAndANegativeOneTheUpper) {
  const FrameGeometry g = Geometry();
  FrameSky sky;
  sky.DecStep = 10;
  // A V along the edge: -20 in the middle, +20 at both ends, in whole
  // degrees, so that each declination is met by equally near samples on
  // both arms and the direction of the search decides.
  sky.Inverse = [g](float, float y, float& ra, float& dec) {
    const double u = 2 * (y - g.FrameBottom) / (g.FrameTop - g.FrameBottom) - 1;
    dec = static_cast<float>(std::round(-20 + 40 * std::fabs(u)));
    ra = 1;
  };
  Draw(sky);
  const double middle = (g.FrameTop + g.FrameBottom) / 2;
  const double half = g.FrameTop - middle;
  auto labelCentre = [&](const QString& text) {
    for (const SurfacePrimitive& p : TextsEndingWith(QStringLiteral("\u00BA"))) {
      if (p.Text == text) return p.Y1 + HeightAs(p, text) / 2;
    }
    ADD_FAILURE() << text.toStdString();
    return 0.0;
  };
  // 0 lies at u = -0.5 and +0.5; -10 at u = -0.25 and +0.25 (each within
  // half a degree's run of samples, 0.0125 in u).
  EXPECT_NEAR(labelCentre(QStringLiteral("+0\u00BA")), middle - 0.5 * half, 1.0);
  EXPECT_NEAR(labelCentre(QStringLiteral("+10\u00BA")), middle - 0.75 * half, 1.0);
  EXPECT_NEAR(labelCentre(QStringLiteral("-10\u00BA")), middle + 0.25 * half, 1.0);
  EXPECT_EQ(DecLabels().count(QStringLiteral("-10\u00BA")), 1);
}

TEST_F(PageFrameTest, RightAscensionStepIsRaisedToTheListOfSteps) {
  struct Case {
    float Step, CentreDec;
    float Minutes;
  };
  const Case cases[] = {{1, 0, 5},  {1, 60, 10}, {0.2f, 0, 1}, {3, 0, 20},
                        {5, 0, 60}, {-5, 0, 1}, {2.5f, 0, 20}, {5, 60, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Step << " at " << c.CentreDec);
    EXPECT_NEAR(printing::FrameRaStepHours(c.Step, c.CentreDec) * 60, c.Minutes, 1e-4);
  }
}

TEST_F(PageFrameTest, RightAscensionLabelsFollowTheStepAndWrapThroughZeroHours) {
  struct Case {
    const char* Name;
    double Left, Right;  // hours at the left and right ends of the bottom edge
    float Step, CentreDec;
    QStringList Hours, Minutes;
  };
  const Case cases[] = {
      {"5-minute steps at Dec 0", 2.3, 2.0, 1, 0,
       {"2h", "2h", "2h", "2h"}, {"5m", "10m", "15m", "0m"}},
      {"10-minute steps at Dec 60", 2.6, 2.0, 1, 60,
       {"2h", "2h", "2h", "2h", "2h"}, {"10m", "20m", "30m", "0m", "0m"}},
      {"through 0 h", 1.5, -1.5 + 24, 5, 0, {"0h", "1h", "23h"}, {"0m", "0m", "0m"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    page_.ClearRecording();
    FrameSky sky = LinearSky(-10, 10, -90, 90, 0, 1, c.Step, c.CentreDec);
    const FrameGeometry g = Geometry();
    const double left = c.Left;
    // Linear in RA, wrapped into 0..24 h.
    const double right = c.Right < c.Left ? c.Right : c.Right - 24;
    sky.Inverse = [g, left, right](float x, float y, float& ra, float& dec) {
      const double v = (x - g.FrameLeft) / (g.FrameRight - g.FrameLeft);
      double h = left + v * (right - left);
      if (h < 0) h += 24;
      ra = static_cast<float>(h);
      dec = static_cast<float>((y - g.FrameBottom) / 10);
    };
    Draw(sky);
    QStringList hours = HourLabels();
    QStringList minutes = MinuteLabels();
    if (QString::fromLatin1(c.Name) == QLatin1String("through 0 h")) {
      EXPECT_EQ(hours, c.Hours);
    } else {
      // The labels come in rising hour order; the last 0m is the whole hour.
      QStringList expectedMinutes = c.Minutes;
      expectedMinutes.removeAll(QStringLiteral("0m"));
      minutes.removeAll(QStringLiteral("0m"));
      EXPECT_EQ(minutes, expectedMinutes) << hours.join(' ').toStdString();
    }
    // Every minutes line stands under its hours line, both inside the frame.
    const std::vector<SurfacePrimitive> h = TextsEndingWith(QStringLiteral("h"));
    const std::vector<SurfacePrimitive> m = TextsEndingWith(QStringLiteral("m"));
    ASSERT_EQ(h.size(), m.size());
    for (std::size_t i = 0; i < h.size(); ++i) {
      EXPECT_DOUBLE_EQ(h[i].Y1, g.FrameBottom);
      EXPECT_DOUBLE_EQ(m[i].X1, h[i].X1);
      EXPECT_NEAR(m[i].Y1, g.FrameBottom + 0.8 * HeightAs(h[i], h[i].Text), 1e-9);
      const double centre = h[i].X1 + WidthAs(h[i], h[i].Text) / 2;
      EXPECT_GT(centre, g.FrameLeft);
      EXPECT_LT(centre, g.FrameRight);
    }
  }
}

TEST_F(PageFrameTest, ABottomEdgeAtTheSouthPoleExchangesTheEnds) {
  // Along the bottom edge the right ascension rises from 3 h to 5 h, as it
  // does past the south pole.
  for (const float bottomDec : {-90.0f, -95.0f, -80.0f}) {
    SCOPED_TRACE(bottomDec);
    page_.ClearRecording();
    FrameSky sky = LinearSky(-89, -70, -90, 90, 3, 5, 5, -80);
    sky.BottomDec = bottomDec;
    Draw(sky);
    const QStringList hours = HourLabels();
    if (bottomDec <= -90) {
      EXPECT_EQ(hours, (QStringList{"3h", "4h"}));  // 5 h lies past the last sample
    } else {
      // The ends taken as they are read as a range through 0 h: every other
      // hour goes to an end of the edge.
      EXPECT_GT(hours.size(), 10);
      EXPECT_FALSE(hours.contains(QStringLiteral("4h")));
    }
  }
}

// A declination step of 0 or below (or one that is not a number) gives no
// declination labels; the margins, the frame, the top line and the
// right-ascension labels (at the finest step of 1 minute for a step of 0 or
// below) are drawn as with any other step.
TEST_F(PageFrameTest, AStepOfZeroOrBelowDrawsAllButTheDeclinationLabels) {
  Draw(LinearSky(10, 35, -90, 90, 2, 1, 5));
  const std::vector<SurfacePrimitive> boxesWithAStep = page_.OfKind(PrimitiveKind::Box);
  ASSERT_EQ(boxesWithAStep.size(), 5u);
  for (const float step : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(step);
    page_.ClearRecording();
    Draw(LinearSky(10, 35, -90, 90, 2, 1, step), QStringLiteral("Top line"));
    const std::vector<SurfacePrimitive> boxes = page_.OfKind(PrimitiveKind::Box);
    ASSERT_EQ(boxes.size(), boxesWithAStep.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_DOUBLE_EQ(boxes[i].X1, boxesWithAStep[i].X1);
      EXPECT_DOUBLE_EQ(boxes[i].Y2, boxesWithAStep[i].Y2);
      EXPECT_EQ(boxes[i].Ink, boxesWithAStep[i].Ink);
    }
    ASSERT_FALSE(page_.PrintedTexts().isEmpty());
    EXPECT_EQ(page_.PrintedTexts().front(), QStringLiteral("Top line"));
    EXPECT_TRUE(DecLabels().isEmpty());
    EXPECT_FALSE(HourLabels().isEmpty());
    EXPECT_EQ(HourLabels().size(), MinuteLabels().size());
    // 1 h to 2 h: every minute when the step is 0 or below.
    if (!std::isnan(step)) {
      EXPECT_GE(MinuteLabels().size(), 55);
    }
    EXPECT_EQ(page_.DrawWidth(), 1);
  }
}

TEST(PrintDialogTopLine, EndsWithTheVersionOrTheCaption) {
  const QString version = core::ProgramVersionText();
  EXPECT_EQ(printing::PrintDialogTopLine(QString()), "Sky chart generated with Orvantix " + version);
  EXPECT_EQ(printing::PrintDialogTopLine(QStringLiteral("M 31 region")),
            "Sky chart generated with Orvantix " + version + " - M 31 region");
}

}  // namespace
