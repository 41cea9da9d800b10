// The custom point's place texts: plain decimals that fit the record's
// fields, the declination always with its sign.
#include "catalog/record_helpers.h"

#include <gtest/gtest.h>

namespace {

TEST(DecimalPlaceTexts, RoundedToTheFieldsWithTheDeclinationsSign) {
  struct Case {
    float Ra;
    float Dec;
    const char* RaText;
    const char* DecText;
  };
  const Case cases[] = {
      {16.4912f, 38.584f, "16.4912", "+38.58"},
      {5.5f, -5.5f, "5.5", "-5.5"},
      {12.0f, 5.0f, "12", "+5"},
      // Zero of either sign reads "+0"; a tiny negative value rounds to it.
      {0.0f, -0.0f, "0", "+0"},
      {-0.0f, -1e-4f, "0", "+0"},
      // Rounding to 24 h reads 0 h; just under it keeps its digits.
      {23.99999f, 89.9999f, "0", "+90"},
      {23.99994f, -89.99f, "23.9999", "-89.99"},
      // A value that rounds up to 10 loses its decimals.
      {9.999996f, 9.99996f, "10", "+10"},
      {9.99996f, -9.99996f, "9.99996", "-10"},
      // Values that a general number text writes with an exponent.
      {7.450581e-9f, 1e-12f, "0", "+0"},
      {-7.450581e-9f, -3e-30f, "0", "+0"},
      {1.2e-5f, -6e-4f, "0.00001", "-0.001"},
      // Out of range: the hours wrap, the degrees stop at the pole.
      {-1.0f, 100.0f, "23", "+90"},
      {25.5f, -95.0f, "1.5", "-90"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Ra << " h, " << c.Dec << " deg");
    const catalog::PlaceTexts texts = catalog::DecimalPlaceTexts(c.Ra, c.Dec);
    EXPECT_EQ(texts.RaText.toStdString(), c.RaText);
    EXPECT_EQ(texts.DecText.toStdString(), c.DecText);
  }
}

}  // namespace
