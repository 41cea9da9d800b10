/*
 * Runs a slew or a synchronise as a chain of steps driven by a timer. Slew and Synchronise enter
 * through Begin, which waits in WaitForPoll until the link is free; Tick then sends the first
 * command and later reads the reply through ReadAnswer, which sends the next command or finishes.
 * The running step, the accepted-target flag and the callback are the shared state. Apart from
 * Reset, which drops the callback, and a synchronise refused at once, an exchange ends in Finish.
 */
#include "telescope/target_exchange.h"

#include "core/chart_state.h"
#include "platform/clock.h"
#include "telescope/position_poll.h"
#include "telescope/serial_ports.h"
#include "telescope/serial_text.h"
#include "toolbox/toolbox_access.h"
#include "toolbox/toolbox_tables.h"

#include <QTimer>
#include <QWidget>

#include <utility>

namespace telescope {
namespace {

constexpr const char* kExchangeObjectName = "TargetExchange";
constexpr int kAnswerIntervalMs = 20;

}  // namespace

QString TargetRefusedText(bool rightAscension) {
  return QStringLiteral("Target %1 refused by the telescope")
      .arg(rightAscension ? QStringLiteral("R.A.") : QStringLiteral("DEC."));
}

QString SlewRefusedText(const QString& reason) {
  const QString text = QStringLiteral("Slew refused by the telescope");
  return reason.isEmpty() ? text : text + QStringLiteral(": ") + reason;
}

QString UnexpectedAnswerText(const QString& answer) {
  return QStringLiteral("Unexpected answer from the telescope: ") +
         FormatSerialText(answer, SerialTextMode::HashCodes, false);
}

// The lookup by object name is what keeps one exchange per box: the constructor sets that name and
// makes the window the parent, which also deletes it.
TargetExchange& TargetExchange::Of(toolbox::TelescopePage& box) {
  if (auto* exchange =
          box.Window.findChild<TargetExchange*>(QLatin1String(kExchangeObjectName), Qt::FindDirectChildrenOnly)) {
    return *exchange;
  }
  return *new TargetExchange(box);
}

TargetExchange::TargetExchange(toolbox::TelescopePage& box)
    : QObject(&box.Window), box_(box), link_(SerialPorts::Of(box)) {
  setObjectName(QLatin1String(kExchangeObjectName));
  Timer = new QTimer(this);
  Timer->setObjectName(QStringLiteral("TargetExchangeTimer"));
  Timer->setInterval(kAnswerIntervalMs);
  connect(Timer, &QTimer::timeout, this, &TargetExchange::Tick);
  connect(&link_, &SerialPorts::ActivePortLost, this, &TargetExchange::Reset);
}

TargetExchange::~TargetExchange() = default;

bool TargetExchange::Slew(const QString& raText, const QString& decText, Finished finished) {
  if (Busy()) return false;
  raText_ = raText;
  decText_ = decText;
  // With the precision known the slew starts at ":Sr"; otherwise the query goes first, because the
  // target commands are built in the mount's form.
  const bool known = link_.MountPrecision() != CoordinatePrecision::Unknown;
  return Begin(known ? Step::TargetRa : Step::Precision, std::move(finished));
}

bool TargetExchange::Synchronise(Finished finished) {
  if (Busy()) return false;
  // These refusals are reported through the callback before this method returns, and the result is
  // still true: false is kept for a busy exchange.
  const QString refused = !link_.PortOpen(core::ActivePort) ? kPortClosedText
                          : !targetAccepted_                ? kNoTargetAcceptedText
                                                            : QString();
  if (!refused.isEmpty()) {
    if (finished) finished({false, refused, false, QString()});
    return true;
  }
  return Begin(Step::Sync, std::move(finished));
}

bool TargetExchange::Begin(Step first, Finished finished) {
  first_ = first;
  sent_ = false;
  finished_ = std::move(finished);
  step_ = Step::WaitForPoll;
  // Started before the direct Tick, since that Tick may already send, fail and reach Finish, which
  // must be able to stop the timer. The callback can therefore run before Slew or Synchronise
  // returns.
  Timer->start();
  Tick();
  return true;
}

void TargetExchange::Reset() {
  step_ = Step::Idle;
  Timer->stop();
  finished_ = nullptr;
  targetAccepted_ = false;
}

void TargetExchange::Send(Step step) {
  // Checked again for each command, as the port may have closed between two steps.
  if (!link_.PortOpen(core::ActivePort)) {
    Finish(false, kPortClosedText);
    return;
  }
  step_ = step;
  switch (step) {
    case Step::Precision: command_ = QueryCommand(PositionQuery::RightAscension); break;
    case Step::TargetRa:
      // The mount's target changes now, whatever it answers.
      targetAccepted_ = false;
      command_ = BuildTargetRaCommand(raText_, link_.MountPrecision()).value_or(QString());
      break;
    case Step::TargetDec: command_ = BuildTargetDecCommand(decText_, link_.MountPrecision()).value_or(QString()); break;
    case Step::SlewStart: command_ = lx200::kSlewToTarget; break;
    case Step::Sync: command_ = lx200::kSyncOnTarget; break;
    default: return;
  }
  if (command_.isEmpty()) {
    // The caller checks the texts; a text that fails here sends nothing.
    Finish(false, TargetRefusedText(step == Step::TargetRa));
    return;
  }
  link_.SendAndRead(command_);
  sent_ = true;
  // The wait is counted anew from each send, on a clock that changes of the system time do not
  // move.
  sentMs_ = platform::clock().MonotonicMs();
}

void TargetExchange::Tick() {
  if (step_ == Step::Idle) {
    Timer->stop();
    return;
  }
  if (step_ == Step::WaitForPoll) {
    // The reply to a query already sent belongs to the poll, and a late
    // answer to an abandoned query comes before anything is sent.
    if (PositionPoll::Of(box_).AwaitingReply() || !link_.LineClear()) return;
    Send(first_);
    return;
  }
  ReadAnswer();
}

// The reply is examined before the end of the wait counts, so a complete answer found on the last
// tick is still taken. Only an incomplete one turns from Waiting into NoAnswer.
TargetExchange::StepRead TargetExchange::ReadStep(bool waitEnded) {
  const QString& reply = link_.TelescopeReply();
  const StepRead waiting{waitEnded ? StepRead::State::NoAnswer : StepRead::State::Waiting, QString()};
  switch (step_) {
    case Step::Precision: {
      CoordinatePrecision form = CoordinatePrecision::Unknown;
      if (!ReadPositionReply(PositionQuery::RightAscension, reply, &form)) return waiting;
      // Stored before ":Sr" is built, which reads it back from the link.
      link_.SetMountPrecision(form);
      return {StepRead::State::Answered, QString()};
    }
    case Step::TargetRa:
    case Step::TargetDec: {
      QString text;
      switch (ReadTargetAnswer(reply, &text)) {
        case TargetAnswer::Pending: return waiting;
        case TargetAnswer::Refused: return {StepRead::State::Failed, TargetRefusedText(step_ == Step::TargetRa)};
        case TargetAnswer::Unexpected: return {StepRead::State::Failed, UnexpectedAnswerText(text)};
        case TargetAnswer::Accepted: break;
      }
      // Both target commands taken: the mount holds the user's target.
      if (step_ == Step::TargetDec) targetAccepted_ = true;
      // The flag needs no separate record of the first command: ":Sd" is sent only after ":Sr" was
      // accepted, and sending ":Sr" cleared the flag.
      return {StepRead::State::Answered, QString()};
    }
    case Step::SlewStart: {
      const SlewAnswerRead answer = ReadSlewAnswer(reply, waitEnded);
      switch (answer.Status) {
        case SlewAnswerRead::State::Pending: return waiting;
        case SlewAnswerRead::State::Started: return {StepRead::State::Answered, QString()};
        case SlewAnswerRead::State::Refused: return {StepRead::State::Failed, SlewRefusedText(answer.Reason)};
        case SlewAnswerRead::State::Unexpected: return {StepRead::State::Failed, UnexpectedAnswerText(answer.Reason)};
      }
      return waiting;
    }
    case Step::Sync:
      // Mounts answer with a text of their own up to "#".
      if (reply.contains(QLatin1Char('#'))) return {StepRead::State::Answered, QString()};
      return waiting;
    default: return {StepRead::State::Waiting, QString()};
  }
}

bool TargetExchange::AwaitsHashAnswer() const { return step_ == Step::Precision || step_ == Step::Sync; }

void TargetExchange::ReadAnswer() {
  const StepRead read = ReadStep(ReplyWait::TimedOut(sentMs_, toolbox::ReplyDelay));
  switch (read.Status) {
    case StepRead::State::Waiting: return;
    case StepRead::State::NoAnswer:
      // An answer ending in "#" may still arrive late. The link is told to expect it, and the
      // LineClear test in Tick holds back the next exchange meanwhile.
      if (AwaitsHashAnswer()) link_.AbandonAnswer();
      Finish(false, kNoAnswerText);
      return;
    case StepRead::State::Failed: Finish(false, read.Text); return;
    case StepRead::State::Answered: break;
  }
  // Reached only with the expected answer; the default case ends the exchange after ":MS#" or
  // ":CM#".
  switch (step_) {
    case Step::Precision: Send(Step::TargetRa); break;
    case Step::TargetRa: Send(Step::TargetDec); break;
    case Step::TargetDec: Send(Step::SlewStart); break;
    default: Finish(true); break;
  }
}

bool TargetExchange::StopSlew() {
  // first_ tells a slew from a synchronise even while step_ is still WaitForPoll.
  if (!Busy() || first_ == Step::Sync) return false;
  // An answer that came since the last collector tick is read too.
  link_.MoveSerialInput();
  // In WaitForPoll nothing of this slew has been sent, so any reply there is not its own.
  if (step_ != Step::WaitForPoll) {
    // Reading keeps its effects although the slew stops: a "1" already come for ":Sd" still marks
    // the target as accepted.
    const StepRead read = ReadStep(false);
    if (read.Status == StepRead::State::Failed) {
      Finish(false, read.Text);
      return true;
    }
    if (read.Status == StepRead::State::Waiting && AwaitsHashAnswer()) link_.AbandonAnswer();
  }
  Finish(false, kSlewStoppedText);
  return true;
}

void TargetExchange::Finish(bool done, const QString& text) {
  step_ = Step::Idle;
  Timer->stop();
  // The exchange is idle and its callback moved out before the call, so the callback may start
  // another exchange without being refused or having its own callback overwritten.
  Finished finished = std::move(finished_);
  finished_ = nullptr;
  if (finished) finished({done, text, sent_, link_.TelescopeReply()});
}

}  // namespace telescope
