#include "core/program_pictures.h"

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

}  // namespace core
