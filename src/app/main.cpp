// Orvantix entry point: the command line, the application object and the
// start-up sequence; the event loop does the rest.
#include "app/startup.h"
#include "core/chart_state.h"
#include "core/program_pictures.h"
#include "platform/screen_fit.h"
#include "platform/startup_steps.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

namespace {

// A desktop program needs a display; say so plainly instead of letting the
// toolkit abort when it finds none.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  platform::MarkStartupStep("main entered");
  if (!HasDisplay()) {
    std::fputs("Orvantix needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set.\n", stderr);
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvantix"));
  // The program's icon, which every window takes as its own.
  QApplication::setWindowIcon(
      QIcon(QPixmap::fromImage(core::LoadProgramPicture(core::ProgramPicture::ProgramIcon))));
  platform::MarkStartupStep("application made");

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Orvantix, a desktop sky atlas"));
  parser.addHelpOption();
  const QCommandLineOption rootOption(QStringLiteral("root"),
                                      QStringLiteral("Use FOLDER as the data root folder."), QStringLiteral("FOLDER"));
  parser.addOption(rootOption);
  parser.process(app);
  core::StartupRootChoice = core::RootFolderChoice{};
  core::StartupRootChoice.overrideFolder = parser.value(rootOption);

  app::RegisterProgramHooks();
  platform::MarkStartupStep("hooks registered");
  // Every window the program opens stays on the screen, caption bar in reach.
  platform::InstallScreenFit();
  app::ProgramWindows windows;
  app::Main(windows);
  return QApplication::exec();
}
