// The viewer's charts drawn on recording surfaces: which field and centre
// each draws, what it leaves in DetailChartState and CurrentChartState, the
// find view's marks, the finder chart's limit, directions and rings; a click
// on the viewer's chart taken back to the sky and the pointer's caption.
#include "chart/sky_data_builders.h"

#include "astro/chart_projection.h"
#include "catalog/active_object.h"
#include "catalog/record_helpers.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "viewer/viewer_maps.h"

#include <QTest>

#include <cmath>
#include <vector>

namespace {

using platform::PrimitiveKind;
using platform::RecordingSurface;
using platform::SurfacePrimitive;

// A star field around Orion's sword on a small star file: the record
// M 42 at 05 35.3 -05 23.
class ViewerMapsTest : public charttest::ChartDataTest {
 protected:
  void SetUp() override {
    ChartDataTest::SetUp();
    charttest::StarFileSpec spec;
    spec.Zone = {{5.59f, -5.39f, 4.6f, 0}, {5.60f, -5.0f, 6.2f, 0.3f}, {5.55f, -6.0f, 8.1f, 1.0f}};
    WriteRootFile(QStringLiteral("CONSTEL/CONSTEL.DAT"), charttest::BuildStarFile(spec));
    core::CurrentChartState.ConstelFolder = root_ + QStringLiteral("CONSTEL/");
    record_ = catalog::ClearedObjectRecord();
    record_.Name1 = QStringLiteral("M 42");
    record_.RaText = QStringLiteral("05 35.3");
    record_.DecText = QStringLiteral("-05 23");
    core::CurrentChartState.CentreRA = 12;
    core::CurrentChartState.CentreDec = 40;
    core::CurrentChartState.FieldOfView = 10;
    core::ToolboxControls().SetValue(core::kViewerCheck, 1);
    core::ToolboxControls().SetValue(core::kDockedCheck, 0);
    core::ToolboxControls().SetValue(core::kViewerMapOption, 1);
    core::ToolboxControls().SetValue(core::kViewerZoomBar, 5);
    targets_.ViewerPicture = &viewer_;
    targets_.DockedPicture = &docked_;
    targets_.FinderPicture = &finder_;
    targets_.MapAspect = 1.5;
    targets_.HideViewer = [this] { ++hidden_; };
  }

  void SelectFind(bool find) {
    core::ToolboxControls().SetValue(core::kViewerMapOption, find ? 0 : 1);
    core::ToolboxControls().SetValue(core::kViewerFindOption, find ? 1 : 0);
  }

  // The circles drawn at the chart centre with a radius.
  static std::vector<SurfacePrimitive> CentreCircles(const RecordingSurface& surface, double radius) {
    std::vector<SurfacePrimitive> found;
    for (const SurfacePrimitive& p : surface.OfKind(PrimitiveKind::Circle)) {
      if (std::fabs(p.X1 - 180) < 1e-9 && std::fabs(p.Y1) < 1e-9 && std::fabs(p.Radius - radius) < 1e-6) {
        found.push_back(p);
      }
    }
    return found;
  }

  // The printed letter's top-left corner; fails when it was not printed.
  static const SurfacePrimitive* Letter(const RecordingSurface& surface, const QString& letter) {
    const SurfacePrimitive* found = nullptr;
    for (const SurfacePrimitive& p : surface.Primitives()) {
      if (p.Kind == PrimitiveKind::Text && p.Text == letter) found = &p;
    }
    return found;
  }

  catalog::ObjectRecord record_;
  RecordingSurface viewer_{353, 353};
  RecordingSurface docked_{226, 208};
  RecordingSurface finder_{300, 260};
  viewer::ViewerTargets targets_;
  int hidden_ = 0;
};

TEST_F(ViewerMapsTest, WithTheViewerOffOnlyTheViewerWindowHides) {
  core::ToolboxControls().SetValue(core::kViewerCheck, 0);
  const core::ChartState current = core::CurrentChartState;
  const core::ChartState detail = core::DetailChartState;
  viewer::RenderMapView(targets_, record_, 0, 0);
  viewer::RenderViewerMap(targets_, record_);
  EXPECT_EQ(hidden_, 2);
  EXPECT_EQ(core::CurrentChartState, current);
  EXPECT_EQ(core::DetailChartState, detail);
  EXPECT_TRUE(viewer_.Primitives().empty());
  EXPECT_TRUE(docked_.Primitives().empty());
}

// A centre of ra + |dec| up to 0.00001 stands for the record's own place.
TEST_F(ViewerMapsTest, TheCentreIsTheRecordsPlaceForAZeroPosition) {
  float recordRa = 0;
  float recordDec = 0;
  catalog::ParseRecordRaDec(record_, recordRa, recordDec);
  struct Case {
    float Ra, Dec;
    bool Record;
  };
  for (const Case& c : {Case{0, 0, true}, Case{0, 0.000005f, true}, Case{5.5f, -5.2f, false}, Case{0, 0.5f, false}}) {
    viewer::RenderMapView(targets_, record_, c.Ra, c.Dec);
    EXPECT_FLOAT_EQ(core::DetailChartState.CentreRA, c.Record ? recordRa : c.Ra) << c.Dec;
    EXPECT_FLOAT_EQ(core::DetailChartState.CentreDec, c.Record ? recordDec : c.Dec) << c.Dec;
    // The main chart's state is back as it was.
    EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, 12);
    EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 10);
    EXPECT_EQ(core::CurrentChartState.RedrawEnabled, -1);
  }
}

// Undocked views take the program's fields, docked ones the zoom slider.
TEST_F(ViewerMapsTest, TheFieldFollowsTheSliderOnlyWhenDocked) {
  struct Case {
    bool Docked, Find;
    int Slider;
    double Field;
  };
  const Case cases[] = {
      {false, false, 50, 0.5},                        // MapViewField
      {false, true, 50, 30},                          // FindViewField
      {true, true, 50, std::exp(5.0)},                // about 148 degrees
      {true, true, 0, 1},
      {true, false, 10, 0.5 * std::exp(2.0) * 0.25},  // MapViewField x e^(v/5) x 0.25
  };
  for (const Case& c : cases) {
    core::ToolboxControls().SetValue(core::kDockedCheck, c.Docked ? 1 : 0);
    core::ToolboxControls().SetValue(core::kViewerZoomBar, c.Slider);
    SelectFind(c.Find);
    hidden_ = 0;
    viewer::RenderMapView(targets_, record_, 0, 0);
    EXPECT_NEAR(core::DetailChartState.FieldOfView, c.Field, 1e-4 * c.Field) << c.Docked << c.Find << c.Slider;
    // A docked view hides the viewer window afterwards.
    EXPECT_EQ(hidden_, c.Docked ? 1 : 0);
    const RecordingSurface& drawn = c.Docked ? docked_ : viewer_;
    EXPECT_GT(drawn.Count(PrimitiveKind::Clear), 0);
  }
  EXPECT_NEAR(std::exp(5.0), 148.4, 0.1);
}

// The find view carries the main chart's field as its frame and the two
// discs in the merge pen; the drawing ends in the copy pen, unfilled.
TEST_F(ViewerMapsTest, TheFindViewShowsTheMainFieldAndTheTwoDiscs) {
  SelectFind(true);
  const QString mainFrames = core::CurrentChartState.FieldFrameSpec;
  viewer::RenderMapView(targets_, record_, 0, 0);
  EXPECT_EQ(core::DetailChartState.FieldFrameSpec, QStringLiteral("15X10"));
  EXPECT_EQ(core::DetailChartState.DsoDisplay, -2);
  const std::vector<SurfacePrimitive> outer = CentreCircles(viewer_, 2);
  const std::vector<SurfacePrimitive> inner = CentreCircles(viewer_, 1);
  ASSERT_EQ(outer.size(), 1u);
  ASSERT_EQ(inner.size(), 1u);
  for (const SurfacePrimitive* p : {&outer[0], &inner[0]}) {
    EXPECT_EQ(p->State.DrawMode, platform::kDrawModeMergePen);
    EXPECT_EQ(p->State.FillStyle, platform::kFillSolid);
    EXPECT_EQ(p->Ink, core::RgbColour(100, 0, 0));
  }
  EXPECT_EQ(outer[0].State.FillColor, core::RgbColour(60, 0, 0));
  EXPECT_EQ(inner[0].State.FillColor, core::RgbColour(100, 0, 0));
  EXPECT_EQ(viewer_.DrawMode(), platform::kDrawModeCopyPen);
  EXPECT_EQ(viewer_.FillStyle(), platform::kFillTransparent);
  EXPECT_EQ(core::CurrentChartState.FieldFrameSpec, mainFrames);
}

// The small map of mode 3 leaves DetailChartState to the last map or
// finder chart, so that a click is still taken back through that one.
TEST_F(ViewerMapsTest, TheSmallMapLeavesTheDetailStateAsItWas) {
  viewer::RenderMapView(targets_, record_, 6, 10);
  const core::ChartState detail = core::DetailChartState;
  const core::ChartState current = core::CurrentChartState;
  viewer::RenderViewerMap(targets_, record_);
  EXPECT_EQ(core::DetailChartState, detail);
  EXPECT_EQ(core::CurrentChartState, current);
  EXPECT_GT(viewer_.Count(PrimitiveKind::Clear), 0);
}

// A sky position projected with the state as drawn and taken back through
// it comes back within 1": unflipped, flipped and with the map rotated.
TEST_F(ViewerMapsTest, APickIsTakenBackToTheSkyThroughTheDetailState) {
  struct Case {
    int16_t FlipH, FlipV;
    float Rotation;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{0, 1, 0}, Case{1, 1, 0}, Case{0, 0, 35}}) {
    core::CurrentDisplayOptions.FlipH = c.FlipH;
    core::CurrentDisplayOptions.FlipV = c.FlipV;
    core::CurrentChartState.MapRotation = c.Rotation;
    viewer::RenderMapView(targets_, record_, 0, 0);
    const float ra = 5.5921f;
    float dec = -5.31f;
    const core::ChartState main = core::CurrentChartState;
    core::CurrentChartState = core::DetailChartState;
    float x = 0;
    float y = 0;
    astro::EquatorialToMainChart(ra, dec, x, y);
    core::CurrentChartState = main;
    float backRa = 0;
    float backDec = 0;
    astro::ChartToEquatorial(x, y, backRa, backDec, core::DetailChartState);
    const double cosDec = std::cos(dec * 3.14159265 / 180);
    EXPECT_NEAR(backRa * 15 * 3600 * cosDec, ra * 15 * 3600 * cosDec, 1.0) << c.FlipH << c.FlipV << c.Rotation;
    EXPECT_NEAR(backDec * 3600, dec * 3600, 1.0) << c.FlipH << c.FlipV << c.Rotation;
  }
}

// A click on the viewer's chart recentres the main chart and, after the
// pause, redraws it once and draws the viewer's map around the point.
TEST_F(ViewerMapsTest, AClickRecentresTheMainChartAfterThePause) {
  viewer::RegisterViewerMapHooks();
  int redraws = 0;
  std::vector<std::pair<float, float>> views;
  core::Hooks().Map.RedrawMainChart = [&redraws](core::RedrawMode) { ++redraws; };
  core::Hooks().Viewer.RenderMapView = [&views](float ra, float dec) { views.emplace_back(ra, dec); };
  viewer::RenderMapView(targets_, record_, 0, 0);
  core::Hooks().Viewer.ViewerChartClick(180.1f, 0.05f);
  float ra = 0;
  float dec = 0;
  astro::ChartToEquatorial(180.1f, 0.05f, ra, dec, core::DetailChartState);
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, ra);
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreDec, dec);
  EXPECT_FLOAT_EQ(core::SavedChartState.CentreRA, ra);
  EXPECT_EQ(redraws, 0);
  QTest::qWait(400);
  EXPECT_EQ(redraws, 1);
  ASSERT_EQ(views.size(), 1u);
  EXPECT_FLOAT_EQ(views[0].first, ra);
  EXPECT_FLOAT_EQ(views[0].second, dec);
}

TEST_F(ViewerMapsTest, ThePointerCaptionSignsASouthernDeclination) {
  EXPECT_EQ(viewer::ViewerPointerCaption(5.5f, -12.5f), QStringLiteral("[RA,DEC]=[5h30.0m,-12:30.0]"));
  EXPECT_EQ(viewer::ViewerPointerCaption(5.5f, 12.5f), QStringLiteral("[RA,DEC]=[5h30.0m,12:30.0]"));
  EXPECT_EQ(viewer::ViewerPointerCaption(23.75f, -0.25f), QStringLiteral("[RA,DEC]=[23h45.0m,-00:15.0]"));
}

// The finder's automatic limit for a naked-eye limit of 6.5, a magnification
// of 8 and 50 mm is about 10.7 (B about 22.0); without a magnification or an
// aperture the renderer's own limit applies.
TEST_F(ViewerMapsTest, TheFinderLimitIsAutomaticUnlessTyped) {
  EXPECT_NEAR(viewer::FinderStarLimit(6.5f, 8, 50), 10.7, 0.05);
  struct Case {
    const char* Limit;
    const char* Magnification;
    const char* Aperture;
    double Used;  // 0: the renderer's automatic limit for the field
    const char* Shown;
  };
  const Case cases[] = {
      {"(auto)", "8", "50", 10.73, "(auto)"}, {"0", "8", "50", 10.73, "(auto)"}, {"9.5", "8", "50", 9.5, "9.5"},
      {"(auto)", "0", "50", 0, "(auto)"},     {"(auto)", "8", "-3", 0, "(auto)"},
  };
  core::ToolboxControls().SetText(core::kNakedEyeLimitBox, QStringLiteral("6.5"));
  core::ToolboxControls().SetText(core::kFinderMapFieldBox, QStringLiteral("7"));
  for (const Case& c : cases) {
    core::ToolboxControls().SetText(core::kFinderLimitBox, QString::fromLatin1(c.Limit));
    core::ToolboxControls().SetText(core::kFinderMagnificationBox, QString::fromLatin1(c.Magnification));
    core::ToolboxControls().SetText(core::kFinderApertureBox, QString::fromLatin1(c.Aperture));
    viewer::RenderFinderChart(targets_, record_, 0, 0);
    const double used = c.Used > 0 ? c.Used : chart::AutomaticStarLimit(7);
    EXPECT_NEAR(core::DetailChartState.StarLimitUsed, used, 0.01) << c.Limit << c.Magnification << c.Aperture;
    EXPECT_TRUE(std::isfinite(core::DetailChartState.StarLimitUsed));
    EXPECT_EQ(core::ToolboxControls().Text(core::kFinderLimitBox), QString::fromLatin1(c.Shown));
    EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 10);
  }
}

// N, E, S and W around the finder circle as the chart is mirrored: north up
// and east left unflipped; "Flip-H" puts E on the right, "Flip-V" N at the
// bottom. A finder field of 0 leaves out the circle and the letters; the
// Telrad rings only when ticked.
TEST_F(ViewerMapsTest, TheFinderChartsDirectionsCircleAndRings) {
  struct Case {
    int FlipV, FlipH, Telrad;
    const char* FinderField;
    bool EastRight, NorthDown;
  };
  const Case cases[] = {
      {0, 0, 0, "6", false, false}, {0, 1, 0, "6", true, false}, {1, 0, 1, "6", false, true},
      {1, 1, 1, "6", true, true},   {0, 0, 1, "0", false, false},
  };
  core::ToolboxControls().SetText(core::kFinderMapFieldBox, QStringLiteral("7"));
  for (const Case& c : cases) {
    core::ToolboxControls().SetValue(core::kEyepieceFlipVCheck, c.FlipV);
    core::ToolboxControls().SetValue(core::kEyepieceFlipHCheck, c.FlipH);
    core::ToolboxControls().SetValue(core::kTelradCheck, c.Telrad);
    core::ToolboxControls().SetText(core::kFinderFieldBox, QString::fromLatin1(c.FinderField));
    finder_.ClearRecording();
    viewer::RenderFinderChart(targets_, record_, 0, 0);
    const bool circle = QString::fromLatin1(c.FinderField) != QStringLiteral("0");
    EXPECT_EQ(CentreCircles(finder_, 3).size(), circle ? 1u : 0u) << c.FinderField;
    EXPECT_EQ(CentreCircles(finder_, 2).size(), c.Telrad == 1 ? 1u : 0u);
    EXPECT_EQ(CentreCircles(finder_, 1).size(), c.Telrad == 1 ? 1u : 0u);
    const SurfacePrimitive* n = Letter(finder_, QStringLiteral("N"));
    const SurfacePrimitive* e = Letter(finder_, QStringLiteral("E"));
    const SurfacePrimitive* s = Letter(finder_, QStringLiteral("S"));
    const SurfacePrimitive* w = Letter(finder_, QStringLiteral("W"));
    if (!circle) {
      EXPECT_EQ(n, nullptr);
      continue;
    }
    ASSERT_TRUE(n && e && s && w);
    EXPECT_EQ(e->X1 > w->X1, c.EastRight) << c.FlipV << c.FlipH;
    EXPECT_EQ(n->Y1 < s->Y1, c.NorthDown) << c.FlipV << c.FlipH;
    // Each letter is centred on its point at 0.48 of the field from the centre.
    const double r = 0.48 * 7;
    for (const SurfacePrimitive* letter : {n, e, s, w}) {
      const double cx = letter->X1 + finder_.TextWidth(letter->Text) / 2 - 180;
      const double cy = letter->Y1 + finder_.TextHeight(letter->Text) / 2;
      EXPECT_NEAR(std::hypot(cx, cy), r, 1e-3) << letter->Text.toStdString();
      EXPECT_EQ(letter->State.ForeColor, core::RgbColour(255, 0, 0));
    }
    EXPECT_EQ(finder_.DrawMode(), platform::kDrawModeCopyPen);
  }
}

}  // namespace
