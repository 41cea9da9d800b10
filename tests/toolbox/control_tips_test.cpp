// The tool tips that tell what a control of the toolbox does: the button of
// the Main tab's hand pad, the target point (whose caption is short for the
// toolbox's width) and the contrast button, whose level reads at start as
// the map's contrast menu writes it after a change.
#include "toolbox/toolbox_fixture.h"

#include <QWidget>

namespace toolboxtest {
namespace {

TEST_F(ToolboxTest, ToolTipsTellWhatTheControlsDo) {
  core::CurrentChartState.MagnitudeContrast = 7.5f;
  toolbox::ObjInfo& box = Create();
  const std::pair<const char*, const char*> tips[] = {
      {"Command6(10)", "Show/hide telescope motions"},
      {"Check6",
       "Set the target point: drag and drop the icon to the wished point, and press SLEW TELESCOPE\n"
       "Drag and drop the icon to the map place to be pointed by the telescope"},
      {"Command5(36)", "Increase/decrease brightness contrast (level: 7.5)"},
  };
  for (const auto& [name, tip] : tips) {
    const QWidget* control = box.findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(control, nullptr) << name;
    EXPECT_EQ(control->toolTip(), QString::fromLatin1(tip)) << name;
  }
}

}  // namespace
}  // namespace toolboxtest
