// The commands of the LX200 table that go out as a group: a slew's target
// and slew commands, sent through the serial link's send box.
#pragma once

#include "telescope/lx200_protocol.h"

namespace telescope {

class SerialPorts;

// Sends ":Sr", ":Sd" and ":MS#" built from the target texts, back to back
// without waiting for any answer; sends nothing when either text fails the
// target check, and says which (BuildSlewCommands).
TargetCheck SendSlewTarget(SerialPorts& link, const QString& raText, const QString& decText);

}  // namespace telescope
