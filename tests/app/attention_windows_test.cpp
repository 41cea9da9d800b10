// Each window that disables the map and the toolbox while it is open (the
// help reader, the observing list, the horizon editor) holds the user's
// attention: with the map raised over it and active, a key on the map or a
// click on the map or the toolbox brings that window forward and active.
#include "program_fixture.h"

#include "core/app_hooks.h"
#include "help/help_window.h"
#include "planner/prog_obs.h"
#include "skyview/horiz_edit.h"
#include "toolbox/map_fields.h"

#include <QTest>

#include <functional>

namespace apptest {
namespace {

class AttentionWindowsTest : public ProgramTest {};

TEST_F(AttentionWindowsTest, InputOnTheDisabledMapOrToolboxBringsTheOpenWindowForward) {
  StartProgram();
  // The observing list opens only on a list that holds a line.
  TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
  QTest::keyClick(&Map(), Qt::Key_A);
  struct Window {
    const char* Label;
    std::function<QWidget*()> Open;
    std::function<void(QWidget&)> Close;
  };
  const Window windows[] = {
      {"help reader",
       [] {
         core::Hooks().Help.ShowHelp();
         return static_cast<QWidget*>(help::HelpWindow::Existing());
       },
       [](QWidget&) { core::CallHook(core::Hooks().Help.CloseHelp); }},
      {"observing list",
       [] {
         core::Hooks().Planner.ShowObservingList();
         return static_cast<QWidget*>(planner::ProgObs::Existing());
       },
       [](QWidget& window) { window.close(); }},
      {"horizon editor",
       [] {
         core::Hooks().SkyView.ShowHorizonEditor();
         return static_cast<QWidget*>(skyview::HorizEdit::Existing());
       },
       [](QWidget& window) { window.close(); }},
  };
  struct Input {
    const char* Label;
    std::function<void()> Send;
  };
  const Input inputs[] = {
      {"a key on the map", [] { QTest::keyClick(&Map(), Qt::Key_Left); }},
      {"a click on the map", [] { QTest::mouseClick(&Map(), Qt::LeftButton, Qt::NoModifier, MapCentre()); }},
      {"a click on the toolbox", [] { QTest::mouseClick(&Box(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10)); }},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.Label);
    ASSERT_TRUE(QTest::qWaitFor([] { return Map().isEnabled() && Box().isEnabled(); }));
    QWidget* window = w.Open();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(Map().isEnabled());
    ASSERT_FALSE(Box().isEnabled());
    for (const Input& input : inputs) {
      SCOPED_TRACE(input.Label);
      const float centre = core::CurrentChartState.CentreRA;
      Map().raise();
      Map().activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&Map()));
      input.Send();
      EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << "the window stays behind";
      // The disabled map did nothing with the input.
      EXPECT_EQ(core::CurrentChartState.CentreRA, centre);
    }
    w.Close(*window);
  }
}

}  // namespace
}  // namespace apptest
