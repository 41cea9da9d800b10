#include "platform/safe_file.h"

#include "support/file_size_limit.h"
#include "support/left_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray ReadWholeFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

using testsupport::FileSizeLimit;

}  // namespace

TEST(SafeFile, ReplacesTheFileAndKeepsTheBackup) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("PROGRAM.OBS");

  QString error;
  ASSERT_TRUE(platform::WriteFileSafely(path, "first\r\n", false, &error)) << error.toStdString();
  EXPECT_EQ(ReadWholeFile(path), "first\r\n");
  EXPECT_FALSE(QFile::exists(path + ".bak"));

  ASSERT_TRUE(platform::WriteFileSafely(path, "second\r\n", true, &error)) << error.toStdString();
  EXPECT_EQ(ReadWholeFile(path), "second\r\n");
  EXPECT_EQ(ReadWholeFile(path + ".bak"), "first\r\n");

  ASSERT_TRUE(platform::WriteFileSafely(path, "third\r\n", true, &error)) << error.toStdString();
  EXPECT_EQ(ReadWholeFile(path), "third\r\n");
  EXPECT_EQ(ReadWholeFile(path + ".bak"), "second\r\n");

  // Without a backup the old one is left alone; an empty content is written as such.
  ASSERT_TRUE(platform::WriteFileSafely(path, QByteArray(), false, &error)) << error.toStdString();
  EXPECT_EQ(ReadWholeFile(path), QByteArray());
  EXPECT_EQ(ReadWholeFile(path + ".bak"), "second\r\n");
  EXPECT_EQ(Entries(dir.path()), QStringList({"PROGRAM.OBS", "PROGRAM.OBS.bak"}));
}

// A save stopped between keeping its backup and replacing the file leaves the
// backup as a second name of the file itself; the next save must still end
// with the old content as backup and no temporary name left.
TEST(SafeFile, BackupThatIsASecondNameOfTheFileLeavesNoTemporaryName) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("PROGRAM.OBS");
  QString error;
  ASSERT_TRUE(platform::WriteFileSafely(path, "first\r\n", false, &error)) << error.toStdString();
  ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(path + ".bak").constData()), 0);

  ASSERT_TRUE(platform::WriteFileSafely(path, "second\r\n", true, &error)) << error.toStdString();
  EXPECT_EQ(ReadWholeFile(path), "second\r\n");
  EXPECT_EQ(ReadWholeFile(path + ".bak"), "first\r\n");
  EXPECT_EQ(Entries(dir.path()), QStringList({"PROGRAM.OBS", "PROGRAM.OBS.bak"}));

  // The same through the backup alone.
  ASSERT_EQ(QFile::remove(path + ".bak"), true);
  ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(path + ".bak").constData()), 0);
  ASSERT_TRUE(platform::KeepBackupCopy(path, path + ".bak", &error)) << error.toStdString();
  EXPECT_EQ(ReadWholeFile(path + ".bak"), "second\r\n");
  EXPECT_EQ(Entries(dir.path()), QStringList({"PROGRAM.OBS", "PROGRAM.OBS.bak"}));
}

TEST(SafeFile, FailedWriteLeavesTheOldFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("DEFAULT.HOR");
  const QByteArray old = "horizon 1\r\nhorizon 2\r\n";
  WriteAll(path, old);
  const QByteArray big(256 * 1024, 'x');

  {
    SCOPED_TRACE("the disk fills up while writing");
    QString error;
    bool written = true;
    {
      FileSizeLimit limit(4096);
      written = platform::WriteFileSafely(path, big, false, &error);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
  }
  {
    SCOPED_TRACE("the backup cannot be made: a folder is in the way");
    ASSERT_TRUE(QDir(dir.path()).mkpath("DEFAULT.HOR.bak/inside"));
    QString error;
    EXPECT_FALSE(platform::WriteFileSafely(path, big, true, &error));
    EXPECT_TRUE(error.contains("DEFAULT.HOR.bak")) << error.toStdString();
    ASSERT_TRUE(QDir(dir.filePath("DEFAULT.HOR.bak")).removeRecursively());
  }
  EXPECT_EQ(ReadWholeFile(path), old);
  // No temporary file is left behind.
  EXPECT_EQ(Entries(dir.path()), QStringList({"DEFAULT.HOR"}));

  // Targets that cannot be written at all.
  const QString missingFolder = dir.filePath("missing/DEFAULT.HOR");
  QString error;
  EXPECT_FALSE(platform::WriteFileSafely(missingFolder, big, false, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(missingFolder));
  ASSERT_TRUE(QDir(dir.path()).mkpath("folder.txt/inside"));
  error.clear();
  EXPECT_FALSE(platform::WriteFileSafely(dir.filePath("folder.txt"), big, false, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(Entries(dir.filePath("folder.txt")), QStringList({"inside"}));
  EXPECT_EQ(platform::CouldNotWriteMessage("/r/DEFAULT.HOR"), "Could not write /r/DEFAULT.HOR");
}

// Whether a replacement could be written now is asked without leaving a
// trace: a writable name says yes and leaves no file, a name the folder
// cannot hold or a missing folder says no, and an existing file is kept.
TEST(SafeFile, CanWriteAsksWithoutWritingAndFindsNamesTheFolderCannotHold) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path() + QLatin1Char('/');
  WriteAll(folder + QStringLiteral("OLD.TXT"), "old");

  EXPECT_TRUE(platform::CanWriteFileSafely(folder + QStringLiteral("NEW.TXT")));
  EXPECT_TRUE(platform::CanWriteFileSafely(folder + QStringLiteral("OLD.TXT")));
  QString error;
  EXPECT_FALSE(platform::CanWriteFileSafely(folder + QString(10000, QLatin1Char('x')), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(platform::CanWriteFileSafely(folder + QStringLiteral("MISSING/NEW.TXT")));

  EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("OLD.TXT")});
  EXPECT_EQ(ReadWholeFile(folder + QStringLiteral("OLD.TXT")), "old");
}

// A save removes the temporary files that earlier runs' saves of the same
// file left (its own and its backup's), and nothing else: not a younger one
// (a save in progress in another copy of the program), not another file's,
// not a name of another form, a link or a folder.
TEST(SafeFile, SaveRemovesOnlyItsOwnTemporaryFilesOlderThanTheProgram) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path() + QLatin1Char('/');
  const QString path = folder + QStringLiteral("PROGRAM.OBS");
  WriteAll(path, "old\r\n");
  const struct {
    const char* name;
    bool old;
    bool removed;
  } cases[] = {
      {"PROGRAM.OBS.aBcDeF.tmp", true, true},   {"PROGRAM.OBS.bak.QwErTy.tmp", true, true},
      {"PROGRAM.OBS.XyZabc.tmp", false, false}, {"PROGRAM.OBS.backup", true, false},
      {"PROGRAM.OBS.abc.tmp", true, false},     {"PROGRAM.OBS.abcdefg.tmp", true, false},
      {"OTHER.OBS.aBcDeF.tmp", true, false},    {"PROGRAM.OBS.aBcDeF.tmp.txt", true, false},
  };
  for (const auto& c : cases) {
    const QString name = folder + QString::fromLatin1(c.name);
    if (c.old) {
      ASSERT_TRUE(testsupport::WriteLeftFile(name));
    } else {
      WriteAll(name, "a save in progress\r\n");
    }
  }
  // A link and a folder of the temporary files' form stay too.
  ASSERT_TRUE(QFile::link(folder + QStringLiteral("OTHER.OBS.aBcDeF.tmp"), folder + QStringLiteral("PROGRAM.OBS.lInKed.tmp")));
  ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("PROGRAM.OBS.fOlDeR.tmp")));

  QString error;
  ASSERT_TRUE(platform::WriteFileSafely(path, "new\r\n", true, &error)) << error.toStdString();
  EXPECT_EQ(ReadWholeFile(path), "new\r\n");
  EXPECT_EQ(ReadWholeFile(path + ".bak"), "old\r\n");
  for (const auto& c : cases) {
    EXPECT_EQ(QFileInfo::exists(folder + QString::fromLatin1(c.name)), !c.removed) << c.name;
  }
  EXPECT_TRUE(QFileInfo(folder + QStringLiteral("PROGRAM.OBS.lInKed.tmp")).isSymLink());
  EXPECT_TRUE(QFileInfo(folder + QStringLiteral("PROGRAM.OBS.fOlDeR.tmp")).isDir());
}

// The new file has the permissions of the file it replaces, and a new file
// those the umask gives; a link to a file stays a link and its file changes.
TEST(SafeFile, ReplacementKeepsPermissionsAndLinks) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path() + QLatin1Char('/');
  const QString path = folder + QStringLiteral("notebook.txt");
  WriteAll(path, "old");
  const auto mode = [](const QString& name) {
    struct stat info {};
    return ::stat(QFile::encodeName(name).constData(), &info) == 0 ? info.st_mode & 0777 : 0u;
  };
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  ASSERT_TRUE(platform::WriteFileSafely(path, "new"));
  EXPECT_EQ(mode(path), 0640u);

  const mode_t mask = ::umask(027);
  ASSERT_TRUE(platform::WriteFileSafely(folder + QStringLiteral("fresh.txt"), "new"));
  ::umask(mask);
  EXPECT_EQ(mode(folder + QStringLiteral("fresh.txt")), 0640u);

  ASSERT_TRUE(QFile::link(path, folder + QStringLiteral("link.txt")));
  ASSERT_TRUE(platform::WriteFileSafely(folder + QStringLiteral("link.txt"), "through the link"));
  EXPECT_TRUE(QFileInfo(folder + QStringLiteral("link.txt")).isSymLink());
  EXPECT_EQ(ReadWholeFile(path), "through the link");
  EXPECT_EQ(Entries(folder), QStringList({"fresh.txt", "link.txt", "notebook.txt"}));
}
