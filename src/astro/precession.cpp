#include "astro/precession.h"

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/ephemeris_helpers.h"
#include "core/chart_state.h"
#include "core/resource_file.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace astro {

PrecessionAngles ComputePrecessionAngles(double jd0, double jd) {
  const double bigT = (jd0 - kJ2000) / kDaysPerJulianCentury;
  const double t = (jd - jd0) / kDaysPerJulianCentury;
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double rate = 2306.2181 + 1.39656 * bigT - 0.000139 * bigT * bigT;
  PrecessionAngles angles;
  angles.Zeta = (rate * t + (0.30188 - 0.000344 * bigT) * t2 + 0.017998 * t3) / 3600;
  angles.Z = (rate * t + (1.09468 + 0.000066 * bigT) * t2 + 0.018203 * t3) / 3600;
  angles.Theta = ((2004.3109 - 0.8533 * bigT - 0.000217 * bigT * bigT) * t - (0.42665 + 0.000217 * bigT) * t2 -
                  0.041833 * t3) /
                 3600;
  return angles;
}

PrecessionProducts PrecessDirection(const PrecessionAngles& angles, double raDegrees, double dec) {
  const double a = raDegrees + angles.Zeta;
  const double cosDec = CosDeg(dec);
  const double sinDec = SinDeg(dec);
  const double cosTheta = CosDeg(angles.Theta);
  const double sinTheta = SinDeg(angles.Theta);
  PrecessionProducts p;
  p.A = cosDec * SinDeg(a);
  p.B = cosTheta * cosDec * CosDeg(a) - sinTheta * sinDec;
  p.C = sinTheta * cosDec * CosDeg(a) + cosTheta * sinDec;
  return p;
}

double ArcSineAsTangentDeg(double x) {
  // AsinDeg computes the arc tangent of x / sqrt(1 - x^2), with the limits at
  // +-1, and reduces a negative angle into 270..360.
  const double angle = AsinDeg(x);
  return angle > 180 ? angle - 360 : angle;
}

void PrecessPlace(double jd0, double jd, double& ra, double& dec) {
  const PrecessionAngles angles = ComputePrecessionAngles(jd0, jd);
  const PrecessionProducts p = PrecessDirection(angles, ra * 15, dec);
  ra = NormalizeCycle(Atan2Deg(p.A, p.B) + angles.Z, 2) / 15;
  dec = ArcSineAsTangentDeg(p.C);
}

void PrecessJ2000ToDate(std::optional<double> jd, double& ra, double& dec) {
  if (jd) PrecessPlace(kJ2000, *jd, ra, dec);
}

void PrecessWithMotion(double jd0, double jd, double& ra, double pmRa, double& dec, double pmDec) {
  const double t = (jd - jd0) / kDaysPerJulianCentury;
  ra += t * pmRa / 36;
  dec += t * pmDec / 36;
  PrecessPlace(jd0, jd, ra, dec);
}

QString PrecessEquatorial(double jd0, double jd, double& ra, double pmRa, double& dec, double pmDec) {
  PrecessWithMotion(jd0, jd, ra, pmRa, dec, pmDec);
  double whole = 0;
  double minutes = 0;
  double seconds = 0;
  const QString raText = SplitSexagesimal(ra, whole, minutes, seconds);
  const QString decText = SplitSexagesimal(dec, whole, minutes, seconds);
  return QStringLiteral("AR=") + raText + QStringLiteral(" DEC=") + decText;
}

PrecessionMatrix ComputePrecessionMatrix(double jdFrom, double jdTo) {
  const PrecessionAngles angles = ComputePrecessionAngles(jdFrom, jdTo);
  const double cZeta = CosDeg(angles.Zeta);
  const double sZeta = SinDeg(angles.Zeta);
  const double cZ = CosDeg(angles.Z);
  const double sZ = SinDeg(angles.Z);
  const double cTheta = CosDeg(angles.Theta);
  const double sTheta = SinDeg(angles.Theta);
  PrecessionMatrix m;
  m.M[0][0] = cZeta * cZ * cTheta - sZeta * sZ;
  m.M[0][1] = -sZeta * cZ * cTheta - cZeta * sZ;
  m.M[0][2] = -sTheta * cZ;
  m.M[1][0] = cZeta * sZ * cTheta + sZeta * cZ;
  m.M[1][1] = -sZeta * sZ * cTheta + cZeta * cZ;
  m.M[1][2] = -sTheta * sZ;
  m.M[2][0] = cZeta * sTheta;
  m.M[2][1] = -sZeta * sTheta;
  m.M[2][2] = cTheta;
  return m;
}

void PrecessionMatrix::Apply(double& x, double& y, double& z) const {
  const double nx = M[0][0] * x + M[0][1] * y + M[0][2] * z;
  const double ny = M[1][0] * x + M[1][1] * y + M[1][2] * z;
  const double nz = M[2][0] * x + M[2][1] * y + M[2][2] * z;
  x = nx;
  y = ny;
  z = nz;
}

void PrecessionMatrix::ApplyToPlace(double& ra, double& dec) const {
  const double cosDec = CosDeg(dec);
  double x = cosDec * CosDeg(ra * 15);
  double y = cosDec * SinDeg(ra * 15);
  double z = SinDeg(dec);
  Apply(x, y, z);
  ra = NormalizeCycle(Atan2Deg(y, x), 2) / 15;
  dec = ArcSineAsTangentDeg(std::clamp(z, -1.0, 1.0));
}

void PrecessRectangular(double x, double y, double z, double& xOut, double& yOut, double& zOut, double jdFrom,
                        double jdTo) {
  ComputePrecessionMatrix(jdFrom, jdTo).Apply(x, y, z);
  xOut = x;
  yOut = y;
  zOut = z;
}

double MeanObliquity(double jd) {
  // Coefficients of U^1 .. U^10 in arc seconds, U in units of 10000 years.
  static constexpr double kCoefficients[] = {-4680.93, -1.55, 1999.25, -51.38, -249.67,
                                             -39.05,   7.12,  27.87,   5.79,   2.45};
  const double u = (jd - kJ2000) / 3652500;
  double sum = 84381.448;
  double power = 1;
  for (double c : kCoefficients) {
    power *= u;
    sum += c * power;
  }
  return sum / 3600;
}

namespace {

bool ReadNutationSection(core::ResourceReader& reader, NutationTerm (&terms)[kNutationTermCount]) {
  for (NutationTerm& term : terms) {
    double* fields[] = {&term.Multiples[0], &term.Multiples[1], &term.Multiples[2], &term.Multiples[3],
                        &term.Multiples[4], &term.SineConstant, &term.SineT,        &term.CosineConstant,
                        &term.CosineT};
    for (double* field : fields) {
      if (!reader.ReadNumber(*field)) {
        return false;
      }
    }
  }
  return true;
}

// The terms parsed from the resource text last read, kept with that text:
// every place of a planet, the Moon and the sidereal time asks for them, and
// a file that changes is read anew as a new text and parsed again.
struct KeptNutationTerms {
  std::shared_ptr<const core::ResourceText> Text;
  bool Read = false;
  NutationTerm Terms[kNutationTermCount];
};

// The terms of the resource file of rootFolder; null when they cannot be read.
const NutationTerm (*KeptNutation(const QString& rootFolder))[kNutationTermCount] {
  thread_local KeptNutationTerms kept;
  std::string key = "nutacion:";
  core::ResourceReader reader;
  if (!core::OpenResourceSection(key, reader, rootFolder)) {
    return nullptr;
  }
  if (kept.Text != reader.Text()) {
    kept.Text = reader.Text();
    kept.Read = ReadNutationSection(reader, kept.Terms);
  }
  return kept.Read ? &kept.Terms : nullptr;
}

}  // namespace

bool ReadNutationTerms(const QString& rootFolder, NutationTerm (&terms)[kNutationTermCount]) {
  std::string key = "nutacion:";
  core::ResourceReader reader;
  if (!core::OpenResourceSection(key, reader, rootFolder)) {
    return false;
  }
  return ReadNutationSection(reader, terms);
}

double SumNutation(const NutationTerm (&terms)[kNutationTermCount], double jd, double& dEps, double& dPsi) {
  const double eps0 = MeanObliquity(jd);
  const double t = (jd - kJ2000) / kDaysPerJulianCentury;
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double arguments[5] = {
      NormalizeCycle(297.85036 + 445267.11148 * t - 0.0019142 * t2 + t3 / 189474, 2),
      NormalizeCycle(357.52772 + 35999.05034 * t - 0.0001603 * t2 - t3 / 300000, 2),
      NormalizeCycle(134.96298 + 477198.867398 * t + 0.0086972 * t2 + t3 / 56250, 2),
      NormalizeCycle(93.27191 + 483202.017538 * t - 0.0036825 * t2 + t3 / 327270, 2),
      NormalizeCycle(125.04452 - 1934.136261 * t + 0.0020708 * t2 + t3 / 450000, 2),
  };
  double sumPsi = 0;
  double sumEps = 0;
  for (const NutationTerm& term : terms) {
    double argument = 0;
    for (int i = 0; i < 5; ++i) {
      argument += term.Multiples[i] * arguments[i];
    }
    sumPsi += (term.SineConstant + term.SineT * t) * SinDeg(argument);
    sumEps += (term.CosineConstant + term.CosineT * t) * CosDeg(argument);
  }
  // The sums are in units of 0.0001 arc second.
  dPsi += sumPsi / 10000;
  dEps += sumEps / 10000;
  return CosDeg(eps0 + dEps / 3600) * dPsi / 54000;
}

double Nutation(double jd, double& dEps, double& dPsi, bool* ok) {
  const NutationTerm (*terms)[kNutationTermCount] = KeptNutation(core::CurrentChartState.RootFolder);
  if (ok != nullptr) {
    *ok = terms != nullptr;
  }
  if (terms == nullptr) {
    return 0;
  }
  return SumNutation(*terms, jd, dEps, dPsi);
}

double TrueObliquity(double jd, double eps0, bool* ok) {
  double dEps = 0;
  double dPsi = 0;
  Nutation(jd, dEps, dPsi, ok);
  return eps0 + dEps / 3600;
}

}  // namespace astro
