// What a printed page takes from the drawing surface: pens and dots of their
// printed widths, a clip to the chart's frame, a floor under text sizes and
// black and white; read back from PDF with poppler's tools.
#include "platform/painter_surface.h"
#include "platform/printed_page.h"
#include "platform/recording_surface.h"
#include "support/poppler.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>

#include <cmath>
#include <gtest/gtest.h>

// A namespace of its own: the folder's tests are compiled in combined units.
namespace printedpagetest {

using platform::PaperPenMillimetres;

constexpr platform::Colour kBlack = 0x000000;
constexpr platform::Colour kWhite = 0xFFFFFF;
constexpr platform::Colour kRed = 0x0000FF;
constexpr platform::Colour kGrey = 0xCFCFCF;

TEST(PrintedPage, PenWidthsAreHairlinesGrowingToHalfAMillimetre) {
  struct Case {
    int DrawWidth;
    double Millimetres;
  };
  const Case cases[] = {{0, 0.13}, {1, 0.13}, {2, 0.245}, {3, 0.36}, {4, 0.475}, {5, 0.5}, {10, 0.5}, {1000, 0.5}};
  for (const Case& c : cases) EXPECT_NEAR(PaperPenMillimetres(c.DrawWidth), c.Millimetres, 1e-9) << c.DrawWidth;
}

TEST(PrintedPage, AStyledPageDrawsAndMeasuresTextAtTheFloorInBlackAndWhite) {
  platform::RecordingSurface page(800, 600);
  page.SetFontSize(4);
  const double plainWidth = page.TextWidth(QStringLiteral("M 33"));
  platform::PageStyle style;
  style.MinimumFontSize = 6;
  style.Monochrome = true;
  platform::SetPageStyle(page, style);
  EXPECT_NEAR(page.TextWidth(QStringLiteral("M 33")), plainWidth * 6 / 4, 1e-9) << "measured as drawn";
  page.SetBackColor(kRed);
  page.Cls();
  page.SetFillStyle(platform::kFillSolid);
  page.SetFillColor(kGrey);
  page.SetForeColor(kRed);
  page.Circle(10, 10, 5, kRed);
  page.Line(0, 0, 10, 10);
  page.FilledBox(0, 0, 5, 5, kWhite);
  page.Print(QStringLiteral("M 33"));
  page.SetFontSize(10);
  page.Print(QStringLiteral("NGC 598"));
  const auto& p = page.Primitives();
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[0].Ink, kWhite) << "a clearing is paper white";
  for (std::size_t i = 1; i < p.size(); ++i) {
    EXPECT_TRUE(p[i].Ink == kBlack || p[i].Ink == kWhite) << i;
    EXPECT_EQ(p[i].State.FillColor, kBlack) << i;
    EXPECT_EQ(p[i].State.ForeColor, kBlack) << i;
  }
  EXPECT_EQ(p[3].Ink, kWhite) << "white stays white";
  EXPECT_EQ(p[4].State.Font.Size, 6) << "raised to the floor";
  EXPECT_EQ(p[5].State.Font.Size, 10) << "larger text as it is";
  EXPECT_EQ(page.Font().Size, 10) << "the surface keeps the size it was given";
  // The plain style again: colours and sizes pass.
  platform::SetPageStyle(page, {});
  page.SetFontSize(4);
  page.Line(0, 0, 1, 1, kRed);
  page.Print(QStringLiteral("M 33"));
  EXPECT_EQ(page.Primitives()[6].Ink, kRed);
  EXPECT_EQ(page.Primitives()[7].State.Font.Size, 4);
}

TEST(PrintedPage, TheClipIsKeptInDevicePixelsUntilTakenOffAndTheStyleEndsWithItsSurface) {
  platform::PageStyle style;
  {
    platform::RecordingSurface page(1000, 500);
    page.Scale(0, 10, 20, -10);  // 50 pixels a unit, y upward
    style.Monochrome = true;
    platform::SetPageStyle(page, style);
    platform::SetPageClip(page, 2, 8, 18, 2);
    page.Scale(0, 0, 1000, 500);  // a later scale keeps it
    EXPECT_EQ(platform::PageStyleOf(page).Clip, QRectF(100, 100, 800, 300));
    EXPECT_TRUE(platform::PageStyleOf(page).Monochrome);
    platform::ClearPageClip(page);
    EXPECT_TRUE(platform::PageStyleOf(page).Clip.isEmpty());
    EXPECT_TRUE(platform::PageStyleOf(page).Monochrome) << "the rest of the style stays";
  }
  // A surface made later (perhaps at the same address) starts plain.
  platform::RecordingSurface next(10, 10);
  EXPECT_TRUE(platform::PageStyleOf(next) == platform::PageStyle{});
}

// A picture drawn as a page (a print preview) paints in plain ink, as paper
// does: on white, a merged, XORed or masked colour shows as itself, where
// the raster operation would leave white, its complement or black. A figure
// kept from a drawing with raster operations is not set again on it.
TEST(PrintedPage, PlainInkPaintsEveryDrawModeAsTheCopyPenOnAPicture) {
  const platform::Colour ink = platform::PackColour(49, 0, 106);
  struct Case {
    const char* Name;
    int DrawMode;
    QRgb WithoutPlainInk;  // the raster operation on white
  };
  const Case cases[] = {
      {"merge", platform::kDrawModeMergePen, qRgb(255, 255, 255)},
      {"xor", platform::kDrawModeXorPen, qRgb(255 - 49, 255, 255 - 106)},
      {"mask not", platform::kDrawModeMaskNotPen, qRgb(255 - 49, 255, 255 - 106)},
  };
  for (const Case& c : cases) {
    for (const bool plainInk : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.Name << (plainInk ? ", plain ink" : ""));
      QImage picture(40, 30, QImage::Format_RGB32);
      picture.fill(Qt::white);
      {
        platform::PainterSurface surface(picture);
        platform::PageStyle style;
        style.PlainInk = plainInk;
        platform::SetPageStyle(surface, style);
        surface.SetDrawMode(c.DrawMode);
        surface.FilledBox(5, 5, 30, 20, ink);
        surface.Flush();
      }
      EXPECT_EQ(picture.pixel(15, 12), plainInk ? qRgb(49, 0, 106) : c.WithoutPlainInk);
    }
  }
  // The same figure drawn merged on a plain picture (and kept), on a
  // picture in plain ink (drawn again there, in its colour), and on a plain
  // picture once more (set again from what was kept).
  static double keySalt = 0.25;
  keySalt += 1;
  const platform::DrawingSurface::FigureKey key = {keySalt, -41.0};
  struct Drawing {
    bool PlainInk;
    int Repeated;
    QRgb Ring;
  };
  for (const Drawing& drawing : {Drawing{false, 0, qRgb(255, 255, 255)}, Drawing{true, 0, qRgb(49, 0, 106)},
                                 Drawing{false, 1, qRgb(255, 255, 255)}}) {
    SCOPED_TRACE(drawing.PlainInk ? "plain ink" : "merged");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    platform::PainterSurface surface(picture);
    platform::PageStyle style;
    style.PlainInk = drawing.PlainInk;
    platform::SetPageStyle(surface, style);
    surface.SetDrawMode(platform::kDrawModeMergePen);
    surface.SetDrawWidth(3);
    if (!surface.RepeatFigure(key)) {
      surface.BeginFigure(key);
      const QPointF square[] = {{30, 5}, {30, 25}, {10, 25}, {10, 5}};
      surface.PSet(10, 5, ink);
      surface.LinesTo(square, 4, ink);
      surface.EndFigure();
    }
    surface.Flush();
    EXPECT_EQ(surface.RepeatedFigures(), drawing.Repeated);
    EXPECT_EQ(picture.pixel(30, 15), drawing.Ring);
  }
}

// A 4 x 3 inch page without margins, drawn at 600 dpi and read back at 600
// dpi: lines of 1 and 10 screen pixels, a disc, and a box run across the
// clip's edge.
TEST(PrintedPage, PdfLinesHaveTheirPrintedWidthsDiscsAreVectorAndNothingCrossesTheClip) {
  if (!testsupport::PopplerPresent()) GTEST_SKIP() << "poppler-utils not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
  const QPageLayout layout(QPageSize(QSizeF(3, 4), QPageSize::Inch), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
  {
    platform::PainterSurface page(pdf, layout, 600);
    page.Scale(0, 30, 40, -30);  // 0.1 inch a unit, y upward
    page.SetDrawWidth(1);
    page.Line(2, 25, 38, 25, kBlack);
    page.SetDrawWidth(10);
    page.Line(2, 20, 38, 20, kBlack);
    page.SetDrawWidth(1);
    page.SetFillStyle(platform::kFillSolid);
    page.SetFillColor(kBlack);
    for (int i = 0; i < 200; ++i) page.Circle(2 + 0.15 * i, 12, 0.05, kWhite);
    platform::SetPageClip(page, 10, 10, 30, 2);
    page.FilledBox(5, 8, 35, 4, kBlack);
    platform::ClearPageClip(page);
    page.EndDoc();
    ASSERT_FALSE(page.Failed());
  }
  const QImage image = testsupport::RenderFirstPdfPage(pdf, dir.path(), 600);
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.size(), QSize(2400, 1800));
  // The ink across a line at x = 2 inches, in millimetres.
  auto inkAcross = [&](int fromY, int toY) {
    double ink = 0;
    for (int y = fromY; y < toY; ++y) ink += 1 - image.pixelColor(1200, y).lightnessF();
    return ink * 25.4 / 600;
  };
  EXPECT_NEAR(inkAcross(270, 330), 0.13, 0.05) << "a 1-pixel line is a hairline";
  EXPECT_NEAR(inkAcross(570, 630), 0.5, 0.05) << "a 10-pixel line is half a millimetre";
  // The box (y 1320 to 1560) is inked between x 1 and 3 inches only.
  EXPECT_LT(image.pixelColor(1200, 1440).lightness(), 60);
  EXPECT_GT(image.pixelColor(590, 1440).lightness(), 250) << "left of the clip";
  EXPECT_GT(image.pixelColor(1810, 1440).lightness(), 250) << "right of the clip";
  // Discs are figures, not pictures.
  const QString images =
      QString::fromUtf8(testsupport::RunPoppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}));
  EXPECT_EQ(images.trimmed().split(QLatin1Char('\n')).size(), 2) << images.toStdString();
}

}  // namespace printedpagetest
