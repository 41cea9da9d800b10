// The toolbox's load on a temporary root folder.
#include "toolbox_fixture.h"
#include "catalog/catalogue_files.h"
#include "catalog/constellation_names.h"
#include "catalog/observing_list.h"
#include "catalog/record_helpers.h"

#include "core/colour_tables.h"
#include "core/startup_state.h"

#include <QTest>
#include <optional>

namespace toolboxtest {
namespace {

using toolbox::ObjInfo;

// Finds the controls by object name instead of through the Controls struct. Array members carry an
// index in the name, such as "Check1(20)", and later tests use the same strings as keys of the
// control store, so renaming a widget breaks both kinds of lookup.
TEST_F(ToolboxTest, LoadCreatesNamedControlsWithCaptions) {
  ObjInfo& box = Create();
  EXPECT_EQ(box.windowTitle(), QStringLiteral("Orvantix - Toolbox"));
  QTabWidget* main = Find<QTabWidget>(QStringLiteral("SSTab1"));
  ASSERT_NE(main, nullptr);
  // The spaces inside the quotes take part in the comparison: " Main ", "Plan " and "Adds " must
  // keep theirs.
  const QStringList captions = {QStringLiteral(" Main "), QStringLiteral("Info"),  QStringLiteral("Plan "),
                                QStringLiteral("Solar"),  QStringLiteral("LX200"), QStringLiteral("Edit"),
                                QStringLiteral("Setup"),  QStringLiteral("Adds ")};
  // Fatal, because the loop below pairs eight captions with eight tabs by position.
  ASSERT_EQ(main->count(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(main->tabText(i), captions[i]);
  for (const char* name : {"SSTab2", "SSTab3", "SSTab4", "SSTab5", "SSTab6", "SSTab7", "SSTab9", "SSTab10",
                           "SSTab11", "SSTab12", "SSTab15", "SSTab16"}) {
    Find<QTabWidget>(QString::fromLatin1(name));
  }
  // The bounds in these loops are inclusive: 0 to 30 is 31 check boxes, and 16 to 23 is eight
  // buttons whose numbering does not start at 0.
  for (int i = 0; i <= 30; ++i) Find<QCheckBox>(core::ControlName(QStringLiteral("Check1"), i));
  for (int i = 0; i <= 19; ++i) Find<QLineEdit>(core::ControlName(QStringLiteral("Text2"), i));
  for (int i = 0; i <= 5; ++i) Find<QLineEdit>(core::ControlName(QStringLiteral("Text13"), i));
  for (int i = 0; i <= 31; ++i) Find<QLabel>(core::ControlName(QStringLiteral("Label3"), i));
  for (int i = 0; i <= 4; ++i) Find<QRadioButton>(core::ControlName(QStringLiteral("Cols"), i));
  for (int i = 0; i <= 3; ++i) Find<QRadioButton>(core::ControlName(QStringLiteral("Option3"), i));
  for (int i = 16; i <= 23; ++i) Find<QPushButton>(core::ControlName(QStringLiteral("Command5"), i));
  for (const char* name : {"Text1(1)", "Text1(2)", "Text1(10)", "Text1(12)", "List6", "List7", "Prog", "Combo11",
                           "Label5(1)", "Label5(2)", "Label4", "Label11(0)", "Image1", "Label6(2)"}) {
    // Looked up as plain QWidget because the names cover several widget classes. findChild
    // searches nested children too, so the tab page a control sits on does not matter.
    EXPECT_NE(box.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
  }
  EXPECT_EQ(Find<QCheckBox>(QStringLiteral("Check1(20)"))->text(), QStringLiteral("Clabs"));
  // The version caption shows the program's version, as the splash does.
  EXPECT_EQ(Find<QLabel>(QStringLiteral("Label6(2)"))->text(), QStringLiteral("Release ") + core::ProgramVersionText());
  // Tab indexes count from 0, so this is the third tab, and the next line expects it to be the one
  // open at the start.
  EXPECT_EQ(toolbox::Controls(box).SSTab16->tabText(2), QStringLiteral("10º"));
  EXPECT_EQ(toolbox::Controls(box).SSTab16->currentIndex(), 2);
  EXPECT_EQ(toolbox::Controls(box).SSTab11->currentIndex(), 1);
  EXPECT_EQ(toolbox::Controls(box).Combo11->currentText(), QStringLiteral("2 minutes"));
  // "Hide toolbox " is 13 characters long, trailing space included, so the rest of the tip may
  // change without touching this check.
  EXPECT_EQ(toolbox::Controls(box).Command5[16]->toolTip().left(13), QStringLiteral("Hide toolbox "));
}

// The map rotation and the camera frame's angle start at 0, the site's
// altitude at 225 m, which the site's reading takes for the topocentric
// places.
void ExpectNavigationStartTexts(ObjInfo& box) {
  const struct {
    int Box;
    const char* Text;
  } starts[] = {{16, "0"}, {17, "0"}, {19, "225"}};
  // Box is the index in Text2. A failure prints it, which tells the three rows apart.
  for (const auto& start : starts) {
    EXPECT_EQ(toolbox::Controls(box).Text2[static_cast<std::size_t>(start.Box)]->text(), QLatin1String(start.Text))
        << start.Box;
  }
  // Cleared first, so that the 225 expected below has to come from ReadSiteBoxes taking it out of
  // box 19.
  core::SiteAltitude = 0;
  box.ReadSiteBoxes();
  EXPECT_FLOAT_EQ(core::SiteAltitude, 225);
}

TEST_F(ToolboxTest, NavigationBoxesStartWithTheirTexts) { ExpectNavigationStartTexts(Create()); }

}  // namespace
}  // namespace toolboxtest

namespace toolboxtest {
namespace {

using toolbox::ObjInfo;

// Settings written to the settings file and read back, as a start-up does.
class ToolboxSettingsTest : public ToolboxTest {
 protected:
  // Takes the chart state through the settings file and back. The constellation folder is held
  // aside and put back at the end, so the load that follows uses the same folder whatever the
  // reset and the read leave in that field.
  void SaveAndReload() {
    ASSERT_TRUE(core::WriteIniFile(2));
    const QString constel = core::CurrentChartState.ConstelFolder;
    // The reset has to stand between the write and the read: without it the fields would still
    // hold the test's own values, and a setting missing from the file would go unnoticed.
    ASSERT_TRUE(core::SetDefaults());
    ASSERT_EQ(core::ReadIniFile(), 1);
    core::CurrentChartState.ConstelFolder = constel;
  }
};

// Runs in three stages: set unusual values and send them through the file, create the toolbox,
// then compare the boxes, the chart fields and the control store. The fields are compared again
// because filling a box can fire its handler, which writes to the same field.
TEST_F(ToolboxSettingsTest, BoxesShowTheSettingsAndTheDisplayFieldsSurviveTheirHandlers) {
  // A reference, not a copy, so the expectations on s near the end read the live state as the
  // reload and the handlers left it.
  core::ChartState& s = core::CurrentChartState;
  s.FieldOfView = 2.5f;
  s.StarSizeOffset = 1.5f;
  s.StarLimitOffset = -2;
  s.MagnitudeContrast = 7;
  // One field feeds two boxes, split at the first "@": "2;5" goes to Text2[3], and the rest, in
  // lower case, to Text2[7] as "30'x20'@y".
  s.FieldFrameSpec = QStringLiteral("2;5@30'X20'@Y");
  s.InstrumentType = 1;
  // The text fields have a fixed width, here 10, yet the box is expected to show just "200",
  // without filling.
  s.ApertureText = core::FixedText(QStringLiteral("200"), 10);
  s.FocalLengthText = core::FixedText(QStringLiteral("1200"), 10);
  // Each of the three boxes changes state in the load, so its handler runs.
  s.EquatorialGrid = -1;
  s.ShowMagnitudes = 1;
  s.ShowLabels = -1;
  // Zero is a third value beside 1 (shown) and -1 (off). The box is unticked for 0 as it is for
  // -1, but the field must still be 0 after the load and not turn into -1.
  s.ShowVariableStars = 0;
  s.ShowDoubleStars = 1;
  s.ShowConstellationLabels = 0;
  // Degrees, minutes and seconds are packed without separators: "-00", "030", "00.0" is half a
  // degree south, and the longitude below splits into "356", "015", "00.0". The boxes show the
  // minutes as "30" and "15".
  s.LatitudeText = core::FixedText(QStringLiteral("-0003000.0"), 15);
  s.LongitudeText = core::FixedText(QStringLiteral("35601500.0"), 15);
  core::TimeZoneOffset = -3.5f;
  SaveAndReload();

  ObjInfo& box = Create();
  EXPECT_EQ(toolbox::Controls(box).Text2[2]->text(), QStringLiteral("2.5"));
  EXPECT_EQ(toolbox::Controls(box).Text2[5]->text(), QStringLiteral("1.5"));
  EXPECT_EQ(toolbox::Controls(box).Text2[15]->text(), QStringLiteral("-2"));
  EXPECT_EQ(toolbox::Controls(box).Text2[6]->text(), QStringLiteral("7"));
  EXPECT_EQ(toolbox::Controls(box).Text2[3]->text(), QStringLiteral("2;5"));
  EXPECT_EQ(toolbox::Controls(box).Text2[7]->text(), QStringLiteral("30'x20'@y"));  // a second "@" stays
  EXPECT_EQ(toolbox::Controls(box).Text2[1]->text(), QStringLiteral("[CUSTOM]"));
  EXPECT_EQ(toolbox::Controls(box).Text2[4]->text(), QStringLiteral("(Auto)"));
  EXPECT_EQ(toolbox::Controls(box).Text2[9]->text(), QStringLiteral("100 %"));
  EXPECT_TRUE(toolbox::Controls(box).Option3[1]->isChecked());
  EXPECT_EQ(toolbox::Controls(box).Text1[1]->text(), QStringLiteral("200"));
  EXPECT_EQ(toolbox::Controls(box).Text1[2]->text(), QStringLiteral("1200"));
  // A half-hour zone keeps its half hour.
  EXPECT_EQ(toolbox::Controls(box).Text1[12]->text(), QStringLiteral("-3.5"));
  EXPECT_EQ(toolbox::Controls(box).Text1[10]->text(), QStringLiteral("2024-06-21 22:30:00"));
  // The load fills the program's map time along with the box, although nothing here edits the box.
  EXPECT_EQ(core::MapTimeText, QStringLiteral("2024-06-21 22:30:00"));
  // The site boxes in the form a reading of them writes; the latitude
  // degrees keep their sign as text.
  QStringList site;
  for (const QLineEdit* siteBox : toolbox::Controls(box).Text13) site << siteBox->text();
  EXPECT_EQ(site, (QStringList{"-00", "30", "00.0", "356", "15", "00.0"}));

  EXPECT_FALSE(toolbox::Controls(box).Check1[toolbox::kEquatorialGridBox]->isChecked());
  EXPECT_TRUE(toolbox::Controls(box).Check1[toolbox::kMagnitudesBox]->isChecked());
  EXPECT_FALSE(toolbox::Controls(box).Check1[toolbox::kLabelsBox]->isChecked());
  EXPECT_FALSE(toolbox::Controls(box).Check1[toolbox::kVariableStarsBox]->isChecked());
  // From here on the fields must equal what was set before the save, with the -1 and 0 values
  // still distinct.
  EXPECT_EQ(s.EquatorialGrid, -1);
  EXPECT_EQ(s.ShowMagnitudes, 1);
  EXPECT_EQ(s.ShowLabels, -1);
  EXPECT_EQ(s.ShowVariableStars, 0);
  EXPECT_EQ(s.ShowDoubleStars, 1);
  EXPECT_EQ(s.ShowConstellationLabels, 0);
  // The handlers ran: their tail applied the fields and removed the intro panel.
  EXPECT_FALSE(commands_.empty());
  // isHidden reports an explicit hide, so the check does not depend on the toolbox being on
  // screen. isVisible would also be false for a window not yet shown.
  EXPECT_TRUE(toolbox::Controls(box).Image1->isHidden());

  // Other subsystems read the boxes from the store.
  EXPECT_EQ(core::ToolboxControls().Text(QStringLiteral("Text2(2)")), QStringLiteral("2.5"));
  // The store holds a check box as 1 or 0, unlike the chart fields, where off is -1: the
  // equatorial grid is -1 in its field and 0 here.
  EXPECT_EQ(core::ToolboxControls().Value(QStringLiteral("Check1(1)")), 1);
  EXPECT_EQ(core::ToolboxControls().Value(QStringLiteral("Check1(0)")), 0);

  // A latitude less than one degree south stays south when read back.
  box.ReadSiteBoxes();
  // 0 degrees 30 minutes is 30 / 60 = 0.5, and the minus comes from the text "-00". Converted to a
  // number first, the degrees would be plain 0 and the site would land at +0.5.
  EXPECT_FLOAT_EQ(core::SiteLatitude, -0.5f);
  QStringList read;
  for (const QLineEdit* siteBox : toolbox::Controls(box).Text13) read << siteBox->text();
  // Reading the boxes writes them back in the form they already had, so a repeated reading does
  // not change them.
  EXPECT_EQ(read, site);
  EXPECT_FLOAT_EQ(core::TimeZoneOffset, -3.5f);
  // The rotation, frame angle and altitude boxes keep their fixed starting texts even when the
  // load follows a settings file.
  ExpectNavigationStartTexts(box);
}

TEST_F(ToolboxTest, TablesAreLoadedFromTheirFiles) {
  Create();
  // The sizes are fatal checks because the lines after them index the last record. A wrong record
  // length adds up from record to record, so it shows most clearly there.
  ASSERT_EQ(toolbox::FigureSegments.size(), 3u);
  EXPECT_FLOAT_EQ(toolbox::FigureSegments[2].Ra1, 2.0f);
  EXPECT_FLOAT_EQ(toolbox::FigureSegments[2].Dec2, 2.75f);
  ASSERT_EQ(toolbox::BrightStars.size(), 4u);
  EXPECT_FLOAT_EQ(toolbox::BrightStars[3].Ra, 0.03f);
  EXPECT_FLOAT_EQ(toolbox::BrightStars[3].Magnitude, 1.0003f);
  // Names are indexed from 1, with 88 as the last constellation.
  EXPECT_EQ(catalog::ConstellationNames[1], QStringLiteral("andromeda"));
  EXPECT_EQ(catalog::ConstellationNames[88], QStringLiteral("name88"));
  EXPECT_EQ(astro::MeanElementTable[0][1][0], 0.0);
  // The expected values fit a count from 0 in file order, with 8 x 6 x 4 = 192 numbers and the
  // middle index starting at 1: 7 x 24 + 5 x 4 + 3 = 191.
  EXPECT_EQ(astro::MeanElementTable[7][6][3], 191.0);
  EXPECT_EQ(catalog::ActiveObject.Name1.trimmed(), QStringLiteral("[Custom]"));
}

TEST_F(ToolboxTest, ConstelCountsAreBoundedByTheTablesAndTheFile) {
  // The first two numbers are the records put into the file, the next two the counts it declares,
  // and the last two what the loader should keep.
  struct Case {
    int segments, stars, declaredSegments, declaredStars;
    std::size_t keptSegments, keptStars;
  };
  const std::vector<Case> cases = {
      {920, 2, 920, 2, 917, 2},     // more segments than the table holds
      {2, 3, 2, 500, 2, 3},         // more stars declared than the file holds
      {0, 0, 0, 0, 0, 0},
  };
  // The loader replaces the tables and does not append: the segment count goes from 917 to 2 to 0
  // over the three passes. It is called directly, without a toolbox.
  for (const Case& c : cases) {
    Touch(root_ + QStringLiteral("CONSTEL/CONSTEL.DAT"),
              BuildConstelFile(c.segments, c.stars, c.declaredSegments, c.declaredStars));
    // The folder is passed with its trailing slash.
    ASSERT_TRUE(toolbox::LoadConstelTables(root_ + QStringLiteral("CONSTEL/")));
    EXPECT_EQ(toolbox::FigureSegments.size(), c.keptSegments) << c.segments;
    EXPECT_EQ(toolbox::BrightStars.size(), c.keptStars) << c.stars;
  }
  // A missing file leaves both tables empty and is not created.
  EXPECT_FALSE(toolbox::LoadConstelTables(root_ + QStringLiteral("NOWHERE/")));
  EXPECT_TRUE(toolbox::FigureSegments.empty());
  EXPECT_FALSE(QFileInfo::exists(root_ + QStringLiteral("NOWHERE/CONSTEL.DAT")));
}

TEST_F(ToolboxTest, AccessoryListTakesTheFilesNonBlankRecordsInOrder) {
  struct Case {
    const char* what;
    // No value means the file does not exist, which brings in the built-in list. An empty byte
    // array is a file of zero bytes, which gives an empty list.
    std::optional<QByteArray> file;
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {"no file: the built-in list", std::nullopt,
       {QStringLiteral("35 mm Plossl (55º)"), QStringLiteral("22 mm Panoptic (68º)"),
        QStringLiteral("13 mm Nagler (82º)"), QStringLiteral("9 mm Nagler (82º)"), QStringLiteral("7 mm Nagler (82º)"),
        QStringLiteral("Focal modifier x0.63"), QStringLiteral("Focal modifier x2.75")}},
      {"gaps and blanks skipped",
       AccessoryRecords({QStringLiteral("20 mm Erfle"), QString(), QStringLiteral("   "),
                         QStringLiteral("  Barlow x2  ")}),
       {QStringLiteral("20 mm Erfle"), QStringLiteral("Barlow x2")}},
      {"zero bytes: empty", QByteArray(), {}},
  };
  // In the second case four records give two lines: the empty and the blank one drop out, and "
  // Barlow x2  " loses its outer spaces.
  for (const Case& c : cases) {
    QFile::remove(root_ + QStringLiteral("Accessories.INI"));
    if (c.file) Touch(root_ + QStringLiteral("Accessories.INI"), *c.file);
    // The file comes and goes under the same name between passes, so a path resolved earlier must
    // not be reused.
    platform::ClearResolvePathCache();
    ObjInfo& box = Create();
    QStringList lines;
    for (int i = 0; i < toolbox::Controls(box).List6->count(); ++i) lines << toolbox::Controls(box).List6->item(i)->text();
    EXPECT_EQ(lines, c.expected) << c.what;
    EXPECT_EQ(core::AccessoryLines, c.expected) << c.what;
    // Destroys the toolbox so that the next Create runs a fresh load on the next file.
    toolbox_.reset();
  }
}

// The list box shows the first 14 characters of a line, filled with spaces when the line is
// shorter, as "M42" is. The observing list itself keeps the whole line without its line ending.
TEST_F(ToolboxTest, ObservingListHeadsArePaddedToFourteen) {
  Touch(root_ + QStringLiteral("program.obs"),
            "M31              00 42.7 +41 16 AND\r\nM42\r\nNGC 7000         20 58.8 +44 20 CYG\r\n");
  ObjInfo& box = Create();
  ASSERT_EQ(toolbox::Controls(box).Prog->count(), 3);
  EXPECT_EQ(toolbox::Controls(box).Prog->item(0)->text(), QStringLiteral("M31           "));
  EXPECT_EQ(toolbox::Controls(box).Prog->item(1)->text(), QStringLiteral("M42           "));
  EXPECT_EQ(catalog::ObservingList().Count(), 3);
  EXPECT_EQ(catalog::ObservingList().Lines()[2], QStringLiteral("NGC 7000         20 58.8 +44 20 CYG"));
}

// The sign is written for zero and positive offsets too, and whole hours carry no decimals. The
// offset is set before Create because the load is what writes the box.
TEST_F(ToolboxTest, TimeZoneOffsetText) {
  for (const auto& [offset, text] : std::vector<std::pair<float, QString>>{
           {2.0f, QStringLiteral("+2")}, {-5.0f, QStringLiteral("-5")}, {0.0f, QStringLiteral("+0")}}) {
    core::TimeZoneOffset = offset;
    EXPECT_EQ(toolbox::Controls(Create()).Text1[12]->text(), text);
    toolbox_.reset();
  }
}

TEST_F(ToolboxTest, FailedInstallationCheckIsShownOnceAndColoursTheCentreBox) {
  // With this index file gone the load's installation check fails. The path cache is cleared next,
  // since it could still hold the file's old place.
  QFile::remove(root_ + QStringLiteral("GENERAL/SAC.IND"));
  platform::ClearResolvePathCache();
  // Registered before Create, because the message comes up during the load.
  prompts_.ExpectMessage(QStringLiteral("GENERALDB folder not valid\r\nCorrect the location and try it again"),
                         QStringLiteral("Error"), platform::Buttons::Ok);
  ObjInfo& box = Create();
  EXPECT_EQ(toolbox::Controls(box).Text2[0]->palette().color(QPalette::Text), QColor(255, 0, 0));
}

// ActivePort counts from 1 while the arrays count from 0, so the second flag alone gives port 2.
// The number is 4 both when no port exists and when all four do, so whether a port can be used has
// to be read from Enabled.
TEST_F(ToolboxTest, SerialProbeEnablesExistingPortsAndPicksTheActiveOne) {
  struct Case {
    std::array<bool, 4> available;
    std::array<bool, 4> enabled;
    int active;
  };
  const std::vector<Case> cases = {
      {{false, false, false, false}, {false, false, false, false}, 4},
      {{false, true, false, false}, {false, true, false, false}, 2},
      {{true, true, true, true}, {true, true, true, true}, 4},
      {{true, false, true, false}, {true, false, true, false}, 1},
  };
  for (const Case& c : cases) {
    const toolbox::SerialProbe probe = toolbox::ProbeSerialPorts(c.available);
    EXPECT_EQ(probe.Enabled, c.enabled);
    EXPECT_EQ(probe.ActivePort, c.active);
  }
}

}  // namespace
}  // namespace toolboxtest

namespace toolboxtest {
namespace {

TEST_F(ToolboxTest, StoreMirrorsTheWidgetsBothWays) {
  toolbox::ObjInfo& box = Create();
  core::ToolboxControlStore& store = core::ToolboxControls();
  // The user's typing reaches the store.
  toolbox::Controls(box).Text2[2]->clear();
  // Key events go through the line edit's own input handling, as typing does, whereas setText
  // would emit textChanged without textEdited.
  QTest::keyClicks(toolbox::Controls(box).Text2[2], QStringLiteral("4.5"));
  EXPECT_EQ(store.Text(QStringLiteral("Text2(2)")), QStringLiteral("4.5"));
  toolbox::Controls(box).Check1[9]->click();
  EXPECT_EQ(store.Value(QStringLiteral("Check1(9)")), 1);
  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kSetupTab);
  EXPECT_EQ(store.Value(QStringLiteral("SSTab1")), toolbox::kSetupTab);

  // Model writes show in the widgets and run their handlers.
  store.SetText(QStringLiteral("Text2(2)"), QStringLiteral("12"));
  EXPECT_EQ(toolbox::Controls(box).Text2[2]->text(), QStringLiteral("12"));
  // Drops the commands issued so far, so the comparison below sees just what the write to
  // Check1(0) causes.
  commands_.clear();
  store.SetValue(QStringLiteral("Check1(0)"), 0);
  EXPECT_FALSE(toolbox::Controls(box).Check1[0]->isChecked());
  EXPECT_EQ(core::CurrentChartState.EquatorialGrid, -1);
  // The braces make a list of one element with the value -1: the write ran the handler, which
  // issued a single command.
  EXPECT_EQ(commands_, std::vector<int16_t>{-1});
  store.SetLines(QStringLiteral("Prog"), {QStringLiteral("M1"), QStringLiteral("M2")});
  EXPECT_EQ(toolbox::Controls(box).Prog->count(), 2);
  store.SetValue(QStringLiteral("Option3(3)"), 1);
  EXPECT_TRUE(toolbox::Controls(box).Option3[3]->isChecked());
  // Choosing this option by way of the store also runs its handler, which fills the aperture box.
  EXPECT_EQ(toolbox::Controls(box).Text1[1]->text(), QStringLiteral("25x100"));

  // The site boxes and the map time are program state too.
  toolbox::Controls(box).Text13[1]->setText(QStringLiteral("12"));
  EXPECT_EQ(core::SiteBoxes.Text13[1], QStringLiteral("12"));
  toolbox::Controls(box).Text1[10]->setText(QStringLiteral("2025-01-02 03:04:05"));
  EXPECT_EQ(core::MapTimeText, QStringLiteral("2025-01-02 03:04:05"));
  toolbox::Controls(box).Check1[toolbox::kFlipHBox]->setChecked(true);
  EXPECT_EQ(core::CurrentDisplayOptions.FlipH, 1);
}

// A display box's handler writes its field from the box's state and then issues a redraw command.
// The steps below share one command count, which must stay at 1 after the first click.
TEST_F(ToolboxTest, DisplayBoxesSetTheirFieldsAndSpecialRowsStopEarly) {
  toolbox::ObjInfo& box = Create();
  // A field changed behind the box's back follows the box at its next click.
  core::CurrentChartState.EquatorialGrid = 0;
  ASSERT_TRUE(toolbox::Controls(box).Check1[toolbox::kEquatorialGridBox]->isChecked());
  commands_.clear();
  toolbox::Controls(box).Check1[toolbox::kEquatorialGridBox]->click();
  // The click unticks the box, so the field becomes -1. The 0 put there behind the box's back
  // plays no part, as the handler does not toggle the old field value.
  EXPECT_EQ(core::CurrentChartState.EquatorialGrid, -1);
  EXPECT_EQ(commands_.size(), 1u);
  // "Autoupdate Solar System" only swaps the date fields and the rate list.
  toolbox::Controls(box).Check1[toolbox::kAutoupdateSolarBox]->click();
  EXPECT_FALSE(toolbox::Controls(box).Frame13->isHidden());
  EXPECT_TRUE(toolbox::Controls(box).Combo11->isHidden());
  EXPECT_EQ(commands_.size(), 1u);
  // With the map window hidden a click changes the box and its field only.
  core::Hooks().Program.MapWindowVisible = [] { return false; };
  toolbox::Controls(box).Check1[toolbox::kMagnitudesBox]->click();
  // The expected value is derived from the box after the click, so the test does not depend on
  // whether the box began ticked.
  EXPECT_EQ(core::CurrentChartState.ShowMagnitudes, toolbox::Controls(box).Check1[toolbox::kMagnitudesBox]->isChecked() ? 1 : -1);
  EXPECT_EQ(commands_.size(), 1u);
}

}  // namespace
}  // namespace toolboxtest

namespace toolboxtest {
namespace {

// The load makes the active object the custom point: at the stored centre
// when no object has been loaded (its position texts are empty), else at the
// object's own place. Its place is written as every custom point's is, in
// plain decimals with the declination's sign, and the centre is that place.
TEST_F(ToolboxTest, TheLoadMakesTheCustomPointAtTheStoredCentre) {
  struct Case {
    const char* Label;
    float Ra, Dec;
    const char* ObjectRa;  // the active object's texts before the load
    const char* ObjectDec;
    float CentreRa, CentreDec;
    const char* RaText;
    const char* DecText;
  };
  // In the last row the object's place wins over the stored centre of 1 and 2: "05 34.5" is 5 +
  // 34.5 / 60 = 5.575 h. "+22 01" is 22.01667 degrees, written as "+22.02", while the centre must
  // match the unrounded value to within 0.0001.
  const Case cases[] = {
      {"south", 5.5f, -20.25f, nullptr, nullptr, 5.5f, -20.25f, "5.5", "-20.25"},
      {"north", 5.5f, 20.25f, nullptr, nullptr, 5.5f, 20.25f, "5.5", "+20.25"},
      // A hair from 0 h, as float arithmetic leaves it: not an exponent form
      // that a cut to the field's width reads as 7h27m.
      {"a hair from 0 h", 7.450581e-9f, 10, nullptr, nullptr, 0, 10, "0", "+10"},
      {"an object's place", 1, 2, "05 34.5", "+22 01", 5.575f, 22 + 1 / 60.0f, "5.575", "+22.02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    toolbox_.reset();
    // The previous pass left its custom point as the active object, position texts included.
    // Without this reset the next row would take that place instead of its own stored centre.
    catalog::ResetActiveObject();
    if (c.ObjectRa != nullptr) {
      catalog::RecordField(catalog::kFieldRaText, catalog::ActiveObject, QString::fromLatin1(c.ObjectRa));
      catalog::RecordField(catalog::kFieldDecText, catalog::ActiveObject, QString::fromLatin1(c.ObjectDec));
    }
    // Set before Create, since the load reads the centre and then writes the resulting place back
    // to the same two fields.
    core::CurrentChartState.CentreRA = c.Ra;
    core::CurrentChartState.CentreDec = c.Dec;
    toolbox::ObjInfo& box = Create();
    EXPECT_NEAR(core::CurrentChartState.CentreRA, c.CentreRa, 1e-5);
    EXPECT_NEAR(core::CurrentChartState.CentreDec, c.CentreDec, 1e-4);
    EXPECT_TRUE(catalog::IsCustomPosition(catalog::ActiveObject));
    // The record's texts are trimmed for the comparison, while the two centre boxes below must
    // hold the bare text.
    EXPECT_EQ(catalog::ActiveObject.RaText.trimmed(), QLatin1String(c.RaText));
    EXPECT_EQ(catalog::ActiveObject.DecText.trimmed(), QLatin1String(c.DecText));
    EXPECT_EQ(toolbox::Controls(box).Text2[0]->text(), QLatin1String(c.RaText));
    EXPECT_EQ(toolbox::Controls(box).Text2[14]->text(), QLatin1String(c.DecText));
  }
}

}  // namespace
}  // namespace toolboxtest
