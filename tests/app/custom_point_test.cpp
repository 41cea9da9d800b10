// The custom point "[Custom]" as a user makes it in the whole program: right
// after a start, by a click on the map or a pan after a go-to to M 42, by a
// go-to to typed coordinates, and by the Solar tab's "Jump" to a planet or a
// comet. It always holds the present centre: the title strip names it alone,
// the Object box names it, F3 redraws there, and A on the map adds a list
// line of its label and place only, with no zero character in the list
// file's bytes. The Info tab's data page and the clipboard line show its name
// and position only.
#include "program_fixture.h"
#include "solar_files_fixture.h"

#include "astro/chart_projection.h"
#include "astro/moon_ephemeris.h"
#include "astro/sky_time.h"
#include "catalog/active_object.h"
#include "catalog/atlas_charts.h"
#include "catalog/database_builder.h"
#include "catalog/observing_list.h"
#include "catalog/record_helpers.h"
#include "core/commands.h"
#include "core/control_names.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "platform/clipboard.h"
#include "mapwin/map_tools.h"
#include "mapwin/navigator_inset.h"
#include "objects/info_boxes.h"
#include "objects/info_panel.h"
#include "planner/prog_obs.h"
#include "solarsys/vis_bin.h"
#include "solarsys/visual_binaries.h"
#include "solarsys/visual_binary_fixture.h"
#include "telescope/telescope_commands.h"
#include "toolbox/map_fields.h"
#include "toolbox/quick_finder_chart.h"
#include "toolbox/quick_finder_lists.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbox_access.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <functional>

namespace apptest {
namespace {

class CustomPointTest : public ProgramTest {
 protected:
  // The line of the custom point: its label, the active object's position
  // texts as they stand, and blank constellation, kind and summary.
  static void ExpectCustomLine(const QString& line) {
    const catalog::ObjectRecord& a = catalog::ActiveObject;
    EXPECT_EQ(line.left(17), QStringLiteral("[CUSTOM]").leftJustified(17));
    EXPECT_EQ(line.mid(17, 7), a.RaText);
    EXPECT_EQ(line.mid(25, 6), a.DecText);
    EXPECT_EQ(line.mid(31), QString(line.size() - 31, u' '));
    EXPECT_FALSE(catalog::ObservingListFileBytes({line}).contains('\0'));
  }
};

TEST_F(CustomPointTest, TitleStripAndListLineNameThePositionOnly) {
  StartProgram();
  struct Case {
    const char* Label;
    std::function<void()> MakeCustom;
  };
  const Case cases[] = {
      {"right after a start", [] {}},
      {"a click on the map after M 42",
       [] {
         GoToM42();
         QTest::mouseClick(&Map(), Qt::LeftButton, Qt::NoModifier, MapCentre());
       }},
      {"a pan with an arrow key after M 42",
       [] {
         GoToM42();
         QTest::keyClick(&Map(), Qt::Key_Left);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    c.MakeCustom();
    ASSERT_EQ(catalog::ActiveObject.Name1.trimmed().toUpper(), QStringLiteral("[CUSTOM]"));
    // A start keeps the program's title in the strip.
    if (c.Label != cases[0].Label) {
      EXPECT_EQ(TitleStrip(), QStringLiteral("[CUSTOM]"));
    }
    ExpectCustomLine(AddWithKeyA());
  }
}

// A go-to by typed coordinates and the Solar tab's "Jump" to a planet and to
// a comet, each after M 42, make "[Custom]" at the new centre the active
// object: the title strip and the Object box name it, F3 draws around it at
// 1.5 degrees, and A adds its place to the list that the quit writes into
// PROGRAM.OBS.
TEST_F(CustomPointTest, TypedCoordinatesAndEachJumpMakeTheCustomPointAtTheNewCentre) {
  Touch(root_ + QStringLiteral("EPHEM/VSOP87.BIN"), FixedPlanetsVsop87File());
  Touch(root_ + QStringLiteral("EPHEM/COM_JPL.TXT"), SolarCometFile({SolarCometLine("C/2021 Beta", 2.5, 150, 8)}));
  StartProgram();
  toolbox::WindowControls& box = toolbox::Controls(Box());
  struct Case {
    const char* Label;
    // Goes there; the place it went to (hours, degrees).
    std::function<std::pair<double, double>()> Go;
  };
  const Case cases[] = {
      {"typed coordinates",
       [] {
         GoToTypedCoordinates(QStringLiteral("12 30"), QStringLiteral("+12 24"));
         return std::pair<double, double>(12.5, 12.4);
       }},
      {"Solar, Planet, Mercury, Jump",
       [&box] {
         box.Combo5->setCurrentIndex(0);
         Q_EMIT box.Combo5->activated(0);
         double ra = 0;
         double dec = 0;
         astro::BodyPosition body;
         EXPECT_EQ(astro::PlanetEphemeris(0, astro::CurrentJulianDay, ra, dec, body), astro::SeriesFileStatus::Ok);
         box.Command11[core::IndexOf(core::MinorBodyCommandId::JumpToPlanet)]->click();
         return std::pair<double, double>(ra, dec);
       }},
      {"Solar, Comets, Jump",
       [&box] {
         core::ToolboxControls().SetValue(core::kCometList, 0);
         box.Command11[core::IndexOf(core::MinorBodyCommandId::JumpToComet)]->click();
         return std::pair<double, double>(astro::Comets[1].RA, astro::Comets[1].Dec);
       }},
  };
  QStringList lines;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    GoToM42();
    const auto [ra, dec] = c.Go();
    const core::ChartState& s = core::CurrentChartState;
    EXPECT_FLOAT_EQ(s.CentreRA, static_cast<float>(ra));
    EXPECT_FLOAT_EQ(s.CentreDec, static_cast<float>(dec));
    EXPECT_EQ(TitleStrip(), QStringLiteral("[CUSTOM]"));
    EXPECT_EQ(ObjectBox(), QStringLiteral("[Custom]"));
    // The record's place is the centre's, to its position texts' last digit.
    EXPECT_TRUE(catalog::IsCustomPosition(catalog::ActiveObject));
    float activeRa = 0;
    float activeDec = 0;
    catalog::ParseRecordRaDec(catalog::ActiveObject, activeRa, activeDec);
    EXPECT_NEAR(activeRa, ra, 1e-4);
    EXPECT_NEAR(activeDec, dec, 0.01);

    QTest::keyClick(&Map(), Qt::Key_F3);
    const core::ChartState& drawn = Map().LastDrawing().DrawnState;
    EXPECT_FLOAT_EQ(drawn.CentreRA, static_cast<float>(ra));
    EXPECT_FLOAT_EQ(drawn.CentreDec, static_cast<float>(dec));
    EXPECT_FLOAT_EQ(drawn.FieldOfView, 1.5f);
    EXPECT_EQ(ObjectBox(), QStringLiteral("[Custom]"));
    EXPECT_EQ(TitleStrip(), QStringLiteral("[CUSTOM]"));

    // The list line holds the place to its shown tenth of a minute of right
    // ascension and minute of declination.
    const QString line = AddWithKeyA();
    ExpectCustomLine(line);
    const std::optional<catalog::ListLinePosition> listed = catalog::ObservingListPosition(line);
    ASSERT_TRUE(listed.has_value()) << line.toStdString();
    EXPECT_NEAR(listed->Ra, ra, 0.05 / 60 + 1e-4);
    EXPECT_NEAR(listed->Dec, dec, 0.5 / 60 + 0.01);
    lines << line;
  }

  // Quitting with "Yes" writes the lines into PROGRAM.OBS.
  int ended = 0;
  Box().EndProgram = [&ended] { ++ended; };
  prompts_.ExpectMessage(QStringLiteral("Save the configuration file (Orvantix.INI)\r\n"
                                        "and the current observing list in PROGRAM.OBS?"),
                         QStringLiteral("Exit from the program"), platform::Buttons::YesNoCancel,
                         platform::Answer::Yes);
  EXPECT_TRUE(Box().close());
  prompts_.VerifyDone();
  EXPECT_EQ(ended, 1);
  QFile program(root_ + QStringLiteral("PROGRAM.OBS"));
  ASSERT_TRUE(program.open(QIODevice::ReadOnly));
  const QByteArray bytes = program.readAll();
  EXPECT_TRUE(bytes.endsWith(catalog::ObservingListFileBytes(lines))) << bytes.toStdString();
}

// Every way of moving the map's centre, each after M 42 and a click that
// made a custom point elsewhere: afterwards the active object is the object
// the path went to, or the custom point "[Custom]" at the map's new centre,
// and A adds a list line whose place is the centre.
TEST_F(CustomPointTest, EveryWayOfMovingTheCentreLeavesTheActiveObjectThere) {
  Touch(root_ + QStringLiteral("EPHEM/VSOP87.BIN"), FixedPlanetsVsop87File());
  // Orion's go-to line, and a nebula near its centre that a pick at the new
  // centre would take; M 87 beside the typed coordinates' place likewise.
  catalogtest::AppendConstellationSection(root_ + QStringLiteral("TARVO.RES"),
                                          {catalogtest::ConstellationLine("ORI", "+03.000", "5.6667", "44", "Orion")});
  BuildGeneralDatabase(
      {{.Name1 = "CED 55R", .Type = "BRTNB", .Ra = "05 45.2", .Dec = "+02 03", .Magnitude = "5"},
       {.Name1 = "NGC 4486", .Name2 = "M 87", .Type = "GALXY", .Ra = "12 30.8", .Dec = "+12 23", .Magnitude = "8.6"}});
  StartProgram();
  toolbox::WindowControls& box = toolbox::Controls(Box());
  core::ToolboxControlStore& store = core::ToolboxControls();
  // A chart state drawn around (ra, dec) at a field of 5 degrees, as a
  // viewer's map or the finder chart keeps the state it was drawn with.
  const auto drawnAround = [](float ra, float dec) {
    core::ChartState drawn = core::CurrentChartState;
    drawn.CentreRA = ra;
    drawn.CentreDec = dec;
    drawn.FieldOfView = 5;
    astro::SetUpProjection(drawn);
    return drawn;
  };
  struct Case {
    const char* Label;
    std::function<void()> Move;
    // The name of the object the path went to; empty for the custom point.
    QString Named = {};
  };
  const Case cases[] = {
      {"a click on the map",
       [] { QTest::mouseClick(&Map(), Qt::LeftButton, Qt::NoModifier, MapCentre() + QPoint(40, -30)); }},
      {"an arrow key", [] { QTest::keyClick(&Map(), Qt::Key_Up); }},
      {"the toolbox's pan button", [] { toolbox::ToolbarCommand(core::ToolbarButton::PanRight); }},
      {"a click in the navigator inset",
       [] {
         mapwin::InsetMouseDown({mapwin::kLeftButton, 0, 178, 1});
         mapwin::InsetMouseUp({mapwin::kLeftButton, 0, 178, 1});
       }},
      {"typed coordinates", [] { GoToTypedCoordinates(QStringLiteral("12 30"), QStringLiteral("+12 24")); }},
      {"a body typed into the name box", [] { TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("Mercury")); },
       QStringLiteral("MERCURY")},
      {"a constellation typed into the name box", [] { TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("ORI")); }},
      // A name that names nothing after the move leaves the custom point
      // there, not the plotted object nearest the centre.
      {"a name found nowhere after a constellation",
       [] {
         TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("ORI"));
         TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("Zorblax 9"));
       }},
      {"a name found nowhere after typed coordinates",
       [] {
         GoToTypedCoordinates(QStringLiteral("12 30"), QStringLiteral("+12 24"));
         TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("Zorblax 9"));
       }},
      {"a double click on a custom row of the observing list window",
       [] {
         planner::ProgObs& list = planner::ProgObs::Instance();
         list.List1->setCurrentRow(static_cast<int>(catalog::ObservingList().Count()) - 1);
         list.CentreOnRow();
       }},
      {"a double click on a custom row of the toolbox's list",
       [] {
         auto* prog = Box().findChild<QListWidget*>(QStringLiteral("Prog"));
         ASSERT_NE(prog, nullptr);
         const int row = static_cast<int>(catalog::ObservingList().Count()) - 2;
         ASSERT_LT(row, prog->count());
         Q_EMIT prog->itemDoubleClicked(prog->item(row));
       }},
      {"a position line of a Quick Finder target list",
       [&store] {
         const QString list = core::ControlName(core::kTargetLists, 3);
         store.SetLines(list, {QStringLiteral("Polaris  UMI 2.0m F7  (list)     02 31.8 +89 16")});
         store.SetValue(core::kQuickFinderChooser, 3);
         store.SetValue(list, 0);
         toolbox::GoToListedObject(core::ListSource::TargetList);
       }},
      {"a click in the floating viewer's map",
       [&store, drawnAround] {
         store.SetValue(core::kViewerMapOption, 1);
         core::DetailChartState = drawnAround(3.44f, 25.2f);
         toolbox::ViewerMapClick(1, 181, 0.5f);
         QTest::qWait(400);
       }},
      {"a click in the finder chart",
       [drawnAround] {
         core::QuickFinderChartState = drawnAround(20.69f, 45.28f);
         toolbox::LocatorChartClick(179, -1);
         QTest::qWait(400);
       }},
      {"the visual binary's centring",
       [] {
         solarsys::CurrentBinary = visbintest::GammaVirginis();
         solarsys::CenterMapOnBinary();
       }},
      {"the telescope's Center",
       [&box] {
         box.Text5[0]->setText(QStringLiteral("10 30.0"));
         box.Text5[1]->setText(QStringLiteral("-15 30"));
         box.Command9[telescope::kCentreButton]->click();
       }},
      {"the background picture's Move",
       [] {
         auto& points = mapwin::ReferencePoints;
         points[0] = {178, 1, -1};
         points[1] = {179, 2, -1};
         toolbox::ToolboxCommand(core::ToolboxCommandId::MoveOntoPicture);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    GoToM42();
    // A custom point elsewhere first, which the path must not leave behind.
    QTest::mouseClick(&Map(), Qt::LeftButton, Qt::NoModifier, MapCentre() - QPoint(Map().width() / 4, 0));
    ASSERT_TRUE(catalog::IsCustomPosition(catalog::ActiveObject));
    const core::ChartState before = core::CurrentChartState;
    // Two custom lines for the list's double clicks: the list window's row
    // at 12h30m +12 24, the toolbox list's at 0h24m -72 05.
    if (QString::fromLatin1(c.Label).contains(QLatin1String("observing list window"))) {
      catalog::ObservingList().Append({QStringLiteral("[CUSTOM]         12.5    +12.4")});
    } else if (QString::fromLatin1(c.Label).contains(QLatin1String("toolbox's list"))) {
      catalog::ObservingList().Append({QStringLiteral("[CUSTOM]         0.4017  -72.08"), QStringLiteral("spare")});
    }
    c.Move();

    const core::ChartState& s = core::CurrentChartState;
    ASSERT_FALSE(std::fabs(s.CentreRA - before.CentreRA) < 1e-4 && std::fabs(s.CentreDec - before.CentreDec) < 1e-4)
        << "the path did not move the map";
    EXPECT_EQ(core::SavedChartState.CentreRA, s.CentreRA);
    EXPECT_EQ(core::SavedChartState.CentreDec, s.CentreDec);
    const catalog::ObjectRecord& a = catalog::ActiveObject;
    // A named object's place is its record's, to a tenth of a minute of
    // right ascension and a minute of declination; the custom point's is
    // the centre's to its texts' last digit.
    double raTolerance = 1e-4;
    double decTolerance = 0.005;
    if (c.Named.isEmpty()) {
      EXPECT_TRUE(catalog::IsCustomPosition(a)) << a.Name1.toStdString();
      EXPECT_EQ(ObjectBox(), QStringLiteral("[Custom]"));
      EXPECT_EQ(TitleStrip(), QStringLiteral("[CUSTOM]"));
      EXPECT_EQ(s.CentreObjectName, QStringLiteral("[CUSTOM]"));
    } else {
      EXPECT_EQ(a.Name1.trimmed(), c.Named);
      raTolerance = 0.05 / 60 + 1e-4;
      decTolerance = 0.5 / 60 + 1e-4;
    }
    float ra = 0;
    float dec = 0;
    catalog::ParseRecordRaDec(a, ra, dec);
    EXPECT_NEAR(ra, s.CentreRA, raTolerance);
    EXPECT_NEAR(dec, s.CentreDec, decTolerance);

    const std::optional<catalog::ListLinePosition> listed = catalog::ObservingListPosition(AddWithKeyA());
    ASSERT_TRUE(listed.has_value());
    EXPECT_NEAR(listed->Ra, s.CentreRA, raTolerance);
    EXPECT_NEAR(listed->Dec, s.CentreDec, decTolerance);
  }
}

// Keypad + and - step the star limit by half a magnitude from the limit the
// map was drawn with, and draw the map with it where it is, whatever the
// active object (the custom point, a catalogue object, a planet, the Sun, the
// Moon, a comet typed into the Object box), with the field circles drawn
// (the shipped setting, whose drawing puts the limit back to automatic each
// time) or not, and after a limit typed into the limit box: the active
// object stays, and a body's go-to is not repeated. At the smallest fields,
// drawn beyond the keys' bound of 13.5, + leaves the limit as drawn and -
// steps down to 13.5.
TEST_F(CustomPointTest, TheStarLimitKeysWorkOnTheCustomPoint) {
  Touch(root_ + QStringLiteral("EPHEM/VSOP87.BIN"), FixedPlanetsVsop87File());
  // The Moon at its mean place: a term file of zero terms.
  Touch(root_ + QStringLiteral("EPHEM/MOON.BIN"), QByteArray(astro::MoonTerms::kFileBytes, '\0'));
  Touch(root_ + QStringLiteral("EPHEM/COM_JPL.TXT"), SolarCometFile({SolarCometLine("C/2021 Beta", 2.5, 150, 8)}));
  const auto typed = [](const char* name) {
    return [name] { TypeIntoBox(toolbox::kNameBoxIndex, QString::fromLatin1(name)); };
  };
  struct Case {
    const char* Label;
    std::function<void()> Make;
  };
  const Case cases[] = {
      {"right after a start (or the setting's change)", [] {}},
      {"after a click", [] { QTest::mouseClick(&Map(), Qt::LeftButton, Qt::NoModifier, MapCentre() + QPoint(30, 0)); }},
      {"after typed coordinates", [] { GoToTypedCoordinates(QStringLiteral("12 30"), QStringLiteral("+12 24")); }},
      {"after M 42", [] { GoToM42(); }},
      {"after Jupiter", typed("Jupiter")},
      {"after the Moon", typed("Moon")},
      {"after the Sun", typed("Sun")},
      {"after a comet typed into the Object box", typed("C/2021 Beta")},
      {"after [Custom] typed into the Object box", typed("[Custom]")},
  };
  // How the limit stands before the keys.
  struct Setting {
    const char* Label;
    int Circles;
    // A limit typed into the limit box and applied with Enter after the
    // go-to (which that apply repeats: a body's go-to takes the automatic
    // limit again, any other target keeps the typed one).
    const char* TypedLimit;
  };
  // The limit box, Text2(4).
  constexpr int kLimitBoxIndex = 4;
  const Setting settings[] = {
      {"with the field circles", 1, nullptr},
      {"without the field circles", 0, nullptr},
      {"with a limit of 8 typed", 0, "8"},
  };
  const auto press = [](Qt::Key key) {
    QTest::keyClick(&Map(), key, Qt::KeypadModifier);
    return Map().LastDrawing().DrawnState.StarLimitUsed;
  };
  StartProgram();
  // "Plot circles" is ticked after a start.
  ASSERT_EQ(core::ToolboxControls().Value(core::kPlotCirclesCheck), 1);
  for (const Setting& setting : settings) {
    SCOPED_TRACE(setting.Label);
    core::ToolboxControls().SetValue(core::kPlotCirclesCheck, setting.Circles);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Label);
      c.Make();
      if (setting.TypedLimit != nullptr) TypeIntoBox(kLimitBoxIndex, QString::fromLatin1(setting.TypedLimit));
      const core::ChartState& s = core::CurrentChartState;
      const float ra = s.CentreRA;
      const float dec = s.CentreDec;
      const QString title = TitleStrip();
      const QString object = ObjectBox();
      const QString active = catalog::ActiveObject.Name1;
      const float drawn = Map().LastDrawing().DrawnState.StarLimitUsed;
      ASSERT_GT(drawn, 5);
      ASSERT_LT(drawn, 12);
      EXPECT_FLOAT_EQ(press(Qt::Key_Plus), drawn + 0.5f);
      EXPECT_FLOAT_EQ(press(Qt::Key_Plus), drawn + 1);
      EXPECT_FLOAT_EQ(press(Qt::Key_Minus), drawn + 0.5f);
      EXPECT_FLOAT_EQ(s.CentreRA, ra);
      EXPECT_FLOAT_EQ(s.CentreDec, dec);
      EXPECT_EQ(TitleStrip(), title);
      EXPECT_EQ(ObjectBox(), object);
      EXPECT_EQ(catalog::ActiveObject.Name1, active);
    }
  }
  // The smallest fields, drawn to 15.5 on the custom point and on an object.
  for (const int circles : {1, 0}) {
    for (const Qt::Key field : {Qt::Key_F1, Qt::Key_F2}) {
      for (const Case& c : {cases[0], cases[3]}) {
        SCOPED_TRACE(testing::Message() << c.Label << (circles == 1 ? ", circles" : ", no circles") << ", F"
                                        << field - Qt::Key_F1 + 1);
        core::ToolboxControls().SetValue(core::kPlotCirclesCheck, circles);
        c.Make();
        QTest::keyClick(&Map(), field);
        ASSERT_FLOAT_EQ(Map().LastDrawing().DrawnState.StarLimitUsed, 15.5f);
        EXPECT_FLOAT_EQ(press(Qt::Key_Plus), 15.5f);
        EXPECT_FLOAT_EQ(press(Qt::Key_Plus), 15.5f);
        EXPECT_FLOAT_EQ(press(Qt::Key_Minus), 13.5f);
        EXPECT_FLOAT_EQ(press(Qt::Key_Minus), 13);
        EXPECT_FLOAT_EQ(press(Qt::Key_Plus), 13.5f);
      }
    }
  }
}

// A single click on a constellation of the Quick Finder's list previews it:
// only the finder's target position moves there. Everything the user sees of
// the active object (the title strip, the Object, RA and Dec boxes, the Info
// tab's data page) stays as it was, the map stays, and A adds the object.
TEST_F(CustomPointTest, AConstellationPreviewLeavesTheActiveObjectAsItWas) {
  catalogtest::AppendConstellationSection(root_ + QStringLiteral("TARVO.RES"),
                                          {catalogtest::ConstellationLine("ORI", "+03.000", "5.6667", "44", "Orion")});
  StartProgram();
  GoToM42();
  QTest::keyClick(&Map(), Qt::Key_F3);
  const core::ToolboxControlStore& store = core::ToolboxControls();
  const auto seen = [&store] {
    QStringList texts = {TitleStrip(), ObjectBox(), store.Text(core::kCentreRaBox), store.Text(core::kCentreDecBox),
                         store.Text(core::kFieldBox)};
    for (int i = 0; i < objects::kInfoBoxCount; ++i) texts << store.Text(core::ControlName(core::kInfoBoxes, i));
    return texts;
  };
  const QStringList before = seen();
  const core::ChartState state = core::CurrentChartState;

  auto* list = Control<QListWidget>(QStringLiteral("List3(0)"));
  ASSERT_NE(list, nullptr);
  const QList<QListWidgetItem*> orion = list->findItems(QStringLiteral("ORI "), Qt::MatchStartsWith);
  ASSERT_EQ(orion.size(), 1);
  list->setCurrentItem(orion.front());

  EXPECT_FLOAT_EQ(core::TargetRA, 5.6667f);
  EXPECT_FLOAT_EQ(core::TargetDec, 3);
  EXPECT_EQ(seen(), before);
  EXPECT_EQ(core::CurrentChartState.CentreRA, state.CentreRA);
  EXPECT_EQ(core::CurrentChartState.CentreDec, state.CentreDec);
  EXPECT_EQ(core::SavedChartState.CentreRA, state.CentreRA);
  EXPECT_EQ(core::SavedChartState.CentreDec, state.CentreDec);
  EXPECT_EQ(Map().LastDrawing().DrawnState.CentreRA, state.CentreRA);
  EXPECT_TRUE(AddWithKeyA().startsWith(QStringLiteral("M42 ")));
}

// The pan across 0 h: four steps east from 0h08m at a field of 1 degree end
// at 0h, which the custom point, A, the Info tab and the centre boxes read
// as 0h, not as the 7h27m that an exponent form cut to the field gave.
TEST_F(CustomPointTest, APanAcrossZeroHoursStaysAtZeroHours) {
  StartProgram();
  TypeIntoBox(toolbox::kFieldBoxIndex, QStringLiteral("1"));
  GoToTypedCoordinates(QStringLiteral("0 08"), QStringLiteral("+10 00"));
  for (int i = 0; i < 4; ++i) QTest::keyClick(&Map(), Qt::Key_Right);
  const core::ChartState& s = core::CurrentChartState;
  EXPECT_EQ(s.CentreRA, 0.0f);
  EXPECT_NEAR(s.CentreDec, 10, 1e-4);
  EXPECT_EQ(catalog::ActiveObject.RaText, QStringLiteral("0      "));
  const QString line = AddWithKeyA();
  EXPECT_EQ(line.left(31), QStringLiteral("[CUSTOM]         0       +10   "));
  QTest::keyClick(&Map(), Qt::Key_F3);
  EXPECT_EQ(core::ToolboxControls().Text(core::ControlName(core::kInfoBoxes, 2)).left(5), QStringLiteral("00 00"));
  EXPECT_FLOAT_EQ(Map().LastDrawing().DrawnState.CentreRA, 0);
}

// A click on blank sky beside M 13, then F3, whose go-to shows the active
// object in the Info tab and puts its line on the clipboard: the data page
// and the line name the custom point and its position only, none of M 13's
// fields.
TEST_F(CustomPointTest, InfoTabAndClipboardLineShowTheNameAndPositionOnly) {
  // M 13 in Hercules, with a value in every field the data page shows.
  {
    const auto restore = qScopeGuard([lookup = catalog::BuilderConstellation] { catalog::BuilderConstellation = lookup; });
    catalog::BuilderConstellation = [](float, float) { return QStringLiteral("HER"); };
    BuildGeneralDatabase({{.Name1 = "NGC 6205", .Name2 = "M 13", .Type = "GLOCL", .Ra = "16 41.7", .Dec = "+36 28",
                           .Magnitude = "5.8", .Description = "Hercules Globular Cluster", .Size = "16.5'",
                           .Class = "V", .StarsOrPa = "300", .Notes = "Mel 150"}});
  }
  platform::FakeClipboard clipboard;
  platform::ScopedClipboard useClipboard(clipboard);
  StartProgram();
  TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 13"));
  ASSERT_TRUE(TitleStrip().startsWith(QStringLiteral("M13/"))) << TitleStrip().toStdString();
  ASSERT_EQ(catalog::ActiveObject.Constellation, QStringLiteral("HER"));

  QTest::mouseClick(&Map(), Qt::LeftButton, Qt::NoModifier, MapCentre() - QPoint(Map().width() / 4, 0));
  QTest::keyClick(&Map(), Qt::Key_F3);
  const catalog::ObjectRecord& a = catalog::ActiveObject;
  ASSERT_TRUE(catalog::IsCustomPosition(a));
  EXPECT_EQ(TitleStrip(), QStringLiteral("[CUSTOM]"));

  // The record keeps the custom point's place texts (plain decimals, the
  // declination signed); the panel and the line show the place as "HH MM.M"
  // and "sDD MM".
  float ra = 0;
  float dec = 0;
  catalog::ParseRecordRaDec(a, ra, dec);
  const catalog::PlaceTexts decimals = catalog::DecimalPlaceTexts(ra, dec);
  EXPECT_EQ(a.RaText.trimmed(), decimals.RaText);
  EXPECT_EQ(a.DecText.trimmed(), decimals.DecText);
  const QString raText = core::FormatSexagesimal(ra, catalog::kRaTextStyle).leftJustified(7).left(7);
  const QString decText = core::FormatSexagesimal(dec, catalog::kDecTextStyle).leftJustified(6).left(6);
  EXPECT_TRUE(raText.startsWith(QStringLiteral("16 "))) << raText.toStdString();
  auto infoBox = [](int index) { return core::ToolboxControls().Text(core::ControlName(core::kInfoBoxes, index)); };
  EXPECT_EQ(infoBox(0).trimmed(), QStringLiteral("[Custom]"));
  EXPECT_EQ(infoBox(2), raText);
  EXPECT_EQ(infoBox(3), decText);
  EXPECT_NE(raText, QStringLiteral("16 41.7"));
  for (int index : objectstest::kCustomPointBlankInfoBoxes) {
    EXPECT_EQ(infoBox(index).trimmed(), QString()) << "text(" << index << ") " << infoBox(index).toStdString();
  }

  EXPECT_EQ(clipboard.Text(), QStringLiteral("[CUSTOM] ") + raText + u' ' + decText + QStringLiteral("     : ") +
                                  catalog::AtlasChartText(ra, dec));
}

}  // namespace
}  // namespace apptest
