/*
 * Pins down how a keyed section of a text file is found and then read by line, by item or by
 * number. The tests work in a temporary folder of their own, where a small TARVO.RES is usually
 * written first. A section is opened by its key, and reading goes on from the line after the
 * header. The ResourceReader holds the position, which carries over from one kind of read to the
 * next. ReachedEnd() tells a read that failed on bad text from one that ran out of file.
 */
#include "core/resource_file.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::OpenResourceSection;
using core::ResourceReader;

class ResourceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The cache is emptied before each test so that text kept from an earlier test's file cannot
    // be served to this one.
    core::ClearResourceFileCache();
  }

  // Replaces the whole file, so a second call within a test acts as an edit of it. A failed
  // assertion leaves just this helper; the test that called it goes on.
  void Write(const QByteArray& content, const QString& name = QStringLiteral("TARVO.RES")) {
    QFile file(dir_.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
  }

  // Opens a section on reader_ (the file must exist).
  void Open(const std::string& key) {
    // OpenResourceSection rewrites the key it is given, so it gets a copy and the failure message
    // shows the caller's own text.
    std::string k = key;
    ASSERT_TRUE(OpenResourceSection(k, reader_, dir_.path())) << key;
  }

  // Opens a section and returns the first line after its header, or "<none>"
  // when the first read fails.
  std::string FirstLine(const std::string& key) {
    std::string k = key;
    ResourceReader reader;
    EXPECT_TRUE(OpenResourceSection(k, reader, dir_.path()));
    std::string line;
    return reader.ReadLine(line) ? line : std::string("<none>");
  }

  QTemporaryDir dir_;
  ResourceReader reader_;
};

TEST_F(ResourceFileTest, SectionStartsAfterItsHeaderLineOnly) {
  // The first two constelac: lines are decoys, because a blank or further text after the colon
  // keeps a line from being a header. The match falls on the sixth line, and the exact header
  // below it is not used.
  Write(
      "comment\n"
      "constelac: \n"
      "after a header with a trailing blank\n"
      "constelac: more\n"
      "after a header with further text\n"
      "  CONSTELAC:\n"
      "first constellation line\n"
      "constelac:\n"
      "after the second occurrence\n"
      "nutacion:x\n"
      "after nutacion:x\n"
      "\turan:\n"
      "after a tab\n");
  struct Case {
    const char* key;
    const char* firstLine;
  };
  const std::vector<Case> cases = {
      {"constelac:", "first constellation line"},       // upper case after two blanks; first match wins
      {"  ConStelac:  ", "first constellation line"},   // key in any case with blanks around
      {"nutacion:", "<none>"},                           // "nutacion:x" is not its header
      {"uran:", "<none>"},                               // only blanks are skipped before a header
      {"missing:", "<none>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstLine(c.key), c.firstLine) << c.key;
  }
}

TEST_F(ResourceFileTest, KeyIsRewrittenTrimmedAndUpperCased) {
  Write("el2000:\n1\n");
  std::string key = "  El2000:  ";
  ResourceReader reader;
  ASSERT_TRUE(OpenResourceSection(key, reader, dir_.path()));
  EXPECT_EQ(key, "EL2000:");
}

TEST_F(ResourceFileTest, MissingKeyLeavesTheReaderOpenAtTheEnd) {
  Write("uran:\n1,2\n");
  // The open succeeds although the key is missing, so a caller learns of a missing section from
  // the first failed read.
  Open("s2000:");
  EXPECT_TRUE(reader_.IsOpen());
  double value = 0;
  EXPECT_FALSE(reader_.ReadNumber(value));
  EXPECT_TRUE(reader_.ReachedEnd());
}

TEST_F(ResourceFileTest, MissingFileFailsTheOpen) {
  // The key is rewritten even when the open fails, and a reader that is not open answers reads
  // with false.
  std::string key = "uran:";
  ResourceReader reader;
  EXPECT_FALSE(OpenResourceSection(key, reader, dir_.path()));
  EXPECT_FALSE(reader.IsOpen());
  std::string line;
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_EQ(key, "URAN:");
}

TEST_F(ResourceFileTest, FileNameMatchesWithoutRegardToCase) {
  Write("uran:\nfirst\n", QStringLiteral("tarvo.res"));
  EXPECT_EQ(FirstLine("uran:"), "first");
}

TEST_F(ResourceFileTest, ReopeningWithTheSameReaderRestartsFromTheTop) {
  Write("a:\n1,2,3\nb:\n4\n");
  Open("a:");
  double value = 0;
  ASSERT_TRUE(reader_.ReadNumber(value));
  ASSERT_TRUE(reader_.ReadNumber(value));
  EXPECT_EQ(value, 2.0);
  // The first open left the reader after the 2 of 1,2,3. Opening again drops that position, so the
  // next number is 1 and not 3.
  Open("a:");
  ASSERT_TRUE(reader_.ReadNumber(value));
  EXPECT_EQ(value, 1.0);
}

TEST_F(ResourceFileTest, CrLfLinesMatchAndReadWithoutTheirLineEnds) {
  // The carriage return must not count as text after the colon, or the header would not match. The
  // two blanks inside "AND  line one" are kept.
  Write("x\r\nconstelac:\r\nAND  line one\r\nANT\r\n");
  Open("constelac:");
  std::string line;
  ASSERT_TRUE(reader_.ReadLine(line));
  EXPECT_EQ(line, "AND  line one");
  ASSERT_TRUE(reader_.ReadLine(line));
  EXPECT_EQ(line, "ANT");
  EXPECT_FALSE(reader_.ReadLine(line));
  EXPECT_TRUE(reader_.ReachedEnd());
}

TEST_F(ResourceFileTest, QuotedAndPlainTextItems) {
  // Commas inside quotes do not split an item, and text between a closing quote and the next comma
  // is dropped. The second row gives four items: Vega, Capella without its blanks, one empty item
  // between the two commas and one from the empty quotes.
  Write(
      "names:\n"
      "\"Rigil Kentaurus, A\",\"Sirius\"\n"
      "   \"Vega\"  ignored , Capella  ,,\"\"\n"
      "\"Open quote to the line end\n"
      "Last\n");
  Open("names:");
  std::vector<std::string> items;
  std::string item;
  while (reader_.ReadItem(item)) items.push_back(item);
  const std::vector<std::string> expected = {"Rigil Kentaurus, A", "Sirius", "Vega", "Capella", "", "",
                                             "Open quote to the line end", "Last"};
  EXPECT_EQ(items, expected);
  EXPECT_TRUE(reader_.ReachedEnd());
}

TEST_F(ResourceFileTest, NumbersAcrossLineEndsAndSeparators) {
  // A comma at a line end followed by a blank line yields no extra value, so 3 comes straight
  // after 2. The last row covers exponents: 2.5d-1 reads as 0.25, while the unfinished -7e reads
  // as -7 and 1.5h as 1.5.
  Write(
      "numbers:\n"
      "1, 2,\n"
      "\n"
      "  3\n"
      "4 5 , 6\t7\n"
      "-0.5,.25,+3,1.5E2,2.5d-1,-7e,1.5h\n");
  Open("numbers:");
  const std::vector<double> expected = {1, 2, 3, 4, 5, 6, 7, -0.5, 0.25, 3, 150, 0.25, -7, 1.5};
  for (double want : expected) {
    // The 99 is not among the expected values, so a read that returns true without storing a
    // number is caught.
    double value = 99;
    ASSERT_TRUE(reader_.ReadNumber(value)) << want;
    EXPECT_DOUBLE_EQ(value, want);
  }
  double value = 0;
  EXPECT_FALSE(reader_.ReadNumber(value));
  EXPECT_TRUE(reader_.ReachedEnd());
}

TEST_F(ResourceFileTest, ItemsOfMixedKindsInOneRow) {
  Write("limcons:\n0.0000,24.0000,88.0000,UMI\n8.0,14.5,86.5,UMi\n");
  Open("limcons:");
  // The two abbreviations differ in case alone, which shows that items keep their case although
  // section keys ignore it.
  for (const char* abbreviation : {"UMI", "UMi"}) {
    float low = 0, high = 0, dec = 0;
    std::string name;
    ASSERT_TRUE(reader_.ReadNumber(low) && reader_.ReadNumber(high) && reader_.ReadNumber(dec) &&
                reader_.ReadItem(name));
    EXPECT_EQ(name, abbreviation);
    EXPECT_LT(low, high);
  }
}

TEST_F(ResourceFileTest, TextWhereANumberIsExpectedIsAFailedReadButNotTheEnd) {
  Write("n:\nabc,4\n");
  Open("n:");
  double value = 0;
  // The failed read still uses up "abc" and its comma; otherwise the next read would meet the same
  // text again instead of the 4.
  EXPECT_FALSE(reader_.ReadNumber(value));
  EXPECT_FALSE(reader_.ReachedEnd());
  ASSERT_TRUE(reader_.ReadNumber(value));
  EXPECT_EQ(value, 4.0);
}

TEST_F(ResourceFileTest, EndOfFileInsideASectionIsAFailedReadThatStays) {
  Write("other:\n9\nnutacion:\n1,2,3\n4,5\n");
  Open("nutacion:");
  int read = 0;
  double value = 0;
  // The limit of nine lies above the five numbers present, so the loop has to end through the
  // failed read.
  for (int i = 0; i < 9; ++i) {
    if (!reader_.ReadNumber(value)) break;
    ++read;
  }
  EXPECT_EQ(read, 5);
  EXPECT_TRUE(reader_.ReachedEnd());
  std::string line;
  EXPECT_FALSE(reader_.ReadLine(line));
  std::string item;
  EXPECT_FALSE(reader_.ReadItem(item));
}

TEST_F(ResourceFileTest, LineInputAfterListInputTakesTheRestOfTheLine) {
  Write("s:\n12, rest of line\nnext\n");
  Open("s:");
  double value = 0;
  // Reading 12 also takes the comma after it but not the blank that follows, which is why the rest
  // of the line starts with a blank.
  ASSERT_TRUE(reader_.ReadNumber(value));
  std::string line;
  ASSERT_TRUE(reader_.ReadLine(line));
  EXPECT_EQ(line, " rest of line");
  ASSERT_TRUE(reader_.ReadLine(line));
  EXPECT_EQ(line, "next");
}

TEST_F(ResourceFileTest, AChangedFileIsReadAgain) {
  Write("k:\nold\n");
  EXPECT_EQ(FirstLine("k:"), "old");
  // Same size, later modification time.
  Write("k:\nnew\n");
  QFile file(dir_.filePath(QStringLiteral("TARVO.RES")));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  // Both versions are 7 bytes long and may be written within one tick of the file clock. Moving
  // the time 10 seconds ahead makes the change visible without waiting.
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
  file.close();
  EXPECT_EQ(FirstLine("k:"), "new");
  // Another size.
  Write("k:\nnewer\n");
  EXPECT_EQ(FirstLine("k:"), "newer");
}

}  // namespace
