// The main chart after the map's key A: the list's marks come from the one
// list through the main map's options.
#include "mapwin/map_fixture.h"

#include "catalog/observing_list.h"
#include "chart/chart_layers.h"
#include "chart/deep_sky_pass.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_keys.h"
#include "planner/prog_obs.h"

namespace plannertest {
namespace {

class ListMarksTest : public maptest::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    catalog::ResetObservingList();
    planner::RegisterObservingListHooks();
    // The deep-sky pass, which draws the list's marks first.
    chart::Layers().DeepSkyPass = chart::DeepSkyPass;
  }
  void TearDown() override {
    catalog::ResetObservingList();
    MapTest::TearDown();
  }
  static void AddActiveObject(const char* name, const char* ra, const char* dec) {
    catalog::ActiveObject = catalog::ObjectRecord();
    catalog::ActiveObject.Name1 = QString::fromLatin1(name);
    catalog::ActiveObject.ObjectType = QStringLiteral("GALXY");
    catalog::ActiveObject.RaText = QString::fromLatin1(ra);
    catalog::ActiveObject.DecText = QString::fromLatin1(dec);
    int16_t key = mapwin::kKeyA;
    int16_t shift = 0;
    mapwin::MapKeyCommand(key, shift);
  }
  // The list marks of the last main drawing: circles in the list-mark
  // colour drawn in the merge mode.
  int ListMarks() const {
    int marks = 0;
    for (const auto& p : view_.Main.OfKind(platform::PrimitiveKind::Circle)) {
      marks += p.Ink == core::ScreenColours[42] && p.State.DrawMode == platform::kDrawModeMergePen;
    }
    return marks;
  }
};

TEST_F(ListMarksTest, KeyAOnTwoObjectsGivesTwoMarksWithPlotListTicked) {
  core::CurrentChartState.FieldOfView = 20;
  core::CurrentChartState.CentreRA = 1;
  core::CurrentChartState.CentreDec = 40;
  AddActiveObject("NGC 224", "00 42.7", "+41 16");
  AddActiveObject("NGC 598", "01 33.9", "+30 39");
  ASSERT_EQ(catalog::ObservingList().Count(), 2);
  EXPECT_EQ(mapwin::MainMapRenderOptions().ObservingList, catalog::ObservingList().Lines());
  mapwin::RedrawMainChart(core::RedrawMode::Normal);
  EXPECT_EQ(ListMarks(), 0);  // "Plot list" unticked
  Controls().StoreValue(core::kPlotListCheck, 1);
  view_.Main.ClearRecording();
  mapwin::RedrawMainChart(core::RedrawMode::Normal);
  EXPECT_EQ(ListMarks(), 2);
}

}  // namespace
}  // namespace plannertest
