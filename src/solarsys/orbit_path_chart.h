// The orbit explorer's path chart (tab "Show path"): a finder chart around a
// centre with the explored body's path over the dates of the ephemeris
// table, one dot a date shaded from dark red (the faintest magnitude) to
// bright red (the brightest), joined by dark red lines where consecutive
// points lie less than 100 chart-plane degrees apart, and a green cross at
// the active date. The pointer picks the nearest date: the body's and the
// Sun's markers and a read-out of the date, place, elongation and magnitude
// are laid over the drawn picture. A left click recentres the chart there; a
// right click opens the zoom menu.
#pragma once

#include "platform/drawing_surface.h"
#include "solarsys/orbit_ephemeris.h"

#include <QPointF>
#include <QString>

#include <array>

namespace solarsys {

class edelorb;

// The zoom menu: items 0 .. 5 set the path chart's field and star limit;
// item 6 makes the row last picked with the pointer the active date.
struct PathZoom {
  float Field = 150;
  float StarLimit = 4;
};
inline constexpr std::array<PathZoom, 6> kPathZooms = {
    {{150, 4}, {100, 5}, {40, 5.75f}, {15, 6.5f}, {5, 7.5f}, {2, 8.5f}}};
inline constexpr int kChangeActiveDateItem = 6;

// The red part of a row's dot: 250 for the brightest magnitude, 25 for the
// faintest, linear in between (rounded, halves to even); 250 when all are
// equal; 25 for a magnitude that gives no shade (not a number, or infinite
// beside an infinite range).
int PathShade(double magnitude, float brightest, float faintest);

// Draws the path of rows 1 .. count over a chart drawn with the current
// chart state (chart-plane scale, y upward) and writes the body's and the
// Sun's chart-plane places into columns 4, 5 and 8, 9. The symbols have a
// radius of 0.75 % of the field; the cross marks the row whose date is
// activeDate. Returns whether such a row was found.
bool DrawPathMarks(platform::DrawingSurface& surface, ExplorerTable& rows, int count, double activeDate, float field);

// The row whose chart-plane place (columns 4, 5) lies nearest (x, y); of
// equal distances the earliest. 0 for an empty table.
int NearestPathRow(const ExplorerTable& rows, int count, double x, double y);
// The five lines of the pointer read-out of a row, joined by CR LF.
QString PathReadoutText(const ExplorerTable& rows, int row);

// The explorer's chart around (ra hours, dec degrees) on Picture1 (the
// DrawOrbitPath hook; nothing without an open explorer).
void DrawOrbitPath(double ra, double dec);
void DrawOrbitPath(edelorb& window, double ra, double dec);
// The pointer over Picture1 at a pixel of the picture.
void PathPointerMoved(edelorb& window, QPointF pixel);
// A mouse release on Picture1 at a pixel (not the right button: recentre).
void PathClicked(edelorb& window, QPointF pixel);
// An item of the zoom menu.
void PathMenuChosen(edelorb& window, int item);

}  // namespace solarsys
