#include "core/text_helpers.h"

#include "core/julian_day_split.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

constexpr QChar kBlank = u' ';

QString TrimBlanks(const QString& text) {
  qsizetype start = 0;
  qsizetype end = text.size();
  while (start < end && text[start] == kBlank) {
    ++start;
  }
  while (end > start && text[end - 1] == kBlank) {
    --end;
  }
  return text.mid(start, end - start);
}

QString WithoutBlanksOrControls(const QString& trimmed) {
  QString result;
  result.reserve(trimmed.size());
  for (const QChar c : trimmed) {
    if (c != kBlank && c.unicode() >= 32) {
      result += c;
    }
  }
  return result;
}

QString PrintableOnly(const QString& trimmed) {
  QString result;
  result.reserve(trimmed.size());
  for (const QChar c : trimmed) {
    if (c.unicode() >= 48 && c.unicode() <= 122) {
      result += c;
    }
  }
  return result;
}

template <typename T>
QString FixedWidth(T value, int width, int align, QStringView format) {
  QString body;
  if (!format.isEmpty()) {
    body = Format(value, format);
  } else {
    body = DecimalNumberText(value);
    if (body.contains(u'.') && body.size() > width) {
      body.truncate(std::max(width, 0));  // the decimals are cut, not rounded
    }
  }
  return FitToWidth(body, width, align);
}

// One style of `FormatSexagesimal`: the pictures and separators of the whole
// part, the minutes and (for three-part styles) the seconds.
struct SexagesimalStyle {
  int Style;
  const char16_t* Whole;
  const char16_t* Separator1;
  const char16_t* Minutes;
  const char16_t* Separator2;
  const char16_t* Seconds;  // nullptr for the two-part styles
  const char16_t* Separator3;
  bool ShowsSign;
  bool Hours;  // a time or right ascension: a carry to 24 wraps to 0
};

constexpr SexagesimalStyle kSexagesimalStyles[] = {
    {0, u"0", u"\u00BA", u"0.0", u"'", nullptr, u"", true, false},
    {1, u"0", u"h", u"0.0", u"m", nullptr, u"", false, true},
    {2, u"00", u":", u"00.0", u"", nullptr, u"", false, true},
    {3, u"00", u":", u"00.0", u"", nullptr, u"", false, true},
    {10, u"0", u" ", u"0.0", u"", nullptr, u"", false, true},
    {11, u"0", u" ", u"0.0", u"", nullptr, u"", true, false},
    {21, u"0", u"h", u"0", u"m", nullptr, u"", false, true},
    {22, u"0", u":", u"00", u"", nullptr, u"", false, true},
    {30, u"00", u"h", u"00.0", u"m", nullptr, u"", false, true},
    {31, u"00", u"\u00BA", u"00", u"'", nullptr, u"", true, false},
    {40, u"00", u" ", u"00.0", u"", nullptr, u"", false, true},
    {41, u"00", u" ", u"00", u"", nullptr, u"", true, false},
    {50, u"00", u"h", u"00.00", u"m", nullptr, u"", true, true},
    {51, u"00", u"\u00BA", u"00.0", u"'", nullptr, u"", true, false},
    {60, u"00", u"h", u"00", u"m", u"00.0", u"s", true, true},
    {61, u"00", u"\u00BA", u"00", u"'", u"00", u"''", true, false},
};

const SexagesimalStyle& FindSexagesimalStyle(int style) {
  for (const SexagesimalStyle& entry : kSexagesimalStyles) {
    if (entry.Style == style) {
      return entry;
    }
  }
  return kSexagesimalStyles[0];
}

constexpr int kClockTimeStyle = 3;
constexpr double kNoEvent = 9999;

// Whether a rounded minutes or seconds text reads 60 (or more).
bool ShowsSixty(const QString& text) { return LenientNumber(text) >= 60; }

}  // namespace

QString StripBlanks(QString& text) {
  text = TrimBlanks(text);
  return WithoutBlanksOrControls(text);
}

QString StripBlanks(const QString& text) { return WithoutBlanksOrControls(TrimBlanks(text)); }

QString KeepPrintable(QString& text) {
  text = TrimBlanks(text);
  return PrintableOnly(text);
}

QString KeepPrintable(const QString& text) { return PrintableOnly(TrimBlanks(text)); }

void CollapseRepeats(QString& text, QStringView pattern) {
  if (pattern.isEmpty()) {
    return;
  }
  for (qsizetype p = text.indexOf(pattern); p >= 0 && p + 1 < text.size(); p = text.indexOf(pattern)) {
    text.remove(p + 1, 1);
  }
  if (pattern.size() == 2 && pattern[0] == pattern[1] && text.startsWith(pattern[0])) {
    text.remove(0, 1);
  }
}

QString FitToWidth(const QString& body, int width, int align) {
  if (width <= 0) {
    return {};
  }
  const QString blanks(width, kBlank);
  if (align == kAlignRight) {
    return (blanks + body).right(width);
  }
  return (body + blanks).left(width);
}

QString FormatFixedWidth(double value, int width, int align, QStringView format) {
  return FixedWidth(value, width, align, format);
}

QString FormatFixedWidth(float value, int width, int align, QStringView format) {
  return FixedWidth(value, width, align, format);
}

QString FormatSexagesimal(double value, int style, float timeZoneOffset) {
  const SexagesimalStyle& picture = FindSexagesimalStyle(style);
  float v = static_cast<float>(value);
  if (style == kClockTimeStyle) {
    if (value == kNoEvent) {
      return QStringLiteral("[*NO**]");
    }
    v = static_cast<float>(SplitJulianDay(value).Hours + static_cast<double>(timeZoneOffset));
    v = static_cast<float>(ReduceKeepingEnds(v, 24));
  }

  QString sign = QStringLiteral("+");
  if (v < 0) {
    sign = QStringLiteral("-");
    v = -v;
  }
  if (!picture.ShowsSign) {
    sign.clear();
  }

  float whole = std::trunc(v);
  const float minutes = (v - whole) * 60.0f;
  bool carried = false;
  QString minutesText;
  QString secondsText;
  if (picture.Seconds == nullptr) {
    minutesText = Format(minutes, picture.Minutes);
    if (ShowsSixty(minutesText)) {
      minutesText = Format(0.0f, picture.Minutes);
      whole += 1;
      carried = true;
    }
  } else {
    float wholeMinutes = std::trunc(minutes);
    const float seconds = (minutes - wholeMinutes) * 60.0f;
    secondsText = Format(seconds, picture.Seconds);
    if (ShowsSixty(secondsText)) {
      secondsText = Format(0.0f, picture.Seconds);
      wholeMinutes += 1;
    }
    if (wholeMinutes >= 60) {
      wholeMinutes -= 60;
      whole += 1;
      carried = true;
    }
    minutesText = Format(wholeMinutes, picture.Minutes);
  }
  if (carried && picture.Hours && whole >= 24) {
    whole -= 24;
  }

  QString text = sign;
  text += Format(whole, picture.Whole);
  text += QStringView(picture.Separator1);
  text += minutesText;
  text += QStringView(picture.Separator2);
  if (picture.Seconds != nullptr) {
    text += secondsText;
    text += QStringView(picture.Separator3);
  }
  return text;
}

QStringView TrimBlanks(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == u' ') ++begin;
  while (end > begin && text[end - 1] == u' ') --end;
  return text.sliced(begin, end - begin);
}

}  // namespace core
