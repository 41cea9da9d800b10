// The atlas generator's runs on the real program with a small data folder:
// which charts the sky atlas prints and in which order, how its pages are
// grouped into documents (PDF files read back with pdfinfo), the index atlas
// (its refusals, tiling, numbers and borders), the proof map's lookup, the
// dump files, the chart state put back after every run and the window held
// busy while a run prints.
#include "app/program_fixture.h"

#include "astro/series_fixture.h"

#include "atlas/atlas_page.h"
#include "atlas/atlas_runs.h"
#include "atlas/atlas_window.h"
#include "catalog/active_object.h"
#include "catalog/database_builder.h"
#include "chart/chart_drawing.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/display_options.h"
#include "core/toolbox_controls.h"
#include "platform/recording_surface.h"
#include "printing/print_target.h"
#include "support/poppler.h"
#include "support/printed_frame.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace {

using apptest::ProgramTest;
using atlas::Atlas;

const QString kRunsTitle = QStringLiteral("Sky Atlas Generator");

// A surface that keeps the chart state of every page it is drawn on, as it
// stands at the page's last primitive: a new entry whenever the chart number
// or the centre changes.
class StateProbeSurface final : public platform::DrawingSurface {
 public:
  StateProbeSurface() { Scale(0, 0, 1100, 850); }
  int PixelWidth() const override { return 1100; }
  int PixelHeight() const override { return 850; }
  std::vector<core::ChartState> States;
  std::vector<QString> Texts;

 protected:
  void Emit(const platform::SurfacePrimitive& p) override {
    const core::ChartState& s = core::CurrentChartState;
    if (States.empty() || States.back().ChartNumber != s.ChartNumber || States.back().CentreRA != s.CentreRA ||
        States.back().CentreDec != s.CentreDec) {
      States.push_back(s);
    } else {
      States.back() = s;
    }
    if (p.Kind == platform::PrimitiveKind::Text) Texts.push_back(p.Text);
  }
  double TextWidthPixels(const QString& text) const override { return 6.0 * text.size(); }
  double TextHeightPixels(const QString&) const override { return 12; }
};

class AtlasRunsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    BuildProofObjects();
    StartProgram();
    toolbox::Controls(Box()).Command17->click();
    window_ = Atlas::Existing();
    ASSERT_NE(window_, nullptr);
    // The progress window's steps, and the centre each was shown for.
    core::Hooks().Program.ShowProgressWindow = [this](const QString& caption, const QString& step) {
      EXPECT_EQ(caption, QStringLiteral("Generating sky atlas"));
      steps_ << step;
      if (onProgress_) onProgress_();
    };
    core::Hooks().Program.SetProgressWindowStep = [this](const QString& step) { steps_ << step; };
    core::Hooks().Program.CloseProgressWindow = [this] { ++closes_; };
  }

  Atlas& Window() { return *window_; }
  void SetBox(int index, const QString& text) { window_->Text1[static_cast<std::size_t>(index)]->setText(text); }
  void Plan(const QString& zoom) {
    SetBox(atlas::kZoomBox, zoom);
    window_->PlanAtlasCharts();
  }
  // Selects exactly the chart lines given (the first becomes the current line).
  void SelectCharts(const std::vector<int>& charts) {
    QListWidget& list = *window_->List1;
    list.clearSelection();
    list.setCurrentRow(charts.front(), QItemSelectionModel::ClearAndSelect);
    for (int k : charts) list.item(k)->setSelected(true);
  }
  void ChooseMode(atlas::PrintingMode mode) { window_->Option1[static_cast<std::size_t>(mode)]->setChecked(true); }
  QString DumpFolder() const { return QDir(root_).filePath(QStringLiteral("ATLAS_DUMP")); }

  static int PdfPages(const QString& path) { return testsupport::ReadPdfInfo(path).Pages; }

  QStringList steps_;
  int closes_ = 0;
  std::function<void()> onProgress_;

 private:
  // GENERAL holds M 84 (the proof object) and a cluster at 0 h, 0 degrees.
  void BuildProofObjects() {
    const QString folder = root_ + QStringLiteral("GENERAL/");
    QFile::remove(folder + QStringLiteral("SAC.DAT"));
    QFile::remove(folder + QStringLiteral("SAC.IND"));
    catalogtest::SourceObject m84;
    m84.Name1 = "NGC 4374";
    m84.Name2 = "M 84";
    m84.Type = "GALXY";
    m84.Ra = "12 25.1";
    m84.Dec = "+12 53";
    m84.Magnitude = "9.1";
    m84.Description = "Virgo galaxy";
    m84.Size = "6.5'x5.6'";
    catalogtest::SourceObject origin;
    origin.Name1 = "NGC 9990";
    origin.Type = "OPNCL";
    origin.Ra = "00 00.0";
    origin.Dec = "+00 00";
    origin.Magnitude = "8";
    origin.Description = "Marker";
    origin.Size = "5'";
    const QString path = folder + QStringLiteral("objects.txt");
    coretest::Touch(path, catalogtest::SourceText(m84) + catalogtest::SourceText(origin));
    catalog::DatabaseBuildSettings settings;
    ASSERT_TRUE(catalog::BuildDatabaseFromTxt(path, settings));
  }

  Atlas* window_ = nullptr;
};

QStringList ChartSteps(const std::vector<int>& charts) {
  QStringList steps;
  for (int k : charts) steps << QStringLiteral("Making chart %1").arg(k);
  return steps;
}

TEST(AtlasRunRulesTest, DumpNamesAndBlockRule) {
  EXPECT_EQ(atlas::AtlasDumpFileName(QStringLiteral("11.0"), 12), QStringLiteral("ATLAS11_12.txt"));
  EXPECT_EQ(atlas::AtlasDumpFileName(QStringLiteral("9.5"), 1), QStringLiteral("ATLAS9.5_1.txt"));
  EXPECT_EQ(atlas::ProofDumpFileName(QStringLiteral("11")), QStringLiteral("ATLAS11_proof.txt"));
  struct Case {
    const char* Size;
    std::vector<int> Ends;  // printed counts 1..12 that end a document
  };
  const Case cases[] = {
      {"10", {10}},   {"5", {5, 10}}, {"2.5", {2, 4, 6, 8, 10, 12}},  // 2.5 rounds to 2 (half to even)
      {"3.5", {4, 8, 12}}, {"0", {}}, {"", {}}, {"-4", {}}, {"abc", {}}, {"0.5", {}}, {"1e30", {}},
  };
  for (const Case& c : cases) {
    std::vector<int> ends;
    for (int p = 1; p <= 12; ++p)
      if (atlas::EndsBlock(p, QString::fromLatin1(c.Size))) ends.push_back(p);
    EXPECT_EQ(ends, c.Ends) << c.Size;
  }
}

TEST(AtlasRunRulesTest, IndexTilingRunsFromTheNorthBySlices) {
  const auto at150 = atlas::IndexTiling(150);
  ASSERT_TRUE(at150);
  ASSERT_EQ(at150->size(), 4u);
  const float expected[4][2] = {{0, 45}, {12, 45}, {0, -45}, {12, -45}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ((*at150)[i].Ra, expected[i][0]) << i;
    EXPECT_FLOAT_EQ((*at150)[i].Dec, expected[i][1]) << i;
  }
  // Every band reaches 24 h less one slice; the last band's centre is the
  // mirror of the first.
  for (float zoom : {25.0f, 40.0f, 60.0f, 90.0f}) {
    const auto charts = atlas::IndexTiling(zoom);
    ASSERT_TRUE(charts) << zoom;
    EXPECT_FLOAT_EQ(charts->front().Dec, -charts->back().Dec) << zoom;
    EXPECT_GT(charts->back().Ra, 12) << zoom;
  }
  EXPECT_TRUE(atlas::IndexTiling(0)->empty());
  EXPECT_TRUE(atlas::IndexTiling(-10)->empty());
  EXPECT_FALSE(atlas::IndexTiling(0.5f));  // more than 5000 index charts
  EXPECT_FALSE(atlas::IndexTiling(1e-30f));
  const auto huge = atlas::IndexTiling(1000);
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->size(), 1u);
}

TEST_F(AtlasRunsTest, SkyAtlasPrintsTheSelectionInItsOrder) {
  Plan(QStringLiteral("150"));  // 4 charts
  ASSERT_EQ(Window().Plan().AtlasChartCount, 4);
  struct Case {
    const char* What;
    std::vector<int> Selected;  // empty: the count line current
    bool Reverse;
    std::vector<int> Printed;
  };
  const Case cases[] = {
      {"count line current", {}, false, {1, 2, 3, 4}},
      {"count line current, reverse", {}, true, {4, 3, 2, 1}},
      {"lines 3 and 4", {3, 4}, false, {3, 4}},
      {"lines 3 and 4, reverse", {3, 4}, true, {4, 3}},
      {"line 2", {2}, false, {2}},
  };
  for (const Case& c : cases) {
    steps_.clear();
    closes_ = 0;
    if (c.Selected.empty()) {
      Window().List1->setCurrentRow(0);
    } else {
      SelectCharts(c.Selected);
    }
    Window().Check2[atlas::kReverseCheck]->setChecked(c.Reverse);
    StateProbeSurface page;
    printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
    const core::ChartState before = core::CurrentChartState;
    atlas::MakeSkyAtlas(Window());
    EXPECT_EQ(core::CurrentChartState, before) << c.What;
    EXPECT_EQ(steps_, ChartSteps(c.Printed)) << c.What;
    EXPECT_EQ(closes_, static_cast<int>(c.Printed.size())) << c.What;
    EXPECT_EQ(target.Documents(), 1) << c.What;
    EXPECT_EQ(target.Ended(), 1) << c.What;
    EXPECT_EQ(target.NewPages(), static_cast<int>(c.Printed.size())) << c.What;
    // Each page's chart state (the data model of the sky atlas).
    ASSERT_EQ(page.States.size(), c.Printed.size()) << c.What;
    for (std::size_t i = 0; i < c.Printed.size(); ++i) {
      const core::ChartState& s = page.States[i];
      const int k = c.Printed[i];
      EXPECT_EQ(s.ChartNumber, k);
      EXPECT_EQ(s.CentreRA, Window().Plan().AtlasChartCentres[k - 1][0]);
      EXPECT_EQ(s.CentreDec, Window().Plan().AtlasChartCentres[k - 1][1]);
      EXPECT_EQ(s.FieldOfView, 150);
      // The state holds the box's limit plus 1; the print drawing takes the 1
      // off for its own limit, so the page's end shows that it was drawn.
      EXPECT_EQ(s.StarLimit, 11);
      EXPECT_EQ(s.PrintDecGridStep, 1);
      EXPECT_EQ(s.PrintRaGridStep, 0);
      EXPECT_EQ(s.DsoDisplay, 1);
      EXPECT_EQ(s.ShowLegend, 0);
      EXPECT_EQ(s.EquatorialGrid, before.EquatorialGrid);
    }
  }
  Window().Check2[atlas::kReverseCheck]->setChecked(false);
}

// The chart settings are read from the boxes for each page: a box changed
// while the run prints holds from the next page on.
TEST_F(AtlasRunsTest, SkyAtlasReadsTheChartBoxesForEachPage) {
  Plan(QStringLiteral("150"));
  SelectCharts({1, 2});
  onProgress_ = [this] {
    SetBox(atlas::kZoomBox, QStringLiteral("120"));
    SetBox(atlas::kStarLimitBox, QStringLiteral("6"));
    SetBox(atlas::kDecGridBox, QStringLiteral("5"));
    SetBox(atlas::kRaGridBox, QStringLiteral("30"));
  };
  StateProbeSurface page;
  printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
  atlas::MakeSkyAtlas(Window());
  onProgress_ = nullptr;
  ASSERT_EQ(page.States.size(), 2u);
  const core::ChartState& first = page.States[0];
  EXPECT_EQ(first.FieldOfView, 150);
  EXPECT_EQ(first.StarLimit, 11);
  EXPECT_EQ(first.PrintDecGridStep, 1);
  EXPECT_EQ(first.PrintRaGridStep, 0);
  const core::ChartState& second = page.States[1];
  EXPECT_EQ(second.FieldOfView, 120);
  EXPECT_EQ(second.StarLimit, 6);  // the box's limit, at the page's end (as above)
  EXPECT_EQ(second.PrintDecGridStep, 5);
  EXPECT_EQ(second.PrintRaGridStep, 0.5f);
}

TEST_F(AtlasRunsTest, PrintingModesGroupThePagesIntoDocuments) {
  if (!testsupport::PopplerPresent()) GTEST_SKIP() << "poppler-utils not installed";
  Plan(QStringLiteral("40"));
  ASSERT_GE(Window().Plan().AtlasChartCount, 25);
  std::vector<int> first25;
  for (int k = 1; k <= 25; ++k) first25.push_back(k);
  struct Case {
    const char* What;
    atlas::PrintingMode Mode;
    const char* BlockSize;
    int Charts;
    std::vector<int> Pages;  // per document
  };
  const Case cases[] = {
      {"blocks of 10", atlas::PrintingMode::Blocks, "10", 25, {10, 10, 5}},
      {"when finished", atlas::PrintingMode::WhenFinished, "10", 25, {25}},
      {"individually", atlas::PrintingMode::Individually, "10", 25, std::vector<int>(25, 1)},
      {"blocks of 0", atlas::PrintingMode::Blocks, "0", 4, {4}},
      {"blocks, empty size", atlas::PrintingMode::Blocks, "", 4, {4}},
      {"blocks of -3", atlas::PrintingMode::Blocks, "-3", 4, {4}},
      {"blocks of 2, exact", atlas::PrintingMode::Blocks, "2", 4, {2, 2}},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("atlas.pdf"));
    ChooseMode(c.Mode);
    SetBox(atlas::kBlockSizeBox, QString::fromLatin1(c.BlockSize));
    SelectCharts(std::vector<int>(first25.begin(), first25.begin() + c.Charts));
    {
      printing::ScopedPdfTarget target(pdf, QPageSize(QPageSize::A5), 36);
      atlas::MakeSkyAtlas(Window());
    }
    std::vector<int> pages;
    for (int n = 1;; ++n) {
      const QString file = n == 1 ? pdf : dir.filePath(QStringLiteral("atlas-%1.pdf").arg(n));
      if (!QFileInfo::exists(file)) break;
      pages.push_back(PdfPages(file));
    }
    EXPECT_EQ(pages, c.Pages) << c.What;
  }
}

TEST_F(AtlasRunsTest, PagesCarryTheirChartLabelsInThePdf) {
  if (!testsupport::PopplerPresent()) GTEST_SKIP() << "poppler-utils not installed";
  Plan(QStringLiteral("150"));
  SelectCharts({3, 4});
  Window().Check2[atlas::kReverseCheck]->setChecked(true);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("atlas.pdf"));
  {
    printing::ScopedPdfTarget target(pdf, QPageSize(QPageSize::A4), 72);
    atlas::MakeSkyAtlas(Window());
  }
  Window().Check2[atlas::kReverseCheck]->setChecked(false);
  ASSERT_EQ(PdfPages(pdf), 2);
  for (int pageNumber : {1, 2}) {
    const QString text = QString::fromUtf8(testsupport::RunPoppler(
        QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(pageNumber), QStringLiteral("-l"),
                                      QString::number(pageNumber), pdf, QStringLiteral("-")}));
    EXPECT_TRUE(text.contains(QStringLiteral("Sky atlas generated with Orvantix"))) << text.toStdString();
    // The page label: chart 4 first, then 3.
    EXPECT_TRUE(text.contains(QString::number(pageNumber == 1 ? 4 : 3))) << text.toStdString();
  }
}

TEST_F(AtlasRunsTest, IndexZoomThatIsNotAboveZeroIsRefused) {
  for (const char* zoom : {"0", "", "abc", "-10"}) {
    SetBox(atlas::kIndexZoomBox, QString::fromLatin1(zoom));
    prompts_.ExpectMessage(QStringLiteral("Index vertical zoom must be above 0"), kRunsTitle, platform::Buttons::Ok);
    platform::RecordingSurface page;
    printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
    const core::ChartState before = core::CurrentChartState;
    atlas::MakeIndexAtlas(Window());
    prompts_.VerifyDone();
    EXPECT_EQ(core::CurrentChartState, before) << zoom;
    EXPECT_EQ(target.Documents(), 0) << zoom;
    EXPECT_TRUE(page.Primitives().empty()) << zoom;
    EXPECT_TRUE(steps_.isEmpty()) << zoom;
    EXPECT_TRUE(Window().MakeIndexAtlasButton->isEnabled());
  }
}

// A declination grid step that is not above 0 would never end the grid and
// the frame's labels: the sky atlas and the proof map refuse it as the print
// dialog does, and print nothing.
TEST_F(AtlasRunsTest, GridDecThatIsNotAboveZeroIsRefused) {
  Plan(QStringLiteral("150"));
  struct Case {
    const char* Step;
    std::function<void(Atlas&)> Run;
  };
  const Case cases[] = {{"0", atlas::MakeSkyAtlas}, {"", atlas::MakeSkyAtlas}, {"-1", atlas::MakeSkyAtlas},
                        {"abc", atlas::MakeSkyAtlas}, {"0", atlas::MakeProofMap}, {"-5", atlas::MakeProofMap}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Step);
    SetBox(atlas::kDecGridBox, QString::fromLatin1(c.Step));
    SelectCharts({1});
    prompts_.ExpectMessage(QStringLiteral("Grid DEC must be above 0"), kRunsTitle, platform::Buttons::Ok);
    platform::RecordingSurface page;
    printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
    const core::ChartState before = core::CurrentChartState;
    c.Run(Window());
    prompts_.VerifyDone();
    EXPECT_EQ(core::CurrentChartState, before);
    EXPECT_EQ(target.Documents(), 0);
    EXPECT_TRUE(page.Primitives().empty());
    EXPECT_TRUE(steps_.isEmpty());
  }
  SetBox(atlas::kDecGridBox, QStringLiteral("1"));
}

TEST_F(AtlasRunsTest, IndexAtlasPrintsItsChartsInOneDocument) {
  Plan(QStringLiteral("150"));
  SetBox(atlas::kIndexZoomBox, QStringLiteral("150"));
  StateProbeSurface page;
  printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
  const core::ChartState before = core::CurrentChartState;
  atlas::MakeIndexAtlas(Window());
  EXPECT_EQ(core::CurrentChartState, before);
  EXPECT_EQ(target.Documents(), 1);
  EXPECT_EQ(target.Ended(), 1);
  EXPECT_EQ(target.NewPages(), 4);
  const float centres[4][2] = {{0, 45}, {12, 45}, {0, -45}, {12, -45}};
  ASSERT_EQ(page.States.size(), 4u);
  for (int q = 1; q <= 4; ++q) {
    const core::ChartState& s = page.States[q - 1];
    EXPECT_EQ(s.ChartNumber, q);
    EXPECT_FLOAT_EQ(s.CentreRA, centres[q - 1][0]) << q;
    EXPECT_FLOAT_EQ(s.CentreDec, centres[q - 1][1]) << q;
    EXPECT_EQ(s.FieldOfView, 150);
    // The automatic limit of the 150 degree field (5.5, brighter than the
    // index charts' 7.5): the print drawing took its 1 off, the page was drawn.
    EXPECT_EQ(s.StarLimit, chart::AutomaticStarLimit(150));
    EXPECT_EQ(s.PrintDecGridStep, 10);
    EXPECT_EQ(s.PrintRaGridStep, 60);
    EXPECT_EQ(s.DsoDisplay, -1);
    EXPECT_EQ(s.EquatorialGrid, -1);
    EXPECT_EQ(s.ShowLegend, 0);
  }
  QStringList expectedSteps;
  for (int q = 1; q <= 4; ++q) expectedSteps << QStringLiteral("Making index chart I%1").arg(q) << "Making index labels";
  EXPECT_EQ(steps_, expectedSteps);
  EXPECT_EQ(closes_, 1);
  for (int q = 1; q <= 4; ++q)
    EXPECT_NE(std::find(page.Texts.begin(), page.Texts.end(), QStringLiteral("I%1").arg(q)), page.Texts.end()) << q;
  // The index run writes no dump.
  EXPECT_FALSE(QFileInfo::exists(DumpFolder()));
}

// The index marks on a recorded page with a projection that puts right
// ascension on x and declination on y: the page's scale is 160 x 120 from
// (100, 50), so the margin is 4 and the numbers' area 104 < x < 256,
// -66 < y < 46.
TEST(AtlasIndexMarksTest, NumbersInsideTheMarginAndBordersOfEveryChart) {
  auto identity = [](float ra, float dec, double& x, double& y) {
    x = ra;
    y = dec;
  };
  atlas::AtlasPlan plan;
  // Chart 1 at the centre, 2 just inside the left margin, 3 within it, 4
  // above the area; chart 5's centre has a negative right ascension (24 h
  // added: beyond the page).
  const float centres[5][2] = {{180, 0}, {104.5f, 0}, {103.5f, 0}, {180, 47}, {-1, 0}};
  for (const auto& c : centres) {
    plan.AtlasChartCentres.push_back({c[0], c[1]});
    plan.AtlasChartLimits.push_back({c[0] - 0.25f, c[0] + 0.25f, c[1] + 0.5f, c[1] - 0.5f});
  }
  plan.AtlasChartCount = 5;
  struct Case {
    bool Black;
    platform::Colour Number;
  };
  for (const Case& c : {Case{false, 0xFF0000}, Case{true, 0x000000}}) {
    platform::RecordingSurface page(800, 600);
    page.Scale(100, 50, 160, -120);
    atlas::PrintIndexMarks(page, plan, c.Black, identity);
    const auto texts = page.OfKind(platform::PrimitiveKind::Text);
    QStringList printed;
    for (const auto& t : texts) {
      printed << t.Text;
      EXPECT_EQ(t.Ink, c.Number);
      EXPECT_EQ(t.State.Font.Name, QStringLiteral("Swis721 BdOul BT"));
    }
    EXPECT_EQ(printed, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Bottom edge 0.5 h in steps of 0.01 (51 points), right edge 1 degree
    // in steps of 0.1 (11 points), for every chart, in the border colour.
    const auto points = page.OfKind(platform::PrimitiveKind::Point);
    EXPECT_EQ(points.size(), 5u * (51 + 11));
    for (const auto& p : points) {
      EXPECT_EQ(p.Ink, 0xC86400);  // red 0, green 100, blue 200
      EXPECT_EQ(p.State.DrawWidth, 10);
    }
  }
  // An empty plan: no numbers, no borders.
  platform::RecordingSurface empty(800, 600);
  empty.Scale(100, 50, 160, -120);
  atlas::PrintIndexMarks(empty, atlas::AtlasPlan{}, false, identity);
  EXPECT_EQ(empty.Count(platform::PrimitiveKind::Text), 0);
  EXPECT_EQ(empty.Count(platform::PrimitiveKind::Point), 0);
}

TEST_F(AtlasRunsTest, ProofMapCentresOnTheLookedUpObject) {
  struct Case {
    const char* Name;
    float Ra, Dec;
    bool Found;
  };
  const Case cases[] = {
      {" m 84 ", 12 + 25.1f / 60, 12 + 53.0f / 60, true},
      {"NO SUCH THING", 0, 0, false},
  };
  for (const Case& c : cases) {
    SetBox(atlas::kProofObjectBox, QString::fromLatin1(c.Name));
    SetBox(atlas::kProofCaptionBox, QStringLiteral("Proof page"));
    const QString activeBefore = catalog::ActiveObject.Name1;
    StateProbeSurface page;
    printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
    const core::ChartState before = core::CurrentChartState;
    atlas::MakeProofMap(Window());
    EXPECT_EQ(target.Documents(), 1);
    EXPECT_EQ(target.Ended(), 1);
    ASSERT_FALSE(page.States.empty()) << c.Name;
    const core::ChartState& s = page.States.front();
    // The renderer moves a centre of exactly 0 h, 0 degrees by a hair.
    EXPECT_NEAR(s.CentreRA, c.Ra, 0.0011) << c.Name;
    EXPECT_NEAR(s.CentreDec, c.Dec, 0.011) << c.Name;
    EXPECT_EQ(s.ChartNumber, 0);
    EXPECT_EQ(s.FieldOfView, 25);
    EXPECT_EQ(s.StarLimit, 11);
    EXPECT_EQ(s.DsoDisplay, 1);
    EXPECT_EQ(s.CentreObjectName, (c.Found ? QStringLiteral("NGC 4374        ") : activeBefore.left(16))) << c.Name;
    EXPECT_NE(std::find(page.Texts.begin(), page.Texts.end(), QStringLiteral("Proof page")), page.Texts.end());
    // The state is put back; a found object stays active, with its locator.
    core::ChartState expected = before;
    if (c.Found) {
      EXPECT_EQ(catalog::ActiveObject.Name1.trimmed(), QStringLiteral("NGC 4374"));
      expected.ActiveDatabase = core::CurrentChartState.ActiveDatabase;
      expected.ActiveVolume = core::CurrentChartState.ActiveVolume;
      expected.ActiveRecordNumber = core::CurrentChartState.ActiveRecordNumber;
      EXPECT_GT(expected.ActiveRecordNumber, 0);
    } else {
      EXPECT_EQ(catalog::ActiveObject.Name1, activeBefore);
    }
    EXPECT_EQ(core::CurrentChartState, expected) << c.Name;
  }
}

// A main map turned by the rotate tool (30 degrees) or zenith up prints the
// atlas pages of an unturned one: the charts are drawn unrotated, and the
// frames, the label overlay, the next-level numbers and the index marks
// follow the chart. The proof map's frame names the sky its chart shows at
// the frame (worked out on the sphere, testsupport::ObliqueChartSky), and a
// label 8 degrees north of the proof object stands 8 degrees straight above
// the centre.
TEST_F(AtlasRunsTest, ARotatedMapPrintsEveryAtlasPageUnrotated) {
  constexpr double kM84Ra = 12 + 25.1 / 60;
  constexpr double kM84Dec = 12 + 53.0 / 60;
  Plan(QStringLiteral("150"));
  SelectCharts({1, 2});
  SetBox(atlas::kProofObjectBox, QStringLiteral("M 84"));
  SetBox(atlas::kDecGridBox, QStringLiteral("1"));
  SetBox(atlas::kIndexZoomBox, QStringLiteral("150"));
  coretest::Touch(root_ + QStringLiteral("conslab.txt"),
                  QByteArray("North,") + QByteArray::number(kM84Ra, 'f', 6) + ',' +
                      QByteArray::number(kM84Dec + 8, 'f', 6) + "\r\n");
  coretest::Touch(root_ + QStringLiteral("next.lim"), " 12.1 5 0 0 0 0 \r\n 13 20 0 0 0 0 \r\n");
  Window().Check1[atlas::kLabelOverlayCheck]->setChecked(true);
  Window().Check1[atlas::kNextLevelCheck]->setChecked(true);
  SetBox(atlas::kLimitsFileBox, root_ + QStringLiteral("next.lim"));
  const QString credit = QString::fromLatin1(atlas::kAtlasCreditText);

  struct Case {
    const char* Name;
    float Rotation;
    bool ZenithUp;
  };
  const Case cases[] = {{"unrotated", 0, false}, {"rotation 30", 30, false}, {"zenith up", 0, true}};
  using Run = void (*)(Atlas&);
  const std::pair<const char*, Run> runs[] = {
      {"sky atlas", atlas::MakeSkyAtlas}, {"index atlas", atlas::MakeIndexAtlas}, {"proof map", atlas::MakeProofMap}};
  std::vector<std::vector<std::unique_ptr<platform::RecordingSurface>>> pages;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    core::CurrentChartState.MapRotation = c.Rotation;
    core::ToolboxControls().SetValue(core::kZenithCheck, c.ZenithUp ? 1 : 0);
    ASSERT_EQ(core::CurrentDisplayOptions.Zenith, c.ZenithUp ? 1 : 0);
    pages.emplace_back();
    for (const auto& [name, run] : runs) {
      SCOPED_TRACE(name);
      pages.back().push_back(std::make_unique<platform::RecordingSurface>(1169, 827));
      platform::RecordingSurface& page = *pages.back().back();
      printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
      run(Window());
      ASSERT_EQ(target.Ended(), 1);
      ASSERT_TRUE(testsupport::FindPrintedFrame(page, credit).Found);
    }

    // The proof map: the frame's declinations and right ascensions.
    const platform::RecordingSurface& proof = *pages.back().back();
    testsupport::ExpectFrameLabelsTheSky(proof, credit, kM84Ra, kM84Dec, 1, 5.0 / 60, 10);
    // The label overlay: "North" centred 8 degrees above the chart's centre.
    int north = 0;
    for (const platform::SurfacePrimitive& p : proof.OfKind(platform::PrimitiveKind::Text)) {
      if (p.Text != QStringLiteral("North")) continue;
      ++north;
      platform::RecordingSurface measure(1169, 827);
      measure.Scale(proof.ScaleLeft(), proof.ScaleTop(), proof.ScaleWidth(), proof.ScaleHeight());
      measure.SetFont(p.State.Font);
      EXPECT_NEAR(p.X1 + measure.TextWidth(p.Text) / 2, 180, 0.01);
      EXPECT_NEAR(p.Y1 + measure.TextHeight(p.Text) / 2, 8, 0.01);
    }
    EXPECT_EQ(north, 1);
  }
  // Every page is the unrotated one.
  for (std::size_t k = 0; k < std::size(runs); ++k) {
    SCOPED_TRACE(runs[k].first);
    EXPECT_TRUE(testsupport::SameRecording(*pages[0][k], *pages[1][k]));
    EXPECT_TRUE(testsupport::SameRecording(*pages[0][k], *pages[2][k]));
  }
}

TEST_F(AtlasRunsTest, DumpFilesOnePerPrintedChartAndForTheProof) {
  Plan(QStringLiteral("150"));
  Window().List1->setCurrentRow(0);
  Window().Check1[atlas::kDumpCheck]->setChecked(true);
  SetBox(atlas::kStarLimitBox, QStringLiteral("11"));
  SetBox(atlas::kProofObjectBox, QStringLiteral("M 84"));
  platform::RecordingSurface page;
  printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
  atlas::MakeSkyAtlas(Window());
  atlas::MakeProofMap(Window());
  atlas::MakeIndexAtlas(Window());
  QStringList files = QDir(DumpFolder()).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(files, (QStringList{"ATLAS11_1.txt", "ATLAS11_2.txt", "ATLAS11_3.txt", "ATLAS11_4.txt",
                                "ATLAS11_proof.txt"}));
  QFile proof(QDir(DumpFolder()).filePath(QStringLiteral("ATLAS11_proof.txt")));
  ASSERT_TRUE(proof.open(QIODevice::ReadOnly));
  const QByteArray bytes = proof.readAll();
  EXPECT_TRUE(bytes.startsWith("M84 ")) << bytes.toStdString();
  EXPECT_TRUE(bytes.endsWith("\r\n"));
}

TEST_F(AtlasRunsTest, DumpFolderThatCannotBeMadeIsReportedOnceAndEveryPagePrints) {
  Plan(QStringLiteral("150"));
  Window().List1->setCurrentRow(0);
  Window().Check1[atlas::kDumpCheck]->setChecked(true);
  SetBox(atlas::kStarLimitBox, QStringLiteral("11"));
  coretest::Touch(DumpFolder(), "a file where the folder would go");
  prompts_.ExpectMessage(QStringLiteral("Could not write ") + QDir(DumpFolder()).filePath("ATLAS11_1.txt"), kRunsTitle,
                         platform::Buttons::Ok);
  platform::RecordingSurface page;
  printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
  const core::ChartState before = core::CurrentChartState;
  atlas::MakeSkyAtlas(Window());
  prompts_.VerifyDone();
  EXPECT_EQ(target.NewPages(), 4);
  EXPECT_EQ(target.Ended(), 1);
  EXPECT_EQ(core::CurrentChartState, before);
  EXPECT_TRUE(QFileInfo(DumpFolder()).isFile());
}

TEST_F(AtlasRunsTest, WindowIsBusyWhileARunPrints) {
  Plan(QStringLiteral("150"));
  SelectCharts({1, 2});
  platform::RecordingSurface page;
  printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
  int checks = 0;
  onProgress_ = [&] {
    ++checks;
    for (QPushButton* button :
         {Window().MakeSkyAtlasButton, Window().MakeIndexAtlasButton, Window().MakeProofMapButton}) {
      EXPECT_FALSE(button->isEnabled());
      button->click();
    }
    // Called directly, a run does not start either.
    atlas::MakeProofMap(Window());
    EXPECT_FALSE(Window().close());
    EXPECT_EQ(Atlas::Existing(), &Window());
  };
  Window().MakeSkyAtlasButton->click();
  onProgress_ = nullptr;
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(steps_, ChartSteps({1, 2}));
  EXPECT_EQ(target.Documents(), 1);
  EXPECT_EQ(target.NewPages(), 2);
  for (QPushButton* button : {Window().MakeSkyAtlasButton, Window().MakeIndexAtlasButton, Window().MakeProofMapButton})
    EXPECT_TRUE(button->isEnabled());
}

}  // namespace

namespace {

// The runs on the real data folder: pages 1, 42 and 84 of the 25 degree
// atlas and the four index pages. With ORVANTIX_ATLAS_PDF_DIR set the PDF
// files are copied there to be looked at.
class AtlasRunsPipelineDataTest : public AtlasRunsTest {};

TEST_F(AtlasRunsPipelineDataTest, PagesOfTheTwentyFiveDegreeAtlasAndItsIndex) {
  const QString data = seriestest::PipelineDataRoot();
  if (!QFileInfo::exists(data + QStringLiteral("CONSTEL.DAT")) || !testsupport::PopplerPresent())
    GTEST_SKIP() << "no data folder in " << data.toStdString() << " or no poppler-utils";
  core::CurrentChartState.RootFolder = data;
  core::CurrentChartState.ConstelFolder = data;
  Plan(QStringLiteral("25"));
  ASSERT_EQ(Window().Plan().AtlasChartCount, 84);
  SelectCharts({1, 42, 84});
  SetBox(atlas::kIndexZoomBox, QStringLiteral("150"));
  QTemporaryDir dir;
  const QString charts = dir.filePath(QStringLiteral("charts.pdf"));
  const QString index = dir.filePath(QStringLiteral("index.pdf"));
  {
    printing::ScopedPdfTarget target(charts, QPageSize(QPageSize::A4), 150);
    atlas::MakeSkyAtlas(Window());
  }
  {
    printing::ScopedPdfTarget target(index, QPageSize(QPageSize::A4), 150);
    atlas::MakeIndexAtlas(Window());
  }
  EXPECT_EQ(PdfPages(charts), 3);
  EXPECT_EQ(PdfPages(index), 4);
  // Each index page is a whole page of its own with the frame's credit line.
  // Its label I1..I4 is drawn in the outlined display face, a path rather
  // than text in the PDF; the labels are read on the recording surface above.
  for (int q = 1; q <= 4; ++q) {
    const QString text = QString::fromUtf8(testsupport::RunPoppler(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-f"), QString::number(q), QStringLiteral("-l"), QString::number(q), index, QStringLiteral("-")}));
    EXPECT_TRUE(text.contains(QStringLiteral("Sky atlas generated with Orvantix"))) << q;
    EXPECT_FALSE(text.contains(QStringLiteral("I%1").arg(q))) << q;
  }
  if (const QByteArray keep = qgetenv("ORVANTIX_ATLAS_PDF_DIR"); !keep.isEmpty()) {
    QFile::copy(charts, QString::fromLocal8Bit(keep) + QStringLiteral("/charts.pdf"));
    QFile::copy(index, QString::fromLocal8Bit(keep) + QStringLiteral("/index.pdf"));
  }
}

}  // namespace
