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
      {"empty boxes read as 0", {"", "", "", "", "  ", ""}, 0.0f, 0.0f,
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

TEST_F(ObserverSiteTest, InvalidBoxIsNamedGetsTheFocusAndNothingIsStored) {
  std::vector<int> focused;
  Hooks().ToolboxWindow.FocusSiteBox = [&](int box) { focused.push_back(box); };
  const QString latitudeDegrees = QStringLiteral("Latitude (N) degrees must be a number from -90 to +90");
  const QString latitudeMinutes = QStringLiteral("Latitude (N) minutes must be a number from 0 to 60");
  const QString latitudeSeconds = QStringLiteral("Latitude (N) seconds must be a number from 0 to 60");
  const QString pastThePole = QStringLiteral("Latitude (N) must be from -90 to +90 degrees");
  const QString longitudeDegrees = QStringLiteral("Longitude (W) degrees must be a number from -360 to +360");
  const QString longitudeMinutes = QStringLiteral("Longitude (W) minutes must be a number from 0 to 60");
  const QString longitudeSeconds = QStringLiteral("Longitude (W) seconds must be a number from 0 to 60");
  const QString offset = QStringLiteral("GMT offset must be a number of hours from -14 to +14");
  struct Case {
    std::array<const char*, 6> boxes;
    const char* gmtOffset;
    int invalid;
    const QString& message;
  };
  const std::vector<Case> cases = {
      {{"91", "0", "0", "0", "0", "0"}, "2", kLatitudeDegreesBox, latitudeDegrees},
      {{"-90.5", "0", "0", "0", "0", "0"}, "2", kLatitudeDegreesBox, latitudeDegrees},
      {{"abc", "0", "0", "0", "0", "0"}, "2", kLatitudeDegreesBox, latitudeDegrees},
      {{"40abc", "0", "0", "0", "0", "0"}, "2", kLatitudeDegreesBox, latitudeDegrees},
      {{"1e30", "0", "0", "0", "0", "0"}, "2", kLatitudeDegreesBox, latitudeDegrees},
      {{"40", "75", "0", "0", "0", "0"}, "2", kLatitudeMinutesBox, latitudeMinutes},
      {{"40", "-1", "0", "0", "0", "0"}, "2", kLatitudeMinutesBox, latitudeMinutes},
      {{"40", "0", "60.5", "0", "0", "0"}, "2", kLatitudeSecondsBox, latitudeSeconds},
      // A longitude box refuses: the latitude before it is not stored either.
      {{"40", "0", "0", "361", "0", "0"}, "2", kLongitudeDegreesBox, longitudeDegrees},
      {{"40", "0", "0", "500", "0", "0"}, "2", kLongitudeDegreesBox, longitudeDegrees},
      {{"40", "0", "0", "10", "61", "0"}, "2", kLongitudeMinutesBox, longitudeMinutes},
      {{"40", "0", "0", "10", "zz", "0"}, "2", kLongitudeMinutesBox, longitudeMinutes},
      {{"40", "0", "0", "10", "0", "-0.1"}, "2", kLongitudeSecondsBox, longitudeSeconds},
      // Past the pole: the box that takes the latitude beyond 90 degrees.
      {{"90", "30", "0", "0", "0", "0"}, "2", kLatitudeMinutesBox, pastThePole},
      {{"-90", "0", "1", "0", "0", "0"}, "2", kLatitudeSecondsBox, pastThePole},
      // The GMT offset comes first.
      {{"91", "0", "0", "0", "0", "0"}, "zz", kGmtOffsetSiteBox, offset},
      {{"40", "0", "0", "0", "0", "0"}, "+15", kGmtOffsetSiteBox, offset},
      {{"40", "0", "0", "0", "0", "0"}, "-14.5", kGmtOffsetSiteBox, offset},
      {{"40", "0", "0", "0", "0", "0"}, "1e30", kGmtOffsetSiteBox, offset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.boxes[0] << " " << c.boxes[3] << " " << c.gmtOffset);
    SiteLatitude = 12;
    SiteLongitude = 34;
    SiteAltitude = 56;
    TimeZoneOffset = 7;
    CurrentChartState.LatitudeText = FixedText(QStringLiteral("+1200000.0"), 15);
    CurrentChartState.LongitudeText = FixedText(QStringLiteral("03400000.0"), 15);
    focused.clear();
    SetBoxes(c.boxes);
    SiteBoxes.GmtOffset = QString::fromLatin1(c.gmtOffset);
    SiteBoxes.Altitude = QStringLiteral("999");
    const QStringList before = Boxes();
    prompts_.ExpectMessage(c.message, QStringLiteral("Observing site"), platform::Buttons::Ok);
    EXPECT_EQ(ReadObserverLocation(), c.invalid);
    prompts_.VerifyDone();
    EXPECT_EQ(focused, std::vector<int>{c.invalid});
    // Nothing is stored, and the boxes keep what was typed.
    EXPECT_EQ(TimeZoneOffset, 7.0f);
    EXPECT_EQ(SiteLatitude, 12.0f);
    EXPECT_EQ(SiteLongitude, 34.0f);
    EXPECT_EQ(SiteAltitude, 56.0f);
    EXPECT_EQ(CurrentChartState.LatitudeText, FixedText(QStringLiteral("+1200000.0"), 15));
    EXPECT_EQ(CurrentChartState.LongitudeText, FixedText(QStringLiteral("03400000.0"), 15));
    EXPECT_EQ(Boxes(), before);
  }
  // Without a registered toolbox the result still names the box.
  ResetHooks();
  SetBoxes({"91", "0", "0", "0", "0", "0"});
  SiteBoxes.GmtOffset = QStringLiteral("+1");
  ExpectMessage(latitudeDegrees, QStringLiteral("Observing site"));
  EXPECT_EQ(ReadObserverLocation(), kLatitudeDegreesBox);
}

// A reading asked for while a refusal's message is open (a box that loses
// the keyboard to the message) refuses without a second message.
TEST_F(ObserverSiteTest, ReadingDuringTheRefusalSaysNothingMore) {
  // Prompts that read the site again while their message is up.
  class ReadingPrompts : public testsupport::ScriptedPrompts {
   public:
    platform::Answer Message(const QString& text, const QString& title, platform::Buttons buttons,
                             platform::Icon icon) override {
      Nested = ReadObserverLocation();
      return ScriptedPrompts::Message(text, title, buttons, icon);
    }
    int Nested = -1;
  };
  ReadingPrompts prompts;
  const platform::ScopedPrompts installed(prompts);
  Hooks().ToolboxWindow.FocusSiteBox = [](int) {};
  SetBoxes({"abc", "0", "0", "0", "0", "0"});
  prompts.ExpectMessage(QStringLiteral("Latitude (N) degrees must be a number from -90 to +90"),
                        QStringLiteral("Observing site"), platform::Buttons::Ok);
  EXPECT_EQ(ReadObserverLocation(), kLatitudeDegreesBox);
  prompts.VerifyDone();
  EXPECT_EQ(prompts.Nested, kLatitudeDegreesBox);
  EXPECT_EQ(prompts.Asked().size(), 1u);
}

// The offset box as the toolbox fills it from the stored offset: a
// half-hour zone keeps its half hour.
TEST_F(ObserverSiteTest, GmtOffsetTextKeepsTheFraction) {
  const std::pair<float, const char*> cases[] = {{2, "+2"},      {-5, "-5"},       {0, "+0"},     {-0.0f, "+0"},
                                                 {5.5f, "+5.5"}, {-3.5f, "-3.5"}, {4.5f, "+4.5"}, {5.75f, "+5.75"}};
  for (const auto& [offset, text] : cases) {
    EXPECT_EQ(GmtOffsetText(offset), QString::fromLatin1(text));
    SiteBoxes.GmtOffset = GmtOffsetText(offset);
    ASSERT_EQ(ReadObserverLocation(), -1);
    EXPECT_EQ(TimeZoneOffset, offset);
  }
}

// The boxes filled from the stored texts (as the toolbox's load fills them)
// show the form a reading writes, and reading them changes nothing.
TEST_F(ObserverSiteTest, StoredSiteFillsTheBoxesInTheReadingsForm) {
  struct Case {
    const char* latitudeText;
    const char* longitudeText;
    QStringList shown;
  };
  const Case cases[] = {
      {"+4002500.0", "00304200.0", {"+40", "25", "00.0", "003", "42", "00.0"}},
      {"-0003000.0", "35601500.0", {"-00", "30", "00.0", "356", "15", "00.0"}},
      {"+3904648.0", "00002202.0", {"+39", "46", "48.0", "000", "22", "02.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.latitudeText);
    CurrentChartState.LatitudeText = FixedText(QString::fromLatin1(c.latitudeText), 15);
    CurrentChartState.LongitudeText = FixedText(QString::fromLatin1(c.longitudeText), 15);
    ShowStoredSite(CurrentChartState);
    EXPECT_EQ(Boxes(), c.shown);
    ASSERT_EQ(ReadObserverLocation(), -1);
    EXPECT_EQ(Boxes(), c.shown);
    EXPECT_EQ(CurrentChartState.LatitudeText, FixedText(QString::fromLatin1(c.latitudeText), 15));
    EXPECT_EQ(CurrentChartState.LongitudeText, FixedText(QString::fromLatin1(c.longitudeText), 15));
  }
}

}  // namespace
