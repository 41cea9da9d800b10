// The folder records the end-to-end tests compare: what each kind of change
// to a folder shows as, with file contents only and with every entry and its
// time.
#include "app_fixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <gtest/gtest.h>

namespace apptest {
namespace {

using testsupport::FolderSnapshot;

bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Sets the modification time of a file or a folder.
bool SetTime(const QString& path, const QDateTime& time) {
  const timespec when{static_cast<time_t>(time.toSecsSinceEpoch()), 0};
  const timespec times[2] = {when, when};
  return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

TEST(FolderEntries, EachChangeShowsInTheRecordsThatHoldIt) {
  struct Case {
    const char* Label;
    std::function<bool(const QString& root)> Change;
    std::vector<std::string> ByContents;
    std::vector<std::string> ByEntries;
  };
  const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(3600);
  const Case cases[] = {
      {"nothing", [](const QString&) { return true; }, {}, {}},
      {"bytes changed", [](const QString& root) { return Write(root + "/a.txt", "new"); }, {"a.txt"}, {"a.txt"}},
      {"same bytes at a new time", [&](const QString& root) { return SetTime(root + "/a.txt", later); },
       {}, {"a.txt"}},
      {"file removed", [](const QString& root) { return QFile::remove(root + "/sub/b.txt"); },
       {"sub/b.txt"}, {"sub", "sub/b.txt"}},
      {"empty folder made", [](const QString& root) { return QDir(root).mkdir("new"); }, {}, {"new"}},
      // The bytes where the link points are alike, so only the link itself
      // shows the change.
      {"link pointed elsewhere",
       [](const QString& root) {
         return QFile::remove(root + "/link") && QFile::link(root + "/sub/b.txt", root + "/link");
       },
       {}, {"link"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString root = temp.path();
    ASSERT_TRUE(Write(root + "/a.txt", "old"));
    ASSERT_TRUE(QDir(root).mkdir("sub"));
    ASSERT_TRUE(Write(root + "/sub/b.txt", "old"));
    ASSERT_TRUE(Write(root + "/c.txt", "old"));
    ASSERT_TRUE(QFile::link(root + "/c.txt", root + "/link"));
    // Times a minute back, so that a change made now shows even where the
    // file system's clock has not moved on since the set-up.
    const QDateTime earlier = QDateTime::currentDateTimeUtc().addSecs(-60);
    for (const char* name : {"a.txt", "sub/b.txt", "c.txt", "sub"}) ASSERT_TRUE(SetTime(root + "/" + name, earlier));
    const FolderSnapshot contents(root);
    const FolderSnapshot entries = EntriesOf(root);
    ASSERT_TRUE(c.Change(root));
    EXPECT_EQ(FolderSnapshot(root).ChangedNames(contents), c.ByContents);
    EXPECT_EQ(EntriesOf(root).ChangedNames(entries), c.ByEntries);
  }
}

}  // namespace
}  // namespace apptest
