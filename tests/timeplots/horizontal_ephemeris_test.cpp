// The horizontal ephemerides: the list's lines and columns, its rise, transit
// and set against PyEphem, the variable-star events, and the entry and exit
// that put the map time's sky time, night and planet table back.
#include "timeplots_fixture.h"

#include "astro/calendar.h"
#include "astro/oracle_table.h"
#include "astro/series_fixture.h"
#include "astro/sidereal_time.h"
#include "catalog/record_helpers.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "timeplots/horizontal_ephemeris.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace {

using timeplots::HorizontalSample;

// 40 N, 3.7 W, clocks one hour ahead of UT.
void UseMadrid() {
  core::SiteBoxes.Text13[core::kLatitudeDegreesBox] = QStringLiteral("40");
  core::SiteBoxes.Text13[core::kLongitudeDegreesBox] = QStringLiteral("3.7");
  core::SiteBoxes.GmtOffset = QStringLiteral("+1");
}

catalog::ObjectRecord Record(const QString& name1, const QString& ra, const QString& dec, const QString& mag) {
  catalog::ObjectRecord rec;
  rec.Name1 = name1;
  rec.Name2 = QStringLiteral("M 31");
  rec.ObjectType = QStringLiteral("GALXY");
  rec.Constellation = QStringLiteral("AND");
  rec.RaText = ra;
  rec.DecText = dec;
  rec.Magnitude = mag;
  return rec;
}

class HorizontalEphemerisTest : public timeplotstest::TimePlotsTest {
 protected:
  void SetUp() override {
    TimePlotsTest::SetUp();
    core::CurrentChartState.RootFolder = QStringLiteral(ORVANTIX_FIXTURES_DIR "/astro/root/");
    UseMadrid();
    core::MapTimeText = QStringLiteral("2024-03-15 21:40:00");
    catalog::ActiveObject = Record(QStringLiteral("NGC 224"), QStringLiteral("00 42.7"), QStringLiteral("+41 16"),
                                   QStringLiteral(" 3.4"));
  }

  QStringList List() { return timeplots::HorizontalEphemerisLines(timeplots::BeginEphemerisRun()); }
};

constexpr int kFirstRow = 7;  // lines before the first row

TEST_F(HorizontalEphemerisTest, ListLinesAndRows) {
  const timeplots::EphemerisRun run = timeplots::BeginEphemerisRun();
  const core::ReportRequest report = timeplots::HorizontalEphemerisReport(run);
  EXPECT_EQ(report.Caption, QStringLiteral("Horizontal ephemerides for NGC224. Click to save (R) or close (L)"));
  EXPECT_EQ(report.WidthTwips, 8815);
  EXPECT_EQ(report.HeightTwips, 6885);
  const QStringList& lines = report.Lines;
  ASSERT_EQ(lines.size(), kFirstRow + 97 + 1);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("NGC224 (M31) 00 42.7 +41 16 AND GALXY"))) << lines[0].toStdString();
  EXPECT_EQ(lines[1], QString(80, u'-'));
  EXPECT_EQ(lines[2], QStringLiteral("SIDEREAL TIME: Greenwich=") +
                          core::FormatSexagesimal(astro::GreenwichSiderealTime, 1) + QStringLiteral("  Local:") +
                          core::FormatSexagesimal(astro::LocalSiderealTime, 1) + QStringLiteral("  JD:") +
                          core::DecimalNumberText(astro::CurrentJulianDay));
  EXPECT_TRUE(lines[2].contains(QStringLiteral("  JD:2460385.36111"))) << lines[2].toStdString();
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Horizontal ephemerides - Rise:")));
  EXPECT_EQ(lines[5], QStringLiteral("YYYY MMM DD hh mm.m day          Azimut     Height   Q   Air   SUN   MOON AppMag"));
  EXPECT_EQ(lines[4], lines[1]);
  EXPECT_EQ(lines[6], lines[1]);
  EXPECT_EQ(lines.last(), QString());

  // 21:40 local: from 21:00 the day before to 21:00 the day after, every
  // half hour; the 40 minutes are not used.
  EXPECT_TRUE(lines[kFirstRow].startsWith(QStringLiteral("2024 Mar 14 21  0.0 Thursday "))) << lines[kFirstRow].toStdString();
  EXPECT_TRUE(lines[kFirstRow + 1].startsWith(QStringLiteral("2024 Mar 14 21 30.0 Thursday ")));
  EXPECT_TRUE(lines[kFirstRow + 6].startsWith(QStringLiteral("2024 Mar 15 0   0.0 Friday   ")));
  EXPECT_TRUE(lines[kFirstRow + 96].startsWith(QStringLiteral("2024 Mar 16 21  0.0 Saturday ")));

  // Every field ends under its label of the header.
  const QString& header = lines[5];
  const auto endOf = [&header](const char* label) {
    return static_cast<int>(header.indexOf(QLatin1String(label)) + static_cast<int>(std::strlen(label)));
  };
  const struct {
    const char* Label;
    int FieldEnd;  // one past the field, in the row
  } labels[] = {{"Azimut", 39}, {"Height", 50}, {"Q", 54}, {"Air", 60}, {"SUN", 66}, {"MOON", 73}};
  for (const auto& label : labels) EXPECT_EQ(endOf(label.Label), label.FieldEnd) << label.Label;
  for (int i = kFirstRow; i < kFirstRow + 97; ++i) {
    SCOPED_TRACE(lines[i].toStdString());
    const QString& row = lines[i];
    ASSERT_GE(row.size(), 74 + 5);
    EXPECT_EQ(row[38 - 9], u' ');
    EXPECT_EQ(row.mid(73, 1), QStringLiteral(" "));
    const double height = row.mid(41, 9).trimmed().toDouble();
    const QString air = row.mid(55, 5);
    const QString magnitude = row.mid(74);
    if (height > 0) {
      EXPECT_GE(air.trimmed().toDouble(), 1.0);
    } else {
      EXPECT_EQ(air, QStringLiteral(" (Hz)"));
      EXPECT_EQ(magnitude, QStringLiteral("  (-) "));
    }
    if (height > 1) {
      EXPECT_EQ(magnitude.size(), 5);
      EXPECT_NEAR(magnitude.toDouble(), 3.4 + 0.15 * air.toDouble(), 0.02);
    }
  }
}

TEST_F(HorizontalEphemerisTest, RowFieldsOfHandMadeSamples) {
  core::TimeZoneOffset = 1;
  HorizontalSample sample;
  sample.Azimuth = -123.4564f;
  sample.Height = 12.3456f;
  sample.ParallacticAngle = 359.6f;
  sample.Airmass = 4.6789f;
  sample.SunHeight = -18.04f;
  sample.MoonHeight = 5.05f;
  // 2008 January 3, 20:30 UT: 21:30 local, a Thursday.
  const double jd = astro::JulianDay(2008, 1, 3) + 20.5 / 24;
  EXPECT_EQ(timeplots::HorizontalRowText(jd, sample),
            QStringLiteral("2008 Jan 03 21 30.0 Thursday   -123.456    +12.346 360   4.7 -18.0   +5.1 "));
  sample.Height = 0.0f;
  sample.Azimuth = 90;
  EXPECT_EQ(timeplots::HorizontalRowText(jd - 12.0 / 24, sample),
            QStringLiteral("2008 Jan 03 9  30.0 Thursday    +90.000     +0.000 360  (Hz) -18.0   +5.1 "));
  // A row at 23:59.97 local belongs to the next date.
  EXPECT_TRUE(timeplots::HorizontalRowText(astro::JulianDay(2008, 1, 3) + (22 + 59.97 / 60) / 24, sample)
                  .startsWith(QStringLiteral("2008 Jan 04 0   0.0 Friday   ")));
}

TEST_F(HorizontalEphemerisTest, MagnitudeColumn) {
  struct Case {
    float Magnitude;
    float Height;
    float Airmass;
    const char* Text;
  };
  const Case cases[] = {
      {3.4f, 30, 2, " 3.70"},      {12.05f, 60, 1.1547f, "12.22"}, {3.4f, 1, 57.3f, "  (?) "},
      {3.4f, 0.5f, 99.9f, "  (?) "}, {3.4f, 0, 99.9f, "  (-) "},   {3.4f, -10, 99.9f, "  (-) "},
      {79, 45, 1.41f, "  (-) "},   {99.9f, 45, 1.41f, "  (-) "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    HorizontalSample sample;
    sample.Height = c.Height;
    sample.Airmass = c.Airmass;
    EXPECT_EQ(timeplots::ApparentMagnitudeText(c.Magnitude, sample), QString::fromLatin1(c.Text));
  }
  // No magnitude in the catalogue: every row's magnitude column is "  (-) ".
  catalog::ActiveObject.Magnitude = QStringLiteral("99.9");
  const QStringList lines = List();
  for (int i = kFirstRow; i < kFirstRow + 97; ++i) EXPECT_EQ(lines[i].mid(74), QStringLiteral("  (-) ")) << i;
}

TEST_F(HorizontalEphemerisTest, EventTimes) {
  struct Case {
    float Hours;
    float Offset;
    const char* Text;
  };
  const Case cases[] = {
      {999, 1, "**NO**  "},
      {23.5f, 1, "0h30m "},       // a transit at 00:30 local
      {23.0833f, 1, "0h5m "},     // 00:05, as the night report's "0h 5m"
      {20.6667f, 1, "21h40m "},
      {4.995f, 1, "6h0m "},       // 05:59.7 carries into the hour
      {22.9995f, 1, "0h0m "},     // 23:59.97 carries into 0h
      {13.25f, -5, "8h15m "},
      {2, -5, "21h0m "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(timeplots::ListEventTime(c.Hours, c.Offset), QString::fromLatin1(c.Text));
  }
}

TEST_F(HorizontalEphemerisTest, CircumpolarTargetNeverRisesNorSets) {
  catalog::ActiveObject.DecText = QStringLiteral("+85 00");
  const QStringList lines = List();
  static const QRegularExpression form(
      QStringLiteral("^Horizontal ephemerides - Rise:\\*\\*NO\\*\\*     Transit:\\d*h\\d*m    Set:\\*\\*NO\\*\\*  $"));
  EXPECT_TRUE(form.match(lines[3]).hasMatch()) << lines[3].toStdString();
}

TEST_F(HorizontalEphemerisTest, LightElementsOfTheNotes) {
  struct Case {
    const char* Notes;
    bool Found;
    double Epoch, Period, Secondary;
  };
  const Case cases[] = {
      {"2445641.554jd\\2.8673075day\\50%", true, 2445641.554, 2.8673075, 50},
      {"2445641.554jd\\2.8673075day\\", true, 2445641.554, 2.8673075, 0},
      {"EA 2445641,5jd\\2,5day\\30% more", true, 0, 2.5, 30},
      {"2445641.554jd\\2.8673075", false, 0, 0, 0},
      {"no elements", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Notes);
    const auto elements = timeplots::ReadLightElements(QString::fromLatin1(c.Notes));
    ASSERT_EQ(elements.has_value(), c.Found);
    if (!c.Found) continue;
    EXPECT_DOUBLE_EQ(elements->Epoch, c.Epoch);
    EXPECT_DOUBLE_EQ(elements->Period, c.Period);
    EXPECT_DOUBLE_EQ(elements->Secondary, c.Secondary);
  }
}

TEST_F(HorizontalEphemerisTest, VariableStarEvents) {
  catalog::ActiveObject.Name2 = QStringLiteral("GCVS bet Per");
  catalog::ActiveObject.Notes = QStringLiteral("2445641.554jd\\2.8673day\\50%");
  const QStringList lines = List();
  const int block = kFirstRow + 97;
  ASSERT_EQ(lines.size(), block + 3 + 62 + 1);
  EXPECT_EQ(lines[block], QString(80, u'-'));
  EXPECT_EQ(lines[block + 1], lines[5].left(74) + QStringLiteral("Event "));
  for (int n = 0; n < 62; ++n) {
    EXPECT_TRUE(lines[block + 3 + n].endsWith(n % 2 == 0 ? QStringLiteral(" Main") : QStringLiteral(" Sec"))) << n;
    EXPECT_EQ(lines[block + 3 + n].size(), 74 + (n % 2 == 0 ? 5 : 4));
  }
  // The first main event is one period before the last main event at or
  // before the map time (20:40 UT).
  const double now = astro::JulianDay(2024, 3, 15) + 20 / 24.0 + 40 / 1440.0;
  const double lastMain = 2445641.554 + std::floor((now - 2445641.554) / 2.8673) * 2.8673;
  const double first = lastMain - 2.8673;
  float ra = 0;
  float dec = 0;
  catalog::ParseRecordRaDec(catalog::ActiveObject, ra, dec);
  EXPECT_EQ(lines[block + 3],
            timeplots::HorizontalRowText(first, timeplots::ComputeHorizontalSample(first, ra, dec)) + QStringLiteral(" Main"));
  const double second = first + 0.5 * 2.8673;
  EXPECT_EQ(lines[block + 4].left(19), timeplots::HorizontalRowText(second, HorizontalSample()).left(19));

  // An object of type VARST is a variable star too; notes with "jd\" but no
  // "day\" give no block.
  catalog::ActiveObject.Name2 = QStringLiteral("HD 1234");
  catalog::ActiveObject.ObjectType = QStringLiteral("VARST");
  EXPECT_EQ(List().size(), block + 3 + 62 + 1);
  catalog::ActiveObject.Notes = QStringLiteral("2445641.554jd\\2.8673");
  EXPECT_EQ(List().size(), block + 1);
  catalog::ActiveObject.Notes = QStringLiteral("2445641.554jd\\2.8673day\\");
  EXPECT_EQ(List().size(), block + 3 + 31 + 1) << "no secondary: main events only";
}

// Hours and minutes of an event text ("21h40m ", "0h30m ", "6h0m ").
double EventHours(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^(\\d+)h(\\d+)m $"));
  const QRegularExpressionMatch m = form.match(text);
  EXPECT_TRUE(m.hasMatch()) << text.toStdString();
  return m.captured(1).toDouble() + m.captured(2).toDouble() / 60;
}

// Rise, transit and set of fixed stars at five sites in 1950 and 2050 against
// PyEphem: within 1 minute (the place of date and the text's minute) at every
// hour of the UT day, the hour angle being turned into time at the sidereal
// rate.
TEST_F(HorizontalEphemerisTest, RiseTransitSetAgreeWithPyEphem) {
  const oracle::Table table("list_rise_set.csv");
  ASSERT_EQ(table.RowCount(), 140u);
  static const QRegularExpression line4(
      QStringLiteral("^Horizontal ephemerides - Rise:(.*)   Transit:(.*)   Set:(.*)$"));
  int compared = 0;
  int never = 0;
  double worst = 0;
  for (std::size_t row = 0; row < table.RowCount(); ++row) {
    SCOPED_TRACE(table.Text(row, "site") + " " + table.Text(row, "date") + " " + table.Text(row, "star"));
    core::SiteLatitude = static_cast<float>(table.Number(row, "lat_deg"));
    core::SiteLongitude = static_cast<float>(table.Number(row, "site_west_deg"));
    core::TimeZoneOffset = static_cast<float>(table.Number(row, "zone_h"));
    const double jd0 = table.Number(row, "jd0");
    astro::SiderealTimeAt0h = astro::SiderealTimeAt0hOf(jd0);
    astro::CurrentJulianDay = jd0 + 0.5;
    timeplots::EphemerisRun run;
    run.TargetRA = static_cast<float>(table.Number(row, "ra_h"));
    run.TargetDec = static_cast<float>(table.Number(row, "dec_deg"));
    const QString line = timeplots::HorizontalEphemerisLines(run)[3];
    const QRegularExpressionMatch m = line4.match(line);
    ASSERT_TRUE(m.hasMatch()) << line.toStdString();
    const char* columns[] = {"rise_ut_h", "transit_ut_h", "set_ut_h"};
    for (int e = 0; e < 3; ++e) {
      SCOPED_TRACE(columns[e]);
      const std::string reference = table.Text(row, columns[e]);
      const QString text = m.captured(e + 1);
      if (reference == "skip") continue;
      if (reference == "NO") {
        EXPECT_EQ(text, QStringLiteral("**NO**  "));
        ++never;
        continue;
      }
      const double ut = std::fmod(EventHours(text) - core::TimeZoneOffset + 48, 24.0);
      const double expected = table.Number(row, columns[e]);
      double difference = std::fabs(ut - expected);
      difference = std::min(difference, 24 - difference) * 60;
      EXPECT_LT(difference, 1);
      worst = std::max(worst, difference);
      ++compared;
    }
  }
  EXPECT_GT(compared, 350);
  EXPECT_EQ(never, 64);
  RecordProperty("worst_minutes", seriestest::Figure(worst));
}

// A golden list for a fixed date and site (M 31 at 40 N, 3.7 W, 2024 March
// 15 21:40, clocks at UT + 1), checked by hand once against PyEphem: the rows
// of 21:00 on the 14th and 03:00 on the 15th within 0.01 degree in azimuth
// and height and 0.1 degree in the Sun's height; rise 5h10m, transit 14h26m
// and set 23h43m against 5:09, 14:24 and 23:39 (the one-pass computation's
// own error grows to about 4 minutes by the end of the UT day). Without the
// Moon's series file the Moon's heights read +0.0.
TEST_F(HorizontalEphemerisTest, GoldenList) {
  const QStringList lines = List();
  QFile golden(QStringLiteral(ORVANTIX_FIXTURES_DIR "/timeplots/horizontal_list_golden.txt"));
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  const QStringList expected = QString::fromUtf8(golden.readAll()).split(u'\n');
  ASSERT_EQ(lines.size() + 1, expected.size());
  for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
}

// Runs every mode twice, the second time with a report window that scribbles
// over the sky time and (with the ephemeris files, from which the night
// information computes them) the night events and the planet table, and then
// fails: the state after each run is the state before it.
void ExpectEveryModeKeepsTheState(bool withEphemerisFiles) {
  astro::ComputeNightInfo(astro::kNightInfoFull);
  const timeplotstest::SkyStateSnapshot before = timeplotstest::SkyStateSnapshot::Take();
  ASSERT_NE(astro::CurrentJulianDay, 0);
  int reports = 0;
  for (bool failing : {false, true}) {
    core::Hooks().Viewer.ShowReport = [&reports, failing, withEphemerisFiles](const core::ReportRequest&) {
      ++reports;
      if (!failing) return;
      astro::GreenwichSiderealTime = 99;
      astro::LocalClockHours = 3;
      if (withEphemerisFiles) {
        astro::SunsetJD = 1;
        astro::MidnightJD = 2;
        astro::PlanetTable[3].RA = 25;
        astro::PlanetTable[9].Dec = 91;
      }
      throw std::runtime_error("the report window failed");
    };
    for (int mode : {1, 2, 3, 4, 5, 7, 0, 9}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << (failing ? ", failing" : ""));
      timeplots::ShowHorizontalEphemeris(static_cast<core::EphemerisMode>(mode));
      EXPECT_EQ(timeplotstest::SkyStateSnapshot::Take().Differences(before), "");
    }
  }
  EXPECT_EQ(reports, 2) << "only the list shows a report";
}

TEST_F(HorizontalEphemerisTest, StateIsTheSameBeforeAndAfterEveryMode) { ExpectEveryModeKeepsTheState(false); }

class HorizontalEphemerisOnPipelineData : public seriestest::PipelineDataTest {
 protected:
  void SetUp() override {
    timeplotstest::ResetTimePlotState();
    PipelineDataTest::SetUp();
    seriestest::UsePipelineDataAtReferenceSite();
    catalog::ActiveObject = Record(QStringLiteral("NGC 224"), QStringLiteral("00 42.7"), QStringLiteral("+41 16"),
                                   QStringLiteral(" 3.4"));
  }
  void TearDown() override {
    PipelineDataTest::TearDown();
    timeplotstest::ResetTimePlotState();
  }
};

TEST_F(HorizontalEphemerisOnPipelineData, StateIsTheSameBeforeAndAfterEveryMode) {
  ExpectEveryModeKeepsTheState(true);
}

TEST_F(HorizontalEphemerisTest, NothingWhileStartingUpAndTheHookShowsTheList) {
  timeplots::RegisterTimePlotHooks();
  ASSERT_TRUE(core::Hooks().TimePlots.ShowHorizontalEphemeris);
  std::vector<core::ReportRequest> shown;
  core::Hooks().Viewer.ShowReport = [&shown](const core::ReportRequest& report) { shown.push_back(report); };
  core::StartingUp = -1;
  core::Hooks().TimePlots.ShowHorizontalEphemeris(core::EphemerisMode::List);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(astro::CurrentJulianDay, 0);
  core::StartingUp = 0;
  core::Hooks().TimePlots.ShowHorizontalEphemeris(core::EphemerisMode::List);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Lines.size(), kFirstRow + 97 + 1);
  EXPECT_TRUE(shown[0].Caption.startsWith(QStringLiteral("Horizontal ephemerides for NGC224")));
}

}  // namespace
