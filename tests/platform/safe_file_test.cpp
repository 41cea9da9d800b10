#include "platform/safe_file.h"

#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path) {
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
  EXPECT_EQ(ReadAll(path), "first\r\n");
  EXPECT_FALSE(QFile::exists(path + ".bak"));

  ASSERT_TRUE(platform::WriteFileSafely(path, "second\r\n", true, &error)) << error.toStdString();
  EXPECT_EQ(ReadAll(path), "second\r\n");
  EXPECT_EQ(ReadAll(path + ".bak"), "first\r\n");

  ASSERT_TRUE(platform::WriteFileSafely(path, "third\r\n", true, &error)) << error.toStdString();
  EXPECT_EQ(ReadAll(path), "third\r\n");
  EXPECT_EQ(ReadAll(path + ".bak"), "second\r\n");

  // Without a backup the old one is left alone; an empty content is written as such.
  ASSERT_TRUE(platform::WriteFileSafely(path, QByteArray(), false, &error)) << error.toStdString();
  EXPECT_EQ(ReadAll(path), QByteArray());
  EXPECT_EQ(ReadAll(path + ".bak"), "second\r\n");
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
  EXPECT_EQ(ReadAll(path), old);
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
  EXPECT_EQ(ReadAll(folder + QStringLiteral("OLD.TXT")), "old");
}
