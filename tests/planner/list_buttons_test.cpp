// The toolbox's side of the observing list: the buttons Command1(0..6) of the
// frame "Program", the boxes Check12 and Check4, and the short list Prog.
#include "planner_fixture.h"

#include "mapwin/main_chart.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace plannertest {
namespace {

// Drives the observing list through the toolbox: it clicks buttons, answers the dialogs they raise
// and checks what becomes of the list. The enumerators follow the order of the buttons in
// Command1, so their values serve as indexes for Press. List() holds the full lines; the tests
// compare it with the toolbox's short list Prog and with List1 in the window ProgObs, which have
// to stay in step with it. Dialog answers are queued in prompts_ before the press that raises
// them. The counters redraws_ and skyViews_ tell whether an action drew again, and which view.
enum Button { kDelete = 0, kClear, kSave, kLoad, kShow, kInverse, kVerify };

class ListButtonsTest : public PlannerTest {
 protected:
  // Creates the toolbox on the first call and hands out the same one afterwards. Tests call it
  // before the first Press or change to the list, except where a file has to be in place before
  // the toolbox loads.
  ObjInfo& Box() {
    if (toolbox_ == nullptr) Create();
    return *toolbox_;
  }
  // click() runs the button's handler before it returns, so dialog answers must be queued
  // beforehand and results can be checked straight afterwards. A disabled button ignores click().
  void Press(int button) { toolbox::Controls(Box()).Command1[static_cast<std::size_t>(button)]->click(); }
  QString Path(const char* name) const { return root_ + QString::fromLatin1(name); }
  // An answer of std::nullopt stands for a dialog that was cancelled.
  void ExpectSaveDialog(const std::optional<QString>& answer) {
    prompts_.ExpectSaveFile(QStringLiteral("Save the current observing list"), answer);
  }
  void ExpectOverwrite(platform::Answer answer) {
    prompts_.ExpectMessage(
        QStringLiteral("Should the previous file be overwritten?\r\nYes=Replace/No=Append (Cancel=abort saving)"),
        QStringLiteral("Overwriting confirmation"), platform::Buttons::YesNoCancel, answer);
  }
  void ExpectClearQuestion(platform::Answer answer) {
    prompts_.ExpectMessage(QStringLiteral("Are you sure you want to clear the whole list?"),
                           QStringLiteral("Confirmation request"), platform::Buttons::YesNo, answer);
  }
  void ExpectReplace(platform::Answer answer) {
    prompts_.ExpectMessage(QStringLiteral("Should the current observing list be replaced with the one being "
                                          "loaded?\r\nYes=Replace/No=Append (Cancel=abort loading)"),
                           QStringLiteral("The current observation list is not empty"),
                           platform::Buttons::YesNoCancel, answer);
  }
};

TEST_F(ListButtonsTest, ButtonsCarryTheirCaptionsAndProgItsTip) {
  ObjInfo& box = Box();
  const QStringList captions = {QStringLiteral("Delete"), QStringLiteral("Clear"),   QStringLiteral("Save"),
                                QStringLiteral("Load"),   QStringLiteral("Show !"),  QStringLiteral("Inverse"),
                                QStringLiteral("Verify")};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Find<QPushButton>(core::ControlName(QStringLiteral("Command1"), i))->text(), captions[i]);
  }
  EXPECT_EQ(toolbox::Controls(box).Prog->toolTip(), QStringLiteral("Click on an object name and wait for a while to show additional "
                                                "data; double click to jump"));
  // The second row has blanks at both ends and runs of blanks between its fields. The tip expected
  // below has them trimmed and reduced to single blanks.
  List().Append({kM31Line, QStringLiteral("  M42    05 35.4   -05 27  ")});
  // The signal is emitted directly, so no mouse event or visible window is needed. Row 1 is the
  // M42 line, as row 0 holds M 31.
  toolbox::Controls(box).Prog->itemClicked(toolbox::Controls(box).Prog->item(1));
  EXPECT_EQ(toolbox::Controls(box).Prog->toolTip(), QStringLiteral("M42 05 35.4 -05 27; double click to center in main map"));
  // Valid indexes run from 0 to 6. One past either end must be ignored and leave both rows in the
  // list.
  box.ObservingListCommand(7);  // no such button
  box.ObservingListCommand(-1);
  EXPECT_EQ(List().Count(), 2);
}

TEST_F(ListButtonsTest, DeleteRemovesTheSelectedRowsFromBothBoxes) {
  ObjInfo& box = Box();
  planner::ProgObs& window = planner::ProgObs::Instance();
  List().Append({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
  // Nothing selected: nothing happens.
  Press(kDelete);
  EXPECT_EQ(List().Count(), 4);
  // The first row goes like any other; rows 0 and 2 together.
  toolbox::Controls(box).Prog->item(0)->setSelected(true);
  // Two rows that do not touch show whether removal copes with shifting indexes: with A gone
  // first, a stale index 2 would point at D instead of C, leaving B and C.
  toolbox::Controls(box).Prog->item(2)->setSelected(true);
  Press(kDelete);
  EXPECT_EQ(List().Lines(), (QStringList{QStringLiteral("B"), QStringLiteral("D")}));
  // Rows of Prog are padded to 14 characters, here one letter and 13 blanks, while List1 shows the
  // lines as the list holds them.
  EXPECT_EQ(Rows(*toolbox::Controls(box).Prog), (QStringList{QStringLiteral("B             "), QStringLiteral("D             ")}));
  EXPECT_EQ(Rows(*window.List1), List().Lines());
  EXPECT_EQ(redraws_, 0);
}

TEST_F(ListButtonsTest, InverseFlipsTheSelectionOfEveryRow) {
  ObjInfo& box = Box();
  Press(kInverse);  // an empty list: nothing
  EXPECT_EQ(toolbox::Controls(box).Prog->count(), 0);
  List().Append({QStringLiteral("A")});
  Press(kInverse);
  EXPECT_TRUE(toolbox::Controls(box).Prog->item(0)->isSelected());
  // Appending must keep the selection of A. If it were lost here, the next Inverse would select A
  // along with B and C, and the check on row 0 would fail.
  List().Append({QStringLiteral("B"), QStringLiteral("C")});
  Press(kInverse);
  EXPECT_FALSE(toolbox::Controls(box).Prog->item(0)->isSelected());
  EXPECT_TRUE(toolbox::Controls(box).Prog->item(1)->isSelected());
  EXPECT_TRUE(toolbox::Controls(box).Prog->item(2)->isSelected());
}

TEST_F(ListButtonsTest, VerifyRemovesNeighbouringDuplicatesOnly) {
  Box();
  // Case and blanks do not count in the comparison, so "M 31" equals "m31", and the first row of a
  // run is the one kept. In the third case "a" falls to A and "b " to B, but the last A stays
  // because its neighbour is B. In the NGC 7000 case the texts first differ at the 16th character,
  // beyond the part compared.
  const struct {
    QStringList rows;
    QStringList kept;
  } cases[] = {
      {{QStringLiteral("M 31"), QStringLiteral("m31"), QStringLiteral("M 31")}, {QStringLiteral("M 31")}},
      {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")},
       {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}},
      {{QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("b "), QStringLiteral("A")},
       {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}},
      // Only the first 14 characters (the short list's rows) are compared.
      {{QStringLiteral("NGC 7000       one"), QStringLiteral("NGC 7000       two")}, {QStringLiteral("NGC 7000       one")}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    List().Replace(c.rows);
    Press(kVerify);
    EXPECT_EQ(List().Lines(), c.kept) << c.rows.join(u'|').toStdString();
    EXPECT_EQ(Rows(*toolbox::Controls(Box()).Prog).size(), c.kept.size());
  }
}

TEST_F(ListButtonsTest, ClearEmptiesBothBoxesAndRedrawsTheViewShown) {
  ObjInfo& box = Box();
  planner::ProgObs& window = planner::ProgObs::Instance();
  List().Append({kM31Line, kM42Line});
  // No keeps the list and draws nothing; Yes empties it.
  ExpectClearQuestion(platform::Answer::No);
  Press(kClear);
  prompts_.VerifyDone();
  EXPECT_EQ(List().Count(), 2);
  EXPECT_EQ(toolbox::Controls(box).Prog->count(), 2);
  EXPECT_EQ(redraws_, 0);
  ExpectClearQuestion(platform::Answer::Yes);
  Press(kClear);
  prompts_.VerifyDone();
  EXPECT_EQ(toolbox::Controls(box).Prog->count(), 0);
  EXPECT_EQ(window.List1->count(), 0);
  EXPECT_EQ(redraws_, 1);
  // With -1 here the redraw goes to the sky view: skyViews_ rises to 1 and redraws_ stays at 1.
  // The list is already empty at this press, so no question is queued, yet the view is still drawn
  // again.
  core::HorizonViewActive = -1;
  Press(kClear);
  EXPECT_EQ(redraws_, 1);
  EXPECT_EQ(skyViews_, 1);
}

// The list box keeps its height whatever it holds, so the buttons under it
// stay where the pointer expects them.
TEST_F(ListButtonsTest, TheButtonsStayInPlaceAsTheListGrowsAndEmpties) {
  ObjInfo& box = Box();
  // The page with the buttons is brought to the front before showing the box, so that the
  // positions measured come from a page that is really laid out.
  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kPlanTab);
  toolbox::Controls(box).SSTab2->setCurrentIndex(2);
  box.show();
  // Returns the buttons' positions relative to the toolbox, so the place of the window on the
  // screen does not matter. Layout changes are posted as events: the first pass delivers them,
  // activate() forces any layout still pending, and the second pass handles the resizes that
  // follow.
  const auto where = [&box] {
    QCoreApplication::processEvents();
    if (box.layout() != nullptr) box.layout()->activate();
    QCoreApplication::processEvents();
    std::vector<QPoint> places;
    for (QPushButton* button : toolbox::Controls(box).Command1) places.push_back(button->mapTo(&box, QPoint()));
    return places;
  };
  const std::vector<QPoint> empty = where();
  List().Append({kM31Line});
  EXPECT_EQ(where(), empty) << "one row";
  QStringList many;
  for (int i = 0; i < 30; ++i) many << QStringLiteral("OBJECT %1").arg(i);
  List().Append(many);
  EXPECT_EQ(where(), empty) << "31 rows";
  EXPECT_EQ(toolbox::Controls(box).Prog->count(), 31);
  box.hide();
}

TEST_F(ListButtonsTest, SaveToANewNameOrReplaceAppendOrCancelOnAnExistingFile) {
  Box();
  List().Append({kM31Line, QStringLiteral("M1 \u00BA")});
  // The file is Latin-1 with CR LF after each line, the last included, so the sign U+00BA becomes
  // the single byte BA. In UTF-8 it would take two.
  const QByteArray saved = kM31Line.toLatin1() + "\r\nM1 \xBA\r\n";
  // A new name: created without a question.
  ExpectSaveDialog(Path("new.obs"));
  Press(kSave);
  EXPECT_EQ(ReadAll(Path("new.obs")), saved);
  EXPECT_EQ(core::CurrentFileName, Path("new.obs"));
  const struct {
    platform::Answer answer;
    QByteArray after;
  } cases[] = {
      {platform::Answer::Yes, saved},
      {platform::Answer::No, "OLD\r\n" + saved},
      {platform::Answer::Cancel, "OLD\r\n"},
  };
  for (const auto& c : cases) {
    // Each round starts again from the same old content, since the round before may have replaced
    // it or added to it.
    Touch(Path("PROGRAM.OBS"), "OLD\r\n");
    // "program.obs" and "PROGRAM.OBS" are one file.
    ExpectSaveDialog(Path("program.obs"));
    ExpectOverwrite(c.answer);
    Press(kSave);
    EXPECT_EQ(ReadAll(Path("PROGRAM.OBS")), c.after);
    // QDir matches name filters without regard to case unless told otherwise. On a file system
    // that tells case apart, a second file "program.obs" beside "PROGRAM.OBS" would therefore make
    // the count 2.
    EXPECT_EQ(QDir(root_).entryList({QStringLiteral("program.obs")}, QDir::Files).size(), 1);
  }
  // Cancel in the dialog writes nothing.
  ExpectSaveDialog(std::nullopt);
  Press(kSave);
  prompts_.VerifyDone();
  EXPECT_EQ(redraws_, 0);
}

TEST_F(ListButtonsTest, AnEmptyListNeverReplacesOrAppendsToAFile) {
  Box();
  Touch(Path("old.obs"), "OLD\r\n");
  ExpectSaveDialog(Path("old.obs"));
  // The overwrite question comes first, and the message about the empty list follows a Yes. After
  // a No, further down, there is nothing to append and no message is expected.
  ExpectOverwrite(platform::Answer::Yes);
  prompts_.ExpectMessage(QStringLiteral("The observing list is empty"), QStringLiteral("Save the current observing list"),
                         platform::Buttons::Ok);
  Press(kSave);
  ExpectSaveDialog(Path("old.obs"));
  ExpectOverwrite(platform::Answer::No);
  Press(kSave);
  EXPECT_EQ(ReadAll(Path("old.obs")), QByteArray("OLD\r\n"));
  // A new empty file may be created.
  ExpectSaveDialog(Path("empty.obs"));
  Press(kSave);
  EXPECT_TRUE(QFileInfo::exists(Path("empty.obs")));
  EXPECT_EQ(ReadAll(Path("empty.obs")), QByteArray());
  prompts_.VerifyDone();
}

TEST_F(ListButtonsTest, LoadReplacesOrAppendsAndPadsShortRows) {
  ObjInfo& box = Box();
  planner::ProgObs& window = planner::ProgObs::Instance();
  // One line ends in CR LF and the other in LF alone; both must be read as line ends without
  // leaving a stray CR in the row.
  Touch(Path("two.obs"), "M1\r\nNGC 7000         20 58.8 +44 20 CYG BRTNB\n");
  List().Append({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  // No: the file's lines come last, in both boxes.
  prompts_.ExpectOpenFile(QStringLiteral("Load an observing list"), Path("two.obs"));
  ExpectReplace(platform::Answer::No);
  Press(kLoad);
  // Three rows plus two from the file make five, so the file's lines are rows 3 and 4. "M1" is
  // padded to 14 characters in Prog, while List1 shows its line unpadded.
  ASSERT_EQ(List().Count(), 5);
  EXPECT_EQ(toolbox::Controls(box).Prog->count(), 5);
  EXPECT_EQ(window.List1->count(), 5);
  EXPECT_EQ(toolbox::Controls(box).Prog->item(3)->text(), QStringLiteral("M1            "));
  EXPECT_EQ(window.List1->item(4)->text(), QStringLiteral("NGC 7000         20 58.8 +44 20 CYG BRTNB"));
  EXPECT_EQ(redraws_, 1);
  // Cancel changes nothing and redraws nothing.
  prompts_.ExpectOpenFile(QStringLiteral("Load an observing list"), Path("two.obs"));
  ExpectReplace(platform::Answer::Cancel);
  Press(kLoad);
  EXPECT_EQ(List().Count(), 5);
  EXPECT_EQ(redraws_, 1);
  // Yes replaces.
  prompts_.ExpectOpenFile(QStringLiteral("Load an observing list"), Path("TWO.OBS"));
  ExpectReplace(platform::Answer::Yes);
  Press(kLoad);
  EXPECT_EQ(Rows(*window.List1), (QStringList{QStringLiteral("M1"), QStringLiteral("NGC 7000         20 58.8 +44 20 CYG BRTNB")}));
  EXPECT_EQ(Rows(*toolbox::Controls(box).Prog).size(), 2);
  // Into an empty list without a question; a cancelled dialog does nothing.
  List().Clear();
  prompts_.ExpectOpenFile(QStringLiteral("Load an observing list"), Path("two.obs"));
  Press(kLoad);
  EXPECT_EQ(List().Count(), 2);
  prompts_.ExpectOpenFile(QStringLiteral("Load an observing list"), std::nullopt);
  Press(kLoad);
  EXPECT_EQ(List().Count(), 2);
  // Three loads went through: the append, the replacement and the one into the empty list. Neither
  // the two cancelled attempts nor the direct List().Clear() adds a redraw.
  EXPECT_EQ(redraws_, 3);
  prompts_.VerifyDone();
}

TEST_F(ListButtonsTest, ShowOpensTheListWindow) {
  Box();
  List().Append({kM31Line});
  Press(kShow);
  // An assertion that ends the test, because the lines below use the pointer.
  ASSERT_NE(planner::ProgObs::Existing(), nullptr);
  EXPECT_TRUE(planner::ProgObs::Existing()->isVisible());
  planner::ProgObs::Existing()->close();
}

TEST_F(ListButtonsTest, AnEmptyListAtExitLeavesProgramObsUntouched) {
  // Written before Box() creates the toolbox, which loads the file at the start. That is why the
  // list already holds one row below.
  Touch(Path("PROGRAM.OBS"), "KEEP ME\r\n");
  ObjInfo& box = Box();
  core::Hooks().SkyView.WriteDefaultHorizon = [] { return true; };
  ASSERT_EQ(List().Count(), 1);
  ExpectClearQuestion(platform::Answer::Yes);
  Press(kClear);
  prompts_.ExpectMessage(QStringLiteral("Save the configuration file (Orvantix.INI)?"),
                         QStringLiteral("Exit from the program"), platform::Buttons::YesNoCancel,
                         platform::Answer::Yes);
  // close() returns true when the window accepts the closing. The file must then still have its
  // old bytes, although the list was emptied before; writing out the empty list would have lost
  // them.
  EXPECT_TRUE(box.close());
  EXPECT_EQ(ReadAll(Path("PROGRAM.OBS")), QByteArray("KEEP ME\r\n"));
}

TEST_F(ListButtonsTest, DatabaseBoxesTickCumulativelyWithinTheirGroup) {
  ObjInfo& box = Box();
  // Boxes of missing databases are disabled; a box set from code runs the
  // same handler as a click.
  for (QCheckBox* check : toolbox::Controls(box).Check4) check->setChecked(false);
  // setChecked changes a disabled box too, whereas click() would do nothing on it.
  const auto flip = [&box](int k) { toolbox::Controls(box).Check4[static_cast<std::size_t>(k)]->setChecked(!toolbox::Controls(box).Check4[static_cast<std::size_t>(k)]->isChecked()); };
  const auto ticked = [&box] {
    std::vector<int> on;
    for (int k = 0; k < static_cast<int>(toolbox::Controls(box).Check4.size()); ++k) {
      if (toolbox::Controls(box).Check4[static_cast<std::size_t>(k)]->isChecked()) on.push_back(k);
    }
    return on;
  };
  // Boxes 4 to 7 form one group, the main database followed by its three annexes. Ticking a box
  // also ticks those before it in the group, so 6 brings 4 and 5, and nothing outside the group
  // changes.
  flip(6);  // GALXY annex 2
  EXPECT_EQ(ticked(), (std::vector<int>{4, 5, 6}));
  flip(7);
  flip(5);  // unticking annex 1 unticks annexes 2 and 3
  EXPECT_EQ(ticked(), (std::vector<int>{4}));
  flip(23);  // BRTNB annex 3
  EXPECT_EQ(ticked(), (std::vector<int>{4, 20, 21, 22, 23}));
  // Unticking the first box of the group 20 to 23 clears all four, while box 4 in the other group
  // stays ticked.
  flip(20);
  EXPECT_EQ(ticked(), (std::vector<int>{4}));
  // USER1..USER12 stand alone.
  flip(30);
  flip(25);
  EXPECT_EQ(ticked(), (std::vector<int>{4, 25, 30}));
  flip(25);
  EXPECT_EQ(ticked(), (std::vector<int>{4, 30}));
}

TEST_F(ListButtonsTest, ForceLabelsShowsOnlyWhilePlotListIsTicked) {
  ObjInfo& box = Box();
  // The load ticks "Plot list" from the settings: "Force labels" shows.
  EXPECT_FALSE(toolbox::Controls(box).Check12[1]->isHidden());
  toolbox::Controls(box).Check12[0]->setChecked(false);
  EXPECT_TRUE(toolbox::Controls(box).Check12[1]->isHidden());
  EXPECT_EQ(redraws_, 0);  // set from code: no click, no redraw
  // click() changes the tick and also counts as a click, so "Force labels" appears and the chart
  // is redrawn once. The setChecked call above changed the tick alone.
  toolbox::Controls(box).Check12[0]->click();
  EXPECT_FALSE(toolbox::Controls(box).Check12[1]->isHidden());
  EXPECT_EQ(redraws_, 1);
  toolbox::Controls(box).Check12[1]->click();
  EXPECT_EQ(redraws_, 2);
  toolbox::Controls(box).Check12[0]->click();
  EXPECT_TRUE(toolbox::Controls(box).Check12[1]->isHidden());
  EXPECT_EQ(redraws_, 3);
}

TEST_F(ListButtonsTest, TheMainChartOptionsCarryTheList) {
  Box();
  List().Append({kM31Line, kM42Line});
  // The list is not passed in: the main chart's options fetch it themselves. They must carry the
  // full lines, not the 14-character rows of Prog.
  const chart::RenderOptions options = mapwin::MainMapRenderOptions();
  EXPECT_EQ(options.ObservingList, List().Lines());
}

}  // namespace
}  // namespace plannertest
