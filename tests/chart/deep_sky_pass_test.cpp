// The deep-sky passes on fixture databases: which databases and volumes each
// detail level reads (a log of the files the pass reads), the order in which
// the RA index hands records over across 0 h, empty volumes skipped and kept,
// outline files, the observing-list marks and the stop at 32000 objects.
#include "chart/deep_sky_pass.h"
#include "chart/current_state.h"

#include "catalog/record_helpers.h"
#include "chart/deep_sky_object.h"
#include "deep_sky_builders.h"
#include "platform/cached_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using charttest::Dso;
using platform::PrimitiveKind;
using platform::RecordingSurface;

using charttest::State;

class DeepSkyPassTest : public charttest::ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    platform::ClearFileCache();
    chart::SetDeepSkyReadObserver([this](int code, int volume, const QString&) {
      reads_.push_back(std::to_string(code) + ":" + std::to_string(volume));
    });
    State().CentreRA = 10;
    State().CentreDec = 20;
  }
  void TearDown() override {
    chart::SetDeepSkyReadObserver(nullptr);
    platform::ClearFileCache();
    ChartTest::TearDown();
  }

  QString Folder(const char* name) const { return root_ + QLatin1String(name) + u'/'; }

  // Every database with a base volume and two extra volumes, each holding one
  // cluster at the chart centre.
  void WriteAllDatabases() {
    for (const char* folder : {"NONSTEL", "VARST", "DBLST", "GENERAL", "GALXY"}) {
      for (int v = 0; v <= 2; ++v) {
        const QByteArray name = QByteArray("NGC ") + folder + QByteArray::number(v);
        charttest::WriteDsoVolume(Folder(folder), v,
                                  {Dso({.Name1 = name.constData(), .Type = "OPNCL", .Ra = 10, .Dec = 20, .Size = "5'"})});
      }
    }
  }

  std::string Reads() const {
    std::string text;
    for (const std::string& read : reads_) text += (text.empty() ? "" : " ") + read;
    return text;
  }

  // The options of a drawing with the toolbox's "DSO" box ticked.
  static chart::RenderOptions DsoOptions() {
    chart::RenderOptions options;
    options.DeepSkyObjects = 1;
    return options;
  }

  chart::ChartDrawing Draw(int16_t mode = chart::kMainMapMode, const chart::RenderOptions& options = DsoOptions()) {
    reads_.clear();
    State().RedrawEnabled = -1;
    return chart::DrawChart(mode, core::ScreenColours, surface_,
                            mode == chart::kMainMapMode ? MapOwner() : PictureOwner(), options);
  }

  std::vector<std::string> reads_;
  RecordingSurface surface_{800, 600};
};

TEST_F(DeepSkyPassTest, DatabasesAndVolumesByDetailLevel) {
  WriteAllDatabases();
  struct Case {
    const char* label;
    float field;
    float dsoLevel;
    int16_t mode;
    const char* reads;
  };
  const Case cases[] = {
      {"level 1 at 1 degree", 1, 0, chart::kMainMapMode,
       "2:0 2:1 2:2 3:0 3:1 3:2 8:0 8:1 8:2 7:0 7:1 7:2 1:0 1:1 1:2 255:0"},
      {"level 3 at 3 degrees", 3, 0, chart::kMainMapMode, "3:0 3:1 8:0 8:1 7:0 7:1 7:2 1:0 1:1"},
      {"level 2 at 4 degrees", 4, 0, chart::kMainMapMode, "3:0 8:0 7:0 7:1 7:2 1:0"},
      {"level 0 at 10 degrees", 10, 0, chart::kMainMapMode, "7:0 7:1"},
      {"level 0 at 50 degrees", 50, 0, chart::kMainMapMode, "7:0"},
      {"nothing above 100 degrees", 120, 0, chart::kMainMapMode, ""},
      {"small chart of the viewer", 1, 0, chart::kViewerChartMode, "7:0 7:1 7:2 255:0"},
      {"menu level 1 at 8 degrees", 8, 1, chart::kMainMapMode, "7:0 7:1 7:2 1:0"},
      {"menu level 3 at 4 degrees", 4, 3, chart::kMainMapMode,
       "3:0 3:1 3:2 8:0 8:1 8:2 7:0 7:1 7:2 1:0 1:1 1:2 255:0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    State().FieldOfView = c.field;
    State().DsoLevel = c.dsoLevel;
    Draw(c.mode);
    EXPECT_EQ(Reads(), c.reads);
  }
  // On the main map every object read at the centre is recorded with its
  // database and volume, in reading order.
  State().FieldOfView = 4;
  State().DsoLevel = 0;
  Draw();
  ASSERT_EQ(chart::PlottedCount, 6);
  const std::pair<int, int> expected[] = {{3, 0}, {8, 0}, {7, 0}, {7, 1}, {7, 2}, {1, 0}};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(chart::PlottedObjects[k].DatabaseCode, expected[k].first) << k;
    EXPECT_EQ(chart::PlottedObjects[k].Volume, expected[k].second) << k;
    EXPECT_EQ(chart::PlottedObjects[k].RecordNumber, 1);
    EXPECT_NEAR(chart::PlottedObjects[k].ChartX, 180, 1e-3);
    EXPECT_NEAR(chart::PlottedObjects[k].ChartY, 0, 1e-3);
  }
}

TEST_F(DeepSkyPassTest, OverviewChartsReadTheGeneralDatabaseOnly) {
  WriteAllDatabases();
  State().DsoDisplay = -2;
  State().FieldOfView = 1;
  const chart::ChartDrawing drawing = Draw();
  EXPECT_EQ(Reads(), "7:0 7:1 7:2");
  // The centre circle (3 pixels, red) before and after the objects.
  int centreCircles = 0;
  for (const auto& p : surface_.OfKind(PrimitiveKind::Circle)) {
    centreCircles += p.Ink == 255 && std::abs(p.Radius - 3 * drawing.Values.DegreesPerPixel) < 1e-6;
  }
  EXPECT_EQ(centreCircles, 2);
  EXPECT_EQ(chart::PlottedCount, 3);
  Draw(chart::kFinderMode);
  EXPECT_EQ(Reads(), "");
}

TEST_F(DeepSkyPassTest, RaIndexRangesAcrossZeroHours) {
  // Written out of RA order: the index puts them in order.
  const float ras[] = {12, 0.3f, 23.7f, 5, 0.1f, 23.9f, 1, 23.2f};
  std::vector<catalog::ObjectRecord> records;
  for (const float ra : ras) {
    records.push_back(Dso({.Name1 = "NGC 1", .Ra = ra}));
  }
  charttest::WriteDsoVolume(Folder("GENERAL"), 0, records);
  chart::DeepSkyVolume volume;
  ASSERT_TRUE(volume.Open(Folder("GENERAL"), 0));
  auto handedOver = [&volume](float low, float high) {
    const chart::RaRanges r = chart::SearchVolumeRa(volume, low, high);
    std::vector<float> out;
    auto add = [&](int k) {
      catalog::ObjectRecord rec;
      EXPECT_TRUE(volume.Record(volume.RaEntry(k), rec));
      float ra = 0;
      float dec = 0;
      catalog::ParseRecordRaDec(rec, ra, dec);
      out.push_back(std::round(ra * 10) / 10);
    };
    for (int k = r.First1; k <= r.Last1; ++k) add(k);
    for (int k = r.First2; k <= r.Last2; ++k) add(k);
    return out;
  };
  // 23.5 h to 24.5 h: from the bracket of 23.5 h to the end, then from the
  // start to the bracket of 0.5 h.
  EXPECT_EQ(handedOver(23.5f, 24.5f), (std::vector<float>{23.2f, 23.7f, 23.9f, 0.1f, 0.3f}));
  EXPECT_EQ(handedOver(-0.5f, 0.5f), (std::vector<float>{23.2f, 23.7f, 23.9f, 0.1f, 0.3f}));
  // A chart holding a pole: the whole column.
  EXPECT_EQ(handedOver(0, 24), (std::vector<float>{0.1f, 0.3f, 1, 5, 12, 23.2f, 23.7f, 23.9f}));
  EXPECT_EQ(handedOver(4, 6), (std::vector<float>{1, 5, 12}));

  // On a chart across 0 h the objects on both sides are drawn, the evening
  // side first.
  State().CentreRA = 0.001f;
  State().CentreDec = 0;
  State().FieldOfView = 5;
  Draw();
  ASSERT_EQ(chart::PlottedCount, 2);
  EXPECT_EQ(chart::PlottedObjects[0].RecordNumber, 6);  // 23.9 h
  EXPECT_EQ(chart::PlottedObjects[1].RecordNumber, 5);  // 0.1 h
}

TEST_F(DeepSkyPassTest, SingleRecordVolumeHandedOverOnce) {
  charttest::WriteDsoVolume(Folder("GENERAL"), 0, {Dso({.Name1 = "NGC 2", .Ra = 10, .Dec = 20})});
  State().FieldOfView = 10;
  Draw();
  EXPECT_EQ(chart::PlottedCount, 1);
}

TEST_F(DeepSkyPassTest, EmptyVolumesAreSkippedAndKept) {
  for (const char* empty : {"DAT", "IND"}) {
    SCOPED_TRACE(empty);
    platform::ClearFileCache();
    for (int v = 0; v <= 2; ++v) {
      charttest::WriteDsoVolume(Folder("GENERAL"), v, {Dso({.Name1 = "NGC 3", .Ra = 10, .Dec = 20})});
    }
    const QString emptyPath = Folder("GENERAL") + QStringLiteral("SAC1.") + QLatin1String(empty);
    charttest::WriteFile(emptyPath, QByteArray());
    State().FieldOfView = 1;
    Draw();
    EXPECT_EQ(Reads(), "7:0 7:1 7:2 255:0");
    ASSERT_EQ(chart::PlottedCount, 2);
    EXPECT_EQ(chart::PlottedObjects[0].Volume, 0);
    EXPECT_EQ(chart::PlottedObjects[1].Volume, 2);
    EXPECT_TRUE(QFileInfo::exists(emptyPath));
    EXPECT_TRUE(QFileInfo::exists(Folder("GENERAL") + QStringLiteral("SAC1.DAT")));
    EXPECT_TRUE(QFileInfo::exists(Folder("GENERAL") + QStringLiteral("SAC1.IND")));
  }
}

TEST_F(DeepSkyPassTest, DamagedVolumeIsSkipped) {
  charttest::WriteDsoVolume(Folder("GENERAL"), 0, {Dso({.Name1 = "NGC 4", .Ra = 10, .Dec = 20})});
  charttest::WriteDsoVolume(Folder("GENERAL"), 1, {Dso({.Name1 = "NGC 5", .Ra = 10, .Dec = 20})});
  // An index cut short and one naming records the volume does not hold.
  charttest::WriteFile(Folder("GENERAL") + QStringLiteral("SAC.IND"), QByteArray(5, '\0'));
  QByteArray wrong(27, '\xff');
  charttest::WriteFile(Folder("GENERAL") + QStringLiteral("SAC1.IND"), wrong);
  State().FieldOfView = 10;
  Draw();
  EXPECT_EQ(Reads(), "7:0 7:1");
  EXPECT_EQ(chart::PlottedCount, 0);
}

TEST_F(DeepSkyPassTest, ThePassStopsPast32000ObjectsAndTheDrawingCloses) {
  WriteAllDatabases();
  std::vector<std::string> trace;
  chart::Layers().CloseFiles = [&trace](chart::DrawingContext&) { trace.emplace_back("CloseFiles"); };
  chart::Layers().CometsAndAsteroids = [&trace](chart::DrawingContext&) { trace.emplace_back("Comets"); };
  State().FieldOfView = 1;
  State().DsoLevel = 2;
  chart::PlottedCount = 32001;
  const chart::ChartDrawing drawing = Draw(chart::kViewerChartMode);
  EXPECT_TRUE(drawing.DeepSkyStopped);
  EXPECT_EQ(State().DsoLevel, 0);
  EXPECT_EQ(Reads(), "7:0");  // no further volume, no LEDA galaxies
  EXPECT_EQ(trace, (std::vector<std::string>{"Comets", "CloseFiles"}));
  // Prints never stop.
  chart::PlottedCount = 32001;
  State().DsoLevel = 0;
  const chart::ChartDrawing print = Draw(chart::kPrintMode);
  EXPECT_FALSE(print.DeepSkyStopped);
  EXPECT_EQ(Reads(), "2:0 2:1 2:2 3:0 3:1 3:2 8:0 8:1 8:2 7:0 7:1 7:2 1:0 1:1 1:2 255:0");
}

TEST_F(DeepSkyPassTest, OutlineFiles) {
  charttest::WriteDsoVolume(
      Folder("GENERAL"), 0,
      {Dso({.Name1 = "NGC 7000", .Type = "BRTNB", .Ra = 10, .Dec = 20, .Magnitude = "4.0", .Size = "120'X100'"}),
       Dso({.Name1 = "B 33", .Type = "DRKNB", .Ra = 10.05f, .Dec = 20, .Magnitude = "    ", .Size = "6'X4'"}),
       Dso({.Name1 = "../EVIL", .Type = "BRTNB", .Ra = 9.95f, .Dec = 20, .Magnitude = "4.0", .Size = "6'"})});
  // An outline file of lower-case name, found without regard to case, and
  // one outside the outline folder that a name must never reach.
  charttest::WriteFile(root_ + QStringLiteral("OUTLINES/ngc7000.out"),
                       charttest::BuildPointFile({{9.9f, 19}, {10.1f, 19}, {10.1f, 21}}));
  charttest::WriteFile(root_ + QStringLiteral("EVIL.OUT"), charttest::BuildPointFile({{9.9f, 19}, {10.1f, 21}}));
  const platform::Colour nebula = core::ScreenColours[31];
  State().FieldOfView = 10;
  Draw();
  int outlineLines = 0;
  for (const auto& p : surface_.OfKind(PrimitiveKind::Line)) {
    outlineLines += p.Ink == nebula && p.State.DrawWidth == 2;
  }
  EXPECT_EQ(outlineLines, 2);
  EXPECT_EQ(chart::PlottedCount, 3);
  // At 95 degrees a dark nebula is drawn only with an outline file.
  State().FieldOfView = 95;
  Draw();
  EXPECT_EQ(chart::PlottedCount, 1);  // NGC 7000
  charttest::WriteFile(root_ + QStringLiteral("OUTLINES/B33.OUT"), charttest::BuildPointFile({{10, 19}, {10.1f, 20}}));
  platform::ClearResolvePathCache();
  Draw();
  EXPECT_EQ(chart::PlottedCount, 2);
}

TEST_F(DeepSkyPassTest, ObservingListMarksAndCentreMarkers) {
  // The compass, legend and field frames draw circles of their own.
  charttest::WithoutOverlays();
  chart::RenderOptions options = DsoOptions();
  options.ObservingList = {QStringLiteral("M31              10 00.0 +20 00 AND GALXY summary"),
                           QStringLiteral("FAR              22 00.0 -60 00 AND GALXY"),
                           QStringLiteral("EMPTY            00 00.0 +00 00")};
  const float f = 120;
  State().FieldOfView = f;
  Draw(chart::kMainMapMode, options);
  EXPECT_EQ(surface_.Count(PrimitiveKind::Circle), 0);  // "Plot list" unticked
  options.PlotObservingList = 1;
  surface_.ClearRecording();
  const chart::ChartDrawing drawing = Draw(chart::kMainMapMode, options);
  EXPECT_EQ(Reads(), "");
  const float px = drawing.Values.DegreesPerPixel;
  const std::vector<platform::SurfacePrimitive> circles = surface_.OfKind(PrimitiveKind::Circle);
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_NEAR(circles[0].Radius, 10 * px, 1e-5);
  EXPECT_EQ(circles[0].Ink, core::ScreenColours[42]);
  EXPECT_EQ(circles[0].State.DrawMode, platform::kDrawModeMergePen);
  EXPECT_NEAR(circles[1].Radius, 1.5 * px, 1e-5);
  EXPECT_EQ(circles[1].Ink, 255);
  EXPECT_TRUE(surface_.PrintedTexts().contains(QStringLiteral("M31")));

  // The centre cross of the reduced display, after the marks.
  State().DsoDisplay = 0;
  State().FieldOfView = 10;
  surface_.ClearRecording();
  Draw(chart::kMainMapMode, options);
  int red = 0;
  for (const auto& p : surface_.OfKind(PrimitiveKind::Line)) red += p.Ink == 255;
  EXPECT_GE(red, 2);
  EXPECT_EQ(Reads(), "");
}

TEST_F(DeepSkyPassTest, AtlasPagesReadTheChosenDatabases) {
  WriteAllDatabases();
  charttest::WriteDsoVolume(Folder("GENERAL") + QStringLiteral("ATLAS/"), 0,
                            {Dso({.Name1 = "NGC 9", .Ra = 10, .Dec = 20})});
  std::vector<QString> dump;
  chart::RenderOptions options = DsoOptions();
  options.Atlas.OnlyGeneral = false;
  State().PrintSession = -1;
  State().FieldOfView = 30;
  State().ChartNumber = 7;
  reads_.clear();
  State().RedrawEnabled = -1;
  chart::DrawChart(chart::kPrintMode, core::ScreenColours, surface_, {chart::kAtlasOwner, chart::ChartTarget::PictureBox},
                   options);
  EXPECT_EQ(Reads(), "2:0 2:1 2:2 3:0 3:1 3:2 8:0 8:1 8:2 7:0");
  EXPECT_EQ(chart::PlottedCount, 0);  // atlas pages record nothing

  options.Atlas.OnlyGeneral = true;
  options.Atlas.DumpLine = [&dump](const QString& line) { dump.push_back(line); };
  reads_.clear();
  State().RedrawEnabled = -1;
  chart::DrawChart(chart::kPrintMode, core::ScreenColours, surface_, {chart::kAtlasOwner, chart::ChartTarget::PictureBox},
                   options);
  EXPECT_EQ(Reads(), "7:0 7:1 7:2");
  ASSERT_EQ(dump.size(), 3u);
  EXPECT_EQ(dump[0].left(4), QStringLiteral("7   "));
  EXPECT_EQ(dump[0].mid(4, 17), QStringLiteral("NGENERAL0        "));
  EXPECT_EQ(dump[0].mid(21, 25), QStringLiteral("10 00.0 +20 00 AND OPNCL "));
  State().PrintSession = 0;
}

}  // namespace

namespace {

// A volume's records are read in blocks as a pass reaches them: every record
// reads back as written, with its place; records the file no longer holds
// (it was cut short after the volume was kept) cannot be read, and those
// before them still can.
TEST_F(DeepSkyPassTest, VolumeRecordsAreReadInBlocksAndACutFileLosesOnlyItsEnd) {
  std::vector<catalog::ObjectRecord> records;
  for (int k = 0; k < 40; ++k) {
    const QByteArray name = QByteArray("NGC ") + QByteArray::number(k + 1);
    records.push_back(Dso({.Name1 = name.constData(), .Ra = 0.5f * static_cast<float>(k), .Dec = -30.0f + k}));
  }
  charttest::WriteDsoVolume(Folder("GENERAL"), 0, records);
  const QString path = Folder("GENERAL") + QStringLiteral("SAC.DAT");
  const qint64 size = QFileInfo(path).size();
  ASSERT_EQ(size, 40 * catalog::kObjectRecordSize);
  const auto kept = chart::KeptVolumeRecords::Open(path, size);
  for (const int recNo : {40, 1, 17, 16, 33}) {
    SCOPED_TRACE(recNo);
    QByteArrayView bytes;
    ASSERT_TRUE(kept->Record(recNo, bytes));
    EXPECT_EQ(catalog::DecodeObjectRecord(bytes), records[static_cast<std::size_t>(recNo - 1)]);
    float ra = 0;
    float dec = 0;
    ASSERT_TRUE(kept->Place(recNo, ra, dec));
    float expectedRa = 0;
    float expectedDec = 0;
    catalog::ParseRecordRaDec(records[static_cast<std::size_t>(recNo - 1)], expectedRa, expectedDec);
    EXPECT_EQ(ra, expectedRa);
    EXPECT_EQ(dec, expectedDec);
  }
  QByteArrayView none;
  EXPECT_FALSE(kept->Record(0, none));
  EXPECT_FALSE(kept->Record(41, none));

  // The same file kept at its old size, then cut to 20 records: the records
  // of blocks not yet read past the cut are lost, the others read.
  const auto before = chart::KeptVolumeRecords::Open(path, size);
  QFile cut(path);
  ASSERT_TRUE(cut.resize(20 * catalog::kObjectRecordSize));
  float ra = 0;
  float dec = 0;
  EXPECT_TRUE(before->Place(3, ra, dec));
  EXPECT_FALSE(before->Place(25, ra, dec));
  EXPECT_FALSE(before->Place(40, ra, dec));
}

}  // namespace
