// The toolbox's print, draft and printer commands and the toolbar's chart and
// picture copies on the real program, with fake print windows, a fake
// clipboard and a fake printer: the colours they draw in, what they put back,
// the preview's shape, the bitmaps and their pixels, the fonts, and the
// printer's failures.
#include "app/program_fixture.h"

#include "chart/chart_layers.h"
#include "chart/plotted_objects.h"
#include "core/control_names.h"
#include "platform/clipboard.h"
#include "platform/printer.h"
#include "toolbox/toolbar_commands.h"
#include "viewer/chart_copies.h"
#include "viewer/photo.h"
#include "viewer/print_commands.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <vector>

namespace {

using apptest::ProgramTest;
using core::ToolbarButton;
using core::ToolboxCommandId;
using viewer::Photo;

// One chart drawing as a layer saw it.
struct SeenDrawing {
  int Mode = 0;
  QString Owner;
  QSize Pixels;
  // Colours and State are copies made while the drawing runs. The commands put the global state
  // back before they return, so a test could not read these values afterwards.
  core::ColourTable Colours{};
  core::ChartState State;
};

// The entries of the black-on-white set, as the print and copy commands list
// them.
bool WhiteEntry(int entry) { return entry == 11 || (entry >= 13 && entry <= 16) || entry == 21; }
// The white and black entries do not overlap. Entries 4 and 5 have values of their own, and the
// rest (0 to 3, 6 to 10, 22 and whatever follows 36) keep what the table held before.
bool BlackEntry(int entry) { return entry == 12 || (entry >= 17 && entry <= 20) || (entry >= 23 && entry <= 36); }

// A table is the black-on-white set over `base`.
void ExpectMonochromeOver(const core::ColourTable& table, const core::ColourTable& base) {
  // The two button colours are checked here because the loop below passes over them.
  EXPECT_EQ(table[4], core::kButtonText);
  EXPECT_EQ(table[5], core::kButtonFace);
  for (int entry = 0; entry < core::kColourCount; ++entry) {
    SCOPED_TRACE(entry);
    if (WhiteEntry(entry)) {
      EXPECT_EQ(table[entry], 0xFFFFFF);
    } else if (BlackEntry(entry)) {
      EXPECT_EQ(table[entry], 0);
    } else if (entry != 4 && entry != 5) {
      // The caller chooses the base: the former print colours for a print command, the screen
      // colours for a copy.
      EXPECT_EQ(table[entry], base[entry]);
    }
  }
}

// Near-black counts too, so the smoothed edge of a thin line or a small star is still found.
bool IsBlack(QRgb pixel) { return qRed(pixel) < 40 && qGreen(pixel) < 40 && qBlue(pixel) < 40; }

// Counts in a square of 2 * radius + 1 pixels a side, so radius 1 looks at 9 pixels. Positions
// outside the image are skipped, which allows a centre close to the border.
int BlackPixelsNear(const QImage& image, QPoint centre, int radius) {
  int count = 0;
  for (int y = centre.y() - radius; y <= centre.y() + radius; ++y) {
    for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
      if (image.valid(x, y) && IsBlack(image.pixel(x, y))) ++count;
    }
  }
  return count;
}

// The program's packed colours hold red in the lowest byte, while QRgb holds it in the third:
// 0x0000FF becomes qRgb(255, 0, 0). Comparing a table entry with a pixel directly would swap red
// and blue.
QRgb Rgb(int32_t packed) { return qRgb(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF); }

// Tests run a command through the program's hooks, then read what the recording hooks and the
// fakes collected: drawings_ for chart drawings, viewerColours_ for viewer redraws, previews_ and
// clipboardViews_ for pictures handed on, and log_ for windows asked for. These lists grow during
// a test, so one that loops either clears them or counts across its passes.
class PrintCopyTest : public ProgramTest {
 protected:
  // The program is started before the hooks are wrapped, so that the wrappers enclose the grid
  // layer and the ShowToolbox in force once it runs.
  void SetUp() override {
    ProgramTest::SetUp();
    StartProgram();
    // Every drawing is seen by the grid layer, which still draws.
    chart::Layer grid = chart::Layers().GridLines;
    // The wrapper keeps the former layer by value and calls it after recording, so the chart is
    // still drawn in full. It also holds this fixture's address, which is why TearDown resets the
    // layers.
    chart::Layers().GridLines = [this, grid](chart::DrawingContext& d) {
      SeenDrawing seen;
      seen.Mode = d.Mode;
      seen.Owner = d.Owner.Name;
      seen.Pixels = QSize(d.Surface.PixelWidth(), d.Surface.PixelHeight());
      seen.Colours = d.Colours;
      seen.State = core::CurrentChartState;
      drawings_.push_back(seen);
      if (grid) grid(d);
    };
    core::AppHooks& h = core::Hooks();
    h.Printing.ShowPrintPreview = [this](const QImage& picture) { previews_.push_back(picture); };
    h.Printing.ShowPrintDialog = [this] { log_ << QStringLiteral("ShowPrintDialog"); };
    h.Printing.ShowPrinterInfo = [this] { log_ << QStringLiteral("ShowPrinterInfo"); };
    h.Help.ShowClipboardPicture = [this](const QImage& picture) { clipboardViews_.push_back(picture); };
    const auto showToolbox = h.ToolboxWindow.ShowToolbox;
    // The call is logged and then passed on, so the toolbox still behaves as in the program.
    h.ToolboxWindow.ShowToolbox = [this, showToolbox] {
      log_ << QStringLiteral("ShowToolbox");
      if (showToolbox) showToolbox();
    };
    // The viewer paints its pictures in the chart background colour in force.
    h.Viewer.ShowObjectViewer = [this](core::ViewerOption, const QString&) {
      // One table is stored per viewer redraw, which lets a test check both the number of redraws
      // and the colours of each.
      viewerColours_.push_back(core::ScreenColours);
      QImage picture(QSize(60, 40), QImage::Format_RGB32);
      // Entry 15 belongs to the white entries of the monochrome set. The picture's ground
      // therefore tells which colours were in force when it was drawn: white for monochrome, the
      // screen's background otherwise.
      picture.fill(Rgb(core::ScreenColours[15]));
      Photo::Instance().Picture1->SetPicture(picture);
      // The docked chart shows the same ground over its whole size.
      QImage docked(toolbox::Controls(Box()).Picture3->size(), QImage::Format_RGB32);
      // The size is read at each call, so a test that resizes Picture3 must do so before the
      // redraw it wants to measure.
      docked.fill(Rgb(core::ScreenColours[15]));
      toolbox::Controls(Box()).Picture3->SetPicture(docked);
    };
    // A settled main chart: the state a redraw leaves.
    core::Hooks().Map.RedrawMainChart(core::RedrawMode::Normal);
    // The settling redraw has itself been recorded. Clearing here lets a test take an empty list
    // to mean that its command drew nothing.
    drawings_.clear();
  }

  // The layers are reset first, while the fixture that the recording layer points to still exists.
  void TearDown() override {
    chart::ResetLayers();
    ProgramTest::TearDown();
  }

  // The two overloads are told apart by the enum type: a toolbox command goes to the
  // ToolboxCommand hook, a toolbar button to ToolbarCommand.
  static void Run(ToolboxCommandId command) { core::Hooks().ToolboxWindow.ToolboxCommand(command); }
  static void Run(ToolbarButton button) { core::Hooks().ToolboxWindow.ToolbarCommand(button); }

  // The drawings of one mode seen so far.
  std::vector<SeenDrawing> DrawingsOfMode(int mode) const {
    // The result holds copies in drawing order, so it stays valid when drawings_ is cleared or
    // grows.
    std::vector<SeenDrawing> found;
    for (const SeenDrawing& d : drawings_) {
      if (d.Mode == mode) found.push_back(d);
    }
    return found;
  }

  static void SetColourMode(int option) {
    // Just the chosen button is set. Tests go from one option to the next without clearing the
    // former one, so they rely on the group to switch it off.
    core::ToolboxControls().SetValue(core::ControlName(QStringLiteral("Option12"), option), 1);
  }

  // Each fake is declared before the scoped object that installs it. Members are destroyed in
  // reverse order, so the installation ends while the fake is still alive.
  platform::FakeClipboard clipboard_;
  platform::ScopedClipboard useClipboard_{clipboard_};
  platform::FakePrinter printer_;
  platform::ScopedPrinter usePrinter_{printer_};
  std::vector<SeenDrawing> drawings_;
  std::vector<QImage> previews_;
  std::vector<QImage> clipboardViews_;
  std::vector<core::ColourTable> viewerColours_;
  QStringList log_;
};

// --- the colours ---

TEST_F(PrintCopyTest, PrintColoursAreTheScreenColoursOrTheBlackOnWhiteSet) {
  struct Case {
    ToolboxCommandId Command;
    int Option;  // Option12: 0 "Monochrome", 1 "Color", 2 "Color backg"
  };
  // Options 1 and 2 expect the same table, a full copy of the screen colours; option 0 alone gives
  // the monochrome set.
  const Case cases[] = {{ToolboxCommandId::Draft, 0}, {ToolboxCommandId::Draft, 1}, {ToolboxCommandId::Draft, 2},
                        {ToolboxCommandId::Print, 0}, {ToolboxCommandId::Print, 1}, {ToolboxCommandId::Print, 2}};
  const core::ColourTable screen = core::ScreenColours;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << core::IndexOf(c.Command) << " option " << c.Option);
    SetColourMode(c.Option);
    // A filler colour goes into the whole table before each run. The monochrome case must leave it
    // in the entries outside the set, and the colour cases must overwrite all of it.
    core::PrintColours.fill(core::RgbColour(9, 8, 7));
    const core::ColourTable before = core::PrintColours;
    Run(c.Command);
    if (c.Option == 0) {
      ExpectMonochromeOver(core::PrintColours, before);
    } else {
      EXPECT_EQ(core::PrintColours, screen);
    }
    EXPECT_EQ(core::ScreenColours, screen);
  }
  // The preview is drawn with the print colours.
  ASSERT_FALSE(DrawingsOfMode(chart::kPrintMode).empty());
  // The first print-mode drawing comes from the first case, Draft in monochrome, so its background
  // is white. Another case order would change what this line expects.
  EXPECT_EQ(DrawingsOfMode(chart::kPrintMode).front().Colours[15], 0xFFFFFF);
}

TEST_F(PrintCopyTest, TheMonochromeCopiesDrawInTheBlackOnWhiteSetAndPutTheScreenColoursBack) {
  core::ScreenColours[2] = core::RgbColour(1, 2, 3);  // an entry the set keeps
  const core::ColourTable screen = core::ScreenColours;
  // Undocked, the viewer copy takes Picture1, which the fixture's viewer hook fills.
  core::ToolboxControls().SetValue(core::kDockedCheck, 0);
  Run(ToolbarButton::CopyMapMonochrome);
  const std::vector<SeenDrawing> copies = DrawingsOfMode(chart::kPictureMode);
  // The main chart is redrawn as well, in its own mode, so filtering by picture mode leaves the
  // copy alone.
  ASSERT_EQ(copies.size(), 1u);
  ExpectMonochromeOver(copies.front().Colours, screen);
  EXPECT_EQ(core::ScreenColours, screen);

  Run(ToolbarButton::CopyViewerMonochrome);
  // The list has not been cleared since the set-up, so a count of two also shows that the chart
  // copy did not redraw the viewer.
  ASSERT_EQ(viewerColours_.size(), 2u);  // redrawn black on white, then in the screen colours
  ExpectMonochromeOver(viewerColours_[0], screen);
  EXPECT_EQ(viewerColours_[1], screen);
  EXPECT_EQ(core::ScreenColours, screen);
  // The copy is the viewer's picture as drawn black on white.
  ASSERT_FALSE(clipboard_.Image().isNull());
  // By now the viewer is back in the screen colours. A white pixel shows that the clipboard
  // picture was taken between the two redraws.
  EXPECT_EQ(clipboard_.Image().pixel(5, 5), qRgb(255, 255, 255));
}

// --- the magnitude slider ---

TEST_F(PrintCopyTest, TheMagnitudeSliderGivesTheExtraMagnitudeHalvesToEven) {
  // The value is (slider - 150) / 30 with halves going to the even neighbour: 165 gives 0.5 and so
  // 0, 195 gives 1.5 and so 2, and 135 gives -0.5 and so 0.
  const std::pair<int, int> cases[] = {{150, 0}, {165, 0}, {180, 1}, {135, 0}, {195, 2}, {120, -1}, {240, 3}};
  for (const auto& [slider, extra] : cases) {
    SCOPED_TRACE(slider);
    EXPECT_EQ(viewer::ExtraMagnitudeFromSlider(slider), extra);
  }
  // Both the preview and the chart copy take it from HScroll6(0).
  for (const auto& [slider, extra] : {std::pair{180, 1}, std::pair{165, 0}, std::pair{120, -1}}) {
    SCOPED_TRACE(slider);
    core::ToolboxControls().SetValue(core::kPrintMagnitudeSlider, slider);
    // Both commands run once per pass, so clearing here makes the counts of one below hold for
    // each slider value. The second command also finds the slider as the first one left it.
    drawings_.clear();
    Run(ToolboxCommandId::Draft);
    Run(ToolbarButton::CopyMapColour);
    ASSERT_EQ(DrawingsOfMode(chart::kPrintMode).size(), 1u);
    ASSERT_EQ(DrawingsOfMode(chart::kPictureMode).size(), 1u);
    EXPECT_EQ(DrawingsOfMode(chart::kPrintMode).front().State.ExtraMagnitude, extra);
    EXPECT_EQ(DrawingsOfMode(chart::kPictureMode).front().State.ExtraMagnitude, extra);
  }
}

// --- what the commands put back ---

TEST_F(PrintCopyTest, DraftPrintAndChartCopiesPutTheWholeChartStateBack) {
  // The state comparison needs a chart with objects on it, so the program is sent to M 42 first
  // and the count is checked. With an empty list the loop over the plotted objects would prove
  // nothing.
  TypeIntoBox(1, QStringLiteral("M 42"));
  core::Hooks().Map.RedrawMainChart(core::RedrawMode::Normal);
  ASSERT_GT(chart::PlottedCount, 0);
  // Only the first PlottedCount entries are in use, so the rest of the array is left out of the
  // copy.
  const std::vector<chart::PlottedObject> plotted(chart::PlottedObjects.begin(),
                                                  chart::PlottedObjects.begin() + chart::PlottedCount);
  const platform::SurfaceFont mapFont = Map().ChartSurface().Font();
  const ToolboxCommandId printCommands[] = {ToolboxCommandId::Draft, ToolboxCommandId::Print};
  const ToolbarButton copies[] = {ToolbarButton::CopyMapMonochrome, ToolbarButton::CopyMapColour};
  // Passes 0 and 1 run the print commands, passes 2 and 3 the chart copies; k - 2 indexes the
  // second table.
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    // The sliders stand away from the neutral position (195 asks for 2 extra magnitudes), so a
    // value left behind by the command would show in the comparison.
    core::ToolboxControls().SetValue(core::kPrintMagnitudeSlider, 195);
    core::ToolboxControls().SetValue(core::kPrintStarSizeSlider, 30);
    core::ToolboxControls().SetValue(core::kPrintDetailSlider, 2);
    // The snapshot follows the slider settings, so the comparison sees just what the command
    // itself changed.
    const core::ChartState before = core::CurrentChartState;
    drawings_.clear();
    if (k < 2) {
      Run(printCommands[k]);
    } else {
      Run(copies[k - 2]);
    }
    EXPECT_TRUE(core::CurrentChartState == before);
    EXPECT_EQ(core::ToolboxControls().Value(core::kPrintMagnitudeSlider), 195);
    EXPECT_EQ(Map().ChartSurface().Font(), mapFont);
    // The main chart was redrawn last, with the main chart's detail and font.
    ASSERT_FALSE(drawings_.empty());
    // The order matters: the state has to be restored before the main chart is drawn again. This
    // last recorded drawing must therefore already carry the former detail level and font.
    EXPECT_EQ(drawings_.back().Mode, chart::kMainMapMode);
    EXPECT_EQ(drawings_.back().State.DsoLevel, before.DsoLevel);
    EXPECT_EQ(drawings_.back().State.ChartFontName, before.ChartFontName);
    // The list must hold the same objects in the same order and at the same chart positions as
    // before the command.
    ASSERT_EQ(chart::PlottedCount, static_cast<int16_t>(plotted.size()));
    for (std::size_t i = 0; i < plotted.size(); ++i) {
      EXPECT_EQ(chart::PlottedObjects[i].RecordNumber, plotted[i].RecordNumber);
      EXPECT_EQ(chart::PlottedObjects[i].ChartX, plotted[i].ChartX);
      EXPECT_EQ(chart::PlottedObjects[i].ChartY, plotted[i].ChartY);
    }
    // The work picture is left empty and small; the viewer's picture shows.
    EXPECT_EQ(Photo::Instance().Picture2->Picture().size(), viewer::WorkPictureRestSize());
    // isHidden is false unless the widget itself was hidden, so the check works even while the
    // viewer's window is not on the screen.
    EXPECT_FALSE(Photo::Instance().Picture1->isHidden());
  }
}

TEST_F(PrintCopyTest, ThePreviewTakesTheSlidersAndThePrinterFont) {
  // 210 gives (210 - 150) / 30 = 2 extra magnitudes. The star size 50 becomes an offset of 0.5,
  // and the detail 3 is taken as it is.
  core::ToolboxControls().SetValue(core::kPrintMagnitudeSlider, 210);
  core::ToolboxControls().SetValue(core::kPrintStarSizeSlider, 50);
  core::ToolboxControls().SetValue(core::kPrintDetailSlider, 3);
  // The twips per pixel enter the star scale below, so a value other than a screen's shows that
  // the printer was asked.
  printer_.TwipsPerPixel = 1.2;  // 1200 dpi
  printer_.CurrentFont = platform::SurfaceFont{QStringLiteral("Arial Narrow"), 9.5, true, false};
  Run(ToolboxCommandId::Draft);
  const std::vector<SeenDrawing> previews = DrawingsOfMode(chart::kPrintMode);
  ASSERT_EQ(previews.size(), 1u);
  const core::ChartState& s = previews.front().State;
  EXPECT_EQ(s.ExtraMagnitude, 2);
  EXPECT_EQ(s.DsoLevel, 3.0f);
  EXPECT_EQ(s.StarSizeOffset, 0.5f);
  EXPECT_EQ(s.LineWidth, 1);
  // 50 * 1.2 / 15 + 10 is 14. The comparison allows for float rounding.
  EXPECT_FLOAT_EQ(s.StarScale, 50 * 1.2f / 15 + 10);
  EXPECT_EQ(s.ChartFontName, QStringLiteral("Arial Narrow"));
  EXPECT_EQ(s.ChartFontSize, 10);  // 9.5 to the even neighbour
  // The chart state keeps bold and italic as numbers where anything but 0 means on, so the test
  // does not ask for a particular value.
  EXPECT_NE(s.ChartFontBold, 0);
  EXPECT_EQ(s.ChartFontItalic, 0);
  // The print commands set the copy font to the print work font.
  const platform::FontChoice work = viewer::CopyFont();
  // The printer's font goes into the chart state for the drawing, while the copy font gets a fixed
  // work font of its own. Arial Narrow must not turn up here.
  EXPECT_EQ(work.Font.Name, QString::fromLatin1(viewer::kPrintWorkFontName));
  EXPECT_EQ(work.Font.Size, viewer::kPrintWorkFontSize);
  EXPECT_FALSE(work.Font.Bold || work.Font.Italic || work.Underline || work.Strikeout);
}

// --- the preview's shape ---

TEST_F(PrintCopyTest, ThePreviewPictureIsShapedLikeThePaperLaidAcrossTheScreen) {
  struct Case {
    QSize Screen;
    QSizeF Paper;
    QSize Picture;
  };
  // The paper's longer side goes across. At 800 wide a ratio of 1.414 needs 566 rows, which fit in
  // 600. At 1000 wide it would need 707 rows, more than the 500 there are, so the height rules and
  // the width is 500 * 1.414 = 707. Square paper is limited by the height in the same way.
  const Case cases[] = {
      {{800, 600}, {1000, 1414}, {800, 566}},   // portrait paper: as wide as the screen
      {{800, 600}, {1414, 1000}, {800, 566}},   // the same paper in landscape
      {{1000, 500}, {1000, 1414}, {707, 500}},  // a wide screen: as high as the screen
      {{800, 600}, {1000, 1000}, {600, 600}},   // square paper
      {{800, 600}, {0, 0}, {800, 600}},         // no paper size: the screen's size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Paper.width() << "x" << c.Paper.height());
    EXPECT_EQ(viewer::PreviewPictureSize(c.Screen, c.Paper), c.Picture);
  }
}

TEST_F(PrintCopyTest, ThePreviewIsWiderThanHighByThePapersShapeWhicheverWayThePrinterReports) {
  struct Case {
    bool RefuseLandscape;  // the printer stays in portrait
    bool Reported;         // a failure is reported
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.RefuseLandscape);
    // The first pass leaves the printer in landscape, so the second must be put back to portrait
    // for the refusal to have any effect.
    printer_.CurrentOrientation = platform::PageOrientation::Portrait;
    printer_.PortraitPaper = QSizeF(1000, 1414);
    printer_.RefuseOrientation = c.RefuseLandscape;
    if (c.Reported) {
      // The message is announced before the command runs, since the prompt is answered during the
      // run. VerifyDone then checks that it was really asked for.
      prompts_.ExpectMessage(viewer::PrinterProblemText({QStringLiteral("set the page to landscape")}),
                             QString::fromLatin1(viewer::kPrinterProblemTitle), platform::Buttons::Ok);
    }
    previews_.clear();
    drawings_.clear();
    Run(ToolboxCommandId::Draft);
    prompts_.VerifyDone();
    EXPECT_EQ(printer_.CurrentOrientation,
              c.RefuseLandscape ? platform::PageOrientation::Portrait : platform::PageOrientation::Landscape);
    ASSERT_EQ(previews_.size(), 1u);
    const QImage& picture = previews_.front();
    // The tolerance covers rounding to whole pixels: 800 by 566 gives 1.4134. In the second pass
    // the printer still reports portrait paper, and the picture must come out wider than high all
    // the same.
    EXPECT_NEAR(static_cast<double>(picture.width()) / picture.height(), 1.414, 0.005);
    // Drawn as a printed chart for the print dialog, on the whole picture.
    const std::vector<SeenDrawing> prints = DrawingsOfMode(chart::kPrintMode);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints.front().Owner, chart::kPrintChartOwner);
    // The surface has the picture's full size, so the chart is not drawn into a part of it.
    EXPECT_EQ(prints.front().Pixels, picture.size());
  }
}

// --- the printer ---

TEST_F(PrintCopyTest, WithoutAPrinterDraftPreviewsOnThePdfPageAndPrintStillOpensTheDialog) {
  // This printer takes the place of the fixture's fake until the end of the test.
  platform::QtPrinter pdf(platform::PrinterChoice::PdfOnly);
  platform::ScopedPrinter usePdf(pdf);
  // The rest of the test makes sense only if the program sees no installed printer.
  ASSERT_FALSE(pdf.Installed());
  Run(ToolboxCommandId::Draft);
  ASSERT_EQ(previews_.size(), 1u);
  // A4 in landscape: 297 by 210 mm.
  EXPECT_NEAR(static_cast<double>(previews_.front().width()) / previews_.front().height(), 297.0 / 210, 0.005);
  Run(ToolboxCommandId::Print);
  // Draft ran before Print, so a count of one shows that the preview did not open the print dialog
  // too.
  EXPECT_EQ(log_.count(QStringLiteral("ShowPrintDialog")), 1);
  // Having no printer is not treated as a printer problem, so no message may appear.
  EXPECT_TRUE(prompts_.Asked().empty());
}

TEST_F(PrintCopyTest, APrinterStepThatFailsIsReportedOnceAndTheStateIsStillRestored) {
  // Three steps fail in one run: the orientation is refused, and the paper size and the font are
  // missing. The failures are gathered into a single message that lists them in the order in which
  // the steps are named below.
  printer_.RefuseOrientation = true;
  printer_.PortraitPaper.reset();
  printer_.CurrentFont.reset();
  core::ToolboxControls().SetValue(core::kPrintMagnitudeSlider, 180);
  // Taken after the slider is set and before the run, so that it describes the state the command
  // has to return to despite the failures.
  const core::ChartState before = core::CurrentChartState;
  prompts_.ExpectMessage(viewer::PrinterProblemText({QStringLiteral("set the page to landscape"),
                                                     QStringLiteral("report its paper size"),
                                                     QStringLiteral("report its font")}),
                         QString::fromLatin1(viewer::kPrinterProblemTitle), platform::Buttons::Ok);
  Run(ToolboxCommandId::Draft);
  prompts_.VerifyDone();
  EXPECT_TRUE(core::CurrentChartState == before);
  // The preview still came, at the screen's size, with the chart's own font.
  ASSERT_EQ(previews_.size(), 1u);
  // With no font from the printer the drawing falls back on the chart's font. The slider still
  // counts: 180 gives 1 extra magnitude.
  EXPECT_EQ(DrawingsOfMode(chart::kPrintMode).front().State.ChartFontName, before.ChartFontName);
  EXPECT_EQ(DrawingsOfMode(chart::kPrintMode).front().State.ExtraMagnitude, 1);
  EXPECT_TRUE(log_.contains(QStringLiteral("ShowToolbox")));
}

TEST_F(PrintCopyTest, ThePrinterSetUpShowsThePrinterOrOnlyTheToolboxWhenCancelled) {
  printer_.AcceptSetup = false;
  Run(ToolboxCommandId::PrinterSetup);
  EXPECT_EQ(printer_.SetupCount, 1);
  // The log is compared as a whole, so a cancelled set-up may show the toolbox and must not show
  // the printer window as well.
  EXPECT_EQ(log_, QStringList{QStringLiteral("ShowToolbox")});
  EXPECT_EQ(printer_.EndDocCount, 0);
  // Cancelling the dialog leaves the page in landscape.
  EXPECT_EQ(printer_.CurrentOrientation, platform::PageOrientation::Landscape);

  log_.clear();
  printer_.AcceptSetup = true;
  Run(ToolboxCommandId::PrinterSetup);
  EXPECT_EQ(log_, QStringList{QStringLiteral("ShowPrinterInfo")});
  // The counter was 0 after the cancelled run, so this one call belongs to the accepted set-up.
  EXPECT_EQ(printer_.EndDocCount, 1);

  // The program's printer asks through the printer set-up dialog.
  platform::QtPrinter pdf(platform::PrinterChoice::PdfOnly);
  // With the Qt printer installed the question goes through the program's prompts. It is answered
  // with a cancel here, so the log must match that of the first run.
  platform::ScopedPrinter usePdf(pdf);
  log_.clear();
  prompts_.ExpectPrinterSetup(false);
  Run(ToolboxCommandId::PrinterSetup);
  prompts_.VerifyDone();
  EXPECT_EQ(log_, QStringList{QStringLiteral("ShowToolbox")});
}

// --- the chart copies ---

TEST_F(PrintCopyTest, AMonochromeChartCopyAtTheScreenSizeIsBlackOnWhite) {
  // "Screen": the export size follows the map window; before the print frame
  // can say, that is the size taken too.
  for (const bool hook : {true, false}) {
    SCOPED_TRACE(hook);
    if (hook) {
      // In both passes the expected size is the map window's outer size: once the hook reports it,
      // once the command has to find it without a hook.
      core::Hooks().Printing.GetExportSize = [] { return Map().OuterSize(); };
    } else {
      core::Hooks().Printing.GetExportSize = nullptr;
    }
    Run(ToolbarButton::CopyMapMonochrome);
    const QImage copy = clipboard_.Image();
    ASSERT_EQ(copy.size(), Map().OuterSize());
    // The two probes lie near the left and the upper edge, a third of the way along, so they stay
    // clear of the star at the centre and test the ground alone.
    EXPECT_EQ(copy.pixel(2, copy.height() / 3), qRgb(255, 255, 255));
    EXPECT_EQ(copy.pixel(copy.width() / 3, 2), qRgb(255, 255, 255));
    // The fixture's one star is at the centre.
    EXPECT_GT(BlackPixelsNear(copy, QPoint(copy.width() / 2, copy.height() / 2), 6), 0);
  }
}

TEST_F(PrintCopyTest, AColourChartCopyShowsInTheClipboardViewerOnlyWhenAskedFor) {
  const QSize size(640, 480);
  // A fixed export size makes the expected copy independent of the map window.
  core::Hooks().Printing.GetExportSize = [size] { return size; };
  for (const bool show : {false, true}) {
    SCOPED_TRACE(show);
    core::ToolboxControls().SetValue(core::kShowClipboardCheck, show ? 1 : 0);
    clipboardViews_.clear();
    // Both passes may produce the same picture, so the image alone could not show that a new copy
    // was made; the change count can.
    const int changes = clipboard_.ChangeCount();
    Run(ToolbarButton::CopyMapColour);
    const QImage copy = clipboard_.Image();
    ASSERT_EQ(copy.size(), size);
    EXPECT_GT(clipboard_.ChangeCount(), changes);
    EXPECT_EQ(copy.pixel(2, 200), Rgb(core::ScreenColours[15]));
    // The copy itself is made either way. The check box decides just whether the picture is also
    // handed to the clipboard viewer.
    ASSERT_EQ(clipboardViews_.size(), show ? 1u : 0u);
    if (show) {
      EXPECT_EQ(clipboardViews_.front(), copy);
    }
  }
  // The drawing was a full chart for the print dialog at the export size.
  const std::vector<SeenDrawing> copies = DrawingsOfMode(chart::kPictureMode);
  // The drawings are not cleared between the passes, so there is one for each.
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies.front().Owner, chart::kPrintChartOwner);
  EXPECT_EQ(copies.front().Pixels, size);
}

TEST_F(PrintCopyTest, ChartCopiesUseTheCopyFont) {
  // The size 8.5 tells the two places apart: the chart state holds whole points and gets 8, the
  // even neighbour, while the copy font must keep 8.5.
  viewer::SetCopyFont(platform::FontChoice{platform::SurfaceFont{QStringLiteral("Arial"), 8.5, true, true}});
  Run(ToolbarButton::CopyMapColour);
  const std::vector<SeenDrawing> copies = DrawingsOfMode(chart::kPictureMode);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies.front().State.ChartFontName, QStringLiteral("Arial"));
  EXPECT_EQ(copies.front().State.ChartFontSize, 8);
  EXPECT_NE(copies.front().State.ChartFontBold, 0);
  EXPECT_NE(copies.front().State.ChartFontItalic, 0);
  // The drawing does not change the copy font.
  EXPECT_EQ(viewer::CopyFont().Font, (platform::SurfaceFont{QStringLiteral("Arial"), 8.5, true, true}));
}

// --- the viewer copies ---

TEST_F(PrintCopyTest, ViewerCopiesTakeWhatTheViewerShowsDockedOrNot) {
  toolbox::ObjInfo& box = Box();
  // The size is set before the loop, because the viewer hook fills Picture3 at the size it finds.
  // 160 pixels for 8 degrees make 20 pixels a degree.
  toolbox::Controls(box).Picture3->setFixedSize(200, 160);
  core::DetailChartState.FieldOfView = 8;  // 20 pixels a degree
  QImage loaded(QSize(30, 20), QImage::Format_RGB32);
  loaded.fill(qRgb(10, 200, 30));
  struct Case {
    bool Docked;
    bool PictureShown;  // the docked picture Image2 shows
    bool Find;          // the viewer in "Find" mode
    ToolbarButton Button;
    bool Circle;
  };
  // A visible Image2 wins over the docked chart, whatever the mode. The circle is expected in a
  // single combination: docked, no picture shown, "Find" mode and a monochrome copy. Circle is
  // examined just for the docked rows without a picture.
  const Case cases[] = {
      {false, false, false, ToolbarButton::CopyViewerColour, false},
      {false, false, true, ToolbarButton::CopyViewerMonochrome, false},
      {true, false, true, ToolbarButton::CopyViewerColour, false},
      {true, false, true, ToolbarButton::CopyViewerMonochrome, true},
      {true, false, false, ToolbarButton::CopyViewerMonochrome, false},
      {true, true, true, ToolbarButton::CopyViewerMonochrome, false},
      {true, true, false, ToolbarButton::CopyViewerColour, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "docked " << c.Docked << " picture " << c.PictureShown << " find " << c.Find
                                    << " button " << core::IndexOf(c.Button));
    core::ToolboxControls().SetValue(core::kDockedCheck, c.Docked ? 1 : 0);
    core::ToolboxControls().SetValue(core::ControlName(QStringLiteral("Option7"), c.Find ? 2 : 1), 1);
    // The picture is loaded in each row, even where it stays hidden, so the copy must go by its
    // visibility and not by its mere presence.
    toolbox::Controls(box).Image2->setPixmap(QPixmap::fromImage(loaded));
    toolbox::Controls(box).Image2->setVisible(c.PictureShown);
    // Each row starts from a viewer in the screen colours. White ground in a monochrome copy can
    // then come only from a redraw made by the command itself.
    core::Hooks().Viewer.ShowObjectViewer(core::ViewerOption::Refresh, QString());  // the viewer in screen colours
    Run(c.Button);
    const QImage copy = clipboard_.Image();
    ASSERT_FALSE(copy.isNull());
    const bool mono = c.Button == ToolbarButton::CopyViewerMonochrome;
    const QRgb ground = mono ? qRgb(255, 255, 255) : Rgb(core::ScreenColours[15]);
    if (c.Docked && c.PictureShown) {
      EXPECT_EQ(copy.size(), loaded.size());
      // A shown picture is copied as it is: its own colour is expected even from the monochrome
      // button.
      EXPECT_EQ(copy.pixel(3, 3), loaded.pixel(3, 3));
    } else if (c.Docked) {
      EXPECT_EQ(copy.size(), QSize(200, 160));
      EXPECT_EQ(copy.pixel(100, 80), ground);
      // The circle of half a degree: 10 pixels round the centre.
      EXPECT_EQ(BlackPixelsNear(copy, QPoint(110, 80), 1) > 0, c.Circle);
      EXPECT_EQ(BlackPixelsNear(copy, QPoint(100, 70), 1) > 0, c.Circle);
      // Nothing black lies within 5 pixels of the centre in any docked row: the circle is an
      // outline and is not filled.
      EXPECT_EQ(BlackPixelsNear(copy, QPoint(100, 80), 5), 0);
    } else {
      // This is the size of the small picture that the fixture's hook gives to Picture1.
      EXPECT_EQ(copy.size(), QSize(60, 40));
      EXPECT_EQ(copy.pixel(30, 20), ground);
    }
  }
}

// --- the fonts ---

TEST_F(PrintCopyTest, TheCopyFontDialogSetsTheFontAndItsCaption) {
  const QString label = core::kCopyFontLabel;
  const platform::FontChoice start = viewer::CopyFont();
  const QString caption = core::ToolboxControls().Text(label);
  // Cancelled: nothing changes.
  prompts_.ExpectFont(std::nullopt);
  Run(ToolbarButton::CopyFont);
  prompts_.VerifyDone();
  EXPECT_EQ(viewer::CopyFont(), start);
  EXPECT_EQ(core::ToolboxControls().Text(label), caption);
  // The dialog must open on the current copy font.
  EXPECT_EQ(prompts_.Asked().back().InitialFont, start);

  struct Case {
    platform::FontChoice Chosen;
    platform::FontChoice Expected;
    QString Caption;
  };
  // The rows build on one another, because a part the dialog does not return is kept from the row
  // before: the second keeps size 10 of the first, the third keeps the name Courier of the second.
  // In the caption the size is followed by b for bold or n for not bold, then by i for italic;
  // underline and strikeout do not show.
  const Case cases[] = {
      {{{QStringLiteral("Arial"), 10, true, false}, true, false},
       {{QStringLiteral("Arial"), 10, true, false}, true, false},
       QStringLiteral("Arial :  10b")},
      // No size returned: the size stays; the style always follows.
      {{{QStringLiteral("Courier"), 0, false, true}, false, true},
       {{QStringLiteral("Courier"), 10, false, true}, false, true},
       QStringLiteral("Courier :  10ni")},
      // No name returned: the name stays.
      {{{QString(), 6.75, false, false}, false, false},
       {{QStringLiteral("Courier"), 6.75, false, false}, false, false},
       QStringLiteral("Courier :  6.75n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption.toStdString());
    prompts_.ExpectFont(c.Chosen);
    Run(ToolbarButton::CopyFont);
    prompts_.VerifyDone();
    EXPECT_EQ(viewer::CopyFont(), c.Expected);
    // The caption is read both through the control access and from the label on the toolbox, so a
    // value that never reached the widget would fail.
    EXPECT_EQ(core::ToolboxControls().Text(label), c.Caption);
    EXPECT_EQ(toolbox::Controls(Box()).Label10[4]->text(), c.Caption);
  }
  EXPECT_TRUE(core::ToolboxControls().Text(label).endsWith(QStringLiteral(" :  6.75n")));
}

TEST_F(PrintCopyTest, TheLabelFontDialogChangesTheChartFontAndRedraws) {
  // A reference to the live state, so the checks below see each change; before is a copy and stays
  // as it was.
  core::ChartState& s = core::CurrentChartState;
  const int16_t size = s.ChartFontSize;
  // Cancelled: nothing changes and nothing is redrawn.
  const core::ChartState before = s;
  prompts_.ExpectFont(std::nullopt);
  Run(ToolbarButton::LabelFont);
  prompts_.VerifyDone();
  EXPECT_TRUE(s == before);
  // The list was emptied at the end of SetUp, so an empty list means that the cancelled dialog
  // caused no drawing.
  EXPECT_TRUE(drawings_.empty());
  EXPECT_EQ(prompts_.Asked().back().InitialFont.Font.Name, before.ChartFontName);
  // No size returned: name and style change, the size stays.
  prompts_.ExpectFont(platform::FontChoice{{QStringLiteral("Arial"), 0, true, true}});
  Run(ToolbarButton::LabelFont);
  prompts_.VerifyDone();
  EXPECT_EQ(s.ChartFontName, QStringLiteral("Arial"));
  EXPECT_NE(s.ChartFontBold, 0);
  EXPECT_NE(s.ChartFontItalic, 0);
  EXPECT_EQ(s.ChartFontSize, size);
  // One accepted dialog causes one redraw, and that drawing must already use the new font.
  ASSERT_EQ(drawings_.size(), 1u);
  EXPECT_EQ(drawings_.back().State.ChartFontName, QStringLiteral("Arial"));
  // A size is rounded to a whole number of points.
  prompts_.ExpectFont(platform::FontChoice{{QStringLiteral("Arial"), 12.5, false, false}});
  Run(ToolbarButton::LabelFont);
  prompts_.VerifyDone();
  // 12.5 lies halfway and goes to the even neighbour 12. The style follows the dialog too, so bold
  // is switched off again.
  EXPECT_EQ(s.ChartFontSize, 12);
  EXPECT_EQ(s.ChartFontBold, 0);
}

// --- the buttons ---

TEST_F(PrintCopyTest, ThePrintFrameButtonsAndTheToolbarRunTheCommands) {
  QPushButton* draft = Control<QPushButton>(QStringLiteral("Command2(12)"));
  QPushButton* print = Control<QPushButton>(QStringLiteral("Command2(13)"));
  QPushButton* setup = Control<QPushButton>(QStringLiteral("Command2(37)"));
  // Stops the test before a button that was not found is used through a null pointer.
  ASSERT_TRUE(draft && print && setup);
  EXPECT_EQ(draft->text(), QStringLiteral("Draft"));
  EXPECT_EQ(print->text(), QStringLiteral("Print"));
  EXPECT_EQ(setup->text(), QStringLiteral("Printer"));
  // From here the commands are started by clicking the buttons, which also tests their connection
  // to the hooks that the other tests call directly.
  draft->click();
  EXPECT_EQ(previews_.size(), 1u);
  print->click();
  EXPECT_TRUE(log_.contains(QStringLiteral("ShowPrintDialog")));
  setup->click();
  EXPECT_EQ(printer_.SetupCount, 1);
  for (const ToolbarButton button : {ToolbarButton::CopyViewerColour, ToolbarButton::CopyViewerMonochrome,
                                     ToolbarButton::CopyMapMonochrome, ToolbarButton::CopyMapColour,
                                     ToolbarButton::CopyFont, ToolbarButton::LabelFont}) {
    // Checks that the toolbar reports a target as ready for each of the six buttons, without
    // running them.
    EXPECT_TRUE(toolbox::ToolbarTargetReady(button)) << core::IndexOf(button);
  }
  QPushButton* mono = Control<QPushButton>(QStringLiteral("Command5(30)"));
  ASSERT_NE(mono, nullptr);
  const int changes = clipboard_.ChangeCount();
  mono->click();
  // A change count that rises and an image that is not null show together that the click put a
  // picture on the clipboard.
  EXPECT_GT(clipboard_.ChangeCount(), changes);
  EXPECT_FALSE(clipboard_.Image().isNull());
}

}  // namespace
