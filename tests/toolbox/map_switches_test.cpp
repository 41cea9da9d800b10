// The toolbox's switch groups without the window: the viewer's preview mode,
// the map's inset panels, the picture options and the small redraw switches.
#include "toolbox_fixture.h"

#include "mapwin/tools_fixture.h"
#include "toolbox/map_switches.h"

namespace toolboxtest {
namespace {

using namespace toolbox;

class MapSwitchesTest : public ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    ResetMapSwitches();
    mapwin::ResetMapTools();
    mapwin::SetMapToolHost(&host_);
    core::Hooks().Map.RedrawMainChart = [this](core::RedrawMode mode) {
      log_ << QStringLiteral("redraw %1").arg(core::IndexOf(mode));
    };
    core::Hooks().SkyView.DrawHorizonView = [this] { log_ << QStringLiteral("sky view"); };
    core::Hooks().Viewer.ShowObjectViewer = [this](core::ViewerOption option, const QString&) {
      log_ << QStringLiteral("viewer %1").arg(core::IndexOf(option));
    };
  }
  void TearDown() override {
    mapwin::SetMapToolHost(nullptr);
    core::HorizonViewActive = 0;
    ToolboxTest::TearDown();
  }
  static core::ToolboxControlStore& C() { return core::ToolboxControls(); }

  maptest::FakeToolHost host_;
  QStringList log_;
};

TEST_F(MapSwitchesTest, ViewerZoomBarFollowsTheFieldWithinItsRange) {
  const struct {
    float field;
    int position;
  } cases[] = {
      {30, 34},     // the finder's 30 degrees: 10 ln 30 = 34.01
      {2, 7},       // the map mode's 4 x 0.5 degrees: 10 ln 2 = 6.93
      {1, 0},
      {0.5f, 0},    // below the bar: its lowest position
      {1000, 50},   // above the bar: its highest position
      {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ViewerZoomBarPosition(c.field), c.position) << c.field;
}

TEST_F(MapSwitchesTest, PreviewModeSetsTheFieldBoxZoomBarAndPointer) {
  std::vector<bool> pointers;
  core::Hooks().Viewer.SetViewerPicturePointer = [&pointers](bool custom) { pointers.push_back(custom); };
  core::FindViewField = 30;
  core::MapViewField = 0.5f;

  SetPreviewMode(core::ViewerMode::Finder);
  EXPECT_EQ(C().Text(QStringLiteral("Text2(8)")), QStringLiteral("30"));
  EXPECT_EQ(C().Value(QStringLiteral("VScroll3")), 34);
  EXPECT_FALSE(PreviewControls.ProfileEnabled);
  EXPECT_TRUE(PreviewControls.FieldBoxEnabled);
  EXPECT_TRUE(PreviewControls.ZoomBarEnabled);

  SetPreviewMode(core::ViewerMode::Map);
  EXPECT_EQ(C().Text(QStringLiteral("Text2(8)")), QStringLiteral("0.5"));
  EXPECT_EQ(C().Value(QStringLiteral("VScroll3")), 7);

  // The picture mode leaves the box and the bar as they were, disabled.
  C().SetText(QStringLiteral("Text2(8)"), QStringLiteral("kept"));
  SetPreviewMode(core::ViewerMode::Picture);
  EXPECT_EQ(C().Text(QStringLiteral("Text2(8)")), QStringLiteral("kept"));
  EXPECT_EQ(C().Value(QStringLiteral("VScroll3")), 7);
  EXPECT_TRUE(PreviewControls.ProfileEnabled);
  EXPECT_FALSE(PreviewControls.FieldBoxEnabled);
  EXPECT_FALSE(PreviewControls.ZoomBarEnabled);

  EXPECT_EQ(pointers, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(log_, (QStringList{QStringLiteral("viewer 0"), QStringLiteral("viewer 0"), QStringLiteral("viewer 0")}));

  // The mode button's click also moves the mode list.
  ViewerModeOptionClick(core::ViewerMode::Map);
  EXPECT_EQ(C().Value(QStringLiteral("Combo2")), core::IndexOf(core::ViewerMode::Map));
}

TEST_F(MapSwitchesTest, InsetPanelsToggleAndNeverShowTogether) {
  core::Hooks().Selection.FillChartObjectList = [] { return QStringList{QStringLiteral("M 31"), QStringLiteral("M 32")}; };
  QStringList shownList;
  core::Hooks().Map.ShowMapObjectList = [&shownList](const QStringList& lines) { shownList = lines; };

  // "DSOs in field": a release shows the filled list, the next hides it.
  C().StoreValue(QStringLiteral("Option2(0)"), 1);
  host_.Inset = true;
  InsetPanelRelease();
  EXPECT_TRUE(host_.List);
  EXPECT_FALSE(host_.Inset);
  EXPECT_EQ(shownList.size(), 2);
  InsetPanelRelease();
  EXPECT_FALSE(host_.List);

  // "Navigator": shown with a redraw that draws it first, the list hidden.
  host_.List = true;
  C().StoreValue(QStringLiteral("Option2(0)"), 0);
  C().StoreValue(QStringLiteral("Option2(1)"), 1);
  InsetPanelRelease();
  EXPECT_TRUE(host_.Inset);
  EXPECT_FALSE(host_.List);
  EXPECT_EQ(log_, QStringList{QStringLiteral("redraw -1")});

  // Closing it gives the main chart its state back, with the grid and its
  // labels on even when "Eq. Grid" is unticked.
  C().StoreValue(QStringLiteral("Check1(0)"), 0);
  core::SavedChartState.CentreRA = 7.5f;
  core::SavedChartState.EquatorialGrid = -1;
  core::CurrentChartState.CentreRA = 1;
  InsetPanelRelease();
  EXPECT_FALSE(host_.Inset);
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, 7.5f);
  EXPECT_EQ(core::CurrentChartState.EquatorialGrid, 1);
  EXPECT_EQ(host_.Log.count(QStringLiteral("focus")), 4);
}

TEST_F(MapSwitchesTest, InsetPanelsAreRefusedInTheAllSkyView) {
  core::HorizonViewActive = -1;
  const struct {
    const char* option;
    const char* message;
  } cases[] = {
      {"Option2(0)", "Deep Sky Objects in the field is only valid for normal maps"},
      {"Option2(1)", "Navigator is only valid for normal maps"},
  };
  for (const auto& c : cases) {
    C().StoreValue(QStringLiteral("Option2(0)"), 0);
    C().StoreValue(QStringLiteral("Option2(1)"), 0);
    C().StoreValue(QString::fromLatin1(c.option), 1);
    prompts_.ExpectMessage(QString::fromLatin1(c.message), QStringLiteral("Not available"), platform::Buttons::Ok);
    InsetPanelRelease();
    EXPECT_FALSE(host_.List);
    EXPECT_FALSE(host_.Inset);
  }
  EXPECT_TRUE(host_.Log.isEmpty());
  EXPECT_TRUE(log_.isEmpty());
}

TEST_F(MapSwitchesTest, MarkersAndBackgroundPicture) {
  std::vector<QString> pictures;
  bool readable = true;
  core::Hooks().Map.SetMapBackgroundPicture = [&](const QString& path) {
    pictures.push_back(path);
    return readable;
  };
  mapwin::Tools().Overlays.Shape3[1].Visible = true;
  mapwin::Tools().Overlays.Line4[0].Visible = true;

  // Without a background picture "Markers" changes only the mode; the
  // marker options stay as they were.
  C().StoreValue(QStringLiteral("Check2(5)"), 1);
  PictureOptionClick(kMarkersBox);
  EXPECT_EQ(core::CurrentChartState.BackgroundImageMode, -1);
  EXPECT_FALSE(mapwin::Tools().Overlays.Shape3[1].Visible);
  EXPECT_FALSE(mapwin::Tools().Overlays.Line4[0].Visible);
  C().StoreValue(QStringLiteral("Check2(5)"), 0);
  PictureOptionClick(kMarkersBox);
  EXPECT_EQ(core::CurrentChartState.BackgroundImageMode, 0);
  EXPECT_TRUE(MarkerOptionsEnabled);

  // With a picture the options follow the box.
  core::BackgroundImageFile = root_ + QStringLiteral("OVERLAY.BMP");
  PictureOptionClick(kMarkersBox);
  EXPECT_FALSE(MarkerOptionsEnabled);

  // "Backimage": shown when the file reads, none otherwise; unticking removes it.
  C().StoreValue(QStringLiteral("Check2(6)"), 1);
  PictureOptionClick(kBackimageBox);
  EXPECT_EQ(core::CurrentChartState.BackgroundImageMode, -1);
  readable = false;
  PictureOptionClick(kBackimageBox);
  EXPECT_EQ(core::CurrentChartState.BackgroundImageMode, 0);
  C().StoreValue(QStringLiteral("Check2(6)"), 0);
  PictureOptionClick(kBackimageBox);
  EXPECT_EQ(core::CurrentChartState.BackgroundImageMode, 0);
  EXPECT_EQ(pictures, (std::vector<QString>{core::BackgroundImageFile, core::BackgroundImageFile, QString()}));

  // Each of them redraws the view: the all-sky view while it shows.
  EXPECT_EQ(log_.count(QStringLiteral("redraw 0")), 6);
  core::HorizonViewActive = -1;
  PictureOptionClick(kBackgroundStarsBox);
  EXPECT_EQ(log_.last(), QStringLiteral("sky view"));
}

TEST_F(MapSwitchesTest, ViewerPictureOptions) {
  int clipboardCloses = 0;
  core::Hooks().Help.CloseClipboardViewer = [&clipboardCloses] { ++clipboardCloses; };
  for (int box : {kInverseImageBox, kMoreContrastBox, kFlipImageHBox, kFlipImageVBox}) PictureOptionClick(box);
  EXPECT_EQ(log_.count(QStringLiteral("viewer 0")), 4);

  // "Double size" sets 200 % when ticked; unticking leaves it there.
  C().StoreValue(QStringLiteral("HScroll1"), 100);
  C().StoreValue(QStringLiteral("Check2(1)"), 1);
  PictureOptionClick(kDoubleSizeBox);
  EXPECT_EQ(C().Value(QStringLiteral("HScroll1")), 200);
  EXPECT_EQ(C().Text(QStringLiteral("Text2(9)")), QStringLiteral("200 %"));
  C().StoreValue(QStringLiteral("Check2(1)"), 0);
  PictureOptionClick(kDoubleSizeBox);
  EXPECT_EQ(C().Value(QStringLiteral("HScroll1")), 200);

  // "Copy: Show clipboard" never opens the viewer; unticking closes it.
  C().StoreValue(QStringLiteral("Check2(8)"), 1);
  PictureOptionClick(kShowClipboardBox);
  EXPECT_EQ(clipboardCloses, 0);
  C().StoreValue(QStringLiteral("Check2(8)"), 0);
  PictureOptionClick(kShowClipboardBox);
  EXPECT_EQ(clipboardCloses, 1);
}

TEST_F(MapSwitchesTest, LabelPointerAndRightClickSwitches) {
  std::vector<bool> captions;
  std::vector<bool> cards;
  int finderCharts = 0;
  core::Hooks().Map.ShowMapCaptionLabel = [&captions](bool visible) { captions.push_back(visible); };
  core::Hooks().Map.SetTransparentCards = [&cards](bool transparent) { cards.push_back(transparent); };
  core::Hooks().Viewer.RenderFinderChart = [&finderCharts] { ++finderCharts; };

  DsoLabelClick(3);
  PlotCirclesClick();
  EXPECT_EQ(log_, (QStringList{QStringLiteral("redraw 0"), QStringLiteral("redraw 0")}));

  C().StoreValue(QStringLiteral("Check9(8)"), 1);
  PointerOptionClick(kNoCaptionBox);
  C().StoreValue(QStringLiteral("Check9(9)"), 1);
  PointerOptionClick(kTransparentCardsBox);
  C().StoreValue(QStringLiteral("Check9(9)"), 0);
  PointerOptionClick(kTransparentCardsBox);
  PointerOptionClick(2);  // read only when the pointer moves
  EXPECT_EQ(captions, std::vector<bool>{true});
  EXPECT_EQ(cards, (std::vector<bool>{true, false}));

  FinderOptionClick(0);
  EXPECT_EQ(finderCharts, 1);

  RightClickModeClick(1);
  EXPECT_EQ(C().Text(QStringLiteral("Command6(7)")), kStarPointerPicture);
  RightClickModeClick(0);
  EXPECT_EQ(C().Text(QStringLiteral("Command6(7)")), kDeepSkyPointerPicture);
  EXPECT_EQ(commands_, (std::vector<int16_t>{-1, -1}));
}

}  // namespace
}  // namespace toolboxtest
