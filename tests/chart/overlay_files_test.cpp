#include "chart/overlay_files.h"

#include "chart/sky_window.h"
#include "chart_fixture.h"

#include <QDataStream>

namespace {

using platform::PrimitiveKind;

QByteArray OutlineRecords(const std::vector<std::pair<float, float>>& records) {
  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::WriteOnly);
  stream.setByteOrder(QDataStream::LittleEndian);
  stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
  for (const auto& [ra, dec] : records) {
    stream << ra << dec;
  }
  return bytes;
}

class OverlayFilesTest : public charttest::ChartTest {
 protected:
  // Runs `overlay` on a context of a chart centred at 5.5 h, -5 degrees in the
  // given mode.
  void DrawWith(int16_t mode, const chart::RenderOptions& options,
                const std::function<void(chart::DrawingContext&)>& overlay) {
    core::CurrentChartState.CentreRA = 5.5f;
    core::CurrentChartState.CentreDec = -5.0f;
    chart::PrepareProjection();
    const chart::ChartOwner owner = PictureOwner();
    chart::ChartDrawing result;
    chart::DrawingContext context{mode, core::ScreenColours, surface_, owner, options, result, values_};
    surface_.ClearRecording();
    overlay(context);
  }

  std::pair<double, double> Projected(float ra, float dec) const {
    float x = 0;
    float y = 0;
    chart::ProjectPoint(values_, ra, dec, x, y);
    return {x, y};
  }

  platform::RecordingSurface surface_{800, 600};
  chart::WorkingValues values_;
};

TEST_F(OverlayFilesTest, OutlineFileDrawsPolylinesSplitByBreakRecords) {
  const QString path = temp_.path() + QStringLiteral("/OUTLINES/M42.OUT");
  // Two pieces: three points, a break, two points.
  charttest::WriteFile(path, OutlineRecords({{5.55f, -5.0f}, {5.60f, -5.2f}, {5.58f, -5.5f},
                                            {-1.0f, 0.0f}, {5.45f, -4.5f}, {5.40f, -4.8f}}));
  const platform::Colour colour = platform::PackColour(10, 200, 30);
  QString pathArgument = path;
  DrawWith(chart::kMainMapMode, {}, [&](chart::DrawingContext& d) {
    surface_.ClearRecording();
    chart::DrawOutlineFile(d, pathArgument, colour);
  });
  EXPECT_TRUE(pathArgument.isEmpty());
  const auto points = surface_.OfKind(PrimitiveKind::Point);
  const auto lines = surface_.OfKind(PrimitiveKind::Line);
  ASSERT_EQ(points.size(), 2u);
  ASSERT_EQ(lines.size(), 3u);
  const auto first = Projected(5.55f, -5.0f);
  EXPECT_NEAR(points[0].X1, first.first, 1e-4);
  EXPECT_NEAR(points[0].Y1, first.second, 1e-4);
  const auto second = Projected(5.60f, -5.2f);
  EXPECT_NEAR(lines[0].X1, first.first, 1e-4);
  EXPECT_NEAR(lines[0].X2, second.first, 1e-4);
  const auto restart = Projected(5.45f, -4.5f);
  EXPECT_NEAR(points[1].X1, restart.first, 1e-4);
  EXPECT_NEAR(lines[2].X1, restart.first, 1e-4);
  for (const auto& p : surface_.Primitives()) {
    EXPECT_EQ(p.Ink, colour);
  }
}

TEST_F(OverlayFilesTest, OutlineFileEdgeCases) {
  const QString dir = temp_.path() + QStringLiteral("/OUTLINES/");
  struct Case {
    const char* name;
    QByteArray bytes;
    bool create;
    std::size_t points;
    std::size_t lines;
  };
  const std::vector<Case> cases = {
      // A point, a break, a point: two dots and no line.
      {"dots", OutlineRecords({{5.5f, -5.0f}, {-1.0f, 0.0f}, {5.6f, -5.1f}}), true, 2, 0},
      // A break as the last record ends the outline.
      {"trailing_break", OutlineRecords({{5.5f, -5.0f}, {5.6f, -5.1f}, {-1.0f, 0.0f}}), true, 1, 1},
      // A cut record (12 bytes: 1.5 records round to 2) draws the whole one only.
      {"cut", OutlineRecords({{5.5f, -5.0f}, {5.6f, -5.1f}}).left(12), true, 1, 0},
      {"empty", QByteArray(), true, 0, 0},
      {"missing", QByteArray(), false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString path = dir + QString::fromLatin1(c.name) + QStringLiteral(".OUT");
    if (c.create) {
      charttest::WriteFile(path, c.bytes);
    }
    DrawWith(chart::kMainMapMode, {}, [&](chart::DrawingContext& d) {
      chart::DrawOutlineFile(d, path, 255);
    });
    EXPECT_EQ(surface_.OfKind(PrimitiveKind::Point).size(), c.points);
    EXPECT_EQ(surface_.OfKind(PrimitiveKind::Line).size(), c.lines);
    EXPECT_TRUE(path.isEmpty());
  }
}

TEST_F(OverlayFilesTest, ForceBlackAndWhiteOnlyInPrintsWithTheBoxTicked) {
  struct Case {
    int16_t mode;
    bool ticked;
    bool forced;
  };
  const Case cases[] = {{chart::kPrintMode, true, true},
                        {chart::kPrintMode, false, false},
                        {chart::kMainMapMode, true, false},
                        {chart::kPictureMode, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " ticked " << c.ticked);
    chart::RenderOptions options;
    options.PrintForceBlackAndWhite = c.ticked;
    chart::OverlayColours colours{11, 22, 33, 44, platform::kFillSolid};
    int drawStyle = -1;
    int drawMode = -1;
    DrawWith(c.mode, options, [&](chart::DrawingContext& d) {
      d.Surface.SetDrawStyle(platform::kDrawStyleDot);
      d.Surface.SetDrawMode(platform::kDrawModeXorPen);
      chart::ForceBlackAndWhite(d, colours);
      drawStyle = d.Surface.DrawStyle();
      drawMode = d.Surface.DrawMode();
    });
    if (c.forced) {
      EXPECT_EQ(colours.Symbol, 0);
      EXPECT_EQ(colours.Line, 0);
      EXPECT_EQ(colours.Outline, 0);
      EXPECT_EQ(colours.Fill, platform::PackColour(255, 255, 255));
      EXPECT_EQ(colours.FillStyle, platform::kFillTransparent);
      EXPECT_EQ(drawStyle, platform::kDrawStyleSolid);
      EXPECT_EQ(drawMode, platform::kDrawModeCopyPen);
    } else {
      EXPECT_EQ(colours.Symbol, 11);
      EXPECT_EQ(colours.Line, 22);
      EXPECT_EQ(colours.Outline, 33);
      EXPECT_EQ(colours.FillStyle, platform::kFillSolid);
      EXPECT_EQ(drawStyle, platform::kDrawStyleDot);
      EXPECT_EQ(drawMode, platform::kDrawModeXorPen);
    }
  }
}

}  // namespace
