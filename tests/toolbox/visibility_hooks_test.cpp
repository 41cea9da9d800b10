// The toolbox's side of the visibility prediction: the magnification list
// built from the accessories, its selected line as the map's eyepiece circle
// reads it, and the report of the active object handed to the report window
// (a fake registered on ShowReport).
#include "toolbox/visibility_hooks.h"

#include "catalog/active_object.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "mapwin/map_tools.h"
#include "objects/magnification_table.h"
#include "objects/visibility_fixture.h"
#include "toolbox_fixture.h"

#include <QListWidget>

namespace {

// Runs the real visibility hooks against fakes: the control store stands in for the toolbox's
// boxes, and recorders take the place of the report window, the viewer and the map. No toolbox
// window exists unless a test calls Create.
class VisibilityHooksTest : public toolboxtest::ToolboxTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since it resets the hooks and clears the control store;
    // anything registered or filled before it would be lost.
    ToolboxTest::SetUp();
    toolbox::RegisterVisibilityHooks();
    core::AppHooks& h = core::Hooks();
    // Each report is kept twice, as bare lines for the text checks and as the whole request for
    // caption, size and flags.
    h.Viewer.ShowReport = [this](const core::ReportRequest& report) {
      reports_.push_back(report.Lines);
      requests_.push_back(report);
    };
    // These three calls share one log, so a test can prove that none of them, or exactly one, was
    // made.
    h.Viewer.HideViewer = [this] { log_ << QStringLiteral("HideViewer"); };
    h.Viewer.CloseReportWindow = [this] { log_ << QStringLiteral("CloseReportWindow"); };
    h.Map.SetMapWindowEnabled = [this](bool on) { log_ << QStringLiteral("SetMapWindowEnabled %1").arg(on); };
    core::ToolboxControlStore& s = core::ToolboxControls();
    s.SetText(core::kApertureBox, QStringLiteral("254"));
    s.SetText(core::kFocalLengthBox, QStringLiteral("1250"));
    s.SetText(core::kNakedEyeLimitBox, QStringLiteral("6.5"));
    s.SetValue(QStringLiteral("Option3(1)"), 1);
    // One eyepiece and one factor-2 modifier give two rows: the eyepiece alone, then with the
    // modifier.
    s.SetLines(core::kAccessoryList,
               {QStringLiteral("25 mm Plossl (52\u00BA)"), QStringLiteral("Focal modifier x2.00")});
  }

  // Writes the four fields by their record number: 1 name, 3 type, 7 magnitude, 11 size. The other
  // fields stay as the base set-up or an earlier call left them.
  void SetActive(const char* name, const char* type, const char* magnitude, const char* size) {
    catalog::ObjectRecord& a = catalog::ActiveObject;
    catalog::RecordField(1, a, QString::fromUtf8(name));
    catalog::RecordField(3, a, QString::fromUtf8(type));
    catalog::RecordField(7, a, QString::fromUtf8(magnitude));
    catalog::RecordField(11, a, QString::fromUtf8(size));
  }

  std::vector<QStringList> reports_;
  std::vector<core::ReportRequest> requests_;
  QStringList log_;
};

TEST_F(VisibilityHooksTest, MagnificationListFollowsTheAccessoriesAndTheInstrument) {
  core::Hooks().ToolboxPanels.BuildMagnificationTable();
  // 1250 mm / 25 mm gives 50, and the modifier doubles it to 100. The true field is 2
  // atan(tan(26°) / 50) = 1.12 degrees, not the plain quotient 52 / 50 = 1.04; at 100 it is 0.559
  // degrees, written as 33.5 minutes because it is below one degree.
  const QStringList expected = {QStringLiteral("25.0 mm      - =    50 1.12\u00BA"),
                                QStringLiteral("25.0 mm 2.00x  =   100 33.5'")};
  EXPECT_EQ(core::ToolboxControls().Lines(core::kMagnificationList), expected);
  // Binoculars read the eyepieces on 625 mm.
  core::ToolboxControls().SetValue(QStringLiteral("Option3(1)"), 0);
  core::ToolboxControls().SetValue(core::kBinocularOption, 1);
  core::Hooks().ToolboxPanels.BuildMagnificationTable();
  // Columns 16 to 21 hold the magnification, right-aligned after the "=": 625 / 25 = 25.
  EXPECT_EQ(core::ToolboxControls().Lines(core::kMagnificationList).value(0).mid(16, 6), QStringLiteral("    25"));
}

// The map's eyepiece circle reads the selected line: "25.0mm x 2.00" with the
// factor-2 modifier, "25.0mm" without one.
TEST_F(VisibilityHooksTest, EyepieceCircleCaptionReadsTheFactor) {
  core::Hooks().ToolboxPanels.BuildMagnificationTable();
  float radius = 0;
  QString caption;
  // The table is built but no row is selected yet, so the line is empty and the circle is refused.
  EXPECT_TRUE(core::Hooks().ToolboxPanels.MagnificationLine().isEmpty());
  EXPECT_FALSE(mapwin::EyepieceCircleOf(radius, caption));
  struct Case {
    int Row;
    const char* Caption;
    float Radius;
  };
  // The radius is half the field in degrees: 33.5' / 60 / 2 = 33.5 / 120, and 1.12 / 2 = 0.56. It
  // matches the rounded text of the row, not the unrounded field (0.5589 for row 0), so a change
  // to the row's format changes the circle too.
  const Case cases[] = {{1, "25.0mm x 2.00\r\nField: 33.5'", 33.5f / 120}, {0, "25.0mm\r\nField: 1.12\u00BA", 0.56f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    core::ToolboxControls().SetValue(core::kMagnificationList, c.Row);
    ASSERT_TRUE(mapwin::EyepieceCircleOf(radius, caption));
    EXPECT_EQ(caption, QString::fromUtf8(c.Caption));
    EXPECT_FLOAT_EQ(radius, c.Radius);
  }
}

TEST_F(VisibilityHooksTest, ReportGoesToTheReportWindow) {
  QTemporaryDir dir;
  vistest::WriteResource(dir.path(), vistest::ContrastDataLines());
  // The root moves to a folder whose resource file holds the contrast data; the base fixture's own
  // has just the constelac: and el2000: sections.
  core::CurrentChartState.RootFolder = dir.path() + QStringLiteral("/");
  SetActive("M 57", "PLNNB", "8.8", "1.4'X1.0'");
  core::Hooks().ToolboxPanels.ReportVisibility();
  ASSERT_EQ(reports_.size(), 1u);
  const QStringList& lines = reports_[0];
  // Stops the test before the fixed indexes below could run past the end of a short report.
  ASSERT_GT(lines.size(), 12);
  EXPECT_EQ(lines[0], QStringLiteral("Telescope = 254/1250 mm (t=0.70). Naked eye limiting magnitude = 6.5"));
  EXPECT_TRUE(lines[8].startsWith(QStringLiteral("25.0 mm      - =    50")));
  EXPECT_TRUE(lines.contains(QStringLiteral("The object is visible with your instrument under the specified conditions")));
  // The caption, the window's size and the best row, selected.
  EXPECT_EQ(requests_[0].Caption, QStringLiteral("Prediction of visibility for M57 - click to save (R) or close (L)"));
  EXPECT_EQ(requests_[0].WidthTwips, 8815);
  EXPECT_EQ(requests_[0].HeightTwips, 6885);
  EXPECT_GE(requests_[0].SelectedLine, 8);
  EXPECT_LT(requests_[0].SelectedLine, 10);
  // The toolbox's boxes are what the prediction reads.
  core::ToolboxControls().SetText(core::kApertureBox, QStringLiteral("abc"));
  core::Hooks().ToolboxPanels.ReportVisibility();
  ASSERT_EQ(reports_.size(), 2u);
  // A bad aperture still sends a report, and its last line says why the prediction stopped.
  EXPECT_EQ(reports_[1].last(), objects::PredictionStopText(objects::PredictionStop::BadAperture));
  EXPECT_TRUE(log_.isEmpty());
}

// A chart position shows the instrument line and why nothing was judged,
// and leaves the map and the toolbox taking input.
TEST_F(VisibilityHooksTest, ChartPositionKeepsTheWindowsEnabled) {
  SetActive("[Custom]", "", "", "");
  core::Hooks().ToolboxPanels.ReportVisibility();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_TRUE(requests_[0].KeepWindowsEnabled);
  EXPECT_TRUE(requests_[0].Caption.isEmpty());
  EXPECT_EQ(requests_[0].Lines.size(), 2);
  // A judged object after the chart position shows that the flag is set anew for each report and
  // not carried over.
  SetActive("M 57", "PLNNB", "8.8", "1.4'X1.0'");
  core::Hooks().ToolboxPanels.ReportVisibility();
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_FALSE(requests_[1].KeepWindowsEnabled);
}

TEST_F(VisibilityHooksTest, MissingMagnitudeClosesTheReportWindow) {
  SetActive("M 57", "PLNNB", "0.0", "1.4'X1.0'");
  core::Hooks().ToolboxPanels.ReportVisibility();
  EXPECT_TRUE(reports_.empty());
  // The whole log is compared, so the report window is closed once and neither the viewer nor the
  // map is touched.
  EXPECT_EQ(log_, QStringList({QStringLiteral("CloseReportWindow")}));
}

// The toolbox's load fills List7 through the hook.
TEST_F(VisibilityHooksTest, ToolboxLoadFillsTheMagnificationList) {
  toolbox::ObjInfo& box = Create();
  auto* list = box.findChild<QListWidget*>(QStringLiteral("List7"));
  ASSERT_NE(list, nullptr);
  // Accessories and focal length are read back after Create, so the comparison holds whatever
  // values the load left in the store.
  const QStringList accessories = core::ToolboxControls().Lines(core::kAccessoryList);
  ASSERT_FALSE(accessories.isEmpty());
  const float focalLength = core::ParseNumber(core::ToolboxControls().Text(core::kFocalLengthBox));
  const QStringList expected =
      objects::MagnificationListLines(objects::BuildMagnificationTable(accessories, focalLength));
  // Without this check an empty list would match an empty expectation and the test would prove
  // nothing.
  ASSERT_FALSE(expected.isEmpty());
  ASSERT_EQ(list->count(), expected.size());
  for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->item(i)->text(), expected[i]);
}

}  // namespace
