/*
 * Moves traffic between the toolbox and its serial ports. A send takes its text from the send box,
 * writes it to the active port, logs it and restarts Timer1. Received characters take two steps: a
 * port's event adds them to that port's pending input, and a tick of Timer1 or the next send moves
 * them into the telescope reply, which the poll reads. The active port's precision and the note of
 * an owed answer are forgotten together when that port opens or closes.
 */
#include "telescope/serial_ports.h"

#include "core/chart_state.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/prompts.h"
#include "platform/serial_link.h"
#include "telescope/serial_text.h"
#include "toolbox/toolbox_access.h"
#include "toolbox/toolbox_tables.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

namespace telescope {
namespace {

constexpr const char* kLinkObjectName = "SerialPorts";
// How often a port's error box waits for a running drawing to end.
constexpr int kErrorBoxRetryMs = 50;

enum MonitorBox { kExclusiveBox = 0, kEchoBox = 1, kCodesBox = 2 };
enum TextBox { kOutBox = 0, kInBox = 1 };
constexpr int kSendBox = 3;
constexpr int kPortStatusLine = 3;

bool ValidPort(int port) { return port >= 1 && port <= platform::kSerialSlotCount; }

// Shown text of the OUT and IN boxes: with "Codes", the spelled form and a
// line break before the usual form.
QString BoxText(const QString& text, bool codes, bool upperCase) {
  QString shown;
  if (codes) shown = FormatSerialText(text, SerialTextMode::SpelledCodes, upperCase) + QLatin1Char('\n');
  return shown + FormatSerialText(text, SerialTextMode::HashCodes, upperCase);
}

}  // namespace

SerialPorts& SerialPorts::Of(toolbox::TelescopePage& box) {
  if (auto* link = box.Window.findChild<SerialPorts*>(QLatin1String(kLinkObjectName), Qt::FindDirectChildrenOnly)) {
    return *link;
  }
  // The toolbox window owns the new object as its QObject parent, and the constructor sets the
  // name searched for above, so the next call finds it.
  return *new SerialPorts(box);
}

SerialPorts::SerialPorts(toolbox::TelescopePage& box) : QObject(&box.Window), box_(box) {
  setObjectName(QLatin1String(kLinkObjectName));
  for (int port = 1; port <= platform::kSerialSlotCount; ++port) {
    auto* link = new platform::SerialLink(this);
    link->setObjectName(QStringLiteral("MSComm(%1)").arg(port));
    link->SetPortNumber(port);
    connect(link, &platform::SerialLink::CommEvent, this, [this, port](int code) { CollectSerialInput(port, code); });
    ports_[static_cast<std::size_t>(port)] = link;
  }
  connect(box_.Timer1, &QTimer::timeout, this, &SerialPorts::MoveSerialInput);
}

SerialPorts::~SerialPorts() = default;

bool SerialPorts::UpperCase() const { return box_.SendUcase->isChecked(); }

void SerialPorts::ShowStatus(const QString& text) { box_.Label9[kPortStatusLine]->setText(text); }

bool SerialPorts::PortOpen(int port) const {
  return ValidPort(port) && ports_[static_cast<std::size_t>(port)]->IsOpen();
}

int16_t SerialPorts::OpenSerialPort(int port) {
  if (!ValidPort(port)) return 0;
  platform::SerialLink& link = Port(port);
  link.Close();
  // Done before the open is tried, so a failed open also leaves the precision unknown and no
  // answer owed.
  if (port == core::ActivePort) ForgetMountState();
  link.SetPortNumber(port);
  // The slot file is read at each open, so a changed mapping counts from the next open on. Slots
  // count from 0 but settings texts from 1: port 2 uses slot entry 1 and PortSettings[2].
  const QString device = platform::LoadSerialSlots(platform::SerialSlotFile(core::CurrentChartState.RootFolder))
      [static_cast<std::size_t>(port - 1)];
  const QString settings = platform::SerialLineSettings(core::PortSettings[static_cast<std::size_t>(port)]);
  if (!link.Open(device, settings)) {
    box_.PuertoCom[port]->setEnabled(false);
    return 0;
  }
  link.ClearInput();
  box_.PuertoCom[port]->setEnabled(true);
  return -1;
}

void SerialPorts::ClosePort(int port) {
  if (!ValidPort(port)) return;
  if (port == core::ActivePort) ForgetMountState();
  Port(port).Close();
}

void SerialPorts::AddLogLine(const QString& line) {
  QListWidget* log = box_.List1;
  if (log->count() > kLogTrimAbove) {
    // Each takeItem moves the rows up, so row 0 is again the oldest line; it also hands the item
    // to the caller, who has to delete it.
    for (int i = 0; i < kLogTrimCount; ++i) delete log->takeItem(0);
  }
  log->addItem(line);
  log->scrollToItem(log->item(log->count() - 1), QAbstractItemView::PositionAtTop);
}

void SerialPorts::SerialSend(SendOrigin origin) {
  const int active = core::ActivePort;
  QLineEdit* sendBox = box_.Text7[kSendBox];
  if (!PortOpen(active)) {
    ShowStatus(kPortClosedText);
    sendBox->clear();
    return;
  }
  const QString text = sendBox->text() + QLatin1Char('\r');
  // The user may switch the mount's precision by hand.
  if (origin == SendOrigin::Terminal && text.contains(QLatin1String(":U#"), Qt::CaseInsensitive)) {
    precision_ = CoordinatePrecision::Unknown;
  }
  box_.Text7Lines[kOutBox]->clear();
  // What came since the last tick is moved on, not lost: the answer to a
  // command still awaited, or a late answer that shows in the log.
  MoveSerialInput();
  box_.Timer1->stop();
  Port(active).Write(platform::EncodeCp1252(text));
  const bool upper = UpperCase();
  AddLogLine(FormatSerialText(QStringLiteral("[OUT%1] ").arg(active) + text, SerialTextMode::HashCodes, upper));
  portInput_[static_cast<std::size_t>(active)].clear();
  box_.Text7Lines[kOutBox]->setPlainText(BoxText(text, box_.Check5[kCodesBox]->isChecked(), upper));
  sendBox->clear();
  // An interval of 0 would fire without pause: the collector then waits
  // until a delay is set.
  if (box_.Timer1->interval() > 0) box_.Timer1->start();
  if (origin == SendOrigin::Terminal && sendBox->isEnabled()) sendBox->setFocus();
}

// SerialSend reads the send box and empties it, so the command has to pass through there. If ":Q"
// was typed with the cursor at 1, both are put back after the send; the cursor needs its own call
// because setText moves it to the end.
void SerialPorts::SendCommand(const QString& command) {
  QLineEdit* sendBox = box_.Text7[kSendBox];
  const QString typed = sendBox->text();
  const int cursor = sendBox->cursorPosition();
  sendBox->setText(command);
  SerialSend(SendOrigin::Program);
  if (!typed.isEmpty()) {
    sendBox->setText(typed);
    sendBox->setCursorPosition(cursor);
  }
}

void SerialPorts::SendAndRead(const QString& command) {
  SendCommand(command);
  // Emptied after the send, because SerialSend first moves older input into this same reply;
  // emptied earlier, the reply would begin with those characters.
  telescopeReply_.clear();
}

void SerialPorts::ForgetMountState() {
  precision_ = CoordinatePrecision::Unknown;
  answerOwed_ = false;
}

// Looks in both the reply and the pending input, because a "#" received since the last tick of
// Timer1 has not reached the reply yet. Testing PortOpen first also guards the index used by
// PortInput.
void SerialPorts::AbandonAnswer() {
  const int active = core::ActivePort;
  // A "#" since the send: the mount has answered, if not in a form read.
  if (!PortOpen(active) || telescopeReply_.contains(QLatin1Char('#')) ||
      PortInput(active).contains(QLatin1Char('#'))) {
    return;
  }
  answerOwed_ = true;
  owedSinceMs_ = platform::clock().MonotonicMs();
}

// Asking can change the state: a debt that has lasted a full reply wait is cancelled here, so it
// needs no timer of its own. The current ReplyDelay is used, so a changed delay counts at once.
bool SerialPorts::LineClear() {
  if (answerOwed_ && ReplyWait::TimedOut(owedSinceMs_, toolbox::ReplyDelay)) answerOwed_ = false;
  return !answerOwed_;
}

// The limit is tested before the text is added, so the pending input can pass it by one reception;
// the next one then drops all the old characters and starts with its own.
void SerialPorts::AppendInput(int port, const QString& text) {
  QString& pending = portInput_[static_cast<std::size_t>(port)];
  if (pending.size() > kSerialTextLimit) pending.clear();
  pending += text;
}

void SerialPorts::CollectSerialInput(int port, int code) {
  if (!ValidPort(port)) return;
  if (code == platform::kCommHangUp) {
    // The link has closed the port already: no box can keep it open.
    ShowStatus(QStringLiteral("Connection lost: COM%1 was closed").arg(port));
    if (port == core::ActivePort) LoseActivePort(PortLoss::HangUp);
    return;
  }
  platform::SerialLink& link = Port(port);
  if (!link.IsOpen()) {
    ShowStatus(kPortClosedText);
    return;
  }
  if (code == platform::kCommReceive) {
    ShowStatus(kNoErrorText);
    // Read before the exclusive test, so input of a port left out is taken from the link and
    // dropped, not kept for later.
    const QByteArray bytes = link.ReadAll();
    if (box_.Check5[kExclusiveBox]->isChecked() && port != core::ActivePort) return;
    QPlainTextEdit* inBox = box_.Text7Lines[kInBox];
    // characterCount includes the document's closing separator: an empty box counts 1, and 1 - 1
    // gives the text length 0.
    if (inBox->document()->characterCount() - 1 > kSerialTextLimit) {
      inBox->clear();
      portInput_[static_cast<std::size_t>(port)].clear();
    }
    const QString text = platform::DecodeCp1252(bytes);
    AppendInput(port, text);
    // Input of the other ports is not shown in the IN box. It stays pending until it is moved with
    // the echo box ticked, or is dropped for its length.
    if (port == core::ActivePort) {
      // The late answer of an abandoned query has come.
      if (text.contains(QLatin1Char('#'))) answerOwed_ = false;
      inBox->setPlainText(BoxText(portInput_[static_cast<std::size_t>(port)], box_.Check5[kCodesBox]->isChecked(),
                                  UpperCase()));
    }
    return;
  }
  // Any other event is an error of the port: one box per port at a time.
  Q_EMIT PortErrorRaised(port);
  if (errorPending_[static_cast<std::size_t>(port)]) return;
  errorPending_[static_cast<std::size_t>(port)] = true;
  ShowErrorBox(port);
}

void SerialPorts::ShowErrorBox(int port) {
  // A box never shows inside a drawing: it waits until the drawing ends.
  if (core::CurrentChartState.RedrawEnabled == 0) {
    // The pending flag stays set through these retries, so further errors of the port do not start
    // a second chain of them.
    QTimer::singleShot(kErrorBoxRetryMs, this, [this, port] { ShowErrorBox(port); });
    return;
  }
  const platform::Answer answer = platform::prompts().Message(
      QStringLiteral("COM %1\rUnknown error or event").arg(port),
      QStringLiteral("Click Cancel to quit, OK to ignore."), platform::Buttons::OkCancel);
  QApplication::beep();
  errorPending_[static_cast<std::size_t>(port)] = false;
  if (answer != platform::Answer::Cancel) return;
  if (port == core::ActivePort) {
    LoseActivePort(PortLoss::Cancelled);
  } else {
    ClosePort(port);
  }
}

// The port is noted first, so the same one is closed even if a receiver of the signal changes
// ActivePort. The signal comes before the close: the poll's Stop may note an owed answer while the
// port is open, and ClosePort then forgets it. After a hang-up the link is already closed, so
// testing PortOpen alone would hold the signal back.
void SerialPorts::LoseActivePort(PortLoss cause) {
  const int port = core::ActivePort;
  if (cause == PortLoss::HangUp || PortOpen(port)) Q_EMIT ActivePortLost(cause);
  ClosePort(port);
  box_.Timer1->stop();
}

void SerialPorts::MoveSerialInput() {
  const int active = core::ActivePort;
  if (!box_.Check5[kEchoBox]->isChecked()) {
    if (!ValidPort(active)) return;
    telescopeReply_ += portInput_[static_cast<std::size_t>(active)];
    portInput_[static_cast<std::size_t>(active)].clear();
  } else {
    const bool upper = UpperCase();
    for (int port = 1; port <= platform::kSerialSlotCount; ++port) {
      QString& pending = portInput_[static_cast<std::size_t>(port)];
      if (pending.isEmpty()) continue;
      telescopeReply_ += pending;
      for (const QString& line : ReceivedLogLines(port, pending, upper)) AddLogLine(line);
      pending.clear();
    }
  }
  // Cut from the front to keep the newest characters: a reply 10 over the limit loses its first
  // 10.
  if (telescopeReply_.size() > kSerialTextLimit) telescopeReply_ = telescopeReply_.right(kSerialTextLimit);
}

}  // namespace telescope
