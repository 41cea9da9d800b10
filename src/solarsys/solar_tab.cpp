#include "solarsys/solar_tab.h"

#include "astro/moon_ephemeris.h"
#include "astro/night_info.h"
#include "astro/orbit_trails.h"
#include "astro/planet_ephemeris.h"
#include "astro/sky_time.h"
#include "astro/solar_controls.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/clipboard_copy.h"
#include "core/control_names.h"
#include "core/observer_site.h"
#include "core/toolbox_controls.h"
#include "mapwin/chart_centre.h"
#include "mapwin/map_tools.h"
#include "platform/paths.h"
#include "platform/picture_box.h"
#include "platform/prompts.h"
#include "solarsys/magnitude_list.h"
#include "solarsys/minor_body_display.h"
#include "timeplots/plot_surfaces.h"
#include "toolbox/toolbox_access.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <array>

namespace solarsys {

namespace {

constexpr int kEnterKey = 13;
constexpr int kMoonItem = 8;
// The Planet page of the Solar tab's strip SSTab9.
constexpr int kPlanetPage = 3;
// The Text10 boxes of the Model page: comets' H and G, minor planets' H and
// G, the tail length.
constexpr int kCometHBox = 6;
constexpr int kAsteroidHBox = 8;
constexpr int kTailBox = 10;
// The retrieve's indexes of SearchMinorBodyList called as a procedure.
constexpr int kCometRetrieveIndex = 16;
constexpr int kAsteroidRetrieveIndex = 18;
// The buttons of a table, Command11(index + table).
constexpr int kJumpButton = 2;
constexpr int kClearButton = 4;
constexpr int kMagButton = 10;
constexpr int kExploreButton = 12;
constexpr int kPlanetJumpButton = 6;

const QString kNotFound = QStringLiteral("Not found");

int K(MinorBodyTable table) { return static_cast<int>(table); }
MinorBodyTable TableOf(int k) { return k == 0 ? MinorBodyTable::Comets : MinorBodyTable::Asteroids; }
bool IsComets(MinorBodyTable table) { return table == MinorBodyTable::Comets; }
QString ListOf(MinorBodyTable table) { return IsComets(table) ? core::kCometList : core::kAsteroidList; }
QString Name(const QString& array, int index) { return core::ControlName(array, index); }
using core::Controls;

int16_t& CountOf(MinorBodyTable table) { return IsComets(table) ? core::CometCount : core::AsteroidCount; }

void Enable(QWidget* widget, bool on) {
  if (widget != nullptr) widget->setEnabled(on);
}

template <class W>
W* At(const std::vector<W*>& widgets, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < widgets.size() ? widgets[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

// The selected line of a list, from 0; -1 when none.
int SelectedRow(const QString& list) {
  const core::ToolboxControlStore& store = Controls();
  const int row = store.HasValue(list) ? store.Value(list) : -1;
  return row >= 0 && row < store.Lines(list).size() ? row : -1;
}

// The chart centre and the active object "[Custom]" at a place, as a
// recentring click on the map makes them: the record's position, the
// toolbox's name and position boxes and its title strip follow, so that an
// apply of the map boxes (a field key) stays there and A, "+", Ephem and
// Visib take that place.
void CentreOn(double ra, double dec) { mapwin::MoveChartCentre(static_cast<float>(ra), static_cast<float>(dec)); }

QString Vsop87Path() {
  return platform::ResolvePath(core::CurrentChartState.RootFolder, QStringLiteral("EPHEM/VSOP87.BIN"));
}
bool Vsop87Exists() { return QFileInfo(Vsop87Path()).isFile(); }

int PlanetItem() { return Controls().Value(QStringLiteral("Combo5")); }

// The Model page's boxes and the Planet page's choices, as the orbit, planet
// and trail computations read them.
void MirrorSolarControls(toolbox::SolarPage& box) {
  astro::SolarSystemControls& c = astro::SolarControls;
  const auto text = [&box](int index) {
    QLineEdit* edit = At(box.Text10, index);
    return edit != nullptr ? edit->text() : QString();
  };
  c.CometMagnitude = text(kCometHBox);
  c.CometLogRCoefficient = text(kCometHBox + 1);
  c.AsteroidMagnitude = text(kAsteroidHBox);
  c.AsteroidSlope = text(kAsteroidHBox + 1);
  c.TailLength = text(kTailBox);
  if (box.Combo5 != nullptr) c.TrailBody = static_cast<int16_t>(box.Combo5->currentIndex());
  if (QRadioButton* cropped = At(box.Option15, 0)) c.MeanElementTrails = cropped->isChecked();
}

void ClearYearMonitor(toolbox::SolarPage& box) {
  for (QFrame* line : {At(box.Line2, 2), At(box.Line3, 2)}) {
    if (line != nullptr) line->hide();
  }
  for (QLabel* label : {At(box.Label8, 9), At(box.Label8, 10)}) {
    if (label != nullptr) label->clear();
  }
  if (box.Picture7 != nullptr) {
    box.Picture7->Surface().Cls();
    box.Picture7->update();
  }
}

// Watches the key events of the Text10 boxes.
class SolarTabKeys final : public QObject {
 public:
  explicit SolarTabKeys(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("SolarTabKeys")); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int index = watched->property("solarBox").toInt();
    ClearSearchNotFound(index);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      SearchMinorBodyList(index, kEnterKey);
      return true;
    }
    return false;
  }
};

}  // namespace

void RedrawMap() {
  const core::AppHooks& hooks = core::Hooks();
  if (core::HorizonViewActive == -1) {
    core::CallHook(hooks.SkyView.DrawHorizonView);
  } else {
    core::CallHook(hooks.Map.RedrawMainChart, core::RedrawMode::Normal);
  }
}

BusyPointer::BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
BusyPointer::~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }

TrailInterval TrailIntervalOf(int item) {
  static constexpr std::array<TrailInterval, 12> kIntervals = {{
      {true, 0, 0},
      {true, 360, 20},
      {true, 280, 15},
      {true, 190, 10},
      {true, 90, 5},
      {true, 45, 3},
      {true, 30, 2},
      {true, 15, 1},
      {true, 7, 0.5},
      {false, 2, 0.1},
      {false, 1, 0.05},
      {false, 0.5, 0.025},
  }};
  return item >= 0 && item < static_cast<int>(kIntervals.size()) ? kIntervals[static_cast<std::size_t>(item)]
                                                                 : TrailInterval{};
}

void SelectedBodyCommand(core::MinorBodyCommandId command) {
  int reduced = static_cast<int>(command);
  if (reduced > 100) {
    reduced -= 100;
  } else if (reduced > 10) {
    reduced -= 10;
  }
  if (reduced != 2 && reduced != 3) return;
  const MinorBodyTable table = TableOf(reduced - 2);
  const bool comets = IsComets(table);
  const QString list = ListOf(table);
  const QStringList lines = Controls().Lines(list);
  if (lines.isEmpty()) return;
  const int row = SelectedRow(list);
  if (row < 0) {
    platform::prompts().Message(
        QStringLiteral("Select first the target object in the list below"),
        comets ? QStringLiteral("No comet still selected") : QStringLiteral("No asteroid still selected"));
    return;
  }
  const bool centreOnly = command == core::MinorBodyCommandId::CentreOnComet ||
                          command == core::MinorBodyCommandId::CentreOnAsteroid;
  // The go-to selected the line from code, which clicks it: the body is
  // retrieved before it is centred.
  if (centreOnly) SelectMinorBody(table);
  const int entry = ListLineIndex(lines[row]);
  if (entry < 1 || entry > TableCapacity(table)) return;
  const astro::BodyPosition& body = comets ? astro::Comets[static_cast<std::size_t>(entry)]
                                           : astro::Asteroids[static_cast<std::size_t>(entry)];
  CentreOn(body.RA, body.Dec);
  if (centreOnly) return;
  RedrawMap();
  if (command != core::MinorBodyCommandId::ExploreComet && command != core::MinorBodyCommandId::ExploreAsteroid) {
    return;
  }
  const core::AppHooks& hooks = core::Hooks();
  if (hooks.SolarSystem.ShowOrbitExplorer) {
    if (comets) {
      hooks.SolarSystem.ShowOrbitExplorer(QStringLiteral("Perihelion distance in astronomical units"),
                              QStringLiteral("t:Time of perihelion YYYYMMDD.DDD"));
    } else {
      hooks.SolarSystem.ShowOrbitExplorer(QStringLiteral("Semimajor axis in astronomical units"),
                              QStringLiteral("Mean anomaly of the asteroid orbit"));
    }
  }
  core::CallHook(hooks.ToolboxWindow.ShowToolbox);
}

void ClearMinorBodyTable(MinorBodyTable table) {
  const int k = K(table);
  CountOf(table) = 0;
  toolbox::SolarPage* box = toolbox::SolarTab();
  if (box != nullptr) {
    if (core::CometCount == 0 && core::AsteroidCount == 0) {
      Enable(box->Combo7, false);
      Enable(box->Combo8, false);
    }
    for (int button : {kJumpButton, kClearButton, kMagButton, kExploreButton}) {
      Enable(At(box->Command11, button + k), false);
    }
    Enable(At(box->Label14, core::kSolarSearchLabel + k), false);
    Enable(At(box->Text10, core::kSolarSearchBox + k), false);
  }
  Controls().SetLines(ListOf(table), {});
  Controls().SetValue(ListOf(table), -1);
  Controls().SetValue(Name(core::kSolarProgressBars, k), 0);
  Controls().SetText(Name(core::kSolarLabels, core::kSolarStatusLabel + k), QStringLiteral("(Idle)"));
  RedrawMap();
}

void ChangeAsteroidDatabase() {
  core::AsteroidCount = 0;
  const int k = K(MinorBodyTable::Asteroids);
  Controls().SetLines(core::kAsteroidList, {});
  Controls().SetValue(core::kAsteroidList, -1);
  Controls().SetValue(Name(core::kSolarProgressBars, k), 0);
  Controls().SetText(Name(core::kSolarLabels, core::kSolarStatusLabel + k), QStringLiteral("(Idle)"));
  RedrawMap();
}

void SelectMinorBody(MinorBodyTable table) {
  SearchMinorBodyList(IsComets(table) ? kCometRetrieveIndex : kAsteroidRetrieveIndex, kEnterKey);
  if (toolbox::SolarPage* box = toolbox::SolarTab()) {
    Enable(At(box->Command11, kExploreButton + K(table)), true);
  }
}

void SearchMinorBodyList(int index, int key) {
  if (key != kEnterKey) return;
  if (index == core::kSolarSearchBox || index == core::kSolarSearchBox + 1) {
    const MinorBodyTable table = TableOf(index - core::kSolarSearchBox);
    const QString box = Name(core::kSolarBoxes, index);
    const QString list = ListOf(table);
    const QString find = Controls().Text(box).toUpper();
    const QStringList lines = Controls().Lines(list);
    const int start = SelectedRow(list);
    Controls().SetText(box, QStringLiteral("Searching..."));
    for (int step = 1; step <= lines.size(); ++step) {
      const int row = (start + step) % static_cast<int>(lines.size());
      if (!lines[row].toUpper().contains(find)) continue;
      Controls().SetValue(list, row);
      SelectMinorBody(table);
      Controls().SetText(box, find);
      return;
    }
    Controls().SetText(box, kNotFound);
    return;
  }
  MinorBodyTable table = MinorBodyTable::Comets;
  if (index == kCometHBox || index == kCometHBox + 1 || index == kCometRetrieveIndex) {
    table = MinorBodyTable::Comets;
  } else if (index == kAsteroidHBox || index == kAsteroidHBox + 1 || index == kAsteroidRetrieveIndex) {
    table = MinorBodyTable::Asteroids;
  } else {
    return;
  }
  const QString list = ListOf(table);
  const int row = SelectedRow(list);
  if (row < 0) return;
  const int entry = ListLineIndex(Controls().Lines(list)[row]);
  if (entry < 0 || entry > TableCapacity(table)) return;
  const astro::BodyPosition& body = IsComets(table) ? astro::Comets[static_cast<std::size_t>(entry)]
                                                    : astro::Asteroids[static_cast<std::size_t>(entry)];
  if (body.Name.isEmpty()) return;
  Controls().SetText(Name(core::kSolarLabels, core::kSolarStatusLabel + K(table)), QString());
  if (toolbox::SolarPage* box = toolbox::SolarTab()) MirrorSolarControls(*box);
  RetrieveSelectedBody(table);
}

void ClearSearchNotFound(int index) {
  const QString box = Name(core::kSolarBoxes, index);
  if (Controls().Text(box) == kNotFound) Controls().SetText(box, QString());
}

void JumpToPlanet() {
  const int item = PlanetItem();
  const double jd = astro::CurrentJulianDay;
  double ra = 0;
  double dec = 0;
  astro::BodyPosition body;
  if (item == kMoonItem) {
    if (astro::MoonEphemeris(jd, 0, ra, dec, body) != astro::SeriesFileStatus::Ok) return;
  } else {
    QString failed;
    const astro::SeriesFileStatus status =
        astro::PlanetEphemeris(static_cast<int16_t>(item), jd, ra, dec, body, nullptr, &failed);
    if (status != astro::SeriesFileStatus::Ok) {
      astro::ReportSeriesFileProblem(status, failed);
      return;
    }
  }
  CentreOn(ra, dec);
  RedrawMap();
}

namespace {

// What the toolbox's load leaves for later on the Planet page: the report of
// the planet it chose (the planet and the map time noted) and the year
// monitor of the map time. Both are made once the first chart is drawn or
// when the page shows, whichever comes first; a user's choice made before
// replaces them.
struct DueReport {
  // The toolbox whose load noted them.
  QPointer<QWidget> Window;
  bool Due = false;
  int Item = 0;
  double JulianDay = 0;
  bool MonitorDue = false;
  double MonitorJulianDay = 0;
};

DueReport& LoadReport() {
  static DueReport report;
  return report;
}

// Before a planet's report: a missing series file is told; else the page's
// "Jump" becomes usable and waiting events are handled. False without the
// file.
bool PrepareSelectedPlanet(toolbox::SolarPage* box) {
  if (!Vsop87Exists()) {
    // The toolbox's load chooses the first planet as a user would, so a
    // missing series file is told at start-up as well as on a later choice.
    platform::prompts().Message(QStringLiteral("File ") + Vsop87Path() + QStringLiteral(" not found"),
                                QStringLiteral("VSOP87 not available"));
    return false;
  }
  if (box != nullptr) Enable(At(box->Command11, kPlanetJumpButton), true);
  QCoreApplication::processEvents();
  return true;
}

// The report of planet item at the Julian day jd in the Planet page's box;
// a user's choice also copies it to the clipboard and tells a series file
// that cannot be used.
void ComputePlanetReport(toolbox::SolarPage* box, int item, double jd, bool userChoice) {
  double ra = 0;
  double dec = 0;
  astro::BodyPosition body;
  QString report;
  QString text;
  if (item == kMoonItem) {
    if (astro::MoonEphemeris(jd, 0, ra, dec, body, &report) != astro::SeriesFileStatus::Ok) return;
    text = QStringLiteral("MOON\r\n") + report;
  } else {
    QString failed;
    const astro::SeriesFileStatus status =
        astro::PlanetEphemeris(static_cast<int16_t>(item), jd, ra, dec, body, &report, &failed);
    if (status != astro::SeriesFileStatus::Ok) {
      if (userChoice) astro::ReportSeriesFileProblem(status, failed);
      return;
    }
    text = astro::PlanetReportBoxText(static_cast<int16_t>(item), report);
  }
  if (box != nullptr && box->Text11 != nullptr) box->Text11->setPlainText(text);
  if (userChoice) core::CopyToClipboard(text);
}

// Shows the Planet page's report when its page shows first.
class PlanetPageShow : public QObject {
 public:
  explicit PlanetPageShow(QObject* parent) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) ShowDuePlanetReport();
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void ComputeSelectedPlanet(bool userChoice) {
  // A choice made before the load's report was shown replaces it.
  LoadReport().Due = false;
  toolbox::SolarPage* box = toolbox::SolarTab();
  if (!PrepareSelectedPlanet(box)) return;
  ComputePlanetReport(box, PlanetItem(), astro::CurrentJulianDay, userChoice);
}

void ShowDuePlanetReport() {
  DueReport& due = LoadReport();
  if (due.Due) {
    due.Due = false;
    ComputePlanetReport(due.Window != nullptr ? toolbox::SolarTab() : nullptr, due.Item, due.JulianDay, false);
  }
  if (due.MonitorDue) {
    due.MonitorDue = false;
    BusyPointer busy;
    timeplots::PlotToolboxYearMonitor(due.MonitorJulianDay);
  }
}

namespace {

// The year monitor of the Planet box's body: emptied, then plotted for the
// map time at once, with the body's name in the toolbox's title strip, or
// (the toolbox's load) noted as due, the title strip keeping the program's
// title. The night information follows the map time.
void ShowPlanetDataNowOrLater(bool now) {
  LoadReport().MonitorDue = false;
  toolbox::SolarPage* box = toolbox::SolarTab();
  if (box != nullptr) ClearYearMonitor(*box);
  {
    BusyPointer busy;
    const QString name = box != nullptr && box->Combo5 != nullptr ? box->Combo5->currentText().trimmed() : QString();
    if (!name.isEmpty()) {
      if (now) {
        Controls().SetText(core::kCardCaptionLabel, name);
        timeplots::PlotToolboxYearMonitor(astro::CurrentJulianDay);
      } else {
        LoadReport().MonitorDue = true;
        LoadReport().MonitorJulianDay = astro::CurrentJulianDay;
      }
    }
  }
  astro::ComputeNightInfo(0);
}

}  // namespace

void ShowPlanetData() { ShowPlanetDataNowOrLater(true); }

void RefreshPlanetTab() {
  toolbox::SolarPage* box = toolbox::SolarTab();
  if (box != nullptr) {
    Enable(box->Combo7, true);
    Enable(box->Combo8, true);
    if (box->Combo7 != nullptr) box->Combo7->setCurrentIndex(0);
  }
  QCoreApplication::processEvents();
  ShowPlanetData();
}

void ShowPlanetTrail() {
  astro::OrbitTrackCount = 0;
  const int item = Controls().Value(QStringLiteral("Combo8"));
  if (item <= 0) {
    RedrawMap();
    return;
  }
  const TrailInterval interval = TrailIntervalOf(item);
  {
    BusyPointer busy;
    astro::ComputeNightInfo(0);
    toolbox::SolarPage* box = toolbox::SolarTab();
    const QString name = box != nullptr && box->Combo5 != nullptr ? box->Combo5->currentText().trimmed() : QString();
    if (!name.isEmpty()) {
      if (box != nullptr) MirrorSolarControls(*box);
      const double centre = interval.LocalNoon
                                ? astro::JulianDayAt0h - static_cast<double>(core::TimeZoneOffset) / 24 + 0.5
                                : astro::CurrentJulianDay;
      astro::PlanetTrail(centre, interval.Span, interval.Step);
    }
  }
  astro::ComputeNightInfo(0);
  RedrawMap();
}

void SelectPlanetTheory(int /*index*/) {
  if (Vsop87Exists()) return;
  Controls().SetValue(Name(QStringLiteral("Option13"), 0), 1);
  Controls().SetValue(core::kAlwaysFullTheoryOption, 0);
  if (toolbox::SolarPage* box = toolbox::SolarTab()) {
    if (QRadioButton* cropped = At(box->Option13, 0)) cropped->setChecked(true);
    Enable(At(box->Option13, 1), false);
  }
}

void AttachSolarTab(toolbox::SolarPage& box) {
  if (box.Window.findChild<SolarTabKeys*>(QStringLiteral("SolarTabKeys"), Qt::FindDirectChildrenOnly) != nullptr) {
    return;
  }
  auto* keys = new SolarTabKeys(&box.Window);
  for (int index : {2, 3, 6, 7, 8, 9}) {
    if (QLineEdit* edit = At(box.Text10, index)) {
      edit->setProperty("solarBox", index);
      edit->installEventFilter(keys);
    }
  }
  for (int index = kCometHBox; index <= kTailBox; ++index) {
    if (QLineEdit* edit = At(box.Text10, index)) {
      QObject::connect(edit, &QLineEdit::textChanged, keys, [&box] { MirrorSolarControls(box); });
    }
  }
  for (int k = 0; k < 2; ++k) {
    QListWidget* list = At(box.List2, k);
    if (list == nullptr) continue;
    QObject::connect(list, &QListWidget::itemClicked, keys, [k] { SelectMinorBody(TableOf(k)); });
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(list, &QListWidget::customContextMenuRequested, keys,
                     [k] { core::CopyToClipboard(Controls().Lines(ListOf(TableOf(k)))); });
  }
  if (box.Combo4 != nullptr) {
    QObject::connect(box.Combo4, &QComboBox::activated, keys, [] { ChangeAsteroidDatabase(); });
  }
  if (box.Combo5 != nullptr) {
    QObject::connect(box.Combo5, &QComboBox::activated, keys, [&box] {
      MirrorSolarControls(box);
      ComputeSelectedPlanet(true);
    });
  }
  if (box.Combo7 != nullptr) QObject::connect(box.Combo7, &QComboBox::activated, keys, [] { ShowPlanetData(); });
  if (box.Combo8 != nullptr) QObject::connect(box.Combo8, &QComboBox::activated, keys, [] { ShowPlanetTrail(); });
  for (int i = 0; i < static_cast<int>(box.Option13.size()); ++i) {
    if (QRadioButton* option = box.Option13[static_cast<std::size_t>(i)]) {
      QObject::connect(option, &QRadioButton::clicked, keys, [i] { SelectPlanetTheory(i); });
    }
  }
  for (QRadioButton* option : box.Option15) {
    if (option != nullptr) QObject::connect(option, &QRadioButton::toggled, keys, [&box] { MirrorSolarControls(box); });
  }
  if (box.SSTab17 != nullptr) {
    QObject::connect(box.SSTab17->tabBar(), &QTabBar::tabBarClicked, keys, [] { RefreshPlanetTab(); });
  }
  if (box.SSTab9 != nullptr && box.SSTab9->count() > kPlanetPage) {
    box.SSTab9->widget(kPlanetPage)->installEventFilter(new PlanetPageShow(keys));
  }
  MirrorSolarControls(box);
}

void LoadSolarTab() {
  toolbox::SolarPage* box = toolbox::SolarTab();
  if (box == nullptr) return;
  AttachSolarTab(*box);
  SelectPlanetTheory(0);
  // The first items of the trail, Planet and quantity boxes, as if chosen.
  for (QComboBox* combo : {box->Combo8, box->Combo5, box->Combo7}) {
    if (combo != nullptr) combo->setCurrentIndex(0);
  }
  MirrorSolarControls(*box);
  // "(No plot)": no trail; the start-up draws the map afterwards.
  astro::OrbitTrackCount = 0;
  // The night information of the map time comes later in start-up: the
  // load's report is for the map time all the same, not for an unset day.
  astro::ComputeSkyTimeOfMapTime();
  // The first planet's report and its year monitor wait until the first
  // chart is drawn (or their page shows): neither is part of the chart.
  LoadReport() = DueReport{&box->Window};
  if (PrepareSelectedPlanet(box)) {
    LoadReport().Due = true;
    LoadReport().Item = PlanetItem();
    LoadReport().JulianDay = astro::CurrentJulianDay;
  }
  ShowPlanetDataNowOrLater(false);
}

}  // namespace solarsys
