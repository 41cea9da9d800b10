// The horizontal ephemerides of the active object: ShowHorizontalEphemeris
// with its entry and exit common to every mode, and its list (mode 1) of the
// object's azimuth, height, parallactic angle, airmass and apparent magnitude
// with the heights of the Sun and the Moon, every half hour from 24 hours
// before to 24 hours after the map time, headed by the object's rise,
// transit and set and the sidereal time, and followed for a variable star by
// its next predicted minima. The custom point "[Custom]" has no magnitude: its
// magnitude column is blank.
//
// The lines are built here (model code); the report window shows them
// (the hook ShowReport).
#pragma once

#include "core/app_hooks.h"
#include "core/commands.h"
#include "timeplots/horizontal_sample.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace timeplots {

// What every mode of ShowHorizontalEphemeris starts from: the active object's
// J2000 place, and the map time (CurrentJulianDay, UT) that the plots mark as
// the present instant.
struct EphemerisRun {
  float TargetRA = 0;   // hours
  float TargetDec = 0;  // degrees
  double PresentJD = 0;
};

// The horizontal ephemerides in a mode: 1 the list in the report window, 2
// to 5 the altitude plots (altitude_plots.h), 7 the altitude strip under the
// all-sky view; every other mode draws nothing. While the program starts up nothing
// happens. Otherwise the run takes the active object's place, recomputes the
// sky time and the night for the map time, runs the mode, and on every path
// (also when a step fails) recomputes the sky time, the night events and the
// planet table for the map time again before it returns. A step that fails
// is skipped.
void ShowHorizontalEphemeris(core::EphemerisMode mode);

// The entry of every mode: the active object's place and the map time's sky
// time (ComputeNightInfo(0)).
EphemerisRun BeginEphemerisRun();

// The altitude strip (mode 7) on the map window's strip picture, for
// core::TargetRA and core::TargetDec; nothing without a map view.
void DrawMapStrip(const EphemerisRun& run);

// --- the list (mode 1) ---
// The report window's size, twips.
inline constexpr int kEphemerisListWidthTwips = 8815;
inline constexpr int kEphemerisListHeightTwips = 6885;
// Rows of the list: every half hour from -24 to +24 hours.
inline constexpr int kEphemerisRowCount = 97;
// Characters of a row before its magnitude column or event word.
inline constexpr int kEphemerisRowWidth = 74;
// A rise, transit or set that does not happen.
inline constexpr char kNoEventText[] = "**NO**  ";

// The report of the active object for the map time and site: its caption,
// size and lines. The sky time of the map time must be computed (the entry
// does it).
core::ReportRequest HorizontalEphemerisReport(const EphemerisRun& run);
QStringList HorizontalEphemerisLines(const EphemerisRun& run);

// The row of the instant jd (UT) with its sample: local date and time,
// weekday, azimuth, height, parallactic angle, airmass (" (Hz)" below the
// horizon) and the heights of the Sun and the Moon; kEphemerisRowWidth
// characters.
QString HorizontalRowText(double jd, const HorizontalSample& sample);

// The magnitude column of a row: "  (-) " without a catalogue magnitude (79
// or more) or below the horizon, "  (?) " up to 1 degree of height, else the
// magnitude plus 0.15 airmass in "#0.00", 5 characters.
QString ApparentMagnitudeText(float magnitude, const HorizontalSample& sample);

// A local event time of the list's line 4 from RiseSetTime's universal hours:
// kNoEventText for 999, else "21h40m " as hours "#0", "h", minutes "#0", "m "
// (a zero hour or minute reads "0", as the night report writes it: "0h5m ");
// minutes that round to 60 carry into the hour.
QString ListEventTime(float universalHours, float timeZoneOffset);

// The light elements of a variable star as its notes give them:
// <epoch>"jd\"<period>"day\"[<secondary>"%"]. nullopt without "jd\" or
// "day\".
struct LightElements {
  double Epoch = 0;      // Julian day of a main minimum
  double Period = 0;     // days
  double Secondary = 0;  // the secondary event, percent of the period after the main one; 0 none
};
std::optional<LightElements> ReadLightElements(const QString& notes);

// Registers the hook ShowHorizontalEphemeris.
void RegisterTimePlotHooks();

}  // namespace timeplots
