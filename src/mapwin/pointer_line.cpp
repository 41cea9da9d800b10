/*
 * Builds the text that describes a sky point and shows it as the map's caption or as a pointer
 * label. puntero reads the toolbox into a PointerOptions, PointerLineText joins the chosen pieces
 * in a fixed order, and LabelMode decides both the separators and where the text goes. The J2000
 * position feeds the equatorial, constellation, atlas, galactic and ecliptic pieces, while a copy
 * precessed to the map's date feeds the horizontal coordinates and the event times. Time, site and
 * field are read from shared state, which must be current before the call.
 */
#include "mapwin/pointer_line.h"

#include "astro/angles.h"
#include "astro/precession.h"
#include "astro/rise_set.h"
#include "astro/sky_coordinates.h"
#include "astro/sky_time.h"
#include "catalog/atlas_charts.h"
#include "catalog/catalogue_files.h"
#include "catalog/constellation_names.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_view.h"

#include <cmath>

namespace mapwin {

namespace {

const QString kProductName = QStringLiteral("Orvantix ");
const QString kDegree = QStringLiteral("\u00BA");
const QString kNoEvent = QStringLiteral("NO");
// Sidereal hours that pass in one hour of UT: 12 hours of UT make about 12.0329 sidereal hours.
constexpr double kSiderealRate = 1.002737908;

// The pieces of the rise, transit and set, local times or "NO".
struct EventTimes {
  // Starting at the sentinel makes EventText show "NO" for an event that was never filled in.
  float Rise = astro::kRiseSetTimeNever;
  float Transit = astro::kRiseSetTimeNever;
  float Set = astro::kRiseSetTimeNever;
};

QString EventText(float hours, int style) {
  return hours >= astro::kRiseSetTimeNever ? kNoEvent : core::FormatSexagesimal(hours, style);
}

// Mode 2 asks for the rise, 0 for the transit and 1 for the set. The sentinel is tested before the
// zone offset is added, since a negative offset would bring it below the limit and EventText would
// show it as a time. An event at 23.5 with an offset of 2 gives 25.5, which folds to 1.5.
float LocalEventTime(int mode, double ra, double dec) {
  float h0 = 0;
  float result = astro::RiseSetTime(mode, static_cast<float>(astro::SiderealTimeAt0h), ra, dec, core::SiteLatitude,
                                    core::SiteLongitude, h0);
  if (result >= astro::kRiseSetTimeNever) {
    return astro::kRiseSetTimeNever;
  }
  result += core::TimeZoneOffset;
  return astro::NormalizeAngle(result, 2);
}

QString FieldText(float field) {
  // The limits themselves fall to the finer format: 100 shows one decimal and 10 shows two.
  if (field > 100) {
    return core::Format(field, u" ##0");
  }
  if (field > 10) {
    return core::Format(field, u" #0.0");
  }
  return core::Format(field, u" 0.00");
}

// Constellation text: the name in capitals, its first blank a point.
QString ConstellationText(float nar, float ndec) {
  const QString abbreviation = astro::FindConstellation(nar, ndec, astro::ConstellationLimits);
  const int k = catalog::ConstellationIndex(abbreviation);
  QString text = abbreviation;
  // An index out of range or an empty name leaves the abbreviation as the text.
  if (k >= 1 && k <= catalog::kConstellationNameCount && !catalog::ConstellationName(k).isEmpty()) {
    text = catalog::ConstellationName(k).toUpper();
  }
  const qsizetype blank = text.indexOf(u' ');
  if (blank >= 0) {
    text[blank] = u'.';
  }
  return text;
}

// Azimuth (counted from the south through the west, -180..180) and altitude
// of the position at the map time.
void HorizontalCoordinates(float nar, float ndec, float& azimuth, float& altitude) {
  // Sidereal time runs at the sidereal rate from 0 h UT; the site's longitude
  // is an angle, subtracted after the product.
  float t = static_cast<float>((astro::LocalClockHours - core::TimeZoneOffset) * kSiderealRate +
                               astro::SiderealTimeAt0h - core::SiteLongitude / 15.0);
  astro::NormalizeAngle(t, 2);
  // The hour angle in degrees: a sidereal time of 2 h and a right ascension of 23 h give -315,
  // which folds to 45, west of the meridian.
  float h = (t - nar) * 15;
  astro::NormalizeAngle(h, 1);
  const double lat = core::SiteLatitude;
  azimuth = astro::ArcTan2Deg(astro::SinD(h), astro::CosD(h) * astro::SinD(lat) - astro::CosD(lat) * astro::TanD(ndec));
  astro::NormalizeAngle(azimuth, 1);
  // Western azimuths stay positive and eastern ones turn negative: 270 becomes -90.
  if (azimuth > 180) {
    azimuth -= 360;
  }
  const double s = astro::SinD(lat) * astro::SinD(ndec) + astro::CosD(ndec) * astro::CosD(lat) * astro::CosD(h);
  // Rounding can carry the sine slightly past 1 near the zenith, where asin would return NaN
  // without the clamp.
  altitude = static_cast<float>(std::asin(std::clamp(s, -1.0, 1.0)) * astro::kRadiansToDegrees);
}

// A coordinate shown with one decimal: a value that rounds to zero is shown
// as 0.0, never as -0.0 (a point on the horizon or the equator whose
// computation left a trace below zero).
float Shown(float value) { return std::fabs(value) < 0.05f ? 0.0f : value; }

QString LongitudeLatitude(const QString& head, float lon, float lat) {
  // Only the latitude has a signed format, so -0.02 is set to zero here and takes the "+" pattern.
  lat = Shown(lat);
  return head + core::FormatFixedWidth(lon, 6, core::kAlignRight, u"###0.0") + kDegree + QStringLiteral(",") +
         core::Format(lat, u"+##0.0;-##0.0") + kDegree + QStringLiteral("]");
}

// An option counts as selected at any nonzero value, while the check boxes in
// ToolboxPointerOptions count only at 1.
bool OptionSelected(const QString& control) { return core::ToolboxControls().Value(control) != 0; }

}  // namespace

PointerOptions ToolboxPointerOptions() {
  const core::ToolboxControlStore& c = core::ToolboxControls();
  auto ticked = [&](int index) { return c.Value(core::ControlName(QStringLiteral("Check9"), index)) == 1; };
  PointerOptions o;
  o.FieldAndLimit = ticked(0);
  o.Equatorial = ticked(1);
  o.Constellation = ticked(2);
  o.AtlasCharts = ticked(3);
  o.Horizontal = ticked(4);
  o.Galactic = ticked(5);
  o.Ecliptic = ticked(6);
  o.RiseTransitSet = ticked(7);
  // Full screen forces the label, because SetMapFullScreen makes the window frameless and leaves
  // no title bar for a caption.
  o.LabelMode = ticked(8) || c.Value(core::kFullScreenCheck) == 1;
  if (OptionSelected(QStringLiteral("Option11(2)"))) {
    o.Style = PointerOptions::EquatorialStyle::Decimal;
  } else if (OptionSelected(QStringLiteral("Option11(0)"))) {
    o.Style = PointerOptions::EquatorialStyle::Seconds;
  }
  return o;
}

QString PointerLineText(float nar, float ndec, const PointerOptions& o) {
  const core::ChartState& s = core::CurrentChartState;
  const QString sep = o.LabelMode ? QStringLiteral("\r\n") : QString();
  QString text = kProductName;
  if (o.FieldAndLimit) {
    text += QStringLiteral("[") + FieldText(s.FieldOfView) + kDegree + QStringLiteral(",LM=") +
            core::Format(s.StarLimitUsed, u"#0.0") + QStringLiteral("] ") + sep;
  }
  if (o.Equatorial) {
    if (o.Style == PointerOptions::EquatorialStyle::Decimal) {
      text += QStringLiteral(" [Eq:") + core::Format(nar, u"#0.000000") + QStringLiteral(",") +
              core::Format(ndec, u"+#0.00000;-#0.00000;") + QStringLiteral("]");
    } else {
      // The declination takes the style one above the right ascension's, so 60 pairs with 61 and
      // 50 with 51.
      const int style = o.Style == PointerOptions::EquatorialStyle::Seconds ? 60 : 50;
      text += QStringLiteral(" [Eq:") + core::FormatSexagesimal(nar, style) + QStringLiteral(",") +
              core::FormatSexagesimal(ndec, style + 1) + QStringLiteral("]");
    }
  }
  const QString constellation = ConstellationText(nar, ndec);
  if (o.Constellation) {
    text += QStringLiteral(" [") + constellation + QStringLiteral("]") + sep;
  }
  if (o.AtlasCharts) {
    text += QStringLiteral(" [") + catalog::AtlasChartText(nar, ndec) + QStringLiteral("]") + sep;
  }
  // The horizontal place and the events meet the sidereal time of date: the
  // chart's J2000 place is referred to the equinox of date first.
  double raOfDate = nar;
  double decOfDate = ndec;
  // Changes the copies in place; nar and ndec stay at J2000 for the galactic and ecliptic pieces
  // below.
  astro::PrecessJ2000ToDate(astro::MapJulianDay(), raOfDate, decOfDate);
  float azimuth = 0;
  float altitude = 0;
  HorizontalCoordinates(static_cast<float>(raOfDate), static_cast<float>(decOfDate), azimuth, altitude);
  azimuth = Shown(azimuth);
  altitude = Shown(altitude);
  if (o.Horizontal) {
    text += QStringLiteral(" [Hz:") + core::FormatFixedWidth(azimuth, 6, core::kAlignRight, u"###0.0") + kDegree +
            QStringLiteral(",") + core::FormatFixedWidth(altitude, 5, core::kAlignRight, u"##0.0") + kDegree +
            QStringLiteral("]") + sep;
  }
  if (o.Galactic) {
    float b = 0;
    float l = 0;
    // The latitude comes out first and the longitude second, while LongitudeLatitude takes the
    // longitude first. Both are floats, so a swap would compile unnoticed; the ecliptic call has
    // the same order.
    astro::EquatorialToGalactic(nar, ndec, b, l);
    text += LongitudeLatitude(QStringLiteral(" [Ga:"), l, b) + sep;
  }
  if (o.Ecliptic) {
    float lat = 0;
    float lon = 0;
    astro::EquatorialToEcliptic(nar, ndec, lat, lon);
    text += LongitudeLatitude(QStringLiteral(" [Ec:"), lon, lat) + sep;
  }
  if (o.RiseTransitSet) {
    EventTimes times;
    times.Rise = LocalEventTime(2, raOfDate, decOfDate);
    times.Transit = LocalEventTime(0, raOfDate, decOfDate);
    times.Set = LocalEventTime(1, raOfDate, decOfDate);
    if (o.LabelMode) {
      text += QStringLiteral("[Rise:") + EventText(times.Rise, 21) + QStringLiteral("]") + sep +
              QStringLiteral("[Tr:") + EventText(times.Transit, 21) + QStringLiteral("]") + sep +
              QStringLiteral("[Set:") + EventText(times.Set, 21) + QStringLiteral("]");
    } else {
      text += QStringLiteral("[Rise=") + EventText(times.Rise, 22) + QStringLiteral("/Tr=") +
              EventText(times.Transit, 22) + QStringLiteral("/Set=") + EventText(times.Set, 22) +
              QStringLiteral("]");
    }
  }
  return text;
}

void puntero(float nar, float ndec) {
  const PointerOptions options = ToolboxPointerOptions();
  const QString text = PointerLineText(nar, ndec, options);
  MapView* view = CurrentMapView();
  if (view == nullptr) {
    return;
  }
  if (options.LabelMode) {
    view->ShowPointerLabel(text);
  } else {
    view->SetCaption(core::StripBlanks(text));
  }
}

}  // namespace mapwin
