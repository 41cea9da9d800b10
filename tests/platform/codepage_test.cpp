#include "platform/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

TEST(Codepage, EveryByteRoundTrips) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const QString text = platform::DecodeCp1252(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(platform::EncodeCp1252(text), all);
  EXPECT_EQ(text[0x80], QChar(0x20AC));  // €
  EXPECT_EQ(text[0xBA], QChar(0x00BA));  // º, the degree sign of the data files
  EXPECT_EQ(text[0x9F], QChar(0x0178));  // Ÿ
  EXPECT_EQ(text[0x81], QChar(0x0081));  // unassigned: the C1 control of the same value
}

// glibc's converter is an independent table for the 251 assigned bytes.
TEST(Codepage, AssignedBytesAgreeWithTheSystemConverter) {
  iconv_t converter = iconv_open("UTF-16LE", "WINDOWS-1252");
  if (converter == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no WINDOWS-1252 converter";
  int compared = 0;
  for (int b = 0; b < 256; ++b) {
    char in = static_cast<char>(b);
    char16_t out[2] = {0, 0};
    char* inPtr = &in;
    size_t inLeft = 1;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof(out);
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) continue;
    EXPECT_EQ(platform::DecodeCp1252Byte(static_cast<unsigned char>(b)).unicode(), out[0])
        << "byte " << b;
    ++compared;
  }
  iconv_close(converter);
  EXPECT_GE(compared, 251);
}

TEST(Codepage, CharactersWithoutAByteBecomeQuestionMarks) {
  // €, º, Greek omega, a character outside the BMP, a C1 control with no byte.
  const QString text = QString::fromUtf8("€ º Ω \U0001F600 ") + QChar(0x0080);
  EXPECT_EQ(platform::EncodeCp1252(text), QByteArray("\x80 \xBA ? ? ?"));
}

TEST(Codepage, UpperCaseKeepsToTheCodePage) {
  struct Case {
    unsigned char small;
    unsigned char capital;
  };
  // ASCII, the accented letters, the four whose capitals lie in 0x80..0x9F,
  // and letters without a capital in the code page (ß, µ, ª, º) or none at all.
  const Case cases[] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'},  {0xE9, 0xC9}, {0xFE, 0xDE},
                        {0xF7, 0xF7}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}, {0xDF, 0xDF},
                        {0xB5, 0xB5}, {0xAA, 0xAA}, {0xBA, 0xBA}, {0x81, 0x81}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.small));
    EXPECT_EQ(static_cast<unsigned char>(platform::UpperCp1252Byte(static_cast<char>(c.small))), c.capital);
    EXPECT_EQ(platform::UpperCp1252(platform::DecodeCp1252Byte(c.small)), platform::DecodeCp1252Byte(c.capital));
  }
  EXPECT_EQ(platform::UpperCp1252(QStringLiteral("ngc ÿ straße")), QStringLiteral("NGC Ÿ STRAßE"));
  EXPECT_EQ(platform::Cp1252Code(QChar(0x20AC)), 0x80);
  EXPECT_EQ(platform::Cp1252Code(QChar(0x0394)), -1);
}
