// The Quick Finder query: the toolbox's browser of the main database
// GENERAL/SAC. The user picks a constellation (list List3(0)), an object
// type (list List3(1)) or both, and the matching objects fill the output
// list List4, one QuickFinderLine each, sorted. The query takes its
// candidates from the index range of one of the two conditions and strikes
// out by the other (see index_search.h).
//
// The toolbox passes the selected rows of its two lists (a negative row is
// no selection) and shows the lines in its output list.
#pragma once

#include "catalog/catalogue_files.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace catalog {

// The rows of the constellation list: row 0 "    (Any CONS)", then the 88
// constellations in the order of their Latin names, each the code, a blank
// and the name padded to 19 characters ("AND Andromeda          ").
inline constexpr int kQuickFinderConstellationRows = 89;
extern const std::array<QString, kQuickFinderConstellationRows> QuickFinderConstellations;
// The rows of the type list: "(Any)", then 36 type codes.
inline constexpr int kQuickFinderTypeRows = 37;
extern const std::array<QString, kQuickFinderTypeRows> QuickFinderTypes;

// One line of the output list: constellation (3), blank, type or "VARST"
// (5), blank, list label padded or cut so that the line is 40 characters to
// here, right ascension "hh mm.m", blank, declination "sdd mm", blank, and
// the one-line summary (80 characters). The panel reads the name from
// column 11 and the position from column 41.
QString QuickFinderLine(const ObjectRecord& rec);

// The lines of the objects of rootFolder's GENERAL/SAC volume whose type is
// `type` and whose constellation is `constellation` (an empty text: that
// condition is not used), in record-number order. A condition matching no
// record gives no lines; with neither condition used there are no lines.
// nullopt when the volume is missing or could not be read; problem then says
// why.
std::optional<QStringList> QuickFinderQuery(const QString& rootFolder, const QString& type,
                                            const QString& constellation, QString* problem = nullptr);

// Sorts lines as the output list shows them: text order without regard to
// letter case, so they group by constellation, then type, then label.
void SortQuickFinderLines(QStringList& lines);

// The lines the output list shows for the selected rows of the type list
// and the constellation list (row 0 "(Any)", a negative row: no selection),
// sorted: the query on rootFolder's GENERAL/SAC, nothing when it cannot be
// read.
QStringList QuickFinderSelection(const QString& rootFolder, int typeRow, int constellationRow);

// The preview of a constellation pick (a row of the constellation list; a
// row outside the list does nothing): the map centre is moved to the
// constellation through the go-to hook with drawing disabled, the target
// position becomes that centre, and the chart state and the active object
// are put back.
void PreviewQuickFinderConstellation(int constellationRow);

}  // namespace catalog
