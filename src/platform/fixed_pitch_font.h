// The font of every list whose columns must line up (reports, finder and
// object lists). The system's fixed font is not fixed-pitch on every
// machine (some resolve "monospace" to a face Qt does not report as fixed),
// so a family the project's set-up scripts install is asked for by name.
#pragma once

#include <QFont>

namespace platform {

// The family asked for first (package fonts-liberation).
inline constexpr const char* kFixedPitchFamily = "Liberation Mono";

// The point size of the lists' fixed-pitch font.
inline constexpr double kListFontPoints = 8.25;

// A fixed-pitch font of `pointSize` points: Liberation Mono, else DejaVu Sans
// Mono, else whatever the system gives for the monospace style hint.
QFont FixedPitchFont(double pointSize);

}  // namespace platform
