// The altitude strip under the all-sky view: its 61 hourly samples, its
// time origin, its background, its curves and the present-time line with the
// caption.
#include "timeplots_fixture.h"

#include "astro/calendar.h"
#include "platform/recording_surface.h"
#include "timeplots/altitude_strip.h"
#include "timeplots/horizontal_ephemeris.h"

#include <cmath>

namespace {

using platform::PackColour;
using platform::PrimitiveKind;
using timeplots::StripRows;

constexpr double kMinute = 1.0 / 1440;

class AltitudeStripTest : public timeplotstest::TimePlotsTest {
 protected:
  void SetUp() override {
    TimePlotsTest::SetUp();
    core::SiteLatitude = 40;
    core::SiteLongitude = 4;
    core::TimeZoneOffset = 1;
  }
};

// For 21:40 local the samples run every hour from 15:00 local the day before
// to 03:00 local two days later; the origin is 0h UT of day 0 of the month,
// and the present-time line stands 40 minutes right of the 21:00 sample.
TEST_F(AltitudeStripTest, SamplesRunSixtyHoursAroundTheMapTime) {
  const timeplots::MapTimeParts parts = timeplots::MapTimePartsOf(QStringLiteral("2024-03-15 21:40:00"), 1);
  const StripRows rows = timeplots::ComputeStripRows(parts, 0.7f, 41.3f);
  EXPECT_EQ(timeplots::AltitudeStripOriginJD, astro::JulianDay(2024, 3, 0));
  const double localOrigin = timeplots::AltitudeStripOriginJD + 1.0 / 24;
  const double firstLocal = astro::JulianDay(2024, 3, 14) + 15.0 / 24;
  const double lastLocal = astro::JulianDay(2024, 3, 17) + 3.0 / 24;
  EXPECT_NEAR(rows.front().X + localOrigin, firstLocal, 0.01 * kMinute);
  EXPECT_NEAR(rows.back().X + localOrigin, lastLocal, 0.01 * kMinute);
  for (std::size_t k = 1; k < rows.size(); ++k) EXPECT_NEAR(rows[k].X - rows[k - 1].X, 1.0 / 24, 1e-9);
  const double present = astro::JulianDay(2024, 3, 15) + (21 + 40.0 / 60 - 1) / 24;
  EXPECT_NEAR(present - timeplots::AltitudeStripOriginJD - rows[30].X, 40 * kMinute, 0.01 * kMinute);
  // Each row is the sample of its instant.
  const timeplots::HorizontalSample sample =
      timeplots::ComputeHorizontalSample(rows[7].X + timeplots::AltitudeStripOriginJD, 0.7f, 41.3f);
  EXPECT_EQ(rows[7].Height, sample.Height);
  EXPECT_EQ(rows[7].SunHeight, sample.SunHeight);
}

// The background of an hour by the Sun's and the Moon's heights.
TEST(AltitudeStripBackgroundTest, DayMoonlightTwilightAndNight) {
  struct Case {
    float Sun;
    float Moon;
    platform::Colour Box;
  };
  const Case cases[] = {
      {10, -30, PackColour(0, 40, 80)},  {-2, 20, PackColour(0, 40, 80)},   {-2.01f, -2, PackColour(70, 70, 70)},
      {-30, 5, PackColour(70, 70, 70)},  {-10, -2.01f, PackColour(0, 20, 40)}, {-18, -5, PackColour(0, 20, 40)},
      {-18.01f, -5, timeplots::kNoStripBox},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(timeplots::StripBackground(c.Sun, c.Moon), c.Box) << c.Sun << " " << c.Moon;
  }
}

StripRows SyntheticRows(float height, float sun, float moon) {
  StripRows rows;
  for (int k = 0; k < timeplots::kStripSamples; ++k) {
    rows[static_cast<std::size_t>(k)] = timeplots::StripRow{100 + k / 24.0, height, sun, moon};
  }
  return rows;
}

// Midnight sun: every box is the day's colour. A target always below the
// horizon: its curve stays below the strip's foot, the Sun's shows. The
// caption ends at the right edge at any width; " Now" starts at the line.
TEST_F(AltitudeStripTest, DrawingOfTheStrip) {
  for (int width : {300, 800, 1900}) {
    SCOPED_TRACE(width);
    platform::RecordingSurface strip(width, 90);
    const StripRows rows = SyntheticRows(-20, 5, -40);
    timeplots::AltitudeStripOriginJD = 2460000;
    const double present = 2460000 + 101.25;
    timeplots::DrawAltitudeStrip(strip, rows, present);

    const auto boxes = strip.OfKind(PrimitiveKind::FilledBox);
    ASSERT_EQ(boxes.size(), 1u + timeplots::kStripSamples);
    EXPECT_EQ(boxes[0].Ink, PackColour(0, 0, 0));
    for (std::size_t k = 1; k < boxes.size(); ++k) EXPECT_EQ(boxes[k].Ink, PackColour(0, 40, 80)) << k;

    int redAbove = 0;
    int yellow = 0;
    for (const auto& line : strip.OfKind(PrimitiveKind::Line)) {
      if (line.Ink == PackColour(255, 0, 0) && (line.Y1 > 0 || line.Y2 > 0)) ++redAbove;
      if (line.Ink == PackColour(255, 255, 0)) {
        ++yellow;
        EXPECT_EQ(line.State.DrawWidth, 3);
      }
    }
    EXPECT_EQ(redAbove, 0);
    EXPECT_EQ(yellow, timeplots::kStripSamples - 1);
    EXPECT_EQ(strip.DrawWidth(), 1);

    const auto* now = strip.Last(PrimitiveKind::Line);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->Ink, PackColour(0, 255, 255));
    EXPECT_DOUBLE_EQ(now->X1, 101.25);
    EXPECT_DOUBLE_EQ(now->Y1, -90);
    EXPECT_DOUBLE_EQ(now->Y2, 90);

    const auto texts = strip.OfKind(PrimitiveKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, QString::fromLatin1(timeplots::kStripCaption));
    EXPECT_NEAR(texts[0].X1 + strip.TextWidth(texts[0].Text), rows.back().X, 1e-9);
    EXPECT_DOUBLE_EQ(texts[0].Y1, 80);
    EXPECT_EQ(texts[1].Text, QStringLiteral(" Now"));
    EXPECT_DOUBLE_EQ(texts[1].X1, 101.25);
    EXPECT_EQ(texts[1].Ink, PackColour(0, 255, 255));
  }
}

}  // namespace
