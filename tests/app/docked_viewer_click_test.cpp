// A click on the docked viewer's map in the whole program: with "Docked"
// ticked and the viewer in "Map" or "Find" mode, a left click on the toolbox's
// picture recentres the main chart on the sky point under the pointer (leaving
// the all-sky view first), makes the custom point there the active object, and
// after a short pause draws the main chart and the docked map around it; A on
// the map then adds that place to the observing list. Any other button, and
// any click in "Pic" mode, leaves everything as it was.
#include "program_fixture.h"

#include "astro/chart_projection.h"
#include "catalog/active_object.h"
#include "catalog/observing_list.h"
#include "catalog/record_helpers.h"
#include "core/control_names.h"
#include "platform/picture_box.h"
#include "toolbox/map_fields.h"
#include "toolbox/zoom_controls.h"

#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace apptest {
namespace {

class DockedViewerClickTest : public ProgramTest {
 protected:
  // The program started, its toolbox showing the View page with the viewer
  // ticked and docked.
  void StartDocked() {
    StartProgram();
    Box().show();
    toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kMainTab);
    toolbox::Controls(Box()).SSTab7->setCurrentIndex(0);
    SetBox(toolbox::kViewerBox, true);
    SetBox(toolbox::kDockedBox, true);
  }

  // The viewer's mode by its button: core::kViewerPictureOption ("Pic"),
  // kViewerMapOption ("Map") or kViewerFindOption ("Find").
  static void SelectMode(const QString& button) {
    QRadioButton* mode = Control<QRadioButton>(button);
    mode->click();
    ASSERT_TRUE(mode->isChecked()) << button.toStdString();
  }

  static platform::PictureBox& DockedPicture() {
    auto* picture = dynamic_cast<platform::PictureBox*>(Control<QWidget>(QStringLiteral("Picture3")));
    EXPECT_NE(picture, nullptr);
    return *picture;
  }

  // The sky point (hours, degrees) under a pixel of the docked picture, in
  // the state its map was drawn with.
  static std::pair<float, float> SkyUnder(const QPoint& pixel) {
    const QPointF at = DockedPicture().Surface().FromDevice(pixel.x(), pixel.y());
    float ra = 0;
    float dec = 0;
    astro::ChartToEquatorial(static_cast<float>(at.x()), static_cast<float>(at.y()), ra, dec,
                             core::DetailChartState);
    return {ra, dec};
  }
};

TEST_F(DockedViewerClickTest, ALeftClickRecentresTheMainChartOnThePointAndAStoresIt) {
  StartDocked();
  struct Case {
    QString Mode;
    bool FromAllSky;  // the map shows the all-sky view when the click comes
    QPoint Pixel;     // where on the picture, as a fraction of its size in 1/8
  };
  const Case cases[] = {
      {core::kViewerMapOption, false, {2, 3}},
      {core::kViewerFindOption, false, {6, 5}},
      {core::kViewerMapOption, true, {5, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Mode.toStdString() + (c.FromAllSky ? " from the all-sky view" : ""));
    SelectMode(c.Mode);
    platform::PictureBox& picture = DockedPicture();
    ASSERT_TRUE(picture.isVisible());
    // The docked map is drawn around the active object, the custom point at
    // the main chart's centre (to its place texts' last digit).
    ASSERT_NEAR(core::DetailChartState.CentreRA, core::CurrentChartState.CentreRA, 1e-3);
    ASSERT_NEAR(core::DetailChartState.CentreDec, core::CurrentChartState.CentreDec, 0.01);
    if (c.FromAllSky) {
      ClickZoomTab(toolbox::kFullSkyTab);
      ASSERT_EQ(core::HorizonViewActive, -1);
    }
    const QPoint pixel(picture.width() * c.Pixel.x() / 8, picture.height() * c.Pixel.y() / 8);
    const auto [ra, dec] = SkyUnder(pixel);
    // The point lies off the docked map's centre by a good part of its field.
    const float before = core::CurrentChartState.CentreDec;
    ASSERT_GT(std::fabs(dec - before) + std::fabs(ra - core::CurrentChartState.CentreRA) * 15, 0.02f);

    QTest::mouseClick(&picture, Qt::LeftButton, Qt::NoModifier, pixel);
    EXPECT_EQ(core::HorizonViewActive, 0);
    EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, ra);
    EXPECT_FLOAT_EQ(core::CurrentChartState.CentreDec, dec);
    EXPECT_FLOAT_EQ(core::SavedChartState.CentreRA, ra);
    EXPECT_FLOAT_EQ(core::SavedChartState.CentreDec, dec);

    // After the pause the main chart and the docked map are drawn around it.
    const auto drawnThere = [ra = ra, dec = dec] {
      const core::ChartState& drawn = Map().LastDrawing().DrawnState;
      return drawn.CentreRA == ra && drawn.CentreDec == dec && core::DetailChartState.CentreRA == ra &&
             core::DetailChartState.CentreDec == dec;
    };
    EXPECT_TRUE(QTest::qWaitFor(drawnThere));
    if (c.FromAllSky) {
      EXPECT_FLOAT_EQ(Map().LastDrawing().DrawnState.FieldOfView, 1.0f);
    }

    // The custom point at the clicked place is the active object.
    const catalog::ObjectRecord& a = catalog::ActiveObject;
    EXPECT_TRUE(catalog::IsCustomPosition(a));
    float activeRa = 0;
    float activeDec = 0;
    catalog::ParseRecordRaDec(a, activeRa, activeDec);
    EXPECT_NEAR(activeRa, ra, 1e-4);
    EXPECT_NEAR(activeDec, dec, 0.01);
    EXPECT_EQ(TitleStrip(), QStringLiteral("[CUSTOM]"));
    EXPECT_EQ(ObjectBox(), QStringLiteral("[Custom]"));

    // A on the map adds a line of that place.
    const QString line = AddWithKeyA();
    EXPECT_EQ(line.left(17), QStringLiteral("[CUSTOM]").leftJustified(17));
    const std::optional<catalog::ListLinePosition> listed = catalog::ObservingListPosition(line);
    ASSERT_TRUE(listed.has_value()) << line.toStdString();
    EXPECT_NEAR(listed->Ra, ra, 0.05 / 60 + 1e-4);
    EXPECT_NEAR(listed->Dec, dec, 0.5 / 60 + 0.01);
  }
}

// Only the left button in "Map" or "Find" mode moves the chart.
TEST_F(DockedViewerClickTest, OnlyALeftClickInMapOrFindModeMovesTheChart) {
  StartDocked();
  struct Case {
    QString Mode;
    Qt::MouseButton Button;
    bool Moves;
  };
  const Case cases[] = {
      {core::kViewerMapOption, Qt::RightButton, false},    {core::kViewerFindOption, Qt::MiddleButton, false},
      {core::kViewerPictureOption, Qt::LeftButton, false}, {core::kViewerMapOption, Qt::LeftButton, true},
      {core::kViewerFindOption, Qt::LeftButton, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Mode.toStdString() + " button " + std::to_string(c.Button));
    SelectMode(c.Mode);
    platform::PictureBox& picture = DockedPicture();
    const QPoint pixel(picture.width() / 4, picture.height() / 4);
    const auto [ra, dec] = SkyUnder(pixel);
    const float centreRa = core::CurrentChartState.CentreRA;
    const float centreDec = core::CurrentChartState.CentreDec;
    const QString activeRa = catalog::ActiveObject.RaText;
    QTest::mouseClick(&picture, c.Button, Qt::NoModifier, pixel);
    if (c.Moves) {
      EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, ra);
      EXPECT_FLOAT_EQ(core::CurrentChartState.CentreDec, dec);
      EXPECT_NE(catalog::ActiveObject.RaText, activeRa);
      // The next case starts from the map drawn around the new centre.
      EXPECT_TRUE(QTest::qWaitFor([ra = ra] { return core::DetailChartState.CentreRA == ra; }));
    } else {
      EXPECT_EQ(core::CurrentChartState.CentreRA, centreRa);
      EXPECT_EQ(core::CurrentChartState.CentreDec, centreDec);
      EXPECT_EQ(catalog::ActiveObject.RaText, activeRa);
    }
  }
}

}  // namespace
}  // namespace apptest
