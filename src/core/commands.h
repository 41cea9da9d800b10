// The program's command codes by name. The windows' command dispatchers and
// the entry points in core/app_hooks.h take a code that says which command
// or which mode is meant; each enum's values are those codes, and where a
// control array's buttons run the commands, a value is the index of its
// button (so `Command5(8)` is ToolbarButton::ZoomIn). A control's click
// handler converts its index once; everything after that passes the name.
#pragma once

#include <cstdint>
#include <type_traits>

namespace core {

// The index a code stands for (the button's index, the number a file or a
// log shows).
template <class E>
  requires std::is_enum_v<E>
constexpr std::underlying_type_t<E> IndexOf(E code) {
  return static_cast<std::underlying_type_t<E>>(code);
}

// The toolbox's command dispatcher ToolboxCommand: the button array Command2
// and -1, the program-wide "apply the toolbox fields and go to the named
// object". 45 and 46 have no button and no command; an index outside -1..48
// does nothing.
enum class ToolboxCommandId : int16_t {
  ApplyFields = -1,
  // The tab and frame buttons.
  MainTab = 0,
  InfoTab = 1,
  PlanTab = 2,
  Colours = 3,         // "Colors": the swatches refreshed, then tab 3
  Planetarium = 4,     // "Planet": the all-sky view in planetarium mode
  PrintFrame = 5,      // "Print": the print frame and the printer's description
  SetupFrames = 6,     // "Setup": the setup frames, the instrument type again
  ImageFrame = 7,      // "Image": the image frame, the viewer's picture copied
  RestorePictureDefaults = 8,
  Visibility = 9,      // "Visib": the active object's visibility report
  ToggleZenith = 10,   // equatorial or pseudo-horizontal chart
  MoveOntoPicture = 11,  // "Move": the chart moved onto the background picture
  Draft = 12,          // the print preview
  Print = 13,          // the print dialog
  MaximiseMap = 14,
  FolderSetup = 15,    // "Files": the folder setup window
  TimeNow = 16,        // "Set time to Now"
  NightReport = 17,    // "Night"
  Ephemerides = 18,    // "Ephem": the active object's horizontal ephemerides
  HelpWindow = 19,     // "Ref"
  About = 20,          // the splash window
  LoadBackgroundPicture = 21,
  RotateScaleOntoPicture = 22,  // "Rotate + Escale"
  DockViewer = 23,     // dock or undock the viewer
  SlewTelescope = 24,  // slew to the active object
  // The View page's report buttons, doing what 18, 17 and 9 do.
  ViewEphemerides = 25,
  ViewNightReport = 26,
  ViewVisibility = 27,
  // Database maintenance.
  BuildDatabases = 28,
  RebuildIndex = 29,
  StarFillColour = 30,
  CorrectionSource = 31,  // the picked object becomes the record editor's source
  CorrectionTarget = 32,  // the picked object becomes the record to correct
  CorrectRecord = 33,
  ReindexDatabase = 34,   // no command
  LoadTrackFile = 35,
  ClearTrackFile = 36,
  PrinterSetup = 37,
  SaveMapPicture = 38,    // the map window's picture as BMP
  DsoLabelColour = 39,
  DsoCircleColour = 40,
  SaveSettings = 41,      // "Save INI"
  BatchListFile = 42,
  BatchOutputFolder = 43,
  LoadOutline = 44,
  EditHorizon = 47,
  PasteBackgroundPicture = 48,  // the clipboard's picture as map background
};

// The toolbox's toolbar ToolbarCommand: the buttons Command5(0..46).
enum class ToolbarButton : int16_t {
  AddToList = 0,
  ZoomSwap = 1,
  PanLeft = 2,
  PanUp = 3,
  ZoomMenu = 4,
  RotateClockwise = 5,
  RotateAnticlockwise = 6,
  PanRight = 7,
  ZoomIn = 8,
  ZoomOut = 9,
  DocumentsMenu = 10,
  HelpReader = 11,
  PictureMenu = 12,
  PanDown = 13,
  Close = 14,
  Maximise = 15,
  // "Hide toolbox", one on each tab of SSTab1, in the tabs' order.
  HideOnMainTab = 16,
  HideOnInfoTab = 17,
  HideOnPlanTab = 18,
  HideOnSolarTab = 19,
  HideOnLx200Tab = 20,
  HideOnEditTab = 21,
  HideOnSetupTab = 22,
  HideOnAddsTab = 23,
  Notebook = 24,
  Telescope = 25,
  ObservingList = 26,
  DayPlot = 27,
  // The chart and picture copies.
  CopyViewerColour = 28,
  CopyViewerMonochrome = 29,
  CopyMapMonochrome = 30,
  CopyMapColour = 31,
  CopyFont = 32,
  StarNumberMenu = 33,
  Navigator = 34,
  StarSizeMenu = 35,
  ContrastMenu = 36,
  DsoLevelMenu = 37,
  ObjectList = 38,
  FineZoomIn = 39,
  FineZoomOut = 40,
  LabelFont = 41,
  OutputGoTo = 42,
  TargetGoTo = 43,
  DeployOutput = 44,
  CentreBinary = 45,
  BinaryEphemeris = 46,
};

// The toolbox's tool buttons ToolButtonCommand: Command6(0..14).
enum class ToolButton : int16_t {
  Proceed = 0,        // the cross search
  ClearSearch = 1,    // "(Clear)": the cross-search boxes emptied
  PreviousCandidate = 2,
  NextCandidate = 3,
  PreviousCandidatePicture = 4,
  NextCandidatePicture = 5,
  ResetOrientation = 6,
  PointerMode = 7,    // right click picks objects or names stars
  FrameRotation = 8,  // the camera-frame rotation tool
  FlipH = 9,
  HandPad = 10,       // the telescope's hand pad
  MapRotation = 11,   // the map rotation tool
  Print = 12,
  TimeNow = 13,
  FlipV = 14,
};

// SelectChartObject: what a pick among the objects the last main chart
// plotted does.
enum class PickMode : int16_t {
  PreviousCandidate = -1,  // P: the candidate before the cursor becomes active
  Nearest = 0,             // the entry nearest the click becomes active
  NextCandidate = 1,       // N
  Gather = 2,              // after a drawing: the candidates around the click, nothing made active
  ListLine = 3,            // the selected line of the chart object list
};

// RedrawMainChart: both modes run the whole refresh.
enum class RedrawMode : int16_t {
  InsetShown = -1,  // right after the navigator inset was made visible
  Normal = 0,
};

// OpenHelpDocument: the items of the map window's documents menu.
enum class HelpDocument : int16_t {
  QuickVisualHelp = 0,
  Handbook = 1,
  HtmlHandbook = 2,
  VisibilityNotes = 3,
  DeepSkyHandbook = 4,
  DefaultObservingList = 5,
  Notebook = 6,
  AnyTextFile = 7,  // a text or RTF file the user picks
};

// What the visual binary stars do with the clipboard viewer's list.
enum class ClipboardListStep : int16_t {
  Restart,  // empty it and set the caption
  Append,   // add lines and show the window
};

// GoToListedObject: the Quick Finder list whose selected line is meant.
enum class ListSource : int16_t {
  OutputList = 0,
  TargetList = 1,  // the target list shown
  HistoryList = 5,
};

// CometsAsteroidsCommand, the Solar tab's dispatcher (its buttons Command11)
// and the program's entry for minor bodies.
enum class MinorBodyCommandId : int16_t {
  LoadComets = 0,
  LoadAsteroids = 1,
  JumpToComet = 2,
  JumpToAsteroid = 3,
  ClearComets = 4,
  ClearAsteroids = 5,
  JumpToPlanet = 6,
  RetrieveCometForPlanetTab = 7,
  RetrieveAsteroidForPlanetTab = 8,
  CometMagnitudes = 10,
  AsteroidMagnitudes = 11,
  ExploreComet = 12,
  ExploreAsteroid = 13,
  RetrieveComet = 100,
  RetrieveAsteroid = 101,
  CentreOnComet = 102,     // the selected comet becomes the centre, no redraw
  CentreOnAsteroid = 103,  // the selected asteroid becomes the centre, no redraw
};

// TelescopeCommand: the telescope's command buttons.
enum class TelescopeCommandId : int16_t {
  Connect = 0,  // connect or disconnect
  Synchronise = 1,
  Slew = 2,         // to the target in the target boxes
  CentreChart = 3,  // the chart centres on the telescope's position
  Update = 4,
};

// ShowHorizontalEphemeris: what it lists or draws.
enum class EphemerisMode : int16_t {
  List = 1,             // the active object's horizontal ephemerides in the report window
  DayPlot = 2,          // the altitude over the day on the toolbox's Info tab
  MonthChart = 3,
  YearChart = 4,
  QuickFinderPlot = 5,  // the Quick Finder's time plot
  MapStrip = 7,         // the altitude strip under the map
};

// SwitchPlanetariumMode: the all-sky view's planetarium mode left or entered.
enum class PlanetariumSwitch : int16_t {
  Leave = 0,
  Enter = 1,
};

// SkyViewControlChanged: the controls of the toolbox's sky page that redraw
// the all-sky views when they change.
enum class SkyControl : int16_t {
  AltitudeBar = 0,  // VScroll1
  AzimuthBar = 1,   // HScroll4
  ZoomBar = 2,      // VScroll2
  Details = 3,      // Check3(0)
  PageTabs = 4,     // a mouse release on SSTab15
};

// SetSkyViewDirection: the all-sky view's direction buttons Option5(1..5).
enum class SkyDirection : int16_t {
  FullSky = 1,
  South = 2,
  East = 3,
  West = 4,
  North = 5,
};

// OutlineEditorOperation: the outline editor's point operations, the
// toolbox's buttons Option17(0..4).
enum class OutlineOperation : int16_t {
  Insert = 0,       // a point after the current one
  MovePoint = 1,    // the current point moves
  RemovePoint = 2,  // the current point goes
  BreakAt = 3,      // a break after the current point
  Append = 4,       // a point after the last one
};

// ShowObjectViewer: how the viewer shows the active object.
enum class ViewerOption : int16_t {
  Refresh = 0,        // the picture file given, or the viewer's own choice
  DefaultView = 1,    // after a pick or a go-to: also the observation help when asked for
  PicturesOnly = 100, // nothing is drawn when the object has no picture
};

// ViewerModeClick: the viewer's modes, the toolbox's buttons Option7(0..2)
// "Pic", "Map" and "Find".
enum class ViewerMode : int16_t {
  Picture = 0,
  Map = 1,
  Finder = 2,
};

// ApplyViewerPan: the viewer's pan boxes, horizontal and vertical.
enum class PanAxis : int16_t {
  Horizontal = 0,
  Vertical = 1,
};

// EphemerisTableCommand: the ephemeris panel's buttons Command18(0..1).
enum class EphemerisTableButton : int16_t {
  MoonPhases = 0,   // "Phases of the Moon"
  Ephemerides = 1,  // "Display ephemerides"
};

// RefreshQuickFinder's argument from every caller but the Quick Finder's own
// tab strip: no tab was left, the view shown follows the map time or the
// active object.
inline constexpr int kQuickFinderFollows = -3;

}  // namespace core
