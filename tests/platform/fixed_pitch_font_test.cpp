#include "platform/fixed_pitch_font.h"
#include "support/font_checks.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

TEST(FixedPitchFont, ResolvesToTheInstalledFixedFamilyAtEverySize) {
  ASSERT_TRUE(QFontDatabase::hasFamily(QString::fromLatin1(platform::kFixedPitchFamily)))
      << platform::kFixedPitchFamily
      << " is not installed: Debian package fonts-liberation (tools/setup/deps.sh installs it)";
  for (const double points : {6.75, platform::kListFontPoints, 12.0}) {
    const QFont font = platform::FixedPitchFont(points);
    EXPECT_DOUBLE_EQ(font.pointSizeF(), points);
    EXPECT_TRUE(font.fixedPitch()) << points;
    EXPECT_EQ(font.styleHint(), QFont::Monospace) << points;
    const QFontInfo resolved(font);
    EXPECT_EQ(resolved.family(), QString::fromLatin1(platform::kFixedPitchFamily)) << points;
    EXPECT_TRUE(resolved.fixedPitch()) << points;
    EXPECT_TRUE(testsupport::LinesUpColumns(font)) << points;
  }
}

TEST(FixedPitchFont, ColumnCheckRefusesAProportionalFont) {
  QFont proportional(QStringLiteral("Liberation Sans"));
  proportional.setPointSizeF(platform::kListFontPoints);
  EXPECT_FALSE(testsupport::LinesUpColumns(proportional));
}
