// The general graph routine: ticks and labels, the clipping of segments, the
// changes to the caller's table, the rows it uses, the night charts' wrap at
// noon, the recorded plot ranges, and the colours of the day plot's sky.
#include "timeplots_fixture.h"

#include "astro/calendar.h"
#include "astro/sky_time.h"
#include "platform/painter_surface.h"
#include "platform/recording_surface.h"
#include "support/label_boxes.h"
#include "timeplots/plot_graph.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

using platform::PrimitiveKind;
using platform::RecordingSurface;
using timeplots::PlotTable;

constexpr char kMapTime[] = "2008-01-13 21:40:00";
// JulianDay(2008, 1, 0): 0h of 2007 December 31.
constexpr double kOrigin = 2454465.5;

class PlotGraphTest : public timeplotstest::TimePlotsTest {
 protected:
  void SetUp() override {
    TimePlotsTest::SetUp();
    core::MapTimeText = QString::fromLatin1(kMapTime);
  }
};

// A table of rows with x values and, per further column, the y values.
PlotTable TableOf(const std::vector<double>& xs, const std::vector<std::vector<double>>& ys, int spareRows = 3) {
  PlotTable table(static_cast<int>(xs.size()) + spareRows, static_cast<int>(ys.size()) + 1);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    table(static_cast<int>(i) + 1, 1) = xs[i];
    for (std::size_t c = 0; c < ys.size(); ++c) table(static_cast<int>(i) + 1, static_cast<int>(c) + 2) = ys[c][i];
  }
  return table;
}

// Half-hourly Julian days (UT) whose x after the origin runs from first over
// count rows.
std::vector<double> HalfHours(double first, int count) {
  std::vector<double> xs;
  for (int i = 0; i < count; ++i) xs.push_back(kOrigin + first + i / 48.0);
  return xs;
}

// Rounded positions of the marks drawn from a border: lines that start on
// the border line and have the given length along the other axis.
std::multiset<long> MarksFrom(const RecordingSurface& s, bool horizontal, double border, double length) {
  std::multiset<long> at;
  for (const auto& p : s.OfKind(PrimitiveKind::Line)) {
    if (horizontal && std::fabs(p.Y1 - border) < 1e-9 && std::fabs(p.X1 - p.X2) < 1e-12 &&
        std::fabs(std::fabs(p.Y2 - p.Y1) - length) < 1e-9) {
      at.insert(std::lround(p.X1 * 1000));
    }
    if (!horizontal && std::fabs(p.X1 - border) < 1e-9 && std::fabs(p.Y1 - p.Y2) < 1e-12 &&
        std::fabs(std::fabs(p.X2 - p.X1) - length) < 1e-9) {
      at.insert(std::lround(p.Y1 * 1000));
    }
  }
  return at;
}

std::set<long> Distinct(const std::multiset<long>& values) { return {values.begin(), values.end()}; }

std::set<long> Steps(double from, double to, double step) {
  std::set<long> values;
  for (double v = from; v <= to + 1e-9; v += step) values.insert(std::lround(v * 1000));
  return values;
}

TEST_F(PlotGraphTest, TicksLabelsAndMinorMarksOfTheModes) {
  struct Case {
    const char* Name;
    int Mode;
    std::vector<double> Xs;
    std::vector<double> Ys;  // one curve
    const char* FmtX;
    QStringList Labels;      // x labels, then y labels
    double XMinorFrom, XMinorTo, XMinorStep;
    double YMinorFrom, YMinorTo, YMinorStep;
  };
  const std::vector<double> day = HalfHours(13.375, 61);
  const std::vector<double> flat(61, 10.0);
  std::vector<double> days;
  std::vector<double> hours;
  for (int d = 0; d <= 31; ++d) {
    days.push_back(d);
    hours.push_back(20);
  }
  const std::vector<double> tenDays = {kOrigin + 10, kOrigin + 15, kOrigin + 20};
  const Case cases[] = {
      // 61 half-hourly rows, a range of 1.25 days: e 1, s 0.5, d 10; the
      // altitude axis: e 3, s 50, d 2, no labels at +-90.
      {"day plot", 2, day, flat, "#0.0", {"13.5", "14.0", "14.5", "-50", "0", "50"},
       13.4, 14.6, 0.05, -75, 75, 25},
      // Night chart of a month: y labels 14 .. 34 written as clock hours.
      {"month chart", 3, days, hours, "#0",
       {"5", "10", "15", "20", "25", "30", "14", "16", "18", "20", "22", "24", "2", "4", "6", "8", "10"},
       1, 30, 1, 13, 35, 1},
      // Mode 6 writes its x labels "##0" whatever the caller passes.
      {"sky and ground", 6, tenDays, {1, 2, 3}, "#0.0", {"15", "-50", "0", "50"}, 10.5, 19.5, 0.5, -75, 75, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RecordingSurface surface(600, 400);
    PlotTable table = TableOf(c.Xs, {c.Ys});
    timeplots::PlotGraph(c.Mode, surface, timeplots::StandardPlotColours(), table, QString::fromLatin1(c.FmtX),
                         QStringLiteral("#0"));
    EXPECT_EQ(surface.PrintedTexts(), c.Labels);

    const double xmin = table(1, 1);
    const double xmax = table(static_cast<int>(c.Xs.size()), 1);
    const bool nights = c.Mode == 3;
    const double ymin = nights ? 12 : -90;
    const double ymax = nights ? 36 : 90;
    const double ry = ymax - ymin;
    const double rx = xmax - xmin;
    EXPECT_EQ(Distinct(MarksFrom(surface, true, ymin, ry / 60)), Steps(c.XMinorFrom, c.XMinorTo, c.XMinorStep));
    EXPECT_EQ(Distinct(MarksFrom(surface, false, xmin, rx / 120)), Steps(c.YMinorFrom, c.YMinorTo, c.YMinorStep));
    // The major marks of length L from the top border mirror those of the
    // bottom one.
    EXPECT_EQ(MarksFrom(surface, true, ymin, ry / 30).size(), MarksFrom(surface, true, ymax, ry / 30).size());
  }
}

// The labels of a picture too small for one at every major tick: the Solar
// tab's year monitor (260 x 160 pixels), the orbit explorer's graph
// (620 x 300) and a smaller picture. A year of samples (day -152 to 218)
// has x labels every 50 days, a y range of 100 labels every 5 (20 of them):
// a label that would lie over one before it on its axis is left out, and
// only then.
TEST_F(PlotGraphTest, LabelsOfASmallPictureDoNotLieOverEachOther) {
  std::vector<double> xs;
  std::vector<double> ys;
  for (int i = 0; i < 38; ++i) {
    xs.push_back(kOrigin - 152 + 10 * i);
    ys.push_back(98.0 * i / 37);  // the axis from -1 to 99
  }
  QStringList everyX;
  for (int day = -150; day <= 200; day += 50) everyX.append(QString::number(day) + QStringLiteral(".0"));
  QStringList everyY;
  for (int y = 0; y <= 95; y += 5) everyY.append(QString::number(y));
  struct Case {
    const char* Name;
    int Width;
    int Height;
    QStringList X;
    QStringList Y;
  };
  const Case cases[] = {
      {"year monitor", 260, 160, {"-150.0", "-50.0", "50.0", "150.0"},
       {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90"}},
      {"orbit explorer", 620, 300, everyX, everyY},
      {"small", 160, 100, {"-150.0", "0.0", "100.0"}, {"0", "15", "30", "45", "60", "75", "90"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RecordingSurface surface(c.Width, c.Height);
    PlotTable table = TableOf(xs, {ys});
    timeplots::PlotGraph(timeplots::kPlotAutoScale, surface, timeplots::StandardPlotColours(), table,
                         QStringLiteral("#0.0"), QStringLiteral("##0"));
    std::vector<testsupport::PrintedLabel> xLabels;
    std::vector<testsupport::PrintedLabel> yLabels;
    QStringList xTexts;
    QStringList yTexts;
    for (const auto& p : surface.OfKind(PrimitiveKind::Text)) {
      const bool x = p.Text.contains(u'.');
      (x ? xLabels : yLabels).push_back({{p.Text}, testsupport::PrintedBox(surface, p)});
      (x ? xTexts : yTexts).append(p.Text);
    }
    EXPECT_EQ(testsupport::FirstOverlap(xLabels), "");
    EXPECT_EQ(testsupport::FirstOverlap(yLabels), "");
    EXPECT_EQ(xTexts, c.X);
    EXPECT_EQ(yTexts, c.Y);
  }
}

TEST_F(PlotGraphTest, ScaleOfEachModeLeavesMarginsForTheLabels) {
  struct Case {
    int Mode;
    std::vector<double> Ys;
    double YMin, YMax;
  };
  // Mode 5 with every y equal to c: the axis runs from c - 1 to c + 1.
  const Case cases[] = {{2, {5, 6, 7}, -90, 90}, {5, {7.5, 7.5, 7.5}, 6.5, 8.5}, {5, {-3, 4, 1}, -4, 5},
                        {4, {13, 20, 30}, 12, 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Mode);
    RecordingSurface surface;
    const bool altitude = c.Mode != 4;
    const std::vector<double> xs =
        altitude ? std::vector<double>{kOrigin + 13, kOrigin + 13.5, kOrigin + 14} : std::vector<double>{1, 6, 11};
    PlotTable table = TableOf(xs, {c.Ys});
    timeplots::PlotGraph(c.Mode, surface, timeplots::StandardPlotColours(), table, QStringLiteral("#0.0"),
                         QStringLiteral("#0"));
    const double rx = altitude ? 1 : 10;
    const double xmin = altitude ? 13 : 1;
    const double ry = c.YMax - c.YMin;
    EXPECT_EQ(surface.ScaleMode(), platform::kScaleUser);
    EXPECT_NEAR(surface.ScaleLeft(), xmin - 0.11 * rx, 1e-9);
    EXPECT_NEAR(surface.ScaleWidth(), 1.16 * rx, 1e-9);
    EXPECT_NEAR(surface.ScaleTop(), c.YMax + 0.05 * ry, 1e-6);
    EXPECT_NEAR(surface.ScaleHeight(), -1.16 * ry, 1e-6);
    // The frame closes the drawing, in pen width 1, and the font is Arial 8.
    const platform::SurfacePrimitive* frame = surface.Last();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Kind, PrimitiveKind::Box);
    EXPECT_NEAR(frame->Y1, c.YMin, 1e-6);
    EXPECT_NEAR(frame->Y2, c.YMax, 1e-6);
    EXPECT_EQ(surface.DrawWidth(), 1);
    EXPECT_EQ(surface.Font().Name, QStringLiteral("Arial"));
    EXPECT_EQ(surface.Font().Size, 8);
    EXPECT_EQ(surface.FillStyle(), platform::kFillTransparent);
  }
}

TEST_F(PlotGraphTest, ClipLineKeepsThePartInsideTheBox) {
  struct Case {
    const char* Name;
    float X1, Y1, X2, Y2;
    bool Drawn;
    float EX1, EY1, EX2, EY2;
  };
  // The box [0, 10] x [0, 10].
  const Case cases[] = {
      {"inside", 1, 1, 9, 5, true, 1, 1, 9, 5},
      {"vertical", 5, 1, 5, 9, false, 0, 0, 0, 0},
      {"horizontal", 1, 5, 9, 5, false, 0, 0, 0, 0},
      {"zero length", 3, 3, 3, 3, false, 0, 0, 0, 0},
      {"left edge", -10, 0, 10, 10, true, 0, 5, 10, 10},
      {"right edge", 0, 0, 20, 10, true, 0, 0, 10, 5},
      {"bottom", 0, -10, 10, 10, true, 5, 0, 10, 10},
      {"top", 0, 20, 10, 0, true, 5, 10, 10, 0},
      {"second end below", 0, 10, 10, -10, true, 0, 10, 5, 0},
      {"second end above", 0, 0, 10, 20, true, 0, 0, 5, 10},
      {"both ends left", -5, 1, -1, 9, false, 0, 0, 0, 0},
      {"both ends right", 11, 1, 15, 9, false, 0, 0, 0, 0},
      {"both ends below", 1, -5, 9, -1, false, 0, 0, 0, 0},
      {"both ends above", 1, 11, 9, 15, false, 0, 0, 0, 0},
      {"both ends outside, through the box", -10, -10, 20, 20, true, 0, 0, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RecordingSurface surface;
    float x1 = c.X1, y1 = c.Y1, x2 = c.X2, y2 = c.Y2;
    timeplots::ClipLine(surface, 255, x1, y1, x2, y2, 0, 10, 0, 10);
    const auto lines = surface.OfKind(PrimitiveKind::Line);
    ASSERT_EQ(lines.size(), c.Drawn ? 1u : 0u);
    if (!c.Drawn) continue;
    EXPECT_NEAR(lines[0].X1, c.EX1, 1e-5);
    EXPECT_NEAR(lines[0].Y1, c.EY1, 1e-5);
    EXPECT_NEAR(lines[0].X2, c.EX2, 1e-5);
    EXPECT_NEAR(lines[0].Y2, c.EY2, 1e-5);
    EXPECT_EQ(lines[0].Ink, 255);
    // The caller's coordinates are the clipped ones.
    EXPECT_FLOAT_EQ(x1, c.EX1);
    EXPECT_FLOAT_EQ(y2, c.EY2);
  }
}

TEST_F(PlotGraphTest, ChangesTheCallersTableInPlace) {
  RecordingSurface surface;
  // Altitude mode: x of the used rows minus the origin; rows after the first
  // zero x stay.
  PlotTable altitude = TableOf({kOrigin + 13.25, kOrigin + 13.5}, {{5, 6}, {-20, 3}}, 2);
  altitude(4, 1) = 42;  // after the zero row 3: not used
  timeplots::PlotGraph(2, surface, timeplots::StandardPlotColours(), altitude, QStringLiteral("#0.0"),
                       QStringLiteral("#0"));
  EXPECT_DOUBLE_EQ(timeplots::PlotOriginJD, kOrigin);
  EXPECT_NEAR(altitude(1, 1), 13.25, 1e-9);
  EXPECT_NEAR(altitude(2, 1), 13.5, 1e-9);
  EXPECT_EQ(altitude(4, 1), 42);
  EXPECT_EQ(altitude(1, 3), -20) << "y values stay";
  EXPECT_NEAR(astro::LocalClockHours, 21 + 40 / 60.0, 1e-5);

  // Night chart: y values below 12 of the used rows are raised by 24, x stays.
  PlotTable nights = TableOf({1, 2, 3}, {{11.5, 12, 23}, {0, 5.25, 36}}, 2);
  nights(5, 2) = 3;  // not a used row
  timeplots::PlotGraph(3, surface, timeplots::StandardPlotColours(), nights, QStringLiteral("#0"),
                       QStringLiteral("#0"));
  const double expected[3][3] = {{1, 35.5, 24}, {2, 12, 29.25}, {3, 23, 36}};
  for (int row = 1; row <= 3; ++row) {
    for (int column = 1; column <= 3; ++column) {
      EXPECT_EQ(nights(row, column), expected[row - 1][column - 1]) << row << "," << column;
    }
  }
  EXPECT_EQ(nights(5, 2), 3);
}

TEST_F(PlotGraphTest, UsedRowsAndRecordedRanges) {
  struct Case {
    const char* Name;
    int Mode;
    std::vector<double> Xs;
    bool Drawn;
    double Start, End;
  };
  const Case cases[] = {
      // A zero x in row 1 leaves the altitude modes without rows ...
      {"altitude, row 1 zero", 2, {0, kOrigin + 14}, false, -1, -1},
      // ... but the night charts start the test at row 2.
      {"month, row 1 zero", 3, {0, 1, 2}, true, 0, 2},
      {"year, rows to the first zero", 4, {5, 10, 15}, true, 5, 15},
      {"auto scale", 5, {kOrigin + 3, kOrigin + 200}, true, 3, 200},
      {"sky and ground", 6, {kOrigin + 12.75, kOrigin + 13.75}, true, 12.75, 13.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    timeplots::PlotStarts.fill(-1);
    timeplots::PlotEnds.fill(-1);
    timeplots::PlotOrigins.fill(-1);
    RecordingSurface surface;
    PlotTable table = TableOf(c.Xs, {std::vector<double>(c.Xs.size(), 20.0)});
    timeplots::PlotGraph(c.Mode, surface, timeplots::StandardPlotColours(), table, QStringLiteral("#0"),
                         QStringLiteral("#0"));
    EXPECT_NEAR(timeplots::PlotStarts[static_cast<std::size_t>(c.Mode)], c.Start, 1e-9);
    EXPECT_NEAR(timeplots::PlotEnds[static_cast<std::size_t>(c.Mode)], c.End, 1e-9);
    // Modes 5 and 6 also stand for the day plot's range; mode 5 takes the
    // altitude plots' origin.
    const bool both = c.Mode == 5 || c.Mode == 6;
    EXPECT_NEAR(timeplots::PlotStarts[2], both || c.Mode == 2 ? c.Start : -1, 1e-9);
    EXPECT_NEAR(timeplots::PlotEnds[2], both || c.Mode == 2 ? c.End : -1, 1e-9);
    EXPECT_EQ(timeplots::PlotOrigins[5], c.Mode == 5 ? kOrigin : -1);
    if (!c.Drawn) {
      ASSERT_EQ(surface.Primitives().size(), 1u);
      EXPECT_EQ(surface.Primitives()[0].Kind, PrimitiveKind::Clear);
    } else {
      EXPECT_EQ(surface.Last()->Kind, PrimitiveKind::Box);
    }
  }
}

TEST_F(PlotGraphTest, AZeroRangeDrawsNoTicksAndKeepsTheScaleWidth) {
  RecordingSurface surface;
  surface.Scale(0, 0, 123, 45);
  PlotTable table = TableOf({kOrigin + 13.5}, {{30}});
  timeplots::PlotGraph(2, surface, timeplots::StandardPlotColours(), table, QStringLiteral("#0.0"),
                       QStringLiteral("#0"));
  EXPECT_EQ(surface.ScaleWidth(), 123);
  EXPECT_EQ(timeplots::PlotStarts[2], timeplots::PlotEnds[2]);
  // The y axis still has its labels; the x axis has none.
  EXPECT_EQ(surface.PrintedTexts(), (QStringList{"-50", "0", "50"}));
}

TEST_F(PlotGraphTest, NightChartCurvesWrapAtNoonNotAtMidnight) {
  struct Case {
    const char* Name;
    double First, Second;
    int Segments;
  };
  const Case cases[] = {
      {"across midnight: 23.9 then 0.1 is 23.9 then 24.1", 23.9, 0.1, 1},
      {"across noon: 11.9 then 12.1 is 35.9 then 12.1", 11.9, 12.1, 0},
      {"constant: nothing", 20, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RecordingSurface surface;
    PlotTable table = TableOf({1, 2}, {{c.First, c.Second}});
    timeplots::PlotGraph(3, surface, timeplots::StandardPlotColours(), table, QStringLiteral("#0"),
                         QStringLiteral("#0"));
    int red = 0;
    for (const auto& line : surface.OfKind(PrimitiveKind::Line)) red += line.Ink == platform::PackColour(255, 0, 0);
    EXPECT_EQ(red, c.Segments);
  }
}

TEST_F(PlotGraphTest, CurvesTakeTheirColoursAndPenWidths) {
  RecordingSurface surface;
  // Five curves of the altitude plot (column 2 to 6) and a sixth in a night
  // chart: altitude curves are drawn 2 wide, night curves 1 wide up to the
  // fifth and 2 wide from the sixth.
  timeplots::PlotColours colours = timeplots::StandardPlotColours();
  colours[6] = platform::PackColour(0, 255, 0);
  PlotTable nights = TableOf({1, 2}, {{13, 14}, {15, 16}, {17, 18}, {19, 20}, {21, 22}, {25, 26}});
  timeplots::PlotGraph(3, surface, colours, nights, QStringLiteral("#0"), QStringLiteral("#0"));
  for (const auto& line : surface.OfKind(PrimitiveKind::Line)) {
    if (line.Ink == platform::PackColour(255, 0, 0)) {
      EXPECT_EQ(line.State.DrawWidth, 1);
    }
    if (line.Ink == platform::PackColour(0, 255, 0)) {
      EXPECT_EQ(line.State.DrawWidth, 2);
    }
  }
  surface.ClearRecording();
  PlotTable day = TableOf(HalfHours(13, 3), {{10, 20, 30}, {-5, 0, 5}});
  timeplots::PlotGraph(2, surface, colours, day, QStringLiteral("#0.0"), QStringLiteral("#0"));
  int red = 0;
  int yellow = 0;
  for (const auto& line : surface.OfKind(PrimitiveKind::Line)) {
    if (line.Ink == platform::PackColour(255, 0, 0)) {
      ++red;
      EXPECT_EQ(line.State.DrawWidth, 2);
    }
    if (line.Ink == platform::PackColour(255, 255, 0)) ++yellow;
  }
  EXPECT_EQ(red, 2);
  EXPECT_EQ(yellow, 2);
}

// The day plot painted on an image: the sky above each row takes the colour
// of the Sun's (and, in the dark, the Moon's) altitude; the ground is shaded
// and the horizon is a grey line.
TEST_F(PlotGraphTest, DayPlotSkyColoursOnAnImage) {
  QImage image(464, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  platform::PainterSurface surface(image);
  // Four hourly rows: Sun up; in twilight; dark with the Moon up; dark
  // without the Moon. The target stays at -80 (a constant curve draws
  // nothing).
  const std::vector<double> xs = {kOrigin + 13, kOrigin + 13 + 1 / 24.0, kOrigin + 13 + 2 / 24.0,
                                  kOrigin + 13 + 3 / 24.0};
  PlotTable table = TableOf(xs, {{-80, -80, -80, -80}, {10, -10, -30, -30}, {-50, -50, 20, -20}});
  timeplots::PlotGraph(2, surface, timeplots::StandardPlotColours(), table, QStringLiteral("#0.0"),
                       QStringLiteral("#0"));
  surface.EndDoc();
  const auto pixel = [&](double x, double y) {
    const QPointF at = surface.ToDevice(x, y);
    return image.pixelColor(static_cast<int>(at.x()), static_cast<int>(at.y()));
  };
  const QColor expected[] = {QColor(0, 60, 120), QColor(0, 25, 70), QColor(30, 30, 30), QColor(0, 10, 40)};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Inside the row's box, clear of the first and last half box.
    // Clear of the grid lines, which stand every 0.01 day.
    const double x = 13 + i / 24.0 + (i == 0 ? 0.005 : i == 3 ? -0.01 : 0);
    EXPECT_EQ(pixel(x, 60), expected[i]);
  }
  const QColor shade = QColor::fromRgb(platform::ColourRed(core::ScreenColours[19]),
                                       platform::ColourGreen(core::ScreenColours[19]),
                                       platform::ColourBlue(core::ScreenColours[19]));
  EXPECT_EQ(pixel(13.075, -70), core::ScreenColours[19] > 0 ? shade : QColor(75, 75, 75));
  // The horizon line: the pixel row of y = 0 is grey where no curve crosses.
  const QPointF zero = surface.ToDevice(13 + 1.25 / 24, 0);
  bool grey = false;
  for (int dy = -1; dy <= 1; ++dy) {
    grey = grey || image.pixelColor(static_cast<int>(zero.x()), static_cast<int>(zero.y()) + dy) ==
                       QColor(100, 100, 100);
  }
  EXPECT_TRUE(grey);
}

}  // namespace
