// The checks of the go-to boxes: which texts the RA, Dec and Field boxes
// take, and the message that refuses the others.
#include "core_fixture.h"

#include "core/control_names.h"
#include "core/typed_boxes.h"

namespace {

using core::GoToBox;
using coretest::CoreFixture;

const QString kRaRefusal =
    QStringLiteral("RA must be from 0 to 24 hours, typed as hours and minutes (5 35.3) or as hours (5.588)");
const QString kDecRefusal = QStringLiteral(
    "Dec must be from -90 to +90 degrees, typed as degrees and minutes (-5 23, +05 23) or as degrees (-5.4)");
const QString kFieldRefusal = QStringLiteral("Field must be a number of degrees from 0.01 to 150");

class TypedBoxesTest : public CoreFixture {};

TEST_F(TypedBoxesTest, GoToBoxesTakeNumbersInTheirRangesOnly) {
  struct Case {
    GoToBox Box;
    const char* Text;
    bool Taken;
  };
  const Case cases[] = {
      // The forms the boxes take.
      {GoToBox::Ra, "5 35.3", true},
      {GoToBox::Ra, "5.588", true},
      {GoToBox::Ra, "05 35 18", true},
      {GoToBox::Ra, " 0 00.0 ", true},
      {GoToBox::Ra, "23 59.99", true},
      {GoToBox::Ra, "24", true},
      {GoToBox::Ra, "24 00", true},
      {GoToBox::Ra, "5 ", true},
      {GoToBox::Dec, "-5 23", true},
      {GoToBox::Dec, "+05 23", true},
      {GoToBox::Dec, "-0 30", true},
      {GoToBox::Dec, "12.5", true},
      {GoToBox::Dec, "-90", true},
      {GoToBox::Dec, "+90 00", true},
      {GoToBox::Dec, "89 59 59.9", true},
      {GoToBox::Field, "12.5", true},
      {GoToBox::Field, "12,5", true},
      {GoToBox::Field, "0.01", true},
      {GoToBox::Field, "150", true},
      {GoToBox::Field, " 4", true},
      // A text that is no number, or a number outside the box's range.
      {GoToBox::Ra, "99 99", false},
      {GoToBox::Ra, "25 00", false},
      {GoToBox::Ra, "-5 00", false},
      {GoToBox::Ra, "-0 30", false},
      {GoToBox::Ra, "abc", false},
      {GoToBox::Ra, "", false},
      {GoToBox::Ra, "   ", false},
      {GoToBox::Ra, "24 30", false},
      {GoToBox::Ra, "5 60", false},
      {GoToBox::Ra, "5 30 60", false},
      {GoToBox::Ra, "5 -3", false},
      {GoToBox::Ra, "5.5 30", false},
      {GoToBox::Ra, "5,588", false},
      {GoToBox::Ra, "5h35", false},
      {GoToBox::Ra, "5 35 18 2", false},
      {GoToBox::Ra, "1e400", false},
      {GoToBox::Dec, "-100", false},
      {GoToBox::Dec, "1e30", false},
      {GoToBox::Dec, "+95", false},
      {GoToBox::Dec, "90 01", false},
      {GoToBox::Dec, "-89 60", false},
      {GoToBox::Dec, "--5", false},
      {GoToBox::Dec, "\u0661\u0662", false},
      {GoToBox::Field, "999999", false},
      {GoToBox::Field, "1e30", false},
      {GoToBox::Field, "0", false},
      {GoToBox::Field, "-4", false},
      {GoToBox::Field, "0.005", false},
      {GoToBox::Field, "150.5", false},
      {GoToBox::Field, "abc", false},
      {GoToBox::Field, "", false},
      {GoToBox::Field, "10 deg", false},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.Text);
    SCOPED_TRACE(text.toStdString());
    const std::optional<QString> refusal = core::GoToBoxRefusal(c.Box, text);
    if (c.Taken) {
      EXPECT_FALSE(refusal.has_value()) << refusal.value_or(QString()).toStdString();
    } else {
      const QString expected = c.Box == GoToBox::Ra ? kRaRefusal : c.Box == GoToBox::Dec ? kDecRefusal : kFieldRefusal;
      EXPECT_EQ(refusal.value_or(QString()), expected);
    }
  }
}

// A refused box says why and takes the keyboard; a box that may be read
// says nothing.
TEST_F(TypedBoxesTest, RefusalIsSaidAndTheBoxTakesTheKeyboard) {
  std::vector<QString> focused;
  core::Hooks().ToolboxWindow.FocusToolboxControl = [&](const QString& control) { focused.push_back(control); };
  prompts_.ExpectMessage(kDecRefusal, QStringLiteral("Go to"), platform::Buttons::Ok);
  EXPECT_FALSE(core::AcceptCentreBoxes(QStringLiteral("5 35.3"), QStringLiteral("-100")));
  prompts_.VerifyDone();
  EXPECT_EQ(focused, std::vector<QString>{core::kCentreDecBox});
  EXPECT_TRUE(core::AcceptCentreBoxes(QStringLiteral("5 35.3"), QStringLiteral("-5 23")));
  EXPECT_TRUE(core::AcceptGoToBox(GoToBox::Field, QStringLiteral("12.5")));
  EXPECT_EQ(focused.size(), 1u);
}

}  // namespace
