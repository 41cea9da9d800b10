// The port monitor as a terminal, through its real controls, against the
// simulated mount: Enter and "Send", "Send Ucase", "Clear list", the delay
// box with ApplyReplyDelay and its refusals, and the control-code picker.
#include "map_link_fixture.h"

#include "core/colour_tables.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"
#include "telescope/position_poll.h"
#include "telescope/control_codes.h"
#include "telescope/serial_terminal.h"
#include "telescope/telescope_commands.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

using telescope::Codes;
using telescope::SerialTerminal;

const QString kTerminalRangeTitle = QStringLiteral("Value out of range");
const QString kTooLongText = QStringLiteral("This value exceeds the instrumental capabilities");
const QString kTooShortText = QStringLiteral("The delay must be above 0 seconds");

class SerialTerminalTest : public telescopetest::MapLinkTest {
 protected:
  mountsim::MountSimulator& Connected() { return ConnectedOnCom1(); }

  SerialTerminal& Terminal() { return SerialTerminal::Of(*toolbox::TelescopeTab()); }
  QLineEdit* SendBox() { return toolbox::Controls(*toolbox_).Text7[3]; }
  QLineEdit* DelayBox() { return toolbox::Controls(*toolbox_).Text7[2]; }

  // Types into the delay box and presses Enter.
  void EnterDelay(const QString& text) {
    // Keys are added to what the box holds, so it is emptied first. Typing, unlike setText, also
    // passes through the box's own filter of allowed keys.
    DelayBox()->clear();
    QTest::keyClicks(DelayBox(), text);
    QTest::keyClick(DelayBox(), Qt::Key_Return);
  }

  // Waits for the mount to have received `bytes` bytes.
  static QByteArray ReceivedBytes(mountsim::MountSimulator& mount, int bytes) {
    // The result of the wait is dropped on purpose: on a timeout the caller's comparison fails and
    // shows the bytes that did come. The short pause afterwards catches bytes beyond the number
    // asked for.
    static_cast<void>(QTest::qWaitFor([&] { return mount.Received().size() >= bytes; }, linktest::kWait));
    QTest::qWait(30);
    return mount.Received();
  }

  // The picker open now (nullptr when none).
  Codes* Picker() { return Terminal().OpenPicker(); }
  // Waits instead of looking once, as the picker may go only when the event loop runs after its
  // close.
  bool PickerGone() {
    return QTest::qWaitFor([this] { return Terminal().OpenPicker() == nullptr; }, linktest::kWait);
  }
};

TEST_F(SerialTerminalTest, EnterAndSendPutTheSameBytesOnTheWire) {
  mountsim::MountSimulator& mount = Connected();
  ASSERT_TRUE(toolbox::Controls(*toolbox_).SendUcase->isChecked());
  QTest::keyClicks(SendBox(), QStringLiteral(":gr#"));
  QTest::keyClick(SendBox(), Qt::Key_Return);
  // Four typed characters and the carriage return make the 5 bytes.
  const QByteArray byEnter = ReceivedBytes(mount, 5);
  EXPECT_EQ(byEnter, QByteArray(":GR#\r"));
  EXPECT_TRUE(SendBox()->text().isEmpty());
  // Without this the second wait would be met by the five bytes that Enter sent, and the button
  // would not be tested.
  mount.ClearRecord();
  QTest::keyClicks(SendBox(), QStringLiteral(":gr#"));
  QTest::mouseClick(toolbox::Controls(*toolbox_).Command10[1], Qt::LeftButton);
  EXPECT_EQ(ReceivedBytes(mount, 5), byEnter);
  EXPECT_TRUE(SendBox()->text().isEmpty());
  // The terminal's own sends leave the send box with the focus.
  EXPECT_EQ(toolbox_->focusWidget(), SendBox());
}

TEST_F(SerialTerminalTest, SendUcaseTurnsTypedLettersIntoCapitals) {
  Connected();
  struct Case {
    bool Ucase;
    const char* Typed;
    const char* Shown;
  };
  for (const Case& c : {Case{true, ":sg+05.0#", ":SG+05.0#"}, Case{true, "abc xyz", "ABC XYZ"},
                        Case{false, ":gr#", ":gr#"}, Case{false, "MiXeD", "MiXeD"}}) {
    SCOPED_TRACE(c.Typed);
    // The box is set before the typing, because the letters are changed as they are typed: nothing
    // is sent here, and the capitals are already in the send box.
    toolbox::Controls(*toolbox_).SendUcase->setChecked(c.Ucase);
    SendBox()->clear();
    QTest::keyClicks(SendBox(), QString::fromLatin1(c.Typed));
    EXPECT_EQ(SendBox()->text(), QString::fromLatin1(c.Shown));
  }
}

TEST_F(SerialTerminalTest, ClearListEmptiesOutInAndTheLogButNotTheSendBox) {
  mountsim::MountSimulator& mount = Connected();
  QTest::keyClicks(SendBox(), QStringLiteral(":GR#"));
  QTest::keyClick(SendBox(), Qt::Key_Return);
  ReceivedBytes(mount, 5);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !toolbox::Controls(*toolbox_).Text7Lines[1]->toPlainText().isEmpty(); }, linktest::kWait));
  // Two lines are the sent command and the echoed reply. Together with the checks on both boxes,
  // this makes sure that there is something to clear.
  ASSERT_TRUE(QTest::qWaitFor([this] { return toolbox::Controls(*toolbox_).List1->count() >= 2; }, linktest::kWait));
  ASSERT_FALSE(toolbox::Controls(*toolbox_).Text7Lines[0]->toPlainText().isEmpty());
  QTest::keyClicks(SendBox(), QStringLiteral("abc"));
  QTest::mouseClick(toolbox::Controls(*toolbox_).Command10[0], Qt::LeftButton);
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Text7Lines[0]->toPlainText().isEmpty());
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Text7Lines[1]->toPlainText().isEmpty());
  EXPECT_EQ(toolbox::Controls(*toolbox_).List1->count(), 0);
  EXPECT_EQ(SendBox()->text(), QStringLiteral("ABC"));
  EXPECT_EQ(toolbox_->focusWidget(), SendBox());
}

TEST_F(SerialTerminalTest, TheDelayStartsAtATenthOfASecond) {
  Connected();
  EXPECT_EQ(DelayBox()->text(), QStringLiteral("0.1"));
  EXPECT_FLOAT_EQ(toolbox::ReplyDelay, 0.1f);
  // The connect started the collector on the load's interval.
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Timer1->isActive());
  EXPECT_EQ(toolbox::Controls(*toolbox_).Timer1->interval(), 100);
}

TEST_F(SerialTerminalTest, ApplyReplyDelayTakesOrRefusesTheBox) {
  Connected();
  EnterDelay(QStringLiteral("0.25"));
  EXPECT_EQ(DelayBox()->text(), QStringLiteral("0.25"));
  EXPECT_FLOAT_EQ(toolbox::ReplyDelay, 0.25f);
  EXPECT_EQ(toolbox::Controls(*toolbox_).Timer1->interval(), 250);
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Timer1->isActive());  // neither started nor stopped

  // Delay, Interval and Shown are the state after the row. A refused entry changes neither the
  // delay nor the timer, but its text stays in the box.
  struct Case {
    const char* Typed;
    const char* Message;  // nullptr: taken
    float Delay;
    int Interval;
    const char* Shown;
  };
  // The refused rows come first, while the 0.25 s entered above is still in force. 0.0004 s is 0.4
  // ms, which leaves no whole millisecond for the timer, so it is refused like 0 and the empty
  // box. 99999 s is taken, and its 99,999,000 ms still fit the timer's int; 100000 s is over the
  // limit.
  const Case cases[] = {
      {"100000", "exceeds", 0.25f, 250, "100000"},
      {"0", "above", 0.25f, 250, "0"},
      {"", "above", 0.25f, 250, ""},
      {"0.0004", "above", 0.25f, 250, "0.0004"},  // no whole millisecond
      {"99999", nullptr, 99999.0f, 99999000, "99999"},
      {"1.5", nullptr, 1.5f, 1500, "1.5"},
      {"0.5", nullptr, 0.5f, 500, "0.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    if (c.Message != nullptr) {
      // The string_view compares the characters, where a plain == would compare two pointers.
      prompts_.ExpectMessage(std::string_view(c.Message) == "exceeds" ? kTooLongText : kTooShortText, kTerminalRangeTitle,
                             platform::Buttons::Ok);
    }
    EnterDelay(QString::fromLatin1(c.Typed));
    EXPECT_FLOAT_EQ(toolbox::ReplyDelay, c.Delay);
    EXPECT_EQ(toolbox::Controls(*toolbox_).Timer1->interval(), c.Interval);
    EXPECT_EQ(DelayBox()->text(), QString::fromLatin1(c.Shown));
  }
  // The result is the delay's fate.
  DelayBox()->setText(QStringLiteral("2"));
  // Called directly here, as pressing Enter gives the test no return value.
  EXPECT_TRUE(Terminal().ApplyReplyDelay());
  prompts_.ExpectMessage(kTooShortText, kTerminalRangeTitle, platform::Buttons::Ok);
  DelayBox()->setText(QStringLiteral("0"));
  EXPECT_FALSE(Terminal().ApplyReplyDelay());
}

TEST_F(SerialTerminalTest, TheDelayBoxTakesOnlyDigitsAndThePoint) {
  Connected();
  DelayBox()->clear();
  // Of the ten keys only 1, 2, the point and 5 get through; the comma is refused too, so the point
  // is the only decimal sign.
  QTest::keyClicks(DelayBox(), QStringLiteral("1a,b-2 .5e"));
  EXPECT_EQ(DelayBox()->text(), QStringLiteral("12.5"));
  // Editing keys have to pass the filter as well.
  QTest::keyClick(DelayBox(), Qt::Key_Backspace);
  EXPECT_EQ(DelayBox()->text(), QStringLiteral("12."));
  // Keys in the delay box leave the picker alone.
  QTest::keyClick(DelayBox(), Qt::Key_Control);
  EXPECT_EQ(Terminal().OpenPicker(), nullptr);
}

TEST_F(SerialTerminalTest, CtrlOpensThePickerCentredOnTheMapWithTheSendBoxReady) {
  Connected();
  toolbox_->show();
  toolbox::Controls(*toolbox_).SSTab1->setCurrentIndex(0);
  QTest::keyClicks(SendBox(), QStringLiteral(":g"));
  QTest::keyClick(SendBox(), Qt::Key_Control);
  Codes* picker = Picker();
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->isVisible());
  EXPECT_FALSE(picker->isModal());
  EXPECT_EQ(picker->windowTitle(), QStringLiteral("Orvantix: Control codes"));
  EXPECT_TRUE(picker->windowFlags().testFlag(Qt::Tool));
  EXPECT_FALSE(picker->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(picker->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  // Centred on the map window (the host's frame is 800 x 600 at 0, 0).
  const QRect frame = picker->geometry();
  // The middle of the map window is at 800 / 2 = 400 and 600 / 2 = 300; the tolerance of 1 covers
  // QRect::center(), which gives whole pixels only.
  EXPECT_NEAR(frame.center().x(), 400, 1);
  EXPECT_NEAR(frame.center().y(), 300, 1);
  // The send box stays usable beside it, on the port monitor page.
  EXPECT_TRUE(SendBox()->isEnabled());
  EXPECT_EQ(toolbox_->focusWidget(), SendBox());
  EXPECT_EQ(toolbox::Controls(*toolbox_).SSTab1->currentIndex(), toolbox::kLx200Tab);
  EXPECT_EQ(toolbox::Controls(*toolbox_).SSTab6->currentIndex(), 2);
  // The characters typed before the picker opened and the one typed now end up as one text, in
  // capitals.
  QTest::keyClicks(SendBox(), QStringLiteral("a"));
  EXPECT_EQ(SendBox()->text(), QStringLiteral(":GA"));
  // A second Ctrl keeps the one picker.
  QTest::keyClick(SendBox(), Qt::Key_Control);
  EXPECT_EQ(Picker(), picker);
  picker->close();
  EXPECT_TRUE(PickerGone());
}

// The picker opens centred on the map window wherever the toolbox is: on
// the map's centre too.
TEST_F(SerialTerminalTest, ThePickerOpensCentredOnTheMapWhereverTheToolboxIs) {
  Connected();
  const QRect map = host_.OuterFrame();
  // One toolbox covers the middle of the map, the other sits in the corner at 0, 0; a picker that
  // moved aside for the toolbox would fail the first.
  const QRect toolboxFrames[] = {QRect(map.center() - QPoint(150, 150), QSize(300, 300)), QRect(0, 0, 100, 100)};
  for (const QRect& toolbox : toolboxFrames) {
    SCOPED_TRACE(toolbox.x());
    // The frame is captured by value, because the hook is stored outside the loop and can outlive
    // the loop variable.
    core::Hooks().Program.ToolboxFrame = [toolbox] { return std::optional<QRect>(toolbox); };
    Terminal().OpenCodes();
    Codes* picker = Picker();
    ASSERT_NE(picker, nullptr);
    // Within the border that the window system's frame may add.
    const QPointF centre = picker->geometry().toRectF().center();
    EXPECT_NEAR(centre.x(), map.toRectF().center().x(), 4);
    EXPECT_NEAR(centre.y(), map.toRectF().center().y(), 4);
    picker->close();
    EXPECT_TRUE(PickerGone());
  }
}

TEST_F(SerialTerminalTest, PickedCodesAreAppendedUnchanged) {
  Connected();
  ASSERT_TRUE(toolbox::Controls(*toolbox_).SendUcase->isChecked());
  struct Case {
    int Code;
    QString Appended;
  };
  // These are codes that text handling can easily lose or alter: 0 would end a C string, 13 and 32
  // fall to trimming, and & marks an access key on a button. The expected text for 0 is one
  // character long, not empty.
  const Case cases[] = {{13, QStringLiteral("\r")}, {38, QStringLiteral("&")}, {39, QStringLiteral("'")},
                        {0, QString(QChar(0))},    {32, QStringLiteral(" ")}, {34, QStringLiteral("\"")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    // The x is set, not typed, and stays lower case although "Send Ucase" is ticked: picking
    // appends a code and does not turn the rest of the text into capitals.
    SendBox()->setText(QStringLiteral(":x"));
    QTest::keyClick(SendBox(), Qt::Key_Control);
    Codes* picker = Picker();
    ASSERT_NE(picker, nullptr);
    // The click on a button both appends the code and closes the picker, so no close() follows.
    QTest::mouseClick(picker->Command1[static_cast<std::size_t>(c.Code)], Qt::LeftButton);
    EXPECT_EQ(SendBox()->text(), QStringLiteral(":x") + c.Appended);
    EXPECT_TRUE(PickerGone());
    EXPECT_TRUE(SendBox()->isEnabled());
  }
}

TEST_F(SerialTerminalTest, ClosingThePickerInAnyWayEnablesTheSendBox) {
  Connected();
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    Terminal().OpenCodes();
    Codes* picker = Picker();
    ASSERT_NE(picker, nullptr);
    // Without a key down after it, the send box waits for the picker.
    EXPECT_FALSE(SendBox()->isEnabled());
    if (way == 0) {
      picker->close();  // its close box
    } else {
      QTest::keyClick(picker, Qt::Key_Escape);
    }
    EXPECT_TRUE(PickerGone());
    EXPECT_TRUE(SendBox()->isEnabled());
    // A picker closed without a choice must add nothing.
    EXPECT_EQ(SendBox()->text(), QString());
  }
}

TEST_F(SerialTerminalTest, ThePickerHoldsFortyButtonsInFiveColumnsOfEight) {
  Connected();
  Terminal().OpenCodes();
  Codes* picker = Picker();
  ASSERT_NE(picker, nullptr);
  // Asserted, not just expected, because the loop below indexes up to 39.
  ASSERT_EQ(picker->Command1.size(), 40u);
  const QStringList captions = {
      "0-Nul",  "1-Soh",  "2-Stx",  "3-Etx",  "4-Eot",  "5-Enq",  "6-Ack",  "7-Bel",  "8-Bs",   "9-Tab",
      "10-Lf",  "11-Vt",  "12-Np",  "13-Cr",  "14-So",  "15-Si",  "16-Dle", "17-Dc1", "18-Dc2", "19-Dc3",
      "20-Dc4", "21-Nak", "22-Syn", "23-Etb", "24-Can", "25-Em",  "26-Eof", "27-Esc", "28-Fs",  "29-Gs",
      "30-Rs",  "31-Us",  "32-Spc", "33-!",   "34-\"",  "35-#",   "36-$",   "37-%",   "38-&",   "39-'"};
  // Adding 0.5 before the cast rounds to the nearest pixel, as the cast alone cuts off the
  // fraction; this holds because the positions and sizes are all above zero.
  const auto px = [](int twips) { return static_cast<int>(platform::TwipsToPixels(twips) + 0.5); };
  for (int code = 0; code < 40; ++code) {
    SCOPED_TRACE(code);
    QPushButton* button = picker->Command1[static_cast<std::size_t>(code)];
    EXPECT_EQ(telescope::ControlCodeCaption(code), captions[code]);
    // The ampersand shows as itself: doubled, it marks no access key.
    QString shown = button->text();
    shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
    EXPECT_EQ(shown, captions[code]);
    EXPECT_EQ(button->text().count(QLatin1Char('&')), code == 38 ? 2 : 0);
    // The codes run down the columns: code / 8 is the column and code % 8 the row. Code 13 has
    // column 1 and row 5, so it sits at 60 + 900 = 960 and 120 + 5 x 300 = 1620 twips. Each button
    // is 15 twips wider and higher than the step to the next, so neighbours overlap.
    EXPECT_EQ(button->geometry(),
              QRect(px(60 + 900 * (code / 8)), px(120 + 300 * (code % 8)), px(915), px(315)));
    EXPECT_EQ(button->palette().color(QPalette::Button), platform::WidgetColour(core::ScreenColours[9]));
  }
  picker->close();
  EXPECT_TRUE(PickerGone());
}

// In the setting-circles mode only the send box of the terminal is usable.
TEST_F(SerialTerminalTest, SettingCirclesModeLeavesOnlyTheSendBox) {
  Connected();
  toolbox::Controls(*toolbox_).Check13->setChecked(true);
  // The casts give the list one element type, without which the loop could not deduce it.
  for (QWidget* widget : {static_cast<QWidget*>(toolbox::Controls(*toolbox_).Text7Lines[0]), static_cast<QWidget*>(toolbox::Controls(*toolbox_).Text7Lines[1]),
                          static_cast<QWidget*>(DelayBox()), static_cast<QWidget*>(toolbox::Controls(*toolbox_).List1),
                          static_cast<QWidget*>(toolbox::Controls(*toolbox_).Command10[0]), static_cast<QWidget*>(toolbox::Controls(*toolbox_).Command10[1]),
                          static_cast<QWidget*>(toolbox::Controls(*toolbox_).Check5[0]), static_cast<QWidget*>(toolbox::Controls(*toolbox_).Check5[1]),
                          static_cast<QWidget*>(toolbox::Controls(*toolbox_).Check5[2])}) {
    EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
  }
  EXPECT_TRUE(SendBox()->isEnabled());
  // Leaving the mode and stopping the poll keeps its timer from running on into the teardown.
  toolbox::Controls(*toolbox_).Check13->setChecked(false);
  telescope::PositionPoll::Of(*toolbox::TelescopeTab()).Stop();
}

}  // namespace
