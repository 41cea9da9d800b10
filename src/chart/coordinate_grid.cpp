#include "chart/coordinate_grid.h"

#include "astro/angles.h"
#include "chart/label_room.h"
#include "chart/sky_window.h"
#include "core/number_text.h"

#include <QPointF>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace chart {

namespace {

constexpr int kThinGridColour = 18;
constexpr int kThickGridColour = 19;
constexpr int kGridLabelColour = 25;
// Samples taken along one edge for the border labels.
constexpr int kEdgeSamples = 1000;
const QString kGridDegreeSign = QStringLiteral("\u00BA");

bool NearWhole(double value) { return std::fabs(value - std::round(value)) < 0.0001; }

QPointF Project(const WorkingValues& values, float ra, float dec) {
  float x = 0;
  float y = 0;
  ProjectPoint(values, ra, dec, x, y);
  return {x, y};
}

// Whether a label's corner lies on the frame or inside it, up to 1e-4 degree
// beyond (a fraction of a pixel at any field). A point meant to lie on an
// edge may come out a hair beyond it: with the projection's own degree
// factor a right angle is a little more than one, which moves the plane by
// about 4e-5 degree along its vertical axis (the label of the centre's
// meridian that hangs from the upper edge near the south pole).
bool InsideFrame(const WorkingValues& v, double x, double y) {
  constexpr double kSlack = 1e-4;
  return x >= v.XMin - kSlack && x <= v.XMax + kSlack && y >= v.YMin - kSlack && y <= v.YMax + kSlack;
}

// Whether the grid's labels leave out a label that would lie over one
// printed before. The viewer's small chart and the finder charts (the
// viewer's Find chart, the Quick Finder's Where chart, the orbit path chart)
// are small pictures whose field steps crowd the labels; the main map and
// the printed charts keep every label where the layout puts it.
bool LeavesOutCrowdedLabels(const DrawingContext& d) {
  return d.Mode == kViewerChartMode || d.Mode == kFinderMode;
}

// One grid cell at (s hours, dec degrees): a meridian piece up to the next
// row and a parallel piece to the next cell, each drawn as two lines through
// the middle point so that the curvature shows.
void DrawGridCell(DrawingContext& d, float s, float dec) {
  const WorkingValues& v = d.Values;
  const float raStep = v.RaGridStep;
  const float decStep = v.DecGridStep;
  const QPointF p1 = Project(v, s, dec);
  if (p1.x() <= v.XMin - 15 * raStep || p1.x() >= v.XMax + 15 * raStep || p1.y() <= v.YMin - 5 * decStep ||
      p1.y() >= v.YMax + 5 * decStep) {
    return;
  }
  const QPointF p2 = Project(v, s + raStep / 2, dec);
  const QPointF p3 = Project(v, s, dec + decStep / 2);
  const QPointF p4 = Project(v, s + raStep, dec);
  const QPointF p5 = Project(v, s, dec + decStep);
  platform::DrawingSurface& surface = d.Surface;
  surface.SetDrawWidth(1);
  // Meridians stop one step short of a pole.
  if (dec + decStep < 90 && dec > -90) {
    const platform::Colour colour = d.Colour(NearWhole(s) ? kThickGridColour : kThinGridColour);
    surface.Line(p1.x(), p1.y(), p3.x(), p3.y(), colour);
    surface.Line(p3.x(), p3.y(), p5.x(), p5.y(), colour);
  }
  // A piece as wide as the chart plane would cross its seam.
  if (std::fabs(p1.x() - p4.x()) < 250) {
    const platform::Colour colour = d.Colour(NearWhole(dec / 10.0) ? kThickGridColour : kThinGridColour);
    surface.Line(p1.x(), p1.y(), p2.x(), p2.y(), colour);
    surface.Line(p2.x(), p2.y(), p4.x(), p4.y(), colour);
  }
}

// Points sampled along a frame edge: x or y along the edge, and the RA
// (hours) or Dec (degrees) there.
struct EdgeSamples {
  std::vector<double> Positions;
  std::vector<float> Values;
};

// Samples one edge: kEdgeSamples points from `start` toward `end` along x
// (vertical == false, at height fixed) or along y (vertical == true, at x
// fixed), each with its RA (hours) or Dec.
EdgeSamples SampleEdge(const WorkingValues& v, bool vertical, double fixed, double start, double end) {
  EdgeSamples samples;
  samples.Positions.reserve(kEdgeSamples);
  samples.Values.reserve(kEdgeSamples);
  const double step = (end - start) / kEdgeSamples;
  float ra = 0;
  float dec = 0;
  for (int k = 0; k < kEdgeSamples; ++k) {
    const double position = start + k * step;
    if (vertical) {
      ChartPointToSky(v, static_cast<float>(fixed), static_cast<float>(position), ra, dec);
    } else {
      ChartPointToSky(v, static_cast<float>(position), static_cast<float>(fixed), ra, dec);
    }
    samples.Positions.push_back(position);
    samples.Values.push_back(vertical ? dec : ra);
  }
  return samples;
}

bool StrictlyBetween(double value, double a, double b) {
  return (value > a && value < b) || (value > b && value < a);
}

}  // namespace

int NearestValueIndex(const std::vector<float>& values, float target, int from, int to) {
  const int step = from <= to ? 1 : -1;
  int best = from;
  float bestDifference = std::fabs(values[static_cast<std::size_t>(from)] - target);
  for (int i = from; i != to + step; i += step) {
    const float difference = std::fabs(values[static_cast<std::size_t>(i)] - target);
    if (difference < bestDifference) {
      bestDifference = difference;
      best = i;
    }
  }
  return best;
}

NearestValueFinder::NearestValueFinder(std::vector<float> values) : values_(std::move(values)) {
  scanOnly_ = std::any_of(values_.begin(), values_.end(), [](float value) { return !std::isfinite(value); });
  if (scanOnly_) {
    return;
  }
  order_.resize(values_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) {
    order_[i] = static_cast<int>(i);
  }
  std::sort(order_.begin(), order_.end(), [this](int a, int b) {
    return values_[static_cast<std::size_t>(a)] < values_[static_cast<std::size_t>(b)] ||
           (values_[static_cast<std::size_t>(a)] == values_[static_cast<std::size_t>(b)] && a < b);
  });
}

int NearestValueFinder::Find(float target, bool upward) const {
  const int n = static_cast<int>(values_.size());
  if (n == 0) {
    return 0;
  }
  if (scanOnly_ || !std::isfinite(target)) {
    return upward ? NearestValueIndex(values_, target, 0, n - 1) : NearestValueIndex(values_, target, n - 1, 0);
  }
  // The distance |value - target| as the scan computes it does not fall as
  // the value moves away from the target on either side (rounding keeps
  // order), so the nearest values lie next to where the target would go in
  // the sorted order, and those as near as them form a run on each side.
  const auto difference = [&](int position) {
    return std::fabs(values_[static_cast<std::size_t>(order_[static_cast<std::size_t>(position)])] - target);
  };
  const int split = static_cast<int>(
      std::lower_bound(order_.begin(), order_.end(), target,
                       [this](int index, float value) { return values_[static_cast<std::size_t>(index)] < value; }) -
      order_.begin());
  float nearest = split < n ? difference(split) : difference(split - 1);
  if (split > 0) {
    nearest = std::min(nearest, difference(split - 1));
  }
  // The scan keeps the first of equally near values in its direction.
  int best = upward ? n : -1;
  const auto take = [&](int position) {
    const int index = order_[static_cast<std::size_t>(position)];
    best = upward ? std::min(best, index) : std::max(best, index);
  };
  for (int position = split; position < n && difference(position) == nearest; ++position) {
    take(position);
  }
  for (int position = split - 1; position >= 0 && difference(position) == nearest; --position) {
    take(position);
  }
  return best;
}

float FirstGridDeclination(float decLow, float decStep) {
  const double d = std::floor(decLow);
  const double base = std::trunc(d / 10) * 10 - 100.0 * decStep;
  // The first multiple of the step above base that is not below d - 2 steps.
  // (A small tolerance keeps a quotient that is whole up to rounding whole.)
  const double steps = std::ceil((d - 2.0 * decStep - base) / decStep - 1e-6);
  return static_cast<float>(base + std::max(0.0, steps) * decStep);
}

float FirstGridHour(float raLow) {
  float hour = raLow >= 0 ? static_cast<float>(std::trunc(raLow / 10) * 10)
                          : static_cast<float>(-core::RoundHalfEven(std::fabs(raLow) + 0.5));
  while (raLow - 1 > hour) {
    hour += 1;
  }
  return hour;
}

void DrawGridLines(DrawingContext& d) {
  if (core::CurrentChartState.EquatorialGrid < 0) {
    return;
  }
  const WorkingValues& v = d.Values;
  const float raStep = v.RaGridStep;
  const float decStep = v.DecGridStep;
  if (!(raStep > 0) || !(decStep > 0)) {
    return;
  }
  const float firstHour = FirstGridHour(v.Window.RaLow);
  const float firstDec = FirstGridDeclination(v.Window.DecLow, decStep);
  for (float h = firstHour; h <= v.Window.RaHigh; h += 1) {
    const float hn = h < 0 ? h + 24 : h;
    for (int row = 0;; ++row) {
      const float dec = firstDec + static_cast<float>(row) * decStep;
      if (dec > v.Window.DecHigh) {
        break;
      }
      // The cells along the hour; the last is the first at or past the next
      // whole hour.
      for (int k = 0;; ++k) {
        const float s = hn + static_cast<float>(k) * raStep;
        DrawGridCell(d, s, dec);
        if (!(s < hn + 1)) {
          break;
        }
      }
    }
  }
}

void DrawGridLabels(DrawingContext& d) {
  const core::ChartState& state = core::CurrentChartState;
  if (d.PrintRun() || state.EquatorialGrid < 1) {
    return;
  }
  WorkingValues& v = d.Values;
  if (!(v.RaGridStep > 0) || !(v.DecGridStep > 0)) {
    return;
  }
  platform::DrawingSurface& surface = d.Surface;
  surface.SetFontName(state.ChartFontName);
  surface.SetForeColor(d.Colour(kGridLabelColour));
  const float field = state.FieldOfView;
  if (std::fabs(state.CentreDec) < 90 - 0.75f * field) {
    DrawBorderLabels(d, v.RaGridStep, v.DecGridStep);
    return;
  }

  // Near the pole: RA labels along the lower edge (two lines above it at the
  // centre; the upper edge in the south), Dec labels along the meridian of
  // the chart's corner on the equator side.
  const double lineHeight = std::fabs(surface.TextHeight(QStringLiteral("0")));
  const float labelDec = state.CentreDec < 0 ? state.CentreDec + field / 2
                                             : static_cast<float>(state.CentreDec - field / 2 + 2 * lineHeight);
  const float firstHour = FirstGridHour(v.Window.RaLow);
  if (firstHour > v.Window.RaHigh) {
    v.Window.RaHigh += 24;
  }
  QString text1;
  QString text2;
  LabelRoom labels(LeavesOutCrowdedLabels(d));
  for (int k = 0;; ++k) {
    float ra = firstHour + static_cast<float>(k) * v.RaGridStep;
    if (ra > v.Window.RaHigh) {
      break;
    }
    astro::NormalizeAngle(ra, 2);
    FormatGridLabel(1, ra, text1, text2);
    const QPointF p = Project(v, ra, labelDec);
    if (!InsideFrame(v, p.x(), p.y())) {
      continue;
    }
    const double below = p.y() + surface.TextHeight(text1);
    if (InsideFrame(v, p.x(), below)) {
      labels.PrintLabel(surface, {{p.x(), p.y(), text1}, {p.x(), below, text2}});
    } else {
      labels.PrintLabel(surface, {{p.x(), p.y(), text1}});
    }
  }
  const float firstDec = FirstGridDeclination(v.Window.DecLow, v.DecGridStep);
  for (int k = 0;; ++k) {
    const float dec = firstDec + static_cast<float>(k) * v.DecGridStep;
    if (dec > v.Window.DecHigh) {
      break;
    }
    if (dec < -90 || dec > 90) {
      continue;
    }
    FormatGridLabel(2, dec, text1, text2);
    const QPointF p = Project(v, v.GridLabelRa, dec);
    if (InsideFrame(v, p.x(), p.y())) {
      labels.PrintLabel(surface, {{p.x(), p.y(), text1}});
    }
  }
  surface.SetFontSize(state.ChartFontSize - 2);
}

void DrawBorderLabels(DrawingContext& d, float raStep, float decStep) {
  if (!(raStep > 0) || !(decStep > 0)) {
    return;
  }
  const WorkingValues& v = d.Values;
  platform::DrawingSurface& surface = d.Surface;
  const double left = surface.ScaleLeft();
  const double right = surface.ScaleLeft() + surface.ScaleWidth();
  const double top = surface.ScaleTop();
  const double bottom = surface.ScaleTop() + surface.ScaleHeight();
  const bool leftAndBottomOnly = d.Mode == kFinderMode;
  QString text1;
  QString text2;
  // The labels of all edges: on a small chart a label that would lie over
  // one printed before is left out.
  LabelRoom labels(LeavesOutCrowdedLabels(d));

  // Dec labels, left edge then right edge, sampled from the bottom up.
  for (const bool leftEdge : {true, false}) {
    if (!leftEdge && leftAndBottomOnly) {
      break;
    }
    const double edge = leftEdge ? left : right;
    const EdgeSamples samples = SampleEdge(v, true, edge, bottom, top);
    const int n = static_cast<int>(samples.Values.size());
    float lowest = 1e24f;
    float highest = -1e24f;
    for (const float value : samples.Values) {
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
    }
    for (int k = 0;; ++k) {
      const float dec = static_cast<float>(-90.0 + k * static_cast<double>(decStep));
      if (dec > 90) {
        break;
      }
      if (dec < lowest || dec > highest) {
        continue;
      }
      // Northern labels scan upward, southern ones downward; neither takes
      // the last sample.
      int index = dec > 0 ? NearestValueIndex(samples.Values, dec, 0, n - 2)
                          : NearestValueIndex(samples.Values, dec, n - 2, 0);
      index = std::clamp(index, 1, n - 2);
      const double y = samples.Positions[static_cast<std::size_t>(index)];
      if (!StrictlyBetween(y, bottom, top)) {
        continue;
      }
      FormatGridLabel(2, dec, text1, text2);
      // The label with its blank, which takes the same width on either edge
      // (before the label on the left, after it on the right).
      const QString shown = leftEdge ? QStringLiteral(" ") + text1 : text1;
      const double padded = labels.Width(surface, text1 + QStringLiteral(" "));
      labels.PrintLabel(surface, {{leftEdge ? left : right - padded, y - surface.TextHeight(shown) / 2, shown, padded}});
    }
  }

  // RA labels, bottom edge then top edge, sampled from left to right.
  for (const bool bottomEdge : {true, false}) {
    if (!bottomEdge && leftAndBottomOnly) {
      break;
    }
    const double edge = bottomEdge ? bottom : top;
    EdgeSamples samples = SampleEdge(v, false, edge, left, right);
    const int n = static_cast<int>(samples.Values.size());
    const NearestValueFinder finder(std::move(samples.Values));
    for (int k = 0;; ++k) {
      const float ra = static_cast<float>(k * static_cast<double>(raStep));
      if (ra > 23.999f) {
        break;
      }
      // Scanned both ways: of two samples equally near, each gets a label.
      const int downward = finder.Find(ra, false);
      const int upward = finder.Find(ra, true);
      const std::array<int, 2> found = {downward, upward};
      const int count = downward == upward ? 1 : 2;
      for (int i = 0; i < count; ++i) {
        const int index = found[static_cast<std::size_t>(i)];
        if (index < 1 || index > n - 3) {
          continue;
        }
        const double x = samples.Positions[static_cast<std::size_t>(index)];
        if (!StrictlyBetween(x, left, right)) {
          continue;
        }
        FormatGridLabel(1, ra, text1, text2);
        const double height = surface.TextHeight(text1);
        const double width = labels.Width(surface, text1);
        const double labelLeft = x - width / 2;
        const double labelTop = bottomEdge ? bottom - 2 * height : top;
        labels.PrintLabel(surface, {{labelLeft, labelTop, text1, width}, {labelLeft, labelTop + 0.8 * height, text2}});
      }
    }
  }
}

void FormatGridLabel(int kind, float value, QString& text1, QString& text2) {
  if (kind == 2) {
    text1 = core::Format(value, u"+#0.0;-#0.0");
    if (text1.endsWith(QStringLiteral(".0"))) {
      text1.chop(2);
    }
    text1 += kGridDegreeSign;
    text2.clear();
    return;
  }
  const float hours = static_cast<float>(core::Fix(value));
  const float minutes = (value - hours) * 60;
  text1 = core::Format(hours, u"#0");
  text2 = core::Format(minutes, u"#0.0");
  if (text2 == QStringLiteral("60.0")) {
    text2 = QStringLiteral("0.0");
    text1 = core::Format(hours + 1, u"#0");
  }
  if (text1 == QStringLiteral("24")) {
    text1 = QStringLiteral("0");
  }
  if (text2.endsWith(QStringLiteral(".0"))) {
    text2.chop(2);
  }
  text1 += QStringLiteral("h");
  text2 += QStringLiteral("m");
}

}  // namespace chart
