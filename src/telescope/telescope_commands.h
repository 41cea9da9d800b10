// The telescope's commands on the LX200 tab and the hand pads: connect and
// disconnect, synchronise, slew to the target, centre the map on the
// telescope and update its position (TelescopeCommand 0..4, the buttons
// Command9(0..4)); the pads' buttons Command8(0..10) with "Get object"; the
// motion rates (Option8 and the main tab's labels Label13); and the target
// point's icon on the map (Check6) and the setting-circles mode (Check13).
//
// The connection state is a LinkState with a change signal. The caption of
// the connect button ("Connect", "Disconnect", also kept in the control
// store where the toolbox and the map read it), the status line Label9(2)
// and, once the link has been connected or has failed to connect, which
// controls are enabled all follow from it. A port that fails to open leaves
// the link disconnected.
//
// Slew and synchronise read the mount's answers (target_exchange.h): a
// refused or unanswered command shows why on a line of its own under the
// link's status and on the port monitor's status line, and the map and the
// target icon stay as they were; the map follows a slew only once the mount
// has started it. Synchronise sends ":CM#" only while the mount holds a
// target it accepted. The pads' stop buttons end a slew whose commands are
// still going out, and the status then says "Slew stopped" (or the refusal
// the mount had already answered).
//
// A mount moves for as long as a pad's move button is held. While one is
// held, the stop commands go out and the pad's held state is cleared when
// the button loses the focus or is hidden, the toolbox window is
// deactivated or hidden (the program quits), a box or dialog is asked for,
// a port reports an error, or the link disconnects. When the port hangs up
// no command can reach the mount: the held state is cleared, the link
// disconnects and its status says to stop the mount by hand.
//
// The commands belong to the toolbox: TelescopeCommands::Of(box) makes them
// on first use as a child of the box and wires them to its controls.
#pragma once

#include "mapwin/map_tools.h"
#include "telescope/serial_ports.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringView>

#include <optional>

namespace toolbox {
struct TelescopePage;
}

namespace telescope {

struct ExchangeResult;

// The buttons Command9(index) "Slew" and "Center".
inline constexpr int kSlewButton = 2;
inline constexpr int kCentreButton = 3;

enum class LinkState {
  Closed,           // never connected since the toolbox loaded
  Connected,        // the active port is open
  OpenFailed,       // the last connect could not open the port
  Disconnected,     // the user (or a port that closed) disconnected
  LostWhileMoving,  // the port hung up while a pad button was held
};

// The caption of the connect button in a state: "Disconnect" while
// connected, else "Connect".
QString ConnectCaption(LinkState state);
// The status line Label9(2) in a state, on port 1..4.
QString LinkStatusText(LinkState state, int port);

// The mount's answer to a synchronisation in the text received since it was
// sent: the text before the first "#", control characters left out and
// blanks trimmed; nothing until a "#" came.
std::optional<QString> SyncReplyText(QStringView collected);
// The status line's second line after a synchronisation: "Synchronised: "
// and the answer, or "no reply".
QString SyncStatusText(const std::optional<QString>& reply);

// The text trimmed in place, and a copy of it in which every character
// other than "0" to "9", "+", "-" and "." is a blank.
QString BlankNonNumeric(QString& text);

// The target boxes' texts for a position held as a record's texts ("Get
// object"): the right ascension as two-digit hours, a blank and minutes
// "00.0"; the declination as its sign, two-digit degrees, a blank and whole
// minutes "00". A text without a blank is a decimal number (hours or
// degrees) and is turned into that form first.
struct TargetTexts {
  QString Ra;
  QString Dec;
};
TargetTexts TargetFromPosition(const QString& raText, const QString& decText);

class TelescopeCommands : public QObject {
  Q_OBJECT

 public:
  static TelescopeCommands& Of(toolbox::TelescopePage& box);
  ~TelescopeCommands() override;

  LinkState State() const { return state_; }
  bool Connected() const { return state_ == LinkState::Connected; }
  // The pad is active: its stop button Command8(4) is enabled.
  bool PadActive() const;
  // The move button held down (-1 when none).
  int HeldButton() const { return held_; }

  // The buttons Command9(index): 0 connect or disconnect, 1 synchronise,
  // 2 slew, 3 centre, 4 update; any other index does nothing.
  void TelescopeCommand(int index);
  // The press of Command8(element) (also "Get object", 5, from code).
  void TelescopeButtonDown(int element);
  // The release of Command8(element).
  void TelescopeButtonUp(int element);
  // Sends the rate command of rate 0..3 (the click of Option8(rate)).
  void SelectSlewRate(int rate);
  // The click of Label13(rate): the rate shown on both and sent.
  void RateLabelClicked(int rate);
  // The rate labels drawn for rate 0..3: that label bold in a border.
  void ShowRateLabels(int rate);
  // The handling of the target point box Check6.
  void ToggleTelescopeTarget();
  // The handling of the setting-circles box Check13: the pads, the target
  // and the terminal's controls disabled while it is ticked, the position
  // read over and over, the map's telescope card shown and the telescope
  // mark drawn as a cross-hair.
  void ToggleSettingCircles();
  // The click of the picture Image3(1): while the pad is active, the target
  // point is switched.
  void TargetPictureClicked();
  // The active object becomes the target and the telescope slews there.
  void SlewToActiveObject();
  // While a move button is held: the stop commands when the port is open,
  // and the held state cleared.
  void StopHeldMotion();

 Q_SIGNALS:
  void StateChanged(telescope::LinkState state);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TelescopeCommands(toolbox::TelescopePage& box);
  void Connect();
  // The disconnect path; `after` is the state it leaves.
  void Disconnect(LinkState after);
  void SetState(LinkState state);
  void ShowState();
  void Synchronise();
  // Sends the target boxes' target (target_exchange.h); once the mount has
  // started the slew, the map follows to the target icon's point when
  // `toIcon` and the icon shows, else to the active object.
  void Slew(bool toIcon = true);
  void FollowSlew(const mapwin::OverlayBox& icon);
  // The outcome of the last target command, shown under the link's status
  // and on the port monitor's status line; empty clears it.
  void ShowCommandStatus(const QString& text);
  void ShowExchangeResult(const ExchangeResult& result);
  void CentreOnTelescope();
  void Update();
  // "Get object": the target boxes from the active object; false when the
  // link is not connected (the user was told).
  bool GetObject();
  void PortLost(PortLoss cause);
  void SendStops();
  void SetSlewEnabled(bool enabled);

  toolbox::TelescopePage& box_;
  SerialPorts& link_;
  LinkState state_ = LinkState::Closed;
  int statePort_ = 0;
  int held_ = -1;
  QString commandStatus_;
};

// Registers the hooks of the telescope's commands (TelescopeCommand,
// SlewToActiveObject, TelescopeLinkOpen).
void RegisterTelescopeCommandHooks();

}  // namespace telescope

Q_DECLARE_METATYPE(telescope::LinkState)
