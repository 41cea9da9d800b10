// The "Serial port setup" page of the toolbox's LX200 tab: the option
// buttons of the port and its line settings with their click handlers, the
// working settings text, "Apply" (ApplyPortSettings) and "Reset"
// (ResetPorts, the probe that opens each port once), and the program's
// hooks of the telescope link.
//
// The page belongs to the toolbox window: PortSettingsPage::Of(box) makes
// it on first use as a child of the box and wires it to the box's controls.
// A selection made from code runs its click handler: the handlers follow
// the buttons' toggles, and the steps that select also set the page state.
#pragma once

#include "telescope/serial_text.h"

#include <QObject>

class QComboBox;

namespace toolbox {
struct TelescopePage;
}

namespace telescope {

class PortSettingsPage : public QObject {
  Q_OBJECT

 public:
  static PortSettingsPage& Of(toolbox::TelescopePage& box);

  // Resets the working settings text to the default of the selected port
  // and shows it on the page.
  void LoadPortSettings();
  // "Apply": the settings text built from the page becomes the working text
  // and the text of its port, and its port the active port. When that
  // changes the active port while it is open, the link loses it first. A
  // device chosen for the port is saved (SaveSlotDevice).
  void ApplyPortSettings();
  // "Reset": the probe. An open active port is lost first; then each port
  // is selected, given its default text and opened once (closed again at
  // once; a port that fails has its button disabled); a usable port is
  // selected and its defaults shown.
  void ResetPorts();

  // The click handlers of the option arrays, by index.
  void ChoosePort(int index);
  void ChooseBaud(int index);
  void ChooseParity(int index);
  void ChooseDataBits(int index);
  void ChooseStopBits(int index);

  const PortPageState& State() const { return state_; }

  // The device box shows the device COM slot `port` is mapped to, among the
  // serial devices present.
  void ShowSlotDevice(int port);
  // "Apply"'s part for the device box: a device other than the slot's is
  // saved in the slot mapping file (an open active port is let go first);
  // a failed write is reported and the file stays. False when it failed.
  bool SaveSlotDevice(int port);

 private:
  // The device COM slot `port` is mapped to now.
  QString SlotDevice(int port) const;
  QComboBox* DeviceBox() const;
  explicit PortSettingsPage(toolbox::TelescopePage& box);
  // Selects an option button from code and runs its handler.
  void Select(int array, int index);
  // The click handler of an option array's button.
  void RunClickHandler(int array, int index);

  toolbox::TelescopePage& box_;
  PortPageState state_;
};

// Registers the hooks of the telescope link (LoadAndApplyPortSettings, which
// also wires the telescope's commands and the terminal to the toolbox, the
// load's ResetTelescopeTarget and ResetReplyDelay, and those of
// telescope_commands.h).
void RegisterTelescopeHooks();

}  // namespace telescope
