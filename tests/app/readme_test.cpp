// The README as a newcomer reads it: it describes the program as it is, so it
// names no feature as one that comes later, every picture it shows is in the
// checkout, and every data file it names is one the built data folder holds,
// except the files it says are not shipped (which the folder must not hold)
// and the files the program writes there itself.
#include "astro/series_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace readmetest {
namespace {

QString ReadmeText() {
  QFile file(QStringLiteral(ORVANTIX_SOURCE_DIR "/README.md"));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

// The 1-based line of the character at `offset`.
int LineAt(const QString& text, qsizetype offset) { return static_cast<int>(text.left(offset).count(u'\n')) + 1; }

// A data file's name as the README writes it: upper-case letters, digits and
// "_" before the extension, with the folders inside the data folder in front
// ("EPHEM/VSOP87.BIN"). Names with lower-case letters (the packages' own
// files, the project's sources) are not data folder files.
const QString kDataFileName = QStringLiteral(R"((?:[A-Z0-9_]+/)*[A-Z0-9_]*[A-Z][A-Z0-9_]*\.[A-Za-z]{2,4})");

// Files the program itself writes into the data folder (the settings file of
// the first run, the default horizon and the serial slot map): the pipeline
// does not ship them.
const QStringList kWrittenByTheProgram = {QStringLiteral("ORVANTIX.INI"), QStringLiteral("DEFAULT.HOR"),
                                          QStringLiteral("SERIALPORTS.TXT")};

TEST(ReadmeText, NamesNoFeatureAsComingLater) {
  const QString text = ReadmeText();
  ASSERT_FALSE(text.isEmpty()) << "README.md could not be read";
  const QStringList phrases = {QStringLiteral(R"(\blater (version|release)s?\b)"), QStringLiteral(R"(\bnot yet\b)"),
                               QStringLiteral(R"(\byet\b)"), QStringLiteral(R"(\bcom(e|es) in\b)"),
                               QStringLiteral(R"(\bcoming\b)"), QStringLiteral(R"(\bplanned\b)"),
                               QStringLiteral(R"(\bin (a|the) future\b)")};
  for (const QString& phrase : phrases) {
    const QRegularExpression pattern(phrase, QRegularExpression::CaseInsensitiveOption);
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
      const QRegularExpressionMatch match = it.next();
      ADD_FAILURE() << "README.md line " << LineAt(text, match.capturedStart()) << " names a feature as coming later: \""
                    << match.captured().toStdString() << "\"";
    }
  }
}

TEST(ReadmeText, ShowsOnlyPicturesOfTheCheckout) {
  const QString text = ReadmeText();
  ASSERT_FALSE(text.isEmpty()) << "README.md could not be read";
  const QRegularExpression picture(QStringLiteral(R"(!\[[^\]]*\]\(([^)\s]+)\))"));
  int pictures = 0;
  for (auto it = picture.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    ++pictures;
    const QString path = QStringLiteral(ORVANTIX_SOURCE_DIR "/") + match.captured(1);
    EXPECT_TRUE(QFileInfo(path).isFile()) << "README.md line " << LineAt(text, match.capturedStart())
                                          << " shows a picture that is not in the checkout: "
                                          << match.captured(1).toStdString();
  }
  EXPECT_GT(pictures, 0) << "README.md shows no picture of the program";
}

// The first start as a newcomer meets it on the built data folder, whose user
// picture folder is empty: the titles of the boxes and windows in the order
// they come (the startup and setup window tests drive that same run).
TEST(ReadmeText, FirstStartNamesEveryBoxInOrder) {
  const QString text = ReadmeText();
  const qsizetype start = text.indexOf(QStringLiteral("### The first start"));
  ASSERT_GE(start, 0) << "README.md has no section on the first start";
  const qsizetype end = text.indexOf(QStringLiteral("\n## "), start);
  // Titles wrap across lines in the README: compare with the blanks folded.
  const QString section = text.mid(start, end < 0 ? -1 : end - start).simplified();
  const QStringList titles = {QStringLiteral("INI file not found"), QStringLiteral("Initialize Orvantix"),
                              QStringLiteral("Auxiliary files not found"),
                              QStringLiteral("INI file created, although not all files were found"),
                              QStringLiteral("A new INI file was created")};
  qsizetype from = 0;
  for (const QString& title : titles) {
    const QString quoted = QStringLiteral("\"") + title + QStringLiteral("\"");
    const qsizetype at = section.indexOf(quoted, from);
    EXPECT_GE(at, 0) << "the first start does not name " << quoted.toStdString() << " after the boxes before it";
    if (at >= 0) from = at + quoted.size();
  }
}

// Every file of the data folder, by its path inside the folder and by its
// name alone, in upper case.
struct DataFolderFiles {
  QSet<QString> Paths;
  QSet<QString> Names;
  bool Holds(const QString& name) const {
    const QString upper = name.toUpper();
    return upper.contains(u'/') ? Paths.contains(upper) : Names.contains(upper);
  }
};

DataFolderFiles ListDataFolder(const QString& root) {
  DataFolderFiles files;
  const QDir base(root);
  for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
    const QString path = it.next();
    files.Paths.insert(base.relativeFilePath(path).toUpper());
    files.Names.insert(QFileInfo(path).fileName().toUpper());
  }
  return files;
}

// Skipped, as the other pipeline tests are, until the data folder is built.
class ReadmeOnPipelineData : public seriestest::PipelineDataTest {};

TEST_F(ReadmeOnPipelineData, NamesOnlyFilesTheDataFolderHolds) {
  const QString text = ReadmeText();
  ASSERT_FALSE(text.isEmpty()) << "README.md could not be read";
  const DataFolderFiles files = ListDataFolder(seriestest::PipelineDataRoot());
  ASSERT_TRUE(files.Holds(QStringLiteral("TARVO.RES")));

  // The names the README says are not shipped: "X is not shipped", "X and Y
  // are not shipped" (backticks left out).
  QString plain = text;
  plain.remove(u'`');
  plain.replace(QRegularExpression(QStringLiteral(R"(\s+)")), QStringLiteral(" "));
  const QRegularExpression notShipped(QStringLiteral(R"(((?:%1)(?:,? (?:and )?(?:%1))*) (?:is|are) not shipped)")
                                          .arg(kDataFileName));
  const QRegularExpression name(QStringLiteral(R"((?<![\w/.~-])(%1)(?![\w/-]))").arg(kDataFileName));
  QSet<QString> saidNotShipped;
  for (auto it = notShipped.globalMatch(plain); it.hasNext();) {
    const QString names = it.next().captured(1);
    for (auto n = name.globalMatch(names); n.hasNext();) saidNotShipped.insert(n.next().captured(1).toUpper());
  }
  for (const QString& shipped : saidNotShipped) {
    EXPECT_FALSE(files.Holds(shipped)) << "README.md says " << shipped.toStdString()
                                       << " is not shipped, but the data folder holds it";
  }

  int named = 0;
  for (auto it = name.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    const QString file = match.captured(1);
    if (QFileInfo(file).suffix().compare(QStringLiteral("md"), Qt::CaseInsensitive) == 0) continue;
    ++named;
    const QString upper = file.toUpper();
    if (saidNotShipped.contains(upper)) continue;
    if (kWrittenByTheProgram.contains(upper)) {
      EXPECT_FALSE(files.Holds(upper)) << upper.toStdString() << " is written by the program, not shipped";
      continue;
    }
    EXPECT_TRUE(files.Holds(file)) << "README.md line " << LineAt(text, match.capturedStart()) << " names "
                                   << file.toStdString() << ", which the data folder does not hold";
  }
  EXPECT_GT(named, 10) << "README.md names the data folder's files";
}

}  // namespace
}  // namespace readmetest
