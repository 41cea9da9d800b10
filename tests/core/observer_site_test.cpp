#include "core_fixture.h"

#include <array>

namespace {

using namespace core;
using coretest::CoreFixture;

class ObserverSiteTest : public CoreFixture {
 protected:
  void SetBoxes(const std::array<const char*, 6>& boxes) {
    for (int i = 0; i < 6; ++i) {
      SiteBoxes.Text13[i] = QString::fromLatin1(boxes[i]);
    }
  }
  QStringList Boxes() const {
    return QStringList(SiteBoxes.Text13.begin(), SiteBoxes.Text13.end());
  }
};

TEST_F(ObserverSiteTest, ValidSitesAreStoredAndNormalised) {
  struct Case {
    const char* what;
    std::array<const char*, 6> boxes;
    float latitude;
    float longitude;
    QString latitudeText;
    QString longitudeText;
    QStringList shown;
  };
  const std::vector<Case> cases = {
      {"built-in site", {"39", "46", "48", "0", "22", "2"}, 39.78f, 0.367222f,
       "+3904648.0", "00002202.0", {"+39", "46", "48.0", "000", "22", "02.0"}},
      {"decimal degrees ignore minutes and seconds", {"39.78", "59", "59", "0,5", "10", "10"}, 39.78f, 0.5f,
       "+3904648.0", "00003000.0", {"+39", "46", "48.0", "000", "30", "00.0"}},
      {"60 minutes", {"39", "60", "0", "10", "0", "60"}, 40.0f, 10.016667f,
       "+4000000.0", "01000100.0", {"+40", "00", "00.0", "010", "01", "00.0"}},
      {"east longitude typed negative", {"-33", "15", "30.5", "-3", "45", "0"}, -33.258472f, 356.25f,
       "-3301530.5", "35601500.0", {"-33", "15", "30.5", "356", "15", "00.0"}},
      {"less than a degree south", {"-0", "30", "0", "0", "0", "0"}, -0.5f, 0.0f,
       "-0003000.0", "00000000.0", {"-00", "30", "00.0", "000", "00", "00.0"}},
      {"south within a degree as decimal", {"-0.25", "0", "0", "359.999999", "0", "0"}, -0.25f, 360.0f,
       "-0001500.0", "36000000.0", {"-00", "15", "00.0", "360", "00", "00.0"}},
      {"seconds rounding up carry into minutes", {"10", "59", "59.97", "0", "0", "0"}, 11.0f, 0.0f,
       "+1100000.0", "00000000.0", {"+11", "00", "00.0", "000", "00", "00.0"}},
      {"the pole itself", {"90", "0", "0", "0", "0", "0"}, 90.0f, 0.0f,
       "+9000000.0", "00000000.0", {"+90", "00", "00.0", "000", "00", "00.0"}},
      {"empty boxes read as 0", {"", "", "", "", "abc", ""}, 0.0f, 0.0f,
       "+0000000.0", "00000000.0", {"+00", "00", "00.0", "000", "00", "00.0"}},
      {"longitude past 360 comes back into range", {"0", "0", "0", "360", "30", "0"}, 0.0f, 0.5f,
       "+0000000.0", "00003000.0", {"+00", "00", "00.0", "000", "30", "00.0"}},
      {"longitude below -360 comes back into range", {"0", "0", "0", "-360", "30", "0"}, 0.0f, 359.5f,
       "+0000000.0", "35903000.0", {"+00", "00", "00.0", "359", "30", "00.0"}},
  };
  for (const Case& c : cases) {
    SetBoxes(c.boxes);
    SiteBoxes.GmtOffset = QStringLiteral("-4,5");
    SiteBoxes.Altitude = QStringLiteral("1250");
    EXPECT_EQ(ReadObserverLocation(), -1) << c.what;
    EXPECT_NEAR(SiteLatitude, c.latitude, 1e-5) << c.what;
    EXPECT_NEAR(SiteLongitude, c.longitude, 1e-4) << c.what;
    EXPECT_EQ(CurrentChartState.LatitudeText, FixedText(c.latitudeText, 15)) << c.what;
    EXPECT_EQ(CurrentChartState.LongitudeText, FixedText(c.longitudeText, 15)) << c.what;
    EXPECT_EQ(LastDrawnChartState.LatitudeText, CurrentChartState.LatitudeText) << c.what;
    EXPECT_EQ(SavedChartState.LongitudeText, CurrentChartState.LongitudeText) << c.what;
    EXPECT_EQ(Boxes(), c.shown) << c.what;
    EXPECT_EQ(TimeZoneOffset, -4.5f);
    EXPECT_EQ(SiteAltitude, 1250.0f);
  }
}

TEST_F(ObserverSiteTest, LatitudeJustSouthOfTheEquatorStaysSouthWhenReadAgain) {
  SetBoxes({"-0", "30", "0", "0", "22", "2"});
  ASSERT_EQ(ReadObserverLocation(), -1);
  EXPECT_EQ(SiteBoxes.Text13[0], QStringLiteral("-00"));
  // The boxes as rewritten, read again, give the same site.
  ASSERT_EQ(ReadObserverLocation(), -1);
  EXPECT_FLOAT_EQ(SiteLatitude, -0.5f);
  // The stored text read back column by column, as the toolbox loads it.
  const QString text = CurrentChartState.LatitudeText;
  SetBoxes({"", "", "", "0", "22", "2"});
  SiteBoxes.Text13[0] = text.mid(0, 3);
  SiteBoxes.Text13[1] = text.mid(3, 3);
  SiteBoxes.Text13[2] = text.mid(6, 4);
  ASSERT_EQ(ReadObserverLocation(), -1);
  EXPECT_FLOAT_EQ(SiteLatitude, -0.5f);
  EXPECT_EQ(CurrentChartState.LatitudeText, text);
}

TEST_F(ObserverSiteTest, InvalidBoxStopsTheReadingAndGetsTheFocus) {
  std::vector<int> focused;
  Hooks().ToolboxWindow.FocusSiteBox = [&](int box) { focused.push_back(box); };
  struct Case {
    std::array<const char*, 6> boxes;
    int invalid;
    bool latitudeStored;
  };
  const std::vector<Case> cases = {
      {{"91", "0", "0", "0", "0", "0"}, kLatitudeDegreesBox, false},
      {{"-90.5", "0", "0", "0", "0", "0"}, kLatitudeDegreesBox, false},
      {{"40", "75", "0", "0", "0", "0"}, kLatitudeMinutesBox, false},
      {{"40", "-1", "0", "0", "0", "0"}, kLatitudeMinutesBox, false},
      {{"40", "0", "60.5", "0", "0", "0"}, kLatitudeSecondsBox, false},
      {{"40", "0", "0", "361", "0", "0"}, kLongitudeDegreesBox, true},
      {{"40", "0", "0", "10", "61", "0"}, kLongitudeMinutesBox, true},
      {{"40", "0", "0", "10", "0", "-0.1"}, kLongitudeSecondsBox, true},
      {{"1e30", "0", "0", "0", "0", "0"}, kLatitudeDegreesBox, false},
      // Past the pole: the box that takes the latitude beyond 90 degrees.
      {{"90", "30", "0", "0", "0", "0"}, kLatitudeMinutesBox, false},
      {{"-90", "0", "1", "0", "0", "0"}, kLatitudeSecondsBox, false},
  };
  for (const Case& c : cases) {
    SiteLatitude = 12;
    SiteLongitude = 34;
    SiteAltitude = 56;
    CurrentChartState.LatitudeText = FixedText(QStringLiteral("+1200000.0"), 15);
    focused.clear();
    SetBoxes(c.boxes);
    SiteBoxes.GmtOffset = QStringLiteral("2");
    SiteBoxes.Altitude = QStringLiteral("999");
    const QStringList before = Boxes();
    EXPECT_EQ(ReadObserverLocation(), c.invalid) << c.boxes[0];
    EXPECT_EQ(focused, std::vector<int>{c.invalid});
    EXPECT_EQ(TimeZoneOffset, 2.0f);  // always read first
    EXPECT_EQ(SiteLongitude, 34.0f);
    EXPECT_EQ(SiteAltitude, 56.0f);
    if (c.latitudeStored) {
      EXPECT_FLOAT_EQ(SiteLatitude, 40.0f);
      EXPECT_EQ(CurrentChartState.LatitudeText, FixedText(QStringLiteral("+4000000.0"), 15));
      // The longitude boxes are left as typed.
      EXPECT_EQ(Boxes().mid(3), before.mid(3));
    } else {
      EXPECT_EQ(SiteLatitude, 12.0f);
      EXPECT_EQ(CurrentChartState.LatitudeText, FixedText(QStringLiteral("+1200000.0"), 15));
      EXPECT_EQ(Boxes(), before);
    }
  }
  // Without a registered toolbox the result still names the box.
  ResetHooks();
  SetBoxes({"91", "0", "0", "0", "0", "0"});
  EXPECT_EQ(ReadObserverLocation(), kLatitudeDegreesBox);
}

}  // namespace
