// The splash, progress and restart windows.
#include "app_fixture.h"

#include "app/small_windows.h"
#include "toolbox/toolbox_tables.h"

#include <QLabel>
#include <QTest>

namespace apptest {
namespace {

TEST(SmallWindowsTest, SplashShowsTheVersionOfTheTitleAndClosesOnAClick) {
  app::Presentacion splash;
  splash.show();
  const QString version = core::ProgramVersionText();
  EXPECT_EQ(version, QStringLiteral(ORVANTIX_PROJECT_VERSION));
  EXPECT_TRUE(core::ProgramTitleText().contains(QStringLiteral(" ") + version + QStringLiteral(" ")));
  EXPECT_EQ(splash.Label4->text(), QStringLiteral("Release ") + version);
  EXPECT_EQ(splash.Label3[2]->text(), QStringLiteral("Release ") + version);
  EXPECT_EQ(splash.Label2[1]->text(),
            QStringLiteral("A deep sky atlas, library, night planner and companion for the deep sky observer"));
  // A click on a label closes it; closing it again changes nothing.
  QTest::mouseClick(splash.Label2[1], Qt::LeftButton);
  EXPECT_FALSE(splash.isVisible());
  splash.close();
  EXPECT_FALSE(splash.isVisible());
}

TEST(SmallWindowsTest, ProgressWindowShowsItsTexts) {
  app::msgwin progress;
  EXPECT_EQ(progress.windowTitle(), QStringLiteral("Generating sky atlas"));
  EXPECT_EQ(progress.Label1->text(), QStringLiteral("Working,  please wait ..."));
  EXPECT_EQ(progress.Label2->text(), QStringLiteral("Making maps"));
  progress.SetStep(QStringLiteral("Loading comets..."));
  EXPECT_EQ(progress.Label2->text(), QStringLiteral("Loading comets..."));
}

TEST(SmallWindowsTest, RestartWindowClosedWithoutAButtonKeepsTheChoice) {
  for (const int16_t before : {int16_t{0}, int16_t{-1}}) {
    core::HelpAfterSetup = before;
    QTimer::singleShot(0, [] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      EXPECT_EQ(modal->objectName(), QStringLiteral("restarting"));
      EXPECT_NE(modal->findChild<QPushButton*>(QStringLiteral("Command1(0)")), nullptr);
      modal->close();
    });
    app::restarting::Ask();
    EXPECT_EQ(core::HelpAfterSetup, before);
  }
  core::HelpAfterSetup = 0;
}

}  // namespace
}  // namespace apptest
