// The Moon from Meeus's truncated lunar theory (Astronomical Algorithms): the
// 60 main periodic terms of longitude and distance and the 60 of latitude,
// read from EPHEM/MOON.BIN, with the mean elements and the additive terms in
// A1, A2, A3 and L' fixed here.
//
// The file: no header, little-endian doubles. Bytes 1 .. 2880 hold 60
// records of 6 doubles (multipliers of D, M, M', F; sine coefficient of
// longitude in 0.000001 degree; cosine coefficient of distance in 0.001 km),
// bytes 2881 .. 5280 60 records of 5 doubles (the four multipliers; sine
// coefficient of latitude in 0.000001 degree). Nothing after byte 5280 is
// read.
//
// No correction between universal and dynamical time is applied: a Julian
// day serves as both.
#pragma once

#include "astro/body_records.h"
#include "astro/series_file.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <array>
#include <memory>

namespace astro {

inline constexpr char kMoonFileName[] = "MOON.BIN";

// The two term tables, checked and kept in memory.
struct MoonTerms {
  static constexpr int kTermCount = 60;
  static constexpr int kLongitudeRecordBytes = 48;
  static constexpr int kLatitudeRecordBytes = 40;
  static constexpr int kFileBytes = kTermCount * (kLongitudeRecordBytes + kLatitudeRecordBytes);

  struct Term {
    double D = 0;  // multipliers of the mean elongation, the Sun's mean anomaly,
    double M = 0;  // the Moon's mean anomaly and the argument of latitude
    double MPrime = 0;
    double F = 0;
    double Sine = 0;    // longitude (block 1) or latitude (block 2), 0.000001 degree
    double Cosine = 0;  // distance, 0.001 km (block 1 only)
  };
  std::array<Term, kTermCount> LongitudeDistance;
  std::array<Term, kTermCount> Latitude;

  // The tables of the file's bytes; null when the file is shorter than 5280
  // bytes.
  static std::shared_ptr<const MoonTerms> Parse(const QByteArray& bytes);
};

// The Moon's geocentric place referred to the mean ecliptic and equinox of
// the date.
struct MoonGeocentricPlace {
  double Longitude = 0;     // degrees
  double Latitude = 0;      // degrees
  double Distance = 0;      // km, centre to centre
  double Parallax = 0;      // equatorial horizontal parallax, degrees
  double SemiDiameter = 0;  // geocentric semidiameter, arc seconds
};

// The Moon's geocentric place at jd from the terms.
// Tested 1800 to 2200 (MoonOnPipelineData.AgreesWithPymeeusAndPyEphem):
// within 20" and 20 km of PyEphem's independent lunar theory; within 2" of
// pymeeus, which sums the same terms, from 1900 to 2100 and 6" over the whole
// span, the distance within 1 km. Meeus's example 47.a within 1e-5 degree in
// longitude and 0.1 km (MoonOnPipelineData.MeeusExample47a).
MoonGeocentricPlace MoonGeocentric(const MoonTerms& terms, double jd);

// The same from the term file of the root folder; place is written only when
// the status is Ok.
SeriesFileStatus MoonGeocentric(double jd, MoonGeocentricPlace& place);

// The mode of `MoonEphemeris` that computes the place only.
inline constexpr int16_t kMoonPlaceOnly = 1;

// Standard altitude of the Moon's rising and setting for its topocentric
// place, degrees: the upper limb on the horizon (34' of refraction, 16' of
// semidiameter); the parallax is already in the place.
inline constexpr float kMoonTopocentricRiseAltitude = -0.8333f;

// The Moon at the instant jd for the observing site (SiteLatitude,
// SiteLongitude, SiteAltitude, TimeZoneOffset) at the sidereal time of that
// instant.
//
// ra and dec receive the topocentric apparent place (nutation in longitude,
// true obliquity, the site's parallax) precessed to the equinox J2000.0, in
// hours and degrees. With mode kMoonPlaceOnly nothing else is touched. Any
// other mode also writes the record's Name ("Moon"), RA, Dec, the geocentric
// place of the mean equinox of date (TailRA, TailDec), SemiDiameter (arc
// minutes), EarthDistance (km), SunDistance (the Sun's distance, km),
// Elongation, PhaseAngle, the illuminated fraction (Magnitude) and the
// position angle of the bright limb (LimbAngle, BrightLimbAngle); the other
// fields keep their values.
//
// report is filled only when given, in the full mode: the text of the Moon's
// report, with the rise, transit and set hours (universal time) of the
// topocentric place of date on the local calendar date of jd; a user command
// shows it. Nothing is written unless the status is Ok; the full mode needs
// the VSOP87 series for the Sun as well. The nutation terms come from the
// resource file; when it cannot be read the place is computed without
// nutation (an error of at most about 20").
//
// The place is as accurate as MoonGeocentric's, with the site's parallax
// added (TopocentricRaDec).
// Meeus's example 48.a: elongation and phase angle within 0.01 degree,
// illuminated fraction within 0.0002, bright limb within 0.1 degree
// (MoonEphemerisOnPipelineData.MeeusExample48a).
SeriesFileStatus MoonEphemeris(double jd, int16_t mode, double& ra, double& dec, BodyPosition& body,
                               QString* report = nullptr);

}  // namespace astro
