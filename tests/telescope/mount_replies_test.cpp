// The simulated mount's replies: the text forms of the LX200 protocol in each
// dialect and precision, byte for byte over the pty, the precision switch,
// and the target commands in both degree signs.
#include "mount_client.h"

#include "mountsim/mount_model.h"

#include <QByteArray>

#include <cmath>
#include <gtest/gtest.h>

#if ORVANTIX_HAVE_ERFA
#include <erfa.h>
#endif

namespace mountsim_test {
namespace {

using mountsim::DegreeSign;
using mountsim::Dialect;
using mountsim::Precision;
using mountsim::SecondsMark;

// Writes "°" as the dialect's degree sign and "'" as its seconds mark, so
// that one expected text serves every dialect.
QByteArray InDialect(QByteArray text, const Dialect& dialect) {
  // The sign is two bytes in UTF-8 but a single byte on the line, so the text gets shorter here.
  text.replace("\xC2\xB0", dialect.degreeSign == DegreeSign::Star ? "*" : "\xDF");
  if (dialect.secondsMark == SecondsMark::Colon) text.replace('\'', ':');
  return text;
}

constexpr double kArcsecond = 1.0 / 3600.0;

TEST(MountTextForms, RoundCarryAndWrapAsTheMountsShowThem) {
  const Dialect shortForm{DegreeSign::Star, Precision::Short, SecondsMark::Apostrophe};
  const Dialect longForm{DegreeSign::Star, Precision::Long, SecondsMark::Apostrophe};
  struct Case {
    const char* what;
    QByteArray text;
    QByteArray expected;
  };
  // Rounding comes before the split into fields, so a carry reaches the larger unit: 59.97 minutes
  // show as 60.0 and turn 5 h into 06:00.0, and 23.99999 h becomes 24 h and wraps to 00:00.0. The
  // sign follows the rounded value: -0.001 degrees is 0.06 arcminutes, rounds to zero and shows
  // "+", while -0.5 keeps its minus in front of "00". Declination is held at 90 where azimuth
  // wraps at 360.
  const Case cases[] = {
      {"RA short", mountsim::FormatRightAscension(5.575, Precision::Short), "05:34.5"},
      {"RA long", mountsim::FormatRightAscension(5.575, Precision::Long), "05:34:30"},
      {"RA minutes carry", mountsim::FormatRightAscension(5 + 59.97 / 60, Precision::Short), "06:00.0"},
      {"RA wraps at 24 h", mountsim::FormatRightAscension(23.99999, Precision::Short), "00:00.0"},
      {"RA below 0", mountsim::FormatRightAscension(-1.0, Precision::Long), "23:00:00"},
      {"Dec short", mountsim::FormatSignedAngle(22 + 1 / 60.0 + 20 * kArcsecond, shortForm), "+22*01"},
      {"Dec long", mountsim::FormatSignedAngle(22 + 1 / 60.0 + 20 * kArcsecond, longForm), "+22*01'20"},
      {"Dec minus zero degrees", mountsim::FormatSignedAngle(-0.5, shortForm), "-00*30"},
      {"Dec rounds to zero unsigned", mountsim::FormatSignedAngle(-0.001, shortForm), "+00*00"},
      {"Dec carries into the degree", mountsim::FormatSignedAngle(-(10 + 59.7 / 60), shortForm), "-11*00"},
      {"Dec stops at the pole", mountsim::FormatSignedAngle(95.0, longForm), "+90*00'00"},
      {"Az short", mountsim::FormatAzimuth(183.45, shortForm), "183*27"},
      {"Az long", mountsim::FormatAzimuth(5.5, longForm), "005*30'00"},
      {"Az wraps at 360", mountsim::FormatAzimuth(359.999, shortForm), "000*00"},
      {"sidereal time", mountsim::FormatSiderealTime(23.5 + 59.6 / 3600), "23:31:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;
}

TEST(MountTextForms, TargetArgumentsReadInEitherDegreeSignAndPrecision) {
  struct Case {
    QByteArray text;
    bool declination;
    std::optional<double> expected;
  };
  // Right ascension needs tenths or seconds, so "05:34" is refused, while declination may end at
  // whole minutes and may omit its sign. In "-00" the minus must be read from the text, because
  // the number zero cannot carry it: the result is -0.5, not 0.5. "+90*01" has valid minutes but
  // lies beyond the pole.
  const Case cases[] = {
      {"05:34.5", false, 5.575},
      {"05:34:30", false, 5.575},
      {"5:34.5", false, 5.575},
      {"23:59:59", false, 24 - kArcsecond},
      {"24:00.0", false, std::nullopt},
      {"05:60.0", false, std::nullopt},
      {"05:34", false, std::nullopt},
      {"", false, std::nullopt},
      {"+22*01", true, 22 + 1 / 60.0},
      {"+22\xDF" "01", true, 22 + 1 / 60.0},
      {"-00\xDF" "30", true, -0.5},
      {"+22*01:30", true, 22.025},
      {"+22*01'30", true, 22.025},
      {"22*01", true, 22 + 1 / 60.0},
      {"-90*00", true, -90.0},
      {"+90*01", true, std::nullopt},
      {"+22*60", true, std::nullopt},
      {"+22x01", true, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> value =
        c.declination ? mountsim::ParseDeclination(c.text) : mountsim::ParseRightAscension(c.text);
    // A mismatch must end the test here, since the comparison below dereferences both optionals.
    ASSERT_EQ(value.has_value(), c.expected.has_value()) << c.text.toStdString();
    if (value) {
      EXPECT_NEAR(*value, *c.expected, 1e-9) << c.text.toStdString();
    }
  }
}

// The name ends where the argument begins, be it a digit or a blank, and may be one letter long.
// The fault tests use the same function to pick the command whose reply is changed.
TEST(MountTextForms, CommandNames) {
  EXPECT_EQ(mountsim::CommandName(":Sr05:34.5#"), "Sr");
  EXPECT_EQ(mountsim::CommandName(":SC 12/14/26#"), "SC");
  EXPECT_EQ(mountsim::CommandName(":Q#"), "Q");
  EXPECT_EQ(mountsim::CommandName(":Qn#"), "Qn");
}

// Altitude and azimuth at latitude 45 for hour angles and declinations whose
// answer follows from the geometry alone.
TEST(MountHorizon, AltitudeAndAzimuthOfKnownPoints) {
  struct Case {
    const char* what;
    double hourAngle;  // hours
    double declination;
    double altitude;
    double azimuth;  // negative: not checked (zenith)
  };
  // At latitude 45 a point on the equator crosses the meridian at 90 - 45 = 45 degrees and rises
  // due east six hours earlier. The pole stands as high as the latitude at any hour angle, so the
  // 3 in its row has no influence.
  const Case cases[] = {
      {"zenith", 0, 45, 90, -1},         {"south on the equator", 0, 0, 45, 180},
      {"east on the equator", -6, 0, 0, 90}, {"west on the equator", 6, 0, 0, 270},
      {"the pole", 3, 90, 45, 0},        {"nadir", 12, -45, -90, -1},
  };
  for (const Case& c : cases) {
    mountsim::MountModel model;
    model.SetSite(45, 0);
    model.SetSiderealTime(10);
    // Hour angle is sidereal time minus right ascension, so the wanted angle is subtracted from
    // 10. The nadir row gives 10 - 12 = -2, which the model must take as 22 h.
    model.SetPosition(10 - c.hourAngle, c.declination);
    EXPECT_NEAR(model.Altitude(), c.altitude, 1e-6) << c.what;
    // Straight up and straight down have no defined azimuth, so those rows check the altitude
    // alone.
    if (c.azimuth >= 0) {
      // Due north may come out as 359.9999999; adding half a degree before the modulo and taking
      // it off after brings that to just below 0, while 90, 180 and 270 stay as they are.
      EXPECT_NEAR(std::fmod(model.Azimuth() + 0.5, 360.0) - 0.5, c.azimuth, 1e-6) << c.what;
    }
  }
}

#if ORVANTIX_HAVE_ERFA
// Against ERFA's hour angle to horizon transform over a grid of places.
TEST(MountHorizon, AgreesWithErfaHd2ae) {
  for (double latitude : {-60.0, -10.0, 0.0, 38.5, 70.0}) {
    for (double hourAngle = -11.5; hourAngle < 12; hourAngle += 1.75) {
      for (double declination = -80; declination <= 80; declination += 20) {
        mountsim::MountModel model;
        model.SetSite(latitude, 0);
        // With right ascension fixed at 3, a sidereal time of hourAngle + 3 yields the wanted hour
        // angle; it runs from -8.5 upwards, so negative times are covered too.
        model.SetSiderealTime(hourAngle + 3);
        model.SetPosition(3, declination);
        double azimuth = 0;
        double altitude = 0;
        const double radians = M_PI / 180;
        // ERFA works in radians, so hours are first turned into degrees by 15, and both results
        // are divided by the same factor before they are compared.
        eraHd2ae(hourAngle * 15 * radians, declination * radians, latitude * radians, &azimuth, &altitude);
        EXPECT_NEAR(model.Altitude(), altitude / radians, 1e-9);
        // Close to the zenith or nadir a tiny error in position swings the azimuth widely, so it
        // is compared only below 89.9 degrees.
        if (std::fabs(altitude / radians) < 89.9) {
          const double difference = std::remainder(model.Azimuth() - azimuth / radians, 360.0);
          EXPECT_NEAR(difference, 0, 1e-9) << latitude << " " << hourAngle << " " << declination;
        }
      }
    }
  }
}
#endif

// The mount at R.A. 05:34:30, Dec. +22 01'20" on its meridian at latitude 45:
// altitude 67 01'20", azimuth 180, sidereal time 05:34:30.
class MountQueries : public MountTest {
 protected:
  // Sidereal time equals right ascension, so the hour angle is zero and the mount looks due south.
  // The altitude is then 90 - (45 - declination), which carries the declination's 01'20" into the
  // altitude reply.
  void SetUp() override {
    MountTest::SetUp();
    mount.Model().SetSite(45, 0);
    mount.Model().SetSiderealTime(5.575);
    // The extra 20 arcseconds tell the precisions apart: the long form shows them and the short
    // form rounds them off.
    mount.Model().SetPosition(5.575, 22 + 1 / 60.0 + 20 * kArcsecond);
  }
};

// All eight dialects run on one mount with its position unchanged, so differences between the
// replies come from the formatting alone. The carriage return after each query lies outside the
// command and must not add to the reply.
TEST_F(MountQueries, EachQueryInEachDialectByteForByte) {
  struct Expected {
    const char* gr;
    const char* gd;
    const char* ga;
    const char* gz;
  };
  const Expected shortForms{"05:34.5#", "+22°01#", "+67°01#", "180°00#"};
  const Expected longForms{"05:34:30#", "+22°01'20#", "+67°01'20#", "180°00'00#"};
  for (const DegreeSign sign : {DegreeSign::Byte0xDF, DegreeSign::Star}) {
    for (const Precision precision : {Precision::Short, Precision::Long}) {
      for (const SecondsMark mark : {SecondsMark::Apostrophe, SecondsMark::Colon}) {
        const Dialect dialect{sign, precision, mark};
        const Expected& expected = precision == Precision::Short ? shortForms : longForms;
        const std::string what = std::string(sign == DegreeSign::Star ? "*" : "DF") +
                                 (precision == Precision::Short ? " short" : " long") +
                                 (mark == SecondsMark::Colon ? " colon" : " apostrophe");
        mount.SetDialect(dialect);
        EXPECT_EQ(client->Ask(":GR#\r"), QByteArray(expected.gr)) << what;
        EXPECT_EQ(client->Ask(":GD#\r"), InDialect(expected.gd, dialect)) << what;
        EXPECT_EQ(client->Ask(":GA#\r"), InDialect(expected.ga, dialect)) << what;
        EXPECT_EQ(client->Ask(":GZ#\r"), InDialect(expected.gz, dialect)) << what;
        // Sidereal time keeps its seconds in the short precision too, so the expected text is the
        // same in each dialect.
        EXPECT_EQ(client->Ask(":GS#\r"), QByteArray("05:34:30#")) << what;
      }
    }
  }
}

// The switch sends no reply. No wait is needed after it, because the mount handles commands in the
// order sent, and the next query already shows the new precision.
TEST_F(MountQueries, PrecisionSwitchToggles) {
  EXPECT_EQ(client->Ask(":GR#"), "05:34.5#");
  client->Send(":U#");
  EXPECT_EQ(client->Ask(":GR#"), "05:34:30#");
  EXPECT_EQ(mount.Model().CurrentDialect().precision, Precision::Long);
  client->Send(":U#");
  EXPECT_EQ(client->Ask(":GD#"), "+22\xDF" "01#");
  // Anything the two switches had answered would still be waiting here.
  EXPECT_EQ(client->Received(), QByteArray());
}

TEST_F(MountQueries, TargetCommandsAnswerOneOrZeroAndAreRecordedAsSent) {
  struct Case {
    QByteArray command;
    QByteArray reply;
    double targetRa;
    double targetDec;
  };
  // Each row gives both targets as they stand after its command, so a refused command repeats the
  // values before it: 25:00.0 leaves 12:00:30 in place, and +95 leaves 22.025.
  const Case cases[] = {
      {":Sr05:34.5#", "1", 5.575, 0},
      {":Sr12:00:30#", "1", 12 + 30 * kArcsecond, 0},
      {":Sr25:00.0#", "0", 12 + 30 * kArcsecond, 0},
      {":Sd-00\xDF" "30#", "1", 12 + 30 * kArcsecond, -0.5},
      {":Sd+22*01#", "1", 12 + 30 * kArcsecond, 22 + 1 / 60.0},
      {":Sd+22*01:30#", "1", 12 + 30 * kArcsecond, 22.025},
      {":Sd+95*00#", "0", 12 + 30 * kArcsecond, 22.025},
  };
  QByteArray sent;
  QList<QByteArray> commands;
  for (const Case& c : cases) {
    client->Send(c.command + '\r');
    // Taking the reply first makes sure the command has been carried out before the model is read.
    EXPECT_EQ(client->TakeBytes(1), c.reply) << c.command.toStdString();
    EXPECT_NEAR(mount.Model().TargetRightAscension(), c.targetRa, 1e-9) << c.command.toStdString();
    EXPECT_NEAR(mount.Model().TargetDeclination(), c.targetDec, 1e-9) << c.command.toStdString();
    sent += c.command + '\r';
    commands.append(c.command);
  }
  // The raw record keeps the carriage returns, while the command list holds the commands without
  // them.
  EXPECT_EQ(mount.Received(), sent);
  EXPECT_EQ(mount.Commands(), commands);
}

TEST_F(MountQueries, SlewSequenceIsRecordedExactlyWithItsCommands) {
  // Acceptance is forced, so the height of the target plays no part in the expected "0".
  mount.Model().SetSlewAnswer(mountsim::SlewAnswer::Accept);
  client->Send(":Sr05:34.5#\r");
  client->Send(":Sd-00\xDF" "30#\r");
  client->Send(":MS#\r");
  EXPECT_TRUE(QTest::qWaitFor([&] { return mount.Commands().size() == 3; }, kArrivalWait));
  EXPECT_EQ(mount.Received(), QByteArray(":Sr05:34.5#\r:Sd-00\xDF" "30#\r:MS#\r"));
  EXPECT_EQ(mount.Commands(), (QList<QByteArray>{":Sr05:34.5#", ":Sd-00\xDF" "30#", ":MS#"}));
  // The replies were left unread until now and arrive joined: "1" for each target and "0" for the
  // slew.
  EXPECT_EQ(client->TakeBytes(3), "110");
}

// Bytes outside a command and line ends inside one are passed over, except
// the ACK byte, a command of its own (answered with the alignment letter); a
// ":" inside a command belongs to it, so an unfinished command runs into the
// next and makes an unknown one, which gets no reply.
TEST_F(MountQueries, ParserKeepsOnlyWholeCommands) {
  // The NUL is appended as a separate array because a QByteArray made from a plain literal ends at
  // the first NUL. The six commands are ACK, ":GR#" with its line end removed, the joined
  // ":GD:GS#", two unknown ones and ":GS#".
  client->Send(QByteArray("\x06xy\n:G\r\nR#:GD:GS#") + QByteArray(1, '\0') + ":XY#:GRR#:GS#");
  EXPECT_TRUE(QTest::qWaitFor([&] { return mount.Commands().size() == 6; }, kArrivalWait));
  EXPECT_EQ(mount.Commands(), (QList<QByteArray>{"\x06", ":GR#", ":GD:GS#", ":XY#", ":GRR#", ":GS#"}));
  // The alignment letter has no "#", so it is read together with the first of the two replies that
  // do.
  EXPECT_EQ(client->TakeReplies(2), "P05:34.5#05:34:30#");
}

TEST_F(MountQueries, SlewAnswersByTargetAndScript) {
  struct Case {
    mountsim::SlewAnswer answer;
    QByteArray targetDec;
    QByteArray reply;
  };
  // The target is on the meridian at latitude 45, so +22 stands 67 degrees high and -60 lies at 90
  // - 105 = -15, below the horizon. The last three rows show that a scripted answer overrides this
  // geometry either way.
  const Case cases[] = {
      {mountsim::SlewAnswer::Automatic, "+22*00", "0"},
      {mountsim::SlewAnswer::Automatic, "-60*00", mountsim::kBelowHorizonReply},
      {mountsim::SlewAnswer::Accept, "-60*00", "0"},
      {mountsim::SlewAnswer::BelowHorizon, "+22*00", mountsim::kBelowHorizonReply},
      {mountsim::SlewAnswer::AboveLimit, "+22*00", mountsim::kAboveLimitReply},
  };
  for (const Case& c : cases) {
    mount.Model().SetSlewAnswer(c.answer);
    client->Send(":Sr05:34.5#:Sd" + c.targetDec + "#");
    EXPECT_EQ(client->TakeBytes(2), "11");
    client->Send(":MS#");
    // An accepted slew answers with a bare "0", which waiting for a "#" would never complete.
    const QByteArray reply = c.reply == "0" ? client->TakeBytes(1) : client->TakeReplies(1);
    EXPECT_EQ(reply, c.reply) << c.targetDec.toStdString();
    // An accepted slew would otherwise still be running when the next case starts.
    client->Send(":Q#");
  }
}

TEST_F(MountQueries, SyncTakesTheTargetAsPosition) {
  client->Send(":Sr10:00.0#:Sd-10*30#");
  EXPECT_EQ(client->TakeBytes(2), "11");
  EXPECT_EQ(client->Ask(":CM#"), mountsim::kDefaultSyncReply);
  // The fixture starts at 05:34.5 and +22 01', so these values can come only from the sync, which
  // moves the position at once and without a slew.
  EXPECT_EQ(client->Ask(":GR#:GD#", 2), "10:00.0#-10\xDF" "30#");
  EXPECT_FALSE(mount.IsMoving());
}

}  // namespace
}  // namespace mountsim_test
