// The viewer's charts on the program's windows: the map view in the viewer
// window's picture and in the docked picture, and the finder chart in the
// Info tab's picture, drawn through the program's hooks.
#include "app/program_fixture.h"

#include "core/control_names.h"
#include "platform/picture_box.h"
#include "viewer/photo.h"

#include <QImage>

namespace {

using apptest::ProgramTest;

// How many pixels of a picture differ from its top-left one.
int DrawnPixels(const QImage& picture) {
  int drawn = 0;
  const QRgb first = picture.pixel(0, 0);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) drawn += picture.pixel(x, y) != first ? 1 : 0;
  }
  return drawn;
}

class ViewerPicturesTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    StartProgram();
  }
};

TEST_F(ViewerPicturesTest, TheMapViewDrawsInTheViewerOrTheDockedPicture) {
  core::ToolboxControls().SetValue(core::kViewerCheck, 1);
  for (const int docked : {0, 1}) {
    core::ToolboxControls().SetValue(core::kDockedCheck, docked);
    core::ToolboxControls().SetValue(core::kViewerMapOption, 1);
    platform::PictureBox* picture =
        docked == 1 ? static_cast<platform::PictureBox*>(toolbox::Controls(Box()).Picture3) : viewer::Photo::Instance().Picture1;
    picture->SetPictureSize(picture->size());
    ASSERT_TRUE(core::Hooks().Viewer.RenderMapView);
    core::Hooks().Viewer.RenderMapView(apptest::kStarRa, apptest::kStarDec);
    EXPECT_GT(DrawnPixels(picture->Picture()), 20) << docked;
    EXPECT_NEAR(core::DetailChartState.CentreRA, apptest::kStarRa, 1e-5);
  }
}

TEST_F(ViewerPicturesTest, TheFinderChartDrawsInTheInfoTabsPicture) {
  ASSERT_NE(toolbox::Controls(Box()).Picture6, nullptr);
  ASSERT_TRUE(core::Hooks().Viewer.RenderFinderChart);
  core::Hooks().Viewer.RenderFinderChart();
  EXPECT_GT(DrawnPixels(toolbox::Controls(Box()).Picture6->Picture()), 100);
  EXPECT_EQ(toolbox::Controls(Box()).Text9[0]->text(), QStringLiteral("(auto)"));
}

}  // namespace
