// Entry points of higher subsystems that core code calls. The windows and the
// later subsystems register the real functions at start-up; tests register
// fakes. An empty hook does nothing.
#pragma once

#include "core/commands.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>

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

// What the toolbox shows of the active object. The active-object code fills
// these and hands them to the toolbox through the hooks below; the toolbox
// writes them into its controls.
//
// The Info frame: the data boxes text(0..14) and text(20..22), the captions
// and tool tips of the five labels whose meaning follows the kind of object,
// and the notes box with the notes button's picture.
struct ObjectInfoPanel {
  std::array<QString, 5> KindCaptions;  // Label1(4), (7), (8), (13), (14)
  std::array<QString, 5> KindToolTips;  // of those labels and of text(6) .. text(10)
  std::array<QString, 15> Fields;       // text(0) .. text(14)
  // The notes file the notes box loads; empty when the object has none: the
  // box then shows NotesText (when set) as plain text.
  QString NotesFile;
  std::optional<QString> NotesText;
  QString HbcChart;         // text(20)
  QString MillenniumChart;  // text(21)
  QString U2Chart;          // text(22)
};

// The toolbox's map boxes of the active object and, on a card, the caption
// label that names it.
struct ObjectSummaryBoxes {
  QString Name;     // Text2(1)
  QString RaText;   // Text2(0)
  QString DecText;  // Text2(14)
  std::optional<QString> CardCaption;  // Label11(0) and its tool tip
};

// The Info frame's horizon boxes: azimuth text(18), altitude text(19) and
// the local rise text(15), transit text(16) and set text(17).
struct ObjectHorizonBoxes {
  QString Azimuth;
  QString Altitude;
  QString Rise;
  QString Transit;
  QString Set;
};

// A report for the report window: its lines, shown in a fixed-pitch font;
// its caption, which ends in "click to save (R) or close (L)"; the window's
// size in twips. The window sits at the map window's lower-left corner.
struct ReportRequest {
  QStringList Lines;
  QString Caption;
  int WidthTwips = 0;
  int HeightTwips = 0;
  int SelectedLine = -1;  // the line shown selected, from 0; -1 none
  // The map window and the toolbox stay enabled while the report shows.
  bool KeepWindowsEnabled = false;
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
  // subsystem): Nearest makes the entry nearest the click the active object,
  // Gather collects the candidates near the click, NextCandidate and
  // PreviousCandidate cycle through them. Every main drawing calls it with
  // Gather at its end.
  std::function<void(PickMode mode)> SelectChartObject;
  // The map window's refresh of the main chart (Normal, or InsetShown right
  // after the navigator inset was shown).
  std::function<void(RedrawMode mode)> RedrawMainChart;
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
  // Places the toolbox's shape Shape1 at a rectangle given in the toolbox's
  // own units (twips): left, top, width, height. Every main drawing gives it
  // the chart frame.
  std::function<void(const QRectF& frame)> PlaceToolboxShape;
  // The viewer window's outer frame and whether it is shown; nullopt before
  // it exists.
  std::function<std::optional<QRect>()> ViewerFrame;
  std::function<bool()> ViewerVisible;
  std::function<void(int left, int top)> MoveViewer;
  // The solar system's command: LoadComets and LoadAsteroids load the tables
  // (start-up); CentreOnComet and CentreOnAsteroid make the body on the
  // selected line of the loaded comets or asteroids the active object and the
  // chart centre, without a redraw.
  std::function<void(MinorBodyCommandId command)> CometsAsteroidsCommand;
  // The Solar tab's part of the toolbox's load: the planet theory checked
  // and the first items of the trail, Planet and quantity boxes chosen.
  std::function<void()> LoadSolarTab;
  // Opens the orbit explorer (modal) on the last retrieved elements, with the
  // captions of its perihelion-distance and perihelion-time labels.
  std::function<void(const QString& distanceCaption, const QString& timeCaption)> ShowOrbitExplorer;
  // Appends lines to the observing list (the cross search's hits, the map's
  // key A); both list boxes show them.
  std::function<void(const QStringList& lines)> AppendObservingList;
  // Empties the report list of the viewer window.
  std::function<void()> ClearReportList;
  // The toolbox's command dispatcher (ApplyFields applies the toolbox fields
  // and redraws). The toolbox's own entry removes its intro panel first.
  std::function<void(ToolboxCommandId command)> ToolboxCommand;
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
  // The horizontal ephemerides and altitude plots (DayPlot redraws the plot
  // of the toolbox's information tab).
  std::function<void(EphemerisMode mode)> ShowHorizontalEphemeris;
  // Draws the all-sky view into the toolbox's planetarium picture.
  std::function<void()> DrawToolboxSkyView;
  // Refreshes the captions of the print settings sliders.
  std::function<void()> RefreshPrintSliderCaptions;
  // The print frame's size preset Option9(index) chosen: the export canvas's
  // font and the three print sliders are set from the preset.
  std::function<void(int index)> ApplyExportSizePreset;
  // Replaces the flat horizon by the default horizon file when it can be read.
  std::function<void()> LoadDefaultHorizon;
  // Writes the default horizon file from the horizon profile; false when it
  // could not be written (the failure has been reported).
  std::function<bool()> WriteDefaultHorizon;
  // Reads the batch configuration of the observing planner.
  std::function<void()> LoadBatchConfig;
  // The batch visibility run of the list file named on the batch panel
  // (the panel's button "Filter !!!").
  std::function<void()> RunBatchVisibility;
  // Compiles the outline sources of the root folder's OUTLINES/ into their
  // record files (the panel's button "Compile").
  std::function<void()> CompileOutlines;
  // The toolbox's tool buttons.
  std::function<void(ToolButton button)> ToolButtonCommand;
  // Leaves or enters the planetarium mode of the all-sky view.
  std::function<void(PlanetariumSwitch mode)> SwitchPlanetariumMode;
  // Fills the toolbox's magnification list from the accessories and the
  // focal length.
  std::function<void()> BuildMagnificationTable;
  // Active object subsystem, registered by objects::RegisterObjectHooks:
  // the lines of the chart object list for the objects the last main chart
  // plotted, and the pick of the list's selected line.
  std::function<QStringList()> FillChartObjectList;
  // The toolbox's side of the active object, registered by the toolbox
  // (toolbox::RegisterObjectPanelHooks): it shows the Info frame, the map
  // boxes and the horizon boxes; adds the object to its history lists (the
  // name line, and the visited line of constellation, type and name) unless
  // a line already names it; selects every line of its comet (or asteroid)
  // list that names the body; puts a name into its name box.
  std::function<void(const ObjectInfoPanel& panel)> ShowObjectInfoPanel;
  std::function<void(const ObjectSummaryBoxes& boxes)> ShowObjectSummaryBoxes;
  std::function<void(const ObjectHorizonBoxes& boxes)> ShowObjectHorizonBoxes;
  std::function<void(const QString& nameLine, const QString& visitedLine)> AddToObjectHistory;
  std::function<void(bool comet, const QString& description)> SelectSolarBodyLine;
  std::function<void(const QString& name)> ShowNameBox;
  // After a pick the toolbox follows the new active object: its information
  // page; the viewer with viewerOption when "Viewer" is ticked; for a comet
  // or an asteroid (solarTab 1 or 2) its Solar page on that tab; the
  // deployed toolbox's captions; the Quick Finder.
  std::function<void(ViewerOption viewerOption, int solarTab)> FollowActiveObject;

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

  // Later issues. The viewer shows an object (DefaultView after a pick on
  // the chart, else Refresh; an empty picture path lets it choose).
  std::function<void(ViewerOption option, const QString& picturePath)> ShowObjectViewer;
  // The Quick Finder follows the active object (kQuickFinderFollows).
  std::function<void(int previousTab)> RefreshQuickFinder;

  // --- calls of the map's mouse tools and keys into the toolbox, the viewer,
  // the planner, the all-sky view and the help (later issues register them) ---
  // Whether the toolbox window takes input (false while a window that wants
  // the user's attention has it disabled); true when unregistered.
  std::function<bool()> ToolboxEnabled;
  // Hides the toolbox's splash picture when it shows.
  std::function<void()> HideToolboxSplash;
  // Shows (true) or hides (false) the viewer window; showing gives it the focus.
  std::function<void(bool show)> ShowViewer;
  // Draws the viewer's detail map of the active object around a position
  // (hours, degrees).
  std::function<void(float ra, float dec)> RenderMapView;
  // Shows a star's position and magnitude in a tip at the chart point (x, y).
  std::function<void(float ra, float dec, float x, float y, float starRa, float starDec, float starMag,
                     const QString& colourText)>
      ShowStarTip;
  // The selected line of the toolbox's magnification list (empty when none):
  // characters 1..7 the eyepiece ("25.0 mm"), 9..14 the focal modifier's
  // factor ("2.00x ", or "     -" without one), 17..22 the magnification,
  // from 24 the true field in degrees, or in arcminutes when it holds "'".
  std::function<QString()> MagnificationLine;
  // Draws the camera frame lines about the click point, turned by an angle.
  std::function<void(float angle)> DrawFieldFrame;
  // The telescope link is open (its hand pad is enabled).
  std::function<bool()> TelescopeLinkOpen;
  // The outline editor's point operation at a sky position.
  std::function<void(OutlineOperation operation, float ra, float dec)> OutlineEditorOperation;
  // The position of the bright star nearest a point of the all-sky view.
  std::function<void(float x, float y, float& ra, float& dec)> NearestHorizonObject;
  // Moves the map time by a number of hours without redrawing the chart.
  std::function<void(double hours)> IncreaseTime;
  // The change handling of the toolbox's date and time box, run once for
  // every change of the map time text whoever wrote it (core::MapTimeText
  // holds the new text): the mirrors of the box follow, and the sky time and
  // the night are recomputed.
  std::function<void()> MapTimeChanged;
  // Recomputes the loaded comets and asteroids for CurrentJulianDay, keeping
  // their order, their list lines' selection and their filters, without a
  // redraw (the map time's change handling calls it).
  std::function<void()> RecomputeCometsAsteroids;
  // Opens one of our help documents, by the item of the map window's document
  // menu.
  std::function<void(HelpDocument document)> OpenHelpDocument;
  // Brings the help window forward when it is shown.
  std::function<void()> RaiseHelpWindow;
  // --- targets of the toolbox's command dispatcher that later windows own ---
  // All-sky view: shows the sky view's time step; applies the selected
  // direction button and redraws.
  std::function<void()> ShowTimeStep;
  // Printing: writes the printer's description into the print frame.
  std::function<void()> ShowPrinterInfo;
  // Viewer: its hidden picture takes the picture it shows (the "Image" button).
  std::function<void()> CopyViewerPicture;
  // The visibility of the active object, reported in the viewer window.
  std::function<void()> ReportVisibility;
  // The ephemeris panel's buttons: the Moon's phases or the ephemeris
  // table, shown modally in the ephemeris list window.
  std::function<void(EphemerisTableButton button)> EphemerisTableCommand;
  // Shows a report in the report window, which disables the map window and
  // the toolbox until the user closes it (or saves it with a right click).
  std::function<void(const ReportRequest& report)> ShowReport;
  // Map window: maximised; hidden; enabled or disabled; full screen on or off.
  std::function<void()> MaximizeMapWindow;
  std::function<void()> HideMapWindow;
  std::function<void(bool enabled)> SetMapWindowEnabled;
  // Splash window, help window, horizon editor.
  std::function<void()> ShowSplash;
  std::function<void()> ShowHelp;
  // Gives the focus to the help window when it is visible; false when not.
  std::function<bool()> FocusHelpWindow;
  // Horizon editor; it enables the map window and the toolbox again when it closes.
  std::function<void()> ShowHorizonEditor;
  // Telescope: the active object becomes the target and the telescope slews.
  std::function<void()> SlewToActiveObject;
  // The toolbox command families with their own logic, by command: print,
  // draft and printer (Draft, Print, PrinterSetup); background pictures
  // (RestorePictureDefaults, MoveOntoPicture, LoadBackgroundPicture,
  // RotateScaleOntoPicture, SaveMapPicture, PasteBackgroundPicture); database
  // build and record correction (BuildDatabases, RebuildIndex,
  // CorrectionSource, CorrectionTarget, CorrectRecord); time, colour, overlay
  // and batch-file commands (TimeNow, StarFillColour, LoadTrackFile,
  // ClearTrackFile, DsoLabelColour, DsoCircleColour, BatchListFile,
  // BatchOutputFolder; the outline loader LoadOutline is the map window's).
  std::function<void(ToolboxCommandId command)> PrintCommand;
  std::function<void(ToolboxCommandId command)> BackgroundPictureCommand;
  std::function<void(ToolboxCommandId command)> DatabaseCommand;
  std::function<void(ToolboxCommandId command)> TimeColourFileCommand;
  // --- calls of the toolbox's map fields, zoom tabs and jump list into the
  // viewer, the all-sky view, the map window and the help (later issues
  // register them) ---
  // The click handling of the viewer mode button Option7(mode) (0 "Pic",
  // 1 "Map", 2 "Find"): the viewer takes the mode and the mode list follows.
  std::function<void(ViewerMode mode)> ViewerModeClick;
  // The viewer's horizontal (axis 0) or vertical (axis 1) pan from the
  // toolbox's pan boxes Text2(10) and Text2(11).
  std::function<void(PanAxis axis)> ApplyViewerPan;
  // The all-sky view's direction button Option5(direction) applied: the view
  // is set and drawn.
  std::function<void(SkyDirection direction)> SetSkyViewDirection;
  // The sky page's step buttons Command4(button): 0 "<<", 1 "Now", 2 ">>".
  std::function<void(int16_t button)> StepSkyTime;
  // A control of the sky page changed (the all-sky views follow it).
  std::function<void(SkyControl control)> SkyViewControlChanged;
  // Readies the map window for the all-sky view: shows, clears and refreshes
  // it, hides its zoom box, move label, information card, cross-hair and
  // rotation line, and gives it the all-sky pointer.
  std::function<void()> PrepareMapForSkyView;
  // Opens the help window on a chapter and section of its reference topic
  // (topic 1, loaded again even when it is showing) and gives it the focus.
  std::function<void(int chapter, int section)> ShowHelpSection;
  // Opens the help window on a topic of its topic list (0 "Reference" to 11
  // "Program": rows 0 to 11 of the toolbox's library list) at its first
  // chapter and section, and gives it the focus.
  std::function<void(int topic)> ShowHelpTopic;
  // Colours the help window from the screen colours when it exists (the
  // toolbox's colouring of the program's windows).
  std::function<void()> ColourHelpWindow;
  // Shows or folds the toolbox's Quick Finder panel (start-up calls it once).
  std::function<void()> ToolboxDeploy;
  // Shows the help slide show modally (after the first-run setup, when the
  // user asked for the help).
  std::function<void()> ShowVisualHelp;
  // Opens the folder setup window (the toolbox's "Files" command, and
  // start-up without a usable settings file).
  std::function<void()> ShowFolderSetup;
  // The toolbox's toolbar command (the map window's main menu uses the map
  // copies, the viewer window's menu the viewer copies).
  std::function<void(ToolbarButton button)> ToolbarCommand;
  // --- targets of the toolbox's toolbar that other windows or later issues
  // own ---
  // Pops up a menu of the map window at the pointer ("Zoom_Change",
  // "RTF_Help_Root", "Load_Image_Root", "ML_offset_Change", "roffset_change",
  // "contrast_change", "DSO_level_change"); its items are handled by the map
  // window.
  std::function<void(const QString& menu)> PopUpMapMenu;
  // Rebuilds the active object's picture candidates (an empty name: the
  // active object) and shows only the picture menu's items that exist.
  std::function<void(const QString& name)> FindObjectImages;
  // Opens the observation help file on the page indexed under a keyword
  // (an object's designation, "NGC224").
  std::function<void(const QString& helpFile, const QString& keyword)> OpenObservationHelp;
  // Switches the map window between its maximised and normal states.
  std::function<void()> SwitchMapWindowMaximized;
  // Opens the notebook.
  std::function<void()> OpenNotebook;
  // Shows the observing-list window (not modal).
  std::function<void()> ShowObservingList;
  // The telescope's command buttons (Slew to the target boxes, CentreChart
  // on the telescope).
  std::function<void(TelescopeCommandId command)> TelescopeCommand;
  // The chart and picture copies and the chart fonts of the toolbar, by
  // toolbar button (CopyViewerColour to CopyFont, and LabelFont).
  std::function<void(ToolbarButton button)> ChartCopyCommand;
  // Shows lines in the clipboard viewer's list with a caption, one line
  // selected (-1 none); a click in it closes it.
  std::function<void(const QStringList& lines, int selected, const QString& caption)> ShowClipboardList;
  // The clipboard viewer's list as the visual binary stars use it (the list
  // made visible and the picture hidden each time): Restart empties the list
  // and takes the caption, leaving the window as it is; Append adds the lines
  // after those the list holds and shows the window, not modal.
  std::function<void(ClipboardListStep step, const QStringList& lines, const QString& caption)>
      AppendClipboardList;
  // The current visual binary: centre the map on it; list its ephemeris.
  std::function<void()> CenterMapOnBinary;
  std::function<void()> ListBinaryEphemeris;
  // The toolbox's "Binary star" button: the list of visual binaries, loaded
  // the first time.
  std::function<void()> ShowVisualBinaries;
  // --- targets of the toolbox's map switches and tool buttons that the map
  // window, the viewer and the clipboard viewer own (later issues register
  // them) ---
  // The map window's caption label is shown (true) or hidden.
  std::function<void(bool visible)> ShowMapCaptionLabel;
  // The map's information card: transparent without a border and in the
  // card text colour (true), or opaque with a border and black text.
  std::function<void(bool transparent)> SetTransparentCards;
  // Redraws the viewer's finder chart centred on the active object.
  std::function<void()> RenderFinderChart;
  // The pointer over the viewer's picture: the custom pointer (true) or the
  // default one.
  std::function<void(bool custom)> SetViewerPicturePointer;
  // The undocked viewer's chart (its "Map" and "Find" modes): a left button
  // released on it, and the pointer moving over it, at a point in the chart
  // units of the viewer's picture.
  std::function<void(float x, float y)> ViewerChartClick;
  // Sets the map window's background picture from a file (an empty path
  // removes it); false when the file could not be read as a picture.
  std::function<bool(const QString& path)> SetMapBackgroundPicture;
  // Closes the clipboard viewer when it is shown.
  std::function<void()> CloseClipboardViewer;
  // Shows a picture in the clipboard viewer, sized to the picture (not modal).
  std::function<void(const QImage& picture)> ShowClipboardPicture;
  // --- the print windows that the toolbox's print and copy commands open ---
  // Shows the print dialog PrintChart without waiting for it.
  std::function<void()> ShowPrintDialog;
  // Opens the atlas generator window ("Generate Sky Atlas" in the print
  // frame), making it when it is not open.
  std::function<void()> ShowAtlasWindow;
  // The progress window of a long run (the atlas generator's runs): shown
  // with a caption and a step text, its step text changed, closed.
  std::function<void(const QString& caption, const QString& step)> ShowProgressWindow;
  std::function<void(const QString& step)> SetProgressWindowStep;
  std::function<void()> CloseProgressWindow;
  // Shows a drawn preview picture in the preview window, at the top left of
  // the screen and sized to the picture, and waits until the user closes it.
  std::function<void(const QImage& picture)> ShowPrintPreview;
  // The pixel size of a bitmap export chosen in the print frame; it also sets
  // the export fields of CurrentChartState (LineWidth, ExtraMagnitude,
  // StarScale, DsoLevel) from the print sliders.
  std::function<QSize()> GetExportSize;
  // Fills the map window's chart object list with lines.
  std::function<void(const QStringList& lines)> ShowMapObjectList;
  // The Quick Finder's extend label Label20(index) clicked (index 0 folds
  // the landscape layout back).
  std::function<void(int index)> ExtendLabelClick;
  // The toolbox's docked picture loads a picture file and shows it in place
  // of the viewer map.
  std::function<void(const QString& path)> ShowDockedPicture;
  // Sets the toolbox window's width (twips).
  std::function<void(double twips)> SetToolboxWidth;
  // Telescope link: the port settings page's LoadPortSettings then
  // ApplyPortSettings (the toolbox's load runs them for each port it probes).
  std::function<void()> LoadAndApplyPortSettings;
  // Telescope link, at the toolbox's load: the target point unticked with
  // its handling (the gear with a cross on the LX200 tab, no target icon).
  std::function<void()> ResetTelescopeTarget;
  // Telescope link, at the toolbox's load: the reply delay 0.1 s, the
  // collector stopped with its interval of 100 ms, the delay box "0.1".
  std::function<void()> ResetReplyDelay;
};

// Every hook of AppHooks by name, in the order of the struct: the list calls
// X(name) once per member. A hook added to the struct is added here too; the
// checks below stop the build when a member is missing from the list, named
// twice, or is not a std::function.
#define ORVANTIX_APP_HOOKS(X) \
  X(MarkActiveObjectAsCentre) X(SetActiveObjectName) X(FocusSiteBox) X(SelectChartObject) X(RedrawMainChart) \
  X(GoToObject) X(ShowObjectInfo) X(ApplyMapField) X(DrawHorizonView) X(ToolboxFrame) X(MoveToolbox) \
  X(ShowToolbox) X(CloseToolbox) X(SetCentreBoxAlert) X(FocusToolboxControl) X(PlaceToolboxShape) X(ViewerFrame) X(ViewerVisible) \
  X(MoveViewer) X(CometsAsteroidsCommand) X(LoadSolarTab) X(ShowOrbitExplorer) \
  \
  X(AppendObservingList) X(ClearReportList) X(ToolboxCommand) \
  X(ApplyChartSettings) X(MapWindowVisible) X(ShowMapWindow) X(CloseMapWindow) X(HideViewer) X(CloseHelp) \
  X(ShowHorizontalEphemeris) X(DrawToolboxSkyView) X(RefreshPrintSliderCaptions) X(ApplyExportSizePreset) X(LoadDefaultHorizon) \
  X(WriteDefaultHorizon) X(LoadBatchConfig) X(RunBatchVisibility) X(CompileOutlines) X(ToolButtonCommand) \
  X(SwitchPlanetariumMode) X(BuildMagnificationTable) X(FillChartObjectList) \
  X(ShowObjectInfoPanel) X(ShowObjectSummaryBoxes) X(ShowObjectHorizonBoxes) X(AddToObjectHistory) \
  X(SelectSolarBodyLine) X(ShowNameBox) X(FollowActiveObject) X(MeasureMapCard) X(ShowMapCard) X(ChartObjectListView) X(SelectChartListLine) X(SetChartListTopLine) \
  X(ShowObjectViewer) X(RefreshQuickFinder) X(ToolboxEnabled) X(HideToolboxSplash) X(ShowViewer) \
  X(RenderMapView) X(ShowStarTip) X(MagnificationLine) X(DrawFieldFrame) X(TelescopeLinkOpen) \
  X(OutlineEditorOperation) X(NearestHorizonObject) X(IncreaseTime) X(MapTimeChanged) \
  X(RecomputeCometsAsteroids) X(OpenHelpDocument) X(RaiseHelpWindow) \
  X(ShowTimeStep) X(ShowPrinterInfo) X(CopyViewerPicture) X(ReportVisibility) X(EphemerisTableCommand) X(ShowReport) \
  X(MaximizeMapWindow) X(HideMapWindow) X(SetMapWindowEnabled) \
  X(ShowSplash) X(ShowHelp) X(FocusHelpWindow) X(ShowHorizonEditor) X(SlewToActiveObject) X(PrintCommand) X(ShowAtlasWindow) \
  X(ShowProgressWindow) X(SetProgressWindowStep) X(CloseProgressWindow) \
  X(BackgroundPictureCommand) X(DatabaseCommand) X(TimeColourFileCommand) X(ViewerModeClick) \
  X(ApplyViewerPan) X(SetSkyViewDirection) X(StepSkyTime) X(SkyViewControlChanged) \
  X(PrepareMapForSkyView) X(ShowHelpSection) X(ShowHelpTopic) X(ColourHelpWindow) X(ToolboxDeploy) \
  X(ShowVisualHelp) X(ShowFolderSetup) X(ToolbarCommand) X(PopUpMapMenu) X(FindObjectImages) X(OpenObservationHelp) \
  X(SwitchMapWindowMaximized) X(OpenNotebook) X(ShowObservingList) X(TelescopeCommand) X(ChartCopyCommand) \
  X(ShowClipboardList) X(AppendClipboardList) X(CenterMapOnBinary) X(ListBinaryEphemeris) \
  X(ShowVisualBinaries) X(ShowMapCaptionLabel) \
  X(SetTransparentCards) X(RenderFinderChart) X(SetViewerPicturePointer) X(ViewerChartClick) \
  X(SetMapBackgroundPicture) \
  X(CloseClipboardViewer) X(ShowClipboardPicture) X(ShowPrintDialog) X(ShowPrintPreview) X(GetExportSize) \
  X(ShowMapObjectList) X(ExtendLabelClick) X(ShowDockedPicture) X(SetToolboxWidth) X(LoadAndApplyPortSettings) \
  X(ResetTelescopeTarget) X(ResetReplyDelay)

// The hooks' names, in the order of the struct.
#define ORVANTIX_HOOK_NAME(name) std::string_view(#name),
inline constexpr std::string_view kHookNames[] = {ORVANTIX_APP_HOOKS(ORVANTIX_HOOK_NAME)};
#undef ORVANTIX_HOOK_NAME
inline constexpr std::size_t kHookCount = std::size(kHookNames);

namespace hook_list_detail {

template <class T>
struct IsFunction : std::false_type {};
template <class Signature>
struct IsFunction<std::function<Signature>> : std::true_type {};

#define ORVANTIX_HOOK_IS_FUNCTION(name) &&IsFunction<decltype(AppHooks::name)>::value
inline constexpr bool kAllFunctions = true ORVANTIX_APP_HOOKS(ORVANTIX_HOOK_IS_FUNCTION);
#undef ORVANTIX_HOOK_IS_FUNCTION

constexpr bool NamesDistinct() {
  for (std::size_t i = 0; i < kHookCount; ++i) {
    for (std::size_t j = i + 1; j < kHookCount; ++j) {
      if (kHookNames[i] == kHookNames[j]) return false;
    }
  }
  return true;
}

}  // namespace hook_list_detail

static_assert(hook_list_detail::kAllFunctions, "every member of AppHooks is a std::function");
static_assert(hook_list_detail::NamesDistinct(), "ORVANTIX_APP_HOOKS names a hook twice");
// Every std::function has the same size, so the struct holds exactly the
// listed members when its size is the list's length times that size.
static_assert(sizeof(AppHooks) == kHookCount * sizeof(std::function<void()>),
              "ORVANTIX_APP_HOOKS must name every member of AppHooks");

// Calls visit(name, hook) for every hook of a table, in the order of the struct.
template <class Hooks, class Visitor>
void VisitHooks(Hooks& hooks, Visitor&& visit) {
#define ORVANTIX_VISIT_HOOK(name) visit(std::string_view(#name), hooks.name);
  ORVANTIX_APP_HOOKS(ORVANTIX_VISIT_HOOK)
#undef ORVANTIX_VISIT_HOOK
}

// -1 while the start-up sequence runs, else 0. Only the start-up sequence
// writes it; the chart drawing, the night information and the other steps
// that start-up would trigger by filling its windows return at once while it
// is set.
extern int16_t StartingUp;

// The program's table of hooks.
AppHooks& Hooks();

// Calls a hook when it is registered and returns its answer; an unregistered
// hook does nothing and answers the empty value of its result type (false, 0,
// an empty string or list). The arguments are evaluated either way.
template <class Hook, class... Args>
std::invoke_result_t<const Hook&, Args...> CallHook(const Hook& hook, Args&&... args) {
  using Result = std::invoke_result_t<const Hook&, Args...>;
  static_assert(!std::is_reference_v<Result>, "a hook answering a reference has no empty value");
  if (!hook) return Result();
  return hook(std::forward<Args>(args)...);
}

// The same, answering `fallback` when the hook is not registered.
template <class Hook, class Result, class... Args>
Result CallHookOr(Result fallback, const Hook& hook, Args&&... args) {
  if (!hook) return fallback;
  return hook(std::forward<Args>(args)...);
}

// The toolbox brought to the front.
inline void ShowToolbox() { CallHook(Hooks().ShowToolbox); }

// The toolbox's apply command: the fields applied, the map redrawn.
inline void ApplyToolboxFields() { CallHook(Hooks().ToolboxCommand, ToolboxCommandId::ApplyFields); }

// Empties every hook.
void ResetHooks();

}  // namespace core
