// The toolbox's background-picture alignment and its time, colour, overlay
// and batch-file commands, run on the program state without a map window.
#include "toolbox_fixture.h"

#include "core/control_names.h"

#include "astro/chart_projection.h"
#include "core/colour_tables.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_tools.h"
#include "platform/widget_colours.h"
#include "toolbox/picture_commands.h"
#include "toolbox/search_buttons.h"
#include "toolbox/time_colour_commands.h"

#include <QTest>

#include <cmath>

namespace {

using core::ToolboxCommandId;
using mapwin::ReferencePoints;

core::ToolboxControlStore& Store() { return core::ToolboxControls(); }

class ToolboxFamilies : public toolboxtest::ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    core::Hooks().Map.RedrawMainChart = [this](core::RedrawMode) { ++redraws_; };
    ResetChart();
  }
  // No markers, no flips, a chart of 10 degrees at 5 h, +20 degrees.
  static void ResetChart() {
    mapwin::ResetMapTools();
    core::ResetDisplayOptions();
    core::ChartState& s = core::CurrentChartState;
    s.CentreRA = 5;
    s.CentreDec = 20;
    s.FieldOfView = 10;
    s.MapRotation = 0;
    astro::SetUpProjection(s);
  }
  void TearDown() override {
    mapwin::ResetMapTools();
    ToolboxTest::TearDown();
  }

  static void Place(int marker, float x, float y) {
    ReferencePoints[static_cast<std::size_t>(marker)] = mapwin::ReferencePoint{x, y, -1};
  }
  static QPointF Project(float ra, float dec) {
    float x = 0;
    float y = 0;
    astro::EquatorialToMainChart(ra, dec, x, y);
    return {x, y};
  }
  // The sky point under the chart-plane point (x, y) of the present chart.
  static std::pair<float, float> SkyAt(float x, float y) {
    float ra = 0;
    float dec = 0;
    astro::ChartToEquatorial(x, y, ra, dec, core::CurrentChartState);
    return {ra, dec};
  }

  int redraws_ = 0;
};

// "Move": the chart centre goes to the sky point that lies the pairs' offset
// (one pair's, or the mean of both) from the centre; with no pair nothing
// changes and the markers stay.
TEST_F(ToolboxFamilies, MoveShiftsByThePairsOffset) {
  struct Case {
    const char* What;
    bool First;
    bool Second;
    float Dx;
    float Dy;
  };
  // Pair 1 offset (1, -0.5), pair 2 offset (0.2, 0.3).
  const Case cases[] = {
      {"first pair only", true, false, 1.0f, -0.5f},
      {"second pair only", false, true, 0.2f, 0.3f},
      {"both pairs: their mean", true, true, 0.6f, -0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ResetChart();
    if (c.First) {
      Place(0, 179, 1);
      Place(1, 180, 0.5f);
    }
    if (c.Second) {
      Place(2, 181, -1);
      Place(3, 181.2f, -0.7f);
    }
    const auto [ra, dec] = SkyAt(180 - c.Dx, -c.Dy);
    toolbox::BackgroundPictureCommand(ToolboxCommandId::MoveOntoPicture);
    EXPECT_NEAR(core::CurrentChartState.CentreRA, ra, 1e-5);
    EXPECT_NEAR(core::CurrentChartState.CentreDec, dec, 1e-4);
    EXPECT_EQ(core::CurrentChartState.MarkX, 180);
    for (const auto& point : ReferencePoints) EXPECT_EQ(point.Set, 0);
    EXPECT_EQ(Store().Value(QStringLiteral("Command2(11)")), 0);
    // "Markers" was clear: the state changed, nothing is redrawn.
    EXPECT_EQ(redraws_, 0);
  }
  // Neither pair complete: nothing changes, the markers stay.
  ResetChart();
  Place(0, 179, 1);
  Place(3, 181, 1);
  toolbox::BackgroundPictureCommand(ToolboxCommandId::MoveOntoPicture);
  EXPECT_EQ(core::CurrentChartState.CentreRA, 5);
  EXPECT_EQ(core::CurrentChartState.CentreDec, 20);
  EXPECT_EQ(ReferencePoints[0].Set, -1);
  EXPECT_EQ(ReferencePoints[3].Set, -1);
}

// With "Markers" ticked the common end clears it, whose handling turns the
// background mode off and redraws once.
TEST_F(ToolboxFamilies, AlignmentWithMarkersShownRedrawsOnce) {
  Store().SetValue(QStringLiteral("Check2(5)"), 1);
  core::CurrentChartState.BackgroundImageMode = -1;
  Place(0, 179, 1);
  Place(1, 180, 0.5f);
  toolbox::BackgroundPictureCommand(ToolboxCommandId::MoveOntoPicture);
  EXPECT_EQ(redraws_, 1);
  EXPECT_EQ(Store().Value(QStringLiteral("Check2(5)")), 0);
  EXPECT_EQ(core::CurrentChartState.BackgroundImageMode, 0);
}

TEST_F(ToolboxFamilies, RotateAndScaleFromTheMarkers) {
  // The photo markers twice as far apart as the atlas markers, same
  // direction: the field halves and the rotation stays.
  Place(0, 179, 0);
  Place(2, 181, 0);
  Place(1, 178, 1);
  Place(3, 182, 1);
  toolbox::BackgroundPictureCommand(ToolboxCommandId::RotateScaleOntoPicture);
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 5);
  EXPECT_FLOAT_EQ(core::CurrentChartState.MapRotation, 0);
  EXPECT_EQ(Store().Text(core::kFieldBox), QStringLiteral("5"));
  EXPECT_EQ(redraws_, 0);

  // Both atlas markers, or both photo markers, at one point: refused,
  // nothing changes. An atlas marker on its own photo marker is a pair.
  struct Refused {
    const char* What;
    std::array<QPointF, 4> Markers;
  };
  const Refused refused[] = {
      {"atlas markers together", {QPointF(179, 0), QPointF(178, 1), QPointF(179, 0), QPointF(182, 1)}},
      {"photo markers together", {QPointF(179, 0), QPointF(178, 1), QPointF(181, 0), QPointF(178, 1)}},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.What);
    for (int i = 0; i < 4; ++i) Place(i, float(r.Markers[i].x()), float(r.Markers[i].y()));
    prompts_.ExpectMessage(QStringLiteral("Atlas-1 and Atlas-2, and Photo-1 and Photo-2, must be placed apart"),
                           QStringLiteral("Rotate + Escale not possible"), platform::Buttons::Ok);
    toolbox::BackgroundPictureCommand(ToolboxCommandId::RotateScaleOntoPicture);
    prompts_.VerifyDone();
    EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 5);
    EXPECT_FLOAT_EQ(core::CurrentChartState.MapRotation, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ReferencePoints[static_cast<std::size_t>(i)].Set, -1);
  }
  Place(0, 179, 0);
  Place(1, 179, 0);
  Place(2, 181, 0);
  Place(3, 183, 0);
  toolbox::BackgroundPictureCommand(ToolboxCommandId::RotateScaleOntoPicture);
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 2.5f);
}

// A picture turned +30 and -30 degrees against the chart, scaled and shifted,
// and once on a chart flipped left to right: "Rotate + Escale", the markers
// placed again, "Move": each atlas marker's star lies on its photo marker
// within one pixel of a map 800 pixels high.
TEST_F(ToolboxFamilies, AlignmentPutsTheStarsOnThePicture) {
  struct Case {
    const char* What;
    double Turn;  // degrees, counter-clockwise on the chart plane
    int16_t FlipH;
    int16_t FlipV = 0;
  };
  const Case cases[] = {{"turned +30", 30, 0}, {"turned -30", -30, 0}, {"turned +30, Flip H", 30, 1},
                        {"turned -30, Flip H", -30, 1}, {"turned +90", 90, 0}, {"turned -90", -90, 0},
                        {"turned +30, Flip V", 30, 0, 1}, {"turned -30, Flip H and V", -30, 1, 1}};
  const std::array<std::pair<float, float>, 2> stars = {{{4.95f, 19.0f}, {5.06f, 21.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ResetChart();
    core::CurrentDisplayOptions.FlipH = c.FlipH;
    core::CurrentDisplayOptions.FlipV = c.FlipV;
    // The picture: the chart turned about (180.3, 0.2), scaled by 1.5 and
    // shifted by (0.7, -0.4).
    const double turn = c.Turn * M_PI / 180;
    const auto photoOf = [&](QPointF p) {
      const double x = p.x() - 180.3;
      const double y = p.y() - 0.2;
      return QPointF(180.3 + 0.7 + 1.5 * (x * std::cos(turn) - y * std::sin(turn)),
                     0.2 - 0.4 + 1.5 * (x * std::sin(turn) + y * std::cos(turn)));
    };
    // The picture stays where it is on the screen: a photo marker's place
    // on the chart plane follows the field, about the centre.
    std::array<QPointF, 2> photo;  // on the chart plane of the field of 10 degrees
    const auto photoNow = [&](int k) {
      const double scale = core::CurrentChartState.FieldOfView / 10.0;
      return QPointF(180 + (photo[k].x() - 180) * scale, photo[k].y() * scale);
    };
    const auto placeMarkers = [&] {
      for (int k = 0; k < 2; ++k) {
        const QPointF atlas = Project(stars[k].first, stars[k].second);
        Place(2 * k, float(atlas.x()), float(atlas.y()));
        Place(2 * k + 1, float(photoNow(k).x()), float(photoNow(k).y()));
      }
    };
    for (int k = 0; k < 2; ++k) photo[k] = photoOf(Project(stars[k].first, stars[k].second));
    placeMarkers();
    toolbox::BackgroundPictureCommand(ToolboxCommandId::RotateScaleOntoPicture);
    EXPECT_NEAR(core::CurrentChartState.FieldOfView, 10 / 1.5, 1e-3);
    astro::SetUpProjection(core::CurrentChartState);
    placeMarkers();
    toolbox::BackgroundPictureCommand(ToolboxCommandId::MoveOntoPicture);
    astro::SetUpProjection(core::CurrentChartState);
    const double pixel = core::CurrentChartState.FieldOfView / 800.0;
    for (int k = 0; k < 2; ++k) {
      const QPointF drawn = Project(stars[k].first, stars[k].second);
      EXPECT_LT(std::hypot(drawn.x() - photoNow(k).x(), drawn.y() - photoNow(k).y()), pixel)
          << "star " << k << " rotation " << core::CurrentChartState.MapRotation;
    }
  }
}

// "Restore defaults": the three picture boxes cleared, the sliders back to
// 100 %, 0 % and 0 %; a slider that changes runs its handling.
TEST_F(ToolboxFamilies, RestoreDefaultsResetsThePictureAdjustments) {
  for (int i = 0; i < 3; ++i) Store().SetValue(core::ControlName(QStringLiteral("Check2"), i), 1);
  Store().SetValue(QStringLiteral("HScroll1"), 250);
  Store().SetValue(QStringLiteral("HScroll2(0)"), 20);
  Store().SetValue(QStringLiteral("HScroll2(1)"), 0);
  int viewerShown = 0;
  std::vector<core::PanAxis> pans;
  core::Hooks().Viewer.ShowObjectViewer = [&](core::ViewerOption, const QString&) { ++viewerShown; };
  core::Hooks().Viewer.ApplyViewerPan = [&](core::PanAxis axis) { pans.push_back(axis); };
  toolbox::BackgroundPictureCommand(ToolboxCommandId::RestorePictureDefaults);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Store().Value(core::ControlName(QStringLiteral("Check2"), i)), 0);
  EXPECT_EQ(Store().Value(QStringLiteral("HScroll1")), 100);
  EXPECT_EQ(Store().Text(QStringLiteral("Text2(9)")), QStringLiteral("100 %"));
  EXPECT_EQ(Store().Value(QStringLiteral("HScroll2(0)")), 0);
  EXPECT_EQ(Store().Text(QStringLiteral("Text2(10)")), QStringLiteral("0 %"));
  EXPECT_EQ(Store().Text(QStringLiteral("Text2(11)")), QStringLiteral("0 %"));
  EXPECT_EQ(Store().Value(QStringLiteral("Frame1(4)")), 1);
  EXPECT_EQ(pans, std::vector<core::PanAxis>{core::PanAxis::Horizontal});
  // "Inverse" and "More contrast" refresh the viewer, and so does the
  // magnification slider.
  EXPECT_EQ(viewerShown, 3);
}

TEST_F(ToolboxFamilies, BmpNamesChangeOnlyTheExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/maps/SKY.PNG", "/maps/SKY.BMP"},
      {"/maps/SKY", "/maps/SKY.BMP"},
      {"/MY.MAPS/SKY.PNG", "/MY.MAPS/SKY.BMP"},
      {"/MY.MAPS/SKY", "/MY.MAPS/SKY.BMP"},
      {"/maps/sky.bmp", "/maps/sky.BMP"},
  };
  for (const auto& [chosen, saved] : cases) {
    EXPECT_EQ(toolbox::BmpFileName(QString::fromLatin1(chosen)), QString::fromLatin1(saved)) << chosen;
  }
}

// "Set time to Now": the clock's time in the date box, the night computed,
// the sky views following the time, the calendar set, one redraw; the
// Quick Finder is refreshed only by the tool button, once.
TEST_F(ToolboxFamilies, SetTimeToNow) {
  core::Hooks().ToolboxWindow.ToolboxCommand = [](ToolboxCommandId command) { toolbox::TimeColourFileCommand(command); };
  std::vector<core::SkyDirection> directions;
  core::Hooks().SkyView.SetSkyViewDirection = [&](core::SkyDirection d) { directions.push_back(d); };
  int follows = 0;
  core::Hooks().SkyView.FollowMapTime = [&] { ++follows; };
  int refreshes = 0;
  core::Hooks().ToolboxPanels.RefreshQuickFinder = [&](int) { ++refreshes; };
  Store().SetValue(QStringLiteral("Option5(3)"), 1);
  clock_.SetNow(QDateTime(QDate(2025, 11, 3), QTime(21, 15, 30)));
  toolbox::TimeColourFileCommand(ToolboxCommandId::TimeNow);
  EXPECT_EQ(Store().Text(core::kDateTimeBox), QStringLiteral("2025-11-03 21:15:30"));
  EXPECT_EQ(core::MapTimeText, QStringLiteral("2025-11-03 21:15:30"));
  EXPECT_EQ(Store().Text(core::kMonthCalendar), QStringLiteral("2025-11-03"));
  // The sky views follow the time; the map's view is not the direction's.
  EXPECT_EQ(follows, 1);
  EXPECT_TRUE(directions.empty());
  EXPECT_EQ(redraws_, 1);
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(Store().Value(QStringLiteral("Frame1(7)")), 1);

  // The tool button, with the Quick Finder deployed on its fourth tab.
  Store().SetText(core::kFoldLabel, QStringLiteral("<<"));
  Store().SetValue(core::kQuickFinderTabs, 3);
  toolbox::ToolButtonCommand(core::ToolButton::TimeNow);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(redraws_, 2);
}

// The colour commands change only their entry of ScreenColours and their
// button's colour, then redraw; Cancel changes nothing.
TEST_F(ToolboxFamilies, ColourCommandsChangeOneEntry) {
  toolbox::ObjInfo& box = Create();
  struct Case {
    ToolboxCommandId Command;
    int Entry;
  };
  const Case cases[] = {{ToolboxCommandId::StarFillColour, 3},
                        {ToolboxCommandId::DsoLabelColour, 43},
                        {ToolboxCommandId::DsoCircleColour, 42}};
  for (const Case& c : cases) {
    SCOPED_TRACE(core::IndexOf(c.Command));
    const core::ColourTable before = core::ScreenColours;
    const int redrawsBefore = redraws_;
    prompts_.ExpectColour(std::nullopt);
    toolbox::TimeColourFileCommand(c.Command);
    prompts_.VerifyDone();
    EXPECT_EQ(core::ScreenColours, before);
    EXPECT_EQ(redraws_, redrawsBefore);
    EXPECT_EQ(prompts_.Asked().back().InitialColour, before[static_cast<std::size_t>(c.Entry)]);

    const platform::Colour chosen = platform::PackColour(10, 20 + c.Entry, 30);
    prompts_.ExpectColour(chosen);
    toolbox::TimeColourFileCommand(c.Command);
    prompts_.VerifyDone();
    core::ColourTable expected = before;
    expected[static_cast<std::size_t>(c.Entry)] = chosen;
    EXPECT_EQ(core::ScreenColours, expected);
    EXPECT_EQ(redraws_, redrawsBefore + 1);
    QPushButton* button = toolbox::Controls(box).Command2[static_cast<std::size_t>(core::IndexOf(c.Command))];
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->palette().color(QPalette::Button), platform::WidgetColour(chosen));
  }
}

// The track file chosen and cleared; the list file and output folder of the
// batch run chosen.
TEST_F(ToolboxFamilies, TrackAndBatchFiles) {
  const QString track = root_ + QStringLiteral("comet.txt");
  toolboxtest::Touch(track, "5 20\n");
  prompts_.ExpectOpenFile(QStringLiteral("Select the position file to be overlaid"), track);
  toolbox::TimeColourFileCommand(ToolboxCommandId::LoadTrackFile);
  EXPECT_EQ(core::TrackFileName, track);
  EXPECT_EQ(Store().Text(core::kTrackFileBox), track);
  EXPECT_EQ(mapwin::MainMapRenderOptions().TrackFileName, track);
  EXPECT_EQ(commands_, std::vector<int16_t>{-1});
  toolbox::TimeColourFileCommand(ToolboxCommandId::ClearTrackFile);
  EXPECT_TRUE(core::TrackFileName.isEmpty());
  EXPECT_TRUE(mapwin::MainMapRenderOptions().TrackFileName.isEmpty());
  EXPECT_EQ(Store().Text(core::kTrackFileBox), track);
  EXPECT_EQ((commands_), (std::vector<int16_t>{-1, -1}));
  // Cancelled: nothing changes.
  prompts_.ExpectOpenFile(QStringLiteral("Select the position file to be overlaid"), std::nullopt);
  toolbox::TimeColourFileCommand(ToolboxCommandId::LoadTrackFile);
  EXPECT_EQ(Store().Text(core::kTrackFileBox), track);
  prompts_.VerifyDone();

  Store().SetText(core::kBatchProjectBox, root_);
  prompts_.ExpectOpenFile(QStringLiteral("Select the list file to be processed"), track);
  toolbox::TimeColourFileCommand(ToolboxCommandId::BatchListFile);
  EXPECT_EQ(Store().Text(core::kBatchListBox), track);
  EXPECT_EQ(prompts_.Asked().back().Folder, root_);
  const QString output = root_ + QStringLiteral("GENERAL/");
  prompts_.ExpectFolder(QStringLiteral("Output folder (lists, maps, etc)"), output);
  toolbox::TimeColourFileCommand(ToolboxCommandId::BatchOutputFolder);
  EXPECT_EQ(Store().Text(core::kBatchOutputBox), output);
  EXPECT_EQ(prompts_.Asked().back().Folder, root_);
  prompts_.VerifyDone();
}

}  // namespace

namespace {

// The buttons of the Adds tab run their commands; "Move" and "Rotate +
// Escale" wait until the markers enable them.
TEST_F(ToolboxFamilies, AddsTabButtonsRunTheirCommands) {
  toolbox::ObjInfo& box = Create();
  const auto button = [&box](ToolboxCommandId command) {
    return toolbox::Controls(box).Command2[static_cast<std::size_t>(core::IndexOf(command))];
  };
  EXPECT_FALSE(button(ToolboxCommandId::MoveOntoPicture)->isEnabled());
  EXPECT_FALSE(button(ToolboxCommandId::RotateScaleOntoPicture)->isEnabled());
  Store().SetValue(QStringLiteral("Command2(11)"), 1);
  EXPECT_TRUE(button(ToolboxCommandId::MoveOntoPicture)->isEnabled());
  EXPECT_EQ(button(ToolboxCommandId::MoveOntoPicture)->text(), QStringLiteral("Move"));
  commands_.clear();
  const ToolboxCommandId clicked[] = {
      ToolboxCommandId::RestorePictureDefaults, ToolboxCommandId::MoveOntoPicture,
      ToolboxCommandId::LoadBackgroundPicture,  ToolboxCommandId::SaveMapPicture,
      ToolboxCommandId::PasteBackgroundPicture, ToolboxCommandId::BuildDatabases,
      ToolboxCommandId::RebuildIndex,           ToolboxCommandId::CorrectionSource,
      ToolboxCommandId::CorrectionTarget,       ToolboxCommandId::CorrectRecord,
      ToolboxCommandId::ReindexDatabase,        ToolboxCommandId::LoadTrackFile,
      ToolboxCommandId::ClearTrackFile,         ToolboxCommandId::LoadOutline};
  std::vector<int16_t> expected;
  for (ToolboxCommandId command : clicked) {
    ASSERT_NE(button(command), nullptr) << core::IndexOf(command);
    QTest::mouseClick(button(command), Qt::LeftButton);
    expected.push_back(core::IndexOf(command));
  }
  EXPECT_EQ(commands_, expected);
  // The record editor's boxes and field boxes exist for the store.
  EXPECT_NE(box.findChild<QLineEdit*>(QStringLiteral("text(25)")), nullptr);
  EXPECT_NE(box.findChild<QLineEdit*>(QStringLiteral("text(54)")), nullptr);
  EXPECT_NE(box.findChild<QCheckBox*>(QStringLiteral("Check7(15)")), nullptr);
}

}  // namespace
