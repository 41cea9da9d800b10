// The edge labels of a printed chart page read back from a recording, and the
// labels that page must carry, worked out from the sphere's own geometry
// rather than from the program's projection.
//
// The charts use an oblique plate carree: the chart's vertical axis (x = 180)
// is the centre's hour circle, its horizontal axis the great circle through
// the centre across it, and a point u degrees right of the centre and v up
// lies v degrees along the great circle that leaves that axis at right
// angles u degrees from the centre. East is to the left on an unmirrored
// chart.
#pragma once

#include "platform/recording_surface.h"

#include <QString>

#include <vector>

namespace testsupport {

// The sky position (right ascension in hours 0..24, declination in degrees)
// of the point (u, v) degrees from the centre of an unrotated, unmirrored
// chart centred on (centreRa hours, centreDec degrees).
struct SkyPosition {
  double Ra = 0;
  double Dec = 0;
};
SkyPosition ObliqueChartSky(double centreRa, double centreDec, double u, double v);

// The frame rectangle of a printed page in the chart plane: the outlined box
// drawn just before the top line, whose text starts with `topLineStart`.
struct PrintedFrame {
  bool Found = false;
  double Left = 0, Right = 0, Top = 0, Bottom = 0;
};
PrintedFrame FindPrintedFrame(const platform::RecordingSurface& page, const QString& topLineStart);

// The frame's labels, printed after its top line (the chart's own grid
// labels come before it): the declination labels down the left edge in
// degrees, the right-ascension labels along the bottom edge in hours (each
// hours text with the minutes text printed after it), in the order printed.
struct FrameLabels {
  std::vector<double> Declinations;
  std::vector<double> Hours;
};
FrameLabels PrintedFrameLabels(const platform::RecordingSurface& page, const QString& topLineStart);

// The labels the frame `frame` of a chart centred on (centreRa, centreDec)
// must carry: the multiples of the step between the sky values of the ends
// of its left (declination) or bottom (right ascension) edge. Values within
// `margin` of an end are not required (whether their nearest sample falls
// inside the frame decides them); every label must lie within [Low, High],
// the edge's range widened by `margin`.
struct ExpectedLabels {
  std::vector<double> Required;
  double Low = 0, High = 0;
};
ExpectedLabels ExpectedDeclinationLabels(const PrintedFrame& frame, double centreRa, double centreDec, double step,
                                         double margin);
ExpectedLabels ExpectedHourLabels(const PrintedFrame& frame, double centreRa, double centreDec, double stepHours,
                                  double margin);

// Checks (as test expectations) that the frame of `page`, found by its top
// line, carries every label its edges require and none outside their ranges:
// declinations every `decStep` degrees (0.05 degree margin), right
// ascensions every `stepHours` (a margin of 0.2 minute), with at least
// `minimumLabels` of each required. Returns the declination range.
ExpectedLabels ExpectFrameLabelsTheSky(const platform::RecordingSurface& page, const QString& topLineStart,
                                       double centreRa, double centreDec, double decStep, double stepHours,
                                       std::size_t minimumLabels);

// Whether two recordings hold the same primitives (kind, place, text, ink).
bool SameRecording(const platform::RecordingSurface& a, const platform::RecordingSurface& b);

}  // namespace testsupport
