/*
 * Simulates a telescope mount that is driven by short text commands and keeps its state in memory.
 * Execute strips the framing from a command, splits it into a name of letters and an argument, and
 * either changes state or hands over to Set, Query or Slew. Position and target are held as plain
 * numbers, right ascension in hours and the other angles in degrees; the dialect matters when they
 * are turned into text. A slew merely sets flags and a step count, so the position advances when
 * Tick is called. Right ascension and declination targets must be stored before a slew or a sync
 * makes use of them.
 */
#include "mountsim/mount_model.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace mountsim {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadians = kPi / 180.0;

// std::fmod keeps the sign of its first operand, so a negative remainder is lifted by one range:
// Wrap(-1, 24) gives 23.
double Wrap(double value, double range) {
  const double wrapped = std::fmod(value, range);
  return wrapped < 0 ? wrapped + range : wrapped;
}

// Two zero-padded digits (three with width 3).
QByteArray Digits(long long value, int width = 2) {
  char text[24];
  // The width is a minimum and cuts nothing off: 7 becomes "07", while 123 stays "123".
  std::snprintf(text, sizeof text, "%0*lld", width, value);
  return QByteArray(text);
}

// Match reads text as Latin-1, so the byte 0xDF turns into U+00DF; that is why the parsing
// patterns list \x{00DF} beside the star.
char DegreeByte(const Dialect& dialect) { return dialect.degreeSign == DegreeSign::Star ? '*' : '\xDF'; }

char SecondsByte(const Dialect& dialect) { return dialect.secondsMark == SecondsMark::Colon ? ':' : '\''; }

// Degrees and minutes (short) or degrees, minutes and seconds (long) of a
// non-negative count of the shown unit, with the dialect's marks.
QByteArray DegreesText(long long units, const Dialect& dialect, int degreeWidth) {
  // In short precision a unit is an arcminute, otherwise an arcsecond, so callers must scale by
  // UnitsPerDegree for the same dialect. 45.5 degrees is 2730 units and "45*30" in short form, or
  // 163800 units and 45, 30, 00 in long form.
  if (dialect.precision == Precision::Short) {
    return Digits(units / 60, degreeWidth) + DegreeByte(dialect) + Digits(units % 60);
  }
  return Digits(units / 3600, degreeWidth) + DegreeByte(dialect) + Digits(units / 60 % 60) + SecondsByte(dialect) +
         Digits(units % 60);
}

int UnitsPerDegree(const Dialect& dialect) { return dialect.precision == Precision::Short ? 60 : 3600; }

// Hours, minutes and seconds of a time in hours, wrapped to 0 .. 24 h.
QByteArray HoursMinutesSeconds(double hours) {
  // The remainder is taken after rounding because rounding can reach a full day: 23.9999 h is
  // 86399.64 s, which rounds to 86400 and must show as 00:00:00, not 24:00:00.
  const long long seconds = std::llround(Wrap(hours, 24.0) * 3600.0) % 86400;
  return Digits(seconds / 3600) + ':' + Digits(seconds / 60 % 60) + ':' + Digits(seconds % 60);
}

// The hour angle in degrees of right ascension `ra` at sidereal time `lst`.
double HourAngleDegrees(double lst, double ra) { return (lst - ra) * 15.0; }

// Spherical formula for the height above the horizon. With the target on the meridian and its
// declination equal to the latitude, the sine is 1 and the altitude 90 degrees.
double AltitudeOf(double latitude, double lst, double ra, double dec) {
  const double ha = HourAngleDegrees(lst, ra) * kRadians;
  const double lat = latitude * kRadians;
  const double d = dec * kRadians;
  const double sine = std::sin(lat) * std::sin(d) + std::cos(lat) * std::cos(d) * std::cos(ha);
  // Floating-point error can push the sine slightly past 1 near the zenith, where std::asin would
  // return NaN; the clamp prevents that.
  return std::asin(std::clamp(sine, -1.0, 1.0)) / kRadians;
}

QRegularExpressionMatch Match(const char* pattern, const QByteArray& text) {
  const QRegularExpression expression(QString::fromLatin1(pattern));
  return expression.match(QString::fromLatin1(text));
}

// A signed angle of a site: "sDD*MM" (latitude) or "sDDD*MM" (longitude),
// with ":SS" in long precision, as the site queries answer in either.
QByteArray SiteAngle(double degrees, const Dialect& dialect, int degreeWidth) {
  // The whole angle is rounded before it is split into fields, so a carry reaches the degrees:
  // 9.9999 in short precision is 600 units, "10*00" rather than "09*60".
  const long long units = std::llround(std::fabs(degrees) * UnitsPerDegree(dialect));
  // An angle that rounds to zero gets a plus sign, so -0.001 in short precision does not come out
  // as "-00*00".
  const char sign = degrees < 0 && units > 0 ? '-' : '+';
  // Works on a copy so that the colon is forced for this reply alone; degree sign and precision
  // still follow the dialect.
  Dialect colon = dialect;
  colon.secondsMark = SecondsMark::Colon;
  return sign + DegreesText(units, colon, degreeWidth);
}

// The argument of ":St" or ":Sg": a sign (optional), degrees, the degree
// sign, minutes, and seconds after ":" (optional).
std::optional<double> ParseSiteAngle(const QByteArray& text, int maxDegrees) {
  const QRegularExpressionMatch match = Match("^ ?([+-]?)(\\d{1,3})[*\\x{00DF}](\\d{2})(?::(\\d{2}))?$", text);
  if (!match.hasMatch()) return std::nullopt;
  const int minutes = match.captured(3).toInt();
  const int seconds = match.captured(4).isEmpty() ? 0 : match.captured(4).toInt();
  const double value = match.captured(2).toInt() + minutes / 60.0 + seconds / 3600.0;
  // The pattern lets two digits run to 99, hence the checks on minutes and seconds. The limit
  // applies to the full value: for a maximum of 90, "90*00" passes and "90*01" does not.
  if (minutes > 59 || seconds > 59 || value > maxDegrees) return std::nullopt;
  // The sign is applied last, from its own capture; read as part of the degrees it would be lost
  // in "-00*30", which must give -0.5.
  return match.captured(1) == QLatin1String("-") ? -value : value;
}

constexpr char kAccepted[] = "1";
constexpr char kRefused[] = "0";

}  // namespace

QByteArray FormatRightAscension(double hours, Precision precision) {
  if (precision == Precision::Long) return HoursMinutesSeconds(hours);
  // The short form counts tenths of a minute, 600 to the hour and 14400 to the day. 5.575 h is
  // 3345 tenths, giving "05:34.5"; a value rounding up to 14400 returns to "00:00.0".
  const long long tenths = std::llround(Wrap(hours, 24.0) * 600.0) % 14400;
  return Digits(tenths / 600) + ':' + Digits(tenths / 10 % 60) + '.' + Digits(tenths % 10, 1);
}

QByteArray FormatSignedAngle(double degrees, const Dialect& dialect) {
  const double limited = std::clamp(degrees, -90.0, 90.0);
  const long long units = std::llround(std::fabs(limited) * UnitsPerDegree(dialect));
  const char sign = limited < 0 && units > 0 ? '-' : '+';
  return sign + DegreesText(units, dialect, 2);
}

QByteArray FormatAzimuth(double degrees, const Dialect& dialect) {
  const int perDegree = UnitsPerDegree(dialect);
  // As with the hours, the remainder follows the rounding: 359.9999 degrees in long precision
  // rounds to 1296000 arcseconds and shows as 0, not 360.
  const long long units = std::llround(Wrap(degrees, 360.0) * perDegree) % (360LL * perDegree);
  return DegreesText(units, dialect, 3);
}

QByteArray FormatSiderealTime(double hours) { return HoursMinutesSeconds(hours); }

std::optional<double> ParseRightAscension(const QByteArray& text) {
  // Accepts both forms whatever the precision in use; the strict check is made in Execute. At most
  // one of captures 3 and 4 is filled, and the empty one counts as zero. "05:34.5" gives 5 + 34.5
  // / 60 = 5.575.
  const QRegularExpressionMatch match = Match(R"(^(\d{1,2}):(\d{2})(?:\.(\d)|:(\d{2}))$)", text);
  if (!match.hasMatch()) return std::nullopt;
  const int hours = match.captured(1).toInt();
  const int minutes = match.captured(2).toInt();
  const int tenths = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
  const int seconds = match.captured(4).isEmpty() ? 0 : match.captured(4).toInt();
  // Out-of-range fields are refused instead of wrapped, so "24:00:00" is no valid right ascension.
  if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  return hours + (minutes + tenths / 10.0) / 60.0 + seconds / 3600.0;
}

std::optional<double> ParseDeclination(const QByteArray& text) {
  const QRegularExpressionMatch match = Match("^([+-]?)(\\d{1,2})[*\\x{00DF}](\\d{2})(?:[:'](\\d{2}))?$", text);
  if (!match.hasMatch()) return std::nullopt;
  const int degrees = match.captured(2).toInt();
  const int minutes = match.captured(3).toInt();
  const int seconds = match.captured(4).isEmpty() ? 0 : match.captured(4).toInt();
  // The limit is compared in whole arcseconds, free of rounding: "90*00:00" passes, "90*00:01"
  // fails.
  if (minutes > 59 || seconds > 59 || degrees * 3600 + minutes * 60 + seconds > 90 * 3600) return std::nullopt;
  const double value = degrees + minutes / 60.0 + seconds / 3600.0;
  return match.captured(1) == QLatin1String("-") ? -value : value;
}

// Judges the shape alone, not the ranges, so Execute calls it after the value has been parsed.
bool IsLongTarget(const QByteArray& text) {
  // The seconds of either form follow the second separator.
  return Match(R"(^\d{1,2}:\d{2}:\d{2}$)", text).hasMatch() ||
         Match("^[+-]?\\d{1,2}[*\\x{00DF}]\\d{2}[:']\\d{2}$", text).hasMatch();
}

// Takes the run of letters after an optional colon: ":Sr05:34.5#" gives "Sr". Text without a
// leading letter gives an empty name.
QByteArray CommandName(const QByteArray& command) {
  qsizetype start = command.startsWith(':') ? 1 : 0;
  qsizetype end = start;
  while (end < command.size() && std::isalpha(static_cast<unsigned char>(command[end]))) ++end;
  return command.mid(start, end - start);
}

void MountModel::SetPosition(double rightAscension, double declination) {
  rightAscension_ = Wrap(rightAscension, 24.0);
  declination_ = std::clamp(declination, -90.0, 90.0);
}

void MountModel::SetTarget(double rightAscension, double declination) {
  targetRightAscension_ = Wrap(rightAscension, 24.0);
  targetDeclination_ = std::clamp(declination, -90.0, 90.0);
}

void MountModel::SetSite(double latitude, double westLongitude) {
  latitude_ = std::clamp(latitude, -90.0, 90.0);
  westLongitude_ = westLongitude;
}

void MountModel::SetSiderealTime(double hours) { siderealTime_ = Wrap(hours, 24.0); }

double MountModel::Altitude() const { return AltitudeOf(latitude_, siderealTime_, rightAscension_, declination_); }

// Builds the east and north components of the direction and lets atan2 pick the quadrant, measured
// from north through east. A target on the equator six hours past the meridian has east = -1 and
// north near 0, so atan2 gives about -90 and Wrap makes it 270.
double MountModel::Azimuth() const {
  const double ha = HourAngleDegrees(siderealTime_, rightAscension_) * kRadians;
  const double lat = latitude_ * kRadians;
  const double dec = declination_ * kRadians;
  const double east = -std::cos(dec) * std::sin(ha);
  const double north = std::sin(dec) * std::cos(lat) - std::cos(dec) * std::sin(lat) * std::cos(ha);
  return Wrap(std::atan2(east, north) / kRadians, 360.0);
}

bool MountModel::IsMoving() const {
  return IsSlewing() || std::any_of(std::begin(moving_), std::end(moving_), [](bool on) { return on; });
}

// Reads state without changing it. An unknown name returns an empty reply, whereas a known one
// with no text, such as "D" when not slewing, still answers "#".
Reply MountModel::Query(const QByteArray& name) const {
  QByteArray text;
  if (name == "GR") {
    text = FormatRightAscension(rightAscension_, dialect_.precision);
  } else if (name == "GD") {
    text = FormatSignedAngle(declination_, dialect_);
  } else if (name == "GA") {
    text = FormatSignedAngle(Altitude(), dialect_);
  } else if (name == "GZ") {
    text = FormatAzimuth(Azimuth(), dialect_);
  } else if (name == "GS") {
    text = FormatSiderealTime(siderealTime_);
  } else if (name == "Gc") {
    text = "24";
  } else if (name == "GM" || name == "GN" || name == "GO" || name == "GP") {
    static constexpr char kSiteLetters[] = "MNOP";
    // The letter's place in "MNOP" is the array index, "GM" 0 to "GP" 3; the condition above
    // ensures that strchr finds it.
    text = siteNames_[std::strchr(kSiteLetters, name[1]) - kSiteLetters];
  } else if (name == "GT") {
    // Returned as it stands, bypassing the '#' appended at the end.
    return {kTrackingRateReply, {}};
  } else if (name == "Gt") {
    text = SiteAngle(latitude_, dialect_, 2);
  } else if (name == "Gg") {
    text = SiteAngle(westLongitude_, dialect_, 3);
  } else if (name == "GG") {
    // Rounded to tenths of an hour, and the decimal is written when it is not zero: 5.5 gives
    // "+05.5", 5 gives "+05".
    const long long tenths = std::llround(std::fabs(utcOffset_) * 10);
    text = QByteArray(1, utcOffset_ < 0 && tenths > 0 ? '-' : '+') + Digits(tenths / 10);
    if (tenths % 10 != 0) text += '.' + Digits(tenths % 10, 1);
  } else if (name == "GL") {
    text = LocalTime().time().toString(QStringLiteral("HH:mm:ss")).toLatin1();
  } else if (name == "GC") {
    text = LocalTime().date().toString(QStringLiteral("MM/dd/yy")).toLatin1();
  } else if (name == "D") {
    text = SlewBars();
  } else {
    return {};
  }
  return {text + '#', {}};
}

// With an offset of +5, 12:00 universal time reads as 07:00 local time.
QDateTime MountModel::LocalTime() const {
  // Local time is universal time less the offset.
  return UniversalTime().addMSecs(-std::llround(utcOffset_ * 3600000.0));
}

void MountModel::SetLocalTime(const QDateTime& local) {
  // Adds the gap between the wanted and the current local time to the shift, so repeated settings
  // build on one another. The wanted date and time are labelled UTC to keep the host's time zone
  // and daylight saving out of the difference.
  clockShiftMs_ += LocalTime().msecsTo(QDateTime(local.date(), local.time(), Qt::UTC));
}

void MountModel::SetSiteName(int index, const QByteArray& name) {
  // An index outside 0 to 3 is ignored, which protects the array.
  if (index >= 0 && index < 4) siteNames_[index] = name;
}

double MountModel::HourAngleLeftDegrees() const {
  // Signed distance to the target the shorter way round, from -180 up to but not including 180.
  // From 23 h to 1 h: 1 - 23 + 12 = -10 wraps to 14, less 12 is 2 h, or +30 degrees.
  return (Wrap(targetRightAscension_ - rightAscension_ + 12.0, 24.0) - 12.0) * 15.0;
}

QByteArray MountModel::SlewBars() const {
  if (!slewing_) return {};
  // The axis with the larger distance left decides the length of the bar, which has at least one
  // mark for as long as the slew lasts.
  const double left = std::max(std::fabs(HourAngleLeftDegrees()), std::fabs(targetDeclination_ - declination_));
  const int bars = std::clamp(static_cast<int>(std::ceil(left / kDegreesPerSlewBar)), 1, 18);
  return QByteArray(bars, kSlewBar);
}

// The set commands of the site and the clock; each answers "1" or "0".
Reply MountModel::Set(const QByteArray& name, const QByteArray& argument) {
  if (name == "St" || name == "Sg") {
    const std::optional<double> value = ParseSiteAngle(argument, name == "St" ? 90 : 360);
    if (!value) return {kRefused, {}};
    if (name == "St") {
      latitude_ = *value;
    } else {
      // Folds the upper half circle to negative values: 285 is stored as -75 and reported with a
      // minus sign.
      westLongitude_ = *value > 180 ? *value - 360 : *value;
    }
    return {kAccepted, {}};
  }
  if (name == "SG") {
    const QRegularExpressionMatch match = Match(R"(^ ?([+-]?\d{1,2}(?:\.\d)?)$)", argument);
    // 99 stands for unreadable text and fails the range test below, so both kinds of bad input
    // share one refusal.
    const double offset = match.hasMatch() ? match.captured(1).toDouble() : 99;
    if (std::fabs(offset) > 24) return {kRefused, {}};
    // Local time is derived from this offset, so setting it after the clock moves the local time
    // that is reported.
    utcOffset_ = offset;
    return {kAccepted, {}};
  }
  // ":SL": the local time of day.
  const QRegularExpressionMatch match = Match(R"(^ ?(\d{2}):(\d{2}):(\d{2})$)", argument);
  const QTime time = match.hasMatch() ? QTime(match.captured(1).toInt(), match.captured(2).toInt(),
                                              match.captured(3).toInt())
                                      : QTime();
  // A default QTime is invalid, so this catches text that did not match as well as times such as
  // 25:00:00.
  if (!time.isValid()) return {kRefused, {}};
  SetLocalTime(QDateTime(LocalTime().date(), time, Qt::UTC));
  return {kAccepted, {}};
}

// A configured answer overrides the horizon test, which is made for the target and not for the
// current position. A refusal leaves a slew already under way untouched.
Reply MountModel::Slew() {
  SlewAnswer answer = slewAnswer_;
  if (answer == SlewAnswer::Automatic) {
    const double altitude = AltitudeOf(latitude_, siderealTime_, targetRightAscension_, targetDeclination_);
    answer = altitude < 0 ? SlewAnswer::BelowHorizon : SlewAnswer::Accept;
  }
  switch (answer) {
    case SlewAnswer::BelowHorizon:
      return {kBelowHorizonReply, {}};
    case SlewAnswer::AboveLimit:
      return {kAboveLimitReply, {}};
    default:
      slewing_ = true;
      slewStepsLeft_ = slewSteps_;
      // "0" means accepted here, the opposite of its meaning in the set commands, so kRefused must
      // not be confused with it.
      return {"0", {}};
  }
}

void MountModel::StopAll() {
  std::fill(std::begin(moving_), std::end(moving_), false);
  slewing_ = false;
  slewStepsLeft_ = 0;
}

Reply MountModel::Execute(const QByteArray& command) {
  // Tested before the framing is stripped, because this request is a single bare byte.
  if (command == QByteArray(1, kAck)) {
    // The enumerator's value is the index, so the letters must stay in the order of the alignment
    // type.
    static constexpr char kLetters[] = {'P', 'A', 'L'};
    return {QByteArray(1, kLetters[static_cast<int>(alignment_)]), {}};
  }
  QByteArray body = command;
  if (body.startsWith(':')) body.remove(0, 1);
  if (body.endsWith('#')) body.chop(1);
  const QByteArray name = CommandName(body);
  const QByteArray argument = body.mid(name.size());

  static constexpr struct {
    const char* name;
    Direction direction;
  } kMotions[] = {{"n", Direction::North}, {"s", Direction::South}, {"e", Direction::East}, {"w", Direction::West}};
  static constexpr struct {
    const char* name;
    Rate rate;
  } kRates[] = {{"RS", Rate::Slew}, {"RM", Rate::Find}, {"RC", Rate::Centre}, {"RG", Rate::Guide}};

  if (name == "Sr" || name == "Sd") {
    const std::optional<double> value = name == "Sr" ? ParseRightAscension(argument) : ParseDeclination(argument);
    // A refused value leaves the earlier target in place.
    if (!value) return {kRefused, {}};
    // A strict mount takes only the form of its precision.
    if (strictForms_ && IsLongTarget(argument) != (dialect_.precision == Precision::Long)) return {kRefused, {}};
    if (name == "Sr") {
      // Storing a target starts no motion, but Tick reads the target afresh, so a change during a
      // slew redirects it.
      targetRightAscension_ = *value;
    } else {
      targetDeclination_ = *value;
    }
    return {kAccepted, {}};
  }
  if (name == "St" || name == "Sg" || name == "SG" || name == "SL") return Set(name, argument);
  if (name == "SC") {
    const QRegularExpressionMatch match = Match(R"(^ ?(\d{2})/(\d{2})/(\d{2})$)", argument);
    const int year = match.hasMatch() ? match.captured(3).toInt() : 0;
    // Two-digit years below 70 fall in the 2000s and the others in the 1900s: 24 is 2024, 85 is
    // 1985. Text that does not match yields an invalid date, refused together with impossible ones
    // such as 02/30.
    const QDate date = match.hasMatch()
                           ? QDate(year < 70 ? 2000 + year : 1900 + year, match.captured(1).toInt(),
                                   match.captured(2).toInt())
                           : QDate();
    if (!date.isValid()) return {kRefused, {}};
    date_ = date;
    // Keeps the time of day and moves the date alone.
    SetLocalTime(QDateTime(date, LocalTime().time(), Qt::UTC));
    return {kDateFirstReply, kDateSecondReply};
  }
  // The other commands take no argument: with one they are unknown.
  if (!argument.isEmpty()) return {};
  if (name.startsWith('G') || name == "D") return Query(name);
  if (name == "MS") return Slew();
  // Sync declares the mount to be at the target. The slew is ended first, or later ticks would go
  // on working through it.
  if (name == "CM") {
    slewing_ = false;
    slewStepsLeft_ = 0;
    SetPosition(targetRightAscension_, targetDeclination_);
    return {syncReply_, {}};
  }
  if (name == "Q") {
    StopAll();
    return {};
  }
  for (const auto& motion : kMotions) {
    // Case matters: "Ms" moves south, while "MS" was handled above as a slew. "M" plus a direction
    // starts that motion and "Q" plus a direction stops it, leaving the others running.
    if (name.size() == 2 && name.mid(1) == motion.name && (name[0] == 'M' || name[0] == 'Q')) {
      moving_[static_cast<int>(motion.direction)] = name[0] == 'M';
      return {};
    }
  }
  for (const auto& rate : kRates) {
    if (name == rate.name) {
      // Applies to the direction motions; a slew to a target does not depend on it.
      rate_ = rate.rate;
      return {};
    }
  }
  if (name == "U") {
    // Toggles the form of later replies and, on a strict mount, also the form of target it
    // accepts.
    dialect_.precision = dialect_.precision == Precision::Short ? Precision::Long : Precision::Short;
    return {};
  }
  return {};
}

void MountModel::Tick(double seconds) {
  const double step = rates_.degreesPerSecond[static_cast<int>(rate_)] * seconds;
  // Direction motions run even during a slew. Opposite directions cancel out unless declination
  // meets its limit of 90 degrees.
  if (IsMoving(Direction::North)) declination_ = std::min(90.0, declination_ + step);
  if (IsMoving(Direction::South)) declination_ = std::max(-90.0, declination_ - step);
  // The step is in degrees and right ascension in hours, hence the division by 15.
  if (IsMoving(Direction::East)) rightAscension_ = Wrap(rightAscension_ + step / 15.0, 24.0);
  if (IsMoving(Direction::West)) rightAscension_ = Wrap(rightAscension_ - step / 15.0, 24.0);
  if (!slewing_) return;
  // With a step count the slew takes that many ticks, whatever time each one covers.
  if (slewStepsLeft_ > 0) {
    // The shorter way round in right ascension.
    const double raLeft = HourAngleLeftDegrees() / 15.0;
    // Dividing what is left by the steps left gives equal strides: 12 degrees in 3 steps goes 12 /
    // 3, 8 / 2, 4 / 1, which is 4 each time.
    rightAscension_ = Wrap(rightAscension_ + raLeft / slewStepsLeft_, 24.0);
    declination_ += (targetDeclination_ - declination_) / slewStepsLeft_;
    if (--slewStepsLeft_ == 0) {
      // Lands exactly on the target, removing the rounding error gathered over the steps.
      SetPosition(targetRightAscension_, targetDeclination_);
      slewing_ = false;
    }
    return;
  }
  // Each axis at the slew rate, the shorter way round in right ascension.
  const double reach = rates_.degreesPerSecond[static_cast<int>(Rate::Slew)] * seconds;
  const double raLeft = HourAngleLeftDegrees();
  const double decLeft = targetDeclination_ - declination_;
  // (Within a hair of the reach counts as there, so that sums of steps
  // do not leave a sliver for one more tick.)
  constexpr double kHair = 1e-9;
  // Both axes must be within reach before the slew ends; an axis that arrives early waits for the
  // other.
  if (std::fabs(raLeft) <= reach + kHair && std::fabs(decLeft) <= reach + kHair) {
    SetPosition(targetRightAscension_, targetDeclination_);
    slewing_ = false;
    return;
  }
  // The clamp limits each axis separately and keeps the direction of travel: with 10 degrees left
  // and a reach of 4, the axis moves 4; with -3 left it moves -3.
  rightAscension_ = Wrap(rightAscension_ + std::clamp(raLeft, -reach, reach) / 15.0, 24.0);
  declination_ += std::clamp(decLeft, -reach, reach);
}

}  // namespace mountsim
