#include "telescope/position_poll.h"

#include "astro/chart_projection.h"
#include "catalog/catalogue_files.h"
#include "catalog/record_helpers.h"
#include "core/chart_state.h"
#include "mapwin/map_tools.h"
#include "telescope/serial_ports.h"
#include "telescope/target_exchange.h"
#include "toolbox/toolbox_access.h"
#include "toolbox/toolbox_tables.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <array>

namespace telescope {
namespace {

constexpr const char* kPollObjectName = "PositionPoll";
constexpr int kQueryIntervalMs = 100;
constexpr int kReplyIntervalMs = 20;
constexpr int kStatusLine = 3;
// The boxes of steps 1..5: R.A., DEC., Az, Alt, LST.
constexpr std::array<int, kPositionQueries> kStepBoxes = {0, 1, 5, 6, 2};
// The steps of the setting-circles loop.
constexpr int kLastCirclesStep = 2;
// The card's texts are those of a record's position fields.
constexpr int kRaTextWidth = 7;
constexpr int kDecTextWidth = 6;

bool ValidStep(int step) { return step >= 1 && step <= kPositionQueries; }

}  // namespace

int PositionBoxOfStep(int step) { return ValidStep(step) ? kStepBoxes[static_cast<std::size_t>(step - 1)] : -1; }

QString TelescopeCardCaption(const QString& raText, const QString& decText) {
  return QStringLiteral("Telescope AR=[") + raText + QStringLiteral("]  DEC=[") + decText + QLatin1Char(']');
}

PositionPoll& PositionPoll::Of(toolbox::TelescopePage& box) {
  if (auto* poll = box.Window.findChild<PositionPoll*>(QLatin1String(kPollObjectName), Qt::FindDirectChildrenOnly)) {
    return *poll;
  }
  return *new PositionPoll(box);
}

PositionPoll::PositionPoll(toolbox::TelescopePage& box)
    : QObject(&box.Window), box_(box), link_(SerialPorts::Of(box)) {
  setObjectName(QLatin1String(kPollObjectName));
  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setInterval(kQueryIntervalMs);
  Timer3 = new QTimer(this);
  Timer3->setObjectName(QStringLiteral("Timer3"));
  Timer3->setInterval(kReplyIntervalMs);
  connect(Timer2, &QTimer::timeout, this, &PositionPoll::SendPositionQuery);
  connect(Timer3, &QTimer::timeout, this, &PositionPoll::ParsePositionReply);
  connect(&link_, &SerialPorts::ActivePortLost, this, &PositionPoll::Stop);
}

PositionPoll::~PositionPoll() = default;

bool PositionPoll::SettingCirclesMode() const { return box_.Check13 != nullptr && box_.Check13->isChecked(); }

void PositionPoll::Start() { Timer2->start(); }

void PositionPoll::Stop() {
  Timer2->stop();
  Timer3->stop();
  // The mount may still answer the query: its answer is not read for the
  // next one.
  if (wait_.IsWaiting()) link_.AbandonAnswer();
  wait_.Stop();
}

bool PositionPoll::IsRunning() const { return Timer2->isActive() || Timer3->isActive(); }

void PositionPoll::SendPositionQuery() {
  if (!link_.PortOpen(core::ActivePort)) return;
  // A target exchange waits for its answers: the query comes after it; and
  // after the late answer of a query abandoned before.
  if (TargetExchange::Of(box_).Busy() || !link_.LineClear()) return;
  Timer2->stop();
  if (!ValidStep(PollStep)) {
    // No query of that number: the poll has nothing to wait for.
    wait_.Stop();
    return;
  }
  const auto query = static_cast<PositionQuery>(PollStep);
  link_.SendAndRead(QueryCommand(query));
  ReplyLength = QueryReplyLength(query);
  wait_.Start(query, toolbox::ReplyDelay);
  Timer3->start();
}

void PositionPoll::ParsePositionReply() {
  const ReplyWait::Result result = wait_.Check(link_.TelescopeReply());
  if (result.Status == ReplyWait::State::Waiting) return;
  Timer3->stop();
  if (result.Status == ReplyWait::State::Idle) return;
  const bool answered = result.Status == ReplyWait::State::Answered;
  if (answered) {
    box_.Text5[static_cast<std::size_t>(PositionBoxOfStep(PollStep))]->setText(result.Shown);
    if (result.Form != CoordinatePrecision::Unknown) link_.SetMountPrecision(result.Form);
  } else {
    box_.Label9[kStatusLine]->setText(kNoReplyText);
    link_.AbandonAnswer();
  }
  ++PollStep;
  if (!SettingCirclesMode()) {
    if (PollStep > kPositionQueries) {
      PollStep = 1;  // the cycle is complete
    } else {
      Timer2->start();
    }
    return;
  }
  if (PollStep > kLastCirclesStep) PollStep = 1;
  Timer2->start();
  if (answered) MoveTelescopeMark();
}

void PositionPoll::MoveTelescopeMark() {
  const QString ra = box_.Text5[0]->text();
  const QString dec = box_.Text5[1]->text();
  // Only a position read from the telescope places the mark: both boxes
  // hold checked replies once each has been answered.
  if (ra.isEmpty() || dec.isEmpty()) return;
  mapwin::MapToolHost* host = mapwin::CurrentMapToolHost();
  if (host != nullptr) host->SetTelescopeCard(TelescopeCardCaption(ra, dec));
  catalog::ObjectRecord record;
  record.RaText = ra.left(kRaTextWidth).leftJustified(kRaTextWidth);
  record.DecText = dec.left(kDecTextWidth).leftJustified(kDecTextWidth);
  float raHours = 0;
  float decDegrees = 0;
  catalog::ParseRecordRaDec(record, raHours, decDegrees);
  mapwin::OverlayBox& mark = mapwin::Tools().Overlays.Image1;
  // A point the projection cannot place keeps the mark where it is.
  float x = mark.Left + mark.Width / 2;
  float y = mark.Top - mark.Height / 2;
  astro::EquatorialToMainChart(raHours, decDegrees, x, y);
  mark.Left = x - mark.Width / 2;
  mark.Top = y + mark.Height / 2;
  if (host != nullptr) host->OverlaysChanged();
}

}  // namespace telescope
