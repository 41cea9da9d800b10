#include "chart/coordinate_grid.h"
#include "chart/current_state.h"

#include "chart/sky_window.h"
#include "chart_fixture.h"
#include "support/label_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using charttest::ChartTest;
using platform::PrimitiveKind;
using platform::RecordingSurface;

using charttest::State;

// The finder answers as the plain scan does, in both directions: edges that
// wrap through 0 h, plateaus of equal values (ties go to the first value in
// the scan's direction), values so far from the target that distinct ones
// round to the same distance, and values that are not numbers.
TEST(NearestValueFinder, AnswersAsTheScan) {
  struct Case {
    const char* name;
    std::vector<float> values;
  };
  std::vector<Case> cases;
  std::vector<float> rising;
  std::vector<float> wrapping;
  std::vector<float> plateaus;
  std::vector<float> far;
  for (int k = 0; k < 1000; ++k) {
    rising.push_back(5.0f + 0.0007f * static_cast<float>(k));
    wrapping.push_back(std::fmod(23.6f + 0.0011f * static_cast<float>(k), 24.0f));
    plateaus.push_back(static_cast<float>(k / 50) * 0.25f + 3.0f);
    far.push_back(1.0e7f + static_cast<float>(k % 7) + static_cast<float>(k / 7) * 0.5f);
  }
  std::vector<float> withNan = rising;
  withNan[0] = std::nanf("");
  withNan[500] = std::nanf("");
  cases.push_back({"rising", rising});
  cases.push_back({"wrapping", wrapping});
  cases.push_back({"plateaus", plateaus});
  cases.push_back({"far", far});
  cases.push_back({"not a number", withNan});
  cases.push_back({"one value", {12.5f}});
  std::vector<float> targets = {-1.0f, 0.0f, 25.0f, -3.0e7f, 3.0e7f, std::nanf("")};
  for (int k = 0; k < 24 * 60; ++k) {
    targets.push_back(static_cast<float>(k) / 60.0f);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    targets.insert(targets.end(), c.values.begin(), c.values.begin() + std::min<std::size_t>(c.values.size(), 40));
    const chart::NearestValueFinder finder(c.values);
    const int last = static_cast<int>(c.values.size()) - 1;
    for (const float target : targets) {
      SCOPED_TRACE(target);
      ASSERT_EQ(finder.Find(target, true), chart::NearestValueIndex(c.values, target, 0, last));
      ASSERT_EQ(finder.Find(target, false), chart::NearestValueIndex(c.values, target, last, 0));
    }
  }
}

TEST_F(ChartTest, GridStepsOfTheField) {
  struct Case {
    float field;
    float decStep;
  };
  for (const Case c : {Case{0.05f, 0.01f}, Case{0.1f, 0.1f}, Case{0.99f, 0.1f}, Case{1, 0.2f}, Case{2.6f, 0.5f},
                       Case{3, 0.5f}, Case{4.6f, 1}, Case{10.5f, 2}, Case{20, 2}, Case{33, 5}, Case{60, 10},
                       Case{120, 10}}) {
    SCOPED_TRACE(c.field);
    EXPECT_FLOAT_EQ(chart::DecGridStepForField(c.field), c.decStep);
  }
  struct RaCase {
    float decStep;
    float centreDec;
    bool printRun;
    float minutes;
  };
  for (const RaCase c : {RaCase{0.5f, 0, false, 5}, RaCase{2, 70, false, 30}, RaCase{2, 70, true, 60},
                         RaCase{10, 20, false, 30}, RaCase{10, 20, true, 60}, RaCase{0.01f, 0, false, 1},
                         RaCase{1, 0, false, 5}, RaCase{2, 0, false, 10}, RaCase{4, 0, false, 20},
                         RaCase{10, 89.99f, true, 60}}) {
    SCOPED_TRACE(std::to_string(c.decStep) + " at " + std::to_string(c.centreDec));
    EXPECT_FLOAT_EQ(chart::RaGridStepFor(c.decStep, c.centreDec, c.printRun), c.minutes / 60);
  }
}

TEST_F(ChartTest, GridLabelTexts) {
  struct Case {
    int kind;
    float value;
    const char16_t* text1;
    const char16_t* text2;
  };
  for (const Case c : {Case{2, 30, u"+30\u00BA", u""}, Case{2, -7.5f, u"-7.5\u00BA", u""}, Case{2, 0, u"+0\u00BA", u""},
                       Case{1, 5.5f, u"5h", u"30m"}, Case{1, 23.9917f, u"23h", u"59.5m"},
                       Case{1, 23.99999f, u"0h", u"0m"}, Case{1, 12.5f, u"12h", u"30m"}, Case{1, 0, u"0h", u"0m"},
                       Case{1, 7.99999f, u"8h", u"0m"}}) {
    SCOPED_TRACE(c.value);
    QString text1;
    QString text2 = QStringLiteral("stale");
    chart::FormatGridLabel(c.kind, c.value, text1, text2);
    EXPECT_EQ(text1, QString::fromUtf16(c.text1));
    EXPECT_EQ(text2, QString::fromUtf16(c.text2));
  }
}

TEST_F(ChartTest, FirstGridHourAndDeclination) {
  EXPECT_FLOAT_EQ(chart::FirstGridHour(5.25f), 5);
  EXPECT_FLOAT_EQ(chart::FirstGridHour(0), 0);
  EXPECT_FLOAT_EQ(chart::FirstGridHour(-0.5f), -1);
  EXPECT_FLOAT_EQ(chart::FirstGridHour(23.5f), 23);
  EXPECT_FLOAT_EQ(chart::FirstGridDeclination(18.75f, 2), 14);
  EXPECT_FLOAT_EQ(chart::FirstGridDeclination(-7.5f, 1), -10);
  EXPECT_NEAR(chart::FirstGridDeclination(41.25f, 0.1f), 40.8f, 1e-5);
}

// Lines of the grid, each with the colour entry it was drawn in and its ends
// taken back to the sky.
struct GridLine {
  platform::SurfacePrimitive Line;
  int Entry = 0;
  float Ra1 = 0;
  float Dec1 = 90;  // a point at the pole keeps the Dec it is given
  float Ra2 = 0;
  float Dec2 = 90;
  bool AtPole() const { return std::fabs(Dec1) > 89.9f && std::fabs(Dec2) > 89.9f; }
  bool Parallel() const { return std::fabs(Dec1 - Dec2) < 1e-2; }
};

std::vector<GridLine> GridLinesOf(const RecordingSurface& surface, const core::ColourTable& colours,
                                  const chart::WorkingValues& values) {
  std::vector<GridLine> lines;
  for (const platform::SurfacePrimitive& p : surface.OfKind(PrimitiveKind::Line)) {
    GridLine line;
    line.Line = p;
    line.Entry = p.Ink == colours[18] ? 18 : (p.Ink == colours[19] ? 19 : 0);
    chart::ChartPointToSky(values, static_cast<float>(p.X1), static_cast<float>(p.Y1), line.Ra1, line.Dec1);
    chart::ChartPointToSky(values, static_cast<float>(p.X2), static_cast<float>(p.Y2), line.Ra2, line.Dec2);
    lines.push_back(line);
  }
  return lines;
}

float HighestMeridianEnd(const std::vector<GridLine>& lines) {
  float highest = -90;
  for (const GridLine& line : lines) {
    if (!line.AtPole() && !line.Parallel()) {
      highest = std::max({highest, line.Dec1, line.Dec2});
    }
  }
  return highest;
}

TEST_F(ChartTest, GridLinesThickAtWholeHoursAndTensOfDegreesAndStopShortOfThePole) {
  const core::ColourTable colours = charttest::DistinctColours();
  State().CentreRA = 0.2f;
  State().CentreDec = 75;
  State().FieldOfView = 40;
  State().EquatorialGrid = 0;
  RecordingSurface surface(800, 600);
  const chart::ChartDrawing drawing = chart::DrawChart(chart::kViewerChartMode, colours, surface, {});
  ASSERT_EQ(drawing.Values.DecGridStep, 5);
  ASSERT_EQ(drawing.Values.Window.PoleInWindow, 1);
  const std::vector<GridLine> lines = GridLinesOf(surface, colours, drawing.Values);
  ASSERT_FALSE(lines.empty());
  int thick = 0;
  for (const GridLine& line : lines) {
    ASSERT_NE(line.Entry, 0);
    EXPECT_EQ(line.Line.State.DrawWidth, 1);
    if (line.AtPole()) {
      continue;  // the parallel at the pole, a point
    }
    // Parallels at multiples of 10 degrees and meridians at whole hours are thick.
    if (line.Parallel()) {
      const bool tens = std::fabs(line.Dec1 / 10 - std::round(line.Dec1 / 10)) < 1e-3;
      EXPECT_EQ(line.Entry, tens ? 19 : 18) << line.Dec1;
    } else {
      const double ra = std::fmod(line.Ra1 + 24, 24.0);
      const bool wholeHour = std::fabs(ra - std::round(ra)) < 1e-3;
      EXPECT_EQ(line.Entry, wholeHour ? 19 : 18) << ra;
    }
    thick += line.Entry == 19;
  }
  EXPECT_GT(thick, 0);
  EXPECT_NEAR(HighestMeridianEnd(lines), 85, 1e-2);  // one 5-degree step short of the pole
  // No labels with EquatorialGrid 0.
  EXPECT_EQ(surface.Count(PrimitiveKind::Text), 0);

  // With 10-degree steps the meridians end at +80.
  State().FieldOfView = 120;
  State().RedrawEnabled = -1;
  surface.ClearRecording();
  const chart::ChartDrawing wide = chart::DrawChart(chart::kViewerChartMode, colours, surface, {});
  EXPECT_NEAR(HighestMeridianEnd(GridLinesOf(surface, colours, wide.Values)), 80, 1e-2);
}

TEST_F(ChartTest, GridSettingChoosesLinesAndLabels) {
  charttest::WithoutOverlays();
  struct Case {
    int16_t grid;
    int16_t printSession;
    bool lines;
    bool labels;
  };
  for (const Case c : {Case{-1, 0, false, false}, Case{0, 0, true, false}, Case{1, 0, true, true},
                       Case{1, -1, true, false}}) {
    SCOPED_TRACE(std::to_string(c.grid) + " " + std::to_string(c.printSession));
    State().EquatorialGrid = c.grid;
    State().PrintSession = c.printSession;
    State().RedrawEnabled = -1;
    RecordingSurface surface;
    chart::DrawChart(chart::kPrintMode, core::ScreenColours, surface, {});
    EXPECT_EQ(surface.Count(PrimitiveKind::Line) > 0, c.lines);
    EXPECT_EQ(surface.Count(PrimitiveKind::Text) > 0, c.labels);
  }
}

TEST_F(ChartTest, BorderLabelsMeetTheGridAtTheEdges) {
  const core::ColourTable colours = charttest::DistinctColours();
  State().CentreRA = 5.5f;
  State().CentreDec = 10;
  State().FieldOfView = 39;  // 90 - 0.75 x 39 = 60.75: border labels
  RecordingSurface surface(800, 600);
  const chart::ChartDrawing drawing = chart::DrawChart(chart::kViewerChartMode, colours, surface, {});
  const chart::WorkingValues& v = drawing.Values;
  ASSERT_FLOAT_EQ(v.DecGridStep, 5);
  const QStringList texts = surface.PrintedTexts();
  ASSERT_FALSE(texts.isEmpty());
  const double left = v.XMin;
  const double right = v.XMax;
  for (const platform::SurfacePrimitive& p : surface.OfKind(PrimitiveKind::Text)) {
    EXPECT_EQ(p.State.ForeColor, colours[25]);
    const double height = surface.TextHeight(p.Text);
    if (p.Text.endsWith(QStringLiteral("\u00BA"))) {
      // A declination label: its middle lies on the parallel at the edge.
      const bool onLeft = p.Text.startsWith(QLatin1Char(' '));
      const double edge = onLeft ? left : right;
      if (onLeft) {
        EXPECT_DOUBLE_EQ(p.X1, left);
      } else {
        EXPECT_NEAR(p.X1 + surface.TextWidth(p.Text + QStringLiteral(" ")), right, 1e-9);
      }
      float ra = 0;
      float dec = 0;
      chart::ChartPointToSky(v, static_cast<float>(edge), static_cast<float>(p.Y1 + height / 2), ra, dec);
      const float labelled = p.Text.trimmed().chopped(1).toFloat();
      EXPECT_NEAR(dec, labelled, 0.05) << p.Text.toStdString();
      EXPECT_EQ(std::fmod(labelled, 5.0f), 0);
    }
  }
  // Dec labels on both sides, RA hour labels on both edges.
  EXPECT_TRUE(texts.contains(QStringLiteral(" +10\u00BA")));
  EXPECT_TRUE(texts.contains(QStringLiteral("+10\u00BA")));
  EXPECT_GE(texts.count(QStringLiteral("5h")), 2);
  EXPECT_GE(texts.count(QStringLiteral("30m")), 2);

  // A finder chart labels only its left and bottom edges.
  State().RedrawEnabled = -1;
  surface.ClearRecording();
  chart::DrawChart(chart::kFinderMode, colours, surface, {});
  for (const platform::SurfacePrimitive& p : surface.OfKind(PrimitiveKind::Text)) {
    if (p.Text.endsWith(QStringLiteral("\u00BA"))) {
      EXPECT_TRUE(p.Text.startsWith(QLatin1Char(' '))) << p.Text.toStdString();
    } else {
      EXPECT_LT(p.Y1, 0) << p.Text.toStdString();  // the lower half
    }
  }
  EXPECT_TRUE(surface.PrintedTexts().contains(QStringLiteral(" +10\u00BA")));
}

TEST_F(ChartTest, NearThePoleLabelsRunAlongTheLowerEdge) {
  State().CentreRA = 2;
  State().CentreDec = 60;
  State().FieldOfView = 40;  // 90 - 30 = 60, not above 60: near-pole layout
  RecordingSurface surface(800, 600);
  const chart::ChartDrawing drawing = chart::DrawChart(chart::kViewerChartMode, core::ScreenColours, surface, {});
  const auto texts = surface.OfKind(PrimitiveKind::Text);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(surface.Font().Size, State().ChartFontSize - 2);
  surface.SetFontSize(State().ChartFontSize);
  const double lineHeight = std::fabs(surface.TextHeight(QStringLiteral("0")));
  const float labelDec = static_cast<float>(60 - 20 + 2 * lineHeight);
  bool hourOnTheLowerEdge = false;
  for (const platform::SurfacePrimitive& p : texts) {
    EXPECT_GE(p.X1, drawing.Values.XMin);
    EXPECT_LE(p.X1, drawing.Values.XMax);
    if (p.Text.endsWith(QLatin1Char('h'))) {
      float ra = 0;
      float dec = 0;
      chart::ChartPointToSky(drawing.Values, static_cast<float>(p.X1), static_cast<float>(p.Y1), ra, dec);
      EXPECT_NEAR(dec, labelDec, 1e-2);
      hourOnTheLowerEdge |= p.Text == QStringLiteral("2h");
    }
  }
  EXPECT_TRUE(hourOnTheLowerEdge);

  // One degree less of field: border labels, font size unchanged.
  State().FieldOfView = 39;
  State().RedrawEnabled = -1;
  RecordingSurface border(800, 600);
  chart::DrawChart(chart::kViewerChartMode, core::ScreenColours, border, {});
  EXPECT_EQ(border.Font().Size, State().ChartFontSize);
  EXPECT_TRUE(border.PrintedTexts().contains(QStringLiteral(" +50\u00BA")));
}

// The grid labels of small charts: the Quick Finder's Where chart
// (226 x 168 pixels) at each of its fields, the docked viewer's find view
// (226 x 208), the orbit explorer's path chart (620 x 327) at its fields, and
// smaller pictures. The field's grid steps put more labels on an edge than
// such a picture has room for: none lies over another (nor over a label of
// another edge), and the chart keeps labels of both kinds.
TEST_F(ChartTest, GridLabelsOfSmallChartsDoNotLieOverEachOther) {
  struct Case {
    int Width;
    int Height;
    float Field;
    float CentreDec;
    int16_t Mode;
  };
  const Case cases[] = {
      {226, 168, 60, 0, chart::kFinderMode},     {226, 168, 60, 40, chart::kFinderMode},
      {226, 168, 60, 60, chart::kFinderMode},    {226, 168, 30, 0, chart::kFinderMode},
      {226, 168, 30, -35, chart::kFinderMode},   {226, 168, 15, 20, chart::kFinderMode},
      {226, 168, 5, 20, chart::kFinderMode},     {226, 168, 1.5f, 20, chart::kFinderMode},
      {226, 208, 1.6487f, 10, chart::kFinderMode}, {226, 208, 148, 0, chart::kFinderMode},
      {620, 327, 150, 0, chart::kFinderMode},    {620, 327, 100, -20, chart::kFinderMode},
      {620, 327, 40, 30, chart::kFinderMode},    {150, 110, 30, 0, chart::kFinderMode},
      {400, 250, 30, 50, chart::kViewerChartMode}, {200, 150, 15, -10, chart::kViewerChartMode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height) + " field " + std::to_string(c.Field) +
                 " at " + std::to_string(c.CentreDec) + " mode " + std::to_string(c.Mode));
    State().CentreRA = 5.5f;
    State().CentreDec = c.CentreDec;
    State().FieldOfView = c.Field;
    State().EquatorialGrid = 1;
    State().RedrawEnabled = -1;
    RecordingSurface surface(c.Width, c.Height);
    chart::DrawChart(c.Mode, core::ScreenColours, surface, {});
    // A declination label is one text; a right ascension label two, the
    // hours and the minutes under them.
    std::vector<testsupport::PrintedLabel> labels;
    int decLabels = 0;
    int raLabels = 0;
    const auto texts = surface.OfKind(PrimitiveKind::Text);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const platform::SurfacePrimitive& p = texts[i];
      if (p.Text.endsWith(QStringLiteral("\u00BA"))) {
        labels.push_back({{p.Text}, testsupport::PrintedBox(surface, p)});
        ++decLabels;
      } else if (p.Text.endsWith(u'h')) {
        testsupport::PrintedLabel label{{p.Text}, testsupport::PrintedBox(surface, p)};
        if (i + 1 < texts.size() && texts[i + 1].Text.endsWith(u'm')) {
          label.Texts.append(texts[i + 1].Text);
          label.Box |= testsupport::PrintedBox(surface, texts[i + 1]);
          ++i;
        }
        labels.push_back(label);
        ++raLabels;
      }
    }
    EXPECT_EQ(testsupport::FirstOverlap(labels), "");
    // (Near the pole, and on the widest fields, the declinations are
    // labelled along one meridian, which may miss the chart.)
    const bool border = std::fabs(c.CentreDec) < 90 - 0.75f * c.Field;
    EXPECT_GE(decLabels, border ? 2 : 0);
    EXPECT_GE(raLabels, 2);
  }
}

// Border labels of a chart drawn unrotated while the map is rotated (the
// viewer's chart, a print): the labels follow the chart as drawn.
TEST_F(ChartTest, BorderLabelsOfAnUnrotatedChartOfARotatedMap) {
  State().CentreRA = 5.5f;
  State().CentreDec = 10;
  State().FieldOfView = 39;
  RecordingSurface straight(800, 600);
  chart::DrawChart(chart::kViewerChartMode, core::ScreenColours, straight, {});
  State().MapRotation = 30;
  State().RedrawEnabled = -1;
  RecordingSurface print(800, 600);
  chart::DrawChart(chart::kViewerChartMode, core::ScreenColours, print, {});
  EXPECT_EQ(print.PrintedTexts(), straight.PrintedTexts());
}

}  // namespace

// Near a pole in the south the hour labels hang from the upper edge: the
// hour of the centre's meridian meets that edge, and its label is drawn
// there (the south pole at the map's smallest field, a chart of Octans and
// one of the south at 60 degrees); the north's run two lines above the lower
// edge, whole.
TEST_F(ChartTest, NearThePoleTheCentresHourIsLabelledOnTheEdge) {
  const struct {
    float Ra, Dec, Field;
    int Width, Height;
    const char* Hour;
  } cases[] = {
      {0, -90, 0.5f, 1366, 705, "0h"},  {0, -90, 0.5f, 800, 600, "0h"},   {12, -90, 0.5f, 1366, 705, "12h"},
      {21, -89.5f, 1, 1366, 705, "21h"}, {2, -60, 40, 800, 600, "2h"},     {0, 90, 0.5f, 1366, 705, "0h"},
      {12, 90, 0.5f, 1366, 705, "12h"},  {2, 60, 40, 800, 600, "2h"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Ra << " " << c.Dec << " " << c.Field << " " << c.Width);
    State().CentreRA = c.Ra;
    State().CentreDec = c.Dec;
    State().FieldOfView = c.Field;
    State().RedrawEnabled = -1;
    RecordingSurface surface(c.Width, c.Height);
    const chart::ChartDrawing drawing = chart::DrawChart(chart::kViewerChartMode, core::ScreenColours, surface, {});
    const chart::WorkingValues& v = drawing.Values;
    // The whole hour: its hours and then "0m" at the same place.
    const std::vector<platform::SurfacePrimitive> texts = surface.OfKind(PrimitiveKind::Text);
    int found = 0;
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
      const platform::SurfacePrimitive& p = texts[i];
      if (p.Text != QString::fromLatin1(c.Hour) || texts[i + 1].Text != QStringLiteral("0m")) {
        continue;
      }
      ++found;
      EXPECT_NEAR(p.X1, 180, 1e-3);
      if (c.Dec < 0) {
        EXPECT_NEAR(p.Y1, v.YMax, 1e-4);
      } else {
        EXPECT_GT(p.Y1, v.YMin);
      }
    }
    EXPECT_GE(found, 1);
  }
}
