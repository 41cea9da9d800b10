// The orbit explorer's property graph (tab "Display properties"): one
// quantity of the ephemeris table (magnitude, elongation, phase angle,
// distance to the Earth or to the Sun) against the rows' dates, drawn by the
// time plots' automatically scaled graph, with a green line at the map's
// date; the pointer's cross-hair and the date and value under it are laid
// over the drawn picture.
#pragma once

#include "platform/drawing_surface.h"
#include "solarsys/orbit_ephemeris.h"

#include <QPointF>
#include <QString>

#include <array>

namespace solarsys {

class edelorb;

// The quantity box's entries: the table column and the y labels' format.
struct PropertyQuantity {
  int Column = kRowMagnitude;
  const char16_t* Format = u"##0.0";
};
inline constexpr std::array<PropertyQuantity, 5> kPropertyQuantities = {{{kRowMagnitude, u"##0.0"},
                                                                          {kRowElongation, u"##0"},
                                                                          {kRowPhaseAngle, u"##0"},
                                                                          {kRowEarthDistance, u"##0.0"},
                                                                          {kRowSunDistance, u"##0.0"}}};

// Draws the graph of quantity (an index of kPropertyQuantities; any other
// value plots zeros with empty labels) for rows 1 .. count on a surface.
void PlotPropertyGraph(platform::DrawingSurface& surface, const ExplorerTable& rows, int count, int quantity);

// What a pointer at (x, y) on the drawn graph shows: the cross-hair's place
// (x held within the plotted dates, y within the surface's scale) and the
// text "2024 Mar 15 (Friday) = 12.3".
struct PropertyReadout {
  double X = 0;
  double Y = 0;
  QString Text;
};
PropertyReadout ReadPropertyPointer(const platform::DrawingSurface& surface, double x, double y);

// The graph of the quantity box's choice on Picture2 (the PlotOrbitProperty
// hook; nothing without an open explorer).
void PlotOrbitProperty();
void PlotOrbitProperty(edelorb& window);
// The pointer over Picture2 at a pixel of the picture.
void PropertyPointerMoved(edelorb& window, QPointF pixel);

}  // namespace solarsys
