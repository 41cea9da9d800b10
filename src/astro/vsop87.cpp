#include "astro/vsop87.h"

#include "astro/angles.h"
#include "astro/ephemeris_helpers.h"
#include "astro/precession.h"

#include <array>
#include <cmath>
#include <cstring>

namespace astro {

namespace {

constexpr double kDaysPerMillennium = 365250.0;
constexpr int kPowers = 6;
constexpr int kCoordinates = 3;

// Amplitude from which a term takes part in the light-time pass.
constexpr double kLightTimeAmplitude = 1e-7;

// The last evaluations of the series file: the places of one instant are
// asked for many times over (the Earth for the Sun, for every planet and for
// the Moon's phase), and each costs a sum of thousands of terms. An entry
// holds the parsed file it was computed from, so a file that changes (a new
// parse) never meets an old result. The sums are kept before the FK5
// correction, which is applied on the way out.
struct Vsop87Result {
  std::shared_ptr<const Vsop87Series> Series;
  double Jd = 0;
  int Index = -1;
  Vsop87Terms Terms = Vsop87Terms::All;
  double L = 0;
  double B = 0;
  double R = 0;
};
constexpr std::size_t kKeptResults = 16;
thread_local std::array<Vsop87Result, kKeptResults> g_results;
thread_local std::size_t g_nextResult = 0;

bool SameInstant(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

double TauOf(double jd) { return (jd - kJ2000) / kDaysPerMillennium; }

// The sums of the series, L and B in degrees (L brought into 0 .. 360).
void EvaluateSums(const Vsop87Series& series, double jd, int vsop87Index, Vsop87Terms which, double& L, double& B,
                  double& R) {
  const double tau = TauOf(jd);
  std::array<double, kCoordinates> values{};
  for (int c = 0; c < kCoordinates; ++c) {
    double tauPower = 1;  // tau^0 is 1 also when tau is 0
    for (int k = 0; k < kPowers; ++k) {
      const int entry = Vsop87Series::Entry(vsop87Index, c, k);
      const Vsop87Series::Term* terms = series.Terms(entry, which);
      const int count = series.TermCount(entry, which);
      double sum = 0;
      for (int n = 0; n < count; ++n) {
        sum += terms[n].A * std::cos(terms[n].B + terms[n].C * tau);
      }
      values[c] += sum * tauPower;
      tauPower *= tau;
    }
  }
  L = values[0] * kRadiansToDegrees;
  Normalize360(L);
  B = values[1] * kRadiansToDegrees;
  R = values[2];
}

void ApplyFk5(double jd, Fk5 fk5, double& L, double& B) {
  if (fk5 == Fk5::Apply) {
    Fk5Correct(10 * TauOf(jd), L, B);
  }
}

void EvaluateKept(const std::shared_ptr<const Vsop87Series>& series, double jd, int index, Fk5 fk5,
                  Vsop87Terms which, double& L, double& B, double& R) {
  const Vsop87Result* found = nullptr;
  for (const Vsop87Result& kept : g_results) {
    if (kept.Series == series && kept.Index == index && kept.Terms == which && SameInstant(kept.Jd, jd)) {
      found = &kept;
      break;
    }
  }
  if (found == nullptr) {
    Vsop87Result result{series, jd, index, which, 0, 0, 0};
    EvaluateSums(*series, jd, index, which, result.L, result.B, result.R);
    g_results[g_nextResult] = std::move(result);
    found = &g_results[g_nextResult];
    g_nextResult = (g_nextResult + 1) % kKeptResults;
  }
  L = found->L;
  B = found->B;
  R = found->R;
  ApplyFk5(jd, fk5, L, B);
}

}  // namespace

std::shared_ptr<const Vsop87Series> Vsop87Series::Parse(const QByteArray& bytes) {
  const qint64 size = bytes.size();
  if (size < kDirectoryBytes) {
    return nullptr;
  }
  auto series = std::make_shared<Vsop87Series>();
  std::array<qint64, kSeriesCount> starts{};
  for (int e = 0; e < kSeriesCount; ++e) {
    starts[e] = ReadInt32At(bytes, 4 * e);
  }
  std::array<qint64, kSeriesCount> firstBytes{};
  std::size_t total = 0;
  for (int e = 0; e < kSeriesCount; ++e) {
    const qint64 start = starts[e];
    const qint64 end = e == kSeriesCount - 1 ? size : starts[e + 1];
    const double count = std::nearbyint(static_cast<double>(end - start) / kTermBytes);
    if (start <= kDirectoryBytes || count < 0 || start - 1 + count * kTermBytes > size) {
      return nullptr;
    }
    firstBytes[e] = start - 1;
    series->counts_[e] = static_cast<int>(count);
    series->offsets_[e] = total;
    total += static_cast<std::size_t>(count);
  }
  series->terms_.reserve(total);
  for (int e = 0; e < kSeriesCount; ++e) {
    series->lightTimeOffsets_[e] = series->lightTimeTerms_.size();
    for (int n = 0; n < series->counts_[e]; ++n) {
      const qsizetype offset = firstBytes[e] + static_cast<qsizetype>(n) * kTermBytes;
      const Term term{ReadDoubleAt(bytes, offset), ReadDoubleAt(bytes, offset + 8), ReadDoubleAt(bytes, offset + 16)};
      series->terms_.push_back(term);
      if (std::fabs(term.A) >= kLightTimeAmplitude) {
        series->lightTimeTerms_.push_back(term);
      }
    }
    series->lightTimeCounts_[e] = static_cast<int>(series->lightTimeTerms_.size() - series->lightTimeOffsets_[e]);
  }
  return series;
}

const Vsop87Series::Term* Vsop87Series::Terms(int entry, Vsop87Terms which) const {
  return which == Vsop87Terms::All ? terms_.data() + offsets_[entry]
                                   : lightTimeTerms_.data() + lightTimeOffsets_[entry];
}

int Vsop87Series::TermCount(int entry, Vsop87Terms which) const {
  return which == Vsop87Terms::All ? counts_[entry] : lightTimeCounts_[entry];
}

void Fk5Correct(double t, double& L, double& B) {
  // The published conversion of VSOP87 places of the date to the FK5 system;
  // the corrections in arc seconds.
  const double shifted = L - 1.397 * t - 0.00031 * t * t;
  const double deltaL = 0.03916 * (CosDeg(shifted) + SinDeg(shifted)) * TanDeg(B) - 0.09033;
  const double deltaB = 0.03916 * (CosDeg(shifted) - SinDeg(shifted));
  L += deltaL / 3600;
  Normalize360(L);
  B += deltaB / 3600;
}

void Vsop87Evaluate(const Vsop87Series& series, double jd, int vsop87Index, Fk5 fk5, double& L, double& B,
                    double& R, Vsop87Terms terms) {
  EvaluateSums(series, jd, vsop87Index, terms, L, B, R);
  ApplyFk5(jd, fk5, L, B);
}

void KeepVsop87File(const QString& path) {
  std::shared_ptr<const Vsop87Series> series;
  LoadSeriesFile(path, series);
}

SeriesFileStatus Vsop87Heliocentric(double jd, Body body, Fk5 fk5, double& L, double& B, double& R,
                                    Vsop87Terms terms) {
  const auto index = Vsop87Index(body);
  if (!index) {
    return SeriesFileStatus::NoSeries;
  }
  std::shared_ptr<const Vsop87Series> series;
  const SeriesFileStatus status = LoadSeriesFile(EphemerisFilePath(QString::fromLatin1(kVsop87FileName)), series);
  if (status == SeriesFileStatus::Ok) {
    EvaluateKept(series, jd, *index, fk5, terms, L, B, R);
  }
  return status;
}

SeriesFileStatus SunRectangular(double jd, double equinoxJd, double& X, double& Y, double& Z) {
  double L = 0;
  double B = 0;
  double R = 0;
  const SeriesFileStatus status = Vsop87Heliocentric(jd, Body::Earth, Fk5::Apply, L, B, R);
  if (status != SeriesFileStatus::Ok) {
    return status;
  }
  // The Sun seen from the Earth: the opposite direction.
  double lambda = L + 180;
  Normalize360(lambda);
  const double beta = -B;
  const double epsilon = MeanObliquity(jd);
  double x = R * CosDeg(beta) * CosDeg(lambda);
  double y = R * (CosDeg(beta) * SinDeg(lambda) * CosDeg(epsilon) - SinDeg(beta) * SinDeg(epsilon));
  double z = R * (CosDeg(beta) * SinDeg(lambda) * SinDeg(epsilon) + SinDeg(beta) * CosDeg(epsilon));
  if (equinoxJd != 0 && equinoxJd != jd) {
    PrecessRectangular(x, y, z, x, y, z, jd, equinoxJd);
  }
  X = x;
  Y = y;
  Z = z;
  return SeriesFileStatus::Ok;
}

SeriesFileStatus SunPosition(double jd, double& ra, double& dec, BodyPosition& body) {
  double x = 0;
  double y = 0;
  double z = 0;
  const SeriesFileStatus status = SunRectangular(jd, kJ2000, x, y, z);
  if (status != SeriesFileStatus::Ok) {
    return status;
  }
  const double distance = std::sqrt(x * x + y * y + z * z);
  ra = Atan2Deg(y, x) / 15;
  dec = SignedDeclination(AsinDeg(z / distance));
  body.Name = QStringLiteral("Sun");
  body.RA = ra;
  body.Dec = dec;
  body.SunDistance = distance;
  return SeriesFileStatus::Ok;
}

}  // namespace astro
