// The toolbox window's navigation controls: the boxes, tabs, bars and the
// jump list exist under their names and reach their handlers.
#include "toolbox_fixture.h"

#include "toolbox/map_fields.h"
#include "toolbox/zoom_controls.h"

#include <QScrollBar>
#include <QTabBar>
#include <QTest>

namespace toolboxtest {
namespace {

using core::ToolboxControls;

TEST_F(ToolboxTest, NavigationControlsExistAndReachTheirHandlers) {
  toolbox::ObjInfo& box = Create();
  ASSERT_EQ(toolbox::Controls(box).SSTab16->count(), toolbox::kZoomTabCount);
  for (int tab = 0; tab < toolbox::kZoomTabCount; ++tab) {
    EXPECT_EQ(toolbox::Controls(box).SSTab16->tabText(tab), toolbox::DefaultZoomTabCaptions()[tab]);
  }
  EXPECT_EQ(toolbox::Controls(box).SSTab16->currentIndex(), 2);
  ASSERT_EQ(toolbox::Controls(box).Combo6->count(), 19);
  EXPECT_TRUE(toolbox::Controls(box).Combo6->isEditable());
  auto* overlayBox = Find<QLineEdit>(QStringLiteral("Text2(20)"));
  ASSERT_NE(overlayBox, nullptr);
  auto* bar = Find<QScrollBar>(QStringLiteral("HScroll5"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->maximum(), 50);

  // Enter in the site altitude box applies the fields and returns to " Main ".
  commands_.clear();
  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kSetupTab);
  QTest::keyClick(toolbox::Controls(box).Text2[toolbox::kSiteAltitudeBoxIndex], Qt::Key_Return);
  EXPECT_EQ(commands_, std::vector<int16_t>{-1});
  EXPECT_EQ(toolbox::Controls(box).SSTab1->currentIndex(), toolbox::kMainTab);

  // The redraw moves the bar with redraws held off: no apply follows.
  commands_.clear();
  core::CurrentChartState.RedrawEnabled = 0;
  ToolboxControls().SetValue(QStringLiteral("HScroll5"), 23);
  core::CurrentChartState.RedrawEnabled = -1;
  EXPECT_EQ(bar->value(), 23);
  EXPECT_TRUE(commands_.empty());
  // A click on the track applies the field box.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(commands_, std::vector<int16_t>{-1});

  // Custom captions show on the tabs.
  QStringList captions = toolbox::DefaultZoomTabCaptions();
  captions[1] = QStringLiteral("25\u00BA ");
  ToolboxControls().SetLines(QStringLiteral("SSTab16"), captions);
  EXPECT_EQ(toolbox::Controls(box).SSTab16->tabText(1), captions[1]);

  // A name typed into the jump list and confirmed with Enter.
  commands_.clear();
  QTest::keyClicks(toolbox::Controls(box).Combo6->lineEdit(), QStringLiteral("M 31"));
  QTest::keyClick(toolbox::Controls(box).Combo6->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(toolbox::Controls(box).Text2[1]->text(), QStringLiteral("M 31"));
  EXPECT_EQ(toolbox::Controls(box).Combo6->currentText(), QString());
  EXPECT_EQ(commands_, std::vector<int16_t>{-1});
}

}  // namespace
}  // namespace toolboxtest
