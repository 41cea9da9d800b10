// Printing and PDF output, read back with poppler's pdfinfo and pdftoppm.
#include "platform/painter_surface.h"

#include "platform/printed_page.h"
#include "support/poppler.h"

#include <QByteArrayView>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

using platform::PainterSurface;

// Draws known figures on a PainterSurface whose target is a PDF file or a QPrinter, then checks
// the result from outside. A test closes the document with EndDoc and destroys the surface before
// it hands the file to a poppler tool, so the tool reads finished output. Page counts, extracted
// text and rendered pixels are then compared with positions worked out from the page size and
// scale. Tests that need poppler skip themselves when it is not installed, while the
// unwritable-path test asks only the surface and runs regardless.
constexpr platform::Colour kPaperBlack = 0x000000;
// The lowest byte holds red and the highest of the three holds blue, the reverse of the common
// RRGGBB order. The rendered pixels are checked through QColor, which takes red first, so the
// expected values further down look swapped beside these.
constexpr platform::Colour kPaperRed = 0x0000FF;
constexpr platform::Colour kPaperBlue = 0xFF0000;

// A 4 x 3 inch page without margins.
QPageLayout SmallPage() {
  // The size is given in portrait form, 3 wide by 4 high, and Landscape turns it, so the page is 4
  // inches wide. That makes 2400 x 1800 pixels at 600 dots per inch and 384 x 288 at 96.
  return QPageLayout(QPageSize(QSizeF(3, 4), QPageSize::Inch), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
}

// Runs a tool by its path (no shell); empty output on failure.
QByteArray RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // The wait comes first because the exit status and code mean something only once the process has
  // ended. It returns false if the program could not be started or is still running after 60
  // seconds, and both cases end in the empty result.
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    return {};
  }
  return process.readAllStandardOutput();
}

int PdfPages(const QString& pdfinfo, const QString& path) {
  const QString info = QString::fromUtf8(RunTool(pdfinfo, {path}));
  const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  // A failed run yields empty text and so no match. The -1 differs from every real page count, so
  // the caller's comparison fails instead of passing by chance.
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

struct Poppler {
  // findExecutable searches the PATH and returns an empty string when it finds nothing, which is
  // what Present() tests. The lookup runs each time a Poppler is constructed.
  QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  bool Present() const { return !pdfinfo.isEmpty() && !pdftoppm.isEmpty(); }
};

TEST(PaperSurface, ChartInPdfHasInkWhereExpectedOnOnePage) {
  const Poppler poppler;
  if (!poppler.Present()) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
  {
    // The inner scope destroys the surface before pdfinfo and pdftoppm open the file.
    PainterSurface surface(pdf, SmallPage(), 600);
    EXPECT_TRUE(surface.IsPaper());
    EXPECT_EQ(surface.PixelWidth(), 2400);
    EXPECT_EQ(surface.PixelHeight(), 1800);
    EXPECT_DOUBLE_EQ(surface.PixelRatio(), 600.0 / 96.0);
    // The chart plane, 40 x 30 units on 4 x 3 inches: 9.6 screen pixels a unit.
    surface.Scale(160, 15, 40, -30);
    surface.Cls();
    surface.FilledBox(170, 10, 175, 5, kPaperRed);  // pixels 96..144 x 48..96
    // Covers pixels 240..336 x 48..96. The red box drawn over it covers about 269..307 x 58..86,
    // so the sample at (258, 56) still sees blue and the one at (288, 72) sees the overlap.
    surface.FilledBox(185, 10, 195, 5, kPaperBlue);
    // Paper has no raster operations: the merge pen paints like the copy pen.
    surface.SetDrawMode(platform::kDrawModeMergePen);
    surface.FilledBox(188, 9, 192, 6, kPaperRed);
    surface.SetDrawMode(platform::kDrawModeCopyPen);
    // A hatch keeps its screen spacing on paper (pixels 153..211 x 48..96).
    surface.SetFillStyle(7);
    surface.SetFillColor(kPaperBlue);
    surface.Box(176, 10, 182, 5, kPaperBlue);
    // Without this the circle below would be hatched too, and the check for white paper at its
    // centre would depend on where the hatch lines fall.
    surface.SetFillStyle(platform::kFillTransparent);
    // A pen of 5 screen pixels prints half a millimetre wide (1.9 pixels).
    surface.SetDrawWidth(5);
    surface.Circle(190, -5, 3, kPaperBlack);  // centre pixel (288, 192), radius 28.8
    surface.SetFontSize(14);
    surface.SetCurrentX(162);
    surface.SetCurrentY(-10);  // pixel y 240
    surface.Print(QStringLiteral("HHHH"));
    surface.EndDoc();
    EXPECT_FALSE(surface.Failed());
  }
  EXPECT_EQ(PdfPages(poppler.pdfinfo, pdf), 1);

  const QString stem = dir.filePath(QStringLiteral("page"));
  // At 96 dots per inch one image pixel is one screen pixel, so the positions worked out above can
  // be used directly. With -singlefile the output is named stem.png without a page number. The
  // tool's result is not looked at here, because a failed run shows up as a null image below.
  RunTool(poppler.pdftoppm, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                         QStringLiteral("-singlefile"), pdf, stem});
  const QImage page(stem + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull());
  ASSERT_EQ(page.size(), QSize(384, 288));
  const auto isColour = [&](int x, int y, int red, int green, int blue) {
    const QColor c = page.pixelColor(x, y);
    // The tolerance of 40 per channel allows for small shifts from rendering, yet keeps the pure
    // colours used here well apart, since they differ by 255 in at least one channel.
    return std::abs(c.red() - red) < 40 && std::abs(c.green() - green) < 40 && std::abs(c.blue() - blue) < 40;
  };
  EXPECT_TRUE(isColour(120, 72, 255, 0, 0)) << "red box";
  EXPECT_TRUE(isColour(92, 72, 255, 255, 255)) << "left of the red box";
  EXPECT_TRUE(isColour(148, 72, 255, 255, 255)) << "right of the red box";
  EXPECT_TRUE(isColour(258, 56, 0, 0, 255)) << "blue box";
  EXPECT_TRUE(isColour(288, 72, 255, 0, 0)) << "merge pen on paper paints red, not magenta";
  EXPECT_TRUE(isColour(288, 192, 255, 255, 255)) << "inside the circle";
  int hatchBlue = 0;
  int hatchWhite = 0;
  // The sampled area, x 160..204 and y 55..89, lies inside the box at 153..211 x 48..96, so its
  // blue outline is not counted as hatching. Of the 45 * 35 = 1575 pixels, more than 196 must be
  // blue and more than 525 white; blended edge pixels may count as neither.
  for (int y = 55; y < 90; ++y) {
    for (int x = 160; x < 205; ++x) {
      hatchBlue += isColour(x, y, 0, 0, 255);
      hatchWhite += isColour(x, y, 255, 255, 255);
    }
  }
  EXPECT_GT(hatchBlue, 45 * 35 / 8) << "hatch lines in the fill colour";
  EXPECT_GT(hatchWhite, 45 * 35 / 3) << "paper between the hatch lines, not a dense tint";
  bool ring = false;
  // The outline is centred at 288 + 28.8 = 316.8 and about 1.9 pixels wide, so it spans roughly
  // 315.9 to 317.7. Any one black pixel in 314..320 is enough, which leaves room for rounding.
  for (int x = 314; x <= 320; ++x) ring = ring || isColour(x, 192, 0, 0, 0);
  EXPECT_TRUE(ring) << "circle outline 28.8 pixels right of its centre";
  int text = 0;
  // The text starts at x (162 - 160) * 9.6 = 19.2 and y 240, which gives the left and top edges of
  // this area. The count below stops at row 238, so row 239 is left out of both and a blended edge
  // there does no harm.
  for (int y = 240; y < 262; ++y) {
    for (int x = 19; x < 100; ++x) text += page.pixelColor(x, y).lightness() < 128;
  }
  EXPECT_GT(text, 40) << "text below and right of its current point";
  int above = 0;
  for (int y = 220; y < 239; ++y) {
    for (int x = 19; x < 100; ++x) above += page.pixelColor(x, y).lightness() < 128;
  }
  EXPECT_EQ(above, 0) << "nothing above the current point";
}

// Each case runs a list of steps on a fresh file and compares the page count. NewPage alone must
// not produce a page: after a drawing, two NewPage calls and another drawing the count is 2, not
// 3. A white Cls on a page not yet started does not count as drawing either.
TEST(PaperSurface, PagesStartLazilySoNoDocumentEndsWithABlankPage) {
  const Poppler poppler;
  if (!poppler.Present()) GTEST_SKIP() << "poppler-utils (pdfinfo) not installed";
  struct Case {
    const char* name;
    std::function<void(PainterSurface&)> steps;
    int pages;  // 0: no document at all
  };
  const auto draw = [](PainterSurface& s) { s.Line(10, 10, 200, 200); };
  const std::vector<Case> cases = {
      {"one page", [&](PainterSurface& s) { draw(s); s.EndDoc(); }, 1},
      {"new page then end", [&](PainterSurface& s) { draw(s); s.NewPage(); s.EndDoc(); }, 1},
      {"two pages, repeated new page", [&](PainterSurface& s) { draw(s); s.NewPage(); s.NewPage(); draw(s); s.EndDoc(); }, 2},
      {"white clear on a pending page", [&](PainterSurface& s) { draw(s); s.NewPage(); s.Cls(); s.EndDoc(); }, 1},
      {"nothing drawn", [](PainterSurface& s) { s.NewPage(); s.Cls(); s.EndDoc(); }, 0},
  };
  // The same cases run through both constructors, the one that takes a file path and the one that
  // takes a QPrinter, since both must follow the same page rules.
  for (const bool printer : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(printer ? "printer: " : "pdf writer: ") + c.name);
      QTemporaryDir dir;
      ASSERT_TRUE(dir.isValid());
      const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
      std::unique_ptr<QPrinter> device;
      // Declared after the device so that it is destroyed first, as it is constructed on that
      // printer.
      std::unique_ptr<PainterSurface> surface;
      if (printer) {
        device = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The format, file name and page layout are set before the surface is constructed on the
        // printer, so the surface meets a device that is already fully set up.
        device->setOutputFormat(QPrinter::PdfFormat);
        device->setOutputFileName(pdf);
        device->setPageLayout(SmallPage());
        surface = std::make_unique<PainterSurface>(*device);
        EXPECT_DOUBLE_EQ(surface->PixelRatio(), device->resolution() / 96.0);
      } else {
        surface = std::make_unique<PainterSurface>(pdf, SmallPage(), 300);
      }
      c.steps(*surface);
      EXPECT_FALSE(surface->Failed());
      // Destroys the surface before the file is examined, so nothing is still being written when
      // pdfinfo counts the pages or the file's absence is checked.
      surface.reset();
      if (c.pages == 0) {
        EXPECT_FALSE(QFile::exists(pdf));
      } else {
        EXPECT_EQ(PdfPages(poppler.pdfinfo, pdf), c.pages);
      }
    }
  }
}

TEST(PaperSurface, OutlineFaceBecomesAPathWhileOtherTextStaysText) {
  const Poppler poppler;
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (!poppler.Present() || pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("faces.pdf"));
  {
    PainterSurface surface(pdf, SmallPage(), 600);
    // One unit is now one screen pixel, 6.25 device pixels at 600 dots per inch. The print
    // positions below therefore match the pixel positions in the 96 dots per inch image.
    surface.Scale(0, 0, 384, 288);  // screen pixels of the page
    surface.SetFontSize(30);
    surface.SetFontName(QStringLiteral("Swis721 BdOul BT"));
    surface.SetCurrentX(20);
    surface.SetCurrentY(20);
    surface.Print(QStringLiteral("OUTLINED"));
    surface.SetFontName(QStringLiteral("Swis721 BT"));
    surface.SetFontBold(true);
    surface.SetCurrentX(20);
    surface.SetCurrentY(150);
    surface.Print(QStringLiteral("Searchable"));
    surface.EndDoc();
    ASSERT_FALSE(surface.Failed());
  }
  // The "-" sends the extracted text to standard output, which RunTool returns. If the tool fails
  // the text is empty, and the check for "Searchable" catches that; the check for "OUTLINED" alone
  // would pass on empty text.
  const QString text = QString::fromUtf8(RunTool(pdftotext, {pdf, QStringLiteral("-")}));
  EXPECT_TRUE(text.contains(QStringLiteral("Searchable"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("OUTLINED"))) << text.toStdString();

  const QString stem = dir.filePath(QStringLiteral("page"));
  RunTool(poppler.pdftoppm, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                             QStringLiteral("-singlefile"), pdf, stem});
  const QImage page(stem + QStringLiteral(".png"));
  ASSERT_EQ(page.size(), QSize(384, 288));
  // Ink of the outlined letters below and right of their point; the letters
  // of the bold face are filled, the outlined ones mostly paper inside.
  const auto darkShare = [&](const QRect& area) {
    int dark = 0;
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        const int lightness = page.pixelColor(x, y).lightness();
        ink += lightness < 250;
        dark += lightness < 128;
      }
    }
    return std::pair<int, int>(dark, ink);
  };
  // Both areas are 300 x 45 pixels and start at the print position of their line, so the counts
  // can be compared directly. The blank band checked at the end covers rows 90..129, between the
  // two.
  const auto [outlineDark, outlineInk] = darkShare(QRect(20, 20, 300, 45));
  const auto [boldDark, boldInk] = darkShare(QRect(20, 150, 300, 45));
  EXPECT_GT(outlineInk, 300) << "the outlined text leaves ink";
  EXPECT_GT(boldInk, 300);
  EXPECT_LT(outlineDark * 2, boldDark) << "outlined letters are hollow";
  EXPECT_EQ(darkShare(QRect(20, 90, 300, 40)).second, 0) << "nothing between the two lines";
}

// The contents of a PDF file's compressed streams, inflated and joined.
QByteArray InflatedStreams(const QString& pdf) {
  QFile file(pdf);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = file.readAll();
  QByteArray contents;
  for (qsizetype at = data.indexOf("stream"); at >= 0; at = data.indexOf("stream", at)) {
    // The search also hits the tail of "endstream", which opens no data. Such a hit is recognised
    // by the three letters before it and stepped over.
    if (at >= 3 && QByteArrayView(data).sliced(at - 3, 3) == "end") {
      at += 6;
      continue;
    }
    qsizetype start = at + 6;
    // The line end after the keyword, CR LF or LF, is not part of the data. Left in, it would
    // stand before the zlib header and the stream would not inflate.
    if (start < data.size() && data[start] == '\r') ++start;
    if (start < data.size() && data[start] == '\n') ++start;
    const qsizetype end = data.indexOf("endstream", start);
    if (end < 0) break;
    // qUncompress takes zlib data after the expected size (big-endian); it
    // grows its buffer when the size is too small.
    QByteArray packed(4, '\0');
    packed[1] = '\x01';  // 64 KiB
    packed += data.mid(start, end - start);
    // A stream that is not zlib data inflates to an empty array and so adds nothing to the result.
    contents += qUncompress(packed);
    at = end + 9;
  }
  return contents;
}

// How many times a page's contents set the stroking colour (each pen of a
// figure painted sets it once).
int PenSettings(const QByteArray& contents) { return static_cast<int>(contents.count("SCN\n")); }

// Giving the same number as first and last page renders just that page. The stem may be used again
// for the next page, because QImage has read the file into memory by the time this returns.
QImage RenderPage(const QString& pdf, const QString& stem, int page, int dotsPerInch) {
  testsupport::RunPoppler(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                           QStringLiteral("-l"), QString::number(page), pdf, stem});
  return QImage(stem + QStringLiteral(".png"));
}

// Round dots on paper (star discs with their white rims, wide points) are
// painted together, one stroke for the dots of each pen, yet the page looks
// exactly as when every dot is painted in its turn: dots that overlap keep
// their order, and the dots drawn before a change of clip or a new page are
// painted under the clip and on the page they were drawn on.
TEST(PaperSurface, RoundDotsOfOnePenArePaintedTogetherAndThePageLooksTheSame) {
  if (!testsupport::PopplerPresent()) GTEST_SKIP() << "poppler-utils not installed";
  // Draws on a surface; one by one, a refresh after every figure paints what
  // waits before the next figure is drawn.
  struct Pen {
    PainterSurface& Surface;
    bool OneByOne;
    void Drawn() const {
      if (OneByOne) Surface.Refresh();
    }
  };
  // A crowd of star discs in three sizes, many touching and covering each
  // other, on a page of 2400 x 1800 pixels.
  const auto starField = [](const Pen& pen, int count, std::uint32_t seed) {
    PainterSurface& s = pen.Surface;
    s.SetFillStyle(platform::kFillSolid);
    s.SetFillColor(kPaperBlack);
    s.SetDrawWidth(3);
    for (int i = 0; i < count; ++i) {
      // The unsigned arithmetic wraps at 32 bits, and the seed is passed by value, so a given seed
      // yields the same dots on every run. The comparison relies on this: both PDFs of a case must
      // hold identical figures in identical order.
      seed = seed * 1664525u + 1013904223u;
      // Centres fall in x 300..2099 and y 300..1499, and the radius is 12, 22 or 32, so every disc
      // lies wholly on the page.
      s.Circle(300 + (seed >> 8) % 1800, 300 + (seed >> 4) % 1200, 12.0 + 10.0 * (seed % 3), 0xFFFFFF);
      pen.Drawn();
    }
    s.SetFillStyle(platform::kFillTransparent);
  };
  const auto points = [](const Pen& pen, int count, std::uint32_t seed) {
    PainterSurface& s = pen.Surface;
    for (int i = 0; i < count; ++i) {
      seed = seed * 22695477u + 1u;
      // The multiplier and the increment are both odd, so the lowest bit of the seed flips at each
      // step and the width alternates between 4 and 12. From seed 5 the first point has width 4.
      // Neighbouring points thus never share a pen.
      s.SetDrawWidth(4 + static_cast<int>(seed % 2) * 8);
      s.PSet(300 + (seed >> 8) % 1800, 300 + (seed >> 4) % 1200, seed % 5 == 0 ? kPaperRed : kPaperBlue);
      pen.Drawn();
    }
  };
  struct Case {
    const char* name;
    std::function<void(const Pen&)> draw;
    int pages;
    int dots;  // each disc is a rim and a fill
  };
  const std::vector<Case> cases = {
      {"crowded star discs", [&](const Pen& p) { starField(p, 300, 7); }, 1, 600},
      {"discs, then wide points over them",
       [&](const Pen& p) {
         starField(p, 150, 11);
         points(p, 150, 5);
       },
       1, 450},
      {"a clip set between the dots",
       [&](const Pen& p) {
         starField(p, 100, 3);
         platform::SetPageClip(p.Surface, 900, 600, 1500, 1200);
         starField(p, 100, 4);
         platform::ClearPageClip(p.Surface);
         points(p, 60, 9);
       },
       1, 460},
      {"a new page between the dots",
       [&](const Pen& p) {
         starField(p, 120, 21);
         p.Surface.NewPage();
         starField(p, 120, 22);
       },
       2, 480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Returns the path only after the local surface has been destroyed, so the callers read a
    // closed file.
    const auto print = [&](const QString& name, bool oneByOne) {
      const QString pdf = dir.filePath(name);
      PainterSurface surface(pdf, SmallPage(), 600);
      c.draw(Pen{surface, oneByOne});
      surface.EndDoc();
      EXPECT_FALSE(surface.Failed());
      return pdf;
    };
    const QString together = print(QStringLiteral("together.pdf"), false);
    const QString oneByOne = print(QStringLiteral("one-by-one.pdf"), true);
    EXPECT_EQ(testsupport::ReadPdfInfo(together).Pages, c.pages);
    const int penTogether = PenSettings(InflatedStreams(together));
    const int penOneByOne = PenSettings(InflatedStreams(oneByOne));
    // For 600 dots at least 300 pen settings are required here. If there were exactly 300, the
    // grouped version would have to manage with fewer than 75. The first check also keeps the
    // second meaningful, as it proves that the separate version really did set pens often.
    EXPECT_GE(penOneByOne * 2, c.dots) << "one by one, a dot sets its pen unless the last dot had it";
    EXPECT_LT(penTogether * 4, penOneByOne) << "together, the dots of a pen share it";
    for (int page = 1; page <= c.pages; ++page) {
      const QImage a = RenderPage(together, dir.filePath(QStringLiteral("together")), page, 150);
      const QImage b = RenderPage(oneByOne, dir.filePath(QStringLiteral("one-by-one")), page, 150);
      ASSERT_FALSE(a.isNull());
      ASSERT_EQ(a.size(), b.size());
      int inked = 0;
      int differing = 0;
      for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
          // No tolerance is allowed: at 150 dots per inch each of the 600 x 450 pixels must match
          // exactly. Counting the inked pixels as well keeps two blank pages from passing as
          // equal.
          inked += a.pixel(x, y) != qRgb(255, 255, 255);
          differing += a.pixel(x, y) != b.pixel(x, y);
        }
      }
      EXPECT_GT(inked, 5000) << "page " << page;
      EXPECT_EQ(differing, 0) << "page " << page;
    }
  }
}

// The folders in the path are not created inside the fresh temporary directory, so the file cannot
// be opened. Drawing and EndDoc are still called, which checks that a failed surface accepts them
// and that the failure can still be read afterwards.
TEST(PaperSurface, UnwritablePdfIsReportedAsFailed) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  PainterSurface surface(dir.filePath(QStringLiteral("missing/folder/out.pdf")), SmallPage());
  surface.Line(0, 0, 100, 100);
  surface.Circle(50, 50, 10);
  surface.EndDoc();
  EXPECT_TRUE(surface.Failed());
}

}  // namespace
