// The observation help file of the data folder the pipeline builds: the
// toolbox offers "Obs DB" on it, and a go-to to M 31 with "Obs DB" and the
// viewer ticked opens the help reader on the page indexed under NGC224,
// which says what the databases say of M 31.
#include "app_fixture.h"

#include "help/help_window.h"
#include "toolbox/obj_info.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace apptest {
namespace {

class ObservationHelpPipelineData : public PipelineStartTest {
 protected:
  void TearDown() override {
    if (help::HelpWindow* window = help::HelpWindow::Existing()) window->CloseHelp();
    PipelineStartTest::TearDown();
  }
};

TEST_F(ObservationHelpPipelineData, GoToM31OpensItsPage) {
  ASSERT_TRUE(QFileInfo(root_ + QStringLiteral("KVL_DEEP.HLP")).isFile());
  ASSERT_TRUE(core::WriteIniFile(1));
  app::RegisterProgramHooks();
  app::ProgramWindows windows;
  app::Main(windows);
  prompts_.VerifyDone();
  ASSERT_TRUE(prompts_.Asked().empty());
  toolbox::ObjInfo* box = toolbox::ObjInfo::Existing();
  ASSERT_NE(box, nullptr);

  QCheckBox* obsDb = toolbox::Controls(*box).Check1[toolbox::kObsDbBox];
  ASSERT_TRUE(obsDb->isEnabled());
  obsDb->setChecked(true);
  toolbox::Controls(*box).Check1[toolbox::kViewerBox]->setChecked(true);

  QLineEdit* name = toolbox::Controls(*box).Text2[1];
  name->setFocus();
  name->selectAll();
  QTest::keyClick(name, Qt::Key_Backspace);
  QTest::keyClicks(name, QStringLiteral("M 31"));
  QTest::keyClick(name, Qt::Key_Return);

  help::HelpWindow* window = help::HelpWindow::Existing();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->HelpFileName(), QStringLiteral("KVL_DEEP.HLP"));
  QStringList shown;
  for (int i = 0; i < window->List1->count(); ++i) shown << window->List1->item(i)->text();
  const QString page = shown.join(QLatin1Char('\n'));
  EXPECT_TRUE(page.contains(QStringLiteral("NGC 224 = M 31"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("Andromeda"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("Type: GALXY"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("Messier 31"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("Constellation: AND (Andromeda)"))) << page.toStdString();
}

}  // namespace
}  // namespace apptest
