// A window that disabled the main windows holds the user's attention: a key
// or a mouse press on a disabled window brings it forward; on an enabled
// window, or once the window let go, input goes where it went.
#include "platform/attention_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <functional>

namespace {

TEST(AttentionWindow, InputOnADisabledWindowBringsTheHeldWindowForward) {
  QWidget map;
  auto* control = new QLineEdit(&map);
  map.show();
  QWidget held;
  held.show();
  struct Case {
    const char* What;
    std::function<void()> Input;
  };
  const Case cases[] = {
      {"a key", [&map] { QTest::keyClick(&map, Qt::Key_Left); }},
      {"a click on the window", [&map] { QTest::mouseClick(&map, Qt::LeftButton, {}, QPoint(150, 150)); }},
      {"a click on a control", [control] { QTest::mouseClick(control, Qt::LeftButton); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // While held, but on the enabled window: the input stays there.
    platform::HoldAttention(held);
    map.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&map));
    c.Input();
    QCoreApplication::processEvents();
    EXPECT_TRUE(map.isActiveWindow());
    // The window disabled.
    map.setEnabled(false);
    c.Input();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&held));
    // Let go: the disabled window's input goes nowhere.
    platform::ReleaseAttention(held);
    map.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&map));
    c.Input();
    QCoreApplication::processEvents();
    EXPECT_TRUE(map.isActiveWindow());
    map.setEnabled(true);
  }
}

}  // namespace
