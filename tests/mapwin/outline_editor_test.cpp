// The outline editor's operations on a path of points, its status box, its
// drawing over the chart, and the text file it saves and the loader reads.
#include "tools_fixture.h"

#include "chart/outline_file.h"
#include "chart/outline_overlay.h"
#include "mapwin/outline_editor.h"
#include "platform/codepage.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using chart::OutlinePath;
using chart::OutlinePoint;
using mapwin::kLeftButton;

// The control where the editor reports each operation. Tests read it back through Status() and
// sometimes fill it first, to tell whether an operation wrote to it.
const QString kStatusBox = QStringLiteral("bt(10)");
const QString kSaveTitle = QStringLiteral("Select the overlay file where to save the data");
const QString kLoadTitle = QStringLiteral("Select the overlay file to be processed");
const platform::Colour kRed = platform::PackColour(255, 0, 0);
const platform::Colour kGreen = platform::PackColour(0, 255, 0);

// A point with only an RA to tell it by, and a break.
OutlinePoint P(float ra) { return OutlinePoint{ra, 10}; }
// An RA in hours is not negative, so -1 tells a break from a real point. Breaks take up slots in
// the path and count towards its length.
const OutlinePoint kBreak{-1, 0};

// Exact comparison without a tolerance, so test values must survive whatever they pass through,
// text included. It sits in this unnamed namespace, where the templates behind EXPECT_EQ would not
// find it; that is why points are compared with EXPECT_TRUE(a == b).
bool operator==(const OutlinePoint& a, const OutlinePoint& b) { return a.Ra == b.Ra && a.Dec == b.Dec; }

// The edited path is a global that outlives a test, so the fixture resets it on both sides of each
// one. The helpers read and write that global directly, which lets a test start from any path
// without going through the editor's own operations.
class OutlineEditorTest : public maptest::ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    chart::ResetOutlinePath();
    // 10 pixels a degree: the quick drawing's circles have a radius of 0.2.
    view_.Main.Scale(140, 30, 80, -60);
  }
  void TearDown() override {
    chart::ResetOutlinePath();
    ToolsTest::TearDown();
  }

  // Points are stored from index 1, so points[0] goes to Points[1], and the two counters are
  // floats. A current value of 0 means that no point is selected. Nothing is drawn and the status
  // box is not touched, so whatever a test sees there afterwards comes from the operation it ran.
  static void SetPath(const std::vector<OutlinePoint>& points, int current) {
    chart::ResetOutlinePath();
    for (size_t i = 0; i < points.size(); ++i) OutlinePath.Points[i + 1] = points[i];
    OutlinePath.PointCount = static_cast<float>(points.size());
    OutlinePath.CurrentPoint = static_cast<float>(current);
  }
  // The copy counts from 0 while the path counts from 1: Path()[2] is OutlinePath.Points[3].
  static std::vector<OutlinePoint> Path() {
    std::vector<OutlinePoint> points;
    for (int i = 1; i <= chart::OutlinePointCount(); ++i) points.push_back(OutlinePath.Points[static_cast<size_t>(i)]);
    return points;
  }
  // A break shows up as -1 in this list, so one vector of floats can describe both the order of
  // the points and the places of the breaks.
  static std::vector<float> RaOfPath() {
    std::vector<float> ras;
    for (const OutlinePoint& p : Path()) ras.push_back(p.Ra);
    return ras;
  }
  QString Status() { return Controls().Text(kStatusBox); }
  QString OutlinesFolder() const { return root_ + QStringLiteral("OUTLINES/"); }
  // A file that cannot be opened gives the same empty result as an empty file. A comparison with
  // non-empty text therefore also proves that the file exists.
  static QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

TEST_F(OutlineEditorTest, AppendOnAnEmptyPathDrawsTheDotAndCircle) {
  float ra = 5.5f;
  float dec = 12.3f;
  mapwin::OutlineAppendPoint(ra, dec);
  EXPECT_EQ(chart::OutlinePointCount(), 1);
  // Appending does not select the new point, so the current point stays 0. The RA is padded to two
  // whole digits, 5.5 becoming 05.500000, and the Dec carries its sign even when positive.
  EXPECT_EQ(Status(), QStringLiteral("Total points=1\r\nMaximal points=15000\r\nCurrent point is=0\r\n"
                                     "Point has been added at:\r\n05.500000  +12.30000"));
  // No redraw: the point is drawn over the chart at once.
  EXPECT_EQ(view_.DrawnCount(), 0);
  const auto points = view_.Main.OfKind(platform::PrimitiveKind::Point);
  const auto circles = view_.Main.OfKind(platform::PrimitiveKind::Circle);
  // These two stop the test on a wrong count, since the checks below index element 0.
  ASSERT_EQ(points.size(), 1u);
  ASSERT_EQ(circles.size(), 1u);
  float d = 12.3f;
  float x = 0;
  float y = 0;
  // The expected place comes from the same projection that the chart uses, so the check holds for
  // whatever centre and field the fixture sets up.
  astro::EquatorialToMainChart(5.5f, d, x, y);
  EXPECT_EQ(points[0].Ink, kRed);
  EXPECT_NEAR(points[0].X1, x, 1e-4);
  EXPECT_NEAR(points[0].Y1, y, 1e-4);
  EXPECT_EQ(circles[0].Ink, kRed);
  EXPECT_NEAR(circles[0].X1, x, 1e-4);
  // The radius is in chart degrees: 0.2 degree at 10 pixels a degree is 2 pixels.
  EXPECT_NEAR(circles[0].Radius, 0.2, 1e-6);

  // A second point: a green line from the first point's circle to it.
  ra = 5.6f;
  mapwin::OutlineAppendPoint(ra, dec);
  const auto lines = view_.Main.OfKind(platform::PrimitiveKind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Ink, kGreen);
  // x and y still hold the first point's projected position, so this checks where the line starts.
  EXPECT_NEAR(lines[0].X1, x, 1e-4);
  EXPECT_NEAR(lines[0].Y1, y, 1e-4);
}

// A new entry goes into slot current + 1 and the later ones move up by one. With current 2 of 5,
// the 9 lands in slot 3 and the old point 3 moves to slot 4; with current 0 it lands in front of
// point 1. When the current point equals the count there is nothing to move: an insert becomes an
// append, drawn without a full redraw, and a break is not added.
TEST_F(OutlineEditorTest, InsertAndBreakFollowTheCurrentPoint) {
  struct Case {
    const char* What;
    std::vector<OutlinePoint> Start;
    int Current;
    bool Break;
    std::vector<float> Expected;  // RA of every point after the operation
    int Redraws;
  };
  const std::vector<OutlinePoint> five{P(1), P(2), P(3), P(4), P(5)};
  const std::vector<OutlinePoint> three{P(1), P(2), P(3)};
  const std::vector<Case> cases = {
      {"insert after point 2 of 5", five, 2, false, {1, 2, 9, 3, 4, 5}, 1},
      {"break after point 2 of 5", five, 2, true, {1, 2, -1, 3, 4, 5}, 1},
      {"insert without a current point", three, 0, false, {9, 1, 2, 3}, 1},
      {"break without a current point", three, 0, true, {-1, 1, 2, 3}, 1},
      {"insert after the last point appends", three, 3, false, {1, 2, 3, 9}, 0},
      {"break after the last point does nothing", three, 3, true, {1, 2, 3}, 0},
      {"insert into an empty path", {}, 0, false, {9}, 0},
      {"break in an empty path does nothing", {}, 0, true, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetPath(c.Start, c.Current);
    // The cases share one view, so the drawings of the previous case must go before this one's
    // redraws are counted.
    view_.MainDrawings.clear();
    // No starting path contains an RA of 9, so a 9 in the result can only be the new point.
    float ra = 9;
    float dec = 10;
    if (c.Break) {
      mapwin::OutlineInsertBreak();
    } else {
      mapwin::OutlineInsertPoint(ra, dec);
    }
    EXPECT_EQ(RaOfPath(), c.Expected);
    // The selection does not follow the new entry. A second insert at the same current point would
    // therefore land in front of the first one.
    EXPECT_FLOAT_EQ(OutlinePath.CurrentPoint, static_cast<float>(c.Current));
    EXPECT_EQ(view_.DrawnCount(), c.Redraws);
  }
  // The break is (-1, 0) until a quick drawing projects it.
  SetPath(five, 2);
  mapwin::OutlineInsertBreak();
  // Index 2 here is slot 3, right after current point 2. The status text quotes the coordinates of
  // point 2, after which the path is cut, and not the break's own -1 and 0.
  EXPECT_TRUE(Path()[2] == kBreak);
  EXPECT_TRUE(Status().endsWith(QStringLiteral("Discontinuing point has been added at:\r\n02.000000  +10.00000")));
}

TEST_F(OutlineEditorTest, ChangeAndRemoveNeedACurrentPoint) {
  SetPath({P(1), P(2), P(3)}, 0);
  // A marker text: if either refused operation wrote a status, even an unchanged summary, it would
  // be lost.
  Controls().SetText(kStatusBox, QStringLiteral("untouched"));
  float ra = 7;
  float dec = -8;
  mapwin::OutlineChangePoint(ra, dec);
  mapwin::OutlineRemovePoint();
  EXPECT_EQ(RaOfPath(), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(Status(), QStringLiteral("untouched"));
  EXPECT_EQ(view_.DrawnCount(), 0);

  OutlinePath.CurrentPoint = 2;
  mapwin::OutlineChangePoint(ra, dec);
  EXPECT_TRUE(Path()[1] == (OutlinePoint{7, -8}));
  // Unlike the RA, the Dec is not padded with a zero: -8 is shown as -8.00000.
  EXPECT_TRUE(Status().endsWith(QStringLiteral("Point (2) has been changed to:\r\n07.000000  -8.00000")));
  mapwin::OutlineRemovePoint();
  EXPECT_EQ(RaOfPath(), (std::vector<float>{1, 3}));
  // Removal drops the selection, so calling it again would do nothing until a point is selected.
  // The status header already shows the new count and current point 0, while its last lines still
  // give the number and coordinates of the point that went.
  EXPECT_FLOAT_EQ(OutlinePath.CurrentPoint, 0);
  EXPECT_TRUE(Status().startsWith(QStringLiteral("Total points=2\r\nMaximal points=15000\r\nCurrent point is=0\r\n")));
  EXPECT_TRUE(Status().endsWith(QStringLiteral("Point (2) has been removed:\r\n07.000000  -8.00000")));
  // One redraw for the change and one for the removal; the two refused calls at the start added
  // none.
  EXPECT_EQ(view_.DrawnCount(), 2);
}

TEST_F(OutlineEditorTest, DeleteBreaksPacksThePointsAndKeepsTheCurrentPointInside) {
  // Current point 2 is itself a break here. Its number is kept as it is and not moved along with
  // the points: after packing, 2 is still within the 3 remaining points and now selects P(2).
  SetPath({P(1), kBreak, P(2), kBreak, kBreak, P(3)}, 2);
  mapwin::OutlineDeleteBreaks();
  EXPECT_EQ(RaOfPath(), (std::vector<float>{1, 2, 3}));
  EXPECT_FLOAT_EQ(OutlinePath.CurrentPoint, 2);
  EXPECT_EQ(view_.DrawnCount(), 1);
  // A current point past the shortened path is dropped, so that a later
  // insertion cannot land past the path's end.
  SetPath({P(1), kBreak, P(2), kBreak, kBreak, P(3)}, 6);
  mapwin::OutlineDeleteBreaks();
  // 6 is greater than the 3 points left, so the selection falls back to 0 and the insert below
  // goes in front of point 1.
  EXPECT_FLOAT_EQ(OutlinePath.CurrentPoint, 0);
  float ra = 9;
  float dec = 10;
  mapwin::OutlineInsertPoint(ra, dec);
  EXPECT_EQ(RaOfPath(), (std::vector<float>{9, 1, 2, 3}));
}

TEST_F(OutlineEditorTest, ClearErasesThePath) {
  SetPath({P(1), P(2)}, 1);
  mapwin::OutlineClear();
  EXPECT_EQ(chart::OutlinePointCount(), 0);
  EXPECT_FLOAT_EQ(OutlinePath.CurrentPoint, 0);
  EXPECT_EQ(Status(), QStringLiteral("Total points=0\r\nMaximal points=15000\r\nCurrent point is=0\r\n"
                                     "Current profile has been erased. New points can be added now."));
  // Clearing redraws the chart once, which takes the old outline off it.
  EXPECT_EQ(view_.DrawnCount(), 1);
}

TEST_F(OutlineEditorTest, AFullPathRefusesMorePoints) {
  // Every slot up to the limit holds the same point, and current point 2 lies well inside the
  // path, so an insert or a break would have to move the points after it.
  SetPath(std::vector<OutlinePoint>(chart::kMaxOutlinePoints, P(1)), 2);
  float ra = 9;
  float dec = 10;
  for (core::OutlineOperation op :
       {core::OutlineOperation::Append, core::OutlineOperation::Insert, core::OutlineOperation::BreakAt}) {
    SCOPED_TRACE(core::IndexOf(op));
    // Emptied before each operation, so the refusal must have been written by this one and not
    // left over from the one before.
    Controls().SetText(kStatusBox, QString());
    // This goes through the common entry point that takes the operation as a value, so the limit
    // is checked along the route that picks the operation too.
    mapwin::OutlineEditorOperation(op, ra, dec);
    EXPECT_EQ(chart::OutlinePointCount(), chart::kMaxOutlinePoints);
    EXPECT_TRUE(Status().endsWith(QStringLiteral("The profile already holds 15000 points: no more points can be added.")));
  }
  // Slot 3 is where an insert or a break after point 2 would have been written; finding P(1) there
  // shows that the refusal came before any change.
  EXPECT_TRUE(OutlinePath.Points[3] == P(1));
  EXPECT_EQ(view_.DrawnCount(), 0);
}

TEST_F(OutlineEditorTest, TheMapsRightClickRunsTheChosenOperation) {
  // The hooks must be registered before the click, because they connect the map's mouse handling
  // to the editor. The control values below then decide what a right click does.
  mapwin::RegisterMapHooks();
  Controls().SetValue(QStringLiteral("SSTab1"), 7);
  Controls().SetValue(QStringLiteral("SSTab5"), 4);
  Controls().SetValue(QStringLiteral("SSTab13"), 2);
  Controls().SetValue(QStringLiteral("Option17(4)"), 1);
  Down(mapwin::kRightButton, 0, 181, 1);
  Up(mapwin::kRightButton, 0, 181, 1);
  ASSERT_EQ(chart::OutlinePointCount(), 1);
  float ra = 0;
  float dec = 0;
  // The expected point is the clicked chart position turned into sky coordinates with the current
  // chart state, the reverse of what drawing does.
  astro::ChartToEquatorial(181, 1, ra, dec, core::CurrentChartState);
  EXPECT_FLOAT_EQ(OutlinePath.Points[1].Ra, ra);
  EXPECT_NEAR(OutlinePath.Points[1].Dec, dec, 1e-5);
}

// A number that is not negative has a blank where the minus sign would stand, so digits line up
// whatever the sign. Each number is followed by a blank, and the second field starts at a fixed
// column.
TEST_F(OutlineEditorTest, TheTextFileLine) {
  // " 5.5 " then blanks to column 15, "-30.25 ", CR LF; a Dec that is not
  // negative has its blank at column 15.
  EXPECT_EQ(chart::OutlineTextLine(5.5f, -30.25f), QByteArray(" 5.5          -30.25 \r\n"));
  // indexOf counts from 0, so 14 is column 15.
  EXPECT_EQ(chart::OutlineTextLine(5.5f, -30.25f).indexOf('-'), 14);
  // A break is written as an ordinary line: the sign of -1 takes column 1, and the Dec's 0 stands
  // in column 16 after its blank.
  EXPECT_EQ(chart::OutlineTextLine(-1, 0), QByteArray("-1             0 \r\n"));
  EXPECT_EQ(chart::OutlineTextLine(23.45678f, 0.001f), QByteArray(" 23.45678      0.001 \r\n"));
}

TEST_F(OutlineEditorTest, SaveAndLoadRoundTrip) {
  // 5.6 and 5.7 have no exact float value, but their short decimal text reads back as the same
  // float, which the exact comparison after loading relies on.
  const std::vector<OutlinePoint> points{{5.5f, -30.25f}, {5.6f, -30.5f}, kBreak, {5.7f, -29.125f}};
  SetPath(points, 2);
  // This check box asks the save to join the end of the outline to its start.
  Controls().SetValue(QStringLiteral("Check14(8)"), 1);
  {
    testsupport::ScopedScriptedPrompts prompts;
    prompts.ExpectSaveFile(kSaveTitle, QStringLiteral("m42.txt"));
    mapwin::OutlineSave();
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].Folder, OutlinesFolder());
    EXPECT_EQ(prompts.Asked()[0].Filter, QStringLiteral("All Files|*.*|TXT Files|*.txt"));
    EXPECT_EQ(prompts.Asked()[0].FilterIndex, 2);
  }
  const QString file = OutlinesFolder() + QStringLiteral("m42.txt");
  // The joining line repeats point 1, whose RA differs from the last point's.
  EXPECT_EQ(ReadAll(file), QByteArray(" 5.5          -30.25 \r\n"
                                      " 5.6          -30.5 \r\n"
                                      "-1             0 \r\n"
                                      " 5.7          -29.125 \r\n"
                                      " 5.5          -30.25 \r\n"));
  // The path and its current point are not changed.
  EXPECT_EQ(Path().size(), points.size());
  // The joining point exists in the file only: four points in memory give five lines, and the
  // selection stays on point 2.
  EXPECT_FLOAT_EQ(OutlinePath.CurrentPoint, 2);

  // The loader reads it back and drops the closing point.
  chart::ResetOutlinePath();
  {
    testsupport::ScopedScriptedPrompts prompts;
    prompts.ExpectOpenFile(kLoadTitle, file);
    mapwin::LoadOutlineFromDialog();
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].Filter, QStringLiteral("All Files|*.*|TXT Files|*.txt|OUT Files|*.out"));
    EXPECT_EQ(prompts.Asked()[0].FilterIndex, 2);
  }
  EXPECT_EQ(Path().size(), points.size());
  // The break has to come back as exactly (-1, 0) as well, since it is compared like the other
  // points.
  for (size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(Path()[i] == points[i]) << i;
  EXPECT_EQ(Controls().Text(QStringLiteral("bt(9)")), file.toUpper());
  // The count covers the whole test, so the one redraw belongs to the load and saving caused none.
  EXPECT_EQ(view_.DrawnCount(), 1);

}

// Joining adds point 1 at the end unless the last point is point 1 again
// (both coordinates); an end sharing only one coordinate leaves the path open.
TEST_F(OutlineEditorTest, SaveJoiningAddsTheFirstPointUnlessTheLastIsIt) {
  // All cases write to this one name, so each save must replace the earlier content: the lone
  // point has to leave 1 line where the case before it left 4.
  const QString file = OutlinesFolder() + QStringLiteral("joined.txt");
  struct Case {
    const char* What;
    std::vector<OutlinePoint> Points;
    int Join;
    int Lines;
  };
  const Case cases[] = {
      {"the last point repeats the first", {{5.5f, 1}, {5.6f, 2}, {5.5f, 1}}, 1, 3},
      {"the last point has the first's RA only", {{5.5f, 1}, {5.6f, 2}, {5.5f, 3}}, 1, 4},
      {"the last point has the first's Dec only", {{5.5f, 1}, {5.6f, 2}, {5.7f, 1}}, 1, 4},
      {"a lone point is its own last", {{5.5f, 1}}, 1, 1},
      {"an empty path", {}, 1, 0},
      {"not joining", {{5.5f, 1}, {5.6f, 2}, {5.5f, 3}}, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetPath(c.Points, 0);
    Controls().SetValue(QStringLiteral("Check14(8)"), c.Join);
    {
      testsupport::ScopedScriptedPrompts prompts;
      prompts.ExpectSaveFile(kSaveTitle, file);
      mapwin::OutlineSave();
    }
    const QByteArray text = ReadAll(file);
    // Each point ends in one line feed, so this counts the points written, the joining one
    // included.
    EXPECT_EQ(text.count('\n'), c.Lines);
    // More lines than points means that a joining line was added, and it must be point 1. An empty
    // path gives 0 lines for 0 points, so Points[0] is not read for it.
    if (c.Lines > static_cast<int>(c.Points.size())) {
      EXPECT_TRUE(text.endsWith(chart::OutlineTextLine(c.Points[0].Ra, c.Points[0].Dec)));
    }
  }
}

TEST_F(OutlineEditorTest, TheLoaderReadsTextAndRecords) {
  // The files are written here without the editor, so the folder has to be created first.
  QDir().mkpath(OutlinesFolder());
  // Creates the file and returns its full path, which lets the case table below write its files
  // while it is being built.
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile f(OutlinesFolder() + name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return OutlinesFolder() + name;
  };
  // A record is 8 bytes: the RA and then the Dec, both little-endian floats with no separator, so
  // 100 records make the 800 bytes of the .OUT case.
  QByteArray records;
  for (int i = 0; i < 100; ++i) {
    char raw[8];
    qToLittleEndian(1.0f + i * 0.01f, raw);
    qToLittleEndian(-5.0f, raw + 4);
    records.append(raw, 8);
  }
  QByteArray manyLines;
  // RAs run from 0 to 23 over and over. The last line that fits has i = 14999, giving an RA of 23,
  // while the first point has 0; the closing-point rule therefore removes nothing and the full
  // 15000 remain.
  for (int i = 0; i < 20000; ++i) manyLines += QByteArray::number(i % 24) + " 45\n";
  struct Case {
    const char* What;
    QString Path;
    int Expected;
  };
  // The extension picks the reader, in either letter case. Text is read as a run of numbers taken
  // in pairs, with line ends counting as mere separators: in a.txt the pair 3, 4 spans two lines.
  // In b2.txt both 1 + 5 and 2 + 4 make 6, so a closing test on the sum would wrongly drop the
  // last point.
  const std::vector<Case> cases = {
      {"free format: commas, blanks and line ends", write("a.txt", "1,2 3\n4\r\n\r\n 5 , 6\n"), 3},
      {"a closing point repeating the first is dropped", write("b.TXT", "1 2\n3 4\n1 2\n"), 2},
      {"a last point with only the first's RA + Dec stays", write("b2.txt", "1 5\n3 3\n2 4\n"), 3},
      {"a last point with only the first's RA stays", write("b3.txt", "1 5\n3 3\n1 4\n"), 3},
      {"a lone point stays", write("c.txt", "1 2\n"), 1},
      {"an empty file", write("d.txt", ""), 0},
      {"an RA without its Dec is dropped", write("e.txt", "1 2\n3\n"), 1},
      {"reading stops at an item that is no number", write("f.txt", "1 2\nx 4\n5 6\n"), 1},
      {"20000 lines give 15000 points", write("g.txt", manyLines), 15000},
      {"800 bytes of records give 100 points", write("h.out", records), 100},
      {"neither .TXT nor .OUT reads nothing", write("i.dat", "1 2\n3 4\n"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Four points with the last one selected: a shorter load must replace them and bring the
    // selection back into range. The .dat case expects 0, so the old path goes even when the
    // file's kind is not read.
    SetPath({P(1), P(2), P(3), P(4)}, 4);
    {
      testsupport::ScopedScriptedPrompts prompts;
      prompts.ExpectOpenFile(kLoadTitle, c.Path);
      mapwin::LoadOutlineFromDialog();
    }
    EXPECT_EQ(chart::OutlinePointCount(), c.Expected);
    EXPECT_LE(OutlinePath.CurrentPoint, OutlinePath.PointCount);
  }
  SetPath({}, 0);
  {
    testsupport::ScopedScriptedPrompts prompts;
    prompts.ExpectOpenFile(kLoadTitle, OutlinesFolder() + QStringLiteral("a.txt"));
    mapwin::LoadOutlineFromDialog();
  }
  EXPECT_TRUE(Path()[1] == (OutlinePoint{3, 4}));
  EXPECT_TRUE(Path()[2] == (OutlinePoint{5, 6}));
  chart::OutlinePath = {};
  {
    testsupport::ScopedScriptedPrompts prompts;
    prompts.ExpectOpenFile(kLoadTitle, OutlinesFolder() + QStringLiteral("h.out"));
    mapwin::LoadOutlineFromDialog();
  }
  // Slot 100 holds the record with i = 99, so its RA is 1 + 0.99. This shows that the last record
  // is read and lands in the last slot.
  EXPECT_FLOAT_EQ(OutlinePath.Points[100].Ra, 1.99f);
  EXPECT_FLOAT_EQ(OutlinePath.Points[100].Dec, -5);

  // A cancelled dialog and a missing file change nothing.
  SetPath({P(1)}, 0);
  // Earlier loads redrew the chart; clearing their drawings lets the final count speak for the two
  // loads below alone.
  view_.MainDrawings.clear();
  {
    testsupport::ScopedScriptedPrompts prompts;
    // No value stands for a cancelled dialog. The answers are used in order, so the first load is
    // cancelled and the second is given the missing file.
    prompts.ExpectOpenFile(kLoadTitle, std::nullopt);
    prompts.ExpectOpenFile(kLoadTitle, OutlinesFolder() + QStringLiteral("missing.txt"));
    mapwin::LoadOutlineFromDialog();
    mapwin::LoadOutlineFromDialog();
  }
  EXPECT_EQ(chart::OutlinePointCount(), 1);
  EXPECT_EQ(view_.DrawnCount(), 0);
}

// The save dialog starts in the OUTLINES folder; a bare name is saved there,
// a name in another folder goes to that folder. The name is the one the user
// typed, blanks and all.
TEST_F(OutlineEditorTest, SavesGoToTheChosenFolderUnderTheChosenName) {
  SetPath({P(1), P(2)}, 0);
  // The expected bytes are the same for all cases, so these vary only in where the file goes and
  // what it is called.
  const QByteArray text = chart::OutlineText(chart::OutlinePath, false);
  QTemporaryDir elsewhere;
  struct Case {
    const char* What;
    QString Chosen;
    QString Written;
  };
  // The test for a letter or a digit is not limited to ASCII: three Arabic-Indic digits are
  // enough. That name has no extension and none is added. A relative part is resolved from the
  // OUTLINES folder, so ../y.txt ends up in the root.
  const Case cases[] = {
      {"bare name", QStringLiteral("m42.txt"), OutlinesFolder() + QStringLiteral("m42.txt")},
      {"another folder", elsewhere.path() + QStringLiteral("/x.txt"), elsewhere.path() + QStringLiteral("/x.txt")},
      {"the root above the outlines", OutlinesFolder() + QStringLiteral("../y.txt"), root_ + QStringLiteral("y.txt")},
      {"a bare name with a blank", QStringLiteral("my outline.txt"), OutlinesFolder() + QStringLiteral("my outline.txt")},
      {"a name with a blank in another folder", elsewhere.path() + QStringLiteral("/ic 434 (b).txt"),
       elsewhere.path() + QStringLiteral("/ic 434 (b).txt")},
      {"letters of other scripts", QStringLiteral("Ωμέγα 北斗.txt"), OutlinesFolder() + QStringLiteral("Ωμέγα 北斗.txt")},
      {"digits of other scripts", elsewhere.path() + QStringLiteral("/١٢٣"), elsewhere.path() + QStringLiteral("/١٢٣")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    {
      testsupport::ScopedScriptedPrompts prompts;
      prompts.ExpectSaveFile(kSaveTitle, c.Chosen);
      mapwin::OutlineSave();
      ASSERT_EQ(prompts.Asked().size(), 1u);
      // The dialog opens in the OUTLINES folder even after a save that went elsewhere, so the last
      // chosen folder is not remembered.
      EXPECT_EQ(prompts.Asked()[0].Folder, OutlinesFolder());
    }
    EXPECT_EQ(ReadAll(c.Written), text);
  }
  // Guards against blanks being stripped from the name, which would have written this file in
  // place of the one with the blank.
  EXPECT_FALSE(QFileInfo::exists(OutlinesFolder() + QStringLiteral("myoutline.txt")));
  // A name without a letter or a digit is refused, naming the folder it was
  // meant for, and a cancelled dialog writes nothing and says nothing.
  const auto files = [&] {
    return QDir(elsewhere.path()).entryList(QDir::Files).size() + QDir(OutlinesFolder()).entryList(QDir::Files).size();
  };
  const qsizetype before = files();
  {
    testsupport::ScopedScriptedPrompts prompts;
    prompts.ExpectSaveFile(kSaveTitle, elsewhere.path() + QStringLiteral("/???"));
    prompts.ExpectMessage(QStringLiteral("Outlines are saved in the folder ") + elsewhere.path() +
                              QStringLiteral("/ under a name with a letter or a digit"),
                          QStringLiteral("Error"), platform::Buttons::Ok);
    // This name has no folder part that is kept, so the message names OUTLINES, while the one
    // before names the folder that was typed.
    prompts.ExpectSaveFile(kSaveTitle, QStringLiteral(".."));
    prompts.ExpectMessage(QStringLiteral("Outlines are saved in the folder ") + OutlinesFolder() +
                              QStringLiteral(" under a name with a letter or a digit"),
                          QStringLiteral("Error"), platform::Buttons::Ok);
    prompts.ExpectSaveFile(kSaveTitle, std::nullopt);
    // Three saves use up the three answers in order; the last one is the cancelled dialog, for
    // which no message is expected.
    for (int i = 0; i < 3; ++i) mapwin::OutlineSave();
  }
  EXPECT_EQ(files(), before);
}

TEST_F(OutlineEditorTest, AFailedSaveIsReportedAndKeepsWhatWasThere) {
  SetPath({P(1), P(2)}, 0);
  // A folder in the file's place cannot be replaced: the failure is reported
  // and the folder keeps its content.
  const QString blocked = OutlinesFolder() + QStringLiteral("blocked.txt");
  // Creates the OUTLINES folder as well as the folder that bears the file's name.
  QDir().mkpath(blocked);
  {
    // The inner block closes the file, so its content is on disk before the save is tried.
    QFile inside(blocked + QStringLiteral("/kept"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("kept");
  }
  {
    testsupport::ScopedScriptedPrompts prompts;
    prompts.ExpectSaveFile(kSaveTitle, blocked);
    prompts.ExpectMessage(QStringLiteral("Could not write ") + blocked + QStringLiteral(": ") + blocked +
                              QStringLiteral(" is a folder"),
                          QStringLiteral("Error"), platform::Buttons::Ok);
    mapwin::OutlineSave();
  }
  // Both checks are needed: a save that deleted the folder and failed afterwards would also report
  // an error, but would lose the file inside.
  EXPECT_TRUE(QFileInfo(blocked).isDir());
  EXPECT_EQ(ReadAll(blocked + QStringLiteral("/kept")), QByteArray("kept"));
}

}  // namespace
