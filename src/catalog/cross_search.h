// The cross search: the observing planner's collection of targets from the
// object databases. The user ticks databases (the toolbox's check boxes
// Check4(0)..Check4(35)), fills some of the nineteen search boxes
// Text4(0)..Text4(18) and presses "Proceed" (toolbox/cross_search_panel.h);
// every object of a ticked database that satisfies every given condition
// becomes one line of the observing list. Each database is searched through
// its index columns only (see index_search.h).
#pragma once

#include "catalog/catalogue_files.h"

#include <QString>
#include <QStringList>

#include <array>

namespace catalog {

// --- the databases ---------------------------------------------------------

// The 36 databases the search can use, one per check box: the four volumes
// (SAC, SAC1, SAC2, SAC3) of GENERAL, GALXY, DBLST, VARST, NONSTEL and BRTST
// in that order (boxes 0..23), then SAC of USER1..USER12 (boxes 24..35).
inline constexpr int kSearchDatabaseCount = 36;
inline constexpr int kSearchFolderSlots = 6;
inline constexpr int kSearchVolumesPerFolder = 4;
inline constexpr int kSearchUserFolders = 12;

// The folder order: six 9-character slots, each left-trimmed before use.
extern const QString SearchDatabaseFolders;

struct SearchDatabaseEntry {
  QString Folder;   // relative to the root, ending in "/": "GALXY/", "USER7/"
  int Volume = 0;   // 0..3
  QString Caption;  // the check box's caption: "GALXY", "Annex-2", "USER7"
};
// Database k (0..35) of the table; an empty entry for any other k.
SearchDatabaseEntry SearchDatabaseAt(int k);

// The database folder of entry k inside rootFolder as it exists on disk (any
// letter case), ending in "/".
QString SearchDatabaseFolder(const QString& rootFolder, int k);
// Whether the DAT and IND files of database k both exist under rootFolder.
bool SearchDatabaseExists(const QString& rootFolder, int k);

// Whether each check box may be ticked (its database's files existed when the
// toolbox was loaded); the toolbox window enables its boxes from this.
extern std::array<bool, kSearchDatabaseCount> DatabaseCheckEnabled;

// Enables the 36 check boxes from the database files present under the root
// folder of the chart state (DatabaseCheckEnabled), and returns their
// presets: every existing volume of GENERAL is ticked, everything else
// unticked; a missing database is disabled and unticked.
std::array<bool, kSearchDatabaseCount> PresetDatabaseChecks();

// The databases a search uses: each whose box is enabled and ticked
// (ticked[k] for entry k) and whose files exist under rootFolder.
std::array<bool, kSearchDatabaseCount> UsableDatabases(const QString& rootFolder,
                                                       const std::array<bool, kSearchDatabaseCount>& ticked);

// --- the conditions ----------------------------------------------------------

// A range of two boxes, both ends included.
struct SearchRange {
  QString From;
  QString To;

  bool operator==(const SearchRange&) const = default;
};

// The conditions of one search, as typed into the nineteen boxes. Values are
// in the field's own form: right ascension "hh mm.m", declination "sdd mm",
// magnitudes and sizes as numbers, types and constellations as the 5-letter
// and 3-letter codes of the databases. An empty text is no condition.
struct CrossSearchConditions {
  SearchRange Name;             // Text4(0), Text4(1): main or secondary name
  QString Type;                 // Text4(2)
  QString ClassText;            // Text4(3)
  QString Constellation;        // Text4(4)
  SearchRange RightAscension;   // Text4(5), Text4(6)
  SearchRange Declination;      // Text4(7), Text4(8)
  SearchRange Magnitude;        // Text4(9), Text4(10)
  SearchRange BrightestStar;    // Text4(11), Text4(12)
  QString UranometriaChart;     // Text4(13)
  QString SkyAtlasChart;        // Text4(14)
  SearchRange MajorAxis;        // Text4(15), Text4(16)
  SearchRange NumberOfStars;    // Text4(17), Text4(18)

  bool operator==(const CrossSearchConditions&) const = default;
};

// The nineteen search boxes Text4(0)..Text4(18), in box order.
inline constexpr int kSearchBoxCount = 19;
using SearchBoxTexts = std::array<QString, kSearchBoxCount>;
CrossSearchConditions ConditionsFromBoxes(const SearchBoxTexts& boxes);
SearchBoxTexts BoxesFromConditions(const CrossSearchConditions& conditions);

// Cleans the typed texts: each is trimmed and upper-cased, and the two name
// boxes are expanded to the designations the name index holds ("m31" becomes
// "M 31").
void CleanSearchConditions(CrossSearchConditions& conditions);
// Empties both ends of a range given with only one end: such a condition is
// not used.
void DropIncompleteRanges(CrossSearchConditions& conditions);

// --- the search ------------------------------------------------------------

// What the searches found: the observing-list lines (list label padded or
// cut to 17 characters, "hh mm.m", blank, "sdd mm", blank, constellation,
// blank, type or "VARST", blank, one-line summary of 80 characters) and, in
// step with them, the first 14 characters of each label for the toolbox's
// observing-list box. Problems names each database that could not be read
// (it is skipped; the other databases are still searched).
struct CrossSearchResult {
  QStringList Lines;
  QStringList Labels;
  QStringList Problems;
};

// Searches one volume of a database folder with cleaned conditions
// (incomplete ranges already dropped), appending its hits in record-number
// order. False, with a problem appended, when the volume could not be read;
// its hits are then not appended.
bool SearchDatabase(const QString& folder, int volume, const CrossSearchConditions& conditions,
                    CrossSearchResult& result);

// Searches every chosen database (use[k] for entry k) whose files exist under
// rootFolder, in table order. Conditions as for SearchDatabase.
CrossSearchResult CrossSearch(const QString& rootFolder, const std::array<bool, kSearchDatabaseCount>& use,
                              const CrossSearchConditions& conditions);

}  // namespace catalog
