// The help slides program: a slide list that cannot be read is refused with
// the line named and nothing written; on the data folder the pipeline builds,
// the slides come out the same twice under the fixed clock, and HELP.INF
// lists exactly the slides made, each once, numbered without gaps when a
// scene is skipped.
#include "astro/series_fixture.h"
#include "core/core_fixture.h"

#include "platform/codepage.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace slidestest {

struct SlidesRun {
  int Exit = -1;
  QString Output;
  QString Errors;
};

SlidesRun RunSlides(const QString& root, const QString& list, const QString& out) {
  QProcess process;
  process.start(QStringLiteral(ORVANTIX_SLIDES),
                {QStringLiteral("--root"), root, QStringLiteral("--list"), list, QStringLiteral("--out"), out});
  process.waitForFinished(-1);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

constexpr auto& WriteText = coretest::Touch;
constexpr auto& ReadBytes = coretest::ReadAll;

// The lines of HELP.INF as (file, title) pairs, the way the slide show reads
// them: a line without '=' lists nothing, blanks around both parts go.
std::vector<std::pair<QString, QString>> ListedSlides(const QString& folder) {
  std::vector<std::pair<QString, QString>> slides;
  const QString text = platform::DecodeCp1252(ReadBytes(folder + QStringLiteral("/HELP.INF")));
  for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) continue;
    slides.emplace_back(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
  }
  return slides;
}

// Every slide picture in the folder, by name.
QStringList SlidePictures(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("HELP*.JPG")}, QDir::Files, QDir::Name);
}

TEST(HelpSlidesTool, RefusesABadSlideListNamingTheLine) {
  QTemporaryDir dir;
  const QString root = dir.filePath(QStringLiteral("root"));
  ASSERT_TRUE(QDir().mkpath(root));
  WriteText(root + QStringLiteral("/TARVO.RES"), "x");
  const struct {
    const char* List;
    const char* Message;
  } cases[] = {
      {"", "no slide"},
      {"# only a comment\n", "no slide"},
      {"show: map\n", "slides.txt:1: \"show\" before the first slide"},
      {"clock: 2025-13-01 10:00\nslide: A\n", "slides.txt:1: the clock is written"},
      {"slide: A\nshow map\n", "slides.txt:2: expected \"key: value\""},
      {"slide: A\nzoom: 3\n", "slides.txt:2: unknown key \"zoom\""},
      {"slide: A = B\n", "slides.txt:1: a slide title must be given and hold no '='"},
      {"slide:\n", "slides.txt:1: a slide title must be given"},
      {"slide: A\ncallout: no bar here\n", "slides.txt:2: a callout is \"TARGET | TEXT\""},
      {"slide: A\ncallout: @0,0 | 1\ncallout: @0,0 | 2\ncallout: @0,0 | 3\ncallout: @0,0 | 4\n"
       "callout: @0,0 | 5\ncallout: @0,0 | 6\ncallout: @0,0 | 7\n",
       "slides.txt:8: a callout is \"TARGET | TEXT\", at most 6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.List);
    const QString list = dir.filePath(QStringLiteral("slides.txt"));
    WriteText(list, c.List);
    const QString out = dir.filePath(QStringLiteral("HELP"));
    const SlidesRun run = RunSlides(root, list, out);
    EXPECT_EQ(run.Exit, 2);
    EXPECT_TRUE(run.Errors.contains(QString::fromUtf8(c.Message))) << run.Errors.toStdString();
    EXPECT_TRUE(SlidePictures(out).isEmpty());
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/HELP.INF")));
  }
}

TEST(HelpSlidesTool, RefusesAFolderThatHoldsNoData) {
  QTemporaryDir dir;
  const QString list = dir.filePath(QStringLiteral("slides.txt"));
  WriteText(list, "slide: A\nshow: map\n");
  const SlidesRun run = RunSlides(dir.path(), list, dir.filePath(QStringLiteral("HELP")));
  EXPECT_EQ(run.Exit, 2);
  EXPECT_TRUE(run.Errors.contains(QStringLiteral("not a data folder"))) << run.Errors.toStdString();
}

class HelpSlidesPipelineData : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = seriestest::MissingPipelineEphemeris(); !missing.empty()) {
      GTEST_SKIP() << missing;
    }
    ASSERT_TRUE(dir_.isValid());
  }

  QString Folder(const QString& name) const { return dir_.filePath(name); }

  QTemporaryDir dir_;
};

// The shipped slide list, twice: the same pictures pixel for pixel, and an
// index that lists each picture made, once, in order.
TEST_F(HelpSlidesPipelineData, ShippedListGivesTheSameSlidesTwice) {
  const QString list = QStringLiteral(ORVANTIX_SOURCE_DIR "/data/help/slides.txt");
  const QString first = Folder(QStringLiteral("first"));
  const QString second = Folder(QStringLiteral("second"));
  for (const QString& out : {first, second}) {
    const SlidesRun run = RunSlides(seriestest::PipelineDataRoot(), list, out);
    ASSERT_EQ(run.Exit, 0) << run.Errors.toStdString();
  }
  const auto listed = ListedSlides(first);
  ASSERT_GE(listed.size(), 5u);
  QStringList names;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i].first, QStringLiteral("HELP%1.JPG").arg(i + 1));
    EXPECT_FALSE(listed[i].second.isEmpty());
    names << listed[i].first;
  }
  names.sort();
  EXPECT_EQ(SlidePictures(first), names);
  EXPECT_EQ(ReadBytes(first + QStringLiteral("/HELP.INF")), ReadBytes(second + QStringLiteral("/HELP.INF")));
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QImage a(first + QLatin1Char('/') + name);
    const QImage b(second + QLatin1Char('/') + name);
    ASSERT_FALSE(a.isNull());
    // The slide show's picture: 11625 x 9045 twips.
    EXPECT_EQ(a.size(), QSize(775, 603));
    EXPECT_TRUE(a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32));
  }
}

// A skipped scene leaves no gap: the slides after it take its number, and
// the index lists only what was made; an earlier run's extra slide is not
// listed.
TEST_F(HelpSlidesPipelineData, SkippedSceneLeavesNoGapInTheIndex) {
  const QString list = Folder(QStringLiteral("slides.txt"));
  WriteText(list,
            "clock: 2025-06-01 22:00\n"
            "slide: First = map\nshow: map\ncallout: \"Field\" | The field\n");
  // A title may not hold '=', so the list is refused before anything is made.
  const QString out = Folder(QStringLiteral("HELP"));
  EXPECT_EQ(RunSlides(seriestest::PipelineDataRoot(), list, out).Exit, 2);
  WriteText(list,
            "clock: 2025-06-01 22:00\n"
            "slide: The map\nshow: map\ncallout: \"Field\" | The field\n"
            "slide: Not made\nrequires: NO/SUCH.FILE\nshow: map\n"
            "slide: The toolbox\nshow: toolbox\ntab: Plan\ncallout: @0.5,0.5 | A point\n");
  const SlidesRun run = RunSlides(seriestest::PipelineDataRoot(), list, out);
  ASSERT_EQ(run.Exit, 0) << run.Errors.toStdString();
  EXPECT_TRUE(run.Output.contains(QStringLiteral("skipped\tNot made\tNO/SUCH.FILE is not in the data folder")))
      << run.Output.toStdString();
  const auto listed = ListedSlides(out);
  const std::vector<std::pair<QString, QString>> expected = {
      {QStringLiteral("HELP1.JPG"), QStringLiteral("The map")},
      {QStringLiteral("HELP2.JPG"), QStringLiteral("The toolbox")}};
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(SlidePictures(out), (QStringList{QStringLiteral("HELP1.JPG"), QStringLiteral("HELP2.JPG")}));
  // A callout on a control the scene does not hold fails the run and names
  // the line of its slide.
  WriteText(list, "slide: The map\nshow: map\ncallout: \"No such button\" | Nothing\n");
  const SlidesRun failed = RunSlides(seriestest::PipelineDataRoot(), list, Folder(QStringLiteral("other")));
  EXPECT_EQ(failed.Exit, 1);
  EXPECT_TRUE(failed.Errors.contains(QStringLiteral("\"No such button\" is not in the scene")))
      << failed.Errors.toStdString();
  EXPECT_FALSE(QFile::exists(Folder(QStringLiteral("other/HELP.INF"))));
}

}  // namespace slidestest
