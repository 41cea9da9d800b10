// The undocked viewer's picture effects on a small picture, with pixel probes
// and, for the flips, Qt's own half turn as the reference.
#include "viewer/picture_effects.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTransform>

namespace {

using viewer::ApplyPictureEffects;
using viewer::PictureEffects;

// Both sides divide by four, so the half-size margins (10 columns, 5 rows) and a full pan (10
// columns) fall on whole pixels. The probe coordinates below are worked out from these sizes and
// must change with them.
constexpr int kWidth = 40;
constexpr int kHeight = 20;

// Four quadrants of distinct colours, none black; one pixel marks the top-left
// corner.
QImage TestPicture() {
  QImage picture(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool right = x >= kWidth / 2;
      const bool bottom = y >= kHeight / 2;
      // No quadrant colour is black, so black in a zoomed result stands for margin.
      picture.setPixel(x, y, right ? (bottom ? 0xFF30C0F0u : 0xFF20F020u) : (bottom ? 0xFFF0F020u : 0xFFF02020u));
    }
  }
  // The marker breaks the symmetry, so a flip can be followed to its new corner. Its red and green
  // are below 0x80 and its blue above, which the contrast test uses.
  picture.setPixel(0, 0, 0xFF1234FFu);
  return picture;
}

// The mask drops the alpha byte, so opaque black (0xFF000000) counts as black.
bool Black(const QImage& picture, int x, int y) { return (picture.pixel(x, y) & 0xFFFFFFu) == 0; }

int BlackPixels(const QImage& picture) {
  int n = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) n += Black(picture, x, y) ? 1 : 0;
  }
  return n;
}

QImage HalfTurn(const QImage& picture) { return picture.transformed(QTransform().rotate(180)); }

TEST(PictureEffectsTest, FullSizeWithoutPanLeavesThePictureAsLoaded) {
  const QImage picture = TestPicture();
  const QImage shown = ApplyPictureEffects(picture, PictureEffects{});
  EXPECT_EQ(shown, picture);
  EXPECT_EQ(BlackPixels(shown), 0);
}

TEST(PictureEffectsTest, HalfSizeShrinksAboutTheCentreWithBlackMargins) {
  PictureEffects e;
  e.Zoom = 0.5;
  const QImage shown = ApplyPictureEffects(TestPicture(), e);
  ASSERT_EQ(shown.size(), QSize(kWidth, kHeight));
  // Margins of a quarter of the width (10 pixels) left and right, a quarter
  // of the height above and below.
  for (int y = 0; y < kHeight; ++y) {
    // At half size the picture is 20 by 10 and covers columns 10 to 29 and rows 5 to 14. Columns 9
    // and 30, like rows 4 and 15 below, are the first ones outside it.
    EXPECT_TRUE(Black(shown, 9, y)) << y;
    EXPECT_TRUE(Black(shown, 30, y)) << y;
  }
  for (int x = 0; x < kWidth; ++x) {
    EXPECT_TRUE(Black(shown, x, 4)) << x;
    EXPECT_TRUE(Black(shown, x, 15)) << x;
  }
  EXPECT_EQ(shown.pixel(12, 6), 0xFFF02020u);
  EXPECT_EQ(shown.pixel(27, 6), 0xFF20F020u);
  EXPECT_EQ(shown.pixel(12, 13), 0xFFF0F020u);
  EXPECT_EQ(shown.pixel(27, 13), 0xFF30C0F0u);
  // The picture covers 20 * 10 = 200 of the 800 pixels, so exactly 600 are black.
  EXPECT_EQ(BlackPixels(shown), kWidth * kHeight * 3 / 4);
}

TEST(PictureEffectsTest, AFullPanAtHalfSizeMovesThePictureByAQuarterOfTheDisplay) {
  PictureEffects centred;
  centred.Zoom = 0.5;
  PictureEffects panned = centred;
  panned.PanX = 100;
  const QImage a = ApplyPictureEffects(TestPicture(), centred);
  const QImage b = ApplyPictureEffects(TestPicture(), panned);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // A positive pan moves right: column x shows what stood at x - 10, and the ten columns
      // uncovered on the left are black.
      const QRgb expected = x >= 10 ? a.pixel(x - 10, y) : 0xFF000000u;
      ASSERT_EQ(b.pixel(x, y), expected) << x << "," << y;
    }
  }
  PictureEffects down = centred;
  // A negative pan moves up by 5 rows, so row 1 shows the former row 6 and row 11 is already below
  // the picture.
  down.PanY = -100;
  const QImage c = ApplyPictureEffects(TestPicture(), down);
  EXPECT_EQ(c.pixel(12, 1), 0xFFF02020u);  // moved up by a quarter of the height
  EXPECT_TRUE(Black(c, 12, 11));
}

TEST(PictureEffectsTest, InverseInvertsAndMoreContrastKeepsTheHighBitOfEachColour) {
  const QImage picture = TestPicture();
  PictureEffects inverse;
  inverse.Inverse = true;
  const QImage inverted = ApplyPictureEffects(picture, inverse);
  PictureEffects contrast;
  contrast.MoreContrast = true;
  const QImage contrasted = ApplyPictureEffects(picture, contrast);
  for (const QPoint p : {QPoint(0, 0), QPoint(5, 5), QPoint(35, 5), QPoint(5, 15), QPoint(35, 15)}) {
    // The complement turns 0xF02020 into 0x0FDFDF.
    EXPECT_EQ(inverted.pixel(p) & 0xFFFFFFu, 0xFFFFFFu - (picture.pixel(p) & 0xFFFFFFu));
    EXPECT_EQ(contrasted.pixel(p) & 0xFFFFFFu, picture.pixel(p) & viewer::kContrastBrush);
  }
  // A literal result pins the brush constant as well: 0x12 and 0x34 lose everything, 0xFF keeps
  // 0x80.
  EXPECT_EQ(contrasted.pixel(0, 0) & 0xFFFFFFu, 0x000080u);
}

TEST(PictureEffectsTest, BothFlipsTurnThePictureByHalfATurnAfterTheOtherEffects) {
  const QImage picture = TestPicture();
  PictureEffects flips;
  flips.FlipHorizontally = true;
  flips.FlipVertically = true;
  EXPECT_EQ(ApplyPictureEffects(picture, flips), HalfTurn(picture));

  struct Before {
    const char* Label;
    PictureEffects Effects;
  };
  PictureEffects zoomed;
  zoomed.Zoom = 0.5;
  zoomed.PanX = 40;
  PictureEffects inverted;
  inverted.Inverse = true;
  for (const Before& before : {Before{"magnified", zoomed}, Before{"inverted", inverted}}) {
    // The flips are added to the same effects and compared with a turn made afterwards. Flipping
    // before the pan would leave the zoomed picture off-centre on the wrong side.
    PictureEffects both = before.Effects;
    both.FlipHorizontally = true;
    both.FlipVertically = true;
    EXPECT_EQ(ApplyPictureEffects(picture, both), HalfTurn(ApplyPictureEffects(picture, before.Effects)))
        << before.Label;
  }
  PictureEffects horizontal;
  horizontal.FlipHorizontally = true;
  // A half turn cannot tell the two flips apart, so each is also tried alone: the marker goes to
  // (39, 0) or to (0, 19).
  EXPECT_EQ(ApplyPictureEffects(picture, horizontal).pixel(kWidth - 1, 0), 0xFF1234FFu);
  PictureEffects vertical;
  vertical.FlipVertically = true;
  EXPECT_EQ(ApplyPictureEffects(picture, vertical).pixel(0, kHeight - 1), 0xFF1234FFu);
}

}  // namespace
