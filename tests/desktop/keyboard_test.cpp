// Which window has the keyboard after a key on the map, on an X display with
// a window manager, where a window is active only when the window manager
// made it so (tests/support/window_manager.sh runs this program so). The map
// and the toolbox are windows of their own: a toolbox control that takes the
// focus gets the keys the user types next only when the toolbox's window is
// made the active one.
#include "app/program_fixture.h"

#include "catalog/observing_list.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/commands.h"
#include "core/control_names.h"
#include "help/help_window.h"
#include "mapwin/map_menus.h"
#include "printing/print_chart.h"
#include "toolbox/map_fields.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbox_tabs.h"
#include "toolbox/window_controls.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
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

// A list of windows that the window manager keeps on the root window.
std::vector<WId> RootWindowList(const char* name) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return {};
  xcb_connection_t* connection = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr),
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

// The windows that the window manager shows, bottom to top (its stacking
// list); a window out of sight is not in it.
std::vector<WId> StackingOrder() { return RootWindowList("_NET_CLIENT_LIST_STACKING"); }

// The window that the window manager made the active one (0: none).
WId ActiveWindow() {
  const std::vector<WId> active = RootWindowList("_NET_ACTIVE_WINDOW");
  return active.empty() ? 0 : active.front();
}

// How long the X server may take to report a property change.
constexpr int kServerTimeWaitMs = 5000;

// The X server's present time: the time of a property change on a window of
// a connection of its own (0 when no report came in time).
xcb_timestamp_t ServerTime() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  xcb_timestamp_t time = 0;
  if (xcb_connection_has_error(connection) == 0) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
    QDeadlineTimer deadline(kServerTimeWaitMs);
    while (time == 0 && !deadline.hasExpired() && xcb_connection_has_error(connection) == 0) {
      const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(connection),
                                                                              &std::free);
      if (event == nullptr) {
        QThread::msleep(1);
      } else if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
        time = reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->time;
      }
    }
  }
  xcb_disconnect(connection);
  return time;
}

// What the window manager does on a press on a window that is not the active
// one: it gives that window the keyboard, before the press reaches the
// program. Here through a connection of its own, so that the program reads
// of it only with the events that follow (returns once the X server has
// made the change).
void ServerGivesKeyboard(QWidget& window) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  ASSERT_EQ(xcb_connection_has_error(connection), 0);
  const auto target = static_cast<xcb_window_t>(window.winId());
  xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, target, ServerTime());
  xcb_flush(connection);
  bool given = false;
  QDeadlineTimer deadline(kServerTimeWaitMs);
  while (!given && !deadline.hasExpired()) {
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    given = focus != nullptr && focus->focus == target;
    if (!given) QThread::msleep(1);
  }
  xcb_disconnect(connection);
  ASSERT_TRUE(given) << "the X server did not give the window the keyboard";
}

// Pointer events at `where` in `widget` as the X server delivers them, with
// the time of the moment: the program learns the time of the user's action
// from them, as from the user's own (QTest's events carry no X time).
void ServerPointerEvents(QWidget& widget, QPoint where, std::initializer_list<uint8_t> types) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr);
  xcb_connection_t* connection = x11->connection();
  QWidget& window = *widget.window();
  const QPoint inWindow = widget.mapTo(&window, where);
  const QPoint onScreen = widget.mapToGlobal(where);
  // Button and motion events share one layout.
  xcb_button_press_event_t event{};
  event.time = ServerTime();
  ASSERT_NE(event.time, 0u) << "the X server did not report a property change within " << kServerTimeWaitMs
                            << " ms: no time for the pointer events";
  event.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  event.event = static_cast<xcb_window_t>(window.winId());
  event.root_x = static_cast<int16_t>(onScreen.x());
  event.root_y = static_cast<int16_t>(onScreen.y());
  event.event_x = static_cast<int16_t>(inWindow.x());
  event.event_y = static_cast<int16_t>(inWindow.y());
  event.same_screen = 1;
  for (const uint8_t type : types) {
    event.response_type = type;
    event.detail = type == XCB_MOTION_NOTIFY ? 0 : XCB_BUTTON_INDEX_1;
    event.state = type == XCB_BUTTON_RELEASE ? XCB_BUTTON_MASK_1 : 0;
    xcb_send_event(connection, 0, event.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  }
  xcb_flush(connection);
}
void ServerClick(QWidget& control) {
  ServerPointerEvents(control, control.rect().center(), {XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE});
}

// Where a window stands in the stacking list (-1: not shown).
int StackPlace(QWidget& window) {
  const std::vector<WId> order = StackingOrder();
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == window.winId()) return static_cast<int>(i);
  }
  return -1;
}

// Counts the mouse presses and releases that reach the widgets of a window.
class MouseButtonsOn : public QObject {
 public:
  explicit MouseButtonsOn(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
  ~MouseButtonsOn() override { qApp->removeEventFilter(this); }
  MouseButtonsOn(const MouseButtonsOn&) = delete;
  MouseButtonsOn& operator=(const MouseButtonsOn&) = delete;
  int Count() const { return count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_) {
      ++count_;
    }
    return false;
  }

 private:
  QWidget& window_;
  int count_ = 0;
};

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

  // The user clicks ¶ on the toolbox, then an item of its document menu.
  static void ChooseDocument(const QString& item) {
    ClickToolbox();
    ServerClick(*Control<QWidget>(QStringLiteral("Command5(10)")));
    QMenu* menu = Map().Menu(mapwin::MapMenu::Documents);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, kActivationWaitMs)) << "no document menu";
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->text() == item) chosen = action;
    }
    ASSERT_NE(chosen, nullptr) << item.toStdString();
    ServerPointerEvents(*menu, menu->actionGeometry(chosen).center(),
                        {XCB_MOTION_NOTIFY, XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE});
    ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, kActivationWaitMs));
  }
};

// The steps a user takes: on the map, J, then the name of an object and
// Enter. The name goes into the toolbox's Object box and the map goes to it.
TEST_F(KeyboardTest, NameTypedAfterJOnTheMapGoesToTheObject) {
  StartOnM42();
  ClickMap();
  Press(Qt::Key_J);
  EXPECT_TRUE(HasKeyboard(Box())) << "the toolbox did not become active";
  Type(QStringLiteral("M 31"));
  EXPECT_EQ(ObjectBox(), QStringLiteral("M 31"));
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

// "Hide toolbox", and the pointer at the map's top border, while another
// window of the program is open (the print dialog, which the user opened
// last): the map becomes the active window, for the window manager and for
// the keys, and one Esc on the map shows the toolbox again, the dialog left
// as it was. A click on "Hide toolbox" straight from the print dialog comes
// while the dialog is still the active window: the toolkit then asks the
// window manager to make the toolbox active, and the window manager answers
// after the click has hidden the toolbox, at a moment that varies from one
// click to the next; it is made again and again.
TEST_F(KeyboardTest, HidingTheToolboxOverAnotherWindowMakesTheMapActive) {
  StartOnM42();
  struct Case {
    const char* Label;
    // The toolbox is made active before the hide.
    bool ToolboxFirst;
    std::function<void()> Hide;
    int Repeats;
  };
  const auto hideButton = [] { ServerClick(*toolbox::HideButtonOn(Box(), toolbox::kEditTab)); };
  const Case cases[] = {
      {"Hide toolbox", true, hideButton, 1},
      {"Hide toolbox straight from the print dialog", false,
       [&hideButton] {
         ServerGivesKeyboard(Box());
         hideButton();
       },
       12},
      {"the map's top border", true,
       [] { ServerPointerEvents(Map(), QPoint(Map().width() / 2, 0), {XCB_MOTION_NOTIFY}); }, 1},
  };
  for (const Case& c : cases) {
    for (int repeat = 1; repeat <= c.Repeats; ++repeat) {
      SCOPED_TRACE(testing::Message() << c.Label << ", " << repeat << " of " << c.Repeats);
      // A repeat that failed left the toolbox out of sight.
      if (!Box().isVisible()) core::ShowToolbox();
      ClickToolbox();
      toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kEditTab);
      QTest::mouseClick(toolbox::Controls(Box()).CommandButton(core::ToolboxCommandId::Print), Qt::LeftButton);
      printing::PrintChart* dialog = printing::PrintChart::Existing();
      ASSERT_NE(dialog, nullptr);
      ASSERT_TRUE(HasKeyboard(*dialog)) << "the print dialog did not become active";
      if (c.ToolboxFirst) ClickToolbox();
      c.Hide();
      EXPECT_TRUE(ToolboxOutOfSight()) << "the toolbox is still shown";
      EXPECT_TRUE(HasKeyboard(Map())) << "the map window did not become active";
      EXPECT_TRUE(QTest::qWaitFor([] { return ActiveWindow() == Map().winId(); }, kActivationWaitMs))
          << "the window manager's active window: " << ActiveWindow() << ", the map " << Map().winId()
          << ", the print dialog " << dialog->winId();
      Press(Qt::Key_Escape);
      EXPECT_TRUE(ToolboxAboveMap()) << "one Esc did not show the toolbox";
      EXPECT_TRUE(dialog->isVisible()) << "Esc closed the print dialog";
    }
  }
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

// ¶ › "Notebook", a few words typed, then Esc, as the notebook's caption
// asks: the notebook goes with the words saved, the map shows again under its
// own caption, and the toolbox has the keyboard.
TEST_F(KeyboardTest, EscInTheNotebookReturnsToTheMap) {
  StartOnM42();
  ChooseDocument(QStringLiteral("Notebook"));
  ASSERT_TRUE(HasKeyboard(Map())) << "the map window did not become active";
  ASSERT_EQ(QApplication::focusWidget(), Map().RTF2);
  Type(QStringLiteral("seen"));
  // The press alone runs no map command: the map's Esc would give the jump
  // list the keyboard, and the release would come to the toolbox.
  QTest::keyPress(QGuiApplication::focusWindow(), Qt::Key_Escape);
  EXPECT_NE(Box().focusWidget(), Control<QWidget>(core::kJumpList)) << "Esc ran the map's command";
  QTest::keyRelease(QGuiApplication::focusWindow(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([] { return !Map().RTF2->isVisible(); }, kActivationWaitMs)) << "the notebook stays";
  EXPECT_EQ(Map().windowTitle(), mapwin::kMapWindowCaption);
  EXPECT_TRUE(HasKeyboard(Box())) << "the toolbox did not become active";
  EXPECT_TRUE(QTest::qWaitFor([this] { return apptest::ReadAll(root_ + QStringLiteral("notebook.txt")).startsWith("seen"); },
                              kActivationWaitMs))
      << "the notebook was not saved";
}

// ¶ › "Orvantix RTF handbook", then a key, right away or after "Hide
// toolbox" (which gives the map the keyboard again): the handbook goes, and
// the key runs no map command (A would add the active object to the
// observing list, Esc would only bring the toolbox back, as it does once the
// handbook is gone).
TEST_F(KeyboardTest, AKeyClosesTheDocumentOpenedFromTheToolbox) {
  apptest::Touch(root_ + QStringLiteral("HELP/HANDBOOK.RTF"), "{\\rtf1 Handbook " + QByteArray(400, 'x') + "}");
  StartOnM42();
  struct Case {
    const char* Label;
    Qt::Key Key;
    bool HideToolbox;
  };
  const Case cases[] = {
      {"Esc", Qt::Key_Escape, false},
      {"A", Qt::Key_A, false},
      {"Hide toolbox, Esc", Qt::Key_Escape, true},
      {"Hide toolbox, A", Qt::Key_A, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    ChooseDocument(QStringLiteral("Orvantix RTF handbook"));
    ASSERT_TRUE(QTest::qWaitFor([] { return Map().RTF1->isVisible(); }, kActivationWaitMs)) << "no handbook";
    if (c.HideToolbox) {
      ClickToolbox();
      ServerClick(*toolbox::HideButtonOn(Box(), toolbox::kMainTab));
      ASSERT_TRUE(ToolboxOutOfSight()) << "the toolbox is still shown";
    }
    EXPECT_TRUE(HasKeyboard(Map())) << "the map window did not become active";
    Press(c.Key);
    EXPECT_TRUE(QTest::qWaitFor([] { return !Map().RTF1->isVisible(); }, kActivationWaitMs)) << "the handbook stays";
    EXPECT_TRUE(catalog::ObservingList().IsEmpty());
    if (c.HideToolbox) {
      // The map has the keys again: Esc brings the toolbox back.
      Press(Qt::Key_Escape);
      EXPECT_TRUE(ToolboxAboveMap()) << "Esc on the map did not show the toolbox";
    }
  }
}

// A click on "Hide toolbox" while the handbook from ¶ is open never reaches
// the map under the toolbox, whatever goes out of sight between the press
// and the release: the X server then gives the release to the window under
// the pointer, the map's, and the toolkit hands it to the button that had
// the press. The map keeps its centre and the handbook stays.
TEST_F(KeyboardTest, AClickOnHideToolboxNeverReachesTheMap) {
  apptest::Touch(root_ + QStringLiteral("HELP/HANDBOOK.RTF"), "{\\rtf1 Handbook " + QByteArray(400, 'x') + "}");
  StartOnM42();
  // What goes out of sight after the press, before the release.
  struct Case {
    const char* Label;
    bool ToolboxGoes;
    bool HandbookGoes;
  };
  const Case cases[] = {
      {"nothing goes", false, false},
      {"the toolbox goes", true, false},
      {"the toolbox and the handbook go", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    // The handbook opens from the toolbox.
    if (!Box().isVisible()) core::ShowToolbox();
    ChooseDocument(QStringLiteral("Orvantix RTF handbook"));
    ASSERT_TRUE(QTest::qWaitFor([] { return Map().RTF1->isVisible(); }, kActivationWaitMs)) << "no handbook";
    ClickToolbox();
    const MouseButtonsOn onMap(Map());
    auto* hide = static_cast<QPushButton*>(toolbox::HideButtonOn(Box(), toolbox::kMainTab));
    const QPoint at = hide->mapToGlobal(hide->rect().center());
    ServerPointerEvents(*hide, hide->rect().center(), {XCB_BUTTON_PRESS});
    ASSERT_TRUE(QTest::qWaitFor([hide] { return hide->isDown(); }, kActivationWaitMs)) << "no press on the button";
    if (c.ToolboxGoes) Box().hide();
    if (c.HandbookGoes) Map().RTF1->hide();
    QWidget& under = Box().isVisible() ? static_cast<QWidget&>(*hide) : Map();
    ServerPointerEvents(under, under.mapFromGlobal(at), {XCB_BUTTON_RELEASE});
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }, kActivationWaitMs))
        << "no release";
    QCoreApplication::processEvents();
    EXPECT_EQ(onMap.Count(), 0) << "the click reached the map";
    EXPECT_NEAR(core::CurrentChartState.CentreRA, kM42Ra, 1e-3);
    EXPECT_NEAR(core::CurrentChartState.CentreDec, kM42Dec, 1e-3);
    EXPECT_TRUE(TitleStrip().startsWith(QStringLiteral("M42/"))) << TitleStrip().toStdString();
    if (!c.HandbookGoes) {
      EXPECT_TRUE(Map().RTF1->isVisible()) << "the click closed the handbook";
    }
  }
}

// The help reader disables the map and the toolbox while it is open. The
// user clicks the map's title bar, and the window manager raises the map over
// it: a key on the map, a click on the map or on the toolbox brings the help
// reader forward again. (The other windows that disable them take the same
// path; tests/app/attention_windows_test.cpp checks each.)
TEST_F(KeyboardTest, InputOnTheDisabledMapBringsTheOpenWindowForward) {
  StartOnM42();
  // No other window of the program is open (an earlier case may have left
  // the print dialog).
  if (printing::PrintChart* dialog = printing::PrintChart::Existing()) dialog->close();
  ClickMap();
  Press(Qt::Key_A);  // the observing list holds M 42
  ASSERT_FALSE(catalog::ObservingList().IsEmpty());
  struct Window {
    const char* Label;
    std::function<QWidget*()> Open;
  };
  const Window windows[] = {
      {"help reader",
       [] {
         core::Hooks().Help.ShowHelp();
         return help::HelpWindow::Existing();
       }},
  };
  struct Input {
    const char* Label;
    std::function<void()> Send;
  };
  const Input inputs[] = {
      // The pointer moves onto the map first: the key that the test sends
      // within the program carries no time of the X server, as a user's key
      // does; the move brings the program that time.
      {"a key on the map",
       [] {
         ServerPointerEvents(Map(), Map().rect().center(), {XCB_MOTION_NOTIFY});
         QTest::qWait(50);
         Press(Qt::Key_Left);
       }},
      {"a click on the map", [] { ServerClick(Map()); }},
      {"a click on the toolbox", [] { ServerClick(Box()); }},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.Label);
    ASSERT_TRUE(QTest::qWaitFor([] { return Map().isEnabled() && Box().isEnabled(); }, kActivationWaitMs));
    QWidget* window = w.Open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(HasKeyboard(*window)) << "the window did not become active";
    ASSERT_FALSE(Map().isEnabled());
    for (const Input& input : inputs) {
      SCOPED_TRACE(input.Label);
      // The click on the map's title bar.
      Map().raise();
      Map().activateWindow();
      ASSERT_TRUE(HasKeyboard(Map())) << "the map window did not become active";
      ASSERT_TRUE(QTest::qWaitFor([window] { return StackPlace(Map()) > StackPlace(*window); }, kActivationWaitMs));
      input.Send();
      EXPECT_TRUE(HasKeyboard(*window)) << "the window did not become active";
      EXPECT_TRUE(QTest::qWaitFor([window] { return StackPlace(*window) > StackPlace(Map()); }, kActivationWaitMs))
          << "the window stays behind the map";
    }
    window->close();
    core::CallHook(core::Hooks().Help.CloseHelp);
  }
}

}  // namespace
}  // namespace desktoptest
