// The orbit explorer's horizon picture (tab "Horizon", the window's public
// method `horizonte`): the local sky toward the North, East, South or West in
// the all-sky view's tilted quadrant frame, at the end of the astronomical
// night of the date of the selected row of the ephemeris, at the midnight
// that begins that date (the one nearest its 0h) or at the beginning of its
// night, with the grid, the Milky Way, the constellation figures,
// the bright stars, the compass points, the Sun, and the body with its name
// and its daily path.
//
// The picture moves the program-wide sky time to the chosen moment while it
// draws and computes the night information of the map time again at the end,
// on every path; the chosen direction stays in HorizonAzimuth and
// HorizonAltitude, which the all-sky view shares.
//
// A selection that is not a data row leaves the picture cleared. On a date
// whose Sun never reaches -18 degrees the twilight moments fall back to the
// date's midnight and the label says that the date has no astronomical night.
#pragma once

#include "platform/drawing_surface.h"
#include "skyview/sky_view.h"
#include "solarsys/orbit_ephemeris.h"

#include <QSizeF>
#include <QString>

namespace solarsys {

class edelorb;

// The option buttons: perspectives 0 "N", 1 "E", 2 "S", 3 "W" and times
// 0 "Night end", 1 "Midnight", 2 "Night beginning"; -1 when none is chosen.
enum HorizonTime : int { kNightEnd = 0, kMidnight = 1, kNightBeginning = 2 };

struct HorizonChoice {
  int Perspective = 2;
  int Time = kMidnight;
};

// What a drawing did.
struct HorizonPicture {
  bool Drawn = false;
  // The chosen twilight did not happen on the date: midnight was drawn.
  bool NoAstronomicalNight = false;
  double MomentLocalJD = 0;  // the moment drawn, local Julian day
  QString Label;             // the label's text
  double SunRA = 0;          // the Sun's place of date at the row's date, hours
  double SunDec = 0;
  skyview::SkyViewDrawing Drawing;
};

// The label of a date without astronomical night.
QString NoAstronomicalNightLabel(const QString& moment);

// The picture of table row `row` (1 .. count) on a surface whose outer size
// (pixels) is given; the body's name as written. The sky time of the map is
// computed again before it returns.
HorizonPicture DrawHorizonPicture(platform::DrawingSurface& surface, QSizeF outerSize, const HorizonChoice& choice,
                                  const ExplorerTable& rows, int count, int row, const QString& name);

// The moment (hours of universal time from 0h of the local date jd0, which
// has the Greenwich sidereal time gst0) of a time button for the Sun at
// (ra, dec) of date; noNight is set when a twilight does not happen, and
// the midnight is returned then.
double HorizonMomentHours(int time, double gst0, double sunRA, double sunDec, bool& noNight);

// `horizonte`: the picture of the explorer's selected row on Picture3 with
// the chosen option buttons (the DrawOrbitHorizon hook; nothing without an
// open explorer).
void DrawOrbitHorizon();
void horizonte(edelorb& window);

}  // namespace solarsys
