// The setting-circles mode and the target point through their real controls,
// against the simulated mount: the state table of the two boxes (the map's
// icon and card, the poll, the enabled controls), the target fields written
// from the chart centre and from a drag of the icon, the click of the gear
// picture Image3(1), and "Center" in the mode.
#include "map_link_fixture.h"

#include "astro/chart_projection.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/program_pictures.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_menus.h"
#include "mapwin/map_tools.h"
#include "telescope/position_poll.h"
#include "telescope/telescope_commands.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using telescope::TelescopeCommands;

constexpr float kCirclesCentreRa = 5.575f;
constexpr float kCirclesCentreDec = 22.255f;

class SettingCirclesTest : public telescopetest::MapLinkTest {
 protected:
  // Connected through the connect button to a mount on COM1, with the chart
  // centred on the test's centre (the target point is then on).
  mountsim::MountSimulator& Connected() {
    mountsim::MountSimulator& mount = NewMount();
    mount.SetTickInterval(20);
    MapSlots({mount.SlavePath(), Absent(2), Absent(3), Absent(4)});
    Create();
    // The chart is centred before the click, because connecting turns the target point on.
    // SetProjectionCentre comes after the fields, so that the projection takes up the new values.
    core::CurrentChartState.CentreRA = kCirclesCentreRa;
    core::CurrentChartState.CentreDec = kCirclesCentreDec;
    core::CurrentChartState.FieldOfView = 20;
    mapwin::SetProjectionCentre();
    QTest::mouseClick(toolbox::Controls(*toolbox_).Command9[0], Qt::LeftButton);
    // An ASSERT returns without a value and so cannot be used in a function that returns the
    // mount.
    EXPECT_TRUE(Commands().Connected());
    return mount;
  }

  TelescopeCommands& Commands() { return TelescopeCommands::Of(*toolbox::TelescopeTab()); }
  telescope::PositionPoll& Poll() { return telescope::PositionPoll::Of(*toolbox::TelescopeTab()); }
  const mapwin::OverlayBox& Icon() const { return mapwin::Tools().Overlays.Image1; }
  // Box 0 is the right ascension, Text5[3], and box 1 the declination, Text5[4].
  QString Target(int box) const { return toolbox::Controls(*toolbox_).Text5[static_cast<std::size_t>(3 + box)]->text(); }
  void ClickPicture() { QTest::mouseClick(toolbox::Controls(*toolbox_).Image3[1], Qt::LeftButton); }
  // The click goes to the left end, on the mark: a check box reacts only over its mark and text,
  // and the middle of a wide one may lie beyond them.
  void ClickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); }

  // Whether Image3(1) shows the picture.
  bool PictureShows(core::ProgramPicture picture) const {
    // Both images are brought to one format, since images of different formats compare as
    // different. A label without a picture gives a null image and counts as not showing it.
    const QImage shown =
        toolbox::Controls(*toolbox_).Image3[1]->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return !shown.isNull() &&
           shown == core::LoadProgramPicture(picture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }

  // The controls the mode disables (the pads, the target, the terminal).
  std::vector<QWidget*> ModeControls() {
    // Command9[0] is left out of the list because it is the connect button, and Text7[3] because
    // it is the send box; both stay usable in the mode. Command9[3] is in the list although it
    // stays enabled too: the state table makes an exception for it.
    std::vector<QWidget*> widgets = {toolbox::Controls(*toolbox_).Frame2, toolbox::Controls(*toolbox_).Frame3, toolbox::Controls(*toolbox_).Check6, toolbox::Controls(*toolbox_).List1};
    for (QPushButton* button : toolbox::Controls(*toolbox_).Command8) widgets.push_back(button);
    for (int i = 1; i <= 4; ++i) widgets.push_back(toolbox::Controls(*toolbox_).Command9[static_cast<std::size_t>(i)]);
    for (int i = 0; i <= 8; ++i) widgets.push_back(toolbox::Controls(*toolbox_).Label9[static_cast<std::size_t>(i)]);
    for (QLabel* label : toolbox::Controls(*toolbox_).Label13) widgets.push_back(label);
    for (QRadioButton* option : toolbox::Controls(*toolbox_).Option8) widgets.push_back(option);
    for (QCheckBox* box : toolbox::Controls(*toolbox_).Check5) widgets.push_back(box);
    for (QWidget* box : {static_cast<QWidget*>(toolbox::Controls(*toolbox_).Text7Lines[0]), static_cast<QWidget*>(toolbox::Controls(*toolbox_).Text7Lines[1]),
                         static_cast<QWidget*>(toolbox::Controls(*toolbox_).Text7[2])}) {
      widgets.push_back(box);
    }
    for (QPushButton* button : toolbox::Controls(*toolbox_).Command10) widgets.push_back(button);
    return widgets;
  }

  // The chart centre's place in the target fields' styles.
  static std::pair<QString, QString> CentreTexts() {
    float ra = kCirclesCentreRa;
    float dec = kCirclesCentreDec;
    // ra and dec go in as the chart centre and come back as the position at chart point 180, 0,
    // the middle of the chart. Going through the projection lets the texts carry the same rounding
    // as fields filled that way.
    astro::ChartToEquatorial(180, 0, ra, dec, core::CurrentChartState);
    return {core::FormatSexagesimal(ra, 10), core::FormatSexagesimal(dec, 11)};
  }
};

// The three rows of the state table, reached through the boxes' clicks.
TEST_F(SettingCirclesTest, StateTableOfTheTargetPointAndTheSettingCirclesMode) {
  Connected();
  // The small pad is switched on first, so that the rows before the mode find it shown and its
  // going can be seen.
  core::ToolboxControls().SetValue(core::kTelescopeFrame, 1);
  toolbox::Controls(*toolbox_).Frame7->show();
  struct Row {
    const char* Name;
    bool Target;
    bool Circles;
    bool IconVisible;
    bool CrossHair;
    bool Card;
    bool Polling;
    bool PadUsable;
    bool GetObject;
    core::ProgramPicture Picture;
  };
  // The rows build on each other: each starts from the boxes as the row before left them, and only
  // a box that differs is clicked. The first row clicks nothing and checks what connecting left
  // behind.
  const Row rows[] = {
      // "Get object" is usable whenever the pad is.
      {"target on (after connect)", true, false, true, false, false, false, true, true,
       core::ProgramPicture::Engranaje4},
      {"both off", false, false, false, false, false, false, true, true, core::ProgramPicture::Engranaje3},
      {"target on again", true, false, true, false, false, false, true, true, core::ProgramPicture::Engranaje4},
      {"setting circles on", true, true, true, true, true, true, false, false, core::ProgramPicture::Engranaje4},
      {"setting circles off", true, false, true, false, false, false, true, true, core::ProgramPicture::Engranaje4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    if (toolbox::Controls(*toolbox_).Check6->isChecked() != row.Target) ClickBox(toolbox::Controls(*toolbox_).Check6);
    if (toolbox::Controls(*toolbox_).Check13->isChecked() != row.Circles) ClickBox(toolbox::Controls(*toolbox_).Check13);
    ASSERT_EQ(toolbox::Controls(*toolbox_).Check6->isChecked(), row.Target);
    ASSERT_EQ(toolbox::Controls(*toolbox_).Check13->isChecked(), row.Circles);
    EXPECT_EQ(Icon().Visible, row.IconVisible);
    EXPECT_EQ(mapwin::Tools().Overlays.Image1CrossHair, row.CrossHair);
    EXPECT_EQ(host_.CardVisible, row.Card);
    EXPECT_EQ(Poll().Timer2->isActive(), row.Polling);
    EXPECT_TRUE(PictureShows(row.Picture));
    for (QWidget* widget : ModeControls()) {
      // "Center", Command9[3], is usable in every row and "Get object", Command8[5], follows its
      // own column; the rest follow PadUsable.
      const bool expected = widget == toolbox::Controls(*toolbox_).Command8[5]   ? row.GetObject
                            : widget == toolbox::Controls(*toolbox_).Command9[3] ? true
                                                              : row.PadUsable;
      EXPECT_EQ(widget->isEnabled(), expected) << widget->objectName().toStdString();
    }
    // Never touched by the mode.
    EXPECT_TRUE(toolbox::Controls(*toolbox_).Command9[0]->isEnabled());
    EXPECT_TRUE(toolbox::Controls(*toolbox_).Text7[3]->isEnabled());
    EXPECT_TRUE(toolbox::Controls(*toolbox_).Check13->isEnabled());
    // Only right ascension and declination are shown in the mode.
    for (int i : {2, 5, 6}) EXPECT_EQ(toolbox::Controls(*toolbox_).Text5[static_cast<std::size_t>(i)]->isHidden(), row.Circles) << i;
    for (int i : {6, 7, 8}) EXPECT_EQ(toolbox::Controls(*toolbox_).Label9[static_cast<std::size_t>(i)]->isHidden(), row.Circles) << i;
    // The small pad went with the mode and does not come back.
    EXPECT_EQ(toolbox::Controls(*toolbox_).Frame7->isHidden(), std::string(row.Name).starts_with("setting"));
  }
  EXPECT_EQ(core::ToolboxControls().Value(core::kTelescopeFrame), 0);
  Poll().Stop();
}

TEST_F(SettingCirclesTest, TickingTheTargetWritesTheChartCentreWhateverTheFieldsHeld) {
  Connected();
  const auto [ra, dec] = CentreTexts();
  // Independently: the chart centre is the test's centre, 05h34.5m +22 15.3'.
  ASSERT_TRUE(ra.startsWith(QStringLiteral("5 34.")));
  ASSERT_TRUE(dec.startsWith(QStringLiteral("+22 15")));
  // The old contents are another valid position, nothing at all, and text that is no such
  // position; none may leave a trace in the fields.
  for (const auto& held : {std::pair<QString, QString>{QStringLiteral("12 00.0"), QStringLiteral("-45 00")},
                           {QString(), QString()},
                           {QStringLiteral("junk"), QStringLiteral("5.5")}}) {
    SCOPED_TRACE(held.first.toStdString());
    // Connecting left the box ticked, so the first click unticks it. The fields are overwritten
    // while the target is off, and the second click has to write both anew.
    ClickBox(toolbox::Controls(*toolbox_).Check6);
    ASSERT_FALSE(toolbox::Controls(*toolbox_).Check6->isChecked());
    toolbox::Controls(*toolbox_).Text5[3]->setText(held.first);
    toolbox::Controls(*toolbox_).Text5[4]->setText(held.second);
    ClickBox(toolbox::Controls(*toolbox_).Check6);
    EXPECT_EQ(Target(0), ra);
    EXPECT_EQ(Target(1), dec);
  }
}

TEST_F(SettingCirclesTest, TwoClicksOnThePictureReturnToTheFirstStateWithTheIconAtTheCentre) {
  Connected();
  const auto [ra, dec] = CentreTexts();
  // The icon was moved away and the fields changed.
  mapwin::ShowTargetIconAt(170, 5);
  toolbox::Controls(*toolbox_).Text5[3]->setText(QStringLiteral("10 00.0"));
  ClickPicture();
  EXPECT_FALSE(toolbox::Controls(*toolbox_).Check6->isChecked());
  EXPECT_FALSE(Icon().Visible);
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Command8[5]->isEnabled());
  EXPECT_TRUE(PictureShows(core::ProgramPicture::Engranaje3));
  ClickPicture();
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Check6->isChecked());
  EXPECT_TRUE(Icon().Visible);
  // Left and Top are the icon's upper left corner in chart units. The second axis points upwards,
  // so the middle lies half a width to the right of Left and half a height below Top, found by
  // subtraction; it must come to 180, 0.
  EXPECT_NEAR(Icon().Left + Icon().Width / 2, 180, 1e-4);
  EXPECT_NEAR(Icon().Top - Icon().Height / 2, 0, 1e-4);
  EXPECT_EQ(Target(0), ra);
  EXPECT_EQ(Target(1), dec);
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Command8[5]->isEnabled());
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Command9[2]->isEnabled());
  EXPECT_TRUE(PictureShows(core::ProgramPicture::Engranaje4));
}

TEST_F(SettingCirclesTest, ThePictureDoesNothingWhileThePadIsInactive) {
  Connected();
  // In the mode the pad is disabled.
  ClickBox(toolbox::Controls(*toolbox_).Check13);
  ClickPicture();
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Check6->isChecked());
  EXPECT_TRUE(Icon().Visible);
  ClickBox(toolbox::Controls(*toolbox_).Check13);
  Poll().Stop();
  // Disconnected: the picture is hidden, and its handler does nothing.
  QTest::mouseClick(toolbox::Controls(*toolbox_).Command9[0], Qt::LeftButton);
  ASSERT_FALSE(Commands().Connected());
  Commands().TargetPictureClicked();
  EXPECT_FALSE(toolbox::Controls(*toolbox_).Check6->isChecked());
  EXPECT_FALSE(Icon().Visible);
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Image3[1]->isHidden());
}

TEST_F(SettingCirclesTest, DraggingTheIconWritesTheDropPoint) {
  Connected();
  const std::pair<float, float> drops[] = {{175, 3}, {186.5f, -4.25f}, {180, 0}};
  for (const auto& [x, y] : drops) {
    SCOPED_TRACE(x);
    mapwin::TargetIconPressed(mapwin::kLeftButton, 0);
    mapwin::MouseArgs move;
    move.Button = mapwin::kLeftButton;
    move.X = x;
    move.Y = y;
    // One move with the left button after the press is the whole gesture: it places the icon,
    // writes the fields and ends the dragging, as TargetIconDragging being 0 shows. No release is
    // sent.
    mapwin::Tools().MouseMove(move);
    float ra = kCirclesCentreRa;
    float dec = kCirclesCentreDec;
    astro::ChartToEquatorial(x, y, ra, dec, core::CurrentChartState);
    EXPECT_EQ(Target(0), core::FormatSexagesimal(ra, 10));
    EXPECT_EQ(Target(1), core::FormatSexagesimal(dec, 11));
    EXPECT_NEAR(Icon().Left + Icon().Width / 2, x, 1e-4);
    EXPECT_NEAR(Icon().Top - Icon().Height / 2, y, 1e-4);
    EXPECT_EQ(mapwin::Tools().TargetIconDragging, 0);
  }
}

TEST_F(SettingCirclesTest, CenterInTheModeGoesToTheLastReportedPosition) {
  mountsim::MountSimulator& mount = Connected();
  // On the card 6.25 h reads 06 15.0 and -10.5 degrees reads -10 30. Waiting for that text makes
  // sure that the poll has reported this position before "Center" is clicked.
  mount.Model().SetPosition(6.25, -10.5);
  ClickBox(toolbox::Controls(*toolbox_).Check13);
  ASSERT_TRUE(QTest::qWaitFor([this] { return host_.Card == "Telescope AR=[06 15.0]  DEC=[-10 30]"; },
                              linktest::kWait));
  EXPECT_TRUE(host_.CardVisible);
  ASSERT_TRUE(toolbox::Controls(*toolbox_).Command9[3]->isEnabled());
  QTest::mouseClick(toolbox::Controls(*toolbox_).Command9[3], Qt::LeftButton);
  EXPECT_NEAR(core::CurrentChartState.CentreRA, 6.25, 1e-4);
  EXPECT_NEAR(core::CurrentChartState.CentreDec, -10.5, 1e-3);
  Poll().Stop();
}

// The poll's sends leave the focus where the user put it.
TEST_F(SettingCirclesTest, ThePollNeverTakesTheFocusFromTheNotesBox) {
  mountsim::MountSimulator& mount = Connected();
  toolbox_->show();
  toolbox_->activateWindow();
  auto* notes = toolbox_->findChild<QTextEdit*>(QStringLiteral("RTF1"));
  ASSERT_NE(notes, nullptr);
  // The pages that hold the notes box are brought up.
  for (QWidget* child = notes; child->parentWidget() != nullptr; child = child->parentWidget()) {
    if (auto* pages = qobject_cast<QStackedWidget*>(child->parentWidget())) pages->setCurrentWidget(child);
  }
  ASSERT_TRUE(notes->isVisible());
  notes->setFocus();
  ASSERT_EQ(toolbox_->focusWidget(), notes);
  ClickBox(toolbox::Controls(*toolbox_).Check13);
  // The click on the check box may have moved the focus, so it is set again before the watching
  // starts.
  notes->setFocus();
  mount.ClearRecord();
  // The record was cleared after the focus was set, so six commands mean that sends went out
  // since; one that took the focus would show in the next check.
  ASSERT_TRUE(QTest::qWaitFor([&] { return mount.Commands().size() >= 6; }, linktest::kWait));
  EXPECT_EQ(toolbox_->focusWidget(), notes)
      << (toolbox_->focusWidget() ? toolbox_->focusWidget()->objectName().toStdString() : "none");
  Poll().Stop();
}

// Connecting hides the telescope card and gives the icon its gear.
TEST_F(SettingCirclesTest, ConnectHidesTheCardAndShowsTheGear) {
  Connected();
  ClickBox(toolbox::Controls(*toolbox_).Check13);
  ASSERT_TRUE(host_.CardVisible);
  // Disconnecting leaves the mode (the card goes), and connecting again
  // starts from the gear.
  QTest::mouseClick(toolbox::Controls(*toolbox_).Command9[0], Qt::LeftButton);
  EXPECT_FALSE(toolbox::Controls(*toolbox_).Check13->isChecked());
  EXPECT_FALSE(host_.CardVisible);
  EXPECT_FALSE(Poll().IsRunning());
  // Disconnecting has already hidden the card. Card and cross hair are set by hand here, so that
  // the checks after the next click show what connecting itself does.
  mapwin::Tools().Overlays.Image1CrossHair = true;
  host_.CardVisible = true;
  QTest::mouseClick(toolbox::Controls(*toolbox_).Command9[0], Qt::LeftButton);
  EXPECT_FALSE(host_.CardVisible);
  EXPECT_FALSE(mapwin::Tools().Overlays.Image1CrossHair);
  // The mode needs the link.
  QTest::mouseClick(toolbox::Controls(*toolbox_).Command9[0], Qt::LeftButton);
  EXPECT_FALSE(toolbox::Controls(*toolbox_).Check13->isEnabled());
}

}  // namespace
