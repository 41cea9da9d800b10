#include "platform/desktop_open.h"

#include "platform/prompts.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {
namespace {

DesktopOpener& Installed() {
  static DesktopOpener opener;
  return opener;
}

}  // namespace

void OpenWithDesktop(const QString& path) {
  const bool opened = Installed() ? Installed()(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  // Without a program for the file's kind the desktop service only writes a
  // warning on the error output, which the user does not see.
  if (!opened) {
    prompts().Message(QStringLiteral("No program on this computer could open ") + path, QStringLiteral("Error"),
                      Buttons::Ok, Icon::Warning);
  }
}

void SetDesktopOpener(DesktopOpener opener) { Installed() = std::move(opener); }

}  // namespace platform
