// The outline editor: the user draws the outline of an extended object as a
// path of sky positions on the main map (chart::OutlinePath), with breaks
// between separate pieces, and saves it as a text file in the root folder's
// OUTLINES folder; the toolbox's loader reads such a file back.
//
// Points come from right clicks on the map while the toolbox shows its outline
// page; the toolbox's option buttons choose the operation. Every change but an
// append redraws the main map; appends and insertions also draw the path at
// once over the chart. The status box bt(10) of the toolbox tells what
// happened.
//
// The path holds at most 15000 points: a point past that is refused with a
// status message. The current point always lies within the path (0 = none).
#pragma once

#include "core/commands.h"

#include <QString>

namespace mapwin {

// Writes the status box: the point count, the largest count, the current
// point and the text, on four lines.
void ShowOutlineStatus(const QString& text);

// The coordinate texts of the messages: "05.500000  +12.30000".
QString OutlineCoordinateText(float ra, float dec);

// Inserts a point after the current point (the path then redrawn), or
// appends it when the path is empty or the current point is the last.
void OutlineInsertPoint(float& ra, float& dec);
// Moves the current point; nothing without one.
void OutlineChangePoint(float& ra, float& dec);
// Removes the current point, which becomes 0; nothing without one.
void OutlineRemovePoint();
// Inserts a break after the current point; nothing when the path is empty or
// the current point is the last.
void OutlineInsertBreak();
// Appends a point at the end.
void OutlineAppendPoint(float& ra, float& dec);
// Erases the path.
void OutlineClear();
// Drops every break, keeping the points in their order.
void OutlineDeleteBreaks();
// Asks for a file name in the OUTLINES folder and writes the path there.
void OutlineSave();

// The map's right click with the toolbox's operation chosen at a sky
// position.
void OutlineEditorOperation(core::OutlineOperation operation, float ra, float dec);

// The toolbox's outline loader: asks for a file, shows its name in bt(9),
// replaces the path by the file's points and redraws the map (the all-sky
// view when it shows).
void LoadOutlineFromDialog();

}  // namespace mapwin
