// The slide list of the help slide show, HELP/HELP.INF: plain text, one
// slide a line, "FILE = Title" (for example "HELP7.JPG = Stars and
// symbols"), in the order of the slides.
//
// A line without "=" is skipped; the file name is the text before the first
// "=" and the title all after it (later "=" belong to the title), both
// without outer blanks; a line whose file does not exist is skipped. The
// slide's picture is "HELP" & n & ".JPG", where n is the number the file name
// gives from its fifth character on, so "HELP07.JPG" shows "HELP7.JPG".
#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

namespace help {

inline constexpr int kMaxSlides = 100;

// One listed slide.
struct Slide {
  QString File;
  QString Title;
  int Number = 0;
};

// The slide number of a file name: blanks skipped, then the decimal digits
// from its fifth character on up to the first other character (0 when there
// are none). A number of more than five digits keeps its first five.
int SlideNumber(const QString& fileName);
// "HELP" & number & ".JPG", the number without leading zeros.
QString SlidePictureName(int number);

// The slides a HELP.INF lists (Windows-1252, any line ends). `exists` says
// whether a file name names an existing file of the HELP folder. The first
// kMaxSlides accepted lines are kept; later lines are ignored.
std::vector<Slide> ParseSlideList(QByteArrayView bytes, const std::function<bool(const QString&)>& exists);

}  // namespace help
