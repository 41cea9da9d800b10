// Bad texts typed into the toolbox's boxes that take a number, a time, a date
// or a name, on the whole program: each box reads what it can (a text without
// a number reads 0, a number ends at the first other character), refuses with
// its message where it has one, never asks anything else, and no file below
// the test's folders is written.
#include "app/bad_input_fixture.h"

#include "core/chart_state.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "toolbox/eyepiece_panel.h"
#include "toolbox/map_fields.h"
#include "toolbox/map_time.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace toolboxbadinput {

using testsupport::BadText;
using testsupport::BadTextsAnd;

class BadInputToolbox : public apptest::BadInputTest {
 protected:
  static bool ChartCentreIsFinite() {
    return std::isfinite(core::CurrentChartState.CentreRA) && std::isfinite(core::CurrentChartState.CentreDec) &&
           std::isfinite(core::CurrentChartState.FieldOfView);
  }
};

// The centre boxes read the number each part begins with (0 when none) and
// the map is centred there; nothing is reported.
TEST_F(BadInputToolbox, CentreBoxesReadTheLeadingNumberAndSayNothing) {
  const std::vector<BadText> cases = BadTextsAnd({
      {"out of range", QStringLiteral("99 99 99")},
      {"huge minutes", QStringLiteral("5 1e300")},
      {"huge seconds", QStringLiteral("-5 10 1e300")},
      {"huge exponent", QStringLiteral("1e400")},
      {"huge whole", QStringLiteral("1e30")},
  });
  // The value the box reads, where the case says it.
  const std::map<std::string, float> read = {
      {"empty", 0.0f},  {"blanks", 0.0f}, {"letters", 0.0f}, {"decimal comma", 1.0f},
      {"long digits", 0.0f}, {"long letters", 0.0f}, {"greek", 0.0f}, {"chinese", 0.0f},
      {"arabic-indic digits", 0.0f}, {"huge exponent", 0.0f},
  };
  for (const int index : {toolbox::kCentreRaBoxIndex, toolbox::kCentreDecBoxIndex}) {
    for (const BadText& c : cases) {
      SCOPED_TRACE(testing::Message() << "Text2(" << index << ") " << c.Label);
      toolbox::Controls(Box()).Text2[toolbox::kCentreRaBoxIndex]->setText(QStringLiteral("05 30.0"));
      toolbox::Controls(Box()).Text2[toolbox::kCentreDecBoxIndex]->setText(QStringLiteral("+10 00"));
      TypeAndEnter(toolbox::Controls(Box()).Text2[static_cast<std::size_t>(index)], c.Text);
      ExpectNothingAsked(c.Label);
      EXPECT_TRUE(ChartCentreIsFinite());
      const auto it = read.find(c.Label);
      if (it == read.end()) continue;
      const bool ra = index == toolbox::kCentreRaBoxIndex;
      EXPECT_NEAR(core::CurrentChartState.CentreRA, ra ? it->second : 5.5f, 1e-4);
      EXPECT_NEAR(core::CurrentChartState.CentreDec, ra ? 10.0f : it->second, 1e-4);
    }
  }
}

// Out-of-range minutes carry into the unit above in a bounded number of
// steps, the hours staying within a day.
TEST_F(BadInputToolbox, HugeMinutesCarryWithoutEndlessLoops) {
  EXPECT_EQ(toolbox::NormalizeTypedRa(QStringLiteral("5 120")), QStringLiteral("07 00.0"));
  EXPECT_EQ(toolbox::NormalizeTypedRa(QStringLiteral("23 90")), QStringLiteral("00 30.0"));
  EXPECT_EQ(toolbox::NormalizeTypedDec(QStringLiteral("10 125")), QStringLiteral("+12 05"));
  const QString ra = toolbox::NormalizeTypedRa(QStringLiteral("5 1e300"));
  EXPECT_TRUE(ra.size() == 7 && ra[2] == u' ') << ra.toStdString();
  EXPECT_EQ(toolbox::NormalizeTypedRa(QStringLiteral("-5 10 1e300")).size(), 8);
  EXPECT_FALSE(toolbox::NormalizeTypedDec(QStringLiteral("5 1e300")).isEmpty());
  CountTried(3);
}

// The other number boxes of the navigation panel (field, limits, sizes,
// frame, rotation, the viewer's field and pan, the site's altitude) read
// leniently on Enter and say nothing.
TEST_F(BadInputToolbox, NavigationNumberBoxesReadLenientlyAndSayNothing) {
  const std::vector<BadText> cases = BadTextsAnd({
      {"zero", QStringLiteral("0")},
      {"negative", QStringLiteral("-400")},
      {"huge", QStringLiteral("1e38")},
      {"beyond single", QStringLiteral("1e39")},
  });
  for (const int index : {2, 3, 4, 5, 6, 7, 8, 10, 11, 15, 16, 17, 19}) {
    for (const BadText& c : cases) {
      SCOPED_TRACE(testing::Message() << "Text2(" << index << ") " << c.Label);
      TypeAndEnter(toolbox::Controls(Box()).Text2[static_cast<std::size_t>(index)], c.Text);
      ExpectNothingAsked(c.Label);
      EXPECT_TRUE(ChartCentreIsFinite());
    }
    toolbox::Controls(Box()).Text2[static_cast<std::size_t>(index)]->setText(index == 2 ? QStringLiteral("40") : QString());
  }
}

// The name box: a name that names nothing leaves the map where it is and
// says nothing.
TEST_F(BadInputToolbox, UnknownNamesChangeNothingAndSayNothing) {
  const std::vector<BadText> cases = BadTextsAnd({{"digits", QStringLiteral("12345")}});
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.Label);
    if (c.Text.trimmed().isEmpty()) continue;  // an empty name is the typed position
    const float ra = core::CurrentChartState.CentreRA;
    const float dec = core::CurrentChartState.CentreDec;
    TypeAndEnter(toolbox::Controls(Box()).Text2[toolbox::kNameBoxIndex], c.Text);
    ExpectNothingAsked(c.Label);
    EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, ra);
    EXPECT_FLOAT_EQ(core::CurrentChartState.CentreDec, dec);
  }
}

// The date fields: a value outside its range, or no number, takes the same
// part of the present time (2025-03-20 15:30 on the fixture's clock).
TEST_F(BadInputToolbox, DateFieldsTakeThePresentForValuesOutOfRange) {
  struct Field {
    int Index;
    const char* Now;
    std::vector<BadText> OutOfRange;
  };
  const Field fields[] = {
      {toolbox::kYearField, "2025", {{"before", QStringLiteral("1899")}, {"after", QStringLiteral("2151")}}},
      {toolbox::kMonthField, "3", {{"zero", QStringLiteral("0")}, {"thirteen", QStringLiteral("13")}}},
      {toolbox::kDayField, "20", {{"zero", QStringLiteral("0")}, {"32", QStringLiteral("32")}}},
      {toolbox::kHourField, "15", {{"negative", QStringLiteral("-1")}, {"25", QStringLiteral("25")}}},
      {toolbox::kMinuteField, "30", {{"negative", QStringLiteral("-1")}, {"61", QStringLiteral("61")}}},
  };
  for (const Field& f : fields) {
    for (const BadText& c : BadTextsAnd(f.OutOfRange)) {
      SCOPED_TRACE(testing::Message() << "Text1(" << f.Index << ") " << c.Label);
      TypeAndEnter(toolbox::Controls(Box()).Text1[static_cast<std::size_t>(f.Index)], c.Text);
      ExpectNothingAsked(c.Label);
      // "1,5" reads 1.5: a valid month, day, hour or minute (rounded to 2).
      if (c.Text == QStringLiteral("1,5") && f.Index != toolbox::kYearField) continue;
      // A text without a number reads 0: a valid hour or minute.
      const bool zeroValid = f.Index == toolbox::kHourField || f.Index == toolbox::kMinuteField;
      const bool readsZero = core::LenientNumber(c.Text) == 0;
      EXPECT_EQ(toolbox::Controls(Box()).Text1[static_cast<std::size_t>(f.Index)]->text(),
                zeroValid && readsZero ? QStringLiteral("0") : QString::fromLatin1(f.Now));
      EXPECT_FALSE(core::MapTimeText.isEmpty());
    }
  }
}

// The site boxes: a text without a number reads 0 and is valid; a value out
// of range brings the site tab forward with the box focused, without a
// message. The stored site stays within its ranges.
TEST_F(BadInputToolbox, SiteBoxesKeepTheSiteWithinRangeAndSayNothing) {
  struct Field {
    int Index;
    std::vector<BadText> OutOfRange;
  };
  const Field fields[] = {
      {0, {{"91", QStringLiteral("91")}, {"-91", QStringLiteral("-91")}}},
      {1, {{"61", QStringLiteral("61")}, {"-1", QStringLiteral("-1")}}},
      {2, {{"61", QStringLiteral("61")}}},
      {3, {{"361", QStringLiteral("361")}, {"-361", QStringLiteral("-361")}}},
      {4, {{"61", QStringLiteral("61")}}},
      {5, {{"-1", QStringLiteral("-1")}}},
  };
  const QString valid[] = {QStringLiteral("40"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("3"),  QStringLiteral("0"), QStringLiteral("0")};
  for (const Field& f : fields) {
    for (const BadText& c : BadTextsAnd(f.OutOfRange)) {
      SCOPED_TRACE(testing::Message() << "Text13(" << f.Index << ") " << c.Label);
      for (int i = 0; i < 6; ++i) toolbox::Controls(Box()).Text13[static_cast<std::size_t>(i)]->setText(valid[i]);
      TypeAndEnter(toolbox::Controls(Box()).Text13[static_cast<std::size_t>(f.Index)], c.Text);
      ExpectNothingAsked(c.Label);
      EXPECT_LE(std::fabs(core::SiteLatitude), 90.0);
      EXPECT_LE(std::fabs(core::SiteLongitude), 360.0);
      EXPECT_TRUE(std::isfinite(core::SiteLatitude) && std::isfinite(core::SiteLongitude));
      bool outOfRange = false;
      for (const BadText& o : f.OutOfRange) outOfRange = outOfRange || o.Text == c.Text;
      if (outOfRange) {
        EXPECT_EQ(toolbox::Controls(Box()).SSTab1->currentIndex(), toolbox::kSetupTab);
        EXPECT_EQ(Box().focusWidget(), toolbox::Controls(Box()).Text13[static_cast<std::size_t>(f.Index)]);
      }
    }
    for (int i = 0; i < 6; ++i) toolbox::Controls(Box()).Text13[static_cast<std::size_t>(i)]->setText(valid[i]);
    Box().ReadSiteBoxes();
  }
}

// The other Text1 boxes (instrument, limiting magnitude, the double-star
// sketch's boxes, the GMT offset) apply the toolbox's fields on Enter and say
// nothing.
TEST_F(BadInputToolbox, InstrumentAndSketchBoxesApplyLenientlyAndSayNothing) {
  const std::vector<BadText> cases = BadTextsAnd({{"negative", QStringLiteral("-1e30")}, {"zero", QStringLiteral("0")}});
  for (const int index : {1, 2, 4, 5, 6, 7, toolbox::kGmtOffsetBoxIndex}) {
    const QString kept = toolbox::Controls(Box()).Text1[static_cast<std::size_t>(index)]->text();
    for (const BadText& c : cases) {
      SCOPED_TRACE(testing::Message() << "Text1(" << index << ") " << c.Label);
      TypeAndEnter(toolbox::Controls(Box()).Text1[static_cast<std::size_t>(index)], c.Text);
      ExpectNothingAsked(c.Label);
      EXPECT_TRUE(ChartCentreIsFinite());
    }
    toolbox::Controls(Box()).Text1[static_cast<std::size_t>(index)]->setText(kept);
    QTest::keyClick(toolbox::Controls(Box()).Text1[static_cast<std::size_t>(index)], Qt::Key_Return);
  }
}

// The accessory boxes: a focal length, an apparent field or a focal code
// that is not above 0 is refused with its message; a type name the
// accessories file cannot hold is refused as "Invalid name". No row is added.
TEST_F(BadInputToolbox, AccessoryBoxesRefuseWithTheirMessages) {
  const QString title = toolbox::kAddRefusedTitle;
  const QString focalRefused = QStringLiteral("Eyepiece focal distance should be >0");
  const QString fieldRefused = QStringLiteral("Specify the apparent field of the eyepiece");
  const QString factorRefused = QStringLiteral("The focal code should be >0 (e.g, 0.63 or 2.5)");
  const std::vector<BadText> numbers = BadTextsAnd({{"zero", QStringLiteral("0")},
                                                    {"negative", QStringLiteral("-5")},
                                                    {"beyond single", QStringLiteral("1e39")}});
  QListWidget& rows = *toolbox::Controls(Box()).List6;
  const int rowCount = rows.count();
  const auto add = [this](int button) {
    toolbox::Controls(Box()).Command13[static_cast<std::size_t>(button)]->click();
  };
  toolbox::Controls(Box()).Combo10->setCurrentIndex(0);
  toolbox::Controls(Box()).Combo10->setEditText(QStringLiteral("Plossl"));
  for (const BadText& c : numbers) {
    SCOPED_TRACE(c.Label);
    // "1,5" reads 1.5: a focal length, a field and a code above 0.
    const bool readsAboveZero = c.Text == QStringLiteral("1,5");
    // The focal length.
    toolbox::Controls(Box()).Text1[8]->setEnabled(true);
    toolbox::Controls(Box()).Text1[8]->setText(QStringLiteral("50"));
    toolbox::Controls(Box()).Text1[11]->setText(c.Text);
    CountTried();
    if (!readsAboveZero) prompts_.ExpectMessage(focalRefused, title, platform::Buttons::Ok);
    add(core::IndexOf(toolbox::AccessoryButton::AddEyepiece));
    // The apparent field.
    toolbox::Controls(Box()).Text1[11]->setText(QStringLiteral("25"));
    toolbox::Controls(Box()).Text1[8]->setText(c.Text);
    CountTried();
    if (!readsAboveZero) prompts_.ExpectMessage(fieldRefused, title, platform::Buttons::Ok);
    add(core::IndexOf(toolbox::AccessoryButton::AddEyepiece));
    // The focal code.
    toolbox::Controls(Box()).Text1[9]->setText(c.Text);
    CountTried();
    if (!readsAboveZero) prompts_.ExpectMessage(factorRefused, title, platform::Buttons::Ok);
    add(core::IndexOf(toolbox::AccessoryButton::AddModifier));
    prompts_.VerifyDone();
    if (readsAboveZero) {
      while (rows.count() > rowCount) delete rows.takeItem(rows.count() - 1);
    }
    EXPECT_EQ(rows.count(), rowCount);
  }
  // The type name.
  toolbox::Controls(Box()).Text1[11]->setText(QStringLiteral("25"));
  toolbox::Controls(Box()).Text1[8]->setText(QStringLiteral("50"));
  const std::vector<BadText> names = {
      {"long letters", QString(testsupport::kVeryLongText, QLatin1Char('x'))},
      {"greek", QStringLiteral("Ωμέγα")},
      {"chinese", QStringLiteral("北斗")},
      {"arabic-indic digits", QStringLiteral("١٢٣")},
      {"parenthesis", QStringLiteral("Zoom(8-24)")},
  };
  for (const BadText& c : names) {
    SCOPED_TRACE(c.Label);
    toolbox::Controls(Box()).Combo10->setEditText(c.Text);
    CountTried();
    prompts_.ExpectMessage(QStringLiteral("Invalid name"), title, platform::Buttons::Ok);
    add(core::IndexOf(toolbox::AccessoryButton::AddEyepiece));
    prompts_.VerifyDone();
    EXPECT_EQ(rows.count(), rowCount);
  }
  SkipAskedPrompts();
}

}  // namespace toolboxbadinput
