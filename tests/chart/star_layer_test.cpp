// The star pass on small synthetic star files: the file choice, the
// bright-star block and the zones, sizes, colours and labels, and damaged
// files.
#include "chart/star_layer.h"
#include "chart/current_state.h"

#include "chart/sky_window.h"
#include "chart/star_file.h"
#include "sky_data_builders.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using charttest::BuildStarFile;
using charttest::ChartDataTest;
using charttest::StarFileSpec;
using charttest::TestStar;
using platform::PrimitiveKind;
using platform::RecordingSurface;
using platform::SurfacePrimitive;

using charttest::State;

// Each test fills CONSTEL.DAT, GSC.DAT or both with a few invented stars, or leaves them out, and
// most run a drawing onto a recording surface. Drawn stars are then found by projecting their sky
// place with the working values of that same drawing and comparing it with the recorded marks.
// State() is shared and outlives a drawing, so a test sets it before Draw, and a value changed
// halfway stays in force until it is set back.
class StarLayerTest : public ChartDataTest {
 protected:
  void SetUp() override {
    ChartDataTest::SetUp();
    State().CentreRA = 6;
    State().CentreDec = 0;
    // The chart reaches about 10 degrees from its centre at 6 h, Dec 0, which is why the test
    // stars sit near those coordinates. Tests that need another place or limit overwrite these
    // values after SetUp.
    State().FieldOfView = 20;
    State().StarLimit = 10;
    // With no offset a star's excess is simply limit minus magnitude, for example 10 - 6 = 4, so
    // expected sizes can be worked out by hand.
    State().StarSizeOffset = 0;
    State().MagnitudeContrast = 2.5f;
    // The legend's sample stars and the compass would count as star marks.
    charttest::WithoutOverlays();
  }

  void WriteConstel(const StarFileSpec& spec) { WriteRootFile(QStringLiteral("CONSTEL.DAT"), BuildStarFile(spec)); }
  void WriteGsc(const StarFileSpec& spec) { WriteRootFile(QStringLiteral("GSC.DAT"), BuildStarFile(spec)); }

  // The star marks (circles and dots) drawn.
  static std::vector<SurfacePrimitive> Marks(const RecordingSurface& surface) {
    // The marks keep the order in which they were drawn. Tests use an index as proof of what lies
    // on top: a later mark covers an earlier one.
    std::vector<SurfacePrimitive> marks;
    for (const SurfacePrimitive& p : surface.Primitives()) {
      if (p.Kind == PrimitiveKind::Circle || p.Kind == PrimitiveKind::Point) {
        marks.push_back(p);
      }
    }
    return marks;
  }

  // The index among the marks of the one drawn at the star's place; -1 when
  // none is.
  static int MarkAt(const std::vector<SurfacePrimitive>& marks, const chart::WorkingValues& values, float ra,
                    float dec) {
    float x = 0;
    float y = 0;
    // The values must come from the drawing that made the marks, since the projection depends on
    // its centre and field.
    chart::ProjectPoint(values, ra, dec, x, y);
    for (std::size_t i = 0; i < marks.size(); ++i) {
      // The tolerance is 0.001 chart degree. Test stars must lie further apart than that, or one
      // would be taken for the other. The first match is returned, so a star drawn twice goes
      // unnoticed here; Count is there for that.
      if (std::fabs(marks[i].X1 - x) < 1e-3 && std::fabs(marks[i].Y1 - y) < 1e-3) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  static int Count(const std::vector<SurfacePrimitive>& marks, const chart::WorkingValues& values, float ra,
                   float dec) {
    float x = 0;
    float y = 0;
    chart::ProjectPoint(values, ra, dec, x, y);
    int n = 0;
    for (const SurfacePrimitive& m : marks) {
      // The comparison yields 0 or 1, so the sum is the number of marks at this place. A star read
      // twice, say from both sides of 0 h, shows as 2.
      n += std::fabs(m.X1 - x) < 1e-3 && std::fabs(m.Y1 - y) < 1e-3;
    }
    return n;
  }
};

TEST_F(StarLayerTest, StarFileChoiceByLimitAndGsc) {
  // The braces hold the record length, the figure lines, the bright block and the zone stars, in
  // that order. The two files hold stars at different places, both of magnitude 5 and well inside
  // either limit, so the mark that appears tells which file was read.
  WriteConstel({7, {}, {}, {{6.0f, 1, 5}}});
  const TestStar gscStar{6.1f, -1, 5};
  struct Case {
    float limit;
    bool gsc;
    bool readsGsc;
  };
  // GSC.DAT is read only above limit 11, not at it, and only if the file exists. So 11 with the
  // file present still gives CONSTEL.DAT, while 11.1 switches.
  for (const Case c : {Case{11, true, false}, Case{11.1f, true, true}, Case{11.1f, false, false},
                       Case{11, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.limit << (c.gsc ? " with GSC.DAT" : " without GSC.DAT"));
    // A GSC.DAT from the previous case must go, and remembered path lookups with it, before the
    // file's presence is changed. Otherwise a case could be answered from the one before.
    QFile::remove(root_ + QStringLiteral("GSC.DAT"));
    platform::ClearResolvePathCache();
    if (c.gsc) {
      WriteGsc({5, {}, {}, {gscStar}});
    }
    const QString expected = root_ + (c.readsGsc ? QStringLiteral("GSC.DAT") : QStringLiteral("CONSTEL.DAT"));
    EXPECT_EQ(chart::ChooseStarFilePath(c.limit, State()), expected);

    State().StarLimit = c.limit;
    RecordingSurface surface;
    const chart::ChartDrawing drawing = Draw(surface);
    // The drawing must have worked with the limit of this case, or the marks below would say
    // nothing about the choice.
    ASSERT_FLOAT_EQ(drawing.Values.Limit, c.limit);
    const auto marks = Marks(surface);
    EXPECT_EQ(MarkAt(marks, drawing.Values, 6.0f, 1) >= 0, !c.readsGsc);
    EXPECT_EQ(MarkAt(marks, drawing.Values, gscStar.Ra, gscStar.Dec) >= 0, c.readsGsc);
    // A GSC.DAT that does not exist is no missing file: the choice falls back to CONSTEL.DAT
    // without noting anything.
    EXPECT_TRUE(drawing.MissingFiles.filter(QStringLiteral(".DAT")).isEmpty());
  }
}

TEST_F(StarLayerTest, ZonesStopAtTheFirstFainterStarAndTheBlockSkipsTheLimit) {
  // One zone out of order on purpose: reading stops at 10.5, so 4.0 after it
  // is never drawn. Zone stars at the limit are drawn, block stars at the
  // limit are not; zone stars of magnitude 0 or brighter come only from the
  // block.
  StarFileSpec spec;
  // This keeps the records as listed. The 4.0 behind the 10.5 is needed to show that reading stops
  // and does not merely skip faint stars.
  spec.KeepOrder = true;
  // The stars share one zone but each has its own place, so each rule can be checked by position.
  // Magnitudes -1.0 and 0.0 are left to the block, 0.1 to 10.0 are drawn, 10.5 ends the reading.
  spec.Zone = {{6.01f, 1.1f, -1.0f}, {6.02f, 1.2f, 0.0f}, {6.03f, 1.3f, 0.1f}, {6.04f, 1.4f, 3.0f},
               {6.05f, 1.5f, 10.0f}, {6.06f, 1.6f, 10.5f}, {6.07f, 1.7f, 4.0f}};
  spec.Bright = {{5.5f, -3, -1.0f}, {5.6f, -3, 9.0f}, {5.7f, -3, 10.0f}};
  WriteConstel(spec);
  RecordingSurface surface;
  const chart::ChartDrawing drawing = Draw(surface);
  const auto marks = Marks(surface);
  const chart::WorkingValues& v = drawing.Values;
  struct Expect {
    float ra;
    float dec;
    bool drawn;
  };
  for (const Expect e : {Expect{6.01f, 1.1f, false}, Expect{6.02f, 1.2f, false}, Expect{6.03f, 1.3f, true},
                         Expect{6.04f, 1.4f, true}, Expect{6.05f, 1.5f, true}, Expect{6.06f, 1.6f, false},
                         Expect{6.07f, 1.7f, false}, Expect{5.5f, -3, true}, Expect{5.6f, -3, true},
                         Expect{5.7f, -3, false}}) {
    EXPECT_EQ(MarkAt(marks, v, e.ra, e.dec) >= 0, e.drawn) << e.ra << " " << e.dec;
  }
  // Three zone stars (0.1, 3.0, 10.0) and two block stars (-1.0, 9.0). The total also rules out
  // marks at places not listed above.
  EXPECT_EQ(marks.size(), 5u);
  // The faintest magnitude of the chart is the zone's last record.
  EXPECT_FLOAT_EQ(v.FaintestStarMagnitude, 4.0f);
}

TEST_F(StarLayerTest, ZoneLongerThanOneReadBlockIsReadToTheLimit) {
  StarFileSpec spec;
  for (int i = 0; i < 600; ++i) {
    // Dec grows with each star, so no two share a place although RA starts again after 500. The
    // last star lies at Dec 0.1 + 0.006 x 599 = 3.694, still well inside the chart.
    spec.Zone.push_back({6.0f + 0.0004f * static_cast<float>(i % 500), 0.1f + 0.006f * static_cast<float>(i), 5.0f});
  }
  // Its magnitude of 11 is past the limit of 10, so a count of 601 would mean that the stop no
  // longer works beyond the first block.
  spec.Zone.push_back({6.1f, 3.6f, 11.0f});  // past the limit
  WriteConstel(spec);
  RecordingSurface surface;
  Draw(surface);
  EXPECT_EQ(Marks(surface).size(), 600u);
}

TEST_F(StarLayerTest, AStarFileKeptFromAnEarlierDrawingIsReadAnewOnceItChanges) {
  // The files are dated well back, so that what a drawing read of them is
  // kept for the next; the second file has the same size and another date.
  auto writeDated = [this](const StarFileSpec& spec, int ageSeconds) {
    WriteConstel(spec);
    QFile file(root_ + QStringLiteral("CONSTEL.DAT"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The modification time can only be set on an open file, and it is set after the contents are
    // written, since writing would bring the date back to now.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
  };
  StarFileSpec first;
  first.Zone = {{6.05f, 1.5f, 5.0f}, {6.06f, 1.6f, 6.0f}};
  first.Bright = {{5.5f, -3, 4.0f}};
  StarFileSpec second;
  second.Zone = {{6.1f, 1.2f, 5.0f}, {6.12f, 1.3f, 6.0f}};
  second.Bright = {{5.6f, -2, 4.0f}};
  writeDated(first, 7200);
  // The first round reads the file; the second may use what was kept and must give the same stars,
  // from the zone as well as from the bright block.
  for (int drawing = 0; drawing < 2; ++drawing) {
    RecordingSurface surface;
    const chart::ChartDrawing drawn = Draw(surface);
    const auto marks = Marks(surface);
    EXPECT_EQ(marks.size(), 3u) << drawing;
    EXPECT_GE(MarkAt(marks, drawn.Values, 6.06f, 1.6f), 0) << drawing;
    EXPECT_GE(MarkAt(marks, drawn.Values, 5.5f, -3), 0) << drawing;
  }
  // Only the date, one hour old instead of two, sets this file apart from the kept one without
  // looking at its contents. A check by size alone would go on drawing the first stars.
  writeDated(second, 3600);
  RecordingSurface surface;
  const chart::ChartDrawing drawn = Draw(surface);
  const auto marks = Marks(surface);
  EXPECT_EQ(marks.size(), 3u);
  EXPECT_GE(MarkAt(marks, drawn.Values, 6.12f, 1.3f), 0);
  EXPECT_GE(MarkAt(marks, drawn.Values, 5.6f, -2), 0);
  EXPECT_EQ(MarkAt(marks, drawn.Values, 6.06f, 1.6f), -1);
}

TEST_F(StarLayerTest, SymbolSizeFollowsThePixelLine) {
  // The values are filled in by hand, without a drawing. SymbolSize also reads the size offset and
  // the print scale from the shared state, so both are set to 0 first.
  chart::WorkingValues v;
  v.Limit = 10;
  v.HalfPixelDegrees = 0.01f;
  v.ContrastFactor = 2;
  State().StarSizeOffset = 0;
  State().StarScale = 0;
  struct Case {
    float magnitude;
    float excess;
    float pixels;  // size in pixels
  };
  // Size 8 at limit - 9 and 3 at limit - 4: one pixel per magnitude; never
  // below half a pixel.
  for (const Case c : {Case{1, 9, 8}, Case{6, 4, 3}, Case{8.5f, 1.5f, 0.5f}, Case{10, 0, 0.5f}}) {
    SCOPED_TRACE(c.magnitude);
    const chart::StarSymbol s = chart::SymbolSize(v, c.magnitude);
    EXPECT_FLOAT_EQ(s.Excess, c.excess);
    EXPECT_FLOAT_EQ(s.Size, c.pixels * 0.01f);
    EXPECT_FLOAT_EQ(s.Radius, 2 * c.pixels * 0.01f + 0.01f);
  }
  // The offset adds to the excess: 10 + 0.25 - 1 = 9.25. It is still in force for the scaled
  // radius below, hence 8.25 pixels there.
  State().StarSizeOffset = 0.25f;
  EXPECT_FLOAT_EQ(chart::SymbolSize(v, 1).Excess, 9.25f);
  State().StarScale = 20;  // print star size: radius x 1.5
  EXPECT_FLOAT_EQ(chart::SymbolSize(v, 1).Radius, (2 * 8.25f * 0.01f + 0.01f) * 1.5f);
}

TEST_F(StarLayerTest, StarDiscIsADotUpToAnExcessOfOneAndCarriesItsLabel) {
  // A file without stars lets Draw work out real chart values while adding no star marks. The
  // discs below are then drawn one by one by direct calls.
  WriteConstel({});
  State().StarSizeOffset = 0.25f;
  chart::RenderOptions options;
  options.ShowMagnitudeLabels = 1;
  RecordingSurface surface;
  chart::ChartDrawing drawing = Draw(surface, options);
  const chart::WorkingValues& v = drawing.Values;
  const core::ColourTable& colours = core::ScreenColours;
  const chart::ChartOwner owner = MapOwner();
  // The context refers to the options and does not copy them: switching the labels off further
  // down takes effect through this same object.
  chart::DrawingContext d{chart::kMainMapMode, colours, surface, owner, options, drawing, drawing.Values};

  struct Case {
    float magnitude;  // limit 10, offset 0.25
    PrimitiveKind kind;
    const char* label;
  };
  // With limit 10 and offset 0.25, magnitude 9.25 has an excess of exactly 1 and is still a dot,
  // while 9.24 has 1.01 and becomes a circle. The labels round to one decimal and keep their
  // leading space before a minus sign too.
  for (const Case c : {Case{9.25f, PrimitiveKind::Point, " 9.3"}, Case{9.24f, PrimitiveKind::Circle, " 9.2"},
                       Case{-1.44f, PrimitiveKind::Circle, " -1.4"}}) {
    SCOPED_TRACE(c.magnitude);
    surface.ClearRecording();
    const chart::StarSymbol symbol = chart::SymbolSize(v, c.magnitude);
    chart::DrawStarDisc(d, 180, 1, c.magnitude, symbol);
    // One mark, then one label. The order matters, as the checks below take them by index.
    ASSERT_EQ(surface.Primitives().size(), 2u);
    const SurfacePrimitive& mark = surface.Primitives()[0];
    EXPECT_EQ(mark.Kind, c.kind);
    if (c.kind == PrimitiveKind::Point) {
      EXPECT_EQ(mark.Ink, v.DimOutlineColour);
    } else {
      EXPECT_EQ(mark.Ink, v.StarOutlineColour);
      EXPECT_FLOAT_EQ(static_cast<float>(mark.Radius), symbol.Radius);
    }
    // The label starts at the star's centre, its middle on the star.
    const SurfacePrimitive& label = surface.Primitives()[1];
    EXPECT_EQ(label.Kind, PrimitiveKind::Text);
    EXPECT_EQ(label.Text, QString::fromLatin1(c.label));
    EXPECT_EQ(label.State.ForeColor, colours[17]);
    EXPECT_DOUBLE_EQ(label.X1, 180);
    // Text heights are negative on this y-up scale, so subtracting half of one moves the start of
    // the text up and puts its middle on the star.
    EXPECT_NEAR(label.Y1, 1 - surface.TextHeight(QStringLiteral("0")) / 2, 1e-9);
    EXPECT_GT(label.Y1, 1);  // up on the y-up chart
  }
  EXPECT_EQ(v.DimOutlineColour, platform::PackColour(9, 50, 60));  // entry 17 (18, 100, 119) halved

  // Outside the frame nothing; a print run grows the radius by 0.15 pixel.
  surface.ClearRecording();
  // A centre 0.01 degree beyond the right edge is enough to drop the star, its label included,
  // although labels are still switched on here.
  chart::DrawStarDisc(d, v.XMax + 0.01f, 0, 5, chart::SymbolSize(v, 5));
  EXPECT_TRUE(surface.Primitives().empty());
  // The print flag is read from the state at the time of the call, so it works without a new
  // drawing. It is set back below, because the remaining checks are meant for the screen.
  State().PrintSession = -1;
  chart::DrawStarDisc(d, 180, 0, 5, chart::SymbolSize(v, 5));
  EXPECT_FLOAT_EQ(static_cast<float>(surface.Primitives()[0].Radius),
                  chart::SymbolSize(v, 5).Radius + 0.15f * v.DegreesPerPixel);
  State().PrintSession = 0;
  // No label without "Mag", except on the viewer's small chart.
  options.ShowMagnitudeLabels = 0;
  surface.ClearRecording();
  chart::DrawStarDisc(d, 180, 0, 5, chart::SymbolSize(v, 5));
  EXPECT_EQ(surface.Count(PrimitiveKind::Text), 0);
  chart::DrawingContext viewer{chart::kViewerChartMode, colours, surface, owner, options, drawing, drawing.Values};
  chart::DrawStarDisc(viewer, 180, 0, 5, chart::SymbolSize(v, 5));
  EXPECT_EQ(surface.PrintedTexts(), QStringList{QStringLiteral(" 5.0")});
}

TEST_F(StarLayerTest, ColourIndexChoosesTheFill) {
  const platform::Colour reddest = core::ScreenColours[17];
  struct Case {
    int code;  // B-V = (code - 20) x 0.1
    platform::Colour colour;
  };
  // The codes sit at or near the steps between colours: 29 (B-V 0.9) is yellow and 30 (1.0)
  // orange, 44 (2.4) is still pure red and 45 (2.5) takes the colour passed in. Codes 19 and 21,
  // on either side of zero, share one colour.
  for (const Case c : {Case{17, platform::PackColour(49, 162, 253)}, Case{18, platform::PackColour(115, 191, 253)},
                       Case{19, platform::PackColour(192, 226, 255)}, Case{21, platform::PackColour(192, 226, 255)},
                       Case{23, platform::PackColour(255, 255, 255)}, Case{29, platform::PackColour(246, 248, 108)},
                       Case{30, platform::PackColour(240, 160, 60)}, Case{38, platform::PackColour(255, 60, 60)},
                       Case{44, platform::PackColour(255, 0, 0)}, Case{45, reddest}, Case{80, reddest}}) {
    // The colour code is the sixth byte of a 7-byte record; code 17 decodes to (17 - 20) x 0.1 =
    // -0.3.
    const char record[7] = {0, 0, 0, 0, 30, static_cast<char>(c.code), 0};
    const chart::ZoneStar star = chart::DecodeZoneRecord(record, 7, 0, 0);
    EXPECT_EQ(chart::ColourIndexColour(star.ColourIndex, reddest), c.colour) << "B-V " << star.ColourIndex;
  }

  // Through a drawing: "Spec" colours 7-byte records, not while printing,
  // not in the black-on-white scheme, not 5-byte records.
  const TestStar blue{6.0f, 0.5f, 5, -0.3f};
  const TestStar red{6.1f, 0.5f, 6, 2.6f};
  chart::RenderOptions spec;
  spec.SpectralColours = 1;
  struct Run {
    const char* name;
    int recordLength;
    chart::RenderOptions options;
    int16_t printSession;
    bool monochrome;
    bool coloured;
  };
  // Each run after the first changes one condition of the coloured run, so a failure names the
  // condition that is no longer respected.
  for (const Run& r : {Run{"spec", 7, spec, 0, false, true}, Run{"no spec", 7, {}, 0, false, false},
                       Run{"print run", 7, spec, -1, false, false}, Run{"black on white", 7, spec, 0, true, false},
                       Run{"5-byte records", 5, spec, 0, false, false}}) {
    SCOPED_TRACE(r.name);
    WriteConstel({r.recordLength, {}, {}, {blue, red}});
    // The same path is rewritten in each run, so contents kept from the run before must be
    // dropped.
    platform::ClearFileCache();
    State().PrintSession = r.printSession;
    // A zero in entry 26 stands for the black-on-white scheme. The table is global, so each run
    // with colours puts the entry back, and the last run leaves it restored.
    core::ScreenColours[26] = r.monochrome ? 0 : charttest::DistinctColours()[26];
    RecordingSurface surface;
    const chart::ChartDrawing drawing = Draw(surface, r.options);
    const auto marks = Marks(surface);
    const int b = MarkAt(marks, drawing.Values, blue.Ra, blue.Dec);
    const int rd = MarkAt(marks, drawing.Values, red.Ra, red.Dec);
    ASSERT_GE(b, 0);
    ASSERT_GE(rd, 0);
    if (r.coloured) {
      EXPECT_EQ(marks[b].State.FillColor, platform::PackColour(49, 162, 253));
      EXPECT_EQ(marks[rd].State.FillColor, reddest);
    } else {
      // The blue star is the one that tells the cases apart: the red one, at B-V 2.6, gets entry
      // 17 with or without colouring.
      EXPECT_EQ(marks[b].State.FillColor, core::ScreenColours[17]);
      EXPECT_EQ(marks[rd].State.FillColor, core::ScreenColours[17]);
    }
  }
}

TEST_F(StarLayerTest, ChartAcrossZeroHoursReadsBothSides) {
  State().CentreRA = 0.05f;
  State().CentreDec = 10;
  StarFileSpec spec;
  // The block and the zones each hold stars on both sides of 0 h as well as stars far outside, as
  // the two are read separately and each has to handle the wrap.
  spec.Bright = {{0.2f, 12, 2}, {6, 12, 2}, {12, 12, 2}, {23.7f, 8, 3}};
  spec.Zone = {{0.3f, 9, 6}, {23.8f, 11, 7}, {12, 10, 5}};
  WriteConstel(spec);
  RecordingSurface surface;
  const chart::ChartDrawing drawing = Draw(surface);
  const chart::SkyWindow& w = drawing.Values.Window;
  // The window's lower edge is negative here: 23.7 h has to be matched as -0.3 h. Without this
  // condition the test would not reach the wrap at all.
  ASSERT_LT(w.RaLow, 0);
  const auto marks = Marks(surface);
  for (const TestStar s : {TestStar{0.2f, 12, 2}, TestStar{23.7f, 8, 3}, TestStar{0.3f, 9, 6}, TestStar{23.8f, 11, 7}}) {
    // Exactly one mark is asked for, since reading the two sides in turn could draw a star twice.
    EXPECT_EQ(Count(marks, drawing.Values, s.Ra, s.Dec), 1) << s.Ra;
  }
  EXPECT_EQ(marks.size(), 4u);
}

TEST_F(StarLayerTest, PoleChartDrawsEveryBrightStarOnce) {
  State().CentreRA = 3;
  State().CentreDec = 88;
  StarFileSpec spec;
  // The stars are spread round the clock because a window holding the pole takes in all hours of
  // RA; the one at 0 h would be the first to appear twice if the range overlapped.
  spec.Bright = {{0, 85, 2}, {6, 84, 2}, {12, 86, 2}, {18, 83, 2}, {20, 60, 2}};
  WriteConstel(spec);
  RecordingSurface surface;
  const chart::ChartDrawing drawing = Draw(surface);
  ASSERT_EQ(drawing.Values.Window.PoleInWindow, 1);
  const auto marks = Marks(surface);
  EXPECT_EQ(marks.size(), 4u);  // the star at +60 lies outside the window's Dec range
  for (const TestStar& s : spec.Bright) {
    EXPECT_EQ(Count(marks, drawing.Values, s.Ra, s.Dec), s.Dec > 80 ? 1 : 0) << s.Ra;
  }
}

TEST_F(StarLayerTest, BackgroundPictureModes) {
  StarFileSpec spec;
  spec.Bright = {{5.9f, 1, 2}};
  spec.Zone = {{6.1f, 1, 6}};
  WriteConstel(spec);
  chart::RenderOptions options;
  options.BackgroundImageFile = QStringLiteral("picture.jpg");
  options.BackgroundImageBox = 1;
  options.BackgroundStars = 0;
  RecordingSurface surface;
  chart::ChartDrawing drawing = Draw(surface, options);
  EXPECT_TRUE(Marks(surface).empty());
  // With the stars off, the value is 15.5 and not 6, the magnitude of the zone's last record.
  EXPECT_FLOAT_EQ(drawing.Values.FaintestStarMagnitude, 15.5f);

  // Stars over a background picture: circles half a pixel larger in colour
  // entry 3, the zones in the merge pen with an entry-3 fill.
  options.BackgroundStars = 1;
  State().BackgroundImageMode = -1;
  surface.ClearRecording();
  drawing = Draw(surface, options);
  const auto marks = Marks(surface);
  ASSERT_EQ(marks.size(), 2u);
  const chart::WorkingValues& v = drawing.Values;
  // The block is drawn before the zones, so the first mark is the bright star. It is an open
  // circle outlined in entry 17, unlike the zone star, which is filled.
  const SurfacePrimitive& bright = marks[0];
  EXPECT_EQ(bright.Kind, PrimitiveKind::Circle);
  EXPECT_EQ(bright.Ink, core::ScreenColours[17]);
  EXPECT_EQ(bright.State.FillStyle, platform::kFillTransparent);
  EXPECT_FLOAT_EQ(static_cast<float>(bright.Radius), chart::SymbolSize(v, 2).Radius + 0.5f * v.DegreesPerPixel);
  const SurfacePrimitive& zone = marks[1];
  EXPECT_EQ(zone.Ink, core::ScreenColours[3]);
  EXPECT_EQ(zone.State.FillColor, core::ScreenColours[3]);
  EXPECT_EQ(zone.State.DrawMode, platform::kDrawModeMergePen);
}

TEST_F(StarLayerTest, CirclesLeaveEveryZoneStarUnfilled) {
  // The one block star comes first among the marks and the three zone stars follow, which the loop
  // below relies on by starting at 1.
  WriteConstel({7, {}, {{5.9f, 1, 2}}, {{6.1f, 1, 6}, {6.2f, 1, 6.5f}, {6.3f, 1, 7}}});
  chart::RenderOptions options;
  options.StarCircles = 1;
  RecordingSurface surface;
  Draw(surface, options);
  const auto marks = Marks(surface);
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[0].State.FillStyle, platform::kFillSolid);  // the bright block keeps its fill
  for (std::size_t i = 1; i < marks.size(); ++i) {
    EXPECT_EQ(marks[i].State.FillStyle, platform::kFillTransparent);
    EXPECT_EQ(marks[i].Ink, core::ScreenColours[3]);
  }
}

TEST_F(StarLayerTest, FaintColouredChartsDrawConstelStarsOverGscStars) {
  State().FieldOfView = 5;
  // A limit of 12 is above 11, so GSC.DAT is the main star file, and the coloured CONSTEL.DAT
  // stars come as a second pass.
  State().StarLimit = 12;
  const TestStar gsc{6.0f, 0.5f, 11.5f};
  const TestStar constel{6.05f, 0.6f, 8, 1.0f};
  WriteGsc({5, {}, {}, {gsc}});
  WriteConstel({7, {}, {}, {constel}});
  chart::RenderOptions options;
  options.SpectralColours = 1;
  RecordingSurface surface;
  chart::ChartDrawing drawing = Draw(surface, options);
  auto marks = Marks(surface);
  ASSERT_EQ(marks.size(), 2u);
  // Index 0 before index 1 is the point of the test: the coloured star is drawn later and so lies
  // on top.
  EXPECT_EQ(MarkAt(marks, drawing.Values, gsc.Ra, gsc.Dec), 0);
  EXPECT_EQ(MarkAt(marks, drawing.Values, constel.Ra, constel.Dec), 1);
  EXPECT_EQ(marks[1].State.FillColor, platform::PackColour(240, 160, 60));
  EXPECT_FALSE(drawing.OpenStarFile);  // closed with the drawing's files

  // Not over a background picture, nor without "Spec".
  State().BackgroundImageMode = -1;
  surface.ClearRecording();
  drawing = Draw(surface, options);
  EXPECT_EQ(Marks(surface).size(), 1u);
  // The mode is set back so that the last drawing differs from the first only in its options,
  // which leave the spectral colours off.
  State().BackgroundImageMode = 0;
  surface.ClearRecording();
  Draw(surface);
  EXPECT_EQ(Marks(surface).size(), 1u);
}

TEST_F(StarLayerTest, StarsPastTheFaintestMagnitudeAreSizedAsIt) {
  // A chart at the faintest limit: a zone star fainter than 15.5 is drawn at
  // the size of 15.5 and labelled with its own magnitude.
  State().FieldOfView = 1;
  State().StarLimit = 15.5f;
  // The zone's last record is 16, yet the drawing's faintest magnitude must come out as 15.5. The
  // second star lies past the limit and is drawn all the same.
  WriteGsc({5, {}, {}, {{6.0f, 0.1f, 14}, {6.001f, 0.12f, 16}}});
  WriteConstel({});
  chart::RenderOptions options;
  options.ShowMagnitudeLabels = 1;
  RecordingSurface surface;
  const chart::ChartDrawing drawing = Draw(surface, options);
  EXPECT_FLOAT_EQ(drawing.Values.FaintestStarMagnitude, 15.5f);
  EXPECT_EQ(Marks(surface).size(), 2u);
  EXPECT_TRUE(surface.PrintedTexts().contains(QStringLiteral(" 16.0")));
}

TEST_F(StarLayerTest, MissingStarFileIsNotedOnceAndTheDrawingGoesOn) {
  // Limit 12 asks for GSC.DAT first; as neither file exists, the choice ends at CONSTEL.DAT, and
  // that is the path noted.
  State().StarLimit = 12;
  State().EquatorialGrid = 1;
  chart::RenderOptions options;
  options.SpectralColours = 1;  // a second pass would read CONSTEL.DAT again
  RecordingSurface surface;
  const chart::ChartDrawing drawing = Draw(surface, options);
  EXPECT_EQ(drawing.MissingFiles.count(root_ + QStringLiteral("CONSTEL.DAT")), 1);
  EXPECT_TRUE(Marks(surface).empty());
  EXPECT_GT(surface.Count(PrimitiveKind::Text), 0);  // the grid labels
  EXPECT_EQ(surface.Count(PrimitiveKind::Box), 1);   // the chart frame
  EXPECT_EQ(State().RedrawEnabled, -1);
}

TEST_F(StarLayerTest, DamagedStarFilesReadOnlyWhatTheyHold) {
  StarFileSpec spec;
  spec.Figures = {{6, 0, 6.1f, 1}};
  spec.Bright = {{5.9f, 1, 2}, {6.05f, -2, 3}};
  spec.Zone = {{6.1f, 1, 6}, {6.15f, 1.2f, 7}, {6.2f, 1.3f, 8}};
  // The intact bytes serve as the master for the cases below; two block stars and three zone stars
  // make five marks.
  const QByteArray good = BuildStarFile(spec);
  const int zone = charttest::ZoneOf(6.1f, 1);
  // The zone's index entry holds its 32-bit start and, four bytes on, its 16-bit star count. The
  // three zone stars share this zone, so damage to the one entry affects them together.
  const qint64 entry = charttest::ZoneEntryPosition(good, zone);
  struct Damage {
    const char* name;
    std::function<void(QByteArray&)> apply;
    int marks;  // stars drawn
  };
  // The expected count shows which part survives. Damage to the zones or their index leaves the 2
  // block stars, damage to the block leaves the 3 zone stars, and a wrong figure count costs no
  // star. A zone count that is too large is cut to what the file holds, so all 5 remain; a
  // negative one counts as none.
  const Damage damages[] = {
      {"intact", [](QByteArray&) {}, 5},
      {"negative zone count", [&](QByteArray& f) { charttest::PutI16(f, entry + 4, -5); }, 2},
      {"zone count past the file", [&](QByteArray& f) { charttest::PutI16(f, entry + 4, 32767); }, 5},
      {"zone past the end", [&](QByteArray& f) { charttest::PutI32(f, entry, 1 << 30); }, 2},
      {"zone before the start", [&](QByteArray& f) { charttest::PutI32(f, entry, -100); }, 2},
      {"bright count huge: the block runs into the index", [](QByteArray& f) { charttest::PutI32(f, 63, 1 << 30); }, 3},
      {"bright block past the end", [](QByteArray& f) { charttest::PutI32(f, 59, 1 << 30); }, 3},
      {"negative figure count", [](QByteArray& f) { charttest::PutI32(f, 55, -7); }, 5},
      {"figure count huge", [](QByteArray& f) { charttest::PutI32(f, 55, 1 << 30); }, 5},
      {"record length 9", [](QByteArray& f) { charttest::PutI32(f, 37, 9); }, 2},
      {"zone index past the end", [](QByteArray& f) { charttest::PutI32(f, 67, 1 << 30); }, 2},
      {"cut inside the zone index", [](QByteArray& f) { f.truncate(400); }, 2},
      {"cut inside the header", [](QByteArray& f) { f.truncate(50); }, 0},
      {"empty", [](QByteArray& f) { f.clear(); }, 0},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // Each case changes its own copy, so the damages do not add up.
    QByteArray bytes = good;
    damage.apply(bytes);
    WriteRootFile(QStringLiteral("CONSTEL.DAT"), bytes);
    RecordingSurface surface;
    const chart::ChartDrawing drawing = Draw(surface);
    EXPECT_EQ(Marks(surface).size(), static_cast<std::size_t>(damage.marks));
    // A file that exists but cannot be read in full is not reported as missing.
    EXPECT_TRUE(drawing.MissingFiles.filter(QStringLiteral("CONSTEL")).isEmpty());
  }
}

TEST_F(StarLayerTest, ItemsInFileBoundsCountsByTheFileAndTheTable) {
  // The arguments are the file size, the start counted from 1, the wanted count, the item length
  // and the table size. The result is the smallest of the wanted count, the whole items left and
  // the table size.
  EXPECT_EQ(chart::ItemsInFile(100, 1, 10, 10, 50), 10);
  EXPECT_EQ(chart::ItemsInFile(100, 1, 11, 10, 50), 10);
  // From position 92 only 9 bytes are left, too few for an item of 10; from 91 there are 10,
  // enough for one.
  EXPECT_EQ(chart::ItemsInFile(100, 92, 5, 10, 50), 0);
  EXPECT_EQ(chart::ItemsInFile(100, 91, 5, 10, 50), 1);
  // Here 200 items would fit and 100 are wanted, but the table has room for 7.
  EXPECT_EQ(chart::ItemsInFile(1000, 1, 100, 5, 7), 7);
  // A start of 0 or one past the end gives 0, as does a negative count, so a caller can use the
  // result as a loop bound directly.
  EXPECT_EQ(chart::ItemsInFile(100, 0, 5, 10, 50), 0);
  EXPECT_EQ(chart::ItemsInFile(100, 101, 5, 10, 50), 0);
  EXPECT_EQ(chart::ItemsInFile(100, 1, -5, 10, 50), 0);
}

}  // namespace
