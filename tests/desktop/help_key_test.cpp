// F11 and F12 on the map, on an X display with a window manager: the help
// reader opens the observation help file of the data folder at its start in
// a window of its own and holds the keyboard; the map and the toolbox stay
// where they were and the document viewer over the map stays closed.
#include "app/program_fixture.h"

#include "help/help_source.h"
#include "help/help_window.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

namespace helpkeytest {
namespace {

// How long the window manager may take to make a window active.
constexpr int kHelpKeyActivationWaitMs = 5000;

const QByteArray kHelpKeyObservations =
    "%chapter Galaxies\n"
    "%section NGC 224\nAndromeda galaxy notes\n"
    "%chapter Nebulae\n"
    "%section NGC 1976\nOrion nebula notes\n";

class HelpKeyTest : public apptest::ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "these tests run under a window manager: tests/support/window_manager.sh <this program>";
    ProgramTest::SetUp();
    const help::CompiledHelp compiled = help::CompileHelpSource(kHelpKeyObservations);
    ASSERT_TRUE(compiled.Ok);
    apptest::Touch(root_ + QStringLiteral("KVL_DEEP.HLP"), compiled.Bytes);
    // The deep-sky handbook of the document menu, which the keys leave alone.
    apptest::Touch(root_ + QStringLiteral("HELP/DS_MANUAL.RTF"), "{\\rtf1 Deep sky " + QByteArray(400, 'x') + "}");
  }
  void TearDown() override {
    if (help::HelpWindow* reader = help::HelpWindow::Existing()) reader->CloseHelp();
    ProgramTest::TearDown();
  }

  static bool HasKeyboard(QWidget& window) {
    return QTest::qWaitFor([&window] { return QGuiApplication::focusWindow() == window.windowHandle(); },
                           kHelpKeyActivationWaitMs);
  }
};

TEST_F(HelpKeyTest, F11AndF12OnTheMapOpenTheObservationHelpHoldingTheKeyboard) {
  StartProgram();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Map()));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Box()));
  for (const Qt::Key key : {Qt::Key_F11, Qt::Key_F12}) {
    SCOPED_TRACE(key);
    // The user clicks the map, then presses the key.
    ASSERT_TRUE(QTest::qWaitFor([] { return Map().isEnabled(); }));
    Map().activateWindow();
    ASSERT_TRUE(HasKeyboard(Map())) << "the map window did not become active";
    const QRect mapFrame = Map().frameGeometry();
    const QRect boxFrame = Box().frameGeometry();
    QTest::keyClick(QGuiApplication::focusWindow(), key);

    help::HelpWindow* reader = help::HelpWindow::Existing();
    ASSERT_NE(reader, nullptr) << "no help reader";
    EXPECT_TRUE(HasKeyboard(*reader)) << "the help reader did not become active";
    EXPECT_EQ(reader->HelpFileName(), QStringLiteral("KVL_DEEP.HLP"));
    EXPECT_EQ(reader->Combo2->currentText(), QStringLiteral("Galaxies"));
    EXPECT_EQ(reader->CurrentSection(), 1);
    EXPECT_FALSE(reader->isMinimized());
    EXPECT_FALSE(Map().RTF1->isVisible());
    EXPECT_TRUE(Map().isVisible());
    EXPECT_TRUE(Box().isVisible());
    EXPECT_EQ(Map().frameGeometry(), mapFrame);
    EXPECT_EQ(Box().frameGeometry(), boxFrame);

    // Esc closes the reader.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([reader] { return !reader->isVisible(); }));
  }
}

}  // namespace
}  // namespace helpkeytest
