#include "core/observer_site.h"

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/number_text.h"
#include "core/typed_boxes.h"
#include "platform/prompts.h"

#include <cmath>

namespace core {

SiteFields SiteBoxes;
float SiteLatitude = 0;
float SiteLongitude = 0;
float SiteAltitude = 0;
float TimeZoneOffset = 0;

void ResetObserverSite() {
  SiteBoxes = SiteFields{};
  SiteLatitude = 0;
  SiteLongitude = 0;
  SiteAltitude = 0;
  TimeZoneOffset = 0;
}

namespace {

// An angle split into whole degrees, whole minutes and seconds in tenths, the
// seconds rounded to the tenth shown in the texts. A rounding that reaches
// 60 seconds or 60 minutes is carried into the unit above, so the texts never
// show 60.
struct SplitAngle {
  int degrees = 0;
  int minutes = 0;
  int tenths = 0;  // seconds x 10
};

SplitAngle Split(double magnitude) {
  SplitAngle a;
  a.degrees = static_cast<int>(std::floor(magnitude));
  const double t = (magnitude - a.degrees) * 60.0;
  a.minutes = static_cast<int>(std::floor(t));
  const double seconds = (t - a.minutes) * 60.0;
  a.tenths = static_cast<int>(std::lround(seconds * 10.0));
  if (a.tenths >= 600) {
    a.tenths -= 600;
    ++a.minutes;
  }
  if (a.minutes >= 60) {
    a.minutes -= 60;
    ++a.degrees;
  }
  return a;
}

// Seconds in the picture "00.0".
QString SecondsText(int tenths) { return Format(tenths / 10.0, u"00.0"); }

// The names and ranges of the six latitude and longitude boxes.
struct SiteBoxRange {
  const char* Name;
  double Lower;
  double Upper;
};
constexpr std::array<SiteBoxRange, 6> kAngleBoxRanges = {{{"Latitude (N) degrees", -90, 90},
                                                          {"Latitude (N) minutes", 0, 60},
                                                          {"Latitude (N) seconds", 0, 60},
                                                          {"Longitude (W) degrees", -360, 360},
                                                          {"Longitude (W) minutes", 0, 60},
                                                          {"Longitude (W) seconds", 0, 60}}};
constexpr double kLargestGmtOffset = 14;

// The number in a site box; an empty box reads 0.
std::optional<double> SiteBoxNumber(const QString& text) {
  if (text.trimmed().isEmpty()) return 0.0;
  return TypedNumber(text);
}

// "from -90 to +90", "from 0 to 60": the upper end signed when the lower is
// negative.
QString RangeText(double lower, double upper) {
  return QStringLiteral("from %1 to %2%3")
      .arg(GeneralNumberText(lower), lower < 0 ? QStringLiteral("+") : QString(), GeneralNumberText(upper));
}

// Reads the three boxes of an angle, checked by SiteBoxesRefusal: the signed
// decimal value, and whether it is negative.
void ReadAngle(int firstBox, double& value, bool& negative) {
  float d = ParseNumber(SiteBoxes.Text13[firstBox]);
  float m = ParseNumber(SiteBoxes.Text13[firstBox + 1]);
  float s = ParseNumber(SiteBoxes.Text13[firstBox + 2]);
  // A negative degrees value makes the angle negative. A degrees box whose
  // text begins with a minus sign does too, so that an angle within one
  // degree below zero written as "-00" keeps its sign when read back.
  negative = d < 0 || m < 0 || s < 0 || SiteBoxes.Text13[firstBox].trimmed().startsWith(QLatin1Char('-'));
  if (d != std::trunc(d)) {
    // Decimal degrees: minutes and seconds are ignored.
    m = 0;
    s = 0;
  }
  const double magnitude = std::fabs(m) / 60.0 + std::fabs(d) + std::fabs(s) / 3600.0;
  value = negative ? -magnitude : magnitude;
}

// Set while a refusal's message is open: a reading asked for meanwhile (a
// box losing the keyboard to the message) refuses quietly.
bool RefusalShown = false;

int Refuse(const SiteRefusal& refusal) {
  if (RefusalShown) return refusal.Box;
  RefusalShown = true;
  platform::prompts().Message(refusal.Message, QStringLiteral("Observing site"), platform::Buttons::Ok,
                              platform::Icon::Warning);
  RefusalShown = false;
  CallHook(Hooks().ToolboxWindow.FocusSiteBox, refusal.Box);
  return refusal.Box;
}

}  // namespace

QString GmtOffsetText(float offset) {
  // -0 is written as +0.
  const float value = offset == 0 ? 0.0f : offset;
  return (value < 0 ? QString() : QStringLiteral("+")) + GeneralNumberText(value);
}

void ShowStoredSite(const ChartState& state) {
  const auto column = [](const QString& text, qsizetype from, qsizetype width) {
    return ParseNumber(text.mid(from, width));
  };
  const QString& lat = state.LatitudeText;
  const QString& lon = state.LongitudeText;
  // The sign is read from the text: "-00" is south.
  const bool south = lat.left(3).trimmed().startsWith(QLatin1Char('-'));
  SiteBoxes.Text13[kLatitudeDegreesBox] =
      (south ? QStringLiteral("-") : QStringLiteral("+")) + Format(std::fabs(column(lat, 0, 3)), u"00");
  SiteBoxes.Text13[kLatitudeMinutesBox] = Format(column(lat, 3, 3), u"00");
  SiteBoxes.Text13[kLatitudeSecondsBox] = Format(column(lat, 6, 4), u"00.0");
  SiteBoxes.Text13[kLongitudeDegreesBox] = Format(column(lon, 0, 3), u"000");
  SiteBoxes.Text13[kLongitudeMinutesBox] = Format(column(lon, 3, 3), u"00");
  SiteBoxes.Text13[kLongitudeSecondsBox] = Format(column(lon, 6, 4), u"00.0");
}

std::optional<SiteRefusal> SiteBoxesRefusal(const SiteFields& boxes) {
  const std::optional<double> offset = SiteBoxNumber(boxes.GmtOffset);
  if (!offset || std::fabs(*offset) > kLargestGmtOffset) {
    return SiteRefusal{kGmtOffsetSiteBox, QStringLiteral("GMT offset must be a number of hours ") +
                                              RangeText(-kLargestGmtOffset, kLargestGmtOffset)};
  }
  std::array<double, 6> values{};
  for (int box = 0; box < 6; ++box) {
    const SiteBoxRange& range = kAngleBoxRanges[static_cast<std::size_t>(box)];
    const std::optional<double> value = SiteBoxNumber(boxes.Text13[static_cast<std::size_t>(box)]);
    if (!value || *value < range.Lower || *value > range.Upper) {
      return SiteRefusal{box, QLatin1String(range.Name) + QStringLiteral(" must be a number ") +
                                  RangeText(range.Lower, range.Upper)};
    }
    values[static_cast<std::size_t>(box)] = *value;
    if (box == kLatitudeSecondsBox) {
      // 90 degrees and some minutes is no latitude: the minutes (or seconds)
      // that take it past the pole refuse. Decimal degrees ignore them.
      const double d = values[kLatitudeDegreesBox];
      const bool whole = d == std::trunc(d);
      const double m = whole ? values[kLatitudeMinutesBox] : 0;
      const double sec = whole ? values[kLatitudeSecondsBox] : 0;
      if (std::fabs(d) + m / 60 + sec / 3600 > kAngleBoxRanges[kLatitudeDegreesBox].Upper) {
        return SiteRefusal{m != 0 ? kLatitudeMinutesBox : kLatitudeSecondsBox,
                           QStringLiteral("Latitude (N) must be ") + RangeText(-90, 90) + QStringLiteral(" degrees")};
      }
    }
  }
  return std::nullopt;
}

int ReadObserverLocation() {
  // Every box is checked before anything is stored.
  if (const std::optional<SiteRefusal> refusal = SiteBoxesRefusal(SiteBoxes)) return Refuse(*refusal);
  TimeZoneOffset = ParseNumber(SiteBoxes.GmtOffset);

  double latitude = 0;
  bool south = false;
  ReadAngle(kLatitudeDegreesBox, latitude, south);
  const SplitAngle lat = Split(std::fabs(latitude));
  SiteLatitude = static_cast<float>(latitude);
  const QString latDegrees = (south ? QStringLiteral("-") : QStringLiteral("+")) + Format(lat.degrees, u"00");
  CurrentChartState.LatitudeText =
      FixedText(latDegrees + Format(lat.minutes, u"000") + SecondsText(lat.tenths), kSiteTextWidth);
  LastDrawnChartState.LatitudeText = CurrentChartState.LatitudeText;
  SavedChartState.LatitudeText = CurrentChartState.LatitudeText;

  double longitude = 0;
  bool east = false;
  ReadAngle(kLongitudeDegreesBox, longitude, east);
  if (longitude < 0) {
    // An east longitude typed as negative becomes its westward equivalent.
    longitude += 360.0;
  }
  // Degrees of 360 with minutes or seconds on top would leave the longitude
  // outside 0..360 (and a negative one would give negative texts): bring it
  // back into range.
  if (longitude < 0) {
    longitude += 360.0;
  } else if (longitude > 360.0) {
    longitude -= 360.0;
  }
  const SplitAngle lon = Split(longitude);
  SiteLongitude = static_cast<float>(longitude);
  CurrentChartState.LongitudeText =
      FixedText(Format(lon.degrees, u"000") + Format(lon.minutes, u"000") + SecondsText(lon.tenths), kSiteTextWidth);
  LastDrawnChartState.LongitudeText = CurrentChartState.LongitudeText;
  SavedChartState.LongitudeText = CurrentChartState.LongitudeText;

  ShowStoredSite(CurrentChartState);

  SiteAltitude = ParseNumber(SiteBoxes.Altitude);
  return -1;
}

}  // namespace core
