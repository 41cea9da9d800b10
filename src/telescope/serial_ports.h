// The serial link of the telescope: the four ports COM1..COM4 of the
// toolbox, the one send operation every command of the telescope goes
// through (SerialSend), the collection of received characters from every
// open port (CollectSerialInput), their timed move into the telescope reply
// on the toolbox's Timer1 (MoveSerialInput), and the port monitor's traffic
// log, OUT box and IN box on the LX200 tab.
//
// The link belongs to the toolbox window: SerialPorts::Of(box) makes it on
// first use as a child of the box and wires it to the box's controls.
//
// When the active port closes under the link (a hang-up, Cancel on a port
// error's box) or is about to be closed or replaced by the settings page
// ("Reset", an "Apply" that makes another port active) while it is open,
// the link raises ActivePortLost once, before it closes the port where the
// port is still open: the telescope commands run their disconnect path on
// it. Afterwards the port is closed and Timer1 stopped in any case.
//
// The link also knows the mount's precision (lx200_protocol.h): the poll and
// the target commands set it from the form of a right-ascension reply; it is
// unknown again when the active port opens or closes and when the terminal
// sends ":U#", which switches the precision of the mount.
//
// Nothing received is lost at a send: characters that came since the last
// collector tick are moved on (into the telescope reply, and into the log
// with "Echo") before the command goes out. A command whose answer is read
// goes out with SendAndRead, which then empties the reply, so that the
// reply holds only what came after that command.
//
// A query the program stopped waiting for before its "#"-ended answer came
// (its wait ran out, or the exchange was stopped) may still be answered:
// the mount answers in order, so that late answer would come in front of
// the answer to the next query and be read for it. Until a "#" arrives on
// the active port, or one more reply wait has passed, LineClear() is false
// and the poll and the target commands hold their next query; the late
// answer then goes into the log and is dropped by that query's send.
#pragma once

#include "telescope/lx200_protocol.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <array>

namespace platform {
class SerialLink;
}
namespace toolbox {
struct TelescopePage;
}

namespace telescope {

// Why the active port was lost.
enum class PortLoss { HangUp, Cancelled, Reset, PortChanged };

// Who sends: the program's own commands leave the focus alone; the
// terminal's sends give the send box the focus.
enum class SendOrigin { Program, Terminal };

// The status line's texts.
inline const QString kPortClosedText = QStringLiteral("Port is closed");
inline const QString kNoErrorText = QStringLiteral("No error");

class SerialPorts : public QObject {
  Q_OBJECT

 public:
  // The link of the toolbox `box`, made and wired on first use.
  static SerialPorts& Of(toolbox::TelescopePage& box);
  ~SerialPorts() override;

  // Opens port 1..4 at its device path of the slot mapping file with the
  // line settings of its settings text (an open port is closed first).
  // -1 when it opened (its option button is enabled), 0 when not (its
  // option button is disabled; nothing is shown).
  int16_t OpenSerialPort(int port);
  // Closes a port (the disconnect path and the probe); no event is raised.
  void ClosePort(int port);
  bool PortOpen(int port) const;

  // Sends the send box's text and a carriage return on the active port.
  void SerialSend(SendOrigin origin = SendOrigin::Program);
  // Sends one of the program's own commands: puts it into the send box and
  // runs SerialSend. What the user was typing in the send box is put back
  // afterwards, so that a poll between two keys neither sends nor loses it.
  void SendCommand(const QString& command);
  // Sends a command whose answer is read (a position query, a target
  // command): the reply then holds only what comes after it.
  void SendAndRead(const QString& command);
  // The query sent last was abandoned before its "#"-ended answer came (see
  // the class comment); nothing is owed when a "#" came since it was sent.
  void AbandonAnswer();
  // Whether a query may go out: no answer of an abandoned query is owed.
  bool LineClear();
  // A port's event (platform::kCommReceive, kCommHangUp, kCommUnknownError).
  void CollectSerialInput(int port, int code);
  // A tick of the collector Timer1.
  void MoveSerialInput();
  // Adds a line to the traffic log.
  void AddLogLine(const QString& line);

  // The reply being collected for the position poll, and each port's
  // characters received and not yet moved on (port 1..4).
  QString& TelescopeReply() { return telescopeReply_; }
  const QString& PortInput(int port) const { return portInput_[static_cast<std::size_t>(port)]; }

  // Closes the active port for `cause` as the class comment says: raises
  // ActivePortLost when the port is open (or, for a hang-up, was), then
  // closes it and stops Timer1.
  void LoseActivePort(PortLoss cause);

  platform::SerialLink& Port(int port) { return *ports_[static_cast<std::size_t>(port)]; }

  CoordinatePrecision MountPrecision() const { return precision_; }
  void SetMountPrecision(CoordinatePrecision precision) { precision_ = precision; }

 Q_SIGNALS:
  void ActivePortLost(telescope::PortLoss cause);
  // An error event of an open port, raised before its box is asked for (the
  // port stays open unless the user cancels).
  void PortErrorRaised(int port);

 private:
  explicit SerialPorts(toolbox::TelescopePage& box);
  bool UpperCase() const;
  void ShowStatus(const QString& text);
  void AppendInput(int port, const QString& text);
  // The error box of a port, shown once no drawing runs.
  void ShowErrorBox(int port);
  // The active port opens or closes: its mount's precision is unknown and
  // no answer of it is owed.
  void ForgetMountState();

  toolbox::TelescopePage& box_;
  std::array<platform::SerialLink*, 5> ports_{};  // 1..4
  std::array<QString, 5> portInput_;              // 1..4
  std::array<bool, 5> errorPending_{};            // 1..4
  QString telescopeReply_;
  bool answerOwed_ = false;
  qint64 owedSinceMs_ = 0;
  CoordinatePrecision precision_ = CoordinatePrecision::Unknown;
};

}  // namespace telescope

Q_DECLARE_METATYPE(telescope::PortLoss)
