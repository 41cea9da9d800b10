#include "platform/cached_file.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file written with the given bytes and a modification time ageSeconds ago.
void WriteAged(const QString& path, const QByteArray& bytes, int ageSeconds) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
  ASSERT_TRUE(file.flush());
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
}

class KeptFileRangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    platform::ClearFileCache();
  }
  void TearDown() override { platform::ClearFileCache(); }
  QString Path() const { return dir_.path() + QStringLiteral("/ZONES.DAT"); }

  QTemporaryDir dir_;
};

TEST_F(KeptFileRangesTest, RangesAreCutAtTheEndOfTheFile) {
  WriteAged(Path(), QByteArray("0123456789"), 3600);
  std::shared_ptr<const platform::KeptFileRanges> file;
  ASSERT_EQ(platform::KeepFileObject(Path(), file), platform::CachedFileStatus::Ok);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Size(), 10);
  const struct {
    qint64 Offset;
    qint64 Length;
    const char* Bytes;
  } cases[] = {
      {0, 4, "0123"}, {6, 4, "6789"}, {8, 5, "89"}, {10, 1, ""}, {40, 2, ""}, {-1, 3, ""}, {2, 0, ""}, {2, -3, ""},
      {0, 4, "0123"},  // asked again: the kept range
  };
  for (const auto& c : cases) {
    EXPECT_EQ(file->Range(c.Offset, c.Length), QByteArray(c.Bytes)) << c.Offset << " " << c.Length;
  }
}

TEST_F(KeptFileRangesTest, AChangedFileGetsANewObjectAndAMissingOneNone) {
  WriteAged(Path(), QByteArray("abcdef"), 3600);
  std::shared_ptr<const platform::KeptFileRanges> first;
  ASSERT_EQ(platform::KeepFileObject(Path(), first), platform::CachedFileStatus::Ok);
  EXPECT_EQ(first->Range(0, 3), QByteArray("abc"));
  // Unchanged: the same object, with what it read.
  std::shared_ptr<const platform::KeptFileRanges> again;
  ASSERT_EQ(platform::KeepFileObject(Path(), again), platform::CachedFileStatus::Ok);
  EXPECT_EQ(again.get(), first.get());
  // The same size, another modification time: a new object reading the new bytes.
  WriteAged(Path(), QByteArray("uvwxyz"), 7200);
  std::shared_ptr<const platform::KeptFileRanges> changed;
  ASSERT_EQ(platform::KeepFileObject(Path(), changed), platform::CachedFileStatus::Ok);
  EXPECT_NE(changed.get(), first.get());
  EXPECT_EQ(changed->Range(0, 3), QByteArray("uvw"));
  // A removed file is missing, not taken from memory.
  ASSERT_TRUE(QFile::remove(Path()));
  std::shared_ptr<const platform::KeptFileRanges> missing;
  EXPECT_EQ(platform::KeepFileObject(Path(), missing), platform::CachedFileStatus::Missing);
  EXPECT_FALSE(missing);
}

TEST_F(KeptFileRangesTest, ARangeOfAFileCutShortSinceHoldsWhatIsLeft) {
  WriteAged(Path(), QByteArray("0123456789"), 3600);
  std::shared_ptr<const platform::KeptFileRanges> file;
  ASSERT_EQ(platform::KeepFileObject(Path(), file), platform::CachedFileStatus::Ok);
  QFile cut(Path());
  ASSERT_TRUE(cut.resize(5));
  EXPECT_EQ(file->Range(3, 4), QByteArray("34"));
  EXPECT_EQ(file->Range(7, 2), QByteArray());
}

}  // namespace
