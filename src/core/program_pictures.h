// The program's own small pictures, kept as resources of the program (drawn
// by tools/pictures/make_program_pictures.py): the program's icon, the
// splash's strip, the telescope picture of the LX200 tab, the gears of the
// target point and the map's target icon, the cross-hair of the telescope
// mark, the orbit explorer's comet and the map's pointer.
//
// The larger pictures of the splash, of the restart window and of the
// toolbox's docked viewer at start are no resources: the data pipeline
// renders them from the data folder's own star and deep-sky files into its
// folder PICTURES/, and the program reads them from the data root.
#pragma once

#include <QCursor>
#include <QImage>
#include <QString>

namespace core {

enum class ProgramPicture {
  ProgramIcon, // the program's icon: a telescope on a round dark plate
  SplashStrip, // a pale band fading out at both ends, shown stretched
  Meade,       // a telescope on its tripod
  Engranaje1,  // a plain gear
  Engranaje3,  // a gear with a red cross
  Engranaje4,  // a gear with a green tick
  CrossHair,   // a ringed cross-hair
  Comet,       // a comet with its tail on the night sky (the orbit explorer)
  IconoCursor, // the map's pointer: a cross with an open centre, hot spot in the middle
};

// The picture (never null: the resources are built into the program).
QImage LoadProgramPicture(ProgramPicture picture);

// The program's own pointer (the map's, and over the toolbox's viewer and
// finder pictures and the viewer's charts): the IconoCursor picture with its
// hot spot in the middle of the cross.
QCursor ProgramPointer();

enum class RootPicture {
  Night,         // PICTURES/NIGHT.PNG: a wide night sky, behind the splash's texts
  Presentacion,  // PICTURES/PRESENTACION.PNG: the docked viewer's picture at start
  QuickHelp,     // PICTURES/QUICKHELP.PNG: the map's main mouse and key actions
};

// The picture's path inside the data root, as written ("PICTURES/NIGHT.PNG").
QString RootPictureName(RootPicture picture);

// The picture of the data root (its file found without regard to letter
// case), or a null image when the file is missing or cannot be read: a data
// folder built before the pictures were made, or a damaged file. The windows
// then keep their plain background and say nothing.
QImage LoadRootPicture(const QString& root, RootPicture picture);

}  // namespace core
