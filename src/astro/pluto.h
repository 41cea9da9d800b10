// Pluto from the periodic terms of Meeus's Pluto theory (Astronomical
// Algorithms): 43 terms in the mean longitudes J, S and P of Jupiter, Saturn
// and Pluto, read from EPHEM/PLUTO.BIN. The theory is fitted to the years
// 1885 to 2099; other dates are accepted as they are.
//
// The file: no header, 43 records of 9 little-endian doubles (72 bytes): the
// multipliers i, j, k of J, S, P; the sine and cosine coefficients of
// longitude and of latitude (0.000001 degree) and of the radius vector
// (0.0000001 AU). Nothing after byte 3096 is read.
#pragma once

#include "astro/series_file.h"

#include <QByteArray>
#include <array>
#include <memory>

namespace astro {

inline constexpr char kPlutoFileName[] = "PLUTO.BIN";

// The term table, checked and kept in memory.
struct PlutoTerms {
  static constexpr int kTermCount = 43;
  static constexpr int kRecordBytes = 72;
  static constexpr int kFileBytes = kTermCount * kRecordBytes;

  struct Term {
    double I = 0;  // multipliers of J, S, P
    double J = 0;
    double K = 0;
    double LongitudeSine = 0;
    double LongitudeCosine = 0;
    double LatitudeSine = 0;
    double LatitudeCosine = 0;
    double RadiusSine = 0;
    double RadiusCosine = 0;
  };
  std::array<Term, kTermCount> Terms;

  // The table of the file's bytes; null when the file is shorter than 3096
  // bytes.
  static std::shared_ptr<const PlutoTerms> Parse(const QByteArray& bytes);
};

// Heliocentric ecliptic longitude l (degrees, not reduced into 0 .. 360),
// latitude b (degrees) and radius vector r (AU) of Pluto at jd, referred to
// the ecliptic and equinox J2000.0.
// Tested 1885 to 2099 against pymeeus (PlutoOnPipelineData.AgreesWithPymeeusFrom1885To2099):
// within 10" (the constant terms differ by 4.8" in longitude), and within
// 1e-7 degree and 1e-9 AU once that difference is taken out. Meeus's example
// 37.a within 1e-5 degree (PlutoOnPipelineData.MeeusExample37a).
void PlutoEvaluate(const PlutoTerms& terms, double jd, double& l, double& b, double& r);

// The same from the term file of the root folder; the outputs are written
// only when the status is Ok.
SeriesFileStatus PlutoHeliocentric(double jd, double& l, double& b, double& r);

}  // namespace astro
