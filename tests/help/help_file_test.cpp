// The help files: the compiler's layout checked by a small reader of its own
// (81-byte records, the k-th boundary at byte 4k + 1), round trips through
// the decompiler, the compiler's errors, the reader's display rules, the
// search and the jump lines, and damaged files.
#include "help/help_file.h"
#include "help/help_source.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace {

using help::CompileHelpSource;
using help::HelpFile;
using help::HelpFileStatus;

const QByteArray kSource =
    "%chapter Coordinates\n"
    "%section   Right ascension\n"
    "M 31       00 42.7 +41 16 Andromeda galaxy\n"
    "The hour angle runs 0 to 24 h; 15\xC2\xBA an hour.\n"
    "\n"
    "%rule\n"
    "[CASE coordinates\n"
    "%%percent line\n"
    "%section Declination\n"
    "From -90\xC2\xBA to +90\xC2\xBA, \xC3\xA9t\xC3\xA9 \xE2\x82\xAC\n"
    "%chapter Time &0001scales\n"
    "%section Sidereal time\n"
    "Local sidereal time.\n";

// The independent reader: records and the boundary table as the file format
// lays them out.
struct RawFile {
  QByteArray Bytes;
  int RecordCount() const { return static_cast<int>(Bytes.size() / 81); }
  char Marker(int n) const { return Bytes.at((n - 1) * 81); }
  QByteArray Text(int n) const { return Bytes.mid((n - 1) * 81 + 1, 80); }
  std::int32_t Boundary(int k) const { return qFromLittleEndian<std::int32_t>(Bytes.constData() + 4 * k); }
};

QByteArray Padded(const QByteArray& text) { return text + QByteArray(80 - text.size(), ' '); }

// One record from a marker and a Windows-1252 text.
QByteArray RecordOf(char marker, const QByteArray& text) { return marker + Padded(text); }

QByteArray Compiled(const QByteArray& source) {
  const help::CompiledHelp compiled = CompileHelpSource(source);
  EXPECT_TRUE(compiled.Ok) << compiled.Error.Line << ": " << compiled.Error.Message.toStdString();
  return compiled.Bytes;
}

void SetBoundary(QByteArray& bytes, int k, std::int32_t value) {
  qToLittleEndian<std::int32_t>(value, bytes.data() + 4 * k);
}

TEST(HelpCompiler, LaysOutRecordsBoundariesTitlesAndSections) {
  const RawFile raw{Compiled(kSource)};
  ASSERT_EQ(raw.Bytes.size() % 81, 0);
  // Two chapter titles from record 4, a blank record B1 = 6, then chapter 1
  // (records 7 to 15: two sections of 7 and 2 records) and chapter 2 (16, 17).
  EXPECT_EQ(raw.Boundary(1), 6);
  EXPECT_EQ(raw.Boundary(2), 15);
  EXPECT_EQ(raw.Boundary(3), 17);
  for (int k = 4; k <= 40; ++k) EXPECT_EQ(raw.Boundary(k), 0) << k;
  EXPECT_EQ(raw.RecordCount(), 17);
  EXPECT_EQ(raw.Text(4), Padded("DATA Coordinates"));
  EXPECT_EQ(raw.Text(5), Padded("DATA Time &0001scales"));
  EXPECT_EQ(raw.Text(6), Padded(""));
  EXPECT_EQ(raw.Marker(7), '@');
  EXPECT_EQ(raw.Text(7), Padded("  Right ascension"));
  EXPECT_EQ(raw.Marker(8), ' ');
  EXPECT_EQ(raw.Text(8), Padded("M 31       00 42.7 +41 16 Andromeda galaxy"));
  // The degree sign is stored as 0xA7; Windows-1252 letters as their bytes.
  EXPECT_EQ(raw.Text(9), Padded("The hour angle runs 0 to 24 h; 15\xA7 an hour."));
  EXPECT_EQ(raw.Text(11), Padded("\xC4\xC4\xC4\xC4\xC4"));
  EXPECT_EQ(raw.Text(13), Padded("%percent line"));
  EXPECT_EQ(raw.Marker(14), '@');
  EXPECT_EQ(raw.Text(15), Padded("From -90\xA7 to +90\xA7, \xE9t\xE9 \x80"));
  EXPECT_EQ(raw.Marker(16), '@');
  EXPECT_EQ(raw.Text(16), Padded("Sidereal time"));
}

TEST(HelpCompiler, RoundTripsThroughTheDecompiler) {
  const QByteArray bytes = Compiled(kSource);
  const help::DecompiledHelp back = help::DecompileHelpFile(bytes);
  ASSERT_TRUE(back.Ok) << back.Error.toStdString();
  EXPECT_EQ(back.Source, kSource);
  EXPECT_EQ(Compiled(back.Source), bytes);
  // CR LF line ends and trailing blanks give the same file.
  QByteArray crlf = kSource;
  crlf.replace("\n", "  \r\n");
  EXPECT_EQ(Compiled(crlf), bytes);
}

// A file whose texts hold characters no source line can carry (a control
// character would cut or change its line) is refused with the record and the
// column named, never written back as a source the compiler refuses.
TEST(HelpCompiler, DecompilerRefusesTextsASourceCannotCarry) {
  // kSource lays out titles in records 4 and 5, chapter 1 in records 7 to 15
  // (headings 7 and 14, the rule in 11) and chapter 2 in records 16 and 17.
  struct Case {
    int Record;
    int Byte;  // 0-based in the record; byte 1 is text column 1
    char Value;
    const char* Error;  // nullptr: the file decompiles and compiles again
  };
  const std::vector<Case> cases = {
      {14, 76, '\x18', "record 14: control character 24 in the text (column 76)"},
      {8, 1, '\n', "record 8: control character 10 in the text (column 1)"},
      {17, 80, '\x7F', "record 17: control character 127 in the text (column 80)"},
      {9, 3, '\x81', "record 9: control character 129 in the text (column 3)"},
      {5, 7, '\r', "record 5: control character 13 in the text (column 7)"},
      {11, 40, '\x01', nullptr},  // a rule line keeps nothing of its text
      {8, 79, '\xE9', nullptr},
  };
  const QByteArray bytes = Compiled(kSource);
  for (const Case& c : cases) {
    QByteArray damaged = bytes;
    damaged[(c.Record - 1) * 81 + c.Byte] = c.Value;
    const help::DecompiledHelp back = help::DecompileHelpFile(damaged);
    if (c.Error == nullptr) {
      ASSERT_TRUE(back.Ok) << c.Record << ": " << back.Error.toStdString();
      EXPECT_TRUE(CompileHelpSource(back.Source).Ok) << c.Record;
      continue;
    }
    EXPECT_FALSE(back.Ok) << c.Record;
    EXPECT_EQ(back.Error, QString::fromLatin1(c.Error));
  }

  // A table of one boundary closes no chapter.
  QByteArray oneBoundary = bytes;
  for (int k = 2; k <= 3; ++k) SetBoundary(oneBoundary, k, 0);
  ASSERT_EQ(HelpFile::FromBytes(oneBoundary).Status(), HelpFileStatus::Ok);
  EXPECT_EQ(help::DecompileHelpFile(oneBoundary).Error, QStringLiteral("the chapter table holds no chapter"));

  // More sections in a chapter than a source may hold.
  QByteArray many = "%chapter A\n";
  for (int s = 0; s < 1000; ++s) many += "%section s\n";
  QByteArray tooMany = Compiled(many);
  ASSERT_TRUE(help::DecompileHelpFile(tooMany).Ok);
  tooMany += RecordOf('@', "one more");
  SetBoundary(tooMany, 2, static_cast<std::int32_t>(tooMany.size() / 81));
  const help::DecompiledHelp back = help::DecompileHelpFile(tooMany);
  EXPECT_FALSE(back.Ok);
  EXPECT_EQ(back.Error, QStringLiteral("chapter 1 has more than 1000 sections"));
}

TEST(HelpCompiler, NamesTheLineOfEachError) {
  struct Case {
    QByteArray Source;
    int Line;
    const char* Message;
  };
  const QByteArray longLine(81, 'x');
  const QByteArray longTitle(70, 't');
  QByteArray manyChapters;
  for (int c = 0; c < 40; ++c) manyChapters += "%chapter c\n%section s\n";
  const std::vector<Case> cases = {
      {"%chapter A\n%section S\n" + longLine + "\n", 3, "line longer than 80 characters"},
      {"%chapter A\n%section S\nan arrow \xE2\x86\x92 here\n", 3, "not in Windows-1252"},
      {"%chapter A\n%section S\n\xF0\x9F\x94\xAD\n", 3, "not in Windows-1252"},
      {"%chapter A\n%section S\nx\ty\n", 3, "control character"},
      {"%chapter A\n%chapter B\n%section S\n", 1, "chapter without sections"},
      {"%chapter A\n%section S\n%chapter B\n", 3, "chapter without sections"},
      {"%chapter " + longTitle + "\n%section S\n", 1, "title longer than 69"},
      {"%chapter A\n%section " + longLine + "\n", 2, "heading longer than 80"},
      {"%chapter A\ntext\n", 2, "before the chapter's first section"},
      {"text\n", 1, "before the first chapter"},
      {"%section S\n", 1, "section before the first chapter"},
      {"%chapter A\n%section S\n%rules\n", 3, "unknown directive"},
      {"%chapter A\n%section S\nsection \xC2\xA7 sign\n", 3, "write \"\xC2\xBA\""},
      {"%chapter A\n%section S\n\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84 x\n", 3, "%rule"},
      {"%chapter A\n%section S\nbad \xC3\n", 3, "not UTF-8"},
      {"", 0, "no chapter"},
      {manyChapters, 79, "more than 39 chapters"},
  };
  for (const Case& c : cases) {
    const help::CompiledHelp result = CompileHelpSource(c.Source);
    EXPECT_FALSE(result.Ok) << c.Source.left(60).toStdString();
    EXPECT_EQ(result.Error.Line, c.Line) << c.Message;
    EXPECT_TRUE(result.Error.Message.contains(QString::fromUtf8(c.Message)))
        << result.Error.Message.toStdString() << " / " << c.Message;
  }
}

TEST(HelpFileReader, ShowsLinesByTheDisplayRules) {
  struct Case {
    char Marker;
    QByteArray Text;
    const char* Shown;  // nullptr: hidden
  };
  const QByteArray dashes67(67, '-');
  const QByteArray equals80(80, '=');
  const std::vector<Case> cases = {
      // A heading: trimmed, upper case, filled with "-"; 13 letters get 67.
      {'@', "   thirteen abc  ", nullptr},
      {'@', "  abcdefghijklm", nullptr},
      {' ', "\xC4\xC4\xC4\xC4\xC4 and more", nullptr},
      {' ', "\xC4\xC4\xC4\xC4 four", nullptr},
      {' ', "45\xA7 and 10\xA7", nullptr},
      {'@', "at 45\xA7", nullptr},
      {' ', "[CASE 1", nullptr},
      {' ', "[case 2", nullptr},
      {' ', "[CaSe 3", nullptr},
      {' ', " [CASE 4", nullptr},
      {'@', "[case heading", nullptr},
  };
  const std::vector<std::optional<QByteArray>> shown = {
      QByteArray("THIRTEEN ABC") + QByteArray(68, '-'),
      QByteArray("ABCDEFGHIJKLM") + dashes67,
      equals80,
      Padded("\xC4\xC4\xC4\xC4 four"),
      Padded("45\xBA and 10\xBA"),
      QByteArray("AT 45\xBA") + QByteArray(74, '-'),
      std::nullopt,
      std::nullopt,
      std::nullopt,
      Padded(" [CASE 4"),
      std::nullopt,
  };
  ASSERT_EQ(cases.size(), shown.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::optional<QString> line = help::DisplayLine(RecordOf(cases[i].Marker, cases[i].Text));
    ASSERT_EQ(line.has_value(), shown[i].has_value()) << i;
    if (line) {
      EXPECT_EQ(line->size(), 80) << i;
      EXPECT_EQ(*line, QString::fromLatin1(*shown[i])) << i;
    }
  }
}

TEST(HelpFileReader, ReadsChaptersSectionsAndTitles) {
  const HelpFile file = HelpFile::FromBytes(Compiled(kSource));
  ASSERT_EQ(file.Status(), HelpFileStatus::Ok);
  EXPECT_EQ(file.ChapterTable(), QStringLiteral("000006000015000017"));
  EXPECT_EQ(file.ChapterTitles(), (QStringList{"Coordinates", "Time scales"}));
  const std::optional<help::ChapterSections> first = help::ReadChapterSections(file, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->FirstRecord, 7);
  EXPECT_EQ(first->LastRecord, 15);
  EXPECT_EQ(first->Starts, (std::vector<std::int64_t>{7, 14}));
  EXPECT_EQ(first->Titles.at(0), QString::fromLatin1(Padded("  Right ascension")));
  const QStringList lines = help::SectionLines(file, *first, 1);
  ASSERT_EQ(lines.size(), 6);  // the "[CASE" line is hidden
  EXPECT_EQ(lines.at(0), QStringLiteral("RIGHT ASCENSION") + QString(65, QLatin1Char('-')));
  EXPECT_EQ(lines.at(2), QString::fromLatin1(Padded("The hour angle runs 0 to 24 h; 15\xBA an hour.")));
  EXPECT_EQ(lines.at(4), QString(80, QLatin1Char('=')));
  EXPECT_EQ(help::SectionLines(file, *first, 2).size(), 2);
  EXPECT_TRUE(help::SectionLines(file, *first, 3).isEmpty());
  // Chapter 2 runs to the last boundary; a chapter past the table has none.
  const std::optional<help::ChapterSections> second = help::ReadChapterSections(file, 2);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Starts, (std::vector<std::int64_t>{16}));
  const std::optional<help::ChapterSections> third = help::ReadChapterSections(file, 3);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->LastRecord, 0);
  EXPECT_TRUE(third->Starts.empty());
  EXPECT_FALSE(help::ReadChapterSections(file, 4));
  EXPECT_FALSE(help::ReadChapterSections(file, 0));
}

TEST(HelpFileReader, ThreeBoundariesGiveTwoChaptersAndAThirdTitleNone) {
  QByteArray bytes = Compiled(
      "%chapter One\n%section A\na\n%chapter Two\n%section B\nb\n%chapter Three\n%section C\nc\n");
  SetBoundary(bytes, 4, 0);
  const HelpFile file = HelpFile::FromBytes(bytes);
  EXPECT_EQ(file.BoundaryCount(), 3);
  EXPECT_EQ(file.ChapterTitles(), (QStringList{"One", "Two", "Three"}));
  EXPECT_EQ(help::ReadChapterSections(file, 1)->Starts.size(), 1u);
  EXPECT_EQ(help::ReadChapterSections(file, 2)->Starts.size(), 1u);
  EXPECT_TRUE(help::ReadChapterSections(file, 3)->Starts.empty());
}

TEST(HelpFileReader, TitlesDropCodesAndHideDotTitles) {
  struct Case {
    QByteArray Text;
    std::optional<QString> Title;
  };
  const std::vector<Case> cases = {
      {"DATA Plain title", QStringLiteral("Plain title")},
      {"data lower case", QStringLiteral("lower case")},
      {"DATA &0001Start", QStringLiteral("Start")},
      {"DATA Mid&abcddle", QStringLiteral("Middle")},
      {"DATA End&ab", QStringLiteral("End")},
      {"DATA &&123", QStringLiteral("")},
      {"DATA &0001&0002", QStringLiteral("")},
      {"DATA ", QStringLiteral("")},
      {"DATAX no", std::nullopt},
      {" DATA no", std::nullopt},
      {"DATA " + QByteArray(69, 'x') + "ov", QString(69, QLatin1Char('x'))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(help::ChapterTitleOf(QString::fromLatin1(Padded(c.Text))), c.Title) << c.Text.toStdString();
  }
  const HelpFile file = HelpFile::FromBytes(
      Compiled("%chapter .hidden\n%section H\nh\n%chapter Shown\n%section S\ns\n%chapter &0001&0002\n%section E\ne\n"));
  // "Shown" is listed first and so selects the hidden title's chapter.
  EXPECT_EQ(file.ChapterTitles(), (QStringList{"Shown", ""}));
}

TEST(HelpFileReader, DamagedFilesNeverReadPastTheirEnd) {
  const QByteArray good = Compiled(kSource);
  // Missing: nothing is created.
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("HELP/NONE.HLP"));
  EXPECT_EQ(HelpFile::Load(missing).Status(), HelpFileStatus::Missing);
  EXPECT_FALSE(QFile::exists(missing));
  EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("HELP"))).exists());
  EXPECT_EQ(HelpFile::Load(dir.path()).Status(), HelpFileStatus::Unreadable);
  EXPECT_EQ(HelpFile::FromBytes(QByteArray()).Status(), HelpFileStatus::Empty);

  struct Case {
    const char* Name;
    QByteArray Bytes;
    HelpFileStatus Status;
    int Titles;
    int FirstChapterSections;
  };
  QByteArray pastEnd = good;
  SetBoundary(pastEnd, 2, 100000);
  QByteArray bigFirst = good;
  SetBoundary(bigFirst, 1, 32769);
  QByteArray atLimit = good;
  SetBoundary(atLimit, 1, 32768);
  QByteArray zeroTable = good;
  for (int k = 1; k <= 40; ++k) SetBoundary(zeroTable, k, 0);
  QByteArray million = good;
  SetBoundary(million, 1, 1000006);
  const std::vector<Case> cases = {
      {"cut in the table", good.left(9), HelpFileStatus::Ok, 0, 0},
      {"table only", good.left(164), HelpFileStatus::Ok, 0, 0},
      {"cut in a title", good.left(3 * 81 + 20), HelpFileStatus::Ok, 0, 0},
      {"cut in chapter 1", good.left(8 * 81 + 40), HelpFileStatus::Ok, 2, 1},
      {"boundary past the end", pastEnd, HelpFileStatus::Ok, 2, 3},
      {"first boundary above 32768", bigFirst, HelpFileStatus::Damaged, 0, -1},
      {"first boundary 32768", atLimit, HelpFileStatus::Ok, 2, 0},
      {"no positive boundary", zeroTable, HelpFileStatus::Damaged, 0, -1},
      {"boundary of a million", million, HelpFileStatus::Ok, 2, 2},
      {"three bytes", QByteArray("abc"), HelpFileStatus::Damaged, 0, -1},
  };
  for (const Case& c : cases) {
    const HelpFile file = HelpFile::FromBytes(c.Bytes);
    EXPECT_EQ(file.Status(), c.Status) << c.Name;
    EXPECT_EQ(file.ChapterTitles().size(), c.Titles) << c.Name;
    const std::optional<help::ChapterSections> first = help::ReadChapterSections(file, 1);
    EXPECT_EQ(first ? static_cast<int>(first->Starts.size()) : -1, c.FirstChapterSections) << c.Name;
    for (int c2 = 1; c2 <= file.BoundaryCount(); ++c2) {
      const auto chapter = help::ReadChapterSections(file, c2);
      if (!chapter) continue;
      EXPECT_LE(chapter->LastRecord, file.RecordCount()) << c.Name;
      for (int s = 1; s <= static_cast<int>(chapter->Starts.size()); ++s) {
        for (const QString& line : help::SectionLines(file, *chapter, s)) EXPECT_EQ(line.size(), 80) << c.Name;
      }
    }
  }
  // Only the last six digits of a large boundary stay.
  EXPECT_EQ(HelpFile::FromBytes(million).ChapterTable().left(6), QStringLiteral("000006"));
}

TEST(HelpFileReader, KeepsTheFirstThousandSectionsOfAChapter) {
  QByteArray source = "%chapter Many\n";
  for (int s = 0; s < 1000; ++s) source += "%section s\nline\n";
  QByteArray bytes = Compiled(source);
  // Three more sections after the thousandth, inside the chapter.
  for (int s = 0; s < 3; ++s) bytes += RecordOf('@', "extra") + RecordOf(' ', "more");
  SetBoundary(bytes, 2, static_cast<std::int32_t>(bytes.size() / 81));
  const HelpFile file = HelpFile::FromBytes(bytes);
  const std::optional<help::ChapterSections> chapter = help::ReadChapterSections(file, 1);
  ASSERT_TRUE(chapter);
  EXPECT_EQ(chapter->Starts.size(), 1000u);
  // The thousandth section ends before the first section left out.
  EXPECT_EQ(help::SectionLines(file, *chapter, 1000).size(), 2);
  EXPECT_EQ(CompileHelpSource(source + "%section one too many\n").Error.Line, 2002);
}

TEST(HelpSearch, WrapsFromTheSelectedLine) {
  const QStringList lines = {"Andromeda", "Perseus", "Cassiopeia", "Cepheus", "Lyra"};
  struct Case {
    QString Text;
    int Selected;
    int Found;
  };
  const std::vector<Case> cases = {
      {"ANDROMEDA", 2, 0},  // only the first line holds it: the search wraps
      {"EUS", 1, 3},        // the next match after the selected line
      {"EUS", 3, 1},        // past the last match, back to the first
      {"EUS", -1, 1},       // nothing selected: from the first line
      {"", 2, 3},           // every line holds the empty text
      {"", 4, 0},
      {"ORION", 2, -1},
      {"LYRA", 4, 4},  // the selected line itself comes last
  };
  for (const Case& c : cases) {
    EXPECT_EQ(help::SearchLines(lines, c.Text, c.Selected), c.Found) << c.Text.toStdString() << " " << c.Selected;
  }
  EXPECT_EQ(help::SearchLines({}, "X", -1), -1);
}

TEST(HelpJumpLines, ReadNameAndPositionFromTheirColumns) {
  struct Case {
    QString Line;
    QString Name;
    std::optional<QString> Ra;
    std::optional<QString> Dec;
  };
  const std::vector<Case> cases = {
      {"m 31       00 42.7 +41 16 Andromeda", "M 31", "00 42.7", "+41 16"},
      {"  Unknown  05 35.3 -05 23 text", "UNKNOWN", "05 35.3", "-05 23"},
      // " +" wins over an earlier " -".
      {"x          12 00.0 -10 00 +20 00", "X", " -10 00", "+20 00"},
      {"x          -1 00.0 +05 00", "X", "-1 00.0", "+05 00"},
      // The blank at column 31, the sign at 32: outside the columns.
      {QStringLiteral("y") + QString(29, QLatin1Char('.')) + QStringLiteral(" +10 00"), "Y..........", std::nullopt, std::nullopt},
      // The blank at column 30.
      {QStringLiteral("z") + QString(28, QLatin1Char('.')) + QStringLiteral(" +10 00"), "Z..........", QStringLiteral("......."),
       QStringLiteral("+10 00")},
      {"", "", std::nullopt, std::nullopt},
      {"HEADING-----------------", "HEADING----", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const help::JumpLine jump = help::ParseJumpLine(c.Line);
    EXPECT_EQ(jump.Name, c.Name) << c.Line.toStdString();
    EXPECT_EQ(jump.RaText, c.Ra) << c.Line.toStdString();
    EXPECT_EQ(jump.DecText, c.Dec) << c.Line.toStdString();
  }
}

}  // namespace
