// Saves of the user's files killed (SIGKILL) while they write. A child
// process (tests/app/save_child) saves one kind of file over and over with
// two contents by turns; it is killed after a spread of delays across the
// time of one save, plus a few random ones. After every kill each file the
// save replaces must be one of the two contents a whole save leaves, byte for
// byte, and the program's own reader must read it; a file the save keeps a
// backup of has its backup at every moment. A kill may leave the temporary
// file of the save it stopped behind, but the next run's saves remove it:
// temporary files never pile up, and the save after the last kill leaves the
// new content and no temporary file at all.
#include "save_child/save_contents.h"

#include "atlas/atlas_files.h"
#include "catalog/observing_list.h"
#include "chart/outline_file.h"
#include "chart/outline_overlay.h"
#include "core/chart_state.h"
#include "core/settings_file.h"
#include "mapwin/map_tables.h"
#include "planner/batch_run.h"
#include "platform/rtf.h"
#include "skyview/horizon_profile.h"
#include "solarsys/element_files.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sys/types.h>

namespace killtest {
namespace {

// Three children run side by side, each in a folder of its own, killed eight
// times each: 24 kills for each kind of file.
constexpr int kLanes = 3;
constexpr int kKillsPerLane = 8;
constexpr int kRandomKills = 6;
using namespace savecontents;

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the program's reader for the kind reads the file whole; `why`
// says what it found otherwise.
bool ProgramReads(const QString& kind, const QString& folder, const QString& target, QString& why) {
  const QString path = folder + u'/' + target;
  const QByteArray bytes = FileBytes(path);
  if (kind == u"settings") {
    if (target.endsWith(u"Accessories.INI")) {
      const std::optional<QStringList> lines = core::ReadAccessoriesFile(path);
      why = QStringLiteral("%1 accessory lines").arg(lines ? lines->size() : -1);
      return lines && lines->size() == 200;
    }
    core::CurrentChartState.RootFolder = folder;
    why = QStringLiteral("the settings reader refused the file");
    return core::ReadIniFile() == 1;
  }
  if (kind == u"observing_list") {
    QStringList lines;
    const bool read = catalog::ReadObservingListFile(path, lines);
    why = QStringLiteral("%1 list lines").arg(lines.size());
    return read && lines.size() == kListLines;
  }
  if (kind == u"object_notes") {
    QTextDocument document;
    const platform::rtf::ReadResult result = platform::rtf::LoadDocumentFile(path, document);
    why = result.Message + QStringLiteral(" %1 paragraphs").arg(document.blockCount());
    return result.Ok && document.blockCount() > kParagraphs;
  }
  if (kind == u"notebook") {
    const std::optional<QString> text = mapwin::LoadNotebookText(folder);
    why = QStringLiteral("the notebook has %1 lines").arg(text ? text->count(u'\n') : -1);
    return text && text->count(u'\n') >= kParagraphs;
  }
  if (kind == u"horizon") {
    auto profile = std::make_unique<skyview::HorizonProfileTable>();
    const bool read = skyview::ReadHorizonFile(path, *profile);
    why = QStringLiteral("%1 horizon nodes").arg(profile->Count);
    return read && profile->Count == kHorizonNodes;
  }
  if (kind == u"elements") {
    solarsys::ClearElementFileCache();
    solarsys::ElementFileStatus status = solarsys::ElementFileStatus::Missing;
    const auto file = solarsys::KeptElementFile(path, astro::kCometOrbit, status);
    why = QStringLiteral("%1 body lines").arg(file ? file->LineCount() : -1);
    return file && file->HasMarker() && file->LineCount() == kElementLines;
  }
  if (kind == u"outline") {
    auto outline = std::make_unique<chart::OutlinePathTable>();
    const bool read = chart::LoadOutlineFile(path, *outline);
    why = QStringLiteral("%1 outline points").arg(outline->PointCount);
    return read && outline->PointCount >= kOutlinePoints;
  }
  if (kind == u"compiled_outline") {
    const std::size_t points = chart::ReadOutlineRecords(bytes).size();
    why = QStringLiteral("%1 outline records").arg(points);
    return points == kOutlinePoints;
  }
  if (kind == u"atlas_setup") {
    if (target.endsWith(u".lim")) {
      const auto lines = atlas::ReadAtlasLimits(bytes);
      const bool whole = !lines.empty() && std::all_of(lines.begin(), lines.end(), [](const auto& l) { return l.has_value(); });
      why = QStringLiteral("%1 limits lines").arg(lines.size());
      return whole;
    }
    atlas::AtlasSetup setup;
    atlas::ReadAtlasSetup(bytes, setup);
    why = QStringLiteral("the last text reads \"%1\"").arg(setup.Texts.back());
    return setup.Texts.back().startsWith(u"kill-") && setup.Texts.back().endsWith(u"-19");
  }
  if (kind == u"batch_results") {
    why = QStringLiteral("%1 result lines").arg(planner::BatchListLines(bytes).size());
    return planner::BatchListLines(bytes).size() == kBatchLines;
  }
  if (kind == u"picture") {
    const QImage picture(path);
    why = QStringLiteral("a picture of %1 x %2").arg(picture.width()).arg(picture.height());
    return picture.width() == 300 && picture.height() == 200;
  }
  if (kind == u"report") {
    why = QStringLiteral("%1 report lines").arg(bytes.count("\r\n"));
    return bytes.count("\r\n") == kReportLines && bytes.endsWith("\r\n");
  }
  if (kind == u"pdf") {
    // Poppler reads the document and finds all its pages.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    const bool ran = info.waitForFinished(60000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
    const QString output = QString::fromLatin1(info.readAllStandardOutput());
    why = QStringLiteral("pdfinfo: ") + output + QString::fromLatin1(info.readAllStandardError());
    return ran && output.contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(kPdfPages)));
  }
  if (kind == u"atlas_dump") {
    why = QStringLiteral("%1 dump lines").arg(bytes.count("\r\n"));
    return bytes.count("\r\n") == kDumpLines && bytes.endsWith("\r\n");
  }
  why = QStringLiteral("no reader for ") + kind;
  return false;
}

// The files of a folder (relative paths), without the expected contents.
QSet<QString> FolderFiles(const QString& folder) {
  QSet<QString> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString relative = QDir(folder).relativeFilePath(it.next());
    if (!relative.startsWith(u"expect/")) files.insert(relative);
  }
  return files;
}

// The bytes a whole save leaves, without what changes from one save of the
// same content to the next: a PDF file's creation time.
QByteArray Comparable(const QString& kind, QByteArray bytes) {
  if (kind == u"pdf") {
    static const QRegularExpression kCreation(QStringLiteral("/CreationDate \\(D:[^)]*\\)"));
    bytes = QString::fromLatin1(bytes).replace(kCreation, QStringLiteral("/CreationDate ()")).toLatin1();
  }
  return bytes;
}

// The temporary files of the safe replaces in a folder (relative paths).
QSet<QString> TemporaryFiles(const QString& folder) {
  static const QRegularExpression kTemporary(QStringLiteral("\\.[A-Za-z]{6}\\.tmp$"));
  QSet<QString> files;
  for (const QString& file : FolderFiles(folder)) {
    if (kTemporary.match(file).hasMatch()) files.insert(file);
  }
  return files;
}

QString ExpectPath(const QString& folder, const QString& target, int variant) {
  return folder + QStringLiteral("/expect/") + QString(target).replace(u'/', u'_') + QStringLiteral(".%1").arg(variant);
}

bool IsBackup(const QString& target) { return target.endsWith(u".bak"); }

struct Lane {
  QString Folder;
  std::unique_ptr<QProcess> Child;
  QByteArray Output;
  bool Ready = false;
  qint64 Deadline = 0;
  QStringList Targets;
  QSet<QString> Temporaries;  // the temporary files after the lane's last kill
};

class KillDuringSave : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ASSERT_TRUE(scratch_.isValid()); }

  QProcess* StartChild(const QString& folder, bool once) {
    auto* child = new QProcess;
    child->setProgram(QStringLiteral(ORVANTIX_SAVE_CHILD));
    QStringList args{QString::fromLatin1(GetParam()), folder};
    if (once) args << QStringLiteral("once");
    child->setArguments(args);
    child->setProcessChannelMode(QProcess::SeparateChannels);
    child->start();
    return child;
  }

  // One save run to its end; false when the child failed.
  bool SaveOnce(const QString& folder) {
    std::unique_ptr<QProcess> child(StartChild(folder, true));
    const bool ended = child->waitForFinished(120000);
    if (!ended || child->exitStatus() != QProcess::NormalExit || child->exitCode() != 0) {
      ADD_FAILURE() << "the save child failed: " << child->readAllStandardError().toStdString();
      return false;
    }
    return true;
  }

  // Every target is one of its two whole contents and reads; counts them.
  void CheckTargets(const Lane& lane, const QString& when, int onlyVariant = -1) {
    for (const QString& target : lane.Targets) {
      SCOPED_TRACE((target + QStringLiteral(" ") + when).toStdString());
      const QString path = lane.Folder + u'/' + target;
      // The backup is renamed over the older one: there is always one.
      if (IsBackup(target) && !QFileInfo::exists(path)) {
        ++missingBackups_;
        ADD_FAILURE() << "the backup is missing";
        continue;
      }
      const QString kind = QString::fromLatin1(GetParam());
      const QByteArray bytes = FileBytes(path);
      ASSERT_FALSE(bytes.isEmpty()) << "the file is empty or missing";
      int matched = -1;
      for (int variant = 0; variant < 2; ++variant) {
        if (Comparable(kind, bytes) == Comparable(kind, FileBytes(ExpectPath(lane.Folder, target, variant)))) {
          matched = variant;
        }
      }
      EXPECT_NE(matched, -1) << "the file holds " << bytes.size() << " bytes, neither whole content ("
                             << FileBytes(ExpectPath(lane.Folder, target, 0)).size() << " or "
                             << FileBytes(ExpectPath(lane.Folder, target, 1)).size() << " bytes)";
      if (onlyVariant >= 0 && !IsBackup(target)) {
        EXPECT_EQ(matched, onlyVariant);
      }
      QString why;
      EXPECT_TRUE(ProgramReads(QString::fromLatin1(GetParam()), lane.Folder, target, why)) << why.toStdString();
      ++filesChecked_;
    }
  }

  QTemporaryDir scratch_;
  int filesChecked_ = 0;
  int missingBackups_ = 0;
  int maxTemporaries_ = 0;
};

TEST_P(KillDuringSave, EveryKillLeavesTheOldOrTheNewFileWhole) {
  const QString kind = QString::fromLatin1(GetParam());
  std::random_device device;
  const unsigned seed = device();
  SCOPED_TRACE("random kill delays from seed " + std::to_string(seed));
  std::mt19937 random(seed);

  std::vector<Lane> lanes(kLanes);
  std::vector<QSet<QString>> baseline(kLanes);
  for (int l = 0; l < kLanes; ++l) {
    lanes[l].Folder = scratch_.path() + QStringLiteral("/lane%1").arg(l);
    ASSERT_TRUE(QDir().mkpath(lanes[l].Folder));
    // The settings are read only from a complete data folder.
    for (const char* name : {core::kRootMarker, "GENERAL/SAC.DAT", "GENERAL/SAC.IND"}) {
      const QString path = lanes[l].Folder + u'/' + QString::fromLatin1(name);
      QDir().mkpath(QFileInfo(path).absolutePath());
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("x");
    }
    // One whole save first: the folder's files then, without any temporary file.
    ASSERT_TRUE(SaveOnce(lanes[l].Folder));
    baseline[l] = FolderFiles(lanes[l].Folder);
  }

  const int total = kLanes * kKillsPerLane;
  int kills = 0;
  QElapsedTimer clock;
  clock.start();
  for (int round = 0; round < kKillsPerLane; ++round) {
    for (Lane& lane : lanes) {
      lane.Child.reset(StartChild(lane.Folder, false));
      lane.Output.clear();
      lane.Ready = false;
    }
    int running = kLanes;
    while (running > 0) {
      bool idle = true;
      for (int l = 0; l < kLanes; ++l) {
        Lane& lane = lanes[l];
        if (!lane.Child) continue;
        if (lane.Child->state() == QProcess::NotRunning) {
          FAIL() << "the save child ended by itself: " << lane.Child->readAllStandardError().toStdString();
        }
        if (!lane.Ready) {
          lane.Child->waitForReadyRead(0);
          lane.Output += lane.Child->readAllStandardOutput();
          if (!lane.Output.contains('\n')) continue;
          const QStringList words = QString::fromLatin1(lane.Output).trimmed().split(u' ');
          ASSERT_GE(words.size(), 3) << lane.Output.toStdString();
          ASSERT_EQ(words[0], QStringLiteral("ready"));
          const qint64 saveNanos = words[1].toLongLong() * 1000;
          lane.Targets = words.mid(2);
          // The spread covers two saves (a kill may fall between them); the
          // last kills of the run fall at random within three.
          const int index = round * kLanes + l;
          qint64 delay = 0;
          if (index < total - kRandomKills) {
            delay = 2 * saveNanos * index / (total - kRandomKills);
          } else {
            delay = std::uniform_int_distribution<qint64>(0, 3 * saveNanos)(random);
          }
          lane.Ready = true;
          lane.Deadline = clock.nsecsElapsed() + delay;
          idle = false;
        } else if (clock.nsecsElapsed() >= lane.Deadline) {
          ::kill(static_cast<pid_t>(lane.Child->processId()), SIGKILL);
          ASSERT_TRUE(lane.Child->waitForFinished(60000));
          ++kills;
          CheckTargets(lane, QStringLiteral("after kill %1").arg(round * kLanes + l));
          // The temporary files the previous kill left are gone.
          const QSet<QString> temporaries = TemporaryFiles(lane.Folder);
          for (const QString& file : temporaries) {
            EXPECT_FALSE(lane.Temporaries.contains(file)) << file.toStdString() << " was left by an earlier kill";
          }
          lane.Temporaries = temporaries;
          maxTemporaries_ = std::max(maxTemporaries_, static_cast<int>(temporaries.size()));
          lane.Child.reset();
          --running;
          idle = false;
        }
      }
      if (idle) QThread::usleep(100);
    }
  }

  // Temporary files the last kills left; the next whole save succeeds,
  // leaves the new content and removes them: the folder is as after the
  // first save.
  int leftAfterKills = 0;
  for (int l = 0; l < kLanes; ++l) {
    const QSet<QString> left = FolderFiles(lanes[l].Folder) - baseline[l];
    EXPECT_EQ(left, TemporaryFiles(lanes[l].Folder));
    leftAfterKills += static_cast<int>(left.size());
    ASSERT_TRUE(SaveOnce(lanes[l].Folder));
    CheckTargets(lanes[l], QStringLiteral("after the save that follows the kills"), 0);
    EXPECT_EQ(FolderFiles(lanes[l].Folder), baseline[l]);
  }

  RecordProperty("kills", kills);
  RecordProperty("files_checked", filesChecked_);
  RecordProperty("temporary_files_left", leftAfterKills);
  std::printf("KillDuringSave %s: %d kills, %d files checked, %d backups missing, at most %d temporary files after a "
              "kill, %d after the last kills, none after the next save\n",
              qPrintable(kind), kills, filesChecked_, missingBackups_, maxTemporaries_, leftAfterKills);
}

INSTANTIATE_TEST_SUITE_P(Saves, KillDuringSave,
                         ::testing::Values("settings", "observing_list", "object_notes", "notebook", "horizon",
                                           "elements", "outline", "compiled_outline", "atlas_setup", "batch_results",
                                           "picture", "report", "pdf", "atlas_dump"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace killtest
