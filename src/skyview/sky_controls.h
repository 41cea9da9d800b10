// The controls of the toolbox's sky page and the planetarium mode: the
// direction buttons Option5(1..5), the altitude, azimuth and zoom bars, the
// "Details" box, the time step bar HScroll3 with its text Text3(1), the step
// buttons Command4 ("<<", "Now", ">>") over the sky time Text3(0), the tab
// strip SSTab15 over the sky picture, and the picture's refresh.
//
// The handlers read the controls from the toolbox's control store. To redraw
// the map view is DrawHorizonView on the map window; to redraw the sky
// picture is DrawHorizonView on the toolbox's picture.
#pragma once

#include "core/commands.h"
#include "platform/drawing_surface.h"

#include <QSizeF>

#include <cstdint>
#include <functional>

namespace skyview {

// The toolbox's sky picture: its surface and outer size in pixels; no
// surface while there is no toolbox. Repaint shows what was drawn on the
// surface (a widget shows its picture again only when asked to).
struct SkyPicture {
  platform::DrawingSurface* Surface = nullptr;
  QSizeF OuterSize;
  std::function<void()> Repaint;
};
// Where the sky picture comes from: the toolbox's Picture1 unless a test
// sets another source (an empty source puts the toolbox's back).
void SetSkyPictureSource(std::function<SkyPicture()> source);
SkyPicture ToolboxSkyPicture();

// The page "Horizon view " is showing (SSTab15 on page 0); the sky page as a
// whole is in front when the toolbox shows its tab "Solar" and that tab's
// page "Sky" too.
bool HorizonPageShowing();
bool SkyPageInFront();

// DrawHorizonView on the toolbox's sky picture, which then shows the new
// drawing (nothing without a picture).
void DrawSkyPicture();

// The selected direction button decides the view ("Full Sky!!!" puts the map
// window into the all-sky view; "S", "E", "W", "N" set the quadrant's
// direction and a tilt of 5); the sky time is computed, the sky picture
// redrawn when the sky page is in front, and the map view (while the all-sky
// view shows) or the atlas chart redrawn. Which button was clicked plays no
// part.
// With MapFollows::View (after a change of the map time) a map showing a
// chart stays a chart: "Full Sky!!!" then changes nothing of the map's view,
// and the chart is redrawn.
enum class MapFollows { Direction, View };
void SetSkyViewDirection(MapFollows follows = MapFollows::Direction);

// The altitude bar sets HorizonAltitude, the azimuth bar HorizonAzimuth; the
// zoom bar and "Details" set nothing. Then, at a field of 150 or more, the
// map view is redrawn, and the sky picture when its page is showing. A
// mouse release on the tab strip redraws the sky picture when its page is
// showing (not while starting up).
void SkyViewControlChanged(core::SkyControl control);

// The time step bar's value shown in Text3(1): minutes up to 60 ("30.0m"),
// hours up to a day ("1.5h"), days beyond ("2.0d").
void ShowTimeStep();
QString TimeStepText(int minutes);

// The step buttons: 0 "<<" moves the sky time back by the step, 2 ">>" on by
// it, 1 "Now" takes the computer's time. The new time goes to Text3(0) and to
// the map time box; the sky is computed and the view redrawn. A sky time
// that does not read as a date, or another button number, does nothing.
void StepSkyTime(int button);

// The sky picture's refresh: the star and figure tables read from CONSTEL.DAT
// when the bright-star table is still empty, the sky computed and the picture
// drawn; the chart state comes back as it was.
void RefreshToolboxSkyView();

// Enters (1) or leaves (0) the planetarium mode. Entering keeps the chart
// state as it was and sets the field to 150; leaving takes back only the
// grid setting, so the field stays at 150.
void SwitchPlanetariumMode(core::PlanetariumSwitch mode);

// Registers SetSkyViewDirection, FollowMapTime, ShowTimeStep, StepSkyTime,
// SkyViewControlChanged, DrawToolboxSkyView (the refresh) and
// SwitchPlanetariumMode.
void RegisterSkyControlHooks();

}  // namespace skyview
