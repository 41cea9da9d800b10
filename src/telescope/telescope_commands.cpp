#include "telescope/telescope_commands.h"

#include "astro/angles.h"
#include "astro/chart_projection.h"
#include "catalog/active_object.h"
#include "catalog/record_helpers.h"
#include "chart/plotted_objects.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/program_pictures.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "mapwin/chart_centre.h"
#include "mapwin/map_tools.h"
#include "platform/prompt_listener.h"
#include "platform/prompts.h"
#include "telescope/position_poll.h"
#include "telescope/target_exchange.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbox_access.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <array>

namespace telescope {
namespace {

constexpr const char* kCommandsObjectName = "TelescopeCommands";
constexpr int kPadButtonCount = 11;
constexpr int kStopButton = 4;
constexpr int kGetObjectButton = 5;
constexpr int kSmallStopButton = 8;
constexpr int kRateCount = 4;
constexpr int kPortStatusLine = 3;
constexpr int kLinkStatusLine = 2;
constexpr int kHoursMode = 2;
// The widths of a record's position texts.
constexpr int kRaTextWidth = 7;
constexpr int kDecTextWidth = 6;

const QString kLostWhileMovingText =
    QStringLiteral("Connection lost while moving: stop the mount with its hand controller");

bool MoveButton(int element) {
  return element >= 0 && element < kPadButtonCount && element != kStopButton && element != kGetObjectButton &&
         element != kSmallStopButton;
}

// The controls of the pads, the target and the terminal, by name (controls
// not made by this toolbox are passed over): the connection enables them,
// and the setting-circles mode disables them. The connect button and the
// send box are not among them.
QStringList PadAndTerminalControls() {
  QStringList names = {QStringLiteral("Frame2"), QStringLiteral("Frame3"), QStringLiteral("Check6"),
                       QStringLiteral("List1")};
  const auto add = [&names](const char* array, int first, int last) {
    for (int i = first; i <= last; ++i) names << core::ControlName(QString::fromLatin1(array), i);
  };
  add("Command8", 0, kPadButtonCount - 1);
  add("Label13", 0, kRateCount - 1);
  add("Command9", 1, 4);
  add("Label9", 0, 8);
  add("Option8", 0, kRateCount - 1);
  add("Check5", 0, 2);
  add("Text7", 0, 2);
  add("Command10", 0, 1);
  return names;
}

// The controls that are usable only while the link is connected: those
// above, the setting-circles box, the send box and "Keep locked this frame".
QStringList ConnectedControls() {
  return PadAndTerminalControls() << QStringLiteral("Check13") << core::ControlName(QStringLiteral("Text7"), 3)
                                  << core::kKeepFrameCheck;
}

// The text cut or padded with blanks to a record field's width.
QString Fitted(const QString& text, int width) { return core::FitToWidth(text, width, core::kAlignLeft); }

// Splits a text at its first blank into the numbers before and after it.
void SplitAtBlank(const QString& text, float& first, float& second) {
  const qsizetype blank = text.indexOf(QLatin1Char(' '));
  first = core::ParseNumber(blank < 0 ? text : text.left(blank));
  second = blank < 0 ? 0.0f : core::ParseNumber(text.mid(blank));
}

}  // namespace

QString ConnectCaption(LinkState state) {
  return state == LinkState::Connected ? core::kPortOpenCaption : QStringLiteral("Connect");
}

QString LinkStatusText(LinkState state, int port) {
  const QString active = QStringLiteral("Active port is COM%1\r\n").arg(port);
  switch (state) {
    case LinkState::Closed: return QStringLiteral("Serial communication port is closed at the moment");
    case LinkState::Connected: return active + QStringLiteral("PORT SUCCESSFULLY OPENED");
    case LinkState::OpenFailed: return active + QStringLiteral("PORT INITIALIZATION FAILED");
    case LinkState::Disconnected:
      return QStringLiteral("Serial communication port closed\r\nBe careful when synchronising!");
    case LinkState::LostWhileMoving: return kLostWhileMovingText;
  }
  return QString();
}

std::optional<QString> SyncReplyText(QStringView collected) {
  const qsizetype end = collected.indexOf(QLatin1Char('#'));
  if (end < 0) return std::nullopt;
  QString text;
  for (const QChar c : collected.left(end)) {
    if (c.unicode() >= 0x20) text += c;
  }
  return text.trimmed();
}

QString SyncStatusText(const std::optional<QString>& reply) {
  if (!reply) return QStringLiteral("Synchronised: ") + kNoReplyText;
  return QStringLiteral("Synchronised: ") + (reply->isEmpty() ? QStringLiteral("(empty reply)") : *reply);
}

QString BlankNonNumeric(QString& text) {
  text = text.trimmed();
  QString blanked = text;
  for (QChar& c : blanked) {
    const bool numeric = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
                         c == QLatin1Char('-') || c == QLatin1Char('.');
    if (!numeric) c = QLatin1Char(' ');
  }
  return blanked;
}

TargetTexts TargetFromPosition(const QString& raText, const QString& decText) {
  TargetTexts target;
  QString raSource = raText;
  QString ra = BlankNonNumeric(raSource);
  if (!ra.contains(QLatin1Char(' '))) ra = core::FormatSexagesimal(core::ParseNumber(ra), 10);
  float hours = 0;
  float minutes = 0;
  SplitAtBlank(ra, hours, minutes);
  target.Ra = core::Format(hours, u"00") + QLatin1Char(' ') + core::Format(minutes, u"00.0");

  QString decSource = decText;
  QString dec = BlankNonNumeric(decSource);
  if (!dec.contains(QLatin1Char(' '))) dec = core::FormatSexagesimal(core::ParseNumber(dec), 11);
  // The sign leads; a text without one is north of the equator (its first
  // digit is not taken for a sign).
  QChar sign = QLatin1Char('+');
  if (dec.startsWith(QLatin1Char('+')) || dec.startsWith(QLatin1Char('-'))) {
    sign = dec.at(0);
    dec = dec.mid(1);
  }
  float degrees = 0;
  SplitAtBlank(dec, degrees, minutes);
  target.Dec = sign + core::Format(degrees, u"00") + QLatin1Char(' ') + core::Format(minutes, u"00");
  return target;
}

TelescopeCommands& TelescopeCommands::Of(toolbox::TelescopePage& box) {
  if (auto* commands =
          box.Window.findChild<TelescopeCommands*>(QLatin1String(kCommandsObjectName), Qt::FindDirectChildrenOnly)) {
    return *commands;
  }
  return *new TelescopeCommands(box);
}

TelescopeCommands::TelescopeCommands(toolbox::TelescopePage& box)
    : QObject(&box.Window), box_(box), link_(SerialPorts::Of(box)) {
  setObjectName(QLatin1String(kCommandsObjectName));
  qRegisterMetaType<telescope::LinkState>();
  for (int i = 0; i <= 4; ++i) {
    if (QPushButton* button = box.Command9[static_cast<std::size_t>(i)]) {
      connect(button, &QPushButton::clicked, this, [this, i] { TelescopeCommand(i); });
    }
  }
  for (int e = 0; e < static_cast<int>(box.Command8.size()); ++e) {
    QPushButton* button = box.Command8[static_cast<std::size_t>(e)];
    connect(button, &QPushButton::pressed, this, [this, e] { TelescopeButtonDown(e); });
    connect(button, &QPushButton::released, this, [this, e] { TelescopeButtonUp(e); });
    button->installEventFilter(this);
  }
  for (int k = 0; k < static_cast<int>(box.Option8.size()); ++k) {
    QRadioButton* option = box.Option8[static_cast<std::size_t>(k)];
    connect(option, &QRadioButton::clicked, this, [this, k] { SelectSlewRate(k); });
    connect(option, &QRadioButton::released, this, [this, k] { ShowRateLabels(k); });
  }
  for (QLabel* label : box.Label13) label->installEventFilter(this);
  connect(box.Check6, &QCheckBox::toggled, this, [this] { ToggleTelescopeTarget(); });
  connect(box.Check13, &QCheckBox::toggled, this, [this] { ToggleSettingCircles(); });
  box.Image3[1]->installEventFilter(this);
  box.Window.installEventFilter(this);
  connect(&link_, &SerialPorts::ActivePortLost, this, &TelescopeCommands::PortLost);
  connect(&link_, &SerialPorts::PortErrorRaised, this, [this] { StopHeldMotion(); });
  connect(qApp, &QCoreApplication::aboutToQuit, this, &TelescopeCommands::StopHeldMotion);
  platform::SetPromptListener([this] { StopHeldMotion(); });
  ShowState();
}

TelescopeCommands::~TelescopeCommands() { platform::SetPromptListener(nullptr); }

bool TelescopeCommands::PadActive() const {
  const QPushButton* stop = box_.Command8[kStopButton];
  return stop != nullptr && !stop->testAttribute(Qt::WA_ForceDisabled);
}

void TelescopeCommands::SetState(LinkState state) {
  state_ = state;
  statePort_ = core::ActivePort;
  commandStatus_.clear();
  ShowState();
  Q_EMIT StateChanged(state);
}

void TelescopeCommands::ShowState() {
  const QString caption = ConnectCaption(state_);
  box_.Command9[0]->setText(caption);
  core::ToolboxControls().StoreText(core::kConnectButton, caption);
  QString status = LinkStatusText(state_, statePort_);
  if (Connected() && !commandStatus_.isEmpty()) status += QStringLiteral("\r\n") + commandStatus_;
  box_.Label9[kLinkStatusLine]->setText(status);
  // The setting-circles mode needs a connected link.
  box_.Check13->setEnabled(Connected());
  // Until the first connect the controls stay as the toolbox made them: a
  // pad button pressed then says that the port should be activated first.
  if (state_ == LinkState::Closed) return;
  const bool on = Connected();
  for (const QString& name : ConnectedControls()) {
    if (auto* widget = box_.Window.findChild<QWidget*>(name)) widget->setEnabled(on);
  }
  if (!on) {
    // The small pad goes with the others.
    core::ToolboxControls().SetValue(core::kTelescopeFrame, 0);
    box_.Frame7->hide();
  }
  // "Get object" is usable whenever the pad is, the target point on or off.
  box_.Command8[kGetObjectButton]->setEnabled(on && !box_.Check13->isChecked());
}

void TelescopeCommands::SetSlewEnabled(bool enabled) { box_.Command9[kSlewButton]->setEnabled(enabled); }

void TelescopeCommands::TelescopeCommand(int index) {
  switch (index) {
    case 0:
      if (Connected()) {
        Disconnect(LinkState::Disconnected);
      } else {
        Connect();
      }
      break;
    case 1: Synchronise(); break;
    case 2: Slew(); break;
    case 3: CentreOnTelescope(); break;
    case 4: Update(); break;
    default: break;
  }
}

void TelescopeCommands::Connect() {
  SetSlewEnabled(false);
  TargetExchange::Of(box_).Reset();
  PositionPoll& poll = PositionPoll::Of(box_);
  poll.PollStep = 1;
  const bool opened = link_.OpenSerialPort(core::ActivePort) == -1;
  // The telescope card goes and the map's icon is the target's gear.
  mapwin::Tools().Overlays.Image1CrossHair = false;
  if (mapwin::MapToolHost* host = mapwin::CurrentMapToolHost()) {
    host->SetTelescopeCardVisible(false);
    host->OverlaysChanged();
  }
  if (opened) {
    box_.Image3[1]->show();
    if (box_.Timer1->interval() > 0) box_.Timer1->start();
    SetState(LinkState::Connected);
    // The target point shows at the chart centre; the pad is active now.
    if (box_.Check6->isChecked()) {
      ToggleTelescopeTarget();
    } else {
      box_.Check6->setChecked(true);
    }
  } else {
    box_.Check6->setChecked(false);
    box_.Image3[1]->hide();
    box_.Timer1->stop();
    SetState(LinkState::OpenFailed);
  }
}

void TelescopeCommands::Disconnect(LinkState after) {
  SetSlewEnabled(false);
  PositionPoll& poll = PositionPoll::Of(box_);
  poll.PollStep = 1;
  StopHeldMotion();
  TargetExchange::Of(box_).Reset();
  link_.ClosePort(core::ActivePort);
  box_.Timer1->stop();
  poll.Stop();
  box_.Check6->setChecked(false);
  box_.Image3[1]->hide();
  box_.Check13->setChecked(false);
  SetState(after);
}

void TelescopeCommands::PortLost(PortLoss cause) {
  if (!Connected()) return;
  const bool moving = held_ >= 0;
  if (cause == PortLoss::HangUp) {
    // No command reaches the mount any more: only the pad's state goes.
    if (moving) box_.Command8[static_cast<std::size_t>(held_)]->setDown(false);
    held_ = -1;
  }
  Disconnect(moving && cause == PortLoss::HangUp ? LinkState::LostWhileMoving : LinkState::Disconnected);
  if (state_ == LinkState::LostWhileMoving) box_.Label9[kPortStatusLine]->setText(kLostWhileMovingText);
}

void TelescopeCommands::ShowCommandStatus(const QString& text) {
  commandStatus_ = text;
  ShowState();
  // The port monitor's status line says it too.
  if (!text.isEmpty()) box_.Label9[kPortStatusLine]->setText(text);
}

void TelescopeCommands::ShowExchangeResult(const ExchangeResult& result) {
  ShowCommandStatus(result.Done ? QString() : result.Text);
}

void TelescopeCommands::Synchronise() {
  TargetExchange& exchange = TargetExchange::Of(box_);
  if (exchange.Busy()) return;
  // The mount synchronises on the target it holds: only one it accepted.
  if (!exchange.TargetAccepted()) {
    ShowCommandStatus(kNoTargetAcceptedText);
    return;
  }
  const platform::Answer answer = platform::prompts().Message(
      QStringLiteral("IMPORTANT: Synchronising assumes that you are completely sure\r\n"
                     "about the identity of what the telescope points. A wrong identification\r\n"
                     "could produce abnormal slews and severe damages to the telescope\r\n\r\n"
                     "So, are you sure you want to synchronise? (yes to proceed, no to cancel)"),
      QStringLiteral("Confirmation request"), platform::Buttons::YesNo);
  if (answer != platform::Answer::Yes) return;
  // The mount answers with what it synchronised on, a text up to "#"; the
  // answer (or that none came) is shown and the position read again, so
  // that the boxes show where the mount now says it points.
  exchange.Synchronise([this](const ExchangeResult& result) {
    if (!result.Sent) {
      ShowExchangeResult(result);
      return;
    }
    if (!Connected()) return;
    ShowCommandStatus(SyncStatusText(result.Done ? SyncReplyText(result.Reply) : std::nullopt));
    PositionPoll& poll = PositionPoll::Of(box_);
    poll.PollStep = 1;
    poll.Start();
  });
}

void TelescopeCommands::Slew(bool toIcon) {
  const QString raText = box_.Text5[3]->text();
  const QString decText = box_.Text5[4]->text();
  const TargetCheck check = BuildSlewCommands(raText, decText).Check;
  if (check != TargetCheck::Valid) {
    platform::prompts().Message(check == TargetCheck::RightAscensionInvalid ? QStringLiteral("Target R.A. not valid")
                                                                             : QStringLiteral("Target DEC. not valid"),
                                QStringLiteral("Slew not possible"), platform::Buttons::Ok);
    return;
  }
  // The map follows once the mount has started the slew, to the icon's
  // point as it is now; a refused target leaves map and mark as they are.
  mapwin::OverlayBox icon = mapwin::Tools().Overlays.Image1;
  if (!toIcon) icon.Visible = false;
  TargetExchange::Of(box_).Slew(raText, decText, [this, icon](const ExchangeResult& result) {
    ShowExchangeResult(result);
    if (result.Done) FollowSlew(icon);
  });
}

void TelescopeCommands::FollowSlew(const mapwin::OverlayBox& icon) {
  // The map follows: to the icon's point when it shows, else to the active
  // object's own place; either way the active object is "[Custom]".
  const core::ChartState& s = core::CurrentChartState;
  float ra = s.CentreRA;
  float dec = s.CentreDec;
  if (icon.Visible) {
    chart::ClickX = icon.Left + icon.Width / 2;
    chart::ClickY = icon.Top - icon.Height / 2;
    // MoveChartCentre brings the point onto the sky.
    astro::ChartToEquatorial(chart::ClickX, chart::ClickY, ra, dec, s);
  } else {
    catalog::ParseRecordRaDec(catalog::ActiveObject, ra, dec);
  }
  mapwin::MoveChartCentre(ra, dec);
  box_.Check6->setChecked(false);
  SetSlewEnabled(false);
  toolbox::ToolboxCommand(core::ToolboxCommandId::TimeNow);
}

void TelescopeCommands::CentreOnTelescope() {
  const QString raText = box_.Text5[0]->text();
  const QString decText = box_.Text5[1]->text();
  // Before the first reply there is no position to go to.
  if (raText.trimmed().isEmpty() || decText.trimmed().isEmpty()) return;
  catalog::ObjectRecord place;
  place.RaText = Fitted(raText, kRaTextWidth);
  place.DecText = Fitted(decText, kDecTextWidth);
  float ra = 0;
  float dec = 0;
  catalog::ParseRecordRaDec(place, ra, dec);
  mapwin::MoveChartCentre(ra, dec);
  toolbox::RedrawView();
}

void TelescopeCommands::Update() {
  toolbox::ToolboxCommand(core::ToolboxCommandId::TimeNow);
  PositionPoll::Of(box_).Start();
}

void TelescopeCommands::TelescopeButtonDown(int element) {
  if (!toolbox::TelescopePortOpenOrReport()) return;
  if (element == kGetObjectButton) {
    GetObject();
    return;
  }
  const QStringList commands = PadPressCommands(element);
  if (commands.isEmpty()) return;
  if (MoveButton(element)) {
    // A second move while one is held: the first one stops with the rest.
    if (held_ >= 0 && held_ != element) StopHeldMotion();
    held_ = element;
  } else {
    held_ = -1;
    // Stop ends a slew whose commands are still going out: nothing of it
    // follows the stop commands.
    TargetExchange::Of(box_).StopSlew();
  }
  for (const QString& command : commands) link_.SendCommand(command);
}

void TelescopeCommands::TelescopeButtonUp(int element) {
  if (element == held_) held_ = -1;
  const QString command = PadReleaseCommand(element);
  if (!command.isEmpty()) link_.SendCommand(command);
}

bool TelescopeCommands::GetObject() {
  if (!toolbox::TelescopePortOpenOrReport()) return false;
  // The active object replaces a target the icon gave: the icon goes.
  if (box_.Check6->isChecked()) box_.Check6->setChecked(false);
  const TargetTexts target = TargetFromPosition(catalog::ActiveObject.RaText, catalog::ActiveObject.DecText);
  box_.Text5[3]->setText(target.Ra);
  box_.Text5[4]->setText(target.Dec);
  SetSlewEnabled(true);
  return true;
}

void TelescopeCommands::SelectSlewRate(int rate) {
  if (rate < 0 || rate >= kRateCount) return;
  link_.SendCommand(lx200::kRate[static_cast<std::size_t>(rate)]);
}

void TelescopeCommands::ShowRateLabels(int rate) {
  for (int i = 0; i < static_cast<int>(box_.Label13.size()); ++i) {
    QLabel* label = box_.Label13[static_cast<std::size_t>(i)];
    QFont font = label->font();
    font.setBold(i == rate);
    label->setFont(font);
    label->setFrameStyle(i == rate ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  }
}

void TelescopeCommands::RateLabelClicked(int rate) {
  if (rate < 0 || rate >= kRateCount) return;
  ShowRateLabels(rate);
  // Selected without its click, so the rate goes out once.
  box_.Option8[static_cast<std::size_t>(rate)]->setChecked(true);
  SelectSlewRate(rate);
}

void TelescopeCommands::ToggleTelescopeTarget() {
  mapwin::OverlayBox& icon = mapwin::Tools().Overlays.Image1;
  const bool on = box_.Check6->isChecked();
  box_.Image3[1]->setPixmap(QPixmap::fromImage(
      core::LoadProgramPicture(on ? core::ProgramPicture::Engranaje4 : core::ProgramPicture::Engranaje3)));
  if (on) {
    const core::ChartState& s = core::CurrentChartState;
    constexpr float kCentreX = 180.0f;
    constexpr float kCentreY = 0.0f;
    float ra = s.CentreRA;
    float dec = s.CentreDec;
    astro::ChartToEquatorial(kCentreX, kCentreY, ra, dec, s);
    astro::NormalizeAngle(ra, kHoursMode);
    box_.Text5[3]->setText(core::FormatSexagesimal(ra, 10));
    box_.Text5[4]->setText(core::FormatSexagesimal(dec, 11));
    mapwin::ShowTargetIconAt(kCentreX, kCentreY);
    if (PadActive()) SetSlewEnabled(true);
  } else {
    icon.Visible = false;
    if (mapwin::MapToolHost* host = mapwin::CurrentMapToolHost()) host->OverlaysChanged();
    if (PadActive()) box_.Command8[kGetObjectButton]->setEnabled(true);
  }
}

void TelescopeCommands::ToggleSettingCircles() {
  const bool on = box_.Check13->isChecked();
  for (const QString& name : PadAndTerminalControls()) {
    if (auto* widget = box_.Window.findChild<QWidget*>(name)) widget->setEnabled(!on);
  }
  // The main tab's small pad goes when the mode starts; it is not brought
  // back when the mode ends.
  if (on && !box_.Frame7->isHidden()) {
    core::ToolboxControls().SetValue(core::kTelescopeFrame, 0);
    box_.Frame7->hide();
  }
  // Only right ascension and declination are read in the mode.
  for (int i : {2, 5, 6}) box_.Text5[static_cast<std::size_t>(i)]->setVisible(!on);
  for (int i = 6; i <= 8; ++i) box_.Label9[static_cast<std::size_t>(i)]->setVisible(!on);
  box_.Command8[kGetObjectButton]->setEnabled(!on && Connected());
  // The mode's poll: a clean cycle from the right ascension when it starts;
  // when it ends, the poll stops whole, a reply awaited included.
  PositionPoll& poll = PositionPoll::Of(box_);
  poll.Stop();
  poll.PollStep = 1;
  if (on) poll.Start();
  box_.Command9[kCentreButton]->setEnabled(true);
  mapwin::Tools().Overlays.Image1CrossHair = on;
  if (mapwin::MapToolHost* host = mapwin::CurrentMapToolHost()) {
    host->SetTelescopeCardVisible(on);
    host->OverlaysChanged();
  }
}

void TelescopeCommands::TargetPictureClicked() {
  if (!PadActive()) return;
  // The box's change runs ToggleTelescopeTarget.
  box_.Check6->setChecked(!box_.Check6->isChecked());
}

void TelescopeCommands::SlewToActiveObject() {
  if (!GetObject()) return;
  // The slew goes to the active object, so the map follows it, not a target
  // icon left on the chart.
  Slew(false);
}

void TelescopeCommands::SendStops() {
  if (!link_.PortOpen(core::ActivePort)) return;
  for (const QString& command : PadPressCommands(kStopButton)) link_.SendCommand(command);
}

void TelescopeCommands::StopHeldMotion() {
  if (held_ < 0) return;
  QPushButton* button = box_.Command8[static_cast<std::size_t>(held_)];
  held_ = -1;
  // The button's later release sends nothing more.
  button->setDown(false);
  SendStops();
}

bool TelescopeCommands::eventFilter(QObject* watched, QEvent* event) {
  if (held_ >= 0) {
    const QObject* heldButton = box_.Command8[static_cast<std::size_t>(held_)];
    const QEvent::Type type = event->type();
    if (watched == heldButton && (type == QEvent::FocusOut || type == QEvent::Hide)) {
      StopHeldMotion();
    } else if (watched == &box_.Window && (type == QEvent::WindowDeactivate || type == QEvent::Hide)) {
      StopHeldMotion();
    }
  }
  if (event->type() == QEvent::MouseButtonRelease && watched == box_.Image3[1]) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && box_.Image3[1]->rect().contains(mouse->position().toPoint())) {
      TargetPictureClicked();
    }
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int k = 0; k < static_cast<int>(box_.Label13.size()); ++k) {
      QLabel* label = box_.Label13[static_cast<std::size_t>(k)];
      if (watched != label) continue;
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (label->rect().contains(mouse->position().toPoint())) RateLabelClicked(k);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void RegisterTelescopeCommandHooks() {
  core::AppHooks& hooks = core::Hooks();
  hooks.Telescope.TelescopeCommand = [](core::TelescopeCommandId command) {
    if (toolbox::TelescopePage* box = toolbox::TelescopeTab()) {
      TelescopeCommands::Of(*box).TelescopeCommand(core::IndexOf(command));
    }
  };
  hooks.Telescope.SlewToActiveObject = [] {
    if (toolbox::TelescopePage* box = toolbox::TelescopeTab()) TelescopeCommands::Of(*box).SlewToActiveObject();
  };
  hooks.Telescope.TelescopeLinkOpen = [] {
    toolbox::TelescopePage* box = toolbox::TelescopeTab();
    if (box == nullptr) return false;
    const TelescopeCommands& commands = TelescopeCommands::Of(*box);
    return commands.Connected() && commands.PadActive();
  };
}

}  // namespace telescope
