/*
 * Samples the heights of the target, the Sun and the Moon at hourly instants and paints them as
 * curves over a background coloured hour by hour. ComputeStripRows makes the rows and sets
 * AltitudeStripOriginJD; DrawAltitudeStrip reads that origin to place the present line, so the
 * rows it gets must be the ones computed last. Painting runs from back to front: black, hour
 * boxes, curves, present line, captions.
 */
#include "timeplots/altitude_strip.h"

#include "astro/calendar.h"

namespace timeplots {

double AltitudeStripOriginJD = 0;

namespace {

// Samples fall this part of an hour past the whole hour, so that a sample's
// clock time never reads a minute early.
constexpr double kStripSampleNudgeHours = 0.0001;
constexpr int kHoursEachSide = 30;
constexpr float kDayAbove = -2;
constexpr float kTwilightAbove = -18;
constexpr float kMoonUpAbove = -2;
constexpr double kTop = 90;
constexpr double kCaptionY = 80;
constexpr int kCurveWidth = 3;

const platform::Colour kDay = platform::PackColour(0, 40, 80);
const platform::Colour kMoonUp = platform::PackColour(70, 70, 70);
const platform::Colour kTwilight = platform::PackColour(0, 20, 40);
const platform::Colour kBlack = platform::PackColour(0, 0, 0);
const platform::Colour kTargetColour = platform::PackColour(255, 0, 0);
const platform::Colour kSunColour = platform::PackColour(255, 255, 0);
const platform::Colour kMoonColour = platform::PackColour(150, 150, 150);
const platform::Colour kPresentColour = platform::PackColour(0, 255, 255);

}  // namespace

StripRows ComputeStripRows(const MapTimeParts& parts, float ra, float dec) {
  AltitudeStripOriginJD = astro::JulianDay(parts.Year, parts.Month, 0);
  const double date0h = astro::JulianDay(parts.Year, parts.Month, parts.Day);
  StripRows rows;
  // Sample 30 is the whole hour of the map time. For day 10 at UtHour 6 the samples run from x = 9
  // to x = 11.5, apart from the nudge.
  for (int k = 0; k < kStripSamples; ++k) {
    const double s = k - kHoursEachSide;
    const double jd = date0h + (s + parts.UtHour + kStripSampleNudgeHours) / 24;
    const HorizontalSample sample = ComputeHorizontalSample(jd, ra, dec);
    rows[static_cast<std::size_t>(k)] = StripRow{jd - AltitudeStripOriginJD, sample.Height, sample.SunHeight,
                                                 sample.MoonHeight};
  }
  return rows;
}

// Daylight wins over moonlight and moonlight over twilight: with the Sun at -10, a Moon at 20
// gives the moonlit colour and a Moon at -5 the twilight one.
platform::Colour StripBackground(float sunHeight, float moonHeight) {
  platform::Colour colour = kNoStripBox;
  if (sunHeight >= kTwilightAbove && moonHeight <= kMoonUpAbove) colour = kTwilight;
  if (sunHeight >= kDayAbove) {
    colour = kDay;
  } else if (moonHeight >= kMoonUpAbove) {
    colour = kMoonUp;
  }
  return colour;
}

void DrawAltitudeStrip(platform::DrawingSurface& surface, const StripRows& rows, double presentJD) {
  const double x1 = rows.front().X;
  const double x61 = rows.back().X;
  // The height is negative, so y grows upwards from the horizon at the bottom edge; heights below
  // 0 fall outside the picture.
  surface.Scale(x1, kTop, x61 - x1, -kTop);
  surface.FilledBox(x1, kTop, x61, 0, kBlack);
  // Each box reaches half an hour to both sides of its sample, so neighbours meet without a gap.
  const double half = (rows[1].X - rows[0].X) / 2;
  for (const StripRow& row : rows) {
    const platform::Colour colour = StripBackground(row.SunHeight, row.MoonHeight);
    if (colour != kNoStripBox) surface.FilledBox(row.X - half, 0, row.X + half, kTop, colour);
  }

  surface.SetDrawWidth(kCurveWidth);
  const auto curve = [&surface, &rows](float StripRow::*height, platform::Colour colour) {
    surface.PSet(rows[0].X, rows[0].*height, colour);
    for (std::size_t k = 1; k < rows.size(); ++k) {
      surface.Line(rows[k - 1].X, rows[k - 1].*height, rows[k].X, rows[k].*height, colour);
    }
  };
  curve(&StripRow::Height, kTargetColour);
  curve(&StripRow::SunHeight, kSunColour);
  curve(&StripRow::MoonHeight, kMoonColour);
  surface.SetDrawWidth(1);

  // More than about 30 hours from the map time this lies outside x1 .. x61, off the strip.
  const double present = presentJD - AltitudeStripOriginJD;
  surface.Line(present, -kTop, present, kTop, kPresentColour);

  surface.SetForeColor(kPresentColour);
  const QString caption = QString::fromLatin1(kStripCaption);
  surface.SetCurrentX(x61 - surface.TextWidth(caption));
  surface.SetCurrentY(kCaptionY);
  surface.Print(caption);
  surface.SetCurrentX(present);
  surface.SetCurrentY(kCaptionY);
  surface.Print(QStringLiteral(" Now"));
}

}  // namespace timeplots
