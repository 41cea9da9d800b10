// The map window's pop-up menus and the handlers of its small controls: the
// information card, the pointer label, the telescope card and the telescope
// target icon.
//
// The toolbar and the toolbox's labels pop the menus up; each menu has one
// handler that takes the item's number. The settings menus (deep-sky level,
// magnitude contrast, star size, number of stars) step a chart setting, write
// it into its toolbox box and apply the toolbox fields, which redraws. The
// field menu sets a preset field and redraws; the picture menu shows a picture
// of the active object in the viewer; the toolbox menu folds or deploys the
// toolbox; the main menu, opened by a right click on the information card,
// holds the object commands. Items whose targets belong to windows that are
// not there (no hook registered) are shown disabled.
//
// This is the model half: what the menus hold and what each item does. The
// window builds the menus from it and pops them up at the pointer.
#pragma once

#include "platform/drawing_surface.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace mapwin {

// The nine menus.
enum class MapMenu {
  DsoLevel,       // DSO_level_change, items DSO_level
  Contrast,       // contrast_change, items contrast
  StarSize,       // roffset_change, items r_offset
  StarCount,      // ML_offset_Change, items LM_offset
  Zoom,           // Zoom_Change, items Zoom_Set
  LoadImage,      // Load_Image_Root, items Load_Image
  Documents,      // RTF_Help_Root, items RTF_Help
  Main,           // MainMenu, items central_button
  DeployToolbox,  // Deploytb, items Deploy_tb
};
inline constexpr int kMapMenuCount = 9;

struct MapMenuInfo {
  QString Name;      // the menu's name ("DSO_level_change")
  QString Caption;   // its caption ("dso_level")
  QString ItemName;  // the name of its item array ("DSO_level")
  QStringList Items; // the items' captions, by item number
};
const MapMenuInfo& MapMenuOf(MapMenu menu);

// The items of the main menu (central_button), by item number.
enum class MainMenuItem : int16_t {
  Close = 0,
  NextNearObject = 1,
  AddToProgram = 2,
  ObservingProgram = 3,  // the toolbox's observing list
  PersonalNotes = 4,
  HeightPlot = 5,
  Visibility = 6,
  Ephemerides = 7,
  NightSummary = 8,
  MainReference = 9,     // the help window
  QuickReference = 10,   // the quick visual help
  CopyMapColour = 11,
  CopyMapMonochrome = 12,
  CorrectionSource = 13,  // the active object becomes the record editor's source
  CorrectionTarget = 14,  // the active object becomes the record to correct
  SlewTelescope = 15,
};
// The items of the four settings menus (deep-sky level, magnitude contrast,
// star size, number of stars).
enum class StepItem : int16_t {
  Increase = 0,
  Decrease = 1,
  Reset = 2,
};
// The items of the toolbox menu (Deploy_tb).
enum class ToolboxLayoutItem : int16_t {
  Compact = 0,
  Vertical = 1,
  Horizontal = 2,
};
// The last item of the picture menu, which loads any picture file.
inline constexpr int kAnyPictureItem = 5;

// Whether an item can be chosen now: false while the window or command it
// leads to is not there, and for "Slew telescope to object" while the
// telescope link is closed.
bool MapMenuItemEnabled(MapMenu menu, int item);
// Whether an item is shown: the picture menu shows its items 0 to 4 only
// for the pictures the lookup found for the active object.
bool MapMenuItemVisible(MapMenu menu, int item);

// Runs an item of a menu (its menu's handler).
void RunMapMenuItem(MapMenu menu, int item);

// The menus' handlers, by item number; a number that names no item does
// nothing.
void DSO_level_Click(int index);
void contrast_Click(int index);
void r_offset_Click(int index);
void LM_offset_Click(int index);
void Zoom_Set_Click(int index);
void Load_Image_Click(int index);
void RTF_Help_Click(int index);
void central_button_Click(int index);
void Deploy_tb_Click(int index);

// The tool tip texts of the toolbar's level buttons: the toolbox writes them at
// start, the settings menus after a change.
QString ContrastToolTip(float contrast);
QString StarSizeToolTip(float offset);
QString StarCountToolTip(float offset);

// What the map window does for the menus: pop one up at the pointer.
class MapMenuHost {
 public:
  virtual ~MapMenuHost();
  virtual void PopUpMenu(MapMenu menu) = 0;
};
MapMenuHost* CurrentMapMenuHost();
void SetMapMenuHost(MapMenuHost* host);

// Pops a menu up at the pointer (nothing without a window).
void PopUpMapMenu(MapMenu menu);
// The click of the toolbox's fold label: the toolbox menu pops up, except
// while the program starts.
void ShowDeployMenu();

// --- the small controls ---

// Mouse button released on the information card: the card and the
// cross-hair are hidden; the right button pops the main menu up.
void InformationCardReleased(int16_t button);
// Click of the pointer label: the toolbox is shown.
void PointerLabelClicked();
// Click of the telescope card: the chart centres on the telescope.
void TelescopeCardClicked();
// Mouse button pressed on the telescope target icon: the icon is being
// dragged; the press goes on to the map's own press handling at the icon's
// left and top.
void TargetIconPressed(int16_t button, int16_t shift);

// The information card's look. With the toolbox's "Transparent cards" ticked
// the card has no border, no background and text in colour entry 14; else a
// single border, its back colour and black text.
struct CardStyle {
  bool Transparent = false;
  platform::Colour BackColour = 0;
  platform::Colour TextColour = 0;
};
// The style for a card whose back colour is `backColour`.
CardStyle InformationCardStyle(platform::Colour backColour);

// The tool tip of the information card.
QString InformationCardToolTip();

}  // namespace mapwin
