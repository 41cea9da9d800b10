// The room of a drawing's labels: a text's box on a chart (y upward) and on a
// y-downward surface, and when two boxes crowd each other.
#include "chart/label_room.h"
#include "platform/recording_surface.h"

#include <gtest/gtest.h>

namespace {

TEST(LabelRoomTest, ATextsBoxHangsBelowItsCornerEitherWayUp) {
  platform::RecordingSurface chart(800, 600);
  chart.Scale(170, 5, 20, -15);  // y grows upward, 40 pixels a degree
  const QRectF box = chart::LabelRoom::TextBox(chart, 175, 2, QStringLiteral("CERES"));
  EXPECT_DOUBLE_EQ(box.left(), 175);
  EXPECT_DOUBLE_EQ(box.bottom(), 2);  // the corner is the text's top
  EXPECT_NEAR(box.width(), chart.TextWidth(QStringLiteral("CERES")), 1e-9);
  EXPECT_NEAR(box.height(), -chart.TextHeight(QStringLiteral("CERES")), 1e-9);
  EXPECT_GT(box.height(), 0);

  platform::RecordingSurface pixels(800, 600);
  const QRectF down = chart::LabelRoom::TextBox(pixels, 10, 20, QStringLiteral("CERES"));
  EXPECT_DOUBLE_EQ(down.top(), 20);
  EXPECT_GT(down.height(), 0);
}

TEST(LabelRoomTest, OnlyBoxesSharingAnAreaCrowdEachOther) {
  chart::LabelRoom room;
  EXPECT_TRUE(room.Claim(QRectF(0, 0, 10, 2)));
  struct Case {
    const char* What;
    QRectF Box;
    bool Crowded;
  };
  const Case cases[] = {
      {"the same place", QRectF(0, 0, 10, 2), true},
      {"a corner over it", QRectF(9.9, 1.9, 5, 5), true},
      {"inside it", QRectF(4, 0.5, 1, 1), true},
      {"covering it", QRectF(-5, -5, 30, 30), true},
      {"the next line above", QRectF(0, 2, 10, 2), false},
      {"the next line below", QRectF(0, -2, 10, 2), false},
      {"just to the right", QRectF(10, 0, 4, 2), false},
      {"far away", QRectF(100, 100, 4, 2), false},
      {"given upside down over it", QRectF(QPointF(5, 1), QPointF(3, -1)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(room.Crowded(c.Box), c.Crowded);
  }
  // A crowded box is not kept; a free one is.
  EXPECT_FALSE(room.Claim(QRectF(1, 1, 3, 3)));
  EXPECT_EQ(room.Count(), 1u);
  EXPECT_TRUE(room.Claim(QRectF(0, 2, 10, 2)));
  EXPECT_EQ(room.Count(), 2u);
  EXPECT_TRUE(room.Crowded(QRectF(1, 3, 1, 0.5)));
  // A box given upside down is kept as the same box.
  EXPECT_TRUE(room.Claim(QRectF(QPointF(50, 52), QPointF(40, 50))));
  EXPECT_EQ(room.Count(), 3u);
  EXPECT_TRUE(room.Crowded(QRectF(45, 51, 1, 0.5)));
}

}  // namespace
