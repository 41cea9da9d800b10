// The observation help: a newly chosen object with a picture and "Obs DB"
// ticked opens KVL_DEEP.HLP in the help reader on the section indexed under
// the object's designation, through the viewer's real call.
#include "app/program_fixture.h"
#include "catalog/active_object.h"
#include "core/control_names.h"
#include "help/help_source.h"
#include "help/help_window.h"
#include "viewer/object_viewer.h"
#include "viewer/photo.h"

#include <QComboBox>
#include <QListWidget>

namespace {

using apptest::ProgramTest;

// Sections count from 1 and start again in each chapter, which the expected numbers below rely on:
// NGC 224 is section 2 of Galaxies, NGC 1976 is section 1 of Nebulae.
const QByteArray kObservations =
    "%chapter Galaxies\n"
    "%section NGC 221\nM 32 notes\n"
    "%section NGC 224\nAndromeda galaxy: dust lanes seen at 100x\n"
    "%chapter Nebulae\n"
    "%section NGC 1976\nOrion nebula notes\n";

class ObservationHelpTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    const help::CompiledHelp compiled = help::CompileHelpSource(kObservations);
    // A failed assertion here ends SetUp and skips the test body, but TearDown still runs.
    ASSERT_TRUE(compiled.Ok);
    apptest::Touch(root_ + QStringLiteral("KVL_DEEP.HLP"), compiled.Bytes);
    StartProgram();
    core::CurrentChartState.ImageFolders[core::kPictureDatabase] = root_ + QStringLiteral("IMAGEDB/");
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    // QImage::save does not create folders, so the folder has to exist first.
    QDir().mkpath(root_ + QStringLiteral("IMAGEDB/GALXY"));
    // The explicit format overrides the suffix: the file holds PNG data under a .jpg name.
    ASSERT_TRUE(picture.save(root_ + QStringLiteral("IMAGEDB/GALXY/NGC224.jpg"), "PNG"));
    // The picture was written after the program started, so path lookups remembered from before it
    // existed are dropped.
    platform::ClearResolvePathCache();
    auto& controls = core::ToolboxControls();
    controls.SetValue(core::kViewerCheck, 1);
    controls.SetValue(core::kDockedCheck, 0);
    controls.SetValue(core::kViewerPictureOption, 1);
    controls.SetValue(core::kObsDbCheck, 1);
    controls.SetValue(core::kProfileCheck, 0);
    catalog::RecordField(catalog::kFieldName1, catalog::ActiveObject, QStringLiteral("NGC 224"));
    catalog::RecordField(catalog::kFieldObjectType, catalog::ActiveObject, QStringLiteral("GALXY"));
    catalog::RecordField(catalog::kFieldRaText, catalog::ActiveObject, QStringLiteral("00 42.7"));
    catalog::RecordField(catalog::kFieldDecText, catalog::ActiveObject, QStringLiteral("+41 16"));
  }
  void TearDown() override {
    // The pointer is null if no help window was ever made, for instance when SetUp stopped early.
    if (help::HelpWindow* window = help::HelpWindow::Existing()) window->CloseHelp();
    viewer::Photo::Instance().hide();
    ProgramTest::TearDown();
  }
};

TEST_F(ObservationHelpTest, AChosenObjectOpensItsObservationPage) {
  QString path;
  viewer::ShowObjectViewer(catalog::ActiveObject, core::ViewerOption::DefaultView, path);
  help::HelpWindow* window = help::HelpWindow::Existing();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->HelpFileName(), QStringLiteral("KVL_DEEP.HLP"));
  EXPECT_EQ(window->Combo2->currentText(), QStringLiteral("Galaxies"));
  EXPECT_EQ(window->CurrentSection(), 2);
  // Guards the next line, where item(1) would be null in a shorter list.
  ASSERT_GE(window->List1->count(), 2);
  EXPECT_TRUE(window->List1->item(1)->text().startsWith(QStringLiteral("Andromeda galaxy")));
}

TEST_F(ObservationHelpTest, AKeywordWithoutAPageOpensTheFileAtItsStart) {
  // No section is titled NGC 7000, so the reader falls back to the first chapter, index 0, and its
  // section 1.
  core::Hooks().Help.OpenObservationHelp(root_ + QStringLiteral("KVL_DEEP.HLP"), QStringLiteral("NGC7000"));
  help::HelpWindow* window = help::HelpWindow::Existing();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->CurrentSection(), 1);
  EXPECT_EQ(window->Combo2->currentIndex(), 0);
  // The keyword has no space, yet it finds "NGC 1976". The window from the first call is reused,
  // and since the section number is 1 both times, only the chapter name shows that the page
  // changed.
  core::Hooks().Help.OpenObservationHelp(root_ + QStringLiteral("KVL_DEEP.HLP"), QStringLiteral("NGC1976"));
  EXPECT_EQ(window->Combo2->currentText(), QStringLiteral("Nebulae"));
  EXPECT_EQ(window->CurrentSection(), 1);
}

}  // namespace
