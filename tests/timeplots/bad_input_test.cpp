// Bad texts in the five date fields that set the map time every plot is
// drawn for: Enter reads each field's leading number (0 when none, a decimal
// comma read as the point); a value outside its field's range takes that part
// of the computer's clock. The map time box then holds a whole date and time
// that the plots read back as typed, with no message and no file written.
#include "toolbox/toolbox_fixture.h"

#include "astro/night_info.h"
#include "astro/sky_time.h"
#include "core/control_names.h"
#include "core/map_time.h"
#include "support/bad_texts.h"
#include "support/folder_snapshot.h"
#include "timeplots/horizontal_sample.h"
#include "toolbox/map_time.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::BadText;
using testsupport::FolderSnapshot;

class BadInputTimeplots : public toolboxtest::ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    core::CurrentChartState.RedrawEnabled = -1;
    core::HorizonViewActive = 0;
    astro::ResetNightEvents();
    astro::ResetSkyTime();
    toolbox::RegisterMapTimeHooks();
    core::Hooks().Map.RedrawMainChart = [this](core::RedrawMode) { ++redraws_; };
    toolbox::ObjInfo& box = Create();
    box.HideToolboxSplash();
    toolbox::Controls(box).Text1[toolbox::kGmtOffsetBoxIndex]->setText(QStringLiteral("+1"));
    core::TimeZoneOffset = 1;
    toolbox::Controls(box).Check1[toolbox::kAutoupdateSolarBox]->setChecked(false);
  }
  QLineEdit* Field(int index) { return toolbox::Controls(*toolbox_).Text1[static_cast<std::size_t>(index)]; }

  int redraws_ = 0;
};

TEST_F(BadInputTimeplots, DateFieldsTakeTheClockForWhatIsOutOfRange) {
  // The other fields hold 2008-01-03 18:00; the fake clock reads 2024-06-21 22:30.
  const int fields[] = {toolbox::kYearField, toolbox::kMonthField, toolbox::kDayField, toolbox::kHourField,
                        toolbox::kMinuteField};
  const int base[] = {2008, 1, 3, 18, 0};
  const int clock[] = {2024, 6, 21, 22, 30};
  struct Case {
    BadText Typed;
    int Field;  // position in fields[]
    int Value;  // the field's value after Enter
  };
  std::vector<Case> cases;
  for (int f = 0; f < 5; ++f) {
    // No number reads 0: the date's parts are then out of range, the clock's are not.
    for (const BadText& c : testsupport::CommonBadTexts()) cases.push_back({c, f, f < 3 ? clock[f] : 0});
    // "1,5" is 1.5, rounded half to even when the box is built.
    cases.push_back({{"comma", QStringLiteral("1,5")}, f, f == 0 ? clock[0] : 2});
  }
  const struct {
    int Field;
    const char* Text;
  } outOfRange[] = {{0, "1899"}, {0, "2151"}, {0, "-2000"}, {0, "1e300"}, {1, "0"},  {1, "13"},
                    {2, "0"},    {2, "32"},   {3, "-1"},    {3, "25"},    {4, "-1"}, {4, "61"}};
  for (const auto& o : outOfRange) cases.push_back({{o.Text, QString::fromLatin1(o.Text)}, o.Field, clock[o.Field]});

  const FolderSnapshot before(temp_.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Typed.Label) + " in field " + std::to_string(c.Field));
    core::ToolboxControls().SetText(core::kDateTimeBox, QStringLiteral("2008-01-03 18:00:00"));
    redraws_ = 0;
    Field(fields[c.Field])->setText(c.Typed.Text);
    QTest::keyClick(Field(fields[c.Field]), Qt::Key_Return);

    int parts[5] = {base[0], base[1], base[2], base[3], base[4]};
    parts[c.Field] = c.Value;
    // Day and time carried as the calendar carries them.
    const QDateTime expected =
        QDateTime(QDate(parts[0], parts[1], 1), QTime(0, 0)).addDays(parts[2] - 1).addSecs(parts[3] * 3600 + parts[4] * 60);
    EXPECT_EQ(core::MapTimeText, expected.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    EXPECT_EQ(redraws_, 1);
    // The plots read the same instant.
    const timeplots::MapTimeParts read = timeplots::ReadMapTimeParts();
    EXPECT_EQ(read.Year, static_cast<float>(expected.date().year()));
    EXPECT_EQ(read.Month, static_cast<float>(expected.date().month()));
    EXPECT_EQ(read.Day, static_cast<float>(expected.date().day()));
    EXPECT_EQ(read.UtHour, static_cast<float>(expected.time().hour() - 1));
    EXPECT_EQ(read.Minute, static_cast<float>(expected.time().minute()));
  }
  EXPECT_EQ(static_cast<int>(cases.size()), 5 * 9 + 12);
  EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");
  prompts_.VerifyDone();
}

}  // namespace
