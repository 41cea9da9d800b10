// The Solar tab on the whole program: the selected-body commands, the clear,
// the list search, the Model page's H box, the asteroid database, the Planet
// page and the magnitude list, with fixture element files and a series file
// whose Earth keeps a fixed place.
#include "program_fixture.h"
#include "solar_files_fixture.h"

#include "astro/orbit_trails.h"
#include "astro/planet_ephemeris.h"
#include "astro/sky_time.h"
#include "catalog/active_object.h"
#include "catalog/record_helpers.h"
#include "core/chart_state.h"
#include "core/commands.h"
#include "core/clipboard_copy.h"
#include "platform/clipboard.h"
#include "core/control_names.h"
#include "core/observer_site.h"
#include "core/toolbox_controls.h"
#include "solarsys/magnitude_list.h"
#include "solarsys/minor_body_tables.h"
#include "solarsys/solar_tab.h"
#include "toolbox/map_fields.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace apptest {
namespace {

using solarsys::MinorBodyTable;

core::ToolboxControlStore& Store() { return core::ToolboxControls(); }

class SolarTabTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (withSeries_) {
      // The Earth, Mercury and Jupiter at fixed heliocentric places.
      Touch(root_ + QStringLiteral("EPHEM/VSOP87.BIN"), FixedPlanetsVsop87File());
    } else {
      // No bodies: the start-up's loads need no series file.
      return;
    }
    Touch(root_ + QStringLiteral("EPHEM/COM_JPL.TXT"),
          SolarCometFile({SolarCometLine("2P/Encke", 1.5, 10, 9), SolarCometLine("C/2020 Alpha", 2, 80, 0),
                          SolarCometLine("C/2021 Beta", 2.5, 150, 8), SolarCometLine("Gamma", 3, 220, 7)}));
  }
  void TearDown() override {
    solarsys::ResetMinorBodyTables();
    astro::ResetOrbitTrack();
    ProgramTest::TearDown();
  }

  // Starts the program and counts the map's redraws from then on.
  void Start() {
    StartProgram();
    const auto redraw = core::Hooks().Map.RedrawMainChart;
    core::Hooks().Map.RedrawMainChart = [this, redraw](core::RedrawMode mode) {
      ++redraws_;
      if (redraw) redraw(mode);
    };
  }
  static void Command(int index) {
    Store();  // the store mirrors the buttons' tables
    Control<QPushButton>(core::ControlName(core::kSolarButtons, index))->click();
  }
  static void Select(const QString& list, int row) { Store().SetValue(list, row); }

  bool withSeries_ = true;
  int redraws_ = 0;
  platform::FakeClipboard clipboard_;
  platform::ScopedClipboard useClipboard_{clipboard_};
};

// The start-up loaded the four comets; the selected-body commands on them.
TEST_F(SolarTabTest, SelectedBodyCommands) {
  Start();
  ASSERT_EQ(core::CometCount, 4);
  ASSERT_EQ(Store().Lines(core::kCometList).size(), 4);

  // The minor-planet list is empty: its commands do nothing, and ask nothing.
  solarsys::SelectedBodyCommand(core::MinorBodyCommandId::JumpToAsteroid);
  solarsys::SelectedBodyCommand(core::MinorBodyCommandId::ExploreAsteroid);
  EXPECT_EQ(redraws_, 0);

  // A filled list without a selection: the message, the map as it was.
  Select(core::kCometList, -1);
  const float centreRa = core::CurrentChartState.CentreRA;
  for (const auto command : {core::MinorBodyCommandId::JumpToComet, core::MinorBodyCommandId::ExploreComet,
                             core::MinorBodyCommandId::CentreOnComet}) {
    prompts_.ExpectMessage(QStringLiteral("Select first the target object in the list below"),
                           QStringLiteral("No comet still selected"), platform::Buttons::Ok);
    solarsys::SelectedBodyCommand(command);
  }
  prompts_.VerifyDone();
  EXPECT_EQ(core::CurrentChartState.CentreRA, centreRa);
  EXPECT_EQ(redraws_, 0);

  // "Jump" on the third line: the map on the entry's place, one redraw, and
  // the custom point there as the active object, named so in the Object box
  // and the title strip.
  Select(core::kCometList, 2);
  Command(2);
  const astro::BodyPosition& beta = astro::Comets[3];
  EXPECT_TRUE(catalog::IsCustomPosition(catalog::ActiveObject));
  EXPECT_EQ(ObjectBox(), QStringLiteral("[Custom]"));
  EXPECT_EQ(TitleStrip(), QStringLiteral("[CUSTOM]"));
  float activeRa = 0;
  float activeDec = 0;
  catalog::ParseRecordRaDec(catalog::ActiveObject, activeRa, activeDec);
  EXPECT_NEAR(activeRa, beta.RA, 1e-4);
  EXPECT_NEAR(activeDec, beta.Dec, 0.005);
  EXPECT_EQ(core::CurrentChartState.CentreRA, static_cast<float>(beta.RA));
  EXPECT_EQ(core::CurrentChartState.CentreDec, static_cast<float>(beta.Dec));
  EXPECT_EQ(redraws_, 1);

  // 102 centres on the selected body without a redraw.
  Select(core::kCometList, 0);
  solarsys::SelectedBodyCommand(core::MinorBodyCommandId::CentreOnComet);
  EXPECT_EQ(core::CurrentChartState.CentreRA, static_cast<float>(astro::Comets[1].RA));
  EXPECT_EQ(redraws_, 1);

  // "Explore": the captions go to the explorer, which opens; a redraw first.
  QStringList captions;
  core::Hooks().SolarSystem.ShowOrbitExplorer = [&captions](const QString& a, const QString& b) { captions << a << b; };
  Command(12);
  EXPECT_EQ(captions, (QStringList{QStringLiteral("Perihelion distance in astronomical units"),
                                   QStringLiteral("t:Time of perihelion YYYYMMDD.DDD")}));
  EXPECT_EQ(redraws_, 2);
}

// "Clear": the table's controls disabled, the list emptied, "(Idle)"; the
// Planet page's quantity and trail boxes only when both tables are empty.
TEST_F(SolarTabTest, ClearDisablesTheTableAndAtLastThePlanetBoxes) {
  Start();
  core::AsteroidCount = 1;
  Command(4);
  EXPECT_EQ(core::CometCount, 0);
  EXPECT_TRUE(Store().Lines(core::kCometList).isEmpty());
  EXPECT_EQ(Store().Text(QStringLiteral("Label14(2)")), QStringLiteral("(Idle)"));
  EXPECT_TRUE(toolbox::Controls(Box()).Combo7->isEnabled());
  EXPECT_TRUE(toolbox::Controls(Box()).Combo8->isEnabled());
  using core::MinorBodyCommandId;
  for (MinorBodyCommandId button : {MinorBodyCommandId::JumpToComet, MinorBodyCommandId::ClearComets,
                                    MinorBodyCommandId::CometMagnitudes, MinorBodyCommandId::ExploreComet}) {
    EXPECT_FALSE(toolbox::Controls(Box()).Command11[core::IndexOf(button)]->isEnabled()) << core::IndexOf(button);
  }
  EXPECT_FALSE(toolbox::Controls(Box()).Label14[4]->isEnabled());
  EXPECT_FALSE(toolbox::Controls(Box()).Text10[2]->isEnabled());
  EXPECT_EQ(redraws_, 1);
  solarsys::ClearMinorBodyTable(MinorBodyTable::Asteroids);
  EXPECT_FALSE(toolbox::Controls(Box()).Combo7->isEnabled());
  EXPECT_FALSE(toolbox::Controls(Box()).Combo8->isEnabled());
  EXPECT_EQ(redraws_, 2);
}

// The list search by Enter in the comet search box.
TEST_F(SolarTabTest, ListSearch) {
  Start();
  const struct {
    int selected;
    const char* typed;
    int found;  // -1: "Not found"
    const char* shown;
  } cases[] = {
      {0, "encke", 0, "ENCKE"},          // the only match, already selected, comes back last
      {1, "", 2, ""},                    // empty: the line after the selected one
      {2, "2P/", 0, "2P/"},              // found only in the first line: wraps
      {-1, "c/20", 1, "C/20"},           // lower case finds upper case; none selected: from the first
      {3, "zzz", 3, "Not found"},        // nothing: the selection stays
  };
  QLineEdit* box = toolbox::Controls(Box()).Text10[2];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Select(core::kCometList, c.selected);
    box->setEnabled(true);
    box->setText(QString::fromLatin1(c.typed));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Store().Value(core::kCometList), c.found);
    EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
  }
  // "Not found" goes at the next key.
  QTest::keyClick(box, Qt::Key_G);
  EXPECT_EQ(box->text(), QStringLiteral("g"));
  // A hit retrieves its body and enables "Explore".
  EXPECT_TRUE(toolbox::Controls(Box()).Command11[core::IndexOf(core::MinorBodyCommandId::ExploreComet)]->isEnabled());
  EXPECT_EQ(astro::LastBody.Name.trimmed(), QStringLiteral("C/2020 Alpha"));
}

// Enter in the comets' H box recomputes the selected comet, whose H is 0 in
// its file, with the new default.
TEST_F(SolarTabTest, ModelHBoxRecomputesTheSelectedComet) {
  Start();
  Select(core::kCometList, 1);  // C/2020 Alpha, H 0
  QLineEdit* h = toolbox::Controls(Box()).Text10[6];
  h->setText(QStringLiteral("10"));
  QTest::keyClick(h, Qt::Key_Return);
  const double before = astro::LastBody.Magnitude;
  h->setText(QStringLiteral("12.5"));
  QTest::keyClick(h, Qt::Key_Return);
  EXPECT_NEAR(astro::LastBody.Magnitude - before, 2.5, 1e-9);
}

// A change of the asteroid database empties the minor-planet list at once,
// also when the chosen file does not exist.
TEST_F(SolarTabTest, AsteroidDatabaseChangeEmptiesTheList) {
  Start();
  core::AsteroidCount = 1;
  Store().SetLines(core::kAsteroidList, {QStringLiteral("AND  9.0m 0001 = 1 Ceres")});
  toolbox::Controls(Box()).Combo4->setCurrentIndex(2);
  Q_EMIT toolbox::Controls(Box()).Combo4->activated(2);
  EXPECT_EQ(core::AsteroidCount, 0);
  EXPECT_TRUE(Store().Lines(core::kAsteroidList).isEmpty());
  EXPECT_EQ(Store().Text(QStringLiteral("Label14(3)")), QStringLiteral("(Idle)"));
  EXPECT_EQ(redraws_, 1);
}

// The Planet page with the series file: the jump's centre is
// PlanetEphemeris's place; "1.0 week" samples from 3.5 days before to 10.5
// days after local noon; "(No plot)" removes the trail; the report reaches
// the clipboard only after a user's choice.
TEST_F(SolarTabTest, PlanetPage) {
  Start();
  EXPECT_EQ(clipboard_.ChangeCount(), 0);  // the load's choice copies nothing
  EXPECT_TRUE(toolbox::Controls(Box()).Text11->toPlainText().startsWith(QStringLiteral("MERCURY")));
  {
    // The load's report is for the map time, which the night information
    // has since made the current Julian day.
    const double mapTime = astro::CurrentJulianDay;
    double ra = 0;
    double dec = 0;
    astro::BodyPosition body;
    QString report;
    ASSERT_EQ(astro::PlanetEphemeris(0, mapTime, ra, dec, body, &report), astro::SeriesFileStatus::Ok);
    QPlainTextEdit expected;
    expected.setPlainText(astro::PlanetReportBoxText(0, report));
    EXPECT_EQ(toolbox::Controls(Box()).Text11->toPlainText(), expected.toPlainText());
  }
  toolbox::Controls(Box()).Combo5->setCurrentIndex(3);
  Q_EMIT toolbox::Controls(Box()).Combo5->activated(3);
  EXPECT_EQ(clipboard_.ChangeCount(), 1);
  EXPECT_TRUE(clipboard_.Text().startsWith(QStringLiteral("JUPITER")));
  EXPECT_TRUE(toolbox::Controls(Box()).Command11[core::IndexOf(core::MinorBodyCommandId::JumpToPlanet)]->isEnabled());

  double ra = 0;
  double dec = 0;
  astro::BodyPosition body;
  ASSERT_EQ(astro::PlanetEphemeris(3, astro::CurrentJulianDay, ra, dec, body), astro::SeriesFileStatus::Ok);
  Command(6);
  EXPECT_EQ(core::CurrentChartState.CentreRA, static_cast<float>(ra));
  EXPECT_EQ(core::CurrentChartState.CentreDec, static_cast<float>(dec));
  EXPECT_EQ(catalog::ActiveObject.Name1.trimmed(), QStringLiteral("[Custom]"));
  EXPECT_EQ(redraws_, 1);

  toolbox::Controls(Box()).Combo8->setCurrentIndex(8);
  Q_EMIT toolbox::Controls(Box()).Combo8->activated(8);
  const double noon = astro::JulianDayAt0h - core::TimeZoneOffset / 24.0 + 0.5;
  ASSERT_EQ(astro::OrbitTrackCount, 29);
  EXPECT_NEAR(astro::OrbitTrack[1].Jd, noon - 3.5, 1e-9);
  EXPECT_NEAR(astro::OrbitTrack[29].Jd, noon + 10.5, 1e-9);
  EXPECT_EQ(redraws_, 2);
  toolbox::Controls(Box()).Combo8->setCurrentIndex(0);
  Q_EMIT toolbox::Controls(Box()).Combo8->activated(0);
  EXPECT_EQ(astro::OrbitTrackCount, 0);
  EXPECT_EQ(redraws_, 3);

  // Either theory option stays as clicked with the file present.
  for (int i : {1, 0}) {
    toolbox::Controls(Box()).Option13[static_cast<std::size_t>(i)]->click();
    EXPECT_TRUE(toolbox::Controls(Box()).Option13[static_cast<std::size_t>(i)]->isChecked());
    EXPECT_TRUE(toolbox::Controls(Box()).Option13[1]->isEnabled());
  }
}

// The toolbox's load leaves the Planet page's report for later: it is made
// when the page shows (the start-up makes it after its first chart), for the
// planet and the map time of the load, once.
TEST_F(SolarTabTest, LoadReportIsMadeWhenThePlanetPageShows) {
  Start();
  QPlainTextEdit* report = toolbox::Controls(Box()).Text11;
  report->clear();
  const double mapTime = astro::CurrentJulianDay;
  core::Hooks().SolarSystem.LoadSolarTab();
  EXPECT_TRUE(report->toPlainText().isEmpty());
  // A later Julian day does not change the load's report.
  astro::CurrentJulianDay = mapTime + 30;
  Box().show();
  toolbox::Controls(Box()).SSTab9->setCurrentIndex(3);
  toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kSolarTab);
  ASSERT_TRUE(toolbox::Controls(Box()).SSTab9->widget(3)->isVisible());
  double ra = 0;
  double dec = 0;
  astro::BodyPosition body;
  QString expectedReport;
  ASSERT_EQ(astro::PlanetEphemeris(0, mapTime, ra, dec, body, &expectedReport), astro::SeriesFileStatus::Ok);
  QPlainTextEdit expected;
  expected.setPlainText(astro::PlanetReportBoxText(0, expectedReport));
  EXPECT_EQ(report->toPlainText(), expected.toPlainText());
  // Shown again, the page keeps what it shows.
  report->clear();
  toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kMainTab);
  toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kSolarTab);
  EXPECT_TRUE(report->toPlainText().isEmpty());
  EXPECT_EQ(clipboard_.ChangeCount(), 0);
  astro::CurrentJulianDay = mapTime;
}

class SolarTabWithoutSeriesTest : public SolarTabTest {
 protected:
  void SetUp() override {
    withSeries_ = false;
    SolarTabTest::SetUp();
  }
};

// Without VSOP87.BIN: the load's first choice and every later choice (the
// Moon included) say so and compute nothing; the theory is held at the
// cropped one.
TEST_F(SolarTabWithoutSeriesTest, ChoiceRefusesAndTheoryIsCropped) {
  Start();  // the load's message is scripted and checked by the start
  EXPECT_TRUE(toolbox::Controls(Box()).Option13[0]->isChecked());
  EXPECT_FALSE(toolbox::Controls(Box()).Option13[1]->isEnabled());
  for (int item : {2, 8}) {
    ExpectMissingSeriesMessage();
    toolbox::Controls(Box()).Combo5->setCurrentIndex(item);
    Q_EMIT toolbox::Controls(Box()).Combo5->activated(item);
  }
  prompts_.VerifyDone();
  EXPECT_EQ(prompts_.Asked().size(), 2u);
  EXPECT_EQ(clipboard_.ChangeCount(), 0);
  EXPECT_FALSE(toolbox::Controls(Box()).Command11[core::IndexOf(core::MinorBodyCommandId::JumpToPlanet)]->isEnabled());
}

// The magnitude list's lines: by magnitude text, then constellation, then
// index; a negative magnitude by its minus sign's place in the text order.
TEST(MagnitudeList, LinesInTextOrder) {
  const QStringList lines = {
      solarsys::MinorBodyListLine(QStringLiteral("PEG"), 10.2, 1, QStringLiteral("Far")),
      solarsys::MinorBodyListLine(QStringLiteral("PEG"), 9.5, 2, QStringLiteral("Pegasi")),
      solarsys::MinorBodyListLine(QStringLiteral("AND"), 9.5, 3, QStringLiteral("Andromedae")),
      solarsys::MinorBodyListLine(QStringLiteral("ORI"), -1.2, 4, QStringLiteral("Bright")),
      QStringLiteral("   "),
  };
  EXPECT_EQ(solarsys::MagnitudeListLine(lines[0]), QStringLiteral("10.2m PEG 0001 = Far"));
  EXPECT_EQ(solarsys::MagnitudeListLines(lines),
            (QStringList{QStringLiteral(" 9.5m AND 0003 = Andromedae"), QStringLiteral(" 9.5m PEG 0002 = Pegasi"),
                         QStringLiteral("-1.2m ORI 0004 = Bright"), QStringLiteral("10.2m PEG 0001 = Far")}));
}

// The window: the note by the Solar strip's page; a click selects the first
// toolbox line of that name (retrieving it) and closes; a right click copies.
TEST_F(SolarTabTest, MagnitudeListWindow) {
  Start();
  toolbox::Controls(Box()).SSTab9->setCurrentIndex(1);
  QString note;
  QStringList shown;
  QTimer::singleShot(0, [&] {
    solarsys::mcomast& window = solarsys::mcomast::Instance();
    note = window.Label1->text();
    for (int i = 0; i < window.List1->count(); ++i) shown << window.List1->item(i)->text();
    prompts_.ExpectMessage(QString::fromLatin1(core::kTableCopiedMessage), QString::fromLatin1(core::kCopyDataTitle),
                           platform::Buttons::Ok);
    QTest::mouseClick(window.List1->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    const QRect first = window.List1->visualItemRect(window.List1->item(shown.size() - 1));
    QTest::mouseClick(window.List1->viewport(), Qt::LeftButton, {}, first.center());
  });
  Command(10);
  EXPECT_EQ(note, QStringLiteral("Magnitude data depend on H and G, and can be extremely uncertain for comets"));
  ASSERT_EQ(shown.size(), 4);
  EXPECT_EQ(clipboard_.Text().count(QStringLiteral("\r\n")), 4);
  EXPECT_FALSE(solarsys::mcomast::Instance().isVisible());
  const QString name = shown.last().mid(17).trimmed();
  const int row = Store().Value(core::kCometList);
  ASSERT_GE(row, 0);
  EXPECT_EQ(Store().Lines(core::kCometList)[row].mid(16).trimmed(), name);
  EXPECT_EQ(astro::LastBody.Name.trimmed(), name);
}

// GoToObject("ENCKE") with the comets loaded: 2P/Encke's line selected and
// retrieved, the map centred on it.
TEST_F(SolarTabTest, GoToFindsTheComet) {
  Start();
  QString target = QStringLiteral("ENCKE");
  ASSERT_EQ(core::Hooks().Map.GoToObject(target), 1);
  EXPECT_EQ(Store().Value(core::kCometList), 0);
  EXPECT_EQ(astro::LastBody.Name.trimmed(), QStringLiteral("2P/Encke"));
  EXPECT_NEAR(core::CurrentChartState.CentreRA, static_cast<float>(astro::Comets[1].RA), 1e-4);
}

}  // namespace
}  // namespace apptest
