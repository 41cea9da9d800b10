// The simulated mount answers the commands a standard LX200 driver sends when
// it connects and while it slews: ACK with the alignment letter, the site and
// clock queries and their set commands, the slew bar of ":D#"; strict mounts
// refuse a target in the form of the other precision; a slew takes a time
// that grows with its length; a target below the horizon is refused.
#include "mount_client.h"

#include "mountsim/mount_model.h"

#include <QByteArray>
#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>

namespace mountsim_test {
namespace driver_answers {
namespace {

using mountsim::Alignment;
using mountsim::DegreeSign;
using mountsim::MountModel;
using mountsim::Precision;
using mountsim::SecondsMark;

const QDateTime kClock(QDate(2026, 12, 15), QTime(21, 30, 0), Qt::UTC);

// A mount at Madrid's site (40 24' N, 3 42' W), its clock at kClock.
MountModel SiteMount(Precision precision) {
  MountModel model;
  model.SetSite(40.4, 3.7);
  model.SetClock(kClock);
  model.SetDialect({DegreeSign::Star, precision, SecondsMark::Apostrophe});
  return model;
}

TEST(MountDriverAnswers, AckAnswersTheAlignmentLetter) {
  const struct {
    Alignment alignment;
    const char* letter;
  } cases[] = {{Alignment::Polar, "P"}, {Alignment::AltAz, "A"}, {Alignment::Land, "L"}};
  for (const auto& c : cases) {
    MountModel model;
    model.SetAlignment(c.alignment);
    EXPECT_EQ(model.Execute(QByteArray(1, mountsim::kAck)).now, c.letter);
  }
}

// Each command in turn on one mount, as a driver's connection runs them.
TEST(MountDriverAnswers, SiteAndClockQueriesAndTheirSetCommands) {
  struct Case {
    Precision precision;
    QByteArray command;
    QByteArray reply;
  };
  const Case cases[] = {
      {Precision::Short, ":Gc#", "24#"},
      {Precision::Short, ":GM#", "Site1#"},
      {Precision::Short, ":GN#", "Site2#"},
      {Precision::Short, ":GO#", "Site3#"},
      {Precision::Short, ":GP#", "Site4#"},
      {Precision::Short, ":GT#", "60.1#"},
      {Precision::Short, ":Gt#", "+40*24#"},
      {Precision::Long, ":Gt#", "+40*24:00#"},
      {Precision::Short, ":Gg#", "+003*42#"},
      {Precision::Long, ":Gg#", "+003*42:00#"},
      {Precision::Short, ":GG#", "+00#"},
      {Precision::Short, ":GL#", "21:30:00#"},
      {Precision::Short, ":GC#", "12/15/26#"},
      // Local time is universal time less the offset.
      {Precision::Short, ":SG-01.0#", "1"},
      {Precision::Short, ":GG#", "-01#"},
      {Precision::Short, ":GL#", "22:30:00#"},
      {Precision::Short, ":SG+05.5#", "1"},
      {Precision::Short, ":GG#", "+05.5#"},
      {Precision::Short, ":SG+30#", "0"},
      {Precision::Short, ":SG+00#", "1"},
      {Precision::Short, ":SL23:10:05#", "1"},
      {Precision::Short, ":GL#", "23:10:05#"},
      {Precision::Short, ":SL25:00:00#", "0"},
      {Precision::Short, ":SC12/16/26#", QByteArray(mountsim::kDateFirstReply)},
      {Precision::Short, ":GC#", "12/16/26#"},
      {Precision::Short, ":GL#", "23:10:05#"},
      {Precision::Short, ":St-33*52#", "1"},
      {Precision::Short, ":Gt#", "-33*52#"},
      {Precision::Short, ":St+95*00#", "0"},
      {Precision::Short, ":Sg350*00#", "1"},
      {Precision::Short, ":Gg#", "-010*00#"},
      {Precision::Short, ":Sg+003*42:30#", "1"},
      {Precision::Long, ":Gg#", "+003*42:30#"},
      {Precision::Short, ":Sg*42#", "0"},
  };
  MountModel model = SiteMount(Precision::Short);
  for (const Case& c : cases) {
    model.SetDialect({DegreeSign::Star, c.precision, SecondsMark::Apostrophe});
    EXPECT_EQ(model.Execute(c.command).now, c.reply) << c.command.toStdString();
  }
  // The clock was set to 2026-12-16 23:10:05 local, offset 0.
  EXPECT_EQ(model.UniversalTime(), QDateTime(QDate(2026, 12, 16), QTime(23, 10, 5), Qt::UTC));
  EXPECT_NEAR(model.Latitude(), -(33 + 52 / 60.0), 1e-9);
  EXPECT_NEAR(model.WestLongitude(), 3 + 42.5 / 60.0, 1e-9);
  // The owner's clock runs on; the setting moved the mount's against it.
  model.SetClock(kClock.addSecs(60));
  EXPECT_EQ(model.Execute(":GL#").now, "23:11:05#");
}

TEST(MountDriverAnswers, StrictMountsTakeOnlyTheFormOfTheirPrecision) {
  struct Case {
    Precision precision;
    QByteArray command;
    bool strictAccepts;
  };
  const Case cases[] = {
      {Precision::Short, ":Sr05:34.5#", true},   {Precision::Short, ":Sr05:34:30#", false},
      {Precision::Short, ":Sd+22*01#", true},    {Precision::Short, ":Sd+22*01:00#", false},
      {Precision::Long, ":Sr05:34:30#", true},   {Precision::Long, ":Sr05:34.5#", false},
      {Precision::Long, ":Sd+22*01:00#", true},  {Precision::Long, ":Sd+22\xDF" "01#", false},
      {Precision::Long, ":Sd-00*30'00#", true},
  };
  for (const Case& c : cases) {
    for (const bool strict : {false, true}) {
      MountModel model = SiteMount(c.precision);
      model.SetStrictForms(strict);
      const bool accepted = model.Execute(c.command).now == "1";
      EXPECT_EQ(accepted, !strict || c.strictAccepts) << c.command.toStdString() << (strict ? " strict" : "");
    }
  }
}

// Counts the 0.1 s ticks a slew of `degrees` in declination takes, and the
// bars of ":D#" at its start.
struct SlewRun {
  int ticks = 0;
  QByteArray firstBars;
};

SlewRun RunSlew(double degrees) {
  MountModel model = SiteMount(Precision::Short);
  model.SetSiderealTime(6);
  model.SetPosition(6, 10);
  model.SetTarget(6, 10 + degrees);
  EXPECT_EQ(model.Execute(":MS#").now, "0");
  SlewRun run;
  run.firstBars = model.Execute(":D#").now;
  while (model.IsSlewing() && run.ticks < 10000) {
    model.Tick(0.1);
    ++run.ticks;
  }
  EXPECT_NEAR(model.Declination(), 10 + degrees, 1e-9);
  EXPECT_EQ(model.Execute(":D#").now, "#");
  return run;
}

TEST(MountDriverAnswers, ASlewTakesTimeThatGrowsWithItsLengthAtTheSlewRate) {
  const double rate = mountsim::RateTable{}.degreesPerSecond[0];
  for (const double degrees : {1.0, 4.0, 25.0}) {
    const SlewRun run = RunSlew(degrees);
    EXPECT_EQ(run.ticks, static_cast<int>(std::ceil(degrees / (rate * 0.1) - 1e-9))) << degrees;
    const auto bars = static_cast<int>(std::ceil(degrees / mountsim::kDegreesPerSlewBar));
    EXPECT_EQ(run.firstBars, QByteArray(bars, mountsim::kSlewBar) + '#') << degrees;
  }
  // Both axes move at once: the longer one sets the time; ":Q#" ends it.
  MountModel model = SiteMount(Precision::Short);
  model.SetSiderealTime(6);
  model.SetPosition(6, 10);
  model.SetTarget(6.4, 12);  // 6 degrees in R.A., 2 in Dec.
  model.Execute(":MS#");
  model.Tick(1.0);
  EXPECT_NEAR(model.Declination(), 12, 1e-9);
  EXPECT_NEAR(model.RightAscension(), 6 + rate / 15, 1e-9);
  EXPECT_TRUE(model.IsSlewing());
  model.Execute(":Q#");
  EXPECT_FALSE(model.IsSlewing());
  EXPECT_EQ(model.Execute(":D#").now, "#");
}

TEST(MountDriverAnswers, ATargetBelowTheHorizonIsRefusedWithItsReason) {
  MountModel model = SiteMount(Precision::Short);
  model.SetSiderealTime(6);
  model.Execute(":Sr18:00.0#");
  model.Execute(":Sd+00*00#");
  EXPECT_EQ(model.Execute(":MS#").now, "1Object Below Horizon #");
  EXPECT_FALSE(model.IsSlewing());
}

// Over the pty: the ACK byte between commands, and ":D#" while a slew runs.
TEST_F(MountTest, AckAndSlewBarOverTheLine) {
  mount.Model().SetSiderealTime(6);
  mount.Model().SetPosition(6, 10);
  client->Send(QByteArray(1, mountsim::kAck));
  EXPECT_EQ(client->TakeBytes(1), "P");
  client->Send(":Sr06:00.0#:Sd+11*00#:MS#");
  EXPECT_EQ(client->TakeBytes(3), "110");
  EXPECT_EQ(client->Ask(":D#"), QByteArray(1, mountsim::kSlewBar) + '#');
  EXPECT_TRUE(QTest::qWaitFor([&] { return client->Ask(":D#") == "#"; }, kArrivalWait));
  EXPECT_EQ(client->Ask(":GD#"), "+11\xDF" "00#");
}

}  // namespace
}  // namespace driver_answers
}  // namespace mountsim_test
