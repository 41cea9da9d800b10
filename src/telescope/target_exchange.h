// The commands that send the mount a target, and what follows it, as one
// exchange in which each command waits for the mount's answer before the
// next goes out:
//   slew         [":GR#"] ":Sr.." ":Sd.." ":MS#"
//   synchronise  ":CM#"
// The target goes in the form of the mount's precision; when the link does
// not know it yet, ":GR#" asks for it first. ":Sr" and ":Sd" must each be
// answered "1" before anything more is sent, and ":MS#" "0". An exchange
// ends at the first refusal, at an unexpected answer, or when an answer
// does not come within the reply wait of the position queries (the reply
// delay and 1.5 s from the send); the result then says why, in the texts
// below, and nothing further is sent.
//
// The pad's stop button ends a running slew at once (StopSlew): nothing
// more of it is sent; an answer already come is read, so that a refusal is
// still shown, and otherwise the result says "Slew stopped".
//
// A synchronise sends ":CM#" only while the mount holds a target it
// accepted: the last target exchange got "1" for both of its commands, and
// the link has not been reset since (connect, disconnect, a lost port).
//
// The position poll and an exchange take turns on the link: an exchange
// waits until a query's reply has come (or its wait has passed) before its
// first send, and the poll sends no query while an exchange runs, so that
// each answer is read by the one that asked for it. One exchange runs at a
// time; a second is refused while one runs.
//
// The exchanges belong to the toolbox: TargetExchange::Of(box) makes them
// on first use as a child of the box.
#pragma once

#include "telescope/lx200_protocol.h"

#include <QObject>
#include <QString>

#include <functional>

class QTimer;

namespace toolbox {
struct TelescopePage;
}

namespace telescope {

class SerialPorts;

// The texts of an exchange that failed.
inline const QString kNoAnswerText = QStringLiteral("No answer from the telescope");
inline const QString kSlewStoppedText = QStringLiteral("Slew stopped");
inline const QString kNoTargetAcceptedText =
    QStringLiteral("No target accepted by the telescope: slew to the object before synchronising");
QString TargetRefusedText(bool rightAscension);  // "Target R.A. refused by the telescope"
QString SlewRefusedText(const QString& reason);  // "Slew refused by the telescope: " and the reason
QString UnexpectedAnswerText(const QString& answer);

struct ExchangeResult {
  bool Done = false;  // every answer was the expected one
  QString Text;       // why not, when not
  bool Sent = false;  // a command went out
  QString Reply;      // what the mount sent to the last command
};

class TargetExchange : public QObject {
  Q_OBJECT

 public:
  using Finished = std::function<void(const ExchangeResult&)>;

  static TargetExchange& Of(toolbox::TelescopePage& box);
  ~TargetExchange() override;

  // The answer timer (20 ms), on while an exchange runs.
  QTimer* Timer = nullptr;

  bool Busy() const { return step_ != Step::Idle; }
  bool TargetAccepted() const { return targetAccepted_; }

  // Starts a slew to the target texts (checked by the caller with
  // BuildSlewCommands) and calls `finished` at its end. False, and nothing
  // sent, while another exchange runs.
  bool Slew(const QString& raText, const QString& decText, Finished finished);
  // Starts a synchronise (see the file comment); false while another
  // exchange runs.
  bool Synchronise(Finished finished);
  // Ends a running slew for the stop button (see the file comment) and
  // calls its `finished`; false when no slew runs (a synchronise, whose one
  // command has gone out, goes on).
  bool StopSlew();
  // Ends a running exchange without its call, and forgets the accepted
  // target (connect, disconnect, a lost port).
  void Reset();

 private:
  enum class Step { Idle, WaitForPoll, Precision, TargetRa, TargetDec, SlewStart, Sync };

  explicit TargetExchange(toolbox::TelescopePage& box);
  bool Begin(Step first, Finished finished);
  // Sends the command of `step` and waits for its answer.
  void Send(Step step);
  void Tick();
  // What the answer collected so far says about the running step; once
  // `waitEnded`, an answer still missing is NoAnswer.
  struct StepRead {
    enum class State { Waiting, Answered, NoAnswer, Failed };
    State Status = State::Waiting;
    QString Text;  // why, when Failed
  };
  StepRead ReadStep(bool waitEnded);
  // Whether the running step's answer ends with "#" (a query, ":CM#").
  bool AwaitsHashAnswer() const;
  // Reads the answer of the running step and goes on or finishes.
  void ReadAnswer();
  void Finish(bool done, const QString& text = QString());

  toolbox::TelescopePage& box_;
  SerialPorts& link_;
  Step step_ = Step::Idle;
  Step first_ = Step::Idle;
  QString raText_;
  QString decText_;
  QString command_;  // the command of the running step
  qint64 sentMs_ = 0;
  bool sent_ = false;
  bool targetAccepted_ = false;
  Finished finished_;
};

}  // namespace telescope
