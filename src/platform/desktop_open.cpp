#include "platform/desktop_open.h"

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
  if (Installed()) {
    Installed()(path);
  } else {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  }
}

void SetDesktopOpener(DesktopOpener opener) { Installed() = std::move(opener); }

}  // namespace platform
