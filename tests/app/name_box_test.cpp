// The toolbox's name box after a go-to to a target that is not a catalogue
// object: typed into the real toolbox with key clicks, after M 42. The box
// names the new centre, not M 42, and a field key on the map or Enter in the
// field box afterwards draws the new field where the map is.
#include "program_fixture.h"

#include "astro/series_fixture.h"
#include "catalog/active_object.h"
#include "core/chart_state.h"
#include "toolbox/map_fields.h"

#include <QCheckBox>

#include <cmath>
#include <functional>
#include <utility>

namespace apptest {
namespace {

// M 42 of the fixture database.
constexpr double kBoxM42Ra = 5 + 35.3 / 60;
constexpr double kBoxM42Dec = -(5 + 23 / 60.0);
// The toolbox's "Planets" box.
constexpr int kPlanetsBox = 16;

class NameBoxTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // A series file whose Earth keeps a fixed heliocentric place: longitude
    // 1 radian, latitude 0, distance 1 AU. The Sun then stands in Scorpius.
    using astro::Vsop87Series;
    Touch(root_ + QStringLiteral("EPHEM/VSOP87.BIN"),
          seriestest::Vsop87File({{Vsop87Series::Entry(0, 0, 0), {{1.0, 0, 0}}},
                                  {Vsop87Series::Entry(0, 2, 0), {{1.0, 0, 0}}}}));
  }

  static void ExpectCentre(double ra, double dec) {
    EXPECT_NEAR(core::CurrentChartState.CentreRA, ra, 1e-3);
    EXPECT_NEAR(core::CurrentChartState.CentreDec, dec, 1e-3);
  }

  // The last drawing of the map: its centre and field.
  static void ExpectDrawn(float ra, float dec, float field) {
    const core::ChartState& drawn = Map().LastDrawing().DrawnState;
    EXPECT_FLOAT_EQ(drawn.CentreRA, ra);
    EXPECT_FLOAT_EQ(drawn.CentreDec, dec);
    EXPECT_FLOAT_EQ(drawn.FieldOfView, field);
  }
};

// A go-to to a body makes the body the active object; one to typed
// coordinates makes the custom point at the new centre the active object.
// Either way the name box names the new centre, and a field key or a typed
// field stays there.
TEST_F(NameBoxTest, GoToThatLoadsNoObjectLeavesTheNameBoxOnTheNewCentre) {
  StartProgram();
  // The planets are not drawn, so that the pick after Enter finds nothing to
  // make active: what the name box shows is the go-to's.
  toolbox::Controls(Box()).Check1[kPlanetsBox]->click();
  ASSERT_FALSE(toolbox::Controls(Box()).Check1[kPlanetsBox]->isChecked());

  struct Case {
    const char* Label;
    std::function<void()> GoTo;
    QString NameAfter;
    QString ActiveAfter;  // the active object's name
    std::function<std::pair<float, float>()> Centre;  // where the map goes
  };
  const Case cases[] = {
      {"the Sun typed into the name box", [] { TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("sun")); },
       QStringLiteral("SUN"), QStringLiteral("SUN"),
       [] {
         float ra = 0;
         float dec = 0;
         astro::BodyPosition body;
         EXPECT_EQ(catalog::PlanetPosition(catalog::kPlanetPositionSun, ra, dec, body), astro::SeriesFileStatus::Ok);
         return std::pair(ra, dec);
       }},
      {"coordinates typed into the centre boxes",
       [] {
         toolbox::Controls(Box()).Text2[toolbox::kCentreDecBoxIndex]->setText(QStringLiteral("+30 00"));
         TypeIntoBox(toolbox::kCentreRaBoxIndex, QStringLiteral("12 00.0"));
       },
       QStringLiteral("[Custom]"), QStringLiteral("[CUSTOM]"), [] { return std::pair(12.0f, 30.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
    ASSERT_EQ(ObjectBox(), QStringLiteral("NGC 1976"));
    ExpectCentre(kBoxM42Ra, kBoxM42Dec);

    c.GoTo();
    EXPECT_EQ(ObjectBox(), c.NameAfter);
    EXPECT_EQ(catalog::ActiveObject.Name1.trimmed(), c.ActiveAfter);
    const float ra = core::CurrentChartState.CentreRA;
    const float dec = core::CurrentChartState.CentreDec;
    const auto [expectedRa, expectedDec] = c.Centre();
    ExpectCentre(expectedRa, expectedDec);
    EXPECT_TRUE(Map().LastDrawing().Drawn);
    EXPECT_FLOAT_EQ(Map().LastDrawing().DrawnState.CentreRA, ra);

    // F3 on the map draws its field (1.5 degrees) on the new centre.
    QTest::keyClick(&Map(), Qt::Key_F3);
    EXPECT_EQ(ObjectBox(), c.NameAfter);
    ExpectDrawn(ra, dec, 1.5f);

    // Enter in the field box draws the typed field on the new centre.
    TypeIntoBox(toolbox::kFieldBoxIndex, QStringLiteral("5"));
    EXPECT_EQ(ObjectBox(), c.NameAfter);
    ExpectCentre(ra, dec);
    EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 5);
    ExpectDrawn(ra, dec, 5);
  }
}

}  // namespace
}  // namespace apptest
