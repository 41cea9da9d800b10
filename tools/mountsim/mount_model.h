// The state and the command interpreter of a simulated LX200 mount, without
// any input or output: the serial side lives in mount_simulator.h.
//
// The mount knows its pointing position (right ascension and declination),
// the target of the next slew or sync, its site (latitude, longitude, the
// four site names, the UTC offset), its clock, the local sidereal time, the
// motion in each of the four directions with the chosen rate, and a slew in
// progress. Altitude and azimuth follow from the position, the site and the
// sidereal time. Nothing here reads a clock: the owner sets the clock and
// the sidereal time and calls Tick() with the time that passed.
//
// Besides the commands from ":" to "#", the mount answers the ACK byte 0x06
// with the letter of its alignment ("P" polar, "A" alt-az, "L" land), as
// drivers ask it when they connect.
//
// Text forms of the LX200 protocol, as the mount writes them:
//   right ascension    short "HH:MM.T#"   long "HH:MM:SS#"
//   declination, alt.  short "sDD*MM#"    long "sDD*MM'SS#" (or "sDD*MM:SS#")
//   azimuth            short "DDD*MM#"    long "DDD*MM'SS#" (or "DDD*MM:SS#")
//   sidereal time      "HH:MM:SS#" in both precisions
// where "*" is the degree sign: byte 0xDF on most mounts, "*" on others.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>

#include <optional>

namespace mountsim {

enum class DegreeSign { Byte0xDF, Star };
enum class Precision { Short, Long };
// The mark in front of the seconds of an angle in long precision.
enum class SecondsMark { Apostrophe, Colon };

struct Dialect {
  DegreeSign degreeSign = DegreeSign::Byte0xDF;
  Precision precision = Precision::Short;
  SecondsMark secondsMark = SecondsMark::Apostrophe;
};

enum class Direction { North, South, East, West };
inline constexpr int kDirectionCount = 4;

// The four motion rates of the hand controller, fastest first.
enum class Rate { Slew, Find, Centre, Guide };

// The mounting mode that ACK reports.
enum class Alignment { Polar, AltAz, Land };

// The ACK byte a driver sends to find a mount.
inline constexpr char kAck = '\x06';

// How the mount answers ":MS#". Automatic refuses a target below the horizon
// (at the present sidereal time) and accepts any other.
enum class SlewAnswer { Automatic, Accept, BelowHorizon, AboveLimit };

// Replies of ":MS#" that refuse, and the two parts of the ":SC" reply.
inline constexpr char kBelowHorizonReply[] = "1Object Below Horizon #";
inline constexpr char kAboveLimitReply[] = "2Object above higher limit#";
inline constexpr char kDateFirstReply[] = "1Updating Planetary Data#";
inline constexpr char kDateSecondReply[] = "                              #";
inline constexpr char kDefaultSyncReply[] = "Coordinates     matched.        #";
// The tracking rate ":GT#" reports (hertz of a 60 Hz synchronous drive).
inline constexpr char kTrackingRateReply[] = "60.1#";
// The bar character of the ":D#" reply, one per started 10 degrees left.
inline constexpr char kSlewBar = '\x7F';
inline constexpr double kDegreesPerSlewBar = 10.0;

// Text forms (without the closing "#"). Values are rounded to the shown unit,
// carrying into the next one, and wrapped (24 h, 360 degrees) or limited
// (+-90 degrees) as the quantity requires.
QByteArray FormatRightAscension(double hours, Precision precision);
QByteArray FormatSignedAngle(double degrees, const Dialect& dialect);  // declination, altitude
QByteArray FormatAzimuth(double degrees, const Dialect& dialect);
QByteArray FormatSiderealTime(double hours);

// The argument of ":Sr" ("HH:MM.T" or "HH:MM:SS") in hours, and of ":Sd"
// ("sDD*MM", "sDD*MM:SS" or "sDD*MM'SS", the degree sign "*" or byte 0xDF, the
// sign optional) in degrees; nothing when the text is malformed or out of range.
std::optional<double> ParseRightAscension(const QByteArray& text);
std::optional<double> ParseDeclination(const QByteArray& text);
// Whether a target argument that parses is in the long form ("HH:MM:SS",
// "sDD*MM:SS"); the short form has no seconds.
bool IsLongTarget(const QByteArray& text);

// The name of a command: the letters after the ":" up to the first other
// character, so ":Sr05:34.5#" is "Sr", ":SC 12/14/26#" is "SC" and ":Q#" is "Q".
QByteArray CommandName(const QByteArray& command);

// What the mount writes back for one command: `now` at once (empty: no
// reply), `later` after the date delay (only the second part of ":SC").
struct Reply {
  QByteArray now;
  QByteArray later;
};

// Rates in degrees per second for each Rate, Slew first.
struct RateTable {
  double degreesPerSecond[4] = {2.0, 0.5, 64 * 15 / 3600.0, 2 * 15 / 3600.0};
};

class MountModel {
 public:
  // Runs one command (":" ... "#"; a text without them is taken as the part
  // between) and returns the reply. Unknown commands change nothing and get
  // no reply, as on the mounts.
  Reply Execute(const QByteArray& command);

  // Advances motion and slew by `seconds`: each direction in motion moves the
  // position at the current rate (east raises the right ascension, north the
  // declination, which stops at the poles). A slew in progress moves each
  // axis toward the target at the slew rate, the right ascension the
  // shorter way round, so a longer slew takes longer; with a fixed step
  // count (SetSlewSteps) it takes one of its steps instead.
  void Tick(double seconds);

  // Position and target, hours and degrees.
  double RightAscension() const { return rightAscension_; }
  double Declination() const { return declination_; }
  void SetPosition(double rightAscension, double declination);
  double TargetRightAscension() const { return targetRightAscension_; }
  double TargetDeclination() const { return targetDeclination_; }
  void SetTarget(double rightAscension, double declination);

  // Site: latitude north positive, longitude measured westward, degrees.
  double Latitude() const { return latitude_; }
  double WestLongitude() const { return westLongitude_; }
  void SetSite(double latitude, double westLongitude);
  double SiderealTime() const { return siderealTime_; }
  void SetSiderealTime(double hours);
  // The date last set with ":SC" (invalid until then).
  QDate Date() const { return date_; }
  // The clock: the owner sets the universal time; ":SL" and ":SC" move the
  // mount's clock against it as a hand controller's clock is set. The UTC
  // offset is the hours to add to local time to get universal time (the
  // sign of ":GG#"), 0 at first.
  void SetClock(const QDateTime& utc) { clockUtc_ = utc; }
  QDateTime UniversalTime() const { return clockUtc_.addMSecs(clockShiftMs_); }
  QDateTime LocalTime() const;
  double UtcOffset() const { return utcOffset_; }
  // The four site names of ":GM#" .. ":GP#" (index 0..3).
  void SetSiteName(int index, const QByteArray& name);

  Alignment CurrentAlignment() const { return alignment_; }
  void SetAlignment(Alignment alignment) { alignment_ = alignment; }
  // Refuse (answer "0") a target whose form is not that of the precision.
  void SetStrictForms(bool strict) { strictForms_ = strict; }

  // Altitude and azimuth (from north through east) of the position, degrees.
  double Altitude() const;
  double Azimuth() const;

  const Dialect& CurrentDialect() const { return dialect_; }
  void SetDialect(const Dialect& dialect) { dialect_ = dialect; }

  Rate CurrentRate() const { return rate_; }
  void SetRates(const RateTable& rates) { rates_ = rates; }
  bool IsMoving(Direction direction) const { return moving_[static_cast<int>(direction)]; }
  bool IsSlewing() const { return slewing_; }
  // Anything in motion: a direction or a slew.
  bool IsMoving() const;

  void SetSlewAnswer(SlewAnswer answer) { slewAnswer_ = answer; }
  // A slew reaches the target in this many ticks (at least 1) instead of
  // moving at the slew rate.
  void SetSlewSteps(int steps) { slewSteps_ = steps < 1 ? 1 : steps; }
  void SetSyncReply(const QByteArray& reply) { syncReply_ = reply; }

 private:
  Reply Query(const QByteArray& name) const;
  Reply Set(const QByteArray& name, const QByteArray& argument);
  Reply Slew();
  void StopAll();
  // The ":D#" bars: one per started kDegreesPerSlewBar left on the longer axis.
  QByteArray SlewBars() const;
  // Degrees left to go on each axis (the right ascension the shorter way).
  double HourAngleLeftDegrees() const;
  // Moves the mount's clock so that local time reads `local`.
  void SetLocalTime(const QDateTime& local);

  double rightAscension_ = 0;
  double declination_ = 0;
  double targetRightAscension_ = 0;
  double targetDeclination_ = 0;
  double latitude_ = 45;
  double westLongitude_ = 0;
  double siderealTime_ = 0;
  QDate date_;
  QDateTime clockUtc_ = QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
  qint64 clockShiftMs_ = 0;
  double utcOffset_ = 0;
  QByteArray siteNames_[4] = {"Site1", "Site2", "Site3", "Site4"};
  Alignment alignment_ = Alignment::Polar;
  bool strictForms_ = false;
  Dialect dialect_;
  Rate rate_ = Rate::Slew;
  RateTable rates_;
  bool moving_[kDirectionCount] = {false, false, false, false};
  int slewSteps_ = 0;  // 0: at the slew rate
  int slewStepsLeft_ = 0;
  bool slewing_ = false;
  SlewAnswer slewAnswer_ = SlewAnswer::Automatic;
  QByteArray syncReply_ = kDefaultSyncReply;
};

}  // namespace mountsim
