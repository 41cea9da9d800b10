// The sky page's controls in the toolbox window with the all-sky view's
// handlers: the direction buttons act on a mouse release only, the step bar
// shows its text, the step buttons move the sky time, and "Planet" and Esc
// enter and leave the planetarium mode.
#include "toolbox_fixture.h"

#include "core/chart_state.h"
#include "skyview/sky_controls.h"
#include "skyview/sky_view.h"
#include "toolbox/toolbox_tables.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

namespace toolboxtest {
namespace {

class SkyPageTest : public ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    core::HorizonViewActive = 0;
    core::HorizonAzimuth = 0;
    core::HorizonAltitude = 0;
  }
  void TearDown() override {
    ToolboxTest::TearDown();
    core::HorizonViewActive = 0;
    core::HorizonAzimuth = 0;
    core::HorizonAltitude = 0;
  }

  toolbox::ObjInfo& Ready() {
    toolbox::ObjInfo& box = Create();
    box.HideToolboxSplash();
    skyview::RegisterSkyViewHooks();
    core::Hooks().SkyView.DrawHorizonView = [this] { log_ << QStringLiteral("map view"); };
    core::Hooks().Map.RedrawMainChart = [this](core::RedrawMode) { log_ << QStringLiteral("atlas chart"); };
    return box;
  }

  QStringList log_;
};

// The arrow keys among the direction buttons select without redrawing; a
// mouse release applies the selected button.
TEST_F(SkyPageTest, DirectionActsOnAMouseReleaseOnly) {
  toolbox::ObjInfo& box = Ready();
  box.show();
  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kSolarTab);
  toolbox::Controls(box).SSTab9->setCurrentIndex(0);
  QCoreApplication::processEvents();
  log_.clear();
  ASSERT_TRUE(toolbox::Controls(box).Option5[2]->isChecked());
  toolbox::Controls(box).Option5[2]->setFocus();
  QTest::keyClick(toolbox::Controls(box).Option5[2], Qt::Key_Right);
  QCoreApplication::processEvents();
  EXPECT_TRUE(toolbox::Controls(box).Option5[3]->isChecked());
  EXPECT_TRUE(log_.isEmpty());
  EXPECT_EQ(core::HorizonAzimuth, 0);

  QTest::mouseClick(toolbox::Controls(box).Option5[4], Qt::LeftButton, Qt::NoModifier, QPoint(4, toolbox::Controls(box).Option5[4]->height() / 2));
  QCoreApplication::processEvents();
  EXPECT_TRUE(toolbox::Controls(box).Option5[4]->isChecked());
  EXPECT_EQ(core::HorizonAzimuth, -90);
  EXPECT_EQ(core::HorizonAltitude, 5);
  EXPECT_EQ(log_, QStringList{QStringLiteral("atlas chart")});

  log_.clear();
  QTest::mouseClick(toolbox::Controls(box).Option5[1], Qt::LeftButton, Qt::NoModifier, QPoint(4, toolbox::Controls(box).Option5[1]->height() / 2));
  QCoreApplication::processEvents();
  EXPECT_EQ(core::HorizonViewActive, -1);
  EXPECT_EQ(log_, QStringList{QStringLiteral("map view")});
}

// The step bar shows its step; ">>" moves the sky time and the map time by
// it; "Now" takes the computer's time.
TEST_F(SkyPageTest, StepBarAndButtons) {
  toolbox::ObjInfo& box = Ready();
  EXPECT_EQ(toolbox::Controls(box).HScroll3->value(), 30);
  EXPECT_EQ(toolbox::Controls(box).Text3[1]->text(), QStringLiteral("60.0"));
  toolbox::Controls(box).HScroll3->setValue(90);
  EXPECT_EQ(toolbox::Controls(box).Text3[1]->text(), QStringLiteral("1.5h"));
  toolbox::Controls(box).HScroll3->setValue(30);
  EXPECT_EQ(toolbox::Controls(box).Text3[1]->text(), QStringLiteral("30.0m"));
  EXPECT_TRUE(toolbox::Controls(box).Text3[0]->isReadOnly());
  EXPECT_TRUE(toolbox::Controls(box).Text3[1]->isReadOnly());

  toolbox::Controls(box).Text3[0]->setText(QStringLiteral("2024-06-21 22:30:00"));
  toolbox::Controls(box).Command4[2]->click();
  EXPECT_EQ(toolbox::Controls(box).Text3[0]->text(), QStringLiteral("2024-06-21 23:00:00"));
  EXPECT_EQ(toolbox::Controls(box).Text1[10]->text(), QStringLiteral("2024-06-21 23:00:00"));
  toolbox::Controls(box).Command4[0]->click();
  toolbox::Controls(box).Command4[0]->click();
  EXPECT_EQ(toolbox::Controls(box).Text1[10]->text(), QStringLiteral("2024-06-21 22:00:00"));
  clock_.SetNow(QDateTime(QDate(2024, 7, 1), QTime(1, 2, 3)));
  toolbox::Controls(box).Command4[1]->click();
  EXPECT_EQ(toolbox::Controls(box).Text1[10]->text(), QStringLiteral("2024-07-01 01:02:03"));
  EXPECT_EQ(toolbox::Controls(box).Command4[1]->toolTip(), QStringLiteral("Update the date and time with the computer values"));
}

// "Planet" enters the planetarium mode at a field of 150; Esc leaves it,
// keeping the field and taking back the grid setting.
TEST_F(SkyPageTest, PlanetAndEsc) {
  toolbox::ObjInfo& box = Ready();
  core::ChartState& state = core::CurrentChartState;
  state.FieldOfView = 15;
  state.EquatorialGrid = 1;
  box.ToolboxCommand(core::ToolboxCommandId::Planetarium);
  EXPECT_EQ(state.PlanetariumMode, -1);
  EXPECT_EQ(state.FieldOfView, 150);
  EXPECT_EQ(toolbox::Controls(box).Text3[1]->text(), QStringLiteral("30.0m"));
  EXPECT_EQ(core::HorizonAzimuth, 0);
  EXPECT_EQ(core::HorizonAltitude, 5);
  state.EquatorialGrid = -1;
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&box, &esc);
  EXPECT_EQ(state.PlanetariumMode, 0);
  EXPECT_EQ(state.FieldOfView, 150);
  EXPECT_EQ(state.EquatorialGrid, 1);
}

// Each tab button of the toolbox's button grid shows the page that holds its
// frame, whichever page was showing before.
TEST_F(SkyPageTest, TabButtonsShowTheirPages) {
  toolbox::ObjInfo& box = Ready();
  toolbox::RegisterToolboxHooks();
  struct Case {
    const char* Button;
    int Tab;
    QTabWidget* Inner;
    int InnerTab;
  };
  const std::vector<Case> cases = {
      {"Command2(4)", toolbox::kSolarTab, toolbox::Controls(box).SSTab9, 0},   // "Planet": the sky page
      {"Command2(5)", toolbox::kEditTab, nullptr, 0},       // "Print"
      {"Command2(6)", toolbox::kSetupTab, toolbox::Controls(box).SSTab4, 0},   // "Setup": the config page
      {"Command2(7)", toolbox::kAddsTab, toolbox::Controls(box).SSTab5, 0},    // "Image"
  };
  for (const int before : {toolbox::kInfoTab, toolbox::kMainTab}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.Button) + " from tab " + std::to_string(before));
      toolbox::Controls(box).SSTab1->setCurrentIndex(before);
      if (c.Inner != nullptr) c.Inner->setCurrentIndex(c.Inner->count() - 1);
      QPushButton* button = Find<QPushButton>(QString::fromLatin1(c.Button));
      ASSERT_NE(button, nullptr);
      button->click();
      EXPECT_EQ(toolbox::Controls(box).SSTab1->currentIndex(), c.Tab);
      if (c.Inner != nullptr) {
        EXPECT_EQ(c.Inner->currentIndex(), c.InnerTab);
      }
    }
  }
  EXPECT_EQ(core::CurrentChartState.PlanetariumMode, -1);
}

}  // namespace
}  // namespace toolboxtest
