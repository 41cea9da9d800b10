// The Solar tab's files for the whole program's tests: a comet element file
// of circular orbits, and a series file whose Earth and planets keep fixed
// heliocentric places.
#pragma once

#include "astro/planet_ephemeris.h"
#include "astro/series_fixture.h"

#include <QByteArray>

#include <initializer_list>

namespace apptest {

// One field of an element line: the text, cut or padded to its width, and
// the blank after it.
inline QByteArray SolarField(const QByteArray& text, int width) { return text.leftJustified(width, ' ', true) + ' '; }

inline const QByteArray kSolarCometKey =
    "LLLLLLLLLLLLLLLLLLLL JJJJJ QQQQQQQQQQ EEEEEEEEEE IIIIIIIIII WWWWWWWWWW NNNNNNNNNN "
    "TTTTTTTTTTTTTT HHHHH GGGGG RRRRR";

// A comet on a circle of radius q (e = 0).
inline QByteArray SolarCometLine(const QByteArray& name, double q, double node, double h) {
  return SolarField(name, 20) + SolarField("59800", 5) + SolarField(QByteArray::number(q, 'f', 6), 10) +
         SolarField("0", 10) + SolarField("10", 10) + SolarField("30", 10) +
         SolarField(QByteArray::number(node, 'f', 3), 10) + SolarField("20221001.5", 14) +
         SolarField(QByteArray::number(h, 'f', 1), 5) + SolarField("10", 5) + "JPL";
}

// The comet element file of the given lines.
inline QByteArray SolarCometFile(std::initializer_list<QByteArray> lines) {
  QByteArray file = "[DATA]\r\n" + kSolarCometKey + "\r\n";
  for (const QByteArray& line : lines) file += line + "\r\n";
  return file;
}

// A series file whose Earth (1 AU), Mercury (0.39 AU) and Jupiter (5.2 AU)
// keep fixed heliocentric places.
inline QByteArray FixedPlanetsVsop87File() {
  using astro::Vsop87Series;
  return seriestest::Vsop87File({{Vsop87Series::Entry(0, 0, 0), {{1.0, 0, 0}}},
                                 {Vsop87Series::Entry(0, 2, 0), {{1.0, 0, 0}}},
                                 {Vsop87Series::Entry(1, 0, 0), {{3.0, 0, 0}}},
                                 {Vsop87Series::Entry(1, 2, 0), {{0.39, 0, 0}}},
                                 {Vsop87Series::Entry(4, 0, 0), {{2.0, 0, 0}}},
                                 {Vsop87Series::Entry(4, 2, 0), {{5.2, 0, 0}}}});
}

}  // namespace apptest
