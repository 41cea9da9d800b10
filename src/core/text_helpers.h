// Small text operations every subsystem uses to clean typed and stored texts and
// to write numbers and angles as fixed-form texts. Their exact output matters:
// list lines, report columns and texts read back at fixed columns depend on it.
//
// Like the rest of the program, some of them change the caller's text:
// `StripBlanks` and `KeepPrintable` trim it of leading and trailing blanks and
// `CollapseRepeats` rewrites it. Called on a text the caller does not keep, they
// only return their result. Number reading (`ParseNumber`) is in number_text.h.
#pragma once

#include "core/number_text.h"

#include <QString>
#include <QStringView>
#include <concepts>
#include <utility>

namespace core {

// Alignment values of `FormatFixedWidth` and `FitToWidth`: -1 right-aligns, any
// other value left-aligns.
inline constexpr int kAlignRight = -1;
inline constexpr int kAlignLeft = 1;

// The text without its leading and trailing blanks (code 32 only).
QStringView TrimBlanks(QStringView text);

// Trims the text of blanks (code 32) and returns it without any blank, NUL or
// other control character: " 12 h 30 " gives "12h30" and leaves "12 h 30".
QString StripBlanks(QString& text);
QString StripBlanks(const QString& text);

// Trims the text of blanks and returns only its characters of codes 48 to 122
// (digits, capital and small letters and the signs between them):
// " M 31 " gives "M31" and leaves "M 31"; "NGC-224.5" gives "NGC2245".
QString KeepPrintable(QString& text);
QString KeepPrintable(const QString& text);

// Shrinks every run of a two-character pattern such as "//" to one character
// and then drops one leading pattern character: "a////b" gives "a/b", "//x"
// gives "x", "/x/" gives "x/". The comparison is case-sensitive.
void CollapseRepeats(QString& text, QStringView pattern);

// Exactly `width` characters: the body right-aligned (align -1, keeping its
// last characters when it is too long) or left-aligned (any other align,
// keeping its first characters). A width of 0 or less gives an empty text.
QString FitToWidth(const QString& body, int width, int align);

// A number in exactly `width` characters. With a picture the body is
// `Format(value, format)`. Without one it is the value's plain decimal text with
// a zero before the point ("0.5", "-12.3") and the type's significant digits,
// never an exponent; a body with a point that is longer than the width loses
// its last decimals (3.14159 in 6 gives "3.1415"). Then `FitToWidth`.
QString FormatFixedWidth(double value, int width, int align, QStringView format = {});
QString FormatFixedWidth(float value, int width, int align, QStringView format = {});
template <std::integral T>
QString FormatFixedWidth(T value, int width, int align, QStringView format = {}) {
  return FormatFixedWidth(static_cast<double>(value), width, align, format);
}

// Writes an angle or time given in decimal units as whole part and minutes, or
// whole part, minutes and seconds, in the style of the table below (unlisted
// styles act as style 0). The value is taken to single precision first.
//
//   style  example               style  example
//   0      +23º30.0'             30     05h30.0m
//   1      5h30.0m               31     +45º30'
//   2      05:30.0               40     05 30.0
//   3      local clock time      41     -05 30
//   10     12 30.0               50     +05h30.00m
//   11     -12 30.0              51     +45º30.0'
//   21     5h30m                 60     +05h30m45.0s
//   22     5:30                  61     -45º30'45''
//
// Styles 1, 2, 3, 10, 21, 22, 30 and 40 never show a sign; the others show "+"
// or "-". Minutes and seconds are rounded to their picture, and a value that
// rounds to 60 is carried into the unit above: 12.99999 in style 0 gives
// "+13º0.0'". The hour styles (1, 2, 3, 10, 21, 22, 30, 40, 50, 60) are times or
// right ascensions, so a carry that reaches 24 hours wraps to 0.
//
// Style 3 takes the value as a Julian day (double precision) and writes the
// local clock time of that instant, its time of day plus `timeZoneOffset`
// brought into 0..24 hours; the value 9999 (an event that does not happen)
// gives "[*NO**]". The other styles ignore `timeZoneOffset`.
QString FormatSexagesimal(double value, int style, float timeZoneOffset = 0);

// Exchanges two values.
template <typename T>
void SwapValues(T& a, T& b) {
  T kept = std::move(a);
  a = std::move(b);
  b = std::move(kept);
}

}  // namespace core
