// Bad texts in the boxes the viewer reads, typed into the toolbox while the
// viewer shows its map and its finder chart: the viewer's field, zoom and pan
// boxes and the finder chart's boxes read the number their text begins with
// (0 when none) and the views are drawn again without a message; no file is
// written.
#include "app/bad_input_fixture.h"

#include "catalog/active_object.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "platform/recording_surface.h"
#include "toolbox/map_fields.h"
#include "viewer/eyepiece_sketch.h"
#include "viewer/viewer_maps.h"
#include "viewer/photo.h"

#include <cmath>

namespace viewerbadinput {

using testsupport::BadText;
using testsupport::BadTextsAnd;

enum class Mode { Map, Find };

class BadInputViewer : public apptest::BadInputTest {
 protected:
  void SetUp() override {
    BadInputTest::SetUp();
    Controls().SetValue(core::kViewerCheck, 1);
    Controls().SetValue(core::kDockedCheck, 0);
  }
  static core::ToolboxControlStore& Controls() { return core::ToolboxControls(); }
  static void SetMode(Mode mode) {
    Controls().SetValue(core::kViewerPictureOption, 0);
    Controls().SetValue(core::kViewerMapOption, mode == Mode::Map ? 1 : 0);
    Controls().SetValue(core::kViewerFindOption, mode == Mode::Find ? 1 : 0);
  }
  static std::vector<BadText> Cases() {
    return BadTextsAnd({{"zero", QStringLiteral("0")},
                        {"negative", QStringLiteral("-1e30")},
                        {"tiny", QStringLiteral("1e-30")},
                        {"huge", QStringLiteral("1e38")}});
  }
};

TEST_F(BadInputViewer, ViewerBoxesReadLenientlyInEveryMode) {
  for (const Mode mode : {Mode::Map, Mode::Find}) {
    SetMode(mode);
    for (const int index : {toolbox::kViewerFieldBoxIndex, toolbox::kViewerZoomBoxIndex,
                            toolbox::kViewerPanXBoxIndex, toolbox::kViewerPanYBoxIndex}) {
      QLineEdit* box = toolbox::Controls(Box()).Text2[static_cast<std::size_t>(index)];
      const QString kept = box->text();
      for (const BadText& c : Cases()) {
        SCOPED_TRACE(testing::Message() << (mode == Mode::Map ? "map" : "finder") << " Text2(" << index << ") "
                                        << c.Label);
        TypeAndEnter(box, c.Text);
        ExpectNothingAsked(c.Label);
        EXPECT_TRUE(std::isfinite(core::CurrentChartState.CentreRA));
      }
      box->setText(kept);
    }
  }
}

TEST_F(BadInputViewer, FinderChartBoxesReadLenientlyOnEnter) {
  SetMode(Mode::Find);
  for (std::size_t index = 0; index < toolbox::Controls(Box()).Text9.size(); ++index) {
    QLineEdit* box = toolbox::Controls(Box()).Text9[index];
    const QString kept = box->text();
    for (const BadText& c : Cases()) {
      SCOPED_TRACE(testing::Message() << "Text9(" << index << ") " << c.Label);
      TypeAndEnter(box, c.Text);
      ExpectNothingAsked(c.Label);
    }
    box->setText(kept);
  }
}

// The double-star sketch reads the aperture, the viewing distance, the
// screen's diagonal and the magnification from the toolbox's boxes; any text
// in them draws a sketch without a message (a value of 0 draws what it can).
TEST_F(BadInputViewer, DoubleStarSketchBoxesReadLeniently) {
  catalog::ObjectRecord rec = catalog::ClearedObjectRecord();
  rec.Name1 = QStringLiteral("STF 1234        ");
  rec.ObjectType = QStringLiteral("DBLST");
  rec.RaText = QStringLiteral("05 35.3");
  rec.DecText = QStringLiteral("-05 23");
  rec.SizeText = QStringLiteral("10").leftJustified(11);
  rec.ClassText = QStringLiteral("90").leftJustified(9);
  rec.Magnitude = QStringLiteral("6");
  rec.BrightestStar = QStringLiteral("8");
  platform::RecordingSurface surface(353, 353);
  viewer::ViewerTargets targets;
  targets.ViewerPicture = &surface;
  targets.ScreenSize = QSize(1920, 1080);
  for (const int index : {1, 5, 6, 7}) {
    QLineEdit* box = toolbox::Controls(Box()).Text1[static_cast<std::size_t>(index)];
    const QString kept = box->text();
    for (const BadText& c : Cases()) {
      SCOPED_TRACE(testing::Message() << "Text1(" << index << ") " << c.Label);
      TypeInto(box, c.Text);
      surface.ClearRecording();
      viewer::DrawEyepieceSketch(targets, rec);
      ExpectNothingAsked(c.Label);
    }
    box->setText(kept);
  }
}

}  // namespace viewerbadinput
