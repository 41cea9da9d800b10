// The telescope's commands through their real controls, against the
// simulated mount: connect and disconnect, synchronise, slew with its target
// check, "Center" and "Update"; the hand pads, the rates and "Get object";
// the callers of the telescope's hooks (the toolbox's slew command, the
// toolbar's slew button, the map's menu item and card); and the stops that
// go out while a move button is held.
#include "map_link_fixture.h"

#include "astro/chart_projection.h"
#include "catalog/active_object.h"
#include "catalog/record_helpers.h"
#include "core/control_names.h"
#include "core/map_time.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_menus.h"
#include "mapwin/map_tools.h"
#include "platform/prompts.h"
#include "telescope/position_poll.h"
#include "telescope/target_exchange.h"
#include "telescope/telescope_commands.h"
#include "toolbox/search_buttons.h"
#include "toolbox/time_colour_commands.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbox_tables.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using telescope::LinkState;
using telescope::TelescopeCommands;

// The refusal tests match this text and kClosedTitle word for word through ExpectMessage, so a
// change of wording in the telescope commands has to be repeated here.
const QString kClosedText = QStringLiteral("The serial port should be activated first (LX200 tab)");
const QString kClosedTitle = QStringLiteral("Port is closed");
const QString kLostText = QStringLiteral("Connection lost while moving: stop the mount with its hand controller");
// The \r\n breaks are part of the match, because the tests hand this text unchanged to
// ExpectMessage before they click "Synchronise".
const QString kSyncText = QStringLiteral(
    "IMPORTANT: Synchronising assumes that you are completely sure\r\n"
    "about the identity of what the telescope points. A wrong identification\r\n"
    "could produce abnormal slews and severe damages to the telescope\r\n\r\n"
    "So, are you sure you want to synchronise? (yes to proceed, no to cancel)");

// The chart centre of the tests: 05h34m30s, +22 15.3'.
constexpr float kCentreRa = 5.575f;
// 15.3 / 60 = 0.255, which gives the 22.255 degrees; in the same way 0.575 h x 60 = 34.5 min. The
// connect test reads these values back as "5 34." and "+22 15." from the target boxes.
constexpr float kCentreDec = 22.255f;

// Joins the real toolbox commands to the simulated mount of the base fixture. Tests drive the
// controls and then compare what the mount received. Redraws of the map and the horizon view are
// counted instead of drawn.
class TelescopeCommandsTest : public telescopetest::MapLinkTest {
 protected:
  // The base fixture is set up first, so that the hooks assigned here are the ones that stand
  // during the test. The two redraw hooks capture this fixture and must not be called after it has
  // gone.
  void SetUp() override {
    MapLinkTest::SetUp();
    core::Hooks().ToolboxWindow.TimeColourFileCommand = [](core::ToolboxCommandId c) { toolbox::TimeColourFileCommand(c); };
    core::Hooks().ToolboxWindow.ToolbarCommand = [](core::ToolbarButton b) { toolbox::ToolbarCommand(b); };
    core::Hooks().Map.RedrawMainChart = [this](core::RedrawMode) { ++redraws_; };
    core::Hooks().SkyView.DrawHorizonView = [this] { ++horizonViews_; };
  }

  // The toolbox made with a mount behind COM1 (the active port) and the
  // chart centred on the test's centre; not connected.
  mountsim::MountSimulator& MountOnCom1() {
    mountsim::MountSimulator& mount = NewMount();
    mount.SetTickInterval(20);
    // The mount takes every slew: what it refuses is the exchange tests'.
    mount.Model().SetSlewAnswer(mountsim::SlewAnswer::Accept);
    // Slot 1 leads to the simulator and the other three to nothing, so a connect can succeed on
    // COM1 alone. The mapping comes before Create(), so that the toolbox is made with it in place.
    MapSlots({mount.SlavePath(), Absent(2), Absent(3), Absent(4)});
    Create();
    CentreChart();
    return mount;
  }

  // The chart state is filled before SetProjectionCentre, so that the projection is set up with
  // the test's centre and not with the one left by an earlier test. Call it again after a slew,
  // which moves the centre.
  static void CentreChart() {
    core::CurrentChartState.CentreRA = kCentreRa;
    core::CurrentChartState.CentreDec = kCentreDec;
    core::CurrentChartState.FieldOfView = 20;
    mapwin::SetProjectionCentre();
  }

  // Connects through the connect button.
  mountsim::MountSimulator& Connected() {
    mountsim::MountSimulator& mount = MountOnCom1();
    Click(0);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a reference cannot do. After a failure here the test therefore runs on with an unconnected
    // link.
    EXPECT_EQ(Commands().State(), LinkState::Connected);
    // Anything the mount received during the connect is dropped, so the command lists and counts
    // in the tests start at zero from here.
    mount.ClearRecord();
    return mount;
  }

  // Looked up through the toolbox's telescope tab on each call and not kept, because the held-move
  // test destroys the toolbox and makes a new one for each of its cases.
  TelescopeCommands& Commands() { return TelescopeCommands::Of(*toolbox::TelescopeTab()); }
  QPushButton* Button9(int i) { return toolbox::Controls(*toolbox_).Command9[static_cast<std::size_t>(i)]; }
  QPushButton* Pad(int e) { return toolbox::Controls(*toolbox_).Command8[static_cast<std::size_t>(e)]; }
  void Click(int i) { QTest::mouseClick(Button9(i), Qt::LeftButton); }
  QString Caption() { return Button9(0)->text(); }
  QString LinkStatus() const { return toolbox::Controls(*toolbox_).Label9[2]->text(); }
  // Box 0 is the target's right ascension and box 1 its declination, which are Text5[3] and
  // Text5[4]. Text5[0] and Text5[1] hold the position read from the mount, so the two pairs must
  // not be mixed up.
  QString Target(int box) const { return toolbox::Controls(*toolbox_).Text5[static_cast<std::size_t>(3 + box)]->text(); }
  void SetTarget(const QString& ra, const QString& dec) {
    toolbox::Controls(*toolbox_).Text5[3]->setText(ra);
    toolbox::Controls(*toolbox_).Text5[4]->setText(dec);
  }
  const mapwin::OverlayBox& Icon() const { return mapwin::Tools().Overlays.Image1; }

  // Waits until the mount has received `count` commands and a slew or
  // synchronise has read its answers; returns them.
  QList<QByteArray> Received(mountsim::MountSimulator& mount, int count) {
    // A timeout is not reported here: the wait's result is dropped, and the caller's comparison
    // fails with the list that did arrive. The condition is "at least count", so surplus commands
    // stay in the returned list and are seen too.
    static_cast<void>(QTest::qWaitFor([&] { return mount.Commands().size() >= count; }, linktest::kWait));
    static_cast<void>(QTest::qWaitFor([this] { return !Exchange().Busy(); }, linktest::kWait));
    // A little more time for commands beyond the expected count. Without it an exact comparison
    // could pass just before a surplus command arrives.
    QTest::qWait(30);
    return mount.Commands();
  }
  telescope::TargetExchange& Exchange() { return telescope::TargetExchange::Of(*toolbox::TelescopeTab()); }
  // What the mount received within a short wait (for "nothing was sent").
  static QList<QByteArray> ReceivedSoon(mountsim::MountSimulator& mount) {
    // That nothing arrives cannot be waited for as a condition, so the event loop runs for a fixed
    // 120 ms. Code that sends later than that would go unnoticed here.
    QTest::qWait(120);
    return mount.Commands();
  }

  // The controls of the connection's enabling, by name.
  std::vector<QWidget*> LinkControls() {
    std::vector<QWidget*> widgets = {toolbox::Controls(*toolbox_).Frame2, toolbox::Controls(*toolbox_).Frame3, toolbox::Controls(*toolbox_).Check13, toolbox::Controls(*toolbox_).Check6,
                                     toolbox::Controls(*toolbox_).List1, toolbox::Controls(*toolbox_).Text7[3]};
    for (int e = 0; e <= 10; ++e) widgets.push_back(Pad(e));
    // Starts at 1 because Button9(0) is the connect button, which has to stay usable while the
    // link is down.
    for (int i = 1; i <= 4; ++i) widgets.push_back(Button9(i));
    for (QRadioButton* option : toolbox::Controls(*toolbox_).Option8) widgets.push_back(option);
    for (QLabel* label : toolbox::Controls(*toolbox_).Label13) widgets.push_back(label);
    for (QCheckBox* box : toolbox::Controls(*toolbox_).Check5) widgets.push_back(box);
    return widgets;
  }

  // Counted from the start of the test and not reset in between, so a test compares it with the
  // total of redraws requested so far.
  int redraws_ = 0;
  int horizonViews_ = 0;
};

// --- connect and disconnect ---

TEST_F(TelescopeCommandsTest, ConnectOnCom2ShowsTheTargetIconAtTheChartCentre) {
  // The mount sits behind slot 2 here, so the test also shows that the active port follows the
  // slot that is present and that the status text names COM2, not a fixed COM1.
  mountsim::MountSimulator& mount = NewMount();
  MapSlots({Absent(1), mount.SlavePath(), Absent(3), Absent(4)});
  Create();
  ASSERT_EQ(core::ActivePort, 2);
  CentreChart();
  EXPECT_EQ(LinkStatus(), QStringLiteral("Serial communication port is closed at the moment"));
  EXPECT_EQ(Caption(), QStringLiteral("Connect"));
  // The spy has to exist before the click, since it records just the signals sent after its
  // creation. The count is asserted because at(0) below would be out of range on an empty list.
  QSignalSpy changes(&Commands(), &TelescopeCommands::StateChanged);
  Click(0);
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).value<LinkState>(), LinkState::Connected);
  EXPECT_EQ(LinkStatus(), QStringLiteral("Active port is COM2\r\nPORT SUCCESSFULLY OPENED"));
  EXPECT_EQ(Caption(), QStringLiteral("Disconnect"));
  EXPECT_EQ(core::ToolboxControls().Text(core::kConnectButton), QStringLiteral("Disconnect"));
  EXPECT_TRUE(Link().PortOpen(2));
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Timer1->isActive());
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Check6->isChecked());
  // The icon at the chart centre (180, 0), the centre's place in the boxes.
  EXPECT_TRUE(Icon().Visible);
  EXPECT_GT(Icon().Width, 0);
  // Left and Top are a corner of the icon, and chart y grows upwards, so half the height is
  // subtracted. An icon of 20 by 20 centred on (180, 0) has Left 170 and Top 10.
  EXPECT_NEAR(Icon().Left + Icon().Width / 2, 180, 1e-4);
  EXPECT_NEAR(Icon().Top - Icon().Height / 2, 0, 1e-4);
  // Styles 10 and 11 of the centre (the inverse projection is good to
  // about 0.1').
  ASSERT_TRUE(Target(0).startsWith(QStringLiteral("5 34.")));
  ASSERT_TRUE(Target(1).startsWith(QStringLiteral("+22 15.")));
  // mid(2) skips "5 " and mid(4) skips "+22 ", which leaves the minutes. The two assertions above
  // fix these prefixes, so the offsets are known to fit before the number is read.
  EXPECT_NEAR(Target(0).mid(2).toFloat(), 34.5f, 0.15f);
  EXPECT_NEAR(Target(1).mid(4).toFloat(), 15.3f, 0.15f);
  for (QWidget* widget : LinkControls()) {
    if (widget == Pad(5)) continue;
    // isEnabledTo ignores the state of the toolbox itself but counts the frames in between: a
    // button inside a disabled frame fails here even if the button was enabled.
    EXPECT_TRUE(widget->isEnabledTo(toolbox_.get())) << widget->objectName().toStdString();
  }
  EXPECT_TRUE(Pad(5)->isEnabled());       // "Get object", also while the target shows
  EXPECT_TRUE(Button9(2)->isEnabled());   // "Slew"
  EXPECT_TRUE(core::Hooks().Telescope.TelescopeLinkOpen());
  EXPECT_TRUE(mapwin::MapMenuItemEnabled(mapwin::MapMenu::Main, core::IndexOf(mapwin::MainMenuItem::SlewTelescope)));
}

TEST_F(TelescopeCommandsTest, APortThatCannotOpenLeavesTheLinkDisconnected) {
  MountOnCom1();
  // The slots are remapped after the toolbox was made, so COM1 is still the active port but no
  // longer leads to a device. The click then takes the failure path of the open, which ends in a
  // state of its own, OpenFailed.
  MapSlots({Absent(1), Absent(2), Absent(3), Absent(4)});
  Click(0);
  EXPECT_EQ(Commands().State(), LinkState::OpenFailed);
  EXPECT_EQ(Caption(), QStringLiteral("Connect"));
  EXPECT_EQ(LinkStatus(), QStringLiteral("Active port is COM1\r\nPORT INITIALIZATION FAILED"));
  EXPECT_FALSE(toolbox::Controls(*toolbox_).Check6->isChecked());
  EXPECT_FALSE(Icon().Visible);
  EXPECT_FALSE(toolbox::Controls(*toolbox_).Timer1->isActive());
  for (QWidget* widget : LinkControls()) EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
  EXPECT_FALSE(core::Hooks().Telescope.TelescopeLinkOpen());
  // A send is refused as before.
  prompts_.ExpectMessage(kClosedText, kClosedTitle, platform::Buttons::Ok);
  // Called directly because the failed open has disabled the pads, and a disabled button does not
  // react to a mouse click. The command itself still has to refuse.
  Commands().TelescopeButtonDown(0);
}

TEST_F(TelescopeCommandsTest, DisconnectClosesThePortStopsTheTimersAndDisablesThePads) {
  Connected();
  // The hand pad frame, Check13 and the position poll are all switched on first, because
  // disconnect has to undo each of them. Without this the checks below would hold even if
  // disconnect did nothing about them.
  core::ToolboxControls().SetValue(core::kTelescopeFrame, 1);
  ASSERT_TRUE(toolbox::Controls(*toolbox_).Frame7->isVisibleTo(toolbox_.get()));
  toolbox::Controls(*toolbox_).Check13->setChecked(true);
  telescope::PositionPoll::Of(*toolbox::TelescopeTab()).Start();
  Click(0);
  EXPECT_EQ(LinkStatus(), QStringLiteral("Serial communication port closed\r\nBe careful when synchronising!"));
  EXPECT_EQ(Caption(), QStringLiteral("Connect"));
  EXPECT_EQ(core::ToolboxControls().Text(core::kConnectButton), QStringLiteral("Connect"));
  // All four ports are checked and not just the active one, since no port may stay open after a
  // disconnect.
  for (int port = 1; port <= 4; ++port) EXPECT_FALSE(Link().PortOpen(port)) << port;
  EXPECT_FALSE(toolbox::Controls(*toolbox_).Timer1->isActive());
  EXPECT_FALSE(telescope::PositionPoll::Of(*toolbox::TelescopeTab()).IsRunning());
  EXPECT_FALSE(toolbox::Controls(*toolbox_).Check6->isChecked());
  EXPECT_FALSE(toolbox::Controls(*toolbox_).Check13->isChecked());
  EXPECT_FALSE(Icon().Visible);
  for (QWidget* widget : LinkControls()) EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
  // isHidden asks for the widget's own state. isVisible would be false in any case, because this
  // test does not show the toolbox.
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Frame7->isHidden());
  EXPECT_EQ(core::ToolboxControls().Value(core::kTelescopeFrame), 0);
  EXPECT_FALSE(core::Hooks().Telescope.TelescopeLinkOpen());
}

// The small pad's button toggles the pad only while connected.
TEST_F(TelescopeCommandsTest, TheSmallPadShowsOnlyWhileConnected) {
  MountOnCom1();
  // One command serves for both showing and hiding. Of its three calls the first is refused with
  // the message, the second shows the pad after the connect and the third hides it again.
  const auto showHide = [this] { toolbox::ToolButtonCommand(core::ToolButton::HandPad); };
  prompts_.ExpectMessage(kClosedText, kClosedTitle, platform::Buttons::Ok);
  showHide();
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Frame7->isHidden());
  Click(0);
  showHide();
  EXPECT_FALSE(toolbox::Controls(*toolbox_).Frame7->isHidden());
  showHide();
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Frame7->isHidden());
}

// --- synchronise, slew, centre, update ---

TEST_F(TelescopeCommandsTest, SynchroniseAsksFirst) {
  mountsim::MountSimulator& mount = Connected();
  // Before the mount has accepted a target there is nothing to synchronise
  // on: no question, nothing sent.
  Click(1);
  // "Synchronise" before an accepted target shows its reason in a label and opens no message box,
  // which is why no prompt is announced before the click.
  EXPECT_TRUE(ReceivedSoon(mount).isEmpty());
  EXPECT_EQ(toolbox::Controls(*toolbox_).Label9[3]->text(), telescope::kNoTargetAcceptedText);
  SetTarget(QStringLiteral("05 34.5"), QStringLiteral("+22 01"));
  Click(2);
  // The four commands are :GR#, :Sr, :Sd and :MS#. Received also waits until the exchange is no
  // longer busy, so the mount's acceptance of the target has been read before "Synchronise" is
  // clicked.
  EXPECT_EQ(Received(mount, 4).last(), ":MS#");
  mount.ClearRecord();
  prompts_.ExpectMessage(kSyncText, QStringLiteral("Confirmation request"), platform::Buttons::YesNo,
                         platform::Answer::No);
  Click(1);
  EXPECT_TRUE(ReceivedSoon(mount).isEmpty());
  prompts_.ExpectMessage(kSyncText, QStringLiteral("Confirmation request"), platform::Buttons::YesNo,
                         platform::Answer::Yes);
  Click(1);
  // Just the first command is compared, because the position is read again after a synchronise and
  // those queries may already follow. value(0) gives an empty array for an empty list, so a
  // missing command fails the test without a crash.
  EXPECT_EQ(Received(mount, 1).value(0), QByteArray(":CM#"));
}

TEST_F(TelescopeCommandsTest, SlewSendsTheTargetAndFollowsTheIcon) {
  mountsim::MountSimulator& mount = Connected();
  // The icon is moved off the centre at (180, 0), so that a map that follows it has to change its
  // centre. With the icon left at the centre the centre checks below would prove nothing.
  mapwin::ShowTargetIconAt(175, 3);
  // The expected place is worked out before the click: the slew recentres the chart, after which
  // the same point (175, 3) would stand for other coordinates.
  float ra = kCentreRa;
  float dec = kCentreDec;
  astro::ChartToEquatorial(175, 3, ra, dec, core::CurrentChartState);
  clock_.SetNow(QDateTime(QDate(2025, 11, 3), QTime(21, 15, 30)));
  // The boxes name another place than the icon, which keeps the two apart: the mount gets the
  // boxes' target while the map goes to the icon. "-00 30" also shows that the sign survives when
  // the degrees are zero.
  SetTarget(QStringLiteral("05 34.5"), QStringLiteral("-00 30"));
  Click(2);
  // The mount's precision is asked first.
  EXPECT_EQ(Received(mount, 4).size(), 4);
  // The literal is split after \xDF because a hex escape takes in every hex digit that follows, so
  // "\xDF30" would not be the degree byte and the text 30. Received() keeps the \r after each
  // command, which the lists from Commands() leave out.
  EXPECT_EQ(mount.Received(), QByteArray(":GR#\r:Sr05:34.5#\r:Sd-00\xDF" "30#\r:MS#\r"));
  EXPECT_NEAR(core::CurrentChartState.CentreRA, ra, 1e-5);
  EXPECT_NEAR(core::CurrentChartState.CentreDec, dec, 1e-5);
  const catalog::ObjectRecord& a = catalog::ActiveObject;
  EXPECT_EQ(a.Name1, QStringLiteral("[Custom]"));
  EXPECT_EQ(a.Name2.trimmed(), QString());
  // Plain decimals that read back as the icon's place.
  EXPECT_FALSE(a.RaText.contains(QLatin1Char('E'), Qt::CaseInsensitive));
  EXPECT_FALSE(a.DecText.contains(QLatin1Char('E'), Qt::CaseInsensitive));
  float readRa = 0;
  float readDec = 0;
  catalog::ParseRecordRaDec(a, readRa, readDec);
  EXPECT_NEAR(readRa, ra, 1e-4);
  // The looser limit allows for the text form of the declination, which keeps two decimals:
  // 22.01667 is written as 22.02, and such rounding can be off by up to 0.005.
  EXPECT_NEAR(readDec, dec, 0.005);
  EXPECT_EQ(toolbox::Controls(*toolbox_).Text2[1]->text(), QStringLiteral("[Custom]"));
  EXPECT_EQ(toolbox::Controls(*toolbox_).Text2[0]->text(), a.RaText);
  EXPECT_EQ(toolbox::Controls(*toolbox_).Text2[14]->text(), a.DecText);
  // A slew uses up its target: the button stays disabled until "Get object" or a newly shown
  // target icon enables it again.
  EXPECT_FALSE(Button9(2)->isEnabled());
  EXPECT_FALSE(toolbox::Controls(*toolbox_).Check6->isChecked());
  EXPECT_FALSE(Icon().Visible);
  EXPECT_EQ(core::MapTimeText, QStringLiteral("2025-11-03 21:15:30"));
}

TEST_F(TelescopeCommandsTest, SlewWithTheIconHiddenGoesToTheActiveObject) {
  mountsim::MountSimulator& mount = Connected();
  toolbox::Controls(*toolbox_).Check6->setChecked(false);
  catalog::ActiveObject.Name1 = QStringLiteral("M 1");
  catalog::ActiveObject.RaText = QStringLiteral("05 34.5");
  catalog::ActiveObject.DecText = QStringLiteral("+22 01");
  SetTarget(QStringLiteral("05 34.5"), QStringLiteral("+22 01"));
  // Enabled by the test itself, so that the click reaches the command whatever the hiding of the
  // icon did to the button.
  Button9(2)->setEnabled(true);
  Click(2);
  EXPECT_EQ(Received(mount, 4), QList<QByteArray>({":GR#", ":Sr05:34.5#", ":Sd+22\xDF" "01#", ":MS#"}));
  // "05 34.5" is 5 + 34.5 / 60 = 5.575 h and "+22 01" is 22 + 1 / 60 = 22.0167 degrees. The chart
  // gets the unrounded declination, while the record's text below holds the rounded one.
  EXPECT_NEAR(core::CurrentChartState.CentreRA, 5.575, 1e-5);
  EXPECT_NEAR(core::CurrentChartState.CentreDec, 22 + 1 / 60.0, 1e-5);
  // The custom point's place in the one form of every custom point.
  EXPECT_EQ(catalog::ActiveObject.Name1, QStringLiteral("[Custom]"));
  // The texts have fixed widths, filled with blanks on the right: seven characters for right
  // ascension ("5.575" and two blanks) and six for declination ("+22.02" fits exactly).
  EXPECT_EQ(catalog::ActiveObject.RaText, QStringLiteral("5.575  "));
  EXPECT_EQ(catalog::ActiveObject.DecText, QStringLiteral("+22.02"));
  EXPECT_EQ(toolbox::Controls(*toolbox_).Text2[0]->text(), QStringLiteral("5.575  "));
  EXPECT_EQ(toolbox::Controls(*toolbox_).Text2[14]->text(), QStringLiteral("+22.02"));
}

TEST_F(TelescopeCommandsTest, ATargetThatFailsItsCheckSendsNothing) {
  struct Case {
    const char* ra;
    const char* dec;
    const char* message;
  };
  // Each case spoils one value and leaves the other good, so the message must name the right one.
  // Decimal hours such as "5.575" are refused in the target box, although "Get object" accepts
  // them from a record; 25 h and 95 degrees are out of range.
  const Case cases[] = {
      {"5.575", "+22 01", "Target R.A. not valid"}, {"25 00.0", "+22 01", "Target R.A. not valid"},
      {"", "+22 01", "Target R.A. not valid"},      {"05 34.5", "+95 00", "Target DEC. not valid"},
      {"05 34.5", "", "Target DEC. not valid"},
  };
  mountsim::MountSimulator& mount = Connected();
  const float centreRa = core::CurrentChartState.CentreRA;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ra) + " / " + c.dec);
    SetTarget(QString::fromLatin1(c.ra), QString::fromLatin1(c.dec));
    prompts_.ExpectMessage(QString::fromLatin1(c.message), QStringLiteral("Slew not possible"),
                           platform::Buttons::Ok);
    Click(2);
    // Verified inside the loop, so that a missing message is charged to its own case and does not
    // spill over into the next.
    prompts_.VerifyDone();
    EXPECT_TRUE(Button9(2)->isEnabled());
    EXPECT_TRUE(toolbox::Controls(*toolbox_).Check6->isChecked());
    // Exact equality of floats is right here: the refused slew must leave the centre untouched,
    // not merely near its old value.
    EXPECT_EQ(core::CurrentChartState.CentreRA, centreRa);
  }
  // One check after the loop covers all five cases, because the record has not been cleared since
  // the connect.
  EXPECT_TRUE(ReceivedSoon(mount).isEmpty());
}

TEST_F(TelescopeCommandsTest, CenterGoesToTheLastPolledPositionAndSendsNothing) {
  mountsim::MountSimulator& mount = Connected();
  // Before any reply there is no position: nothing moves.
  Click(3);
  EXPECT_EQ(redraws_, 0);
  // The position is typed into the boxes by the test, since "Center" takes it from there. No poll
  // has to run, and so the mount's record can stay empty.
  toolbox::Controls(*toolbox_).Text5[0]->setText(QStringLiteral("10 30.0"));
  toolbox::Controls(*toolbox_).Text5[1]->setText(QStringLiteral("-15 30"));
  Click(3);
  EXPECT_NEAR(core::CurrentChartState.CentreRA, 10.5, 1e-5);
  // The minus sign covers the minutes as well: "-15 30" is -(15 + 30 / 60) = -15.5, not -15 + 0.5
  // = -14.5.
  EXPECT_NEAR(core::CurrentChartState.CentreDec, -15.5, 1e-5);
  EXPECT_EQ(catalog::ActiveObject.Name1, QStringLiteral("[Custom]"));
  EXPECT_EQ(toolbox::Controls(*toolbox_).Text2[0]->text(), QStringLiteral("10.5   "));
  EXPECT_EQ(toolbox::Controls(*toolbox_).Text2[14]->text(), QStringLiteral("-15.5 "));
  EXPECT_EQ(redraws_, 1);
  // The map's card does the same; in the all-sky view the view is redrawn.
  core::HorizonViewActive = -1;
  mapwin::TelescopeCardClicked();
  // HorizonViewActive is a global, so it is set back straight after the click; otherwise later
  // code and tests would run in the all-sky view.
  core::HorizonViewActive = 0;
  EXPECT_EQ(horizonViews_, 1);
  EXPECT_TRUE(ReceivedSoon(mount).isEmpty());
}

TEST_F(TelescopeCommandsTest, UpdateSetsTheTimeToNowAndRunsOneCycle) {
  mountsim::MountSimulator& mount = Connected();
  // The mount reports this place in its own form, and the boxes must show it as "05 34.5" and "+22
  // 01": 0.575 x 60 = 34.5 and 1 / 60 of a degree is one minute.
  mount.Model().SetPosition(5.575, 22 + 1 / 60.0);
  clock_.SetNow(QDateTime(QDate(2025, 11, 3), QTime(21, 15, 30)));
  Click(4);
  EXPECT_EQ(core::MapTimeText, QStringLiteral("2025-11-03 21:15:30"));
  telescope::PositionPoll& poll = telescope::PositionPoll::Of(*toolbox::TelescopeTab());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !poll.IsRunning(); }, linktest::kWait));
  // The list is compared whole once the poll has stopped by itself: "Update" runs one cycle of
  // five queries and must not begin a second.
  EXPECT_EQ(mount.Commands(), QList<QByteArray>({":GR#", ":GD#", ":GZ#", ":GA#", ":GS#"}));
  EXPECT_EQ(toolbox::Controls(*toolbox_).Text5[0]->text(), QStringLiteral("05 34.5"));
  EXPECT_EQ(toolbox::Controls(*toolbox_).Text5[1]->text(), QStringLiteral("+22 01"));
}

// --- the hand pads ---

TEST_F(TelescopeCommandsTest, MoveButtonsSendOnPressAndStopOnRelease) {
  struct Case {
    int element;
    QByteArray press;
    QByteArray release;
  };
  // There are two pads with the same four directions. Elements 0 to 3 run north, west, south,
  // east, but the other pad's are 10, 6, 7 and 9, because 4 and 8 are the stop buttons and 5 is
  // "Get object".
  const Case cases[] = {
      {0, ":Mn#", ":Qn#"}, {1, ":Mw#", ":Qw#"}, {2, ":Ms#", ":Qs#"}, {3, ":Me#", ":Qe#"},
      {10, ":Mn#", ":Qn#"}, {6, ":Mw#", ":Qw#"}, {7, ":Ms#", ":Qs#"}, {9, ":Me#", ":Qe#"},
  };
  mountsim::MountSimulator& mount = Connected();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    mount.ClearRecord();
    QTest::mousePress(Pad(c.element), Qt::LeftButton);
    EXPECT_EQ(Received(mount, 1), QList<QByteArray>{c.press});
    EXPECT_TRUE(QTest::qWaitFor([&] { return mount.IsMoving(); }, linktest::kWait));
    // The held element is remembered between press and release, and -1 means that none is held.
    // The safety tests below rely on this value being cleared.
    EXPECT_EQ(Commands().HeldButton(), c.element);
    QTest::qWait(60);
    EXPECT_EQ(mount.Commands().size(), 1);  // nothing while held
    QTest::mouseRelease(Pad(c.element), Qt::LeftButton);
    // The record was not cleared after the press, so the list shows both commands and also their
    // order.
    EXPECT_EQ(Received(mount, 2), QList<QByteArray>({c.press, c.release}));
    EXPECT_EQ(Commands().HeldButton(), -1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mount.IsMoving(); }, linktest::kWait));
  }
}

TEST_F(TelescopeCommandsTest, StopSendsFiveCommandsAndItsReleaseNothing) {
  mountsim::MountSimulator& mount = Connected();
  const QList<QByteArray> stops = {":Q#", ":Qn#", ":Qw#", ":Qs#", ":Qe#"};
  for (int element : {4, 8}) {
    SCOPED_TRACE(element);
    mount.ClearRecord();
    QTest::mouseClick(Pad(element), Qt::LeftButton);
    EXPECT_EQ(Received(mount, 5), stops);
    // The first check can end as soon as five commands are in. This one waits longer and compares
    // again, so anything that the button's release sent would show up as a sixth.
    EXPECT_EQ(ReceivedSoon(mount), stops);
  }
}

TEST_F(TelescopeCommandsTest, RatesShowOnBothControlsAndGoOut) {
  mountsim::MountSimulator& mount = Connected();
  QLabel* label2 = toolbox::Controls(*toolbox_).Label13[2];
  QTest::mouseClick(label2, Qt::LeftButton);
  // The second click selects a rate that is already set, and the command still goes out again: the
  // send is not skipped when nothing changes on the screen.
  QTest::mouseClick(label2, Qt::LeftButton);
  EXPECT_EQ(Received(mount, 2), QList<QByteArray>({":RC#", ":RC#"}));
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Option8[2]->isChecked());
  EXPECT_TRUE(label2->font().bold());
  EXPECT_EQ(label2->frameShape(), QFrame::Box);
  EXPECT_FALSE(toolbox::Controls(*toolbox_).Label13[0]->font().bold());
  // The reverse: an option's click sends, its release redraws the labels.
  mount.ClearRecord();
  // (on its indicator, at the left)
  QTest::mouseClick(toolbox::Controls(*toolbox_).Option8[1], Qt::LeftButton, {}, QPoint(6, toolbox::Controls(*toolbox_).Option8[1]->height() / 2));
  EXPECT_EQ(Received(mount, 1), QList<QByteArray>{":RM#"});
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Label13[1]->font().bold());
  EXPECT_FALSE(label2->font().bold());
  EXPECT_EQ(label2->frameShape(), QFrame::NoFrame);
  // The order is that of the rate numbers: index 0 sends :RS#, 1 :RM#, 2 :RC# and 3 :RG#. The
  // labels and the option buttons use the same indices.
  const char* rates[] = {":RS#", ":RM#", ":RC#", ":RG#"};
  for (int rate = 0; rate < 4; ++rate) {
    mount.ClearRecord();
    Commands().SelectSlewRate(rate);
    EXPECT_EQ(Received(mount, 1), QList<QByteArray>{rates[rate]});
  }
}

// The pads' and rates' sends leave the keyboard focus where the user put it.
TEST_F(TelescopeCommandsTest, PadAndRateSendsLeaveTheFocusAlone) {
  mountsim::MountSimulator& mount = Connected();
  toolbox_->show();
  toolbox::Controls(*toolbox_).Text6->setFocus();
  // Asserted, because without the focus on Text6 to begin with the comparison after the sends
  // would say nothing.
  ASSERT_EQ(toolbox_->focusWidget(), toolbox::Controls(*toolbox_).Text6);
  Commands().TelescopeButtonDown(2);
  Commands().TelescopeButtonUp(2);
  Commands().SelectSlewRate(3);
  Commands().RateLabelClicked(1);
  Commands().TelescopeButtonDown(4);
  EXPECT_EQ(toolbox_->focusWidget(), toolbox::Controls(*toolbox_).Text6);
  // One command each for the press, the release and the two rate changes, plus five for the stop
  // button (element 4), makes 9.
  EXPECT_EQ(Received(mount, 9).size(), 9);
}

TEST_F(TelescopeCommandsTest, GetObjectWritesTheTargetInTheBoxesForms) {
  struct Case {
    const char* ra;
    const char* dec;
    const char* targetRa;
    const char* targetDec;
  };
  // Decimals are turned into minutes: 23.9 h gives 0.9 x 60 = 54.0, and 22.0167 gives 0.0167 x 60
  // = 1.002, written as 01. "-0.5" becomes "-00 30", so the sign must be kept apart from the
  // degrees, which are zero.
  const Case cases[] = {
      {"05 34.5", "+22 01", "05 34.5", "+22 01"},  // catalogue positions
      {"0 07.3", "-05 03", "00 07.3", "-05 03"},
      {"5.575", "22.0167", "05 34.5", "+22 01"},   // custom decimal positions
      {"23.9", "-0.5", "23 54.0", "-00 30"},
      {"       ", "      ", "00 00.0", "+00 00"},   // no digits
      {"12 00.0", "45 30", "12 00.0", "+45 30"},   // no sign: north
  };
  Connected();
  toolbox::Controls(*toolbox_).Check6->setChecked(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ra);
    catalog::ActiveObject.RaText = QString::fromLatin1(c.ra);
    catalog::ActiveObject.DecText = QString::fromLatin1(c.dec);
    // Disabled before each case, so that the check at the end proves that this very click enabled
    // "Slew" again.
    Button9(2)->setEnabled(false);
    QTest::mouseClick(Pad(5), Qt::LeftButton);
    EXPECT_EQ(Target(0), QString::fromLatin1(c.targetRa));
    EXPECT_EQ(Target(1), QString::fromLatin1(c.targetDec));
    EXPECT_TRUE(Button9(2)->isEnabled());
  }
}

// Right after "Connect" the target point is on; the first click on "Get
// object" takes the active object as the target and hides the icon.
TEST_F(TelescopeCommandsTest, GetObjectWorksOnTheFirstClickAfterConnect) {
  Connected();
  ASSERT_TRUE(toolbox::Controls(*toolbox_).Check6->isChecked());
  catalog::ActiveObject.RaText = QStringLiteral("05 34.5");
  catalog::ActiveObject.DecText = QStringLiteral("+22 01");
  // Unlike the table test above, the icon is still on here, and the boxes hold the chart centre
  // that it wrote. The click has to replace those values and switch the icon off, not merely fill
  // empty boxes.
  QTest::mouseClick(Pad(5), Qt::LeftButton);
  EXPECT_EQ(Target(0), QStringLiteral("05 34.5"));
  EXPECT_EQ(Target(1), QStringLiteral("+22 01"));
  EXPECT_FALSE(toolbox::Controls(*toolbox_).Check6->isChecked());
  EXPECT_FALSE(mapwin::Tools().Overlays.Image1.Visible);
  EXPECT_TRUE(Button9(2)->isEnabled());
  EXPECT_TRUE(Pad(5)->isEnabled());
}

// After "Synchronise" the status line shows the mount's answer and the
// position boxes are read again without "Update".
TEST_F(TelescopeCommandsTest, SynchroniseShowsTheAnswerAndReadsThePositionAgain) {
  mountsim::MountSimulator& mount = Connected();
  // The mount holds a target it accepted.
  SetTarget(QStringLiteral("05 34.5"), QStringLiteral("+22 01"));
  Click(2);
  EXPECT_EQ(Received(mount, 4).last(), ":MS#");
  mount.ClearRecord();
  // The boxes are emptied so that text in them can only come from a reading made after the
  // synchronise, not from an earlier one.
  toolbox::Controls(*toolbox_).Text5[0]->clear();
  toolbox::Controls(*toolbox_).Text5[1]->clear();
  prompts_.ExpectMessage(kSyncText, QStringLiteral("Confirmation request"), platform::Buttons::YesNo,
                         platform::Answer::Yes);
  Click(1);
  prompts_.VerifyDone();
  // The declination is queried after the right ascension, so once its box is filled the other one
  // has been written too, and both can be checked without a second wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !toolbox::Controls(*toolbox_).Text5[1]->text().isEmpty(); }, linktest::kWait));
  EXPECT_EQ(Received(mount, 1).value(0), QByteArray(":CM#"));
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Label9[2]->text().contains(QStringLiteral("\r\nSynchronised: ")))
      << toolbox::Controls(*toolbox_).Label9[2]->text().toStdString();
  EXPECT_FALSE(toolbox::Controls(*toolbox_).Label9[2]->text().endsWith(telescope::kNoReplyText));
  EXPECT_FALSE(toolbox::Controls(*toolbox_).Text5[0]->text().isEmpty());
}

TEST(SyncReplies, TheAnswerIsTheTextBeforeTheFirstHash) {
  // The answer ends at the first '#', and what follows ("12:") is dropped. Blanks and control
  // characters around it are cut off, those inside are kept. A lone "#" is a complete but empty
  // answer, whereas text without a "#" is no answer yet and gives nullopt.
  const std::vector<std::pair<QString, std::optional<QString>>> cases = {
      {QStringLiteral(" M31 EX GAL MAG 3.5 SZ178.0'#"), QStringLiteral("M31 EX GAL MAG 3.5 SZ178.0'")},
      {QStringLiteral("Coordinates     matched.        #"), QStringLiteral("Coordinates     matched.")},
      {QString(QChar(0)) + QStringLiteral("\rOK#12:"), QStringLiteral("OK")},
      {QStringLiteral("#"), QString()},
      {QStringLiteral("M31 EX GAL"), std::nullopt},
  };
  for (const auto& [collected, answer] : cases) {
    EXPECT_EQ(telescope::SyncReplyText(collected), answer) << collected.toStdString();
  }
  // An absent and an empty answer must stay distinct up to the status line, which is why the
  // function takes an optional and not a plain string.
  EXPECT_EQ(telescope::SyncStatusText(std::nullopt), QStringLiteral("Synchronised: no reply"));
  EXPECT_EQ(telescope::SyncStatusText(QString()), QStringLiteral("Synchronised: (empty reply)"));
}

TEST_F(TelescopeCommandsTest, NotConnectedEveryPadButtonRefuses) {
  mountsim::MountSimulator& mount = MountOnCom1();
  // A target that differs from the active object's place. If a refused "Get object" or slew still
  // wrote the boxes, the comparison at the end would show it.
  SetTarget(QStringLiteral("01 00.0"), QStringLiteral("+01 00"));
  catalog::ActiveObject.RaText = QStringLiteral("05 34.5");
  // Each click is a press and a release, yet one message is expected for it: the release of a
  // refused button must not ask again.
  for (int element = 0; element <= 10; ++element) {
    SCOPED_TRACE(element);
    prompts_.ExpectMessage(kClosedText, kClosedTitle, platform::Buttons::Ok);
    QTest::mouseClick(Pad(element), Qt::LeftButton);
    prompts_.VerifyDone();
  }
  // The slew to the active object from the map's menu and from the toolbox.
  prompts_.ExpectMessage(kClosedText, kClosedTitle, platform::Buttons::Ok);
  core::Hooks().Telescope.SlewToActiveObject();
  prompts_.ExpectMessage(kClosedText, kClosedTitle, platform::Buttons::Ok);
  toolbox::ToolboxCommand(core::ToolboxCommandId::SlewTelescope);
  prompts_.VerifyDone();
  EXPECT_EQ(Target(0), QStringLiteral("01 00.0"));
  EXPECT_EQ(Target(1), QStringLiteral("+01 00"));
  EXPECT_EQ(Commands().HeldButton(), -1);
  EXPECT_TRUE(mount.Commands().isEmpty());
}

// --- the hooks' callers ---

TEST_F(TelescopeCommandsTest, TheToolboxAndTheMapSlewToTheActiveObject) {
  mountsim::MountSimulator& mount = Connected();
  // Leaves out :GR#, which goes out with the first slew after a connect and not with the two later
  // ones in this test. The first comparison therefore puts it in front, and the others expect
  // three commands.
  const QList<QByteArray> slew = {":Sr10:30.0#", ":Sd-15\xDF" "30#", ":MS#"};
  catalog::ActiveObject.RaText = QStringLiteral("10.5");
  catalog::ActiveObject.DecText = QStringLiteral("-15.5");
  toolbox::ToolboxCommand(core::ToolboxCommandId::SlewTelescope);
  EXPECT_EQ(Received(mount, 4), QList<QByteArray>{":GR#"} + slew);
  // The map follows the object, not the icon that showed at the centre.
  EXPECT_NEAR(core::CurrentChartState.CentreRA, 10.5, 1e-5);
  EXPECT_NEAR(core::CurrentChartState.CentreDec, -15.5, 1e-5);
  EXPECT_FALSE(Button9(2)->isEnabled());

  mount.ClearRecord();
  catalog::ActiveObject.RaText = QStringLiteral("05 34.5");
  catalog::ActiveObject.DecText = QStringLiteral("+22 01");
  mapwin::central_button_Click(core::IndexOf(mapwin::MainMenuItem::SlewTelescope));
  EXPECT_EQ(Received(mount, 3), QList<QByteArray>({":Sr05:34.5#", ":Sd+22\xDF" "01#", ":MS#"}));

  // The toolbar's slew button: the first press shows the target, the next
  // slews to it.
  mount.ClearRecord();
  // The slews before have moved the chart to their objects. With the centre set back, the icon
  // that the next press shows stands for 05h34.5m, +22 15.3', and that is sent with whole arc
  // minutes as +22 15.
  CentreChart();
  toolbox::ToolbarCommand(core::ToolbarButton::Telescope);
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Check6->isChecked());
  EXPECT_TRUE(ReceivedSoon(mount).isEmpty());
  toolbox::ToolbarCommand(core::ToolbarButton::Telescope);
  EXPECT_EQ(Received(mount, 3), QList<QByteArray>({":Sr05:34.5#", ":Sd+22\xDF" "15#", ":MS#"}));
}

// --- safety: the stops while a move button is held ---

TEST_F(TelescopeCommandsTest, AHeldMoveStopsWhenThePadLosesTheUser) {
  struct Case {
    const char* what;
    // Stands for one way in which the user can lose control of a pressed button. It runs while the
    // button is down and the mount is moving, and connectedAfter tells whether the link should
    // outlive it.
    std::function<void()> trigger;
    bool connectedAfter;
  };
  const Case cases[] = {
      {"focus loss",
       [this] {
         QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
         QCoreApplication::sendEvent(Pad(0), &out);
       },
       true},
      {"deactivation",
       [this] {
         QEvent deactivate(QEvent::WindowDeactivate);
         QCoreApplication::sendEvent(toolbox_.get(), &deactivate);
       },
       true},
      {"a message box",
       [this] {
         prompts_.ExpectMessage(QStringLiteral("Text"), QStringLiteral("Title"), platform::Buttons::Ok);
         platform::prompts().Message(QStringLiteral("Text"), QStringLiteral("Title"), platform::Buttons::Ok);
       },
       true},
      {"a port error",
       [this] {
         prompts_.ExpectMessage(QStringLiteral("COM 1\rUnknown error or event"),
                                  QStringLiteral("Click Cancel to quit, OK to ignore."), platform::Buttons::OkCancel,
                                  platform::Answer::Ok);
         Link().CollectSerialInput(1, platform::kCommUnknownError);
       },
       true},
      {"disconnect", [this] { Commands().TelescopeCommand(0); }, false},
      {"reset", [this] { Page().ResetPorts(); }, false},
      {"quit",
       [this] {
         // -1 marks the program as quitting while the window closes, and the flag is set back at
         // once because it is global. The link still counts as connected afterwards; what matters
         // in this case is that the motion has been stopped.
         core::Exiting = -1;
         toolbox_->close();
         core::Exiting = 0;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case gets a new toolbox and a new mount. The toolbox goes first, since its link may
    // still hold the port that belongs to the mount.
    toolbox_.reset();
    mounts_.clear();
    mountsim::MountSimulator& mount = Connected();
    toolbox_->show();
    QTest::mousePress(Pad(0), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mount.IsMoving(); }, linktest::kWait));
    c.trigger();
    prompts_.VerifyDone();
    // The mouse button has not been released at this point, so the stop can only have come from
    // the trigger.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mount.IsMoving(); }, linktest::kWait));
    EXPECT_EQ(Commands().HeldButton(), -1);
    // Looks for the general stop and not for an exact list, because the triggers take different
    // paths and may send other commands around it.
    EXPECT_TRUE(mount.Commands().contains(":Q#"));
    EXPECT_EQ(Commands().Connected(), c.connectedAfter);
    // The later release sends nothing more.
    mount.ClearRecord();
    QTest::mouseRelease(Pad(0), Qt::LeftButton);
    EXPECT_TRUE(ReceivedSoon(mount).isEmpty());
    if (!c.connectedAfter) {
      for (int port = 1; port <= 4; ++port) EXPECT_FALSE(Link().PortOpen(port)) << port;
      EXPECT_EQ(Caption(), QStringLiteral("Connect"));
    }
  }
}

TEST_F(TelescopeCommandsTest, AHangUpWhileMovingClearsThePadAndSaysSo) {
  mountsim::MountSimulator& mount = Connected();
  QTest::mousePress(Pad(0), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return mount.IsMoving(); }, linktest::kWait));
  // The test does not call disconnect: the link has to notice the loss by itself. No stop can
  // reach the mount any more, so the state and the text tell the user to stop it by hand.
  mount.Unplug();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Commands().Connected(); }, linktest::kWait));
  EXPECT_EQ(Commands().State(), LinkState::LostWhileMoving);
  EXPECT_EQ(Commands().HeldButton(), -1);
  // The mouse is still pressed here, so the button must have been raised by the code; otherwise it
  // would look held although no move is recorded.
  EXPECT_FALSE(Pad(0)->isDown());
  EXPECT_EQ(LinkStatus(), kLostText);
  EXPECT_EQ(Status(), kLostText);
  EXPECT_EQ(Caption(), QStringLiteral("Connect"));
  EXPECT_FALSE(Link().PortOpen(1));
  EXPECT_FALSE(toolbox::Controls(*toolbox_).Timer1->isActive());
  for (QWidget* widget : LinkControls()) EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
}

// A port that closes under the link, or is about to be replaced, runs the
// disconnect path first and leaves no port open.
TEST_F(TelescopeCommandsTest, ResetAndAnotherPortDisconnectFirst) {
  mountsim::MountSimulator& first = NewMount();
  // Both slots lead to a working mount, so a port that stays closed below was left closed on
  // purpose and did not merely fail to open.
  mountsim::MountSimulator& second = NewMount();
  MapSlots({first.SlavePath(), second.SlavePath(), Absent(3), Absent(4)});
  Create();
  CentreChart();
  ASSERT_EQ(core::ActivePort, 1);
  Click(0);
  ASSERT_TRUE(Commands().Connected());
  Page().ResetPorts();
  EXPECT_FALSE(Commands().Connected());
  EXPECT_EQ(Caption(), QStringLiteral("Connect"));
  for (int port = 1; port <= 4; ++port) EXPECT_FALSE(Link().PortOpen(port)) << port;

  Click(0);
  ASSERT_TRUE(Commands().Connected());
  // The index is the port number here, as ActivePort 2 below shows.
  toolbox::Controls(*toolbox_).PuertoCom[2]->setChecked(true);
  Page().ApplyPortSettings();
  EXPECT_EQ(core::ActivePort, 2);
  // Applying another port changes the active port but does not connect to it: the old link is
  // taken down, and the user has to press "Connect" again.
  EXPECT_FALSE(Commands().Connected());
  EXPECT_EQ(LinkStatus(), QStringLiteral("Serial communication port closed\r\nBe careful when synchronising!"));
  for (int port = 1; port <= 4; ++port) EXPECT_FALSE(Link().PortOpen(port)) << port;
}

}  // namespace
