#include "telescope/lx200_protocol.h"

#include "core/number_text.h"
#include "platform/clock.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <string>

namespace telescope {
namespace {

enum Direction { kNorth = 0, kSouth = 1, kEast = 2, kWest = 3 };

// The pad button's direction, or -1 for the stop buttons and "Get object".
int PadDirection(int element) {
  switch (element) {
    case 0: case 10: return kNorth;
    case 1: case 6: return kWest;
    case 2: case 7: return kSouth;
    case 3: case 9: return kEast;
    default: return -1;
  }
}

bool IsStopButton(int element) { return element == 4 || element == 8; }

// A reply's numbers as read from its form: up to three digit groups (hours
// or degrees, minutes, and tenths or seconds), the sign, and which of the
// forms matched.
struct ReplyFields {
  int Sign = 1;
  int First = 0;
  int Second = 0;
  int Third = 0;
  bool Long = false;
};

bool IsDegreeSign(QChar c) { return c == u'*' || c == lx200::kDegreeSign; }
bool IsSecondsMark(QChar c) { return c == u'\'' || c == u':'; }

// Whether `tail` has the shape, letter by letter: digits of a group
// ('A' first group, 'B' second, 'C' third), 's' a sign, 'o' the degree sign,
// 'q' the mark before the seconds, any other letter itself.
bool MatchShape(QStringView tail, const char* shape, ReplyFields& fields) {
  ReplyFields read;
  qsizetype i = 0;
  for (const char* p = shape; *p != '\0'; ++p, ++i) {
    if (i >= tail.size()) return false;
    const QChar c = tail[i];
    switch (*p) {
      case 'A': case 'B': case 'C': {
        if (c < u'0' || c > u'9') return false;
        int& group = *p == 'A' ? read.First : (*p == 'B' ? read.Second : read.Third);
        group = group * 10 + (c.unicode() - u'0');
        break;
      }
      case 's':
        if (c != u'+' && c != u'-') return false;
        read.Sign = c == u'-' ? -1 : 1;
        break;
      case 'o':
        if (!IsDegreeSign(c)) return false;
        break;
      case 'q':
        if (!IsSecondsMark(c)) return false;
        break;
      default:
        if (c != QLatin1Char(*p)) return false;
    }
  }
  if (i != tail.size()) return false;
  fields = read;
  return true;
}

// Matches the end of `piece` (a reply without its "#") against the long
// shape, then the short one.
bool MatchEnd(QStringView piece, const char* longShape, const char* shortShape, ReplyFields& fields) {
  for (const char* shape : {longShape, shortShape}) {
    if (shape == nullptr) continue;
    const auto length = static_cast<qsizetype>(std::char_traits<char>::length(shape));
    if (piece.size() < length) continue;
    if (MatchShape(piece.right(length), shape, fields)) {
      fields.Long = shape == longShape && longShape != shortShape;
      return true;
    }
  }
  return false;
}

QString TwoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }
QString ThreeDigits(int value) { return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0')); }

constexpr int kTenthsPerDay = 24 * 600;
constexpr int kMinutesPerTurn = 360 * 60;

// Right ascension in tenths of a minute: "HH MM.T".
QString RaText(int tenths) {
  tenths %= kTenthsPerDay;
  return TwoDigits(tenths / 600) + QLatin1Char(' ') + TwoDigits(tenths / 10 % 60) + QLatin1Char('.') +
         QString::number(tenths % 10);
}

// A signed angle in whole minutes: "sDD MM" (a zero shows "+").
QString SignedAngleText(int sign, int minutes) {
  const QChar signChar = sign < 0 && minutes != 0 ? QLatin1Char('-') : QLatin1Char('+');
  return signChar + TwoDigits(minutes / 60) + QLatin1Char(' ') + TwoDigits(minutes % 60);
}

std::optional<QString> ReadRightAscension(QStringView piece, CoordinatePrecision* form) {
  ReplyFields f;
  if (!MatchEnd(piece, "AA:BB:CC", "AA:BB.C", f)) return std::nullopt;
  if (f.First >= 24 || f.Second >= 60 || (f.Long && f.Third >= 60)) return std::nullopt;
  if (form != nullptr) *form = f.Long ? CoordinatePrecision::Long : CoordinatePrecision::Short;
  // Seconds to tenths of a minute, a half (3 s) rounding up.
  const int tenths = f.First * 600 + f.Second * 10 + (f.Long ? (f.Third + 3) / 6 : f.Third);
  return RaText(tenths);
}

// An angle reply "..DD*MM" or "..DD*MM'SS" in whole minutes, rounded, and
// its sign; nothing when its minutes or seconds reach 60 or it lies beyond
// `maxDegrees`.
std::optional<int> AngleMinutes(QStringView piece, const char* longShape, const char* shortShape, int maxDegrees,
                                int& sign) {
  ReplyFields f;
  if (!MatchEnd(piece, longShape, shortShape, f)) return std::nullopt;
  if (f.Second >= 60 || f.Third >= 60) return std::nullopt;
  const int seconds = (f.First * 60 + f.Second) * 60 + f.Third;
  if (seconds > maxDegrees * 3600) return std::nullopt;
  sign = f.Sign;
  return (seconds + 30) / 60;
}

std::optional<QString> ReadSignedAngle(QStringView piece) {
  int sign = 1;
  const std::optional<int> minutes = AngleMinutes(piece, "sAAoBBqCC", "sAAoBB", 90, sign);
  if (!minutes) return std::nullopt;
  return SignedAngleText(sign, *minutes);
}

std::optional<QString> ReadAzimuth(QStringView piece) {
  int sign = 1;
  // 360*00 is north, as 000*00 is.
  const std::optional<int> read = AngleMinutes(piece, "AAAoBBqCC", "AAAoBB", 360, sign);
  if (!read) return std::nullopt;
  const int minutes = *read % kMinutesPerTurn;
  return ThreeDigits(minutes / 60) + QLatin1Char(' ') + TwoDigits(minutes % 60);
}

std::optional<QString> ReadSiderealTime(QStringView piece) {
  ReplyFields f;
  if (!MatchEnd(piece, "AA:BB:CC", "AA:BB:CC", f)) return std::nullopt;
  if (f.First >= 24 || f.Second >= 60 || f.Third >= 60) return std::nullopt;
  return TwoDigits(f.First) + QLatin1Char(':') + TwoDigits(f.Second) + QLatin1Char(':') + TwoDigits(f.Third);
}

std::optional<QString> ReadPiece(PositionQuery query, QStringView piece, CoordinatePrecision* form) {
  switch (query) {
    case PositionQuery::RightAscension: return ReadRightAscension(piece, form);
    case PositionQuery::Declination:
    case PositionQuery::Altitude: return ReadSignedAngle(piece);
    case PositionQuery::Azimuth: return ReadAzimuth(piece);
    case PositionQuery::SiderealTime: return ReadSiderealTime(piece);
  }
  return std::nullopt;
}

// A target text split at its first blank (after trimming) into a whole
// number (an optional sign when `signedWhole`) and minutes (digits with at
// most one decimal point or comma); nothing when it does not split so.
struct TargetParts {
  bool Negative = false;
  double Whole = 0;
  double Minutes = 0;
};

std::optional<TargetParts> SplitTarget(const QString& text, bool signedWhole) {
  static const QRegularExpression kSigned(QStringLiteral("^([+-]?)(\\d{1,3}) +(\\d+(?:[.,]\\d*)?|[.,]\\d+)$"));
  static const QRegularExpression kUnsigned(QStringLiteral("^()(\\d{1,2}) +(\\d+(?:[.,]\\d*)?|[.,]\\d+)$"));
  const QRegularExpressionMatch match = (signedWhole ? kSigned : kUnsigned).match(text.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  TargetParts parts;
  parts.Negative = match.capturedView(1) == u"-";
  parts.Whole = match.capturedView(2).toDouble();
  QString minutes = match.captured(3);
  minutes.replace(QLatin1Char(','), QLatin1Char('.'));
  if (minutes.startsWith(QLatin1Char('.'))) minutes.prepend(QLatin1Char('0'));
  parts.Minutes = minutes.toDouble();
  if (parts.Minutes >= 60) return std::nullopt;
  return parts;
}

// A non-negative value rounded to a whole number, a half away from zero (a
// value within a hair of a half counts as the half: 34.45 minutes are 344.5
// tenths).
long long RoundHalfUp(double value) { return static_cast<long long>(std::floor(value + 0.5 + 1e-9)); }

}  // namespace

QStringList PadPressCommands(int element) {
  if (IsStopButton(element)) {
    return {lx200::kStopAll, lx200::kStop[kNorth], lx200::kStop[kWest], lx200::kStop[kSouth], lx200::kStop[kEast]};
  }
  const int direction = PadDirection(element);
  if (direction < 0) return {};
  return {lx200::kMove[static_cast<std::size_t>(direction)]};
}

QString PadReleaseCommand(int element) {
  const int direction = PadDirection(element);
  return direction < 0 ? QString() : lx200::kStop[static_cast<std::size_t>(direction)];
}

const QString& QueryCommand(PositionQuery query) {
  switch (query) {
    case PositionQuery::RightAscension: return lx200::kGetRightAscension;
    case PositionQuery::Declination: return lx200::kGetDeclination;
    case PositionQuery::Azimuth: return lx200::kGetAzimuth;
    case PositionQuery::Altitude: return lx200::kGetAltitude;
    case PositionQuery::SiderealTime: break;
  }
  return lx200::kGetSiderealTime;
}

int16_t QueryReplyLength(PositionQuery query) {
  switch (query) {
    case PositionQuery::RightAscension: return 7;
    case PositionQuery::SiderealTime: return 8;
    default: return 6;
  }
}

std::optional<QString> ReadPositionReply(PositionQuery query, QStringView collected, CoordinatePrecision* form) {
  qsizetype start = 0;
  for (qsizetype end = collected.indexOf(u'#'); end >= 0; end = collected.indexOf(u'#', start)) {
    if (std::optional<QString> shown = ReadPiece(query, collected.mid(start, end - start), form)) return shown;
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<QString> BuildTargetRaCommand(const QString& raText, CoordinatePrecision precision) {
  const std::optional<TargetParts> parts = SplitTarget(raText, false);
  if (!parts || parts->Whole >= 24) return std::nullopt;
  const auto whole = static_cast<long long>(parts->Whole);
  if (precision == CoordinatePrecision::Long) {
    // Seconds, carried into the hours and wrapped at 24 h.
    const auto s = static_cast<int>((whole * 3600 + RoundHalfUp(parts->Minutes * 60)) % (kTenthsPerDay * 6));
    return QStringLiteral(":Sr") + TwoDigits(s / 3600) + QLatin1Char(':') + TwoDigits(s / 60 % 60) +
           QLatin1Char(':') + TwoDigits(s % 60) + QLatin1Char('#');
  }
  // Tenths of a minute, carried into the hours and wrapped at 24 h.
  const auto t = static_cast<int>((whole * 600 + RoundHalfUp(parts->Minutes * 10)) % kTenthsPerDay);
  return QStringLiteral(":Sr") + TwoDigits(t / 600) + QLatin1Char(':') + TwoDigits(t / 10 % 60) + QLatin1Char('.') +
         QString::number(t % 10) + QLatin1Char('#');
}

std::optional<QString> BuildTargetDecCommand(const QString& decText, CoordinatePrecision precision) {
  const std::optional<TargetParts> parts = SplitTarget(decText, true);
  if (!parts) return std::nullopt;
  const auto whole = static_cast<long long>(parts->Whole);
  const long long minutes = whole * 60 + RoundHalfUp(parts->Minutes);
  if (minutes > 90 * 60) return std::nullopt;
  const QString head = QStringLiteral(":Sd") + QLatin1Char(parts->Negative ? '-' : '+');
  if (precision == CoordinatePrecision::Long) {
    const auto s = static_cast<int>(std::min<long long>(whole * 3600 + RoundHalfUp(parts->Minutes * 60), 90 * 3600));
    return head + TwoDigits(s / 3600) + QChar(lx200::kDegreeSign) + TwoDigits(s / 60 % 60) + QLatin1Char(':') +
           TwoDigits(s % 60) + QLatin1Char('#');
  }
  const int m = static_cast<int>(minutes);
  return head + TwoDigits(m / 60) + QChar(lx200::kDegreeSign) + TwoDigits(m % 60) + QLatin1Char('#');
}

namespace {

bool Ignorable(QChar c) { return c == u'\r' || c == u'\n' || c == u' ' || c == QChar(0); }

// `text` from its first character that is not a line end, blank or NUL.
QStringView SkipIgnorable(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && Ignorable(text[i])) ++i;
  return text.mid(i);
}

}  // namespace

TargetAnswer ReadTargetAnswer(QStringView collected, QString* text) {
  const QStringView answer = SkipIgnorable(collected.mid(collected.lastIndexOf(u'#') + 1));
  if (answer.isEmpty()) return TargetAnswer::Pending;
  if (text != nullptr) *text = answer.left(1).toString();
  if (answer[0] == u'1') return TargetAnswer::Accepted;
  if (answer[0] == u'0') return TargetAnswer::Refused;
  return TargetAnswer::Unexpected;
}

SlewAnswerRead ReadSlewAnswer(QStringView collected, bool waitEnded) {
  SlewAnswerRead read;
  const QStringView answer = SkipIgnorable(collected);
  if (answer.isEmpty()) return read;
  if (answer[0] == u'0') {
    read.Status = SlewAnswerRead::State::Started;
    return read;
  }
  const qsizetype end = answer.indexOf(u'#');
  if (answer[0] == u'1' || answer[0] == u'2') {
    if (end < 0 && !waitEnded) return read;  // the reason is still coming
    read.Status = SlewAnswerRead::State::Refused;
    read.Reason = (end < 0 ? answer.mid(1) : answer.mid(1, end - 1)).trimmed().toString();
    return read;
  }
  read.Status = SlewAnswerRead::State::Unexpected;
  read.Reason = (end < 0 ? answer : answer.left(end)).trimmed().toString();
  return read;
}

SlewCommands BuildSlewCommands(const QString& raText, const QString& decText, CoordinatePrecision precision) {
  SlewCommands slew;
  const std::optional<QString> ra = BuildTargetRaCommand(raText, precision);
  if (!ra) {
    slew.Check = TargetCheck::RightAscensionInvalid;
    return slew;
  }
  const std::optional<QString> dec = BuildTargetDecCommand(decText, precision);
  if (!dec) {
    slew.Check = TargetCheck::DeclinationInvalid;
    return slew;
  }
  slew.Commands = {*ra, *dec, lx200::kSlewToTarget};
  return slew;
}

qint64 ReplyWait::TimeLimitMs(float replyDelaySeconds) {
  return std::llround((static_cast<double>(replyDelaySeconds) + 1.5) * 1000.0);
}

bool ReplyWait::TimedOut(qint64 startedMs, float replyDelaySeconds) {
  return platform::clock().MonotonicMs() - startedMs >= TimeLimitMs(replyDelaySeconds);
}

void ReplyWait::Start(PositionQuery query, float replyDelaySeconds) {
  query_ = query;
  startedMs_ = platform::clock().MonotonicMs();
  limitMs_ = TimeLimitMs(replyDelaySeconds);
  waiting_ = true;
}

ReplyWait::Result ReplyWait::Check(QStringView collected) {
  Result result;
  if (!waiting_) return result;
  // The quickest test first: a reply is at least its short form and a "#".
  if (collected.size() > QueryReplyLength(query_)) {
    if (std::optional<QString> shown = ReadPositionReply(query_, collected, &result.Form)) {
      waiting_ = false;
      result.Status = State::Answered;
      result.Shown = *shown;
      return result;
    }
  }
  if (platform::clock().MonotonicMs() - startedMs_ >= limitMs_) {
    waiting_ = false;
    result.Status = State::NoReply;
    return result;
  }
  result.Status = State::Waiting;
  return result;
}

}  // namespace telescope
