// The print preview: the window that holds a draft, the print-or-copy
// question a click asks and what each answer does to the clipboard and the
// print target (a PDF file read back with poppler's pdfinfo and pdftoppm),
// the toolbox's "Draft" command showing it modally on the real program, and
// the draft drawn as the print dialog's page draws the same chart.
#include "app/program_fixture.h"

#include "astro/body_records.h"
#include "catalog/observing_list.h"
#include "chart/chart_layers.h"
#include "core/colour_tables.h"
#include "core/commands.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "platform/clipboard.h"
#include "platform/picture_box.h"
#include "platform/printer.h"
#include "platform/recording_surface.h"
#include "platform/screen_fit.h"
#include "printing/preview.h"
#include "printing/print_job.h"
#include "printing/print_target.h"
#include "viewer/print_commands.h"

#include "support/poppler.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

using platform::Answer;
using platform::Buttons;
using printing::Preview;

const QString kTitle = QString::fromLatin1(printing::kPrintCopyTitle);
const QString kQuestion = QString::fromLatin1(printing::kPrintCopyQuestion);

// A draft of 300 x 200 pixels: red on its left half, blue on its right half,
// as a 3 : 2 picture is narrower than a landscape A4 page (297 : 210).
QImage TwoColourDraft() {
  QImage draft(300, 200, QImage::Format_RGB32);
  draft.fill(Qt::red);
  for (int y = 0; y < draft.height(); ++y) {
    for (int x = draft.width() / 2; x < draft.width(); ++x) draft.setPixel(x, y, qRgb(0, 0, 255));
  }
  return draft;
}

bool Near(QRgb pixel, QColor colour) {
  return std::abs(qRed(pixel) - colour.red()) < 40 && std::abs(qGreen(pixel) - colour.green()) < 40 &&
         std::abs(qBlue(pixel) - colour.blue()) < 40;
}

// Runs `act` on the preview once it is open (the command that opens it may
// handle events before), while the object lives.
class WhenPreviewOpens {
 public:
  explicit WhenPreviewOpens(std::function<void(Preview&)> act) : act_(std::move(act)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (Preview* preview = Preview::Current()) {
        timer_.stop();
        act_(*preview);
      }
    });
    timer_.start(5);
  }

 private:
  std::function<void(Preview&)> act_;
  QTimer timer_;
};

// Clicks the preview's picture as the user does.
void ClickPicture(Preview& preview) { QTest::mouseClick(preview.Picture1, Qt::LeftButton, {}, QPoint(20, 20)); }

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override { clipboard_.SetText(QStringLiteral("before")); }

  testsupport::ScopedScriptedPrompts prompts_;
  platform::FakeClipboard clipboard_;
  platform::ScopedClipboard useClipboard_{clipboard_};
  platform::FakePrinter printer_;
  platform::ScopedPrinter usePrinter_{printer_};
  QTemporaryDir folder_;
};

TEST_F(PreviewTest, TheWindowHoldsTheDraftAtTheTopLeftWithNoEdgeOfItsPictureShowing) {
  const QImage draft = TwoColourDraft();
  Preview preview(draft);
  EXPECT_EQ(Preview::Current(), &preview);
  EXPECT_EQ(preview.windowTitle(), QStringLiteral("Print Preview - Click to close it"));
  EXPECT_EQ(preview.palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(preview.pos(), QPoint(0, 0));
  // The picture box lies one pixel (15 twips) beyond the top left corner and
  // holds the draft whole; the window ends with the picture.
  EXPECT_EQ(preview.Picture1->geometry(), QRect(-1, -1, 300, 200));
  EXPECT_EQ(preview.size(), QSize(299, 199));
  EXPECT_EQ(preview.Picture1->Picture(), draft);
  EXPECT_EQ(preview.Picture1->Surface().ForeColor(), 0);
}

TEST_F(PreviewTest, EachAnswerDoesItsPartToTheClipboardAndThePrinterAndCloses) {
  if (!testsupport::PopplerPresent()) GTEST_SKIP() << "poppler-utils not installed";
  struct Case {
    Answer Given;
    bool Copied;
    bool Printed;
  };
  const Case cases[] = {{Answer::Cancel, false, false}, {Answer::No, true, false}, {Answer::Yes, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::AnswerName(c.Given).toStdString());
    platform::FakeClipboard clipboard;
    clipboard.SetText(QStringLiteral("before"));
    platform::ScopedClipboard useClipboard(clipboard);
    const QString pdf = folder_.filePath(QStringLiteral("draft-%1.pdf").arg(platform::AnswerName(c.Given)));
    printing::ScopedPdfTarget target(pdf, QPageSize(QPageSize::A4), 150);
    const QImage draft = TwoColourDraft();
    Preview preview(draft);
    preview.show();
    prompts_.ExpectMessage(kQuestion, kTitle, Buttons::YesNoCancel, c.Given);
    ClickPicture(preview);
    prompts_.VerifyDone();
    EXPECT_FALSE(preview.isVisible());
    if (c.Copied) {
      EXPECT_EQ(clipboard.ChangeCount(), 2);
      EXPECT_EQ(clipboard.Image(), draft);
      EXPECT_TRUE(clipboard.Text().isEmpty());
    } else {
      // Exactly as it was: the text, no picture, no further change.
      EXPECT_EQ(clipboard.ChangeCount(), 1);
      EXPECT_EQ(clipboard.Text(), QStringLiteral("before"));
      EXPECT_TRUE(clipboard.Image().isNull());
    }
    EXPECT_EQ(QFile::exists(pdf), c.Printed);
    if (!c.Printed) continue;
    // One landscape A4 page (842 x 595 points).
    const testsupport::PdfInfo info = testsupport::ReadPdfInfo(pdf);
    EXPECT_EQ(info.Pages, 1);
    EXPECT_NEAR(info.PageSize.width(), 841.89, 1);
    EXPECT_NEAR(info.PageSize.height(), 595.28, 1);
    // The draft fills the page's width; white bands of (210 - 297 x 2/3) / 2
    // = 6 mm above and below it (2.9 % of the height each).
    const QImage page = testsupport::RenderFirstPdfPage(pdf, folder_.path(), 30);
    ASSERT_FALSE(page.isNull());
    const auto at = [&page](double x, double y) {
      return page.pixel(static_cast<int>(x * (page.width() - 1)), static_cast<int>(y * (page.height() - 1)));
    };
    EXPECT_TRUE(Near(at(0.5, 0.01), Qt::white));
    EXPECT_TRUE(Near(at(0.5, 0.99), Qt::white));
    for (const double y : {0.05, 0.5, 0.95}) {
      SCOPED_TRACE(y);
      EXPECT_TRUE(Near(at(0.02, y), Qt::red));
      EXPECT_TRUE(Near(at(0.45, y), Qt::red));
      EXPECT_TRUE(Near(at(0.55, y), Qt::blue));
      EXPECT_TRUE(Near(at(0.98, y), Qt::blue));
    }
  }
}

TEST_F(PreviewTest, TheCloseBoxClosesWithoutTheQuestion) {
  platform::RecordingSurface page;
  printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
  Preview preview(TwoColourDraft());
  preview.show();
  EXPECT_TRUE(preview.close());
  EXPECT_FALSE(preview.isVisible());
  EXPECT_TRUE(prompts_.Asked().empty());
  EXPECT_EQ(clipboard_.ChangeCount(), 1);
  EXPECT_EQ(clipboard_.Text(), QStringLiteral("before"));
  EXPECT_EQ(target.Documents(), 0);
}

TEST_F(PreviewTest, APrinterThatFailsOrIsMissingIsReportedAndTheDraftStaysOnTheClipboard) {
  struct Case {
    const char* Name;
    bool Installed;  // false: no printer, and no PDF file is chosen
  };
  for (const Case c : {Case{"failing PDF file", true}, Case{"no printer", false}}) {
    SCOPED_TRACE(c.Name);
    std::optional<printing::ScopedPdfTarget> target;
    if (c.Installed) {
      // A folder that does not exist: the page cannot be written.
      target.emplace(folder_.filePath(QStringLiteral("missing/draft.pdf")), QPageSize(QPageSize::A4), 150);
    } else {
      printer_.IsInstalled = false;
    }
    const QImage draft = TwoColourDraft();
    Preview preview(draft);
    preview.show();
    prompts_.ExpectMessage(kQuestion, kTitle, Buttons::YesNoCancel, Answer::Yes);
    if (c.Installed) {
      prompts_.ExpectMessage(QStringLiteral("The chart could not be printed"), kTitle, Buttons::Ok);
    } else {
      // Cancel in the save box: nothing more is said.
      prompts_.ExpectSaveFile(QString::fromLatin1(printing::kPdfFileTitle), std::nullopt);
    }
    ClickPicture(preview);
    prompts_.VerifyDone();
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EQ(clipboard_.Image(), draft);
  }
}

TEST_F(PreviewTest, APrintedPictureIsOnePageClearedOnceOnAPageOfItsShape) {
  platform::RecordingSurface page(1200, 800);
  printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
  EXPECT_TRUE(printing::PrintPicture(TwoColourDraft(), kTitle));
  EXPECT_EQ(target.Documents(), 1);
  EXPECT_EQ(target.Ended(), 1);
  EXPECT_TRUE(target.LandscapeRequested());
  ASSERT_EQ(page.Count(platform::PrimitiveKind::Clear), 1);
  EXPECT_EQ(page.Last(platform::PrimitiveKind::Clear)->Ink, 0xFFFFFF);
  // A picture higher than wide keeps the page as it is.
  platform::RecordingSurface upright;
  printing::ScopedSurfaceTarget uprightTarget([&upright]() -> platform::DrawingSurface& { return upright; });
  EXPECT_TRUE(printing::PrintPicture(TwoColourDraft().transformed(QTransform().rotate(90)), kTitle));
  EXPECT_FALSE(uprightTarget.LandscapeRequested());
}

// The toolbox's "Draft" on the real program.
class DraftPreviewTest : public apptest::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    StartProgram();
  }

  platform::FakeClipboard clipboard_;
  platform::ScopedClipboard useClipboard_{clipboard_};
  platform::FakePrinter printer_;
  platform::ScopedPrinter usePrinter_{printer_};
};

TEST_F(DraftPreviewTest, DraftShowsTheDrawnChartModallyAndGoesOnOnlyAfterItCloses) {
  struct Seen {
    bool Modal = false;
    QImage Picture;
    QSize Window;
  };
  std::optional<Seen> seen;
  // The window is open while the command waits: look at it, then close it
  // with its close box.
  const WhenPreviewOpens look([&seen](Preview& preview) {
    seen = Seen{QApplication::activeModalWidget() == &preview, preview.Picture1->Picture().copy(), preview.size()};
    preview.close();
  });
  QPushButton* draft = toolbox::Controls(Box()).Command2.at(static_cast<std::size_t>(core::IndexOf(core::ToolboxCommandId::Draft)));
  ASSERT_NE(draft, nullptr);
  draft->click();
  ASSERT_TRUE(seen.has_value()) << "no preview was shown";
  EXPECT_EQ(Preview::Current(), nullptr);
  EXPECT_TRUE(seen->Modal);
  // Shaped like the landscape page in the room the screen leaves a window
  // with its caption bar, and drawn on: the chart is not all paper white.
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size() -
                       QSize(2 * platform::kBorderAllowance, platform::kCaptionAllowance + platform::kBorderAllowance);
  EXPECT_EQ(seen->Picture.size(), viewer::PreviewPictureSize(screen, QSizeF(7016, 4960)));
  EXPECT_EQ(seen->Window, seen->Picture.size() - QSize(1, 1));
  int ink = 0;
  for (int y = 0; y < seen->Picture.height(); y += 2) {
    for (int x = 0; x < seen->Picture.width(); x += 2) {
      if (seen->Picture.pixel(x, y) != qRgb(255, 255, 255)) ++ink;
    }
  }
  EXPECT_GT(ink, 100);
  // The close box copied nothing.
  EXPECT_EQ(clipboard_.ChangeCount(), 0);
}

TEST_F(DraftPreviewTest, TheDraftCopiedFromThePreviewIsThePictureItShows) {
  std::optional<QImage> shown;
  const WhenPreviewOpens answer([this, &shown](Preview& preview) {
    shown = preview.Picture1->Picture().copy();
    prompts_.ExpectMessage(kQuestion, kTitle, Buttons::YesNoCancel, Answer::No);
    ClickPicture(preview);
  });
  toolbox::Controls(Box()).Command2.at(static_cast<std::size_t>(core::IndexOf(core::ToolboxCommandId::Draft)))->click();
  prompts_.VerifyDone();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(clipboard_.Image(), *shown);
  EXPECT_EQ(Preview::Current(), nullptr);
}

// "Draft" and the print dialog's page on a chart centred on M 31, which is on
// the observing list, with a star and a grid line inside the galaxy: the
// galaxy is drawn the same way on both. The page is recorded, the draft read
// by its pixels.
class DraftAsPrintTest : public apptest::ProgramTest {
 protected:
  static constexpr float kM31Ra = 0 + 42.7f / 60;
  static constexpr float kM31Dec = 41 + 16.0f / 60;
  static constexpr float kM31HalfMinorAxis = 63.0f / 2 / 60;  // degrees
  static constexpr float kField = 8;

  void SetUp() override {
    ProgramTest::SetUp();
    // A star of the galaxy's disc, 0.3 degree from its centre.
    coretest::Touch(root_ + QStringLiteral("CONSTEL.DAT"),
                    charttest::BuildStarFile({7, {}, {}, {{0.69f, 41.1f, 4.0f, 0.6f}}, false}));
    catalogtest::SourceObject m31;
    m31.Name1 = "NGC 224";
    m31.Name2 = "M 31";
    m31.Type = "GALXY";
    m31.Ra = "00 42.7";
    m31.Dec = "+41 16";
    m31.Magnitude = "3.4";
    m31.Description = "Andromeda Galaxy";
    m31.Size = "178'X63'";
    m31.StarsOrPa = "35";
    BuildGeneralDatabase({m31});
    StartProgram();
    catalog::ObservingList().Replace({QStringLiteral("M31              00 42.7 +41 16 AND GALXY")});
    core::ToolboxControls().SetValue(core::kPlotListCheck, 1);
    core::CurrentChartState.CentreRA = kM31Ra;
    core::CurrentChartState.CentreDec = kM31Dec;
    core::CurrentChartState.FieldOfView = kField;
    // Each printed drawing tells the print flag it was drawn with.
    chart::Layer grid = chart::Layers().GridLines;
    chart::Layers().GridLines = [this, grid](chart::DrawingContext& d) {
      if (d.Mode == chart::kPrintMode) drawnWithFlag_.push_back(core::CurrentChartState.PrintSession);
      if (grid) grid(d);
    };
  }

  void TearDown() override {
    chart::ResetLayers();
    catalog::ResetObservingList();
    ProgramTest::TearDown();
  }

  // The preview's picture as its window shows it, and the print flag while
  // it is open.
  QImage Draft() {
    std::optional<QImage> shown;
    const WhenPreviewOpens look([&shown, this](Preview& preview) {
      shown = preview.Picture1->Picture().copy();
      flagWhileShown_ = core::CurrentChartState.PrintSession;
      preview.close();
    });
    core::Hooks().ToolboxWindow.ToolboxCommand(core::ToolboxCommandId::Draft);
    EXPECT_TRUE(shown.has_value()) << "no preview was shown";
    return shown.value_or(QImage());
  }

  // The print dialog's page of the same chart, recorded on `page`.
  static printing::PrintOutcome PrintPage(platform::RecordingSurface& page) {
    printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
    printing::PrintChartInput input;
    input.FieldText = QString::number(kField);
    input.DecStepText = QStringLiteral("1");
    input.StarSizeText = QStringLiteral("60");
    return printing::RunPrintChartJob(input);
  }

  static QRgb Rgb(int32_t packed) { return qRgb(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF); }

  platform::FakeClipboard clipboard_;
  platform::ScopedClipboard useClipboard_{clipboard_};
  platform::FakePrinter printer_;
  platform::ScopedPrinter usePrinter_{printer_};
  std::vector<int16_t> drawnWithFlag_;
  int16_t flagWhileShown_ = 1;
};

TEST_F(DraftAsPrintTest, TheDraftDrawsTheGalaxyAndItsListMarkAsThePrintedPageDoes) {
  const QImage draft = Draft();
  ASSERT_FALSE(draft.isNull());
  EXPECT_EQ(flagWhileShown_, 0);
  EXPECT_EQ(core::CurrentChartState.PrintSession, 0);
  const QRgb galaxy = Rgb(core::PrintColours[26]);
  const QRgb mark = Rgb(core::PrintColours[42]);
  ASSERT_NE(galaxy, mark);

  platform::RecordingSurface page(1123, 794);
  ASSERT_EQ(PrintPage(page), printing::PrintOutcome::Printed);
  EXPECT_EQ(core::CurrentChartState.PrintSession, 0);
  // Both were drawn as a print, and the flag came down after each.
  EXPECT_EQ(drawnWithFlag_, (std::vector<int16_t>{-1, -1}));

  // The page: nothing merged into what lies below it (no shape is filled),
  // and the list mark a hollow dotted ring of 10 pixels.
  for (const platform::SurfacePrimitive& p : page.Primitives()) {
    EXPECT_NE(p.State.DrawMode, platform::kDrawModeMergePen);
  }
  std::vector<platform::SurfacePrimitive> marks;
  for (const platform::SurfacePrimitive& p : page.OfKind(platform::PrimitiveKind::Circle)) {
    if (p.Ink == core::PrintColours[42]) marks.push_back(p);
  }
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].State.DrawStyle, platform::kDrawStyleDot);
  EXPECT_EQ(marks[0].State.FillStyle, platform::kFillTransparent);
  const QPointF markCentre = page.ToDevice(marks[0].X1, marks[0].Y1);
  EXPECT_NEAR(page.ToDevice(marks[0].X1 + marks[0].Radius, marks[0].Y1).x() - markCentre.x(), 10, 0.5);

  // The draft, centred on the galaxy: inside it the grid line and the star
  // stay black, none of their pixels takes the galaxy's colour; the mark's
  // pixels lie on a ring of 10 pixels, with gaps, and inside it the paper
  // shows.
  const QPointF centre(draft.width() / 2.0, draft.height() / 2.0);
  const double inside = 0.8 * kM31HalfMinorAxis * draft.height() / kField;
  int black = 0;
  int merged = 0;
  int ring = 0;
  for (int y = 0; y < draft.height(); ++y) {
    for (int x = 0; x < draft.width(); ++x) {
      const double r = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
      const QRgb pixel = draft.pixel(x, y);
      if (r < inside) {
        black += pixel == qRgb(0, 0, 0);
        merged += pixel == galaxy;
      }
      if (pixel == mark) {
        EXPECT_NEAR(r, 10, 2) << x << "," << y;
        ++ring;
      }
    }
  }
  EXPECT_GT(black, 0);
  EXPECT_EQ(merged, 0);
  EXPECT_GT(ring, 10);
  EXPECT_LT(ring, 2 * 3.1416 * 10 * 0.8);
  EXPECT_EQ(draft.pixel(static_cast<int>(centre.x()) + 3, static_cast<int>(centre.y())), qRgb(255, 255, 255));
}

// The draft is drawn inside a print run, which ends with the flag as the
// draft found it: down after a plain draft, still up when a print run was
// already open.
TEST_F(DraftAsPrintTest, TheDraftPutsBackThePrintFlagItFound) {
  for (const int16_t found : {int16_t{0}, int16_t{-1}}) {
    SCOPED_TRACE(found);
    drawnWithFlag_.clear();
    flagWhileShown_ = 1;
    core::CurrentChartState.PrintSession = found;
    ASSERT_FALSE(Draft().isNull());
    EXPECT_EQ(drawnWithFlag_, (std::vector<int16_t>{-1}));
    EXPECT_EQ(flagWhileShown_, found);
    EXPECT_EQ(core::CurrentChartState.PrintSession, found);
  }
  core::CurrentChartState.PrintSession = 0;
}

// A comet at the chart's centre: the printed page draws its coma rings and
// nucleus in their own colours, and the draft shows each of those rings in
// its colour on the white paper, at the same size on the chart.
TEST_F(DraftAsPrintTest, TheDraftShowsACometAsThePrintedPageDrawsIt) {
  constexpr float kCometRa = 2.5f;
  constexpr float kCometDec = 30;
  astro::BodyPosition comet;
  comet.BodyKind = astro::kCometBody;
  comet.Name = QStringLiteral("C/2031 T1 (Test)");
  comet.RA = kCometRa;
  comet.Dec = kCometDec;
  comet.SetPreviousDayPlace(kCometRa - 0.02, kCometDec - 0.2);
  comet.TailRA = kCometRa + 0.1;
  comet.TailDec = kCometDec + 1;
  comet.EarthDistance = 0.5;  // a coma of 1 million km is 0.38 degree wide there
  comet.SunDistance = 1.2;    // three nested coma rings
  comet.Magnitude = 8;
  const astro::BodyPosition savedComet = astro::Comets[1];
  const int16_t savedCount = core::CometCount;
  astro::Comets[1] = comet;
  core::CometCount = 1;
  core::CurrentChartState.CentreRA = kCometRa;
  core::CurrentChartState.CentreDec = kCometDec;

  const QImage draft = Draft();
  ASSERT_FALSE(draft.isNull());
  platform::RecordingSurface page(1123, 794);
  ASSERT_EQ(PrintPage(page), printing::PrintOutcome::Printed);
  astro::Comets[1] = savedComet;
  core::CometCount = savedCount;

  // The page's circles of the comet: its coma rings and its nucleus.
  const QSet<platform::Colour> cometInks = {platform::PackColour(49, 0, 106), platform::PackColour(167, 55, 254)};
  std::vector<platform::SurfacePrimitive> rings;
  for (const platform::SurfacePrimitive& p : page.OfKind(platform::PrimitiveKind::Circle)) {
    if (cometInks.contains(p.Ink)) rings.push_back(p);
  }
  ASSERT_EQ(rings.size(), 4u);
  // The draft maps the chart plane as the page does, centred on the picture:
  // the scale's height (the field and its margins) fills the picture's.
  const double pixelsPerDegree = draft.height() / (kField * 1.025);
  for (const platform::SurfacePrimitive& ring : rings) {
    SCOPED_TRACE(testing::Message() << "ink " << ring.Ink << ", radius " << ring.Radius);
    const QPointF centre(draft.width() / 2.0 + (ring.X1 - 180) * pixelsPerDegree,
                         draft.height() / 2.0 - ring.Y1 * pixelsPerDegree);
    const double radius = ring.Radius * pixelsPerDegree;
    const QRgb ink = Rgb(ring.Ink);
    int shown = 0;
    for (int y = static_cast<int>(centre.y() - radius) - 2; y <= centre.y() + radius + 2; ++y) {
      for (int x = static_cast<int>(centre.x() - radius) - 2; x <= centre.x() + radius + 2; ++x) {
        const double r = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
        if (draft.valid(x, y) && std::fabs(r - radius) < 1.5 && draft.pixel(x, y) == ink) ++shown;
      }
    }
    EXPECT_GE(shown, std::max(4.0, 0.5 * 2 * 3.1416 * radius));
  }
}

}  // namespace
