// The program-wide values of the start-up sequence and of the first-run
// setup: whether start-up took the first-run path, the docked layout the
// toolbox restores, the choice made in the restart window, and the
// program's version and title.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace core {

// -1 for the rest of the run when start-up took the first-run path (no
// usable settings file), else 0.
extern int16_t SetupAtStart;
// -1 when the user chose the help in the restart window, 0 when not.
extern int16_t HelpAfterSetup;

// The docked layout right after start-up is core::StartupLayout
// (chart_state.h).

// The program's version, "major.minor.revision", as the build's project
// version gives it.
QString ProgramVersionText();
// The product name, the version and the season text ("Orvantix 0.1.0 (Winter 2007)").
QString ProgramTitleText();

// Puts the values above back to their state before any start-up.
void ResetStartupState();

}  // namespace core
