// The readers that show values of an object beside the active object, with
// the custom point "[Custom]" active after M 42: the Info tab's horizon boxes
// (rise, transit, set, azimuth, altitude) once F3 shows it, and the magnitude
// column of the "Ephem" list. The custom point has none of these values of
// its own, and its record still holds M 42's: they are blank. M 42 itself
// shows its values.
#include "program_fixture.h"
#include "solar_files_fixture.h"

#include "catalog/active_object.h"
#include "catalog/record_helpers.h"
#include "core/commands.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/toolbox_controls.h"
#include "objects/info_panel.h"
#include "timeplots/horizontal_ephemeris.h"
#include "toolbox/map_fields.h"
#include "viewer/photo.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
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

// The "Ephem" list's first row: after the summary, the sidereal time, the
// events and the column heading between dashes.
constexpr int kFirstEphemerisRow = 7;

class CustomPointReadersTest : public ProgramTest {
 protected:
  static QString InfoBox(int index) {
    return core::ToolboxControls().Text(core::ControlName(core::kInfoBoxes, index));
  }

  // Rise, transit, set, azimuth and altitude as the Info tab shows them.
  static core::ObjectHorizonBoxes ShownHorizonBoxes() {
    return {InfoBox(kAzimuthBox), InfoBox(kAltitudeBox), InfoBox(kRiseBox), InfoBox(kTransitBox), InfoBox(kSetBox)};
  }

  // The magnitude column of every row of the "Ephem" list, the report closed
  // afterwards by a left click as the user closes it.
  static QStringList EphemerisMagnitudeColumn() {
    QPushButton* button =
        toolbox::Controls(Box()).Command2[static_cast<std::size_t>(core::IndexOf(core::ToolboxCommandId::Ephemerides))];
    EXPECT_NE(button, nullptr);
    if (button == nullptr) return {};
    button->click();
    viewer::Photo& photo = viewer::Photo::Instance();
    EXPECT_TRUE(photo.ReportShowing());
    QStringList column;
    for (int i = kFirstEphemerisRow; i < kFirstEphemerisRow + timeplots::kEphemerisRowCount; ++i) {
      const QListWidgetItem* item = photo.List1->item(i);
      EXPECT_NE(item, nullptr) << i;
      if (item != nullptr) column << item->text().mid(timeplots::kEphemerisRowWidth);
    }
    photo.ReportButtonReleased(1);
    EXPECT_FALSE(photo.ReportShowing());
    return column;
  }

  static void ExpectBlankColumn(const QStringList& column) {
    ASSERT_EQ(column.size(), timeplots::kEphemerisRowCount);
    QStringList shown;
    for (const QString& text : column) {
      if (text != QStringLiteral("      ")) shown << text;
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.size() << " rows: " << shown.join(u'|').toStdString();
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
         box.Command11[core::IndexOf(core::MinorBodyCommandId::JumpToPlanet)]->click();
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

// "Ephem" right after a start (whose custom point holds an empty record) and
// after a click beside M 42 leaves the magnitude column blank, a blank of the
// column's width on every row; for M 42 it holds its magnitude through the
// air where it stands high enough.
TEST_F(CustomPointReadersTest, EphemerisMagnitudeColumnIsBlankForTheCustomPoint) {
  StartProgram();
  {
    SCOPED_TRACE("right after a start");
    ASSERT_TRUE(catalog::IsCustomPosition(catalog::ActiveObject));
    ExpectBlankColumn(EphemerisMagnitudeColumn());
  }

  GoToM42();
  {
    SCOPED_TRACE("M 42");
    const QStringList column = EphemerisMagnitudeColumn();
    ASSERT_EQ(column.size(), timeplots::kEphemerisRowCount);
    // Magnitude 4 plus 0.15 airmass, at least 4.15.
    const QRegularExpression value(QStringLiteral("^ ?\\d\\.\\d\\d$"));
    int values = 0;
    for (const QString& text : column) {
      if (!value.match(text).hasMatch()) continue;
      ++values;
      EXPECT_GE(text.toFloat(), 4.15f) << text.toStdString();
    }
    EXPECT_GT(values, 0) << column.join(u'|').toStdString();
  }

  QTest::mouseClick(&Map(), Qt::LeftButton, Qt::NoModifier, MapCentre() - QPoint(Map().width() / 4, 0));
  {
    SCOPED_TRACE("a click beside M 42");
    ASSERT_TRUE(catalog::IsCustomPosition(catalog::ActiveObject));
    // The record still holds M 42's magnitude.
    EXPECT_EQ(core::ParseNumber(catalog::ActiveObject.Magnitude), 4.0f);
    ExpectBlankColumn(EphemerisMagnitudeColumn());
  }
}

}  // namespace
}  // namespace apptest
