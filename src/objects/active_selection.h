// Choosing the active object among the objects the last main chart plotted:
// the pick nearest a chart point, cycling through the candidates around it
// with the N and P keys, the pick of a line of the chart object list, and the
// star tip that names a background star without changing the active object.
//
// Making an entry active loads its record, fills the information panel, the
// map's card and cross-hair, the history lists of the toolbox and, when
// asked, the viewer (the toolbox's side through core::Hooks()). The chart
// centre never moves.
#pragma once

#include "catalog/active_object.h"
#include "chart/plotted_objects.h"
#include "core/commands.h"
#include "objects/info_panel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace objects {

// A table of more entries than this is not picked from.
inline constexpr int kMaxPickableCount = 4999;
inline constexpr int kMaxCandidates = 100;

// Elements 1..CandidateCount: the plotted numbers (1-based) of the entries
// inside the pick radius at the last pick, in table order. Element 0 is the
// cycling cursor: the position among the candidates (1..CandidateCount) of
// the object last made active, 0 when that object is not a candidate. A pick
// sets it to the chosen entry's position, so N after a pick goes to the next
// candidate and P to the one before.
extern std::array<int16_t, kMaxCandidates + 1> Candidates;
extern int16_t CandidateCount;

// The plotted object last made active, kept apart from the cycling cursor:
// commands that act on "the picked object" (the record editor) use this.
struct PickedObject {
  int16_t PlottedNumber = 0;  // 0: nothing picked yet
  uint8_t DatabaseCode = 0;
  uint8_t Volume = 0;
  int32_t RecordNumber = 0;
};
extern PickedObject PickedLocator;

// The toolbox's history lists, oldest first: the name history holds Name1
// (at most 11 lines), the visited history constellation, type and Name1 (at
// most 201 lines), the name from column kVisitedNameColumn (0-based).
inline constexpr int kNameHistoryLines = 11;
inline constexpr int kVisitedHistoryLines = 201;
inline constexpr qsizetype kVisitedNameColumn = 10;

// The history list with line appended, unless a line already holds name from
// nameColumn on (0-based); the oldest line goes when the list holds maxLines.
QStringList AddHistoryLine(QStringList lines, const QString& line, int maxLines, qsizetype nameColumn,
                           const QString& name);

// The tabs of the toolbox's solar-system page that show the comets and the
// asteroids.
inline constexpr int kCometTab = 1;
inline constexpr int kAsteroidTab = 2;

// The lines of a comet or asteroid list that name the body of description:
// their indexes in list order.
QList<int> LinesNamingBody(const QStringList& lines, const QString& description);

// The entries of the plotted-object table that hold an object (the count may
// pass the table's size).
int StoredPlottedCount();

// Loads the record of a plotted entry into the active object (a database
// object, a galaxy, a comet, an asteroid or a major body). The chart centre
// stays where it is, also for a major body, which is computed afresh.
catalog::ObjectLoadResult LoadPlottedObject(const chart::PlottedObject& entry);

// Shows the active object, just loaded, in every reader as a pick does,
// without moving the map or showing its card: the Info tab's data page and
// horizon boxes, the toolbox's Object, RA and Dec boxes, the title strip and
// the clipboard line. The target position becomes its place. Returns the
// summary the card would show.
ActiveObjectSummary ShowLoadedActiveObject();

// Puts the candidates, the picked locator and the target back to nothing.
void ResetObjectSelection();

// A pick of the mode (core::PickMode). ClickX and ClickY of the chart are
// the point.
void SelectChartObject(core::PickMode mode);

// Shows a star's card (position, magnitude and the colour text when not
// empty) at the chart point (x, y) with the cross-hair on it; the active
// object, the candidates and the history stay as they were. The click's own
// position (clickRa, clickDec) is not used.
void ShowStarTip(float clickRa, float clickDec, float x, float y, float starRa, float starDec, float starMag,
                 const QString& colourText);

// The text of a star tip.
QString StarTipText(float starRa, float starDec, float starMag, const QString& colourText);

// Where a card at (left, top) of the given size ends up so that it stays
// inside the visible chart: x from 180 - mapWidth / 2 to 180 + mapWidth / 2,
// y from -fieldOfView / 2 to +fieldOfView / 2 (top is the card's upper edge,
// y upwards). The left and upper edges are moved first, then the right and
// lower ones, so a card larger than the view keeps its right and lower edges
// inside.
struct CardPlace {
  float Left = 0;
  float Top = 0;
};
CardPlace PlaceCardInView(float left, float top, float width, float height, float mapWidth, float fieldOfView);

// Registers SelectChartObject, ShowObjectInfo, FillChartObjectList and
// ShowStarTip in core::Hooks(). Start-up calls it once.
void RegisterObjectHooks();

}  // namespace objects
