// The galactic equator, the horizon and the ecliptic: where they lie on the
// sky (against ERFA where it is linked), their marks by field, and the
// clipping of their labels.
#include "chart/reference_circles.h"
#include "chart/current_state.h"

#include "astro/sky_coordinates.h"
#include "astro/sky_time.h"
#include "astro/sun_moon_low.h"
#include "chart/sky_window.h"
#include "sky_data_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#ifdef ORVANTIX_HAVE_ERFA
#include <erfa.h>
#endif

namespace {

using charttest::ChartDataTest;
using platform::PrimitiveKind;
using platform::RecordingSurface;
using platform::SurfacePrimitive;

using charttest::State;

constexpr double kPi = 3.14159265358979323846;

// Angular distance in degrees between two places (RA hours, Dec degrees).
double Separation(double ra1, double dec1, double ra2, double dec2) {
  const double d2r = kPi / 180;
  const double c = std::sin(dec1 * d2r) * std::sin(dec2 * d2r) +
                   std::cos(dec1 * d2r) * std::cos(dec2 * d2r) * std::cos((ra1 - ra2) * 15 * d2r);
  return std::acos(std::clamp(c, -1.0, 1.0)) / d2r;
}

class ReferenceCircleTest : public ChartDataTest {
 protected:
  void SetUp() override {
    ChartDataTest::SetUp();
    State().FieldOfView = 30;
    State().StarLimit = 3;
    State().ChartFontSize = 7;
    core::SiteLatitude = 40;
    astro::LocalSiderealTime = 5;
    astro::CurrentJulianDay = 2460676.5;  // 2025 January 1, 0h UT
  }

  void Centre(double ra, double dec) {
    State().CentreRA = static_cast<float>(ra);
    State().CentreDec = static_cast<float>(dec);
  }

  static chart::RenderOptions AllLines(int year = 2025) {
    chart::RenderOptions options;
    options.GalacticEquator = 1;
    options.Horizon = 1;
    options.MapDateYear = year;
    return options;
  }

  // Texts printed in a colour entry of the screen table.
  static std::vector<SurfacePrimitive> Labels(const RecordingSurface& surface, int entry) {
    std::vector<SurfacePrimitive> labels;
    for (const SurfacePrimitive& p : surface.Primitives()) {
      if (p.Kind == PrimitiveKind::Text && p.State.ForeColor == core::ScreenColours[entry]) {
        labels.push_back(p);
      }
    }
    return labels;
  }
  static std::set<QString> LabelTexts(const RecordingSurface& surface, int entry) {
    std::set<QString> texts;
    for (const SurfacePrimitive& p : Labels(surface, entry)) {
      texts.insert(p.Text);
    }
    return texts;
  }
  static std::vector<SurfacePrimitive> Lines(const RecordingSurface& surface, int entry) {
    std::vector<SurfacePrimitive> lines;
    for (const SurfacePrimitive& p : surface.Primitives()) {
      if (p.Kind == PrimitiveKind::Line && p.Ink == core::ScreenColours[entry]) {
        lines.push_back(p);
      }
    }
    return lines;
  }

  // The sky place of the mark whose label is `text`, from the label's corner
  // (the mark lies TW / 2 left of it and `rise` + TH below it).
  static void MarkOfLabel(const RecordingSurface& surface, const SurfacePrimitive& label,
                          const chart::WorkingValues& values, double rise, float& ra, float& dec) {
    platform::RecordingSurface probe;
    probe.SetFont(label.State.Font);
    probe.Scale(surface.ScaleLeft(), surface.ScaleTop(), surface.ScaleWidth(), surface.ScaleHeight());
    const double x = label.X1 + probe.TextWidth(label.Text) / 2;
    const double y = label.Y1 - rise + probe.TextHeight(label.Text);
    chart::ChartPointToSky(values, static_cast<float>(x), static_cast<float>(y), ra, dec);
  }
};

const SurfacePrimitive* FindText(const std::vector<SurfacePrimitive>& labels, const QString& text) {
  for (const SurfacePrimitive& p : labels) {
    if (p.Text == text) {
      return &p;
    }
  }
  return nullptr;
}

TEST_F(ReferenceCircleTest, GalacticLongitudeMarksLieWhereTheyBelong) {
  // The reference positions of longitudes 0 and 90 (J2000), and ERFA's.
  struct Case {
    int longitude;
    double ra;  // hours
    double dec;
  };
  for (const Case c : {Case{0, 17 + 45.6 / 60, -28.9}, Case{90, 21 + 12.0 / 60, 48.3}}) {
    SCOPED_TRACE(c.longitude);
    Centre(c.ra, c.dec);
    RecordingSurface surface;
    const chart::ChartDrawing drawing = Draw(surface, AllLines());
    const auto labels = Labels(surface, 11);
    const SurfacePrimitive* label = FindText(labels, QString::number(c.longitude));
    ASSERT_NE(label, nullptr);
    float ra = 0;
    float dec = 0;
    MarkOfLabel(surface, *label, drawing.Values, 12 * drawing.Values.DegreesPerPixel, ra, dec);
    EXPECT_LT(Separation(ra, dec, c.ra, c.dec), 0.1);
#ifdef ORVANTIX_HAVE_ERFA
    double erfaRa = 0;
    double erfaDec = 0;
    eraG2icrs(c.longitude * kPi / 180, 0, &erfaRa, &erfaDec);
    EXPECT_LT(Separation(ra, dec, erfaRa * 12 / kPi, erfaDec * 180 / kPi), 0.02);
#endif
    // The tick rises 12 pixels from the mark.
    bool tick = false;
    for (const SurfacePrimitive& line : Lines(surface, 11)) {
      tick |= line.X1 == line.X2 && std::fabs(line.Y2 - line.Y1 - 12 * drawing.Values.DegreesPerPixel) < 1e-6 &&
              std::fabs(line.X1 - (label->X1 + surface.TextWidth(label->Text) / 2)) < 1e-4;
    }
    EXPECT_TRUE(tick);
  }
#ifdef ORVANTIX_HAVE_ERFA
  // The line itself, sampled every 3 degrees, lies on ERFA's galactic equator.
  Centre(19, 10);
  State().FieldOfView = 60;
  RecordingSurface surface;
  const chart::ChartDrawing drawing = Draw(surface, AllLines());
  int checked = 0;
  for (const SurfacePrimitive& line : Lines(surface, 11)) {
    float ra = 0;
    float dec = 0;
    chart::ChartPointToSky(drawing.Values, static_cast<float>(line.X1), static_cast<float>(line.Y1), ra, dec);
    double l = 0;
    double b = 0;
    eraIcrs2g(ra * kPi / 12, dec * kPi / 180, &l, &b);
    if (line.X1 != line.X2) {  // not a tick
      EXPECT_LT(std::fabs(b * 180 / kPi), 0.02) << ra << " " << dec;
      ++checked;
    }
  }
  EXPECT_GT(checked, 10);
#endif
}

TEST_F(ReferenceCircleTest, GalacticMarksWidenWithTheField) {
  Centre(17 + 45.6 / 60, -28.9);
  struct Case {
    float field;
    int interval;
    int shown;
  };
  for (const Case c : {Case{70, 20, 20}, Case{50, 10, 10}, Case{35, 5, 5}, Case{20, 2, 2}, Case{10, 1, 1}}) {
    SCOPED_TRACE(c.field);
    State().FieldOfView = c.field;
    RecordingSurface surface;
    Draw(surface, AllLines());
    const auto texts = LabelTexts(surface, 11);
    EXPECT_TRUE(texts.count(QString::number(c.shown)));
    EXPECT_TRUE(texts.count(QStringLiteral("0")));
    for (const QString& text : texts) {
      EXPECT_EQ(text.toInt() % c.interval, 0) << text.toStdString();
      EXPECT_NE(text, QStringLiteral("360"));
    }
  }
}

TEST_F(ReferenceCircleTest, HorizonMarksCompassPointsAndAzimuths) {
  // A 70-degree chart on the south point: only compass points, 6 points
  // larger; a 20-degree chart on the north point: a label every 3 degrees.
  Centre(5, -50);
  State().FieldOfView = 70;
  RecordingSurface surface;
  Draw(surface, AllLines());
  auto labels = Labels(surface, 13);
  ASSERT_FALSE(labels.empty());
  EXPECT_NE(FindText(labels, QStringLiteral("S")), nullptr);
  for (const SurfacePrimitive& p : labels) {
    EXPECT_TRUE(QStringList({"S", "SW", "W", "NW", "N", "NE", "E", "SE"}).contains(p.Text)) << p.Text.toStdString();
    EXPECT_EQ(p.State.Font.Size, 13);
  }

  Centre(17, 50);
  State().FieldOfView = 20;
  surface.ClearRecording();
  Draw(surface, AllLines());
  labels = Labels(surface, 13);
  const auto texts = LabelTexts(surface, 13);
  for (const char* text : {"N", "177", "-177", "174", "-174"}) {
    EXPECT_TRUE(texts.count(QString::fromLatin1(text))) << text;
  }
  EXPECT_FALSE(texts.count(QStringLiteral("176")));
  EXPECT_EQ(FindText(labels, QStringLiteral("N"))->State.Font.Size, 13);
  EXPECT_EQ(FindText(labels, QStringLiteral("-177"))->State.Font.Size, 7);
  EXPECT_EQ(surface.State().Font.Size, 7);  // back to the chart font
  // -177 lies east of north (azimuth 183 counts from south through west).
  float ra177 = 0;
  float dec177 = 0;
  float ra183 = 0;
  float dec183 = 0;
  const chart::ChartDrawing drawing = Draw(surface, AllLines());
  MarkOfLabel(surface, *FindText(labels, QStringLiteral("177")), drawing.Values, 0, ra177, dec177);
  MarkOfLabel(surface, *FindText(labels, QStringLiteral("-177")), drawing.Values, 0, ra183, dec183);
  EXPECT_GT(std::fmod(ra183 - ra177 + 24, 24), 0);  // the eastern point has the larger RA

  // Not in a print run.
  State().PrintSession = -1;
  surface.ClearRecording();
  Draw(surface, AllLines(), chart::kPrintMode);
  EXPECT_TRUE(Lines(surface, 13).empty());
}

#ifdef ORVANTIX_HAVE_ERFA
TEST_F(ReferenceCircleTest, HorizonLiesAtAltitudeZeroForTheEquinoxOfDate) {
  // Each sample of the line, taken back to the sky, precessed to the equinox
  // of date by ERFA's IAU 1976 matrix and turned to the horizon with the
  // local sidereal time, is at altitude 0. A J2000 place set against the
  // sidereal time of date would miss by about 0.3 degree in 2025.
  for (const double latitude : {40.0, -33.0, 0.0}) {
    SCOPED_TRACE(latitude);
    core::SiteLatitude = static_cast<float>(latitude);
    Centre(5, latitude - 90 + 30);
    State().FieldOfView = 120;
    RecordingSurface surface;
    const chart::ChartDrawing drawing = Draw(surface, AllLines());
    double precession[3][3];
    eraPmat76(astro::CurrentJulianDay, 0, precession);
    int checked = 0;
    for (const SurfacePrimitive& line : Lines(surface, 13)) {
      if (line.X1 == line.X2) {
        continue;  // a tick
      }
      float ra = 0;
      float dec = 0;
      chart::ChartPointToSky(drawing.Values, static_cast<float>(line.X1), static_cast<float>(line.Y1), ra, dec);
      double j2000[3];
      double ofDate[3];
      eraS2c(ra * kPi / 12, dec * kPi / 180, j2000);
      eraRxp(precession, j2000, ofDate);
      double raDate = 0;
      double decDate = 0;
      eraC2s(ofDate, &raDate, &decDate);
      double azimuth = 0;
      double altitude = 0;
      eraHd2ae(astro::LocalSiderealTime * kPi / 12 - raDate, decDate, latitude * kPi / 180, &azimuth, &altitude);
      EXPECT_LT(std::fabs(altitude * 180 / kPi), 0.02) << ra << " " << dec;
      ++checked;
    }
    EXPECT_GT(checked, 20);
  }
}
#endif

TEST_F(ReferenceCircleTest, EclipticDateMarks) {
  // A 50-degree field marks the 1st and the 15th of every month: 24 marks
  // around the sky, gathered from charts along the ecliptic.
  State().FieldOfView = 50;
  std::set<QString> texts;
  for (int hour = 0; hour < 24; hour += 3) {
    const double lambda = hour * 15.0;  // near enough for a centre
    Centre(hour, 23.44 * std::sin(lambda * kPi / 180));
    RecordingSurface surface;
    Draw(surface, AllLines(2024));
    const auto found = LabelTexts(surface, 12);
    texts.insert(found.begin(), found.end());
  }
  std::set<QString> expected;
  for (const char* month : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}) {
    expected.insert(QStringLiteral("1") + QLatin1String(month));
    expected.insert(QStringLiteral("15") + QLatin1String(month));
  }
  EXPECT_EQ(texts, expected);

  // "29Feb" only in leap years, on an 8-degree field and on a 20-degree one
  // (odd days), where a 29th of February that does not exist is not marked.
  astro::SunArray sun{};
  astro::SunPositionLowAccuracy(2460369.5, sun);  // 2024 February 29
  astro::EclipticToEquatorial(sun[1], sun[2]);
  Centre(sun[1], sun[2]);
  struct Case {
    float field;
    int year;
    bool leapDay;
  };
  for (const Case c : {Case{8, 2024, true}, Case{8, 2023, false}, Case{8, 1900, false}, Case{8, 2000, true},
                       Case{20, 2024, true}, Case{20, 2023, false}}) {
    SCOPED_TRACE(testing::Message() << c.field << " " << c.year);
    State().FieldOfView = c.field;
    RecordingSurface surface;
    Draw(surface, AllLines(c.year));
    const auto found = LabelTexts(surface, 12);
    EXPECT_EQ(found.count(QStringLiteral("29Feb")), c.leapDay ? 1u : 0u);
    EXPECT_EQ(found.count(QStringLiteral("27Feb")), c.field < 10 ? 1u : 1u);
    EXPECT_EQ(found.count(QStringLiteral("28Feb")), c.field < 10 ? 1u : 0u);
  }

  // Without a date in the map date box: no ecliptic at all.
  chart::RenderOptions noDate = AllLines();
  noDate.MapDateYear.reset();
  RecordingSurface surface;
  Draw(surface, noDate);
  EXPECT_TRUE(Lines(surface, 12).empty());
}

TEST_F(ReferenceCircleTest, OnlyTheMainMapAndPrintsCarryMarks) {
  Centre(17 + 45.6 / 60, -28.9);
  struct Case {
    int16_t mode;
    chart::ChartTarget target;
    bool marks;
  };
  using chart::ChartTarget;
  for (const Case c : {Case{0, ChartTarget::MapWindow, true}, Case{2, ChartTarget::PictureBox, true},
                       Case{1, ChartTarget::PictureBox, false}, Case{3, ChartTarget::PictureBox, false},
                       Case{4, ChartTarget::PictureBox, false}, Case{5, ChartTarget::PictureBox, false},
                       Case{0, ChartTarget::ObservingListPicture, false}}) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << static_cast<int>(c.target));
    State().RedrawEnabled = -1;
    RecordingSurface surface;
    chart::DrawChart(c.mode, core::ScreenColours, surface, {QStringLiteral("Window"), c.target}, AllLines());
    for (const int entry : {11, 12}) {
      EXPECT_FALSE(Lines(surface, entry).empty());
      EXPECT_EQ(Labels(surface, entry).empty(), !c.marks) << entry;
    }
  }
}

TEST_F(ReferenceCircleTest, LinesAreSampledByTheFieldAndNeverJoinedAcrossIt) {
  Centre(6, 23.4);
  struct Case {
    float field;
    int most;
    int least;
  };
  for (const Case c : {Case{3, 360, 121}, Case{3.1f, 120, 60}}) {
    SCOPED_TRACE(c.field);
    State().FieldOfView = c.field;
    RecordingSurface surface;
    Draw(surface, AllLines(), chart::kViewerChartMode);  // no ticks
    const auto lines = Lines(surface, 12);
    EXPECT_LE(static_cast<int>(lines.size()), c.most);
    EXPECT_GE(static_cast<int>(lines.size()), c.least);
    for (const SurfacePrimitive& line : lines) {
      EXPECT_LT(std::hypot(line.X2 - line.X1, line.Y2 - line.Y1), c.field);
    }
  }
  // Below 2 degrees none of the three lines.
  State().FieldOfView = 1.9f;
  RecordingSurface surface;
  Draw(surface, AllLines());
  for (const int entry : {11, 12, 13}) {
    EXPECT_TRUE(Lines(surface, entry).empty());
  }
}

TEST_F(ReferenceCircleTest, GalacticEquatorMergesOnScreenOnlyAndHandsBackTheCopyPen) {
  Centre(17 + 45.6 / 60, -28.9);
  RecordingSurface surface;
  Draw(surface, AllLines());
  EXPECT_EQ(Lines(surface, 11).front().State.DrawMode, platform::kDrawModeMergePen);
  EXPECT_EQ(Lines(surface, 12).front().State.DrawMode, platform::kDrawModeCopyPen);
  State().PrintSession = -1;
  surface.ClearRecording();
  Draw(surface, AllLines(), chart::kPrintMode);
  EXPECT_EQ(Lines(surface, 11).front().State.DrawMode, platform::kDrawModeCopyPen);
}

TEST_F(ReferenceCircleTest, LabelsArePrintedOnlyWhollyInsideTheFrame) {
  RecordingSurface surface;
  chart::ChartDrawing drawing = Draw(surface);
  const chart::WorkingValues& v = drawing.Values;
  const chart::ChartOwner owner = MapOwner();
  const chart::RenderOptions options;
  chart::DrawingContext d{chart::kMainMapMode, core::ScreenColours, surface, owner, options, drawing, drawing.Values};
  const QString text = QStringLiteral(" AB ");
  const float width = static_cast<float>(surface.TextWidth(text));
  const float height = static_cast<float>(std::fabs(surface.TextHeight(text)));
  const float e = 0.001f;
  struct Case {
    const char* name;
    float x;
    float y;
    bool printed;
  };
  const Case cases[] = {
      {"inside", 180, 0, true},
      {"touching the right edge", v.XMax - width - e, 0, true},
      {"past the right edge", v.XMax - width + e, 0, false},
      {"past the left edge", v.XMin - e, 0, false},
      {"one text height below the top", 180, v.YMax - height - e, true},
      {"closer to the top", 180, v.YMax - height + e, false},
      {"its bottom on the frame's bottom", 180, v.YMin + height + e, true},
      {"through the bottom", 180, v.YMin + height - e, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    surface.ClearRecording();
    chart::PrintClippedLabel(d, c.x, c.y, text);
    ASSERT_EQ(surface.Count(PrimitiveKind::Text), c.printed ? 1 : 0);
    if (c.printed) {
      const SurfacePrimitive& p = *surface.Last(PrimitiveKind::Text);
      EXPECT_EQ(p.Text, QStringLiteral("AB"));
      EXPECT_FLOAT_EQ(static_cast<float>(p.X1), c.x);
      EXPECT_FLOAT_EQ(static_cast<float>(p.Y1), c.y);
    }
  }
}

TEST(DaysInMonth, GregorianLeapYears) {
  EXPECT_EQ(chart::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(chart::DaysInMonth(2023, 2), 28);
  EXPECT_EQ(chart::DaysInMonth(1900, 2), 28);
  EXPECT_EQ(chart::DaysInMonth(2000, 2), 29);
  EXPECT_EQ(chart::DaysInMonth(2023, 4), 30);
  EXPECT_EQ(chart::DaysInMonth(2023, 12), 31);
}

}  // namespace
