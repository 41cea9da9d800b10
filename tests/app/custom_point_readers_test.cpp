// The readers that show values of an object beside the active object, with
// the custom point "[Custom]" active after M 42: the Info tab's horizon boxes
// (rise, transit, set, azimuth, altitude) once F3 shows it. The custom point
// has none of these values of its own, and its record still holds M 42's:
// they are blank. M 42 itself shows its values.
#include "program_fixture.h"
#include "solar_files_fixture.h"

#include "catalog/active_object.h"
#include "catalog/record_helpers.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "objects/info_panel.h"
#include "toolbox/map_fields.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace apptest {
namespace {

// The Info frame's horizon boxes, text(15) .. text(19).
constexpr int kRiseBox = 15;
constexpr int kTransitBox = 16;
constexpr int kSetBox = 17;
constexpr int kAzimuthBox = 18;
constexpr int kAltitudeBox = 19;

class CustomPointReadersTest : public ProgramTest {
 protected:
  static QString InfoBox(int index) {
    return core::ToolboxControls().Text(core::ControlName(core::kInfoBoxes, index));
  }

  // Rise, transit, set, azimuth and altitude as the Info tab shows them.
  static core::ObjectHorizonBoxes ShownHorizonBoxes() {
    return {InfoBox(kAzimuthBox), InfoBox(kAltitudeBox), InfoBox(kRiseBox), InfoBox(kTransitBox), InfoBox(kSetBox)};
  }

  static void GoToM42() {
    TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
    ASSERT_EQ(catalog::ActiveObject.Name2.trimmed(), QStringLiteral("M 42"));
  }

  // The go-to by typed coordinates: the Dec box, then the RA box and Enter.
  static void GoToTypedCoordinates(const QString& ra, const QString& dec) {
    toolbox::Controls(Box()).Text2[toolbox::kCentreDecBoxIndex]->setText(dec);
    TypeIntoBox(toolbox::kCentreRaBoxIndex, ra);
  }
};

// A click on the map, a go-to by typed coordinates and the Solar tab's
// "Jump" to Mercury, each after M 42 and followed by F3: the Info tab shows
// the custom point, and its horizon boxes are blank, not M 42's.
TEST_F(CustomPointReadersTest, InfoTabHorizonBoxesAreBlankForTheCustomPoint) {
  Touch(root_ + QStringLiteral("EPHEM/VSOP87.BIN"), FixedPlanetsVsop87File());
  StartProgram();
  toolbox::WindowControls& box = toolbox::Controls(Box());
  struct Case {
    const char* Label;
    std::function<void()> MakeCustom;
  };
  const Case cases[] = {
      {"a click on the map",
       [] { QTest::mouseClick(&Map(), Qt::LeftButton, Qt::NoModifier, MapCentre() - QPoint(Map().width() / 4, 0)); }},
      {"typed coordinates", [] { GoToTypedCoordinates(QStringLiteral("12 30"), QStringLiteral("+12 24")); }},
      {"Solar, Planet, Mercury, Jump",
       [&box] {
         box.Combo5->setCurrentIndex(0);
         Q_EMIT box.Combo5->activated(0);
         box.Command11[6]->click();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    GoToM42();
    // M 42's own values, for its place at the map time and site.
    float ra = 0;
    float dec = 0;
    catalog::ParseRecordRaDec(catalog::ActiveObject, ra, dec);
    const core::ObjectHorizonBoxes m42 = objects::ObjectHorizon(ra, dec);
    const core::ObjectHorizonBoxes shown = ShownHorizonBoxes();
    EXPECT_EQ(shown.Rise, m42.Rise);
    EXPECT_EQ(shown.Transit, m42.Transit);
    EXPECT_EQ(shown.Set, m42.Set);
    EXPECT_EQ(shown.Azimuth, m42.Azimuth);
    EXPECT_EQ(shown.Altitude, m42.Altitude);
    EXPECT_FALSE(m42.Transit.trimmed().isEmpty());

    c.MakeCustom();
    QTest::keyClick(&Map(), Qt::Key_F3);
    ASSERT_TRUE(catalog::IsCustomPosition(catalog::ActiveObject));
    EXPECT_EQ(InfoBox(0).trimmed(), QStringLiteral("[Custom]"));
    for (int index : {kRiseBox, kTransitBox, kSetBox, kAzimuthBox, kAltitudeBox}) {
      EXPECT_EQ(InfoBox(index).trimmed(), QString()) << "text(" << index << ") " << InfoBox(index).toStdString();
    }
  }
}

}  // namespace
}  // namespace apptest
