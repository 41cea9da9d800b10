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
#include <QFocusEvent>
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

// The centre boxes and the field box take a number in their range, in the
// forms they are read by; any other text is refused with the message that
// names the box and its range, and nothing moves: the centre, the field, the
// active object and the name box stay, and the box keeps what was typed.
TEST_F(BadInputToolbox, GoToBoxesRefuseWhatIsNoNumberInTheirRange) {
  const QString title = QStringLiteral("Go to");
  const QString raRefused =
      QStringLiteral("RA must be from 0 to 24 hours, typed as hours and minutes (5 35.3) or as hours (5.588)");
  const QString decRefused = QStringLiteral(
      "Dec must be from -90 to +90 degrees, typed as degrees and minutes (-5 23, +05 23) or as degrees (-5.4)");
  const QString fieldRefused = QStringLiteral("Field must be a number of degrees from 0.01 to 150");
  struct Case {
    int Index;
    BadText Typed;
    bool Taken;
    float Ra;     // the centre, when taken (the other box holds 05 30.0 / +10 00)
    float Dec;
    float Field;  // the field, when taken (the field box holds 40)
  };
  std::vector<Case> cases = {
      {toolbox::kCentreRaBoxIndex, {"hours and minutes", QStringLiteral("5 35.3")}, true, 5 + 35.3f / 60, 10, 40},
      {toolbox::kCentreRaBoxIndex, {"hours", QStringLiteral("5.588")}, true, 5 + 35.3f / 60, 10, 40},
      {toolbox::kCentreRaBoxIndex, {"24 hours", QStringLiteral("24 00")}, true, 0, 10, 40},
      {toolbox::kCentreDecBoxIndex, {"negative degrees and minutes", QStringLiteral("-5 23")}, true, 5.5f,
       -(5 + 23.0f / 60), 40},
      {toolbox::kCentreDecBoxIndex, {"signed degrees and minutes", QStringLiteral("+05 23")}, true, 5.5f,
       5 + 23.0f / 60, 40},
      {toolbox::kCentreDecBoxIndex, {"degrees", QStringLiteral("12.5")}, true, 5.5f, 12.5f, 40},
      {toolbox::kCentreDecBoxIndex, {"less than a degree south", QStringLiteral("-0 30")}, true, 5.5f, -0.5f, 40},
      // Enter in the field box goes to the name box's M 42.
      {toolbox::kFieldBoxIndex, {"field", QStringLiteral("12.5")}, true, 5 + 35.3f / 60, -(5 + 23.0f / 60), 12.5f},
      {toolbox::kFieldBoxIndex, {"field with a decimal comma", QStringLiteral("1,5")}, true, 5 + 35.3f / 60,
       -(5 + 23.0f / 60), 1.5f},
      {toolbox::kCentreRaBoxIndex, {"hours past a day", QStringLiteral("99 99")}, false, 0, 0, 0},
      {toolbox::kCentreRaBoxIndex, {"25 hours", QStringLiteral("25 00")}, false, 0, 0, 0},
      {toolbox::kCentreRaBoxIndex, {"negative hours", QStringLiteral("-5 00")}, false, 0, 0, 0},
      {toolbox::kCentreRaBoxIndex, {"huge minutes", QStringLiteral("5 1e300")}, false, 0, 0, 0},
      {toolbox::kCentreRaBoxIndex, {"huge seconds", QStringLiteral("-5 10 1e300")}, false, 0, 0, 0},
      {toolbox::kCentreDecBoxIndex, {"past the pole, read by columns", QStringLiteral("-100")}, false, 0, 0, 0},
      {toolbox::kCentreDecBoxIndex, {"huge", QStringLiteral("1e30")}, false, 0, 0, 0},
      {toolbox::kCentreDecBoxIndex, {"past the pole", QStringLiteral("+95")}, false, 0, 0, 0},
      {toolbox::kCentreDecBoxIndex, {"out of range", QStringLiteral("99 99 99")}, false, 0, 0, 0},
      {toolbox::kCentreDecBoxIndex, {"huge exponent", QStringLiteral("1e400")}, false, 0, 0, 0},
      {toolbox::kFieldBoxIndex, {"huge field", QStringLiteral("999999")}, false, 0, 0, 0},
      {toolbox::kFieldBoxIndex, {"field beyond single", QStringLiteral("1e30")}, false, 0, 0, 0},
      {toolbox::kFieldBoxIndex, {"zero field", QStringLiteral("0")}, false, 0, 0, 0},
      {toolbox::kFieldBoxIndex, {"negative field", QStringLiteral("-400")}, false, 0, 0, 0},
  };
  // Every box refuses the common bad texts (the centre boxes a decimal comma
  // too: their reading stops at it).
  for (const int index : {toolbox::kCentreRaBoxIndex, toolbox::kCentreDecBoxIndex, toolbox::kFieldBoxIndex}) {
    for (const BadText& c : BadTextsAnd({})) {
      if (index == toolbox::kFieldBoxIndex && c.Text == QStringLiteral("1,5")) continue;
      cases.push_back({index, c, false, 0, 0, 0});
    }
  }
  QLineEdit* const* boxes = toolbox::Controls(Box()).Text2.data();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Text2(" << c.Index << ") " << c.Typed.Label);
    boxes[toolbox::kCentreRaBoxIndex]->setText(QStringLiteral("05 30.0"));
    boxes[toolbox::kCentreDecBoxIndex]->setText(QStringLiteral("+10 00"));
    boxes[toolbox::kFieldBoxIndex]->setText(QStringLiteral("40"));
    boxes[toolbox::kNameBoxIndex]->setText(QStringLiteral("(RA/DEC)"));
    QTest::keyClick(boxes[toolbox::kFieldBoxIndex], Qt::Key_Return);
    ASSERT_FLOAT_EQ(core::CurrentChartState.CentreRA, 5.5f);
    boxes[toolbox::kNameBoxIndex]->setText(QStringLiteral("M 42"));
    const core::ChartState before = core::CurrentChartState;
    const QString active = catalog::ActiveObject.Name1;
    if (!c.Taken) {
      const QString& refused = c.Index == toolbox::kCentreRaBoxIndex    ? raRefused
                               : c.Index == toolbox::kCentreDecBoxIndex ? decRefused
                                                                        : fieldRefused;
      prompts_.ExpectMessage(refused, title, platform::Buttons::Ok);
    }
    TypeAndEnter(boxes[c.Index], c.Typed.Text);
    prompts_.VerifyDone();
    SkipAskedPrompts();
    if (c.Taken) {
      EXPECT_NEAR(core::CurrentChartState.CentreRA, c.Ra, 1e-4);
      EXPECT_NEAR(core::CurrentChartState.CentreDec, c.Dec, 1e-4);
      EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, c.Field);
      continue;
    }
    EXPECT_EQ(core::CurrentChartState.CentreRA, before.CentreRA);
    EXPECT_EQ(core::CurrentChartState.CentreDec, before.CentreDec);
    EXPECT_EQ(core::CurrentChartState.FieldOfView, before.FieldOfView);
    EXPECT_EQ(core::CurrentChartState.StarLimit, before.StarLimit);
    EXPECT_EQ(catalog::ActiveObject.Name1, active);
    EXPECT_EQ(boxes[toolbox::kNameBoxIndex]->text(), QStringLiteral("M 42"));
    EXPECT_EQ(boxes[c.Index]->text(), c.Typed.Text);
    EXPECT_EQ(Box().focusWidget(), boxes[c.Index]);
  }
  boxes[toolbox::kFieldBoxIndex]->setText(QStringLiteral("40"));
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

// The other number boxes of the navigation panel (limits, sizes, frame,
// rotation, the viewer's field and pan, the site's altitude) read leniently
// on Enter and say nothing.
TEST_F(BadInputToolbox, NavigationNumberBoxesReadLenientlyAndSayNothing) {
  const std::vector<BadText> cases = BadTextsAnd({
      {"zero", QStringLiteral("0")},
      {"negative", QStringLiteral("-400")},
      {"huge", QStringLiteral("1e38")},
      {"beyond single", QStringLiteral("1e39")},
  });
  for (const int index : {3, 4, 5, 6, 7, 8, 10, 11, 15, 16, 17, 19}) {
    for (const BadText& c : cases) {
      SCOPED_TRACE(testing::Message() << "Text2(" << index << ") " << c.Label);
      TypeAndEnter(toolbox::Controls(Box()).Text2[static_cast<std::size_t>(index)], c.Text);
      ExpectNothingAsked(c.Label);
      EXPECT_TRUE(ChartCentreIsFinite());
    }
    toolbox::Controls(Box()).Text2[static_cast<std::size_t>(index)]->setText(QString());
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

// The site boxes and the GMT offset: an empty box reads 0; a text that is
// no number in the box's range is refused with the message that names the
// box and its range, the site tab comes forward with the box focused, and
// nothing of the site is stored.
TEST_F(BadInputToolbox, SiteBoxesRefuseWhatIsNoNumberInTheirRange) {
  struct Field {
    int Index;  // 0..5 Text13, 6 the GMT offset
    const char* Refusal;
    std::vector<BadText> OutOfRange;
  };
  const Field fields[] = {
      {0, "Latitude (N) degrees must be a number from -90 to +90", {{"91", QStringLiteral("91")}, {"-91", QStringLiteral("-91")}}},
      {1, "Latitude (N) minutes must be a number from 0 to 60", {{"61", QStringLiteral("61")}, {"-1", QStringLiteral("-1")}}},
      {2, "Latitude (N) seconds must be a number from 0 to 60", {{"61", QStringLiteral("61")}}},
      {3, "Longitude (W) degrees must be a number from -360 to +360", {{"361", QStringLiteral("361")}, {"500", QStringLiteral("500")}}},
      {4, "Longitude (W) minutes must be a number from 0 to 60", {{"61", QStringLiteral("61")}}},
      {5, "Longitude (W) seconds must be a number from 0 to 60", {{"-1", QStringLiteral("-1")}}},
      {core::kGmtOffsetSiteBox, "GMT offset must be a number of hours from -14 to +14",
       {{"zz", QStringLiteral("zz")}, {"15", QStringLiteral("15")}, {"-1e30", QStringLiteral("-1e30")}}},
  };
  const QString valid[] = {QStringLiteral("+40"), QStringLiteral("25"), QStringLiteral("00.0"),
                           QStringLiteral("003"), QStringLiteral("42"), QStringLiteral("00.0")};
  const auto box = [this](int index) {
    return index == core::kGmtOffsetSiteBox ? toolbox::Controls(Box()).Text1[toolbox::kGmtOffsetBoxIndex]
                                            : toolbox::Controls(Box()).Text13[static_cast<std::size_t>(index)];
  };
  const auto fill = [&] {
    for (int i = 0; i < 6; ++i) box(i)->setText(valid[i]);
    box(core::kGmtOffsetSiteBox)->setText(QStringLiteral("+1"));
    Box().ReadSiteBoxes();
  };
  for (const Field& f : fields) {
    for (const BadText& c : BadTextsAnd(f.OutOfRange)) {
      SCOPED_TRACE(testing::Message() << "site box " << f.Index << " " << c.Label);
      fill();
      ASSERT_NEAR(core::SiteLatitude, 40 + 25.0 / 60, 1e-5);
      const QString latitudeText = core::CurrentChartState.LatitudeText;
      const QString longitudeText = core::CurrentChartState.LongitudeText;
      // An empty box reads 0; "1,5" reads 1.5: both in every range.
      const bool taken = c.Text.trimmed().isEmpty() || c.Text == QStringLiteral("1,5");
      if (!taken) prompts_.ExpectMessage(QString::fromLatin1(f.Refusal), QStringLiteral("Observing site"), platform::Buttons::Ok);
      if (f.Index == core::kGmtOffsetSiteBox) {
        // The offset is read when the box is left (Enter applies the map's
        // boxes).
        TypeInto(box(f.Index), c.Text);
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box(f.Index), &leave);
      } else {
        TypeAndEnter(box(f.Index), c.Text);
      }
      prompts_.VerifyDone();
      SkipAskedPrompts();
      EXPECT_TRUE(std::isfinite(core::SiteLatitude) && std::isfinite(core::SiteLongitude));
      if (taken) continue;
      EXPECT_NEAR(core::SiteLatitude, 40 + 25.0 / 60, 1e-5);
      EXPECT_NEAR(core::SiteLongitude, 3 + 42.0 / 60, 1e-5);
      EXPECT_EQ(core::TimeZoneOffset, 1.0f);
      EXPECT_EQ(core::CurrentChartState.LatitudeText, latitudeText);
      EXPECT_EQ(core::CurrentChartState.LongitudeText, longitudeText);
      EXPECT_EQ(box(f.Index)->text(), c.Text);
      EXPECT_EQ(toolbox::Controls(Box()).SSTab1->currentIndex(), toolbox::kSetupTab);
      EXPECT_EQ(Box().focusWidget(), box(f.Index));
    }
  }
  fill();
}

// The other Text1 boxes (instrument, limiting magnitude, the double-star
// sketch's boxes) apply the toolbox's fields on Enter and say nothing.
TEST_F(BadInputToolbox, InstrumentAndSketchBoxesApplyLenientlyAndSayNothing) {
  const std::vector<BadText> cases = BadTextsAnd({{"negative", QStringLiteral("-1e30")}, {"zero", QStringLiteral("0")}});
  for (const int index : {1, 2, 4, 5, 6, 7}) {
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
