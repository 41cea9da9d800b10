/*
 * Searches for the magnification at which an extended object's contrast deficit is least, and for
 * those above and below it where the deficit is nearest zero, the edge of detection. Each search
 * pairs a starting interval with an objective, lets IntervalSearch narrow it to a minimum, and has
 * ResultAt work out the limits there. The optimum is found first, because both limit searches
 * start from it. A value that cannot be had travels up as nullopt.
 */
#include "objects/magnification_search.h"

#include <algorithm>
#include <cmath>

namespace objects {

namespace {

// π as the surface-brightness formula takes it.
constexpr float kAreaPi = 3.141592654f;

// There is no lower bound here; the Floor of each search start keeps the probes from going too
// low.
bool Usable(float magnification) {
  return std::isfinite(magnification) && magnification <= kMaxSearchMagnification;
}

// f at a magnification, or nullopt when it cannot be had.
std::optional<float> DeficitAt(const PredictionValues& values, float magnification) {
  if (!Usable(magnification)) return std::nullopt;
  const float f = ContrastDeficit(values, magnification).Deficit;
  if (!std::isfinite(f)) return std::nullopt;
  return f;
}

std::optional<SearchResult> ResultAt(const PredictionValues& values, std::optional<float> magnification) {
  if (!magnification) return std::nullopt;
  const std::optional<float> f = DeficitAt(values, *magnification);
  if (!f) return std::nullopt;
  SearchResult result;
  result.Magnification = *magnification;
  result.Deficit = *f;
  // This equals the magnitude less 2.5 times the deficit: magnitude 10 with a deficit of -0.4
  // gives a limit of 11, fainter than the object.
  result.LimitingMagnitude = (0.4f * values.Magnitude - *f) / 0.4f;
  result.LimitingSurfaceBrightness =
      SurfaceBrightness(result.LimitingMagnitude, values.MajorAxis, values.MinorAxis);
  if (!std::isfinite(result.LimitingMagnitude) || !std::isfinite(result.LimitingSurfaceBrightness)) {
    return std::nullopt;
  }
  return result;
}

}  // namespace

// Takes the object as an ellipse, with area π/4 times both axes. A zero axis gives minus infinity,
// which ResultAt turns into nullopt.
float SurfaceBrightness(float magnitude, float majorAxis, float minorAxis) {
  return magnitude + 2.5f * std::log10(majorAxis * minorAxis * 3600 * kAreaPi / 4);
}

float DarkeningAt(const PredictionValues& values, float magnification) {
  return 5 * std::log10(7.5f * magnification / (values.Aperture * std::sqrt(values.Transmission)));
}

// The background is capped at 27 for the naked-eye limit only; ContrastDeficit uses it uncapped.
float StellarLimitAt(const PredictionValues& values, float magnification) {
  const float background = values.SkyBrightness + DarkeningAt(values, magnification);
  const float nakedEyeLimit = LimitFromSkyBrightness(std::min(27.0f, background));
  return 4.12f + 2.5f * std::log10(values.Aperture * values.Aperture * values.Transmission) -
         (8.5f - nakedEyeLimit);
}

// Values.Table must not be null. A deficit above zero means the eye needs more contrast than the
// object offers, so zero or less counts as detectable.
ContrastDeficitValue ContrastDeficit(const PredictionValues& values, float magnification) {
  const float background = values.SkyBrightness + DarkeningAt(values, magnification);
  const float contrast = ThresholdContrast(*values.Table, values.MinorAxis * magnification, background);
  ContrastDeficitValue value;
  value.Deficit = std::log10(contrast) - values.ContrastTerm;
  value.Absolute = std::fabs(value.Deficit);
  return value;
}

// Keeps gLeft and gRight equal to the objective at left and right, so an end and its value must
// change together. Running out of passes gives nullopt, like a failed probe.
std::optional<float> IntervalSearch(const SearchObjective& g, const SearchStart& start) {
  float left = start.Left;
  float right = start.Right;
  // Every probe of the search goes through here: a magnification beyond the
  // search's reach or an objective that cannot be had ends it.
  bool failed = false;
  const auto at = [&g, &failed](float magnification) -> float {
    if (failed || !Usable(magnification)) {
      failed = true;
      return 0;
    }
    const std::optional<float> value = g(magnification);
    if (!value || !std::isfinite(*value)) {
      failed = true;
      return 0;
    }
    return *value;
  };
  float gLeft = at(left);
  float gRight = at(right);
  for (int pass = 0; pass < kMaxSearchPasses && !failed; ++pass) {
    const float centre = (left + right) / 2;
    const float half = (right - left) / 2;
    const float gCentre = at(centre);
    if (failed) break;
    // Tested after the centre is probed, so a returned magnification has a finite objective.
    if (right - left < 0.5f) return centre;
    if (gLeft <= gCentre && gLeft <= gRight) {
      // The least value at the left end: move left.
      right = centre;
      gRight = gCentre;
      // From 10..20 this probes 5, leaving 5..15 if it is no worse or 10..15 if it is. With left
      // already at the Floor the probe equals left, and the interval still halves.
      const float probe = std::max(left - half, start.Floor);
      const float gProbe = at(probe);
      if (gProbe <= gLeft) {
        left = probe;
        gLeft = gProbe;
      }
    } else if (gRight <= gCentre && gRight <= gLeft) {
      // The least value at the right end: move right (no upper bound).
      left = centre;
      gLeft = gCentre;
      // From 10..20 a RightStep of 1 probes 25 and keeps the width, while 2 probes 30 and widens
      // the interval to 15..30.
      const float probe = right + start.RightStep * half;
      const float gProbe = at(probe);
      if (gProbe <= gRight) {
        right = probe;
        gRight = gProbe;
      }
    } else {
      // The least value in the middle: keep the better half.
      const float quarter = (right - left) / 4;
      const float probe = centre - quarter;
      const float gQuarter = at(probe);
      const float gMiddle = at(probe + quarter);
      // From 10..20 this compares 12.5 with 15. The choice is not final, since the centre becomes
      // an end that a later pass can step beyond.
      if (gQuarter > gMiddle) {
        left = centre;
        gLeft = gCentre;
      } else {
        right = centre;
        gRight = gCentre;
      }
    }
  }
  return std::nullopt;
}

SearchStart OptimumSearchStart(const PredictionValues& values) {
  const float lowest = values.Aperture / 7.5f;
  // An aperture of 150 starts with 20..375 and never goes below 20.
  return SearchStart{lowest, 2.5f * values.Aperture, lowest, 1};
}

SearchStart LowerLimitSearchStart(const PredictionValues& values, float optimum) {
  const float lowest = values.Aperture / 7.5f;
  return SearchStart{lowest, optimum, lowest, 2};
}

std::optional<SearchStart> UpperLimitSearchStart(const PredictionValues& values, float optimum) {
  // The first power-of-two multiple of the optimum at which the object is no
  // longer detectable.
  float k = 2;
  for (int pass = 0;; ++pass) {
    const std::optional<float> f = DeficitAt(values, k * optimum);
    if (!f || pass >= kMaxSearchPasses) return std::nullopt;
    if (*f > 0) break;
    k *= 2;
  }
  SearchStart start;
  // With an optimum of 100, detectable at 200 and 400 but not at 800, the search starts with
  // 400..500 and strides right towards the crossing.
  start.Left = std::max(k * optimum / 2, optimum);
  start.Right = start.Left + optimum;
  start.Floor = optimum;
  start.RightStep = 2;
  return start;
}

std::optional<SearchResult> FindOptimumMagnification(const PredictionValues& values) {
  const SearchObjective f = [&values](float m) { return DeficitAt(values, m); };
  return ResultAt(values, IntervalSearch(f, OptimumSearchStart(values)));
}

std::optional<SearchResult> FindDetectionLimit(const PredictionValues& values, int direction, float optimum) {
  // The absolute value turns the deficit's zero crossing into a minimum that IntervalSearch can
  // find. ResultAt then takes the signed deficit again, which shows how near zero the search came.
  const SearchObjective absolute = [&values](float m) -> std::optional<float> {
    const std::optional<float> f = DeficitAt(values, m);
    if (!f) return std::nullopt;
    return std::fabs(*f);
  };
  if (direction == 1) {
    const std::optional<SearchStart> start = UpperLimitSearchStart(values, optimum);
    if (!start) return std::nullopt;
    return ResultAt(values, IntervalSearch(absolute, *start));
  }
  // Any direction other than 1 asks for the lower limit.
  return ResultAt(values, IntervalSearch(absolute, LowerLimitSearchStart(values, optimum)));
}

}  // namespace objects
