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
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <string>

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

  // The toolbox shown with its sky page in front.
  static void ShowSkyPage(toolbox::ObjInfo& box) {
    box.show();
    toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kSolarTab);
    toolbox::Controls(box).SSTab9->setCurrentIndex(0);
    QCoreApplication::processEvents();
  }
  // A click of the mouse on a direction button.
  static void ClickDirection(QRadioButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(4, button->height() / 2));
  }

  QStringList log_;
};

// The arrow keys among the direction buttons select without redrawing; a
// mouse release applies the selected button.
TEST_F(SkyPageTest, DirectionActsOnAMouseReleaseOnly) {
  toolbox::ObjInfo& box = Ready();
  ShowSkyPage(box);
  log_.clear();
  ASSERT_TRUE(toolbox::Controls(box).Option5[2]->isChecked());
  toolbox::Controls(box).Option5[2]->setFocus();
  QTest::keyClick(toolbox::Controls(box).Option5[2], Qt::Key_Right);
  QCoreApplication::processEvents();
  EXPECT_TRUE(toolbox::Controls(box).Option5[3]->isChecked());
  EXPECT_TRUE(log_.isEmpty());
  EXPECT_EQ(core::HorizonAzimuth, 0);

  ClickDirection(toolbox::Controls(box).Option5[4]);
  QCoreApplication::processEvents();
  EXPECT_TRUE(toolbox::Controls(box).Option5[4]->isChecked());
  EXPECT_EQ(core::HorizonAzimuth, -90);
  EXPECT_EQ(core::HorizonAltitude, 5);
  EXPECT_EQ(log_, QStringList{QStringLiteral("atlas chart")});

  log_.clear();
  ClickDirection(toolbox::Controls(box).Option5[1]);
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

// The azimuth bar turns by 5 degrees a step and 60 a page, as the time
// step bar steps by 5 and 60 minutes; the zoom bar's page is 10.
TEST_F(SkyPageTest, BarsStepByTheirSteps) {
  toolbox::ObjInfo& box = Ready();
  struct Case {
    QScrollBar* Bar;
    QAbstractSlider::SliderAction Action;
    int Change;
  };
  const Case cases[] = {
      {toolbox::Controls(box).HScroll4, QAbstractSlider::SliderSingleStepAdd, 5},
      {toolbox::Controls(box).HScroll4, QAbstractSlider::SliderPageStepAdd, 60},
      {toolbox::Controls(box).HScroll4, QAbstractSlider::SliderSingleStepSub, -5},
      {toolbox::Controls(box).HScroll3, QAbstractSlider::SliderSingleStepAdd, 5},
      {toolbox::Controls(box).HScroll3, QAbstractSlider::SliderPageStepAdd, 60},
      {toolbox::Controls(box).VScroll2, QAbstractSlider::SliderPageStepAdd, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Bar->objectName().toStdString() + " action " + std::to_string(c.Action));
    const int before = c.Bar->value();
    c.Bar->triggerAction(c.Action);
    EXPECT_EQ(c.Bar->value(), before + c.Change);
  }
  EXPECT_FLOAT_EQ(core::HorizonAzimuth, 30 + 5 + 60 - 5);
}

// Counts the paintings of a widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
  int Count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Count;
    return false;
  }
};

// Every control that draws the sky picture anew has it shown: the picture
// is painted again without waiting for it to take the focus.
TEST_F(SkyPageTest, SkyPictureShowsEachNewDrawing) {
  toolbox::ObjInfo& box = Ready();
  ShowSkyPage(box);
  ASSERT_TRUE(toolbox::Controls(box).Picture1->isVisible());
  auto* paints = new PaintCounter(toolbox::Controls(box).Picture1);
  struct Case {
    const char* Control;
    std::function<void()> Use;
  };
  const toolbox::WindowControls& c = toolbox::Controls(box);
  const Case cases[] = {
      {"Full Sky!!!", [&] { ClickDirection(c.Option5[1]); }},
      {"E", [&] { ClickDirection(c.Option5[3]); }},
      {"azimuth bar", [&] { c.HScroll4->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
      {"altitude bar", [&] { c.VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
      {"zoom bar", [&] { c.VScroll2->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
      {"Details", [&] { c.Check3[0]->click(); }},
      {"<<", [&] { c.Command4[0]->click(); }},
      {"Now", [&] { c.Command4[1]->click(); }},
      {">>", [&] { c.Command4[2]->click(); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Control);
    QCoreApplication::processEvents();
    paints->Count = 0;
    k.Use();
    // The direction buttons act once their release is handled; the picture
    // paints when the window next updates.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_GE(paints->Count, 1);
  }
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
