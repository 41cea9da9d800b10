/*
 * Builds and checks the whole command group first, then sends it in order through the serial link.
 */
#include "telescope/lx200_commands.h"

#include "telescope/serial_ports.h"

namespace telescope {

TargetCheck SendSlewTarget(SerialPorts& link, const QString& raText, const QString& decText) {
  const SlewCommands slew = BuildSlewCommands(raText, decText);
  for (const QString& command : slew.Commands) link.SendCommand(command);
  return slew.Check;
}

}  // namespace telescope
