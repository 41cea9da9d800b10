#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace core {

namespace {

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;

// A finite value taken to a number of significant decimal digits:
// value = (negative ? -1 : 1) * d.ddd... * 10^Exponent.
struct DecimalDigits {
  bool Negative = false;
  bool Zero = true;
  std::string Digits;
  int Exponent = 0;
};

template <typename T>
DecimalDigits Decompose(T value, int significant) {
  DecimalDigits result;
  if (value == 0) {
    return result;  // also -0
  }
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                     significant - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  std::size_t i = 0;
  if (text[0] == '-') {
    result.Negative = true;
    i = 1;
  }
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] != '.') {
      result.Digits += text[i];
    }
  }
  // The exponent after 'e' has a sign, which from_chars accepts only as '-'.
  std::size_t expStart = i + 1;
  bool negativeExponent = false;
  if (expStart < text.size() && (text[expStart] == '+' || text[expStart] == '-')) {
    negativeExponent = text[expStart] == '-';
    ++expStart;
  }
  int exponent = 0;
  std::from_chars(text.data() + expStart, text.data() + text.size(), exponent);
  result.Exponent = negativeExponent ? -exponent : exponent;
  result.Zero = false;
  return result;
}

QString NonFiniteText(double value) {
  if (std::isnan(value)) {
    return QStringLiteral("NaN");
  }
  return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
}

enum class ZeroBeforePoint { Written, Left };
enum class Exponent { Allowed, Never };

// The shortest text of the digits: trailing zeros of the fraction dropped, an
// exponent for values below 1E-04 or with more whole digits than significant
// digits (when allowed).
std::string ShortestText(const DecimalDigits& d, int significant, ZeroBeforePoint zero, Exponent exponent) {
  if (d.Zero) {
    return "0";
  }
  std::string digits = d.Digits;
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }
  std::string body;
  if (exponent == Exponent::Allowed && (d.Exponent < -4 || d.Exponent >= significant)) {
    body = digits.substr(0, 1);
    if (digits.size() > 1) {
      body += '.';
      body += digits.substr(1);
    }
    body += 'E';
    body += d.Exponent < 0 ? '-' : '+';
    const std::string magnitude = std::to_string(std::abs(d.Exponent));
    if (magnitude.size() < 2) {
      body += '0';
    }
    body += magnitude;
  } else if (d.Exponent >= 0) {
    const std::size_t wholeCount = static_cast<std::size_t>(d.Exponent) + 1;
    if (digits.size() <= wholeCount) {
      body = digits + std::string(wholeCount - digits.size(), '0');
    } else {
      body = digits.substr(0, wholeCount) + '.' + digits.substr(wholeCount);
    }
  } else {
    body = zero == ZeroBeforePoint::Written ? "0." : ".";
    body += std::string(static_cast<std::size_t>(-d.Exponent - 1), '0');
    body += digits;
  }
  return d.Negative ? '-' + body : body;
}

template <typename T>
QString NumberText(T value, int significant, ZeroBeforePoint zero, Exponent exponent) {
  if (!std::isfinite(value)) {
    return NonFiniteText(value);
  }
  return QString::fromStdString(ShortestText(Decompose(value, significant), significant, zero, exponent));
}

template <typename T>
QString Classic(T value, int significant) {
  const QString plain = NumberText(value, significant, ZeroBeforePoint::Left, Exponent::Allowed);
  return plain.startsWith(u'-') ? plain : QLatin1Char(' ') + plain;
}

// ---- Format pictures ----

enum class TokenKind { Zero, Hash, Point, Comma, Literal };

struct Token {
  TokenKind Kind;
  QString Text;  // for literals
};

// Splits a picture into its sections at the semicolons that are not quoted or
// escaped.
std::vector<QStringView> SplitSections(QStringView pattern) {
  std::vector<QStringView> sections;
  qsizetype start = 0;
  bool quoted = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (quoted) {
      quoted = c != u'"';
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u'\\') {
      ++i;
    } else if (c == u';') {
      sections.push_back(pattern.mid(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(pattern.mid(start));
  return sections;
}

std::vector<Token> Tokenize(QStringView section) {
  std::vector<Token> tokens;
  bool seenPoint = false;
  for (qsizetype i = 0; i < section.size(); ++i) {
    const QChar c = section[i];
    if (c == u'0') {
      tokens.push_back({TokenKind::Zero, {}});
    } else if (c == u'#') {
      tokens.push_back({TokenKind::Hash, {}});
    } else if (c == u'.' && !seenPoint) {
      seenPoint = true;
      tokens.push_back({TokenKind::Point, {}});
    } else if (c == u',' && !seenPoint) {
      tokens.push_back({TokenKind::Comma, {}});
    } else if (c == u'\\') {
      if (i + 1 < section.size()) {
        tokens.push_back({TokenKind::Literal, QString(section[++i])});
      }
    } else if (c == u'"') {
      const qsizetype end = section.indexOf(u'"', i + 1);
      const qsizetype stop = end < 0 ? section.size() : end;
      tokens.push_back({TokenKind::Literal, section.mid(i + 1, stop - i - 1).toString()});
      i = stop;
    } else {
      tokens.push_back({TokenKind::Literal, QString(c)});
    }
  }
  return tokens;
}

// The whole digits (no leading zeros, empty for 0) and exactly `decimals`
// fraction digits of the magnitude of d, rounded a half away from zero.
struct FixedDigits {
  std::string Whole;
  std::string Fraction;
};

FixedDigits RoundToDecimals(const DecimalDigits& d, int decimals) {
  FixedDigits fixed;
  if (!d.Zero) {
    if (d.Exponent >= 0) {
      const std::size_t wholeCount = static_cast<std::size_t>(d.Exponent) + 1;
      if (d.Digits.size() <= wholeCount) {
        fixed.Whole = d.Digits + std::string(wholeCount - d.Digits.size(), '0');
      } else {
        fixed.Whole = d.Digits.substr(0, wholeCount);
        fixed.Fraction = d.Digits.substr(wholeCount);
      }
    } else {
      fixed.Fraction = std::string(static_cast<std::size_t>(-d.Exponent - 1), '0') + d.Digits;
    }
  }
  const std::size_t kept = static_cast<std::size_t>(decimals);
  bool roundUp = false;
  if (fixed.Fraction.size() > kept) {
    roundUp = fixed.Fraction[kept] >= '5';
    fixed.Fraction.resize(kept);
  } else {
    fixed.Fraction.append(kept - fixed.Fraction.size(), '0');
  }
  if (roundUp) {
    bool carry = true;
    for (auto it = fixed.Fraction.rbegin(); carry && it != fixed.Fraction.rend(); ++it) {
      carry = *it == '9';
      *it = carry ? '0' : static_cast<char>(*it + 1);
    }
    for (auto it = fixed.Whole.rbegin(); carry && it != fixed.Whole.rend(); ++it) {
      carry = *it == '9';
      *it = carry ? '0' : static_cast<char>(*it + 1);
    }
    if (carry) {
      fixed.Whole.insert(fixed.Whole.begin(), '1');
    }
  }
  const std::size_t firstDigit = fixed.Whole.find_first_not_of('0');
  fixed.Whole.erase(0, firstDigit == std::string::npos ? fixed.Whole.size() : firstDigit);
  return fixed;
}

std::string GroupThousands(const std::string& whole) {
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) {
      grouped += ',';
    }
    grouped += whole[i];
  }
  return grouped;
}

// Writes the magnitude of d with one section of a picture.
QString RenderSection(const std::vector<Token>& tokens, const DecimalDigits& d) {
  int wholePlaces = 0;
  int decimalPlaces = 0;
  int firstWholeZero = -1;
  int lastDecimalZero = -1;
  bool grouping = false;
  bool afterPoint = false;
  for (const Token& token : tokens) {
    const bool digit = token.Kind == TokenKind::Zero || token.Kind == TokenKind::Hash;
    if (token.Kind == TokenKind::Point) {
      afterPoint = true;
    } else if (token.Kind == TokenKind::Comma) {
      grouping = grouping || wholePlaces > 0;
    } else if (digit && !afterPoint) {
      if (token.Kind == TokenKind::Zero && firstWholeZero < 0) {
        firstWholeZero = wholePlaces;
      }
      ++wholePlaces;
    } else if (digit) {
      if (token.Kind == TokenKind::Zero) {
        lastDecimalZero = decimalPlaces;
      }
      ++decimalPlaces;
    }
  }

  const FixedDigits fixed = RoundToDecimals(d, decimalPlaces);
  std::string whole = fixed.Whole;
  const std::size_t minimumWhole = firstWholeZero < 0 ? 0 : static_cast<std::size_t>(wholePlaces - firstWholeZero);
  if (whole.size() < minimumWhole) {
    whole.insert(0, minimumWhole - whole.size(), '0');
  }
  if (grouping) {
    whole = GroupThousands(whole);
  }
  // Decimal places beyond the last "0" show only up to the last non-zero digit.
  int shownDecimals = lastDecimalZero + 1;
  for (int j = decimalPlaces - 1; j >= shownDecimals; --j) {
    if (fixed.Fraction[static_cast<std::size_t>(j)] != '0') {
      shownDecimals = j + 1;
      break;
    }
  }

  QString out;
  int wholeSeen = 0;
  int decimalSeen = 0;
  afterPoint = false;
  const int wholeSize = static_cast<int>(whole.size());
  for (const Token& token : tokens) {
    switch (token.Kind) {
      case TokenKind::Literal:
        out += token.Text;
        break;
      case TokenKind::Comma:
        break;
      case TokenKind::Point:
        if (wholePlaces == 0) {
          out += QString::fromStdString(whole);  // no whole positions: the digits go before the point
        }
        out += u'.';
        afterPoint = true;
        break;
      case TokenKind::Zero:
      case TokenKind::Hash:
        if (afterPoint) {
          if (decimalSeen < shownDecimals) {
            out += QLatin1Char(fixed.Fraction[static_cast<std::size_t>(decimalSeen)]);
          }
          ++decimalSeen;
        } else if (grouping) {
          if (wholeSeen == 0) {
            out += QString::fromStdString(whole);
          }
          ++wholeSeen;
        } else {
          // Digits fill the positions from the right; the first position also
          // takes every digit that has no position of its own.
          const int last = wholeSize - wholePlaces + wholeSeen;
          const int first = wholeSeen == 0 ? 0 : last;
          if (last >= 0) {
            out += QString::fromStdString(whole.substr(static_cast<std::size_t>(first),
                                                       static_cast<std::size_t>(last - first + 1)));
          }
          ++wholeSeen;
        }
        break;
    }
  }
  return out;
}

template <typename T>
QString FormatWithDigits(T value, QStringView pattern, int significant) {
  if (!std::isfinite(value)) {
    return NonFiniteText(value);
  }
  if (pattern.isEmpty()) {
    return NumberText(value, significant, ZeroBeforePoint::Written, Exponent::Allowed);
  }
  const DecimalDigits d = Decompose(value, significant);
  const std::vector<QStringView> sections = SplitSections(pattern);
  const bool negative = d.Negative && !d.Zero;
  QStringView section = sections[0];
  bool minusSign = negative;
  if (d.Zero && sections.size() >= 3 && !sections[2].isEmpty()) {
    section = sections[2];
  } else if (negative && sections.size() >= 2 && !sections[1].isEmpty()) {
    section = sections[1];
    minusSign = false;
  }
  const QString body = RenderSection(Tokenize(section), d);
  return minusSign ? QLatin1Char('-') + body : body;
}

bool IsSkippedBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// The characters of a text as the lenient reader sees them: blanks, tabs and
// line feeds left out, and the comma at position `pointAt` (if any) read as a
// point. Units are UTF-16 code units, or bytes of a single-byte code page
// (only ASCII characters matter to the reader, and no byte above 0x7F is one).
template <class Unit>
class NumberCursor {
 public:
  NumberCursor(const Unit* text, qsizetype size, qsizetype pointAt) : text_(text), size_(size), pointAt_(pointAt) {
    Skip();
  }
  bool AtEnd() const { return at_ >= size_; }
  char16_t Peek() const {
    if (AtEnd()) return 0;
    return at_ == pointAt_ ? u'.' : static_cast<char16_t>(text_[at_]);
  }
  void Next() {
    ++at_;
    Skip();
  }

 private:
  void Skip() {
    while (at_ < size_ && IsSkippedBlank(static_cast<char16_t>(text_[at_]))) ++at_;
  }
  const Unit* text_;
  qsizetype size_;
  qsizetype pointAt_;
  qsizetype at_ = 0;
};

// Reads "&H..." or "&O..." digits; the value is a 16-bit integer when it fits
// in 16 bits and a 32-bit one when it fits in 32 (so "&HFFFF" is -1), else 0.
template <class Unit>
double RadixInteger(NumberCursor<Unit>& in, int radix) {
  std::uint64_t value = 0;
  for (; !in.AtEnd(); in.Next()) {
    const char16_t c = in.Peek();
    int digit = -1;
    if (c >= u'0' && c <= u'9') {
      digit = c - u'0';
    } else if (c >= u'A' && c <= u'F') {
      digit = c - u'A' + 10;
    } else if (c >= u'a' && c <= u'f') {
      digit = c - u'a' + 10;
    }
    if (digit < 0 || digit >= radix) {
      break;
    }
    value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFull) {
      return 0;
    }
  }
  if (value <= 0xFFFFull) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Numbers of at most this many digits (mantissas below 2^53) are read by one
// division, which rounds as correctly as std::from_chars does.
constexpr int kExactDigits = 15;

bool IsDecimalDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The number at the cursor (an optional sign, digits with at most one point,
// an optional exponent) gathered as plain text and converted by
// std::from_chars, so that it is rounded correctly; 0 when it holds no digit.
template <class Unit>
double ReadNumberText(NumberCursor<Unit> in) {
  std::string number;
  if (in.Peek() == u'+' || in.Peek() == u'-') {
    if (in.Peek() == u'-') {
      number += '-';
    }
    in.Next();
  }
  bool anyDigit = false;
  bool seenPoint = false;
  for (; !in.AtEnd(); in.Next()) {
    const char16_t c = in.Peek();
    if (IsDecimalDigit(c)) {
      number += static_cast<char>(c);
      anyDigit = true;
    } else if (c == u'.' && !seenPoint) {
      number += '.';
      seenPoint = true;
    } else {
      break;
    }
  }
  if (!anyDigit) {
    return 0;
  }
  const char16_t e = in.Peek();
  if (e == u'E' || e == u'e' || e == u'D' || e == u'd') {
    std::string exponent = "e";
    in.Next();
    if (in.Peek() == u'+' || in.Peek() == u'-') {
      if (in.Peek() == u'-') {
        exponent += '-';
      }
      in.Next();
    }
    bool exponentDigit = false;
    for (; !in.AtEnd() && IsDecimalDigit(in.Peek()); in.Next()) {
      exponent += static_cast<char>(in.Peek());
      exponentDigit = true;
    }
    if (exponentDigit) {
      number += exponent;
    }
  }
  double value = 0;
  const auto parsed = std::from_chars(number.data(), number.data() + number.size(), value);
  if (parsed.ec != std::errc() || !std::isfinite(value)) {
    return 0;
  }
  return value;
}

// The lenient reader (see LenientNumber). A number of at most 15 digits
// without an exponent is its digits as an integer divided by the power of ten
// of its decimals: both are exact doubles and the division is correctly
// rounded, so the value is the one std::from_chars gives for its text, which
// reads every other number.
template <class Unit>
double ReadLenientNumber(NumberCursor<Unit> in) {
  if (in.Peek() == u'&') {
    in.Next();
    if (in.AtEnd()) {
      return 0;  // a lone "&" holds no number
    }
    const char16_t kind = in.Peek();
    in.Next();
    if (kind == u'H' || kind == u'h') {
      return RadixInteger(in, 16);
    }
    if (kind == u'O' || kind == u'o') {
      return RadixInteger(in, 8);
    }
    return 0;
  }
  const NumberCursor<Unit> start = in;
  bool negative = false;
  if (in.Peek() == u'+' || in.Peek() == u'-') {
    negative = in.Peek() == u'-';
    in.Next();
  }
  std::uint64_t mantissa = 0;
  int digits = 0;
  int decimals = 0;
  bool seenPoint = false;
  for (; !in.AtEnd(); in.Next()) {
    const char16_t c = in.Peek();
    if (IsDecimalDigit(c)) {
      if (++digits > kExactDigits) {
        return ReadNumberText(start);
      }
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - u'0');
      decimals += seenPoint ? 1 : 0;
    } else if (c == u'.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (digits == 0) {
    return 0;
  }
  const char16_t e = in.Peek();
  if (e == u'E' || e == u'e' || e == u'D' || e == u'd') {
    in.Next();
    if (in.Peek() == u'+' || in.Peek() == u'-') {
      in.Next();
    }
    if (!in.AtEnd() && IsDecimalDigit(in.Peek())) {
      return ReadNumberText(start);
    }
  }
  const double magnitude = static_cast<double>(mantissa) / kExactPowersOfTen[decimals];
  return negative ? -magnitude : magnitude;
}

// The position of the first comma of a text; -1 when it holds none. (Texts
// read as numbers are short: a plain loop beats a library search.)
template <class Unit>
qsizetype FirstComma(const Unit* text, qsizetype size) {
  for (qsizetype i = 0; i < size; ++i) {
    if (text[i] == Unit(',')) return i;
  }
  return -1;
}

float ToSingle(double value) {
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    return 0;
  }
  return static_cast<float>(value);
}

}  // namespace

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) {
    return value;
  }
  const double floor = std::floor(value);
  const double difference = value - floor;
  if (difference < 0.5) {
    return floor;
  }
  if (difference > 0.5) {
    return floor + 1;
  }
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

namespace {
template <typename Integer>
Integer RoundToInteger(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  const double rounded = RoundHalfEven(value);
  if (rounded <= static_cast<double>(std::numeric_limits<Integer>::min())) {
    return std::numeric_limits<Integer>::min();
  }
  if (rounded >= static_cast<double>(std::numeric_limits<Integer>::max())) {
    return std::numeric_limits<Integer>::max();
  }
  return static_cast<Integer>(rounded);
}
}  // namespace

std::int16_t RoundToInt16(double value) { return RoundToInteger<std::int16_t>(value); }
std::int32_t RoundToInt32(double value) { return RoundToInteger<std::int32_t>(value); }

double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

double ReduceKeepingEnds(double value, double cycle) {
  if (value > cycle) {
    const double t = value / cycle;
    return (t - std::trunc(t)) * cycle;
  }
  if (value < 0) {
    const double t = std::fabs(value / cycle);
    return (std::trunc(t) + 1 - t) * cycle;
  }
  return value;
}

QString GeneralNumberText(float value) {
  return NumberText(value, kSingleDigits, ZeroBeforePoint::Written, Exponent::Allowed);
}
QString GeneralNumberText(double value) {
  return NumberText(value, kDoubleDigits, ZeroBeforePoint::Written, Exponent::Allowed);
}

QString ClassicNumberText(float value) { return Classic(value, kSingleDigits); }
QString ClassicNumberText(double value) { return Classic(value, kDoubleDigits); }

QString PlainNumberText(float value) {
  return NumberText(value, kSingleDigits, ZeroBeforePoint::Left, Exponent::Allowed);
}
QString PlainNumberText(double value) {
  return NumberText(value, kDoubleDigits, ZeroBeforePoint::Left, Exponent::Allowed);
}

QString DecimalNumberText(float value) {
  return NumberText(value, kSingleDigits, ZeroBeforePoint::Written, Exponent::Never);
}
QString DecimalNumberText(double value) {
  return NumberText(value, kDoubleDigits, ZeroBeforePoint::Written, Exponent::Never);
}

QString Format(double value, QStringView pattern) { return FormatWithDigits(value, pattern, kDoubleDigits); }
QString Format(float value, QStringView pattern) { return FormatWithDigits(value, pattern, kSingleDigits); }

double LenientNumber(QStringView text) {
  return ReadLenientNumber(NumberCursor<char16_t>(text.utf16(), text.size(), -1));
}

float ParseNumber(QString& text) {
  if (text.isEmpty()) {
    return 0;
  }
  const qsizetype comma = text.indexOf(u',');
  if (comma >= 0) {
    text[comma] = u'.';
  }
  return ParseNumber(QStringView(text));
}

float ParseNumber(const QString& text) { return ParseNumber(QStringView(text)); }

float ParseNumber(QStringView text) {
  return ToSingle(ReadLenientNumber(NumberCursor<char16_t>(text.utf16(), text.size(), FirstComma(text.utf16(), text.size()))));
}

float ParseNumberBytes(QByteArrayView text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  return ToSingle(ReadLenientNumber(NumberCursor<unsigned char>(bytes, text.size(), FirstComma(bytes, text.size()))));
}

}  // namespace core
