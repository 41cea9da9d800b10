// The visual binary window with the toolbox: the "Binary star" button, the
// list, picks that plot on the toolbox's orbit picture, and the window's
// hiding.
#include "solarsys/vis_bin.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "solarsys/visual_binaries.h"
#include "toolbox/toolbox_fixture.h"

namespace {

using solarsys::VisBIN;

// Drives the binary star window through the real toolbox: a press on Command14 loads the copied
// catalogue into the window's list, and a click on a row plots that star on Picture12 and writes
// its caption in Text15. The fixture fixes the map time and a zero time zone, since positions
// depend on them, and replaces the clipboard hook with a recorder, so tests can read what would be
// shown. The catalogue is read at the press and not at the set-up, which lets a test remove or
// spoil the copied file first. The window outlives hiding, so its list and its selection carry
// over from press to press.
class VisBinWindowTest : public toolboxtest::ToolboxTest {
 protected:
  void SetUp() override {
    toolboxtest::ToolboxTest::SetUp();
    solarsys::ResetVisualBinaries();
    core::MapTimeText = QStringLiteral("2008-01-01 12:00:00");
    core::TimeZoneOffset = 0;
    QDir().mkpath(root_ + QStringLiteral("EPHEM"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANTIX_VISUAL_BINARY_ROOT "/EPHEM/VIS_BIN.TXT"),
                            root_ + QStringLiteral("EPHEM/VIS_BIN.TXT")));
    Create();
    solarsys::RegisterVisualBinaryHooks();
    // Restart empties the recorded lines and keeps its caption, while other steps append. The
    // number of captions therefore counts restarts, and clipboard_ holds just what came after the
    // last one.
    core::Hooks().Help.AppendClipboardList = [this](core::ClipboardListStep step, const QStringList& lines,
                                               const QString& caption) {
      if (step == core::ClipboardListStep::Restart) {
        clipboardCaptions_.append(caption);
        clipboard_.clear();
      } else {
        clipboard_ += lines;
      }
    };
  }
  void TearDown() override {
    // The window is deleted before the base class takes the toolbox down. Deleting a null pointer
    // does nothing, so a test that fails before its first press can still end here.
    delete VisBIN::Existing();
    solarsys::ResetVisualBinaries();
    toolboxtest::ToolboxTest::TearDown();
  }

  void PressBinaryStar() { QTest::mouseClick(toolbox::Controls(*toolbox_).Command14, Qt::LeftButton); }
  QStringList Caption() const { return toolbox::Controls(*toolbox_).Text15->toPlainText().split(u'\n'); }
  int RowOf(const QString& name) const {
    QListWidget* list = VisBIN::Existing()->List1;
    for (int row = 0; row < list->count(); ++row) {
      // The added blank makes the whole name match: "STF1670AB" is not found in a row that starts
      // with "STF1670ABC".
      if (list->item(row)->text().startsWith(name + u' ')) return row;
    }
    return -1;
  }
  // A click on a row: the selection, then the button's release.
  void ClickRow(int row) {
    QListWidget* list = VisBIN::Existing()->List1;
    // visualItemRect answers in viewport coordinates, so the click has to go to the viewport and
    // not to the list itself.
    const QRect place = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
  }

  QStringList clipboardCaptions_;
  QStringList clipboard_;
};

TEST_F(VisBinWindowTest, ButtonLoadsOnceAndPlotsTheSelectedRow) {
  // The size is set before the press because the plot takes its size from the picture: the pixmap
  // below must be 240 x 200 as well.
  toolbox::Controls(*toolbox_).Picture12->resize(240, 200);
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Text15->toPlainText().startsWith(QStringLiteral("Use the button \nto select a ")));
  PressBinaryStar();
  VisBIN* window = VisBIN::Existing();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Visual binary stars - click to plot any star"));
  EXPECT_EQ(window->List1->count(), 67);
  EXPECT_EQ(window->List1->currentRow(), 0);
  EXPECT_EQ(clipboardCaptions_,
            QStringList{QStringLiteral("Visual binaries - Click on the list to select which to plot")});
  // The first row is plotted: its name opens the caption.
  EXPECT_EQ(Caption().value(0), window->List1->item(0)->text().left(15).trimmed());
  ASSERT_FALSE(toolbox::Controls(*toolbox_).Picture12->pixmap().isNull());
  EXPECT_EQ(toolbox::Controls(*toolbox_).Picture12->pixmap().size(), QSize(240, 200));

  // The second press shows the list again without reading the file.
  window->hide();
  // With the file gone, another read would bring up a message that no expectation covers and could
  // not fill the list. The 67 rows must come from the first press, though the clipboard list is
  // still restarted, which makes two captions.
  ASSERT_TRUE(QFile::remove(root_ + QStringLiteral("EPHEM/VIS_BIN.TXT")));
  PressBinaryStar();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->List1->count(), 67);
  EXPECT_EQ(clipboardCaptions_.size(), 2);
}

TEST_F(VisBinWindowTest, MissingFileGivesTheMessageOnEachPress) {
  ASSERT_TRUE(QFile::remove(root_ + QStringLiteral("EPHEM/VIS_BIN.TXT")));
  // Two messages are queued for two presses: a failed load is not remembered as done, so the
  // second press tries the file again. The window object exists after the first failure, but stays
  // hidden and empty.
  prompts_.ExpectMessage(QStringLiteral("Visual binaries database not found in the efem folder"),
                         QStringLiteral("Loading failed"), platform::Buttons::Ok);
  prompts_.ExpectMessage(QStringLiteral("Visual binaries database not found in the efem folder"),
                         QStringLiteral("Loading failed"), platform::Buttons::Ok);
  PressBinaryStar();
  ASSERT_NE(VisBIN::Existing(), nullptr);
  EXPECT_FALSE(VisBIN::Existing()->isVisible());
  EXPECT_EQ(VisBIN::Existing()->List1->count(), 0);
  PressBinaryStar();
  EXPECT_FALSE(VisBIN::Existing()->isVisible());
}

TEST_F(VisBinWindowTest, AFileWithoutItsHeaderIsNotCalledMissing) {
  // The file exists, but the blank inside "[DAT A]" keeps it from being the header. The message
  // differs from that of a missing file under the same title.
  coretest::Touch(root_ + QStringLiteral("EPHEM/VIS_BIN.TXT"), "garbled\r\n[DAT A]\r\n");
  prompts_.ExpectMessage(QStringLiteral("Visual binaries database could not be read"), QStringLiteral("Loading failed"),
                         platform::Buttons::Ok);
  PressBinaryStar();
  ASSERT_NE(VisBIN::Existing(), nullptr);
  EXPECT_FALSE(VisBIN::Existing()->isVisible());
}

TEST_F(VisBinWindowTest, DeactivationAndCloseHide) {
  PressBinaryStar();
  VisBIN* window = VisBIN::Existing();
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->size(), QSize(600, 400));
  QEvent deactivate(QEvent::WindowDeactivate);
  QApplication::sendEvent(window, &deactivate);
  EXPECT_FALSE(window->isVisible());
  window->show();
  window->resize(300, 100);
  // The list follows the window's height and leaves 20 pixels under it; activation then brings
  // back 600 x 400.
  EXPECT_EQ(window->List1->height(), 100 - window->List1->y() - 20);
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(window, &activate);
  EXPECT_EQ(window->size(), QSize(600, 400));
  QCloseEvent close;
  QApplication::sendEvent(window, &close);
  // A close event starts out accepted, so a refused one shows that the window's own handler ran.
  // Closing only hides: the same object must answer the next press, with its list still filled.
  EXPECT_FALSE(close.isAccepted());
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(VisBIN::Existing(), window);
  PressBinaryStar();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->List1->currentRow(), 0);
}

// The window is 600 x 400 pixels; the lines are longer than the list is
// wide, and the list's horizontal scroll bar reaches the end of every line
// (the last column, "Now="), without a shortening mark.
TEST_F(VisBinWindowTest, ListReachesTheWholeOfItsLines) {
  PressBinaryStar();
  VisBIN* window = VisBIN::Existing();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_EQ(window->size(), QSize(600, 400));
  QListWidget* list = window->List1;
  ASSERT_GT(list->count(), 0);
  const int visible = list->viewport()->width();
  int longest = 0;
  for (int row = 0; row < list->count(); ++row) {
    const int advance = list->fontMetrics().horizontalAdvance(list->item(row)->text());
    EXPECT_GT(advance, visible) << row;
    longest = std::max(longest, advance);
  }
  EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
  QScrollBar* bar = list->horizontalScrollBar();
  // The scroll bar may appear only after a delayed layout, hence the wait before its maximum is
  // used.
  ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); }, 2000));
  bar->setValue(bar->maximum());
  for (int row = 0; row < list->count(); ++row) {
    const QRect place = list->visualItemRect(list->item(row));
    EXPECT_LE(place.left() + list->fontMetrics().horizontalAdvance(list->item(row)->text()), visible) << row;
  }
  // The scroll range plus the visible width must cover the longest line: with a line of 900 pixels
  // and a viewport of 580, the maximum has to be at least 320.
  EXPECT_GE(bar->maximum() + visible, longest);
}

// A pick uses the map time of the pick; the list keeps the values of its
// load.
TEST_F(VisBinWindowTest, PickFollowsTheMapTimeAndTheListKeepsItsLoad) {
  toolbox::Controls(*toolbox_).Picture12->resize(200, 200);
  PressBinaryStar();
  VisBIN* window = VisBIN::Existing();
  const int row = RowOf(QStringLiteral("STF1670AB"));
  // Above 0 rules out both a name not found (-1) and the row that the load has already selected,
  // so the click really changes the selection.
  ASSERT_GT(row, 0);
  const QString listed = window->List1->item(row)->text();
  ClickRow(row);
  EXPECT_EQ(solarsys::SelectedBinaryRow, row);
  const QStringList first = Caption();
  ASSERT_EQ(first.value(0), QStringLiteral("STF1670AB"));
  const QImage before = toolbox::Controls(*toolbox_).Picture12->pixmap().toImage();

  core::MapTimeText = QStringLiteral("2020-01-01 12:00:00");
  ClickRow(row);
  const QStringList second = Caption();
  EXPECT_NE(second.value(2), first.value(2));
  EXPECT_EQ(second.mid(3), first.mid(3));
  EXPECT_NE(toolbox::Controls(*toolbox_).Picture12->pixmap().toImage(), before);
  EXPECT_EQ(window->List1->item(row)->text(), listed);

  // The commands act on the binary picked.
  std::vector<std::pair<int, int>> applied;
  core::Hooks().ToolboxPanels.ApplyMapField = [&applied](int box, int key) { applied.emplace_back(box, key); };
  core::Hooks().ToolboxWindow.ToolbarCommand = nullptr;
  core::Hooks().SolarSystem.CenterMapOnBinary();
  EXPECT_NEAR(core::CurrentChartState.CentreRA, 12 + 41 / 60.0 + 40 / 3600.0, 1e-5);
  EXPECT_EQ(applied.size(), 1u);
  core::Hooks().SolarSystem.ListBinaryEphemeris();
  ASSERT_FALSE(clipboard_.isEmpty());
  EXPECT_TRUE(clipboard_[0].startsWith(QStringLiteral("STF1670AB ")));
}

}  // namespace
