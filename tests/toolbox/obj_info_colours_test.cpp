// The colour tab: schemes, swatches and the information card colour.
#include "toolbox_fixture.h"

#include "core/colour_schemes.h"
#include "platform/widget_colours.h"

#include <QImage>
#include <QLabel>
#include <QTest>

namespace toolboxtest {
namespace {

using core::RgbColour;
using toolbox::ObjInfo;

constexpr int32_t kDefault = 0x7FFFFFFF;  // "–": the built-in colour of the entry

struct SchemeRow {
  int first, last;
  int32_t standard, night, chart, allRed;
};

int32_t R(int red) { return RgbColour(red, 0, 0); }

// The scheme table as the colour tab's documentation gives it.
std::vector<SchemeRow> SchemeTable() {
  const int32_t bf = core::kButtonFace, bt = core::kButtonText, wt = core::kWindowText,
                wb = core::kWindowBackground, mt = core::kMenuText, w = core::kWhite, k = core::kBlack;
  return {
      {0, 0, bf, bf, bf, bf},
      {1, 1, kDefault, R(50), RgbColour(0, 22, 45), R(50)},
      {2, 2, bf, R(75), bf, R(75)},
      {3, 3, kDefault, kDefault, kDefault, kDefault},
      {4, 4, bt, R(255), bt, R(255)},
      {5, 5, bf, R(50), bf, R(50)},
      {6, 6, wt, k, wt, R(50)},
      {7, 7, wb, R(255), wb, R(200)},
      {8, 8, bf, R(75), bf, R(75)},
      {9, 9, bf, R(125), bf, R(125)},
      {10, 10, mt, R(155), mt, R(155)},
      {11, 11, kDefault, R(60), w, R(60)},
      {12, 12, kDefault, R(100), k, R(100)},
      {13, 13, kDefault, R(200), w, R(200)},
      {14, 14, kDefault, R(255), w, R(145)},
      {15, 15, kDefault, R(50), w, k},
      {16, 16, kDefault, R(100), w, R(100)},
      {17, 17, kDefault, R(250), k, R(250)},
      {18, 18, kDefault, R(80), k, R(100)},
      {19, 19, kDefault, R(120), k, R(60)},
      {20, 20, kDefault, R(90), k, R(100)},
      {21, 21, RgbColour(0, 24, 48), k, w, k},
      {22, 22, kDefault, R(60), k, R(75)},
      {23, 23, kDefault, R(150), k, R(125)},
      {24, 24, kDefault, R(120), k, R(125)},
      {25, 25, kDefault, R(255), k, R(100)},
      {26, 26, kDefault, RgbColour(255, 128, 0), k, R(255)},
      {27, 36, kDefault, kDefault, k, R(255)},
      {37, 39, kDefault, R(70), k, R(70)},
      {40, 40, kDefault, R(180), k, R(180)},
      {41, 41, kDefault, R(255), k, R(255)},
      {42, 43, kDefault, kDefault, kDefault, kDefault},
      {44, 45, kDefault, R(60), k, R(65)},
  };
}

class ToolboxColourTest : public ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    core::Hooks().Map.ApplyChartSettings = [this] { ++redraws_; };
    core::Hooks().Viewer.HideViewer = [this] { ++viewerHidden_; };
  }
  int redraws_ = 0;
  int viewerHidden_ = 0;
};

TEST_F(ToolboxColourTest, EachSchemeGivesItsExactTable) {
  ObjInfo& box = Create();
  const std::vector<SchemeRow> table = SchemeTable();
  const std::array<int, 4> schemes = {0, 1, 2, 4};
  for (std::size_t column = 0; column < schemes.size(); ++column) {
    // Custom colours first: a scheme discards them.
    core::ScreenColours.fill(RgbColour(1, 2, 3));
    toolbox::Controls(box).Cols[schemes[column]]->click();
    int covered = 0;
    for (const SchemeRow& row : table) {
      const std::array<int32_t, 4> values = {row.standard, row.night, row.chart, row.allRed};
      for (int e = row.first; e <= row.last; ++e) {
        const int32_t expected = values[column] == kDefault ? core::BuiltInColours()[e] : values[column];
        EXPECT_EQ(core::ScreenColours[e], expected) << "scheme " << schemes[column] << " entry " << e;
        ++covered;
      }
    }
    EXPECT_EQ(covered, core::kColourCount);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(toolbox::Controls(box).Cols[j]->isChecked(), j == schemes[column]);
  }
  EXPECT_EQ(redraws_, 4);
  EXPECT_EQ(viewerHidden_, 4);
}

TEST_F(ToolboxColourTest, StandardIsTheDefaultsButTheHelpLabelAndTicksSpec) {
  ObjInfo& box = Create();
  toolbox::Controls(box).Check1[toolbox::kSpecBox]->setChecked(false);
  core::ScreenColours.fill(RgbColour(9, 9, 9));
  box.ChooseColourScheme(0);
  for (int e = 0; e < core::kColourCount; ++e) {
    if (e == 4 || e == 5) continue;
    EXPECT_EQ(core::ScreenColours[e], core::BuiltInColours()[e]) << e;
  }
  EXPECT_EQ(core::ScreenColours[4], core::kButtonText);
  EXPECT_EQ(core::ScreenColours[5], core::kButtonFace);
  EXPECT_TRUE(toolbox::Controls(box).Check1[toolbox::kSpecBox]->isChecked());
  EXPECT_EQ(core::ToolboxControls().Value(QStringLiteral("Label4")), RgbColour(200, 0, 0));
  EXPECT_EQ(toolbox::Controls(box).Label4->palette().color(QPalette::Window), QColor(200, 0, 0));
  box.ChooseColourScheme(2);
  EXPECT_FALSE(toolbox::Controls(box).Check1[toolbox::kSpecBox]->isChecked());
  EXPECT_EQ(toolbox::Controls(box).Label4->palette().color(QPalette::Window), QColor(180, 180, 180));
}

TEST_F(ToolboxColourTest, CustomKeepsColoursButRepaintsAndRedraws) {
  ObjInfo& box = Create();
  core::ScreenColours[15] = RgbColour(10, 20, 30);
  const core::ColourTable before = core::ScreenColours;
  toolbox::Controls(box).Cols[3]->click();
  EXPECT_EQ(core::ScreenColours, before);
  EXPECT_EQ(redraws_, 1);
  EXPECT_EQ(viewerHidden_, 1);
  // upcolors painted the swatch of entry 15 (swatch 0).
  EXPECT_EQ(box.SwatchColour(0), RgbColour(10, 20, 30));
  EXPECT_EQ(toolbox::Controls(box).Label3[0]->palette().color(QPalette::Window), QColor(10, 20, 30));
}

TEST_F(ToolboxColourTest, PickingASwatchSelectsCustomAndStoresTheColour) {
  ObjInfo& box = Create();
  box.ChooseColourScheme(1);
  redraws_ = 0;
  // Swatch 5 edits entry 20 ("Cross + zenith tip").
  prompts_.ExpectColour(RgbColour(12, 34, 56));
  QTest::mouseClick(toolbox::Controls(box).Label3[5], Qt::LeftButton);
  EXPECT_TRUE(toolbox::Controls(box).Cols[3]->isChecked());
  EXPECT_FALSE(toolbox::Controls(box).Cols[1]->isChecked());
  EXPECT_EQ(core::ScreenColours[20], RgbColour(12, 34, 56));
  // The scheme choice for "Custom" ran first, then the colour's own redraw.
  EXPECT_EQ(redraws_, 2);
  // A cancelled dialog keeps the colour and still redraws.
  prompts_.ExpectColour(std::nullopt);
  toolbox::Controls(box).Command3[5]->click();
  EXPECT_EQ(core::ScreenColours[20], RgbColour(12, 34, 56));
  EXPECT_EQ(redraws_, 3);
  // Swatches 30 and 31 have no button and edit entries 44 and 45.
  prompts_.ExpectColour(RgbColour(7, 7, 7));
  box.PickSwatchColour(31);
  EXPECT_EQ(core::ScreenColours[45], RgbColour(7, 7, 7));
}

TEST_F(ToolboxColourTest, SyncPaletteSwatchBothWaysAndOutOfRange) {
  ObjInfo& box = Create();
  core::ScreenColours[44] = RgbColour(1, 1, 1);
  box.SyncPaletteSwatch(30, 0);
  EXPECT_EQ(box.SwatchColour(30), RgbColour(1, 1, 1));
  const core::ColourTable before = core::ScreenColours;
  box.SyncPaletteSwatch(32, 1);
  box.SyncPaletteSwatch(-1, 0);
  EXPECT_EQ(core::ScreenColours, before);
}

// How many pixels of an image have a colour.
int PixelsOf(const QImage& image, const QColor& colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour ? 1 : 0;
  }
  return n;
}

// The key to the chart symbols is drawn by the renderer in the screen
// colours, and drawn again in the colours of a new scheme.
TEST_F(ToolboxColourTest, TheSymbolKeyIsDrawnInTheSchemeColours) {
  ObjInfo& box = Create();
  const QImage standard = box.SymbolKey().toImage();
  ASSERT_FALSE(standard.isNull());
  EXPECT_EQ(standard.pixelColor(1, 1), platform::WidgetColour(core::ScreenColours[15]));
  // The galaxy, open cluster, globular cluster and planetary nebula symbols
  // and the constellation figure line, each in its entry's colour.
  for (int entry : {24, 26, 28, 29, 30}) {
    EXPECT_GT(PixelsOf(standard, platform::WidgetColour(core::ScreenColours[entry])), 10) << entry;
  }
  toolbox::Controls(box).Cols[1]->click();  // "Night"
  const QImage night = box.SymbolKey().toImage();
  EXPECT_EQ(night.pixelColor(1, 1), QColor(50, 0, 0));
  EXPECT_GT(PixelsOf(night, QColor(255, 128, 0)), 10);  // galaxies in the night's orange
}

// The Main tab's page captioned "Key".
QWidget* KeyPage(ObjInfo& box) {
  QTabWidget* pages = toolbox::Controls(box).SSTab7;
  for (int i = 0; i < pages->count(); ++i) {
    if (pages->tabText(i) == QLatin1String("Key")) return pages->widget(i);
  }
  return nullptr;
}

// Turns the toolbox to a page of one of its tab strips, as a click on the
// tabs does.
void TurnTo(ObjInfo& box, int tab, QTabWidget* pages, QWidget* page) {
  toolbox::Controls(box).SSTab1->setCurrentIndex(tab);
  pages->setCurrentWidget(page);
  QCoreApplication::processEvents();
}

void TurnToKeyPage(ObjInfo& box) { TurnTo(box, toolbox::kMainTab, toolbox::Controls(box).SSTab7, KeyPage(box)); }

// The key is drawn in the colours in force: its background in the map
// background (entry 15), its galaxies in theirs (entry 26).
void ExpectKeyInTheColoursInForce(const QImage& key) {
  ASSERT_FALSE(key.isNull());
  EXPECT_EQ(key.pixelColor(1, 1), platform::WidgetColour(core::ScreenColours[15]));
  EXPECT_GT(PixelsOf(key, platform::WidgetColour(core::ScreenColours[26])), 10);
}

// Main -> Key holds the key to the chart symbols, whole in the page's width
// in the folded and in the vertical layout; Adds -> Image no longer does.
TEST_F(ToolboxColourTest, TheKeyPageShowsTheSymbolKeyWhole) {
  ObjInfo& box = Create();
  box.show();
  toolbox::WindowControls& controls = toolbox::Controls(box);
  QWidget* page = KeyPage(box);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->isAncestorOf(controls.Image4));
  EXPECT_FALSE(controls.SSTab5->widget(0)->isAncestorOf(controls.Image4));
  ASSERT_FALSE(controls.Image4->isVisible());
  for (bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "folded");
    controls.Check1[toolbox::kVerticalToolboxBox]->setChecked(vertical);
    TurnToKeyPage(box);
    ASSERT_TRUE(controls.Image4->isVisible());
    const QPixmap key = controls.Image4->pixmap();
    ExpectKeyInTheColoursInForce(key.toImage());
    // The picture lies whole inside its label, the label inside the page.
    EXPECT_LE(key.width(), controls.Image4->contentsRect().width());
    EXPECT_LE(key.height(), controls.Image4->contentsRect().height());
    const QRect place(controls.Image4->mapTo(page, QPoint(0, 0)), controls.Image4->size());
    EXPECT_GE(place.left(), 0);
    EXPECT_LE(place.right(), page->rect().right());
  }
}

// A scheme chosen on Setup -> Colours: Main -> Key, once shown, holds the
// key in the new scheme's colours, for each scheme in turn.
TEST_F(ToolboxColourTest, TheKeyPageShowsTheKeyInEachSchemeChosen) {
  ObjInfo& box = Create();
  box.show();
  toolbox::WindowControls& controls = toolbox::Controls(box);
  const QTabWidget* setup = controls.SSTab4;
  QWidget* colours = controls.Cols[0]->parentWidget();
  while (colours != nullptr && setup->indexOf(colours) < 0) colours = colours->parentWidget();
  ASSERT_NE(colours, nullptr);
  TurnToKeyPage(box);
  const QImage before = controls.Image4->pixmap().toImage();
  for (core::ColourScheme scheme : {core::ColourScheme::Night, core::ColourScheme::Chart,
                                    core::ColourScheme::AllRed, core::ColourScheme::Standard}) {
    SCOPED_TRACE(static_cast<int>(scheme));
    TurnTo(box, toolbox::kSetupTab, controls.SSTab4, colours);
    ASSERT_FALSE(controls.Image4->isVisible());
    controls.Cols[static_cast<int>(scheme)]->click();
    TurnToKeyPage(box);
    ExpectKeyInTheColoursInForce(controls.Image4->pixmap().toImage());
  }
  // Back to the standard colours, the key as it was first drawn.
  EXPECT_EQ(controls.Image4->pixmap().toImage(), before);
}

// A start on colours saved from "Night": the key shows in those colours.
TEST_F(ToolboxColourTest, AStartOnSavedColoursShowsTheKeyInThem) {
  core::ScreenColours = core::SchemeColours(core::ColourScheme::Night, core::BuiltInColours(), core::BuiltInColours());
  ObjInfo& box = Create();
  box.show();
  TurnToKeyPage(box);
  const QImage key = toolbox::Controls(box).Image4->pixmap().toImage();
  ExpectKeyInTheColoursInForce(key);
  EXPECT_EQ(key.pixelColor(1, 1), QColor(50, 0, 0));
}

}  // namespace
}  // namespace toolboxtest
