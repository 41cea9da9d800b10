// The constellation and Milky Way layers and their loader, on small
// synthetic resource, boundary and Milky Way files.
#include "chart/constellation_layers.h"
#include "chart/current_state.h"

#include "chart/sky_window.h"
#include "sky_data_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using charttest::BuildPointFile;
using charttest::ChartDataTest;
using chart::SkyPoint;
using platform::PrimitiveKind;
using platform::RecordingSurface;
using platform::SurfacePrimitive;

using charttest::State;

// A record with Ra -1 lifts the pen: the next point drawn starts a new polyline instead of being
// joined to the one before.
constexpr SkyPoint kPenUp{-1, 0};
// A record with Ra -2 is no position; its Dec carries the contour level that applies to the points
// after it.
SkyPoint Level(float level) { return {-2, level}; }

// The resource file with its "constelac:" section: AND and CVN first, then
// made-up abbreviations.
QByteArray ResourceWithConstellations() {
  QByteArray text = "' resource file\r\nconstelac:\r\n";
  text += charttest::ConstellationLine("AND", "41,5", "0.8") + "\r\n";
  text += charttest::ConstellationLine("CVN", "40", "13.1") + "\r\n";
  // The loop starts at 2 because AND and CVN fill the first two entries. Adding 10 keeps the
  // number at two digits, so each made-up name has three characters: entry 87 becomes Q97.
  for (int i = 2; i < chart::kConstellationCount; ++i) {
    text += charttest::ConstellationLine(QByteArray("Q") + QByteArray::number(10 + i), "-10", QByteArray::number(i % 24)) +
            "\r\n";
  }
  return text;
}

// A CMBound.dat of the full size: the boundary polylines first, the coarse
// Milky Way outline after them, the rest pen-up records.
QByteArray BoundaryFile(const std::vector<SkyPoint>& boundaries, const std::vector<SkyPoint>& outline) {
  // The loader finds the outline by its position, after kBoundaryRecords records, so the boundary
  // part must be padded to full length. Pen-up padding draws nothing and joins nothing. Neither
  // list may be longer than its part, or the copy would run into the next part or past the end.
  std::vector<SkyPoint> records(chart::kBoundaryRecords + chart::kMilkyWayOutlineRecords, kPenUp);
  std::copy(boundaries.begin(), boundaries.end(), records.begin());
  std::copy(outline.begin(), outline.end(), records.begin() + chart::kBoundaryRecords);
  return BuildPointFile(records);
}

// Centres the chart on 6 h, Dec 0 with a field 10 degrees high, so the window reaches from -5 to 5
// in y and test points near that centre can be read as offsets in degrees. The base SetUp goes
// first because it resets the chart state these lines change.
class ConstellationLayerTest : public ChartDataTest {
 protected:
  void SetUp() override {
    ChartDataTest::SetUp();
    State().CentreRA = 6;
    State().CentreDec = 0;
    State().FieldOfView = 10;
    State().StarLimit = 5;
  }

  // Primitives drawn in a colour.
  static std::vector<SurfacePrimitive> InColour(const RecordingSurface& surface, platform::Colour colour) {
    // Finds a layer's output by its ink, so it is reliable just where no other layer draws lines
    // or points in that colour. Texts, circles and boxes are left out.
    std::vector<SurfacePrimitive> found;
    for (const SurfacePrimitive& p : surface.Primitives()) {
      if ((p.Kind == PrimitiveKind::Line || p.Kind == PrimitiveKind::Point) && p.Ink == colour) {
        found.push_back(p);
      }
    }
    return found;
  }
};

TEST_F(ConstellationLayerTest, LoaderReadsTheLabelsAndTheThreePointLists) {
  WriteRootFile(QStringLiteral("TARVO.RES"), ResourceWithConstellations());
  std::vector<SkyPoint> all;
  // Ra holds the record number divided by 1000, so the checks below can tell which record landed
  // in which row. The three surplus records at the end must not be loaded.
  for (int i = 0; i < chart::kBoundaryRecords + chart::kMilkyWayOutlineRecords + 3; ++i) {
    all.push_back({0.001f * static_cast<float>(i), 1});
  }
  WriteRootFile(QStringLiteral("CMBound.dat"), BuildPointFile(all));
  WriteRootFile(QStringLiteral("MWAY.dat"), BuildPointFile(std::vector<SkyPoint>(31005, {1, 2})));
  EXPECT_TRUE(chart::SkyOutlineDataMissing());
  EXPECT_TRUE(chart::LoadSkyOutlineData().isEmpty());
  EXPECT_FALSE(chart::SkyOutlineDataMissing());

  // Abbreviations are stored with just the first letter as a capital, so CVN in the file becomes
  // Cvn.
  const chart::ConstellationEntry& andromeda = chart::ConstellationTable[0];
  EXPECT_FLOAT_EQ(andromeda.Ra, 0.8f);
  EXPECT_FLOAT_EQ(andromeda.Dec, 41.5f);  // a decimal comma is read
  EXPECT_EQ(andromeda.Abbreviation, QStringLiteral("And"));
  EXPECT_EQ(chart::ConstellationTable[1].Abbreviation, QStringLiteral("Cvn"));
  EXPECT_EQ(chart::ConstellationTable[87].Abbreviation, QStringLiteral("Q97"));

  EXPECT_FLOAT_EQ(chart::BoundaryPoints[0].Ra, 0);  // row 0 stays empty
  EXPECT_FLOAT_EQ(chart::BoundaryPoints[1].Ra, 0);
  // Boundary rows count from 1, so row 13422 holds record 13421. The outline counts from 0 and
  // starts with the very next record, 13422; its last one is row 2412, and the row after that
  // stays empty.
  EXPECT_FLOAT_EQ(chart::BoundaryPoints[13422].Ra, 0.001f * 13421);
  EXPECT_FLOAT_EQ(chart::MilkyWayOutline[0].Ra, 0.001f * 13422);
  EXPECT_FLOAT_EQ(chart::MilkyWayOutline[2412].Ra, 0.001f * (13422 + 2412));
  EXPECT_FLOAT_EQ(chart::MilkyWayOutline[2413].Ra, 0);
  EXPECT_EQ(chart::MilkyWayContourCount, 31000);  // a longer MWAY.dat loads its first 31000
  EXPECT_FLOAT_EQ(chart::MilkyWayContours[30999].Dec, 2);

  // A short CMBound.dat loads what it holds; a missing MWAY.dat loads nothing
  // and is not created; a missing resource file and CMBound.dat are named.
  platform::ClearFileCache();
  // Two records now stand where thousands were loaded before. Row 3 reading 0 shows that a load
  // empties the tables first, so no points of the earlier file remain.
  WriteRootFile(QStringLiteral("CMBound.dat"), BuildPointFile({{3, 4}, {5, 6}}));
  QFile::remove(root_ + QStringLiteral("MWAY.dat"));
  chart::LoadSkyOutlineData();
  EXPECT_FLOAT_EQ(chart::BoundaryPoints[2].Dec, 6);
  EXPECT_FLOAT_EQ(chart::BoundaryPoints[3].Dec, 0);
  EXPECT_FLOAT_EQ(chart::MilkyWayOutline[0].Ra, 0);
  EXPECT_EQ(chart::MilkyWayContourCount, 0);
  EXPECT_FALSE(QFileInfo::exists(root_ + QStringLiteral("MWAY.dat")));
  // Empty files load nothing and count as present.
  platform::ClearFileCache();
  WriteRootFile(QStringLiteral("CMBound.dat"), QByteArray());
  WriteRootFile(QStringLiteral("MWAY.dat"), QByteArray());
  EXPECT_TRUE(chart::LoadSkyOutlineData().isEmpty());
  EXPECT_FLOAT_EQ(chart::BoundaryPoints[1].Dec, 0);
  EXPECT_EQ(chart::MilkyWayContourCount, 0);
  QFile::remove(root_ + QStringLiteral("MWAY.dat"));
  QFile::remove(root_ + QStringLiteral("CMBound.dat"));
  QFile::remove(root_ + QStringLiteral("TARVO.RES"));
  // Resolved paths are remembered between loads, so they are dropped here to make the loader look
  // for the deleted files again.
  platform::ClearResolvePathCache();
  const QStringList missing = chart::LoadSkyOutlineData();
  // The list names full paths in the order resource file, boundary file. MWAY.dat is absent as
  // well but is not reported, because charts can fall back on the coarse outline.
  EXPECT_EQ(missing, (QStringList{root_ + QStringLiteral("TARVO.RES"), root_ + QStringLiteral("CMBound.dat")}));
  EXPECT_TRUE(chart::SkyOutlineDataMissing());
}

TEST_F(ConstellationLayerTest, DrawingLoadsTheTablesOnceAndNotesAMissingBoundaryFile) {
  WriteRootFile(QStringLiteral("TARVO.RES"), ResourceWithConstellations());
  RecordingSurface surface;
  const chart::ChartDrawing drawing = Draw(surface);
  // The constellation table is enough for the data to count as loaded. If the absent boundary file
  // counted too, later drawings would try to load again.
  EXPECT_FALSE(chart::SkyOutlineDataMissing());
  EXPECT_EQ(drawing.MissingFiles.filter(QStringLiteral("CMBound")).size(), 1);
}

TEST_F(ConstellationLayerTest, BoundariesShowByFieldModeAndBox) {
  // The line runs half a degree either side of the centre. It fits even the 1.5 degree window,
  // which reaches 0.75 each way, so an empty result comes from the layer's rules and not from
  // clipping.
  WriteRootFile(QStringLiteral("CMBound.dat"), BoundaryFile({kPenUp, {6, -0.5f}, {6, 0}, {6, 0.5f}}, {}));
  struct Case {
    const char* name;
    float field;
    int16_t mode;
    int16_t printSession;
    int16_t ticked;
    const char* box;
    bool drawn;
  };
  // On screen the field must be above 1.5 degrees and at most the number in the box, with the box
  // ticked and no finder chart. A print run ignores the tick, the box and the mode, as its 60
  // degree cases show against a box of 40.
  const Case cases[] = {
      {"1.5 degrees", 1.5f, 0, 0, 1, "40", false},   {"1.6 degrees", 1.6f, 0, 0, 1, "40", true},
      {"at the box", 40, 0, 0, 1, "40", true},       {"past the box", 40.5f, 0, 0, 1, "40", false},
      {"past a typed box", 30, 0, 0, 1, "20", false}, {"unticked", 10, 0, 0, 0, "40", false},
      {"finder chart", 10, 4, 0, 1, "40", false},     {"print run, unticked", 60, 2, -1, 0, "40", true},
      {"print run, finder", 60, 4, -1, 0, "40", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State().FieldOfView = c.field;
    State().PrintSession = c.printSession;
    chart::RenderOptions options;
    options.ConstellationBorders = c.ticked;
    options.BoundaryFieldText = QString::fromLatin1(c.box);
    RecordingSurface surface;
    // The layer takes the screen's colours whatever table the drawing has.
    core::ColourTable drawingColours{};
    drawingColours.fill(core::RgbColour(1, 2, 3));
    // SetUp arms the redraw once, but this loop draws repeatedly, so it is armed again before each
    // call.
    State().RedrawEnabled = -1;
    chart::DrawChart(c.mode, drawingColours, surface, c.mode == 0 ? MapOwner() : PictureOwner(), options);
    const auto drawn = InColour(surface, core::ScreenColours[45]);
    EXPECT_EQ(!drawn.empty(), c.drawn);
    for (const SurfacePrimitive& p : drawn) {
      if (p.Kind == PrimitiveKind::Line) {
        EXPECT_EQ(p.State.DrawStyle, platform::kDrawStyleSolid);
        EXPECT_EQ(p.State.DrawWidth, 2);
      }
    }
  }
}

TEST_F(ConstellationLayerTest, MilkyWayContoursOutlineAndLevels) {
  // The coarse outline north of the centre, the contours south of it, one
  // ring per level.
  WriteRootFile(QStringLiteral("CMBound.dat"), BoundaryFile({}, {kPenUp, {6, 2}, {6, 2.5f}, {6, 3}}));
  // Level n occupies its own strip south of the centre, starting at Dec -(n + 1). A drawn point's
  // y therefore tells its level, and its sign tells the contours from the outline, which lies
  // north.
  const std::vector<SkyPoint> contours = {Level(1), {6, -2}, {6, -2.5f}, Level(2), {6, -3},   {6, -3.5f},
                                          Level(3), {6, -4}, {6, -4.5f}, Level(4), {6.1f, -5}, {6.1f, -5.5f}};
  struct Case {
    const char* name;
    float field;
    int16_t printSession;
    bool mwayFile;
    int16_t mode;
    int16_t ticked;
    const char* outcome;  // "outline", "contours" or "none"
    int deepestLevel;
  };
  // Wider fields show fewer levels: three at 15 degrees, two at 30 and one at 70. The 15 degree
  // window reaches 7.5 degrees down, far enough for the level 4 strip at -5 to -5.5, so that level
  // is missing by rule and not by clipping. At 130 degrees the screen changes to the outline while
  // a print run keeps the first contour level.
  const Case cases[] = {
      {"30 degrees", 30, 0, true, 0, 1, "contours", 2},
      {"15 degrees", 15, 0, true, 0, 1, "contours", 3},
      {"70 degrees", 70, 0, true, 0, 1, "contours", 1},
      {"130 degrees on screen", 130, 0, true, 0, 1, "outline", 0},
      {"130 degrees in a print run", 130, -1, true, 2, 1, "contours", 1},
      {"no MWAY.dat", 30, 0, false, 0, 1, "outline", 0},
      {"below the box", 4, 0, true, 0, 1, "none", 0},
      {"finder chart", 30, 0, true, 4, 1, "none", 0},
      {"unticked", 30, 0, true, 0, 0, "none", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tables and both caches are emptied so that contours from the previous case cannot
    // survive into one without MWAY.dat. The boundary file stays in place for every case.
    chart::ResetSkyOutlineData();
    platform::ClearFileCache();
    platform::ClearResolvePathCache();
    QFile::remove(root_ + QStringLiteral("MWAY.dat"));
    if (c.mwayFile) {
      WriteRootFile(QStringLiteral("MWAY.dat"), BuildPointFile(contours));
    }
    // Loaded with a constellation table, so that the drawing keeps them.
    chart::LoadSkyOutlineData();
    // A filled first entry makes the data count as loaded. Without it the drawing would call the
    // loader again.
    chart::ConstellationTable[0].Ra = 1;
    State().FieldOfView = c.field;
    State().PrintSession = c.printSession;
    chart::RenderOptions options;
    options.MilkyWay = c.ticked;
    RecordingSurface surface;
    Draw(surface, options, c.mode);
    // A print run takes the Milky Way colour from entry 11, the screen from entry 44.
    const platform::Colour colour = core::ScreenColours[c.printSession == -1 ? 11 : 44];
    const auto drawn = InColour(surface, colour);
    const QString outcome = QString::fromLatin1(c.outcome);
    if (outcome == QStringLiteral("none")) {
      EXPECT_TRUE(drawn.empty());
      continue;
    }
    ASSERT_FALSE(drawn.empty());
    int deepest = 0;
    for (const SurfacePrimitive& p : drawn) {
      EXPECT_EQ(p.Y1 > 0, outcome == QStringLiteral("outline")) << p.Y1;
      if (outcome == QStringLiteral("contours")) {
        // Level n is drawn 2n pixels wide and lies at Dec -(n + 1) .. -(n + 1.5).
        const int level = static_cast<int>(std::floor(-p.Y1 + 1e-3)) - 1;
        // A y of -3.5 gives floor(3.501) - 1 = 2. The added 0.001 keeps a projected -2.9999 in
        // level 2 rather than level 1.
        deepest = std::max(deepest, level);
        if (c.mode != chart::kPrintMode) {
          EXPECT_EQ(p.State.DrawWidth, 2 * level);
        }
      }
    }
    EXPECT_EQ(deepest, c.deepestLevel);
  }
}

TEST_F(ConstellationLayerTest, PolylineDotsAndJoins) {
  RecordingSurface surface;
  chart::ChartDrawing drawing = Draw(surface);
  const chart::WorkingValues& v = drawing.Values;
  // The cases below are written for this half height: Dec 6.99 lies 1.99 past the frame and Dec
  // 7.1 lies 2.1 past it.
  ASSERT_FLOAT_EQ(v.YMax, 5);
  const core::ColourTable& colours = core::ScreenColours;
  const chart::ChartOwner owner = MapOwner();
  const chart::RenderOptions options;
  chart::DrawingContext d{chart::kMainMapMode, colours, surface, owner, options, drawing, drawing.Values};
  struct Case {
    const char* name;
    std::vector<SkyPoint> points;
    std::vector<PrimitiveKind> kinds;
  };
  using K = PrimitiveKind;
  // Each case varies one reason for a dot. From 4 to 7.1 is a short step, so the dot there comes
  // from the distance past the frame. From -4 to 1.01 is 5.01, or 25.1 squared, so that dot comes
  // from the length. A point that is passed over leaves the pen as it was: 0 and 0.5 are still
  // joined across the one at 12 h, unless a pen-up came between.
  const Case cases[] = {
      {"2 units past the frame still joins", {kPenUp, {6, 4}, {6, 4.9f}, {6, 6.99f}}, {K::Point, K::Line, K::Line}},
      {"2.1 units past it is a dot", {kPenUp, {6, 4}, {6, 7.1f}}, {K::Point, K::Point}},
      {"a squared distance of 25 is a dot", {kPenUp, {6, -4}, {6, 1.01f}, {6, 0.5f}}, {K::Point, K::Point, K::Line}},
      {"the first point is a dot", {{6, 0}, {6, 0.5f}}, {K::Point, K::Line}},
      {"far outside the window: passed over", {{6, 0}, {12, 0}, {6, 0.5f}}, {K::Point, K::Line}},
      // A lifted pen stays lifted past a point that is passed over.
      {"separate polylines are never joined", {{6, 0}, kPenUp, {12, 0}, {6, 0.5f}}, {K::Point, K::Point}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    surface.ClearRecording();
    // The list is drawn directly, without a whole chart, so the cleared recording holds this
    // polyline alone and its primitives can be compared one by one.
    chart::DrawSkyPolyline(d, c.points.data(), c.points.size(), 77, 25, 5);
    ASSERT_EQ(surface.Primitives().size(), c.kinds.size());
    for (std::size_t i = 0; i < c.kinds.size(); ++i) {
      EXPECT_EQ(surface.Primitives()[i].Kind, c.kinds[i]) << i;
      EXPECT_EQ(surface.Primitives()[i].Ink, 77);
    }
  }

  // Across 0 h: the point at RA exactly 0 is a dot, and points on both sides
  // are drawn.
  State().CentreRA = 0.05f;
  // The context d was built on this drawing and its values, so assigning a new result moves d to
  // the new centre as well. The old centre at 6 h would put the points below outside the window.
  drawing = Draw(surface);
  surface.ClearRecording();
  // 23.95 h is 0.1 h, or 1.5 degrees, from the centre at 0.05 h, so it is drawn only if the
  // difference is taken across 24 h.
  const std::vector<SkyPoint> points = {{23.95f, 0}, {0, 0}, {0.05f, 0}};
  chart::DrawSkyPolyline(d, points.data(), points.size(), 77, 25, 5);
  ASSERT_EQ(surface.Primitives().size(), 3u);
  EXPECT_EQ(surface.Primitives()[1].Kind, K::Point);
  EXPECT_EQ(surface.Primitives()[2].Kind, K::Line);

  // A damaged level ends the walk; a level sets the width.
  surface.ClearRecording();
  // Level 2 gives a width of 4. The NaN level stops the walk, so the last point adds no third
  // primitive.
  const std::vector<SkyPoint> levels = {{-2, 2}, {0.05f, 0}, {0.05f, 0.5f}, {-2, std::nanf("")}, {0.05f, 1}};
  chart::DrawSkyPolyline(d, levels.data(), levels.size(), 77, 25, 5);
  ASSERT_EQ(surface.Primitives().size(), 2u);
  EXPECT_EQ(surface.Primitives()[1].State.DrawWidth, 4);
}

TEST_F(ConstellationLayerTest, BlackOnWhiteSchemeAndColourZero) {
  WriteRootFile(QStringLiteral("CMBound.dat"), BoundaryFile({kPenUp, {6, -0.5f}, {6, 0}, {6, 0.5f}}, {}));
  chart::RenderOptions options;
  options.ConstellationBorders = 1;
  // Entry 26 at 0: thin dotted black lines.
  core::ScreenColours[26] = 0;
  RecordingSurface surface;
  Draw(surface, options);
  // No other entry is set to 0 here, so black ink picks out the boundaries. Their usual style is
  // solid and 2 wide, against dotted and 1 wide in this scheme.
  auto lines = InColour(surface, 0);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().State.DrawStyle, platform::kDrawStyleDot);
  EXPECT_EQ(lines.back().State.DrawWidth, 1);
  // Entry 45 at 0 otherwise: black boundaries, on screen and on paper.
  core::ScreenColours[26] = charttest::DistinctColours()[26];
  core::ScreenColours[45] = 0;
  surface.ClearRecording();
  Draw(surface, options);
  EXPECT_FALSE(InColour(surface, 0).empty());
  State().PrintSession = -1;
  surface.ClearRecording();
  Draw(surface, options, chart::kPrintMode);
  EXPECT_FALSE(InColour(surface, 0).empty());
}

// Black is a colour like any other for the figures (entry 24), the
// boundaries (45) and the Milky Way (44): a white scheme draws them black on
// screen, in solid lines.
TEST_F(ConstellationLayerTest, LayersInBlackAreDrawnOnScreen) {
  WriteRootFile(QStringLiteral("CMBound.dat"),
                BoundaryFile({kPenUp, {6, -0.5f}, {6, 0}, {6, 0.5f}}, {kPenUp, {6, 2}, {6, 2.5f}, {6, 3}}));
  charttest::StarFileSpec spec;
  spec.Figures = {{6, 0, 6.1f, 1}};
  WriteRootFile(QStringLiteral("CONSTEL.DAT"), charttest::BuildStarFile(spec));
  chart::LoadSkyOutlineData();
  chart::ConstellationTable[0].Ra = 1;
  State().FieldOfView = 20;
  chart::RenderOptions options;
  options.ConstellationBorders = 1;
  options.MilkyWay = 1;
  // Entry is the colour set to black and Lines the number of lines expected. Three points in a row
  // make two lines, and the single figure makes one.
  const struct {
    const char* Layer;
    int Entry;
    int Lines;
  } cases[] = {{"figures", 24, 1}, {"boundaries", 45, 2}, {"Milky Way", 44, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Layer);
    // Restoring the whole table in each pass keeps the entry blackened in the pass before from
    // adding its lines to the count.
    core::ScreenColours = charttest::DistinctColours();
    RecordingSurface surface;
    Draw(surface, options);
    ASSERT_TRUE(InColour(surface, 0).empty());
    // Counted in the normal colour first: the black drawing must give the same number of
    // primitives, so a layer that took 0 to mean no colour would fail here.
    const std::size_t inColour = InColour(surface, core::ScreenColours[static_cast<std::size_t>(c.Entry)]).size();
    core::ScreenColours[static_cast<std::size_t>(c.Entry)] = 0;
    surface.ClearRecording();
    Draw(surface, options);
    const auto black = InColour(surface, 0);
    EXPECT_EQ(black.size(), inColour);
    int lines = 0;
    for (const SurfacePrimitive& p : black) {
      if (p.Kind != PrimitiveKind::Line) continue;
      ++lines;
      EXPECT_EQ(p.State.DrawStyle, platform::kDrawStyleSolid);
    }
    EXPECT_EQ(lines, c.Lines);
  }
}

TEST_F(ConstellationLayerTest, FiguresComeFromTheOpenStarFile) {
  charttest::StarFileSpec spec;
  // 17.9 h to 18.1 h lies opposite the centre at 6 h, where the left and right ends of the sky
  // meet. Joined, its ends would draw a streak across the chart, so one line is expected, not two.
  spec.Figures = {{6, 0, 6.1f, 1}, {17.9f, 0, 18.1f, 0}};  // the second crosses the seam
  WriteRootFile(QStringLiteral("CONSTEL.DAT"), charttest::BuildStarFile(spec));
  State().FieldOfView = 20;
  RecordingSurface surface;
  chart::ChartDrawing drawing = Draw(surface);
  auto lines = InColour(surface, core::ScreenColours[24]);
  ASSERT_EQ(lines.size(), 1u);
  float x = 0;
  float y = 0;
  float dec = 1;
  chart::ProjectPoint(drawing.Values, 6.1f, dec, x, y);
  // The line's second end must fall where the chart's own projection puts the figure's second star
  // position, 6.1 h and Dec 1.
  EXPECT_NEAR(lines[0].X2, x, 1e-4);
  EXPECT_NEAR(lines[0].Y2, y, 1e-4);
  // Not on fields of 3 degrees and less.
  State().FieldOfView = 3;
  surface.ClearRecording();
  Draw(surface);
  EXPECT_TRUE(InColour(surface, core::ScreenColours[24]).empty());
}

TEST_F(ConstellationLayerTest, AbbreviationsOnVeryWideMainCharts) {
  WriteRootFile(QStringLiteral("TARVO.RES"), ResourceWithConstellations());
  // Loaded before the drawing so that the entry changed below is kept; a load during the drawing
  // would overwrite it.
  chart::LoadSkyOutlineData();
  chart::ConstellationTable[0] = {6, 10, QStringLiteral("And")};
  State().FieldOfView = 100;
  State().ChartFontSize = 7;
  RecordingSurface surface;
  chart::ChartDrawing drawing = Draw(surface);
  const SurfacePrimitive* label = nullptr;
  for (const SurfacePrimitive& p : surface.Primitives()) {
    if (p.Kind == PrimitiveKind::Text && p.Text == QStringLiteral("And")) {
      // label points into the surface's recording, so it must be read before ClearRecording is
      // called further down.
      label = &p;
    }
  }
  ASSERT_NE(label, nullptr);
  float x = 0;
  float y = 0;
  float dec = 10;
  chart::ProjectPoint(drawing.Values, 6, dec, x, y);
  EXPECT_NEAR(label->X1, x, 1e-4);
  EXPECT_NEAR(label->Y1, y, 1e-4);
  // The label is larger than the chart font of 7. The layer must put back both the font size and
  // the copy pen mode, or whatever is drawn next would inherit them; the last two checks of this
  // part watch that.
  EXPECT_EQ(label->State.Font.Size, 11);
  EXPECT_EQ(label->State.DrawMode, platform::kDrawModeMaskNotPen);
  EXPECT_EQ(label->State.ForeColor, core::ScreenColours[41]);
  EXPECT_TRUE(surface.PrintedTexts().contains(QStringLiteral("Cvn")));
  EXPECT_EQ(surface.State().Font.Size, 7);
  EXPECT_EQ(surface.State().DrawMode, platform::kDrawModeCopyPen);

  // Not below 100 degrees, nor on secondary charts.
  State().FieldOfView = 99;
  surface.ClearRecording();
  Draw(surface);
  EXPECT_FALSE(surface.PrintedTexts().contains(QStringLiteral("And")));
  // The field goes back to 100 so that the chart mode is the one thing that can keep the label
  // away.
  State().FieldOfView = 100;
  surface.ClearRecording();
  Draw(surface, {}, chart::kViewerChartMode);
  EXPECT_FALSE(surface.PrintedTexts().contains(QStringLiteral("And")));
}

}  // namespace
