// An atlas page's own parts: its colour table from the swatches, the chart
// state it sets, the overlays' visibility test, the label file reader, and the
// label and next-level overlays on a recorded page (with a projection that
// puts right ascension on x and declination on y, so that places are known).
#include "atlas/atlas_page.h"

#include "astro/series_fixture.h"
#include "catalog/quick_finder.h"
#include "platform/recording_surface.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

namespace {

using atlas::ConstellationLabel;
using platform::SurfaceFont;

// x = ra, y = dec.
void Identity(float ra, float dec, double& x, double& y) {
  x = ra;
  y = dec;
}

// 800 x 600 pixels on a scale 160 x 120 (0.2 units a pixel): the margin is 4,
// so the area is 104 < x < 256 and -66 < y < 46.
void SetPageScale(platform::RecordingSurface& page) { page.Scale(100, 50, 160, -120); }

TEST(AtlasPageTest, ColourTableTakesEachEntryFromItsSwatch) {
  std::array<platform::Colour, atlas::kSwatchCount> swatches{};
  // Distinct values make a wrong pairing visible: a table entry of 1013 can only have come from
  // swatch 13.
  for (int i = 0; i < atlas::kSwatchCount; ++i) swatches[i] = 1000 + i;  // swatch i gives 1000 + i
  const core::ColourTable table = atlas::AtlasPageColours(swatches);
  // Holds just the entries that must not be 0. Two entries may share a swatch, as 26 and 27 do
  // with swatch 1, and some are fixed colours that no swatch changes.
  std::map<int, platform::Colour> expected = {
      {4, core::kButtonText}, {5, core::kButtonFace}, {11, 1005}, {12, 1006}, {13, 0xFFFFFF}, {14, 0xFFFFFF},
      {15, 0xFFFFFF},         {16, 0xFFFFFF},         {17, 1015}, {18, 1013}, {19, 1014},     {21, 0xFFFFFF},
      {24, 1012},             {26, 1001},             {27, 1001}, {28, 1003}, {29, 1002},     {30, 1010},
      {31, 1000},             {32, 1004},             {33, 0x00FF00}, {34, 1008}, {35, 1015}, {36, 1011},
      {40, 1009},             {45, 1012},
  };
  // Walks the whole table rather than the map, so an entry that is filled without being listed
  // above fails as well.
  for (int entry = 0; entry < static_cast<int>(table.size()); ++entry) {
    const auto found = expected.find(entry);
    EXPECT_EQ(table[entry], found == expected.end() ? 0 : found->second) << "entry " << entry;
  }
}

TEST(AtlasPageTest, PageStateTakesTheStarSizeBoxAndTheChartFont) {
  struct Case {
    const char* Box;
    float StarScale;
  };
  // The number is read from the front of the text and stops at the first character that does not
  // fit. "1,5" therefore gives 1, " 2.5x" gives 2.5, and text without a leading number gives 0.
  const Case cases[] = {{"1,5", 1}, {"", 0}, {" 2.5x", 2.5f}, {"abc", 0}};
  for (const Case& c : cases) {
    core::ChartState state;
    // Line width and level start at values other than the expected 0 and 1, so the checks below
    // prove that the call sets them.
    state.LineWidth = 1;
    state.DsoLevel = 3;
    atlas::SetAtlasPageState(state, QString::fromLatin1(c.Box), SurfaceFont{QStringLiteral("Courier"), 9.4, true, false});
    EXPECT_EQ(state.StarScale, c.StarScale) << c.Box;
    EXPECT_EQ(state.PrintSession, -1);
    EXPECT_EQ(state.StarLimitOffset, 0);
    EXPECT_EQ(state.ExtraMagnitude, 0);
    EXPECT_EQ(state.DsoLevel, 1);
    EXPECT_EQ(state.LineWidth, 0);
    EXPECT_EQ(state.StarSizeOffset, 0.5f);
    // Only part of the font passed in reaches the state: the name Courier gives way to Arial
    // Narrow, the size 9.4 becomes the whole number 9, and bold is stored as -1 for true.
    EXPECT_EQ(state.ChartFontName, QStringLiteral("Arial Narrow"));
    EXPECT_EQ(state.ChartFontSize, 9);
    EXPECT_EQ(state.ChartFontBold, -1);
    EXPECT_EQ(state.ChartFontItalic, 0);
  }
}

TEST(AtlasPageTest, VisibilityTestKeepsOutTheMarginStrictly) {
  platform::RecordingSurface page;
  SetPageScale(page);
  struct Case {
    double X, Y;
    bool Inside;
  };
  // The limits follow from the scale: 100 + 4 = 104 and 100 + 160 - 4 = 256 across, 50 - 4 = 46
  // and 50 - 120 + 4 = -66 down. A point exactly on a limit counts as outside, so each edge is
  // tried on the line and just within it.
  const Case cases[] = {
      {180, 0, true},      {104, 0, false},      {104.001, 0, true},  {256, 0, false}, {255.999, 0, true},
      {180, 46, false},    {180, 45.999, true},  {180, -66, false},   {180, -65.99, true},
      {100, 0, false},     {300, 0, false},      {180, 60, false},    {180, -80, false},
  };
  for (const Case& c : cases) EXPECT_EQ(atlas::InsideOverlayArea(page, c.X, c.Y), c.Inside) << c.X << ", " << c.Y;
}

TEST(AtlasPageTest, LabelFileReadsUpToTheFirstBadRecord) {
  struct Case {
    const char* What;
    QByteArray Bytes;
    std::vector<ConstellationLabel> Labels;
    bool Complete;
  };
  // A bad record ends the reading, but the labels before it are kept: in "bad number ends" A is
  // returned, B stops the reader, and the well-formed C is never reached. Blank lines are no
  // records and do not end anything.
  const Case cases[] = {
      {"plain", "Andromeda,1.3333,41.0000\r\nApus,16,-76\r\n",
       {{"Andromeda", 1.3333, 41}, {"Apus", 16, -76}}, true},
      {"quoted keeps commas and blanks", "\"  Serpens, Caput\",15.5,10\n", {{"  Serpens, Caput", 15.5, 10}}, true},
      {"blank lines skipped", "\nA,1,2\n\n\nB,3,4", {{"A", 1, 2}, {"B", 3, 4}}, true},
      {"bad number ends", "A,1,2\nB,x,4\nC,5,6\n", {{"A", 1, 2}}, false},
      {"missing field ends", "A,1\nB,3,4\n", {}, false},
      {"extra field ends", "A,1,2,3\n", {}, false},
      {"open quote ends", "\"A,1,2\n", {}, false},
      {"Windows-1252 text", "Bo\xf6tes,14.5,30\n", {{QString::fromUtf8("Bo\xc3\xb6tes"), 14.5, 30}}, true},
      {"empty file", "", {}, true},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected answer, so a reader that never sets the flag fails.
    bool complete = !c.Complete;
    EXPECT_EQ(atlas::ReadConstellationLabels(c.Bytes, &complete), c.Labels) << c.What;
    EXPECT_EQ(complete, c.Complete) << c.What;
  }
}

// Gives each test its own temporary folder for overlay files, with one ink colour and the font an
// overlay has to leave on the page.
class AtlasOverlayTest : public ::testing::Test {
 protected:
  QString Write(const char* name, const QByteArray& bytes) {
    const QString path = dir_.filePath(QString::fromLatin1(name));
    QFile file(path);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The file is closed when it goes out of scope here, so its bytes are on disk before an
    // overlay opens the path.
    return path;
  }
  // Creates nothing, so it also serves to name a file that is missing.
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  // The texts printed, each with its font.
  static std::vector<std::pair<QString, SurfaceFont>> Printed(const platform::RecordingSurface& page) {
    std::vector<std::pair<QString, SurfaceFont>> out;
    // Keeps the order of printing, which the comparisons of whole lists depend on.
    for (const auto& p : page.OfKind(platform::PrimitiveKind::Text)) out.push_back({p.Text, p.State.Font});
    return out;
  }

  QTemporaryDir dir_;
  const platform::Colour colour_ = platform::PackColour(12, 34, 56);
  // The font expected after an overlay is this fixed one with the size passed to the call, not the
  // font the page had before.
  const SurfaceFont restored_{QStringLiteral("Arial Narrow"), 9.4, false, false};
};

TEST_F(AtlasOverlayTest, LabelsAreCentredOnTheirPointsInsideTheArea) {
  // "Edge" and "Top" lie exactly on the limits 104 and 46 and "Off" is beyond the page, so none of
  // them prints. "Bad" lacks a field and ends the reading, which is why "After" is not printed
  // although its point is inside.
  const QString path = Write("conslab.txt",
                             "\"  Lyra, x\",180,0\n"
                             "Edge,104,0\n"
                             "Off,300,0\n"
                             "Top,180,46\n"
                             "Low,200,-30\n"
                             "Bad,1\n"
                             "After,180,10\n");
  platform::RecordingSurface page(800, 600);
  SetPageScale(page);
  // Bold is switched on first to show that the labels are printed without it and that it is not
  // put back afterwards.
  page.SetFontBold(true);
  atlas::PrintConstellationLabels(page, path, colour_, 9.4, Identity);
  const auto texts = page.OfKind(platform::PrimitiveKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  // 10 points record 8 pixels a character and 16 a line: 1.6 and -3.2 units.
  EXPECT_EQ(texts[0].Text, QStringLiteral("  Lyra, x"));
  // The text has 9 characters with its leading blanks, so it is 14.4 units wide and starts at
  // 172.8. As y grows upwards on this scale, the top edge is half a line above the point, at 1.6.
  EXPECT_NEAR(texts[0].X1, 180 - 9 * 1.6 / 2, 1e-9);
  EXPECT_NEAR(texts[0].Y1, 0 + 3.2 / 2, 1e-9);
  EXPECT_EQ(texts[1].Text, QStringLiteral("Low"));
  EXPECT_NEAR(texts[1].X1, 200 - 3 * 1.6 / 2, 1e-9);
  EXPECT_NEAR(texts[1].Y1, -30 + 1.6, 1e-9);
  for (const auto& t : texts) {
    EXPECT_EQ(t.Ink, colour_);
    // The labels are 10 points whatever size is passed in; the 9.4 of the call is only seen in the
    // restored font.
    EXPECT_EQ(t.State.Font, (SurfaceFont{QStringLiteral("Swis721 BdOul BT"), 10, false, false}));
  }
  EXPECT_EQ(page.Font(), restored_);
}

TEST_F(AtlasOverlayTest, EmptyOrMissingFilesPrintNothingAndRestoreTheFont) {
  Write("empty.txt", "");
  Write("empty.lim", "");
  for (const QString& text : {Path("empty.txt"), Path("missing.txt")}) {
    platform::RecordingSurface page;
    SetPageScale(page);
    // Symbol is neither the overlay's font nor the restored one, so the check below shows that the
    // font is set even when nothing prints.
    page.SetFontName(QStringLiteral("Symbol"));
    atlas::PrintConstellationLabels(page, text, colour_, 9.4, Identity);
    EXPECT_TRUE(page.PrintedTexts().isEmpty()) << text.toStdString();
    EXPECT_EQ(page.Font(), restored_) << text.toStdString();
  }
  // The box text may name two files with a semicolon between them; the same empty file given twice
  // takes that path too.
  for (const QString& text : {Path("empty.lim"), Path("empty.lim") + u';' + Path("empty.lim")}) {
    platform::RecordingSurface page;
    SetPageScale(page);
    page.SetFontName(QStringLiteral("Symbol"));
    atlas::PrintNextLevelNumbers(page, text, colour_, 9.4, Identity);
    EXPECT_TRUE(page.PrintedTexts().isEmpty()) << text.toStdString();
    EXPECT_EQ(page.Font(), restored_) << text.toStdString();
  }
}

TEST_F(AtlasOverlayTest, NextLevelNumbersCountEveryLineAndStyleEachFile) {
  // a: charts 1 and 3 inside, 2 off the page. b: line 1 unreadable, 2 inside.
  Write("a.lim", " 180 0 0 0 0 0 \r\n 300 0 0 0 0 0 \r\n 190 10 0 0 0 0 \r\n");
  // The count starts again for the second file, and its unreadable line still counts, so the good
  // line prints as "2".
  Write("b.lim", "not a line\r\n 200 -10 1 2 3 4\r\n");
  const SurfaceFont big{QStringLiteral("Swis721 BdOul BT"), 11, false, false};
  const SurfaceFont bigBold{QStringLiteral("Swis721 BdOul BT"), 11, true, false};
  const SurfaceFont small{QStringLiteral("Swis721 BdOul BT"), 6, false, false};
  const QString a = Path("a.lim"), b = Path("b.lim"), missing = Path("missing.lim");
  struct Case {
    QString Text;
    bool Exists;
    std::vector<std::pair<QString, SurfaceFont>> Printed;
  };
  // The semicolon alone chooses the style: "a;" already prints a in bold, though no second file is
  // named. One missing file makes the existence check false, yet the other file still prints in
  // the style of its place.
  const Case cases[] = {
      {a, true, {{"1", big}, {"3", big}}},
      {a + u';' + b, true, {{"1", bigBold}, {"3", bigBold}, {"2", small}}},
      {a + u';', true, {{"1", bigBold}, {"3", bigBold}}},
      {a + u';' + missing, false, {{"1", bigBold}, {"3", bigBold}}},
      {missing + u';' + b, false, {{"2", small}}},
      {missing, false, {}},
      {QString(), false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(atlas::NextLevelFilesExist(c.Text), c.Exists) << c.Text.toStdString();
    platform::RecordingSurface page(800, 600);
    SetPageScale(page);
    atlas::PrintNextLevelNumbers(page, c.Text, colour_, 9.4, Identity);
    EXPECT_EQ(Printed(page), c.Printed) << c.Text.toStdString();
    EXPECT_EQ(page.Font(), restored_);
  }
  // Chart 1 (one digit at 11 points: 8.8 pixels wide, 17.6 high) is centred on
  // (180, 0) in the overlay colour.
  platform::RecordingSurface page(800, 600);
  SetPageScale(page);
  atlas::PrintNextLevelNumbers(page, a, colour_, 9.4, Identity);
  const auto first = page.OfKind(platform::PrimitiveKind::Text).front();
  // 8.8 pixels at 0.2 units each are 1.76 units, so the digit starts 0.88 left of 180, at 179.12.
  // The height of 3.52 units puts its top at 1.76.
  EXPECT_NEAR(first.X1, 180 - 0.5 * 0.6 * 11 * 96 / 72 * 0.2, 1e-9);
  EXPECT_NEAR(first.Y1, 0 + 0.5 * 1.2 * 11 * 96 / 72 * 0.2, 1e-9);
  EXPECT_EQ(first.Ink, colour_);
}

TEST_F(AtlasOverlayTest, APageWithNoCentreOnItLeavesTheNextPageNumberingFromTheFirstLine) {
  Write("a.lim", " 180 0 0 0 0 0 \r\n 190 10 0 0 0 0 \r\n");
  platform::RecordingSurface page(800, 600);
  SetPageScale(page);
  // Moves the centres to x = 680 and 690, far past the limit of 256, so both lines are read but
  // neither is printed.
  const auto farAway = [](float ra, float dec, double& x, double& y) {
    x = ra + 500;
    y = dec;
  };
  atlas::PrintNextLevelNumbers(page, Path("a.lim"), colour_, 9.4, farAway);
  EXPECT_TRUE(page.PrintedTexts().isEmpty());
  // Same page and file again: the numbers start at 1, so no count may be carried over from the
  // call before.
  atlas::PrintNextLevelNumbers(page, Path("a.lim"), colour_, 9.4, Identity);
  EXPECT_EQ(page.PrintedTexts(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST(AtlasLabelsOnPipelineData, EveryRecordOfTheRealLabelFileReads) {
  QFile file(seriestest::PipelineDataRoot() + QStringLiteral("conslab.txt"));
  if (!file.exists()) GTEST_SKIP() << "no label file in " << seriestest::PipelineDataRoot().toStdString();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  bool complete = false;
  const std::vector<ConstellationLabel> labels = atlas::ReadConstellationLabels(bytes, &complete);
  EXPECT_TRUE(complete);
  int records = 0;
  // Counts the lines that are not blank without using the reader; trimming also removes the
  // carriage return, so a line holding nothing else is not counted.
  for (const QByteArray& line : bytes.split('\n')) records += line.trimmed().isEmpty() ? 0 : 1;
  EXPECT_EQ(static_cast<int>(labels.size()), records);
  // A set, so that a name used for two labels counts once towards the 88.
  std::set<QString> names;
  for (const ConstellationLabel& label : labels) {
    names.insert(label.Text);
    // Right ascension is in hours, and 24 itself is not allowed because it is the same place as 0.
    EXPECT_TRUE(label.Ra >= 0 && label.Ra < 24) << label.Text.toStdString();
    EXPECT_TRUE(label.Dec >= -90 && label.Dec <= 90) << label.Text.toStdString();
  }
  // Every constellation has a label (one may have two, as Serpens does):
  // each of the 88 of the Quick Finder's list ("AND Andromeda") is a label
  // or begins one ("Serpens Caput").
  EXPECT_GE(names.size(), 88u);
  for (int row = 1; row < catalog::kQuickFinderConstellationRows; ++row) {
    const QString entry = catalog::QuickFinderConstellations[static_cast<std::size_t>(row)];
    // Drops the three-letter code and the blank after it: "AND Andromeda" leaves "Andromeda".
    const QString name = entry.mid(4).trimmed();
    const bool labelled = std::any_of(names.begin(), names.end(), [&](const QString& label) {
      // The blank added to the name makes the match end at a whole word: "Serpens" accepts
      // "Serpens Caput" but not a longer word that starts with the same letters.
      return label.compare(name, Qt::CaseInsensitive) == 0 ||
             label.startsWith(name + u' ', Qt::CaseInsensitive);
    });
    EXPECT_TRUE(labelled) << entry.left(3).toStdString() << " " << name.toStdString();
  }
}

}  // namespace
