// The main map's three entry points:
// - RedrawMainChart, the one way every window, tool and command refreshes the
//   main map: it settles the field, moves the toolbox's zoom bar, advances the
//   map clock when the automatic update asks for it, draws the navigator inset
//   when it is shown and draws the main chart;
// - ApplyChartSettings, which copies the toolbox's map boxes into the chart
//   state, checks the root folder and goes to the target named in the toolbox;
// - GoToObject, which reads a typed target (a custom position, typed
//   coordinates, the Sun, the Moon or a planet, a constellation, a catalogue
//   designation, a loaded comet or asteroid, a line of the toolbox's target
//   lists), makes it the chart centre and redraws.
//
// The toolbox's controls are read and written only through
// core::ToolboxControls(); the map window through MapView.
#pragma once

#include "chart/render_options.h"
#include "core/commands.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace catalog {
struct ObjectRecord;
}  // namespace catalog

namespace mapwin {

// The monotonic clock reading (milliseconds) of the last automatic update of
// the map time. A monotonic count keeps the interval test working across
// midnight.
extern qint64 ClockMark;

// The bodies of the go-to in PlanetPosition's order (1 Mercury .. 8 Pluto,
// 9 the Sun, 10 the Moon).
inline constexpr int kGoToBodies = 10;
// The shortest typed text that names a body by the beginning of its name.
inline constexpr int kShortestBodyPrefix = 3;

// Body number 1..10 of a typed, upper-cased text that is the beginning of a
// body's name and at least three letters long ("MARS", "JUP", "MERC"); 0 for
// anything else.
int BodyNumberOfText(const QString& text);

// The zoom tab captions of the toolbox (tabs 0..9).
inline constexpr int kZoomTabs = 10;
QString ZoomTabCaption(int tab);
// Zoom tabs above this index are the horizon directions, not fields.
inline constexpr int kLastFieldZoomTab = 5;

// The zoom bar's position for a field of f degrees: 10 ln f rounded (halves
// to even), at most 50; nothing below 1 (fields under about 1.105 degrees),
// where the bar keeps its place.
std::optional<int> ZoomBarPosition(float field);

// The navigator inset's field for a main field of f degrees (4 f, at least
// 15, 120 from 102 up) and its limiting magnitude.
float InsetField(float mainField);
float InsetStarLimit(float insetField);

// What the main map's drawings read of the toolbox's display, label and
// print controls and of the map window.
chart::RenderOptions MainMapRenderOptions();

// Refreshes the main map. The mode is Normal, or InsetShown right after the
// navigator inset was shown; both do the same. Nothing happens while RedrawEnabled is clear
// (a drawing runs, or a handler is setting controls from code); during
// start-up the field, the zoom bar and the clock are settled but nothing is
// drawn.
void RedrawMainChart(core::RedrawMode mode = core::RedrawMode::Normal);

// The field a zoom gives (a zoom box, the zoom buttons), kept to the
// thousandths of a degree that the field box shows of it, so that the box,
// the chart and a later apply of the box agree.
float ZoomedFieldAsShown(float field);
// Makes `field`, as ZoomedFieldAsShown keeps it, the chart's field and
// writes it into the field box as the redraw writes every field.
void SetZoomedField(float field);

// Applies the toolbox's map boxes and goes to the target of its name box.
void ApplyChartSettings();

// Goes to a typed target: 1 when it was found and made the centre, else 0
// with nothing changed. The text is rewritten in place: a trailing "@@@"
// (which also switches the target-list search off) is cut, the rest trimmed
// and upper-cased.
// Afterwards the toolbox's name box names the new centre: the active object
// for a database, comet, asteroid or list target, the body's name for the
// Sun, the Moon or a planet, the typed text for a constellation or a custom
// position, and "[Custom]" for typed coordinates, which make the active
// object the custom point "[Custom]" at the new centre.
int16_t GoToObject(QString& target);

// The toolbox's target lists List5(0..7), whose lines hold an object in
// fixed columns: the name a line of list `list` names (lists 0, 1, 2 and 6),
// or "[CUSTOM]" for the lists whose lines hold a position (columns 32-38 the
// right ascension, 40-45 the declination).
QString TargetLineName(int list, const QString& line);
// Writes a position line's right ascension and declination texts into a
// record (its other fields stay).
void TakeTargetLinePosition(const QString& line, catalog::ObjectRecord& rec);
// Goes to the object of a target-list line, with the field of the toolbox's
// field box: a name through the go-to (without the target-list search; the
// first target list takes the focus), a position through the toolbox's centre boxes
// (ApplyMapField(0, 13)), after which the active object is "[CUSTOM]".
// ra/dec receive the place gone to; false, with the map where it was, when
// the name is found nowhere or the field box is refused (with its message).
bool GoToTargetLine(int list, const QString& line, float& ra, float& dec);

// Tells the user of each data file a chart drawing needed and did not find
// ("File <path> not found"), each path once per run.
void ReportMissingFiles(const QStringList& paths);

// The paths reported missing so far in this run; each is reported once.
void ForgetReportedMissingFiles();

// Installs RedrawMainChart, GoToObject, ApplyChartSettings, the outline
// editor's point operation and the start of the toolbox placing in the
// application hooks (the all-sky view's hook is not the map's). Start-up
// calls it once.
void RegisterMapHooks();

}  // namespace mapwin
