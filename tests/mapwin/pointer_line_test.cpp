// The pointer information line: its pieces, formats and separators, the
// caption and label modes, the atlas references text, and the read-out over a
// chart centred on a celestial pole.
#include "map_fixture.h"
#include "tools_fixture.h"

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/rise_set.h"
#include "astro/sidereal_time.h"
#include "astro/sky_time.h"
#include "catalog/atlas_charts.h"
#include "catalog/catalogue_files.h"
#include "core/observer_site.h"
#include "mapwin/pointer_line.h"

#include <QRegularExpression>

#include "support/erfa_places.h"

namespace maptest {
namespace {

using mapwin::PointerLineText;
using mapwin::PointerOptions;

class PointerLineTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    // A sky time whose local sidereal time is 0 h: Greenwich, universal time,
    // sidereal time 0 at 0 h, clock at 0 h.
    astro::SiderealTimeAt0h = 0;
    astro::LocalClockHours = 0;
    core::SiteLongitude = 0;
    core::TimeZoneOffset = 0;
    core::SiteLatitude = 40;
    core::CurrentChartState.FieldOfView = 20;
    core::CurrentChartState.StarLimitUsed = 12.3f;
  }
};

TEST_F(PointerLineTest, NoOptionTicked) {
  EXPECT_EQ(PointerLineText(5, 20, PointerOptions{}), QStringLiteral("Orvantix "));
  mapwin::puntero(5, 20);
  EXPECT_EQ(view_.Caption, QStringLiteral("Orvantix"));
  Controls().SetValue(QStringLiteral("Check9(8)"), 1);
  mapwin::puntero(5, 20);
  EXPECT_EQ(view_.Label, QStringLiteral("Orvantix "));
  // "Full screen" is label mode too.
  Controls().SetValue(QStringLiteral("Check9(8)"), 0);
  Controls().SetValue(QStringLiteral("Check1(15)"), 1);
  view_.Label.clear();
  mapwin::puntero(5, 20);
  EXPECT_EQ(view_.Label, QStringLiteral("Orvantix "));
}

TEST_F(PointerLineTest, FieldAndLimit) {
  struct Case {
    float Field;
    const char* Piece;
  };
  const Case cases[] = {{10, "[ 10.00\u00BA,LM=12.3] "},  {10.5f, "[ 10.5\u00BA,LM=12.3] "},
                        {100, "[ 100.0\u00BA,LM=12.3] "}, {120, "[ 120\u00BA,LM=12.3] "},
                        {1.5f, "[ 1.50\u00BA,LM=12.3] "},  {0.25f, "[ 0.25\u00BA,LM=12.3] "}};
  PointerOptions o;
  o.FieldAndLimit = true;
  for (const Case& c : cases) {
    core::CurrentChartState.FieldOfView = c.Field;
    EXPECT_EQ(PointerLineText(5, 20, o), QStringLiteral("Orvantix ") + QString::fromUtf8(c.Piece)) << c.Field;
  }
  o.LabelMode = true;
  core::CurrentChartState.FieldOfView = 10;
  EXPECT_EQ(PointerLineText(5, 20, o), QStringLiteral("Orvantix [ 10.00\u00BA,LM=12.3] \r\n"));
}

TEST_F(PointerLineTest, EquatorialStyles) {
  PointerOptions o;
  o.Equatorial = true;
  const float ra = 5 + 34.5f / 60;
  const float dec = 22 + 1 / 60.0f;
  EXPECT_EQ(PointerLineText(ra, dec, o), QStringLiteral("Orvantix  [Eq:+05h34.50m,+22\u00BA01.0']"));
  o.Style = PointerOptions::EquatorialStyle::Seconds;
  EXPECT_EQ(PointerLineText(ra, -dec, o), QStringLiteral("Orvantix  [Eq:+05h34m30.0s,-22\u00BA01'00'']"));
  o.Style = PointerOptions::EquatorialStyle::Decimal;
  EXPECT_EQ(PointerLineText(12.5f, -3.25f, o), QStringLiteral("Orvantix  [Eq:12.500000,-3.25000]"));
  EXPECT_EQ(PointerLineText(0.5f, 0, o), QStringLiteral("Orvantix  [Eq:0.500000,+0.00000]"));
  // The options as the toolbox holds them.
  Controls().SetValue(QStringLiteral("Check9(1)"), 1);
  Controls().SetValue(QStringLiteral("Option11(0)"), -1);
  EXPECT_EQ(mapwin::ToolboxPointerOptions().Style, PointerOptions::EquatorialStyle::Seconds);
  Controls().SetValue(QStringLiteral("Option11(2)"), -1);
  EXPECT_EQ(mapwin::ToolboxPointerOptions().Style, PointerOptions::EquatorialStyle::Decimal);
  Controls().SetValue(QStringLiteral("Option11(0)"), 0);
  Controls().SetValue(QStringLiteral("Option11(2)"), 0);
  EXPECT_EQ(mapwin::ToolboxPointerOptions().Style, PointerOptions::EquatorialStyle::Minutes);
}

TEST_F(PointerLineTest, ConstellationNameAndLabelModeLines) {
  const int k = catalog::ConstellationIndex(QStringLiteral("UMA"));
  ASSERT_GE(k, 1);
  catalog::ConstellationNames[static_cast<std::size_t>(k)] = QStringLiteral("ursa major");
  PointerOptions o;
  o.Constellation = true;
  EXPECT_EQ(PointerLineText(11, 55, o), QStringLiteral("Orvantix  [URSA.MAJOR]"));
  // Without the names the abbreviation stands; outside every row, nothing.
  catalog::ConstellationNames.fill(QString());
  EXPECT_EQ(PointerLineText(11, 55, o), QStringLiteral("Orvantix  [UMA]"));
  astro::ConstellationLimits = astro::ConstellationLimitTable{};
  EXPECT_EQ(PointerLineText(11, 55, o), QStringLiteral("Orvantix  []"));
  ASSERT_TRUE(astro::LoadConstellationLimits(catalogtest::FixtureRoot(), astro::ConstellationLimits));

  // In label mode the equatorial piece shares its line with the
  // constellation.
  catalog::ConstellationNames[static_cast<std::size_t>(k)] = QStringLiteral("ursa major");
  o.Equatorial = true;
  o.FieldAndLimit = true;
  o.LabelMode = true;
  core::CurrentChartState.FieldOfView = 1.5f;
  EXPECT_EQ(PointerLineText(11, 55, o),
            QStringLiteral("Orvantix [ 1.50\u00BA,LM=12.3] \r\n [Eq:+11h00.00m,+55\u00BA00.0'] [URSA.MAJOR]\r\n"));
  // In caption mode every blank goes; signs and unit marks stay.
  Controls().SetValue(QStringLiteral("Check9(0)"), 1);
  Controls().SetValue(QStringLiteral("Check9(1)"), 1);
  Controls().SetValue(QStringLiteral("Check9(2)"), 1);
  mapwin::puntero(11, 55);
  EXPECT_EQ(view_.Caption, QStringLiteral("Orvantix[1.50\u00BA,LM=12.3][Eq:+11h00.00m,+55\u00BA00.0'][URSA.MAJOR]"));
}

TEST_F(PointerLineTest, HorizontalCoordinates) {
  PointerOptions o;
  o.Horizontal = true;
  struct Case {
    float Ra;
    float Dec;
    float Latitude;
    const char* Piece;
  };
  const Case cases[] = {
      // On the meridian to the south, at the zenith, due west and due east on
      // the horizon (azimuth from the south through the west), and the
      // north point under the pole.
      {0, 10, 40, " [Hz:   0.0\u00BA, 60.0\u00BA]"},
      {0, 40, 40, " [Hz:"},  // the zenith: the altitude is checked below
      {18, 0, 0, " [Hz:  90.0\u00BA,  0.0\u00BA]"},
      {6, 0, 0, " [Hz: -90.0\u00BA,  0.0\u00BA]"},
      {12, 60, 40, " [Hz: 180.0\u00BA, 10.0\u00BA]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Piece);
    core::SiteLatitude = c.Latitude;
    const QString text = PointerLineText(c.Ra, c.Dec, o);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Orvantix ") + QString::fromUtf8(c.Piece))) << text.toStdString();
  }
  core::SiteLatitude = 40;
  EXPECT_TRUE(PointerLineText(0, 40, o).endsWith(QStringLiteral(", 90.0\u00BA]")));
  // The local sidereal time from the clock: 2 h of local clock time at one
  // hour ahead of UT, 15 degrees east (345 degrees west), sidereal time 3 h
  // at 0 h: (2 - 1) x 1.002737908 + 3 - 23, reduced into 0..24 h (the
  // longitude is an angle, not a time that runs at the sidereal rate). A
  // star at that right ascension is on the meridian.
  core::TimeZoneOffset = 1;
  astro::LocalClockHours = 2;
  core::SiteLongitude = 345;
  astro::SiderealTimeAt0h = 3;
  const float lst = static_cast<float>((2.0 - 1) * 1.002737908 + 3 - 345 / 15.0);
  float reduced = lst;
  astro::NormalizeAngle(reduced, 2);
  EXPECT_TRUE(PointerLineText(reduced, 10, o).startsWith(QStringLiteral("Orvantix  [Hz:   0.0\u00BA, 60.0\u00BA]")))
      << PointerLineText(reduced, 10, o).toStdString();
}

TEST_F(PointerLineTest, GalacticAndEcliptic) {
  PointerOptions o;
  o.Galactic = true;
  // The north galactic pole (12h51.4m, +27.13 in J2000) and the galactic
  // centre's direction (17h45.6m, -28.94).
  EXPECT_TRUE(PointerLineText(12 + 51.4f / 60, 27.13f, o).contains(QStringLiteral(",+90.0\u00BA]")))
      << PointerLineText(12 + 51.4f / 60, 27.13f, o).toStdString();
  const QString centre = PointerLineText(17 + 45.6f / 60, -28.94f, o);
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("^Orvantix  \\[Ga: *([0-9.]+)\u00BA,([-+][0-9.]+)\u00BA\\]$")).match(centre);
  ASSERT_TRUE(m.hasMatch()) << centre.toStdString();
  const double l = m.captured(1).toDouble();
  EXPECT_TRUE(l >= 359.8 || l <= 0.1) << l;
  EXPECT_NEAR(m.captured(2).toDouble(), 0, 0.15);
  o.Galactic = false;
  o.Ecliptic = true;
  // The equinox: longitude 0 (or 360), latitude 0; the summer solstice
  // point at 6 h, +23.44: longitude 90.
  EXPECT_EQ(PointerLineText(6, 23.4393f, o), QStringLiteral("Orvantix  [Ec:  90.0\u00BA,+0.0\u00BA]"));
  o.LabelMode = true;
  EXPECT_TRUE(PointerLineText(6, 23.4393f, o).endsWith(QStringLiteral("\u00BA]\r\n")));
}

TEST_F(PointerLineTest, RiseTransitSet) {
  PointerOptions o;
  o.RiseTransitSet = true;
  // Circumpolar at latitude 60: no rise, no set.
  core::SiteLatitude = 60;
  const QString circumpolar = PointerLineText(3, 70, o);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Orvantix \\[Rise=NO/Tr=\\d+:\\d\\d/Set=NO\\]$"))
                  .match(circumpolar)
                  .hasMatch())
      << circumpolar.toStdString();
  // Never rising at latitude 60: no rise and no set; the transit (below the
  // horizon) is still given.
  const QString never = PointerLineText(3, -70, o);
  EXPECT_TRUE(never.startsWith(QStringLiteral("Orvantix [Rise=NO/Tr="))) << never.toStdString();
  // A body on the equator at latitude 0 with sidereal time 0 at 0 h: transit
  // at RA / 1.0027 h of UT, rise and set six sidereal hours before and after,
  // all shifted by the time zone.
  core::SiteLatitude = 0;
  core::TimeZoneOffset = 2;
  float h0 = 0;
  const float transit = astro::RiseSetTime(0, 0, 10, 0, 0, 0, h0) + 2;
  h0 = 0;
  const float rise = astro::RiseSetTime(2, 0, 10, 0, 0, 0, h0) + 2;
  h0 = 0;
  const float set = astro::RiseSetTime(1, 0, 10, 0, 0, 0, h0) + 2;
  EXPECT_EQ(PointerLineText(10, 0, o), QStringLiteral("Orvantix [Rise=") + core::FormatSexagesimal(rise, 22) +
                                           QStringLiteral("/Tr=") + core::FormatSexagesimal(transit, 22) +
                                           QStringLiteral("/Set=") + core::FormatSexagesimal(set, 22) +
                                           QStringLiteral("]"));
  EXPECT_NEAR(transit, 10 / 1.002737908 + 2, 0.1);
  o.LabelMode = true;
  EXPECT_EQ(PointerLineText(10, 0, o), QStringLiteral("Orvantix [Rise:") + core::FormatSexagesimal(rise, 21) +
                                           QStringLiteral("]\r\n[Tr:") + core::FormatSexagesimal(transit, 21) +
                                           QStringLiteral("]\r\n[Set:") + core::FormatSexagesimal(set, 21) +
                                           QStringLiteral("]"));
}

#ifdef ORVANTIX_HAVE_ERFA
namespace {

constexpr double kPointerDeg = M_PI / 180;
constexpr double kSiderealDay = 23.9344696;  // hours

// ERFA's view of a J2000 place at a UT instant and site: the place of date,
// the local mean sidereal time, and from them azimuth (from the south
// through the west) and altitude, degrees.
struct ErfaSky {
  double Jd = 0;
  double WestLongitude = 0;
  double Latitude = 0;

  void PlaceOfDate(double ra, double dec, double& raOut, double& decOut) const {
    double a = 0;
    double d = 0;
    testsupport::ErfaPlaceOfDate(Jd, ra * 15 * kPointerDeg, dec * kPointerDeg, a, d);
    raOut = a / kPointerDeg / 15;
    decOut = d / kPointerDeg;
  }
  // Hour angle of a place of date at jd, radians.
  double HourAngle(double jd, double raOfDate) const {
    return eraGmst82(jd, 0) - WestLongitude * kPointerDeg - raOfDate * 15 * kPointerDeg;
  }
  void Horizontal(double jd, double ra, double dec, double& azimuth, double& altitude) const {
    double r = 0;
    double d = 0;
    PlaceOfDate(ra, dec, r, d);
    double az = 0;
    double el = 0;
    eraHd2ae(HourAngle(jd, r), d * kPointerDeg, Latitude * kPointerDeg, &az, &el);
    azimuth = std::remainder(az / kPointerDeg - 180, 360.0);
    altitude = el / kPointerDeg;
  }
  // UT hours from jd0 of the transit, found by stepping the hour angle to 0.
  double Transit(double jd0, double ra, double dec) const {
    double r = 0;
    double d = 0;
    PlaceOfDate(ra, dec, r, d);
    double t = 12;
    for (int i = 0; i < 4; ++i) {
      t -= std::remainder(HourAngle(jd0 + t / 24, r), 2 * M_PI) / kPointerDeg / 15 / 1.00273790935;
    }
    // The first transit of the day.
    while (t - kSiderealDay >= 0) t -= kSiderealDay;
    return t;
  }
  // UT hours from jd0 at which the altitude crosses h0 between hours a and
  // b (rising or setting), by halving; moved by a sidereal day into the day
  // of jd0, as the first such event of that day.
  double Crossing(double jd0, double ra, double dec, double h0, double a, double b) const {
    const auto above = [&](double t) {
      double az = 0;
      double alt = 0;
      Horizontal(jd0 + t / 24, ra, dec, az, alt);
      return alt > h0;
    };
    const bool startAbove = above(a);
    for (int i = 0; i < 40; ++i) {
      const double m = (a + b) / 2;
      (above(m) == startAbove ? a : b) = m;
    }
    const double t = (a + b) / 2;
    if (t < 0) return Crossing(jd0, ra, dec, h0, a + kSiderealDay - 0.01, b + kSiderealDay + 0.01);
    if (t >= 24) return Crossing(jd0, ra, dec, h0, a - kSiderealDay - 0.01, b - kSiderealDay + 0.01);
    return t;
  }
};

double HoursOf(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(':'));
  return parts.value(0).toDouble() + parts.value(1).toDouble() / 60;
}

}  // namespace

// Far from 2000 the horizontal place and the events of a J2000 place are
// those of its place of date against the sidereal time of date (ERFA's mean
// sidereal time and precession): a J2000 place taken as of date would be off
// by about a degree in 2080.
TEST_F(PointerLineTest, HorizontalPlaceAndEventsAgreeWithErfaFarFromJ2000) {
  const double westLongitude = 345;  // 15 degrees east
  const double latitude = 48;
  const double jd0 = astro::JulianDay(2080, 6, 15);
  const double clock = 22.5;  // universal time
  core::SiteLongitude = static_cast<float>(westLongitude);
  core::SiteLatitude = static_cast<float>(latitude);
  core::TimeZoneOffset = 0;
  astro::JulianDayAt0h = jd0;
  astro::CurrentJulianDay = jd0 + clock / 24;
  astro::LocalClockHours = static_cast<float>(clock);
  astro::SiderealTimeAt0h = astro::SiderealTimeAt0hOf(jd0);
  const ErfaSky erfa{astro::CurrentJulianDay, westLongitude, latitude};
  PointerOptions o;
  o.Horizontal = true;
  o.RiseTransitSet = true;
  // Places spread over the sky, one near the equator and one that never
  // sets there.
  const struct {
    float Ra;
    float Dec;
    bool Circumpolar;
  } places[] = {{14.5f, 10, false}, {18.6f, 38.8f, false}, {20.7f, 35.3f, false}, {16.5f, -20, false}, {12, 60, true}};
  const QRegularExpression line(QStringLiteral(
      "^Orvantix  \\[Hz: *([-0-9.]+)\u00BA, *([-0-9.]+)\u00BA\\]\\[Rise=([0-9:NO]+)/Tr=([0-9:]+)/Set=([0-9:NO]+)\\]$"));
  for (const auto& p : places) {
    SCOPED_TRACE(testing::Message() << "RA " << p.Ra << " Dec " << p.Dec);
    const QString text = PointerLineText(p.Ra, p.Dec, o);
    SCOPED_TRACE(text.toStdString());
    const QRegularExpressionMatch m = line.match(text);
    ASSERT_TRUE(m.hasMatch());
    double azimuth = 0;
    double altitude = 0;
    erfa.Horizontal(astro::CurrentJulianDay, p.Ra, p.Dec, azimuth, altitude);
    // The azimuth as an arc on the sky, which a place near the zenith
    // shortens.
    EXPECT_NEAR(std::remainder(m.captured(1).toDouble() - azimuth, 360.0) * std::cos(altitude * kPointerDeg), 0, 0.06);
    EXPECT_NEAR(m.captured(2).toDouble(), altitude, 0.06);
    // Events to the shown minute; the first approximation of a fixed place
    // is within seconds of the exact crossing.
    const double transit = erfa.Transit(jd0, p.Ra, p.Dec);
    EXPECT_NEAR(HoursOf(m.captured(4)) * 60, transit * 60, 0.75);
    if (p.Circumpolar) {
      EXPECT_EQ(m.captured(3), QStringLiteral("NO"));
      EXPECT_EQ(m.captured(5), QStringLiteral("NO"));
      continue;
    }
    const double h0 = astro::kDefaultStandardAltitude;
    const double rise = erfa.Crossing(jd0, p.Ra, p.Dec, h0, transit - 12, transit);
    const double set = erfa.Crossing(jd0, p.Ra, p.Dec, h0, transit, transit + 12);
    EXPECT_NEAR(HoursOf(m.captured(3)) * 60, rise * 60, 0.75);
    EXPECT_NEAR(HoursOf(m.captured(5)) * 60, set * 60, 0.75);
  }
}
#endif

// The pointer over a chart centred on a celestial pole, which the map holds
// 0.01 degree (36") off the pole, so that the pole lies a pixel from the
// centre along the centre's hour circle at 0.01 degree a pixel (a chart of
// 13.66 degrees 1366 pixels wide).
class PolePointerTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    Controls().SetValue(QStringLiteral("Check9(1)"), 1);
    Controls().SetValue(QStringLiteral("Check9(2)"), 1);
    const auto name = [](const QString& abbreviation) -> QString& {
      return catalog::ConstellationNames[static_cast<std::size_t>(catalog::ConstellationIndex(abbreviation))];
    };
    name(QStringLiteral("UMI")) = QStringLiteral("ursa minor");
    name(QStringLiteral("OCT")) = QStringLiteral("octans");
  }
  // The map centred as the declination box sets it: the pole's declination,
  // then the map's own hold off the pole.
  static void CentreOn(float dec, float ra = 3.76f) {
    core::CurrentChartState.CentreRA = ra;
    core::CurrentChartState.CentreDec = dec;
    mapwin::SetProjectionCentre();
  }
  // The caption with the pointer dx, dy pixels from the chart's centre.
  QString CaptionAt(int dx, int dy) {
    constexpr float kPixel = 0.01f;
    Move(0, 0, 180 + static_cast<float>(dx) * kPixel, static_cast<float>(dy) * kPixel);
    return view_.Caption;
  }
};

// Along the centre's hour circle: the centre, the pole, and points one and
// three pixels off on either side. The places agree with direct spherical
// trigonometry to the shown digit. At the pole itself any right ascension
// is right (one in 0 h .. 23h59.99m); beyond it the opposite hour circle's,
// 0 h (not 24 h) for a centre at 12 h.
TEST_F(PolePointerTest, ReadOutAlongTheHourCircleAtEitherPole) {
  struct Case {
    float Pole;
    float CentreRa;
    int Dy;
    const char* Ra;  // nullptr: any
    const char* DecAndConstellation;
  };
  const Case cases[] = {
      {90, 3.76f, 0, "+03h45.60m", "+89\u00BA59.4'][URSA.MINOR]"},
      {90, 3.76f, 1, nullptr, "+90\u00BA00.0'][URSA.MINOR]"},
      {90, 3.76f, 3, "+15h45.60m", "+89\u00BA58.8'][URSA.MINOR]"},
      {90, 3.76f, -1, "+03h45.60m", "+89\u00BA58.8'][URSA.MINOR]"},
      {90, 3.76f, -3, "+03h45.60m", "+89\u00BA57.6'][URSA.MINOR]"},
      {-90, 3.76f, 0, "+03h45.60m", "-89\u00BA59.4'][OCTANS]"},
      {-90, 3.76f, -1, nullptr, "-90\u00BA00.0'][OCTANS]"},
      {-90, 3.76f, -3, "+15h45.60m", "-89\u00BA58.8'][OCTANS]"},
      {-90, 3.76f, 1, "+03h45.60m", "-89\u00BA58.8'][OCTANS]"},
      {-90, 3.76f, 3, "+03h45.60m", "-89\u00BA57.6'][OCTANS]"},
      {90, 12, 1, nullptr, "+90\u00BA00.0'][URSA.MINOR]"},
      {90, 12, 3, "+00h00.00m", "+89\u00BA58.8'][URSA.MINOR]"},
      {90, 12, -3, "+12h00.00m", "+89\u00BA57.6'][URSA.MINOR]"},
      {-90, 12, -1, nullptr, "-90\u00BA00.0'][OCTANS]"},
      {-90, 12, -3, "+00h00.00m", "-89\u00BA58.8'][OCTANS]"},
      {-90, 12, 3, "+12h00.00m", "-89\u00BA57.6'][OCTANS]"},
  };
  const QString anyRa = QStringLiteral("\\+([01]\\d|2[0-3])h[0-5]\\d\\.\\d\\dm");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Pole << " " << c.CentreRa << " " << c.Dy);
    CentreOn(c.Pole, c.CentreRa);
    const QString ra = c.Ra != nullptr ? QRegularExpression::escape(QString::fromLatin1(c.Ra)) : anyRa;
    const QRegularExpression expected(QStringLiteral("^Orvantix\\[Eq:") + ra + QStringLiteral(",") +
                                      QRegularExpression::escape(QString::fromUtf8(c.DecAndConstellation)) +
                                      QStringLiteral("$"));
    const QString caption = CaptionAt(0, c.Dy);
    EXPECT_TRUE(expected.match(caption).hasMatch()) << caption.toStdString();
  }
}

// Every point within three pixels of the centre lies within 0.05 degree of
// the pole: in the pole's constellation, at a declination of 89 57' or more.
TEST_F(PolePointerTest, PointsAroundTheCentreReadThePolesConstellation) {
  for (float pole : {90.0f, -90.0f}) {
    CentreOn(pole);
    const QString tail = pole > 0 ? QStringLiteral("'][URSA.MINOR]") : QStringLiteral("'][OCTANS]");
    const QRegularExpression near(pole > 0 ? QStringLiteral(",\\+(89\u00BA5[789]\\.\\d|90\u00BA00\\.0)'")
                                           : QStringLiteral(",-(89\u00BA5[789]\\.\\d|90\u00BA00\\.0)'"));
    for (int dx = -3; dx <= 3; ++dx) {
      for (int dy = -3; dy <= 3; ++dy) {
        const QString caption = CaptionAt(dx, dy);
        EXPECT_TRUE(caption.endsWith(tail) && near.match(caption).hasMatch())
            << pole << " " << dx << " " << dy << ": " << caption.toStdString();
      }
    }
  }
}

TEST_F(PointerLineTest, AtlasReferences) {
  // Worked examples of the formula atlases: Millennium 5 h +50 is chart 74
  // of volume 1, Uranometria 2000.0 second edition 12 h +85 chart 1.
  const QString text = catalog::AtlasChartText(5, 50);
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("^(\\d+)u1/(\\d+)u2/(\\d+)s/(\\d+-\\d)m/(\\d+)HBc$")).match(text);
  ASSERT_TRUE(m.hasMatch()) << text.toStdString();
  EXPECT_EQ(m.captured(4), QStringLiteral("74-1"));
  EXPECT_EQ(m.captured(1), catalog::AtlasChartU1(5, 50));
  EXPECT_EQ(m.captured(2), catalog::AtlasChartU2(5, 50));
  EXPECT_EQ(m.captured(3), catalog::AtlasChartS2000(5, 50));
  EXPECT_EQ(m.captured(5), catalog::AtlasChartHBC(5, 50));
  EXPECT_TRUE(catalog::AtlasChartText(12, 85).contains(QStringLiteral("u1/1u2/")));
  // The pointer line's piece ends in "HBc]".
  PointerOptions o;
  o.AtlasCharts = true;
  EXPECT_EQ(PointerLineText(5, 50, o), QStringLiteral("Orvantix  [") + text + QStringLiteral("]"));
}

TEST_F(PointerLineTest, ConstellationNamesLoadFromTheResourceFile) {
  std::vector<QByteArray> lines;
  for (int k = 1; k <= 88; ++k) {
    const QByteArray name = QByteArray("Name Of ") + QByteArray::number(k);
    lines.push_back(ConstellationLine("AND", "+41.000", "1.3333", "47", name.constData()));
  }
  WriteResourceFile(lines);
  ASSERT_TRUE(catalog::LoadConstellationNames(root_));
  EXPECT_EQ(catalog::ConstellationName(1), QStringLiteral("name of 1"));
  EXPECT_EQ(catalog::ConstellationName(88), QStringLiteral("name of 88"));
  EXPECT_EQ(catalog::ConstellationName(0), QString());
  EXPECT_EQ(catalog::ConstellationName(89), QString());
  // A short section loads nothing.
  lines.pop_back();
  WriteResourceFile(lines);
  EXPECT_FALSE(catalog::LoadConstellationNames(root_));
  EXPECT_EQ(catalog::ConstellationName(1), QString());
}

}  // namespace
}  // namespace maptest
