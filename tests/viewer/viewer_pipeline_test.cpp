// The viewer on the data folder the pipeline builds: M 42 typed into the
// toolbox's name box with the viewer undocked shows its survey picture in the
// floating window at the picture's own size; docking shows the same picture
// stretched on the toolbox's "View" page.
#include "app/app_fixture.h"

#include "catalog/active_object.h"
#include "core/control_names.h"
#include "core/settings_file.h"
#include "platform/clock.h"
#include "platform/twips.h"
#include "toolbox/info_card.h"
#include "toolbox/map_fields.h"
#include "toolbox/obj_info.h"
#include "viewer/photo.h"

#include <QGuiApplication>
#include <QScreen>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace apptest {
namespace {

class ViewerPipelineData : public PipelineStartTest {
 protected:
  void SetUp() override {
    PipelineStartTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The settings file of an earlier session: the built-in state.
    ASSERT_TRUE(core::WriteIniFile(1));
  }
};

TEST_F(ViewerPipelineData, M42ShowsItsPictureUndockedAndDocked) {
  platform::FakeClock clock(QDateTime(QDate(2025, 3, 20), QTime(21, 0, 0)));
  platform::ScopedClock useClock(clock);
  app::RegisterProgramHooks();
  app::ProgramWindows windows;
  app::Main(windows);
  ASSERT_TRUE(prompts_.Asked().empty()) << prompts_.Asked().front().Text.toStdString();
  toolbox::ObjInfo* box = toolbox::ObjInfo::Existing();
  ASSERT_NE(box, nullptr);

  core::ToolboxControls().SetValue(core::kViewerCheck, 1);
  core::ToolboxControls().SetValue(core::kDockedCheck, 0);
  QLineEdit* name = toolbox::Controls(*box).Text2[static_cast<std::size_t>(toolbox::kNameBoxIndex)];
  name->setFocus();
  name->selectAll();
  QTest::keyClick(name, Qt::Key_Backspace);
  QTest::keyClicks(name, QStringLiteral("M 42"));
  QTest::keyClick(name, Qt::Key_Return);

  ASSERT_TRUE(core::ViewerImageFile.endsWith(QStringLiteral("N1976.JPG"), Qt::CaseInsensitive))
      << core::ViewerImageFile.toStdString();
  const QSize natural = QImageReader(core::ViewerImageFile).size();
  ASSERT_TRUE(natural.isValid());
  viewer::Photo& photo = viewer::Photo::Instance();
  EXPECT_TRUE(photo.isVisible());
  // At its natural size when the screen has room for it, else scaled down,
  // its shape kept, so that the window fits the screen.
  const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
  if (natural.width() + 2 < room.width() && natural.height() + 29 < room.height()) {
    EXPECT_EQ(photo.Picture1->size(), natural);
  } else {
    EXPECT_LE(photo.frameGeometry().height(), room.height());
    EXPECT_NEAR(double(photo.Picture1->width()) / photo.Picture1->height(), double(natural.width()) / natural.height(), 0.01);
  }
  EXPECT_EQ(photo.windowTitle(), QStringLiteral("Viewer - NGC1976/M42"));
  const QImage shown = photo.Picture1->Picture();
  int lit = 0;
  for (int y = 0; y < shown.height(); y += 4) {
    for (int x = 0; x < shown.width(); x += 4) lit += qGray(shown.pixel(x, y)) > 40 ? 1 : 0;
  }
  EXPECT_GT(lit, 50);  // the nebula, not a black display

  // Docking shows the same picture on the toolbox's "View" page.
  ASSERT_TRUE(core::Hooks().ToolboxWindow.ToolboxCommand);
  core::Hooks().ToolboxWindow.ToolboxCommand(core::ToolboxCommandId::DockViewer);
  EXPECT_EQ(core::ToolboxControls().Value(core::kDockedCheck), 1);
  EXPECT_FALSE(toolbox::Controls(*box).Image2->isHidden());
  EXPECT_EQ(toolbox::Controls(*box).Image2->pixmap().size(),
            QSize(platform::TwipsToWholePixels(toolbox::kDockedViewerWidthTwips),
                  platform::TwipsToWholePixels(toolbox::kDockedViewerHeightTwips)));
  EXPECT_FALSE(photo.isVisible());
}

}  // namespace
}  // namespace apptest
