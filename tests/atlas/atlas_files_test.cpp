// The atlas setup and limits files: their bytes, reading them back, what a
// damaged file leaves, and where the limits file goes.
#include "atlas/atlas_files.h"

#include <gtest/gtest.h>

namespace {

using atlas::AtlasSetup;

AtlasSetup SampleSetup() {
  AtlasSetup setup;
  for (int i = 0; i < atlas::kSwatchCount; ++i) setup.Colours[static_cast<std::size_t>(i)] = 1000 * i + 7;
  setup.Colours[0] = 32768;
  setup.Colours[16] = 0xFFFFFF;
  for (int i = 0; i < atlas::kStoredTextCount; ++i) {
    setup.Texts[static_cast<std::size_t>(i)] = QString::number(i) + QStringLiteral(".5");
  }
  setup.Texts[3] = QStringLiteral("  M 84, the \"Virgo\" one");
  setup.Texts[13] = QStringLiteral("1\u00BA");
  setup.Texts[14] = QString();
  setup.Texts[19] = QStringLiteral("C:\\atlas\\a.lim;b.lim");
  for (int i = 0; i < atlas::kStoredCheckCount; ++i) setup.Checks[static_cast<std::size_t>(i)] = i % 2;
  return setup;
}

QList<QByteArray> Lines(const QByteArray& bytes) {
  QList<QByteArray> lines = bytes.split('\n');
  EXPECT_TRUE(lines.back().isEmpty());
  lines.removeLast();
  for (QByteArray& line : lines) {
    EXPECT_TRUE(line.endsWith('\r'));
    line.chop(1);
  }
  return lines;
}

TEST(AtlasFilesTest, SetupBytesAndRoundTrip) {
  const AtlasSetup setup = SampleSetup();
  const QByteArray bytes = atlas::AtlasSetupBytes(setup);
  const QList<QByteArray> lines = Lines(bytes);
  ASSERT_EQ(lines.size(), atlas::kSetupLineCount);
  EXPECT_EQ(lines[0], " 32768 ");
  EXPECT_EQ(lines[16], " 16777215 ");
  EXPECT_EQ(lines[17 + 3], "  M 84, the \"Virgo\" one");
  EXPECT_EQ(lines[17 + 13], "1\xBA");  // Windows-1252
  EXPECT_EQ(lines[17 + 14], "");
  EXPECT_EQ(lines[37], " 0 ");
  EXPECT_EQ(lines[38], " 1 ");

  AtlasSetup read;
  atlas::ReadAtlasSetup(bytes, read);
  EXPECT_EQ(read, setup);
}

TEST(AtlasFilesTest, DamagedSetupLeavesWhatItDoesNotHold) {
  const AtlasSetup before = SampleSetup();
  struct Case {
    const char* Name;
    QByteArray Bytes;
    // The values the file changes; the others keep `before`.
    std::function<void(AtlasSetup&)> Changes;
  };
  const Case cases[] = {
      {"empty", QByteArray(), [](AtlasSetup&) {}},
      {"two colours", " 255 \r\n 65280 ", [](AtlasSetup& s) { s.Colours[0] = 255, s.Colours[1] = 65280; }},
      {"not numbers", "abc\r\n 12x \r\n\r\n 2.5 \r\n-1\r\n 16777216 \r\n 77 \n",
       [](AtlasSetup& s) { s.Colours[6] = 77; }},
      {"texts and bad ticks",
       QByteArray(" 1 \r\n").repeated(17) + QByteArray("t\r\n").repeated(20) + "2\r\nx\r\n 1 \r\n",
       [](AtlasSetup& s) {
         s.Colours.fill(1);
         s.Texts.fill(QStringLiteral("t"));
         s.Checks[2] = 1;
       }},
  };
  for (const Case& c : cases) {
    AtlasSetup expected = before;
    c.Changes(expected);
    AtlasSetup read = before;
    atlas::ReadAtlasSetup(c.Bytes, read);
    EXPECT_EQ(read, expected) << c.Name;
  }
}

TEST(AtlasFilesTest, LimitsLinesOfAPlan) {
  const atlas::AtlasPlan plan = atlas::PlanAtlas(25).Plan;
  const QByteArray bytes = atlas::AtlasLimitsBytes(plan);
  const QList<QByteArray> lines = Lines(bytes);
  ASSERT_EQ(lines.size(), 84);
  EXPECT_EQ(lines[0], " 0  81 -3  3  90  72 ");
  EXPECT_EQ(lines[1], " 6  81  3  9  90  72 ");
  // Band +63 has 7 charts of 24/7 hours.
  EXPECT_EQ(lines[4], " 0  63 -1.714286  1.714286  72  54 ");

  const std::vector<std::optional<atlas::LimitsLine>> read = atlas::ReadAtlasLimits(bytes);
  ASSERT_EQ(read.size(), 84u);
  for (int k = 0; k < 84; ++k) {
    ASSERT_TRUE(read[static_cast<std::size_t>(k)].has_value()) << k;
    const atlas::LimitsLine& line = *read[static_cast<std::size_t>(k)];
    const auto& centre = plan.AtlasChartCentres[static_cast<std::size_t>(k)];
    const auto& limits = plan.AtlasChartLimits[static_cast<std::size_t>(k)];
    // Seven significant digits written: within a unit of the seventh digit.
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(line[static_cast<std::size_t>(i)], centre[static_cast<std::size_t>(i)], 1e-5);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(line[static_cast<std::size_t>(i) + 2], limits[static_cast<std::size_t>(i)], 1e-5);
  }
}

TEST(AtlasFilesTest, UnreadableLimitsLinesStillCount) {
  const auto read = atlas::ReadAtlasLimits(" 1 2 3 4 5 6 \r\nnot a line\r\n 1 2 3\r\n7,8,9,10,11,12\n");
  ASSERT_EQ(read.size(), 4u);
  EXPECT_TRUE(read[0].has_value());
  EXPECT_FALSE(read[1].has_value());
  EXPECT_FALSE(read[2].has_value());
  ASSERT_TRUE(read[3].has_value());
  EXPECT_EQ((*read[3])[5], 12.0f);
  EXPECT_TRUE(atlas::ReadAtlasLimits(QByteArray()).empty());
}

TEST(AtlasFilesTest, LimitsPath) {
  const std::pair<const char*, const char*> cases[] = {
      {"/root/default.atl", "/root/default.lim"},
      {"/home/u/big.atl", "/home/u/big.lim"},
      {"/data/x.y/a.atl", "/data/x.y/a.lim"},
      {"/data/x.y/noext", ""},
      {"/data/plain", ""},
      {"/data/my.atlas.ATL", "/data/my.atlas.lim"},
      {"rel.atl", "rel.lim"},
  };
  for (const auto& [setup, limits] : cases) {
    EXPECT_EQ(atlas::AtlasLimitsPath(QString::fromLatin1(setup)), QString::fromLatin1(limits)) << setup;
  }
}

TEST(AtlasFilesTest, PlainPrintNumbers) {
  const std::pair<double, const char*> cases[] = {
      {0, " 0 "}, {-0.0, " 0 "}, {32768, " 32768 "}, {-3, "-3 "}, {0.5, " 0.5 "}, {-1.714286, "-1.714286 "},
      {1e-7, " 0.0000001 "}, {1234567.8, " 1234568 "},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(atlas::PlainPrintNumber(value), QString::fromLatin1(text)) << value;
  EXPECT_EQ(atlas::PlainPrintInteger(16777215), QStringLiteral(" 16777215 "));
  EXPECT_EQ(atlas::PlainPrintInteger(-2), QStringLiteral("-2 "));
}

}  // namespace
