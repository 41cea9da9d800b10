// The one-year monitor of the Solar tab: how one quantity of one body
// (magnitude, elongation, phase angle, distance to the Earth or to the Sun)
// changes over about two months (the Moon) or a year (the planets and
// Pluto), plotted with an automatic y scale and a green mark at the map
// date. The sampling writes nothing the user sees but the plot: no planet
// report and no clipboard.
#pragma once

#include "platform/drawing_surface.h"
#include "timeplots/plot_graph.h"

#include <array>

namespace timeplots {

// Entries of the body list: 0 .. 6 Mercury .. Neptune, 7 Pluto, 8 the Moon.
inline constexpr int kMonitorPluto = 7;
inline constexpr int kMonitorMoon = 8;
// Entries of the quantity list.
enum class MonitorQuantity { Magnitude = 0, Elongation = 1, Phase = 2, DistEarth = 3, DistSun = 4 };
inline constexpr std::array<const char*, 5> kMonitorQuantityFormats = {"##0.0", "##0", "##0", "##0.0", "##0.0"};

// The samples: rows 1 .. n hold the Julian day (0h UT) in column 1 and the
// quantity in column 2. The Moon every 2 days for 60 days from day 0 of the
// map month, the others every 10 days for 370 days from day 0 of January of
// the map year (the month and year of the date and time box). A sample whose
// series file cannot be read ends the series.
PlotTable YearMonitorTable(int body, int quantity);

// Samples the body, plots the quantity on the surface (PlotGraph mode 5) and
// marks jd (the map time, UT) with a green line from the surface's top to its
// bottom. Nothing for a body or quantity outside the lists.
void PlotYearMonitor(double jd, int body, int quantity, platform::DrawingSurface& surface);

}  // namespace timeplots
