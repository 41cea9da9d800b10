#include "chart/track_overlays.h"

#include "astro/calendar.h"
#include "astro/orbit_trails.h"
#include "core/observer_site.h"
#include "layer_fixture.h"

#include <cmath>

namespace {

using platform::PrimitiveKind;

const platform::Colour kTrackLine = platform::PackColour(255, 0, 0);
const platform::Colour kTrackCross = platform::PackColour(255, 125, 125);

struct Point {
  float ra;
  float dec;
  QString label;
  int16_t pen;
};

class TrackOverlaysTest : public charttest::LayerTest {
 protected:
  QString WriteTrack(const QByteArray& content) {
    const QString path = temp_.path() + QStringLiteral("/track%1.txt").arg(++files_);
    charttest::WriteFile(path, content);
    return path;
  }

  // Every call of the reader until its state comes back empty.
  static std::vector<Point> ReadAll(const QString& path) {
    std::vector<Point> points;
    chart::TrackReading state;
    QString label = QStringLiteral("unchanged");
    float ra = -1;
    float dec = -1;
    int16_t pen = -1;
    for (int guard = 0; guard < 100; ++guard) {
      chart::ReadTrackPoint(path, label, state, ra, dec, pen);
      if (state.State.isEmpty()) {
        break;
      }
      points.push_back({ra, dec, label, pen});
    }
    return points;
  }

  int files_ = 0;
};

TEST_F(TrackOverlaysTest, ReadTrackPointCases) {
  struct Case {
    const char* name;
    QByteArray content;
    std::vector<Point> expected;
  };
  const std::vector<Case> cases = {
      // H, º (byte 0xBA) and L only: decimal hours and degrees, always north;
      // the label after its column, blanks kept.
      {"decimal", QByteArray("HHHHHH \xBA\xBA\xBA\xBA\xBA LLLLLLL\r\n5.5    7.25  Orion  \r\n12.25  45    M 3\r\n"),
       {{5.5f, 7.25f, QStringLiteral("Orion  "), 1}, {12.25f, 45, QStringLiteral("M 3"), 1}}},
      // Marker letters in either case; sexagesimal fields and the sign column.
      {"sexagesimal", QByteArray("hh mm ss +\xBA\xBA '' \"\"\n05 35 24 -05 23 28\n05 35 24 +05 23 28\n"),
       {{5.59f, -5.391111f, QString(), 1}, {5.59f, 5.391111f, QString(), 1}}},
      // A sign column in column 1 is not honoured.
      {"sign_first", QByteArray("+\xBA\xBA HH\n-10 06\n"), {{6, 10, QString(), 1}}},
      // An M run of two reads three characters: "12." and "12 " give 12.
      {"run_plus_one", QByteArray("HH MM \xBA\xBA\n01 12.05\n01 12 05\n"),
       {{1.2f, 5, QString(), 1}, {1.2f, 5, QString(), 1}}},
      // A blank line: pen 0, the values of the position before.
      {"blank", QByteArray("HH \xBA\xBA\n01 10\n   \n02 20\n"),
       {{1, 10, QString(), 1}, {1, 10, QString(), 0}, {2, 20, QString(), 1}}},
      // A line without numbers is skipped (a heading or a comment).
      {"no_numbers", QByteArray("HH \xBA\xBA LLLL\n-- -- name\n01 10 a\n"), {{1, 10, QStringLiteral("a"), 1}}},
      // No H or no º column: no position.
      {"no_dec_column", QByteArray("HH  LL\n01  ab\n"), {}},
      {"no_ra_column", QByteArray("\xBA\xBA\n10\n"), {}},
      {"marker_only", QByteArray("HH \xBA\xBA\r\n"), {}},
      {"empty", QByteArray(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Point> points = ReadAll(WriteTrack(c.content));
    ASSERT_EQ(points.size(), c.expected.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
      EXPECT_NEAR(points[k].ra, c.expected[k].ra, 1e-5);
      EXPECT_NEAR(points[k].dec, c.expected[k].dec, 1e-5);
      EXPECT_EQ(points[k].pen, c.expected[k].pen);
      if (c.expected[k].pen == 1) {
        EXPECT_EQ(points[k].label, c.expected[k].label);
      }
    }
  }
  // A missing file reads nothing.
  EXPECT_TRUE(ReadAll(temp_.path() + QStringLiteral("/none.txt")).empty());
}

TEST_F(TrackOverlaysTest, TrackFileDrawsBlocksAsSeparatePolylines) {
  Chart(5.5f, 0, 20);
  options_.TrackFileName = WriteTrack(
      QByteArray("HHHH \xBA\xBA\xBA\xBA LLL\r\n5.4  1.0  a\r\n5.5  2.0  b\r\n\r\n5.6  3.0  c\r\n5.7  4.0  d\r\n"));
  Run(chart::kMainMapMode, chart::DrawTrackFile);
  // Joins a-b and c-d; crosses of a, b, b again, c, d.
  std::vector<platform::SurfacePrimitive> joins;
  std::vector<platform::SurfacePrimitive> crossArms;
  for (const auto& line : Lines()) {
    (line.Ink == kTrackLine ? joins : crossArms).push_back(line);
  }
  ASSERT_EQ(joins.size(), 2u);
  const auto a = Projected(5.4f, 1);
  const auto b = Projected(5.5f, 2);
  const auto c = Projected(5.6f, 3);
  EXPECT_NEAR(joins[0].X1, a.first, 1e-4);
  EXPECT_NEAR(joins[0].X2, b.first, 1e-4);
  EXPECT_NEAR(joins[1].X1, c.first, 1e-4);
  EXPECT_EQ(crossArms.size(), 10u);
  const float arm = 5 * values_.DegreesPerPixel;
  EXPECT_NEAR(crossArms[0].X1, a.first - arm, 1e-4);
  EXPECT_NEAR(crossArms[0].X2, a.first + arm, 1e-4);
  EXPECT_EQ(surface_.PrintedTexts(),
            QStringList({QStringLiteral("  a"), QStringLiteral("  b"), QStringLiteral("  b"), QStringLiteral("  c"),
                         QStringLiteral("  d")}));
  // The label is centred on its point (the text height is negative).
  const auto texts = surface_.OfKind(PrimitiveKind::Text);
  const auto* first = &texts[0];
  EXPECT_NEAR(first->Y1, a.second - surface_.TextHeight(QStringLiteral("a")) / 2, 1e-4);
  EXPECT_EQ(first->Ink, kTrackCross);
}

TEST_F(TrackOverlaysTest, ForcedBlackAndWhiteTrackOnPaper) {
  Chart(5.5f, 0, 20);
  options_.TrackFileName = WriteTrack(QByteArray("HHHH \xBA\xBA\xBA\xBA LLL\n5.4  1.0  a\n5.5  2.0  b\n"));
  astro::OrbitTrackCount = 2;
  astro::OrbitTrack[1] = {2451545.0, 5.45, 1.5};
  astro::OrbitTrack[2] = {2451546.0, 5.55, 2.5};
  options_.PrintForceBlackAndWhite = true;
  for (const auto& layer : {chart::DrawTrackFile, chart::DrawEphemerisTrack}) {
    Run(chart::kPrintMode, layer, chart::kPrintChartOwner);
    ASSERT_FALSE(surface_.Primitives().empty());
    for (const auto& p : surface_.Primitives()) {
      EXPECT_EQ(p.Ink, 0);
    }
  }
}

TEST_F(TrackOverlaysTest, EphemerisTrackLabelsJoinsAndSeam) {
  // An all-sky chart centred at 12 h: 23.9 h and 0.1 h lie at opposite edges.
  Chart(12, 0, 180);
  core::TimeZoneOffset = 2;
  const double jd = 2451545.25;  // 2000 January 1, 18h UT
  astro::OrbitTrack[1] = {jd, 23.8, 0};
  astro::OrbitTrack[2] = {jd + 1, 23.9, 1};
  astro::OrbitTrack[3] = {jd + 2, 0.1, 2};
  astro::OrbitTrackCount = 3;
  Run(chart::kMainMapMode, chart::DrawEphemerisTrack);
  std::vector<platform::SurfacePrimitive> joins;
  for (const auto& line : Lines()) {
    if (line.Ink == kTrackLine) {
      joins.push_back(line);
    }
  }
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_NEAR(joins[0].X1, Projected(23.8f, 0).first, 1e-3);
  EXPECT_EQ(Lines().size(), 7u);  // the join and three crosses
  // Local date and time of each point, after two blanks.
  Chart(23.9f, 1, 20);
  Run(chart::kMainMapMode, chart::DrawEphemerisTrack);
  const QStringList texts = surface_.PrintedTexts();
  ASSERT_EQ(texts.size(), 3);
  EXPECT_EQ(texts[0], QStringLiteral("  ") + astro::JdToText(jd + 2.0 / 24));
  EXPECT_EQ(texts[0], QStringLiteral("  2000 January 1 20:00"));
  // Finder charts draw no track.
  Run(chart::kFinderMode, chart::DrawEphemerisTrack);
  EXPECT_TRUE(surface_.Primitives().empty());
}

TEST_F(TrackOverlaysTest, DateLabelOutsideTheFrameIsNotPrinted) {
  Chart(6, 0, 10);
  const float h = static_cast<float>(std::fabs(surface_.TextHeight(QStringLiteral("x"))));
  struct Case {
    const char* name;
    float x;
    float y;
    bool printed;
  };
  const Case cases[] = {
      {"inside", 180, 0, true},
      {"left", values_.XMin - 0.01f, 0, false},
      {"near_bottom", 180, values_.YMin + h * 0.5f, false},
      {"near_top", 180, values_.YMax - h * 0.5f, false},
      {"right_start_inside", values_.XMax - 0.01f, 0, true},
      {"far_right", values_.XMax + 5, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run(chart::kMainMapMode, [&](chart::DrawingContext& d) { chart::DrawTrackDateLabel(d, c.x, c.y, "x"); });
    EXPECT_EQ(surface_.PrintedTexts().size(), c.printed ? 1 : 0);
  }
}

}  // namespace
