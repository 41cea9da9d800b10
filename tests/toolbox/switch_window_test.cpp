// The toolbox window's switch groups, tool buttons, cross-search panel and
// Quick Finder lists: the controls the model reads are mirrored in the
// control store, the buttons reach their handlers, the cross search from its
// button finds what the model finds, and the Quick Finder panel deploys.
#include "toolbox_fixture.h"

#include "catalog/catalog_fixture.h"
#include "catalog/cross_search.h"
#include "catalog/observing_list.h"
#include "catalog/quick_finder.h"
#include "mapwin/tools_fixture.h"
#include "platform/fixed_pitch_font.h"
#include "platform/twips.h"
#include "support/font_checks.h"
#include "toolbox/map_switches.h"
#include "toolbox/quick_finder_panel.h"
#include "toolbox/search_buttons.h"

#include <QLayout>
#include <QScrollBar>
#include <QTest>

namespace toolboxtest {
namespace {

using toolbox::ObjInfo;

// What the store must hold of a mirrored control.
enum class Mirror { Value, Text, Lines };

// One control to check. Name serves both as the widget's object name and as its key in the control
// store, so the two must be spelled alike.
struct MirroredControl {
  QString Name;
  Mirror Kind;
};

// For control arrays with gaps: Indexed("Text1", {10, 17}) gives "Text1(10)" and "Text1(17)".
QStringList Indexed(const char* array, std::initializer_list<int> indexes) {
  QStringList names;
  for (int i : indexes) names << core::ControlName(QString::fromLatin1(array), i);
  return names;
}

// Both ends are included, so Range("Check2", 0, 8) gives nine names. An array need not start at 0:
// Option5 is listed from 1 to 5.
QStringList Range(const char* array, int first, int last) {
  QStringList names;
  for (int i = first; i <= last; ++i) names << core::ControlName(QString::fromLatin1(array), i);
  return names;
}

// Every toolbox control that code outside the toolbox window reads through
// the control store (the chart layers, the map window, the pointer line, the
// active object, the cross search and the Quick Finder, the map fields, the
// command dispatcher, the tool buttons).
std::vector<MirroredControl> ControlsTheModelReads() {
  // A name may be listed under two kinds, as SSTab16 is under Value and Lines, and is then checked
  // once for each. Code that starts to read another control through the store needs that control
  // added here, or a missing mirror goes unnoticed.
  std::vector<MirroredControl> controls;
  const auto add = [&controls](const QStringList& names, Mirror kind) {
    for (const QString& name : names) controls.push_back({name, kind});
  };
  add(Indexed("Check1", {0, 1, 2, 3, 4, 6, 7, 9, 10, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 30}),
      Mirror::Value);
  add(Range("Check2", 0, 8) + Range("Check8", 0, 6) + Range("Check9", 0, 9) + Range("Check10", 0, 3) +
          Range("Check12", 0, 1) + Range("Check4", 0, 35),
      Mirror::Value);
  add({QStringLiteral("Check15"), QStringLiteral("Check6")}, Mirror::Value);
  add(Range("Option10", 0, 1) + Range("Option11", 0, 2) + Range("Option12", 0, 2) + Range("Option13", 0, 1) +
          Range("Option17", 0, 4) + Range("Option2", 0, 1) + Range("Option5", 1, 5) + Range("Option6", 0, 3) +
          Range("Option7", 0, 2) + Indexed("Option3", {3}),
      Mirror::Value);
  add({QStringLiteral("SSTab1"), QStringLiteral("SSTab5"), QStringLiteral("SSTab6"), QStringLiteral("SSTab7"),
       QStringLiteral("SSTab10"), QStringLiteral("SSTab13"), QStringLiteral("SSTab16"), QStringLiteral("Combo2"),
       QStringLiteral("Combo3"), QStringLiteral("List3(0)"), QStringLiteral("List3(1)"), QStringLiteral("HScroll1"),
       QStringLiteral("HScroll4"), QStringLiteral("VScroll1"), QStringLiteral("VScroll3"), QStringLiteral("HScroll5"),
       QStringLiteral("Frame7")},
      Mirror::Value);
  add(Range("Text2", 0, 17) + Range("Text4", 0, 18) + Indexed("Text1", {10, 17}) + Indexed("Text5", {3, 4}) +
          Indexed("Text10", {11}) + Range("Text14", 0, 1),
      Mirror::Text);
  // For these three Command6 buttons the stored text is the name of the picture they show, such as
  // "FRAME1", and not a caption.
  add({QStringLiteral("Combo6"), QStringLiteral("Combo11"), QStringLiteral("Command9(0)"), QStringLiteral("Label16"),
       QStringLiteral("Command6(7)"), QStringLiteral("Command6(8)"), QStringLiteral("Command6(11)")},
      Mirror::Text);
  add(Range("List2", 0, 1) + Range("List5", 0, 8) + QStringList{QStringLiteral("Prog"), QStringLiteral("SSTab16")},
      Mirror::Lines);
  return controls;
}

// Works on a real toolbox window, where the tests above the store use both sides: widgets are
// clicked and the store is read, or the store is written and the widgets are read. The
// cross-search and Quick Finder fixtures build on it and add their databases.
class SwitchWindowTest : public ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    toolbox::ResetMapSwitches();
    mapwin::ResetMapTools();
    mapwin::SetMapToolHost(&host_);
    // Set after the base SetUp so that this recorder is the hook in place. A redraw is kept as its
    // mode number, which lets a test check how many there were as well as their kind.
    core::Hooks().Map.RedrawMainChart = [this](core::RedrawMode mode) { redraws_.push_back(core::IndexOf(mode)); };
  }
  void TearDown() override {
    // The map tools would otherwise keep pointing at host_ after this fixture is gone.
    mapwin::SetMapToolHost(nullptr);
    ToolboxTest::TearDown();
  }
  static core::ToolboxControlStore& C() { return core::ToolboxControls(); }

  maptest::FakeToolHost host_;
  std::vector<int16_t> redraws_;
};

TEST_F(SwitchWindowTest, EveryControlTheModelReadsIsMirroredByTheWindow) {
  Create();
  for (const MirroredControl& c : ControlsTheModelReads()) {
    QWidget* widget = toolbox_->findChild<QWidget*>(c.Name);
    // A missing widget is reported and skipped instead of ending the test, so one run names every
    // control that is lacking.
    EXPECT_NE(widget, nullptr) << c.Name.toStdString();
    if (widget == nullptr) continue;
    switch (c.Kind) {
      case Mirror::Value:
        // An unticked box holds 0, so the entry itself is asked for first: the window must have
        // stored the 0, not merely left the control out.
        EXPECT_TRUE(C().HasValue(c.Name)) << c.Name.toStdString();
        // Only buttons have their value compared here, which covers check boxes and option
        // buttons. For bars, tabs and combo boxes it is enough that a value is stored; some of
        // their numbers are checked in the table of start states.
        if (auto* box = qobject_cast<QAbstractButton*>(widget)) {
          EXPECT_EQ(C().Value(c.Name), box->isChecked() ? 1 : 0) << c.Name.toStdString();
        }
        break;
      case Mirror::Text:
        EXPECT_TRUE(C().HasText(c.Name)) << c.Name.toStdString();
        if (auto* box = qobject_cast<QLineEdit*>(widget)) {
          EXPECT_EQ(C().Text(c.Name), box->text());
        }
        break;
      case Mirror::Lines:
        if (auto* list = qobject_cast<QListWidget*>(widget)) {
          EXPECT_EQ(C().Lines(c.Name).size(), list->count()) << c.Name.toStdString();
        }
        break;
    }
  }
  // The switches' start states as a fresh toolbox holds them.
  const struct {
    // The loop above compares the store with the widgets, which could agree on a wrong value.
    // These fixed numbers pin the start itself: 1 or 0 for a box or option, the position for a
    // bar.
    const char* name;
    int value;
  } starts[] = {{"Check1(2)", 1},  {"Check1(10)", 0}, {"Check1(14)", 1}, {"Check1(19)", 1}, {"Check1(24)", 1},
                {"Check12(0)", 1}, {"Check12(1)", 0}, {"Check15", 1},    {"Check8(0)", 1},  {"Check8(1)", 0},
                {"Check9(7)", 1},  {"Check9(8)", 0},  {"Check10(1)", 1}, {"Check10(2)", 0}, {"Check2(7)", 1},
                {"Option10(0)", 1}, {"Option2(0)", 1}, {"Option5(2)", 1}, {"Option13(0)", 1}, {"HScroll1", 100},
                {"HScroll4", 30},  {"VScroll1", -12}, {"Frame7", 0}};
  for (const auto& s : starts) EXPECT_EQ(C().Value(QString::fromLatin1(s.name)), s.value) << s.name;
  EXPECT_EQ(C().Text(QStringLiteral("Text10(11)")), QStringLiteral("1.00"));
  EXPECT_EQ(C().Text(QStringLiteral("Text14(0)")), QStringLiteral("5"));
  EXPECT_EQ(C().Text(QStringLiteral("Text14(1)")), QStringLiteral("40"));
  EXPECT_EQ(C().Text(QStringLiteral("Command9(0)")), QStringLiteral("Connect"));
  // This picture goes with Option10(0) being on, as the start states have it. The two change
  // together, so they must also start together.
  EXPECT_EQ(C().Text(QStringLiteral("Command6(7)")), QStringLiteral("Pointer_DSO"));
}

TEST_F(SwitchWindowTest, UserChangesAndModelWritesMeetInTheStore) {
  ObjInfo& box = Create();
  // The user's click is stored and runs the switch's handling.
  toolbox::Controls(box).Check8[2]->click();
  EXPECT_EQ(C().Value(QStringLiteral("Check8(2)")), 1);
  // One click gives exactly one redraw, of mode 0; a second entry would mean that the store's
  // write had run the switch again.
  EXPECT_EQ(redraws_, std::vector<int16_t>{0});
  // This box starts ticked, so the click takes it from 1 to 0 and shows that unticking is stored
  // as well.
  toolbox::Controls(box).Check12[0]->click();
  EXPECT_EQ(C().Value(QStringLiteral("Check12(0)")), 0);

  // Model writes show in the widgets: a picture, a frame, a caption, a row.
  C().SetText(QStringLiteral("Command6(8)"), QStringLiteral("FRAME2"));
  // The button keeps the name of its picture in a dynamic property, which can be compared without
  // looking at the drawn image.
  EXPECT_EQ(toolbox::Controls(box).Command6[8]->property(toolbox::kToolPictureProperty).toString(), QStringLiteral("FRAME2"));
  C().SetValue(QStringLiteral("Frame7"), 1);
  // isHidden tells the frame's own state. isVisible would also be false whenever the toolbox
  // window itself is not on the screen.
  EXPECT_FALSE(toolbox::Controls(box).Frame7->isHidden());
  C().SetText(QStringLiteral("Command9(0)"), QStringLiteral("Disconnect"));
  EXPECT_EQ(toolbox::Controls(box).Command9[0]->text(), QStringLiteral("Disconnect"));
  C().SetText(QStringLiteral("Label16"), QStringLiteral("<<"));
  EXPECT_EQ(toolbox::Controls(box).Label16->text(), QStringLiteral("<<"));
  C().SetValue(QStringLiteral("List3(1)"), 4);
  // The stored value of a list is its current row, so writing 4 selects the fifth row.
  EXPECT_EQ(toolbox::Controls(box).List3[1]->currentRow(), 4);
}

TEST_F(SwitchWindowTest, ToolButtonsReachTheirHandlers) {
  ObjInfo& box = Create();
  toolbox::RegisterToolboxHooks();
  // Replaced only after RegisterToolboxHooks, so that registering cannot put another handler over
  // the recorder. The buttons keep their real handlers, and the commands they send end up in
  // commands_.
  core::Hooks().ToolboxWindow.ToolboxCommand = [this](core::ToolboxCommandId command) {
    commands_.push_back(core::IndexOf(command));
  };

  // The orientation reset unticks the flips through their boxes.
  toolbox::Controls(box).Check1[toolbox::kFlipHBox]->setChecked(true);
  // Ticking the box from code must run the same handling as a click; the flag has to be 1 here or
  // the reset below would prove nothing.
  EXPECT_EQ(core::CurrentDisplayOptions.FlipH, 1);
  // Ticking the box may have sent commands of its own, and only those of the reset are wanted.
  commands_.clear();
  toolbox::Controls(box).Command6[core::IndexOf(core::ToolButton::ResetOrientation)]->click();
  EXPECT_FALSE(toolbox::Controls(box).Check1[toolbox::kFlipHBox]->isChecked());
  EXPECT_EQ(core::CurrentDisplayOptions.FlipH, 0);
  EXPECT_EQ(toolbox::Controls(box).Text2[16]->text(), QStringLiteral("0"));
  // Only the last command is checked, since the flips are unticked through their widgets and that
  // handling may add entries before it.
  EXPECT_EQ(commands_.back(), -1);

  // The pointer-mode button selects the other option and shows its picture.
  toolbox::Controls(box).Command6[core::IndexOf(core::ToolButton::PointerMode)]->click();
  EXPECT_TRUE(toolbox::Controls(box).Option10[1]->isChecked());
  EXPECT_EQ(toolbox::Controls(box).Command6[7]->property(toolbox::kToolPictureProperty).toString(), QStringLiteral("Pointer_stars"));
  // This time the option is clicked instead of the tool button. The picture must follow whichever
  // of the two made the change.
  toolbox::Controls(box).Option10[0]->click();
  EXPECT_EQ(toolbox::Controls(box).Command6[7]->property(toolbox::kToolPictureProperty).toString(), QStringLiteral("Pointer_DSO"));

  // "(Clear)" empties the boxes.
  for (QLineEdit* text : toolbox::Controls(box).Text4) text->setText(QStringLiteral("x"));
  toolbox::Controls(box).Command6[core::IndexOf(core::ToolButton::ClearSearch)]->click();
  for (QLineEdit* text : toolbox::Controls(box).Text4) EXPECT_TRUE(text->text().isEmpty());

  // The hand pad shows once the port is open.
  toolbox::Controls(box).Command9[0]->setText(QStringLiteral("Disconnect"));
  // The hand pad's handler reads the caption from the store, so it is written there as well as in
  // the widget; the test does not rely on setText to carry it over.
  C().StoreText(QStringLiteral("Command9(0)"), QStringLiteral("Disconnect"));
  toolbox::Controls(box).Command6[core::IndexOf(core::ToolButton::HandPad)]->click();
  EXPECT_FALSE(toolbox::Controls(box).Frame7->isHidden());
}

TEST_F(SwitchWindowTest, ViewerModeButtonsSetThePreviewControls) {
  ObjInfo& box = Create();
  toolbox::RegisterToolboxHooks();
  // Set before the mode is clicked, because the click is what brings the field into Text2(8),
  // where 30 is expected below.
  core::FindViewField = 30;
  EXPECT_FALSE(toolbox::Controls(box).Text2[8]->isEnabled());
  toolbox::Controls(box).Option7[2]->click();
  EXPECT_TRUE(toolbox::Controls(box).Text2[8]->isEnabled());
  EXPECT_TRUE(toolbox::Controls(box).VScroll3->isEnabled());
  // The field box and the zoom bar go on while the profile box goes off. The picture mode at the
  // end of the test must turn this round.
  EXPECT_FALSE(toolbox::Controls(box).Check1[toolbox::kProfileBox]->isEnabled());
  EXPECT_EQ(toolbox::Controls(box).Combo2->currentIndex(), 2);
  EXPECT_EQ(toolbox::Controls(box).Text2[8]->text(), QStringLiteral("30"));
  // The zoom bar's own change handling has run.
  EXPECT_EQ(toolbox::Controls(box).VScroll3->value(), 34);
  // The model's selection of a mode (the map fields) goes the same way.
  core::Hooks().ToolboxWindow.ViewerModeClick(core::ViewerMode::Picture);
  // The hook is called without any click on an option button, so these checks show that a mode
  // chosen by the model sets the same controls as one chosen by the user.
  EXPECT_FALSE(toolbox::Controls(box).Text2[8]->isEnabled());
  EXPECT_TRUE(toolbox::Controls(box).Check1[toolbox::kProfileBox]->isEnabled());
}

// Database volumes of random records in three of the search's folders.
class CrossSearchWindowTest : public SwitchWindowTest {
 protected:
  void SetUp() override {
    SwitchWindowTest::SetUp();
    // One generator runs through all the volumes, so each is filled with the next 400 records of
    // the same sequence and not with a copy of the volume before.
    catalogtest::RandomRecords random(2027);
    for (const char* folder : {"GENERAL/", "GALXY/", "USER3/"}) {
      for (int volume : {0, 1}) {
        // A USER folder gets its first volume only. That leaves five volumes: two of GENERAL, two
        // of GALXY and one of USER3, which are the search boxes 0, 1, 4, 5 and 26 in the test
        // below.
        if (QString::fromLatin1(folder).startsWith(QStringLiteral("USER")) && volume > 0) continue;
        std::vector<catalog::ObjectRecord> records;
        for (int i = 0; i < 400; ++i) records.push_back(random.Next());
        catalogtest::WriteVolume(root_ + QString::fromLatin1(folder), volume, records);
      }
    }
    // Keeps a copy of the lines for the test and still appends them to the real observing list, so
    // code that reads the list finds it filled.
    core::Hooks().Planner.AppendObservingList = [this](const QStringList& lines) {
      observing_ << lines;
      catalog::ObservingList().Append(lines);
    };
  }
  QStringList observing_;
};

// The expected lines are not written out. The same databases and conditions are given to the
// catalog's own search functions, and the button must produce the same lines in the same order.
TEST_F(CrossSearchWindowTest, ProceedFindsWhatTheModelFindsForTheSameConditions) {
  ObjInfo& box = Create();
  // The boxes of existing databases are enabled, GENERAL's ticked.
  for (int k = 0; k < catalog::kSearchDatabaseCount; ++k) {
    // Boxes 0 and 1 stand for GENERAL's two volumes, 4 and 5 for GALXY's, and 26 for USER3's. A
    // box without a database file must stay disabled.
    const bool exists = k == 0 || k == 1 || k == 4 || k == 5 || k == 26;
    EXPECT_EQ(toolbox::Controls(box).Check4[k]->isEnabled(), exists) << k;
    EXPECT_EQ(toolbox::Controls(box).Check4[k]->isChecked(), k == 0 || k == 1) << k;
  }
  toolbox::Controls(box).Check4[5]->setChecked(true);   // GALXY annex 1, which ticks GALXY's first volume too
  toolbox::Controls(box).Check4[26]->setChecked(true);  // USER3
  // Box 4 was never ticked by the test; it follows from ticking box 5. The model's search below
  // counts on it, as it uses 0, 1, 4, 5 and 26.
  EXPECT_TRUE(toolbox::Controls(box).Check4[4]->isChecked());

  // Each pair is a box number and the text typed in it. The cases cover single conditions, such as
  // a type in box 2, and ranges whose two ends lie in neighbouring boxes, such as 5 to 12 in boxes
  // 9 and 10. The lower-case texts need the cleaning step before they can match.
  const struct {
    std::vector<std::pair<int, const char*>> boxes;
  } cases[] = {
      {{{2, "galxy"}}},
      {{{4, "and"}, {9, "5"}, {10, "12"}}},
      {{{5, "02 00.0"}, {6, "09 30.0"}, {7, "-30 00"}, {8, "+45 00"}}},
      {{{0, "ngc 100"}, {1, "ngc 900"}}},
  };
  for (const auto& c : cases) {
    // Results and texts of the case before are removed. Texts left in the boxes would act as
    // further conditions and narrow this search, while the model's search would not have them.
    observing_.clear();
    catalog::ObservingList().Clear();
    catalog::SearchBoxTexts typed;
    for (QLineEdit* text : toolbox::Controls(box).Text4) text->clear();
    for (const auto& [k, text] : c.boxes) {
      toolbox::Controls(box).Text4[k]->setText(QString::fromLatin1(text));
      // The same text goes to the widget and to typed, so the window and the model start from
      // identical input.
      typed[static_cast<std::size_t>(k)] = QString::fromLatin1(text);
    }
    toolbox::Controls(box).Command6[core::IndexOf(core::ToolButton::Proceed)]->click();

    // The model, for the same databases and conditions.
    std::array<bool, catalog::kSearchDatabaseCount> use{};
    for (int k : {0, 1, 4, 5, 26}) use[static_cast<std::size_t>(k)] = true;
    // The order matters: the raw texts become conditions, these are cleaned, and only then are
    // ranges with a missing end dropped, so a range is judged by its cleaned ends.
    catalog::CrossSearchConditions conditions = catalog::ConditionsFromBoxes(typed);
    catalog::CleanSearchConditions(conditions);
    catalog::DropIncompleteRanges(conditions);
    const catalog::CrossSearchResult expected = catalog::CrossSearch(root_, use, conditions);
    // Two empty lists would be equal too, so a case that finds nothing must fail here before the
    // comparison can pass by accident.
    EXPECT_FALSE(expected.Lines.isEmpty()) << c.boxes.front().second;
    EXPECT_EQ(observing_, expected.Lines) << c.boxes.front().second;
    QStringList shown;
    for (int i = 0; i < toolbox::Controls(box).Prog->count(); ++i) shown << toolbox::Controls(box).Prog->item(i)->text();
    QStringList heads;
    // The Prog list shows only the head of each line, while the observing list receives the whole
    // line; the heads are therefore cut from the expected lines in the same way.
    for (const QString& line : expected.Lines) heads << catalog::ObservingListHead(line);
    EXPECT_EQ(shown, heads);
    EXPECT_EQ(toolbox::Controls(box).SSTab2->currentIndex(), 2);
  }
  // The cleaned texts show in the boxes.
  EXPECT_EQ(toolbox::Controls(box).Text4[0]->text(), QStringLiteral("NGC 100"));
}

// A GENERAL volume for the Quick Finder.
class QuickFinderWindowTest : public SwitchWindowTest {
 protected:
  void SetUp() override {
    SwitchWindowTest::SetUp();
    using catalogtest::Record;
    using namespace catalog;
    // The tests count on these five records: three in Orion, of which two are BRTNB and one is
    // OPNCL, and two in Leo, both GALXY. Adding or changing one alters the list sizes they expect.
    catalogtest::WriteVolume(
        root_ + QStringLiteral("GENERAL/"), 0,
        {Record({{kFieldName1, "NGC 1976"}, {kFieldName2, "M 42"}, {kFieldObjectType, "BRTNB"},
                 {kFieldConstellation, "ORI"}, {kFieldRaText, "05 35.4"}, {kFieldDecText, "-05 27"}}),
         Record({{kFieldName1, "NGC 2024"}, {kFieldObjectType, "BRTNB"}, {kFieldConstellation, "ORI"},
                 {kFieldRaText, "05 41.9"}, {kFieldDecText, "-01 51"}}),
         Record({{kFieldName1, "NGC 1981"}, {kFieldObjectType, "OPNCL"}, {kFieldConstellation, "ORI"},
                 {kFieldRaText, "05 35.2"}, {kFieldDecText, "-04 26"}}),
         Record({{kFieldName1, "NGC 3379"}, {kFieldName2, "M 105"}, {kFieldObjectType, "GALXY"},
                 {kFieldConstellation, "LEO"}, {kFieldRaText, "10 47.8"}, {kFieldDecText, "+12 35"}}),
         Record({{kFieldName1, "NGC 3384"}, {kFieldObjectType, "GALXY"}, {kFieldConstellation, "LEO"},
                 {kFieldRaText, "10 48.3"}, {kFieldDecText, "+12 38"}})});
    // Where the go-to to Orion and to Leo centres the map.
    Touch(root_ + QStringLiteral("TARVO.RES"),
          ResourceText({catalogtest::ConstellationLine("LEO", "+15.000", "10.5000", "40", "Leo"),
                        catalogtest::ConstellationLine("ORI", "+05.000", "5.5000", "44", "Orion")}));
    // TARVO.RES has just been written, and a copy cached earlier would hide the centres of Leo and
    // Orion given here.
    core::ClearResourceFileCache();
  }
  // Finds the row by the code at its start, so the tests need no fixed row numbers for
  // constellations. The first match wins; an unknown code gives -1, which as a current row means
  // no selection.
  static int Row(const char* code) {
    for (int row = 0; row < catalog::kQuickFinderConstellationRows; ++row) {
      if (catalog::QuickFinderConstellations[static_cast<std::size_t>(row)].startsWith(QString::fromLatin1(code))) {
        return row;
      }
    }
    return -1;
  }
  // The toolbox in its normal layout (a narrow screen blanks the extend
  // labels, as the vertical layout does).
  ObjInfo& CreateNormal() {
    ObjInfo& box = Create();
    // ">>" marks the layout that is not extended. toolbox_deploy looks at this caption first: with
    // "<<" or a blank it does something else, as the end of DeployAndFold shows.
    for (QLabel* label : toolbox::Controls(box).Label20) label->setText(QStringLiteral(">>"));
    return box;
  }
  static QStringList Lines(const ObjInfo& box) {
    QStringList lines;
    for (int i = 0; i < toolbox::Controls(box).List4->count(); ++i) lines << toolbox::Controls(box).List4->item(i)->text();
    return lines;
  }
};

TEST_F(QuickFinderWindowTest, ListsHoldTheirFixedRows) {
  ObjInfo& box = Create();
  // The counts are asserted, not just expected, because item() returns null for a row that does
  // not exist and the reads below would then crash. With 37 rows the last index is 36.
  ASSERT_EQ(toolbox::Controls(box).List3[0]->count(), 89);
  ASSERT_EQ(toolbox::Controls(box).List3[1]->count(), 37);
  EXPECT_EQ(toolbox::Controls(box).List3[0]->item(0)->text(), QStringLiteral("    (Any CONS)"));
  EXPECT_EQ(toolbox::Controls(box).List3[0]->item(1)->text(), QStringLiteral("AND Andromeda          "));
  EXPECT_EQ(toolbox::Controls(box).List3[1]->item(36)->text(), QStringLiteral("DBL2E"));
  // The font passes if fixed pitch was asked for, or if the font the system really chose has it.
  EXPECT_TRUE(toolbox::Controls(box).List4->font().fixedPitch() || QFontInfo(toolbox::Controls(box).List4->font()).fixedPitch());
  // The output list's columns line up whatever fonts the machine has.
  EXPECT_EQ(toolbox::Controls(box).List4->font(), platform::FixedPitchFont(platform::kListFontPoints));
  EXPECT_TRUE(testsupport::LinesUpColumns(toolbox::Controls(box).List4->font()));
}

TEST_F(QuickFinderWindowTest, PickingRowsQueriesAndPreviewsWithoutMovingTheMap) {
  ObjInfo& box = Create();
  // A centre far from Orion's 5.5 hours, so that a map moved by the selection would be noticed.
  core::CurrentChartState.CentreRA = 1;
  core::CurrentChartState.CentreDec = 2;
  toolbox::Controls(box).List3[0]->setCurrentRow(Row("ORI"));
  EXPECT_EQ(Lines(box).size(), 3);
  // 5.5 is the right ascension on Orion's line in TARVO.RES. Selecting the row moves only the
  // target there; the map's centre must still be 1.
  EXPECT_FLOAT_EQ(core::TargetRA, 5.5f);
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, 1);
  // A type narrows the list.
  toolbox::Controls(box).List3[1]->setCurrentRow(4);  // BRTNB
  // Of Orion's three objects the open cluster NGC 1981 drops out, leaving NGC 1976 and NGC 2024.
  EXPECT_EQ(Lines(box).size(), 2);
  for (const QString& line : Lines(box)) EXPECT_TRUE(line.startsWith(QStringLiteral("ORI BRTNB"))) << line.toStdString();
}

TEST_F(QuickFinderWindowTest, DoubleClickFramesTheMapAndResetsTheType) {
  ObjInfo& box = Create();
  // A type other than the first row is chosen, so its return to row 0 after the double click can
  // be seen.
  toolbox::Controls(box).List3[1]->setCurrentRow(1);  // GALXY
  toolbox::Controls(box).List3[0]->setCurrentRow(Row("LEO"));
  commands_.clear();
  // Called directly with the number of the list: 0 is the constellations and 1 the types.
  toolbox::QuickFinderDoubleClick(0);
  EXPECT_EQ(toolbox::Controls(box).Text2[1]->text(), QStringLiteral("LEO"));
  EXPECT_EQ(commands_, std::vector<int16_t>{-1});
  EXPECT_EQ(toolbox::Controls(box).List3[1]->currentRow(), 0);
  EXPECT_EQ(Lines(box).size(), 2);  // every object of Leo
  // The type list's double click does nothing.
  commands_.clear();
  toolbox::QuickFinderDoubleClick(1);
  EXPECT_TRUE(commands_.empty());
}

TEST_F(QuickFinderWindowTest, DeployAndFold) {
  ObjInfo& box = CreateNormal();
  // Deploying selects the constellation of the active object, so this record decides which row is
  // expected below.
  catalog::RecordField(catalog::kFieldConstellation, catalog::ActiveObject, QStringLiteral("ORI"));
  core::CurrentChartState.CentreRA = 1;
  core::CurrentChartState.CentreDec = 2;
  // The placeholder layout's minimum size would hold the width.
  box.layout()->setSizeConstraint(QLayout::SetNoConstraint);
  box.setMinimumSize(0, 0);
  // The widths are defined in twips and converted here, so the expected pixels follow the
  // resolution of the machine running the test.
  const int deployed = static_cast<int>(platform::TwipsToPixels(toolbox::kDeployedToolboxWidthTwips));
  const int folded = static_cast<int>(platform::TwipsToPixels(toolbox::kFoldedToolboxWidthTwips));

  box.toolbox_deploy();
  EXPECT_EQ(toolbox::Controls(box).Label16->text(), QStringLiteral("<<"));
  // The store needs the caption as well as the label, since the TimeNow button reads it there to
  // learn whether the panel is deployed.
  EXPECT_EQ(C().Text(QStringLiteral("Label16")), QStringLiteral("<<"));
  EXPECT_EQ(toolbox::Controls(box).List3[0]->currentRow(), Row("ORI"));
  EXPECT_EQ(toolbox::Controls(box).List3[1]->currentRow(), 0);
  EXPECT_EQ(Lines(box).size(), 3);
  EXPECT_FLOAT_EQ(core::TargetRA, 5.5f);  // the target moved to Orion, the map did not
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, 1);
  EXPECT_EQ(toolbox::Controls(box).SSTab10->currentIndex(), 0);
  EXPECT_EQ(box.width(), deployed);

  // The same call folds the panel again: the caption Label16 shows decides the direction, ">>" to
  // deploy and "<<" to fold.
  box.toolbox_deploy();
  EXPECT_EQ(toolbox::Controls(box).Label16->text(), QStringLiteral(">>"));
  EXPECT_EQ(box.width(), folded);

  // Three blanks select the first row: every object of the chosen type.
  catalog::RecordField(catalog::kFieldConstellation, catalog::ActiveObject, QStringLiteral("   "));
  box.toolbox_deploy();
  EXPECT_EQ(toolbox::Controls(box).List3[0]->currentRow(), 0);

  // The extended layout is folded back, and nothing else happens.
  int extendClicks = 0;
  // Index 0 adds 1 and any other index adds 100, so a total of 1 proves both a single call and the
  // right label. Two calls would give 2.
  core::Hooks().ToolboxPanels.ExtendLabelClick = [&extendClicks](int index) { extendClicks += index == 0 ? 1 : 100; };
  toolbox::Controls(box).Label20[0]->setText(QStringLiteral("<<"));
  box.toolbox_deploy();
  EXPECT_EQ(extendClicks, 1);
  // Still "<<" from the deploy before: the call folded the extended layout and left the Quick
  // Finder panel as it was.
  EXPECT_EQ(toolbox::Controls(box).Label16->text(), QStringLiteral("<<"));
  // In the vertical layout (a blank caption) nothing happens at all.
  toolbox::Controls(box).Label20[0]->setText(QStringLiteral(" "));
  box.toolbox_deploy();
  EXPECT_EQ(toolbox::Controls(box).Label16->text(), QStringLiteral("<<"));
}

TEST_F(QuickFinderWindowTest, DeployBeforeAnyObjectTakesTheMapCentresConstellation) {
  ObjInfo& box = CreateNormal();
  // With no active object there is no constellation to take from it, so the row has to come from
  // the map's centre.
  catalog::ResetActiveObject();
  ASSERT_TRUE(astro::LoadConstellationLimits(catalogtest::FixtureRoot(), astro::ConstellationLimits));
  // Orion's belt.
  core::CurrentChartState.CentreRA = 5.6f;
  core::CurrentChartState.CentreDec = -1.5f;
  // Looked up directly first, so that a wrong row below points to the deploying code and not to
  // the limits table or the chosen position.
  const QString code = astro::FindConstellation(5.6f, -1.5f, astro::ConstellationLimits);
  ASSERT_EQ(code, QStringLiteral("ORI"));
  EXPECT_EQ(toolbox::DeployConstellationRow(), Row("ORI"));
  box.toolbox_deploy();
  EXPECT_EQ(toolbox::Controls(box).List3[0]->currentRow(), Row("ORI"));
  // The table is shared by the whole process; it is emptied again so that later tests do not find
  // the limits loaded here.
  astro::ConstellationLimits = astro::ConstellationLimitTable{};
}

}  // namespace
}  // namespace toolboxtest
