#include "platform/painter_surface.h"

#include <QColor>
#include <QFontDatabase>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QRect>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

namespace {

using platform::Colour;
using platform::PainterSurface;

constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kGreen = 0x00FF00;
constexpr Colour kBlue = 0xFF0000;
constexpr double kNoAngle = std::numeric_limits<double>::quiet_NaN();

// The chart plane: centre (180, 0), y upward, width x height units over the
// whole surface.
void ChartScale(platform::DrawingSurface& surface, double width, double height) {
  surface.Scale(180 - width / 2, height / 2, width, -height);
}

Colour PixelColour(const QImage& image, int x, int y) {
  const QRgb rgb = image.pixel(x, y);
  return platform::PackColour(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// The smallest rectangle holding every pixel that is not the background.
QRect InkBounds(const QImage& image, Colour background) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (PixelColour(image, x, y) != background) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// A background of many colours, which both the copy and the merge pen
// change where they paint.
QImage PatternedImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x ^ y) % 256));
  }
  return image;
}

// The pixels whose colours differ between two images of one size (of any
// formats).
int DifferingPixels(const QImage& a, const QImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
  }
  return differing;
}

QString Describe(const QRect& r) {
  return QStringLiteral("(%1,%2)-(%3,%4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

TEST(PainterSurface, ChartScalePutsPointsAndLinesOnTheirPixels) {
  // 400 x 300 pixels for 40 x 30 units: 10 pixels a unit, (180, 0) at pixel (200, 150).
  struct Case {
    const char* name;
    std::function<void(PainterSurface&)> draw;
    QRect ink;
  };
  const std::vector<Case> cases = {
      {"point at the centre", [](PainterSurface& s) { s.PSet(180, 0); }, QRect(200, 150, 1, 1)},
      {"point rounded to the nearest pixel", [](PainterSurface& s) { s.PSet(181.26, 0.74); }, QRect(213, 143, 1, 1)},
      {"point 3 pixels wide",
       [](PainterSurface& s) {
         s.SetDrawWidth(3);
         s.PSet(180, 0);
       },
       QRect(199, 149, 3, 3)},
      {"point 2 pixels wide",
       [](PainterSurface& s) {
         s.SetDrawWidth(2);
         s.PSet(180, 0);
       },
       QRect(199, 149, 2, 2)},
      {"point 5 pixels wide",
       [](PainterSurface& s) {
         s.SetDrawWidth(5);
         s.PSet(180, 0);
       },
       QRect(198, 148, 5, 5)},
      {"horizontal line covers both ends", [](PainterSurface& s) { s.Line(175, 5, 185, 5); }, QRect(150, 100, 101, 1)},
      {"line continued from the current point",
       [](PainterSurface& s) {
         s.Line(175, 5, 185, 5);
         s.LineTo(185, -5);
       },
       QRect(150, 100, 101, 101)},
      {"line 3 pixels wide is centred", [](PainterSurface& s) {
         s.SetDrawWidth(3);
         s.Line(175, 0, 185, 0);
       },
       QRect(149, 149, 103, 3)},
      {"line far outside is clipped, not lost",
       [](PainterSurface& s) { s.Line(180, -1e9, 180, 1e9); },
       QRect(200, 0, 1, 300)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PainterSurface surface(400, 300);
    ChartScale(surface, 40, 30);
    c.draw(surface);
    surface.Flush();
    const QRect ink = InkBounds(surface.Image(), kWhite);
    EXPECT_EQ(ink, c.ink) << Describe(ink).toStdString();
  }
}

TEST(PainterSurface, PrintPutsTheTopLeftOfTheTextAtTheCurrentPoint) {
  ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")));
  EXPECT_EQ(platform::MapFontFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(platform::MapFontFamily(QStringLiteral("Arial Narrow")), QStringLiteral("Liberation Sans Narrow"));
  EXPECT_TRUE(QFontDatabase::hasFamily(platform::MapFontFamily(QStringLiteral("No Such Face 8127"))));

  PainterSurface surface(400, 300);
  ChartScale(surface, 40, 30);
  surface.SetFontName(QStringLiteral("Arial"));
  surface.SetFontSize(12);
  const double width = surface.TextWidth(QStringLiteral("HH"));
  const double height = surface.TextHeight(QStringLiteral("HH"));
  EXPECT_GT(width, 0);
  EXPECT_LT(height, 0) << "text heights are negative on a y-up scale";
  // 12 pt is 16 pixels: a line is somewhat taller than the em.
  EXPECT_GT(-height * 10, 16);
  EXPECT_LT(-height * 10, 22);

  surface.SetCurrentX(175);  // pixel x 150
  surface.SetCurrentY(10);   // pixel y 50
  surface.Print(QStringLiteral("HH"));
  surface.Flush();
  const QRect ink = InkBounds(surface.Image(), kWhite);
  const double widthPixels = width * 10;
  const double heightPixels = -height * 10;
  SCOPED_TRACE(Describe(ink).toStdString());
  EXPECT_GE(ink.left(), 150);
  EXPECT_LE(ink.left(), 153);  // the side bearing of H
  EXPECT_LE(ink.right(), 150 + widthPixels);
  EXPECT_GE(ink.top(), 50);
  EXPECT_LE(ink.top(), 50 + 0.35 * heightPixels);  // the cap height sits below the line's top
  EXPECT_LE(ink.bottom(), 50 + heightPixels);
  // A new line starts at the left of the scale, one text height lower.
  EXPECT_DOUBLE_EQ(surface.CurrentX(), 160);
  EXPECT_DOUBLE_EQ(surface.CurrentY(), 10 + height);
  surface.Print(QStringLiteral("H"), false);
  EXPECT_DOUBLE_EQ(surface.CurrentX(), 160 + surface.TextWidth(QStringLiteral("H")));
}

TEST(PainterSurface, DisplayFaceStylesFromTheirNames) {
  struct Case {
    const char* name;
    bool bold;
    bool outline;
  };
  const Case cases[] = {
      {"Swis721 BdOul BT", true, true}, {"Swis721 BT", false, false}, {"swis721 bdoul bt", true, true},
      {"Arial", false, false},          {"Arial Narrow", false, false}, {"Symbol", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::FaceStyle style = platform::DisplayFaceStyle(QString::fromLatin1(c.name));
    EXPECT_EQ(style.Bold, c.bold);
    EXPECT_EQ(style.Outline, c.outline);
  }
}

// The pixels of an image that are not the background.
int InkCount(const QImage& image, Colour background) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += PixelColour(image, x, y) != background;
  }
  return count;
}

TEST(PainterSurface, OutlineFaceStrokesTheLettersOfTheBoldSans) {
  // The same text in the bold sans filled and in the outline face: the
  // outline covers the same place, as a thin line round letters left hollow.
  const auto draw = [](const QString& face, bool bold) {
    auto surface = std::make_unique<PainterSurface>(300, 120);
    surface->SetFontName(face);
    surface->SetFontBold(bold);
    surface->SetFontSize(48);
    surface->SetCurrentX(10);
    surface->SetCurrentY(10);
    surface->SetForeColor(kBlue);
    surface->Print(QStringLiteral("HOM"));
    surface->Flush();
    return surface;
  };
  const auto filled = draw(QStringLiteral("Arial"), true);
  const auto outline = draw(QStringLiteral("Swis721 BdOul BT"), false);
  const auto plain = draw(QStringLiteral("Swis721 BT"), false);
  const auto boldPlain = draw(QStringLiteral("Swis721 BT"), true);
  // The outline face measures as the bold sans ("s" and "t" are wider in
  // bold; "H", "O" and "M" are not).
  const QString wider = QStringLiteral("stats");
  EXPECT_DOUBLE_EQ(outline->TextWidth(wider), filled->TextWidth(wider));
  EXPECT_LT(plain->TextWidth(wider), filled->TextWidth(wider));
  EXPECT_DOUBLE_EQ(boldPlain->TextWidth(wider), filled->TextWidth(wider));
  const QRect filledInk = InkBounds(filled->Image(), kWhite);
  const QRect outlineInk = InkBounds(outline->Image(), kWhite);
  SCOPED_TRACE(Describe(filledInk).toStdString() + " " + Describe(outlineInk).toStdString());
  EXPECT_LE((filledInk.topLeft() - outlineInk.topLeft()).manhattanLength(), 4);
  EXPECT_LE((filledInk.bottomRight() - outlineInk.bottomRight()).manhattanLength(), 4);
  const int filledCount = InkCount(filled->Image(), kWhite);
  const int outlineCount = InkCount(outline->Image(), kWhite);
  EXPECT_GT(outlineCount, filledCount / 10);
  EXPECT_LT(outlineCount, filledCount * 2 / 3);
  // Inside the stem of the H: ink when filled, paper when outlined.
  const int stemX = filledInk.left() + 4;
  const int stemY = (filledInk.top() + filledInk.bottom()) / 2 - 10;
  EXPECT_EQ(PixelColour(filled->Image(), stemX, stemY), kBlue);
  EXPECT_EQ(PixelColour(outline->Image(), stemX, stemY), kWhite);
  // The outline is drawn in the ink colour.
  bool blue = false;
  for (int x = outlineInk.left(); x <= outlineInk.left() + 2; ++x) blue = blue || PixelColour(outline->Image(), x, stemY) == kBlue;
  EXPECT_TRUE(blue);
}

TEST(PainterSurface, SymbolFontPrintsGreekLettersInTheChartFont) {
  // The key letters of the 24 lower-case Greek letters, in alphabet order.
  EXPECT_EQ(platform::SymbolToGreek(QStringLiteral("abgdezhqiklmnxoprstufcyw")),
            QStringLiteral("αβγδεζηθικλμνξοπρστυφχψω"));
  EXPECT_EQ(platform::SymbolToGreek(QStringLiteral("W 1, ORI")), QStringLiteral("Ω 1, ΟΡΙ"));

  PainterSurface symbol(120, 60);
  symbol.SetFontName(QStringLiteral("Arial"));
  symbol.SetFontSize(14);
  symbol.SetFontName(QStringLiteral("Symbol"));
  symbol.SetCurrentX(10);
  symbol.SetCurrentY(10);
  symbol.Print(QStringLiteral("ab"));
  symbol.Flush();

  PainterSurface greek(120, 60);
  greek.SetFontName(QStringLiteral("Arial"));
  greek.SetFontSize(14);
  greek.SetCurrentX(10);
  greek.SetCurrentY(10);
  greek.Print(QStringLiteral("αβ"));
  greek.Flush();

  EXPECT_TRUE(InkBounds(symbol.Image(), kWhite).isValid());
  EXPECT_EQ(symbol.Image(), greek.Image());
  symbol.SetFontName(QStringLiteral("Symbol"));
  EXPECT_DOUBLE_EQ(symbol.TextWidth(QStringLiteral("ab")), greek.TextWidth(QStringLiteral("αβ")));
}

TEST(PainterSurface, CirclesAndArcsHaveTheExpectedBoundingBoxOfInk) {
  constexpr double kPi = std::numbers::pi;
  struct Case {
    const char* name;
    double unitsHigh;  // the scale is 40 units wide and this high on 400 x 300 pixels
    double radius, start, end, aspect;
    QRect ink;
  };
  const std::vector<Case> cases = {
      // 10 pixels a unit both ways: radius 5 is 50 pixels across, 35 up and down.
      {"aspect 0.7", 30, 5, kNoAngle, kNoAngle, 0.7, QRect(QPoint(150, 115), QPoint(250, 185))},
      {"round", 30, 5, kNoAngle, kNoAngle, 1.0, QRect(QPoint(150, 100), QPoint(250, 200))},
      // 5 pixels a vertical unit: still round in pixels, the radius in horizontal units.
      {"round on an uneven scale", 60, 5, kNoAngle, kNoAngle, 1.0, QRect(QPoint(150, 100), QPoint(250, 200))},
      // Aspect above 1: the radius is in vertical units (10 x 5 = 50 pixels up and down).
      {"aspect 2 on an uneven scale", 60, 10, kNoAngle, kNoAngle, 2.0, QRect(QPoint(175, 100), QPoint(225, 200))},
      {"upper half", 30, 5, 0, kPi, 1.0, QRect(QPoint(150, 100), QPoint(250, 150))},
      {"right half, through 0", 30, 5, 1.5 * kPi, 0.5 * kPi, 1.0, QRect(QPoint(200, 100), QPoint(250, 200))},
      {"upper-left pie", 30, 5, -0.5 * kPi, -kPi, 1.0, QRect(QPoint(150, 100), QPoint(200, 150))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PainterSurface surface(400, 300);
    ChartScale(surface, 40, c.unitsHigh);
    surface.Circle(180, 0, c.radius, kBlack, c.start, c.end, c.aspect);
    surface.Flush();
    const QRect ink = InkBounds(surface.Image(), kWhite);
    SCOPED_TRACE(Describe(ink).toStdString());
    EXPECT_NEAR(ink.left(), c.ink.left(), 1);
    EXPECT_NEAR(ink.right(), c.ink.right(), 1);
    EXPECT_NEAR(ink.top(), c.ink.top(), 1);
    EXPECT_NEAR(ink.bottom(), c.ink.bottom(), 1);
  }
}

TEST(PainterSurface, CircleAndPieAreFilledWithTheFillColour) {
  PainterSurface surface(400, 300);
  ChartScale(surface, 40, 30);
  surface.SetFillStyle(platform::kFillSolid);
  surface.SetFillColor(kBlue);
  surface.Circle(170, 0, 3, kRed);                              // centre pixel (100, 150)
  surface.Circle(190, 0, 3, kRed, -0.5 * std::numbers::pi, -std::numbers::pi);  // upper-left quarter of (300, 150)
  surface.Circle(185, 10, 3, kRed, 0, std::numbers::pi);        // an open arc takes no fill
  surface.Flush();
  const QImage& image = surface.Image();
  EXPECT_EQ(PixelColour(image, 100, 150), kBlue);
  EXPECT_EQ(PixelColour(image, 130, 150), kRed);
  EXPECT_EQ(PixelColour(image, 290, 140), kBlue);
  EXPECT_EQ(PixelColour(image, 310, 140), kWhite);
  EXPECT_EQ(PixelColour(image, 290, 160), kWhite);
  EXPECT_EQ(PixelColour(image, 250, 45), kWhite);
}

TEST(PainterSurface, DrawModesCombineThePenWithTheImage) {
  struct Case {
    const char* name;
    Colour background, pen;
    int mode;
    Colour expected;
  };
  const std::vector<Case> cases = {
      {"copy", 0x336699, kRed, platform::kDrawModeCopyPen, kRed},
      {"merge red and green", kRed, kGreen, platform::kDrawModeMergePen, 0x00FFFF},
      {"merge bits", 0x102030, 0x010203, platform::kDrawModeMergePen, 0x112233},
      {"mask-not-pen on white", kWhite, kRed, platform::kDrawModeMaskNotPen, 0xFFFF00},
      {"mask-not-pen bits", 0x0F0F0F, 0x030306, platform::kDrawModeMaskNotPen, 0x0C0C09},
      {"xor", 0x00FFFF, 0x000F0F, platform::kDrawModeXorPen, 0x00F0F0},
      {"xor with itself", kWhite, kWhite, platform::kDrawModeXorPen, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PainterSurface surface(100, 100);  // pixel scale
    surface.SetBackColor(c.background);
    surface.Cls();
    surface.SetDrawMode(c.mode);
    surface.PSet(10, 10, c.pen);
    surface.Line(20, 10, 40, 10, c.pen);
    surface.FilledBox(50, 50, 60, 60, c.pen);
    surface.SetFillStyle(platform::kFillSolid);
    surface.SetFillColor(c.pen);
    surface.SetDrawStyle(platform::kDrawStyleTransparent);
    surface.Box(70, 70, 80, 80);
    surface.Flush();
    const QImage& image = surface.Image();
    EXPECT_EQ(PixelColour(image, 10, 10), c.expected) << "point";
    EXPECT_EQ(PixelColour(image, 30, 10), c.expected) << "line";
    EXPECT_EQ(PixelColour(image, 55, 55), c.expected) << "filled box";
    EXPECT_EQ(PixelColour(image, 75, 75), c.expected) << "fill of a box";
    EXPECT_EQ(PixelColour(image, 90, 90), c.background) << "untouched";
  }

  // XOR twice gives the picture back; Cls ignores the draw mode.
  PainterSurface surface(100, 100);
  surface.SetBackColor(0x405060);
  surface.Cls();
  surface.SetDrawMode(platform::kDrawModeXorPen);
  surface.Line(5, 5, 90, 60, 0x00FFFF);
  surface.Line(5, 5, 90, 60, 0x00FFFF);
  surface.Flush();
  EXPECT_FALSE(InkBounds(surface.Image(), 0x405060).isValid());
  surface.SetBackColor(0x123456);
  surface.Cls();
  surface.Flush();
  EXPECT_FALSE(InkBounds(surface.Image(), 0x123456).isValid());
}

TEST(PainterSurface, BoxesTakeTheFillColourAndFilledBoxesTheLineColour) {
  struct Probe {
    int x, y;
    Colour colour;
  };
  struct Case {
    const char* name;
    std::function<void(PainterSurface&)> draw;
    std::vector<Probe> probes;
  };
  const std::vector<Case> cases = {
      {"B with solid fill",
       [](PainterSurface& s) {
         s.SetFillStyle(platform::kFillSolid);
         s.SetFillColor(kBlue);
         s.Box(50, 50, 150, 150, kRed);
       },
       {{100, 100, kBlue}, {50, 100, kRed}, {150, 150, kRed}, {151, 151, kWhite}, {49, 50, kWhite}}},
      {"B transparent",
       [](PainterSurface& s) {
         s.SetFillColor(kBlue);
         s.Box(50, 50, 150, 150, kRed);
       },
       {{100, 100, kWhite}, {100, 50, kRed}, {150, 100, kRed}}},
      {"B corners in any order",
       [](PainterSurface& s) { s.Box(150, 150, 50, 50, kRed); },
       {{50, 50, kRed}, {150, 150, kRed}, {100, 100, kWhite}}},
      {"BF ignores the fill style and colour",
       [](PainterSurface& s) {
         s.SetFillStyle(platform::kFillTransparent);
         s.SetFillColor(kBlue);
         s.FilledBox(50, 50, 150, 150, kRed);
       },
       {{100, 100, kRed}, {50, 50, kRed}, {150, 150, kRed}, {151, 150, kWhite}, {150, 151, kWhite}}},
      {"B with a transparent outline",
       [](PainterSurface& s) {
         s.SetDrawStyle(platform::kDrawStyleTransparent);
         s.SetFillStyle(platform::kFillSolid);
         s.SetFillColor(kBlue);
         s.Box(50, 50, 150, 150, kRed);
       },
       {{100, 100, kBlue}, {50, 50, kBlue}, {150, 150, kBlue}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PainterSurface surface(200, 200);
    c.draw(surface);
    surface.Flush();
    for (const Probe& probe : c.probes) {
      EXPECT_EQ(PixelColour(surface.Image(), probe.x, probe.y), probe.colour) << probe.x << "," << probe.y;
    }
  }

  // A cross hatch leaves the background between its lines.
  PainterSurface hatched(200, 200);
  hatched.SetFillStyle(6);
  hatched.SetFillColor(kBlue);
  hatched.SetDrawStyle(platform::kDrawStyleTransparent);
  hatched.Box(50, 50, 150, 150);
  hatched.Flush();
  int blue = 0;
  int white = 0;
  for (int x = 60; x < 140; ++x) {
    const Colour colour = PixelColour(hatched.Image(), x, 100);
    blue += colour == kBlue;
    white += colour == kWhite;
  }
  EXPECT_GT(blue, 0);
  EXPECT_GT(white, blue);
}

TEST(PainterSurface, DashStylesApplyToThinLinesOnly) {
  struct Case {
    const char* name;
    int width, style;
    bool gaps, ink;
  };
  const std::vector<Case> cases = {
      {"solid", 1, platform::kDrawStyleSolid, false, true},
      {"dot", 1, platform::kDrawStyleDot, true, true},
      {"dash-dot-dot", 1, platform::kDrawStyleDashDotDot, true, true},
      {"dot two pixels wide is solid", 2, platform::kDrawStyleDot, false, true},
      {"transparent", 1, platform::kDrawStyleTransparent, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PainterSurface surface(100, 20);
    surface.SetDrawWidth(c.width);
    surface.SetDrawStyle(c.style);
    surface.Line(0, 10, 99, 10);
    surface.Flush();
    int inked = 0;
    for (int x = 10; x < 90; ++x) inked += PixelColour(surface.Image(), x, 10) != kWhite;
    EXPECT_EQ(inked > 0, c.ink);
    EXPECT_EQ(inked > 0 && inked < 80, c.gaps) << inked << " of 80 pixels inked";
  }
}

TEST(PainterSurface, ImageGivenByReferenceIsPaintedInPlaceAndResized) {
  QImage image(50, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  PainterSurface surface(image);
  EXPECT_EQ(surface.PixelWidth(), 50);
  EXPECT_DOUBLE_EQ(surface.ScaleHeight(), 40);
  surface.PSet(5, 6, kRed);
  surface.Refresh();
  EXPECT_EQ(PixelColour(image, 5, 6), kRed);

  surface.SetBackColor(kGreen);
  surface.ResizeImage(80, 70);
  EXPECT_EQ(image.size(), QSize(80, 70));
  EXPECT_DOUBLE_EQ(surface.ScaleWidth(), 80);
  surface.PSet(75, 65, kRed);
  surface.Flush();
  EXPECT_EQ(PixelColour(image, 75, 65), kRed);
  EXPECT_EQ(PixelColour(image, 5, 6), kGreen);
}

}  // namespace

// Whole round discs of a 1-pixel outline are copied from kept sprites: each
// covers the pixels the painter's own ellipse of the same radius and centre
// covers (within one pixel), for radii from a fraction of a pixel to past the
// largest sprite, filled and unfilled, and a second disc of the same size
// reuses the sprite in another place.
TEST(PainterSurface, DiscsCoverThePixelsOfThePaintedEllipse) {
  constexpr int kSize = 90;
  const std::vector<double> radii = {0.3, 0.5, 0.77, 1.0, 1.26, 1.5, 2.2, 3.0, 3.49, 4.7, 7.25, 12.6, 23.9, 30.0};
  for (const bool filled : {false, true}) {
    for (const double radius : radii) {
      for (const QPointF centre : {QPointF(44.8, 45.2), QPointF(20.0, 61.4)}) {
        SCOPED_TRACE(QStringLiteral("radius %1 at (%2, %3)%4")
                         .arg(radius)
                         .arg(centre.x())
                         .arg(centre.y())
                         .arg(filled ? QStringLiteral(" filled") : QString())
                         .toStdString());
        PainterSurface surface(kSize, kSize);
        surface.SetScaleMode(platform::kScalePixels);
        surface.SetFillStyle(filled ? platform::kFillSolid : platform::kFillTransparent);
        surface.SetFillColor(kBlue);
        surface.Circle(centre.x(), centre.y(), radius, kRed);
        surface.Flush();

        QImage painted(kSize, kSize, QImage::Format_RGB32);
        painted.fill(Qt::white);
        {
          QPainter painter(&painted);
          painter.setRenderHint(QPainter::Antialiasing, false);
          painter.setPen(QPen(QColor(Qt::red), 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
          painter.setBrush(filled ? QBrush(QColor(Qt::blue)) : QBrush(Qt::NoBrush));
          const double cx = std::floor(centre.x() + 0.5);
          const double cy = std::floor(centre.y() + 0.5);
          painter.drawEllipse(QRectF(cx - radius, cy - radius, 2 * radius, 2 * radius));
        }
        const QImage& image = surface.Image();
        EXPECT_EQ(InkBounds(image, kWhite), InkBounds(painted, kWhite));
        // Every pixel that differs has a pixel of its colour next to it in
        // the other image.
        int differing = 0;
        auto colourNear = [&](const QImage& other, int x, int y, Colour colour) {
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              const int px = x + dx;
              const int py = y + dy;
              if (px >= 0 && py >= 0 && px < kSize && py < kSize && PixelColour(other, px, py) == colour) return true;
            }
          }
          return false;
        };
        for (int y = 0; y < kSize; ++y) {
          for (int x = 0; x < kSize; ++x) {
            const Colour mine = PixelColour(image, x, y);
            const Colour theirs = PixelColour(painted, x, y);
            if (mine == theirs) continue;
            ++differing;
            EXPECT_TRUE(colourNear(painted, x, y, mine)) << x << "," << y;
            EXPECT_TRUE(colourNear(image, x, y, theirs)) << x << "," << y;
          }
        }
        EXPECT_LE(differing, 4);
      }
    }
  }
}

// Lines wider than a pixel on images are set from kept stamps: they cover
// exactly the pixels the painter's own stroke of the same line covers, with
// the copy pen and with the merge (OR) pen over a coloured background, for
// widths 2 to 5, anywhere on the image and across its edges; most offsets
// come again in other places and reuse their stamp.
TEST(PainterSurface, WideLinesSetThePixelsOfThePaintedStroke) {
  constexpr int kWidth = 160;
  constexpr int kHeight = 120;
  const QImage background = PatternedImage(kWidth, kHeight);
  unsigned state = 2024;
  auto next = [&state](int range) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % static_cast<unsigned>(range));
  };
  for (const int drawMode : {platform::kDrawModeCopyPen, platform::kDrawModeMergePen}) {
    for (int width = 2; width <= 5; ++width) {
      SCOPED_TRACE(testing::Message() << "width " << width << " draw mode " << drawMode);
      QImage image = background;
      PainterSurface surface(image);
      surface.SetScaleMode(platform::kScalePixels);
      surface.SetDrawWidth(width);
      surface.SetDrawMode(drawMode);
      QImage painted = background;
      QPainter painter(&painted);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setCompositionMode(drawMode == platform::kDrawModeCopyPen ? QPainter::CompositionMode_SourceOver
                                                                        : QPainter::RasterOp_SourceOrDestination);
      const double half = width % 2 == 1 ? 0.5 : 0.0;
      for (int i = 0; i < 300; ++i) {
        // Ends at most 5 pixels outside the image, where the surface does
        // not cut the line before painting it.
        const double x1 = next(kWidth + 10) - 5;
        const double y1 = next(kHeight + 10) - 5;
        const double x2 = std::clamp(x1 + next(41) - 20, -5.0, kWidth + 4.0);
        const double y2 = std::clamp(y1 + next(41) - 20, -5.0, kHeight + 4.0);
        const Colour colour = platform::PackColour(next(256), next(256), next(256));
        surface.Line(x1, y1, x2, y2, colour);
        painter.setPen(QPen(QColor(platform::ColourRed(colour), platform::ColourGreen(colour),
                                   platform::ColourBlue(colour)),
                            width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QLineF(x1 + half, y1 + half, x2 + half, y2 + half));
      }
      painter.end();
      surface.Flush();
      EXPECT_EQ(DifferingPixels(image, painted), 0);
    }
  }
}

// The stamps of 3- and 2-pixel lines that every thread shares, made once,
// set exactly the pixels the painter's own stroke of each line sets: every
// offset they hold and those one pixel past their reach, with the merge pen
// over a coloured background. A thread drawing after they are made makes
// stamps of its own only for the lines past their reach.
TEST(PainterSurface, SharedLineStampsSetThePixelsOfThePaintedStroke) {
  platform::MakeCommonStamps();
  constexpr int kReach = 17;
  constexpr int kCell = 40;
  constexpr int kCells = 2 * kReach + 1;
  constexpr int kSide = kCells * kCell;
  constexpr Colour kInk = 0x3080C0;
  const QImage background = PatternedImage(kSide, kSide);
  // Each line in a cell of its own, its middle at the cell's middle.
  auto forEachLine = [&](const std::function<void(int, int, int, int)>& line) {
    for (int dy = -kReach; dy <= kReach; ++dy) {
      for (int dx = -kReach; dx <= kReach; ++dx) {
        const int x1 = (dx + kReach) * kCell + kCell / 2 - dx / 2;
        const int y1 = (dy + kReach) * kCell + kCell / 2 - dy / 2;
        line(x1, y1, x1 + dx, y1 + dy);
      }
    }
  };
  for (const int width : {3, 2}) {
    SCOPED_TRACE(testing::Message() << "width " << width);
    QImage image = background;
    std::size_t made = 0;
    // A new thread, which has made no stamps of its own yet.
    std::thread drawing([&] {
      PainterSurface surface(image);
      surface.SetScaleMode(platform::kScalePixels);
      surface.SetDrawWidth(width);
      surface.SetDrawMode(platform::kDrawModeMergePen);
      forEachLine([&](int x1, int y1, int x2, int y2) { surface.Line(x1, y1, x2, y2, kInk); });
      surface.Flush();
      made = platform::StampsMadeOnThisThread();
    });
    drawing.join();
    QImage painted = background;
    {
      QPainter painter(&painted);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
      painter.setPen(QPen(QColor(platform::ColourRed(kInk), platform::ColourGreen(kInk), platform::ColourBlue(kInk)),
                          width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      const double half = width % 2 == 1 ? 0.5 : 0.0;
      forEachLine([&](int x1, int y1, int x2, int y2) {
        painter.drawLine(QLineF(x1 + half, y1 + half, x2 + half, y2 + half));
      });
    }
    EXPECT_EQ(DifferingPixels(image, painted), 0);
    EXPECT_EQ(made, static_cast<std::size_t>(kCells * kCells - (kCells - 2) * (kCells - 2)));
  }
}

// Stars, points and wide lines on a 32-bit RGB image are set straight into
// its pixels (lines and points of one colour and pen gathered first); the
// same figures painted by the painter itself (as on an image of another
// format) give the same pixels: discs of every sprite size (copy pen),
// points and lines of 1 to 4 pixels with the copy and merge pens, in runs of
// one colour and mixed, inside the image and across its edges. Lines reach
// up to `reach` pixels in each direction; long ones on a wide image take
// stamps of more than one word a row, set across the words of the image's
// rows and next to its right edge.
TEST(PainterSurface, FiguresSetDirectlyMatchThePaintedOnes) {
  struct Case {
    int Width;
    int Height;
    int Reach;
  };
  const Case cases[] = {{120, 90, 10}, {300, 200, 100}};
  unsigned state = 99;
  auto next = [&state](int range) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % static_cast<unsigned>(range));
  };
  for (const Case& c : cases) {
    auto drawAll = [&](PainterSurface& surface, unsigned seed) {
      state = seed;
      surface.SetScaleMode(platform::kScalePixels);
      for (int i = 0; i < 400; ++i) {
        const double x = next(c.Width * 10 + 200) / 10.0 - 10;
        const double y = next(c.Height * 10 + 200) / 10.0 - 10;
        // Colours from a small palette, so that figures of one colour follow
        // each other.
        static const Colour kPalette[] = {0x2040F0, 0x00C0C0, 0xF01010};
        const Colour colour = kPalette[next(3)];
        switch (next(3)) {
          case 0:
            surface.SetDrawWidth(1);
            surface.SetDrawMode(platform::kDrawModeCopyPen);
            surface.SetFillStyle(next(2) == 0 ? platform::kFillSolid : platform::kFillTransparent);
            surface.SetFillColor(platform::PackColour(next(256), next(256), next(256)));
            surface.Circle(x, y, next(250) / 10.0 + 0.2, colour);
            break;
          case 1:
            surface.SetDrawWidth(1 + next(4));
            surface.SetDrawMode(next(2) == 0 ? platform::kDrawModeCopyPen : platform::kDrawModeMergePen);
            surface.PSet(x, y, colour);
            break;
          default:
            surface.SetDrawWidth(1 + next(4));
            surface.SetDrawMode(next(2) == 0 ? platform::kDrawModeCopyPen : platform::kDrawModeMergePen);
            surface.Line(std::round(x), std::round(y), std::round(x) + next(2 * c.Reach + 1) - c.Reach,
                         std::round(y) + next(2 * c.Reach + 1) - c.Reach, colour);
            break;
        }
      }
      surface.Flush();
    };
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
      SCOPED_TRACE(testing::Message() << "image " << c.Width << " x " << c.Height << " reach " << c.Reach << " seed "
                                      << seed);
      QImage direct(c.Width, c.Height, QImage::Format_RGB32);
      direct.fill(qRgb(20, 40, 60));
      QImage painted(c.Width, c.Height, QImage::Format_ARGB32_Premultiplied);
      painted.fill(qRgb(20, 40, 60));
      {
        PainterSurface surface(direct);
        drawAll(surface, seed);
      }
      {
        PainterSurface surface(painted);
        drawAll(surface, seed);
      }
      EXPECT_EQ(DifferingPixels(direct, painted), 0);
    }
  }
}

// A run of lines handed over together paints what a LineTo to each point
// paints: thin solid and dashed pens and wide pens, with the copy, merge and
// XOR pens, on runs that leave the image and come back, over a coloured
// background.
TEST(PainterSurface, LinesToPaintsWhatALineToEachPointPaints) {
  constexpr int kWidth = 140;
  constexpr int kHeight = 100;
  QImage background(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) background.setPixel(x, y, qRgb(x * 29 % 256, y * 41 % 256, (x + y) % 256));
  }
  struct Pen {
    int Width;
    int Style;
  };
  const Pen pens[] = {{1, platform::kDrawStyleSolid}, {1, platform::kDrawStyleDot}, {2, platform::kDrawStyleSolid},
                      {3, platform::kDrawStyleSolid}};
  for (const Pen& pen : pens) {
    for (const int drawMode : {platform::kDrawModeCopyPen, platform::kDrawModeMergePen, platform::kDrawModeXorPen}) {
      SCOPED_TRACE(testing::Message() << "width " << pen.Width << " style " << pen.Style << " mode " << drawMode);
      unsigned state = 7;
      auto next = [&state](int range) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % static_cast<unsigned>(range));
      };
      std::vector<QPointF> points;
      for (int i = 0; i < 60; ++i) {
        // Whole and fractional pixels, some past the image's edges.
        points.emplace_back(next((kWidth + 60) * 4) / 4.0 - 30, next((kHeight + 60) * 4) / 4.0 - 30);
      }
      auto draw = [&](QImage& image, bool together) {
        PainterSurface surface(image);
        surface.SetScaleMode(platform::kScalePixels);
        surface.SetDrawWidth(pen.Width);
        surface.SetDrawStyle(pen.Style);
        surface.SetDrawMode(drawMode);
        for (int ring = 0; ring < 3; ++ring) {
          const Colour colour = ring == 1 ? kGreen : 0x3060C0;
          surface.PSet(points[0].x(), points[0].y(), colour);
          if (together) {
            surface.LinesTo(points.data() + 1, static_cast<int>(points.size()) - 1, colour);
          } else {
            for (std::size_t i = 1; i < points.size(); ++i) surface.LineTo(points[i].x(), points[i].y(), colour);
          }
          EXPECT_EQ(surface.CurrentX(), points.back().x());
          for (QPointF& point : points) point += QPointF(1, 2);
        }
        for (QPointF& point : points) point -= QPointF(3, 6);
        surface.Flush();
      };
      QImage single = background;
      draw(single, false);
      QImage together = background;
      draw(together, true);
      EXPECT_EQ(DifferingPixels(single, together), 0);
      EXPECT_NE(single, background);
    }
  }
}

// A figure kept between BeginFigure and EndFigure and set again by
// RepeatFigure paints what drawing its primitives paints, among figures
// drawn before and after it in the same and other colours; a figure that
// paints anything but merged stamps of one colour is not kept, and neither
// is one drawn on another scale.
TEST(PainterSurface, RepeatedFiguresPaintWhatDrawingThemPaints) {
  constexpr int kWidth = 160;
  constexpr int kHeight = 120;
  QImage background(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) background.setPixel(x, y, qRgb(x * 13 % 256, y * 7 % 256, 40));
  }
  enum class Inside { Rings, CopyLine, TwoColours };
  struct Case {
    const char* name;
    Inside inside;
    double scaleWidth;  // of the second drawing
    bool repeated;
  };
  const Case cases[] = {
      {"merged rings", Inside::Rings, kWidth, true},
      {"a copied line among them", Inside::CopyLine, kWidth, false},
      {"rings of two colours", Inside::TwoColours, kWidth, false},
      {"another scale", Inside::Rings, kWidth * 1.25, false},
  };
  // Each case's key is its own, whatever this thread kept before.
  static double keySalt = 0.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keySalt += 1;
    const platform::DrawingSurface::FigureKey key = {keySalt, 3.0, 2.0};
    // The rings of a turned ellipse around (x, y), some across the image's
    // right edge, with what the case puts among them.
    auto rings = [&](PainterSurface& surface, double x, double y, Colour colour) {
      for (int r = 2; r < 70; ++r) {
        std::vector<QPointF> points;
        for (int k = 1; k <= 24; ++k) {
          const double t = k * std::numbers::pi / 12;
          points.emplace_back(x + r * std::cos(t) * 0.9 - r * std::sin(t) * 0.3, y + r * std::sin(t) * 0.45);
        }
        const Colour ink = c.inside == Inside::TwoColours && r % 7 == 0 ? kGreen : colour;
        surface.PSet(x + r * 0.9, y, ink);
        surface.LinesTo(points.data(), static_cast<int>(points.size()), ink);
        if (c.inside == Inside::CopyLine && r == 30) {
          surface.SetDrawMode(platform::kDrawModeCopyPen);
          surface.Line(x, y, x + 20, y + 5, kBlue);
          surface.SetDrawMode(platform::kDrawModeMergePen);
        }
      }
    };
    // figure: 0 drawn plainly, 1 drawn as a figure that may be kept or set again.
    auto draw = [&](QImage& image, double scaleWidth, bool figure) {
      PainterSurface surface(image);
      surface.Scale(0, 0, scaleWidth, kHeight);
      surface.SetDrawWidth(3);
      surface.SetDrawMode(platform::kDrawModeMergePen);
      surface.Line(5, 5, 60, 40, 0x204060);  // gathered before the figure, in its colour
      if (!figure || !surface.RepeatFigure(key)) {
        if (figure) surface.BeginFigure(key);
        rings(surface, 110, 60, 0x204060);
        if (figure) surface.EndFigure();
      }
      surface.Line(10, 100, 150, 20, 0x204060);  // after it, in its colour
      surface.SetDrawMode(platform::kDrawModeCopyPen);
      surface.Line(0, 60, 159, 61, kRed);
      surface.Flush();
      return surface.RepeatedFigures();
    };
    QImage plain = background;
    draw(plain, c.scaleWidth, false);
    QImage first = background;
    EXPECT_EQ(draw(first, kWidth, true), 0);
    QImage second = background;
    EXPECT_EQ(draw(second, c.scaleWidth, true), c.repeated ? 1 : 0);
    EXPECT_NE(second, background);
    if (c.scaleWidth == kWidth) {
      EXPECT_EQ(first, plain);
    }
    EXPECT_EQ(second, plain);
  }
}

// Paper and recordings keep nothing: every figure is drawn.
TEST(PainterSurface, FiguresOnPaperAreNeverRepeated) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  PainterSurface paper(dir.filePath(QStringLiteral("figures.pdf")), QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), 150);
  const platform::DrawingSurface::FigureKey key = {-7.25, 1.0};
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(paper.RepeatFigure(key));
    paper.BeginFigure(key);
    paper.SetDrawWidth(3);
    paper.SetDrawMode(platform::kDrawModeMergePen);
    paper.Line(10, 10, 200, 300, kBlue);
    paper.EndFigure();
  }
  paper.EndDoc();
  EXPECT_EQ(paper.RepeatedFigures(), 0);
}
