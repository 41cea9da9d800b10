// The contrast of a text with its back, and the text colour made readable.
#include "platform/widget_colours.h"

#include <gtest/gtest.h>

namespace {

using platform::ContrastRatio;
using platform::kAimedTextContrast;
using platform::kLeastTextContrast;
using platform::ReadableTextColour;

// Published figures of the accessibility guidelines' contrast ratio (and of
// the usual checkers built on it): black on white 21:1, #777 on white
// 4.48:1, #767676 on white 4.54:1, pure red on white 4.00:1, pure blue on
// black 2.44:1, and equal colours 1:1.
TEST(TextContrast, RatiosOfPublishedPairs) {
  const struct {
    QColor A, B;
    double Ratio;
  } cases[] = {{Qt::black, Qt::white, 21.0},           {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
               {QColor(0x76, 0x76, 0x76), Qt::white, 4.54}, {QColor(255, 0, 0), Qt::white, 4.00},
               {QColor(0, 0, 255), Qt::black, 2.44},   {QColor(75, 0, 0), QColor(75, 0, 0), 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.A.name().toStdString() + " on " + c.B.name().toStdString());
    EXPECT_NEAR(ContrastRatio(c.A, c.B), c.Ratio, 0.005);
    EXPECT_DOUBLE_EQ(ContrastRatio(c.A, c.B), ContrastRatio(c.B, c.A));
  }
}

// A readable text keeps its colour; an unreadable one moves as little as it
// must to read with a little to spare (kAimedTextContrast): a red on the night schemes' dark reds stays pure red where full red
// reads, turns paler only where it does not; a white on a light grey, or a
// black on a dark blue, goes the other way.
TEST(TextContrast, ReadableTextColourKeepsTheHue) {
  EXPECT_EQ(ReadableTextColour(Qt::black, QColor(255, 0, 0)), QColor(Qt::black));
  EXPECT_EQ(ReadableTextColour(QColor(0, 255, 0), QColor(0, 32, 64)), QColor(0, 255, 0));

  const struct {
    const char* What;
    QColor Text, Back;
  } cases[] = {{"labels on frames, Night", QColor(155, 0, 0), QColor(75, 0, 0)},
               {"labels on buttons, Night", QColor(155, 0, 0), QColor(125, 0, 0)},
               {"black on buttons, Night", Qt::black, QColor(125, 0, 0)},
               {"black on the map colour", Qt::black, QColor(0, 32, 64)},
               {"white on button face", Qt::white, QColor(240, 240, 240)},
               {"green on white", QColor(0, 255, 0), Qt::white},
               {"yellow on white", QColor(255, 255, 0), Qt::white}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const QColor readable = ReadableTextColour(c.Text, c.Back);
    EXPECT_GE(ContrastRatio(readable, c.Back), kAimedTextContrast) << readable.name().toStdString();
    // No more change than needed: a step back towards the wanted colour
    // would not read.
    const QColor halfway((readable.red() * 15 + c.Text.red()) / 16, (readable.green() * 15 + c.Text.green()) / 16,
                         (readable.blue() * 15 + c.Text.blue()) / 16);
    if (halfway != readable) EXPECT_LT(ContrastRatio(halfway, c.Back), kAimedTextContrast) << halfway.name().toStdString();
  }
  // The night reds stay red: pure red where full red reads on the back.
  const QColor onFrames = ReadableTextColour(QColor(155, 0, 0), QColor(75, 0, 0));
  EXPECT_GT(onFrames.red(), 155);
  EXPECT_EQ(onFrames.green(), 0);
  EXPECT_EQ(onFrames.blue(), 0);
  const QColor onButtons = ReadableTextColour(QColor(155, 0, 0), QColor(125, 0, 0));
  EXPECT_EQ(onButtons.red(), 255);
  EXPECT_EQ(onButtons.green(), onButtons.blue());
  EXPECT_LT(onButtons.green(), 130);
  // Green and yellow on white keep their hue, darker.
  const QColor green = ReadableTextColour(QColor(0, 255, 0), Qt::white);
  EXPECT_EQ(green.red(), 0);
  EXPECT_EQ(green.blue(), 0);
  const QColor yellow = ReadableTextColour(QColor(255, 255, 0), Qt::white);
  EXPECT_EQ(yellow.red(), yellow.green());
  EXPECT_EQ(yellow.blue(), 0);
}

}  // namespace
