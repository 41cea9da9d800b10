// The one x-y graph routine of the time plots: the altitude of a target over a
// day (with the sky's state, or with a plain sky and ground), the night charts
// of a month and of a year, and time graphs with an automatic y scale. A
// caller fills a table (x in column 1, one curve per further column), picks a
// mode, a colour per curve and the number formats of the tick labels;
// PlotGraph scales the surface to the data, paints the mode's background,
// draws the axes with ticks, labels and grid, the curves (clipped to the data
// area by ClipLine) and the frame. It records, per mode, the x range and the
// time origin of the plot, from which the plots' pointer handlers turn a
// pointer position back into a time.
#pragma once

#include "platform/drawing_surface.h"

#include <QString>

#include <array>
#include <vector>

namespace timeplots {

// Plot modes.
inline constexpr int kPlotAltitudeDay = 2;    // altitude over a day: sky by the Sun, ground below
inline constexpr int kPlotMonthNights = 3;    // month night chart (x days, y clock hours 12 .. 36)
inline constexpr int kPlotYearNights = 4;     // year night chart
inline constexpr int kPlotAutoScale = 5;      // time graph with an automatic y scale
inline constexpr int kPlotSkyAndGround = 6;   // altitude with a plain sky and ground

// Whether a mode is one of the altitude modes (2, 5 and 6): x holds Julian
// days (UT) taken relative to PlotOriginJD, and the plot has a grid.
bool IsAltitudeMode(int mode);

// A table data(row, column) of doubles with rows 0 .. Rows() and columns
// 0 .. Columns(), zero-filled. Row 0 and column 0 are never read by PlotGraph.
class PlotTable {
 public:
  PlotTable(int rows, int columns);
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  double& operator()(int row, int column) { return values_[Index(row, column)]; }
  double operator()(int row, int column) const { return values_[Index(row, column)]; }
  // The value, or 0 for a column or row the table does not have.
  double ValueOr0(int row, int column) const;

 private:
  std::size_t Index(int row, int column) const;
  int rows_;
  int columns_;
  std::vector<double> values_;
};

// Curve colours indexed from 1 (element 0 is not used): curve k is data column
// k + 1 drawn in element k.
using PlotColours = std::vector<platform::Colour>;
// The table every caller passes: 20 curves, 1 red, 2 yellow, 3 grey, the
// others 0.
PlotColours StandardPlotColours();

// The plot origins and ranges (program-wide). The arrays are indexed by plot
// mode, 2 to 10.
inline constexpr int kPlotSlots = 11;
// Julian day (UT) of 0h of day 0 of the map time's month: the origin of the x
// axis of the altitude plots.
extern double PlotOriginJD;
// Time origins of the plots of other modes (the night charts set theirs; mode 5
// takes PlotOriginJD).
extern std::array<double, kPlotSlots> PlotOrigins;
// The x of the first and of the last plotted row of the last plot of a mode.
extern std::array<double, kPlotSlots> PlotStarts;
extern std::array<double, kPlotSlots> PlotEnds;
// Puts the origins and ranges back to 0.
void ResetPlotState();

// Draws the graph (see the comment at the top). In the altitude modes column 1
// of the used rows is changed to x - PlotOriginJD, and in modes 3 and 4 every
// value below 12 of columns 2 and up of the used rows is raised by 24: the
// caller's table is changed in place. The used rows are rows 1 to n, row n + 1
// being the first whose x is exactly 0 (from row 2 on in modes 3 and 4), or
// the last row. In the altitude modes PlotOriginJD and astro::LocalClockHours
// are taken from the map time (core::MapTimeText); a text that cannot be read
// leaves them as they were. A table without used rows leaves the surface
// cleared and draws nothing more.
void PlotGraph(int mode, platform::DrawingSurface& surface, const PlotColours& colours, PlotTable& data,
               const QString& fmtX, const QString& fmtY);

// Draws the part of the segment (x1, y1)-(x2, y2) inside the box
// [xmin, xmax] x [ymin, ymax] in a colour; a vertical or horizontal segment
// draws nothing. The first end is taken as the left one. The coordinates are
// changed by the clipping.
void ClipLine(platform::DrawingSurface& surface, platform::Colour colour, float& x1, float& y1, float& x2,
              float& y2, float xmin, float xmax, float ymin, float ymax);

}  // namespace timeplots
