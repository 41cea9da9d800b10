// The Solar tab's handlers: the selected-body commands of the comet and
// minor-planet tables (jump, clear, explore, centre), the list click and the
// list search, the change of the asteroid database, the Model page's default
// boxes, and the Planet page (planet data, jump, year monitor, trail, planet
// theory). They read and write the toolbox's controls through the control
// store and, for the enabled states, through the toolbox window.
#pragma once

#include "core/commands.h"
#include "solarsys/minor_body_tables.h"

namespace toolbox {
struct SolarPage;
}

namespace solarsys {

// Commands 2, 3, 12, 13, 102 and 103 of CometsAsteroidsCommand: the body of
// the selected list line becomes the map centre and the active object
// "[Custom]"; 2, 3, 12 and 13 redraw, 12 and 13 then open the orbit explorer.
void SelectedBodyCommand(core::MinorBodyCommandId command);
// Commands 4 and 5: empties a table and its list.
void ClearMinorBodyTable(MinorBodyTable table);
// Command 6: centres the map on the planet or the Moon of the Planet box,
// which becomes the active object "[Custom]".
void JumpToPlanet();

// A click on a line of a table's list: the body is retrieved again and the
// table's "Explore" button enabled.
void SelectMinorBody(MinorBodyTable table);
// The key handler of the Text10 boxes (key: the character code; 13 is
// Enter): the list search of the boxes 2 and 3, the retrieve of the selected
// body for the boxes 6 to 9 and the indexes 16 and 18.
void SearchMinorBodyList(int index, int key);
// The key-down handler of the Text10 boxes: "Not found" is emptied.
void ClearSearchNotFound(int index);
// A click on the asteroid-database box: the minor-planet table is emptied.
void ChangeAsteroidDatabase();

// A choice in the Planet box: the body's report in the planet-data box
// (copied to the clipboard for a user's choice only).
void ComputeSelectedPlanet(bool userChoice);
// The report of the planet the toolbox's load chose, when it is still due:
// the start-up calls it once the first chart is drawn, and the Planet page
// when it shows first. Nothing when no report is due.
void ShowDuePlanetReport();
// A click on the quantity box: the year monitor of the Planet box's body.
void ShowPlanetData();
// A click on the Planet page's sub-tabs: the quantity and trail boxes
// enabled, the quantity "Magnitude" and its monitor.
void RefreshPlanetTab();
// A click on the trail box: the trail of the Planet box's body over the
// chosen interval (item 0: none), then a redraw.
void ShowPlanetTrail();
// A click on a planet-theory option (and the toolbox's load with 0): without
// VSOP87.BIN the cropped theory is chosen and "Always use VSOP87" disabled.
void SelectPlanetTheory(int index);

// The trail interval of a trail-box item 1 .. 11: whether it is centred on
// local noon (else on the current instant), its span and its step in days.
struct TrailInterval {
  bool LocalNoon = true;
  double Span = 0;
  double Step = 0;
};
TrailInterval TrailIntervalOf(int item);

// The map redrawn whatever StartingUp and RedrawEnabled say: the all-sky
// view while it is shown, else the main chart.
void RedrawMap();

// The hourglass for the life of a computation.
class BusyPointer {
 public:
  BusyPointer();
  ~BusyPointer();
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

// Connects the toolbox's Solar-tab controls to the handlers (once).
void AttachSolarTab(toolbox::SolarPage& box);
// The Solar tab's part of the toolbox's load (the LoadSolarTab hook).
void LoadSolarTab();

}  // namespace solarsys
