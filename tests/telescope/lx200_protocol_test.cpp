// The LX200 command table, the target commands and their check, and the
// reader of position replies with its time-out, without a port.
#include "telescope/lx200_protocol.h"
#include "telescope/target_exchange.h"

#include "platform/clock.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace {

using telescope::PositionQuery;
using telescope::TargetCheck;

// The degree byte 223 as the program's text holds it.
const QString kDeg = QString(QChar(0x00DF));
// The degree byte 0xDF of a reply, decoded.
const QString kDf = kDeg;

// Elements come in pairs that share one direction: 0 and 10 north, 1 and 6 west, 2 and 7 south, 3
// and 9 east. A press starts the motion and the release sends the stop of that same direction, so
// a mismatched pair would leave the mount moving. Elements 4 and 8 stop everything on the press
// and have nothing to send on release. Elements without a command, and -1, give an empty list and
// an empty string.
TEST(Lx200CommandTable, PadButtonsSendTheTableCommands) {
  struct Case {
    int element;
    QStringList press;
    QString release;
  };
  const Case cases[] = {
      {0, {":Mn#"}, ":Qn#"}, {10, {":Mn#"}, ":Qn#"}, {1, {":Mw#"}, ":Qw#"}, {6, {":Mw#"}, ":Qw#"},
      {2, {":Ms#"}, ":Qs#"}, {7, {":Ms#"}, ":Qs#"}, {3, {":Me#"}, ":Qe#"}, {9, {":Me#"}, ":Qe#"},
      {4, {":Q#", ":Qn#", ":Qw#", ":Qs#", ":Qe#"}, ""},
      {8, {":Q#", ":Qn#", ":Qw#", ":Qs#", ":Qe#"}, ""},
      {5, {}, ""}, {11, {}, ""}, {-1, {}, ""},
  };
  for (const Case& c : cases) {
    // Whole lists are compared, so the order counts too: the general stop ":Q#" goes out before
    // the four stops by direction.
    EXPECT_EQ(telescope::PadPressCommands(c.element), c.press) << c.element;
    EXPECT_EQ(telescope::PadReleaseCommand(c.element), c.release) << c.element;
  }
  // The table is copied into a list so that one comparison covers its length, its order and its
  // texts.
  EXPECT_EQ(QStringList(telescope::lx200::kRate.begin(), telescope::lx200::kRate.end()),
            QStringList({":RS#", ":RM#", ":RC#", ":RG#"}));
}

// The lengths leave out the closing "#": "05:34.5" has 7 characters, "+22*01" and "183*27" have 6,
// and "05:34:30" has 8.
TEST(Lx200CommandTable, QueriesAndTheirShortReplyLengths) {
  struct Case {
    PositionQuery query;
    QString command;
    int length;
  };
  const Case cases[] = {{PositionQuery::RightAscension, ":GR#", 7},
                        {PositionQuery::Declination, ":GD#", 6},
                        {PositionQuery::Azimuth, ":GZ#", 6},
                        {PositionQuery::Altitude, ":GA#", 6},
                        {PositionQuery::SiderealTime, ":GS#", 8}};
  for (const Case& c : cases) {
    EXPECT_EQ(telescope::QueryCommand(c.query), c.command);
    EXPECT_EQ(telescope::QueryReplyLength(c.query), c.length) << c.command.toStdString();
  }
}

// The short form, and the long form for a mount in high precision (seconds
// of time and of arc).
TEST(Lx200Targets, BuildFromTheTargetBoxesWithCarryInEitherForm) {
  using telescope::CoordinatePrecision;
  // The precision has a default, so rows that give only four texts are read in the short form.
  struct Case {
    QString ra;
    QString dec;
    QString raCommand;
    QString decCommand;
    CoordinatePrecision precision = CoordinatePrecision::Short;
  };
  // The short form rounds to a tenth of a minute of time and a whole minute of arc, the long form
  // to whole seconds. So 59.97 minutes carries in the short form, while 59.99 in the long form is
  // 59 min 59.4 s and stays at 05:59:59. In "23 59.995" the seconds are 59.7, which round to 60
  // and carry through to 00:00:00. The "-00 30" rows guard the sign, which the number zero alone
  // cannot carry.
  const Case cases[] = {
      {"05 34.5", "+22 01", ":Sr05:34.5#", ":Sd+22" + kDeg + "01#"},
      {"05 34.5", "-00 30", ":Sr05:34.5#", ":Sd-00" + kDeg + "30#"},
      {"05 59.97", "22 01", ":Sr06:00.0#", ":Sd+22" + kDeg + "01#"},   // no sign reads as "+"
      {"23 59.97", "+89 59.7", ":Sr00:00.0#", ":Sd+90" + kDeg + "00#"},  // 24 h wraps; 90 00 is the pole
      {"5 3.25", "-5 2.5", ":Sr05:03.3#", ":Sd-05" + kDeg + "03#"},      // halves away from zero
      {"5 3.24", "-5 2.49", ":Sr05:03.2#", ":Sd-05" + kDeg + "02#"},
      {" 05 34,5 ", " +22  01 ", ":Sr05:34.5#", ":Sd+22" + kDeg + "01#"},  // trimmed; a decimal comma
      {"00 00.0", "-90 00", ":Sr00:00.0#", ":Sd-90" + kDeg + "00#"},
      {"12 .5", "+00 00", ":Sr12:00.5#", ":Sd+00" + kDeg + "00#"},
      {"05 34.5", "+22 01", ":Sr05:34:30#", ":Sd+22" + kDeg + "01:00#", CoordinatePrecision::Long},
      {"05 34.5", "-00 30", ":Sr05:34:30#", ":Sd-00" + kDeg + "30:00#", CoordinatePrecision::Long},
      {"05 59.99", "+22 01.5", ":Sr05:59:59#", ":Sd+22" + kDeg + "01:30#", CoordinatePrecision::Long},
      // 24 h wraps; the carry reaches the pole.
      {"23 59.995", "+89 59.999", ":Sr00:00:00#", ":Sd+90" + kDeg + "00:00#", CoordinatePrecision::Long},
      // Passes the check (a whole minute), goes as the pole.
      {"12 .5", "+90 00.4", ":Sr12:00:30#", ":Sd+90" + kDeg + "00:00#", CoordinatePrecision::Long},
  };
  for (const Case& c : cases) {
    const telescope::SlewCommands slew = telescope::BuildSlewCommands(c.ra, c.dec, c.precision);
    EXPECT_EQ(slew.Check, TargetCheck::Valid) << c.ra.toStdString() << " / " << c.dec.toStdString();
    // The slew command must stand last, since the mount moves to the target it holds when ":MS#"
    // arrives.
    EXPECT_EQ(slew.Commands, QStringList({c.raCommand, c.decCommand, ":MS#"})) << c.ra.toStdString();
  }
}

// A target command is answered by a bare "1" or "0" with no "#". A slew is answered by a bare "0"
// when it starts, or by a digit, a reason and "#" when it is refused. The two therefore need
// separate readers, and "0" means opposite things to them.
TEST(Lx200Answers, TargetAndSlewAnswers) {
  using telescope::TargetAnswer;
  const QString nul(QChar(0));
  // Line ends and NUL characters are skipped, and so is a whole piece up to its "#". In
  // "05:34.5#1" the position reply is dropped and the "1" behind it is the answer; without that
  // "1" the reader goes on waiting and does not take the digits of the position for an answer.
  const struct {
    QString collected;
    TargetAnswer answer;
  } targets[] = {
      {"", TargetAnswer::Pending},       {"\r\n", TargetAnswer::Pending},   {"1", TargetAnswer::Accepted},
      {"0", TargetAnswer::Refused},      {nul + "1", TargetAnswer::Accepted}, {"05:34.5#1", TargetAnswer::Accepted},
      {"05:34.5#", TargetAnswer::Pending}, {"x", TargetAnswer::Unexpected},  {"#0", TargetAnswer::Refused},
  };
  for (const auto& c : targets) EXPECT_EQ(telescope::ReadTargetAnswer(c.collected), c.answer) << c.collected.toStdString();

  using State = telescope::SlewAnswerRead::State;
  // A refusal is complete only at its "#". "1Object Bel" stays pending while more may come, but
  // once the wait has ended the same text counts as a refusal with the part of the reason that
  // arrived. Blanks at the end of a reason are trimmed, and a refusal may have no reason at all.
  const struct {
    QString collected;
    bool waitEnded;
    State state;
    QString reason;
  } slews[] = {
      {"", false, State::Pending, ""},
      {"0", false, State::Started, ""},
      {"1Object Below Horizon #", false, State::Refused, "Object Below Horizon"},
      {"2Object Above Higher#", false, State::Refused, "Object Above Higher"},
      {"1Object Bel", false, State::Pending, ""},
      {"1Object Bel", true, State::Refused, "Object Bel"},
      {"\r1#", false, State::Refused, ""},
      {"E#", false, State::Unexpected, "E"},
  };
  for (const auto& c : slews) {
    const telescope::SlewAnswerRead read = telescope::ReadSlewAnswer(c.collected, c.waitEnded);
    EXPECT_EQ(read.Status, c.state) << c.collected.toStdString();
    EXPECT_EQ(read.Reason, c.reason) << c.collected.toStdString();
  }
  // With an empty reason the colon is left out as well.
  EXPECT_EQ(telescope::SlewRefusedText(""), "Slew refused by the telescope");
  EXPECT_EQ(telescope::SlewRefusedText("Object Below Horizon"), "Slew refused by the telescope: Object Below Horizon");
}

// The form of a right-ascension reply is the mount's precision.
TEST(Lx200Replies, TheRightAscensionReplyTellsThePrecision) {
  using telescope::CoordinatePrecision;
  const struct {
    QString collected;
    CoordinatePrecision form;
  } cases[] = {
      {"05:34.5#", CoordinatePrecision::Short},
      {"05:34:30#", CoordinatePrecision::Long},
      {"1#05:34:30#", CoordinatePrecision::Long},
      {"+22*01#", CoordinatePrecision::Unknown},
  };
  for (const auto& c : cases) {
    // Reset for each row, so that a form found in the row before cannot pass for this row's
    // result.
    CoordinatePrecision form = CoordinatePrecision::Unknown;
    // Only the reported form matters here; the returned text is left unused.
    telescope::ReadPositionReply(PositionQuery::RightAscension, c.collected, &form);
    EXPECT_EQ(form, c.form) << c.collected.toStdString();
  }
}

// One bad coordinate empties the whole command list. A valid right ascension beside a bad
// declination is not sent either, so the mount never gets half of a new target.
TEST(Lx200Targets, TextsThatDoNotSplitIntoValidNumbersBuildNothing) {
  struct Case {
    QString ra;
    QString dec;
    TargetCheck check;
  };
  // Each coordinate needs exactly two numbers, with a sign allowed only on the degrees and
  // directly in front of them. The range applies to the numbers as typed: "24 00.0" is refused,
  // although "23 59.97" may reach 24 h by rounding and wrap to zero.
  const Case cases[] = {
      {"5.575", "+22 01", TargetCheck::RightAscensionInvalid},
      {"25 00.0", "+22 01", TargetCheck::RightAscensionInvalid},
      {"05 34.5", "+95 00", TargetCheck::DeclinationInvalid},
      {"", "+22 01", TargetCheck::RightAscensionInvalid},
      {"05 34.5", "", TargetCheck::DeclinationInvalid},
      {"24 00.0", "+22 01", TargetCheck::RightAscensionInvalid},
      {"05 60.0", "+22 01", TargetCheck::RightAscensionInvalid},
      {"-05 34.5", "+22 01", TargetCheck::RightAscensionInvalid},
      {"05 34.5x", "+22 01", TargetCheck::RightAscensionInvalid},
      {"ab 12", "+22 01", TargetCheck::RightAscensionInvalid},
      {"05 34.5", "+22 60", TargetCheck::DeclinationInvalid},
      {"05 34.5", "+90 01", TargetCheck::DeclinationInvalid},
      {"05 34.5", "-91 00", TargetCheck::DeclinationInvalid},
      {"05 34.5", "+22.0167", TargetCheck::DeclinationInvalid},
      {"05 34.5", "+ 22 01", TargetCheck::DeclinationInvalid},
      {"05 34.5", "+22 -1", TargetCheck::DeclinationInvalid},
  };
  for (const Case& c : cases) {
    // The check does not depend on the form.
    for (const auto precision : {telescope::CoordinatePrecision::Short, telescope::CoordinatePrecision::Long}) {
      const telescope::SlewCommands slew = telescope::BuildSlewCommands(c.ra, c.dec, precision);
      EXPECT_EQ(slew.Check, c.check) << c.ra.toStdString() << " / " << c.dec.toStdString();
      EXPECT_TRUE(slew.Commands.isEmpty()) << c.ra.toStdString();
    }
  }
}

TEST(Lx200Replies, ReadByFormAndRangeInEitherPrecisionAndDegreeSign) {
  struct Case {
    PositionQuery query;
    QString collected;
    // Empty when the collected text holds no valid reply to this query.
    std::optional<QString> shown;
  };
  const QString nul(QChar(0));
  // The range is checked before rounding: "+90*00'01#" is refused although it would round to the
  // pole, and "360*00#" passes as 000 00 while "360*01#" does not. A declination that rounds to
  // zero loses its minus sign, as "-00*00'20#" shows, but "-00*30#" keeps it. The form must end
  // right at the "#", so a blank before the "#" spoils the reply, while stray characters in front
  // do not.
  const Case cases[] = {
      // Short and long forms, both degree signs and both seconds marks.
      {PositionQuery::RightAscension, "05:34.5#", "05 34.5"},
      {PositionQuery::RightAscension, "05:34:30#", "05 34.5"},
      {PositionQuery::RightAscension, "05:34:27#", "05 34.5"},  // 34.45' rounds up
      {PositionQuery::RightAscension, "05:34:26#", "05 34.4"},
      {PositionQuery::RightAscension, "05:59:57#", "06 00.0"},  // carries into the hour
      {PositionQuery::RightAscension, "23:59:57#", "00 00.0"},  // and wraps at 24 h
      {PositionQuery::Declination, "+22*01#", "+22 01"},
      {PositionQuery::Declination, "+22" + kDf + "01#", "+22 01"},
      {PositionQuery::Declination, "+22*01'30#", "+22 02"},
      {PositionQuery::Declination, "+22*01'29#", "+22 01"},
      {PositionQuery::Declination, "+22" + kDf + "01:30#", "+22 02"},
      {PositionQuery::Declination, "-10*59'30#", "-11 00"},  // half away from zero, with carry
      {PositionQuery::Declination, "-00*30#", "-00 30"},
      {PositionQuery::Declination, "-00*00'20#", "+00 00"},
      {PositionQuery::Declination, "+89*59'30#", "+90 00"},
      {PositionQuery::Declination, "-90*00#", "-90 00"},
      {PositionQuery::Altitude, "+67*01#", "+67 01"},
      {PositionQuery::Altitude, "-05" + kDf + "00'00#", "-05 00"},
      {PositionQuery::Azimuth, "183*27#", "183 27"},
      {PositionQuery::Azimuth, "005" + kDf + "30'00#", "005 30"},
      {PositionQuery::Azimuth, "360*00#", "000 00"},
      {PositionQuery::Azimuth, "359*59'45#", "000 00"},
      {PositionQuery::SiderealTime, "05:34:30#", "05:34:30"},
      // What stands in front of the form is dropped; so are whole pieces without it.
      {PositionQuery::RightAscension, "105:34.5#", "05 34.5"},
      {PositionQuery::Declination, "0+22*01#", "+22 01"},
      {PositionQuery::RightAscension, "1#05:34.5#", "05 34.5"},
      {PositionQuery::RightAscension, nul + "x" + nul + "05:34.5#", "05 34.5"},
      {PositionQuery::RightAscension, "1Updating Planetary Data#                              #05:34.5#", "05 34.5"},
      {PositionQuery::RightAscension, "Coordinates     matched.        #05:34.5#", "05 34.5"},
      {PositionQuery::SiderealTime, "12/14/26#05:34:30#", "05:34:30"},
      {PositionQuery::RightAscension, "05:34.5#06:00.0#", "05 34.5"},  // the first one counts
      // No reply: incomplete, damaged inside, out of range, another query's form.
      {PositionQuery::RightAscension, "05:34.5", std::nullopt},
      {PositionQuery::RightAscension, "", std::nullopt},
      {PositionQuery::RightAscension, "05:3x4.5#", std::nullopt},
      {PositionQuery::RightAscension, "05:34" + nul + "5#", std::nullopt},
      {PositionQuery::RightAscension, "25:00.0#", std::nullopt},
      {PositionQuery::RightAscension, "05:60.0#", std::nullopt},
      {PositionQuery::RightAscension, "05:34:60#", std::nullopt},
      {PositionQuery::RightAscension, "+22*01#", std::nullopt},
      {PositionQuery::RightAscension, "05:34.5 #", std::nullopt},
      {PositionQuery::Declination, "22*01#", std::nullopt},
      {PositionQuery::Declination, "+22*61#", std::nullopt},
      {PositionQuery::Declination, "+90*00'01#", std::nullopt},
      {PositionQuery::Declination, "+91*00#", std::nullopt},
      {PositionQuery::Declination, "+22" + QString(QChar(0xBA)) + "01#", std::nullopt},
      {PositionQuery::Declination, "05:34.5#", std::nullopt},
      {PositionQuery::Azimuth, "360*01#", std::nullopt},
      {PositionQuery::Azimuth, "361*00#", std::nullopt},
      {PositionQuery::Azimuth, "+83*27#", std::nullopt},
      {PositionQuery::SiderealTime, "05:34.5#", std::nullopt},
      {PositionQuery::SiderealTime, "24:00:00#", std::nullopt},
      {PositionQuery::SiderealTime, "1Updating Planetary Data#", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(telescope::ReadPositionReply(c.query, c.collected), c.shown)
        << static_cast<int>(c.query) << " " << c.collected.toStdString();
  }
}

// The limit is the delay in milliseconds plus 1500: a delay of 0.25 s gives 250 + 1500 = 1750.
TEST(Lx200ReplyWait, TimeOutRunsFromTheSendForTheDelayAndAHalfSeconds) {
  struct Case {
    float delay;
    qint64 limit;
  };
  // The last row also guards the arithmetic. Near 100 million, floats lie 8 apart, so 100000500
  // cannot be held in a float and a sum kept in that type would miss it.
  const Case cases[] = {{0.1f, 1600}, {2.0f, 3500}, {0.25f, 1750}, {99999.0f, 100000500}};
  for (const Case& c : cases) {
    EXPECT_EQ(telescope::ReplyWait::TimeLimitMs(c.delay), c.limit) << c.delay;
    platform::FakeClock clock;
    // Must be in place before the wait starts, so that the start and the checks read the same
    // clock. Declared after the clock, it is also destroyed before it.
    platform::ScopedClock scoped(clock);
    clock.Advance(12345);  // the count's start means nothing
    telescope::ReplyWait wait;
    wait.Start(PositionQuery::Declination, c.delay);
    // The same unfinished text is checked one millisecond before the limit and exactly at it, so
    // only the clock can change the result; the limit itself already counts as timed out.
    clock.Advance(c.limit - 1);
    EXPECT_EQ(wait.Check(u"+22*0").Status, telescope::ReplyWait::State::Waiting) << c.delay;
    clock.Advance(1);
    EXPECT_EQ(wait.Check(u"+22*0").Status, telescope::ReplyWait::State::NoReply) << c.delay;
    EXPECT_FALSE(wait.IsWaiting());
    // The time-out is reported once. A full reply that comes later finds no wait running and is
    // not taken as an answer.
    EXPECT_EQ(wait.Check(u"+22*01#").Status, telescope::ReplyWait::State::Idle);
  }
}

// A delay of 0.1 s gives a limit of 1600 ms, and the reply is checked 5000 ms after the start. The
// text has to be read before the time is judged, or a reply that had arrived would be lost
// whenever the check itself came late.
TEST(Lx200ReplyWait, AReplyFoundEndsTheWaitEvenAtTheTimeOut) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(clock);
  telescope::ReplyWait wait;
  wait.Start(PositionQuery::Azimuth, 0.1f);
  // The "#" here closes only the stray "1"; the azimuth behind it is still unfinished, so the wait
  // goes on.
  EXPECT_EQ(wait.Check(u"1#183*2").Status, telescope::ReplyWait::State::Waiting);
  clock.Advance(5000);
  const telescope::ReplyWait::Result result = wait.Check(u"1#183*27#");
  EXPECT_EQ(result.Status, telescope::ReplyWait::State::Answered);
  EXPECT_EQ(result.Shown, "183 27");
  EXPECT_FALSE(wait.IsWaiting());
}

}  // namespace
