#include "solarsys/minor_body_commands.h"

#include "core/app_hooks.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "solarsys/magnitude_list.h"
#include "solarsys/orbit_explorer.h"
#include "solarsys/minor_body_tables.h"
#include "solarsys/solar_tab.h"
#include "solarsys/vis_bin.h"
#include "toolbox/obj_info.h"

#include <QComboBox>
#include <QCoreApplication>
#include <cmath>
#include <optional>

namespace solarsys {

namespace {

int Index(MinorBodyTable table) { return static_cast<int>(table); }

QString Control(const QString& array, int index) { return core::ControlName(array, index); }

QString ListName(MinorBodyTable table) {
  return table == MinorBodyTable::Comets ? core::kCometList : core::kAsteroidList;
}

// The table's controls in the toolbox's control store.
class ToolboxTableDisplay final : public MinorBodyDisplay {
 public:
  explicit ToolboxTableDisplay(MinorBodyTable table) : table_(table) {}
  void ShowStatus(const QString& text) override {
    core::ToolboxControls().SetText(Control(core::kSolarLabels, core::kSolarStatusLabel + Index(table_)), text);
  }
  void ShowProgress(double percent) override {
    core::ToolboxControls().SetValue(Control(core::kSolarProgressBars, Index(table_)),
                                     static_cast<int>(std::lround(percent)));
  }
  void ShowLines(const QStringList& lines) override {
    core::ToolboxControlStore& store = core::ToolboxControls();
    const QString list = ListName(table_);
    if (store.Lines(list) == lines) return;
    const bool keepSelection = store.Lines(list).size() == lines.size() && store.HasValue(list);
    const int selected = store.Value(list);
    store.SetLines(list, lines);
    if (!keepSelection) {
      store.SetValue(list, -1);
    } else if (store.Value(list) != selected) {
      store.SetValue(list, selected);
    }
  }
  void EnableTableControls() override {
    if (toolbox::ObjInfo* box = toolbox::ObjInfo::Existing()) box->EnableMinorBodyTable(Index(table_));
  }
  void ProcessEvents() override { QCoreApplication::processEvents(); }

 private:
  MinorBodyTable table_;
};

// The table's boxes; a limit box that holds no number gets its initial text
// back before it is read.
MinorBodyLoadSettings ReadSettings(MinorBodyTable table) {
  core::ToolboxControlStore& store = core::ToolboxControls();
  const int k = Index(table);
  MinorBodyLoadSettings settings;
  const QString limitBox = Control(core::kSolarBoxes, core::kSolarLimitBox + k);
  settings.Limit = store.Text(limitBox);
  if (!LimitValue(settings.Limit)) {
    settings.Limit = InitialLimitText(table);
    store.SetText(limitBox, settings.Limit);
  }
  settings.Pattern = store.Text(Control(core::kSolarBoxes, core::kSolarPatternBox + k));
  settings.OnlyInMap = store.Value(Control(core::kOnlyInMapBoxes, k)) == 1;
  settings.AsteroidDatabase = store.Value(core::kAsteroidDatabaseList);
  return settings;
}

void Load(MinorBodyTable table) {
  ToolboxTableDisplay display(table);
  LoadMinorBodyTable(table, ReadSettings(table), display);
}

void Retrieve(MinorBodyTable table) {
  core::ToolboxControlStore& store = core::ToolboxControls();
  const QString list = ListName(table);
  const QStringList lines = store.Lines(list);
  const int row = store.HasValue(list) ? store.Value(list) : -1;
  std::optional<QString> selected;
  if (row >= 0 && row < lines.size()) selected = lines[row];
  ToolboxTableDisplay display(table);
  RetrieveMinorBody(table, ReadSettings(table), selected, !lines.isEmpty(), display);
}

// The retrieves 7 and 8: the body again, then the Planet page's quantity
// and trail boxes usable and its monitor shown.
void RetrieveForPlanetTab(MinorBodyTable table) {
  Retrieve(table);
  if (toolbox::ObjInfo* box = toolbox::ObjInfo::Existing()) {
    for (QComboBox* combo : {box->Combo7, box->Combo8}) {
      if (combo != nullptr) combo->setEnabled(true);
    }
  }
  ShowPlanetData();
}

}  // namespace

void CometsAsteroidsCommand(core::MinorBodyCommandId command) {
  using core::MinorBodyCommandId;
  switch (command) {
    case MinorBodyCommandId::LoadComets:
      Load(MinorBodyTable::Comets);
      break;
    case MinorBodyCommandId::LoadAsteroids:
      Load(MinorBodyTable::Asteroids);
      break;
    case MinorBodyCommandId::JumpToComet:
    case MinorBodyCommandId::JumpToAsteroid:
    case MinorBodyCommandId::ExploreComet:
    case MinorBodyCommandId::ExploreAsteroid:
    case MinorBodyCommandId::CentreOnComet:
    case MinorBodyCommandId::CentreOnAsteroid:
      SelectedBodyCommand(command);
      break;
    case MinorBodyCommandId::ClearComets:
      ClearMinorBodyTable(MinorBodyTable::Comets);
      break;
    case MinorBodyCommandId::ClearAsteroids:
      ClearMinorBodyTable(MinorBodyTable::Asteroids);
      break;
    case MinorBodyCommandId::JumpToPlanet:
      JumpToPlanet();
      break;
    case MinorBodyCommandId::CometMagnitudes:
      ShowMagnitudeList(MinorBodyTable::Comets);
      break;
    case MinorBodyCommandId::AsteroidMagnitudes:
      ShowMagnitudeList(MinorBodyTable::Asteroids);
      break;
    case MinorBodyCommandId::RetrieveComet:
      Retrieve(MinorBodyTable::Comets);
      break;
    case MinorBodyCommandId::RetrieveAsteroid:
      Retrieve(MinorBodyTable::Asteroids);
      break;
    case MinorBodyCommandId::RetrieveCometForPlanetTab:
      RetrieveForPlanetTab(MinorBodyTable::Comets);
      break;
    case MinorBodyCommandId::RetrieveAsteroidForPlanetTab:
      RetrieveForPlanetTab(MinorBodyTable::Asteroids);
      break;
  }
}

void RecomputeCometsAsteroids() {
  for (MinorBodyTable table : {MinorBodyTable::Comets, MinorBodyTable::Asteroids}) {
    ToolboxTableDisplay display(table);
    RecomputeMinorBodyTable(table, display);
  }
}

void RegisterSolarSystemHooks() {
  core::AppHooks& hooks = core::Hooks();
  hooks.CometsAsteroidsCommand = CometsAsteroidsCommand;
  hooks.RecomputeCometsAsteroids = RecomputeCometsAsteroids;
  RegisterVisualBinaryHooks();
  RegisterOrbitExplorerHooks();
  hooks.LoadSolarTab = LoadSolarTab;
}

}  // namespace solarsys
