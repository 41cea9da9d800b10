// The Shift/Ctrl/Alt bit set of mouse and key events.
#include "platform/shift_state.h"

#include <gtest/gtest.h>

namespace {

TEST(ShiftStateTest, ModifiersGiveTheirBitsAndMetaCountsAsAlt) {
  struct Case {
    Qt::KeyboardModifiers Modifiers;
    int16_t Bits;
  };
  const Case cases[] = {
      {Qt::NoModifier, 0},
      {Qt::ShiftModifier, 1},
      {Qt::ControlModifier, 2},
      {Qt::AltModifier, 4},
      {Qt::MetaModifier, 4},
      {Qt::AltModifier | Qt::MetaModifier, 4},
      {Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier, 7},
      {Qt::KeypadModifier, 0},
      {Qt::KeypadModifier | Qt::ShiftModifier, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ShiftState(c.Modifiers), c.Bits) << c.Modifiers.toInt();
  }
}

}  // namespace
