#include "atlas/atlas_plan.h"

#include "astro/angles.h"
#include "core/number_text.h"

#include <cmath>

namespace atlas {

namespace {

// The band centres stop once they pass this declination.
constexpr double kLowestBandCentre = -89.99;
// The slice centres stop once they pass this right ascension.
constexpr double kLastSliceCentre = 23.99;

// Puts text's decimal points into the locale's form.
QString WithDecimalPoint(QString text, QChar decimalPoint) {
  if (decimalPoint != u'.') text.replace(u'.', decimalPoint);
  return text;
}

}  // namespace

float AtlasSliceWidth(float zoom, float dec) {
  // The chart's edge nearer the equator.
  const float edge = dec > 0 ? static_cast<float>(dec - zoom / 2.0) : static_cast<float>(dec + zoom / 2.0);
  const float chartWidth = static_cast<float>(1.38 * zoom);
  float w = static_cast<float>(chartWidth / std::cos(static_cast<double>(astro::DegToRad(edge))) / 15.0);
  // An edge beyond a pole turns the cosine negative; the slice is then made
  // 180 hours wider, which leaves one chart in the band.
  if (w < 0) w = static_cast<float>(w + 180.0);
  double slices = core::RoundHalfEven(24.0 / w + 0.5);
  // A slice wider than any band (an edge on a pole) still gives one chart.
  if (!(slices >= 1)) slices = 1;
  return static_cast<float>(24.0 / slices);
}

double AtlasBandCount(float zoom) { return core::RoundHalfEven(180.0 / (0.8 * zoom) + 0.5); }

PlanOutcome PlanAtlas(float zoom) {
  PlanOutcome outcome;
  if (!(zoom > 0) || !std::isfinite(zoom)) return outcome;
  const double bands = AtlasBandCount(zoom);
  const float h = static_cast<float>(180.0 / bands);
  if (!(h > 0) || !std::isfinite(h)) return outcome;
  std::vector<std::array<float, 2>> centres;
  std::vector<std::array<float, 4>> limits;
  std::vector<bool> firsts;
  long long count = 0;
  // Every band holds at least one chart, so the loops end within the plan's
  // bound even where single precision stops the centres from moving.
  for (float d = static_cast<float>(90.0 - h / 2.0); d >= kLowestBandCentre && count <= kMaxAtlasCharts;
       d = static_cast<float>(d - static_cast<double>(h))) {
    const float s = AtlasSliceWidth(zoom, d);
    bool first = true;
    for (float r = 0; r <= kLastSliceCentre && count <= kMaxAtlasCharts; r = static_cast<float>(r + static_cast<double>(s))) {
      ++count;
      if (count > kMaxAtlasCharts) break;
      centres.push_back({r, d});
      limits.push_back({static_cast<float>(r - s / 2.0), static_cast<float>(r + s / 2.0),
                        static_cast<float>(d + h / 2.0), static_cast<float>(d - h / 2.0)});
      firsts.push_back(first);
      first = false;
    }
  }
  outcome.NeededCharts = count;
  if (count > kMaxAtlasCharts) {
    outcome.Accepted = false;
    return outcome;
  }
  outcome.Plan.AtlasChartCount = static_cast<std::int16_t>(count);
  outcome.Plan.AtlasChartCentres = std::move(centres);
  outcome.Plan.AtlasChartLimits = std::move(limits);
  outcome.Plan.FirstOfBand = std::move(firsts);
  return outcome;
}

float AtlasZoomFromText(QString& text) {
  const float zoom = static_cast<float>(core::LenientNumber(text));
  if (zoom != 0) return zoom;
  text = QString::fromLatin1(kFallbackZoomText);
  return kFallbackZoom;
}

QString AtlasCountLine(int count, QChar decimalPoint) {
  return QStringLiteral("CHARTS:") + WithDecimalPoint(core::GeneralNumberText(count), decimalPoint);
}

QString AtlasChartLine(int chart, float ra, float dec, bool firstOfBand, QChar decimalPoint) {
  QString line = core::Format(chart, u"000") + QStringLiteral(": ") +
                 WithDecimalPoint(core::Format(ra, u"00.00"), decimalPoint) + QStringLiteral("h / ") +
                 WithDecimalPoint(core::Format(dec, u"+00.00;-00.00"), decimalPoint) + QStringLiteral("\u00BA ");
  if (firstOfBand) {
    line += QStringLiteral("--------DEC:") + WithDecimalPoint(core::GeneralNumberText(dec), decimalPoint) +
            QStringLiteral("--------------------");
  }
  return line;
}

QStringList AtlasPlanListing(const AtlasPlan& plan, QChar decimalPoint) {
  QStringList lines;
  lines.reserve(plan.AtlasChartCount + 1);
  lines.push_back(AtlasCountLine(plan.AtlasChartCount, decimalPoint));
  for (int k = 0; k < plan.AtlasChartCount; ++k) {
    const std::array<float, 2>& centre = plan.AtlasChartCentres[static_cast<std::size_t>(k)];
    lines.push_back(AtlasChartLine(k + 1, centre[0], centre[1], plan.FirstOfBand[static_cast<std::size_t>(k)],
                                   decimalPoint));
  }
  return lines;
}

}  // namespace atlas
