// The start-up tests: a small data root in a temporary folder, the program
// state reset, and start-up windows whose map and toolbox parts only record
// what start-up asks of them (the splash, progress and setup windows are the
// program's own).
#pragma once

#include "core/core_fixture.h"

#include "astro/series_fixture.h"
#include "app/config_window.h"
#include "app/startup.h"
#include "atlas/atlas_window.h"
#include "catalog/active_object.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/resource_file.h"
#include "core/settings_file.h"
#include "core/startup_state.h"
#include "core/toolbox_controls.h"
#include "help/help_window.h"
#include "help/text_viewer.h"
#include "mapwin/map_view.h"
#include "mapwin/map_window.h"
#include "platform/paths.h"
#include "skyview/horiz_edit.h"
#include "support/folder_snapshot.h"
#include "support/scripted_prompts.h"
#include "toolbox/obj_info.h"
#include "toolbox/window_controls.h"
#include "viewer/photo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace apptest {

using coretest::ReadAll;
using coretest::Touch;

// The program's state as before a run.
inline void ResetProgramState() {
  core::StartingUp = 0;
  core::Exiting = 0;
  core::ResetStartupState();
  core::ResetHooks();
  core::ToolboxControls().Clear();
  core::StartupRootChoice = core::RootFolderChoice{};
}

// The size of a map window as the program makes it, before it is maximised.
inline const QSize kFreshMapSize(800, 600);

// Closes the windows a run of the program left and clears its state. The
// map window lives on between runs: one that a run left shown or not
// maximised is maximised again, as a new program makes it, then hidden.
inline void CloseProgramWindows() {
  delete atlas::Atlas::Existing();
  delete help::HelpWindow::Existing();
  delete help::Clipb::Existing();
  delete viewer::Photo::Existing();
  delete skyview::HorizEdit::Existing();
  delete toolbox::ObjInfo::Existing();
  if (mapwin::CurrentMapView() != nullptr) {
    mapwin::MapWindow& map = mapwin::MapWindow::Instance();
    if (map.isVisible() || !map.isMaximized()) {
      map.showNormal();
      map.setGeometry(QRect(QPoint(0, 0), kFreshMapSize));
      map.showMaximized();
      QCoreApplication::processEvents();
      map.hide();
      QCoreApplication::processEvents();
    }
  }
  ResetProgramState();
}

// Links the entries of a data folder into a root folder of a test's own, so
// that what the program writes there stays out of the shared folder; false
// when a link could not be made.
inline bool LinkDataFolder(const QString& data, const QString& root) {
  QDirIterator entries(data, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  while (entries.hasNext()) {
    entries.next();
    if (!QFile::link(entries.filePath(), root + entries.fileName())) return false;
  }
  return true;
}

// Every entry under a folder, links not followed, with its time and, for a
// link, where it points: what a test compares to show that the program
// changed nothing there, not even a file rewritten with the same bytes.
inline testsupport::FolderSnapshot EntriesOf(const QString& folder) {
  return testsupport::FolderSnapshot(folder, testsupport::FolderSnapshot::Detail::EntriesAndTimes);
}

// The program state of a fresh run that starts on `root` (start-up has not
// begun yet).
inline bool ResetForStartupOn(const QString& root) {
  core::StartupRootChoice = core::RootFolderChoice{};
  core::StartupRootChoice.overrideFolder = root;
  core::ResetHooks();
  core::ToolboxControls().Clear();
  core::ResetStartupState();
  catalog::ResetActiveObject();
  core::ClearResourceFileCache();
  platform::ClearResolvePathCache();
  core::StartingUp = 0;
  core::Exiting = 0;
  return core::SetDefaults();
}

// The visible top-level window of an object name ("msgwin"), else nullptr.
inline QWidget* VisibleWindow(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->objectName() == name) return widget;
  }
  return nullptr;
}

// Presses a button of the next modal window as soon as its event loop runs.
inline void PressInNextModal(const QString& buttonName, QString* caption = nullptr) {
  QTimer::singleShot(0, [buttonName, caption] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr) << "no modal window is open";
    if (caption != nullptr) *caption = modal->windowTitle();
    auto* button = modal->findChild<QPushButton*>(buttonName);
    ASSERT_NE(button, nullptr) << buttonName.toStdString();
    button->click();
  });
}

// The started program's toolbox and its map window.
inline toolbox::ObjInfo& Box() { return *toolbox::ObjInfo::Existing(); }
inline mapwin::MapWindow& Map() { return mapwin::MapWindow::Instance(); }

// Types text into the toolbox's box Text2(index) as a user does, then
// presses Enter unless `enter` is false.
inline void TypeIntoBox(int index, const QString& text, bool enter = true) {
  QLineEdit* edit = toolbox::Controls(Box()).Text2[static_cast<std::size_t>(index)];
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
  if (enter) QTest::keyClick(edit, Qt::Key_Return);
}

// The program about to start on the data folder the pipeline builds: the
// folder's entries linked into a root of the test's own (so that the settings
// file written there stays out of the shared folder) and the program state
// reset; the program's windows are closed afterwards. Skipped without the
// data folder.
class PipelineStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = seriestest::MissingPipelineEphemeris(); !missing.empty()) {
      GTEST_SKIP() << missing;
    }
    ASSERT_TRUE(temp_.isValid());
    savedCurrent_ = QDir::currentPath();
    root_ = temp_.path() + QStringLiteral("/root/");
    QDir().mkpath(root_);
    ASSERT_TRUE(LinkDataFolder(seriestest::PipelineDataRoot(), root_));
    ASSERT_TRUE(ResetForStartupOn(root_));
  }

  void TearDown() override {
    CloseProgramWindows();
    QDir::setCurrent(savedCurrent_);
  }

  testsupport::ScopedScriptedPrompts prompts_;
  QTemporaryDir temp_;
  QString savedCurrent_;
  QString root_;
};

// The map and toolbox parts of start-up, recorded: each call is logged with
// the value StartingUp had at that moment ("ShowToolbox@0").
class RecordingWindows : public app::ProgramWindows {
 public:
  void Log(const QString& event) { events.push_back(event + QStringLiteral("@%1").arg(core::StartingUp)); }

  void CreateToolbox() override {
    Log(QStringLiteral("CreateToolbox"));
    // The toolbox's own creation moves the centre to the active object's
    // rounded position text; start-up must keep the stored centre all the same.
    core::CurrentChartState.CentreRA += 0.5f;
    core::CurrentChartState.CentreDec -= 0.5f;
    toolboxCreated = true;
  }
  void ShowToolbox() override { Log(QStringLiteral("ShowToolbox")); }
  void ShowMap() override {
    Log(QStringLiteral("ShowMap"));
    mapVisible = true;
  }
  void FocusMap() override { Log(QStringLiteral("FocusMap")); }
  QRect MapFrame() override { return map; }
  QRect ToolboxFrame() override { return toolbox; }
  void MoveToolbox(int left, int top) override {
    Log(QStringLiteral("MoveToolbox"));
    toolbox.moveTo(left, top);
  }
  void SetToolboxColour(int32_t colour) override {
    Log(QStringLiteral("SetToolboxColour"));
    toolboxColour = colour;
  }
  void ShowProgress(const QString& caption, const QString& step) override {
    Log(QStringLiteral("ShowProgress"));
    app::ProgramWindows::ShowProgress(caption, step);
  }
  void CloseProgress() override {
    Log(QStringLiteral("CloseProgress"));
    app::ProgramWindows::CloseProgress();
  }
  void ShowFolderSetup() override {
    Log(QStringLiteral("ShowFolderSetup"));
    app::ProgramWindows::ShowFolderSetup();
  }

  std::vector<QString> events;
  bool toolboxCreated = false;
  bool mapVisible = false;
  QRect map{10, 20, 1000, 700};
  QRect toolbox{300, 50, 330, 400};
  int32_t toolboxColour = 0;
};

class StartupTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Touch(root_ + QStringLiteral("CONSTEL.DAT"));
    core::ClearResourceFileCache();
    platform::ClearResolvePathCache();
    catalog::ResetActiveObject();
    core::ResetStartupState();
    core::StartingUp = 0;
    core::Exiting = 0;
  }

  void TearDown() override {
    // A setup window left open goes without asking.
    if (app::Config* config = app::Config::Existing()) {
      config->EndProgram = nullptr;
      core::SetupAtStart = 0;
      core::StartingUp = 0;
      core::CurrentChartState = core::SetupChartState;
      delete config;
    }
    core::StartingUp = 0;
    core::ResetStartupState();
    CoreFixture::TearDown();
  }

  // A settings file written from the built-in state of the fixture root,
  // with its stored centre name replaced by `centreName` when given.
  void WriteSettingsFile(const QString& centreName = QString(), float ra = 3.76f, float dec = 24) {
    core::CurrentChartState.CentreRA = ra;
    core::CurrentChartState.CentreDec = dec;
    ASSERT_TRUE(core::WriteIniFile(1));
    if (centreName.isEmpty()) return;
    QByteArray bytes = ReadAll(IniPath());
    ASSERT_EQ(bytes.size(), core::kSettingsFileSize);
    bytes.replace(kCentreNameOffset, kCentreNameWidth,
                  centreName.toLatin1().leftJustified(kCentreNameWidth, ' ', true));
    Touch(IniPath(), bytes);
  }

  // The start's message naming the fixture root's one-byte placeholders of
  // the resource file and the star file as damaged.
  void ExpectPlaceholderFilesMessage() {
    ExpectMessage(QStringLiteral("File ") + root_ +
                      QStringLiteral("TARVO.RES could not be read. Its section \"uran:\" is missing or cut short.\r\n"
                                     "File ") +
                      root_ +
                      QStringLiteral("CONSTEL.DAT could not be read. Its header, its blocks or its star zones reach "
                                     "past its end."),
                  QStringLiteral("Error"));
  }

  // Hooks that record the calls start-up makes into the other subsystems.
  void RecordHooks() {
    core::Hooks().Map.GoToObject = [this](QString& target) -> int16_t {
      windows_.Log(QStringLiteral("GoTo ") + target);
      return known_(target) ? 1 : 0;
    };
    core::Hooks().Map.RedrawMainChart = [this](core::RedrawMode mode) {
      windows_.Log(QStringLiteral("Redraw %1").arg(core::IndexOf(mode)));
    };
    core::Hooks().ToolboxWindow.ToolboxDeploy = [this] { windows_.Log(QStringLiteral("Deploy")); };
  }

  static constexpr int kCentreNameOffset = 224;
  static constexpr int kCentreNameWidth = 16;

  RecordingWindows windows_;
  // Which names the recorded go-to finds: "[CUSTOM]" always.
  std::function<bool(const QString&)> known_ = [](const QString& name) { return name == QStringLiteral("[CUSTOM]"); };
};

}  // namespace apptest
