#include "solarsys/minor_body_tables.h"

#include "astro/angles.h"
#include "astro/chart_projection.h"
#include "astro/ephemeris_helpers.h"
#include "astro/keplerian_orbits.h"
#include "astro/planet_ephemeris.h"
#include "astro/sky_coordinates.h"
#include "astro/sky_time.h"
#include "astro/vsop87.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/number_text.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/worker_threads.h"
#include "solarsys/element_files.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace solarsys {

namespace {

constexpr int kTableCount = 2;
// The file length in bytes per line that estimates a file's line count.
constexpr double kBytesPerLineEstimate = 125;

std::size_t Slot(MinorBodyTable table) { return static_cast<std::size_t>(table); }
bool IsComets(MinorBodyTable table) { return table == MinorBodyTable::Comets; }
int16_t OrbitKind(MinorBodyTable table) { return IsComets(table) ? astro::kCometOrbit : astro::kMinorPlanetOrbit; }
int8_t BodyKindOf(MinorBodyTable table) { return IsComets(table) ? astro::kCometBody : astro::kMinorPlanetBody; }
int ProgressStep(MinorBodyTable table) { return IsComets(table) ? 100 : 1000; }
// The most threads a load starts beside the program's thread.
constexpr int kMostLoadHelpers = 15;
// The threads a load starts beside the program's thread; -1: as many as the
// machine's processors serve.
int LoadHelpers = -1;

// What each table remembers of its last load: the file its entries came
// from (each entry's SourceLine is its line there, from 1), and whether a
// read of the table runs or a recompute waits for one to end.
struct TableState {
  std::shared_ptr<ElementFile> File;
  bool Busy = false;
  bool RecomputePending = false;
};
std::array<TableState, kTableCount> States;

// Marks a table busy for the life of a read, and runs a recompute asked for
// meanwhile when the read ends.
class BusyTable {
 public:
  BusyTable(MinorBodyTable table, MinorBodyDisplay& display) : table_(table), display_(display) {
    States[Slot(table)].Busy = true;
  }
  ~BusyTable() {
    TableState& state = States[Slot(table_)];
    state.Busy = false;
    if (state.RecomputePending) {
      state.RecomputePending = false;
      RecomputeMinorBodyTable(table_, display_);
    }
  }
  BusyTable(const BusyTable&) = delete;
  BusyTable& operator=(const BusyTable&) = delete;

 private:
  MinorBodyTable table_;
  MinorBodyDisplay& display_;
};

int16_t& TableCount(MinorBodyTable table) { return IsComets(table) ? core::CometCount : core::AsteroidCount; }

astro::BodyPosition& TableEntry(MinorBodyTable table, int index) {
  return IsComets(table) ? astro::Comets[static_cast<std::size_t>(index)]
                         : astro::Asteroids[static_cast<std::size_t>(index)];
}

// Empties a table: every entry cleared, the count 0.
void EmptyTable(MinorBodyTable table) {
  const int8_t kind = BodyKindOf(table);
  for (int k = 0; k <= TableCapacity(table); ++k) {
    astro::BodyPosition& entry = TableEntry(table, k);
    entry = astro::BodyPosition{};
    entry.BodyKind = kind;
  }
  TableCount(table) = 0;
}

// The Sun's geocentric place (AU, J2000.0) at the instant and a day before.
struct SunPair {
  double X0 = 0, Y0 = 0, Z0 = 0;
  double X1 = 0, Y1 = 0, Z1 = 0;
};

// Both Suns, or nothing when the series file fails (reported here).
std::optional<SunPair> SunsFor(double jd) {
  SunPair sun;
  astro::SeriesFileStatus status = astro::SunRectangular(jd, astro::kJ2000, sun.X0, sun.Y0, sun.Z0);
  if (status == astro::SeriesFileStatus::Ok) {
    status = astro::SunRectangular(jd - 1, astro::kJ2000, sun.X1, sun.Y1, sun.Z1);
  }
  if (status != astro::SeriesFileStatus::Ok) {
    astro::ReportSeriesFileProblem(status, astro::EphemerisFilePath(QString::fromLatin1(astro::kVsop87FileName)));
    return std::nullopt;
  }
  return sun;
}

// The place of a day before, for a body whose place at jd is in body: it
// goes into the body, and ok takes the second computation's result.
void AddPreviousDayPlace(const astro::OrbitalElements& elements, double jd, const SunPair& sun,
                         astro::BodyPosition& body, int16_t& ok) {
  body.SetPreviousDayPlace(0, 0);
  astro::OrbitalElements copy = elements;
  astro::BodyPosition before;
  astro::OrbitPosition(copy, jd - 1, sun.X1, sun.Y1, sun.Z1, before, ok);
  float previousRa = static_cast<float>(before.RA);
  astro::NormalizeAngle(previousRa, 2);
  body.SetPreviousDayPlace(previousRa, before.Dec);
}

// A body's name matches the upper-cased pattern (an empty one matches all).
bool NameMatches(const QString& pattern, const QString& name) {
  return pattern.isEmpty() || name.toUpper().contains(pattern);
}

// The place at the load's instant of one element line whose name matches;
// Hopeless when the orbit's bounds show that no place of it passes the
// limit, and the place is then not computed.
struct LinePlace {
  bool Matches = false;
  bool Hopeless = false;
  int16_t Ok = 0;
  astro::BodyPosition Body;
};

// What decides, besides the name, whether a load needs a line's place.
struct PlaceNeed {
  QString Pattern;
  MinorBodyTable Table = MinorBodyTable::Comets;
  double Limit = 0;
  // Only where the place decides nothing for a body that fails the limit
  // (no "only in the map") may a body be found hopeless from its orbit.
  bool BoundsDecide = false;
};

// Whether no place of the orbit passes the table's limit (strict, as
// Qualifies reads it), by the orbit's bounds.
bool Hopeless(const PlaceNeed& need, const astro::OrbitalElements& elements, double sunDistance) {
  const astro::OrbitLowerBounds bounds = astro::LeastSunDistanceAndMagnitude(elements, sunDistance);
  return IsComets(need.Table) ? bounds.SunDistance >= need.Limit : bounds.Magnitude >= need.Limit;
}

// The places of the lines a load reads between two progress steps, computed
// side by side once the events of the step before have been handled, so
// that they are the places a line-by-line read computes. Each place depends
// only on its line, the instant and the Sun; a line whose name does not
// match is not computed, since the load passes it over.
class BlockPlaces {
 public:
  // plain: every place computed when the load reaches its line, as the
  // reference that the blocks and the bounds must match.
  BlockPlaces(ElementFile& file, int helpers, bool plain) : file_(file), workers_(helpers), plain_(plain) {}

  // The place of line index (0-based), computing its block (up to the line
  // before the next multiple of step) when index lies past the block.
  const LinePlace& At(int index, int step, const PlaceNeed& need, double jd, const SunPair& sun) {
    if (index < first_ || index >= end_) Compute(index, step, need, jd, sun);
    return places_[static_cast<std::size_t>(index - first_)];
  }

 private:
  void Compute(int first, int step, const PlaceNeed& need, double jd, const SunPair& sun) {
    first_ = first;
    end_ = std::min(file_.LineCount(), ((first + 1) / step + 1) * step - 1);
    if (plain_ || end_ <= first) end_ = first + 1;
    const bool boundsDecide = need.BoundsDecide && !plain_;
    const double sunDistance = std::sqrt(sun.X0 * sun.X0 + sun.Y0 * sun.Y0 + sun.Z0 * sun.Z0);
    const int count = end_ - first_;
    // The file reads a line on its first use: done here, on this thread.
    elements_.resize(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) elements_[static_cast<std::size_t>(k)] = &file_.Line(first_ + k);
    places_.assign(static_cast<std::size_t>(count), LinePlace{});
    workers_.ForEach(count, [&](int k) {
      const astro::OrbitalElements& elements = *elements_[static_cast<std::size_t>(k)];
      LinePlace& place = places_[static_cast<std::size_t>(k)];
      place.Matches = NameMatches(need.Pattern, elements.Name);
      if (!place.Matches) return;
      place.Hopeless = boundsDecide && Hopeless(need, elements, sunDistance);
      if (place.Hopeless) return;
      astro::OrbitalElements working = elements;
      astro::OrbitPosition(working, jd, sun.X0, sun.Y0, sun.Z0, place.Body, place.Ok);
    });
  }

  ElementFile& file_;
  platform::WorkerThreads workers_;
  bool plain_ = false;
  int first_ = 0;
  int end_ = 0;
  std::vector<const astro::OrbitalElements*> elements_;
  std::vector<LinePlace> places_;
};

QString ConstellationOf(const astro::BodyPosition& body) {
  return astro::FindConstellation(static_cast<float>(body.RA), static_cast<float>(body.Dec),
                                  astro::ConstellationLimits);
}

bool OnTheMap(const astro::BodyPosition& body) {
  const core::ChartState& s = core::CurrentChartState;
  float dec = static_cast<float>(body.Dec);
  float x = 0;
  float y = 0;
  astro::EquatorialToMainChart(static_cast<float>(body.RA), dec, x, y);
  return !(x < s.FrameXMin || x > s.FrameXMax || y < s.FrameYMin || y > s.FrameYMax);
}

bool Qualifies(MinorBodyTable table, double limit, const astro::BodyPosition& body) {
  return IsComets(table) ? limit > body.SunDistance : limit > body.Magnitude;
}

void ReportUnusableFile(const QString& path) {
  platform::prompts().Message(ElementFileFailureText(path), QStringLiteral("Loading failed"));
}

void ReportCapacity(MinorBodyTable table) {
  platform::prompts().Message(QStringLiteral("Restrict the search\r\n\r\n"
                                             "(1) Decrease the limiting magnitude of the scan\r\n"
                                             "(2) Select loading only objects within the current map"),
                              QStringLiteral("Storage capacity exceeded (%1)").arg(TableCapacity(table)));
}

// The element file of a table, or nothing after F1 (reported here).
std::shared_ptr<ElementFile> OpenElementFile(MinorBodyTable table, const QString& path) {
  ElementFileStatus status = ElementFileStatus::Ok;
  std::shared_ptr<ElementFile> file = KeptElementFile(path, OrbitKind(table), status);
  if (!file || !file->HasMarker()) {
    ReportUnusableFile(path);
    return nullptr;
  }
  return file;
}

QString TablePath(MinorBodyTable table, const MinorBodyLoadSettings& settings) {
  return platform::ResolvePath(core::CurrentChartState.RootFolder,
                               ElementFileName(table, settings.AsteroidDatabase));
}

// What a load and a retrieve take from the boxes and the program state
// before they read.
struct ReadSetup {
  int Step = 0;
  QString Pattern;
  double Limit = 0;
  QString Path;
  double Jd = 0;
};

ReadSetup SetUpRead(MinorBodyTable table, const MinorBodyLoadSettings& settings) {
  ReadSetup setup;
  setup.Step = ProgressStep(table);
  setup.Pattern = settings.Pattern.toUpper().trimmed();
  setup.Limit = LimitValue(settings.Limit).value_or(0);
  setup.Path = TablePath(table, settings);
  setup.Jd = astro::CurrentJulianDay;
  return setup;
}

// The progress of a read at a multiple of the progress step.
void ShowReadProgress(MinorBodyDisplay& display, int lines, double expected, int stored) {
  const double pct = expected > 0 ? lines * 100.0 / expected : 100.0;
  const double shown = std::min(pct, 100.0);
  display.ShowStatus(QStringLiteral("Loading ") + core::Format(shown, u"##0") + QStringLiteral("% - ") +
                     QString::number(stored) + QStringLiteral(" found"));
  display.ShowProgress(shown);
}

void RedrawAfterLoad() {
  if (core::StartingUp == -1 || core::CurrentChartState.RedrawEnabled != -1) return;
  const core::AppHooks& hooks = core::Hooks();
  if (core::HorizonViewActive == -1) {
    core::CallHook(hooks.SkyView.DrawHorizonView);
  } else {
    core::CallHook(hooks.Map.RedrawMainChart, core::RedrawMode::Normal);
  }
}

}  // namespace

MinorBodyDisplay::~MinorBodyDisplay() = default;

QString ElementFileName(MinorBodyTable table, int asteroidDatabase) {
  if (IsComets(table)) return QStringLiteral("EPHEM/COM_JPL.TXT");
  return QStringLiteral("EPHEM/AST%1_JPL.TXT").arg(std::clamp(asteroidDatabase, 0, 2));
}

int TableCapacity(MinorBodyTable table) { return IsComets(table) ? astro::kMaxComets : astro::kMaxAsteroids; }

QString InitialLimitText(MinorBodyTable table) {
  return IsComets(table) ? QStringLiteral("4.00") : QStringLiteral("16.0");
}

std::optional<double> LimitValue(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^\\s*[-+]?\\s*([0-9]|[.,][0-9])"));
  if (!number.match(text).hasMatch()) return std::nullopt;
  QString copy = text;
  const qsizetype comma = copy.indexOf(u',');
  if (comma >= 0) copy[comma] = u'.';
  return core::LenientNumber(copy);
}

QString MinorBodyListLine(const QString& constellation, double magnitude, int index, const QString& name) {
  const QString abbreviation = (constellation + QStringLiteral("   ")).left(3);
  const QString mag = (QStringLiteral("   ") + core::Format(magnitude, u"0.0")).right(4);
  return abbreviation + u' ' + mag + QStringLiteral("m ") + core::Format(index, u"0000") + QStringLiteral(" = ") +
         name;
}

int ListLineIndex(const QString& line) {
  const double value = core::LenientNumber(QStringView(line).mid(10, 4));
  return std::isfinite(value) ? static_cast<int>(std::trunc(value)) : 0;
}

QString ListLineName(const QString& line) { return line.mid(16).trimmed(); }

bool MinorBodyTableBusy(MinorBodyTable table) { return States[Slot(table)].Busy; }

void SetMinorBodyLoadHelpers(int helpers) { LoadHelpers = helpers; }

void ResetMinorBodyTables() {
  for (TableState& state : States) state = TableState{};
  LoadHelpers = -1;
}

bool LoadMinorBodyTable(MinorBodyTable table, const MinorBodyLoadSettings& settings, MinorBodyDisplay& display) {
  TableState& state = States[Slot(table)];
  if (state.Busy) return false;
  BusyTable busy(table, display);

  EmptyTable(table);
  state.File.reset();
  const int capacity = TableCapacity(table);
  const auto [step, pattern, limit, path, jd] = SetUpRead(table, settings);

  std::shared_ptr<ElementFile> file = OpenElementFile(table, path);
  if (!file) {
    display.ShowLines({});
    return true;
  }
  display.ShowLines({});
  // The Sun is needed from the first body line on; a file without bodies
  // needs no series file.
  std::optional<SunPair> sun;
  const double expected = static_cast<double>(file->ByteLength()) / kBytesPerLineEstimate;
  display.ShowProgress(0);

  QStringList listLines;
  int lines = 0;
  int stored = 0;
  bool full = false;
  const bool plain = LoadHelpers == 0;
  const int helpers = plain || file->LineCount() <= step
                          ? 0
                          : (LoadHelpers < 0 ? platform::WorkerThreads::MachineHelpers(kMostLoadHelpers) : LoadHelpers);
  BlockPlaces places(*file, helpers, plain);
  const PlaceNeed need{pattern, table, limit, !settings.OnlyInMap};
  for (int i = 0; i < file->LineCount(); ++i) {
    ++lines;
    if (lines % step == 0) {
      ShowReadProgress(display, lines, expected, stored);
      display.ShowLines(listLines);
      display.ProcessEvents();
    }
    if (!sun && !(sun = SunsFor(jd))) {
      // Without the Sun there are no places: the table stays empty.
      EmptyTable(table);
      display.ShowLines({});
      return true;
    }
    const LinePlace& place = places.At(i, step, need, jd, *sun);
    if (!place.Matches) continue;
    const astro::OrbitalElements& elements = file->Line(i);
    astro::BodyPosition body = place.Body;
    int16_t ok = place.Ok;
    if (settings.OnlyInMap && !OnTheMap(body)) continue;
    // The place of a day before decides only whether a body that qualifies
    // is stored; a body that fails the limit, or one met with the table
    // full, ends the same way without it.
    const bool qualifies = !place.Hopeless && Qualifies(table, limit, body);
    if (qualifies && ok == 1 && stored < capacity) AddPreviousDayPlace(elements, jd, *sun, body, ok);
    if (qualifies && ok == 1 && stored < capacity) {
      const QString constellation = ConstellationOf(body);
      ++stored;
      TableCount(table) = static_cast<int16_t>(stored);
      body.BodyKind = BodyKindOf(table);
      body.SourceLine = i + 1;
      TableEntry(table, stored) = body;
      listLines << MinorBodyListLine(constellation, body.Magnitude, stored, body.Name);
    } else if (stored == capacity) {
      full = true;
      break;
    }
  }
  state.File = file;
  display.ShowLines(listLines);
  display.EnableTableControls();
  if (full) ReportCapacity(table);
  display.ShowProgress(100);
  QString summary = core::Format(stored, u"###0") + u' ' +
                    (IsComets(table) ? QStringLiteral("comets") : QStringLiteral("minor planets")) +
                    QStringLiteral(" from ") + core::Format(lines, u"##,###,###") + QStringLiteral(" in JPL DB");
  if (!IsComets(table)) summary += u'#' + QString::number(std::clamp(settings.AsteroidDatabase, 0, 2));
  display.ShowStatus(summary);
  RedrawAfterLoad();
  return true;
}

bool RetrieveMinorBody(MinorBodyTable table, const MinorBodyLoadSettings& settings,
                       const std::optional<QString>& selectedLine, bool listHasLines, MinorBodyDisplay& display) {
  TableState& state = States[Slot(table)];
  if (state.Busy) return false;
  const bool comets = IsComets(table);
  const int sel = selectedLine ? ListLineIndex(*selectedLine) : 0;
  // An index past the loaded entries names no body either.
  if (!listHasLines || sel < 1 || sel > TableCount(table)) {
    platform::prompts().Message(
        (comets ? QStringLiteral("You should select a comet") : QStringLiteral("You should first select an asteroid")) +
            QStringLiteral(" to be able to trace it\r\n\r\n"
                           "(1) Press the load button to load the current visible ones\r\n"
                           "(2) Click on the list to choose one"),
        comets ? QStringLiteral("No comet still selected") : QStringLiteral("No asteroid still selected"));
    return false;
  }
  BusyTable busy(table, display);
  const QString wanted = TableEntry(table, sel).Name;
  display.ShowProgress(0);
  display.ShowStatus(QStringLiteral("Retrieving orbital elements. Please wait..."));
  const auto [step, pattern, limit, path, jd] = SetUpRead(table, settings);

  std::shared_ptr<ElementFile> file = OpenElementFile(table, path);
  if (!file) return false;
  const std::optional<SunPair> sun = SunsFor(jd);
  if (!sun) return false;
  const double expected = static_cast<double>(file->ByteLength()) / kBytesPerLineEstimate;
  display.ShowProgress(0);

  int lines = 0;
  int16_t ok = 0;
  astro::BodyPosition body;
  astro::OrbitalElements found;
  for (int i = 0; i < file->LineCount(); ++i) {
    ++lines;
    if (lines % step == 0) {
      ShowReadProgress(display, lines, expected, 0);
      display.ProcessEvents();
    }
    const astro::OrbitalElements& elements = file->Line(i);
    if (elements.Name != wanted) continue;
    found = elements;
    body = astro::BodyPosition{};
    astro::OrbitPosition(found, jd, sun->X0, sun->Y0, sun->Z0, body, ok);
    if (!NameMatches(pattern, elements.Name)) continue;
    if (settings.OnlyInMap && !OnTheMap(body)) continue;
    AddPreviousDayPlace(elements, jd, *sun, body, ok);
    if (Qualifies(table, limit, body) && ok == 1) break;
  }
  display.ShowStatus(QStringLiteral("(Idle)"));
  display.ShowProgress(0);
  if (ok != 1) {
    platform::prompts().Message(QStringLiteral("Loading of orbital elements failed"), QStringLiteral("Error"));
    return false;
  }
  body.BodyKind = BodyKindOf(table);
  astro::LastBody = body;
  (comets ? astro::LastCometElements : astro::LastAsteroidElements) = found;
  return true;
}

void RecomputeMinorBodyTable(MinorBodyTable table, MinorBodyDisplay& display) {
  TableState& state = States[Slot(table)];
  if (state.Busy) {
    state.RecomputePending = true;
    return;
  }
  const int count = std::clamp<int>(TableCount(table), 0, TableCapacity(table));
  if (count == 0 || !state.File) return;
  const double jd = astro::CurrentJulianDay;
  const std::optional<SunPair> sun = SunsFor(jd);
  if (!sun) return;
  QStringList listLines;
  listLines.reserve(count);
  for (int k = 1; k <= count; ++k) {
    astro::BodyPosition& entry = TableEntry(table, k);
    const int line = entry.SourceLine - 1;
    if (line >= 0 && line < state.File->LineCount()) {
      const astro::OrbitalElements& elements = state.File->Line(line);
      astro::OrbitalElements working = elements;
      astro::BodyPosition body;
      int16_t ok = 0;
      astro::OrbitPosition(working, jd, sun->X0, sun->Y0, sun->Z0, body, ok);
      if (ok == 1) {
        AddPreviousDayPlace(elements, jd, *sun, body, ok);
        if (ok == 1) {
          body.BodyKind = entry.BodyKind;
          body.SourceLine = entry.SourceLine;
          entry = body;
        }
      }
    }
    listLines << MinorBodyListLine(ConstellationOf(entry), entry.Magnitude, k, entry.Name);
  }
  display.ShowLines(listLines);
}

}  // namespace solarsys
