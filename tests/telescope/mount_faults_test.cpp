// The simulated mount's faults and timed replies: the two-part date reply,
// silence, split replies, garbage, replies joined in one write, and stale
// answers arriving late.
#include "mount_client.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace mountsim_test {
namespace {

// Long enough that a reply which should not come would have come.
constexpr int kSilenceWait = 300;

class MountFaults : public MountTest {
 protected:
  void SetUp() override {
    MountTest::SetUp();
    mount.Model().SetSite(45, 0);
    mount.Model().SetPosition(5.575, 22 + 1 / 60.0);
  }
};

TEST_F(MountFaults, DateReplyComesInTwoPartsTheSecondAfterTheDelay) {
  mount.SetDateReplyDelay(400);
  client->Send(":SC 12/14/26#");
  EXPECT_EQ(client->TakeReplies(1), mountsim::kDateFirstReply);
  EXPECT_TRUE(QTest::qWaitFor([&] { return client->Received().contains('#'); }, kArrivalWait));
  ASSERT_EQ(client->Pieces().size(), 1);
  EXPECT_EQ(client->Pieces().first().bytes, mountsim::kDateSecondReply);
  EXPECT_GE(client->Pieces().first().atMs, 400);
  EXPECT_EQ(mount.Model().Date(), QDate(2026, 12, 14));

  // The form without a blank is the same command; a date that does not exist
  // is refused with "0" and no second part.
  client->Forget();
  mount.SetDateReplyDelay(0);
  EXPECT_EQ(client->Ask(":SC01/02/99#", 2), QByteArray(mountsim::kDateFirstReply) + mountsim::kDateSecondReply);
  EXPECT_EQ(mount.Model().Date(), QDate(1999, 1, 2));
  client->Send(":SC 02/30/26#");
  EXPECT_EQ(client->TakeBytes(1), "0");
  QTest::qWait(kSilenceWait);
  EXPECT_EQ(client->Take(), QByteArray());
}

TEST_F(MountFaults, SilentMountGivesNothingButStillRecords) {
  struct Case {
    const char* what;
    bool all;
    QList<QByteArray> names;
    QByteArray command;
    QByteArray reply;  // empty: none within the wait
  };
  const Case cases[] = {
      {"all silent", true, {}, ":GR#", ""},
      {"all silent, date", true, {}, ":SC 12/14/26#", ""},
      {"GR silent", false, {"GR"}, ":GR#", ""},
      {"GR silent, GD answers", false, {"GR"}, ":GD#", "+22\xDF" "01#"},
      {"SC silent", false, {"SC", "GD"}, ":SC 12/14/26#", ""},
  };
  mount.SetDateReplyDelay(0);
  for (const Case& c : cases) {
    mount.SetSilent(c.all);
    mount.SetSilentCommands(c.names);
    mount.ClearRecord();
    client->Send(c.command);
    if (c.reply.isEmpty()) {
      QTest::qWait(kSilenceWait);
      EXPECT_EQ(client->Take(), QByteArray()) << c.what;
    } else {
      EXPECT_EQ(client->TakeReplies(1), c.reply) << c.what;
    }
    EXPECT_EQ(mount.Commands(), QList<QByteArray>{c.command}) << c.what;
  }
}

TEST_F(MountFaults, SplitReplyArrivesInItsPieces) {
  mountsim::ReplyFault fault;
  fault.splitAt = {4, 2};
  fault.pieceDelayMs = 200;
  mount.SetReplyFault("GR", fault);
  client->Send(":GR#");
  EXPECT_TRUE(QTest::qWaitFor([&] { return client->Received().contains('#'); }, kArrivalWait));
  // A client stalled by a busy machine may read two pieces at once, so the
  // reads must end only where the reply was split, and the pieces' delays
  // still show: the last byte comes at least two delays after the first.
  const auto& pieces = client->Pieces();
  ASSERT_GE(pieces.size(), 2U);
  QByteArray whole;
  for (const auto& piece : pieces) {
    whole += piece.bytes;
    if (whole.size() < 8) {
      EXPECT_TRUE(whole == "05" || whole == "05:3") << whole.constData();
    }
  }
  EXPECT_EQ(whole, "05:34.5#");
  EXPECT_EQ(pieces.back().bytes.right(4), "4.5#");
  EXPECT_GE(pieces.back().atMs, 400);
  client->Forget();
  // The fault was for one reply only.
  EXPECT_EQ(client->Ask(":GR#"), "05:34.5#");
  ASSERT_EQ(client->Pieces().size(), 0);
}

TEST_F(MountFaults, GarbageAppearsWhereItWasScripted) {
  struct Case {
    const char* what;
    mountsim::ReplyFault fault;
    QByteArray command;
    QByteArray expected;
  };
  const QByteArray nul(1, '\0');
  const Case cases[] = {
      {"stale 1 and NUL before", {"1" + nul, {}, 0, {}, {}, 0, 0, false}, ":GR#", "1" + nul + "05:34.5#"},
      {"high bytes inside", {{}, "\x9F\xFF", 3, {}, {}, 0, 0, false}, ":GD#", "+22\x9F\xFF\xDF" "01#"},
      {"garbage after", {{}, {}, 0, "\x80zz", {}, 0, 0, false}, ":GS#", "00:00:00#\x80zz"},
      {"inside past the end goes last", {{}, "!", 99, {}, {}, 0, 0, false}, ":Sr05:34.5#", "1!"},
  };
  for (const Case& c : cases) {
    mount.SetReplyFault(mountsim::CommandName(c.command), c.fault);
    client->Send(c.command);
    EXPECT_EQ(client->TakeBytes(c.expected.size()), c.expected) << c.what;
  }
  // Garbage of the mount's own between replies.
  mount.WriteLater(QByteArray("\xFE\x00\x01", 3), 0);
  EXPECT_EQ(client->TakeBytes(3), QByteArray("\xFE\x00\x01", 3));
  mount.WriteLater(QByteArray("x\0y", 3), 100);
  EXPECT_EQ(client->TakeBytes(3), QByteArray("x\0y", 3));
}

TEST_F(MountFaults, PersistentFaultStaysUntilCleared) {
  mountsim::ReplyFault fault;
  fault.before = "##";
  fault.persistent = true;
  mount.SetReplyFault("GR", fault);
  EXPECT_EQ(client->Ask(":GR#", 3), "##05:34.5#");
  EXPECT_EQ(client->Ask(":GR#", 3), "##05:34.5#");
  mount.ClearReplyFaults();
  EXPECT_EQ(client->Ask(":GR#"), "05:34.5#");
}

TEST_F(MountFaults, SeveralRepliesInOneWrite) {
  mount.GatherReplies(3);
  client->Send(":GR#");
  client->Send(":GD#");
  QTest::qWait(100);
  EXPECT_EQ(client->Take(), QByteArray());
  client->Send(":GS#");
  EXPECT_TRUE(QTest::qWaitFor([&] { return client->Received().count('#') == 3; }, kArrivalWait));
  ASSERT_EQ(client->Pieces().size(), 1);
  EXPECT_EQ(client->Pieces().first().bytes, "05:34.5#+22\xDF" "01#00:00:00#");
}

TEST_F(MountFaults, StaleAnswerArrivesAfterTheNextOne) {
  mountsim::ReplyFault late;
  late.delayMs = 500;
  mount.SetReplyFault("GR", late);
  client->Send(":GR#");
  QTest::qWait(100);
  EXPECT_EQ(client->Take(), QByteArray());
  client->Send(":GD#");
  EXPECT_EQ(client->TakeReplies(1), "+22\xDF" "01#");
  EXPECT_EQ(client->TakeReplies(1), "05:34.5#");
}

TEST_F(MountFaults, SlowMountDelaysEveryReply) {
  mount.SetReplyDelay(300);
  client->Send(":GR#:GD#");
  EXPECT_TRUE(QTest::qWaitFor([&] { return client->Received().count('#') == 2; }, kArrivalWait));
  EXPECT_EQ(client->Received(), "05:34.5#+22\xDF" "01#");
  ASSERT_FALSE(client->Pieces().isEmpty());
  EXPECT_GE(client->Pieces().first().atMs, 300);
}

}  // namespace
}  // namespace mountsim_test
