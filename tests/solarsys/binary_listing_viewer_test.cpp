// The visual binaries' listing in the program's text viewer: the "Binary
// star" button prepares the viewer's list and the toolbar's ephemeris button
// fills and shows it; its selection is not handed to the Quick Finder.
#include "app/program_fixture.h"

#include "core/control_names.h"
#include "core/map_time.h"
#include "core/toolbox_controls.h"
#include "help/text_viewer.h"
#include "solarsys/vis_bin.h"
#include "solarsys/visual_binaries.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class BinaryListingViewerTest : public apptest::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    solarsys::ResetVisualBinaries();
    QDir().mkpath(root_ + QStringLiteral("EPHEM"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANTIX_VISUAL_BINARY_ROOT "/EPHEM/VIS_BIN.TXT"),
                            root_ + QStringLiteral("EPHEM/VIS_BIN.TXT")));
    StartProgram();
  }
  void TearDown() override {
    delete solarsys::VisBIN::Existing();
    solarsys::ResetVisualBinaries();
    ProgramTest::TearDown();
  }
};

TEST_F(BinaryListingViewerTest, TheEphemerisButtonListsUnderTheBinaryCaption) {
  QPushButton* binaryStar = toolbox::Controls(Box()).Command14;
  QPushButton* listing = Control<QPushButton>(QStringLiteral("Command5(46)"));
  ASSERT_TRUE(binaryStar && listing);
  ASSERT_TRUE(listing->isEnabled());
  core::ToolboxControls().SetLines(core::kOutputList, {"o0", "o1", "o2", "o3"});
  core::ToolboxControls().SetValue(core::kOutputList, 1);

  binaryStar->click();
  // The viewer is prepared, not shown.
  help::Clipb* viewer = help::Clipb::Existing();
  ASSERT_NE(viewer, nullptr);
  EXPECT_FALSE(viewer->isVisible());
  listing->click();
  ASSERT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Visual binaries - Click on the list to select which to plot"));
  EXPECT_EQ(viewer->size(), QSize(600, 400));
  const QStringList expected = solarsys::BinaryEphemerisLines(solarsys::CurrentBinary, solarsys::MapTimeAsYear());
  ASSERT_GT(expected.size(), 13);
  ASSERT_EQ(viewer->List1->count(), expected.size());
  EXPECT_EQ(viewer->List1->item(0)->text(), expected.front());
  EXPECT_EQ(viewer->List1->item(expected.size() - 1)->text(), expected.back());

  // A second listing before the viewer closes goes after the first.
  listing->click();
  EXPECT_EQ(viewer->List1->count(), 2 * expected.size());

  // The third line chosen: the Quick Finder's list is left alone.
  QListWidget* list = viewer->List1;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
  EXPECT_FALSE(viewer->isVisible());
  EXPECT_EQ(core::ToolboxControls().Value(core::kOutputList), 1);

  // Later listings keep the binaries' caption.
  listing->click();
  ASSERT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Visual binaries - Click on the list to select which to plot"));
  EXPECT_EQ(viewer->List1->count(), expected.size());
}

}  // namespace
