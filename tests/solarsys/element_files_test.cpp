#include "solarsys/element_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

using solarsys::ElementField;
using solarsys::ElementFile;
using solarsys::ElementFileStatus;
using solarsys::ReadBodyLine;
using solarsys::ReadKeyLine;

TEST(ElementMarker, FoundWithBlanksAndInAnyCase) {
  const struct {
    const char* line;
    bool marker;
  } cases[] = {
      {"[DATA]", true},         {"  [data]  ", true}, {"[Data]", true},    {" [DATA]x", false},
      {"DATA", false},          {"[DATA] [DATA]", false}, {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(solarsys::IsMarkerLine(QString::fromLatin1(c.line)), c.marker) << c.line;
  }
}

// The first occurrence of a letter gives the column, its run the width; the
// key line is read in upper case; a missing letter leaves its field unread.
TEST(ElementKeyLine, ColumnsFromTheFirstRunOfEachLetter) {
  const auto columns = ReadKeyLine(u"lllll JJ QQQ eeee Q", astro::kCometOrbit);
  EXPECT_EQ(columns.Fields[0], (ElementField{1, 5}));   // L
  EXPECT_EQ(columns.Fields[1], (ElementField{7, 2}));   // J
  EXPECT_EQ(columns.Fields[2], (ElementField{10, 3}));  // Q: its first run
  EXPECT_EQ(columns.Fields[3], (ElementField{14, 4}));  // E
  EXPECT_EQ(columns.Fields[10], (ElementField{}));      // R absent
  // A minor planet reads A and M where a comet reads Q and T.
  const auto asteroid = ReadKeyLine(u"LLL AAA MMM", astro::kMinorPlanetOrbit);
  EXPECT_EQ(asteroid.Fields[2], (ElementField{5, 3}));
  EXPECT_EQ(asteroid.Fields[7], (ElementField{9, 3}));
}

const QString kCometKey = QStringLiteral("LLLLLLLLLLLL JJJJJ QQQQQ EEEEE IIIII WWWWW NNNNN TTTTTTTTTTT HHHH GGGG RRRRR");

TEST(ElementBodyLine, ReadsEveryFieldOfTheKeyLine) {
  const auto columns = ReadKeyLine(kCometKey, astro::kCometOrbit);
  const auto el = ReadBodyLine(
      u"2P/Encke     57296 0.336 0.848 11.78 186.5 334.5 20170310.04 15.4 10   JPL K", columns, astro::kCometOrbit);
  EXPECT_EQ(el.Kind, astro::kCometOrbit);
  EXPECT_EQ(el.Name, QStringLiteral("2P/Encke    "));  // trailing blanks of the field stay
  EXPECT_DOUBLE_EQ(el.EpochJD, 57296 + 2400000.5);
  EXPECT_DOUBLE_EQ(el.PerihelionOrAxis, 0.336);
  EXPECT_DOUBLE_EQ(el.Eccentricity, 0.848);
  EXPECT_DOUBLE_EQ(el.Inclination, 11.78);
  EXPECT_DOUBLE_EQ(el.ArgPerihelion, 186.5);
  EXPECT_DOUBLE_EQ(el.AscendingNode, 334.5);
  EXPECT_DOUBLE_EQ(el.PerihelionTimeOrMeanAnomaly, 20170310.04);
  EXPECT_DOUBLE_EQ(el.MagH, 15.4);
  EXPECT_DOUBLE_EQ(el.MagG, 10);
  EXPECT_EQ(el.Reference, QStringLiteral("JPL K"));
}

// Fields past the end of a short line read 0 or blanks; a name that the line
// cuts short is extended by blanks to its width; a key line without R or H
// leaves those fields empty and 0.
TEST(ElementBodyLine, ShortLinesAndMissingLetters) {
  const auto columns = ReadKeyLine(kCometKey, astro::kCometOrbit);
  const auto shortLine = ReadBodyLine(u"C/2017 K2 (P 58981 1.8   1.004   ", columns, astro::kCometOrbit);
  EXPECT_EQ(shortLine.Name, QStringLiteral("C/2017 K2 (P"));
  EXPECT_DOUBLE_EQ(shortLine.Eccentricity, 1.004);
  EXPECT_EQ(shortLine.Inclination, 0);
  EXPECT_EQ(shortLine.MagH, 0);
  EXPECT_EQ(shortLine.Reference, QString());
  const auto nameOnly = ReadBodyLine(u"Tiny", columns, astro::kCometOrbit);
  EXPECT_EQ(nameOnly.Name, QStringLiteral("Tiny        "));
  EXPECT_EQ(nameOnly.EpochJD, 2400000.5);  // the epoch field reads 0

  const auto noRnoH = ReadKeyLine(u"LLLLLLLLLLLL JJJJJ QQQQQ EEEEE", astro::kCometOrbit);
  const auto el = ReadBodyLine(u"Name         57296 0.336 0.848 11.78 186.5 334.5 20170310.04 15.4 10   JPL K", noRnoH,
                               astro::kCometOrbit);
  EXPECT_EQ(el.Reference, QString());
  EXPECT_EQ(el.MagH, 0);
  EXPECT_EQ(el.EpochJD, 57296 + 2400000.5);
  const auto noJ = ReadKeyLine(u"LLLL", astro::kMinorPlanetOrbit);
  EXPECT_EQ(ReadBodyLine(u"Name 57296", noJ, astro::kMinorPlanetOrbit).EpochJD, 0);
}

class ElementFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    solarsys::ClearElementFileCache();
  }
  void TearDown() override { solarsys::ClearElementFileCache(); }
  QString Write(const QByteArray& bytes) {
    const QString path = dir_.path() + QStringLiteral("/COM_JPL.TXT");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
  }
  QTemporaryDir dir_;
};

// Preamble, marker, key line and bodies, with CR LF or LF; the last line
// need not end with a line break; a blank line is a body line.
TEST_F(ElementFileTest, LinesAfterTheKeyLineAreBodies) {
  const QByteArray key = kCometKey.toLatin1();
  const struct {
    QByteArray bytes;
    bool marker;
    int bodies;
  } cases[] = {
      {"notes\r\n [data] \r\n" + key + "\r\nA\r\nB\r\n", true, 2},
      {"[DATA]\n" + key + "\nA\n\nB", true, 3},
      {"[DATA]\r\n" + key + "\r\n", true, 0},
      {"[DATA]", true, 0},
      {"no marker\r\n" + key + "\r\nA\r\n", false, 0},
      {"", false, 0},
  };
  for (const auto& c : cases) {
    ElementFile file(c.bytes, astro::kCometOrbit);
    EXPECT_EQ(file.HasMarker(), c.marker) << c.bytes.constData();
    EXPECT_EQ(file.LineCount(), c.bodies) << c.bytes.constData();
    EXPECT_EQ(file.ByteLength(), c.bytes.size());
  }
  ElementFile file("[DATA]\r\n" + key + "\r\nA\r\n\xe9t\xe9\r\n", astro::kCometOrbit);
  ASSERT_EQ(file.LineCount(), 2);
  EXPECT_EQ(file.Line(1).Name.trimmed(), QString::fromUtf8("été"));  // Windows-1252
  EXPECT_EQ(file.Line(0).Name.trimmed(), QStringLiteral("A"));
}

// Kept while unchanged; read again once the file changes.
TEST_F(ElementFileTest, KeptWhileTheFileIsUnchanged) {
  const QByteArray key = kCometKey.toLatin1();
  const QString path = Write("[DATA]\r\n" + key + "\r\nA\r\n");
  ElementFileStatus status = ElementFileStatus::Missing;
  const auto first = solarsys::KeptElementFile(path, astro::kCometOrbit, status);
  ASSERT_EQ(status, ElementFileStatus::Ok);
  EXPECT_EQ(solarsys::KeptElementFile(path, astro::kCometOrbit, status), first);
  Write("[DATA]\r\n" + key + "\r\nA\r\nB\r\n");
  const auto second = solarsys::KeptElementFile(path, astro::kCometOrbit, status);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->LineCount(), 2);
  EXPECT_EQ(solarsys::KeptElementFile(dir_.path() + QStringLiteral("/none.txt"), astro::kCometOrbit, status), nullptr);
  EXPECT_EQ(status, ElementFileStatus::Missing);
}

}  // namespace
