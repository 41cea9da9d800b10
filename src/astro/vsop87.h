// The planetary theory VSOP87 (heliocentric spherical variables referred to
// the ecliptic and equinox of the date) read from the series file
// EPHEM/VSOP87.BIN, and the geometric geocentric place of the Sun derived
// from the Earth's series.
//
// The file: a directory of 144 little-endian 32-bit 1-based byte positions
// Start[e], e = 18 body + 6 coordinate + power (body 0 the Earth, 1 Mercury ..
// 7 Neptune; coordinate 0 L, 1 B, 2 R; power of tau 0 .. 5), then the term
// records of every series one after the other, 24 bytes each: amplitude A,
// phase B and frequency C as doubles. Series e ends where series e + 1 begins
// and the last one at the end of the file; an empty series has
// Start[e] = Start[e + 1]. Each series sums A cos(B + C tau), tau in
// thousands of Julian years from J2000.0.
//
// No correction between universal and dynamical time is applied anywhere: a
// Julian day serves as both.
#pragma once

#include "astro/body_records.h"
#include "astro/series_file.h"

#include <QByteArray>
#include <array>
#include <memory>
#include <vector>

namespace astro {

inline constexpr char kVsop87FileName[] = "VSOP87.BIN";

// Which terms a sum takes. The light time of a planet (the first of its two
// passes) needs the distance to far less than the theory's precision: its
// pass sums only the terms of amplitude 1e-7 (radians or AU) and above, about
// a sixth of them. Within a thousand years of J2000.0 the terms left out add
// up to less than 1e-4 in every coordinate of every body, which changes the
// light time by less than 0.06 s and a planet's place by less than 0.001".
enum class Vsop87Terms { All, LightTime };

// The series of the file, checked and kept in memory.
class Vsop87Series {
 public:
  static constexpr int kSeriesCount = 144;
  static constexpr int kDirectoryBytes = 4 * kSeriesCount;
  static constexpr int kTermBytes = 24;

  struct Term {
    double A = 0;
    double B = 0;
    double C = 0;
  };

  // The series of the file's bytes; null when the file is too short for the
  // directory or a series would begin inside the directory, run backwards or
  // pass the end of the file. The number of terms of a series is the
  // distance to its end divided by 24, rounded to the nearest whole number,
  // so the last series may end one byte before the file does.
  static std::shared_ptr<const Vsop87Series> Parse(const QByteArray& bytes);

  // Directory entry number of a series.
  static constexpr int Entry(int body, int coordinate, int power) { return 18 * body + 6 * coordinate + power; }

  // Number of terms of a series, and term n (0-based) of it.
  int TermCount(int entry) const { return counts_[entry]; }
  Term TermAt(int entry, int n) const { return terms_[offsets_[entry] + static_cast<std::size_t>(n)]; }

  // The terms of a series one after the other: every term, or only the
  // terms of the light-time pass (see Vsop87Terms).
  const Term* Terms(int entry, Vsop87Terms which) const;
  int TermCount(int entry, Vsop87Terms which) const;

 private:
  std::vector<Term> terms_;  // every series' terms, the file's order
  std::array<std::size_t, kSeriesCount> offsets_{};  // index of each series' first term
  std::array<int, kSeriesCount> counts_{};
  std::vector<Term> lightTimeTerms_;
  std::array<std::size_t, kSeriesCount> lightTimeOffsets_{};
  std::array<int, kSeriesCount> lightTimeCounts_{};
};

// Whether the FK5 correction of the longitudes and latitudes of the date is
// applied.
enum class Fk5 { Apply, Skip };

// The conversion of a heliocentric longitude L (degrees; brought into
// 0 .. 360) and latitude B (degrees) of the VSOP87 series of the date to the
// FK5 system, t in Julian centuries from J2000.0.
void Fk5Correct(double t, double& L, double& B);

// Reads the VSOP87 series file at path (EphemerisFilePath of
// kVsop87FileName, taken on the program's thread) into the kept series files,
// so that the next computation finds it read. Safe on any thread; whatever
// fails is left to that computation to meet and tell.
void KeepVsop87File(const QString& path);

// Heliocentric ecliptic longitude L (degrees, 0 .. 360), latitude B (degrees)
// and radius vector R (AU) of the Earth or a planet, referred to the mean
// ecliptic and equinox of the date jd, from the series file of the root
// folder. The outputs are written only when the status is Ok; a body the
// file does not hold gives NoSeries.
//
// The complete series, tested 1800 to 2200: within 1e-7 degree and 1e-9 AU
// of pymeeus's evaluation of the same series, with and without the FK5
// correction (Vsop87OnPipelineData.AgreesWithPymeeusFrom1800To2200). Meeus's
// examples 25.b and 33.a within the difference of his truncated series
// (1.5e-4 degree for the Earth's longitude; Vsop87OnPipelineData.MeeusExamples).
SeriesFileStatus Vsop87Heliocentric(double jd, Body body, Fk5 fk5, double& L, double& B, double& R,
                                    Vsop87Terms terms = Vsop87Terms::All);

// The same from a series already in memory.
void Vsop87Evaluate(const Vsop87Series& series, double jd, int vsop87Index, Fk5 fk5, double& L, double& B,
                    double& R, Vsop87Terms terms = Vsop87Terms::All);

// The geometric geocentric rectangular equatorial coordinates of the Sun (AU)
// at jd, from the Earth's series with the FK5 correction: referred to the mean
// equator and equinox of the date jd, or of equinoxJd when it is neither 0
// nor jd. X, Y, Z are written only when the status is Ok.
// Tested 1800 to 2200: within 1e-8 AU of pymeeus, which applies the same
// correction and obliquity to the same series
// (SunOnPipelineData.AgreesWithPyEphemAndPymeeusFrom1800To2200).
SeriesFileStatus SunRectangular(double jd, double equinoxJd, double& X, double& Y, double& Z);

// The Sun's geometric geocentric right ascension ra (hours, 0 .. 24) and
// declination dec (degrees) referred to the mean equator and equinox
// J2000.0 (no nutation, aberration or parallax). In the record it writes
// only Name ("Sun"), RA, Dec and SunDistance (the Earth-Sun distance, AU).
// Nothing is written unless the status is Ok.
// Tested 1800 to 2200: within 2" of PyEphem's astrometric place and 1e-5 AU
// in distance (SunOnPipelineData.AgreesWithPyEphemAndPymeeusFrom1800To2200).
SeriesFileStatus SunPosition(double jd, double& ra, double& dec, BodyPosition& body);

}  // namespace astro
