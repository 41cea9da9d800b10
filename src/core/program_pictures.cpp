#include "core/program_pictures.h"

#include "platform/paths.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QString>

// The resources sit in the program's static library: their registration is
// pulled in by name, outside any namespace, before the first picture loads.
static void InitProgramPictures() { Q_INIT_RESOURCE(program_pictures); }

namespace core {

QImage LoadProgramPicture(ProgramPicture picture) {
  static const bool initialised = [] {
    InitProgramPictures();
    return true;
  }();
  static_cast<void>(initialised);
  const char* name = "meade";
  switch (picture) {
    case ProgramPicture::ProgramIcon: name = "orvantix"; break;
    case ProgramPicture::SplashStrip: name = "strip"; break;
    case ProgramPicture::Meade: name = "meade"; break;
    case ProgramPicture::Engranaje1: name = "engranaje1"; break;
    case ProgramPicture::Engranaje3: name = "engranaje3"; break;
    case ProgramPicture::Engranaje4: name = "engranaje4"; break;
    case ProgramPicture::CrossHair: name = "crosshair"; break;
    case ProgramPicture::Comet: name = "comet"; break;
    case ProgramPicture::IconoCursor: name = "icono_cursor"; break;
  }
  return QImage(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(name)));
}

QCursor ProgramPointer() {
  const QImage picture = LoadProgramPicture(ProgramPicture::IconoCursor);
  return QCursor(QPixmap::fromImage(picture), picture.width() / 2, picture.height() / 2);
}

QString RootPictureName(RootPicture picture) {
  switch (picture) {
    case RootPicture::Night: return QStringLiteral("PICTURES/NIGHT.PNG");
    case RootPicture::Presentacion: return QStringLiteral("PICTURES/PRESENTACION.PNG");
    case RootPicture::QuickHelp: return QStringLiteral("PICTURES/QUICKHELP.PNG");
  }
  return QString();
}

QImage LoadRootPicture(const QString& root, RootPicture picture) {
  if (root.isEmpty()) return QImage();
  const QString path = platform::ResolvePath(root, RootPictureName(picture));
  if (!QFileInfo(path).isFile()) return QImage();
  // Read as PNG whatever the name says, so that a file of another kind is
  // refused rather than guessed at.
  QImageReader reader(path, "png");
  reader.setDecideFormatFromContent(false);
  return reader.read();
}

}  // namespace core
