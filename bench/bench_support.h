// What every benchmark program shares: the data root folder the pipeline
// builds, an offscreen Qt application for the benchmarks that paint, the
// toolbox's controls as a freshly made toolbox holds them, and the label that
// names a figure's reference.
//
// The root folder is $ORVANTIX_ROOT, else pipeline-data/root/ in the build
// folder. bench/run.sh builds it and sets $ORVANTIX_ROOT.
//
// bench/run.sh prints, for every benchmark whose label is "ref=<name>", its
// time against that of the benchmark <name> of the same run: a figure and its
// reference are measured on the same machine at the same moment, so the
// ratio holds where the times alone would not compare.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/observer_site.h"
#include "core/toolbox_controls.h"
#include "toolbox/obj_info.h"

namespace benchsupport {

// The data root folder, '/'-terminated.
inline QString DataRoot() {
  QString root;
  if (const char* fromEnvironment = std::getenv("ORVANTIX_ROOT")) {
    root = QString::fromLocal8Bit(fromEnvironment);
  } else {
    root = QStringLiteral(ORVANTIX_BENCH_BUILD_DIR "/pipeline-data/root/");
  }
  if (!root.endsWith(QLatin1Char('/'))) {
    root += QLatin1Char('/');
  }
  return root;
}

// True when the root folder holds every file named (relative paths); else
// the benchmark is skipped with a message that says how to build the data.
inline bool HasDataFiles(benchmark::State& state, std::initializer_list<const char*> files) {
  for (const char* file : files) {
    if (!QFileInfo::exists(DataRoot() + QLatin1String(file))) {
      const std::string message = std::string("no ") + file + " in " + DataRoot().toStdString() +
                                  ": build the data first (bench/run.sh does)";
      state.SkipWithError(message.c_str());
      return false;
    }
  }
  return true;
}

// The program's state on the data root: the built-in chart state with the
// root as its root and constellation folder, and the site of the ephemeris
// benchmarks (Madrid: 40.4 N, 3.7 W, 650 m, as the tests use it).
inline void UseDataRoot() {
  core::StartupRootChoice = core::RootFolderChoice{};
  core::StartupRootChoice.overrideFolder = DataRoot();
  core::SetDefaults();
  core::CurrentChartState.RootFolder = DataRoot();
  core::CurrentChartState.ConstelFolder = DataRoot();
  core::SiteLatitude = 40.4f;
  core::SiteLongitude = 3.7f;
  core::SiteAltitude = 650;
}

// The offscreen platform and a private runtime folder, set before the
// application object is made.
inline void UseOffscreenPlatform() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const QString runtimeDir = QDir::tempPath() + QStringLiteral("/orvantix-bench-runtime-%1").arg(getuid());
  QDir().mkpath(runtimeDir);
  QFile::setPermissions(runtimeDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  setenv("XDG_RUNTIME_DIR", runtimeDir.toLocal8Bit().constData(), 1);
}

// An offscreen Qt application, made once, for benchmarks that paint text or
// make windows. It is never destroyed: windows the benchmarks leave open
// would otherwise be torn down during exit, after Qt's thread storage is
// gone, and crash the program once its figures are written.
inline void EnsureGuiApplication() {
  static QApplication* app = [] {
    UseOffscreenPlatform();
    static int argc = 1;
    static char name[] = "orvantix-bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)app;
}

// The toolbox's controls as the program's toolbox holds them when it is made
// on the data root (its display switches, boxes and lists), taken once from a
// real toolbox window made with no hooks installed and then closed again.
// Charts drawn with these controls show the layers the program shows by
// default.
inline const core::ToolboxControlStore& ToolboxDefaults() {
  static const core::ToolboxControlStore defaults = [] {
    EnsureGuiApplication();
    UseDataRoot();
    core::ResetHooks();
    core::ToolboxControls().Clear();
    delete toolbox::ObjInfo::Existing();
    toolbox::ObjInfo::Instance();
    core::ToolboxControlStore store = core::ToolboxControls();
    delete toolbox::ObjInfo::Existing();
    store.SetListener(nullptr);
    core::ToolboxControls().Clear();
    return store;
  }();
  return defaults;
}

// Puts the toolbox's default controls into the program's store.
inline void UseToolboxDefaults() { core::ToolboxControls() = ToolboxDefaults(); }

// Names the benchmark this figure is compared with.
inline void SetReference(benchmark::State& state, const std::string& reference) {
  state.SetLabel("ref=" + reference);
}

}  // namespace benchsupport
