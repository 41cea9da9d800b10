// The help files of the data folder the pipeline builds: all 99 read by the
// program's reader, every jump line leads to the object it names, picked
// lines move the chart through the reader, and the toolbox's jump list opens
// the tables it names.
#include "app_fixture.h"

#include "catalog/catalogue_files.h"
#include "catalog/name_lookup.h"
#include "core/chart_state.h"
#include "help/help_file.h"
#include "help/help_window.h"
#include "platform/clock.h"
#include "toolbox/obj_info.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <random>

namespace apptest::helpfiles {
namespace {

using help::HelpWindow;

constexpr int kConstellationTopic = 3;
constexpr double kArcMinute = 1.0 / 60.0;

// One line of a shown section that carries a position.
struct JumpPlace {
  int Topic = 0;
  QString File;
  int Chapter = 0;  // 1-based
  int Section = 0;  // 1-based
  // Counts every line of the section, not just jump lines, because the picking test uses it as the
  // row in List1.
  int Row = 0;      // in the text list
  QString Line;
  double Ra = 0;    // hours
  double Dec = 0;   // degrees
};

// "hh mm.m" and "sdd mm" as hours and degrees.
double Hours(const QString& text) { return text.left(2).toDouble() + text.mid(3).toDouble() / 60; }
// The sign is read from the text, not from the number, so "-00 30" gives -0.5 and does not lose
// its minus on a zero degree field.
double Degrees(const QString& text) {
  const double magnitude = text.mid(1, 2).toDouble() + text.mid(4, 2).toDouble() / 60;
  return text.startsWith(u'-') ? -magnitude : magnitude;
}

// The angle between two places in degrees.
double Separation(double ra1, double dec1, double ra2, double dec2) {
  const double r = M_PI / 180;
  // Cosine rule on the sphere; right ascensions are in hours, hence the factor 15 to degrees
  // before the conversion to radians.
  const double c = std::sin(dec1 * r) * std::sin(dec2 * r) +
                   std::cos(dec1 * r) * std::cos(dec2 * r) * std::cos((ra1 - ra2) * 15 * r);
  // Rounding can push the cosine of two nearly equal places just above 1, where acos returns NaN
  // and every tolerance check would fail.
  return std::acos(std::clamp(c, -1.0, 1.0)) / r;
}

// The order matters: a code's position here is its chapter index in the constellation topic, and
// one less than its catalogue index.
QStringList Codes() { return help::ConstellationCodes().split(u' ', Qt::SkipEmptyParts); }

class HelpFilesPipelineData : public PipelineStartTest {
 protected:
  // Joined without a separator, so root_ must end in a slash.
  QString HelpPath(const QString& name) const { return root_ + QStringLiteral("HELP/") + name; }

  // Every jump line of every file, in file, chapter, section and row order.
  std::vector<JumpPlace> JumpLines() const {
    static const QRegularExpression ra(QStringLiteral("^\\d\\d \\d\\d\\.\\d$"));
    static const QRegularExpression dec(QStringLiteral("^[+-]\\d\\d \\d\\d$"));
    std::vector<JumpPlace> places;
    for (int topic = 0; topic < help::kTopicCount; ++topic) {
      QStringList files{help::TopicFile(topic)};
      if (topic == kConstellationTopic) {
        files.clear();
        for (const QString& code : Codes()) files << code + QStringLiteral(".HLP");
      }
      for (const QString& name : files) {
        const help::HelpFile file = help::HelpFile::Load(HelpPath(name));
        // Chapters lie between boundaries, so there is one fewer than BoundaryCount().
        for (int c = 1; c < file.BoundaryCount(); ++c) {
          const auto chapter = help::ReadChapterSections(file, c);
          if (!chapter) continue;
          for (int s = 1; s <= static_cast<int>(chapter->Starts.size()); ++s) {
            const QStringList lines = help::SectionLines(file, *chapter, s);
            for (int row = 0; row < lines.size(); ++row) {
              const help::JumpLine jump = help::ParseJumpLine(lines[row]);
              if (!jump.RaText || !jump.DecText) continue;
              if (!ra.match(*jump.RaText).hasMatch() || !dec.match(*jump.DecText).hasMatch()) continue;
              // "05 35.3" and "-05 23" become 5.588 hours and -5.383 degrees.
              places.push_back({topic, name, c, s, row, lines[row], Hours(*jump.RaText), Degrees(*jump.DecText)});
            }
          }
        }
      }
    }
    return places;
  }

  static void StartProgram() {
    ASSERT_TRUE(core::WriteIniFile(1));
    app::RegisterProgramHooks();
    // Built on the first call, after the hooks are registered, and kept until the process ends;
    // tests that run in the same process share these windows.
    static app::ProgramWindows windows;
    app::Main(windows);
    ASSERT_NE(toolbox::ObjInfo::Existing(), nullptr);
  }
};

TEST_F(HelpFilesPipelineData, AllFilesAreReadWithChaptersAndSectionsOneFilePerConstellation) {
  // The files of HELP/ are the eleven topic files and one per constellation.
  QSet<QString> expected;
  for (int topic = 0; topic < help::kTopicCount; ++topic) {
    if (topic != kConstellationTopic) expected.insert(help::TopicFile(topic));
  }
  const QStringList codes = Codes();
  ASSERT_EQ(codes.size(), 88);
  for (int i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(catalog::ConstellationIndex(codes[i]), i + 1) << codes[i].toStdString();
    expected.insert(codes[i] + QStringLiteral(".HLP"));
  }
  const QStringList present = QDir(root_ + QStringLiteral("HELP")).entryList({QStringLiteral("*.HLP")}, QDir::Files);
  // Comparing sets catches a missing file as well as a stray one.
  EXPECT_EQ(QSet<QString>(present.begin(), present.end()), expected);
  // The set drops repeated names, so 11 + 88 = 99 also shows that no two topics or codes share a
  // file.
  ASSERT_EQ(expected.size(), 99);

  for (const QString& name : expected) {
    SCOPED_TRACE(name.toStdString());
    const help::HelpFile file = help::HelpFile::Load(HelpPath(name));
    ASSERT_EQ(file.Status(), help::HelpFileStatus::Ok);
    // Every title fits; no title is hidden, so listed position p is chapter p + 1.
    const QStringList titles = file.ChapterTitles();
    EXPECT_EQ(titles.size(), file.BoundaryCount() - 1);
    for (const QString& title : titles) EXPECT_LE(title.size(), help::kTitleWidth) << title.toStdString();
    // Cutting the four characters of ".HLP" leaves the code. A constellation page needs two
    // sections in its first chapter, because the reader opens it at the second.
    const bool page = codes.contains(name.left(name.size() - 4));
    for (int c = 1; c < file.BoundaryCount(); ++c) {
      const auto chapter = help::ReadChapterSections(file, c);
      ASSERT_TRUE(chapter.has_value());
      EXPECT_GE(chapter->Starts.size(), page && c == 1 ? 2u : 1u) << "chapter " << c;
    }
    // Windows-1252 text: no control byte and none of the five unassigned codes.
    for (int n = 4; n <= file.RecordCount(); ++n) {
      const QByteArray record = *file.Record(n);
      for (const char ch : record.mid(1)) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the comparison with
        // 32.
        const auto b = static_cast<unsigned char>(ch);
        EXPECT_TRUE(b >= 32 && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            << "record " << n << " byte " << int(b);
      }
    }
  }
  // The tables list enough chapters for the jump list.
  EXPECT_GE(help::HelpFile::Load(HelpPath(QStringLiteral("TARVO1.HLP"))).ChapterTitles().size(), 29);
}

TEST_F(HelpFilesPipelineData, EveryJumpLineNamesAnObjectTheLookupFindsAtTheLinesPosition) {
  const std::vector<JumpPlace> places = JumpLines();
  // Without a lower bound, a parser that recognised no line would let the loop below pass without
  // checking anything.
  ASSERT_GT(places.size(), 1000u);
  int pages = 0;
  for (const JumpPlace& p : places) {
    pages += p.Topic == kConstellationTopic;
    QString name = help::ParseJumpLine(p.Line).Name;
    SCOPED_TRACE(QStringLiteral("%1 %2.%3: %4").arg(p.File).arg(p.Chapter).arg(p.Section).arg(p.Line).toStdString());
    ASSERT_FALSE(name.isEmpty());
    // The lookup gets a copy, so the program's current chart state stays as it is.
    core::ChartState state = core::CurrentChartState;
    state.RootFolder = root_;
    catalog::ObjectRecord rec;
    float ra = 0;
    float dec = 0;
    // Reset for each line, so a hit from the line before cannot count for this one.
    std::int16_t found = 0;
    catalog::FindObjectByName(name, state, rec, ra, dec, found);
    ASSERT_EQ(found, 1);
    EXPECT_LE(Separation(ra, dec, p.Ra, p.Dec), kArcMinute + 1e-6);
  }
  // Counts jump lines on constellation pages, not the pages themselves.
  EXPECT_GT(pages, 88);
}

TEST_F(HelpFilesPipelineData, FiftyPickedJumpLinesMoveTheChartThroughTheReader) {
  platform::FakeClock clock(QDateTime(QDate(2025, 3, 20), QTime(21, 0, 0)));
  // Installed before StartProgram, so start-up already sees the fixed time.
  platform::ScopedClock useClock(clock);
  StartProgram();
  std::vector<JumpPlace> places = JumpLines();
  ASSERT_GE(places.size(), 50u);
  // A fixed seed, so that a failing line can be found again.
  std::mt19937 pick(20260514);
  // The generator's numbers are fixed by the standard but the shuffle's use of them is not, so the
  // same 50 lines come back only with the same standard library and help files.
  std::shuffle(places.begin(), places.end(), pick);
  // The size check above ensures this shortens the list and never pads it with empty places.
  places.resize(50);
  HelpWindow& h = HelpWindow::Instance();
  const QStringList codes = Codes();
  for (const JumpPlace& p : places) {
    SCOPED_TRACE(QStringLiteral("%1 %2.%3: %4").arg(p.File).arg(p.Chapter).arg(p.Section).arg(p.Line).toStdString());
    h.ShowAndFocus();
    // Going through another topic first makes the next call a real change, even when two picks in
    // a row share a topic.
    h.SetTopic(p.Topic == 0 ? 1 : 0);
    h.SetTopic(p.Topic);
    if (p.Topic == kConstellationTopic) {
      // A page opens at its second section.
      h.SetChapter(static_cast<int>(codes.indexOf(p.File.left(3))));
      ASSERT_EQ(p.Section, 2);
    } else {
      h.SetChapter(p.Chapter - 1);
    }
    h.SetSection(p.Section - 1);
    ASSERT_EQ(h.HelpFileName(), p.File);
    ASSERT_GT(h.List1->count(), p.Row);
    ASSERT_EQ(h.List1->item(p.Row)->text(), p.Line);
    // Start elsewhere, so that the move shows.
    core::CurrentChartState.CentreRA = p.Ra < 12 ? 18 : 6;
    // The start is at least six hours away in right ascension, and also across the equator, which
    // matters near a pole where hours span little sky: +80 starts at -40.
    core::CurrentChartState.CentreDec = -p.Dec / 2;
    h.List1->setCurrentRow(p.Row);
    // Return on the current row makes the jump and hides the window, so each turn begins by
    // showing it again.
    QTest::keyClick(h.List1, Qt::Key_Return);
    EXPECT_FALSE(h.isVisible());
    const core::ChartState& s = core::CurrentChartState;
    EXPECT_LE(Separation(s.CentreRA, s.CentreDec, p.Ra, p.Dec), kArcMinute + 1e-4)
        << s.CentreRA << " " << s.CentreDec;
  }
}

TEST_F(HelpFilesPipelineData, JumpListLinesOpenTheirTables) {
  StartProgram();
  struct Case {
    int Line;
    const char* Text;
    int Chapter;
    int Section;
    const char* Heading;
  };
  // Chapter and Section are 0-based combo box positions; the highest chapter, 28, is why the first
  // test asks for at least 29 titles.
  const Case cases[] = {
      {12, "Messier", 22, 0, "MESSIER OBJECTS"},  {13, "BestNGC", 22, 1, "BEST NGC OBJECTS"},
      {14, "H400", 22, 3, "HERSCHEL 400"},         {15, "CNames", 28, 0, "CONSTELLATION NAMES"},
      {16, "Stars", 21, 1, "BRIGHTEST STARS"},     {17, "Constels", 21, 2, "THE 88 CONSTELLATIONS"},
      {18, "BestDBL", 24, 0, "BEST DOUBLE STARS"},
  };
  QComboBox* jumpList = toolbox::Controls(*toolbox::ObjInfo::Existing()).Combo6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    ASSERT_EQ(jumpList->itemText(c.Line), QString::fromLatin1(c.Text));
    jumpList->setCurrentIndex(c.Line);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // signal is raised by hand.
    Q_EMIT jumpList->activated(c.Line);
    HelpWindow& h = HelpWindow::Instance();
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(h.HelpFileName(), QStringLiteral("TARVO1.HLP"));
    EXPECT_EQ(h.Combo2->currentIndex(), c.Chapter);
    EXPECT_EQ(h.Combo3->currentIndex(), c.Section);
    ASSERT_GT(h.List1->count(), 1);
    const QString heading = h.List1->item(0)->text();
    // The dash must follow at once, so a longer heading that merely begins with the same words
    // does not pass.
    EXPECT_TRUE(heading.startsWith(QString::fromLatin1(c.Heading) + u'-')) << heading.toStdString();
    // Closed after each case, so that the visibility check of the next one shows that its own line
    // opened the window.
    h.CloseHelp();
  }
}

}  // namespace
}  // namespace apptest::helpfiles
