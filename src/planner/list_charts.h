// The pictures of the observing-list window's tabs 1 to 12: four whole-sky
// plots of the list's objects (equatorial, galactic, horizontal, ecliptic)
// drawn here through a drawing surface, and eight maps around the window's
// centre drawn by the chart renderer in its main-map mode, with the list's
// marks and labels on top.
//
// Every plot and map works on the live chart state and puts it back as it
// found it, so the main chart's settings never change; a map leaves its own
// state in core::ListViewChartState for the clicks on it.
#pragma once

#include "astro/precession.h"
#include "core/colour_tables.h"
#include "platform/drawing_surface.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace planner {

// The tabs of the list window's strip.
inline constexpr int kListTab = 0;
inline constexpr int kEquatorialPlotTab = 1;
inline constexpr int kGalacticPlotTab = 2;
inline constexpr int kHorizontalPlotTab = 3;
inline constexpr int kEclipticPlotTab = 4;
inline constexpr int kFirstMapTab = 5;
inline constexpr int kLastMapTab = 12;
inline constexpr int kPhotoTab = 13;
inline constexpr int kListWindowTabCount = 14;

// Constants of the plots.
inline constexpr float kPlotFaintestStar = 4.75f;  // stars of this magnitude and fainter are left out
inline constexpr double kPlotSmallestStarSize = 0.5;
inline constexpr double kPlotSeamWidth = 100;       // figure segments this wide across cross the seam
inline constexpr double kPlotMarkRadius = 0.75;
inline constexpr double kPlotSmallMarkRadius = 0.35;
inline constexpr int kPlotSmallMarksAbove = 3000;   // lines
inline constexpr int kLabelledLinesBelow = 250;     // lines
inline constexpr double kHaloRadius = 8;
inline constexpr int kHaloGrey = 75;
inline constexpr double kSelectedLabelDrop = 6;
inline constexpr double kLabelPoints = 7;
inline constexpr double kSelectedLabelPoints = 9;

// What the plots and maps read of one list line: its place (hours,
// degrees), the colour of its object type and its label (the first 16
// characters without blanks). Nothing for an empty line or one without a
// declination sign in columns 12-31.
struct ListChartLine {
  float Ra = 0;
  float Dec = 0;
  platform::Colour Colour = 0;
  QString Label;
};
std::optional<ListChartLine> ReadListChartLine(const QString& line, const core::ColourTable& colours);

// A plot's x: above 180 loses 360, below -180 gains 360.
double WrapPlotX(double x);

// The place of a sky position (J2000 hours and degrees) on the plot of a
// tab 1 to 4, in plot units: x from -180 (left) to 180, y from -90 (bottom)
// to 90. The horizontal plot reads the site latitude and the sidereal time of
// the map time when it is made, and refers each place to the equinox of the
// map time before its hour angle is formed.
class PlotTransform {
 public:
  explicit PlotTransform(int tab);
  QPointF Place(float ra, float dec) const;

 private:
  QPointF Horizontal(float ra, float dec) const;

  int tab_;
  float latitude_ = 0;
  double siderealHours_ = 0;
  bool precess_ = false;
  astro::PrecessionMatrix toDate_;
};

// What a tab draws: the list's lines and which of them are selected (an
// empty vector: none).
struct ListChartInput {
  QStringList Lines;
  std::vector<bool> Selected;
  float CentreRa = 0;  // the maps' centre, hours
  float CentreDec = 0;
};

// The whole-sky plot of a tab 1 to 4 on s (its user scale stays set: x from
// -180 to 180, y from 90 at the top to -90).
void DrawListPlot(platform::DrawingSurface& s, int tab, const ListChartInput& input);

// The map of a tab 5 to 12 on s, drawn by the chart renderer with the
// observing list's picture as owner; core::ListViewChartState takes the
// state the map was drawn with. The chart state is left as the renderer
// leaves it: DrawListTab puts it back.
void DrawListMap(platform::DrawingSurface& s, int tab, const ListChartInput& input);

// The map settings of a tab 5 to 12.
struct ListMapSettings {
  float Field = 0;
  float StarLimit = 0;
  int DsoDisplay = 1;
  double MarkRadius = 0;  // chart-plane degrees; 0: no marks
  bool Labels = false;
};
ListMapSettings ListMapSettingsOf(int tab);

// A plot (tabs 1 to 4) or a map (5 to 12) with the live chart state taken
// first and put back afterwards; other tabs draw nothing.
void DrawListTab(platform::DrawingSurface& s, int tab, const ListChartInput& input);

// The picture's tooltip after a tab is drawn.
QString ListChartTip(int tab);

}  // namespace planner
