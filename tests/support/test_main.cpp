// Test main shared by every test executable. Before anything reads them, it
// points the per-user folders at a temporary folder of the process's own: the
// data folder (where the program's root falls back to), the settings and
// state folders, the home folder and Qt's runtime folder. No test can then
// read or write the user's data or settings, and a test that needs a root
// folder has to make one. The cache folder stays the user's, so that the
// font cache is reused. Qt also needs a platform plugin before the
// application object exists: the offscreen platform, with one screen of the
// size ORVANTIX_TEST_SCREEN=<width>x<height> names when it is set (the tests
// of the windows on a given screen run so), or the platform that
// ORVANTIX_TEST_PLATFORM names (the tests that need a window manager run on
// "xcb", started by tests/support/window_manager.sh). CTest's environment
// does not reach test discovery, so all of it is set here.
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A folder under `base`, made with owner-only permissions (the runtime
// folder must have them).
bool MakePrivateFolder(const QString& base, const char* name, const char* variable) {
  const QString folder = base + QLatin1Char('/') + QLatin1String(name);
  if (!QDir().mkpath(folder) ||
      !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
    return false;
  }
  return setenv(variable, QFile::encodeName(folder).constData(), 1) == 0;
}

// The offscreen platform, with one screen of the size ORVANTIX_TEST_SCREEN
// names when it is set; its configuration file is written into `folder`.
QByteArray OffscreenPlatform(const QString& folder) {
  const QString size = qEnvironmentVariable("ORVANTIX_TEST_SCREEN");
  const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(size);
  if (!match.hasMatch()) return "offscreen";
  const QJsonObject screen{{QStringLiteral("name"), QStringLiteral("test")},
                           {QStringLiteral("x"), 0},
                           {QStringLiteral("y"), 0},
                           {QStringLiteral("width"), match.captured(1).toInt()},
                           {QStringLiteral("height"), match.captured(2).toInt()},
                           {QStringLiteral("logicalDpi"), 96},
                           {QStringLiteral("logicalBaseDpi"), 96},
                           {QStringLiteral("dpr"), 1}};
  const QString path = folder + QStringLiteral("/offscreen-screen.json");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return "offscreen";
  file.write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), QJsonArray{screen}}}).toJson());
  return "offscreen:configfile=" + QFile::encodeName(path);
}

}  // namespace

// AddressSanitizer's defaults for the test programs (ASAN_OPTIONS adds to and
// overrides them). The leak checker's tracking of dynamic thread-local
// storage (GCC 12's sanitizer with glibc 2.36) reads a damaged block address
// for a module that a picture plugin brings in, and its tracer then crashes
// at exit on some builds of a test program: the check runs without that
// tracking.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv) {
  // The cache folder by the XDG rule, taken before HOME changes.
  const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
  if (!QDir::isAbsolutePath(cache)) {
    setenv("XDG_CACHE_HOME", QFile::encodeName(QDir::homePath() + QStringLiteral("/.cache")).constData(), 1);
  }
  const QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/orvantix-test-XXXXXX"));
  if (!scratch.isValid() || !MakePrivateFolder(scratch.path(), "home", "HOME") ||
      !MakePrivateFolder(scratch.path(), "data", "XDG_DATA_HOME") ||
      !MakePrivateFolder(scratch.path(), "config", "XDG_CONFIG_HOME") ||
      !MakePrivateFolder(scratch.path(), "state", "XDG_STATE_HOME") ||
      !MakePrivateFolder(scratch.path(), "runtime", "XDG_RUNTIME_DIR")) {
    std::fprintf(stderr, "test main: cannot make the temporary home folders under %s\n",
                 QFile::encodeName(QDir::tempPath()).constData());
    return 2;
  }
  const QByteArray platform = qgetenv("ORVANTIX_TEST_PLATFORM");
  setenv("QT_QPA_PLATFORM", platform.isEmpty() ? OffscreenPlatform(scratch.path()).constData() : platform.constData(),
         1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // No test may reach a real dialog (nobody could answer it): a prompt that a
  // test did not script fails that test.
  testsupport::ScriptedPrompts unscriptedPrompts;
  platform::SetPrompts(&unscriptedPrompts);
  const int result = RUN_ALL_TESTS();
  platform::SetPrompts(nullptr);
  return result;
}
