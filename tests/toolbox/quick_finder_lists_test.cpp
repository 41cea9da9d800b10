// The Quick Finder's lists, jumps, locator chart and layout switches: a click
// previews without moving the map, Enter and the recent objects move it, the
// search wraps and asks, the reference list reaches the help, the bodies and
// the handbook, the locator chart draws its field and recentres the map, and
// the landscape layout puts the offsets back.
#include "toolbox_fixture.h"

#include "astro/chart_projection.h"
#include "catalog/database_builder.h"
#include "catalog/object_root_fixture.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "mapwin/map_menus.h"
#include "platform/desktop_open.h"
#include "toolbox/object_panel.h"
#include "toolbox/quick_finder_chart.h"
#include "toolbox/quick_finder_lists.h"

#include <QGuiApplication>
#include <QTest>

#include <cmath>

namespace toolboxtest {
namespace {

using toolbox::ObjInfo;

core::ToolboxControlStore& C() { return core::ToolboxControls(); }

// A line of the output list: constellation, type, name in columns 11-40,
// the position from column 41.
QString OutputLine(const char* name, const char* position) {
  // The prefix is exactly ten characters and the name is padded to thirty, which is what puts the
  // position at column 41. leftJustified pads but does not cut, so a name over 30 characters would
  // push the position to the right.
  return QStringLiteral("ORI BRTNB ") + QString::fromLatin1(name).leftJustified(30) + QString::fromLatin1(position) +
         QStringLiteral(" Orion Nebula");
}

// A target line with a position in columns 32-38 and 40-45.
QString PositionLine(const char* text, const char* ra, const char* dec) {
  // Padding to 31 puts a seven-character right ascension in columns 32-38, the space in 39 and a
  // six-character declination in 40-45. The text must stay within 31 characters, since it is not
  // cut.
  return QString::fromLatin1(text).leftJustified(31) + QString::fromLatin1(ra) + u' ' + QString::fromLatin1(dec);
}

// The text fields go into the active record, the numbers into the chart centre, so the two must
// agree: "05 35.4" is 5 + 35.4 / 60 = 5.59 hours and "-05 27" is -(5 + 27 / 60) = -5.45 degrees.
struct KnownObject {
  const char* Name;
  const char* Ra;
  const char* Dec;
  float RaHours;
  float DecDegrees;
};

// The objects the fake go-to knows (positions as the records store them).
// The preview looks names up in the databases itself: GENERAL holds the
// first two.
const KnownObject kKnown[] = {{"NGC 1976", "05 35.4", "-05 27", 5.59f, -5.45f},
                              {"NGC 5272", "13 42.2", "+28 23", 13.7033f, 28.3833f},
                              {"MARS", "10 00.0", "+12 00", 10, 12},
                              {"NGC 224", "00 42.7", "+41 16", 0.7117f, 41.2667f}};

// Replaces the program's hooks with recorders, so a test can tell a preview (viewer or map calls,
// no go-to) from a real move (a go-to and a redraw). The lookup database is a real one, built on
// disk for each test.
class QuickFinderListsTest : public ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    // GENERAL with M 42 and M 3, built by the program's database builder.
    const QString general = root_ + QStringLiteral("GENERAL/");
    // Any earlier SAC pair goes first, so a lookup in GENERAL cannot be answered from older
    // records. QFile::remove only returns false when there is no such file.
    QFile::remove(general + QStringLiteral("SAC.DAT"));
    QFile::remove(general + QStringLiteral("SAC.IND"));
    Touch(general + QStringLiteral("objects.txt"),
          catalogtest::SourceText({.Name1 = "NGC 1976", .Name2 = "M 42", .Type = "BRTNB", .Ra = "05 35.4",
                                   .Dec = "-05 27", .Magnitude = "4"}) +
              catalogtest::SourceText({.Name1 = "NGC 5272", .Name2 = "M 3", .Type = "GLOCL", .Ra = "13 42.2",
                                       .Dec = "+28 23", .Magnitude = "6.2"}));
    catalog::DatabaseBuildSettings settings;
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
    // half-built database.
    ASSERT_TRUE(catalog::BuildDatabaseFromTxt(general + QStringLiteral("objects.txt"), settings));
    core::AppHooks& h = core::Hooks();
    // Stands in for the program's go-to: it makes the named object active, centres the chart on it
    // and returns 1, or returns 0 and changes neither when the name is not in kKnown.
    h.Map.GoToObject = [this](QString& target) -> int16_t {
      QString name = target;
      // The suffix is dropped before the name is logged and compared, so "NGC 1976@@@" and "NGC
      // 1976" count as the same request.
      if (name.endsWith(QStringLiteral("@@@"))) name.chop(3);
      name = name.trimmed().toUpper();
      // Logged before the table is searched, so a request for an unknown name shows up as well. An
      // empty list therefore proves that no go-to was tried at all.
      gotos_ << name;
      for (const KnownObject& k : kKnown) {
        // "M 3" is accepted as a second name for NGC 5272; the other entries answer only to the
        // name in the table.
        if (name != QLatin1String(k.Name) && !(name == QLatin1String("M 3") && QLatin1String(k.Name) == "NGC 5272")) {
          continue;
        }
        // Starting from a blank record keeps fields of the previous object, which are not set
        // below, from surviving into this one.
        catalog::ActiveObject = catalog::ObjectRecord();
        catalog::RecordField(catalog::kFieldName1, catalog::ActiveObject, QString::fromLatin1(k.Name));
        catalog::RecordField(catalog::kFieldRaText, catalog::ActiveObject, QString::fromLatin1(k.Ra));
        catalog::RecordField(catalog::kFieldDecText, catalog::ActiveObject, QString::fromLatin1(k.Dec));
        core::CurrentChartState.CentreRA = k.RaHours;
        core::CurrentChartState.CentreDec = k.DecDegrees;
        // Counted only while redrawing is on (-1). A caller that switches it off for the go-to and
        // then draws once through RedrawMainChart is counted once, because both paths add to the
        // same counter.
        if (core::CurrentChartState.RedrawEnabled == -1) ++redraws_;
        return 1;
      }
      return 0;
    };
    h.Map.RedrawMainChart = [this](core::RedrawMode) { ++redraws_; };
    h.Viewer.ShowObjectViewer = [this](core::ViewerOption option, const QString&) {
      // The name is copied at the time of the call. A preview puts the former active object back
      // afterwards, so reading it later would show the wrong one.
      viewer_.push_back({core::IndexOf(option), catalog::ActiveObject.Name1});
    };
    h.Viewer.RenderMapView = [this](float ra, float dec) { maps_.push_back({ra, dec}); };
    h.ToolboxPanels.ApplyMapField = [this](int box, int key) { applied_.push_back({box, key}); };
    h.Selection.SelectChartObject = [this](core::PickMode mode) { picks_.push_back(core::IndexOf(mode)); };
    h.Help.ShowHelpTopic = [this](int topic) { help_.push_back(topic); };
    // -1 marks the call without a topic, which keeps it apart from topic 0 in the same list.
    h.Help.ShowHelp = [this] { help_.push_back(-1); };
    h.TimePlots.ShowHorizontalEphemeris = [this](core::EphemerisMode mode) {
      // TargetRA is recorded with the mode so that a test can check which position was plotted,
      // whatever the target becomes later.
      plots_.push_back({core::IndexOf(mode), core::TargetRA});
    };
    platform::SetDesktopOpener([this](const QString& path) {
      opened_ << path;
      return true;
    });
    toolbox::RegisterQuickFinderHooks();
    toolbox::RegisterObjectPanelHooks();
  }
  void TearDown() override {
    // The opener captures this fixture, so it is taken out before the fixture is destroyed;
    // otherwise a later call would reach a dead object.
    platform::SetDesktopOpener(nullptr);
    ToolboxTest::TearDown();
  }

  // Creates the toolbox and gives every test the same start: NGC 224 active, the chart centred on
  // it, field 12 and redrawing on. The logs cleared at the end are those listed there; maps_,
  // applied_, help_ and opened_ keep whatever they already hold.
  ObjInfo& CreateWithActive() {
    ObjInfo& box = Create();
    // The labels need a non-blank arrow, because blank ones mean the vertical layout, where a
    // click on them does nothing.
    for (QLabel* label : toolbox::Controls(box).Label20) label->setText(QStringLiteral(">>"));
    catalog::ActiveObject = catalog::ObjectRecord();
    catalog::RecordField(catalog::kFieldName1, catalog::ActiveObject, QStringLiteral("NGC 224"));
    catalog::RecordField(catalog::kFieldRaText, catalog::ActiveObject, QStringLiteral("00 42.7"));
    catalog::RecordField(catalog::kFieldDecText, catalog::ActiveObject, QStringLiteral("+41 16"));
    core::CurrentChartState.CentreRA = 0.7117f;
    core::CurrentChartState.CentreDec = 41.2667f;
    core::CurrentChartState.FieldOfView = 12;
    // -1 is the "on" value that the fake go-to tests before it counts a redraw.
    core::CurrentChartState.RedrawEnabled = -1;
    C().SetText(core::kFieldBox, QStringLiteral("12"));
    // What the toolbox's own load did is not under test.
    gotos_.clear();
    plots_.clear();
    viewer_.clear();
    picks_.clear();
    commands_.clear();
    redraws_ = 0;
    return box;
  }

  // Names in the order asked for, upper case and without the suffix.
  QStringList gotos_;
  int redraws_ = 0;
  // Viewer option index and the name of the object that was active during the call.
  std::vector<std::pair<int, QString>> viewer_;
  // Right ascension in hours and declination in degrees, as handed to the viewer's map.
  std::vector<std::pair<float, float>> maps_;
  // Box index and key code; 13 is the carriage return, so {0, 13} reads as Enter in box 0.
  std::vector<std::pair<int, int>> applied_;
  std::vector<int> picks_;
  std::vector<int> help_;
  // Plot mode index and the target's right ascension in hours at the time of the call.
  std::vector<std::pair<int, float>> plots_;
  QStringList opened_;
};

TEST_F(QuickFinderListsTest, OutputLineClickPreviewsAndEnterMoves) {
  ObjInfo& box = CreateWithActive();
  C().SetLines(core::kOutputList, {OutputLine("NGC 1976", "05 35.4 -05 27"), OutputLine("NGC 5272", "13 42.2 +28 23")});
  // Both are copies, compared as a whole after the click, so a preview that leaves even one
  // compared field changed fails the test.
  const core::ChartState before = core::CurrentChartState;
  const catalog::ObjectRecord active = catalog::ActiveObject;

  const QString nameBox = C().Text(core::kNameBox);
  toolbox::Controls(box).List4->setCurrentRow(0);  // the user's pick
  // The object is looked up, not gone to; the Info frame shows it, the
  // Object box keeps naming the active object.
  EXPECT_TRUE(gotos_.isEmpty()) << gotos_.join(u',').toStdString();
  EXPECT_EQ(C().Text(toolbox::InfoBox(0)).trimmed(), QStringLiteral("NGC 1976"));
  EXPECT_EQ(C().Text(core::kNameBox), nameBox);
  ASSERT_EQ(viewer_.size(), 1u);
  EXPECT_EQ(viewer_[0].first, 1);  // "Default viewer"
  EXPECT_EQ(viewer_[0].second.trimmed(), QStringLiteral("NGC 1976"));
  EXPECT_NEAR(core::TargetRA, 5.59, 1e-4);
  EXPECT_NEAR(core::TargetDec, -5.45, 1e-4);
  EXPECT_EQ(core::CurrentChartState, before);
  EXPECT_EQ(catalog::ActiveObject, active);
  EXPECT_EQ(redraws_, 0);
  // The label shows columns 1-31 on its first line and the text from column 41 on its second;
  // columns 32-40, only padding here, do not appear.
  EXPECT_EQ(toolbox::Controls(box).Label17->text(), OutputLine("NGC 1976", "").left(31) + QStringLiteral("\r\n") +
                                     QStringLiteral("05 35.4 -05 27 Orion Nebula"));

  // "Only pictures" asks the viewer for pictures only; "Disable" shows nothing.
  C().SetValue(QStringLiteral("Option16(0)"), 1);
  toolbox::PreviewOutputLine();
  C().SetValue(QStringLiteral("Option16(2)"), 1);
  toolbox::PreviewOutputLine();
  // Two calls in all: the click above with option 1 and the pictures-only preview with 100. The
  // preview under "Disable" added none.
  ASSERT_EQ(viewer_.size(), 2u);
  EXPECT_EQ(viewer_[1].first, 100);

  // Enter on the same line moves the map there with one redraw.
  QTest::keyClick(toolbox::Controls(box).List4, Qt::Key_Return);
  // One entry for the whole test, so neither the click nor the two direct previews went to the
  // object.
  EXPECT_EQ(gotos_, QStringList{QStringLiteral("NGC 1976")});
  EXPECT_EQ(redraws_, 1);
  EXPECT_NEAR(core::CurrentChartState.CentreRA, 5.59, 1e-4);
  EXPECT_NEAR(core::CurrentChartState.CentreDec, -5.45, 1e-4);
  EXPECT_EQ(catalog::ActiveObject.Name1.trimmed(), QStringLiteral("NGC 1976"));
}

TEST_F(QuickFinderListsTest, TargetListsPreviewByNameOrPositionAndGoOnEnter) {
  ObjInfo& box = CreateWithActive();
  // The database holds "M 3" as the second name of NGC 5272, so the preview below is expected to
  // report the first name.
  C().SetLines(QStringLiteral("List5(0)"), {QStringLiteral("M 3    CVN GLOCL VI        6.20 18'")});
  C().SetLines(QStringLiteral("List5(3)"), {PositionLine("Sirius        ALP CMA  -1.5 A1", "06 45.1", "-16 43")});
  C().SetLines(QStringLiteral("List5(4)"), {PositionLine("LMC           SB(s)m 0.90 645'", "05 23.6", "-69 45")});
  const core::ChartState before = core::CurrentChartState;
  const catalog::ObjectRecord active = catalog::ActiveObject;

  // A star line previews by position: the viewer's map at the star, no record.
  C().SetValue(QStringLiteral("Combo9"), 3);
  toolbox::Controls(box).List5[3]->setCurrentRow(0);
  EXPECT_TRUE(gotos_.isEmpty());
  ASSERT_EQ(maps_.size(), 1u);
  EXPECT_NEAR(maps_[0].first, 6 + 45.1 / 60, 1e-4);
  // The sign belongs to degrees and minutes together: "-16 43" is -16.7167, whereas -16 + 43 / 60
  // would give -15.2833.
  EXPECT_NEAR(maps_[0].second, -(16 + 43.0 / 60), 1e-4);
  EXPECT_NEAR(core::TargetRA, 6 + 45.1 / 60, 1e-4);
  EXPECT_EQ(core::CurrentChartState, before);
  EXPECT_EQ(catalog::ActiveObject, active);

  // A name line previews the object it names, with no go-to and no drawing.
  toolbox::Controls(box).List5[0]->setCurrentRow(0);
  EXPECT_TRUE(gotos_.isEmpty()) << gotos_.join(u',').toStdString();
  ASSERT_FALSE(viewer_.empty());
  EXPECT_EQ(viewer_.back().second.trimmed(), QStringLiteral("NGC 5272"));
  EXPECT_EQ(redraws_, 0);
  EXPECT_NEAR(core::TargetDec, 28.3833, 1e-3);
  EXPECT_EQ(core::CurrentChartState, before);
  EXPECT_EQ(catalog::ActiveObject, active);

  // Enter on a Local Group line centres the map through the centre boxes.
  C().SetValue(QStringLiteral("Combo9"), 4);
  C().SetValue(QStringLiteral("List5(4)"), 0);
  QTest::keyClick(toolbox::Controls(box).List5[4], Qt::Key_Return);
  // The right ascension goes into Text2(0) and the declination into Text2(14), but a single Enter,
  // in box 0, applies both. Applying each box separately would show here as a second pair.
  EXPECT_EQ(applied_, (std::vector<std::pair<int, int>>{{0, 13}}));
  // "05 23.6" gives 5.3933 hours and "-69 45" gives -69.75 degrees.
  const double ra = 5 + 23.6 / 60;
  const double dec = -(69 + 45.0 / 60);
  EXPECT_NEAR(core::ParseNumber(C().Text(QStringLiteral("Text2(0)"))), ra, 1e-4);
  EXPECT_NEAR(core::ParseNumber(C().Text(QStringLiteral("Text2(14)"))), dec, 1e-4);
  // Plain decimals, no exponent or grouping.
  EXPECT_FALSE(C().Text(QStringLiteral("Text2(14)")).contains(u'E'));
  EXPECT_NEAR(core::TargetRA, ra, 1e-4);
  // Centring on a listed position keeps the field that CreateWithActive set.
  EXPECT_EQ(C().Text(core::kFieldBox), QStringLiteral("12"));

  // Nothing selected: Enter does nothing.
  applied_.clear();
  C().SetValue(QStringLiteral("List5(4)"), -1);
  toolbox::GoToListedObject(core::ListSource::TargetList);
  EXPECT_TRUE(applied_.empty());
}

TEST_F(QuickFinderListsTest, RecentObjectsMoveAtOnceAndTheChooserShowsOneList) {
  ObjInfo& box = CreateWithActive();
  C().SetLines(core::kVisitedHistoryList, {QStringLiteral("ORI BRTNB NGC 1976")});
  // List 8 differs from the target lists: selecting a line is enough to go to the object, without
  // Enter.
  toolbox::Controls(box).List5[8]->setCurrentRow(0);
  EXPECT_EQ(gotos_, QStringList{QStringLiteral("NGC 1976")});
  EXPECT_EQ(redraws_, 1);
  EXPECT_NEAR(core::CurrentChartState.CentreRA, 5.59, 1e-4);
  EXPECT_NEAR(core::TargetRA, 5.59, 1e-4);

  // The order goes down and then up, so each step must also hide the list shown by the step
  // before.
  for (int chosen : {5, 0, 7}) {
    toolbox::Controls(box).Combo9->setCurrentIndex(chosen);
    // isHidden reads the widget's own flag, so the result does not depend on whether the window is
    // on screen, as isVisible would.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(!toolbox::Controls(box).List5[i]->isHidden(), i == chosen) << chosen << " " << i;
    EXPECT_FALSE(toolbox::Controls(box).List5[8]->isHidden());
  }
  EXPECT_EQ(toolbox::Controls(box).Combo9->count(), 8);
  EXPECT_EQ(toolbox::Controls(box).Combo9->itemText(7), QStringLiteral("Large motion stars"));
}

TEST_F(QuickFinderListsTest, SearchWrapsAndAsksWhenNothingMatches) {
  ObjInfo& box = CreateWithActive();
  // %1 takes the search text in upper case, as the box shows it after Enter.
  const QString question =
      QStringLiteral("%1 not found within the current Quick Finder list\r\n\r\nDo you want to continue the search\r\n"
                     "in other databases,  and center the object?\r\n\r\n"
                     "Remember that regular searches should be carried out by\r\n"
                     "typing the object name (+ENTER) in the JUMP COMBO BOX");
  // Index 10 is column 11, and the eight characters replaced are as many as are put in, so the
  // position stays at column 41.
  const QStringList lines = {OutputLine("NGC 5272", "13 42.2 +28 23").replace(10, 8, QStringLiteral("M 3     ")),
                             OutputLine("NGC 1976", "05 35.4 -05 27")};
  C().SetLines(core::kOutputList, lines);

  // From the last line the search wraps to the first, which is previewed.
  C().SetValue(core::kOutputList, 1);
  // Setting the selection may itself reach a handler, so the log is emptied just before the search
  // that is being checked.
  gotos_.clear();
  toolbox::Controls(box).Text12[1]->setText(QStringLiteral("m 3"));
  QTest::keyClick(toolbox::Controls(box).Text12[1], Qt::Key_Return);
  EXPECT_EQ(toolbox::Controls(box).List4->currentRow(), 0);
  EXPECT_EQ(toolbox::Controls(box).Text12[1]->text(), QStringLiteral("M 3"));
  EXPECT_TRUE(gotos_.isEmpty());
  EXPECT_NEAR(core::TargetDec, 28.3833, 1e-3);

  // Found nowhere: No leaves the notice, the next key clears it.
  prompts_.ExpectMessage(question.arg(QStringLiteral("ZZZ")), QStringLiteral("Object not found"),
                         platform::Buttons::YesNo, platform::Answer::No);
  toolbox::Controls(box).Text12[1]->setText(QStringLiteral("zzz"));
  QTest::keyClick(toolbox::Controls(box).Text12[1], Qt::Key_Return);
  EXPECT_EQ(toolbox::Controls(box).Text12[1]->text(), QStringLiteral("(Not found)"));
  QTest::keyClick(toolbox::Controls(box).Text12[1], Qt::Key_A);
  // The notice is replaced, not added to: the result is "a" and not "(Not found)a".
  EXPECT_EQ(toolbox::Controls(box).Text12[1]->text(), QStringLiteral("a"));

  // Yes goes to the object and selects it; the box is emptied.
  prompts_.ExpectMessage(question.arg(QStringLiteral("NGC 224")), QStringLiteral("Object not found"),
                         platform::Buttons::YesNo, platform::Answer::Yes);
  toolbox::Controls(box).Text12[1]->setText(QStringLiteral("ngc 224"));
  gotos_.clear();
  QTest::keyClick(toolbox::Controls(box).Text12[1], Qt::Key_Return);
  // NGC 224 is in neither line of the output list, but the fake go-to knows it, so Yes can
  // succeed.
  EXPECT_EQ(gotos_, QStringList{QStringLiteral("NGC 224")});
  EXPECT_EQ(picks_, std::vector<int>{0});
  EXPECT_EQ(toolbox::Controls(box).Text12[1]->text(), QString());

  // An empty output list gives its own notice and the same question.
  C().SetLines(core::kOutputList, {});
  // "M 3" is in the database, yet the question still comes: the search looks only at the list,
  // which is now empty.
  prompts_.ExpectMessage(question.arg(QStringLiteral("M 3")), QStringLiteral("Object not found"),
                         platform::Buttons::YesNo, platform::Answer::No);
  toolbox::Controls(box).Text12[1]->setText(QStringLiteral("M 3"));
  QTest::keyClick(toolbox::Controls(box).Text12[1], Qt::Key_Return);
  EXPECT_EQ(toolbox::Controls(box).Text12[1]->text(), QStringLiteral("(List is empty)"));
}

TEST_F(QuickFinderListsTest, SearchOrderIsCyclicFromTheLineAfterTheSelectedOne) {
  CreateWithActive();
  // The last line has its ONE at column 41, outside the part that is searched, so it must never be
  // found.
  const QStringList lines = {QStringLiteral("ALPHA one"), QStringLiteral("BETA one"), QStringLiteral("GAMMA one"),
                             QString(40, u' ') + QStringLiteral("ONE beyond column 32")};
  struct Case {
    int selected;
    const char* text;
    // From row 2, "one" tries row 3 (text too far right), then wraps to row 0. From row 1, "beta"
    // tries 2, 3 and 0 before reaching row 1 itself, so the selected line is the last candidate,
    // not excluded. With -1 the search starts at row 0.
    int found;
  } cases[] = {{-1, "one", 0}, {0, "one", 1}, {2, "one", 0}, {1, "beta", 1}, {2, "GAMMA", 2}};
  C().SetLines(core::kVisitedHistoryList, lines);
  for (const Case& c : cases) {
    C().SetValue(core::kVisitedHistoryList, c.selected);
    C().SetText(QStringLiteral("Text12(2)"), QString::fromLatin1(c.text));
    // Index 2 pairs the box Text12(2) with the visited history; the output list in the test above
    // uses Text12(1).
    toolbox::SearchListBox(2);
    EXPECT_EQ(C().Value(core::kVisitedHistoryList), c.found) << c.selected << " " << c.text;
    EXPECT_EQ(C().Text(QStringLiteral("Text12(2)")), QString::fromLatin1(c.text).toUpper());
  }
}

TEST_F(QuickFinderListsTest, ReferenceListReachesHelpBodiesAndHandbook) {
  ObjInfo& box = CreateWithActive();
  ASSERT_EQ(toolbox::Controls(box).List8->count(), 24);
  EXPECT_EQ(toolbox::Controls(box).List8->item(13)->text(), QStringLiteral("HELP"));
  EXPECT_EQ(toolbox::Controls(box).List8->item(18)->text(), QStringLiteral("Mars"));
  // Rows 0 to 11 open the help topic of the same number; row 12 opens the help without a topic,
  // logged as -1.
  for (int row = 0; row <= 12; ++row) toolbox::ReferenceListClick(row);
  std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1};
  EXPECT_EQ(help_, expected);

  // "HELP" without the handbook does nothing; with it the opener gets it.
  toolbox::ReferenceListClick(13);
  EXPECT_TRUE(opened_.isEmpty());
  // The same row is clicked before and after the file appears, so its presence must be checked at
  // each click and not remembered from the first.
  Touch(root_ + QStringLiteral("Handbook.html"), "<html></html>");
  toolbox::ReferenceListClick(13);
  EXPECT_EQ(opened_, QStringList{root_ + QStringLiteral("Handbook.html")});

  // "Mars" centres the map on Mars and makes it active.
  toolbox::Controls(box).List8->setCurrentRow(18);
  toolbox::ReferenceListClick(18);
  EXPECT_EQ(gotos_, QStringList{QStringLiteral("MARS")});
  EXPECT_EQ(picks_, std::vector<int>{0});
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, 10);
  // The list is left without a selection, so choosing the same body again is once more a change of
  // row.
  EXPECT_EQ(toolbox::Controls(box).List8->currentRow(), -1);
  // Qt returns nullptr only when no override cursor is left, so a busy cursor set during the go-to
  // must have been restored.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(QuickFinderListsTest, RecentNamesPickTheObjectDockedOrNot) {
  ObjInfo& box = CreateWithActive();
  C().SetLines(core::kNameHistoryList, {QStringLiteral("NGC 1976")});
  // The viewer opens only when its box is checked, docked or not, while the object is picked once
  // in each case.
  struct Case {
    int viewer;
    int docked;
    std::size_t shown;
    std::size_t picks;
  } cases[] = {{1, 1, 1, 1}, {1, 0, 1, 1}, {0, 1, 0, 1}};
  for (const Case& c : cases) {
    C().SetValue(core::kViewerCheck, c.viewer);
    C().SetValue(core::kDockedCheck, c.docked);
    // Put back to 2 for each case, so that a switch to tab 0 can be seen. It is expected only when
    // the viewer is both on and docked.
    C().SetValue(core::kMainTabs, 2);
    viewer_.clear();
    picks_.clear();
    commands_.clear();
    C().SetValue(core::kNameHistoryList, 0);
    toolbox::RecentNameClick();
    EXPECT_EQ(toolbox::Controls(box).Text2[1]->text(), QStringLiteral("NGC 1976"));
    EXPECT_EQ(commands_, std::vector<int16_t>{-1});
    EXPECT_EQ(viewer_.size(), c.shown);
    EXPECT_EQ(picks_.size(), c.picks);
    EXPECT_EQ(C().Value(core::kMainTabs), c.viewer == 1 && c.docked == 1 ? 0 : 2);
  }
}

TEST_F(QuickFinderListsTest, LocatorChartDrawsTheTabsFieldAndRecentresTheMap) {
  ObjInfo& box = CreateWithActive();
  core::TargetRA = 5.59f;
  core::TargetDec = -5.45f;
  const core::ChartState before = core::CurrentChartState;
  // The wider the field, the lower the star limit: 60 goes with 6, 15 with 8.5 and 1.5 with 13.
  struct Case {
    int tab;
    float field;
    float limit;
  } cases[] = {{0, 60, 6}, {4, 1.5f, 13}, {2, 15, 8.5f}};
  // Qt sends no change signal when a tab is set to the index it already has. If the inner tab
  // already stands at 0, the first case rests on the drawing done by this switch.
  toolbox::Controls(box).SSTab10->setCurrentIndex(toolbox::kWhereTab);
  for (const Case& c : cases) {
    toolbox::Controls(box).SSTab11->setCurrentIndex(c.tab);
    EXPECT_FLOAT_EQ(core::QuickFinderChartState.FieldOfView, c.field) << c.tab;
    EXPECT_FLOAT_EQ(core::QuickFinderChartState.StarLimit, c.limit) << c.tab;
    // The centre comes from the target set above, not from the main map, which is still on NGC
    // 224.
    EXPECT_FLOAT_EQ(core::QuickFinderChartState.CentreRA, 5.59f);
    EXPECT_EQ(core::QuickFinderChartState.DsoDisplay, 0);
    EXPECT_EQ(core::CurrentChartState, before);
  }
  EXPECT_TRUE(plots_.empty());

  // A click 2 degrees off the target recentres the main map there and
  // leaves the all-sky view.
  core::CurrentChartState = core::QuickFinderChartState;
  float dec = -3.45f;
  float x = 0;
  float y = 0;
  // The point differs from the centre by 0.16 hours and by 2 degrees, so an error on either axis
  // would show.
  astro::EquatorialToMainChart(5.75f, dec, x, y);
  core::CurrentChartState = before;
  core::HorizonViewActive = -1;
  toolbox::LocatorChartClick(x, y);
  EXPECT_EQ(core::HorizonViewActive, 0);
  // One arcsecond on each axis: 1 / 3600 degree in declination, and that divided by 15 for hours
  // of right ascension.
  EXPECT_NEAR(core::CurrentChartState.CentreRA, 5.75, 1.0 / 3600 / 15);
  EXPECT_NEAR(core::CurrentChartState.CentreDec, -3.45, 1.0 / 3600);
  // The saved state has to take the new centre as well as the current one.
  EXPECT_NEAR(core::SavedChartState.CentreDec, -3.45, 1.0 / 3600);
  // QTRY_COMPARE runs the event loop until the value fits or time runs out, so the viewer's map
  // may be drawn after the click has returned.
  QTRY_COMPARE(maps_.size(), std::size_t{1});
  EXPECT_EQ(redraws_, 1);
  EXPECT_NEAR(maps_[0].first, 5.75, 1.0 / 3600 / 15);
}

TEST_F(QuickFinderListsTest, WhenTabPlotsThePreviewedLineNotTheActiveObject) {
  ObjInfo& box = CreateWithActive();
  C().SetLines(core::kOutputList, {OutputLine("NGC 1976", "05 35.4 -05 27")});
  toolbox::Controls(box).List4->setCurrentRow(0);
  const catalog::ObjectRecord active = catalog::ActiveObject;
  toolbox::Controls(box).SSTab10->setCurrentIndex(toolbox::kWhenTab);
  ASSERT_EQ(plots_.size(), 1u);
  EXPECT_EQ(plots_[0].first, 5);
  // 5.59 is the previewed NGC 1976; the active NGC 224 would have given 0.7117.
  EXPECT_NEAR(plots_[0].second, 5.59, 1e-4);
  EXPECT_EQ(catalog::ActiveObject, active);
  // The interval tabs redraw it once each; other tabs draw nothing.
  toolbox::Controls(box).SSTab12->setCurrentIndex(2);
  EXPECT_EQ(plots_.size(), 2u);
  toolbox::Controls(box).SSTab10->setCurrentIndex(0);
  // With another main tab in front, a change of interval must not plot, so the count stays at 2.
  toolbox::Controls(box).SSTab12->setCurrentIndex(1);
  EXPECT_EQ(plots_.size(), 2u);
  // Nothing during start-up.
  toolbox::Controls(box).SSTab10->setCurrentIndex(toolbox::kWhenTab);
  core::StartingUp = -1;
  toolbox::RefreshQuickFinder(core::kQuickFinderFollows);
  core::StartingUp = 0;
  EXPECT_EQ(plots_.size(), 3u);
}

TEST_F(QuickFinderListsTest, ExtendingAndShrinkingPutTheOffsetsBack) {
  ObjInfo& box = CreateWithActive();
  std::vector<double> widths;
  core::Hooks().Program.SetToolboxWidth = [&widths](double twips) { widths.push_back(twips); };
  int maximised = 0;
  core::Hooks().Map.MaximizeMapWindow = [&maximised] { ++maximised; };
  // These are the values that must come back: they are in force when the layout is extended, and
  // are overwritten below before it is shrunk.
  core::CurrentChartState.StarLimitOffset = 1.5f;
  core::CurrentChartState.StarSizeOffset = 0.25f;
  QTest::mouseClick(toolbox::Controls(box).Label20[2], Qt::LeftButton);
  for (QLabel* label : toolbox::Controls(box).Label20) EXPECT_EQ(label->text(), QStringLiteral("<<"));
  EXPECT_EQ(redraws_, 1);
  core::CurrentChartState.StarLimitOffset = -2;
  core::CurrentChartState.StarSizeOffset = 3;
  // Extended through label 2 and shrunk through label 0: the labels change together and share one
  // state.
  toolbox::ExtendLabelClick(0);
  for (QLabel* label : toolbox::Controls(box).Label20) EXPECT_EQ(label->text(), QStringLiteral(">>"));
  EXPECT_FLOAT_EQ(core::CurrentChartState.StarLimitOffset, 1.5f);
  EXPECT_FLOAT_EQ(core::CurrentChartState.StarSizeOffset, 0.25f);
  EXPECT_EQ(C().Text(core::kLimitOffsetBox), QStringLiteral("1.50"));
  EXPECT_EQ(C().Text(QStringLiteral("Text2(5)")), QStringLiteral("0.25"));
  // Over both clicks the width is set once and the map maximised once, while the map is redrawn at
  // each click.
  EXPECT_EQ(widths, std::vector<double>{8900});
  EXPECT_EQ(maximised, 1);
  EXPECT_EQ(redraws_, 2);

  // Blank labels (the vertical layout) do nothing.
  for (QLabel* label : toolbox::Controls(box).Label20) label->setText(QStringLiteral(" "));
  toolbox::ExtendLabelClick(1);
  EXPECT_EQ(toolbox::Controls(box).Label20[1]->text(), QStringLiteral(" "));
  EXPECT_EQ(redraws_, 2);
}

// Counts the requests instead of opening a menu, so the test does not have to close one.
class CountingMenuHost : public mapwin::MapMenuHost {
 public:
  void PopUpMenu(mapwin::MapMenu) override { ++PopUps; }
  int PopUps = 0;
};

TEST_F(QuickFinderListsTest, DeployMenuWaitsForTheEndOfStartUp) {
  CountingMenuHost host;
  mapwin::SetMapMenuHost(&host);
  core::StartingUp = -1;
  mapwin::ShowDeployMenu();
  // Reset before anything is checked, since this flag is global and would otherwise stay on for
  // later tests.
  core::StartingUp = 0;
  EXPECT_EQ(host.PopUps, 0);
  mapwin::ShowDeployMenu();
  // The total is 1 and not 2: a request made during start-up is dropped, not kept for later.
  EXPECT_EQ(host.PopUps, 1);
  // The host lives on the stack, so it must be unregistered before the test returns.
  mapwin::SetMapMenuHost(nullptr);
}

TEST_F(QuickFinderListsTest, TargetListsLoadFromTheirFilesAndMissingOnesStayEmpty) {
  // The files must exist before Create, because the toolbox reads its lists while it is being
  // created.
  Touch(root_ + QStringLiteral("QFINDER/TARGETS0.TXT"), "M 1    TAU SNREM\r\nM 2    AQR GLOCL\r\n");
  // The byte E9 is the Latin-1 code for an accented e and is not valid UTF-8 here, so the check
  // below fails if the file is read as UTF-8.
  Touch(root_ + QStringLiteral("QFINDER/TARGETS2.TXT"), "Caf\xe9 Nebula                    NGC 1\r\n");
  ObjInfo& box = Create();
  // The line break at the end of the file must not produce a third, empty item.
  EXPECT_EQ(toolbox::Controls(box).List5[0]->count(), 2);
  EXPECT_EQ(toolbox::Controls(box).List5[0]->item(1)->text(), QStringLiteral("M 2    AQR GLOCL"));
  EXPECT_TRUE(toolbox::Controls(box).List5[2]->item(0)->text().startsWith(QStringLiteral("Caf\u00e9")));
  for (int i : {1, 3, 4, 5, 6, 7}) EXPECT_EQ(toolbox::Controls(box).List5[i]->count(), 0) << i;
}

}  // namespace
}  // namespace toolboxtest
