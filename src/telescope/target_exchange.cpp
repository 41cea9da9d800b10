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
  const bool known = link_.MountPrecision() != CoordinatePrecision::Unknown;
  return Begin(known ? Step::TargetRa : Step::Precision, std::move(finished));
}

bool TargetExchange::Synchronise(Finished finished) {
  if (Busy()) return false;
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
  Timer->start();
  Tick();
  return true;
}

void TargetExchange::Reset() {
  step_ = Step::Idle;
  Timer->stop();
  precisionWait_.Stop();
  finished_ = nullptr;
  targetAccepted_ = false;
}

void TargetExchange::Send(Step step) {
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
  link_.TelescopeReply().clear();
  link_.SendCommand(command_);
  sent_ = true;
  sentMs_ = platform::clock().MonotonicMs();
  if (step == Step::Precision) precisionWait_.Start(PositionQuery::RightAscension, toolbox::ReplyDelay);
}

void TargetExchange::Tick() {
  if (step_ == Step::Idle) {
    Timer->stop();
    return;
  }
  if (step_ == Step::WaitForPoll) {
    // The reply to a query already sent belongs to the poll.
    if (PositionPoll::Of(box_).AwaitingReply()) return;
    Send(first_);
    return;
  }
  ReadAnswer();
}

bool TargetExchange::ReadAnswer() {
  const QString& reply = link_.TelescopeReply();
  const bool waitEnded = ReplyWait::TimedOut(sentMs_, toolbox::ReplyDelay);
  switch (step_) {
    case Step::Precision: {
      const ReplyWait::Result result = precisionWait_.Check(reply);
      if (result.Status == ReplyWait::State::Waiting) return false;
      if (result.Status != ReplyWait::State::Answered) {
        Finish(false, kNoAnswerText);
        return true;
      }
      link_.SetMountPrecision(result.Form);
      Send(Step::TargetRa);
      return true;
    }
    case Step::TargetRa:
    case Step::TargetDec: {
      QString text;
      const TargetAnswer answer = ReadTargetAnswer(reply, &text);
      if (answer == TargetAnswer::Pending) {
        if (!waitEnded) return false;
        Finish(false, kNoAnswerText);
      } else if (answer == TargetAnswer::Refused) {
        Finish(false, TargetRefusedText(step_ == Step::TargetRa));
      } else if (answer == TargetAnswer::Unexpected) {
        Finish(false, UnexpectedAnswerText(text));
      } else if (step_ == Step::TargetRa) {
        Send(Step::TargetDec);
      } else {
        targetAccepted_ = true;
        Send(Step::SlewStart);
      }
      return true;
    }
    case Step::SlewStart: {
      const SlewAnswerRead answer = ReadSlewAnswer(reply, waitEnded);
      if (answer.Status == SlewAnswerRead::State::Pending) {
        if (!waitEnded) return false;
        Finish(false, kNoAnswerText);
      } else if (answer.Status == SlewAnswerRead::State::Started) {
        Finish(true);
      } else if (answer.Status == SlewAnswerRead::State::Refused) {
        Finish(false, SlewRefusedText(answer.Reason));
      } else {
        Finish(false, UnexpectedAnswerText(answer.Reason));
      }
      return true;
    }
    case Step::Sync:
      // Mounts answer with a text of their own up to "#".
      if (reply.contains(QLatin1Char('#'))) {
        Finish(true);
      } else if (waitEnded) {
        Finish(false, kNoAnswerText);
      } else {
        return false;
      }
      return true;
    default: return false;
  }
}

void TargetExchange::Finish(bool done, const QString& text) {
  step_ = Step::Idle;
  Timer->stop();
  precisionWait_.Stop();
  Finished finished = std::move(finished_);
  finished_ = nullptr;
  if (finished) finished({done, text, sent_, link_.TelescopeReply()});
}

}  // namespace telescope
