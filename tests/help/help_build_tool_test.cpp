// The help compiler program: a source becomes a help file, a help file comes
// back as the same source, and an error names the file and the line and
// writes nothing.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
  int Exit = -1;
  QString Errors;
};

ToolRun RunTool(const QStringList& args) {
  QProcess process;
  process.start(QStringLiteral(ORVANTIX_HELPBUILD), args);
  process.waitForFinished(-1);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardError())};
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(HelpBuildTool, CompilesDecompilesAndNamesTheLineOfAnError) {
  QTemporaryDir dir;
  const QString source = dir.filePath(QStringLiteral("ORI.txt"));
  const QString output = dir.filePath(QStringLiteral("ORI.HLP"));
  const QString back = dir.filePath(QStringLiteral("back.txt"));
  const QByteArray text = "%chapter Orion\n%section Overview\nM 42       05 35.3 -05 23 Orion Nebula, 1\xC2\xBA\n";
  Write(source, text);
  ToolRun run = RunTool({source, output});
  EXPECT_EQ(run.Exit, 0) << run.Errors.toStdString();
  EXPECT_EQ(Read(output).size(), 7 * 81);
  run = RunTool({QStringLiteral("--decompile"), output, back});
  EXPECT_EQ(run.Exit, 0) << run.Errors.toStdString();
  EXPECT_EQ(Read(back), text);

  // An error: nothing is written, the old output stays.
  Write(source, "%chapter Orion\n%section Overview\n" + QByteArray(81, 'x') + "\n");
  const QByteArray before = Read(output);
  run = RunTool({source, output});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(run.Errors.startsWith(source + QStringLiteral(":3: line longer than 80 characters"))) << run.Errors.toStdString();
  EXPECT_EQ(Read(output), before);
  const QString fresh = dir.filePath(QStringLiteral("NEW.HLP"));
  EXPECT_EQ(RunTool({source, fresh}).Exit, 1);
  EXPECT_FALSE(QFile::exists(fresh));

  // A file that is no help file, a missing input, a wrong call.
  Write(back, "not a help file");
  run = RunTool({QStringLiteral("--decompile"), back, dir.filePath(QStringLiteral("x.txt"))});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(run.Errors.startsWith(back + QStringLiteral(": "))) << run.Errors.toStdString();
  EXPECT_EQ(RunTool({dir.filePath(QStringLiteral("none.txt")), fresh}).Exit, 2);
  EXPECT_EQ(RunTool({source}).Exit, 2);
}

TEST(HelpBuildTool, CompilesSeveralPairsInOrderAndStopsAtTheFirstError) {
  QTemporaryDir dir;
  const QString good = dir.filePath(QStringLiteral("LYR.txt"));
  const QString bad = dir.filePath(QStringLiteral("CYG.txt"));
  const QString last = dir.filePath(QStringLiteral("VUL.txt"));
  Write(good, "%chapter Lyra\n%section Overview\nM 57\n");
  Write(bad, "%chapter Cygnus\n%section Overview\n" + QByteArray(81, 'x') + "\n");
  Write(last, "%chapter Vulpecula\n%section Overview\nM 27\n");
  const QString lyr = dir.filePath(QStringLiteral("LYR.HLP"));
  const QString cyg = dir.filePath(QStringLiteral("CYG.HLP"));
  const QString vul = dir.filePath(QStringLiteral("VUL.HLP"));

  ToolRun run = RunTool({good, lyr, last, vul});
  EXPECT_EQ(run.Exit, 0) << run.Errors.toStdString();
  const QByteArray lyrBytes = Read(lyr);
  EXPECT_EQ(lyrBytes.size() % 81, 0);
  EXPECT_FALSE(lyrBytes.isEmpty());
  EXPECT_FALSE(Read(vul).isEmpty());
  // One pair a run makes the same file.
  ASSERT_TRUE(QFile::remove(lyr));
  EXPECT_EQ(RunTool({good, lyr}).Exit, 0);
  EXPECT_EQ(Read(lyr), lyrBytes);

  // The second pair fails: the first is written, the error names the second
  // file's line, and the run stops before the third.
  ASSERT_TRUE(QFile::remove(lyr));
  ASSERT_TRUE(QFile::remove(vul));
  run = RunTool({good, lyr, bad, cyg, last, vul});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(run.Errors.startsWith(bad + QStringLiteral(":3: "))) << run.Errors.toStdString();
  EXPECT_EQ(Read(lyr), lyrBytes);
  EXPECT_FALSE(QFile::exists(cyg));
  EXPECT_FALSE(QFile::exists(vul));
  // A pair without its output is a wrong call, and nothing is compiled.
  ASSERT_TRUE(QFile::remove(lyr));
  EXPECT_EQ(RunTool({good, lyr, last}).Exit, 2);
  EXPECT_FALSE(QFile::exists(lyr));
}

}  // namespace
