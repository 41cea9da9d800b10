// The simulated mount's motion: the four directions at the four rates, the
// stops, and the slew to the target over its steps.
#include "mount_client.h"

#include "mountsim/mount_model.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace mountsim_test {
namespace {

using mountsim::Direction;
using mountsim::MountModel;
using mountsim::Rate;

// Each case builds its own model, so a rate chosen in one row cannot carry over into the next.
TEST(MountModelMotion, EachRateMovesAtItsSpeed) {
  struct Case {
    QByteArray command;
    Rate rate;
    double degreesPerSecond;
  };
  // The two slower rates are multiples of 15 arcseconds per second: 64 * 15 / 3600 is about 0.267
  // degrees per second, and 2 * 15 / 3600 about 0.0083.
  const Case cases[] = {
      {":RS#", Rate::Slew, 2.0},
      {":RM#", Rate::Find, 0.5},
      {":RC#", Rate::Centre, 64 * 15 / 3600.0},
      {":RG#", Rate::Guide, 2 * 15 / 3600.0},
  };
  for (const Case& c : cases) {
    MountModel model;
    model.SetPosition(6, 10);
    EXPECT_TRUE(model.Execute(c.command).now.isEmpty());
    EXPECT_EQ(model.CurrentRate(), c.rate);
    model.Execute(":Mn#");
    // Ticking by hand makes the elapsed time exact, so the find rate must give 10 + 2 * 0.5 = 11
    // degrees.
    model.Tick(2.0);
    EXPECT_NEAR(model.Declination(), 10 + 2 * c.degreesPerSecond, 1e-12) << c.command.toStdString();
  }
}

TEST(MountModelMotion, DirectionsMoveTheirWayAndStopSeparately) {
  struct Case {
    QByteArray move;
    QByteArray stop;
    Direction direction;
    double raChange;  // hours after one second at the find rate
    double decChange;
  };
  // Right ascension is in hours, so half a degree is 0.5 / 15, about 0.033 h; east raises it and
  // west lowers it.
  const Case cases[] = {
      {":Mn#", ":Qn#", Direction::North, 0, 0.5},
      {":Ms#", ":Qs#", Direction::South, 0, -0.5},
      {":Me#", ":Qe#", Direction::East, 0.5 / 15, 0},
      {":Mw#", ":Qw#", Direction::West, -0.5 / 15, 0},
  };
  for (const Case& c : cases) {
    MountModel model;
    model.SetPosition(6, 10);
    model.Execute(":RM#");
    model.Execute(c.move);
    EXPECT_TRUE(model.IsMoving(c.direction));
    model.Tick(1.0);
    EXPECT_NEAR(model.RightAscension(), 6 + c.raChange, 1e-12) << c.move.toStdString();
    EXPECT_NEAR(model.Declination(), 10 + c.decChange, 1e-12) << c.move.toStdString();
    // Stopping another direction leaves this one moving.
    for (const Case& other : cases) {
      if (other.direction != c.direction) model.Execute(other.stop);
    }
    EXPECT_TRUE(model.IsMoving());
    model.Execute(c.stop);
    EXPECT_FALSE(model.IsMoving()) << c.stop.toStdString();
  }
}

// The start lies just short of both edges. Declination would reach 89.5 + 2 = 91.5 and is held at
// 90, while right ascension goes from 23.99 by 2 / 15 to about 24.123 and wraps to 0.123.
TEST(MountModelMotion, PolesStopTheDeclinationAndRaWraps) {
  MountModel model;
  model.SetPosition(23.99, 89.5);
  model.Execute(":Mn#");
  model.Execute(":Me#");
  model.Tick(1.0);  // slew rate: 2 degrees
  EXPECT_EQ(model.Declination(), 90.0);
  EXPECT_NEAR(model.RightAscension(), 23.99 + 2 / 15.0 - 24, 1e-12);
}

// From 23.5 h to 0.5 h the short way is one hour forward through 24, so four steps move 0.25 h
// each; declination covers its 20 degrees in steps of 5.
TEST(MountModelMotion, SlewReachesTheTargetInItsStepsTheShortWayRound) {
  MountModel model;
  model.SetSite(45, 0);
  model.SetSiderealTime(0);
  model.SetPosition(23.5, 10);
  model.SetSlewSteps(4);
  model.Execute(":Sr00:30.0#");
  model.Execute(":Sd+30*00#");
  EXPECT_EQ(model.Execute(":MS#").now, "0");
  const double expectedRa[] = {23.75, 0.0, 0.25, 0.5};
  const double expectedDec[] = {15, 20, 25, 30};
  for (int step = 0; step < 4; ++step) {
    EXPECT_TRUE(model.IsSlewing());
    model.Tick(0.1);
    // The second step lands on the wrap, where 23.9999999 and 0 are the same place; the remainder
    // folds such a pair to a difference near zero.
    EXPECT_NEAR(std::remainder(model.RightAscension() - expectedRa[step], 24.0), 0, 1e-9) << step;
    EXPECT_NEAR(model.Declination(), expectedDec[step], 1e-9) << step;
  }
  EXPECT_FALSE(model.IsMoving());

  // ":Q#" ends a slew where it is.
  model.Execute(":Sr03:00.0#");
  model.Execute(":MS#");
  model.Tick(0.1);
  model.Execute(":Q#");
  EXPECT_FALSE(model.IsMoving());
  // The new slew runs from 0.5 h to 3 h, and one of its four steps covers 2.5 / 4 = 0.625 h, so
  // the stop leaves the mount at 1.125 h.
  EXPECT_NEAR(model.RightAscension(), 0.5 + 2.5 / 4, 1e-9);
}

class MountMotion : public MountTest {
 protected:
  void SetUp() override {
    MountTest::SetUp();
    mount.Model().SetSite(45, 0);
    mount.Model().SetSiderealTime(6);
    mount.Model().SetPosition(6, 10);
    // The long form shows arcseconds, so slow motion changes the polled text sooner than whole
    // arcminutes would.
    mount.SetDialect({mountsim::DegreeSign::Star, mountsim::Precision::Long, mountsim::SecondsMark::Colon});
  }

  double PolledDeclination() {
    const std::optional<double> value = mountsim::ParseDeclination(client->Ask(":GD#").chopped(1));
    EXPECT_TRUE(value.has_value());
    // -999 is below every real declination, so a failed parse can never pass for growth.
    return value.value_or(-999);
  }
};

// ":Mn#" makes the polled declination grow until ":Qn#" or ":Q#".
TEST_F(MountMotion, PolledDeclinationGrowsUntilStopped) {
  for (const QByteArray stop : {":Qn#", ":Q#"}) {
    client->Send(":RM#:Mn#");
    ASSERT_TRUE(QTest::qWaitFor([&] { return mount.IsMoving(); }, kArrivalWait));
    double last = PolledDeclination();
    for (int poll = 0; poll < 3; ++poll) {
      double now = last;
      // The lambda keeps the value that ended the wait; asking again would read a later position.
      EXPECT_TRUE(QTest::qWaitFor([&] { return (now = PolledDeclination()) > last; }, kArrivalWait));
      last = now;
    }
    client->Send(":Qs#:Qe#:Qw#");
    // These stops get no reply, so the record of the last one shows that all three were handled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mount.Commands().contains(":Qw#"); }, kArrivalWait));
    EXPECT_TRUE(mount.Model().IsMoving(Direction::North));
    client->Send(stop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mount.IsMoving(); }, kArrivalWait)) << stop.toStdString();
    const double stopped = PolledDeclination();
    QTest::qWait(100);
    EXPECT_EQ(PolledDeclination(), stopped) << stop.toStdString();
    // Without this the second pass would find the first pass's ":Qw#" in the record and not wait
    // for its own.
    mount.ClearRecord();
  }
}

TEST_F(MountMotion, SlewMovesThePolledPositionToTheTarget) {
  mount.Model().SetSlewSteps(6);
  mount.SetTickInterval(50);
  client->Send(":Sr08:00:00#:Sd+40*00#");
  // The target replies carry no "#", so they are taken by byte count.
  EXPECT_EQ(client->TakeBytes(2), "11");
  client->Send(":MS#");
  EXPECT_EQ(client->TakeBytes(1), "0");
  EXPECT_TRUE(mount.IsMoving());
  QList<QByteArray> seen;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const QByteArray ra = client->Ask(":GR#");
        // Repeated readings are dropped, so the size counts changes of position, not polls.
        if (seen.isEmpty() || seen.last() != ra) seen.append(ra);
        return ra == "08:00:00#";
      },
      kArrivalWait));
  EXPECT_EQ(seen.last(), "08:00:00#");
  EXPECT_GE(seen.size(), 3);  // passed through positions between
  EXPECT_FALSE(mount.IsMoving());
  EXPECT_EQ(client->Ask(":GD#"), "+40*00:00#");
}

}  // namespace
}  // namespace mountsim_test
