// The LX200 commands the program sends and the replies it reads, without any
// port: the one table of command texts, the target commands ":Sr" and ":Sd"
// built from the target boxes' texts, and the reader of the replies to the
// five position queries with its time-out.
//
// A command is a text from ":" to "#"; the sender puts it into the send box
// and the serial link adds a carriage return. The degree sign of a target
// declination is the character U+00DF, which the link writes as byte 223.
//
// Replies are read by form, not by count: the reply to a query is the first
// "#"-ended piece of the collected text whose characters just before the "#"
// have the query's form and lie in range. Whatever stands in front of that
// form in the piece (a stale "1" of ":Sr", garbage, NUL) and pieces without
// it (the answer to ":MS#" or ":CM#", either part of a date reply) are
// dropped. Accepted forms, the degree sign "*" or byte 0xDF, the mark before
// the seconds "'" or ":":
//   right ascension   "HH:MM.T" or "HH:MM:SS"          0 <= RA < 24 h
//   declination, alt. "sDD*MM" or "sDD*MM'SS"           -90 .. +90 degrees
//   azimuth           "DDD*MM" or "DDD*MM'SS"           0 <= Az < 360 (360*00 reads as 0)
//   sidereal time     "HH:MM:SS"                        0 <= ST < 24 h
// A reply is shown in the short form "HH MM.T", "sDD MM", "DDD MM" or
// "HH:MM:SS"; a long one is rounded to that form's last digit, a half away
// from zero, carrying into the next unit ("+22*01'30" gives "+22 02",
// "23:59:57" gives "00 00.0").
//
// The mount's precision is the form of its right-ascension reply: a target
// goes out in that form, ":SrHH:MM.T#" and ":SdsDD*MM#" in the short one,
// ":SrHH:MM:SS#" and ":SdsDD*MM:SS#" in the long one, since strict mounts
// refuse the other. The mount answers each target command with "1"
// (accepted) or "0" (refused), ":MS#" with "0" (the slew is under way) or
// "1" or "2" and a reason up to "#" (refused), ":CM#" with a text up to "#".
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

namespace telescope {

// The commands, exactly as they go out (the direction letters lower case).
namespace lx200 {
inline const QString kGetRightAscension = QStringLiteral(":GR#");
inline const QString kGetDeclination = QStringLiteral(":GD#");
inline const QString kGetAzimuth = QStringLiteral(":GZ#");
inline const QString kGetAltitude = QStringLiteral(":GA#");
inline const QString kGetSiderealTime = QStringLiteral(":GS#");
inline const QString kSlewToTarget = QStringLiteral(":MS#");
inline const QString kSyncOnTarget = QStringLiteral(":CM#");
inline const QString kStopAll = QStringLiteral(":Q#");
// Moving and stopping in a direction, in the order north, south, east, west.
inline const std::array<QString, 4> kMove = {QStringLiteral(":Mn#"), QStringLiteral(":Ms#"), QStringLiteral(":Me#"),
                                             QStringLiteral(":Mw#")};
inline const std::array<QString, 4> kStop = {QStringLiteral(":Qn#"), QStringLiteral(":Qs#"), QStringLiteral(":Qe#"),
                                             QStringLiteral(":Qw#")};
// The motion rates slew, find, centre and guide (the rate options 0..3).
inline const std::array<QString, 4> kRate = {QStringLiteral(":RS#"), QStringLiteral(":RM#"), QStringLiteral(":RC#"),
                                             QStringLiteral(":RG#")};
// The degree sign of a target declination (sent as byte 223).
inline constexpr char16_t kDegreeSign = u'\u00DF';
}  // namespace lx200

// The hand pads' buttons Command8(0..10) (5 is "Get object", which sends
// nothing): the commands a press sends, in order, and the one a release
// sends (empty when none).
QStringList PadPressCommands(int element);
QString PadReleaseCommand(int element);

// The precision of the mount's coordinates, known from the form of its last
// right-ascension reply.
enum class CoordinatePrecision { Unknown, Short, Long };

// The position queries, numbered as the poll's steps.
enum class PositionQuery : int16_t { RightAscension = 1, Declination, Azimuth, Altitude, SiderealTime };
inline constexpr int kPositionQueries = 5;

// The query's command and the length of its short-form reply (without "#").
const QString& QueryCommand(PositionQuery query);
int16_t QueryReplyLength(PositionQuery query);

// The reply to `query` in `collected` (the text received since the query was
// sent) in its shown form, or nothing when no piece of `collected` holds it.
// `form`, when given, receives the reply's precision.
std::optional<QString> ReadPositionReply(PositionQuery query, QStringView collected,
                                         CoordinatePrecision* form = nullptr);

// The mount's answer to a target command (":Sr", ":Sd") in the text
// collected since it was sent: the first character after the last "#" (a
// "#"-ended piece before it is a late reply to something else), line ends,
// blanks and NUL passed over. `text` receives what was read.
enum class TargetAnswer { Pending, Accepted, Refused, Unexpected };
TargetAnswer ReadTargetAnswer(QStringView collected, QString* text = nullptr);

// The mount's answer to ":MS#": "0" starts the slew; "1" or "2" and a text up
// to "#" refuse it, the text (trimmed) being the reason; anything else is
// unexpected. Pending while nothing, or a refusal without its "#", came;
// once the wait has ended (`waitEnded`), a refusal's text is what came.
struct SlewAnswerRead {
  enum class State { Pending, Started, Refused, Unexpected };
  State Status = State::Pending;
  QString Reason;  // the refusal's text, or the unexpected answer
};
SlewAnswerRead ReadSlewAnswer(QStringView collected, bool waitEnded = false);

// How a target text fails the check before a slew.
enum class TargetCheck { Valid, RightAscensionInvalid, DeclinationInvalid };

// The three commands of a slew, ":Sr..#", ":Sd..#" and ":MS#", built from the
// target texts ("HH MM.M" and "sDD MM"), or why nothing is built: each text
// must split at a blank into a whole number and minutes, with 0 <= hours < 24
// and 0 <= minutes < 60 for the right ascension, 0 <= minutes < 60 and at
// most 90 degrees for the declination, judged after rounding (to a tenth of
// a minute and to a whole minute) and its carry: "05 59.97" gives
// ":Sr06:00.0#", "23 59.97" ":Sr00:00.0#". The sign is "-" when the
// declination text begins with "-", else "+".
struct SlewCommands {
  TargetCheck Check = TargetCheck::Valid;
  QStringList Commands;  // empty unless Check is Valid
};
//
// In the long form the right ascension goes to the second and the
// declination to the arc second (a declination that passes the check but
// rounds beyond 90 degrees goes as 90 degrees); the check is the same.
SlewCommands BuildSlewCommands(const QString& raText, const QString& decText,
                               CoordinatePrecision precision = CoordinatePrecision::Short);

// The target commands alone: nothing when the text fails its check. The
// short form unless `precision` is Long.
std::optional<QString> BuildTargetRaCommand(const QString& raText,
                                            CoordinatePrecision precision = CoordinatePrecision::Short);
std::optional<QString> BuildTargetDecCommand(const QString& decText,
                                             CoordinatePrecision precision = CoordinatePrecision::Short);

// The wait for the reply to one query: it runs from the send and lasts the
// collector's reply delay plus 1.5 s (the collector's first tick comes one
// delay after the write). The clock is platform::clock()'s monotonic count.
class ReplyWait {
 public:
  enum class State { Idle, Waiting, Answered, NoReply };
  struct Result {
    State Status = State::Idle;
    QString Shown;  // the reply's shown form when Answered
    CoordinatePrecision Form = CoordinatePrecision::Unknown;  // and its precision
  };

  // The time-out of a wait with this reply delay, in milliseconds.
  static qint64 TimeLimitMs(float replyDelaySeconds);
  // Whether the time-out of a wait started at `startedMs` (platform clock)
  // has passed.
  static bool TimedOut(qint64 startedMs, float replyDelaySeconds);

  // Starts waiting for the reply to `query` now.
  void Start(PositionQuery query, float replyDelaySeconds);
  void Stop() { waiting_ = false; }
  bool IsWaiting() const { return waiting_; }
  PositionQuery Query() const { return query_; }

  // Answered when `collected` holds the reply (even after the time-out has
  // passed); else NoReply once the time-out has passed, else Waiting. Idle
  // when no wait runs. Answered and NoReply end the wait.
  Result Check(QStringView collected);

 private:
  PositionQuery query_ = PositionQuery::RightAscension;
  qint64 startedMs_ = 0;
  qint64 limitMs_ = 0;
  bool waiting_ = false;
};

}  // namespace telescope
