// The print dialog on the real program: opened by the toolbox's "Print"
// command, its boxes, its job into an injected PDF file read back with
// poppler's tools (pdfinfo, pdftotext, pdftoppm, pdffonts) or onto a recording
// surface, what the job puts back, and the boxes that act on other charts.
#include "app/program_fixture.h"

#include "chart/chart_drawing.h"
#include "chart/chart_layers.h"
#include "chart/star_layer.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/display_options.h"
#include "core/print_dialog_boxes.h"
#include "core/startup_state.h"
#include "platform/printed_page.h"
#include "platform/printer.h"
#include "platform/recording_surface.h"
#include "printing/page_frame.h"
#include "printing/print_chart.h"
#include "printing/print_job.h"
#include "printing/print_target.h"
#include "support/poppler.h"
#include "support/printed_frame.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

using apptest::ProgramTest;
using core::ToolboxCommandId;
using printing::PrintChart;

using testsupport::PopplerPresent;
using testsupport::RunPoppler;

// One chart drawing as the grid layer saw it.
struct SeenChart {
  int Mode = 0;
  QString Owner;
  chart::ChartTarget Target = chart::ChartTarget::PictureBox;
  core::ChartState State;
  core::ColourTable Screen{};
  bool SolarSystemBodies = true;
  bool ForceBlackAndWhite = false;
  QString GalaxyLimitText;
  platform::PageStyle PageStyle;  // the page's style while the chart is drawn
  core::DeepSkyBoxes DeepSky;
  bool GalaxyClusters = false;
};

class PrintChartTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    StartProgram();
    chart::Layer grid = chart::Layers().GridLines;
    chart::Layers().GridLines = [this, grid](chart::DrawingContext& d) {
      SeenChart seen;
      seen.Mode = d.Mode;
      seen.Owner = d.Owner.Name;
      seen.Target = d.Owner.Target;
      seen.State = core::CurrentChartState;
      seen.Screen = core::ScreenColours;
      seen.SolarSystemBodies = d.Options.PrintSolarSystemBodies;
      seen.ForceBlackAndWhite = d.Options.PrintForceBlackAndWhite;
      seen.GalaxyLimitText = d.Options.OwnerGalaxyLimitText;
      seen.PageStyle = platform::PageStyleOf(d.Surface);
      seen.DeepSky = d.Options.PrintDialogDeepSky;
      seen.GalaxyClusters = d.Options.PrintDialogGalaxyClusters;
      seen_.push_back(seen);
      if (grid) grid(d);
    };
    core::Hooks().Map.RedrawMainChart(core::RedrawMode::Normal);
    seen_.clear();
  }

  void TearDown() override {
    delete PrintChart::Existing();
    chart::ResetLayers();
    ProgramTest::TearDown();
  }

  // The toolbox's "Print" command, as its button runs it.
  static PrintChart& OpenDialog() {
    core::Hooks().ToolboxWindow.ToolboxCommand(ToolboxCommandId::Print);
    EXPECT_NE(PrintChart::Existing(), nullptr);
    return PrintChart::Instance();
  }

  static void SetBox(PrintChart& dialog, int index, const QString& text) {
    dialog.Text1[static_cast<std::size_t>(index)]->setText(text);
  }

  std::vector<SeenChart> SeenOfMode(int mode) const {
    std::vector<SeenChart> found;
    for (const SeenChart& s : seen_) {
      if (s.Mode == mode) found.push_back(s);
    }
    return found;
  }

  platform::FakePrinter printer_;
  platform::ScopedPrinter usePrinter_{printer_};
  std::vector<SeenChart> seen_;
};

// --- the dialog ---

TEST_F(PrintChartTest, ThePrintCommandShowsTheDialogWithItsControls) {
  PrintChart& dialog = OpenDialog();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.isModal());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print chart"));
  // The toolbox is back and usable while the dialog is open.
  EXPECT_TRUE(Box().isVisible());
  struct Expected {
    const char* Name;
    const char* Text;
    const char* ToolTip;
  };
  const Expected boxes[] = {
      {"Text1(0)", "", "Plot stars up to this magnitude (empty to autocalculate)"},
      {"Text1(1)", "5.5", "Rate of increasing star size"},
      {"Text1(2)", "60", "Star radious"},
      {"Text1(4)", "", "map vertical scale in degrees"},
      {"Text1(13)", "1", "DEC grid interval in degrees"},
      {"Text1(6)", "", "Plot objects up to this magnitude"},
      {"Text1(15)", "1", "Minimal size to plot a planetary nebulae (arcsec)"},
      {"Text1(12)", "0.5", "Minimal distance to plot a double star"},
      {"Text1(5)", "1.0", "Minimal difference of magnitude to plot a variable star"},
      {"Text2", "", "Caption to add at the top of the map"},
  };
  for (const Expected& e : boxes) {
    SCOPED_TRACE(e.Name);
    auto* box = dialog.findChild<QLineEdit*>(QString::fromLatin1(e.Name));
    ASSERT_NE(box, nullptr);
    if (QLatin1String(e.Name) != QLatin1String("Text1(4)")) {
      EXPECT_EQ(box->text(), QString::fromLatin1(e.Text));
    }
    EXPECT_EQ(box->toolTip(), QString::fromLatin1(e.ToolTip));
  }
  auto* bodies = dialog.findChild<QCheckBox*>(QStringLiteral("Check1(0)"));
  ASSERT_NE(bodies, nullptr);
  EXPECT_EQ(bodies->text(), QStringLiteral("Planets and solar system bodies"));
  EXPECT_TRUE(bodies->isChecked());
  auto* blackAndWhite = dialog.findChild<QCheckBox*>(QStringLiteral("Check2"));
  ASSERT_NE(blackAndWhite, nullptr);
  EXPECT_EQ(blackAndWhite->text(), QStringLiteral("Force black and white (paper)"));
  EXPECT_FALSE(blackAndWhite->isChecked());
  for (const char* name : {"Check1(1)", "Check1(3)", "Check1(4)", "Check1(5)", "Check1(6)", "Check1(9)"}) {
    auto* check = dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
    ASSERT_NE(check, nullptr) << name;
    EXPECT_FALSE(check->isChecked()) << name;
  }
  auto* button = dialog.findChild<QPushButton*>(QStringLiteral("Command1"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("Print chart"));
  ASSERT_EQ(dialog.Notes.size(), 3u);
  EXPECT_EQ(dialog.Notes[0]->text(), QStringLiteral("( leave star magnitude box empty to autocalculate it )"));
  // Shown again, it is the same window.
  dialog.close();
  EXPECT_EQ(&OpenDialog(), &dialog);
}

TEST_F(PrintChartTest, ActivationShowsTheFieldOfTheMapInVerticalZoom) {
  PrintChart& dialog = OpenDialog();
  const struct {
    float Field;
    const char* Text;
  } cases[] = {{25, "25.0"}, {0.5f, "0.5"}, {12.34f, "12.3"}, {180, "180.0"}};
  for (const auto& c : cases) {
    SetBox(dialog, printing::kFieldBox, QStringLiteral("77"));
    core::CurrentChartState.FieldOfView = c.Field;  // a zoom of the map
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&dialog, &activate);
    EXPECT_EQ(dialog.Text1[printing::kFieldBox]->text(), QString::fromLatin1(c.Text)) << c.Field;
  }
}

TEST_F(PrintChartTest, TheCloseBoxHidesTheDialogAndShowsTheToolboxAndTheMap) {
  PrintChart& dialog = OpenDialog();
  Box().hide();
  Map().hide();
  core::CurrentChartState.PrintSession = -1;
  EXPECT_FALSE(dialog.close());  // refused: hidden, not destroyed
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(PrintChart::Existing(), &dialog);
  EXPECT_EQ(core::CurrentChartState.PrintSession, 0);
  EXPECT_TRUE(Box().isVisible());
  EXPECT_TRUE(Map().isVisible());
}

// --- the boxes ---

TEST(PrintBoxNumbers, ThePlainNumericConversion) {
  const struct {
    const char* Text;
    float Value;
  } cases[] = {{"2,5", 2},  {"abc", 0},   {"", 0},     {"   7", 7},    {"7.5", 7.5f}, {"-3", -3},
               {"1e1", 10}, {"3 m", 3},   {"1e99", 0}, {".5", 0.5f},  {"+4", 4},     {"x9", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(printing::ReadBoxNumber(QString::fromLatin1(c.Text)), c.Value) << c.Text;
  }
}

TEST_F(PrintChartTest, AVerticalZoomOrAGridStepOfZeroOrLessIsRefusedAndNothingIsPrinted) {
  platform::RecordingSurface page(1123, 794);
  printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
  PrintChart& dialog = OpenDialog();
  const core::ChartState state = core::CurrentChartState;
  const core::ColourTable colours = core::ScreenColours;
  struct Case {
    int Box;
    const char* Text;
    const char* Message;
  };
  const Case cases[] = {{printing::kFieldBox, "0", "Vertical zoom must be above 0"},
                        {printing::kFieldBox, "", "Vertical zoom must be above 0"},
                        {printing::kFieldBox, "abc", "Vertical zoom must be above 0"},
                        {printing::kFieldBox, "-5", "Vertical zoom must be above 0"},
                        {printing::kDecStepBox, "0", "Grid DEC must be above 0"},
                        {printing::kDecStepBox, "-5", "Grid DEC must be above 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Box << " '" << c.Text << "'");
    SetBox(dialog, printing::kFieldBox, QStringLiteral("25"));
    SetBox(dialog, printing::kDecStepBox, QStringLiteral("1"));
    SetBox(dialog, c.Box, QString::fromLatin1(c.Text));
    prompts_.ExpectMessage(QString::fromLatin1(c.Message), QStringLiteral("Print chart"), platform::Buttons::Ok);
    dialog.Command1->click();
    prompts_.VerifyDone();
    EXPECT_EQ(target.Documents(), 0);
    EXPECT_TRUE(page.Primitives().empty());
    EXPECT_TRUE(SeenOfMode(chart::kPrintMode).empty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(core::CurrentChartState == state);
    EXPECT_EQ(core::ScreenColours, colours);
  }
}

TEST_F(PrintChartTest, TheJobSetsThePrintValuesFromTheBoxesAndPutsEverythingBack) {
  platform::RecordingSurface page(1123, 794);
  printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
  core::ToolboxControls().SetValue(core::ControlName(QStringLiteral("Option12"), 1), 1);  // "Color"
  for (const bool blackAndWhite : {false, true}) {
    for (const char* stars : {"", "9"}) {
      SCOPED_TRACE(testing::Message() << "black and white " << blackAndWhite << ", stars '" << stars << "'");
      PrintChart& dialog = OpenDialog();
      seen_.clear();
      const core::ChartState state = core::CurrentChartState;
      const core::ColourTable colours = core::ScreenColours;
      SetBox(dialog, printing::kStarLimitBox, QString::fromLatin1(stars));
      SetBox(dialog, printing::kFieldBox, QStringLiteral("20"));
      SetBox(dialog, printing::kStarSizeBox, QStringLiteral("45"));
      SetBox(dialog, printing::kDecStepBox, QStringLiteral("2,5"));
      dialog.Check2->setChecked(blackAndWhite);
      dialog.Command1->click();
      // One page, ended once; the dialog closed.
      EXPECT_TRUE(target.LandscapeRequested());
      EXPECT_FALSE(dialog.isVisible());
      const std::vector<SeenChart> prints = SeenOfMode(chart::kPrintMode);
      ASSERT_EQ(prints.size(), 1u);
      const SeenChart& print = prints.front();
      EXPECT_EQ(print.Owner, chart::kPrintChartOwner);
      EXPECT_EQ(print.State.FieldOfView, 20);
      EXPECT_EQ(print.State.StarLimit, stars[0] == '\0' ? chart::AutomaticStarLimit(20) : 9.0f);
      EXPECT_EQ(print.State.PrintDecGridStep, 2);
      EXPECT_EQ(print.State.StarScale, 45);
      EXPECT_EQ(print.State.PrintSession, -1);
      EXPECT_EQ(print.State.ShowLegend, 1);
      EXPECT_EQ(print.State.DsoDisplay, 1);
      EXPECT_EQ(print.State.ChartNumber, 0);
      EXPECT_EQ(print.State.StarSizeOffset, 0.5f);
      EXPECT_EQ(print.State.ChartFontName, QStringLiteral("Arial Narrow"));
      EXPECT_EQ(print.State.ChartFontSize, 4);
      EXPECT_EQ(print.ForceBlackAndWhite, blackAndWhite);
      // The screen colours during the drawing: the edit or untouched.
      core::ColourTable expected = colours;
      if (blackAndWhite) printing::ApplyBlackAndWhiteEdit(expected);
      EXPECT_EQ(print.Screen, expected);
      // Everything back, and the main map not redrawn by the job.
      EXPECT_TRUE(core::CurrentChartState == state);
      EXPECT_EQ(core::ScreenColours, colours);
      EXPECT_TRUE(SeenOfMode(chart::kMainMapMode).empty());
      // The frame's top line is on the page.
      EXPECT_TRUE(page.PrintedTexts().contains("Sky chart generated with Orvantix " + core::ProgramVersionText()));
      page.ClearRecording();
    }
  }
  EXPECT_EQ(target.Documents(), 4);
  EXPECT_EQ(target.Ended(), 4);
}

TEST(BlackAndWhiteEdit, ChangesTheListedEntriesOnly) {
  core::ColourTable table{};
  for (int i = 0; i < core::kColourCount; ++i) table[static_cast<std::size_t>(i)] = core::RgbColour(i, 100, 50);
  const core::ColourTable before = table;
  printing::ApplyBlackAndWhiteEdit(table);
  const std::set<int> black = {11, 12, 17, 18, 19, 20, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 44, 45};
  const std::set<int> white = {13, 14, 15, 16, 21};
  for (int i = 0; i < core::kColourCount; ++i) {
    SCOPED_TRACE(i);
    const int32_t value = table[static_cast<std::size_t>(i)];
    if (i == 4) {
      EXPECT_EQ(value, core::kButtonText);
    } else if (i == 5) {
      EXPECT_EQ(value, core::kButtonFace);
    } else if (black.count(i)) {
      EXPECT_EQ(value, 0);
    } else if (white.count(i)) {
      EXPECT_EQ(value, 0xFFFFFF);
    } else {
      EXPECT_EQ(value, before[static_cast<std::size_t>(i)]);
    }
  }
}

TEST_F(PrintChartTest, BlackAndWhiteDrawsTheSkyLinesAndEverythingElseInBlackAndWhite) {
  core::ToolboxControlStore& c = core::ToolboxControls();
  c.SetValue(core::ControlName(QStringLiteral("Option12"), 1), 1);  // "Color"
  for (const QString& check : {core::kGalacticEquatorCheck, core::kBordersCheck, core::kMilkyWayCheck}) {
    c.SetValue(check, 1);
  }
  // Sky-line colours that nothing else uses.
  const std::set<int32_t> lineColours = {core::RgbColour(201, 1, 1), core::RgbColour(1, 202, 1),
                                         core::RgbColour(1, 1, 203), core::RgbColour(204, 204, 1)};
  core::ScreenColours[11] = core::RgbColour(201, 1, 1);
  core::ScreenColours[12] = core::RgbColour(1, 202, 1);
  core::ScreenColours[44] = core::RgbColour(1, 1, 203);
  core::ScreenColours[45] = core::RgbColour(204, 204, 1);
  std::vector<std::vector<platform::SurfacePrimitive>> pages;
  for (const bool blackAndWhite : {false, true}) {
    platform::RecordingSurface page(1123, 794);
    printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
    PrintChart& dialog = OpenDialog();
    dialog.Check2->setChecked(blackAndWhite);
    dialog.Command1->click();
    ASSERT_EQ(target.Ended(), 1);
    pages.push_back(page.Primitives());
  }
  const auto& colour = pages[0];
  const auto& mono = pages[1];
  ASSERT_EQ(colour.size(), mono.size());
  std::set<int32_t> lineColoursSeen;
  int objectColours = 0;
  auto blackOrWhite = [](int32_t c) { return c == 0 || c == 0xFFFFFF; };
  for (std::size_t i = 0; i < colour.size(); ++i) {
    if (lineColours.count(colour[i].Ink)) {
      lineColoursSeen.insert(colour[i].Ink);
      EXPECT_EQ(mono[i].Ink, 0) << i;
    } else if (!blackOrWhite(colour[i].Ink)) {
      ++objectColours;
    }
    // No colour reaches the page: not a line, a fill or a text.
    EXPECT_TRUE(blackOrWhite(mono[i].Ink)) << i << " " << mono[i].Ink;
    EXPECT_TRUE(blackOrWhite(mono[i].State.FillColor)) << i;
    EXPECT_TRUE(blackOrWhite(mono[i].State.ForeColor)) << i;
  }
  // The boundaries, the ecliptic and the Milky Way (printed in the galactic
  // equator's entry) cross this chart; the colour print has object colours.
  EXPECT_TRUE(lineColoursSeen.count(core::RgbColour(204, 204, 1)));
  EXPECT_TRUE(lineColoursSeen.count(core::RgbColour(1, 202, 1)));
  EXPECT_TRUE(lineColoursSeen.count(core::RgbColour(201, 1, 1)));
  EXPECT_GT(objectColours, 0);
}

TEST_F(PrintChartTest, TheJobsOwnBlackAndWhiteBoxMakesThePageBlackAndWhite) {
  core::ToolboxControls().SetValue(core::ControlName(QStringLiteral("Option12"), 1), 1);  // "Color"
  core::FillPrintColours(false);
  core::PrintChartBoxes.ForceBlackAndWhite = false;
  platform::RecordingSurface page(1123, 794);
  printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
  printing::PrintChartInput input;
  input.FieldText = QStringLiteral("20");
  input.DecStepText = QStringLiteral("2");
  input.StarSizeText = QStringLiteral("60");
  input.BlackAndWhite = true;
  ASSERT_EQ(printing::RunPrintChartJob(input), printing::PrintOutcome::Printed);
  ASSERT_FALSE(page.Primitives().empty());
  for (const platform::SurfacePrimitive& p : page.Primitives()) {
    EXPECT_TRUE(p.Ink == 0 || p.Ink == 0xFFFFFF) << p.Ink;
    EXPECT_TRUE(p.State.FillColor == 0 || p.State.FillColor == 0xFFFFFF);
  }
}

// --- sizes on paper ---

// The star discs of a printed page in millimetres: the ink of each filled
// circle (its radius less the rim the pen draws around it).
std::vector<double> InkDiscDiameters(const platform::RecordingSurface& page, double millimetresPerUnit) {
  std::vector<double> discs;
  for (const platform::SurfacePrimitive& p : page.Primitives()) {
    if (p.Kind != platform::PrimitiveKind::Circle || p.State.FillStyle != platform::kFillSolid) continue;
    if (p.State.FillColor != 0 || p.Ink != 0xFFFFFF || !std::isnan(p.StartAngle)) continue;
    discs.push_back(2 * p.Radius * millimetresPerUnit - platform::PaperPenMillimetres(p.State.DrawWidth));
  }
  return discs;
}

TEST_F(PrintChartTest, FinderChartsPrintPhysicalDiscsHairlinesReadableTextAndNothingOutsideTheFrame) {
  // A4 landscape at 96 dpi: 297 mm across.
  constexpr int kWidth = 1123;
  constexpr int kHeight = 794;
  for (const char* field : {"5", "15", "60"}) {
    SCOPED_TRACE(field);
    platform::RecordingSurface page(kWidth, kHeight);
    printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
    PrintChart& dialog = OpenDialog();
    SetBox(dialog, printing::kFieldBox, QString::fromLatin1(field));
    SetBox(dialog, printing::kStarLimitBox, QStringLiteral("11"));
    dialog.Command1->click();
    ASSERT_EQ(target.Ended(), 1);
    const double millimetresPerUnit = kHeight / platform::kScreenPixelsPerMillimetre / std::fabs(page.ScaleHeight());
    // The fixture's star of magnitude 4.5 is the smallest disc; the legend's
    // ten magnitudes from 4 (the faintest star's whole magnitude) reach the
    // largest.
    const std::vector<double> discs = InkDiscDiameters(page, millimetresPerUnit);
    ASSERT_GE(discs.size(), 11u);
    const auto [smallest, largest] = std::minmax_element(discs.begin(), discs.end());
    EXPECT_NEAR(*smallest, chart::PrintedDiscDiameter(11, apptest::kStarMagnitude, 60), 0.01);
    EXPECT_NEAR(*largest, chart::kLargestDiscMillimetres, 0.01);
    // Lines from a hairline to half a millimetre; text of 6 points and more.
    double thinnest = 1e9;
    double thickest = 0;
    double smallestText = 1e9;
    for (const platform::SurfacePrimitive& p : page.Primitives()) {
      if (p.Kind == platform::PrimitiveKind::Line) {
        thinnest = std::min(thinnest, platform::PaperPenMillimetres(p.State.DrawWidth));
        thickest = std::max(thickest, platform::PaperPenMillimetres(p.State.DrawWidth));
      }
      if (p.Kind == platform::PrimitiveKind::Text) smallestText = std::min(smallestText, p.State.Font.Size);
    }
    EXPECT_NEAR(thinnest, 0.13, 1e-9);
    EXPECT_LE(thickest, 0.5);
    EXPECT_GE(smallestText, platform::kMinimumPrintedTextPoints);
    // The chart is drawn clipped to its frame, inside the page; the page
    // frame, drawn last, took the clip off.
    const std::vector<SeenChart> prints = SeenOfMode(chart::kPrintMode);
    ASSERT_EQ(prints.size(), 1u);
    const QRectF clip = prints.front().PageStyle.Clip;
    EXPECT_TRUE(QRectF(0, 0, kWidth, kHeight).contains(clip)) << "the chart area lies inside the page";
    EXPECT_GT(clip.width(), 0.9 * kWidth);
    EXPECT_GT(clip.height(), 0.9 * kHeight);
    EXPECT_TRUE(platform::PageStyleOf(page).Clip.isEmpty());
    // The frame's labels and captions in the margins are larger still.
    double smallestFrameText = 1e9;
    for (const platform::SurfacePrimitive& p : page.Primitives()) {
      if (p.Kind == platform::PrimitiveKind::Text && !clip.contains(page.ToDevice(p.X1, p.Y1))) {
        smallestFrameText = std::min(smallestFrameText, p.State.Font.Size);
      }
    }
    EXPECT_LT(smallestFrameText, 1e9) << "the frame has texts";
    EXPECT_GE(smallestFrameText, platform::kMinimumFrameTextPoints);
    seen_.clear();
  }
}

TEST(PrintedDiscs, GrowSteadilyFromTheFaintestToTheLargestDisc) {
  struct Case {
    float Limit;
    float Magnitude;
    float StarScale;
    float Millimetres;
  };
  const Case cases[] = {
      // Half way up a range of 11 (or the least range, 6): 0.3 + 3.7 x 0.5^1.5.
      {11, 11, 60, 0.3f},      {11, 12, 60, 0.3f},   {11, 0, 60, 4.0f},   {11, -1.5f, 60, 4.0f},
      {11, 5.5f, 60, 1.6081f}, {6, 0, 60, 4.0f},     {6, 3, 60, 1.6081f}, {4, 1, 60, 1.6081f},
      // The star size factor sets the largest disc: 0.3 + 3.7 x (0.25 + 0.75 x factor / 60).
      {11, 0, 0, 1.225f},      {11, 0, 30, 2.6125f}, {11, 0, 120, 4.0f},  {11, 11, 0, 0.3f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(chart::PrintedDiscDiameter(c.Limit, c.Magnitude, c.StarScale), c.Millimetres, 1e-4)
        << c.Limit << " " << c.Magnitude << " " << c.StarScale;
  }
  float previous = 0;
  for (float m = 11; m >= -2; m -= 0.25f) {
    const float d = chart::PrintedDiscDiameter(11, m, 60);
    EXPECT_GE(d, previous);
    previous = d;
  }
}

TEST_F(PrintChartTest, TheBlackAndWhitePdfIsSmallVectorAndHoldsNoColour) {
  if (!PopplerPresent()) GTEST_SKIP() << "poppler-utils not installed";
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
  printing::ScopedPdfTarget target(pdf, QPageSize(QPageSize::A4), 300);
  core::ToolboxControls().SetValue(core::ControlName(QStringLiteral("Option12"), 1), 1);  // "Color"
  PrintChart& dialog = OpenDialog();
  SetBox(dialog, printing::kFieldBox, QStringLiteral("5"));
  dialog.Check2->setChecked(true);
  dialog.Command1->click();
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_LT(QFileInfo(pdf).size(), 1000000);
  const QString images = QString::fromUtf8(RunPoppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}));
  EXPECT_EQ(images.trimmed().split(QLatin1Char('\n')).size(), 2) << images.toStdString();
  const QImage image = testsupport::RenderFirstPdfPage(pdf, dir.path(), 100);
  ASSERT_FALSE(image.isNull());
  int coloured = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      coloured += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 8;
    }
  }
  EXPECT_EQ(coloured, 0);
}

// --- the boxes that act on other charts ---

TEST_F(PrintChartTest, UntickedBodiesLeaveThemOffTheChartsThatNameTheDialogButNotTheMainMap) {
  PrintChart& dialog = OpenDialog();
  dialog.Check1[printing::kSolarSystemCheck]->setChecked(false);
  dialog.Text1[printing::kGalaxyBox]->setText(QStringLiteral("12"));
  dialog.Check2->setChecked(true);
  EXPECT_FALSE(core::PrintChartBoxes.SolarSystemBodies);
  Map().show();
  Map().Picture1->show();
  seen_.clear();
  core::Hooks().Map.RedrawMainChart(core::RedrawMode::Normal);
  bool main = false;
  bool inset = false;
  for (const SeenChart& s : seen_) {
    EXPECT_FALSE(s.SolarSystemBodies);
    EXPECT_TRUE(s.ForceBlackAndWhite);
    EXPECT_EQ(s.GalaxyLimitText, QStringLiteral("12"));
    if (s.Mode == chart::kMainMapMode) main = true;
    if (s.Owner == chart::kPrintChartOwner && s.Mode == chart::kFinderMode) inset = true;
  }
  EXPECT_TRUE(main);
  EXPECT_TRUE(inset);
  // Ticked again, every chart has them.
  dialog.Check1[printing::kSolarSystemCheck]->setChecked(true);
  seen_.clear();
  core::Hooks().Map.RedrawMainChart(core::RedrawMode::Normal);
  ASSERT_FALSE(seen_.empty());
  for (const SeenChart& s : seen_) EXPECT_TRUE(s.SolarSystemBodies);
}

// The deep-sky boxes of "Plot deep sky object up to these magnitudes" and
// the type boxes beside them are shown and reach the printed chart, which
// they crop.
TEST_F(PrintChartTest, TheDeepSkyBoxesReachThePrintedChart) {
  PrintChart& dialog = OpenDialog();
  for (int index : {5, 6, 7, 8, 9, 10, 11, 12, 15, 20}) {
    EXPECT_TRUE(dialog.Text1[static_cast<std::size_t>(index)]->isVisibleTo(&dialog)) << index;
  }
  struct Box {
    int Index;
    const char* Text;
    QString core::DeepSkyBoxes::*Field;
  };
  const Box boxes[] = {{7, "9", &core::DeepSkyBoxes::GlobularClusters},
                       {8, "8.5", &core::DeepSkyBoxes::OpenClusters},
                       {9, "12", &core::DeepSkyBoxes::PlanetaryNebulae},
                       {10, "7", &core::DeepSkyBoxes::DoubleStars},
                       {11, "10", &core::DeepSkyBoxes::VariableStars},
                       {12, "2", &core::DeepSkyBoxes::DoubleSeparation},
                       {15, "5", &core::DeepSkyBoxes::PlanetarySize},
                       {20, "14", &core::DeepSkyBoxes::GalaxyClusters}};
  for (const Box& b : boxes) SetBox(dialog, b.Index, QString::fromLatin1(b.Text));
  const std::pair<int, bool core::DeepSkyBoxes::*> checks[] = {{3, &core::DeepSkyBoxes::NonexUvsob},
                                                               {4, &core::DeepSkyBoxes::Quasars},
                                                               {5, &core::DeepSkyBoxes::RadioSources},
                                                               {6, &core::DeepSkyBoxes::Asterisms},
                                                               {9, &core::DeepSkyBoxes::Associations}};
  for (const bool ticked : {true, false}) {
    SCOPED_TRACE(ticked);
    OpenDialog();
    for (const auto& [index, field] : checks) dialog.Check1[static_cast<std::size_t>(index)]->setChecked(ticked);
    dialog.Check1[1]->setChecked(ticked);
    platform::RecordingSurface page(1100, 850);
    printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
    seen_.clear();
    dialog.Command1->click();
    const std::vector<SeenChart> printed = SeenOfMode(chart::kPrintMode);
    ASSERT_EQ(printed.size(), 1u);
    const SeenChart& seen = printed[0];
    EXPECT_EQ(seen.Owner, chart::kPrintChartOwner);
    for (const Box& b : boxes) EXPECT_EQ(seen.DeepSky.*b.Field, QString::fromLatin1(b.Text)) << b.Index;
    for (const auto& [index, field] : checks) EXPECT_EQ(seen.DeepSky.*field, ticked) << index;
    EXPECT_EQ(seen.GalaxyClusters, ticked);
  }
}

// --- a rotated map ---

// Printed charts are drawn unrotated whatever the main map's rotation or its
// zenith-up option, and the frame's labels name the sky that the chart shows
// at the frame: the declinations of the left edge and the right ascensions of
// the bottom edge, worked out on the sphere (testsupport::ObliqueChartSky),
// not with the program's projection. The chart is centred on M 64.
TEST_F(PrintChartTest, ARotatedMapPrintsTheChartUnrotatedAndItsFrameLabelsTheSkyItShows) {
  constexpr double kCentreRa = 12 + 56.7 / 60;
  constexpr double kCentreDec = 21 + 41.0 / 60;
  const QString topLine = QString::fromLatin1(printing::kGeneratedWithText);
  struct Case {
    const char* Name;
    float Rotation;
    bool ZenithUp;
  };
  const Case cases[] = {{"unrotated", 0, false}, {"rotation 30", 30, false}, {"zenith up", 0, true}};
  std::vector<std::unique_ptr<platform::RecordingSurface>> pages;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    core::CurrentChartState.CentreRA = static_cast<float>(kCentreRa);
    core::CurrentChartState.CentreDec = static_cast<float>(kCentreDec);
    core::CurrentChartState.MapRotation = c.Rotation;
    core::ToolboxControls().SetValue(core::kZenithCheck, c.ZenithUp ? 1 : 0);
    ASSERT_EQ(core::CurrentDisplayOptions.Zenith, c.ZenithUp ? 1 : 0);
    pages.push_back(std::make_unique<platform::RecordingSurface>(1169, 827));
    platform::RecordingSurface& page = *pages.back();
    printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
    PrintChart& dialog = OpenDialog();
    seen_.clear();
    SetBox(dialog, printing::kFieldBox, QStringLiteral("25"));
    SetBox(dialog, printing::kDecStepBox, QStringLiteral("1"));
    dialog.Command1->click();
    ASSERT_EQ(target.Ended(), 1);
    // The main map would be turned: by 30 degrees, or by the zenith's angle.
    ASSERT_EQ(SeenOfMode(chart::kPrintMode).size(), 1u);
    if (c.ZenithUp) {
      const double zenith = std::fmod(SeenOfMode(chart::kPrintMode).front().State.ZenithAngle + 360.0, 360.0);
      ASSERT_GT(std::min(zenith, 360 - zenith), 1.0);
    }

    // About +9 to +33 degrees down the left edge (a frame labelled as if the
    // chart were turned by 30 degrees reads +19 to +40); right ascensions
    // every 5 minutes (1 degree at +21.7) along the bottom.
    const testsupport::ExpectedLabels decs =
        testsupport::ExpectFrameLabelsTheSky(page, topLine, kCentreRa, kCentreDec, 1, 5.0 / 60, 10);
    EXPECT_NEAR(decs.Low, 8.6, 0.5);
    EXPECT_NEAR(decs.High, 33.1, 0.5);
  }
  // The whole page, chart and frame, is the unrotated one.
  EXPECT_TRUE(testsupport::SameRecording(*pages[0], *pages[1]));
  EXPECT_TRUE(testsupport::SameRecording(*pages[0], *pages[2]));
}

// --- no printer ---

// Cancel in the save box ends the job without a word: the user chose it.
TEST_F(PrintChartTest, WithoutAPrinterTheJobAsksForAPdfFileAndCancelEndsItQuietly) {
  printer_.IsInstalled = false;
  PrintChart& dialog = OpenDialog();
  const core::ChartState state = core::CurrentChartState;
  prompts_.ExpectSaveFile(QString::fromLatin1(printing::kPdfFileTitle), std::nullopt);
  dialog.Command1->click();
  prompts_.VerifyDone();
  EXPECT_TRUE(SeenOfMode(chart::kPrintMode).empty());
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(core::CurrentChartState == state);
  // A file chosen: the page goes into it.
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("sky.pdf"));
  prompts_.ExpectSaveFile(QString::fromLatin1(printing::kPdfFileTitle), pdf);
  dialog.Command1->click();
  prompts_.VerifyDone();
  EXPECT_TRUE(QFile::exists(pdf));
  EXPECT_EQ(SeenOfMode(chart::kPrintMode).size(), 1u);
}

// The printer set up to print into a file ("Printer" on the Edit tab, the
// dialog's print-to-file choice) shows that file as its port, and the next
// print goes there without asking for another file. An older file there is
// replaced only when the user agrees; a file that cannot be written there is
// told and nothing is printed.
TEST_F(PrintChartTest, ThePrintGoesIntoTheFileThePrinterWasSetUpToPrintInto) {
  if (!PopplerPresent()) GTEST_SKIP() << "poppler-utils not installed";
  platform::QtPrinter pdf(platform::PrinterChoice::PdfOnly);
  platform::ScopedPrinter usePdf(pdf);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("set-up.pdf"));
  prompts_.ExpectPrinterSetup(true, file);
  core::Hooks().ToolboxWindow.ToolboxCommand(ToolboxCommandId::PrinterSetup);
  prompts_.VerifyDone();
  prompts_.ForgetAsked();
  EXPECT_TRUE(core::ToolboxControls().Text(QStringLiteral("Label2(16)")).contains("\r\nPort: " + file + "\r\n"))
      << core::ToolboxControls().Text(QStringLiteral("Label2(16)")).toStdString();

  // The print asks nothing and writes one landscape A4 page into the file.
  PrintChart& dialog = OpenDialog();
  dialog.Text2->setText(QStringLiteral("First"));
  dialog.Command1->click();
  prompts_.VerifyDone();
  EXPECT_TRUE(prompts_.Asked().empty());
  ASSERT_TRUE(QFile::exists(file));
  const testsupport::PdfInfo info = testsupport::ReadPdfInfo(file);
  EXPECT_EQ(info.Pages, 1);
  EXPECT_NEAR(info.PageSize.width(), 842, 1);
  EXPECT_NEAR(info.PageSize.height(), 595, 1);
  const auto text = [&file] {
    return QString::fromUtf8(RunPoppler(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}));
  };
  EXPECT_TRUE(text().contains(QStringLiteral(" - First"))) << text().toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("set-up.pdf")});

  // The next print: kept on No, replaced on Yes.
  const QString title = QString::fromLatin1(printing::kPrintChartTitle);
  const QString overwrite = QStringLiteral("Should the previous file be overwritten?");
  const core::ChartState state = core::CurrentChartState;
  dialog.Text2->setText(QStringLiteral("Second"));
  prompts_.ExpectMessage(overwrite, title, platform::Buttons::YesNo, platform::Answer::No);
  seen_.clear();
  OpenDialog().Command1->click();
  prompts_.VerifyDone();
  EXPECT_TRUE(SeenOfMode(chart::kPrintMode).empty());
  EXPECT_TRUE(text().contains(QStringLiteral(" - First")));
  EXPECT_TRUE(core::CurrentChartState == state);
  prompts_.ExpectMessage(overwrite, title, platform::Buttons::YesNo, platform::Answer::Yes);
  OpenDialog().Command1->click();
  prompts_.VerifyDone();
  EXPECT_TRUE(text().contains(QStringLiteral(" - Second"))) << text().toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("set-up.pdf")});

  // A file in a folder that is not there.
  const QString nowhere = dir.filePath(QStringLiteral("no-folder/set-up.pdf"));
  pdf.Device()->setOutputFileName(nowhere);
  prompts_.ExpectMessage(QStringLiteral("Could not write ") + nowhere, title, platform::Buttons::Ok);
  seen_.clear();
  OpenDialog().Command1->click();
  prompts_.VerifyDone();
  EXPECT_TRUE(SeenOfMode(chart::kPrintMode).empty());
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("no-folder"))));
  EXPECT_TRUE(core::CurrentChartState == state);
}

// --- the page, read back from PDF ---

TEST_F(PrintChartTest, ThePrintedPdfHoldsOneLandscapePageWithItsFrameAndTopLine) {
  if (!PopplerPresent()) GTEST_SKIP() << "poppler-utils not installed";
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
  printing::ScopedPdfTarget target(pdf, QPageSize(QPageSize::A4), 300);
  core::ToolboxControls().SetValue(core::kColourBackgroundOption, 1);  // "Color backg": the page in entry 15
  core::ScreenColours[15] = core::RgbColour(0, 0, 60);
  PrintChart& dialog = OpenDialog();
  dialog.Text2->setText(QStringLiteral("  M 31 region "));
  dialog.Command1->click();
  ASSERT_TRUE(QFile::exists(pdf));

  const QString info = QString::fromUtf8(RunPoppler(QStringLiteral("pdfinfo"), {pdf}));
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
  ASSERT_TRUE(size.hasMatch()) << info.toStdString();
  EXPECT_NEAR(size.captured(1).toDouble(), 842, 1);
  EXPECT_NEAR(size.captured(2).toDouble(), 595, 1);

  const QString text = QString::fromUtf8(RunPoppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
  EXPECT_TRUE(text.contains("Sky chart generated with Orvantix " + core::ProgramVersionText() + " - M 31 region"))
      << text.toStdString();

  const QString fonts = QString::fromUtf8(RunPoppler(QStringLiteral("pdffonts"), {pdf}));
  EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSansNarrow"))) << fonts.toStdString();

  // At 100 dpi the page is 1169 x 827 pixels and the frame unit m is 2.5 % of
  // its width, 29.2 pixels: the left strip is at least 13.2 pixels wide, the
  // top strip 8.8, the right strip 8.8 and the bottom strip 17.5, wider where
  // the frame's texts need it.
  const QString stem = dir.filePath(QStringLiteral("page"));
  RunPoppler(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
              stem});
  const QImage image(stem + QStringLiteral(".png"));
  ASSERT_FALSE(image.isNull());
  EXPECT_NEAR(image.width(), 1169, 1);
  EXPECT_NEAR(image.height(), 827, 1);
  const double m = 0.025 * image.width();
  auto isWhite = [&](double x, double y) {
    const QRgb p = image.pixel(static_cast<int>(x), static_cast<int>(y));
    return qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240;
  };
  auto isDark = [&](double x, double y) {
    const QRgb p = image.pixel(static_cast<int>(x), static_cast<int>(y));
    return qRed(p) < 30 && qGreen(p) < 30 && qBlue(p) > 30 && qBlue(p) < 100;
  };
  const double midY = image.height() * 0.6;
  const double midX = image.width() * 0.6;
  EXPECT_TRUE(isWhite(0.2 * m, midY));                       // left strip
  EXPECT_TRUE(isWhite(midX, 0.15 * m));                      // top strip
  EXPECT_TRUE(isWhite(image.width() - 0.15 * m, midY));      // right strip
  EXPECT_TRUE(isDark(2 * m, midY));                          // the chart's ground inside the frame
  EXPECT_TRUE(isDark(midX, 2 * m));
  // The chart's ground reaches neither the bottom strip (where the labels
  // are) nor the left one.
  for (int x = 0; x < image.width(); ++x) EXPECT_FALSE(isDark(x, image.height() - 0.3 * m)) << x;
  for (int y = 0; y < image.height(); ++y) EXPECT_FALSE(isDark(0.2 * m, y)) << y;
  // The frame line: dark-grey to black pixels just left of where the chart's
  // ground begins, no nearer the page's edge than the frame unit puts it.
  int ground = 0;
  while (ground < image.width() / 2 && !isDark(ground, midY)) ++ground;
  EXPECT_GE(ground, 0.45 * m - 2);
  int frameInk = 0;
  for (int x = std::max(0, ground - 4); x < ground; ++x) {
    const QRgb p = image.pixel(x, static_cast<int>(midY));
    if (qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80) ++frameInk;
  }
  EXPECT_GT(frameInk, 0);
}

}  // namespace
