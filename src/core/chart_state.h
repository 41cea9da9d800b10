// The chart state: one record holding both the persistent display settings
// (star limits, contrast, display switches, data folders, site and instrument
// texts, chart font, print settings) and the working state of one chart
// drawing (centre, field, projection constants, frame, rotation). The live
// record CurrentChartState is what the renderer draws from; every secondary
// chart saves it, changes fields, draws and restores it.
//
// Types follow the settings file: Integer fields and flags are 16-bit (flags
// -1 on, 0 off), Long fields 32-bit, Single fields float. Fixed texts
// (text*n) are kept left-aligned and blank-padded to their width. Folders are
// texts ending in "/".
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace core {

// Widths of the fixed texts.
inline constexpr int kSiteTextWidth = 15;
inline constexpr int kEyepieceListWidth = 60;
inline constexpr int kInstrumentTextWidth = 10;

// Indexes of ImageFolders (1-based, as the folders are numbered; index 0 unused).
inline constexpr int kSurveyPictures = 1;
inline constexpr int kPictureDatabase = 2;
inline constexpr int kUserPictures = 3;
inline constexpr int kRootPictures = 4;

struct ChartState {
  int16_t Spare0 = 0;
  // Locator of the active object, written when an object is picked.
  int16_t ActiveDatabase = 0;
  int16_t ActiveVolume = 0;
  int32_t ActiveRecordNumber = 0;
  int16_t Spare1 = 0;
  int16_t Spare2 = 0;          // the detail and Quick Finder charts set it to 0
  int16_t ObjectCycling = 0;   // set by the next/previous-object keys, cleared by each drawing
  int16_t RedrawEnabled = 0;   // -1: a drawing may start; 0 while one runs or controls are set from code
  int16_t BackgroundImageMode = 0;  // -1 while a background picture or its markers show
  float StarLimit = 0;         // limiting star magnitude; 0 = automatic
  float StarLimitUsed = 0;     // limiting magnitude the last drawing used
  float StarLimitOffset = 0;   // added to the automatic limit
  float StarSizeOffset = 0;    // star symbol size offset
  float MagnitudeContrast = 0; // star size contrast, 1 to 10 in steps of 0.5
  int16_t DsoDisplay = 0;      // 1 normal, -1 none and no boundaries, 0 centre cross only, -2 overview inset
  int16_t ShowVariableStars = 0;        // 1 / 0
  int16_t ShowDoubleStars = 0;          // 1 / 0
  int16_t ShowConstellationLabels = 0;  // 1 / 0
  int16_t ShowLabels = 0;               // 0 labels shown / -1 hidden
  int16_t FullCards = 0;                // 1 / 0
  int16_t EquatorialGrid = 0;           // 1 grid and labels, 0 grid only, -1 none
  int16_t ShowMagnitudes = 0;           // 1 / -1
  int16_t ShowLegend = 0;
  int16_t Spare3 = 0;          // the detail and Quick Finder charts set it to -1
  int16_t Spare4 = 0;          // as Spare3
  // Eyepiece circles and camera frame: diameters separated by semicolons, an
  // at sign, then the frame's width x height with their unit marks.
  QString FieldFrameSpec;
  float FieldOfView = 0;       // vertical field of the chart, degrees
  QString CentreObjectName;    // "[CUSTOM]" = a position only
  QString RootFolder;
  QString ConstelFolder;       // folder of CONSTEL.DAT
  QString DatabaseFolder;      // folder of the database being read
  int16_t Spare5 = 0;
  // Picture folders 1 survey pictures, 2 classified picture database, 3 user
  // pictures, 4 the root; index 0 is not used.
  std::array<QString, 5> ImageFolders;
  QString LastPictureFolder;
  QString ConstellationFilter; // empty = all constellations
  float MarkX = 0;             // chart-plane x of the last marked point
  float MarkY = 0;
  std::array<uint8_t, 4> Reserved1{};
  float CentreRA = 0;          // hours
  float CentreDec = 0;         // degrees
  float ProjectionRA = 0;      // CentreRA - 12, set by the renderer
  float PoleDistance = 0;      // 90 - CentreDec, set by the renderer
  float PoleDistanceSin = 0;
  float PoleDistanceCos = 0;
  float FrameXMin = 0;
  float FrameXMax = 0;
  float FrameYMin = 0;
  float FrameYMax = 0;
  int16_t LayoutReady = 0;     // the map window's resize handler acts only when -1
  int32_t Spare6 = 0;
  int32_t Spare7 = 0;
  int32_t Spare8 = 0;
  int32_t Spare9 = 0;
  float MapRotation = 0;       // degrees
  float ZenithAngle = 0;       // direction of the zenith on the chart, set by the renderer
  int16_t PlanetariumMode = 0; // map clicks are ignored while it is on
  QString ChartFontName;
  int16_t ChartFontSize = 0;   // points
  int16_t ChartFontBold = 0;
  int16_t ChartFontItalic = 0;
  int16_t ExtraMagnitude = 0;  // print and export limiting-magnitude offset
  float StarScale = 0;         // print and export star size
  float DsoLevel = 0;          // 0 = by field of view, 1 to 3 fixed levels
  int16_t LineWidth = 0;       // line width of prints and exports
  QString LatitudeText;        // text*15: sign and degrees, 3-digit minutes, seconds "00.0"
  QString LongitudeText;       // text*15: westward 3-digit degrees, 3-digit minutes, seconds
  QString EyepieceListText;    // text*60, not used
  QString ApertureText;        // text*10, mm
  QString FocalLengthText;     // text*10, mm
  QString BinocularFieldText;  // text*10, degrees
  QString BinocularSpecText;   // text*10, magnification x aperture
  int16_t InstrumentType = 0;  // 0 refractor, 1 reflector, 2 Schmidt-Cassegrain, 3 binoculars
  int16_t Spare10 = 0;
  int16_t PrintSession = 0;    // -1 while a print, preview or atlas page is drawn
  int16_t ChartNumber = 0;     // atlas chart being drawn
  float PrintRaGridStep = 0;
  float PrintDecGridStep = 0;

  bool operator==(const ChartState&) const = default;
};

// The live record and its copies. A copy is always of the whole record.
extern ChartState CurrentChartState;
extern ChartState LastDrawnChartState;   // taken at every main drawing
extern ChartState SavedChartState;       // the main chart while a secondary one is drawn
extern ChartState DetailChartState;      // last viewer map or finder chart
extern ChartState QuickFinderChartState; // the Quick Finder's locator chart
extern ChartState SetupChartState;       // kept by the folder setup window
extern ChartState ExplorerChartState;    // kept by the orbit explorer
extern ChartState ListViewChartState;    // kept by the observing-list viewer

// Other program-wide variables given their built-in values by SetDefaults.
extern int16_t MaintenanceFrames;      // -1 enables the toolbox's maintenance frames
extern int32_t EditorSourceRecord;     // record editor's source record; -1 = none
extern int16_t CometCount;
extern int16_t AsteroidCount;
// Serial settings texts of ports 1 to 4; element 0 is the text being edited
// on the port settings page.
extern std::array<QString, 5> PortSettings;
extern int16_t ActivePort;             // the telescope link's port, 1 to 4
extern int16_t HorizonViewActive;      // -1 while the map window shows the all-sky view
extern float HorizonAzimuth;           // all-sky direction, degrees: south 0, east 90, west -90, north 180
extern float HorizonAltitude;          // all-sky tilt, degrees: -12 the full sky, 5 a quadrant
extern QString ViewerImageFile;        // the picture of the active object the viewer last showed
// The active object's pictures found by the picture lookup, entries 1..5:
// survey, classified, user, user-database and PGC picture ("" when none;
// entry 0 unused).
extern std::array<QString, 6> ViewerImageList;

// The map window's and the toolbox's places recorded at start-up, twips; the
// vertical toolbox layout works from them and puts them back.
struct StartupGeometry {
  double MapHeight = 0;
  double MapWidth = 0;
  double ToolboxTop = 0;
  double ToolboxLeft = 0;
  double ToolboxHeight = 0;
};
extern StartupGeometry StartupLayout;
extern int16_t FillObjects;            // -1: deep-sky shapes are filled
extern int16_t RotateToolActive;
extern int16_t CcdRotateToolActive;
extern float FindViewField;            // field of the viewer's "Find" mode, degrees
extern float MapViewField;             // base field of the viewer's "Map" mode, degrees, in (0, 360]
extern int16_t ToolboxPlacing;
extern int16_t Exiting;
extern float TargetRA;                 // hours: the target last chosen in the Quick Finder or a list
extern float TargetDec;                // degrees
extern QString CurrentFileName;        // the file last chosen in a dialog or opened as text
extern QString BackgroundImageFile;    // the picture shown under the main chart ("" when none)
extern QString TrackFileName;          // the track overlay file the main chart draws ("" when none)

// How the root folder is chosen at start-up: the folder given on the command
// line, else the current folder when it holds the data-root marker, else the
// executable's folder when it holds it, else the per-user data folder.
struct RootFolderChoice {
  QString overrideFolder;    // --root; empty when not given
  QString currentFolder;
  QString executableFolder;
  QString dataHome;          // $XDG_DATA_HOME, or ~/.local/share
};

// The choice SetDefaults uses. Main fills it before calling SetDefaults; tests
// set it to their own folders. Empty fields are taken from the process
// (current folder, application folder, environment).
extern RootFolderChoice StartupRootChoice;

// The name of the data-root marker file.
inline constexpr const char* kRootMarker = "TARVO.RES";

// True when the folder holds the data-root marker (any letter case).
bool HoldsRootMarker(const QString& folder);

// The root folder for the given choice, ending in "/".
QString ChooseRootFolder(const RootFolderChoice& choice);

// The root folder that SetDefaults chooses from StartupRootChoice, its empty
// fields taken from the running process; known before the settings are read
// (the splash shows its picture from there).
QString StartupRootFolder();

// A text left-aligned in a field of the given width: padded with blanks, or
// cut to the width.
QString FixedText(const QString& text, int width);

// The built-in chart state for a root folder ending in "/".
ChartState BuiltInChartState(const QString& root);

// Puts the chart state and its copies, the colours, the observing site, the
// accessory list and the other program-wide variables back to their built-in
// values and chooses the root folder (StartupRootChoice).
// It also makes the root the process's current folder; the result is false
// when that failed (every value is set all the same), so that start-up can
// fall back to another root.
bool SetDefaults();

}  // namespace core
