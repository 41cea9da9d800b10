// The move of the main chart's centre: the right ascension it keeps, for the
// custom point and for a named object alike.
#include "map_fixture.h"

#include "catalog/active_object.h"
#include "catalog/record_helpers.h"
#include "mapwin/chart_centre.h"

namespace maptest {
namespace {

using mapwin::CentreObject;

class ChartCentreTest : public MapTest {};

// The right ascension is brought into 0 h up to, not including, 24 h: one a
// hair below 0 h, as float arithmetic leaves it, is 0 h, not the 24 h that
// adding a day rounds it to.
TEST_F(ChartCentreTest, TheRightAscensionIsBroughtIntoTheDay) {
  struct Case {
    float Ra;
    CentreObject Follows;
    float Centre;
  };
  const Case cases[] = {
      {-1e-7f, CentreObject::Named, 0},     {-1e-7f, CentreObject::Custom, 0},
      {24, CentreObject::Named, 0},         {-1.5f, CentreObject::Named, 22.5f},
      {25.5f, CentreObject::Custom, 1.5f},  {23.5f, CentreObject::Named, 23.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Ra << (c.Follows == CentreObject::Named ? " named" : " custom"));
    catalog::ResetActiveObject();
    catalog::ActiveObject.Name1 = QStringLiteral("NGC 224         ");
    mapwin::MoveChartCentre(c.Ra, 41, c.Follows);
    EXPECT_EQ(core::CurrentChartState.CentreRA, c.Centre);
    EXPECT_EQ(core::SavedChartState.CentreRA, c.Centre);
    EXPECT_EQ(catalog::IsCustomPosition(catalog::ActiveObject), c.Follows == CentreObject::Custom);
  }
}

}  // namespace
}  // namespace maptest
