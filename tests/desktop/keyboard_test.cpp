// Which window has the keyboard after a key on the map, on an X display with
// a window manager, where a window is active only when the window manager
// made it so (tests/support/window_manager.sh runs this program so). The map
// and the toolbox are windows of their own: a toolbox control that takes the
// focus gets the keys the user types next only when the toolbox's window is
// made the active one.
#include "app/program_fixture.h"

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/commands.h"
#include "core/control_names.h"
#include "toolbox/map_fields.h"
#include "toolbox/window_controls.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

// The windows that the window manager shows, bottom to top (its stacking
// list on the root window); a window out of sight is not in it.
std::vector<WId> StackingOrder() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return {};
  xcb_connection_t* connection = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  static constexpr char kName[] = "_NET_CLIENT_LIST_STACKING";
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr),
      &std::free);
  if (atom == nullptr) return {};
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection,
                             xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1024), nullptr),
      &std::free);
  if (reply == nullptr || reply->format != 32) return {};
  const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  return std::vector<WId>(windows, windows + count);
}

// Where a window stands in the stacking list (-1: not shown).
int StackPlace(QWidget& window) {
  const std::vector<WId> order = StackingOrder();
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == window.winId()) return static_cast<int>(i);
  }
  return -1;
}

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

  // The user clicks the toolbox: the window manager makes it active.
  static void ClickToolbox() {
    Box().activateWindow();
    ASSERT_TRUE(HasKeyboard(Box())) << "the toolbox did not become active";
  }

  static void PressWith(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QCoreApplication::processEvents();
    QWindow* window = QGuiApplication::focusWindow();
    ASSERT_NE(window, nullptr) << "no window has the keyboard";
    QTest::keyClick(window, key, modifiers);
  }

  static QString FocusName() {
    return QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName()
                                                  : QStringLiteral("no widget");
  }

  // Waits until the window manager shows the toolbox above the map.
  static bool ToolboxAboveMap() {
    return QTest::qWaitFor([] { return StackPlace(Box()) > StackPlace(Map()); }, kActivationWaitMs);
  }
  // Waits until the toolbox is out of sight.
  static bool ToolboxOutOfSight() {
    return QTest::qWaitFor([] { return !Box().isVisible() && StackPlace(Box()) < 0; }, kActivationWaitMs);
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

// The toolbox stays above the map that owns it: a click on the map leaves it
// there. "Hide toolbox" puts it out of sight with the map holding the
// keyboard, and Esc on the map shows it again above the map, its jump list
// holding the keyboard.
TEST_F(KeyboardTest, HideToolboxPutsItOutOfSightUntilEscOnTheMap) {
  StartOnM42();
  ClickMap();
  EXPECT_TRUE(ToolboxAboveMap()) << "a click on the map buried the toolbox";
  ClickToolbox();
  QTest::mouseClick(Control<QWidget>(QStringLiteral("Command5(16)")), Qt::LeftButton);
  EXPECT_TRUE(ToolboxOutOfSight()) << "the toolbox is still shown";
  EXPECT_TRUE(HasKeyboard(Map())) << "the map window did not become active";
  Press(Qt::Key_Escape);
  EXPECT_TRUE(Box().isVisible());
  EXPECT_TRUE(ToolboxAboveMap()) << "the toolbox is not shown above the map";
  EXPECT_TRUE(HasKeyboard(Box())) << "the toolbox did not become active";
  EXPECT_EQ(FocusName(), core::kJumpList);
}

// A name typed into the jump list and confirmed with Enter, as the user types
// it after Esc on the map, goes to that object, with the field typed into the
// Field box before it.
TEST_F(KeyboardTest, EnterInTheJumpListGoesToTheTypedName) {
  StartOnM42();
  ClickToolbox();
  QTest::mouseClick(toolbox::Controls(Box()).Text2[toolbox::kFieldBoxIndex], Qt::LeftButton);
  PressWith(Qt::Key_A, Qt::ControlModifier);
  Type(QStringLiteral("7"));
  ClickMap();
  Press(Qt::Key_Escape);
  ASSERT_TRUE(HasKeyboard(Box())) << "the toolbox did not become active";
  ASSERT_EQ(FocusName(), core::kJumpList);
  Type(QStringLiteral("M 31"));
  Press(Qt::Key_Return);
  EXPECT_NEAR(core::CurrentChartState.CentreRA, kM31Ra, 1e-3);
  EXPECT_NEAR(core::CurrentChartState.CentreDec, kM31Dec, 1e-3);
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 7);
  EXPECT_EQ(toolbox::Controls(Box()).Combo6->currentText(), QString());
}

}  // namespace
}  // namespace desktoptest
