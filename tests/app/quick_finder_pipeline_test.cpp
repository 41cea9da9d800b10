// The Quick Finder's target lists on the data folder the pipeline builds:
// every list loads with the program, and Enter on the first line of each
// list that holds lines moves the map to an object or a position.
#include "app_fixture.h"

#include "catalog/active_object.h"
#include "catalog/record_helpers.h"
#include "core/chart_state.h"
#include "core/toolbox_controls.h"
#include "platform/clock.h"
#include "toolbox/obj_info.h"
#include "toolbox/quick_finder_lists.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include <cmath>

namespace apptest {
namespace {

class QuickFinderPipelineData : public PipelineStartTest {};

// "hh mm.m" and "+dd mm" as hours and degrees.
double Hours(const QString& text) { return text.left(2).toDouble() + text.mid(3).toDouble() / 60; }
double Degrees(const QString& text) {
  const double magnitude = text.mid(1, 2).toDouble() + text.mid(4, 2).toDouble() / 60;
  return text.startsWith(u'-') ? -magnitude : magnitude;
}

TEST_F(QuickFinderPipelineData, EveryListLoadsAndItsFirstLineLeadsSomewhere) {
  platform::FakeClock clock(QDateTime(QDate(2025, 3, 20), QTime(21, 0, 0)));
  platform::ScopedClock useClock(clock);
  // The settings file of the built-in state, so that start-up finds its folders.
  ASSERT_TRUE(core::WriteIniFile(1));
  app::RegisterProgramHooks();
  app::ProgramWindows windows;
  app::Main(windows);
  toolbox::ObjInfo* box = toolbox::ObjInfo::Existing();
  ASSERT_NE(box, nullptr);
  core::ToolboxControlStore& c = core::ToolboxControls();
  for (int list = 0; list < toolbox::kFinderTargetLists; ++list) {
    SCOPED_TRACE(list);
    QListWidget* widget = toolbox::Controls(*box).List5[static_cast<std::size_t>(list)];
    // The white dwarfs may ship empty; every other list holds lines.
    if (list != 5) {
      ASSERT_GT(widget->count(), 0);
    }
    if (widget->count() == 0) continue;
    toolbox::Controls(*box).Combo9->setCurrentIndex(list);
    const QString line = widget->item(0)->text();
    c.SetValue(core::ControlName(QStringLiteral("List5"), list), 0);
    // Start somewhere else, so that the move shows.
    core::CurrentChartState.CentreRA = 12;
    core::CurrentChartState.CentreDec = 89;
    QTest::keyClick(widget, Qt::Key_Return);
    const core::ChartState& s = core::CurrentChartState;
    if (list == 3 || list == 4 || list == 5 || list == 7) {
      EXPECT_NEAR(s.CentreRA, Hours(line.mid(31, 7)), 1e-3) << line.toStdString();
      EXPECT_NEAR(s.CentreDec, Degrees(line.mid(39, 6)), 1e-3) << line.toStdString();
    } else {
      float ra = 0;
      float dec = 0;
      catalog::ParseRecordRaDec(catalog::ActiveObject, ra, dec);
      EXPECT_NE(s.CentreDec, 89.0f) << line.toStdString();
      EXPECT_NEAR(s.CentreRA, ra, 1e-3) << line.toStdString();
      EXPECT_NEAR(s.CentreDec, dec, 1e-3) << line.toStdString();
      EXPECT_NEAR(core::TargetRA, ra, 1e-3);
    }
  }
  EXPECT_TRUE(prompts_.Asked().empty());
}

}  // namespace
}  // namespace apptest
