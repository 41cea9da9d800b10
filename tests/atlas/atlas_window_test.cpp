// The atlas generator window on the real program: opened by the toolbox's
// "Generate Sky Atlas", its controls at load, the colour sets, the swatch and
// font dialogs, the setup files it saves and loads (the default one at load
// and unload), the zoom box and the plan list, and what it gives atlas pages.
#include "app/program_fixture.h"

#include "atlas/atlas_page.h"
#include "atlas/atlas_window.h"
#include "core/chart_state.h"
#include "astro/body_records.h"
#include "astro/chart_projection.h"
#include "core/colour_tables.h"
#include "core/print_dialog_boxes.h"
#include "platform/recording_surface.h"
#include "printing/print_target.h"
#include "support/poppler.h"
#include "viewer/chart_copies.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

using apptest::ProgramTest;
using atlas::Atlas;
using atlas::ColourSet;

// One string is compared with the window title, expected as the title of every message box, and
// passed to OpenPrintTarget as the name.
const QString kTitle = QStringLiteral("Sky Atlas Generator");

// The program is started afresh for each test, which then works on the one window that
// Atlas::Existing() returns. Files go under the inherited root_, and dialogs are answered through
// the inherited prompts_, where an answer is queued before the action that asks for it.
class AtlasWindowTest : public ProgramTest {
 protected:
  // The base class has to be set up first, since StartProgram() relies on the fixture being ready.
  void SetUp() override {
    ProgramTest::SetUp();
    StartProgram();
  }

  // Opens the window through the toolbox's button.
  Atlas& OpenFromToolbox() {
    // The click runs its handlers before it returns, so Existing() can be asked straight away,
    // with no event loop in between. The checks use EXPECT because GoogleTest's ASSERT macros
    // return without a value and do not compile in a function that returns a reference.
    QPushButton* button = toolbox::Controls(Box()).Command17;
    EXPECT_EQ(button->text(), QStringLiteral("Generate Sky Atlas"));
    button->click();
    Atlas* window = Atlas::Existing();
    EXPECT_NE(window, nullptr);
    return *window;
  }

  // The name is appended with no separator, so root_ has to end in one.
  QString RootFile(const char* name) const { return root_ + QString::fromLatin1(name); }

  // A file that cannot be opened reads as empty, so a missing setup shows up as a line count of 0.
  // The file is opened without text mode, which keeps the "\r\n" pairs that the tests count.
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Leaves the zoom box as a user does: types, then moves on.
  static void TypeZoom(Atlas& window, const QString& text) {
    QLineEdit* box = window.Text1[atlas::kZoomBox];
    box->setText(text);
    // setText() does not emit editingFinished, so the signal is sent by hand. Setting the text
    // alone therefore leaves the plan as it was, which several tests depend on.
    Q_EMIT box->editingFinished();
  }
};

TEST_F(AtlasWindowTest, OpensFromTheToolboxWithItsValuesAtLoad) {
  // The toolbox is shown first so that finding it hidden afterwards proves that opening the window
  // hid it.
  Box().show();
  Atlas& window = OpenFromToolbox();
  EXPECT_EQ(window.windowTitle(), kTitle);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(Box().isVisible());

  // Each pair is a box's index and its text at load. Later tests count on some of these, such as
  // 25 in the zoom box, 13.0 in box 6 and 16.5 in box 20.
  const std::pair<int, const char*> texts[] = {
      {0, "11.0"}, {1, "5.5"},   {2, "60"},   {3, "M 84"}, {4, "25"},  {5, "1.0"},  {6, "13.0"},
      {7, "14.5"}, {8, "12.5"},  {9, "15.5"}, {10, "10.5"}, {11, "11.0"}, {12, "0.5"}, {13, "1"},
      {14, ""},    {15, "1"},    {16, "12"},  {17, "150"}, {18, "10"}, {19, ""},    {20, "16.5"},
  };
  for (const auto& [index, text] : texts) {
    EXPECT_EQ(window.Text1[static_cast<std::size_t>(index)]->text(), QString::fromLatin1(text)) << index;
  }
  const std::pair<int, const char*> captions[] = {
      {0, "Stars up to magnitude"}, {4, "Vertical zoom (deg)"}, {17, "Index vertical zoom"}, {20, "Galaxy Clusters"}};
  for (const auto& [index, caption] : captions) {
    EXPECT_EQ(window.TextCaptions[static_cast<std::size_t>(index)]->text(), QString::fromLatin1(caption)) << index;
  }
  const std::pair<int, const char*> checks[] = {
      {0, "Use only the GENERAL database"}, {1, "GALCL"}, {2, "Bold frame"}, {3, "NONEX / UVSOB"},
      {4, "Quasars"}, {5, "Radiosources"}, {6, "Asterisms"}, {7, "Number/borders in black"},
      {8, "Dump also the data in TXT files"}, {9, "ASSOC"}, {10, "Overlay constellation names"},
      {11, "Overlay next zoom from..."},
  };
  for (const auto& [index, caption] : checks) {
    QCheckBox* check = window.Check1[static_cast<std::size_t>(index)];
    EXPECT_EQ(check->text(), QString::fromLatin1(caption));
    // Only checks 0 and 10 start ticked; every other index must be clear.
    EXPECT_EQ(check->isChecked(), index == 0 || index == 10) << index;
    EXPECT_TRUE(check->isVisibleTo(&window)) << index;
  }
  EXPECT_TRUE(window.Option1[2]->isChecked());
  EXPECT_FALSE(window.Check2[atlas::kReverseCheck]->isChecked());
  // The block size box is usable only in the Blocks printing mode, and at load option 2 is the
  // chosen one.
  EXPECT_FALSE(window.Text1[atlas::kBlockSizeBox]->isEnabled());
  EXPECT_EQ(window.Combo1->currentText(), QStringLiteral("Custom"));
  // Without "default.atl" the swatches start from the design colours.
  for (int i = 0; i < atlas::kSwatchCount; ++i) {
    EXPECT_EQ(window.SwatchColour(i), atlas::DesignSwatchColours()[static_cast<std::size_t>(i)]) << i;
  }
  // The loop above only compares the window with the design table. This fixed number also catches
  // a change to the table itself, and the saved setup is expected to begin with the same value.
  EXPECT_EQ(window.SwatchColour(0), 32768);
  EXPECT_EQ(window.Label2[16]->text(), QStringLiteral("Neighbouring charts"));
  // The chart font is the work picture's, set to Arial Narrow 4.
  EXPECT_EQ(window.Label1[5]->text(), QStringLiteral("Arial Narrow :  4n"));
  EXPECT_EQ(viewer::CopyFont().Font.Size, 4.0);
  // The plan of zoom 25, its first chart selected.
  ASSERT_EQ(window.List1->count(), 85);
  EXPECT_EQ(window.List1->item(0)->text(), QStringLiteral("CHARTS:84"));
  // Row 0 is the "CHARTS:" heading, so the first chart is row 1.
  EXPECT_EQ(window.List1->currentRow(), 1);
  EXPECT_EQ(window.Plan().AtlasChartCount, 84);
}

// Closing must write the setup, bring back the toolbox and map, and end the print session. A
// second opening then proves that the file can be read back.
TEST_F(AtlasWindowTest, UnloadSavesTheDefaultSetupAndShowsTheToolboxAndMap) {
  Atlas& window = OpenFromToolbox();
  window.Text1[0]->setText(QStringLiteral("9.5"));
  window.SetSwatchColour(3, 0x123456);
  // A value other than 0 is set so that the check for 0 after closing shows a real reset.
  core::CurrentChartState.PrintSession = -1;
  window.close();
  // Outside an event loop a deferred delete stays queued, so it is delivered here. The reference
  // "window" must not be used after this line.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Atlas::Existing(), nullptr);
  EXPECT_TRUE(Box().isVisible());
  EXPECT_TRUE(Map().isVisible());
  EXPECT_EQ(core::CurrentChartState.PrintSession, 0);
  const QByteArray setup = Read(RootFile("default.atl"));
  // The exact count pins the length of the setup file, so storing one value more or less fails
  // here.
  EXPECT_EQ(setup.count("\r\n"), 49);
  // The first line holds swatch 0, still at its load value because only swatch 3 was changed. The
  // number has a space on each side.
  EXPECT_TRUE(setup.startsWith(" 32768 \r\n"));
  // The limits file is written beside the setup with one line per chart, 84 for zoom 25.
  EXPECT_EQ(Read(RootFile("default.lim")).count("\r\n"), 84);

  // The next opening reads it back.
  Atlas& again = OpenFromToolbox();
  EXPECT_EQ(again.Text1[0]->text(), QStringLiteral("9.5"));
  EXPECT_EQ(again.SwatchColour(3), 0x123456);
  // "Custom" now holds the colours read.
  again.ChooseColourSet(ColourSet::BlackAndWhite);
  again.ChooseColourSet(ColourSet::Custom);
  EXPECT_EQ(again.SwatchColour(3), 0x123456);
}

// The setup is filled with distinctive values, saved, overwritten and loaded, then compared as a
// whole with the snapshot taken before saving.
TEST_F(AtlasWindowTest, SaveThenLoadRestoresTheSetup) {
  Atlas& window = OpenFromToolbox();
  const QString path = root_ + QStringLiteral("big.atl");
  // Every swatch gets its own colour, for example 0x020207 for swatch 2. Adding 5 keeps even
  // swatch 0 different from the 0 written later to wipe them.
  for (int i = 0; i < atlas::kSwatchCount; ++i) window.SetSwatchColour(i, 0x010101 * i + 5);
  for (int i = 0; i < atlas::kStoredTextCount; ++i) {
    // Box 7, for instance, gets "7.25", so values that land in the wrong box after loading are
    // noticed.
    window.Text1[static_cast<std::size_t>(i)]->setText(QStringLiteral("%1.25").arg(i));
  }
  // Leading spaces and a comma must survive the round trip, so a reader that trims the line or
  // splits it at commas would fail.
  window.Text1[3]->setText(QStringLiteral("  NGC 4374, M 84"));
  // The loop left "4.25" in the zoom box. It goes back to 25 so that both the limits file and the
  // plan after loading have 84 charts.
  window.Text1[4]->setText(QStringLiteral("25"));
  for (int i = 0; i < atlas::kStoredCheckCount; ++i) window.Check1[static_cast<std::size_t>(i)]->setChecked(i % 3 == 0);
  const atlas::AtlasSetup saved = window.CurrentSetup();
  prompts_.ExpectSaveFile(QStringLiteral("Save the current atlas configuration"), path);
  window.Command2[1]->click();
  EXPECT_EQ(Read(root_ + QStringLiteral("big.lim")).count("\r\n"), 84);

  // Everything changed, then loaded back; the galaxy clusters box is not stored.
  for (int i = 0; i < atlas::kSwatchCount; ++i) window.SetSwatchColour(i, 0);
  // This loop covers all the boxes, including the one that is not stored. After loading, that box
  // must still read "x" while the others have their saved texts.
  for (QLineEdit* box : window.Text1) box->setText(QStringLiteral("x"));
  for (QCheckBox* check : window.Check1) check->setChecked(false);
  prompts_.ExpectOpenFile(QStringLiteral("Select the atlas file to be opened"), path);
  window.Command2[0]->click();
  EXPECT_EQ(window.CurrentSetup(), saved);
  EXPECT_EQ(window.Text1[atlas::kGalaxyClusterBox]->text(), QStringLiteral("x"));
  EXPECT_EQ(window.Plan().AtlasChartCount, 84);

  // Cancelled dialogs change nothing.
  prompts_.ExpectOpenFile(QStringLiteral("Select the atlas file to be opened"), std::nullopt);
  prompts_.ExpectSaveFile(QStringLiteral("Save the current atlas configuration"), std::nullopt);
  prompts_.ExpectOpenFile(QStringLiteral("Load a limits file (overlay zoomed charts)"), std::nullopt);
  window.Command2[0]->click();
  window.Command2[1]->click();
  window.Command2[2]->click();
  EXPECT_EQ(window.CurrentSetup(), saved);
  // The test never creates this file, so choosing it has only to put the path in the box.
  prompts_.ExpectOpenFile(QStringLiteral("Load a limits file (overlay zoomed charts)"), path + QStringLiteral("x.lim"));
  window.Command2[2]->click();
  EXPECT_EQ(window.Text1[atlas::kLimitsFileBox]->text(), path + QStringLiteral("x.lim"));
}

// Covers how the limits file's name is made from the setup's name, and what is reported when
// neither file can be written.
TEST_F(AtlasWindowTest, SetupNamesAndFailedWrites) {
  Atlas& window = OpenFromToolbox();
  // The folder name has a dot of its own, which must not be taken for the start of the file's
  // extension; a.lim has to land inside x.y.
  QDir().mkpath(root_ + QStringLiteral("x.y"));
  EXPECT_TRUE(window.SaveAtlasSetup(root_ + QStringLiteral("x.y/a.atl")));
  EXPECT_TRUE(QFile::exists(root_ + QStringLiteral("x.y/a.lim")));
  EXPECT_TRUE(window.SaveAtlasSetup(root_ + QStringLiteral("x.y/nodot")));
  // The three files are a.atl, a.lim and a single one for "nodot", which has no extension to
  // replace.
  EXPECT_EQ(QDir(root_ + QStringLiteral("x.y")).entryList(QDir::Files).size(), 3);
  const QString missing = root_ + QStringLiteral("no/such/folder.atl");
  // Both messages are expected, so the limits file is still tried after the setup file has failed.
  // The call then returns false.
  prompts_.ExpectMessage(QStringLiteral("Could not write ") + missing, kTitle, platform::Buttons::Ok);
  prompts_.ExpectMessage(QStringLiteral("Could not write ") + root_ + QStringLiteral("no/such/folder.lim"), kTitle,
                         platform::Buttons::Ok);
  EXPECT_FALSE(window.SaveAtlasSetup(missing));
}

TEST_F(AtlasWindowTest, ColourSetsAndSwatches) {
  Atlas& window = OpenFromToolbox();
  window.SetSwatchColour(2, 0x0000AA);
  // Swatch 16 lies outside the range that black and white changes, so it gets a colour of its own
  // to show that it is left alone.
  window.SetSwatchColour(16, 0x00BB00);
  const auto before = window.CurrentSetup().Colours;
  window.ChooseColourSet(ColourSet::BlackAndWhite);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(window.SwatchColour(i), core::kBlack) << i;
  EXPECT_EQ(window.SwatchColour(16), 0x00BB00);
  window.ChooseColourSet(ColourSet::Custom);
  EXPECT_EQ(window.CurrentSetup().Colours, before);
  // Unlike Custom, this set drops the user's colours and puts all swatches back to the design
  // table, swatch 16 included.
  window.ChooseColourSet(ColourSet::ResetColours);
  EXPECT_EQ(window.CurrentSetup().Colours, atlas::DesignSwatchColours());

  // A swatch click: OK takes the colour, cancelling keeps it.
  prompts_.ExpectColour(0x335577);
  window.SwatchClicked(5);
  EXPECT_EQ(window.SwatchColour(5), 0x335577);
  prompts_.ExpectColour(std::nullopt);
  window.SwatchClicked(5);
  EXPECT_EQ(window.SwatchColour(5), 0x335577);
}

TEST_F(AtlasWindowTest, FontAndPrintingMode) {
  Atlas& window = OpenFromToolbox();
  // A name, a size and both style flags are given, and the label must show them as "9bi".
  platform::FontChoice chosen{platform::SurfaceFont{QStringLiteral("Liberation Serif"), 9, true, true}, false, false};
  prompts_.ExpectFont(chosen);
  window.SelectFontButton->click();
  EXPECT_EQ(window.Label1[5]->text(), QStringLiteral("Liberation Serif :  9bi"));
  // The choice goes beyond the label: the font shared with the chart copies changes as well.
  EXPECT_EQ(viewer::CopyFont().Font, chosen.Font);
  prompts_.ExpectFont(std::nullopt);
  window.SelectFontButton->click();
  EXPECT_EQ(window.Label1[5]->text(), QStringLiteral("Liberation Serif :  9bi"));

  // click() is used because setChecked() would not emit the clicked signal. Option 1 is the Blocks
  // mode, which enables the block size box and its caption; option 0 disables the box again.
  window.Option1[1]->click();
  EXPECT_TRUE(window.Text1[atlas::kBlockSizeBox]->isEnabled());
  EXPECT_TRUE(window.TextCaptions[atlas::kBlockSizeBox]->isEnabled());
  EXPECT_EQ(window.Mode(), atlas::PrintingMode::Blocks);
  window.Option1[0]->click();
  EXPECT_FALSE(window.Text1[atlas::kBlockSizeBox]->isEnabled());
}

TEST_F(AtlasWindowTest, ZoomBoxPlans) {
  Atlas& window = OpenFromToolbox();
  // Text that is not a number falls back to a zoom of 23, which is written into the box and
  // planned as 90 charts.
  TypeZoom(window, QStringLiteral("abc"));
  EXPECT_EQ(window.Text1[atlas::kZoomBox]->text(), QStringLiteral("23"));
  EXPECT_EQ(window.List1->item(0)->text(), QStringLiteral("CHARTS:90"));
  // A negative zoom gives an empty plan, with only the heading row left in the list.
  TypeZoom(window, QStringLiteral("-3"));
  EXPECT_EQ(window.List1->count(), 1);
  EXPECT_EQ(window.List1->item(0)->text(), QStringLiteral("CHARTS:0"));
  TypeZoom(window, QStringLiteral("150"));
  // Four charts and the heading make five rows.
  EXPECT_EQ(window.List1->count(), 5);
  // Too many charts: refused, the box and the plan stay those of 150.
  prompts_.ExpectMessage(QStringLiteral("A vertical zoom of 1.5 degrees needs more than 5000 charts. Choose a larger zoom."),
                         kTitle, platform::Buttons::Ok);
  TypeZoom(window, QStringLiteral("1.5"));
  EXPECT_EQ(window.Text1[atlas::kZoomBox]->text(), QStringLiteral("150"));
  EXPECT_EQ(window.List1->count(), 5);
  EXPECT_EQ(window.Plan().AtlasChartCount, 4);
  // The other boxes do not plan.
  window.Text1[atlas::kZoomBox]->setText(QStringLiteral("25"));
  Q_EMIT window.Text1[0]->editingFinished();
  EXPECT_EQ(window.Plan().AtlasChartCount, 4);
}

// The owner options and frame settings have to reflect the controls at the time of the call, so
// some are changed here and others stay at their load values.
TEST_F(AtlasWindowTest, AtlasPagesReadTheOwnerBoxes) {
  Atlas& window = OpenFromToolbox();
  window.Text1[7]->setText(QStringLiteral("9.5"));
  window.Text1[15]->setText(QStringLiteral("4"));
  window.Check1[0]->setChecked(false);
  window.Check1[4]->setChecked(true);
  window.Check1[9]->setChecked(true);
  window.Check1[2]->setChecked(true);
  window.SetSwatchColour(16, 0x00FF00);
  chart::RenderOptions options;
  window.FillOwnerOptions(options);
  // This comes from box 6, untouched since load; box 7, changed above, supplies the globular
  // cluster limit.
  EXPECT_EQ(options.OwnerGalaxyLimitText, QStringLiteral("13.0"));
  EXPECT_EQ(options.Atlas.GlobularClusters, QStringLiteral("9.5"));
  EXPECT_EQ(options.Atlas.PlanetarySize, QStringLiteral("4"));
  EXPECT_EQ(options.Atlas.GalaxyClusters, QStringLiteral("16.5"));
  EXPECT_FALSE(options.Atlas.OnlyGeneral);
  EXPECT_TRUE(options.Atlas.Quasars);
  EXPECT_TRUE(options.Atlas.Associations);
  EXPECT_FALSE(options.Atlas.Asterisms);
  const printing::AtlasFrameSettings frame = window.FrameSettings();
  EXPECT_TRUE(frame.BoldFrame);
  EXPECT_EQ(frame.LabelColour, 0x00FF00);
  // Only the start of the credit line is compared, so the test does not depend on what follows it.
  EXPECT_TRUE(frame.CreditLine.startsWith(QStringLiteral("Sky atlas generated with Orvantix ")));
}

TEST_F(AtlasWindowTest, PrintsAnAtlasPageWithItsOverlaysAndNeighbourNumbers) {
  Atlas& window = OpenFromToolbox();
  window.SetSwatchColour(atlas::kNeighbourSwatch, 0x0000FF);
  core::ChartState& s = core::CurrentChartState;
  s.CentreRA = 6;
  s.CentreDec = 20;
  s.FieldOfView = 25;
  // A label and a next-level chart at the page's centre, one label far off.
  {
    QFile labels(RootFile("conslab.txt"));
    ASSERT_TRUE(labels.open(QIODevice::WriteOnly));
    // "Far" is exactly opposite the page's centre on the sky: 12 hours away in right ascension,
    // with the declination's sign reversed. It can never fall on this page.
    labels.write("Middle,6,20\r\nFar,18,-20\r\n");
    QFile limits(RootFile("next.lim"));
    ASSERT_TRUE(limits.open(QIODevice::WriteOnly));
    limits.write(" 18 -20 0 0 0 0 \r\n 6 20 0 0 0 0 \r\n");
  }
  window.Check1[atlas::kLabelOverlayCheck]->setChecked(true);
  window.Check1[atlas::kNextLevelCheck]->setChecked(true);
  window.Text1[atlas::kLimitsFileBox]->setText(RootFile("next.lim"));
  // The size is typed with a decimal comma, and StarSizeOffset is expected to be 0.5 after
  // printing.
  window.Text1[atlas::kStarSizeBox]->setText(QStringLiteral("1,5"));

  platform::RecordingSurface surface(1100, 850);
  // The lambda hands out the surface by reference, so the surface is declared first and outlives
  // the injected target.
  printing::ScopedSurfaceTarget injected([&]() -> platform::DrawingSurface& { return surface; });
  std::unique_ptr<printing::PrintTarget> target = printing::OpenPrintTarget(kTitle);
  ASSERT_NE(target, nullptr);
  std::unique_ptr<printing::PrintDocument> document;
  // The document pointer is empty on the first call, which creates the document. The second call
  // below passes it back and the count stays at 1, so later pages join the same document.
  window.PrintAtlasChart(*target, document);
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(injected.LandscapeRequested());
  EXPECT_EQ(injected.Documents(), 1);
  EXPECT_EQ(s.StarScale, 1);
  EXPECT_EQ(s.DsoLevel, 1);
  EXPECT_EQ(s.LineWidth, 0);
  EXPECT_EQ(s.StarSizeOffset, 0.5f);
  // Printing leaves the session marked as open; closing the window is what sets it back to 0.
  EXPECT_EQ(s.PrintSession, -1);

  QStringList overlay;
  for (const auto& p : surface.OfKind(platform::PrimitiveKind::Text)) {
    // The overlays are recognised by their font, which separates them from the rest of the page's
    // text. Both use the neighbour swatch's colour.
    if (p.State.Font.Name == QStringLiteral("Swis721 BdOul BT")) {
      overlay << p.Text;
      EXPECT_EQ(p.Ink, 0x0000FF);
    }
  }
  // This checks the order as well as the content: labels are drawn before next-level chart
  // numbers, and the two far entries are absent.
  EXPECT_EQ(overlay, (QStringList{QStringLiteral("Middle"), QStringLiteral("2")}));
  // The overlays switch fonts, so the chart font has to be in place again when the page is done.
  EXPECT_EQ(surface.Font().Name, QStringLiteral("Arial Narrow"));

  // Unticked overlays print nothing.
  window.Check1[atlas::kLabelOverlayCheck]->setChecked(false);
  window.Check1[atlas::kNextLevelCheck]->setChecked(false);
  // Without clearing, the overlay texts of the first page would still be found below.
  surface.ClearRecording();
  window.PrintAtlasChart(*target, document);
  EXPECT_EQ(injected.Documents(), 1);
  for (const auto& p : surface.OfKind(platform::PrimitiveKind::Text))
    EXPECT_NE(p.State.Font.Name, QStringLiteral("Swis721 BdOul BT")) << p.Text.toStdString();

  // The neighbours of the 25 degree plan's chart 2 (the north band's second).
  surface.ClearRecording();
  window.PrintNeighbourNumbers(surface, 2);
  const auto texts = surface.OfKind(platform::PrimitiveKind::Text);
  ASSERT_EQ(texts.size(), 5u);  // no top row at the north pole
  for (const auto& p : texts) {
    EXPECT_EQ(p.State.Font.Name, QStringLiteral("Swis721 BT"));
    EXPECT_EQ(p.Ink, 0x0000FF);
  }
  document->End();
}

TEST_F(AtlasWindowTest, ForcedBlackAndWhiteReachesAtlasPagesWhichDrawNoTrackOrComet) {
  Atlas& window = OpenFromToolbox();
  constexpr platform::Colour kNebulaColour = 0x3366CC;
  window.SetSwatchColour(0, kNebulaColour);  // bright nebulae
  core::ChartState& s = core::CurrentChartState;
  // Printing writes to the global chart state, so a copy is kept and each pass starts from the
  // same values.
  const core::ChartState pageState = s;
  // M 42's outline file, a track across the page and a comet at its centre.
  const std::vector<std::pair<float, float>> outline = {{5.55f, -5.0f}, {5.65f, -5.0f}, {5.65f, -5.8f}, {5.55f, -5.8f}};
  {
    QDir().mkpath(RootFile("OUTLINES"));
    QFile file(RootFile("OUTLINES/NGC1976.OUT"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    // QDataStream writes big-endian by default and stores a float as a double. Both settings are
    // needed to get plain 4-byte little-endian values, 32 bytes for the four points.
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    for (const auto& [ra, dec] : outline) out << ra << dec;
    QFile track(RootFile("track.txt"));
    ASSERT_TRUE(track.open(QIODevice::WriteOnly));
    // The two points lie on either side of the page's centre at 5.6 h, -5.4, so a drawn track
    // would have to cross the page.
    track.write("HHHH \xBA\xBA\xBA\xBA LLLLLLLLLL\r\n5.4  -3.0  TRACKPOINT\r\n5.8  -7.0  TRACKPOINT\r\n");
  }
  // The files have only just been written, so this comes after them and before the page looks them
  // up.
  platform::ClearResolvePathCache();
  // These three are globals that outlive the test, so their values are kept here and put back at
  // the end.
  const QString savedTrack = core::TrackFileName;
  const int savedComets = core::CometCount;
  const bool savedBlackAndWhite = core::PrintChartBoxes.ForceBlackAndWhite;
  core::TrackFileName = RootFile("track.txt");
  astro::BodyPosition comet;
  comet.Name = QStringLiteral("C/TEST COMET");
  comet.RA = 5.6;
  // The head is 1.4 degrees north of the page's centre, well inside the 25 degree field, so its
  // absence cannot be put down to lying off the page.
  comet.Dec = -4.0;
  comet.Magnitude = 5;
  comet.TailRA = 5.7;
  comet.TailDec = -3.0;
  comet.EarthDistance = 0.5;
  comet.SunDistance = 1;
  astro::Comets[1] = comet;
  core::CometCount = 1;

  platform::RecordingSurface surface(1100, 850);
  printing::ScopedSurfaceTarget injected([&]() -> platform::DrawingSurface& { return surface; });
  std::unique_ptr<printing::PrintTarget> target = printing::OpenPrintTarget(kTitle);
  ASSERT_NE(target, nullptr);
  std::unique_ptr<printing::PrintDocument> document;
  // The outline's segments on the page: lines that end on its projected points.
  const auto outlineInks = [&] {
    std::vector<platform::Colour> inks;
    for (const auto& [ra, dec] : outline) {
      float x = 0, y = 0, d = dec;
      astro::EquatorialToMainChart(ra, d, x, y);
      for (const auto& p : surface.OfKind(platform::PrimitiveKind::Line)) {
        if (std::fabs(p.X2 - x) < 1e-3 && std::fabs(p.Y2 - y) < 1e-3) inks.push_back(p.Ink);
      }
    }
    return inks;
  };
  // Both passes print into the same document. The swatch keeps its colour throughout, so only the
  // forced flag can turn the outline black.
  for (const bool blackAndWhite : {false, true}) {
    SCOPED_TRACE(blackAndWhite ? "black and white" : "colour");
    // What the print dialog's "Force black and white (paper)" box writes.
    core::PrintChartBoxes.ForceBlackAndWhite = blackAndWhite;
    s = pageState;
    s.CentreRA = 5.6f;
    s.CentreDec = -5.4f;
    s.FieldOfView = 25;
    surface.ClearRecording();
    window.PrintAtlasChart(*target, document);
    ASSERT_NE(document, nullptr);
    const std::vector<platform::Colour> inks = outlineInks();
    // Four points joined without closing the figure give three lines, and no line ends on the
    // first point. More or fewer means that the outline was not drawn as expected.
    ASSERT_EQ(inks.size(), outline.size() - 1) << surface.PrintedTexts().join(QStringLiteral("|")).toStdString();
    for (platform::Colour ink : inks) EXPECT_EQ(ink, blackAndWhite ? 0 : kNebulaColour);
    // An atlas page is a chart of the fixed sky: the track and the comet
    // are loaded, but the page draws neither (no track line, cross or label,
    // no circle on the comet's head, no comet label).
    const QSet<platform::Colour> trackInks = {platform::PackColour(255, 0, 0), platform::PackColour(255, 125, 125)};
    float cx = 0, cy = 0, cometDec = -4.0f;
    astro::EquatorialToMainChart(5.6f, cometDec, cx, cy);
    for (const auto& p : surface.Primitives()) {
      EXPECT_FALSE(p.Kind == platform::PrimitiveKind::Line && trackInks.contains(p.Ink)) << "a track line";
      // Stars may be drawn as circles too, so only a circle centred within 0.001 of the comet's
      // projected head counts.
      EXPECT_FALSE(p.Kind == platform::PrimitiveKind::Circle && std::hypot(p.X1 - cx, p.Y1 - cy) < 1e-3)
          << "a comet circle";
      EXPECT_FALSE(p.Text.contains(QStringLiteral("TRACKPOINT")) || p.Text.contains(QStringLiteral("C/TEST")))
          << p.Text.toStdString();
    }
  }
  document->End();
  core::TrackFileName = savedTrack;
  core::CometCount = savedComets;
  core::PrintChartBoxes.ForceBlackAndWhite = savedBlackAndWhite;
}

TEST_F(AtlasWindowTest, AnAtlasPageInAPdfCarriesItsNeighbourNumbersAndFrame) {
  // The page's text is read back with pdftotext, so the test is skipped where that tool is not
  // installed.
  if (!testsupport::PopplerPresent()) GTEST_SKIP() << "poppler-utils not installed";
  Atlas& window = OpenFromToolbox();
  // Chart 15 of the 25 degree plan: 8 h, +45, the fourth chart of the third band.
  const atlas::AtlasPlan& plan = window.Plan();
  ASSERT_EQ(plan.AtlasChartCount, 84);
  const int chart = 15;
  core::ChartState& s = core::CurrentChartState;
  // Chart numbers start at 1 and the table at 0, so chart 15 is row 14. Column 0 is the right
  // ascension and column 1 the declination.
  s.CentreRA = plan.AtlasChartCentres[chart - 1][0];
  s.CentreDec = plan.AtlasChartCentres[chart - 1][1];
  s.FieldOfView = 25;
  s.PrintDecGridStep = 5;
  s.PrintRaGridStep = 0.5f;
  // The folder is deleted with this object, so it is declared outside the inner block and lasts
  // until the PDF has been read.
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("atlas.pdf"));
  {
    printing::ScopedPdfTarget injected(pdf, QPageSize(QPageSize::A4), 300);
    std::unique_ptr<printing::PrintTarget> target = printing::OpenPrintTarget(kTitle);
    ASSERT_NE(target, nullptr);
    std::unique_ptr<printing::PrintDocument> document;
    // The working values returned for the drawn chart are needed again by PrintAtlasFrame, so the
    // chart has to be printed before the frame.
    const chart::WorkingValues drawn = window.PrintAtlasChart(*target, document);
    ASSERT_NE(document, nullptr);
    window.PrintNeighbourNumbers(document->Surface(), chart);
    // Half the field below the centre: 45 - 12.5 = 32.5 degrees.
    const float bottomDec = s.CentreDec - s.FieldOfView * 0.5f;
    printing::PrintAtlasFrame(document->Surface(), QStringLiteral("15"), bottomDec, window.FrameSettings(), drawn);
    // The document must be ended, and the block left, before pdftotext opens the file.
    ASSERT_TRUE(document->End());
  }
  const QString text =
      QString::fromUtf8(testsupport::RunPoppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
  const std::array<int, atlas::kNeighbourPlaces> numbers = atlas::NeighbourChartNumbers(plan, chart);
  for (int n : numbers) {
    // Chart 15 has a neighbour in every place, unlike chart 2 by the pole, so no number may be 0
    // here.
    ASSERT_GT(n, 0);
    // The word boundaries keep a number such as 5 from matching inside 15. This proves that the
    // number is on the page, not where it stands.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(n)))) << n << text.toStdString();
  }
  EXPECT_TRUE(text.contains(QStringLiteral("Sky atlas generated with Orvantix "))) << text.toStdString();
}

}  // namespace
