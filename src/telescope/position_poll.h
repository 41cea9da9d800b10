// The telescope's position poll: two timers of the toolbox take turns.
// Timer2 (100 ms) runs SendPositionQuery, which sends the position query of
// PollStep and hands over to Timer3; Timer3 (20 ms) runs ParsePositionReply,
// which waits for the query's reply and writes it into its box of the LX200
// tab, then hands back to Timer2 for the next query.
//
// A normal cycle asks right ascension, declination, azimuth, altitude and
// sidereal time once and stops with PollStep back at 1. While the setting-
// circles box Check13 is ticked, only steps 1 and 2 run, over and over, and
// each accepted reply moves the telescope mark (the map's Image1 overlay) to
// the position and rewrites the map's telescope card Label6; the chart itself
// is not redrawn for it.
//
// Replies are read by lx200_protocol.h's rules. A wait lasts the reply delay
// plus 1.5 s from the send; when it passes without a reply the step's box
// keeps its value, the port monitor's status line says "no reply" and the
// poll goes on as after a reply.
//
// A right-ascension reply also tells the link the mount's precision.
//
// While a target exchange runs (target_exchange.h), and while the late
// answer of a query abandoned before may still come (serial_ports.h), the
// query timer sends nothing and tries again at its next tick.
//
// The poll belongs to the toolbox: PositionPoll::Of(box) makes it on first
// use, with its timers, as a child of the box. Start a cycle with Start(),
// stop it (disconnect, leaving setting-circles mode) with Stop(): both
// timers stop and a reply awaited is no longer taken. When the link loses
// the active port, the poll stops.
#pragma once

#include "telescope/lx200_protocol.h"

#include <QObject>
#include <QString>

#include <cstdint>

class QTimer;

namespace toolbox {
struct TelescopePage;
}

namespace telescope {

class SerialPorts;

// The status line's text after a wait that ended without a reply.
inline const QString kNoReplyText = QStringLiteral("no reply");

// The Text5 box that shows the reply of poll step 1..5.
int PositionBoxOfStep(int step);

// The telescope card's caption for the position texts.
QString TelescopeCardCaption(const QString& raText, const QString& decText);

class PositionPoll : public QObject {
  Q_OBJECT

 public:
  static PositionPoll& Of(toolbox::TelescopePage& box);
  ~PositionPoll() override;

  // The query timer (100 ms) and the reply timer (20 ms).
  QTimer* Timer2 = nullptr;
  QTimer* Timer3 = nullptr;
  // The query to send next, 1..5 (connect sets it to 1), and the length of
  // the awaited reply's short form.
  int16_t PollStep = 1;
  int16_t ReplyLength = 0;

  // Tick of Timer2: sends the query of PollStep when the active port is open
  // (else Timer2 keeps running and tries again), then starts Timer3.
  void SendPositionQuery();
  // Tick of Timer3: waits for the reply; on a reply or the time-out ends the
  // step and goes on (see the file comment).
  void ParsePositionReply();

  // Starts the poll at PollStep (Timer2 on).
  void Start();
  // Stops both timers and forgets the reply awaited.
  void Stop();
  // Whether either timer runs.
  bool IsRunning() const;
  // Whether a query has been sent and its reply (or its time-out) has not
  // yet been taken.
  bool AwaitingReply() const { return wait_.IsWaiting(); }

 private:
  explicit PositionPoll(toolbox::TelescopePage& box);
  bool SettingCirclesMode() const;
  void MoveTelescopeMark();

  toolbox::TelescopePage& box_;
  SerialPorts& link_;
  ReplyWait wait_;
};

}  // namespace telescope
