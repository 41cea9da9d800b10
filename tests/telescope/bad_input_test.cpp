// Bad texts in the telescope page's boxes that take numbers: the slew
// target's right ascension and declination and the port monitor's delay.
// Each text gets the box's own message or is taken as the number it begins
// with; nothing reaches the mount from a refused target and no file changes.
#include "map_link_fixture.h"

#include "support/bad_texts.h"
#include "support/folder_snapshot.h"
#include "telescope/serial_terminal.h"
#include "telescope/telescope_commands.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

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
  void Slew() { QTest::mouseClick(toolbox_->Command9[2], Qt::LeftButton); }
  static QList<QByteArray> ReceivedSoon(mountsim::MountSimulator& mount) {
    QTest::qWait(120);
    return mount.Commands();
  }
  QLineEdit* DelayBox() { return toolbox_->Text7[2]; }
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
    toolbox_->Text5[3]->setText(c.Text);
    toolbox_->Text5[4]->setText(QStringLiteral("+22 01"));
    prompts_.ExpectMessage(kRaRefused, kSlewTitle, platform::Buttons::Ok);
    Slew();
    prompts_.VerifyDone();
    ++tried;
  }
  for (const BadText& c : dec) {
    SCOPED_TRACE(std::string("Dec. ") + c.Label);
    toolbox_->Text5[3]->setText(QStringLiteral("05 34.5"));
    toolbox_->Text5[4]->setText(c.Text);
    prompts_.ExpectMessage(kDecRefused, kSlewTitle, platform::Buttons::Ok);
    Slew();
    prompts_.VerifyDone();
    ++tried;
  }
  EXPECT_EQ(tried, static_cast<int>(ra.size() + dec.size()));
  EXPECT_TRUE(ReceivedSoon(mount).isEmpty());
  EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");

  // The decimal comma: the same target as with the point.
  toolbox_->Text5[3]->setText(QStringLiteral("05 34,5"));
  toolbox_->Text5[4]->setText(QStringLiteral("+22 01"));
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
    EXPECT_GT(toolbox_->Timer1->interval(), 0);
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

}  // namespace
