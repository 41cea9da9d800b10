#include "app/startup.h"

#include "app/config_window.h"
#include "app/small_windows.h"
#include "astro/night_info.h"
#include "astro/night_report.h"
#include "astro/planet_magnitudes.h"
#include "astro/precession.h"
#include "astro/sky_coordinates.h"
#include "astro/series_file.h"
#include "astro/vsop87.h"
#include "catalog/active_object.h"
#include "catalog/atlas_charts.h"
#include "catalog/catalogue_files.h"
#include "catalog/constellation_names.h"
#include "catalog/name_lookup.h"
#include "chart/abbreviations.h"
#include "chart/sky_outline_data.h"
#include "chart/star_file.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/file_checks.h"
#include "core/resource_file.h"
#include "core/settings_file.h"
#include "core/startup_state.h"
#include "core/toolbox_controls.h"
#include "help/help_documents.h"
#include "help/help_window.h"
#include "help/text_viewer.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_view.h"
#include "mapwin/map_window.h"
#include "objects/active_selection.h"
#include "objects/go_to_target.h"
#include "objects/sky_contrast.h"
#include "platform/painter_surface.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/startup_steps.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"
#include "atlas/atlas_window.h"
#include "printing/print_chart.h"
#include "solarsys/element_save.h"
#include "solarsys/minor_body_commands.h"
#include "solarsys/solar_tab.h"
#include "telescope/port_settings.h"
#include "planner/batch_config.h"
#include "planner/prog_obs.h"
#include "skyview/sky_view.h"
#include "timeplots/efemlist.h"
#include "timeplots/horizontal_ephemeris.h"
#include "timeplots/plot_surfaces.h"
#include "toolbox/eyepiece_panel.h"
#include "toolbox/map_fields.h"
#include "toolbox/toolbox_access.h"
#include "toolbox/object_panel.h"
#include "toolbox/quick_finder_panel.h"
#include "toolbox/toolbox_tables.h"
#include "toolbox/visibility_hooks.h"
#include "viewer/object_viewer.h"
#include "viewer/photo.h"
#include "viewer/print_commands.h"
#include "viewer/viewer_maps.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPointer>

#include <cmath>
#include <memory>
#include <thread>

namespace app {

namespace {

const QString kCustomName = QStringLiteral("[CUSTOM]");
// The chart centre when the stored centre is not found.
constexpr float kCustomCentreRA = 13.4981f;
constexpr float kCustomCentreDec = 47.197f;
constexpr int kGoToAttempts = 2;

// The root when the chosen one cannot be used: there are no drives here, so
// the last resort is the user's home folder.
QString FallbackRoot() { return platform::FolderText(QDir::homePath()); }

int32_t Twips(int pixels) { return static_cast<int32_t>(std::lround(platform::PixelsToTwips(pixels))); }

// The map window when it exists.
mapwin::MapWindow* ExistingMap() { return dynamic_cast<mapwin::MapWindow*>(mapwin::CurrentMapView()); }

// The go-to to the stored centre, at most two attempts: the first to the
// centre the settings file named, the second to "[CUSTOM]" at the built-in
// custom position when the first found nothing.
void GoToStoredCentre(StartupWindows& windows) {
  core::ChartState& s = core::CurrentChartState;
  for (int attempt = 0; attempt < kGoToAttempts; ++attempt) {
    QString target = s.CentreObjectName.toUpper();
    catalog::NormalizeObjectName(target);
    // The go-to reads the centre before the toolbox it uses is made, and
    // keeps the target even when the toolbox's creation moved the centre.
    const float ra = s.CentreRA;
    const float dec = s.CentreDec;
    windows.CreateToolbox();
    platform::MarkStartupStep("toolbox made");
    s.CentreRA = ra;
    s.CentreDec = dec;
    if (core::CallHook(core::Hooks().Map.GoToObject, target) == 1) {
      platform::MarkStartupStep("stored centre found");
      // A catalogue object at the stored centre is named in the title strip;
      // a position keeps the program's title there.
      if (objects::GoToTarget) {
        toolbox::ShowActiveObjectTitle();
      } else {
        core::ToolboxControls().SetText(core::kCardCaptionLabel, toolbox::ProgramTitle);
      }
      return;
    }
    s.CentreObjectName = kCustomName;
    s.CentreRA = kCustomCentreRA;
    s.CentreDec = kCustomCentreDec;
  }
}

// The sections of the resource file that the program reads, each as its
// reader takes it.
constexpr core::ResourceSectionShape kResourceSections[] = {
    {"uran:", "NNNN", catalog::kUranometriaBands},
    {"s2000:", "NNNN", catalog::kSkyAtlasBands},
    {"limcons:", "NNNT", astro::kConstellationLimitRowsFilled},
    {"constelac:", "L", catalog::kConstellationNameCount},
    {"el2000:", "NNNN", astro::kMeanElementBodies * (astro::kPerihelionLongitude - astro::kMeanLongitude + 1)},
    {"abreviaturas:", "TT", chart::kAbbreviationPairs},
    {"datoscontraste:", "NNNNNNN", 1 + objects::kContrastRows},
    {"nplanet2:", "T", astro::kNightTargetRows - astro::kFirstPlanetTarget},
    {"nplanet3:", "NN", astro::kNightStarCount},
    {"nutacion:", "NNNNNNNNN", astro::kNutationTermCount},
};
static_assert(sizeof "NNNNNNN" - 1 == objects::kContrastSizes);

QString CouldNotBeRead(const QString& path, const QString& why) {
  return QStringLiteral("File ") + QDir::toNativeSeparators(path) + QStringLiteral(" could not be read. ") + why;
}

// The volumes of every database folder whose files are both there.
void CheckCatalogueVolumes(const QString& root, QStringList& damaged) {
  for (int code = 1; code <= catalog::kDatabaseSlots; ++code) {
    const QString folder = platform::ResolvePath(root, catalog::DatabaseFolderSlot(code));
    const int extra = static_cast<int>(catalog::ListDatabaseVolumes(folder).size());
    for (int volume = 0; volume <= extra; ++volume) {
      const QString dat = catalog::VolumeFileName(volume, QStringLiteral("DAT"));
      if (!core::HasFile(folder, dat) || !core::HasFile(folder, catalog::VolumeFileName(volume, QStringLiteral("IND")))) {
        continue;
      }
      catalog::CatalogueVolume files;
      if (!files.OpenVolume(folder, volume)) {
        damaged << CouldNotBeRead(platform::ResolvePath(folder, dat), files.ErrorText());
      }
    }
  }
}

void CheckStarFile(const QString& folder, const QString& name, QStringList& damaged) {
  if (!core::HasFile(folder, name)) return;
  const QString path = platform::ResolvePath(folder, name);
  chart::StarFile file;
  if (!file.Open(path) || !file.IsWhole()) {
    damaged << CouldNotBeRead(path, QStringLiteral("Its header, its blocks or its star zones reach past its end."));
  }
}

// A file of fixed-size records without a header: a whole number of them.
void CheckRecordFile(const QString& folder, const QString& name, int recordSize, QStringList& damaged) {
  if (!core::HasFile(folder, name)) return;
  const QString path = platform::ResolvePath(folder, name);
  if (QFileInfo(path).size() % recordSize != 0) {
    damaged << CouldNotBeRead(path, QStringLiteral("It is not a whole number of %1-byte records.").arg(recordSize));
  }
}

void CheckResourceFile(const QString& root, QStringList& damaged) {
  const QString name = QString::fromLatin1(core::kResourceFileName);
  if (!core::HasFile(root, name)) return;
  for (const core::ResourceSectionShape& section : kResourceSections) {
    if (!core::ResourceSectionIsWhole(root, section)) {
      damaged << CouldNotBeRead(platform::ResolvePath(root, name),
                                QStringLiteral("Its section \"%1\" is missing or cut short.")
                                    .arg(QString::fromLatin1(section.Key)));
      return;
    }
  }
}

// Names the damaged data files in one message; the start goes on with what
// is whole, and nothing is written into the data folder.
void ReportDamagedDataFiles(const core::ChartState& s) {
  const QStringList damaged = DamagedDataFiles(s.RootFolder, s.ConstelFolder);
  if (damaged.isEmpty()) return;
  platform::prompts().Message(damaged.join(QStringLiteral("\r\n")), QStringLiteral("Error"), platform::Buttons::Ok);
}

// No usable settings file. Only the setup window is left; the program
// ends from it. StartingUp stays set, so nothing draws or searches meanwhile.
void TakeFirstRunPath(StartupWindows& windows, const QString& root) {
  core::ChartState& s = core::CurrentChartState;
  s = core::LastDrawnChartState;
  s.RootFolder = root;
  s.ConstelFolder = root;
  platform::prompts().Message(QStringLiteral("Define the working folders to start Orvantix"),
                              QStringLiteral("INI file not found"));
  windows.CloseSplash();
  core::SetupAtStart = -1;
  windows.ShowFolderSetup();
}

// The comet and asteroid tables, behind the progress window. Until
// the solar system registers its loader there is nothing to load or show.
void LoadMinorBodies(StartupWindows& windows) {
  const auto& load = core::Hooks().SolarSystem.CometsAsteroidsCommand;
  if (!load) {
    return;
  }
  windows.ShowProgress(QStringLiteral("Preparing ephemerides"), QStringLiteral("Loading comets..."));
  load(core::MinorBodyCommandId::LoadComets);
  windows.SetProgressStep(QStringLiteral("Loading asteroids..."));
  load(core::MinorBodyCommandId::LoadAsteroids);
  windows.CloseProgress();
}

// The progress window of the runs that report through the hooks (the atlas
// generator's): made when shown, deleted when closed.
QPointer<msgwin>& RunProgressWindow() {
  static QPointer<msgwin> window;
  return window;
}

void RegisterProgressHooks() {
  core::AppHooks& h = core::Hooks();
  if (!h.Program.ShowProgressWindow) {
    h.Program.ShowProgressWindow = [](const QString& caption, const QString& step) {
      QPointer<msgwin>& window = RunProgressWindow();
      if (window == nullptr) window = new msgwin;
      window->setWindowTitle(caption);
      CentreOnScreen(*window);
      window->show();
      window->SetStep(step);
    };
  }
  if (!h.Program.SetProgressWindowStep) {
    h.Program.SetProgressWindowStep = [](const QString& step) {
      if (msgwin* window = RunProgressWindow()) window->SetStep(step);
    };
  }
  if (!h.Program.CloseProgressWindow) {
    h.Program.CloseProgressWindow = [] { delete RunProgressWindow().data(); };
  }
}

// The window hooks that tie the map window and the toolbox together.
void RegisterWindowHooks() {
  RegisterProgressHooks();
  core::AppHooks& h = core::Hooks();
  if (!h.Program.ToolboxFrame) {
    h.Program.ToolboxFrame = [] { return toolbox::ToolboxFrame(); };
  }
  if (!h.Program.MoveToolbox) {
    h.Program.MoveToolbox = [](int left, int top) { toolbox::PlaceToolbox(left, top); };
  }
  if (!h.Program.CloseToolbox) {
    h.Program.CloseToolbox = [] { toolbox::CloseToolbox(); };
  }
  if (!h.Program.MapWindowVisible) {
    h.Program.MapWindowVisible = [] {
      const mapwin::MapWindow* map = ExistingMap();
      return map != nullptr && map->isVisible();
    };
  }
  if (!h.Program.ShowMapWindow) {
    // The first use creates the map window.
    h.Program.ShowMapWindow = [](bool focus) {
      mapwin::MapWindow& map = mapwin::MapWindow::Instance();
      map.show();
      if (focus) {
        map.raise();
        map.activateWindow();
      }
    };
  }
  if (!h.Program.CloseMapWindow) {
    h.Program.CloseMapWindow = [] {
      if (mapwin::MapWindow* map = ExistingMap()) map->hide();
    };
  }
  if (!h.Program.ShowFolderSetup) {
    h.Program.ShowFolderSetup = [] { Config::Open(); };
  }
  if (!h.Program.SwitchMapWindowMaximized) {
    h.Program.SwitchMapWindowMaximized = [] {
      mapwin::MapWindow* map = ExistingMap();
      if (map == nullptr) return;
      if (map->isMaximized()) {
        map->showNormal();
      } else {
        map->showMaximized();
      }
    };
  }
  if (!h.Program.SetToolboxWidth) {
    h.Program.SetToolboxWidth = [](double twips) {
      toolbox::SetToolboxWidth(static_cast<int>(std::lround(platform::TwipsToPixels(twips))));
    };
  }
  if (!h.Program.ShowDockedPicture) {
    // The toolbox's docked picture shows the file in place of the viewer map.
    h.Program.ShowDockedPicture = [](const QString& path) { toolbox::ShowDockedPhoto(QPixmap(path)); };
  }
}

}  // namespace

QStringList DamagedDataFiles(const QString& rootFolder, const QString& constelFolder) {
  QStringList damaged;
  CheckResourceFile(rootFolder, damaged);
  CheckStarFile(constelFolder, QStringLiteral("CONSTEL.DAT"), damaged);
  CheckStarFile(rootFolder, QStringLiteral("GSC.DAT"), damaged);
  for (const char* sky : {"CMBound.dat", "MWAY.dat"}) {
    CheckRecordFile(rootFolder, QString::fromLatin1(sky), chart::kSkyPointSize, damaged);
  }
  CheckCatalogueVolumes(rootFolder, damaged);
  return damaged;
}

// ---------------------------------------------------------------------------
// The program's windows

StartupWindows::~StartupWindows() = default;

struct ProgramWindows::Windows {
  QPointer<Presentacion> splash;
  QPointer<msgwin> progress;
};

ProgramWindows::ProgramWindows() : windows_(new Windows) {
  // The toolbox's "About" shows the splash window again.
  core::Hooks().Program.ShowSplash = [this] { ShowSplash(); };
}

ProgramWindows::~ProgramWindows() {
  core::Hooks().Program.ShowSplash = nullptr;
  delete windows_->splash.data();
  delete windows_->progress.data();
  delete windows_;
}

void ProgramWindows::ShowSplash() {
  if (windows_->splash == nullptr) {
    // Before the settings are read: the picture comes from the root that
    // start-up is about to choose.
    windows_->splash = new Presentacion(core::StartupRootFolder());
  }
  windows_->splash->show();
  windows_->splash->raise();
  windows_->splash->repaint();
}

void ProgramWindows::CloseSplash() {
  if (windows_->splash != nullptr) {
    windows_->splash->close();
  }
}

void ProgramWindows::CreateToolbox() {
  toolbox::MakeToolbox();
  // The time plots: their target lists and pages, the pointer over them and
  // over the map's altitude strip.
  if (toolbox::TimePlotPage* plots = toolbox::TimePlotsTab()) timeplots::AttachTimePlots(*plots);
  if (mapwin::MapWindow* map = ExistingMap()) timeplots::AttachMapStrip(*map);
}

void ProgramWindows::ShowToolbox() {
  core::CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
}

void ProgramWindows::ShowMap() {
  mapwin::MapWindow& map = mapwin::MapWindow::Instance();
  timeplots::AttachMapStrip(map);
  map.ShowAfterStartup();
}

void ProgramWindows::FocusMap() {
  mapwin::MapWindow& map = mapwin::MapWindow::Instance();
  map.raise();
  map.activateWindow();
  map.setFocus();
}

QRect ProgramWindows::MapFrame() { return mapwin::MapWindow::Instance().frameGeometry(); }

QRect ProgramWindows::ToolboxFrame() {
  toolbox::MakeToolbox();
  return toolbox::ToolboxFrame().value_or(QRect());
}

void ProgramWindows::MoveToolbox(int left, int top) {
  toolbox::MakeToolbox();
  toolbox::PlaceToolbox(left, top);
}

void ProgramWindows::SetToolboxColour(int32_t colour) {
  toolbox::MakeToolbox();
  toolbox::SetToolboxColour(colour);
}

void ProgramWindows::ShowProgress(const QString& caption, const QString& step) {
  if (windows_->progress == nullptr) {
    windows_->progress = new msgwin;
  }
  windows_->progress->setWindowTitle(caption);
  CentreOnScreen(*windows_->progress);
  windows_->progress->show();
  windows_->progress->SetStep(step);
}

void ProgramWindows::SetProgressStep(const QString& step) {
  if (windows_->progress != nullptr) {
    windows_->progress->SetStep(step);
  }
}

void ProgramWindows::CloseProgress() {
  if (windows_->progress != nullptr) {
    windows_->progress->close();
  }
}

void ProgramWindows::ShowFolderSetup() { Config::Open(); }

// ---------------------------------------------------------------------------
// Hooks

void RegisterProgramHooks() {
  mapwin::RegisterMapHooks();
  mapwin::RegisterMapWindowHooks();
  toolbox::RegisterToolboxHooks();
  toolbox::RegisterObjectPanelHooks();
  objects::RegisterObjectHooks();
  toolbox::RegisterVisibilityHooks();
  toolbox::RegisterEyepieceHooks();
  catalog::RegisterActiveObjectHooks();
  viewer::RegisterViewerHooks();
  viewer::RegisterPrintAndCopyHooks();
  printing::RegisterPrintingHooks();
  atlas::RegisterAtlasHooks();
  telescope::RegisterTelescopeHooks();
  solarsys::RegisterSolarSystemHooks();
  timeplots::RegisterTimePlotHooks();
  timeplots::RegisterEphemerisTableHooks();
  skyview::RegisterSkyViewHooks();
  planner::RegisterObservingListHooks();
  planner::RegisterBatchHooks();
  viewer::RegisterViewerMapHooks();
  viewer::RegisterObjectViewerHooks();
  help::RegisterHelpHooks();
  help::RegisterTextViewerHooks();
  help::RegisterHelpDocumentHooks();
  RegisterWindowHooks();
}

// ---------------------------------------------------------------------------
// The sequence

void Main(StartupWindows& windows) {
  // The title the toolbox shows.
  toolbox::ProgramTitle = core::ProgramTitleText();
  // The splash window shows while the program starts.
  windows.ShowSplash();
  platform::MarkStartupStep("splash shown");
  core::StartingUp = -1;
  // Built-in values. A root that cannot be made the current folder falls
  // back to the home folder; every other value is built in all the same.
  core::ResetStartupState();
  core::ChartState& s = core::CurrentChartState;
  if (!core::SetDefaults()) {
    const QString fallback = FallbackRoot();
    s.RootFolder = fallback;
    s.ConstelFolder = fallback;
    for (int i = core::kSurveyPictures; i <= core::kUserPictures; ++i) {
      s.ImageFolders[static_cast<std::size_t>(i)] = fallback;
    }
    QDir::setCurrent(fallback);
  }
  // The built-in chart state is kept; the first-run path goes back to it.
  s.RedrawEnabled = -1;
  core::LastDrawnChartState = s;
  core::SavedChartState = s;
  // The settings file; without one that reads, the first run asks for the
  // folders. With it, the map goes to the stored centre and both windows show.
  const QString root = s.RootFolder;
  bool taken = false;
  if (core::HasFile(root, QString::fromLatin1(core::kSettingsFileName))) {
    s.RootFolder = root;
    taken = core::ReadIniFile() == 1;
  }
  platform::MarkStartupStep("settings file read");
  if (!taken) {
    TakeFirstRunPath(windows, root);
    return;
  }
  // The planets' series file, which the first chart needs, is read on a
  // second thread while the windows are made (joined when the sequence ends).
  std::jthread seriesReader(astro::KeepVsop87File,
                            astro::EphemerisFilePath(QString::fromLatin1(astro::kVsop87FileName)));
  // So are the stamps of the rings that fill large galaxies and nebulae,
  // which a chart's first drawing would otherwise make one by one.
  std::jthread stampMaker(platform::MakeCommonStamps);
  // Temporary files of element file saves that an earlier run did not finish.
  solarsys::RemoveLeftElementTemporaries(s.RootFolder);
  ReportDamagedDataFiles(s);
  platform::MarkStartupStep("data files checked");
  GoToStoredCentre(windows);
  windows.ShowToolbox();
  platform::MarkStartupStep("toolbox shown");
  // Shown even when it looks visible: from here on the resizes that come
  // while start-up goes on lay the map out without maximizing it again.
  windows.ShowMap();
  windows.FocusMap();
  platform::MarkStartupStep("map window shown");
  // The catalogue abbreviations.
  chart::LoadAbbreviations(s.RootFolder);
  platform::MarkStartupStep("abbreviations read");
  // The splash closes; the night's events and the planet table of the map
  // time, then the first drawing.
  windows.CloseSplash();
  platform::MarkStartupStep("splash closed");
  core::StartingUp = 0;
  astro::ComputeNightInfo(astro::kNightInfoFull);
  platform::MarkStartupStep("night information");
  core::CallHook(core::Hooks().Map.RedrawMainChart, core::RedrawMode::Normal);
  platform::MarkStartupStep("first chart drawn");
  // The Planet page's report of the toolbox's load, kept out of the way of
  // the first chart.
  solarsys::ShowDuePlanetReport();
  platform::MarkStartupStep("planet report");
  // The toolbox's lower-left corner on the map window's.
  const QRect map = windows.MapFrame();
  windows.MoveToolbox(map.left(), map.top() + map.height() - windows.ToolboxFrame().height());
  // The Quick Finder panel and its first query.
  core::StartingUp = -1;
  core::CallHook(core::Hooks().ToolboxWindow.ToolboxDeploy);
  platform::MarkStartupStep("toolbox deployed");
  core::StartingUp = 0;
  toolbox::RunQuickFinderQuery(1);
  platform::MarkStartupStep("Quick Finder query");
  // The map centre becomes the target; the toolbox takes the map background.
  core::TargetRA = s.CentreRA;
  core::TargetDec = s.CentreDec;
  windows.SetToolboxColour(core::ScreenColours[15]);
  // The map's and the toolbox's places as they start: the vertical toolbox
  // layout works from them and puts them back when it is switched off.
  const QRect mapNow = windows.MapFrame();
  const QRect toolboxNow = windows.ToolboxFrame();
  core::StartupLayout.MapHeight = Twips(mapNow.height());
  core::StartupLayout.MapWidth = Twips(mapNow.width());
  core::StartupLayout.ToolboxTop = Twips(toolboxNow.top());
  core::StartupLayout.ToolboxLeft = Twips(toolboxNow.left());
  core::StartupLayout.ToolboxHeight = Twips(toolboxNow.height());
  // The toolbox comes to the front over the map.
  windows.ShowToolbox();
  // The comets and asteroids; their filters use the first drawing's frame.
  core::StartingUp = -1;
  LoadMinorBodies(windows);
  platform::MarkStartupStep("comets and asteroids");
  core::StartingUp = 0;
  // The final drawing: the horizon view when it is the active view, else the
  // main chart.
  if (core::HorizonViewActive == -1) {
    core::CallHook(core::Hooks().SkyView.DrawHorizonView);
  } else if (const auto& redraw = core::Hooks().Map.RedrawMainChart) {
    redraw(core::RedrawMode::Normal);
  }
  platform::MarkStartupStep("final drawing");
  platform::ReportStartupSteps();
}

}  // namespace app
