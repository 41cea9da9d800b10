// The observing site: the observer's position and time zone, used by every
// computation that depends on where and when the sky is seen. Its master copy
// is the group of site boxes of the toolbox; the toolbox keeps their texts in
// SiteBoxes, and ReadObserverLocation validates them, stores the numbers and
// writes the boxes back in a normalised form.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace core {

// Indexes of the six latitude and longitude boxes (the toolbox's Text13 array).
inline constexpr int kLatitudeDegreesBox = 0;
inline constexpr int kLatitudeMinutesBox = 1;
inline constexpr int kLatitudeSecondsBox = 2;
inline constexpr int kLongitudeDegreesBox = 3;
inline constexpr int kLongitudeMinutesBox = 4;
inline constexpr int kLongitudeSecondsBox = 5;

// The GMT offset box in the numbering of the site boxes' checks: after the
// six latitude and longitude boxes.
inline constexpr int kGmtOffsetSiteBox = 6;

// The texts of the toolbox's site boxes.
struct SiteFields {
  QString GmtOffset = QStringLiteral("+0");  // "GMT offset", hours
  // Latitude degrees, minutes, seconds ("Latitude (N)"), then longitude west
  // degrees, minutes, seconds ("Longitude (W)").
  std::array<QString, 6> Text13;
  QString Altitude;                          // "Altitude (m)"
};

extern SiteFields SiteBoxes;

extern float SiteLatitude;    // degrees, north positive
extern float SiteLongitude;   // degrees westward from Greenwich, 0 to 360
extern float SiteAltitude;    // metres above sea level
extern float TimeZoneOffset;  // hours: local time = universal time + offset

// Puts the site variables and boxes back to their start values (all 0, the
// boxes empty and the offset box "+0").
void ResetObserverSite();

struct ChartState;

// Writes the six latitude and longitude boxes from the stored texts of the
// site (LatitudeText and LongitudeText of `state`, by their columns): the
// latitude as "+40", "25", "00.0", the longitude as "003", "42", "00.0". The
// boxes always show this form, whether filled from the settings or rewritten
// after a reading.
void ShowStoredSite(const ChartState& state);

// The GMT offset box's text of an offset: signed, with its fraction kept
// ("+2", "-5", "+0", "+5.5"), so that a half-hour zone reads back the same.
QString GmtOffsetText(float offset);

// A site box that refuses its text: the box (0..5 the latitude and longitude
// boxes, kGmtOffsetSiteBox) and the message that names it and its range.
struct SiteRefusal {
  int Box = 0;
  QString Message;
};

// The first site box whose text is not a number in its range, in the order
// GMT offset (hours, -14 to +14), latitude degrees (-90 to +90), minutes and
// seconds (0 to 60), longitude degrees (-360 to +360, west positive; a
// negative one is east), minutes and seconds; a latitude whose minutes or
// seconds take it past 90 degrees refuses them. An empty box reads 0. None
// when every box may be read.
std::optional<SiteRefusal> SiteBoxesRefusal(const SiteFields& boxes);

// Reads the site boxes into the site variables, as the toolbox's site boxes,
// the night information, the horizon editor, the list viewer's chart and the
// exit question do. Returns -1 when every box was valid; otherwise the index
// of the first invalid box, after its message (title "Observing site") and
// after the toolbox has been asked to show the box; nothing is stored then.
// A reading asked for while that message is open refuses without a second
// one.
int ReadObserverLocation();

}  // namespace core
