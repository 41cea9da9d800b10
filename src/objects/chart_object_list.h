// The chart object list: one line for every object the last main chart
// plotted, in the order the chart plotted them (line i belongs to plotted
// number i + 1), shown by the map window in a fixed-pitch list. A line holds
// the chart label, constellation, position, type and summary in 80
// characters, followed by a search tail of the descriptions and names.
#pragma once

#include "catalog/catalogue_files.h"

#include <QString>
#include <QStringList>

namespace objects {

inline constexpr int kListLabelWidth = 17;
inline constexpr int kListLineWidth = 80;
// The text of a line that no record filled.
inline constexpr char kUnfilledListLine[] = "  ";

// The line of one record. With fullCards the description and the notes,
// without blanks, follow the summary (within the 80 characters).
QString ChartListLine(catalog::ObjectRecord rec, bool fullCards);

// The list's record of a comet, an asteroid or a major body from its
// active-object record: asteroids typed "COMET" like comets, and the Moon's
// and the Sun's notes without their diameter.
catalog::ObjectRecord ChartListBodyRecord(catalog::ObjectRecord rec);

// The lines of every plotted object, with the description and notes while
// the "Full cards" display option is ticked. The active object and the chart
// centre stay as they were. Entries whose record cannot be read keep "  ".
QStringList FillChartObjectList();

// Makes the object of the list's selected line the active object and puts
// its first name into the toolbox's name box; nothing without a selection.
void PickFromChartList();

// Marks the line of plotted number `position` (1-based) in the map window's
// list, without picking it; when the list is shorter, scrolls it by one line.
void ScrollChartList(int position);

}  // namespace objects
