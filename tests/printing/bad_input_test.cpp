// Bad texts in the print dialog's boxes: the vertical zoom and the
// declination step refuse a value that does not read above 0 with their
// messages and print nothing; the other boxes read the number their text
// begins with (0 when none) and the chart is printed; the caption takes any
// text. Pages go to a recording surface: no file is written.
#include "app/bad_input_fixture.h"

#include "chart/chart_drawing.h"
#include "core/chart_state.h"
#include "platform/recording_surface.h"
#include "printing/print_chart.h"
#include "printing/print_job.h"
#include "printing/print_target.h"

#include <QPushButton>

namespace printingbadinput {

using printing::PrintChart;
using testsupport::BadText;
using testsupport::BadTextsAnd;

class BadInputPrinting : public apptest::BadInputTest {
 protected:
  void TearDown() override {
    delete PrintChart::Existing();
    BadInputTest::TearDown();
  }

  static PrintChart& OpenDialog() {
    core::Hooks().ToolboxWindow.ToolboxCommand(core::ToolboxCommandId::Print);
    EXPECT_NE(PrintChart::Existing(), nullptr);
    return PrintChart::Instance();
  }

  // The dialog's boxes as it opens, but for `text` in Text1(index) (or in
  // the caption for index -1); then "Print chart".
  void Print(PrintChart& dialog, int index, const QString& text) {
    dialog.Text1[printing::kFieldBox]->setText(QStringLiteral("25"));
    dialog.Text1[printing::kDecStepBox]->setText(QStringLiteral("1"));
    dialog.Text2->clear();
    TypeInto(index < 0 ? dialog.Text2 : dialog.Text1[static_cast<std::size_t>(index)], text);
    dialog.Command1->click();
  }

  platform::RecordingSurface page_{1123, 794};
  printing::ScopedSurfaceTarget target_{[this]() -> platform::DrawingSurface& { return page_; }};
};

TEST_F(BadInputPrinting, ZoomAndGridStepNotAboveZeroAreRefusedWithTheirMessages) {
  struct Box {
    int Index;
    const char* Message;
  };
  const Box boxes[] = {{printing::kFieldBox, printing::kFieldRefusedText},
                       {printing::kDecStepBox, printing::kDecStepRefusedText}};
  const std::vector<BadText> cases = BadTextsAnd({{"zero", QStringLiteral("0")},
                                                  {"negative", QStringLiteral("-5")},
                                                  {"beyond single", QStringLiteral("1e39")},
                                                  {"not a number", QStringLiteral("nan")}});
  for (const Box& box : boxes) {
    for (const BadText& c : cases) {
      SCOPED_TRACE(testing::Message() << "Text1(" << box.Index << ") " << c.Label);
      PrintChart& dialog = OpenDialog();
      const int documents = target_.Documents();
      const core::ChartState state = core::CurrentChartState;
      // A decimal comma ends the number: "1,5" reads 1, which is printed.
      const bool printed = c.Text == QStringLiteral("1,5");
      if (!printed) {
        prompts_.ExpectMessage(QString::fromLatin1(box.Message), QString::fromLatin1(printing::kPrintChartTitle),
                               platform::Buttons::Ok);
      }
      Print(dialog, box.Index, c.Text);
      prompts_.VerifyDone();
      SkipAskedPrompts();
      EXPECT_EQ(target_.Documents(), documents + (printed ? 1 : 0));
      EXPECT_EQ(dialog.isVisible(), !printed);
      EXPECT_TRUE(core::CurrentChartState == state);
    }
  }
}

// Values far out of range that still read above 0 are printed without a
// message and without endless label loops.
TEST_F(BadInputPrinting, ExtremeZoomsAndGridStepsStillPrintOnePage) {
  const std::vector<BadText> fields = {{"tiny zoom", QStringLiteral("1e-30")}, {"huge zoom", QStringLiteral("1e38")},
                                       {"over the sky", QStringLiteral("720")}};
  const std::vector<BadText> steps = {{"tiny step", QStringLiteral("1e-30")}, {"huge step", QStringLiteral("1e38")}};
  for (const auto& [index, cases] : {std::pair{printing::kFieldBox, fields}, std::pair{printing::kDecStepBox, steps}}) {
    for (const BadText& c : cases) {
      SCOPED_TRACE(testing::Message() << "Text1(" << index << ") " << c.Label);
      PrintChart& dialog = OpenDialog();
      const int ended = target_.Ended();
      Print(dialog, index, c.Text);
      ExpectNothingAsked(c.Label);
      EXPECT_EQ(target_.Ended(), ended + 1);
      page_.ClearRecording();
    }
  }
}

// The star limit, star size, deep-sky limits and the caption take any text.
TEST_F(BadInputPrinting, OtherBoxesReadLenientlyAndThePageIsPrinted) {
  const std::vector<BadText> cases = BadTextsAnd({{"negative", QStringLiteral("-1e30")},
                                                  {"huge", QStringLiteral("1e38")}});
  for (const int index : {printing::kStarLimitBox, printing::kContrastBox, printing::kStarSizeBox,
                          printing::kGalaxyBox, 7, -1}) {
    const QString kept = index >= 0 ? OpenDialog().Text1[static_cast<std::size_t>(index)]->text() : QString();
    for (const BadText& c : cases) {
      SCOPED_TRACE(testing::Message() << "Text1(" << index << ") " << c.Label);
      PrintChart& dialog = OpenDialog();
      const int ended = target_.Ended();
      Print(dialog, index, c.Text);
      ExpectNothingAsked(c.Label);
      EXPECT_EQ(target_.Ended(), ended + 1);
      EXPECT_FALSE(dialog.isVisible());
      page_.ClearRecording();
    }
    if (index >= 0) OpenDialog().Text1[static_cast<std::size_t>(index)]->setText(kept);
  }
}

}  // namespace printingbadinput
