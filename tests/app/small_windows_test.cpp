// The splash, progress and restart windows.
#include "app_fixture.h"

#include "app/small_windows.h"
#include "core/program_pictures.h"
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

// The program's icon at its own size beside the title; the strip under the
// title, stretched across the width of the texts; a click on either closes
// the splash.
TEST(SmallWindowsTest, SplashShowsTheIconBesideTheTitleAndTheStripUnderIt) {
  // Compared as a pixmap keeps them: with their colours premultiplied.
  const auto picture = [](const QLabel* label) {
    return label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  };
  const auto resource = [](core::ProgramPicture which) {
    return core::LoadProgramPicture(which).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  };
  for (const char* clicked : {"Image1(4)", "Image1(0)"}) {
    SCOPED_TRACE(clicked);
    app::Presentacion splash;
    splash.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(splash.Image1.size(), 5u);
    const QLabel* icon = splash.Image1[4];
    const QLabel* strip = splash.Image1[0];
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("Image1(4)")), icon);
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("Image1(0)")), strip);
    EXPECT_FALSE(resource(core::ProgramPicture::ProgramIcon).isNull());
    EXPECT_EQ(picture(icon), resource(core::ProgramPicture::ProgramIcon));
    EXPECT_EQ(icon->size(), icon->pixmap().size());
    EXPECT_EQ(picture(strip), resource(core::ProgramPicture::SplashStrip));
    EXPECT_TRUE(strip->hasScaledContents());
    // Both lie on the night panel: the icon left of the title and level with
    // it, the strip between the title and the description, as wide as it.
    const QLabel* title = splash.Label5;
    const QLabel* description = splash.Label2[1];
    EXPECT_TRUE(icon->isVisible() && strip->isVisible());
    EXPECT_EQ(icon->parentWidget(), splash.Image1[2]);
    EXPECT_LE(icon->geometry().right(), title->geometry().left());
    EXPECT_GE(icon->geometry().center().y(), title->geometry().top());
    EXPECT_LE(icon->geometry().center().y(), title->geometry().bottom());
    EXPECT_GE(strip->geometry().top(), title->geometry().bottom());
    EXPECT_LE(strip->geometry().bottom(), description->geometry().top());
    EXPECT_EQ(strip->geometry().left(), description->geometry().left());
    EXPECT_EQ(strip->width(), description->width());
    QTest::mouseClick(splash.findChild<QLabel*>(QString::fromLatin1(clicked)), Qt::LeftButton);
    EXPECT_FALSE(splash.isVisible());
  }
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
