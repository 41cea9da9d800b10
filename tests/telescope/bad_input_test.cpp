// Bad texts in the telescope page's boxes: the slew target's right ascension
// and declination, the port monitor's delay and send box, the port settings
// box and the telescope position boxes. Each text gets the box's own message,
// is taken as the number it begins with, or goes out as typed; nothing
// reaches the mount from a refused target and no file changes.
#include "map_link_fixture.h"

#include "support/bad_texts.h"
#include "support/folder_snapshot.h"
#include "catalog/record_helpers.h"
#include "core/chart_state.h"
#include "platform/codepage.h"
#include "telescope/serial_terminal.h"
#include "telescope/telescope_commands.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using testsupport::BadText;
using testsupport::CommonBadTexts;
using testsupport::FolderSnapshot;

const QString kSlewTitle = QStringLiteral("Slew not possible");
const QString kRaRefused = QStringLiteral("Target R.A. not valid");
const QString kDecRefused = QStringLiteral("Target DEC. not valid");
const QString kRangeTitle = QStringLiteral("Value out of range");
const QString kTooLong = QStringLiteral("This value exceeds the instrumental capabilities");
const QString kTooShort = QStringLiteral("The delay must be above 0 seconds");

class BadInputTelescope : public telescopetest::MapLinkTest {
 protected:
  mountsim::MountSimulator& Connected() { return ConnectedOnCom1(); }
  void Slew() { QTest::mouseClick(toolbox::Controls(*toolbox_).Command9[2], Qt::LeftButton); }
  static QList<QByteArray> ReceivedSoon(mountsim::MountSimulator& mount) {
    QTest::qWait(120);
    return mount.Commands();
  }
  QLineEdit* DelayBox() { return toolbox::Controls(*toolbox_).Text7[2]; }
};

// Every bad text of either target box is refused with that box's message and
// sends nothing; a decimal comma in the minutes is read as the point.
TEST_F(BadInputTelescope, TargetBoxesRefuseWhatIsNoPlaceAndSendNothing) {
  mountsim::MountSimulator& mount = Connected();
  std::vector<BadText> ra = CommonBadTexts();
  ra.push_back({"hours 24", QStringLiteral("24 00.0")});
  ra.push_back({"minutes 60", QStringLiteral("05 60.0")});
  ra.push_back({"negative", QStringLiteral("-05 34.5")});
  ra.push_back({"long minutes", QStringLiteral("05 ") + QString(testsupport::kVeryLongText, QLatin1Char('7'))});
  ra.push_back({"Arabic-Indic place", QStringLiteral("٠٥ ٣٤")});
  ra.push_back({"full-width digits", QStringLiteral("０５ ３４")});
  std::vector<BadText> dec = CommonBadTexts();
  dec.push_back({"north of the pole", QStringLiteral("+90 01")});
  dec.push_back({"degrees 95", QStringLiteral("+95 00")});
  dec.push_back({"minutes 60", QStringLiteral("+22 60")});
  dec.push_back({"long minutes", QStringLiteral("+22 ") + QString(testsupport::kVeryLongText, QLatin1Char('7'))});
  dec.push_back({"Arabic-Indic place", QStringLiteral("+٢٢ ٠١")});

  const FolderSnapshot before(temp_.path());
  int tried = 0;
  for (const BadText& c : ra) {
    SCOPED_TRACE(std::string("R.A. ") + c.Label);
    toolbox::Controls(*toolbox_).Text5[3]->setText(c.Text);
    toolbox::Controls(*toolbox_).Text5[4]->setText(QStringLiteral("+22 01"));
    prompts_.ExpectMessage(kRaRefused, kSlewTitle, platform::Buttons::Ok);
    Slew();
    prompts_.VerifyDone();
    ++tried;
  }
  for (const BadText& c : dec) {
    SCOPED_TRACE(std::string("Dec. ") + c.Label);
    toolbox::Controls(*toolbox_).Text5[3]->setText(QStringLiteral("05 34.5"));
    toolbox::Controls(*toolbox_).Text5[4]->setText(c.Text);
    prompts_.ExpectMessage(kDecRefused, kSlewTitle, platform::Buttons::Ok);
    Slew();
    prompts_.VerifyDone();
    ++tried;
  }
  EXPECT_EQ(tried, static_cast<int>(ra.size() + dec.size()));
  EXPECT_TRUE(ReceivedSoon(mount).isEmpty());
  EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");

  // The decimal comma: the same target as with the point.
  toolbox::Controls(*toolbox_).Text5[3]->setText(QStringLiteral("05 34,5"));
  toolbox::Controls(*toolbox_).Text5[4]->setText(QStringLiteral("+22 01"));
  Slew();
  // (The mount's precision is asked first.)
  const QList<QByteArray> sent = [&] {
    static_cast<void>(QTest::qWaitFor([&] { return mount.Commands().size() >= 4; }, linktest::kWait));
    return mount.Commands();
  }();
  ASSERT_GE(sent.size(), 2);
  EXPECT_EQ(sent[1], QByteArray(":Sr05:34.5#"));
}

// The delay box: what reads as no delay or too long a delay gets its message
// and leaves the delay as it was; a decimal comma reads as the point; the
// box's key filter drops every other character typed.
TEST_F(BadInputTelescope, DelayBoxRefusesOrReadsTheLeadingNumber) {
  Connected();
  const FolderSnapshot before(temp_.path());
  struct Case {
    BadText Typed;
    const QString* Message;  // nullptr: taken
    float Delay;
  };
  std::vector<Case> cases;
  // Nothing here reads as a delay above 0 (a number beyond the range of the
  // number reading, the 10,000 nines among them, reads as 0).
  for (const BadText& c : CommonBadTexts()) cases.push_back({c, &kTooShort, 0.1f});
  cases.push_back({{"comma", QStringLiteral("1,5")}, nullptr, 1.5f});
  cases.push_back({{"above the longest", QStringLiteral("100000")}, &kTooLong, 1.5f});
  cases.push_back({{"negative", QStringLiteral("-3")}, &kTooShort, 1.5f});
  cases.push_back({{"no whole millisecond", QStringLiteral("0.0004")}, &kTooShort, 1.5f});
  cases.push_back({{"leading number", QStringLiteral("2.5 seconds")}, nullptr, 2.5f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed.Label);
    DelayBox()->setText(c.Typed.Text);
    if (c.Message != nullptr) prompts_.ExpectMessage(*c.Message, kRangeTitle, platform::Buttons::Ok);
    QTest::keyClick(DelayBox(), Qt::Key_Return);
    prompts_.VerifyDone();
    EXPECT_FLOAT_EQ(toolbox::ReplyDelay, c.Delay);
    EXPECT_GT(toolbox::Controls(*toolbox_).Timer1->interval(), 0);
  }
  EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");

  // Typed key by key, only digits and the point get in.
  const struct {
    const char* Label;
    QString Typed;
    QString Kept;
  } typed[] = {
      {"letters", QStringLiteral("abc"), QString()},
      {"comma", QStringLiteral("1,5"), QStringLiteral("15")},
      {"Greek", QStringLiteral("Ωμέγα"), QString()},
      {"Chinese", QStringLiteral("北斗"), QString()},
      {"Arabic-Indic digits", QStringLiteral("١٢٣"), QString()},
      {"blanks", QStringLiteral("   "), QString()},
  };
  for (const auto& t : typed) {
    SCOPED_TRACE(t.Label);
    DelayBox()->clear();
    testsupport::TypeText(DelayBox(), t.Typed);
    EXPECT_EQ(DelayBox()->text(), t.Kept);
  }
}

// The send box sends whatever it holds, as the terminal's user typed it, with
// one carriage return: the common bad texts go out byte for byte (a
// character the code page lacks as its stand-in), with no message and no
// file written.
TEST_F(BadInputTelescope, SendBoxSendsEveryTextAsItStands) {
  mountsim::MountSimulator& mount = Connected();
  const FolderSnapshot before(temp_.path());
  std::vector<BadText> texts = CommonBadTexts();
  texts.push_back({"control code", QStringLiteral(":G\x01R#")});
  texts.push_back({"only a colon", QStringLiteral(":")});
  QLineEdit* sendBox = toolbox::Controls(*toolbox_).Text7[3];
  for (const BadText& c : texts) {
    SCOPED_TRACE(c.Label);
    mount.ClearRecord();
    sendBox->setText(c.Text);
    QTest::keyClick(sendBox, Qt::Key_Return);
    const QByteArray expected = platform::EncodeCp1252(c.Text + QLatin1Char('\r'));
    EXPECT_TRUE(QTest::qWaitFor([&] { return mount.Received().size() >= expected.size(); }, linktest::kWait));
    EXPECT_EQ(mount.Received(), expected);
    EXPECT_TRUE(sendBox->text().isEmpty());
    prompts_.VerifyDone();
  }
  EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");
}

// The settings box only shows the working text: what is typed into it is
// never read. "Apply" stores the text of the option buttons and shows it.
TEST_F(BadInputTelescope, PortSettingsBoxIsNeverRead) {
  Connected();
  const FolderSnapshot before(temp_.path());
  const QString built = QStringLiteral("COM1:9600,N,8,1,RS,CD,CS0,DS0");
  std::vector<BadText> texts = CommonBadTexts();
  texts.push_back({"another port", QStringLiteral("COM9:300,X,5,3")});
  texts.push_back({"no colon", QStringLiteral("COM2 9600")});
  for (const BadText& c : texts) {
    SCOPED_TRACE(c.Label);
    toolbox::Controls(*toolbox_).Text6->setText(c.Text);
    QTest::keyClick(toolbox::Controls(*toolbox_).Text6, Qt::Key_Return);
    QTest::mouseClick(toolbox::Controls(*toolbox_).Aceptar, Qt::LeftButton);
    prompts_.VerifyDone();
    EXPECT_EQ(toolbox::Controls(*toolbox_).Text6->text(), built);
    EXPECT_EQ(core::PortSettings[0], built);
    EXPECT_EQ(core::PortSettings[1], built);
    EXPECT_EQ(core::ActivePort, 1);
  }
  EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");
}

// The telescope position boxes hold the poll's replies; texts typed there
// are read by "Center" as any stored position is: cut or padded to 7 and 6
// characters and read without a message. The map goes to a finite place and
// nothing is sent to the mount or written.
TEST_F(BadInputTelescope, PositionBoxesAreReadAsStoredPositionsWithoutAFault) {
  mountsim::MountSimulator& mount = Connected();
  const FolderSnapshot before(temp_.path());
  std::vector<BadText> texts = CommonBadTexts();
  texts.push_back({"hours 99", QStringLiteral("99 99.9")});
  texts.push_back({"slashes", QStringLiteral("//////")});
  texts.push_back({"minus only", QStringLiteral("-")});
  texts.push_back({"huge decimal", QStringLiteral("9999999")});
  texts.push_back({"exponent", QStringLiteral("1e30")});
  QPushButton* centre = toolbox::Controls(*toolbox_).Command9[3];
  for (const BadText& ra : texts) {
    for (const BadText& dec : {texts[2], ra}) {
      SCOPED_TRACE(std::string("R.A. ") + ra.Label + ", Dec. " + dec.Label);
      core::CurrentChartState.CentreRA = 5.5f;
      core::CurrentChartState.CentreDec = 22.0f;
      toolbox::Controls(*toolbox_).Text5[0]->setText(ra.Text);
      toolbox::Controls(*toolbox_).Text5[1]->setText(dec.Text);
      QTest::mouseClick(centre, Qt::LeftButton);
      prompts_.VerifyDone();
      const float centreRa = core::CurrentChartState.CentreRA;
      const float centreDec = core::CurrentChartState.CentreDec;
      EXPECT_TRUE(std::isfinite(centreRa)) << centreRa;
      EXPECT_TRUE(std::isfinite(centreDec)) << centreDec;
      if (ra.Text.trimmed().isEmpty() || dec.Text.trimmed().isEmpty()) {
        // No position yet: the map stays where it was.
        EXPECT_EQ(centreRa, 5.5f);
        EXPECT_EQ(centreDec, 22.0f);
        continue;
      }
      // The centre is the stored position's reading of the texts, brought
      // onto the sky: the right ascension into 0 .. 24 h, the declination
      // within the poles.
      catalog::ObjectRecord record;
      record.RaText = ra.Text.left(7).leftJustified(7);
      record.DecText = dec.Text.left(6).leftJustified(6);
      float readRa = 0;
      float readDec = 0;
      catalog::ParseRecordRaDec(record, readRa, readDec);
      float expectedRa = std::fmod(readRa, 24.0f);
      if (expectedRa < 0) expectedRa += 24;
      EXPECT_NEAR(centreRa, expectedRa, 1e-4);
      EXPECT_EQ(centreDec, std::clamp(readDec, -90.0f, 90.0f));
      EXPECT_GE(centreRa, 0);
      EXPECT_LT(centreRa, 24);
    }
  }
  QTest::qWait(120);
  EXPECT_TRUE(mount.Commands().isEmpty());
  EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");
}

}  // namespace
