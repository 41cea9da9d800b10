// The values that travel through the program's hook tables (core/app_hooks.h):
// the map card, the chart object list, what the toolbox shows of the active
// object, and a report request.
#pragma once

#include "core/commands.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace core {

// The information card of the map (a label in chart coordinates) and the
// cross-hair on the picked point.
struct MapCardRequest {
  QString Text;        // lines separated by CR LF
  float Left = 0;      // the card's left edge and upper edge, chart units
  float Top = 0;
  float CrossX = 0;    // the point the cross-hair marks
  float CrossY = 0;
  bool CyanCross = false;  // colour both cross-hair lines cyan; otherwise keep their colour
};

// What the map window's chart object list shows.
struct ChartListView {
  int LineCount = 0;
  int TopLine = 0;        // first visible line, from 0
  int SelectedLine = -1;  // from 0; -1 when no line is selected
};

// What the toolbox shows of the active object. The active-object code fills
// these and hands them to the toolbox through the hooks below; the toolbox
// writes them into its controls.
//
// The Info frame: the data boxes text(0..14) and text(20..22), the captions
// and tool tips of the five labels whose meaning follows the kind of object,
// and the notes box with the notes button's picture.
struct ObjectInfoPanel {
  std::array<QString, 5> KindCaptions;  // Label1(4), (7), (8), (13), (14)
  std::array<QString, 5> KindToolTips;  // of those labels and of text(6) .. text(10)
  std::array<QString, 15> Fields;       // text(0) .. text(14)
  // The notes file the notes box loads; empty when the object has none: the
  // box then shows NotesText (when set) as plain text.
  QString NotesFile;
  std::optional<QString> NotesText;
  QString HbcChart;         // text(20)
  QString MillenniumChart;  // text(21)
  QString U2Chart;          // text(22)
};

// The toolbox's map boxes of the active object and, on a card, the caption
// label that names it.
struct ObjectSummaryBoxes {
  QString Name;     // Text2(1)
  QString RaText;   // Text2(0)
  QString DecText;  // Text2(14)
  std::optional<QString> CardCaption;  // Label11(0) and its tool tip
};

// The Info frame's horizon boxes: azimuth text(18), altitude text(19) and
// the local rise text(15), transit text(16) and set text(17).
struct ObjectHorizonBoxes {
  QString Azimuth;
  QString Altitude;
  QString Rise;
  QString Transit;
  QString Set;
};

// A report for the report window: its lines, shown in a fixed-pitch font;
// its caption, which ends in "click to save (R) or close (L)"; the window's
// size in twips. The window sits at the map window's lower-left corner.
struct ReportRequest {
  QStringList Lines;
  QString Caption;
  int WidthTwips = 0;
  int HeightTwips = 0;
  int SelectedLine = -1;  // the line shown selected, from 0; -1 none
  // The map window and the toolbox stay enabled while the report shows.
  bool KeepWindowsEnabled = false;
};

}  // namespace core
