// The go-to: every source of a typed target in its order, the rewriting of
// the text, the redraw after a hit, and misses that change nothing.
#include "map_fixture.h"

#include "astro/oracle_table.h"
#include "astro/precession.h"
#include "astro/series_fixture.h"
#include "astro/solar_fixture.h"
#include "catalog/active_object.h"
#include "catalog/record_helpers.h"
#include "core/observer_site.h"
#include "mapwin/main_chart.h"

#include <QScopeGuard>

#include <cmath>

namespace maptest {
namespace {

using mapwin::GoToObject;

class GoToTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    BuildDatabase(QStringLiteral("GENERAL"),
                  {
                      {"NGC 1952", "M 1", "SNREM", "05 34.5", "+22 01", "8.4", "Crab Nebula", "6'x4'"},
                      {"NGC 104", "", "GLOCL", "00 24.1", "-72 05", "4", "47 Tucanae", "50'"},
                  });
    core::CurrentChartState.CentreRA = 1.5f;
    core::CurrentChartState.CentreDec = 10;
    core::CurrentChartState.FieldOfView = 20;
    core::CurrentChartState.StarLimit = 9;
  }

  int16_t Go(const QString& text) {
    QString t = text;
    return GoToObject(t);
  }

  // The last drawing took the automatic limit of its field.
  void ExpectAutomaticLimit() {
    ASSERT_FALSE(view_.MainDrawings.empty());
    const core::ChartState& drawn = view_.MainDrawings.back().DrawnState;
    const float automatic = chart::AutomaticStarLimit(drawn.FieldOfView) + drawn.StarLimitOffset;
    EXPECT_NEAR(drawn.StarLimitUsed, std::min(automatic, 15.5f), 1e-4);
  }

  void ExpectCentre(double ra, double dec, double tolerance = 1e-4) {
    EXPECT_NEAR(core::CurrentChartState.CentreRA, ra, tolerance);
    EXPECT_NEAR(core::CurrentChartState.CentreDec, dec, tolerance);
  }
};

TEST_F(GoToTest, TextIsRewrittenInPlace) {
  struct Case {
    const char* Typed;
    const char* Rewritten;
  };
  const Case cases[] = {{" ngc 1952 ", "NGC 1952"}, {"ngc 1952@@@", "NGC 1952"}, {" [custom] @@@", "[CUSTOM]"},
                        {"   ", ""},                {"xyzzy", "XYZZY"}};
  for (const Case& c : cases) {
    QString t = QString::fromLatin1(c.Typed);
    GoToObject(t);
    EXPECT_EQ(t, QString::fromLatin1(c.Rewritten)) << c.Typed;
  }
}

// The go-to to the custom point the map shows (an apply of the map boxes, as
// the star limit keys make) keeps the centre and the star limit it set; the
// start's go-to to the stored centre takes the automatic limit.
TEST_F(GoToTest, CustomPositionKeepsTheCentreAndTheStarLimit) {
  int shown = 0;
  core::Hooks().Selection.ShowObjectInfo = [&] { ++shown; };
  EXPECT_EQ(Go(QStringLiteral("[Custom]")), 1);
  ExpectCentre(1.5, 10);
  EXPECT_EQ(core::CurrentChartState.StarLimit, 9.0f);
  ASSERT_FALSE(view_.MainDrawings.empty());
  EXPECT_NEAR(view_.MainDrawings.back().DrawnState.StarLimitUsed, 9.0f, 1e-4);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(view_.DrawnCount(), 1);

  core::StartingUp = -1;
  const auto started = qScopeGuard([] { core::StartingUp = 0; });
  EXPECT_EQ(Go(QStringLiteral("[Custom]")), 1);
  ExpectCentre(1.5, 10);
  EXPECT_EQ(core::CurrentChartState.StarLimit, 0.0f);
}

TEST_F(GoToTest, TypedCoordinatesComeFromTheCentreBoxes) {
  struct Case {
    const char* Ra;
    const char* Dec;
    double ExpectedRa;
    double ExpectedDec;
  };
  const Case cases[] = {
      {"05 34.5", "+22 01", 5 + 34.5 / 60, 22 + 1 / 60.0},
      {"12 00.0", "-00 30", 12, -0.5},
      {"5.575", "22.5", 5.575, 22.5},           // plain decimal numbers
      {"23 59.9", "-89 59", 23 + 59.9 / 60, -(89 + 59 / 60.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Ra);
    Controls().SetText(QStringLiteral("Text2(0)"), QString::fromLatin1(c.Ra));
    Controls().SetText(QStringLiteral("Text2(14)"), QString::fromLatin1(c.Dec));
    Controls().SetText(QStringLiteral("Text2(1)"), QStringLiteral("(RA/DEC)"));
    core::CurrentChartState.StarLimit = 9;
    EXPECT_EQ(Go(QStringLiteral("(ra/dec)")), 1);
    // The drawing may move an exact origin off it; compare what was asked.
    if (c.ExpectedRa != 0) ExpectCentre(c.ExpectedRa, c.ExpectedDec);
    // The name box names the new centre, so that the next apply stays there.
    EXPECT_EQ(Controls().Text(QStringLiteral("Text2(1)")), QStringLiteral("[Custom]"));
    ExpectAutomaticLimit();
  }
  // Boxes that hold no place are refused with their message, and nothing
  // moves: text after the coordinates, which the reading by columns would
  // cut off, and empty boxes.
  const QString decRefused = QStringLiteral(
      "Dec must be from -90 to +90 degrees, typed as degrees and minutes (-5 23, +05 23) or as degrees (-5.4)");
  const QString raRefused =
      QStringLiteral("RA must be from 0 to 24 hours, typed as hours and minutes (5 35.3) or as hours (5.588)");
  const Case refused[] = {{"05 34.5", "+22 01 extra", 0, 0}, {"", "", 0, 0}, {"05 34.5", "-100", 0, 0}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.Dec);
    Controls().SetText(QStringLiteral("Text2(0)"), QString::fromLatin1(c.Ra));
    Controls().SetText(QStringLiteral("Text2(14)"), QString::fromLatin1(c.Dec));
    Controls().SetText(QStringLiteral("Text2(1)"), QStringLiteral("(RA/DEC)"));
    const core::ChartState before = core::CurrentChartState;
    prompts_.ExpectMessage(QByteArray(c.Ra).isEmpty() ? raRefused : decRefused, QStringLiteral("Go to"),
                           platform::Buttons::Ok);
    EXPECT_EQ(Go(QStringLiteral("(ra/dec)")), 0);
    prompts_.VerifyDone();
    EXPECT_EQ(core::CurrentChartState.CentreRA, before.CentreRA);
    EXPECT_EQ(core::CurrentChartState.CentreDec, before.CentreDec);
    EXPECT_EQ(core::CurrentChartState.StarLimit, before.StarLimit);
    EXPECT_EQ(Controls().Text(QStringLiteral("Text2(1)")), QStringLiteral("(RA/DEC)"));
  }
}

TEST_F(GoToTest, ConstellationCentreAndField) {
  // A window at least 4:3 keeps the line's field; a narrower one widens it by
  // (4/3) over its width-to-height ratio.
  struct Case {
    QSize Outer;
    float Field;
  };
  const Case cases[] = {{{800, 600}, 44}, {{1600, 600}, 44}, {{600, 600}, 44 * 4 / 3.0f}, {{400, 600}, 44 * 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Outer.width());
    view_.Outer = c.Outer;
    core::CurrentChartState.StarLimit = 9;
    EXPECT_EQ(Go(QStringLiteral("ori")), 1);
    ExpectCentre(5.6667, 3);
    EXPECT_NEAR(core::CurrentChartState.FieldOfView, c.Field, 1e-3);
    EXPECT_EQ(Controls().Text(QStringLiteral("Text2(2)")), core::GeneralNumberText(core::CurrentChartState.FieldOfView));
    ExpectAutomaticLimit();
  }
  EXPECT_EQ(Go(QStringLiteral("UMA")), 1);
  ExpectCentre(11, 52);
}

TEST_F(GoToTest, ConstellationPastTheScannedLinesIsNotFound) {
  std::vector<QByteArray> lines(135, ConstellationLine("AND", "+41.000", "1.3333", "47", "Andromeda"));
  lines.push_back(ConstellationLine("ORI", "+03.000", "5.6667", "44", "Orion"));
  WriteResourceFile(lines);
  EXPECT_EQ(Go(QStringLiteral("ORI")), 0);
  ExpectCentre(1.5, 10);
  EXPECT_EQ(core::CurrentChartState.FieldOfView, 20);
  // A constellation missing from the section is not found either.
  EXPECT_EQ(Go(QStringLiteral("CYG")), 0);
  EXPECT_EQ(view_.DrawnCount(), 0);
}

TEST_F(GoToTest, CatalogueNameLoadsTheActiveObject) {
  EXPECT_EQ(Go(QStringLiteral("m1")), 1);
  EXPECT_EQ(catalog::ActiveObject.Name1, QStringLiteral("NGC 1952").leftJustified(16));
  ExpectCentre(5 + 34.5 / 60, 22 + 1 / 60.0);
  EXPECT_EQ(core::CurrentChartState.CentreObjectName, catalog::ActiveObject.Name1);
  // A catalogue target keeps the limit it had.
  EXPECT_EQ(core::CurrentChartState.StarLimit, 9);
  EXPECT_EQ(view_.DrawnCount(), 1);
}

TEST_F(GoToTest, MissesChangeNothingAndSayNothing) {
  const catalog::ObjectRecord before = catalog::ActiveObject;
  for (const char* typed : {"XYZZY", "NGC 9999", "", "A", "NUS", "@@@"}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(Go(QString::fromLatin1(typed)), 0);
    ExpectCentre(1.5, 10);
    EXPECT_EQ(core::CurrentChartState.FieldOfView, 20);
    EXPECT_EQ(core::CurrentChartState.StarLimit, 9);
    EXPECT_EQ(catalog::ActiveObject, before);
  }
  EXPECT_TRUE(view_.MainDrawings.empty());
}

TEST_F(GoToTest, NoRedrawWhileTheMapIsHiddenOrTheGuardIsClear) {
  view_.Visible = false;
  EXPECT_EQ(Go(QStringLiteral("M 1")), 1);
  view_.Visible = true;
  core::CurrentChartState.RedrawEnabled = 0;
  EXPECT_EQ(Go(QStringLiteral("NGC 104")), 1);
  ExpectCentre(24.1 / 60, -72 - 5 / 60.0);
  EXPECT_TRUE(view_.MainDrawings.empty());
  // With the all-sky view showing, the all-sky view is redrawn instead.
  core::CurrentChartState.RedrawEnabled = -1;
  core::HorizonViewActive = -1;
  int horizon = 0;
  core::Hooks().SkyView.DrawHorizonView = [&] { ++horizon; };
  EXPECT_EQ(Go(QStringLiteral("M 1")), 1);
  EXPECT_EQ(horizon, 1);
  EXPECT_TRUE(view_.MainDrawings.empty());
}

TEST_F(GoToTest, LoadedCometsAndAsteroids) {
  std::vector<int> commands;
  core::Hooks().SolarSystem.CometsAsteroidsCommand = [&](core::MinorBodyCommandId command) {
    const int index = core::IndexOf(command);
    commands.push_back(index);
    core::CurrentChartState.CentreRA = index == 102 ? 3.25f : 7.5f;
    core::CurrentChartState.CentreDec = index == 102 ? -12 : 18;
  };
  Controls().SetLines(QStringLiteral("List2(0)"), {QStringLiteral("C/2020 F3  0001 NEOWISE"),
                                                   QStringLiteral("12P/Pons-Brooks  0002")});
  Controls().SetLines(QStringLiteral("List2(1)"), {QStringLiteral("(4) Vesta  0001")});
  EXPECT_EQ(Go(QStringLiteral("pons")), 1);
  EXPECT_EQ(Controls().Value(QStringLiteral("List2(0)")), 1);
  ExpectCentre(3.25, -12);
  EXPECT_EQ(Go(QStringLiteral("vesta")), 1);
  EXPECT_EQ(Controls().Value(QStringLiteral("List2(1)")), 0);
  ExpectCentre(7.5, 18);
  EXPECT_EQ(commands, (std::vector<int>{102, 103}));
  // A database name comes first.
  EXPECT_EQ(Go(QStringLiteral("NGC 104")), 1);
  EXPECT_EQ(commands.size(), 2u);
}

TEST_F(GoToTest, TargetListLineWithADesignation) {
  Controls().SetLines(QStringLiteral("List5(2)"),
                      {QStringLiteral("Crab Nebula                    NGC 1952"),
                       QStringLiteral("47 Tucanae                     NGC 104")});
  QString focused;
  core::Hooks().ToolboxWindow.FocusToolboxControl = [&](const QString& control) { focused = control; };
  Controls().SetText(QStringLiteral("Text2(2)"), QStringLiteral("2,5"));
  EXPECT_EQ(Go(QStringLiteral("tucanae")), 1);
  EXPECT_EQ(catalog::ActiveObject.Name1, QStringLiteral("NGC 104").leftJustified(16));
  ExpectCentre(24.1 / 60, -72 - 5 / 60.0);
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 2.5f);
  EXPECT_EQ(focused, QStringLiteral("List5(0)"));
  // "@@@" switches the list search off.
  EXPECT_EQ(Go(QStringLiteral("CRAB@@@")), 0);
  // Only the first 32 characters are searched.
  EXPECT_EQ(Go(QStringLiteral("NGC 1952 X")), 0);
}

TEST_F(GoToTest, MessierLineOfAnUnknownObjectIsNotATarget) {
  Controls().SetLines(QStringLiteral("List5(0)"), {QStringLiteral("M 2   AQR GLOCL 6.5m 16'")});
  EXPECT_EQ(Go(QStringLiteral("M 1")), 1);  // the database knows M 1
  ExpectCentre(5 + 34.5 / 60, 22 + 1 / 60.0);
  const int drawn = view_.DrawnCount();
  // The line of M 2 matches, but no database knows M 2: not found, and the
  // chart does not move to the object that was active before.
  EXPECT_EQ(Go(QStringLiteral("M 2")), 0);
  ExpectCentre(5 + 34.5 / 60, 22 + 1 / 60.0);
  EXPECT_EQ(view_.DrawnCount(), drawn);
}

TEST_F(GoToTest, NearestStarLineIsACustomPositionAppliedAsCoordinates) {
  Controls().SetLines(QStringLiteral("List5(7)"),
                      {QStringLiteral("Barnard's Star   OPH 9.54m M5V 17 57.9 +04 36")});
  Controls().SetText(QStringLiteral("Text2(2)"), QStringLiteral("5"));
  // The toolbox's coordinate apply: the name box reads "(RA/DEC)" and the
  // apply command runs, which goes to the typed coordinates and redraws.
  std::vector<QString> applied;
  core::Hooks().ToolboxPanels.ApplyMapField = [&](int box, int key) {
    EXPECT_EQ(box, 0);
    EXPECT_EQ(key, 13);
    applied.push_back(Controls().Text(QStringLiteral("Text2(0)")) + u'|' + Controls().Text(QStringLiteral("Text2(14)")));
    Controls().SetText(QStringLiteral("Text2(1)"), QStringLiteral("(RA/DEC)"));
    mapwin::ApplyChartSettings();
  };
  EXPECT_EQ(Go(QStringLiteral("barnard")), 1);
  const double ra = 17 + 57.9 / 60;
  const double dec = 4 + 36 / 60.0;
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0], core::PlainNumberText(static_cast<float>(ra)) + u'|' +
                            core::PlainNumberText(static_cast<float>(dec)));
  ExpectCentre(ra, dec);
  EXPECT_NEAR(core::TargetRA, ra, 1e-4);
  EXPECT_NEAR(core::TargetDec, dec, 1e-4);
  EXPECT_EQ(catalog::ActiveObject.Name1, QStringLiteral("[Custom]"));
  EXPECT_EQ(core::CurrentChartState.CentreObjectName, QStringLiteral("[CUSTOM]"));
  // Drawn twice: by the coordinate apply and after the go-to.
  EXPECT_EQ(view_.DrawnCount(), 2);
}

TEST_F(GoToTest, BodyNamesByTheirBeginning) {
  struct Case {
    const char* Text;
    int Body;
  };
  const Case cases[] = {{"MERCURY", 1}, {"MERC", 1}, {"MER", 1},   {"VENUS", 2}, {"MARS", 3},    {"JUP", 4},
                        {"SAT", 5},     {"URANUS", 6}, {"NEP", 7}, {"PLUTO", 8}, {"SUN", 9},     {"MOON", 10},
                        {"MOO", 10},    {"MA", 0},     {"A", 0},   {"NUS", 0},   {"MARSX", 0},   {"SATURNUS", 0},
                        {"", 0},        {"EARTH", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(mapwin::BodyNumberOfText(QString::fromLatin1(c.Text)), c.Body) << c.Text;
  }
}

TEST_F(GoToTest, MissingEphemerisFileIsReportedAndNothingMoves) {
  // The root holds no EPHEM folder.
  core::MapTimeText = QStringLiteral("2000-01-01 13:00:00");
  prompts_.ExpectMessage(QStringLiteral("File ") + root_ + QStringLiteral("EPHEM/VSOP87.BIN not found"),
                         QStringLiteral("VSOP87 theory not available"), platform::Buttons::Ok);
  const int16_t result = Go(QStringLiteral("Jupiter"));
  prompts_.VerifyDone();
  EXPECT_EQ(result, 0);
  ExpectCentre(1.5, 10);
  EXPECT_TRUE(view_.MainDrawings.empty());
}

// The Sun, the Moon and the planets on the data folder's ephemeris files at
// 2000 January 1, 12:00 UT (the map time 13:00 at one hour ahead of UT).
class GoToBodyOnPipelineData : public GoToTest {
 protected:
  void SetUp() override {
    GoToTest::SetUp();
    if (const std::string missing = seriestest::MissingPipelineEphemeris(); !missing.empty()) {
      GTEST_SKIP() << missing;
    }
    seriestest::UsePipelineDataAtReferenceSite();
  }
};

// Typed names, whole or begun, go to PyEphem's places: the apparent place of
// date precessed to J2000 within 5" plus the parallax for the planets, the
// astrometric place within 17" for Pluto, the geometric Sun within 1". The body
// becomes the active object, at its place to the record's shown digits.
TEST_F(GoToBodyOnPipelineData, PlanetsTheSunAndTheMoon) {
  const char* typed[] = {"merc", "Venus", " MARS @@@", "JUP", "saturn", "URA", "Neptune", "PLU"};
  const oracle::Table table("planet_places.csv");
  int planets = 0;
  for (size_t row = 0; row < table.RowCount(); ++row) {
    if (table.Number(row, "jd") != 2451545.0) continue;
    const int planet = static_cast<int>(table.Number(row, "planet"));
    SCOPED_TRACE(planet);
    ++planets;
    core::CurrentChartState.StarLimit = 9;
    ASSERT_EQ(Go(QString::fromLatin1(typed[planet])), 1);
    ExpectAutomaticLimit();
    double refRa = table.Number(row, "j2000_ra_h");
    double refDec = table.Number(row, "j2000_dec_deg");
    double limit = 17;
    if (planet < 7) {
      refRa = table.Number(row, "app_ra_h");
      refDec = table.Number(row, "app_dec_deg");
      astro::PrecessPlace(2451545.0, 2451545.0, refRa, refDec);
      limit = 5 + 8.8 / catalog::PlanetBodies[static_cast<std::size_t>(planet)].EarthDistance;
    }
    EXPECT_LT(solartest::SeparationArcSeconds(core::CurrentChartState.CentreRA, core::CurrentChartState.CentreDec,
                                              refRa, refDec),
              limit + 0.1);
    const catalog::ObjectRecord& active = catalog::ActiveObject;
    EXPECT_EQ(active.ObjectType.trimmed(), QStringLiteral("SOLAR"));
    EXPECT_TRUE(QString::fromLatin1(typed[planet]).trimmed().startsWith(active.Name1.trimmed().left(3),
                                                                         Qt::CaseInsensitive))
        << active.Name1.toStdString();
    float activeRa = 0;
    float activeDec = 0;
    catalog::ParseRecordRaDec(active, activeRa, activeDec);
    EXPECT_NEAR(activeRa, core::CurrentChartState.CentreRA, 0.05 / 60 + 1e-5);
    EXPECT_NEAR(activeDec, core::CurrentChartState.CentreDec, 0.5 / 60 + 1e-5);
  }
  EXPECT_EQ(planets, 8);

  const oracle::Table sun("sun_geometric.csv");
  ASSERT_EQ(Go(QStringLiteral("sun")), 1);
  EXPECT_LT(solartest::SeparationArcSeconds(core::CurrentChartState.CentreRA, core::CurrentChartState.CentreDec,
                                            sun.Number(0, "ra_h"), sun.Number(0, "dec_deg")),
            1);
  // The Moon: its place is topocentric, within a degree and a half of the
  // geocentric reference at most (the parallax).
  ASSERT_EQ(Go(QStringLiteral("Moon")), 1);
  float ra = 0;
  float dec = 0;
  astro::BodyPosition record;
  ASSERT_EQ(catalog::PlanetPosition(catalog::kPlanetPositionMoon, ra, dec, record), astro::SeriesFileStatus::Ok);
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, ra);
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreDec, dec);
  EXPECT_EQ(catalog::ActiveObject.Name1.trimmed(), QStringLiteral("Moon"));
}

}  // namespace
}  // namespace maptest
