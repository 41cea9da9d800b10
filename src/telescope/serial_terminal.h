// The port monitor page of the LX200 tab as a small serial terminal: the
// send box Text7(3) (Enter sends as "Send" does; with "Send Ucase" typed
// letters become capitals; the Ctrl key opens the control-code picker), the
// buttons "Clear list" and "Send" (Command10(0) and (1)), and the delay box
// Text7(2) with the reply delay (ApplyReplyDelay). The sending, the log and
// the OUT and IN boxes are the serial link's (serial_ports.h).
//
// The reply delay is refused with a box titled "Value out of range" when it
// is above 99999 s or when the collector could not run on it (0 s, or less
// than half a millisecond); the previous delay then stays in force and the
// box keeps the refused text.
//
// The terminal belongs to the toolbox: SerialTerminal::Of(box) makes it on
// first use as a child of the box and wires it to the box's controls.
#pragma once

#include "telescope/control_codes.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace toolbox {
struct TelescopePage;
}

namespace telescope {

class SerialPorts;

// The delay box's text for a delay in seconds ("0.1", "0.25").
QString ReplyDelayText(float seconds);

class SerialTerminal : public QObject {
  Q_OBJECT

 public:
  static SerialTerminal& Of(toolbox::TelescopePage& box);
  ~SerialTerminal() override;

  // The load's setting: delay 0.1 s, the collector stopped with an interval
  // of 100 ms, "0.1" in the delay box.
  void ResetReplyDelay();
  // Takes the delay box's number as the reply delay; false when refused.
  bool ApplyReplyDelay();
  // The click of Command10(index): 0 clears the OUT and IN boxes and the
  // log, 1 sends the send box's text.
  void TerminalCommand(int index);
  // Opens the control-code picker centred on the map window (an open one
  // comes forward).
  void OpenCodes();
  // The picker open now (nullptr when closed).
  Codes* OpenPicker() const { return picker_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit SerialTerminal(toolbox::TelescopePage& box);
  bool SendBoxKey(QEvent* event);
  bool DelayBoxKey(QEvent* event);

  toolbox::TelescopePage& box_;
  SerialPorts& link_;
  QPointer<Codes> picker_;
};

}  // namespace telescope
