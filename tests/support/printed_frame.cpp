/*
 * Compares the labels printed on a chart page's frame with those the sky geometry calls for.
 * FindPrintedFrame takes the edges from the recording, ObliqueChartSky turns their ends into sky
 * positions and MultiplesBetween lists the steps between them, while PrintedFrameLabels reads the
 * printed side. Both readers look for the first text with the given start, so no earlier text may
 * begin that way.
 */
#include "support/printed_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace testsupport {

namespace {

constexpr double kRadians = std::numbers::pi / 180;

// U+00BA, not U+00B0: a declination text is recognised by exactly this character.
const QString kDegreeSign = QStringLiteral("\u00BA");

// The multiples of `step` from `low` to `high`, less `margin` at both ends.
ExpectedLabels MultiplesBetween(double a, double b, double step, double margin) {
  // The ends come in either order. Ends 9.98 and 20.5 with step 5 and margin 0.05 require 15 and
  // 20; 10 is too near the end to be required but, with Low at 9.93, is allowed.
  ExpectedLabels expected;
  const double low = std::min(a, b);
  const double high = std::max(a, b);
  expected.Low = low - margin;
  expected.High = high + margin;
  // The step must be positive, or k * step would move away from the bound and the loop would run
  // on.
  for (double k = std::ceil((low + margin) / step); k * step <= high - margin; k += 1) {
    expected.Required.push_back(k * step);
  }
  return expected;
}

}  // namespace

// Adds three unit vectors at right angles, weighted by u and v, and reads the angles off the sum.
// With the centre at 6 h, 0 degrees, u = 15 and v = 0 give (sin 15, cos 15, 0), which is 75
// degrees or 5 h.
SkyPosition ObliqueChartSky(double centreRa, double centreDec, double u, double v) {
  const double a0 = centreRa * 15 * kRadians;
  const double d0 = centreDec * kRadians;
  // The centre, the pole of the chart's horizontal axis (90 degrees north of
  // the centre on its hour circle) and the direction of growing right
  // ascension at the centre.
  const double c[3] = {std::cos(d0) * std::cos(a0), std::cos(d0) * std::sin(a0), std::sin(d0)};
  const double p[3] = {-std::sin(d0) * std::cos(a0), -std::sin(d0) * std::sin(a0), std::cos(d0)};
  const double e[3] = {-std::sin(a0), std::cos(a0), 0};
  const double cu = std::cos(u * kRadians), su = std::sin(u * kRadians);
  const double cv = std::cos(v * kRadians), sv = std::sin(v * kRadians);
  double s[3];
  // Right on the chart is west: away from growing right ascension.
  for (int i = 0; i < 3; ++i) s[i] = cv * cu * c[i] - cv * su * e[i] + sv * p[i];
  SkyPosition sky;
  // Rounding can carry s[2] just past 1, where asin would return NaN.
  sky.Dec = std::asin(std::clamp(s[2], -1.0, 1.0)) / kRadians;
  sky.Ra = std::atan2(s[1], s[0]) / kRadians / 15;
  // atan2 gives -180 to 180 degrees, so -30 degrees comes out as -2 h and becomes 22 h.
  if (sky.Ra < 0) sky.Ra += 24;
  return sky;
}

PrintedFrame FindPrintedFrame(const platform::RecordingSurface& page, const QString& topLineStart) {
  PrintedFrame frame;
  const std::vector<platform::SurfacePrimitive>& all = page.Primitives();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].Kind != platform::PrimitiveKind::Text || !all[i].Text.startsWith(topLineStart)) continue;
    // Runs from i - 1 down to 0, so the nearest earlier box wins; with i = 0 the body is not
    // entered.
    for (std::size_t j = i; j-- > 0;) {
      if (all[j].Kind != platform::PrimitiveKind::Box) continue;
      frame.Found = true;
      frame.Left = std::min(all[j].X1, all[j].X2);
      frame.Right = std::max(all[j].X1, all[j].X2);
      frame.Top = std::max(all[j].Y1, all[j].Y2);
      frame.Bottom = std::min(all[j].Y1, all[j].Y2);
      return frame;
    }
  }
  return frame;
}

FrameLabels PrintedFrameLabels(const platform::RecordingSurface& page, const QString& topLineStart) {
  FrameLabels labels;
  std::vector<platform::SurfacePrimitive> texts = page.OfKind(platform::PrimitiveKind::Text);
  const auto topLine = std::find_if(texts.begin(), texts.end(), [&topLineStart](const platform::SurfacePrimitive& p) {
    return p.Text.startsWith(topLineStart);
  });
  // Without a top line this erases every text, and both lists come back empty.
  texts.erase(texts.begin(), topLine);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const QString& text = texts[i].Text;
    if (text.endsWith(kDegreeSign)) {
      labels.Declinations.push_back(text.chopped(1).toDouble());
    } else if (text.endsWith(u'h') && i + 1 < texts.size() && texts[i + 1].Text.endsWith(u'm')) {
      // "5h" followed by "30m" becomes 5.5. The minutes text needs no skipping, as its final m
      // matches neither branch on the next turn.
      bool hoursRead = false, minutesRead = false;
      const double hours = text.chopped(1).toDouble(&hoursRead);
      const double minutes = texts[i + 1].Text.chopped(1).toDouble(&minutesRead);
      if (hoursRead && minutesRead) labels.Hours.push_back(hours + minutes / 60);
    }
  }
  return labels;
}

ExpectedLabels ExpectedDeclinationLabels(const PrintedFrame& frame, double centreRa, double centreDec, double step,
                                         double margin) {
  // The chart's centre lies at x = 180 and y = 0, so only x is shifted: a left edge at 170 gives u
  // = -10.
  const double u = frame.Left - 180;
  // Along the left edge the declination runs one way from bottom to top on
  // the charts these helpers serve (no pole on the edge).
  const double bottom = ObliqueChartSky(centreRa, centreDec, u, frame.Bottom).Dec;
  const double top = ObliqueChartSky(centreRa, centreDec, u, frame.Top).Dec;
  return MultiplesBetween(bottom, top, step, margin);
}

ExpectedLabels ExpectedHourLabels(const PrintedFrame& frame, double centreRa, double centreDec, double stepHours,
                                  double margin) {
  // The charts these helpers serve do not reach 0 h.
  const double left = ObliqueChartSky(centreRa, centreDec, frame.Left - 180, frame.Bottom).Ra;
  // MultiplesBetween sorts the two ends, so an edge across 0 h, with ends at 0.5 and 23.5, would
  // be taken as the 23 hours between.
  const double right = ObliqueChartSky(centreRa, centreDec, frame.Right - 180, frame.Bottom).Ra;
  return MultiplesBetween(left, right, stepHours, margin);
}

ExpectedLabels ExpectFrameLabelsTheSky(const platform::RecordingSurface& page, const QString& topLineStart,
                                       double centreRa, double centreDec, double decStep, double stepHours,
                                       std::size_t minimumLabels) {
  const PrintedFrame frame = FindPrintedFrame(page, topLineStart);
  EXPECT_TRUE(frame.Found);
  // EXPECT_TRUE does not stop the test, and an all-zero frame would give meaningless expectations.
  if (!frame.Found) return {};
  const FrameLabels labels = PrintedFrameLabels(page, topLineStart);
  const ExpectedLabels decs = ExpectedDeclinationLabels(frame, centreRa, centreDec, decStep, 0.05);
  const ExpectedLabels hours = ExpectedHourLabels(frame, centreRa, centreDec, stepHours, 0.2 / 60);
  // Without a minimum, an edge that requires no labels would pass with nothing printed.
  EXPECT_GE(decs.Required.size(), minimumLabels);
  EXPECT_GE(hours.Required.size(), minimumLabels);
  // The tolerance takes up rounding: 5 + 20.0 / 60 need not equal 16 steps of a third of an hour
  // to the last bit.
  const auto check = [](const std::vector<double>& printed, const ExpectedLabels& expected, const char* edge) {
    for (const double value : expected.Required) {
      EXPECT_TRUE(std::any_of(printed.begin(), printed.end(),
                              [value](double label) { return std::fabs(label - value) < 1e-6; }))
          << edge << " label " << value << " missing";
    }
    for (const double label : printed) {
      EXPECT_GE(label, expected.Low) << edge;
      EXPECT_LE(label, expected.High) << edge;
    }
  };
  check(labels.Declinations, decs, "declination");
  check(labels.Hours, hours, "right ascension");
  return decs;
}

// The order of drawing counts, and coordinates are compared without tolerance. Equal sizes are
// needed before the loop, which indexes both lists.
bool SameRecording(const platform::RecordingSurface& a, const platform::RecordingSurface& b) {
  const std::vector<platform::SurfacePrimitive>& pa = a.Primitives();
  const std::vector<platform::SurfacePrimitive>& pb = b.Primitives();
  if (pa.size() != pb.size()) return false;
  for (std::size_t i = 0; i < pa.size(); ++i) {
    const platform::SurfacePrimitive& x = pa[i];
    const platform::SurfacePrimitive& y = pb[i];
    if (x.Kind != y.Kind || x.X1 != y.X1 || x.Y1 != y.Y1 || x.X2 != y.X2 || x.Y2 != y.Y2 || x.Radius != y.Radius ||
        x.Text != y.Text || x.Ink != y.Ink) {
      return false;
    }
  }
  return true;
}

}  // namespace testsupport
