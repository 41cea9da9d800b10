// Number texts and number reading: the one home of the rules every list line,
// report column and stored text depends on.
//
// - Rounded integer conversion goes to the nearest whole number, a half going to
//   the even neighbour (0.5 -> 0, 1.5 and 2.5 -> 2). `Int` is the floor, `Fix`
//   truncates toward zero.
// - The general number text writes a Single with up to 7 significant digits and
//   a Double with up to 15, in the shortest form: "0.5", "-12.25", "1E+07",
//   "1.5E-05". The classic number text is the same with no zero before the point
//   and a blank in front of a value that is not negative (" .5", "-.5", " 12").
//   The plain number text is the classic one without that blank.
// - `Format` writes a number with a picture ("0", "#0.0", "+#0.0;-#0.0",
//   "##,###,###", "##0.00º").
// - `LenientNumber` reads the number a text begins with and never fails;
//   `ParseNumber` first turns a decimal comma into a point.
#pragma once

#include <QString>
#include <QStringView>
#include <concepts>
#include <cstdint>

namespace core {

// Nearest whole number, a half going to the even neighbour. Non-finite values
// come back unchanged.
double RoundHalfEven(double value);
// The same, stored into a 16-bit or 32-bit integer. A value beyond the type's
// range gives the nearest end of the range; NaN gives 0.
std::int16_t RoundToInt16(double value);
std::int32_t RoundToInt32(double value);
// Largest whole number not above the value.
double Int(double value);
// Whole part, truncated toward zero.
double Fix(double value);
// The value brought into 0 .. cycle with both ends kept: from 0 to the cycle it
// stays, above the cycle its fraction of the cycle is kept (two cycles give 0),
// below 0 the rest of the cycle is taken (minus one cycle gives the cycle).
// The angle reducers of astro/angles.h and the clock-time text use it.
double ReduceKeepingEnds(double value, double cycle);

// General number text (7 significant digits for a Single, 15 for a Double).
QString GeneralNumberText(float value);
QString GeneralNumberText(double value);
template <std::integral T>
QString GeneralNumberText(T value) {
  return GeneralNumberText(static_cast<double>(value));
}

// Classic number text: " .5", "-.5", " 2008", " 1E+07".
QString ClassicNumberText(float value);
QString ClassicNumberText(double value);
template <std::integral T>
QString ClassicNumberText(T value) {
  return ClassicNumberText(static_cast<double>(value));
}

// Plain number text: the classic text without its leading blank (".5", "-.5").
QString PlainNumberText(float value);
QString PlainNumberText(double value);
template <std::integral T>
QString PlainNumberText(T value) {
  return PlainNumberText(static_cast<double>(value));
}

// Plain decimal text that never uses an exponent, with the type's significant
// digits and a zero before the point: "0.5", "10000000", "0.00001".
QString DecimalNumberText(float value);
QString DecimalNumberText(double value);

// A number written with a picture. Digit positions: "0" always shown, "#" shown
// only when significant ("##" writes 0 as an empty text). "." places the
// decimals; the value is rounded to the shown decimals, a half away from zero,
// after it has been taken to its type's significant digits (so 2.675 with
// "0.00" gives 2.68). A "," among the whole-number positions groups the
// thousands. Up to three sections separated by ";": for positive values, for
// negative values (written without an automatic minus sign) and for zero; an
// empty section takes the first one. "\" shows the next character as it
// stands, text in double quotes is shown as it stands, and every other
// character is shown where it stands. With one section a negative value gets a
// leading "-". An empty picture writes the general number text.
QString Format(double value, QStringView pattern);
QString Format(float value, QStringView pattern);
template <std::integral T>
QString Format(T value, QStringView pattern) {
  return Format(static_cast<double>(value), pattern);
}

// The number a text begins with, read leniently: blanks, tabs and line feeds
// are skipped anywhere, then an optional sign, digits with at most one point,
// and an optional exponent introduced by E or D; "&H" and "&O" read hexadecimal
// and octal integers. Reading stops at the first other character. A text with
// no number at its start, or a number beyond the range of a Double, gives 0.
double LenientNumber(QStringView text);

// Reads a typed or stored number that may use a decimal comma: the first comma
// of the caller's text becomes a point, then the text is read with
// `LenientNumber` and the result is stored to single precision. Never fails:
// a text without a number, or one beyond the range of a Single, gives 0.
float ParseNumber(QString& text);
// The same for a text the caller does not keep.
float ParseNumber(const QString& text);
float ParseNumber(QStringView text);
// The same for the bytes of a text in a single-byte code page (a field of a
// catalogue record), read without decoding them.
float ParseNumberBytes(QByteArrayView text);

}  // namespace core
