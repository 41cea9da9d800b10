// The magnification searches of the visibility prediction: the optimum
// magnification, at which the object's visibility is greatest, and the lowest
// and highest magnifications at which it sits at the detection threshold,
// found over a continuous magnification by one interval search.
//
// The contrast deficit at a magnification M is
//   f(M) = log10(threshold contrast(B·M, background(M))) − K,
// with background(M) = SBsky + 5·log10(7.5·M / (D·√t)) (not capped) and K the
// object's contrast term; the object is detectable where f(M) < 0, and the
// visibility is −f(M).
//
// Floating point here does not trap, so every evaluation checks its result:
// a value that is not finite, or a magnification above 1e7, ends the search
// as a failure, and every search loop stops after 1000 passes, so that no
// input can make a search run on.
#pragma once

#include "objects/sky_contrast.h"

#include <functional>
#include <optional>

namespace objects {

// The largest magnification a search may reach.
inline constexpr float kMaxSearchMagnification = 1e7f;
// The passes a search loop may make.
inline constexpr int kMaxSearchPasses = 1000;

// The values of one prediction that the row computations and the searches
// use (single precision).
struct PredictionValues {
  const ContrastTable* Table = nullptr;
  float Aperture = 0;          // D, mm
  float Transmission = 0;      // t, 0..1
  float SkyBrightness = 0;     // SBsky, mag/arcsec²
  float MajorAxis = 0;         // A, arcmin
  float MinorAxis = 0;         // B, arcmin
  float Magnitude = 0;         // m
  float ContrastTerm = 0;      // K = −0.4·(SBobj − SBsky)
};

// The object's surface brightness, m + 2.5·log10(A·B·3600·π/4) with π taken
// as 3.141592654; also the limiting surface brightness of a limiting
// magnitude.
float SurfaceBrightness(float magnitude, float majorAxis, float minorAxis);

// The darkening of the background at M: 5·log10(7.5·M / (D·√t)).
float DarkeningAt(const PredictionValues& values, float magnification);
// The telescopic limiting magnitude for stars at M: the background capped at
// 27 turned into an effective naked-eye limit, then
// 4.12 + 2.5·log10(D²·t) − (8.5 − that limit).
float StellarLimitAt(const PredictionValues& values, float magnification);

// The contrast deficit f(M) (and |f(M)|).
struct ContrastDeficitValue {
  float Deficit = 0;
  float Absolute = 0;
};
ContrastDeficitValue ContrastDeficit(const PredictionValues& values, float magnification);

// What a search found at its stopping magnification.
struct SearchResult {
  float Magnification = 0;
  float Deficit = 0;                    // f(M); the visibility is −f(M)
  float LimitingMagnitude = 0;          // (0.4·m − f(M)) / 0.4
  float LimitingSurfaceBrightness = 0;  // the limiting magnitude spread over the object
};

// The start of an interval search: the interval [Left, Right], the floor
// below which its left probe may not go, and the step factor of its right
// probe.
struct SearchStart {
  float Left = 0;
  float Right = 0;
  float Floor = 0;
  float RightStep = 1;
};

// An objective at a magnification, or nullopt when it cannot be had (the
// search then fails).
using SearchObjective = std::function<std::optional<float>(float magnification)>;

// The interval search that minimises g: the result is the last midpoint,
// taken once the interval is narrower than 0.5. nullopt when g fails, a
// magnification runs beyond kMaxSearchMagnification or the loop makes more
// than kMaxSearchPasses passes.
std::optional<float> IntervalSearch(const SearchObjective& g, const SearchStart& start);

// The starts of the three searches: the optimum on [D/7.5, 2.5·D]; the lower
// limit on [D/7.5, Mopt]; the upper limit on [k·Mopt/2 (at least Mopt),
// that + Mopt] for the first power of two k ≥ 2 at which the object is no
// longer detectable (nullopt when there is none below the largest
// magnification).
SearchStart OptimumSearchStart(const PredictionValues& values);
SearchStart LowerLimitSearchStart(const PredictionValues& values, float optimum);
std::optional<SearchStart> UpperLimitSearchStart(const PredictionValues& values, float optimum);

// The optimum magnification (g = f) and the detection limits below (direction
// −1) and above (+1; any other direction takes the lower form) the optimum
// (g = |f|). nullopt when the search fails.
std::optional<SearchResult> FindOptimumMagnification(const PredictionValues& values);
std::optional<SearchResult> FindDetectionLimit(const PredictionValues& values, int direction, float optimum);

}  // namespace objects
