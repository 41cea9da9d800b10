#include "core/number_text.h"

#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

using core::ClassicNumberText;
using core::DecimalNumberText;
using core::Format;
using core::GeneralNumberText;
using core::LenientNumber;
using core::ParseNumber;
using core::PlainNumberText;

TEST(NumberText, RoundedConversionGoesHalfToEven) {
  const struct {
    double Value;
    double Rounded;
  } cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},   {3.5, 4},   {-0.5, 0},         {-1.5, -2},
               {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {2451545.5, 2451546}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(core::RoundHalfEven(c.Value), c.Rounded);
    EXPECT_EQ(core::RoundToInt32(c.Value), static_cast<std::int32_t>(c.Rounded));
  }
  // Out of range saturates instead of overflowing; NaN gives 0.
  EXPECT_EQ(core::RoundToInt16(40000.0), 32767);
  EXPECT_EQ(core::RoundToInt16(-40000.0), -32768);
  EXPECT_EQ(core::RoundToInt16(32767.4), 32767);
  EXPECT_EQ(core::RoundToInt16(std::nan("")), 0);
  EXPECT_EQ(core::RoundToInt32(1e300), std::numeric_limits<std::int32_t>::max());
}

TEST(NumberText, IntIsFloorAndFixTruncates) {
  EXPECT_EQ(core::Int(-2.5), -3);
  EXPECT_EQ(core::Fix(-2.5), -2);
  EXPECT_EQ(core::Int(2.7), 2);
  EXPECT_EQ(core::Fix(2.7), 2);
  EXPECT_EQ(core::Int(-3.0), -3);
}

TEST(NumberText, GeneralTextOfASingleHasSevenSignificantDigits) {
  const struct {
    float Value;
    const char* Text;
  } cases[] = {
      {0.5f, "0.5"},         {-0.5f, "-0.5"},         {13.5f, "13.5"},
      {0.1f, "0.1"},         {1.0f / 3, "0.3333333"}, {1234567.0f, "1234567"},
      {1e7f, "1E+07"},       {12345678.0f, "1.234568E+07"}, {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},   {1.5e-5f, "1.5E-05"},    {0.0f, "0"},
      {-0.0f, "0"},          {100.0f, "100"},         {3.4e38f, "3.4E+38"},
      {23.99999f, "23.99999"}, {23.999998f, "24"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(GeneralNumberText(c.Value), QString::fromLatin1(c.Text));
  }
}

TEST(NumberText, GeneralTextOfADoubleHasFifteenSignificantDigits) {
  const struct {
    double Value;
    const char* Text;
  } cases[] = {{1.0 / 3, "0.333333333333333"},
               {2451545.0, "2451545"},
               {2454471.0625, "2454471.0625"},
               {0.1 + 0.2, "0.3"},
               {123456789012345.0, "123456789012345"},
               {1e15, "1E+15"},
               {-1.25e-7, "-1.25E-07"},
               {1e100, "1E+100"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(GeneralNumberText(c.Value), QString::fromLatin1(c.Text));
  }
  EXPECT_EQ(GeneralNumberText(42), QStringLiteral("42"));
}

TEST(NumberText, ClassicTextHasALeadingBlankAndNoZeroBeforeThePoint) {
  EXPECT_EQ(ClassicNumberText(0.5f), QStringLiteral(" .5"));
  EXPECT_EQ(ClassicNumberText(-0.5f), QStringLiteral("-.5"));
  EXPECT_EQ(ClassicNumberText(2008.0), QStringLiteral(" 2008"));
  EXPECT_EQ(ClassicNumberText(-12.25), QStringLiteral("-12.25"));
  EXPECT_EQ(ClassicNumberText(1e7f), QStringLiteral(" 1E+07"));
  EXPECT_EQ(ClassicNumberText(0.0), QStringLiteral(" 0"));
  EXPECT_EQ(ClassicNumberText(-0.0), QStringLiteral(" 0"));

  EXPECT_EQ(PlainNumberText(0.5f), QStringLiteral(".5"));
  EXPECT_EQ(PlainNumberText(-0.5), QStringLiteral("-.5"));
  EXPECT_EQ(PlainNumberText(2008.0), QStringLiteral("2008"));
  EXPECT_EQ(PlainNumberText(13.5f), QStringLiteral("13.5"));
}

TEST(NumberText, DecimalTextNeverUsesAnExponent) {
  EXPECT_EQ(DecimalNumberText(1e7f), QStringLiteral("10000000"));
  EXPECT_EQ(DecimalNumberText(12345678.0f), QStringLiteral("12345680"));
  EXPECT_EQ(DecimalNumberText(0.00001f), QStringLiteral("0.00001"));
  EXPECT_EQ(DecimalNumberText(-0.5), QStringLiteral("-0.5"));
  EXPECT_EQ(DecimalNumberText(1e15), QStringLiteral("1000000000000000"));
}

TEST(NumberText, FormatFillsDigitPlaceholdersSectionsAndLiterals) {
  const struct {
    double Value;
    const char16_t* Pattern;
    const char16_t* Text;
  } cases[] = {
      {0, u"##", u""},
      {0, u"#0", u"0"},
      {0, u"0", u"0"},
      {5, u"00", u"05"},
      {123, u"00", u"123"},
      {7, u"####", u"7"},
      {2008, u"####", u"2008"},
      {2.5, u"0.00", u"2.50"},
      {2.675, u"0.00", u"2.68"},  // decimal half-way rounds away from zero
      {1.25, u"#0.0", u"1.3"},
      {-1.25, u"#0.0", u"-1.3"},
      {-2.5, u"0.00", u"-2.50"},
      {0.04, u"#0.0", u"0.0"},
      {-0.04, u"#0.0", u"-0.0"},
      {9.96, u"#0.0", u"10.0"},
      {99.96, u"#0.0", u"100.0"},
      {12, u"##0.##", u"12."},
      {12.345, u"##0.##", u"12.35"},
      {12.3, u"##0.##", u"12.3"},
      {0.5, u"##.##", u".5"},
      {12.5, u".00", u"12.50"},
      {30, u"+#0.0;-#0.0", u"+30.0"},
      {-7.5, u"+#0.0;-#0.0", u"-7.5"},
      {0, u"+#0.0;-#0.0", u"+0.0"},
      {1.25, u" #0.0;-#0.0", u" 1.3"},
      {-1.25, u" #0.0;-#0.0", u"-1.3"},
      {-3, u"#0.0;-0.0", u"-3.0"},
      {-5, u"+00;-00", u"-05"},
      {0, u"+#0.00000;-#0.00000;", u"+0.00000"},
      {-5, u"0;(0)", u"(5)"},
      {0, u"0;-0;\\Z\\e\\r\\o", u"Zero"},
      {1234567, u"##,###,###", u"1,234,567"},
      {12, u"##,###,###", u"12"},
      {0, u"##,###,###", u""},
      {12.5, u"##0.00\u00BA", u"12.50\u00BA"},
      {45.25, u"##0.0\"h\"", u"45.3h"},
      {2451545.25, u"#0.000000", u"2451545.250000"},
      {123.456, u"#############0.000", u"123.456"},
      {1e20, u"0", u"100000000000000000000"},
      {5, u"", u"5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.Pattern).toStdString() + " of " + std::to_string(c.Value));
    EXPECT_EQ(Format(c.Value, c.Pattern), QString::fromUtf16(c.Text));
  }
  EXPECT_EQ(Format(7, u"00"), QStringLiteral("07"));
}

TEST(NumberText, FormatOfASingleRoundsItsSevenDigitText) {
  // 0.15f is 0.150000006 and 2.675f is 2.67499995: as Singles they read 0.15
  // and 2.675, and the half-way decimal rounds away from zero.
  EXPECT_EQ(Format(0.15f, u"0.0"), QStringLiteral("0.2"));
  EXPECT_EQ(Format(2.675f, u"0.00"), QStringLiteral("2.68"));
  EXPECT_EQ(Format(59.96f, u"00.0"), QStringLiteral("60.0"));
  EXPECT_EQ(Format(std::numeric_limits<float>::quiet_NaN(), u"0.0"), QStringLiteral("NaN"));
}

TEST(NumberText, LenientReadingTakesTheNumberATextBeginsWith) {
  const struct {
    const char16_t* Text;
    double Value;
  } cases[] = {
      {u"7.25 mm", 7.25}, {u"   12", 12},   {u"1 2 3", 123},    {u"\t4\n2", 42},  {u"-1.5e3", -1500},
      {u"1D2", 100},      {u"2.5E-1", 0.25}, {u"1E", 1},        {u"1E+", 1},      {u".5", 0.5},
      {u"-.5", -0.5},     {u"5.", 5},      {u"+3", 3},         {u"1.2.3", 1.2},  {u"12,5", 12},
      {u"&HFF", 255},     {u"&hff", 255},  {u"&HFFFF", -1},    {u"&H8000", -32768}, {u"&H10000", 65536},
      {u"&O17", 15},      {u"abc", 0},     {u"", 0},           {u"-", 0},        {u".", 0},
      {u"+-1", 0},        {u"\r5", 0},     {u"&HZZ", 0},       {u"&X1", 0},      {u"1e400", 0},
      {u"E5", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.Text).toStdString());
    EXPECT_DOUBLE_EQ(LenientNumber(QString::fromUtf16(c.Text)), c.Value);
  }
}

TEST(NumberText, ParseNumberTurnsTheFirstCommaIntoAPointInTheCallersText) {
  const struct {
    const char16_t* Text;
    float Value;
    const char16_t* TextAfter;
  } cases[] = {
      {u"12,5", 12.5f, u"12.5"},
      {u"1,234,5", 1.234f, u"1.234,5"},
      {u"   7.25 mm", 7.25f, u"   7.25 mm"},
      {u"", 0.0f, u""},
      {u"abc", 0.0f, u"abc"},
      {u"-0,25", -0.25f, u"-0.25"},
      {u"1e39", 0.0f, u"1e39"},  // beyond a Single
      {u"0.1", 0.1f, u"0.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.Text).toStdString());
    QString text = QString::fromUtf16(c.Text);
    EXPECT_EQ(ParseNumber(text), c.Value);
    EXPECT_EQ(text, QString::fromUtf16(c.TextAfter));
  }
  const QString kept = QStringLiteral("3,5");
  EXPECT_EQ(ParseNumber(kept), 3.5f);
  EXPECT_EQ(ParseNumber(QStringLiteral("2,75")), 2.75f);
}

TEST(NumberText, ParseNumberNeverFailsOnGarbage) {
  // Every byte sequence gives a finite number; most give 0.
  QString text;
  unsigned state = 12345;
  for (int i = 0; i < 2000; ++i) {
    state = state * 1103515245u + 12345u;
    text.resize(static_cast<qsizetype>(state % 12));
    for (QChar& c : text) {
      state = state * 1103515245u + 12345u;
      c = QChar(static_cast<char16_t>((state >> 8) % 128));
    }
    QString copy = text;
    const float value = ParseNumber(copy);
    EXPECT_TRUE(std::isfinite(value)) << text.toStdString();
  }
}

TEST(NumberText, LenientReadingRoundsAsTheStandardLibraryDoes) {
  // Random signed decimal texts of 1 to 20 digits with a point anywhere and
  // sometimes an exponent: every value is the one std::from_chars reads.
  unsigned state = 777;
  auto next = [&state](unsigned range) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % range;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string text = next(3) == 0 ? "-" : "";
    const unsigned digits = 1 + next(20);
    const unsigned point = next(digits + 2);
    for (unsigned k = 0; k < digits; ++k) {
      if (k == point) text += '.';
      text += static_cast<char>('0' + next(10));
    }
    if (next(8) == 0) text += "e" + std::to_string(static_cast<int>(next(40)) - 20);
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    const double got = LenientNumber(QString::fromStdString(text));
    ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text;
  }
}

TEST(NumberText, ParseNumberBytesReadsCodePageBytesAsTheirDecodedText) {
  // The texts of the other cases, then random byte texts over the whole code
  // page: the bytes read as their decoded text does, bit for bit.
  std::vector<QByteArray> texts = {"7.25 mm", "   12", "1 2 3", "\t4\n2", "-1.5e3", "1D2", "12,5", "1,234,5",
                                   "-0,25", "&HFF", "&O17", "&X1", "1e39", "1e400", "\xBA""5", "5\x80", "+-1"};
  unsigned state = 54321;
  for (int i = 0; i < 5000; ++i) {
    state = state * 1103515245u + 12345u;
    QByteArray bytes(static_cast<qsizetype>(state % 10), ' ');
    for (char& c : bytes) {
      state = state * 1103515245u + 12345u;
      // Mostly the characters a number is made of, sometimes any byte.
      const char kMade[] = "0123456789.,+- eEdD&HhOo\t\n";
      c = (state >> 20) % 4 == 0 ? static_cast<char>((state >> 8) % 256) : kMade[(state >> 8) % (sizeof kMade - 1)];
    }
    texts.push_back(bytes);
  }
  for (const QByteArray& bytes : texts) {
    const QString text = platform::DecodeCp1252(bytes);
    const float expected = ParseNumber(text);
    const float got = core::ParseNumberBytes(bytes);
    ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << bytes.toHex().toStdString();
    ASSERT_EQ(ParseNumber(QStringView(text)), expected) << bytes.toHex().toStdString();
  }
}

}  // namespace
