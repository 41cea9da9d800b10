// Bad texts in the orbit explorer's element fields: the numeric fields read
// the number a text begins with, and Enter on a field that reads 0 gives the
// completeness message; out-of-range elements are computed without a fault;
// the name and reference take any text. Nothing is written to a file.
#include "solarsys/orbit_explorer.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>

#include "astro/orbit_trails.h"
#include "astro/series_fixture.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "solarsys/element_save.h"
#include "solarsys/minor_body_commands.h"
#include "solarsys/orbit_path_chart.h"
#include "toolbox/toolbox_fixture.h"
#include "astro/solar_fixture.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "platform/clipboard.h"
#include "solarsys/minor_body_fixture.h"
#include "support/bad_texts.h"
#include "support/folder_snapshot.h"
#include "support/scripted_prompts.h"

namespace {

using solarsys::edelorb;
using testsupport::BadText;
using testsupport::FolderSnapshot;

const QString kIncomplete = QStringLiteral(
    "All orbital elements are required to make ephemerides\r\nRevise them and fill all the fields");
const QString kUnable = QStringLiteral("Unable to proceed");

class BadInputSolarsys : public solartabletest::ExplorerTest {
 protected:
  void SetUp() override {
    solartabletest::ExplorerTest::SetUp();
    solartabletest::UseExplorerBodies();
  }
  QLineEdit* Field(int i) { return window_->Text1[static_cast<std::size_t>(i)]; }
  // Types `text` into field i and presses Enter.
  void Enter(int i, const QString& text) {
    Field(i)->setText(text);
    QTest::keyClick(Field(i), Qt::Key_Return);
  }

  testsupport::ScopedScriptedPrompts prompts_;
  platform::FakeClipboard clipboard_;
  platform::ScopedClipboard scopedClipboard_{clipboard_};
};

// The nine numeric fields of both kinds of body: every common bad text reads
// 0 and gets the completeness message on Enter, the fields' table stays and
// tab 0 is in front; a decimal comma ends the number before it.
TEST_F(BadInputSolarsys, NumericElementFieldsReadTheLeadingNumber) {
  for (const bool comet : {false, true}) {
    SCOPED_TRACE(comet ? "comet" : "asteroid");
    edelorb& w = Open(comet);
    const FolderSnapshot before(temp_.path());
    int tried = 0;
    for (int field = 1; field <= 9; ++field) {
      SCOPED_TRACE(field);
      const QString kept = Field(field)->text();
      for (const BadText& c : testsupport::CommonBadTexts()) {
        SCOPED_TRACE(c.Label);
        const int builds = w.TableBuilds;
        w.SSTab1->setCurrentIndex(0);
        prompts_.ExpectMessage(kIncomplete, kUnable, platform::Buttons::Ok);
        Enter(field, c.Text);
        prompts_.VerifyDone();
        EXPECT_EQ(w.TableBuilds, builds);
        EXPECT_EQ(w.SSTab1->currentIndex(), 0);
        ++tried;
      }
      // "1,5" is 1: the point is the decimal separator of these fields.
      Enter(field, QStringLiteral("1,5"));
      prompts_.VerifyDone();
      const double values[] = {0,
                               w.WorkingElements.EpochJD,
                               w.WorkingElements.PerihelionOrAxis,
                               w.WorkingElements.Eccentricity,
                               w.WorkingElements.Inclination,
                               w.WorkingElements.ArgPerihelion,
                               w.WorkingElements.AscendingNode,
                               w.WorkingElements.PerihelionTimeOrMeanAnomaly,
                               w.WorkingElements.MagH,
                               w.WorkingElements.MagG};
      EXPECT_EQ(values[field], 1.0);
      Field(field)->setText(kept);
    }
    EXPECT_EQ(tried, 9 * static_cast<int>(testsupport::CommonBadTexts().size()));
    EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");
    window_.reset();
  }
}

// Elements no body has (a hyperbola read as an ellipse, a negative axis,
// huge dates and magnitudes) are computed without a fault: the table keeps its
// 73 rows and no read-out or row shows a number that is not one.
TEST_F(BadInputSolarsys, OutOfRangeElementsComputeWithoutAFault) {
  struct Case {
    bool Comet;
    int Field;
    const char* Text;
  };
  const Case cases[] = {
      {false, 3, "1.5"},     {false, 3, "1"},       {false, 3, "-0.5"},   {false, 3, "1e300"},
      {false, 2, "-2.5"},    {false, 2, "1e-300"},  {false, 2, "1e300"},  {false, 4, "1000"},
      {false, 1, "1e300"},   {false, 1, "-1e300"},  {false, 7, "1e20"},   {false, 8, "1e30"},
      {false, 9, "-1e30"},   {false, 5, "-1e300"},  {false, 6, "1e300"},  {true, 3, "1"},
      {true, 3, "5"},        {true, 3, "-1"},       {true, 2, "-0.34"},   {true, 7, "99999999"},
      {true, 7, "-1e300"},   {true, 7, "1e300"},    {true, 8, "-1e30"},  {true, 2, "1e-300"},
      // Magnitudes beyond the single range and infinite ones, on every tab.
      {false, 8, "1e300"},   {true, 8, "1e300"},    {true, 9, "1e308"},  {true, 9, "-1e308"},
  };
  const FolderSnapshot before(temp_.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Comet ? "comet " : "asteroid ") + std::to_string(c.Field) + " " + c.Text);
    edelorb& w = Open(c.Comet);
    Enter(c.Field, QString::fromLatin1(c.Text));
    prompts_.VerifyDone();
    EXPECT_EQ(w.List1->count(), 74);
    QStringList shown;
    for (int i = 11; i <= 13; ++i) shown << Field(i)->text();
    for (int i = 0; i < w.List1->count(); ++i) shown << w.List1->item(i)->text();
    for (const QString& text : shown) {
      EXPECT_FALSE(text.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << text.toStdString();
      EXPECT_FALSE(text.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << text.toStdString();
    }
    // Every tab computes from the same elements.
    for (int tab = 1; tab < w.SSTab1->count(); ++tab) w.SSTab1->setCurrentIndex(tab);
    prompts_.VerifyDone();
    window_.reset();
  }
  EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");
}

// The read-outs Text1(11) .. Text1(13) take no typing.
TEST_F(BadInputSolarsys, ReadOutsTakeNoTyping) {
  edelorb& w = Open(false);
  static_cast<void>(w);
  for (int i = 11; i <= 13; ++i) {
    const QString shown = Field(i)->text();
    for (const QString& typed : {QStringLiteral("abc"), QStringLiteral("1,5"), QStringLiteral("北斗")}) {
      testsupport::TypeText(Field(i), typed);
      QTest::keyClick(Field(i), Qt::Key_Return);
      EXPECT_EQ(Field(i)->text(), shown) << i;
    }
  }
  prompts_.VerifyDone();
}

// The path chart's shade and the table's brightest magnitude take the
// magnitudes such elements give without an undefined conversion: beyond the
// single range a magnitude is the range's end, and one that gives no shade
// shows as the faintest.
TEST(BadInputSolarsysMagnitudes, MagnitudesBeyondTheSingleRange) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const struct {
    double Magnitude;
    float Single;
  } singles[] = {{7.5, 7.5f}, {1e300, kLargest}, {-1e300, -kLargest}, {kInfinity, kLargest}, {-kInfinity, -kLargest}};
  for (const auto& c : singles) EXPECT_EQ(solarsys::SingleMagnitude(c.Magnitude), c.Single) << c.Magnitude;
  EXPECT_TRUE(std::isnan(solarsys::SingleMagnitude(std::nan(""))));

  const struct {
    double Magnitude;
    float Brightest;
    float Faintest;
    int Shade;
  } shades[] = {
      {kInfinity, -kLargest, kLargest, 25},        {-kInfinity, -kLargest, kLargest, 25},
      {std::nan(""), 7, 12, 25},                   {kLargest, -kLargest, kLargest, 25},
      {-kLargest, -kLargest, kLargest, 250},       {kInfinity, 7, std::numeric_limits<float>::infinity(), 25},
  };
  for (const auto& c : shades) {
    EXPECT_EQ(solarsys::PathShade(c.Magnitude, c.Brightest, c.Faintest), c.Shade) << c.Magnitude;
  }
}

// The save's check of a comet's time of perihelion: a number too large to be
// a date is refused like any other non-date, without converting it.
TEST(BadInputSolarsysSaveCheck, PerihelionTimesTooLargeForADateAreRefused) {
  const QString key = QStringLiteral(
      "LLLLLLLLLLLLLLLLLLLL JJJJJ QQQQQQQQQQ EEEEEEEEEE IIIIIIIIII WWWWWWWWWW NNNNNNNNNN TTTTTTTTTTTTTT HHHHH GGGGG RRRRR");
  const solarsys::ElementKeyColumns columns = solarsys::ReadKeyLine(key, astro::kCometOrbit);
  solarsys::ElementFieldTexts fields = {QStringLiteral("2P/Encke"), QStringLiteral("2460400.5"),
                                        QStringLiteral("0.34"),     QStringLiteral("0.848"),
                                        QStringLiteral("11.8"),     QStringLiteral("186.5"),
                                        QStringLiteral("334.6"),    QStringLiteral("20231022.5"),
                                        QStringLiteral("11.5"),     QStringLiteral("6"),
                                        QStringLiteral("JPL")};
  EXPECT_FALSE(solarsys::CheckElementFields(fields, astro::kCometOrbit, columns));
  for (const char* time : {"1e300", "1e19", "9.3e18", "100000000", "-1e300", "1e8"}) {
    SCOPED_TRACE(time);
    fields[7] = QString::fromLatin1(time);
    const std::optional<QString> refusal = solarsys::CheckElementFields(fields, astro::kCometOrbit, columns);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->endsWith(QStringLiteral("must be a date YYYYMMDD.DDD"))) << refusal->toStdString();
  }
}

// The name and the reference take any text as typed.
TEST_F(BadInputSolarsys, NameAndReferenceTakeAnyText) {
  edelorb& w = Open(false);
  const FolderSnapshot before(temp_.path());
  for (const BadText& c : testsupport::CommonBadTexts()) {
    SCOPED_TRACE(c.Label);
    Enter(0, c.Text);
    EXPECT_EQ(w.WorkingElements.Name, c.Text);
    Enter(10, c.Text);
    EXPECT_EQ(w.WorkingElements.Reference, c.Text);
    prompts_.VerifyDone();
  }
  EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");
}

// The Solar tab's boxes through the real toolbox, with a comet file of three
// comets on circles 1, 2 and 3 AU from the Sun.
class BadInputSolarsysTab : public toolboxtest::ToolboxTest {
 protected:
  void SetUp() override {
    toolboxtest::ToolboxTest::SetUp();
    solartabletest::ResetMinorBodyState();
    core::MapTimeText = QStringLiteral("2024-03-15 21:40:00");
    toolboxtest::Touch(root_ + QStringLiteral("EPHEM/VSOP87.BIN"), solartabletest::ExplorerSkyVsop87());
    QByteArray comets = "Fixture elements\r\n[DATA]\r\n"
                        "LLLLLLLLLLLLLLLLLLLL JJJJJ QQQQQQQQQQ EEEEEEEEEE IIIIIIIIII WWWWWWWWWW NNNNNNNNNN "
                        "TTTTTTTTTTTTTT HHHHH GGGGG RRRRR\r\n";
    const char* names[] = {"1P/Alpha", "2P/Beta", "3P/Gamma"};
    for (int i = 0; i < 3; ++i) {
      const auto field = [](const QByteArray& text, int width) { return text.leftJustified(width, ' ', true) + ' '; };
      comets += field(names[i], 20) + field("59800", 5) + field(QByteArray::number(i + 1), 10) + field("0", 10) +
                field("10", 10) + field("30", 10) + field("40", 10) + field("20221001.5", 14) + field("8.0", 5) +
                field("10", 5) + "JPL\r\n";
    }
    toolboxtest::Touch(root_ + QStringLiteral("EPHEM/COM_JPL.TXT"), comets);
    solarsys::RegisterSolarSystemHooks();
    Create();
    core::Hooks().SolarSystem.LoadSolarTab();
  }
  void TearDown() override {
    toolboxtest::ToolboxTest::TearDown();
    solartabletest::ResetMinorBodyState();
  }
  QLineEdit* Box(int i) { return toolbox::Controls(*toolbox_).Text10[static_cast<std::size_t>(i)]; }
  void LoadComets() {
    QTest::mouseClick(toolbox::Controls(*toolbox_).Command11[core::IndexOf(core::MinorBodyCommandId::LoadComets)],
                      Qt::LeftButton);
  }
  static QStringList Shown() { return core::ToolboxControls().Lines(QStringLiteral("List2(0)")); }
  void Enter(int box, const QString& text) {
    Box(box)->setText(text);
    QTest::keyClick(Box(box), Qt::Key_Return);
  }
};

// The comets' distance limit: a text that holds no number gets the initial
// limit back and loads with it; otherwise the number it begins with is the
// limit (a decimal comma is a point). No message either way.
TEST_F(BadInputSolarsysTab, LimitBoxTakesItsLeadingNumberOrTheInitialLimit) {
  const FolderSnapshot before(temp_.path());
  struct Case {
    BadText Typed;
    QString Kept;  // the box after the load
    int Loaded;
  };
  std::vector<Case> cases;
  for (const BadText& c : testsupport::CommonBadTexts()) {
    // 10,000 nines are beyond the number reading: they read 0 and load none.
    const bool number = c.Text.startsWith(QLatin1Char('9'));
    cases.push_back({c, number ? c.Text : QStringLiteral("4.00"), number ? 0 : 3});
  }
  cases.push_back({{"comma", QStringLiteral("2,5")}, QStringLiteral("2,5"), 2});
  cases.push_back({{"negative", QStringLiteral("-5")}, QStringLiteral("-5"), 0});
  cases.push_back({{"huge", QStringLiteral("1e300")}, QStringLiteral("1e300"), 3});
  cases.push_back({{"leading number", QStringLiteral("1.5 AU")}, QStringLiteral("1.5 AU"), 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed.Label);
    Box(core::kSolarLimitBox)->setText(c.Typed.Text);
    LoadComets();
    EXPECT_EQ(Box(core::kSolarLimitBox)->text(), c.Kept);
    EXPECT_EQ(Shown().size(), c.Loaded);
    EXPECT_EQ(core::CometCount, c.Loaded);
    prompts_.VerifyDone();
  }
  EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");
}

// The name pattern: blanks alone load every comet; any other bad text none.
TEST_F(BadInputSolarsysTab, PatternBoxFiltersByTheTrimmedText) {
  const FolderSnapshot before(temp_.path());
  for (const BadText& c : testsupport::CommonBadTexts()) {
    SCOPED_TRACE(c.Label);
    Box(core::kSolarPatternBox)->setText(c.Text);
    LoadComets();
    EXPECT_EQ(Shown().size(), c.Text.trimmed().isEmpty() ? 3 : 0);
    prompts_.VerifyDone();
  }
  Box(core::kSolarPatternBox)->setText(QStringLiteral("beta"));
  LoadComets();
  ASSERT_EQ(Shown().size(), 1);
  EXPECT_TRUE(Shown()[0].contains(QStringLiteral("2P/Beta"))) << Shown()[0].toStdString();
  EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");
}

// The search box: a text found in no line shows "Not found" and keeps the
// selection; the empty text finds the line after the selected one.
TEST_F(BadInputSolarsysTab, SearchBoxFindsNothingInBadTexts) {
  LoadComets();
  ASSERT_EQ(Shown().size(), 3);
  const FolderSnapshot before(temp_.path());
  core::ToolboxControlStore& store = core::ToolboxControls();
  const QString list = QStringLiteral("List2(0)");
  for (const BadText& c : testsupport::CommonBadTexts()) {
    SCOPED_TRACE(c.Label);
    store.SetValue(list, 0);
    // What the rule finds: the first line after the selected one, wrapping,
    // that holds the upper-cased text.
    int expected = -1;
    for (int step = 1; step <= 3 && expected < 0; ++step) {
      if (Shown()[step % 3].toUpper().contains(c.Text.toUpper())) expected = step % 3;
    }
    Enter(core::kSolarSearchBox, c.Text);
    if (expected < 0) {
      EXPECT_EQ(Box(core::kSolarSearchBox)->text(), QStringLiteral("Not found"));
      EXPECT_EQ(store.Value(list), 0);
    } else {
      EXPECT_EQ(Box(core::kSolarSearchBox)->text(), c.Text.toUpper());
      EXPECT_EQ(store.Value(list), expected);
    }
    prompts_.VerifyDone();
  }
  EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");
}

// The Model page's default H and G boxes: Enter retrieves the selected comet
// with whatever they read, without a message.
TEST_F(BadInputSolarsysTab, DefaultMagnitudeBoxesTakeAnyText) {
  LoadComets();
  ASSERT_EQ(Shown().size(), 3);
  core::ToolboxControls().SetValue(QStringLiteral("List2(0)"), 1);
  const FolderSnapshot before(temp_.path());
  std::vector<BadText> cases = testsupport::CommonBadTexts();
  cases.push_back({"comma", QStringLiteral("1,5")});
  cases.push_back({"huge", QStringLiteral("1e300")});
  cases.push_back({"negative", QStringLiteral("-1e300")});
  for (const int box : {6, 7, 8, 9}) {
    for (const BadText& c : cases) {
      SCOPED_TRACE(std::to_string(box) + " " + c.Label);
      Enter(box, c.Text);
      prompts_.VerifyDone();
    }
    Box(box)->setText(QStringLiteral("10"));
  }
  EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");
}

}  // namespace
