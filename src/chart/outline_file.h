// The files of an outline: the text source the outline editor writes and the
// loader reads back, and the compiled records of RA and Dec.
//
// Text file: one line per point, the RA (hours) then the Dec (degrees), each in
// plain decimal notation with up to seven significant digits, preceded by a
// blank when not negative and followed by one blank; the Dec starts at column
// 15; lines end in CR LF. A break is written like a point (RA -1, Dec 0).
// Readers take the numbers in pairs separated by blanks, commas or line ends.
//
// Compiled file: 8-byte records, a little-endian Single RA in hours then a
// Single Dec in degrees; a record with an RA below 0 is a break.
#pragma once

#include "chart/outline_overlay.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace chart {

// One line of the text file, CR LF included.
QByteArray OutlineTextLine(float ra, float dec);

// The text file of points 1 .. count of the outline; with joinEnds, and when
// the first and last points differ in RA, the first point once more at the end.
QByteArray OutlineText(const OutlinePathTable& outline, bool joinEnds);

// The points of a text file: numbers read in the free-format way (blanks
// before an item and line ends between items are skipped, a number ends at a
// blank, a comma or the line end, an empty item between two commas reads as
// 0), taken in pairs, at most `limit` points. Reading stops at an item that is
// not a number; an RA without its Dec is dropped.
std::vector<OutlinePoint> ReadOutlineTextPoints(const QByteArray& text, int limit = kMaxOutlinePoints);

// The whole text file as the compile reads it, in the same free-format way:
// every pair of numbers becomes a point of `points`, with no limit. True when
// the text reads to its end as pairs (an empty text too); false at an item
// that is not a number or an RA without its Dec, `points` then holding the
// pairs read before it.
bool ReadOutlineTextPairs(const QByteArray& text, std::vector<OutlinePoint>& points);

// The compiled file of `points`: one 8-byte record each, breaks included as
// they are.
QByteArray OutlineRecordBytes(const std::vector<OutlinePoint>& points);

// The points of a compiled file: its length over 8, rounded half to even, at
// most `limit` records; a record the file does not hold in full ends the
// list. A value that is not a finite number makes its record a break.
std::vector<OutlinePoint> ReadOutlineRecords(const QByteArray& bytes, int limit = kMaxOutlinePoints);

// Replaces the outline by the file at path, chosen by its name: a name
// containing ".TXT" (any case) is read as text, else one containing ".OUT" as
// records, else nothing is read. A last point whose RA and Dec both equal the
// first point's (a closing point) is dropped. The current point is kept when it
// still lies within the outline, else it becomes 0. False, with the outline
// unchanged, when the file cannot be read.
bool LoadOutlineFile(const QString& path, OutlinePathTable& outline);

}  // namespace chart
