#include "core/chart_state.h"

#include "core/display_options.h"

#include "core/colour_tables.h"
#include "core/file_checks.h"
#include "core/observer_site.h"
#include "core/print_dialog_boxes.h"
#include "core/settings_file.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace core {

ChartState CurrentChartState;
ChartState LastDrawnChartState;
ChartState SavedChartState;
ChartState DetailChartState;
ChartState QuickFinderChartState;
ChartState SetupChartState;
ChartState ExplorerChartState;
ChartState ListViewChartState;

int16_t MaintenanceFrames = 0;
int32_t EditorSourceRecord = -1;
int16_t CometCount = 0;
int16_t AsteroidCount = 0;
std::array<QString, 5> PortSettings;
int16_t ActivePort = 4;
int16_t HorizonViewActive = 0;
float HorizonAzimuth = 0;
float HorizonAltitude = 0;
QString ViewerImageFile;
std::array<QString, 6> ViewerImageList;
StartupGeometry StartupLayout;
int16_t FillObjects = -1;
int16_t RotateToolActive = 0;
int16_t CcdRotateToolActive = 0;
float FindViewField = 30;
float MapViewField = 0.5f;
int16_t ToolboxPlacing = 0;
int16_t Exiting = 0;
float TargetRA = 0;
float TargetDec = 0;
QString CurrentFileName;
QString BackgroundImageFile;
QString TrackFileName;

RootFolderChoice StartupRootChoice;

QString FixedText(const QString& text, int width) {
  if (width <= 0) {
    return QString();
  }
  return text.left(width).leftJustified(width, QLatin1Char(' '));
}

bool HoldsRootMarker(const QString& folder) { return HasFile(folder, QString::fromLatin1(kRootMarker)); }

QString ChooseRootFolder(const RootFolderChoice& choice) {
  if (!choice.overrideFolder.isEmpty()) {
    return platform::FolderText(QFileInfo(choice.overrideFolder).absoluteFilePath());
  }
  if (HoldsRootMarker(choice.currentFolder)) {
    return platform::FolderText(choice.currentFolder);
  }
  if (HoldsRootMarker(choice.executableFolder)) {
    return platform::FolderText(choice.executableFolder);
  }
  return platform::FolderText(choice.dataHome) + QStringLiteral("orvantix/");
}

namespace {

// Fills the empty fields of a root-folder choice from the running process.
RootFolderChoice CompleteChoice(RootFolderChoice choice) {
  if (choice.currentFolder.isEmpty()) {
    choice.currentFolder = QDir::currentPath();
  }
  if (choice.executableFolder.isEmpty() && QCoreApplication::instance() != nullptr) {
    choice.executableFolder = QCoreApplication::applicationDirPath();
  }
  if (choice.dataHome.isEmpty()) {
    // The XDG rule: a relative $XDG_DATA_HOME is ignored.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    choice.dataHome = QDir::isAbsolutePath(xdg) ? xdg : QDir::homePath() + QStringLiteral("/.local/share");
  }
  return choice;
}

}  // namespace

QString StartupRootFolder() { return ChooseRootFolder(CompleteChoice(StartupRootChoice)); }

ChartState BuiltInChartState(const QString& root) {
  ChartState s;
  s.Spare0 = 0;
  s.Spare1 = 0;
  s.Spare2 = 0;
  s.RedrawEnabled = -1;
  s.BackgroundImageMode = 0;
  s.StarLimit = 0;
  s.StarLimitOffset = 0;
  s.StarSizeOffset = 0.25f;
  s.MagnitudeContrast = 5;
  s.DsoDisplay = 1;
  s.ShowVariableStars = 1;
  s.ShowDoubleStars = 1;
  s.ShowConstellationLabels = 1;
  s.ShowLabels = 0;
  s.FullCards = 1;
  s.EquatorialGrid = 1;
  s.ShowMagnitudes = -1;
  s.ShowLegend = 1;
  s.Spare3 = -1;
  s.Spare4 = -1;
  s.FieldFrameSpec = QStringLiteral("1;4@20.1'x15.1'");
  s.FieldOfView = 10;
  s.CentreObjectName.clear();
  s.RootFolder = root;
  s.ConstelFolder = root;
  s.Spare5 = 3;
  s.ImageFolders[kSurveyPictures] = root + QStringLiteral("DSS/");
  s.ImageFolders[kPictureDatabase] = root + QStringLiteral("IMAGEDB/");
  s.ImageFolders[kUserPictures] = root + QStringLiteral("IMAGEDB/USER/");
  s.ImageFolders[kRootPictures] = root;
  s.LastPictureFolder = root;
  s.ConstellationFilter.clear();
  s.CentreRA = 3.76f;
  s.CentreDec = 24;
  s.LayoutReady = 0;
  s.Spare6 = 0;
  s.Spare7 = 480;
  s.Spare8 = 0;
  s.Spare9 = 640;
  s.MapRotation = 0;
  s.ZenithAngle = 0;
  s.PlanetariumMode = 0;
  s.ChartFontName = QStringLiteral("Monotype.com");
  s.ChartFontSize = 7;
  s.ChartFontBold = 0;
  s.ChartFontItalic = 0;
  s.ExtraMagnitude = 0;
  s.StarScale = 0.25f;
  s.DsoLevel = 0;
  s.LineWidth = 1;
  s.LatitudeText = FixedText(QStringLiteral("+3904648.0"), kSiteTextWidth);
  s.LongitudeText = FixedText(QStringLiteral("00002202.0"), kSiteTextWidth);
  s.EyepieceListText = FixedText(QStringLiteral("35-22-16-13-9-7-x0.63-x2.75"), kEyepieceListWidth);
  s.ApertureText = FixedText(QStringLiteral("254"), kInstrumentTextWidth);
  s.FocalLengthText = FixedText(QStringLiteral("2500"), kInstrumentTextWidth);
  s.BinocularFieldText = FixedText(QStringLiteral("2.75"), kInstrumentTextWidth);
  s.BinocularSpecText = FixedText(QStringLiteral("25x100"), kInstrumentTextWidth);
  s.InstrumentType = 2;
  s.Spare10 = -1;
  s.PrintSession = 0;
  return s;
}

bool SetDefaults() {
  MaintenanceFrames = 0;
  const QString root = StartupRootFolder();
  EditorSourceRecord = -1;
  AsteroidCount = 0;
  CometCount = 0;
  // There are no drives here: making the root the current folder is all of
  // the change. The other values are set whether or not it worked.
  const bool changedFolder = QDir::setCurrent(root);
  SetDefaultColours();
  CurrentChartState = BuiltInChartState(root);
  // The copies start as the built-in state too, so that nothing of an earlier
  // state survives a reset.
  for (ChartState* copy : {&LastDrawnChartState, &SavedChartState, &DetailChartState,
                           &QuickFinderChartState, &SetupChartState, &ExplorerChartState,
                           &ListViewChartState}) {
    *copy = CurrentChartState;
  }
  for (int port = 1; port <= 4; ++port) {
    PortSettings[port] = QStringLiteral("COM%1:2400,E,7,2,RS,CD,CS0,DS0").arg(port);
  }
  ActivePort = 4;
  HorizonViewActive = 0;
  HorizonAzimuth = 0;
  HorizonAltitude = 0;
  StartupLayout = StartupGeometry{};
  ViewerImageFile.clear();
  ViewerImageList.fill(QString());
  FillObjects = -1;
  RotateToolActive = 0;
  CcdRotateToolActive = 0;
  FindViewField = 30;
  MapViewField = 0.5f;
  ToolboxPlacing = 0;
  Exiting = 0;
  TargetRA = 0;
  TargetDec = 0;
  BackgroundImageFile.clear();
  TrackFileName.clear();
  CurrentFileName.clear();
  // The site has no built-in values: it is 0 until the settings file and the
  // site boxes set it. The accessory list is the toolbox's to fill.
  ResetObserverSite();
  ResetDisplayOptions();
  ResetPrintChartBoxes();
  AccessoryLines.clear();
  AccessoryListFilled = false;
  return changedFolder;
}

}  // namespace core
