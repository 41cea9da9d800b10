// Which window has the keyboard after a key on the map, on an X display with
// a window manager, where a window is active only when the window manager
// made it so (tests/support/window_manager.sh runs this program so). The map
// and the toolbox are windows of their own: a toolbox control that takes the
// focus gets the keys the user types next only when the toolbox's window is
// made the active one.
#include "app/program_fixture.h"

#include "core/chart_state.h"
#include "core/control_names.h"
#include "toolbox/map_fields.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <string>

namespace desktoptest {
namespace {

// M 31, beside M 42 in the fixture database.
constexpr catalogtest::SourceObject kM31{.Name1 = "NGC 224", .Name2 = "M 31", .Type = "GALXY", .Ra = "00 42.7",
                                         .Dec = "+41 16", .Magnitude = "3.4", .Description = "Andromeda Galaxy"};
constexpr double kM42Ra = 5 + 35.3 / 60;
constexpr double kM42Dec = -(5 + 23 / 60.0);
constexpr double kM31Ra = 42.7 / 60;
constexpr double kM31Dec = 41 + 16 / 60.0;

// How long the window manager may take to make a window active.
constexpr int kActivationWaitMs = 5000;

class KeyboardTest : public apptest::ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "these tests run under a window manager: tests/support/window_manager.sh <this program>";
    ProgramTest::SetUp();
    BuildGeneralDatabase({kM31});
  }

  // The program started, its windows on the screen and the map on M 42.
  void StartOnM42() {
    StartProgram();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Map()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Box()));
    TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
    ASSERT_NEAR(core::CurrentChartState.CentreRA, kM42Ra, 1e-3);
    ASSERT_NEAR(core::CurrentChartState.CentreDec, kM42Dec, 1e-3);
  }

  // Waits until `window` has the keyboard, as the window manager decides.
  static bool HasKeyboard(QWidget& window) {
    return QTest::qWaitFor([&window] { return QGuiApplication::focusWindow() == window.windowHandle(); },
                           kActivationWaitMs);
  }

  // The user clicks the map: the window manager makes it the active window.
  static void ClickMap() {
    Map().activateWindow();
    ASSERT_TRUE(HasKeyboard(Map())) << "the map window did not become active";
  }

  // A key pressed as the user presses it: it goes to the window that has the
  // keyboard. Each key first lets the window manager's answers to the one
  // before arrive.
  static void Press(Qt::Key key) {
    QCoreApplication::processEvents();
    QWindow* window = QGuiApplication::focusWindow();
    ASSERT_NE(window, nullptr) << "no window has the keyboard";
    QTest::keyClick(window, key);
  }
  static void Type(const QString& text) {
    for (const QChar c : text) {
      QCoreApplication::processEvents();
      QWindow* window = QGuiApplication::focusWindow();
      ASSERT_NE(window, nullptr) << "no window has the keyboard";
      QTest::keyClick(window, c.toLatin1());
    }
  }

  static QString NameBox() { return toolbox::Controls(Box()).Text2[toolbox::kNameBoxIndex]->text(); }
  static QString TitleStrip() { return toolbox::Controls(Box()).Label11[0]->text(); }
};

// The steps a user takes: on the map, J, then the name of an object and
// Enter. The name goes into the toolbox's Object box and the map goes to it.
TEST_F(KeyboardTest, NameTypedAfterJOnTheMapGoesToTheObject) {
  StartOnM42();
  ClickMap();
  Press(Qt::Key_J);
  EXPECT_TRUE(HasKeyboard(Box())) << "the toolbox did not become active";
  Type(QStringLiteral("M 31"));
  EXPECT_EQ(NameBox(), QStringLiteral("M 31"));
  Press(Qt::Key_Return);
  EXPECT_NEAR(core::CurrentChartState.CentreRA, kM31Ra, 1e-3);
  EXPECT_NEAR(core::CurrentChartState.CentreDec, kM31Dec, 1e-3);
  EXPECT_TRUE(TitleStrip().startsWith(QStringLiteral("M31/"))) << TitleStrip().toStdString();
}

// Each key on the map that gives a toolbox control the focus gives it the
// keyboard: the toolbox becomes the active window with that control in focus.
TEST_F(KeyboardTest, KeysOnTheMapGiveTheToolboxControlTheKeyboard) {
  StartOnM42();
  struct Case {
    const char* Label;
    Qt::Key Key;
    const QString& Control;
  };
  const Case cases[] = {
      {"J", Qt::Key_J, core::kNameBox},
      {"Esc", Qt::Key_Escape, core::kJumpList},
      {"Space", Qt::Key_Space, core::kJumpList},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    ClickMap();
    Press(c.Key);
    EXPECT_TRUE(HasKeyboard(Box())) << "the toolbox did not become active";
    QWidget* control = Control<QWidget>(c.Control);
    EXPECT_EQ(QApplication::focusWidget(), control)
        << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName().toStdString()
                                                   : std::string("no widget"));
  }
}

}  // namespace
}  // namespace desktoptest
