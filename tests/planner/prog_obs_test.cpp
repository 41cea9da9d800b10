// The observing-list window ProgObs through its controls.
#include "planner_fixture.h"

#include "core/colour_schemes.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "platform/clipboard.h"
#include "platform/picture_box.h"
#include "platform/widget_colours.h"
#include "viewer/photo.h"

#include <QDir>
#include <QTabBar>
#include <QTest>

namespace plannertest {
namespace {

using planner::ProgObs;

// Adds the window to the fixture, whose hooks count redraws and record whether the map is enabled.
// Shown opens the window with given lines, and the click helpers then drive it through real mouse
// events on its list.
class ProgObsTest : public PlannerTest {
 protected:
  void SetUp() override {
    PlannerTest::SetUp();
    // Set after the base SetUp, which installs hooks of its own. The hook answers 1 and leaves the
    // name it receives unchanged.
    core::Hooks().Map.GoToObject = [](QString&) -> int16_t { return 1; };
  }
  void TearDown() override {
    // A double click on a found object creates this viewer window. In tests without one the
    // pointer is null, and deleting null does nothing.
    delete viewer::Photo::Existing();
    PlannerTest::TearDown();
  }
  // The window shown with the list's lines, as "Show !" shows it.
  ProgObs& Shown(const QStringList& lines) {
    // The toolbox must exist first, and the lines must be in the list before the window is shown:
    // an empty list brings up a message and the window hides again.
    Create();
    List().Append(lines);
    core::Hooks().Planner.ShowObservingList();
    return *ProgObs::Existing();
  }
  // visualItemRect answers in viewport coordinates, which is why the click helpers send their
  // events to viewport() and not to List1 itself.
  static QPoint RowCentre(ProgObs& w, int row) { return w.List1->visualItemRect(w.List1->item(row)).center(); }
  static void Click(ProgObs& w, int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(w.List1->viewport(), button, Qt::NoModifier, RowCentre(w, row));
  }
  static void DoubleClick(ProgObs& w, int row) {
    QTest::mouseDClick(w.List1->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(w, row));
  }
  // To be called before the window is shown, since the message appears during that call.
  void ExpectEmptyMessage() {
    prompts_.ExpectMessage(planner::EmptyListMessage(), QStringLiteral("The observing list is still empty"),
                           platform::Buttons::Ok);
  }
};

TEST_F(ProgObsTest, TheWindowCarriesItsCaptionTabsAndTips) {
  ProgObs& w = Shown({kM31Line});
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Observing list (copy to clipboard: right-click) - to add objects: use (1) "
                                            "PLAN tab, or (2) PIN icon"));
  ASSERT_EQ(w.SSTab1->count(), 14);
  EXPECT_EQ(w.SSTab1->tabText(0), QStringLiteral("Observing list "));
  EXPECT_EQ(w.SSTab1->tabText(5), QStringLiteral(" 100\u00BA "));
  EXPECT_EQ(w.SSTab1->tabText(7), QStringLiteral("  15\u00BA "));
  EXPECT_EQ(w.SSTab1->tabText(13), QStringLiteral("Photo"));
  EXPECT_TRUE(w.List1->font().fixedPitch() || QFontInfo(w.List1->font()).fixedPitch());
  EXPECT_EQ(w.List1->toolTip(), QStringLiteral("Left-click to refer the maps and photos to that object; double click "
                                               "to center it in the main map"));
  const QStringList text = planner::EmptyListMessage().split(QStringLiteral("\r\n"));
  // Ten parts mean nine CR LF separators; the blank part at index 8 is a spacing line inside the
  // message.
  ASSERT_EQ(text.size(), 10);
  EXPECT_EQ(text[4], QStringLiteral("(1) Use PLAN tab to make a cross search (eg PLNNB brighter than 12mag)"));
  EXPECT_TRUE(text[8].isEmpty());
  w.close();
}

// Loading the window gives the toolbox the desktop's active-border colour;
// the red night colours keep it red.
TEST_F(ProgObsTest, LoadingTheWindowColoursTheToolboxUnlessTheColoursAreRedNight) {
  const QColor activeBorder = platform::WidgetColour(core::SystemColour(10));
  for (const bool redNight : {false, true}) {
    SCOPED_TRACE(redNight ? "red night" : "standard");
    toolbox::ObjInfo& box = Create();
    if (redNight) {
      // Each entry gets a red of 90 plus its own number, so they all differ. Entry 15 becomes 105,
      // the toolbox background expected further down.
      for (int entry : {6, 7, 8, 9, 10, 15}) core::ScreenColours[static_cast<std::size_t>(entry)] = core::RgbColour(90 + entry, 0, 0);
      ASSERT_TRUE(core::HasRedNightColours(core::ScreenColours));
      box.upcolors();
    }
    const QColor before = box.palette().color(QPalette::Window);
    // The starting colour must differ from the active border, or the check after loading could not
    // tell a coloured toolbox from an untouched one.
    ASSERT_NE(before, activeBorder);
    List().Append({kM31Line});
    core::Hooks().Planner.ShowObservingList();
    EXPECT_EQ(box.palette().color(QPalette::Window), redNight ? before : activeBorder);
    if (redNight) {
      EXPECT_EQ(before, QColor(105, 0, 0));
    }
    // The colouring happens when the window loads, so the second round needs a new window. The
    // list is cleared as well, or the next Append would add a second row.
    delete ProgObs::Existing();
    List().Clear();
  }
  // The application's colours as every other test has them.
  core::ScreenColours = core::BuiltInColours();
  // Changing the colour table does not repaint the toolbox; upcolors applies the restored entries
  // to it.
  toolbox_->upcolors();
}

TEST_F(ProgObsTest, AnEmptyListGivesItsMessageOnceHidesAndRedrawsOnce) {
  Create();
  ExpectEmptyMessage();
  core::Hooks().Planner.ShowObservingList();
  prompts_.VerifyDone();
  ASSERT_NE(ProgObs::Existing(), nullptr);
  EXPECT_FALSE(ProgObs::Existing()->isVisible());
  // The window was created but does not stay visible. Its hiding redraws the main chart once, just
  // as the close box does for a list with rows.
  EXPECT_EQ(redraws_, 1);
  EXPECT_TRUE(mapEnabled_);
  EXPECT_TRUE(toolbox_->isEnabled());
}

TEST_F(ProgObsTest, WithRowsTheMapAndToolboxStayDisabledUntilTheCloseBox) {
  ProgObs& w = Shown({kM31Line, kM42Line});
  EXPECT_TRUE(w.isVisible());
  // Recorded by the fixture's SetMapWindowEnabled hook. The map and the toolbox are both locked
  // while the window is up, and closing it must release both.
  EXPECT_FALSE(mapEnabled_);
  EXPECT_FALSE(toolbox_->isEnabled());
  EXPECT_EQ(w.CurrentTab(), planner::kListTab);
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(ProgObs::Existing(), &w);  // hidden, never unloaded
  EXPECT_TRUE(mapEnabled_);
  EXPECT_TRUE(toolbox_->isEnabled());
  // The one redraw comes from closing; showing the window adds none.
  EXPECT_EQ(redraws_, 1);
  EXPECT_EQ(w.List1->count(), 2);
}

TEST_F(ProgObsTest, AClickSetsTheReferenceAndASecondClickUnselects) {
  // The rows cover three cases: an object in the catalogue, one with a position in its line only,
  // and one with no position at all.
  ProgObs& w = Shown({kM42Line, kUnknownLine, kNoPositionLine});
  const core::ChartState before = core::CurrentChartState;
  // The very first click on the first row selects it; M 42 is found.
  Click(w, 0);
  EXPECT_EQ(w.List1->currentRow(), 0);
  EXPECT_EQ(w.LastClickedRow, 0);
  // The line itself says 05 30.0 -05 00, that is 5.5 and -5.0. The values 5.59 and -5.45 come from
  // the catalogue record 05 35.4 -05 27, so a found object takes precedence over its line.
  EXPECT_NEAR(w.ListCentreRA, 5.59f, 1e-3);
  EXPECT_NEAR(w.ListCentreDec, -5.45f, 1e-3);
  // The look-up leaves the main chart's state as it was.
  EXPECT_EQ(core::CurrentChartState.ActiveDatabase, before.ActiveDatabase);
  EXPECT_EQ(core::CurrentChartState.ActiveRecordNumber, before.ActiveRecordNumber);
  EXPECT_EQ(core::CurrentChartState.CentreRA, before.CentreRA);
  // A row no database holds: its own position.
  Click(w, 1);
  // The line's own 10 30.0 gives 10 + 30 / 60 = 10.5 hours, and +20 15 gives 20 + 15 / 60 = 20.25
  // degrees.
  EXPECT_NEAR(w.ListCentreRA, 10.5f, 1e-3);
  EXPECT_NEAR(w.ListCentreDec, 20.25f, 1e-3);
  // The same row again: unselected, the reference stays.
  Click(w, 1);
  EXPECT_EQ(w.List1->currentRow(), -1);
  // -1 means that no row was clicked last. The reference position is kept apart from the selection
  // and survives it.
  EXPECT_EQ(w.LastClickedRow, -1);
  EXPECT_NEAR(w.ListCentreRA, 10.5f, 1e-3);
  // A row without a position changes nothing more.
  Click(w, 2);
  EXPECT_NEAR(w.ListCentreRA, 10.5f, 1e-3);
  EXPECT_EQ(redraws_, 0);
  w.close();
}

TEST_F(ProgObsTest, ARightClickCopiesEveryLine) {
  platform::FakeClipboard clipboard;
  // Declared after the clipboard it uses: locals are destroyed in reverse order, so the
  // redirection ends before the clipboard goes.
  platform::ScopedClipboard useClipboard(clipboard);
  ProgObs& w = Shown({kM31Line, kM42Line});
  prompts_.ExpectMessage(QStringLiteral("Table was copied to the clipboard"), QStringLiteral("Copy data"),
                         platform::Buttons::Ok);
  Click(w, 1, Qt::RightButton);
  // The click was on the second row, yet both lines are copied; the last one ends with CR LF too.
  EXPECT_EQ(clipboard.Text(), kM31Line + QStringLiteral("\r\n") + kM42Line + QStringLiteral("\r\n"));
  prompts_.VerifyDone();
  w.close();
}

TEST_F(ProgObsTest, ADoubleClickOnAFoundObjectCentresTheMapShowsTheViewerAndHides) {
  ProgObs& w = Shown({kM42Line, kM31Line});
  toolbox::Controls(*toolbox_).Check1[toolbox::kDockedBox]->setChecked(false);
  // Cleared after the set-up steps, so that front() below is the first command the double click
  // itself causes.
  commands_.clear();
  // Starts at -1 so that the 0 afterwards proves that the double click leaves the horizon view.
  core::HorizonViewActive = -1;
  DoubleClick(w, 1);
  EXPECT_EQ(core::HorizonViewActive, 0);
  // The row says "M 31", but the name field receives the record's first name. The record was found
  // through its second name.
  EXPECT_EQ(core::ToolboxControls().Text(core::kNameBox), QStringLiteral("NGC 224"));
  EXPECT_EQ(catalog::ActiveObject.Name2.trimmed(), QStringLiteral("M 31"));
  EXPECT_EQ(commands_.front(), -1);  // the name field applied
  ASSERT_NE(viewer::Photo::Existing(), nullptr);
  EXPECT_TRUE(viewer::Photo::Existing()->isVisible());
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(mapEnabled_);
  EXPECT_TRUE(toolbox_->isEnabled());
}

TEST_F(ProgObsTest, ADoubleClickOnAnUnknownRowDrawsTheMapAtItsPosition) {
  ProgObs& w = Shown({kUnknownLine});
  // A single click on such a row moves only the window's reference and redraws nothing; a double
  // click moves the main chart's own centre.
  DoubleClick(w, 0);
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, 10.5f);
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreDec, 20.25f);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(viewer::Photo::Existing(), nullptr);  // only a found object shows the viewer
  EXPECT_EQ(redraws_, 2);  // the map at the position, then the window's close
}

TEST_F(ProgObsTest, ADoubleClickOnALineWithoutPositionLeavesBothWindowsEnabled) {
  ProgObs& w = Shown({kNoPositionLine});
  ASSERT_FALSE(mapEnabled_);
  DoubleClick(w, 0);
  EXPECT_TRUE(mapEnabled_);
  EXPECT_TRUE(toolbox_->isEnabled());
  // No redraw means that the map and toolbox were not released through the window's close, which
  // would have counted one.
  EXPECT_EQ(redraws_, 0);
  w.close();
}

TEST_F(ProgObsTest, PictureClicksMoveTheReferenceOrReturnToTheList) {
  ProgObs& w = Shown({kM31Line});
  w.SetTab(planner::kEquatorialPlotTab);
  // Each drawing leaves its tab's tip.
  EXPECT_EQ(w.Picture1->toolTip(), QStringLiteral("Click on the map to enlarge any area"));
  // isHidden reports the widget's own state, whereas isVisible also depends on its parents being
  // shown.
  EXPECT_TRUE(w.List1->isHidden());
  EXPECT_FALSE(w.Picture1->isHidden());
  // The point is given in the plot's units, not in pixels: 90 degrees of right ascension are 90 /
  // 15 = 6 hours, and 20 is the declination. The click also moves on to the first map tab.
  w.PictureMouseUp(90, 20);
  EXPECT_FLOAT_EQ(w.ListCentreRA, 6.0f);
  EXPECT_FLOAT_EQ(w.ListCentreDec, 20.0f);
  EXPECT_EQ(w.CurrentTab(), planner::kFirstMapTab);
  EXPECT_EQ(w.Picture1->toolTip(), QStringLiteral("Click on the map to move the plotted area to a new region"));
  // The "Photo" tab: its picture's tip, and a click returns to the list.
  w.SetTab(planner::kPhotoTab);
  EXPECT_EQ(w.Picture1->toolTip(), QStringLiteral("Click on the photo to return to the master list"));
  // On this tab the position of the click does not matter.
  w.PictureMouseUp(1, 1);
  EXPECT_EQ(w.CurrentTab(), planner::kListTab);
  EXPECT_FALSE(w.List1->isHidden());
  w.close();
}

TEST_F(ProgObsTest, ThePhotoTabShowsTheFirstPictureOfTheRowsObject) {
  // The picture of the object's class in the picture database, found under
  // the name of the record that the row's name finds (NGC 224).
  core::CurrentChartState.ImageFolders[core::kPictureDatabase] = root_ + QStringLiteral("IMAGEDB/");
  ASSERT_TRUE(QDir().mkpath(root_ + QStringLiteral("IMAGEDB/GALXY")));
  // The folder is the record's type code and the file name its first name without the blank,
  // although the row itself says "M 31".
  const QString picture = root_ + QStringLiteral("IMAGEDB/GALXY/NGC224.jpg");
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(Qt::red);
  // PNG keeps pixels exactly in spite of the file's suffix, so the colour check below can ask for
  // pure red; JPEG compression could shift it.
  ASSERT_TRUE(image.save(picture, "PNG"));
  core::Hooks().Viewer.FindObjectImages = [](const QString&) { FAIL() << "the picture lookup is called directly"; };
  ProgObs& w = Shown({kM31Line});
  // Copied before the click, because finding the row's object and picture may pass through the
  // global active object, which must be restored afterwards.
  const catalog::ObjectRecord active = catalog::ActiveObject;
  Click(w, 0);
  w.SetTab(planner::kPhotoTab);
  EXPECT_EQ(core::ViewerImageFile, picture);
  EXPECT_EQ(w.Picture1->Picture().pixelColor(2, 2), QColor(Qt::red));
  EXPECT_EQ(catalog::ActiveObject.Name1, active.Name1);  // the active object is back
  w.close();
}

TEST_F(ProgObsTest, ProceedAndKeyAAddTheSameRowsToBothBoxesOnce) {
  ObjInfo& box = Create();
  // The same name in both fields narrows the search to a single object, hence the one row
  // expected.
  toolbox::Controls(box).Text4[0]->setText(QStringLiteral("M 31"));
  toolbox::Controls(box).Text4[1]->setText(QStringLiteral("M 31"));
  toolbox::Controls(box).Command6[core::IndexOf(core::ToolButton::Proceed)]->click();
  ProgObs& w = ProgObs::Instance();
  ASSERT_EQ(List().Count(), 1);
  // The window shows whole lines and the toolbox only their 14-column heads, so each box is
  // compared with its own form of the one list.
  EXPECT_EQ(Rows(*w.List1), List().Lines());
  EXPECT_EQ(Rows(*toolbox::Controls(box).Prog), List().Heads());
  // Offset 17 counts from zero and is column 18. The 14 characters are 7 for the right ascension,
  // one blank and 6 for the declination.
  EXPECT_EQ(List().Lines()[0].mid(17, 14), QStringLiteral("00 42.7 +41 16"));
  // The pin button (key A) adds the active object's line once.
  catalog::ActiveObject = catalog::ObjectRecord();
  catalog::ActiveObject.Name1 = QStringLiteral("NGC 1976");
  catalog::ActiveObject.Name2 = QStringLiteral("M 42");
  catalog::ActiveObject.RaText = QStringLiteral("05 35.4");
  catalog::ActiveObject.DecText = QStringLiteral("-05 27");
  // The count goes from 1 to 2, and both boxes must follow the list without a refresh being called
  // here.
  core::Hooks().Planner.AppendObservingList(QStringList{kM42Line});
  EXPECT_EQ(List().Count(), 2);
  EXPECT_EQ(Rows(*w.List1), List().Lines());
  EXPECT_EQ(Rows(*toolbox::Controls(box).Prog), List().Heads());
}

}  // namespace
}  // namespace plannertest
