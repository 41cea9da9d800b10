// The visual binary file, the orbit record, the binary's place and its
// ephemeris listing, and the map centring.
#include "solarsys/visual_binaries.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <cmath>
#include <map>

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/map_time.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "core/toolbox_controls.h"
#include "platform/codepage.h"
#include "solarsys/vis_bin.h"
#include "solarsys/visual_binary_fixture.h"

namespace {

using solarsys::CurrentBinary;
using namespace visbintest;

// Tests the path from the catalogue's bytes to the numbers and texts shown. ReadVisualBinaries
// finds the header, builds the column table from the marker line, and parses each data line into
// the shared CurrentBinary, from which the list line is made; the place, the ephemeris listing and
// the map centring then work from such a record. Parsing depends on BinaryColumns, so a test that
// calls ParseBinaryRecord directly sets the table first, unless a catalogue read has done so.
// CurrentBinary, the columns, the hooks and the map state are shared, hence the reset on both
// sides of each test.
class VisualBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetBinaryState(); }
  void TearDown() override { ResetBinaryState(); }
};

// --- the file and the record ---

TEST_F(VisualBinaryTest, HeaderFoundWhateverItsCaseAndBlanks) {
  // The text starts with a line end, so each header variant is closed by it and nothing else joins
  // the header's line. The data line has a positive period, which it needs to be listed and
  // counted below.
  const QByteArray rest = "\r\n" + platform::EncodeCp1252(kMarker) + "\r\n" +
                          platform::EncodeCp1252(DataLine({.Period = "59.6"})) + "\r\n";
  const struct {
    const char* Header;
    bool Found;
  } cases[] = {{"[DATA]", true}, {"[data]", true}, {"  [Data]  ", true}, {"[DATA] x", false}, {"\t[DATA]", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Header);
    const solarsys::BinaryCatalogue catalogue =
        solarsys::ReadVisualBinaries(QByteArray("preamble\r\n") + c.Header + rest, 2000);
    // Only blanks around the header count: a tab is not one.
    EXPECT_EQ(catalogue.Found, c.Found);
    EXPECT_EQ(catalogue.Lines.size(), c.Found ? 1 : 0);
  }
}

TEST_F(VisualBinaryTest, MissingHeaderOrMarkerIsNotFound) {
  const struct {
    const char* Name;
    QByteArray Bytes;
  } cases[] = {
      {"empty", ""},
      {"no header", "a\r\nb\r\n"},
      {"ends at the header", "pre\r\n[DATA]\r\n"},
      {"ends at the header without a line end", "[DATA]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Finding the header is not enough: a marker line must follow it, since without one there are
    // no columns to cut the data by.
    EXPECT_FALSE(solarsys::ReadVisualBinaries(c.Bytes, 2000).Found);
  }
  // A marker line and no data: found, empty.
  const solarsys::BinaryCatalogue empty = solarsys::ReadVisualBinaries("[DATA]\r\nHHH\r\n", 2000);
  EXPECT_TRUE(empty.Found);
  EXPECT_TRUE(empty.Lines.isEmpty());
}

// Each field and its unit as read from its columns.
TEST_F(VisualBinaryTest, FieldsAndUnits) {
  // The expected year counts days from noon of 1 January: -49000 from 2,500,000 gives 2,451,000,
  // which is 185 days after 2,450,815, so the epoch is 1998 + 185 / 365.25, about 1998.5065.
  // Periods in days are divided by 365 instead: 3652.5 days make 10.0068 years, not 10.
  const double jd2451000Year = 1998 + (2451000.0 - 2450815.0) / 365.25;  // 1998 July 6, 12h UT
  const struct {
    const char* Name;
    FieldTexts Texts;
    double Period, Axis, Periastron;
  } cases[] = {
      {"years, blank unit", {.Period = "59.6"}, 59.6, 0, 0},
      {"years, unit y", {.Period = "59.6", .PeriodUnit = "y"}, 59.6, 0, 0},
      {"days: 365 a year", {.Period = "3652.5", .PeriodUnit = "d"}, 3652.5 / 365, 0, 0},
      {"centuries", {.Period = "1.5", .PeriodUnit = "c"}, 150, 0, 0},
      {"unit letters are case-sensitive", {.Period = "1.5", .PeriodUnit = "C"}, 1.5, 0, 0},
      {"milliarcseconds", {.Period = "1", .Axis = "250", .AxisUnit = "m"}, 1, 0.25, 0},
      {"arcseconds", {.Period = "1", .Axis = "0.85", .AxisUnit = "a"}, 1, 0.85, 0},
      {"epoch in days from 2,500,000", {.Period = "1", .Epoch = "-49000", .EpochUnit = "d"}, 1, 0, jd2451000Year},
      {"epoch as a decimal year", {.Period = "1", .Epoch = "2005.511"}, 1, 0, 2005.511},
      {"no number reads 0", {.Period = "x12"}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The table has to stand before the parse, which cuts the line by it. Padded sets the file
    // line behind the 85 columns that the list line puts in front, because the parser reads both
    // kinds of line at the same offset.
    solarsys::BinaryColumns = solarsys::BuildBinaryColumns(kMarker);
    solarsys::ParseBinaryRecord(Padded(DataLine(c.Texts)));
    EXPECT_NEAR(solarsys::BinaryPeriod(CurrentBinary), c.Period, 1e-9);
    EXPECT_NEAR(solarsys::BinaryAxis(CurrentBinary), c.Axis, 1e-12);
    EXPECT_NEAR(solarsys::PeriastronEpoch(CurrentBinary), c.Periastron, 1e-9);
  }
  solarsys::ParseBinaryRecord(Padded(DataLine({.Ra = "12.4140", .Dec = "-1.2658", .Constellation = "Vir",
                                               .FirstName = "STF 1670AB", .SecondName = "gam Vir", .Primary = "3.48",
                                               .Secondary = "3.53", .Period = "169.104", .Inclination = "149.46",
                                               .Node = "35.34", .Eccentricity = "0.8815", .Argument = "255.02"})));
  // Blanks inside the two names are dropped, and a line break joins them: "STF 1670AB" and "gam
  // Vir" become one text of two lines. The constellation goes into Reference.
  EXPECT_EQ(CurrentBinary.Name, QStringLiteral("STF1670AB\r\ngamVir"));
  EXPECT_EQ(CurrentBinary.Reference, QStringLiteral("Vir"));
  EXPECT_DOUBLE_EQ(solarsys::BinaryPackedRA(CurrentBinary), 12.414);
  EXPECT_DOUBLE_EQ(solarsys::BinaryPackedDec(CurrentBinary), -1.2658);
  EXPECT_DOUBLE_EQ(solarsys::PrimaryMagnitude(CurrentBinary), 3.48);
  EXPECT_DOUBLE_EQ(solarsys::SecondaryMagnitude(CurrentBinary), 3.53);
  EXPECT_DOUBLE_EQ(CurrentBinary.Inclination, 149.46);
  EXPECT_DOUBLE_EQ(CurrentBinary.AscendingNode, 35.34);
  EXPECT_DOUBLE_EQ(CurrentBinary.Eccentricity, 0.8815);
  EXPECT_DOUBLE_EQ(CurrentBinary.ArgPerihelion, 255.02);
  EXPECT_EQ(CurrentBinary.Kind, 0);
  EXPECT_EQ(CurrentBinary.EpochJD, 0);
}

// A field reads exactly the columns of its marker run.
TEST_F(VisualBinaryTest, FieldCutFollowsTheMarkerRun) {
  // The run starts after 29 blanks, so its first column counted from 1 is 30, and with the 85
  // columns in front the table holds 115 and the length 4. The letters missing from this marker
  // keep a default column, yet LetterCount is still the full number of fields.
  const QString marker = QString(29, u' ') + QStringLiteral("PPPP");
  const solarsys::BinaryColumnTable table = solarsys::BuildBinaryColumns(marker);
  EXPECT_EQ(table.LetterCount, solarsys::kBinaryFieldCount);
  EXPECT_EQ(table.Columns[7], (solarsys::BinaryColumn{30 + 85, 4}));
  EXPECT_EQ(table.Columns[0], (solarsys::BinaryColumn{}));
  solarsys::BinaryColumns = table;
  // The neighbours are chosen to show a cut that is off: one column too early would read 9001, one
  // too late 0127, and one column too long 127, where the right cut reads 12.
  solarsys::ParseBinaryRecord(Padded(QString(29, u'9') + QStringLiteral("0012") + QStringLiteral("77")));
  EXPECT_EQ(solarsys::BinaryPeriod(CurrentBinary), 12);
  // A line that ends inside the run reads what it holds.
  solarsys::ParseBinaryRecord(Padded(QString(29, u'9') + QStringLiteral("34")));
  EXPECT_EQ(solarsys::BinaryPeriod(CurrentBinary), 34);
}

TEST_F(VisualBinaryTest, DecodePackedSexagesimal) {
  const struct {
    double Packed;
    bool Declination;
    double Expected;
  } cases[] = {
      {5, false, 5},
      {12.3, false, 12.5},
      {12.3456, false, 12 + 34 / 60.0 + 56 / 3600.0},
      {12.345678, false, 12 + 34 / 60.0 + 56 / 3600.0},
      {-0.3, true, -0.5},
      {-5.203, true, -(5 + 20 / 60.0 + 30 / 3600.0)},
      {17.3853, true, 17 + 38 / 60.0 + 53 / 3600.0},
      {0.0001, false, 1 / 3600.0},
      {0, true, 0},
  };
  // The digits after the point are read in pairs as minutes and seconds, filled up on the right:
  // .3 is 30 minutes, and .203 is 20 minutes 30 seconds. Digits past the fourth are dropped, so
  // 12.345678 equals 12.3456; keeping them would add 0.78 seconds, about 0.0002, far over the
  // tolerance. The sign holds for the whole value even when the degrees are 0, as -0.3 gives -0.5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Packed);
    EXPECT_NEAR(solarsys::DecodePackedSexagesimal(c.Packed, c.Declination), c.Expected, 2e-6);
  }
}

TEST_F(VisualBinaryTest, MapTimeAsYearIsTheWholeYearAtNoonOfJanuaryFirstUniversalTime) {
  for (const float zone : {0.0f, 2.0f, -5.0f, 9.5f}) {
    SCOPED_TRACE(zone);
    // Local clock time of 12:00 UT on 1 January 2010.
    const int minutes = 12 * 60 + static_cast<int>(zone * 60);
    // Zone and clock text change together, so that each case is the same instant. For zone 9.5 the
    // minutes are 720 + 570 = 1290, or 21:30 local time; for -5 they are 420, or 07:00. A result
    // that ignored the zone would miss 2010.0 by hours.
    core::TimeZoneOffset = zone;
    core::MapTimeText = core::FormatMapTime(core::MapTimeFields{2010, 1, 1, minutes / 60, minutes % 60, 0});
    EXPECT_NEAR(solarsys::MapTimeAsYear(), 2010.0, 1e-9);
  }
  core::TimeZoneOffset = 0;
  core::MapTimeText = QStringLiteral("2010-07-02 12:00:00");
  // 2 July is 182 days after 1 January in 2010, a year of 365 days, yet the fraction is taken of
  // 365.25, which gives about 2010.4983.
  EXPECT_NEAR(solarsys::MapTimeAsYear(), 2010 + 182 / 365.25, 1e-9);
}

// A marker without the second-name letter: no line break in the name and
// blank name columns in the list line.
TEST_F(VisualBinaryTest, MarkerWithoutSecondName) {
  QString marker = kMarker;
  // Only the letter of the second name is blanked, so the other runs keep their columns. The
  // record still gets its first name, while the 16 name columns of the list line come out blank.
  marker.replace(u'l', u' ');
  const QByteArray file = "[DATA]\r\n" + platform::EncodeCp1252(marker) + "\r\n" +
                          platform::EncodeCp1252(DataLine({.FirstName = "STF1196", .SecondName = "zeta",
                                                           .Period = "59.6", .Axis = "1"}));
  const solarsys::BinaryCatalogue catalogue = solarsys::ReadVisualBinaries(file, 2000);
  ASSERT_EQ(catalogue.Lines.size(), 1);
  EXPECT_EQ(CurrentBinary.Name, QStringLiteral("STF1196"));
  EXPECT_EQ(catalogue.Lines[0].left(16), QString(16, u' '));
}

// Lines without a positive period or with an eccentricity outside 0 .. 1
// are read but not listed; a blank last line keeps the position and the
// magnitudes of the line before and clears the orbit.
TEST_F(VisualBinaryTest, WhichLinesAreListed) {
  const QStringList data = {
      DataLine({.FirstName = "A", .Period = "10", .Axis = "1", .Eccentricity = "0.5"}),
      DataLine({.FirstName = "B", .Period = "0", .Axis = "1"}),
      DataLine({.FirstName = "C", .Period = "-3", .Axis = "1"}),
      DataLine({.FirstName = "D", .Period = "10", .Axis = "1", .Eccentricity = "1"}),
      DataLine({.FirstName = "E", .Period = "10", .Axis = "1", .Eccentricity = "-0.1"}),
      DataLine({.Ra = "12.3", .Dec = "-0.3", .FirstName = "F", .Primary = "4.5", .Secondary = "6.5", .Period = "10",
                .Axis = "1"}),
      QString(),
  };
  // Of the seven lines, A and F remain. B and C fail on the period, D and E on the eccentricity: 1
  // is already outside, while the 0 that F gets from its empty field is inside.
  const solarsys::BinaryCatalogue catalogue = solarsys::ReadVisualBinaries(CatalogueFile(data), 2000);
  ASSERT_EQ(catalogue.Lines.size(), 2);
  EXPECT_TRUE(catalogue.Lines[0].startsWith(u'A'));
  EXPECT_TRUE(catalogue.Lines[1].startsWith(u'F'));
  // CurrentBinary holds the last line parsed, listed or not. Here that is the blank line, so the
  // position and magnitudes are still those of F, while the period of 0 marks a record without an
  // orbit.
  EXPECT_DOUBLE_EQ(solarsys::BinaryPackedRA(CurrentBinary), 12.3);
  EXPECT_DOUBLE_EQ(solarsys::BinaryPackedDec(CurrentBinary), -0.3);
  EXPECT_DOUBLE_EQ(solarsys::PrimaryMagnitude(CurrentBinary), 4.5);
  EXPECT_DOUBLE_EQ(solarsys::SecondaryMagnitude(CurrentBinary), 6.5);
  EXPECT_EQ(solarsys::BinaryPeriod(CurrentBinary), 0);
  EXPECT_EQ(solarsys::BinaryAxis(CurrentBinary), 0);
  EXPECT_TRUE(CurrentBinary.Name.isEmpty());
}

// The display line of the example pair, column by column.
TEST_F(VisualBinaryTest, ListLineColumns) {
  solarsys::BinaryColumns = solarsys::BuildBinaryColumns(kMarker);
  const QString data = DataLine({.Ra = "8.1212", .Dec = "17.39", .Constellation = "Cnc", .FirstName = "STF1196",
                                 .SecondName = "zet_Cnc", .Primary = "5.6", .Secondary = "6.2", .Period = "59.6",
                                 .Axis = "0.86", .Inclination = "174", .Node = "158", .Epoch = "1989.1",
                                 .Eccentricity = "0.32", .Argument = "330"});
  solarsys::ParseBinaryRecord(Padded(data));
  const QString line = solarsys::BinaryListLine(Padded(data), CurrentBinary, 2008.0);
  // The first 69 columns are fixed text: 16 for the name, then constellation, position, magnitudes
  // and period. The packed 8.1212 is 8h 12m 12s and shows as 08h12.2m. The separation and angle
  // after "Now=" depend on the year given, so just their shape is checked, over 13 columns.
  EXPECT_EQ(line.left(69), QStringLiteral("STF1196         Cnc 08h12.2m +17\u00BA39' 5.60m-6.20m  59.6y          Now="));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[ 0-9]{2}[0-9]\\.[0-9]{2}\" [ 0-9]{2}[0-9]\u00BA $"))
                  .match(line.mid(69, 13))
                  .hasMatch())
      << line.mid(69, 13).toStdString();
  EXPECT_EQ(line.mid(82, 3), QStringLiteral("   "));
  // Three blanks fill the display part up to column 85, and the whole file line follows. This is
  // what lets a list line be parsed again without the file, so a change of width in the display
  // part would shift every field.
  EXPECT_EQ(line.mid(85), data);
  // The list line parsed again gives the record of its file line.
  const astro::OrbitalElements fromFile = CurrentBinary;
  solarsys::ParseBinaryRecord(line);
  EXPECT_EQ(CurrentBinary, fromFile);
}

// A negative magnitude keeps to its slot.
TEST_F(VisualBinaryTest, ListLineMagnitudeSlots) {
  solarsys::BinaryColumns = solarsys::BuildBinaryColumns(kMarker);
  const QString data = DataLine({.FirstName = "AGC1AB", .SecondName = "Sirius", .Primary = "-1.46",
                                 .Secondary = "8.5", .Period = "50.09", .Axis = "7.5"});
  solarsys::ParseBinaryRecord(Padded(data));
  const QString line = solarsys::BinaryListLine(Padded(data), CurrentBinary, 2008.0);
  // The number has four characters in its slot, so -1.46 is cut to -1.4 and not rounded to -1.5.
  // Keeping all five would push the period, and the file line behind it, one column to the right.
  EXPECT_EQ(line.mid(36, 7), QStringLiteral(" -1.4m-"));
  EXPECT_EQ(line.mid(43, 6), QStringLiteral("8.50m "));
  EXPECT_EQ(line.mid(50, 12), QStringLiteral("50.09y      "));
}

// --- the place ---

// Meeus, Astronomical Algorithms, example 57.a: eta Coronae Borealis at
// 1980.0.
TEST_F(VisualBinaryTest, MeeusExample57a) {
  // The orbit record is shared with other bodies, so some fields carry a different meaning here:
  // MagH is the period in years, PerihelionTimeOrMeanAnomaly the year of periastron, and
  // PerihelionOrAxis the axis in arcseconds. From 1934.008 to 1980 the star makes 45.992 / 41.623
  // = 1.105 turns, so the whole turn has to drop out, leaving a mean anomaly of about 37.79
  // degrees.
  astro::OrbitalElements eta;
  eta.MagH = 41.623;
  eta.PerihelionTimeOrMeanAnomaly = 1934.008;
  eta.Eccentricity = 0.2763;
  eta.PerihelionOrAxis = 0.907;
  eta.Inclination = 59.025;
  eta.AscendingNode = 23.717;
  eta.ArgPerihelion = 219.907;
  double rho = 0, theta = 0;
  solarsys::BinaryStarPosition(1980.0, eta, rho, theta);
  EXPECT_NEAR(theta, 318.4, 0.1);
  EXPECT_NEAR(rho, 0.411, 0.001);
}

// Gives the shorter way round between two angles in degrees, from 0 to 180. For 359.9 and 0.1 the
// plain difference is 359.8, and 360 less that gives 0.2, so values on both sides of north do not
// count as far apart.
double AngleDifference(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360 - d);
}

// Every published ephemeris of the fixture (ORB6's ephemeris file) against
// the place from the elements as read from the catalogue file the data
// pipeline makes, read back through the list lines.
TEST_F(VisualBinaryTest, PublishedEphemeridesOfTheCatalogue) {
  QFile file(QStringLiteral(ORVANTIX_VISUAL_BINARY_ROOT "/EPHEM/VIS_BIN.TXT"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  const solarsys::BinaryCatalogue catalogue = solarsys::ReadVisualBinaries(file.readAll(), 2008.0);
  ASSERT_TRUE(catalogue.Found);
  ASSERT_EQ(catalogue.Lines.size(), 67);
  std::map<QString, astro::OrbitalElements> orbits;
  for (const QString& line : catalogue.Lines) {
    // The columns are those that the catalogue read has left in BinaryColumns. Each list line is
    // parsed back into CurrentBinary, and the copy is filed under the first name; a repeated name
    // would replace the earlier orbit.
    solarsys::ParseBinaryRecord(line);
    orbits[solarsys::BinaryFirstName(CurrentBinary)] = CurrentBinary;
  }
  const QList<QStringList> rows = EphemerisFixtureRows();
  ASSERT_EQ(rows.size(), 61);
  for (const QStringList& row : rows) {
    SCOPED_TRACE(row[1].toStdString());
    ASSERT_EQ(row.size(), 13);
    // Checked before the lookup below, because operator[] on a map would quietly add an empty
    // orbit for an unknown name.
    ASSERT_EQ(orbits.count(row[1]), 1u);
    // The row holds pairs of angle and separation for 2005 to 2009 from index 3 on: k = 0 reads 3
    // and 4, and k = 4 reads 11 and 12, the last of the 13 columns.
    for (int k = 0; k < 5; ++k) {
      double rho = 0, theta = 0;
      solarsys::BinaryStarPosition(2005.0 + k, orbits[row[1]], rho, theta);
      EXPECT_LE(AngleDifference(theta, row[3 + 2 * k].toDouble()), 0.15) << 2005 + k;
      EXPECT_NEAR(rho, row[4 + 2 * k].toDouble(), 0.001) << 2005 + k;
    }
  }
}

TEST_F(VisualBinaryTest, PlaceProperties) {
  double rho = 0, theta = 0;
  // At periastron: r = a(1 - e), theta = node + angle of (cos i sin w, cos w).
  const astro::OrbitalElements gamVir = BinaryOrbit(169.104, 2005.511, 0.8815, 3.639, 149.46, 35.34, 255.02);
  solarsys::BinaryStarPosition(2005.511, gamVir, rho, theta);
  const double w = 255.02 * M_PI / 180, i = 149.46 * M_PI / 180;
  const double projected = std::hypot(std::cos(i) * std::sin(w), std::cos(w));
  // At periastron the distance is 3.639 * (1 - 0.8815), about 0.431 arcseconds in the plane of the
  // orbit; the tilt then shortens it by the projected factor.
  EXPECT_NEAR(rho, 3.639 * (1 - 0.8815) * projected, 1e-12);
  EXPECT_NEAR(AngleDifference(theta, 35.34 + std::atan2(std::cos(i) * std::sin(w), std::cos(w)) * 180 / M_PI), 0,
              1e-9);
  // A circular face-on orbit: rho = a, theta grows 360 / P a year.
  const astro::OrbitalElements circle = BinaryOrbit(40, 2000, 0, 1.5, 0, 10, 20);
  // The angle starts at node + argument = 30 and gains 360 / 40 = 9 degrees a year. Going on to 50
  // years passes a full turn: 30 + 450 = 480, which is 120 again.
  for (int year = 0; year <= 50; year += 5) {
    solarsys::BinaryStarPosition(2000 + year, circle, rho, theta);
    EXPECT_NEAR(rho, 1.5, 1e-12);
    EXPECT_NEAR(AngleDifference(theta, 30 + 9.0 * year), 0, 1e-9) << year;
  }
  // Edge-on: only the node and the node + 180, rho through 0.
  const astro::OrbitalElements edgeOn = BinaryOrbit(20, 2000, 0.3, 1, 90, 50, 40);
  double smallest = 10;
  // 200 steps of 0.1 year cover the whole period of 20 years, so both sides of the node line are
  // met. The separation stays positive there; a change of side shows as a jump of 180 degrees in
  // the angle.
  for (int k = 0; k < 200; ++k) {
    solarsys::BinaryStarPosition(2000 + k * 0.1, edgeOn, rho, theta);
    EXPECT_TRUE(AngleDifference(theta, 50) < 1e-6 || AngleDifference(theta, 230) < 1e-6) << theta;
    EXPECT_GE(rho, 0);
    smallest = std::min(smallest, rho);
  }
  EXPECT_LT(smallest, 0.05);
  // Whole periods apart.
  double rho2 = 0, theta2 = 0;
  solarsys::BinaryStarPosition(2007.3, gamVir, rho, theta);
  // The negative counts put the date before periastron, so the reduction to one turn has to work
  // for negative times too; 30 periods back is more than 5000 years.
  for (int periods : {-30, -1, 1, 12}) {
    solarsys::BinaryStarPosition(2007.3 + periods * 169.104, gamVir, rho2, theta2);
    EXPECT_NEAR(rho2, rho, 1e-6) << periods;
    EXPECT_NEAR(AngleDifference(theta2, theta), 0, 1e-5) << periods;
  }
}

// --- the listing and the centring ---

TEST_F(VisualBinaryTest, EphemerisListing) {
  astro::OrbitalElements circle = BinaryOrbit(100, 2000, 0, 1, 0, 0, 0);
  // A line break in the name splits the listing's identity: the first line shows only the part
  // before it. The position is not set here and comes with the orbit: 41 minutes 40 seconds are
  // listed as 41.7, and 26 minutes 58 seconds as 27.0.
  circle.Name = QStringLiteral("STF1670AB\r\ngamVir");
  circle.Reference = QStringLiteral("Vir");
  circle.SunX = 3.48;
  circle.SunY = 3.53;
  const QStringList lines = solarsys::BinaryEphemerisLines(circle, 2000.0);
  const QString indent(40, u' ');
  const QStringList identity = {
      QStringLiteral("STF1670AB") + QString(31, u' ') + QStringLiteral("CON=Vir"),
      indent + QStringLiteral("AR=12 41.7"),
      indent + QStringLiteral("DEC=-1 27.0"),
      indent + QStringLiteral("m=3.48-3.53"),
      indent + QStringLiteral("T=100"),
      indent + QStringLiteral("a=1"),
      indent + QStringLiteral("i=0"),
      indent + QStringLiteral("w=0"),
      indent + QStringLiteral("P=2000"),
      indent + QStringLiteral("e=0"),
      indent + QStringLiteral("n=0"),
      QString(85, u'-'),
      QString(),
  };
  ASSERT_GE(lines.size(), 13 + 100);
  EXPECT_EQ(lines.mid(0, 13), identity);
  const int rows = static_cast<int>(lines.size()) - 13;
  // The rows step by a hundredth of the period, here one year, so that the row 25 places on is
  // 2025 and a quarter turn further. Both ends included make 101 rows; adding the step repeatedly
  // can carry the last one past the end.
  EXPECT_TRUE(rows == 100 || rows == 101) << rows;
  EXPECT_EQ(lines[13], QStringLiteral("2000.000         Distance (arcsec) = 1.000\"      Position angle (deg) = 000.00\u00BA   "));
  EXPECT_EQ(lines[13 + 25], QStringLiteral("2025.000         Distance (arcsec) = 1.000\"      Position angle (deg) = 090.00\u00BA   "));
  const QRegularExpression row(QStringLiteral(
      "^[0-9. ]{15}  Distance \\(arcsec\\) = [0-9. ]{5,}\" *  Position angle \\(deg\\) = [0-9]{3}\\.[0-9]{2}\u00BA *$"));
  for (int k = 13; k < lines.size(); ++k) {
    EXPECT_TRUE(row.match(lines[k]).hasMatch()) << lines[k].toStdString();
    // The widths are year 15, distance label 22, distance 10, angle label 25 and angle 10, so each
    // row has 82 characters whatever its values.
    EXPECT_EQ(lines[k].size(), 15 + 22 + 10 + 25 + 10);
  }
  // No listing without a binary or without an orbit.
  EXPECT_TRUE(solarsys::BinaryEphemerisLines(astro::OrbitalElements{}, 2000).isEmpty());
  // The copy keeps its name and position, so it is the period alone, zero or negative, that
  // empties the listing.
  astro::OrbitalElements noPeriod = circle;
  noPeriod.MagH = 0;
  EXPECT_TRUE(solarsys::BinaryEphemerisLines(noPeriod, 2000).isEmpty());
  noPeriod.MagH = -5;
  EXPECT_TRUE(solarsys::BinaryEphemerisLines(noPeriod, 2000).isEmpty());
}

TEST_F(VisualBinaryTest, ListingButtonAppendsToTheClipboardViewer) {
  QStringList shown;
  int restarts = 0;
  core::Hooks().Help.AppendClipboardList = [&](core::ClipboardListStep step, const QStringList& lines, const QString&) {
    if (step == core::ClipboardListStep::Restart) {
      ++restarts;
      shown.clear();
    } else {
      shown += lines;
    }
  };
  core::MapTimeText = QStringLiteral("2008-01-01 12:00:00");
  // No binary has been picked yet, so the command must leave the viewer as it is. After the pick,
  // two runs give the same block twice, one behind the other, with no restart in between.
  solarsys::ListBinaryEphemeris();
  EXPECT_TRUE(shown.isEmpty());
  CurrentBinary = GammaVirginis();
  solarsys::ListBinaryEphemeris();
  // 101 rows over the period, or 100 when the repeated sum overshoots.
  const qsizetype one = shown.size();
  EXPECT_TRUE(one == 13 + 101 || one == 13 + 100) << one;
  solarsys::ListBinaryEphemeris();
  EXPECT_EQ(shown.size(), 2 * one);
  EXPECT_EQ(shown.mid(one), shown.mid(0, one));
  EXPECT_EQ(restarts, 0);
}

TEST_F(VisualBinaryTest, CentringTheMap) {
  std::vector<std::pair<int, int>> applied;
  core::Hooks().ToolboxPanels.ApplyMapField = [&applied](int box, int key) { applied.emplace_back(box, key); };
  core::CurrentChartState.FieldOfView = 30;
  // Without a binary the command changes nothing: no field is applied and the field of view stays
  // at 30. The second call uses the same vector, so the single entry checked at the end covers
  // both calls.
  solarsys::CenterMapOnBinary();
  EXPECT_TRUE(applied.empty());
  EXPECT_EQ(core::CurrentChartState.FieldOfView, 30);

  CurrentBinary = GammaVirginis();
  solarsys::CenterMapOnBinary();
  // The expected centre is the packed position decoded: 12h 41m 40s is 12.694444 hours, and 1
  // degree 26 minutes 58 seconds south is -1.449444. The chart's centre and the target must both
  // get it.
  const double ra = 12 + 41 / 60.0 + 40 / 3600.0;
  const double dec = -(1 + 26 / 60.0 + 58 / 3600.0);
  EXPECT_NEAR(core::CurrentChartState.CentreRA, ra, 1e-5);
  EXPECT_NEAR(core::CurrentChartState.CentreDec, dec, 1e-5);
  EXPECT_NEAR(core::TargetRA, ra, 1e-5);
  EXPECT_NEAR(core::TargetDec, dec, 1e-5);
  EXPECT_EQ(core::CurrentChartState.FieldOfView, 4);
  EXPECT_EQ(core::CurrentChartState.RedrawEnabled, -1);
  const QString raText = core::ToolboxControls().Text(core::kCentreRaBox);
  const QString decText = core::ToolboxControls().Text(core::kCentreDecBox);
  // The boxes hold seven significant digits, and a positive number has a blank where the minus
  // sign would stand.
  EXPECT_EQ(raText, QStringLiteral(" 12.69444"));
  EXPECT_EQ(decText, QStringLiteral("-1.449444"));
  EXPECT_EQ(core::ToolboxControls().Text(core::kFieldBox), QStringLiteral(" 4"));
  EXPECT_EQ(applied, (std::vector<std::pair<int, int>>{{0, 13}}));
}

}  // namespace
