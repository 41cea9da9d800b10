// Positions from outside the catalogues drawn over a chart: the track file
// (a text file of sky positions the user picks in the toolbox) and the
// ephemeris track (the dated places of a body the solar-system tab computed).
//
// The track file's first line marks the columns of each field with a run of
// one character: H RA hours, M RA minutes, S RA seconds, º (byte 0xBA) Dec
// degrees, ' Dec arcminutes, " Dec arcseconds, + the Dec's sign column, L the
// label. Every further line is one position; a blank line breaks the track.
#pragma once

#include "chart/drawing_context.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace chart {

// Fields of the track file, in the order of their marker characters.
enum TrackField { kTrackHours, kTrackMinutes, kTrackSeconds, kTrackDegrees, kTrackArcMinutes, kTrackArcSeconds,
                  kTrackSign, kTrackLabel, kTrackFieldCount };

// One row per field: the 1-based position where its marker starts (0 when
// absent) and the position just after its run (-1 when absent).
struct TrackColumn {
  int Start = 0;
  int End = -1;
};
using TrackColumns = std::array<TrackColumn, kTrackFieldCount>;

// The reading of one track file during one drawing. State holds the upper-
// cased marker line while the file is being read and is empty before the
// first call and after the last.
struct TrackReading {
  QString State;
  TrackColumns Columns;
  QStringList Lines;  // the file's lines after the marker line
  int Next = 0;       // index of the next line to read
};

// Reads the next position of the track file at path. With an empty state it
// opens the file and reads the marker line first. penFlag becomes 1 when a
// position was read into ra (hours), dec (degrees) and label, 0 when a blank
// line was read (ra, dec and label keep their values). At the file's end, or
// when the file cannot be read or its marker line has no H or º column, the
// state becomes empty. A line whose numeric fields hold no digit at all is
// skipped.
void ReadTrackPoint(const QString& path, QString& label, TrackReading& state, float& ra, float& dec,
                    int16_t& penFlag);

// The track file of the drawing's options: crosses, labels and the lines
// joining positions not separated by a blank line.
void DrawTrackFile(DrawingContext& drawing);

// The ephemeris track: every point of OrbitTrack with a cross and its local
// date and time; consecutive points are joined unless they lie 50 chart
// degrees or more apart across the chart. Nothing in finder charts.
void DrawEphemerisTrack(DrawingContext& drawing);

// Prints a date label at (lx, ly) unless it starts left of the frame, lies
// within a text line of the frame's top or bottom edge, or starts more than
// its own width right of the frame.
void DrawTrackDateLabel(DrawingContext& drawing, float lx, float ly, const QString& text);

}  // namespace chart
