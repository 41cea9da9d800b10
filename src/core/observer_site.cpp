#include "core/observer_site.h"

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/number_text.h"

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

// One angle read from its three boxes: degrees, minutes, seconds.
struct AngleBoxes {
  int firstBox;
  float degreesLimit;
  // Whether minutes and seconds may take the angle past the degrees limit.
  bool limitWhole;
};

// Reads and checks the three boxes of an angle. On success sets the signed
// decimal value and returns -1; otherwise returns the index of the first
// invalid box.
int ReadAngle(const AngleBoxes& boxes, double& value, bool& negative) {
  std::array<float, 3> parts{};
  const std::array<float, 3> lower = {-boxes.degreesLimit, 0, 0};
  const std::array<float, 3> upper = {boxes.degreesLimit, 60, 60};
  for (int i = 0; i < 3; ++i) {
    QString& text = SiteBoxes.Text13[boxes.firstBox + i];
    parts[i] = ParseNumber(text);
    if (!std::isfinite(parts[i]) || parts[i] > upper[i] || parts[i] < lower[i]) {
      return boxes.firstBox + i;
    }
  }
  float d = parts[0];
  float m = parts[1];
  float s = parts[2];
  // A negative degrees value makes the angle negative. A degrees box whose
  // text begins with a minus sign does too, so that an angle within one
  // degree below zero written as "-00" keeps its sign when read back.
  negative = d < 0 || m < 0 || s < 0 || SiteBoxes.Text13[boxes.firstBox].trimmed().startsWith(QLatin1Char('-'));
  if (d != std::trunc(d)) {
    // Decimal degrees: minutes and seconds are ignored.
    m = 0;
    s = 0;
  }
  const double magnitude = std::fabs(m) / 60.0 + std::fabs(d) + std::fabs(s) / 3600.0;
  if (boxes.limitWhole && magnitude > boxes.degreesLimit) {
    // 90 degrees and some minutes is no latitude: the minutes (or seconds)
    // that take it past the pole are the invalid box.
    return boxes.firstBox + (m != 0 ? 1 : 2);
  }
  value = negative ? -magnitude : magnitude;
  return -1;
}

int Fail(int box) {
  CallHook(Hooks().ToolboxWindow.FocusSiteBox, box);
  return box;
}

}  // namespace

int ReadObserverLocation() {
  TimeZoneOffset = ParseNumber(SiteBoxes.GmtOffset);

  double latitude = 0;
  bool south = false;
  int invalid = ReadAngle({kLatitudeDegreesBox, 90, true}, latitude, south);
  if (invalid >= 0) {
    return Fail(invalid);
  }
  const SplitAngle lat = Split(std::fabs(latitude));
  SiteLatitude = static_cast<float>(latitude);
  const QString latDegrees = (south ? QStringLiteral("-") : QStringLiteral("+")) + Format(lat.degrees, u"00");
  CurrentChartState.LatitudeText =
      FixedText(latDegrees + Format(lat.minutes, u"000") + SecondsText(lat.tenths), kSiteTextWidth);
  SiteBoxes.Text13[kLatitudeDegreesBox] = latDegrees;
  SiteBoxes.Text13[kLatitudeMinutesBox] = Format(lat.minutes, u"00");
  SiteBoxes.Text13[kLatitudeSecondsBox] = SecondsText(lat.tenths);
  LastDrawnChartState.LatitudeText = CurrentChartState.LatitudeText;
  SavedChartState.LatitudeText = CurrentChartState.LatitudeText;

  double longitude = 0;
  bool east = false;
  invalid = ReadAngle({kLongitudeDegreesBox, 360, false}, longitude, east);
  if (invalid >= 0) {
    return Fail(invalid);
  }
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
  SiteBoxes.Text13[kLongitudeDegreesBox] = Format(lon.degrees, u"000");
  SiteBoxes.Text13[kLongitudeMinutesBox] = Format(lon.minutes, u"00");
  SiteBoxes.Text13[kLongitudeSecondsBox] = SecondsText(lon.tenths);
  LastDrawnChartState.LongitudeText = CurrentChartState.LongitudeText;
  SavedChartState.LongitudeText = CurrentChartState.LongitudeText;

  SiteAltitude = ParseNumber(SiteBoxes.Altitude);
  return -1;
}

}  // namespace core
