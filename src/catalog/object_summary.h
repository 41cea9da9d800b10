// The object summary line: the catalogue fields of an object that its name
// and position do not show (class, magnitude, size, position angle or number
// of stars, second magnitude, period) as one compact, slash-separated text of
// fixed width. The toolbox's summary label, the map card, the chart's object
// list, the eyepiece sketch, chart labels, the observing list and the search
// results all show this one text.
#pragma once

#include "catalog/catalogue_files.h"

#include <QString>

namespace catalog {

// Summary styles: 1 for every caller but the chart's object list, which uses
// 2 (a variable star's summary is then empty).
inline constexpr int kSummaryStyle = 1;
inline constexpr int kObjectListSummaryStyle = 2;

// Writes into summary the summary of rec in exactly `width` characters (cut,
// or padded with blanks), made from WrittenRecord(rec), so that the custom
// point's summary is empty. A magnitude above 79, or one rec does not hold of
// its own (HasOwnMagnitude), is unknown and shows as nothing, or as "[NO]m"
// for a star. The forms, by the first that applies:
//
//   double star     (type holds "DBL")          5.5-6.8m/12.3/145º
//   variable star   (type "VARST", or Name2
//                    begins with "GCVS")        VARST/5.7-6.8m/332d  (style 2: empty)
//   PGC galaxy      (Name2 holds "PGC ")        Sb/3.4m/178'x63'/35ºAP  (size without < or >)
//   star            (type holds "STR")          2.1m/A0V
//   any other                                   II2r/6.3m/30'/120*  (a position angle "ºAP"
//                                               for GALXY, DRKNB and BRTNB)
//
// Empty parts leave no slash behind. The call also writes a "/" into
// character 3 of rec's RaText and character 4 of its DecText ("05/30.0",
// "+41/16"); code that shows those fields afterwards turns it back into a
// blank.
void FormatObjectSummary(int style, ObjectRecord& rec, QString& summary, int width);

// The width of the summary in the toolbox's header line.
inline constexpr int kHeaderSummaryWidth = 40;

// The toolbox's header line of an object: its chart label in capitals, a
// slash and its summary (style 1, kHeaderSummaryWidth wide), with every blank
// and control character removed ("M31/Sb/3.4m/178'x63'/35ºAP"); "[CUSTOM]"
// alone for the custom point. Made from a copy, since the label and the
// summary rewrite the record's texts.
QString ObjectHeaderLine(ObjectRecord object);
// The header line of rec from its label and summary as the caller made them.
QString HeaderLineOf(const ObjectRecord& rec, const QString& label, const QString& summary);

}  // namespace catalog
