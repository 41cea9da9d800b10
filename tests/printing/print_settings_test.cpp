// The print frame's sliders, value labels and size presets on the real
// program: the presets' slider and font settings, the export sizes a picture
// copy gets, and the labels' limiting magnitude against the automatic limit.
#include "app/program_fixture.h"

#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/toolbox_controls.h"
#include "platform/clipboard.h"
#include "platform/printer.h"
#include "printing/print_settings.h"
#include "viewer/chart_copies.h"

#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <vector>

namespace {

using apptest::ProgramTest;

// Drives the toolbox's print controls on a started program and checks what they leave behind:
// slider values, label texts, the chart state's export fields and the copied picture's size. The
// helpers reach the controls through toolbox::Controls(Box()), while other checks call the
// printing functions or hooks directly. The fakes are members, so they are in place before SetUp
// starts the program.
class PrintSettingsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    StartProgram();
    // The offset is added to the magnitude label, so a leftover value would shift the expected
    // texts: with 1, a label of 10.0 reads 11.0.
    core::CurrentChartState.StarLimitOffset = 0;
  }

  // Clicks the preset Option9(index) as the user does.
  static void ChoosePreset(int index) {
    QRadioButton* option = toolbox::Controls(Box()).Option9.at(static_cast<std::size_t>(index));
    // A radio button reacts on its indicator and text, not over its whole width, so the click goes
    // near the left edge at half height. A click in the middle could miss a short text.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(4, option->height() / 2));
  }
  static int SliderValue(int slider) { return toolbox::Controls(Box()).HScroll6.at(static_cast<std::size_t>(slider))->value(); }
  // The value labels sit five places after the slider numbers: slider 0 has Label10(5) and slider
  // 2 has Label10(7).
  static QString ValueLabel(int slider) { return toolbox::Controls(Box()).Label10.at(static_cast<std::size_t>(slider) + 5)->text(); }

  platform::FakeClipboard clipboard_;
  // Declared after the fake it refers to, so it is destroyed first and the fake outlives its use.
  platform::ScopedClipboard useClipboard_{clipboard_};
  platform::FakePrinter printer_;
  platform::ScopedPrinter usePrinter_{printer_};
};

TEST_F(PrintSettingsTest, TheToolboxStartsWithScreenAndItsSliderSettings) {
  EXPECT_TRUE(toolbox::Controls(Box()).Option9.at(printing::kScreenPreset)->isChecked());
  EXPECT_EQ(toolbox::Controls(Box()).Option9.size(), 11u);
  EXPECT_EQ(toolbox::Controls(Box()).Option9.at(0)->text(), QStringLiteral("1024x724"));
  EXPECT_EQ(toolbox::Controls(Box()).Option9.at(10)->text(), QStringLiteral("800x600"));
  EXPECT_EQ(SliderValue(0), 150);
  EXPECT_EQ(SliderValue(1), 1);
  EXPECT_EQ(SliderValue(2), 0);
  EXPECT_EQ(toolbox::Controls(Box()).HScroll6.at(0)->maximum(), 300);
  EXPECT_EQ(toolbox::Controls(Box()).HScroll6.at(1)->minimum(), 1);
  EXPECT_EQ(toolbox::Controls(Box()).HScroll6.at(1)->maximum(), 160);
  EXPECT_EQ(toolbox::Controls(Box()).HScroll6.at(2)->maximum(), 4);
  // The load refreshed the value labels from their design texts.
  EXPECT_EQ(ValueLabel(1), QStringLiteral("1.0"));
  EXPECT_EQ(ValueLabel(2), QStringLiteral("0"));
  // The magnitude text depends on the field of view, so the check is just that the design text has
  // gone.
  EXPECT_NE(ValueLabel(0), QStringLiteral("10/5"));
}

TEST_F(PrintSettingsTest, EachPresetSetsTheSlidersAndTheExportCanvasFont) {
  // Read before the first click, because presets 7 to 10 are expected to give the copy the chart's
  // own font size.
  const double mapFont = core::CurrentChartState.ChartFontSize;
  struct Case {
    int Preset;
    // For presets 0 to 6 the values rise in even steps: 150 + 15 * i, 20 + 20 * i and a font of 7
    // + 1.5 * i. Preset 4 gives 210, 100 and 13. Details go 0, 1, 1, 2, 2, 3, 3.
    int Magnitude, StarSize, Details;
    double FontSize;
  };
  // "1024x724" right after "4096x2896", and "Screen" after a pixel preset.
  const Case cases[] = {{6, 240, 140, 3, 16},      {0, 150, 20, 0, 7},   {1, 165, 40, 1, 8.5},
                        {2, 180, 60, 1, 10},       {3, 195, 80, 2, 11.5}, {4, 210, 100, 2, 13},
                        {5, 225, 120, 3, 14.5},    {7, 150, 1, 0, mapFont}, {8, 150, 1, 0, mapFont},
                        {9, 150, 1, 0, mapFont},   {10, 150, 1, 0, mapFont}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Preset);
    ChoosePreset(c.Preset);
    EXPECT_EQ(SliderValue(0), c.Magnitude);
    EXPECT_EQ(SliderValue(1), c.StarSize);
    EXPECT_EQ(SliderValue(2), c.Details);
    EXPECT_DOUBLE_EQ(viewer::CopyFont().Font.Size, c.FontSize);
    // The star label is value / 40 + 1 with one decimal: 140 reads 4.5, and the minimum of 1 gives
    // 1.025, which reads 1.0.
    EXPECT_EQ(ValueLabel(1), core::Format(c.StarSize / 40.0 + 1, u"#0.0"));
    EXPECT_EQ(ValueLabel(2), QString::number(c.Details));
  }
}

TEST_F(PrintSettingsTest, ExportSizesAndLineWidthsFollowTheChosenPreset) {
  struct Case {
    int Preset;
    QSize Size;  // empty: the map window's size
    int LineWidth;
  };
  const Case cases[] = {{7, QSize(), 1},           {0, {1024, 724}, 1},  {1, {1536, 1086}, 1},
                        {2, {2048, 1448}, 1},      {3, {2560, 1810}, 2}, {4, {3072, 2172}, 2},
                        {5, {3584, 2534}, 2},      {6, {4096, 2896}, 2}, {8, {400, 400}, 1},
                        {9, {640, 480}, 1},        {10, {800, 600}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Preset);
    ChoosePreset(c.Preset);
    // No preset gives a width of 9. It is set after the click, so the expected 1 or 2 must come
    // from the export size call itself.
    core::CurrentChartState.LineWidth = 9;
    const QSize size = core::Hooks().Printing.GetExportSize();
    EXPECT_EQ(size, c.Size.isEmpty() ? Map().OuterSize() : c.Size);
    EXPECT_EQ(core::CurrentChartState.LineWidth, c.LineWidth);
  }
}

TEST_F(PrintSettingsTest, PresetsAreLookedAtWithScreenFirstAndNoneLeavesTheSizeAlone) {
  core::ToolboxControlStore& store = core::ToolboxControls();
  // Clears every preset before ticking the given ones, and goes through the control store by name.
  // That makes it possible to set up two ticks or none.
  const auto tickOnly = [&store](const std::vector<int>& ticked) {
    for (int i = 0; i < printing::kExportPresetCount; ++i) store.StoreValue(QStringLiteral("Option9(%1)").arg(i), 0);
    for (const int i : ticked) store.StoreValue(QStringLiteral("Option9(%1)").arg(i), 1);
  };
  // With two ticked, preset 7 wins over 0; otherwise the lower index wins: 0 over 8, 6 over 10, 9
  // over 10. The order within Ticked makes no difference.
  struct Case {
    std::vector<int> Ticked;
    QSize Size;
  };
  const Case cases[] = {{{0, 7}, Map().OuterSize()}, {{8, 0}, {1024, 724}}, {{10, 6}, {4096, 2896}},
                        {{9, 10}, {640, 480}},       {{}, {33, 44}}};
  for (const Case& c : cases) {
    tickOnly(c.Ticked);
    core::CurrentChartState.LineWidth = 9;
    // 33 by 44 matches no preset, so getting it back shows that the arguments were left unwritten.
    int width = 33;
    int height = 44;
    printing::GetExportSize(width, height);
    EXPECT_EQ(QSize(width, height), c.Size);
    EXPECT_EQ(core::CurrentChartState.LineWidth, c.Ticked.empty() ? 9 : (c.Size.width() == 4096 ? 2 : 1));
  }
  // With none chosen a preset click leaves the sliders as they are.
  tickOnly({});
  toolbox::Controls(Box()).HScroll6.at(1)->setValue(77);
  // Preset 3 would move the star slider to 80, but with none ticked it stays at 77. The copy font
  // still follows the index passed in, hence 11.5.
  printing::ApplyExportSizePreset(3);
  EXPECT_EQ(SliderValue(1), 77);
  EXPECT_DOUBLE_EQ(viewer::CopyFont().Font.Size, 11.5);
}

TEST_F(PrintSettingsTest, TheExportFieldsComeFromTheSliders) {
  struct Case {
    // The extra magnitude is (slider - 150) / 30, rounded: 195 gives 1.5 and so 2, 225 gives 2.5
    // and also 2, 105 gives -1.5 and so -2.
    int Magnitude;
    int ExtraMagnitude;  // halves to the even neighbour
  };
  const Case cases[] = {{150, 0}, {165, 0}, {195, 2}, {225, 2}, {135, 0}, {105, -2}, {0, -5}, {300, 5}};
  toolbox::Controls(Box()).HScroll6.at(1)->setValue(33);
  toolbox::Controls(Box()).HScroll6.at(2)->setValue(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Magnitude);
    toolbox::Controls(Box()).HScroll6.at(0)->setValue(c.Magnitude);
    // Called for its side effect: it copies the sliders into the chart state. The returned size is
    // not needed here.
    core::Hooks().Printing.GetExportSize();
    EXPECT_EQ(core::CurrentChartState.ExtraMagnitude, c.ExtraMagnitude);
    EXPECT_FLOAT_EQ(core::CurrentChartState.StarScale, 33);
    EXPECT_FLOAT_EQ(core::CurrentChartState.DsoLevel, 4);
  }
}

TEST_F(PrintSettingsTest, APictureCopyGetsThePresetSize) {
  ChoosePreset(0);
  core::Hooks().ToolboxWindow.ToolbarCommand(core::ToolbarButton::CopyMapColour);
  EXPECT_EQ(clipboard_.Image().size(), QSize(1024, 724));
}

TEST_F(PrintSettingsTest, TheAutomaticLimitMeetsAtTheBandEdges) {
  // The limits between the edges fit straight lines: 2.75 lies halfway from 1.5 to 4, and 14.1
  // halfway from 15.5 to 12.7. Up to 1.5 the limit stays at 15.5, and from 203 on at 4.5.
  struct Case {
    double Field;
    double Limit;
  };
  const Case cases[] = {{0, 15.5},  {1.49, 15.5}, {1.5, 15.5}, {2.75, 14.1}, {4, 12.7}, {13, 10},
                        {44, 8.5},  {75, 7},      {150, 5.5},  {203, 4.5},   {250, 4.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Field);
    EXPECT_NEAR(printing::AutomaticLimit(c.Field), c.Limit, 1e-9);
  }
  // Just below a band's start, the lower band nearly reaches the same value.
  for (const double edge : {4.0, 13.0, 75.0, 150.0, 203.0}) {
    // The slopes are so small that a step of 1e-9 changes the limit by far less than 1e-6, so a
    // failure means a jump between two bands.
    EXPECT_NEAR(printing::AutomaticLimit(edge - 1e-9), printing::AutomaticLimit(edge), 1e-6);
  }
}

TEST_F(PrintSettingsTest, TheSliderLabelsFollowTheSlidersAndTheField) {
  // The label is the automatic limit plus (slider - 150) / 30, unrounded: 165 at field 13 gives 10
  // + 0.5. At field 1 the slider's 300 would give 20.5, but the label stays at 15.5.
  struct Case {
    int Magnitude;
    double Field;
    const char* Label;
  };
  const Case cases[] = {{300, 1, "15.5"}, {0, 250, "-0.5"}, {150, 4, "12.7"}, {150, 13, "10.0"},
                        {150, 75, "7.0"}, {150, 150, "5.5"}, {150, 203, "4.5"}, {165, 13, "10.5"},
                        {195, 13, "11.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    core::CurrentChartState.FieldOfView = static_cast<float>(c.Field);
    // Setting the field does not refresh the label, and a scroll bar signals only a changed value.
    // Moving to a different value first makes the next setValue count as a change.
    toolbox::Controls(Box()).HScroll6.at(0)->setValue(c.Magnitude == 150 ? 151 : 150);
    toolbox::Controls(Box()).HScroll6.at(0)->setValue(c.Magnitude);
    EXPECT_EQ(ValueLabel(0), QString::fromLatin1(c.Label));
  }
  // The star limit offset adds to the label.
  core::CurrentChartState.StarLimitOffset = 1;
  core::CurrentChartState.FieldOfView = 13;
  toolbox::Controls(Box()).HScroll6.at(0)->setValue(151);
  toolbox::Controls(Box()).HScroll6.at(0)->setValue(150);
  EXPECT_EQ(ValueLabel(0), QStringLiteral("11.0"));

  const std::pair<int, const char*> stars[] = {{1, "1.0"}, {40, "2.0"}, {60, "2.5"}, {160, "5.0"}};
  for (const auto& [value, label] : stars) {
    toolbox::Controls(Box()).HScroll6.at(1)->setValue(value);
    EXPECT_EQ(ValueLabel(1), QString::fromLatin1(label));
  }
  toolbox::Controls(Box()).HScroll6.at(2)->setValue(3);
  EXPECT_EQ(ValueLabel(2), QStringLiteral("3"));
}

TEST_F(PrintSettingsTest, TurningToTheEditTabRefreshesTheMagnitudeLabel) {
  // Starts away from the Edit tab, since a tab widget signals only when its index changes.
  toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kMainTab);
  core::CurrentChartState.FieldOfView = 75;
  toolbox::Controls(Box()).HScroll6.at(0)->setValue(151);
  toolbox::Controls(Box()).HScroll6.at(0)->setValue(150);
  core::CurrentChartState.FieldOfView = 150;
  // The new field of 150 has not reached the label yet: it still shows the limit for 75, from the
  // last slider move.
  EXPECT_EQ(ValueLabel(0), QStringLiteral("7.0"));
  toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kEditTab);
  EXPECT_EQ(ValueLabel(0), QStringLiteral("5.5"));
}

}  // namespace
