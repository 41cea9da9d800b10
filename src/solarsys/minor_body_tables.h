// The comet and minor-planet tables (astro::Comets with core::CometCount,
// astro::Asteroids with core::AsteroidCount): the load of a table from its
// element file for the map time, the retrieve of one listed body into
// astro::LastBody and its elements, the recompute of the loaded entries for
// a new map time, and the list line that names an entry.
//
// The toolbox's boxes come in as arguments (MinorBodyLoadSettings); what a
// read shows on the way (status label, progress bar, list, the table's
// buttons, window events) goes out through a MinorBodyDisplay. Messages go
// through the program's prompts.
#pragma once

#include "astro/body_records.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace solarsys {

enum class MinorBodyTable : int { Comets = 0, Asteroids = 1 };

// The table's file under the root folder: "EPHEM/COM_JPL.TXT", or the
// minor-planet file of the asteroid-database item (0 .. 2).
QString ElementFileName(MinorBodyTable table, int asteroidDatabase);
// 500 comets, 2500 minor planets.
int TableCapacity(MinorBodyTable table);
// The limit box's text at start: "4.00" (comets' distance from the Sun, AU)
// and "16.0" (minor planets' magnitude).
QString InitialLimitText(MinorBodyTable table);
// The limit a box's text gives (a decimal comma reads as a point), or
// nothing when the text does not begin with a number.
std::optional<double> LimitValue(const QString& text);

// The list line of table entry index: characters 1-3 the constellation
// (three blanks when there is none), a blank, the magnitude "0.0"
// right-aligned in 4 characters, "m ", the index "0000", " = " and the name.
QString MinorBodyListLine(const QString& constellation, double magnitude, int index, const QString& name);
// The table index of a list line (characters 11-14, read leniently) and its
// name (characters 17 on, trimmed).
int ListLineIndex(const QString& line);
QString ListLineName(const QString& line);

// The toolbox's boxes of a table as a load or a retrieve reads them.
struct MinorBodyLoadSettings {
  QString Limit;            // distance from the Sun (AU) or magnitude limit
  QString Pattern;          // name pattern; empty loads every name
  bool OnlyInMap = false;   // "only in the map"
  int AsteroidDatabase = 0; // item of the asteroid-database box
};

// The table's controls as a read shows its progress.
class MinorBodyDisplay {
 public:
  virtual ~MinorBodyDisplay();
  // The status label.
  virtual void ShowStatus(const QString& text) = 0;
  // The progress bar: a red box from 0 to percent of its width (0 clears it).
  virtual void ShowProgress(double percent) = 0;
  // The list's lines; the selected line stays selected when the lines keep
  // their number.
  virtual void ShowLines(const QStringList& lines) = 0;
  // The table's "Jump", "Clear" and "Mag" buttons, its "Search:" label and
  // its search box become usable.
  virtual void EnableTableControls() = 0;
  // Lets the window handle pending events.
  virtual void ProcessEvents() = 0;
};

// Loads a table from its element file for core::CurrentJulianDay with the
// boxes of settings, shows its lines, and redraws the map afterwards unless
// start-up runs or redraws are held back. The places are computed a block of
// lines (up to the next progress step) at a time, on several threads, after
// the events of the step before; without "only in the map", an orbit whose
// bounds (astro::LeastSunDistanceAndMagnitude) fail the limit is passed over
// uncomputed. Returns false, doing nothing, while
// a read of the same table runs.
bool LoadMinorBodyTable(MinorBodyTable table, const MinorBodyLoadSettings& settings, MinorBodyDisplay& display);

// Finds the body of the selected list line (selectedLine; nullopt when no
// line is selected; listHasLines whether the list has any) in the element
// file again and leaves it in astro::LastBody and astro::LastCometElements or
// LastAsteroidElements. Returns true when it did; false also while a read of
// the same table runs.
bool RetrieveMinorBody(MinorBodyTable table, const MinorBodyLoadSettings& settings,
                       const std::optional<QString>& selectedLine, bool listHasLines, MinorBodyDisplay& display);

// Recomputes every loaded entry of the table for core::CurrentJulianDay from
// the elements kept in memory: places, previous-day places, tails,
// magnitudes and list lines, in the same order with the same indexes; the
// filters are not applied again. An entry whose orbit gives no place at the
// new time keeps its previous values. A table being read is recomputed when
// its read ends. Does not redraw.
void RecomputeMinorBodyTable(MinorBodyTable table, MinorBodyDisplay& display);

// The threads a load starts beside the program's thread to compute the
// places of the element lines between two progress steps; -1 (the start
// value): one less than the machine's processors; 0: the plain load, which
// computes each place on the program's thread when it reaches the line and
// skips no orbit by its bounds. The entries, lines and messages are the same
// for every value.
void SetMinorBodyLoadHelpers(int helpers);

// Whether a read of the table runs.
bool MinorBodyTableBusy(MinorBodyTable table);

// Forgets the element files behind the loaded tables (the tables stay).
void ResetMinorBodyTables();

}  // namespace solarsys
