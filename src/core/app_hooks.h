// Entry points of higher subsystems that core code calls. The windows and the
// later subsystems register the real functions at start-up; tests register
// fakes. An empty hook does nothing.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace core {

// The information card of the map (a label in chart coordinates) and the
// cross-hair on the picked point.
struct MapCardRequest {
  QString Text;        // lines separated by CR LF
  float Left = 0;      // the card's left edge and upper edge, chart units
  float Top = 0;
  float CrossX = 0;    // the point the cross-hair marks
  float CrossY = 0;
  bool CyanCross = false;  // colour both cross-hair lines cyan; otherwise keep their colour
};

// What the map window's chart object list shows.
struct ChartListView {
  int LineCount = 0;
  int TopLine = 0;        // first visible line, from 0
  int SelectedLine = -1;  // from 0; -1 when no line is selected
};

struct AppHooks {
  // Marks the active object as the chart centre: its first name becomes
  // "[CUSTOM]" and its position texts the given right ascension and
  // declination texts (catalogue subsystem).
  std::function<void(const QString& raText, const QString& decText)> MarkActiveObjectAsCentre;
  // Sets the first name of the active object as the settings file stored it.
  std::function<void(const QString& name1)> SetActiveObjectName;
  // Shows the toolbox on the page of the observing site and gives the focus
  // to the site box with the given index (0..5: latitude degrees, minutes,
  // seconds, longitude degrees, minutes, seconds).
  std::function<void(int box)> FocusSiteBox;
  // Picks among the objects the last main chart plotted (active object
  // subsystem): mode 0 makes the entry nearest the click the active object,
  // mode 2 gathers the candidates near the click, 1 and -1 cycle through them.
  // Every main drawing calls it with mode 2 at its end.
  std::function<void(int mode)> SelectChartObject;
  // The map window's refresh of the main chart (mode 0, or -1 right after the
  // navigator inset was shown).
  std::function<void(int16_t mode)> RedrawMainChart;
  // The map window's go-to: centres the chart on a named target and returns 1
  // when found, else 0. The text is rewritten in place (trimmed, upper case).
  std::function<int16_t(QString& target)> GoToObject;
  // Fills the toolbox's data panel from the active object.
  std::function<void()> ShowObjectInfo;
  // The toolbox's handler of a key in one of its map boxes (box index, key
  // code; 13 applies the box).
  std::function<void(int box, int keyCode)> ApplyMapField;
  // Draws the all-sky view of the current instant on the map window.
  std::function<void()> DrawHorizonView;

  // --- calls of the map window into the toolbox, the viewer and the solar
  // system (their windows register them) ---
  // The toolbox window's outer frame in screen pixels; nullopt before it exists.
  std::function<std::optional<QRect>()> ToolboxFrame;
  // Moves the toolbox window's outer top-left corner to (left, top).
  std::function<void(int left, int top)> MoveToolbox;
  // Shows and refreshes the toolbox window.
  std::function<void()> ShowToolbox;
  // Closes the toolbox window, whose closing asks whether to save the
  // settings and then ends the program or keeps it running.
  std::function<void()> CloseToolbox;
  // Turns the text of the toolbox's centre RA box red (true) or gives it the
  // name box's text colour again (false).
  std::function<void(bool alert)> SetCentreBoxAlert;
  // Gives the keyboard focus to a toolbox control ("List5(0)").
  std::function<void(const QString& control)> FocusToolboxControl;
  // The viewer window's outer frame and whether it is shown; nullopt before
  // it exists.
  std::function<std::optional<QRect>()> ViewerFrame;
  std::function<bool()> ViewerVisible;
  std::function<void(int left, int top)> MoveViewer;
  // The solar system's command: 0 loads the comet table and 1 the asteroid
  // table (start-up); on the selected line of the loaded comets (102) or
  // asteroids (103), that body becomes the active object and the chart
  // centre, without a redraw.
  std::function<void(int index)> CometsAsteroidsCommand;
  // Appends lines to the observing-list viewer's list (the cross search's
  // hits; observing planner).
  std::function<void(const QStringList& lines)> AppendObservingList;
  // Empties the report list of the viewer window.
  std::function<void()> ClearReportList;
  // The toolbox's command dispatcher (index -1 applies the toolbox fields and
  // redraws). The toolbox's own entry removes its intro panel first.
  std::function<void(int16_t index)> ToolboxCommand;
  // The map window applies the toolbox fields and redraws the map.
  std::function<void()> ApplyChartSettings;
  // Whether the map window is visible; an empty hook counts as visible.
  std::function<bool()> MapWindowVisible;
  // Shows the map window (and gives it the focus when asked to).
  std::function<void(bool focus)> ShowMapWindow;
  // Closes the map window at the end of the program.
  std::function<void()> CloseMapWindow;
  // Hides the viewer window (a colour scheme, the end of the program).
  std::function<void()> HideViewer;
  // Closes the help window.
  std::function<void()> CloseHelp;
  // The altitude plot of the toolbox's information tab (mode 2 redraws it).
  std::function<void(int16_t mode)> ShowHorizontalEphemeris;
  // Draws the all-sky view into the toolbox's planetarium picture.
  std::function<void()> DrawToolboxSkyView;
  // Refreshes the captions of the print settings sliders.
  std::function<void()> RefreshPrintSliderCaptions;
  // Replaces the flat horizon by the default horizon file when it can be read.
  std::function<void()> LoadDefaultHorizon;
  // Writes the default horizon file from the horizon profile; false when it
  // could not be written (the failure has been reported).
  std::function<bool()> WriteDefaultHorizon;
  // Reads the batch configuration of the observing planner.
  std::function<void()> LoadBatchConfig;
  // The toolbox's tool buttons (index as on the toolbox).
  std::function<void(int16_t index)> ToolButtonCommand;
  // Shows the map window's frame and label for placing the toolbox with the
  // mouse (the map window clears ToolboxPlacing when the mouse is released).
  std::function<void()> ShowToolboxPlacingFrame;
  // Leaves (0) or enters the planetarium mode of the all-sky view.
  std::function<void(int16_t mode)> SwitchPlanetariumMode;
  // Fills the toolbox's magnification list from the accessories and the
  // focal length.
  std::function<void()> BuildMagnificationTable;
  // Active object subsystem, registered by objects::RegisterObjectHooks:
  // the lines of the chart object list for the objects the last main chart
  // plotted, and the pick of the list's selected line.
  std::function<QStringList()> FillChartObjectList;
  std::function<void()> PickFromChartList;

  // Map window. The size of the information card holding a text and the
  // width of the map, in chart units (false when the window cannot say).
  std::function<bool(const QString& text, float& width, float& height, float& mapWidth)> MeasureMapCard;
  // Shows the information card and the cross-hair. The cross-hair is a
  // corner mark on the point: LineX from (x - a, y) to (x, y), LineY from
  // (x, y + a) to (x, y), the arm a kept from the lines' previous placement
  // ((|LineY.Y2 - LineY.Y1| + |LineX.X2 - LineX.X1|) / 2).
  std::function<void(const MapCardRequest& card)> ShowMapCard;
  // The chart object list: what it shows, selecting a line from code
  // (scrolled into view, without picking it) and setting its top line.
  std::function<ChartListView()> ChartObjectListView;
  std::function<void(int line)> SelectChartListLine;
  std::function<void(int topLine)> SetChartListTopLine;

  // Later issues. The viewer shows an object (option 1 after a pick on the
  // chart, else 0; an empty picture path lets it choose).
  std::function<void(int option, const QString& picturePath)> ShowObjectViewer;
  // The Quick Finder follows the active object (mode -3).
  std::function<void(int mode)> RefreshQuickFinder;
  // Shows or folds the toolbox's Quick Finder panel (start-up calls it once).
  std::function<void()> ToolboxDeploy;
  // Shows the help slide show modally (after the first-run setup, when the
  // user asked for the help).
  std::function<void()> ShowVisualHelp;
  // Opens the folder setup window (the toolbox's "Files" command).
  std::function<void()> ShowFolderSetup;
};

// -1 while the start-up sequence runs, else 0. Only the start-up sequence
// writes it; the chart drawing, the night information and the other steps
// that start-up would trigger by filling its windows return at once while it
// is set.
extern int16_t StartingUp;

// The program's table of hooks.
AppHooks& Hooks();

// Empties every hook.
void ResetHooks();

}  // namespace core
