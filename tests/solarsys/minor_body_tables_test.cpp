/*
 * Runs the comet and minor-planet tables on small element files written into a temporary root. A
 * load reads the body lines, computes their places, filters them and fills global tables and
 * counts, while RecordingDisplay notes what the controls were told. Retrieving a selected body and
 * recomputing for a new time are checked against the entries a load left. Because tables, hooks,
 * chart state and solar controls are global, the fixture empties the first two around each test,
 * and message boxes must be announced to the scripted prompts before the call that shows them.
 */
#include "solarsys/minor_body_tables.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>
#include <vector>

#include "astro/astro_state.h"
#include "astro/chart_projection.h"
#include "astro/ephemeris_helpers.h"
#include "astro/keplerian_orbits.h"
#include "astro/sky_coordinates.h"
#include "astro/sky_time.h"
#include "astro/solar_controls.h"
#include "astro/solar_fixture.h"
#include "astro/vsop87.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/number_text.h"
#include "solarsys/element_files.h"
#include "solarsys/minor_body_fixture.h"
#include "support/scripted_prompts.h"

namespace {

using solarsys::MinorBodyTable;

// 2022 December 1, 0h. The fixture bodies have the epoch 59800, that is Julian date 2459800.5, so
// they are computed 114 days after it.
constexpr double kTableJd = 2459914.5;

// The controls of a table as a read leaves them, and a hook into its event
// processing.
class RecordingDisplay final : public solarsys::MinorBodyDisplay {
 public:
  void ShowStatus(const QString& text) override { statuses << text; }
  void ShowProgress(double percent) override { progress.push_back(percent); }
  void ShowLines(const QStringList& shown) override {
    lines = shown;
    ++lineWrites;
  }
  void EnableTableControls() override { ++enabled; }
  void ProcessEvents() override {
    // Counts before calling the hook, so the hook sees 1 during the first call. The thread test
    // derives its values from that number.
    ++events;
    if (onEvents) onEvents();
  }
  QStringList statuses;
  std::vector<double> progress;
  // Starts with a line in it, so an empty list after a load proves that the load wrote the list
  // and did not merely leave it alone.
  QStringList lines{QStringLiteral("old line")};
  int lineWrites = 0;
  int enabled = 0;
  int events = 0;
  // Runs in the middle of a load, which lets a test try a second load or change settings between
  // two progress steps. When empty, events are only counted.
  std::function<void()> onEvents;
};

// One body line of the fixture files, laid out as kKey says.
const QByteArray kFixtureCometKey = "LLLLLLLLLLLLLLLLLLLL JJJJJ QQQQQQQQQQ EEEEEEEEEE IIIIIIIIII WWWWWWWWWW NNNNNNNNNN "
                             "TTTTTTTTTTTTTT HHHHH GGGGG RRRRR";
// Here the epoch column is 5 wide, enough for a whole Modified Julian Date. The line builders
// below must use the same widths, or their values slide into neighbouring columns.
const QByteArray kFixtureAsteroidKey = "LLLLLLLLLLLLLLLLLLLL JJJJJ AAAAAAAAAA EEEEEEEEEE IIIIIIIIII WWWWWWWWWW NNNNNNNNNN "
                                "MMMMMMMMMMMMMM HHHHH GGGGG RRRRR";

// Cuts longer text to the column and adds the separating blank, so the result has width + 1
// characters: Field("0", 10) gives 11. Without the cut, a long name would push the later columns
// out of place.
QByteArray Field(const QByteArray& text, int width) { return text.leftJustified(width, ' ', true) + ' '; }

// A comet on a circle of radius q (e = 0): always q from the Sun.
QByteArray CometLine(const QByteArray& name, double q, double node = 40, double h = 8) {
  // With the solar distance equal to q, a test can choose which side of the distance limit a comet
  // falls on: q = 3 passes "4.00" and q = 6 does not. node moves the comet round the sky without
  // changing that.
  return Field(name, 20) + Field("59800", 5) + Field(QByteArray::number(q, 'f', 6), 10) + Field("0", 10) +
         Field("10", 10) + Field("30", 10) + Field(QByteArray::number(node, 'f', 3), 10) +
         Field("20221001.5", 14) + Field(QByteArray::number(h, 'f', 1), 5) + Field("10", 5) + "JPL";
}

// An orbit of 2.5 AU with eccentricity 0.1, so the distance from the Sun stays between 2.25 and
// 2.75 AU. Brightness is steered through h, since minor planets are limited by magnitude, and m0
// shifts the body along its orbit.
QByteArray AsteroidLine(const QByteArray& name, double h, double m0 = 10) {
  return Field(name, 20) + Field("59800", 5) + Field("2.5", 10) + Field("0.1", 10) + Field("5", 10) +
         Field("70", 10) + Field("80", 10) + Field(QByteArray::number(m0, 'f', 3), 14) +
         Field(QByteArray::number(h, 'f', 2), 5) + Field("0.15", 5) + "JPL";
}

class MinorBodyTableTest : public solartest::SolarTempRootTest {
 protected:
  // The base class comes first because it provides the root that WriteEphemFile writes to. The
  // Earth file replaces real ephemeris data, which makes distances from the Sun and places
  // repeatable.
  void SetUp() override {
    solartest::SolarTempRootTest::SetUp();
    // The Earth one astronomical unit from the Sun at a fixed longitude.
    WriteEphemFile(QStringLiteral("VSOP87.BIN"),
                   seriestest::Vsop87File({{astro::Vsop87Series::Entry(0, 0, 0), {{1.0, 0, 0}}},
                                           {astro::Vsop87Series::Entry(0, 2, 0), {{1.0, 0, 0}}}}));
    ASSERT_TRUE(astro::LoadConstellationLimits(astrotest::FixtureRoot(), astro::ConstellationLimits));
    Reset();
    astro::CurrentJulianDay = kTableJd;
  }
  void TearDown() override {
    Reset();
    astro::ConstellationLimits = astro::ConstellationLimitTable{};
    solartest::SolarTempRootTest::TearDown();
  }
  // Runs both before and after a test, so that neither the state left by an earlier test nor the
  // state of this one reaches another.
  static void Reset() {
    solartabletest::ResetMinorBodyState();
    core::ResetHooks();
    core::StartingUp = 0;
  }
  // Body lines get CRLF but are otherwise written as given, so a test may pass lines that are no
  // valid bodies. Another marker than "[DATA]" produces a file that exists but cannot be read as
  // elements.
  void WriteElements(const QString& name, const QByteArray& key, const QList<QByteArray>& bodies,
                     const QByteArray& marker = "[DATA]") {
    QByteArray bytes = "Fixture elements\r\n" + marker + "\r\n" + key + "\r\n";
    for (const QByteArray& body : bodies) bytes += body + "\r\n";
    WriteEphemFile(name, bytes);
  }
  bool Load(MinorBodyTable table, const solarsys::MinorBodyLoadSettings& settings) {
    return solarsys::LoadMinorBodyTable(table, settings, display_);
  }
  // The limit is text, as typed by a user: a distance in AU for comets and a magnitude for minor
  // planets. An empty pattern lets every name through.
  static solarsys::MinorBodyLoadSettings Limit(const QString& limit, const QString& pattern = QString()) {
    solarsys::MinorBodyLoadSettings settings;
    settings.Limit = limit;
    settings.Pattern = pattern;
    return settings;
  }
  RecordingDisplay display_;
};

TEST(MinorBodyListLine, ColumnsAndIndexReadBack) {
  // The columns are three characters of constellation, a blank, four of magnitude, "m ", four
  // digits of index, " = " and the name. -1.25 becomes -1.3, so halves round away from zero.
  // 123.45 becomes "123.5", of which "23.5" stays.
  const struct {
    const char* constellation;
    double magnitude;
    int index;
    const char* line;
  } cases[] = {
      {"ORI", 8.44, 7, "ORI  8.4m 0007 = 2P/Encke"},
      {"", 12.0, 123, "    12.0m 0123 = 2P/Encke"},  // no constellation: three blanks
      {"TAU", -1.25, 2500, "TAU -1.3m 2500 = 2P/Encke"},
      {"AND", 123.45, 1, "AND 23.5m 0001 = 2P/Encke"},  // cut to its last 4 characters
  };
  for (const auto& c : cases) {
    const QString line = solarsys::MinorBodyListLine(QString::fromLatin1(c.constellation), c.magnitude, c.index,
                                                     QStringLiteral("2P/Encke"));
    EXPECT_EQ(line, QString::fromLatin1(c.line));
    // Index and name are read back from the text alone, so changing the format of the line means
    // changing both readers with it.
    EXPECT_EQ(solarsys::ListLineIndex(line), c.index);
    EXPECT_EQ(solarsys::ListLineName(line), QStringLiteral("2P/Encke"));
  }
}

// F1: no file, or no marker line: the message names the path (as not found,
// or as there but unreadable); the table and its list end empty.
TEST_F(MinorBodyTableTest, MissingFileOrMarkerGivesF1) {
  // A leftover entry and count stand in for an earlier load, to show that a failed load empties
  // the table as well.
  astro::Comets[1].Name = QStringLiteral("stale");
  core::CometCount = 1;
  testsupport::ScopedScriptedPrompts prompts;
  prompts.ExpectMessage(QStringLiteral("Database ") + EphemPath(QStringLiteral("COM_JPL.TXT")) +
                            QStringLiteral(" not found in the efem folder"),
                        QStringLiteral("Loading failed"), platform::Buttons::Ok);
  // The result is true although nothing was loaded: the failure is told by the message box. False
  // is what a load refused during another one returns, as ProgressAndBusyGuard shows.
  EXPECT_TRUE(Load(MinorBodyTable::Comets, Limit("4.00")));
  EXPECT_EQ(core::CometCount, 0);
  EXPECT_EQ(astro::Comets[1].Name, QString());
  EXPECT_TRUE(display_.lines.isEmpty());

  // A file that is there without its marker line is not called missing.
  WriteElements(QStringLiteral("com_jpl.txt"), kFixtureCometKey, {CometLine("A", 1)}, "[DAT]");
  // The file is found though its name is in lower case, and the message gives the name as it is on
  // disk.
  prompts.ExpectMessage(QStringLiteral("Database ") + EphemPath(QStringLiteral("com_jpl.txt")) +
                            QStringLiteral(" could not be read"),
                        QStringLiteral("Loading failed"), platform::Buttons::Ok);
  EXPECT_TRUE(Load(MinorBodyTable::Comets, Limit("4.00")));
  EXPECT_EQ(core::CometCount, 0);
}

// The filters and the strict limits; the summary line; the list lines.
TEST_F(MinorBodyTableTest, FiltersAndLimits) {
  // The distances 2, 3, 6 and 1 AU put "Far" outside the limit of 4.00. It is missing from the
  // results below even when the pattern is empty.
  WriteElements(QStringLiteral("COM_JPL.TXT"), kFixtureCometKey,
                {CometLine("C/2020 Brorsen", 2), CometLine("Abroad", 3), CometLine("Far", 6), CometLine("Encke", 1)});
  const struct {
    const char* pattern;
    QStringList names;
  } cases[] = {
      {"", {"C/2020 Brorsen", "Abroad", "Encke"}},
      {" bro ", {"C/2020 Brorsen", "Abroad"}},  // upper-cased and trimmed; found inside a word
      {"enc", {"Encke"}},
      {"zzz", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    ASSERT_TRUE(Load(MinorBodyTable::Comets, Limit("4.00", QString::fromLatin1(c.pattern))));
    ASSERT_EQ(core::CometCount, c.names.size());
    ASSERT_EQ(display_.lines.size(), c.names.size());
    for (int k = 1; k <= core::CometCount; ++k) {
      EXPECT_EQ(astro::Comets[k].Name.trimmed(), c.names[k - 1]);
      EXPECT_EQ(astro::Comets[k].BodyKind, astro::kCometBody);
      EXPECT_EQ(solarsys::ListLineIndex(display_.lines[k - 1]), k);
      EXPECT_EQ(solarsys::ListLineName(display_.lines[k - 1]), c.names[k - 1]);
    }
    // The second number counts the body lines read, not those that passed the name filter, so it
    // is 4 for every pattern.
    EXPECT_EQ(display_.statuses.last(), QStringLiteral("%1 comets from 4 in JPL DB").arg(c.names.size()));
  }
  // A comet exactly at the distance limit is not stored; just inside it is.
  ASSERT_TRUE(Load(MinorBodyTable::Comets, Limit("4.00", "ENCKE")));
  // Takes the computed distance rather than 1, since rounding in the computation may put it a hair
  // off. At 17 significant digits the text converts back to exactly the same double, which makes
  // the strict comparison testable.
  const double distance = astro::Comets[1].SunDistance;
  EXPECT_NEAR(distance, 1, 1e-9);
  ASSERT_TRUE(Load(MinorBodyTable::Comets, Limit(QString::number(distance, 'g', 17), "ENCKE")));
  EXPECT_EQ(core::CometCount, 0);
  // The next double above the distance is the smallest limit that lets the comet in. The comma in
  // its text shows that a decimal comma is accepted as well.
  const double above = std::nextafter(distance, 10.0);
  ASSERT_TRUE(Load(MinorBodyTable::Comets, Limit(QString::number(above, 'g', 17).replace('.', ','), "ENCKE")));
  EXPECT_EQ(core::CometCount, 1);

  // Minor planets: the magnitude limit, strict; the summary names the file.
  WriteElements(QStringLiteral("AST1_JPL.TXT"), kFixtureAsteroidKey,
                {AsteroidLine("1 Bright", 5), AsteroidLine("2 Faint", 10)});
  solarsys::MinorBodyLoadSettings settings = Limit("16.0");
  // Selects AST1_JPL.TXT and appears as "DB#1" in the summary.
  settings.AsteroidDatabase = 1;
  ASSERT_TRUE(Load(MinorBodyTable::Asteroids, settings));
  ASSERT_EQ(core::AsteroidCount, 2);
  EXPECT_EQ(astro::Asteroids[2].BodyKind, astro::kMinorPlanetBody);
  EXPECT_EQ(display_.statuses.last(), QStringLiteral("2 minor planets from 2 in JPL DB#1"));
  const double faint = astro::Asteroids[2].Magnitude;
  // The limit is now the fainter body's own magnitude, so that body drops out and one is left.
  settings.Limit = QString::number(faint, 'g', 17);
  ASSERT_TRUE(Load(MinorBodyTable::Asteroids, settings));
  EXPECT_EQ(core::AsteroidCount, 1);
  // Four patterns, three loads around the distance limit and two of the minor planets make nine.
  EXPECT_EQ(display_.enabled, 9);  // once per completed load
}

// A key line without bodies: a count of 0 and an empty line count.
TEST_F(MinorBodyTableTest, NoBodyLines) {
  WriteElements(QStringLiteral("COM_JPL.TXT"), kFixtureCometKey, {});
  ASSERT_TRUE(Load(MinorBodyTable::Comets, Limit("4.00")));
  EXPECT_EQ(core::CometCount, 0);
  // The two blanks are intended: the count of lines read is empty text here, not 0.
  EXPECT_EQ(display_.statuses.last(), QStringLiteral("0 comets from  in JPL DB"));
  EXPECT_EQ(display_.progress.back(), 100);
  EXPECT_EQ(display_.enabled, 1);
}

// "only in the map" keeps a body exactly on the frame's edge.
TEST_F(MinorBodyTableTest, OnlyInTheMapKeepsTheFrameEdge) {
  WriteElements(QStringLiteral("COM_JPL.TXT"), kFixtureCometKey, {CometLine("Encke", 1)});
  ASSERT_TRUE(Load(MinorBodyTable::Comets, Limit("4.00")));
  ASSERT_EQ(core::CometCount, 1);
  core::ChartState& s = core::CurrentChartState;
  // The first load supplies the place to aim at. The centre lies 5 degrees north of the comet, so
  // the comet does not fall on the centre of the projection. SetUpProjection has to come after
  // centre and field are set, because the projected x and y depend on it.
  s.CentreRA = static_cast<float>(astro::Comets[1].RA);
  s.CentreDec = static_cast<float>(astro::Comets[1].Dec) + 5;
  s.FieldOfView = 30;
  astro::SetUpProjection(s);
  float dec = static_cast<float>(astro::Comets[1].Dec);
  float x = 0;
  float y = 0;
  astro::EquatorialToMainChart(static_cast<float>(astro::Comets[1].RA), dec, x, y);
  solarsys::MinorBodyLoadSettings settings = Limit("4.00");
  settings.OnlyInMap = true;
  // In the first four frames the comet sits exactly on one of the four edges and is kept. In the
  // last two the lower edge starts one float step beyond it, and the comet is dropped.
  const struct {
    float xMin, xMax, yMin, yMax;
    int stored;
  } frames[] = {
      {x, x + 10, y - 10, y + 10, 1},
      {x - 10, x, y - 10, y + 10, 1},
      {x - 10, x + 10, y, y + 10, 1},
      {x - 10, x + 10, y - 10, y, 1},
      {std::nextafter(x, 1e9f), x + 10, y - 10, y + 10, 0},
      {x - 10, x + 10, std::nextafter(y, 1e9f), y + 10, 0},
  };
  for (const auto& f : frames) {
    // s refers to the program's chart state, so the load sees the new frame at once, and x and y
    // stay valid because the projection is not changed.
    s.FrameXMin = f.xMin;
    s.FrameXMax = f.xMax;
    s.FrameYMin = f.yMin;
    s.FrameYMax = f.yMax;
    ASSERT_TRUE(Load(MinorBodyTable::Comets, settings));
    EXPECT_EQ(core::CometCount, f.stored);
  }
}

// 500 stored: the next line that passes the name filter ends the read with
// F2 even when it would fail the limit; the table keeps 500.
TEST_F(MinorBodyTableTest, CapacityEndsTheReadWithF2) {
  // "Next" is at 1 AU in one round and at 9 AU in the other, inside and outside the limit of 4.00.
  // Both must end the read, since a full table is noticed before the distance is tested.
  for (const double nextDistance : {1.0, 9.0}) {
    SCOPED_TRACE(nextDistance);
    QList<QByteArray> bodies;
    for (int i = 0; i < 500; ++i) bodies << CometLine("C" + QByteArray::number(i), 1, i * 0.7);
    bodies << CometLine("Next", nextDistance) << CometLine("Later", 1);
    WriteElements(QStringLiteral("COM_JPL.TXT"), kFixtureCometKey, bodies);
    testsupport::ScopedScriptedPrompts prompts;
    prompts.ExpectMessage(QStringLiteral("Restrict the search\r\n\r\n(1) Decrease the limiting magnitude of the "
                                         "scan\r\n(2) Select loading only objects within the current map"),
                          QStringLiteral("Storage capacity exceeded (500)"), platform::Buttons::Ok);
    ASSERT_TRUE(Load(MinorBodyTable::Comets, Limit("4.00")));
    EXPECT_EQ(core::CometCount, 500);
    EXPECT_EQ(display_.lines.size(), 500);
    // 501 includes the line that ended the read, while "Later" behind it was not read.
    EXPECT_EQ(display_.statuses.last(), QStringLiteral("500 comets from 501 in JPL DB"));
    prompts.VerifyDone();
    // Both rounds write a file of the same name and size, since 1.000000 and 9.000000 are equally
    // long. Dropping the kept file makes the second round start from the new bytes.
    solarsys::ClearElementFileCache();
  }
}

// Progress every 100 comets, with the percentage of the byte estimate capped
// at 100; a second load or retrieve of the table meanwhile is ignored.
TEST_F(MinorBodyTableTest, ProgressAndBusyGuard) {
  QList<QByteArray> bodies;
  // 250 lines of three bytes are 750 bytes, about 6 lines by the estimate. The percentage would be
  // far above 100 at the first step without the cap.
  for (int i = 0; i < 250; ++i) bodies << "x";  // short lines: more lines than bytes / 125
  bodies << CometLine("Encke", 1);
  WriteElements(QStringLiteral("COM_JPL.TXT"), kFixtureCometKey, bodies);
  int refused = 0;
  display_.onEvents = [&] {
    // The calls from inside the load get a display of their own, so whatever they might write
    // cannot mix with the records of the outer load.
    RecordingDisplay other;
    if (!solarsys::LoadMinorBodyTable(MinorBodyTable::Comets, Limit("4.00"), other)) ++refused;
    if (!solarsys::RetrieveMinorBody(MinorBodyTable::Comets, Limit("4.00"), QStringLiteral("x"), true, other)) {
      ++refused;
    }
    EXPECT_TRUE(solarsys::MinorBodyTableBusy(MinorBodyTable::Comets));
  };
  ASSERT_TRUE(Load(MinorBodyTable::Comets, Limit("4.00")));
  // 251 lines give steps at 100 and 200. With two refused calls at each, refused ends at 4.
  EXPECT_EQ(display_.events, 2);
  EXPECT_EQ(refused, 4);
  EXPECT_TRUE(display_.statuses.contains(QStringLiteral("Loading 100% - 0 found")));
  EXPECT_EQ(*std::max_element(display_.progress.begin(), display_.progress.end()), 100);
  EXPECT_EQ(core::CometCount, 1);
  // The busy mark must be gone after the load, or every later load of the comets would be refused.
  EXPECT_FALSE(solarsys::MinorBodyTableBusy(MinorBodyTable::Comets));
}

// The retrieve finds the selected body though it no longer passes the
// limit; F3 without a selection; F4 when no line bears its name.
TEST_F(MinorBodyTableTest, Retrieve) {
  WriteElements(QStringLiteral("COM_JPL.TXT"), kFixtureCometKey, {CometLine("Far", 3), CometLine("Encke", 1)});
  ASSERT_TRUE(Load(MinorBodyTable::Comets, Limit("4.00")));
  ASSERT_EQ(core::CometCount, 2);
  // A copy, because later calls may write the display's list. lines[1] is the entry of "Encke",
  // the second comet stored.
  const QStringList lines = display_.lines;
  // Encke is 1 AU from the Sun and would fail a limit of 0.5, so finding it shows that the
  // retrieve goes by the name in the list line and not by the filter.
  ASSERT_TRUE(solarsys::RetrieveMinorBody(MinorBodyTable::Comets, Limit("0.5"), lines[1], true, display_));
  EXPECT_EQ(astro::LastBody.Name.trimmed(), QStringLiteral("Encke"));
  // Compared without tolerance: the retrieve must arrive at the very numbers the load stored, for
  // the current day and for the day before.
  EXPECT_EQ(astro::LastBody.RA, astro::Comets[2].RA);
  EXPECT_EQ(astro::LastBody.PreviousDayRA(), astro::Comets[2].PreviousDayRA());
  EXPECT_EQ(astro::LastCometElements.Name.trimmed(), QStringLiteral("Encke"));
  EXPECT_EQ(display_.statuses.last(), QStringLiteral("(Idle)"));
  EXPECT_EQ(display_.progress.back(), 0);

  testsupport::ScopedScriptedPrompts prompts;
  const QString tail = QStringLiteral(" to be able to trace it\r\n\r\n(1) Press the load button to load the current "
                                      "visible ones\r\n(2) Click on the list to choose one");
  prompts.ExpectMessage(QStringLiteral("You should select a comet") + tail, QStringLiteral("No comet still selected"),
                        platform::Buttons::Ok);
  // std::nullopt means that nothing is selected in the list. The call then returns false after its
  // message.
  EXPECT_FALSE(solarsys::RetrieveMinorBody(MinorBodyTable::Comets, Limit("4.00"), std::nullopt, true, display_));
  prompts.ExpectMessage(QStringLiteral("You should first select an asteroid") + tail,
                        QStringLiteral("No asteroid still selected"), platform::Buttons::Ok);
  EXPECT_FALSE(solarsys::RetrieveMinorBody(MinorBodyTable::Asteroids, Limit("16"), std::nullopt, false, display_));

  const astro::BodyPosition before = astro::LastBody;
  // "Encke 2" begins with the selected name but is another body, so names must match as a whole.
  // LastBody must then keep the body retrieved before.
  WriteElements(QStringLiteral("COM_JPL.TXT"), kFixtureCometKey, {CometLine("Far", 3), CometLine("Encke 2", 1)});
  prompts.ExpectMessage(QStringLiteral("Loading of orbital elements failed"), QStringLiteral("Error"),
                        platform::Buttons::Ok);
  EXPECT_FALSE(solarsys::RetrieveMinorBody(MinorBodyTable::Comets, Limit("4.00"), lines[1], true, display_));
  EXPECT_EQ(astro::LastBody, before);
}

// A new map time recomputes the entries in place: each as computed directly
// for the new instant, the list lines with the same indexes.
TEST_F(MinorBodyTableTest, RecomputeFollowsTheMapTime) {
  WriteElements(QStringLiteral("AST0_JPL.TXT"), kFixtureAsteroidKey,
                {AsteroidLine("1 Bright", 5, 10), AsteroidLine("2 Faint", 10, 200)});
  ASSERT_TRUE(Load(MinorBodyTable::Asteroids, Limit("16.0")));
  ASSERT_EQ(core::AsteroidCount, 2);
  // A copy, since the recompute overwrites the entry in place.
  const astro::BodyPosition first = astro::Asteroids[1];
  // At 2.5 AU the mean anomaly grows by about 0.25 degrees a day, so 30 days move the body by some
  // 7.5 degrees along its orbit, enough for its right ascension to change clearly.
  astro::CurrentJulianDay = kTableJd + 30;
  solarsys::RecomputeMinorBodyTable(MinorBodyTable::Asteroids, display_);
  ASSERT_EQ(core::AsteroidCount, 2);
  double x = 0, y = 0, z = 0;
  // The direct computation needs the Sun's rectangular coordinates for the new instant. Those of
  // the old date would give another place.
  ASSERT_EQ(astro::SunRectangular(kTableJd + 30, astro::kJ2000, x, y, z), astro::SeriesFileStatus::Ok);
  {
    astro::OrbitalElements el = solarsys::ReadBodyLine(QString::fromLatin1(AsteroidLine("1 Bright", 5, 10)),
                                                       solarsys::ReadKeyLine(QString::fromLatin1(kFixtureAsteroidKey), 1), 1);
    astro::BodyPosition direct;
    int16_t ok = 0;
    astro::OrbitPosition(el, kTableJd + 30, x, y, z, direct, ok);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(astro::Asteroids[1].RA, direct.RA);
    EXPECT_EQ(astro::Asteroids[1].Dec, direct.Dec);
    EXPECT_EQ(astro::Asteroids[1].Magnitude, direct.Magnitude);
    // Guards against a false pass: the entry must have moved from its place in the first load.
    EXPECT_NE(astro::Asteroids[1].RA, first.RA);
  }
  // The line number and kind come from the load, not from the orbit computation, so the recompute
  // must carry them over.
  EXPECT_EQ(astro::Asteroids[1].SourceLine, 1);
  EXPECT_EQ(astro::Asteroids[1].BodyKind, astro::kMinorPlanetBody);
  ASSERT_EQ(display_.lines.size(), 2);
  // Characters 4 to 7 of a list line hold the magnitude, padded on the left to four. The list must
  // therefore show the new value, not the one from the load.
  EXPECT_EQ(display_.lines[0].mid(4, 4),
            (QStringLiteral("   ") + core::Format(astro::Asteroids[1].Magnitude, u"0.0")).right(4));
  EXPECT_EQ(solarsys::ListLineIndex(display_.lines[1]), 2);
  EXPECT_EQ(solarsys::ListLineName(display_.lines[1]), QStringLiteral("2 Faint"));
}

// Comets of every kind of orbit: circles, ellipses, near-parabolas,
// parabolas and hyperbolas, some of which give no place.
QByteArray VariedCometLine(int i) {
  // The periods 7, 37, 11, 29 and 4 combine differently from line to line. For i = 12 the comet
  // has q = 0.3 + 12 * 0.13 = 1.86, eccentricity 1.2, perihelion 20220213.5 and H 0.
  static const char* const kEccentricities[] = {"0", "0.5", "0.97", "0.99", "1", "1.2", "3"};
  const double q = 0.3 + (i % 37) * 0.13;
  const QByteArray perihelion = QByteArray::number(20220101.5 + (i % 11) * 100 + (i % 29), 'f', 4);
  return Field("V" + QByteArray::number(i), 20) + Field("59800", 5) + Field(QByteArray::number(q, 'f', 6), 10) +
         Field(kEccentricities[i % 7], 10) + Field(QByteArray::number(i % 170), 10) +
         Field(QByteArray::number(i * 3.1, 'f', 3), 10) + Field(QByteArray::number(i * 7.3, 'f', 3), 10) +
         Field(perihelion, 14) + Field(i % 4 == 0 ? "0" : "9.5", 5) + Field("8", 5) + "JPL";
}

// What a load leaves: every entry of its table, the list and the controls.
struct LoadOutcome {
  int count = 0;
  // Holds the whole table from index 0 to its capacity, not just the first count entries, so
  // leftovers behind the last body are compared too.
  std::vector<astro::BodyPosition> entries;
  QStringList lines;
  QStringList statuses;
  std::vector<double> progress;
  int events = 0;
};

// Lines the fields up in a tuple so that two entries compare in one step and exactly, without
// tolerance. A NaN differs from itself and would make the comparison fail. A new field of an entry
// is not compared until it is added here.
auto EntryFields(const astro::BodyPosition& b) {
  return std::make_tuple(b.BodyKind, b.SourceLine, b.Name, b.RA, b.Dec, b.TailRA, b.TailDec, b.SemiDiameter,
                         b.LimbAngle, b.EarthDistance, b.SunDistance, b.Elongation, b.PhaseAngle, b.Magnitude,
                         b.ApparentDiameter, b.Illumination, b.RiseHours, b.TransitHours, b.SetHours,
                         b.BrightLimbAngle);
}

// The places of the lines between two progress steps are computed on
// several threads: the load stores what a load on the program's thread alone
// stores, in the same order, with the same lines, statuses, progress and
// messages, also when the events of each progress step change the tail
// length and the default magnitudes that the next lines' places use.
TEST_F(MinorBodyTableTest, ThreadsStoreWhatOneThreadStores) {
  QList<QByteArray> comets;
  // More lines than either table holds: 1234 comets for 500 places and 2750 minor planets for
  // 2500. That lets some cases end at the capacity while places for later lines may already be
  // under way.
  for (int i = 0; i < 1234; ++i) comets << VariedCometLine(i);
  QList<QByteArray> asteroids;
  for (int i = 0; i < 2750; ++i) {
    // Every fifth body has H 0; the others run from 4.0 to 16.9 in steps of 0.1, so the limits 14
    // and 16 split them.
    asteroids << AsteroidLine("A" + QByteArray::number(i), i % 5 == 0 ? 0 : 4 + (i % 130) * 0.1, i * 13.7);
  }
  WriteElements(QStringLiteral("COM_JPL.TXT"), kFixtureCometKey, comets);
  WriteElements(QStringLiteral("AST0_JPL.TXT"), kFixtureAsteroidKey, asteroids);
  // A map around the place of the first comet, for "only in the map".
  ASSERT_TRUE(Load(MinorBodyTable::Comets, Limit("99", "V1")));
  ASSERT_GT(core::CometCount, 0);
  core::ChartState& s = core::CurrentChartState;
  s.CentreRA = static_cast<float>(astro::Comets[1].RA);
  s.CentreDec = static_cast<float>(astro::Comets[1].Dec);
  s.FieldOfView = 60;
  astro::SetUpProjection(s);
  s.FrameXMin = 150;
  s.FrameXMax = 210;
  s.FrameYMin = -30;
  s.FrameYMax = 30;

  const QString capacityText = QStringLiteral(
      "Restrict the search\r\n\r\n(1) Decrease the limiting magnitude of the scan\r\n(2) Select loading only "
      "objects within the current map");
  // full marks the cases that must end with the capacity message. The rest run with no message
  // expected.
  const struct {
    MinorBodyTable table;
    const char* limit;
    const char* pattern;
    bool onlyInMap;
    bool full;
  } cases[] = {
      {MinorBodyTable::Comets, "2", "", false, false},
      {MinorBodyTable::Comets, "99", "", false, true},  // 500 stored, then F2
      {MinorBodyTable::Comets, "3", "1", false, false},
      {MinorBodyTable::Comets, "99", "", true, false},
      {MinorBodyTable::Asteroids, "99", "", false, true},  // 2500 stored, then F2
      {MinorBodyTable::Asteroids, "14", "A1", false, false},
      {MinorBodyTable::Asteroids, "16", "", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.limit << " '" << c.pattern << "' " << c.onlyInMap);
    solarsys::MinorBodyLoadSettings settings = Limit(QString::fromLatin1(c.limit), QString::fromLatin1(c.pattern));
    settings.OnlyInMap = c.onlyInMap;
    const bool comets = c.table == MinorBodyTable::Comets;
    auto run = [&](int helpers) {
      // The hook below changes these controls during a load. Without the reset the second run
      // would start with the values the first one ended with, and the two could differ for that
      // reason alone.
      astro::ResetSolarControls();
      // 0 leaves the work to the program's thread alone, the reference for the run with 3 helpers.
      solarsys::SetMinorBodyLoadHelpers(helpers);
      RecordingDisplay display;
      // The values follow from the number of events: the first step sets tail length 3 and
      // magnitudes 11 and 6, the second 6, 12 and 7. A place computed too early, with the settings
      // of the step before, would show up as a difference between the runs.
      display.onEvents = [&display] {
        astro::SolarControls.TailLength = QString::number(display.events * 3);
        astro::SolarControls.AsteroidMagnitude = QString::number(10 + display.events);
        astro::SolarControls.CometMagnitude = QString::number(5 + display.events);
      };
      testsupport::ScopedScriptedPrompts prompts;
      if (c.full) {
        prompts.ExpectMessage(capacityText,
                              QStringLiteral("Storage capacity exceeded (%1)").arg(comets ? 500 : 2500),
                              platform::Buttons::Ok);
      }
      EXPECT_TRUE(solarsys::LoadMinorBodyTable(c.table, settings, display));
      prompts.VerifyDone();
      LoadOutcome outcome;
      outcome.count = comets ? core::CometCount : core::AsteroidCount;
      // Runs up to and including the capacity, because bodies are stored from index 1 and entry 0
      // is taken along.
      for (int k = 0; k <= solarsys::TableCapacity(c.table); ++k) {
        outcome.entries.push_back(comets ? astro::Comets[k] : astro::Asteroids[k]);
      }
      outcome.lines = display.lines;
      outcome.statuses = display.statuses;
      outcome.progress = display.progress;
      outcome.events = display.events;
      return outcome;
    };
    const LoadOutcome alone = run(0);
    const LoadOutcome threads = run(3);
    // Two empty loads would agree as well. These checks make sure that bodies were stored and that
    // the settings changed at least twice on the way.
    EXPECT_GT(alone.count, 0);
    EXPECT_GT(alone.events, 1);
    EXPECT_EQ(threads.count, alone.count);
    ASSERT_EQ(threads.entries.size(), alone.entries.size());
    for (std::size_t k = 0; k < alone.entries.size(); ++k) {
      ASSERT_EQ(EntryFields(threads.entries[k]), EntryFields(alone.entries[k])) << "entry " << k;
    }
    EXPECT_EQ(threads.lines, alone.lines);
    EXPECT_EQ(threads.statuses, alone.statuses);
    EXPECT_EQ(threads.progress, alone.progress);
    EXPECT_EQ(threads.events, alone.events);
  }
  // Puts the tail length and default magnitudes back, since the fixture's own Reset does not call
  // this.
  astro::ResetSolarControls();
}

}  // namespace
