#include "printing/page_frame.h"

#include "chart/chart_drawing.h"
#include "chart/coordinate_grid.h"
#include "chart/sky_window.h"
#include "core/colour_tables.h"
#include "core/startup_state.h"
#include "platform/printed_page.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace printing {

namespace {

// The frame lines in frame units from the scale's edges.
constexpr double kUnitOfWidth = 0.025;
constexpr double kLeftInset = 0.45;
constexpr double kRightInset = 0.3;
constexpr double kTopInset = 0.3;
constexpr double kBottomInset = 0.6;
// The page label's right end lies this many frame units inside the scale.
constexpr double kPageLabelInset = 0.4;
// The minutes line of a right-ascension label starts this part of the hours
// line's height below the frame.
constexpr double kMinutesLineDrop = 0.8;
// The last hour of the right-ascension labels.
constexpr double kLastHour = 23.999;

// The samples of one edge: their positions along it and one sky coordinate.
struct EdgeSamples {
  std::vector<double> Position;
  std::vector<float> Value;
};

// The sample that a label of `value` goes to: the nearest (scanned upward or
// downward, the first nearest in scan order winning), kept off the
// first sample (the search cannot land past the last one). -1 when the edge
// has no samples.
int LabelSample(const chart::NearestValueFinder& finder, int n, float value, bool upward) {
  if (n == 0) return -1;
  int index = finder.Find(value, upward);
  if (index == 0 && n > 1) index = 1;
  return index;
}

// The white strips over the margins.
void WhitenMargins(platform::DrawingSurface& page, const FrameGeometry& g) {
  page.SetFillStyle(platform::kFillSolid);
  page.SetFillColor(core::kWhite);
  const double right = g.Left + g.Width;
  const double bottom = g.Top + g.Height;
  page.Box(g.Left, g.Top, g.FrameLeft, bottom, core::kWhite);
  page.Box(g.Left, bottom, right, g.FrameBottom, core::kWhite);
  page.Box(g.Left, g.Top, right, g.FrameTop, core::kWhite);
  page.Box(g.FrameRight, g.Top, right, bottom, core::kWhite);
}

// Moves the frame lines inwards where the margins are too narrow for the
// frame's texts in the current font: the top line above the frame, the
// widest declination label left of it, two lines of a right-ascension label
// under it. The user scale runs upwards, so a text height is negative.
void MakeRoomForLabels(const platform::DrawingSurface& page, FrameGeometry& g) {
  const double line = page.TextHeight(QStringLiteral("0"));
  g.FrameTop = std::min(g.FrameTop, g.Top + line);
  g.FrameLeft = std::max(g.FrameLeft, g.Left + page.TextWidth(QStringLiteral("-88\u00BA  ")));
  g.FrameBottom = std::max(g.FrameBottom, g.Top + g.Height - (1 + kMinutesLineDrop) * line);
}

// The left edge and its declination labels.
void LabelLeftEdge(platform::DrawingSurface& page, const FrameGeometry& g, const FrameSky& sky) {
  EdgeSamples edge;
  float low = 1e32f;
  float high = -1e32f;
  const double step = std::fabs(g.Height) / kEdgeSamples;
  for (int i = 0; i < kEdgeSamples; ++i) {
    const double y = g.FrameBottom + i * step;
    if (y > g.FrameTop) break;
    float ra = 0;
    float dec = 0;
    sky.Inverse(static_cast<float>(g.FrameLeft), static_cast<float>(y), ra, dec);
    edge.Position.push_back(y);
    edge.Value.push_back(dec);
    low = std::min(low, dec);
    high = std::max(high, dec);
  }
  const chart::NearestValueFinder finder(edge.Value);
  const int n = static_cast<int>(edge.Value.size());
  // A step finer than the charts draw labels at the finest one, so that the
  // loop ends.
  const double decStep = std::max<double>(sky.DecStep, chart::kFinestDecGridStep);
  for (int k = 0;; ++k) {
    const float d = static_cast<float>(-90.0 + k * decStep);
    if (d > 90.0f) break;
    if (d < low || d > high) continue;
    const int sample = LabelSample(finder, n, d, d >= 0);
    if (sample < 0) continue;
    const double y = edge.Position[static_cast<std::size_t>(sample)];
    if (!(g.FrameBottom < y && y < g.FrameTop)) continue;
    QString label;
    QString unused;
    chart::FormatGridLabel(2, d, label, unused);
    page.SetCurrentX(g.FrameLeft - page.TextWidth(label + QLatin1Char(' ')));
    page.SetCurrentY(y - page.TextHeight(label) / 2);
    page.Print(label);
  }
}

// The bottom edge and its right-ascension labels.
void LabelBottomEdge(platform::DrawingSurface& page, const FrameGeometry& g, const FrameSky& sky) {
  EdgeSamples edge;
  const double step = g.Width / kEdgeSamples;
  for (int i = 0; i < kEdgeSamples; ++i) {
    const double x = g.FrameLeft + i * step;
    if (x > g.FrameRight) break;
    float ra = 0;
    float dec = 0;
    sky.Inverse(static_cast<float>(x), static_cast<float>(g.FrameBottom), ra, dec);
    edge.Position.push_back(x);
    edge.Value.push_back(ra);
  }
  if (edge.Value.empty()) return;
  float a = edge.Value.front();
  float b = edge.Value.back();
  // Below the south pole the bottom edge runs the other way round.
  if (sky.BottomDec <= -90) std::swap(a, b);
  const bool wraps = a < b;
  const double hourStep = FrameRaStepHours(sky.DecStep, sky.CentreDec);
  const chart::NearestValueFinder finder(edge.Value);
  const int n = static_cast<int>(edge.Value.size());
  for (int k = 0;; ++k) {
    const float h = static_cast<float>(k * hourStep);
    if (h > kLastHour) break;
    const bool inRange = wraps ? (h >= b || h <= a) : (b <= h && h <= a);
    if (!inRange) continue;
    const int sample = LabelSample(finder, n, h, true);
    if (sample < 0) continue;
    const double x = edge.Position[static_cast<std::size_t>(sample)];
    if (!(g.FrameLeft < x && x < g.FrameRight)) continue;
    QString hours;
    QString minutes;
    chart::FormatGridLabel(1, h, hours, minutes);
    const double left = x - page.TextWidth(hours) / 2;
    page.SetCurrentX(left);
    page.SetCurrentY(g.FrameBottom);
    page.Print(hours);
    page.SetCurrentX(left);
    page.SetCurrentY(g.FrameBottom + kMinutesLineDrop * page.TextHeight(hours));
    page.Print(minutes);
  }
}

}  // namespace

FrameGeometry FrameGeometryOf(const platform::DrawingSurface& page) {
  FrameGeometry g;
  g.Left = page.ScaleLeft();
  g.Top = page.ScaleTop();
  g.Width = page.ScaleWidth();
  g.Height = page.ScaleHeight();
  g.Unit = kUnitOfWidth * g.Width;
  g.FrameLeft = g.Left + kLeftInset * g.Unit;
  g.FrameRight = g.Left + g.Width - kRightInset * g.Unit;
  g.FrameTop = g.Top - kTopInset * g.Unit;
  g.FrameBottom = g.Top + g.Height + kBottomInset * g.Unit;
  return g;
}

FrameSky FrameSkyOfChart(const chart::WorkingValues& drawn, float bottomDec) {
  const core::ChartState& s = core::CurrentChartState;
  FrameSky sky;
  sky.DecStep = s.PrintDecGridStep;
  sky.CentreDec = s.CentreDec;
  sky.BottomDec = bottomDec;
  sky.Inverse = [drawn](float x, float y, float& ra, float& dec) { chart::ChartPointToSky(drawn, x, y, ra, dec); };
  return sky;
}

void DrawPageFrame(platform::DrawingSurface& page, const FrameStyle& style, const FrameSky& sky) {
  FrameGeometry g = FrameGeometryOf(page);
  // 1. The frame's font.
  page.SetFontName(QString::fromLatin1(kFrameFontName));
  page.SetFontSize(kFrameFontSize);
  // On paper the frame's texts are read at arm's length: they get a higher
  // floor than the chart's labels, the margins grow where they need it to
  // hold them, and the chart's floor comes back at the end.
  platform::PageStyle chartStyle = platform::PageStyleOf(page);
  chartStyle.Clip = QRectF();
  if (chartStyle.MinimumFontSize > 0) {
    platform::PageStyle frameStyle = chartStyle;
    frameStyle.MinimumFontSize = std::max(chartStyle.MinimumFontSize, platform::kMinimumFrameTextPoints);
    platform::SetPageStyle(page, frameStyle);
    MakeRoomForLabels(page, g);
  }
  // 2. The margins, white over whatever the chart drew there; the chart's
  // clip to its frame ends here.
  platform::ClearPageClip(page);
  WhitenMargins(page, g);
  // 3. The frame.
  page.SetFillStyle(platform::kFillTransparent);
  page.SetForeColor(core::kBlack);
  page.SetDrawWidth(style.FramePenWidth);
  page.Box(g.FrameLeft, g.FrameTop, g.FrameRight, g.FrameBottom, core::kBlack);
  // 4. The top line, in the top margin from the frame's left line.
  page.SetCurrentX(g.FrameLeft);
  page.SetCurrentY(g.Top);
  page.Print(style.TopLine);
  // 5 to 10. The edge labels; a declination step of 0 or less (or none at
  // all) gives no declination labels, everything else is drawn.
  if (sky.Inverse) {
    if (sky.DecStep > 0) LabelLeftEdge(page, g, sky);
    LabelBottomEdge(page, g, sky);
  }
  // 11. The page label in the lower right corner.
  if (!style.PageLabel.isEmpty()) {
    page.SetForeColor(style.PageLabelColour);
    page.SetFontName(QString::fromLatin1(kPageLabelFontName));
    page.SetFontBold(false);
    page.SetFontSize(kPageLabelFontSize);
    page.SetCurrentX(g.Left + g.Width - kPageLabelInset * g.Unit - page.TextWidth(style.PageLabel + "   "));
    page.SetCurrentY(g.FrameBottom - page.TextHeight(style.PageLabel));
    page.Print(style.PageLabel);
  }
  // 12. The chart font back for what follows on the page.
  platform::SetPageStyle(page, chartStyle);
  page.SetFontName(QString::fromLatin1(kFrameFontName));
  page.SetDrawWidth(1);
  page.SetFontSize(style.ChartFontSize);
  page.SetForeColor(core::kBlack);
}

QString PrintDialogTopLine(const QString& caption) {
  QString line = QString::fromLatin1(kGeneratedWithText) + core::ProgramVersionText();
  if (!caption.isEmpty()) line += QStringLiteral(" - ") + caption;
  return line;
}

float FrameRaStepHours(float decStep, float centreDec) { return chart::RaGridStepFor(decStep, centreDec, true); }

}  // namespace printing
