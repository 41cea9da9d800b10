#include "core/startup_state.h"

#include "core/chart_state.h"

namespace core {

int16_t SetupAtStart = 0;
int16_t HelpAfterSetup = 0;

QString ProgramVersionText() { return QStringLiteral(ORVANTIX_VERSION); }

QString ProgramTitleText() {
  return QStringLiteral("Orvantix ") + ProgramVersionText() + QStringLiteral(" (Winter 2007)");
}

void ResetStartupState() {
  SetupAtStart = 0;
  HelpAfterSetup = 0;
  StartupLayout = StartupGeometry{};
}

}  // namespace core
