// The program's own small pictures, kept as resources of the program (drawn
// by tools/pictures/make_program_pictures.py): the telescope picture of the
// LX200 tab, the gears of the target point and the map's target icon, the
// cross-hair of the telescope mark, the orbit explorer's comet and the map's
// pointer.
#pragma once

#include <QImage>

namespace core {

enum class ProgramPicture {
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

}  // namespace core
