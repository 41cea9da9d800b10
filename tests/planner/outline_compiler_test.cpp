// The outline compiler: the text sources of OUTLINES/ into their record
// files, the names it takes and skips, the sources it cannot read, the
// button "Compile", and the data folder's outlines compiled again.
#include "planner_fixture.h"

#include "astro/series_fixture.h"
#include "core/control_names.h"
#include "planner/batch_config.h"
#include "planner/outline_compiler.h"
#include "toolbox/batch_panel.h"

#include <QtEndian>

#include <bit>
#include <cstring>

namespace plannertest {
namespace {

// Records written independently of the compiler: little-endian Singles.
QByteArray Records(std::initializer_list<std::pair<float, float>> points) {
  QByteArray bytes;
  for (const auto& [ra, dec] : points) {
    char record[8];
    const quint32 raBits = qToLittleEndian(std::bit_cast<quint32>(ra));
    const quint32 decBits = qToLittleEndian(std::bit_cast<quint32>(dec));
    std::memcpy(record, &raBits, 4);
    std::memcpy(record + 4, &decBits, 4);
    bytes.append(record, 8);
  }
  return bytes;
}

class OutlineCompilerTest : public PlannerTest {
 protected:
  void SetUp() override {
    PlannerTest::SetUp();
    folder_ = root_ + QStringLiteral("OUTLINES/");
    QDir().mkpath(folder_);
  }
  void Source(const QString& name, const QByteArray& text) { Touch(folder_ + name, text); }
  QByteArray Target(const QString& name) { return ReadAll(folder_ + name); }
  QStringList Entries() { return QDir(folder_).entryList(QDir::Files, QDir::Name); }
  QStringList Compile() { return planner::CompileOutlineFolder(root_); }

  QString folder_;
};

TEST(OutlineSourceStemTest, NamesAndTheirStems) {
  const std::pair<const char*, const char*> cases[] = {
      {"M31.TXT", "M31."},        {"m31.txt", "M31."},     {"X.TXT.BAK", "X."},  {"XTXT", ""},
      {" a b.Txt ", "A B."},      {"A.TXT.B.TXT", "A."},   {"M31.OUT", ""},      {".TXT", "."},
  };
  for (const auto& [name, stem] : cases) {
    EXPECT_EQ(planner::OutlineSourceStem(QString::fromLatin1(name)), QString::fromLatin1(stem)) << name;
  }
}

TEST_F(OutlineCompilerTest, SourcesBecomeRecordsBreaksIncluded) {
  // The editor's layout, a break (RA -1), commas, tabs and a last line
  // without its end.
  Source(QStringLiteral("B138.TXT"), " 19.29578     -1.45202 \r\n-1            0 \r\n 19.2811      -.91277 \r\n");
  Source(QStringLiteral("FREE.TXT"), "1.5,2.5\t3 -4\n\n5,\n-6");
  Source(QStringLiteral("EMPTY.TXT"), "");
  EXPECT_EQ(Compile(), QStringList());
  EXPECT_EQ(Target(QStringLiteral("B138.OUT")),
            Records({{19.29578f, -1.45202f}, {-1.0f, 0.0f}, {19.2811f, -0.91277f}}));
  EXPECT_EQ(Target(QStringLiteral("FREE.OUT")), Records({{1.5f, 2.5f}, {3.0f, -4.0f}, {5.0f, -6.0f}}));
  EXPECT_TRUE(QFileInfo::exists(folder_ + QStringLiteral("EMPTY.OUT")));
  EXPECT_EQ(Target(QStringLiteral("EMPTY.OUT")), QByteArray());
}

TEST_F(OutlineCompilerTest, AShrunkSourceGivesATargetOfTheNewLength) {
  Source(QStringLiteral("A.TXT"), "1 2\r\n3 4\r\n5 6\r\n");
  Compile();
  ASSERT_EQ(Target(QStringLiteral("A.OUT")).size(), 24);
  Source(QStringLiteral("A.TXT"), "7 8\r\n");
  Compile();
  EXPECT_EQ(Target(QStringLiteral("A.OUT")), Records({{7, 8}}));
}

TEST_F(OutlineCompilerTest, NamesDecideWhatIsCompiled) {
  // A backup compiles its source again; XTXT is skipped; a lower-case source
  // gets an upper-case target, which replaces the older lower-case one.
  Source(QStringLiteral("X.TXT.BAK"), "9 9\r\n");
  Source(QStringLiteral("X.TXT"), "1 1\r\n");
  Source(QStringLiteral("XTXT"), "2 2\r\n");
  Source(QStringLiteral("m31.txt"), "0.7 41\r\n");
  Source(QStringLiteral("m31.out"), "old");
  EXPECT_EQ(Compile(), QStringList());
  EXPECT_EQ(Target(QStringLiteral("X.OUT")), Records({{1, 1}}));
  EXPECT_EQ(Target(QStringLiteral("M31.OUT")), Records({{0.7f, 41}}));
  EXPECT_EQ(Entries(), (QStringList{"M31.OUT", "X.OUT", "X.TXT", "X.TXT.BAK", "XTXT", "m31.txt"}));
}

TEST_F(OutlineCompilerTest, UnreadableSourcesKeepTheirTargetsAndAreNamed) {
  Source(QStringLiteral("BAD.TXT"), "1 2\r\n3 abc\r\n");
  Source(QStringLiteral("BAD.OUT"), "kept");
  Source(QStringLiteral("ODD.TXT"), "1 2 3\r\n");
  Source(QStringLiteral("LOST.TXT.BAK"), "1 2\r\n");  // its source is gone
  Source(QStringLiteral("GOOD.TXT"), "1 2\r\n");
  QDir().mkpath(folder_ + QStringLiteral("DIR.OUT"));  // a target that cannot be written
  Source(QStringLiteral("DIR.TXT"), "1 2\r\n");
  QDir().mkpath(folder_ + QStringLiteral("SUB.TXT"));  // a folder is no source
  EXPECT_EQ(Compile(), (QStringList{"BAD.TXT", "DIR.TXT", "LOST.TXT.BAK", "ODD.TXT"}));
  EXPECT_EQ(Target(QStringLiteral("BAD.OUT")), QByteArray("kept"));
  EXPECT_FALSE(QFileInfo::exists(folder_ + QStringLiteral("ODD.OUT")));
  EXPECT_FALSE(QFileInfo::exists(folder_ + QStringLiteral("LOST.OUT")));
  EXPECT_EQ(Target(QStringLiteral("GOOD.OUT")), Records({{1, 2}}));
  // Without the folder there is nothing to do.
  EXPECT_EQ(planner::CompileOutlineFolder(temp_.path() + QStringLiteral("/none/")), QStringList());
}

TEST_F(OutlineCompilerTest, TheCompileButtonCompilesAndNamesTheFailures) {
  planner::RegisterBatchHooks();
  Create();
  Source(QStringLiteral("GOOD.TXT"), "1 2\r\n");
  Source(QStringLiteral("BAD.TXT"), "x\r\n");
  prompts_.ExpectMessage(QStringLiteral("These outline files could not be compiled (their outlines were kept as "
                                        "they were):\r\nBAD.TXT"),
                         QStringLiteral("Compile outlines"), platform::Buttons::Ok);
  mapEnabled_ = false;
  Find<QPushButton>(core::ControlName(toolbox::kBatchButtons, 5))->click();
  EXPECT_EQ(Target(QStringLiteral("GOOD.OUT")), Records({{1, 2}}));
  EXPECT_TRUE(mapEnabled_);
  // All good: no message.
  QFile::remove(folder_ + QStringLiteral("BAD.TXT"));
  Find<QPushButton>(core::ControlName(toolbox::kBatchButtons, 5))->click();
}

// The data folder's outlines: a copy of OUTLINES/ with its record files
// removed, compiled again, gives the same record files byte for byte.
TEST(OutlineCompilerOnPipelineData, TheDataFolderOutlinesCompileToTheirRecordFiles) {
  const QString data = seriestest::PipelineDataRoot() + QStringLiteral("OUTLINES/");
  const QStringList targets = QDir(data).entryList({QStringLiteral("*.OUT")}, QDir::Files, QDir::Name);
  if (targets.isEmpty()) GTEST_SKIP() << "no outlines in " << data.toStdString();
  QTemporaryDir temp;
  const QString copy = temp.path() + QStringLiteral("/OUTLINES/");
  QDir().mkpath(copy);
  for (const QString& name : QDir(data).entryList({QStringLiteral("*.TXT")}, QDir::Files)) {
    ASSERT_TRUE(QFile::copy(data + name, copy + name)) << name.toStdString();
  }
  EXPECT_EQ(planner::CompileOutlineFolder(temp.path() + u'/'), QStringList());
  int compared = 0;
  for (const QString& name : targets) {
    EXPECT_EQ(ReadAll(copy + name), ReadAll(data + name)) << name.toStdString();
    ++compared;
  }
  EXPECT_EQ(compared, targets.size());
  EXPECT_EQ(QDir(copy).entryList({QStringLiteral("*.OUT")}, QDir::Files, QDir::Name), targets);
}

}  // namespace
}  // namespace plannertest
