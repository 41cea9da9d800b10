// Bad texts in the atlas generator's boxes: the vertical zoom reads the
// number its text begins with (0 gives the fallback zoom of 23), a zoom that
// needs too many charts is refused with its message and the plan stays; the
// chart boxes and the proof object read leniently when the proof map is
// printed; the index zoom is refused with its message when it reads 0 or
// less or needs too many charts; the block size ends a block only when it
// rounds to a whole number of charts from 1 up. Pages go to a recording
// surface: no file is written.
#include "app/bad_input_fixture.h"

#include "atlas/atlas_plan.h"
#include "atlas/atlas_window.h"
#include "core/chart_state.h"
#include "core/number_text.h"
#include "platform/recording_surface.h"
#include "printing/print_job.h"
#include "printing/print_target.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace atlasbadinput {

using atlas::Atlas;
using testsupport::BadText;
using testsupport::BadTextsAnd;

class BadInputAtlas : public apptest::BadInputTest {
 protected:
  static Atlas& Open() {
    toolbox::Controls(Box()).Command17->click();
    EXPECT_NE(Atlas::Existing(), nullptr);
    return *Atlas::Existing();
  }
  static QString TooManyCharts(const QString& zoom) {
    return QStringLiteral("A vertical zoom of ") + zoom +
           QStringLiteral(" degrees needs more than 5000 charts. Choose a larger zoom.");
  }
};

TEST_F(BadInputAtlas, ZoomBoxTakesTheFallbackOrRefusesWithItsMessage) {
  Atlas& window = Open();
  const std::vector<BadText> cases = BadTextsAnd({{"tiny", QStringLiteral("0.001")},
                                                  {"negative", QStringLiteral("-3")},
                                                  {"huge", QStringLiteral("1e38")},
                                                  {"beyond double", QStringLiteral("1e400")}});
  QLineEdit* zoom = window.Text1[atlas::kZoomBox];
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.Label);
    TypeAndEnter(window.Text1[atlas::kZoomBox], QStringLiteral("25"));
    ASSERT_EQ(window.List1->item(0)->text(), QStringLiteral("CHARTS:84"));
    const double read = core::LenientNumber(c.Text);
    const bool tooMany = read > 0 && read < 2;
    if (tooMany) {
      prompts_.ExpectMessage(TooManyCharts(c.Text.trimmed()), QString::fromLatin1(atlas::kAtlasTitle),
                             platform::Buttons::Ok);
    }
    TypeAndEnter(zoom, c.Text);
    prompts_.VerifyDone();
    SkipAskedPrompts();
    if (tooMany) {
      // The box and the plan are those of 25.
      EXPECT_EQ(zoom->text(), QStringLiteral("25"));
      EXPECT_EQ(window.List1->item(0)->text(), QStringLiteral("CHARTS:84"));
    } else if (read == 0) {
      EXPECT_EQ(zoom->text(), QStringLiteral("23"));
      EXPECT_EQ(window.List1->item(0)->text(), QStringLiteral("CHARTS:90"));
    } else {
      EXPECT_LE(window.Plan().AtlasChartCount, atlas::kMaxAtlasCharts);
    }
  }
}

// The proof map reads the chart boxes and the proof object as they are:
// a box without a number reads 0 and an unknown object centres the map on
// 0 h, 0º. One page is printed for each, without a message, except for a
// Grid DEC that does not read above 0, which is refused.
TEST_F(BadInputAtlas, ProofMapReadsTheBoxesLenientlyAndPrintsOnePage) {
  Atlas& window = Open();
  platform::RecordingSurface page(1123, 794);
  printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
  const std::vector<BadText> cases = BadTextsAnd({{"negative", QStringLiteral("-1e30")},
                                                  {"tiny", QStringLiteral("1e-30")},
                                                  {"huge", QStringLiteral("1e38")}});
  const int boxes[] = {atlas::kStarLimitBox, atlas::kStarSizeBox, atlas::kZoomBox, atlas::kDecGridBox,
                       atlas::kRaGridBox,    atlas::kGalaxyBox,    12,              15,
                       atlas::kProofObjectBox, atlas::kProofCaptionBox};
  for (const int index : boxes) {
    QLineEdit* box = window.Text1[static_cast<std::size_t>(index)];
    const QString kept = box->text();
    for (const BadText& c : cases) {
      SCOPED_TRACE(testing::Message() << "Text1(" << index << ") " << c.Label);
      // Set without leaving the box: the zoom box keeps the text as typed.
      CountTried();
      box->setText(c.Text);
      const int ended = target.Ended();
      // A Grid DEC that does not read above 0 is refused, as the print
      // dialog refuses it, and nothing is printed.
      const bool refused = index == atlas::kDecGridBox && !(printing::ReadBoxNumber(c.Text) > 0);
      if (refused) {
        prompts_.ExpectMessage(QStringLiteral("Grid DEC must be above 0"), QString::fromLatin1(atlas::kAtlasTitle),
                               platform::Buttons::Ok);
      }
      window.MakeProofMapButton->click();
      if (refused) {
        prompts_.VerifyDone();
        SkipAskedPrompts();
      } else {
        ExpectNothingAsked(c.Label);
      }
      EXPECT_EQ(target.Ended(), ended + (refused ? 0 : 1));
      page.ClearRecording();
    }
    box->setText(kept);
  }
}

// The index zoom box is read when "Make Index Atlas" is pressed: a text that
// reads 0 or less gets its refusal, a zoom that needs too many charts its
// own message, and either prints nothing.
TEST_F(BadInputAtlas, IndexZoomBoxRefusesWhatGivesNoIndex) {
  Atlas& window = Open();
  platform::RecordingSurface page(1123, 794);
  printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
  const std::vector<BadText> cases = BadTextsAnd({{"zero", QStringLiteral("0")},
                                                  {"tiny", QStringLiteral("0.001")},
                                                  {"negative", QStringLiteral("-3")},
                                                  {"beyond double", QStringLiteral("1e400")}});
  QLineEdit* box = window.Text1[atlas::kIndexZoomBox];
  const QString kept = box->text();
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.Label);
    CountTried();
    box->setText(c.Text);
    const float read = printing::ReadBoxNumber(c.Text);
    const int documents = target.Documents();
    if (!(read > 0)) {
      prompts_.ExpectMessage(QString::fromLatin1(atlas::kIndexZoomRefusedText), QString::fromLatin1(atlas::kAtlasTitle),
                             platform::Buttons::Ok);
    } else if (!atlas::IndexTiling(read)) {
      prompts_.ExpectMessage(QStringLiteral("An index vertical zoom of %1 degrees needs more than 5000 charts. "
                                            "Choose a larger zoom.")
                                 .arg(c.Text.trimmed()),
                             QString::fromLatin1(atlas::kAtlasTitle), platform::Buttons::Ok);
    }
    window.MakeIndexAtlasButton->click();
    prompts_.VerifyDone();
    SkipAskedPrompts();
    if (!(read > 0) || !atlas::IndexTiling(read)) {
      EXPECT_EQ(target.Documents(), documents);
    }
    page.ClearRecording();
  }
  box->setText(kept);
}

// Printed in blocks, three charts: the block size box ends a document after
// every so many charts when it rounds half to even to 1 or more; every other
// text ends none, and the run's end ends the one document.
TEST_F(BadInputAtlas, BlockSizeBoxEndsBlocksOnlyForAWholeCountOfCharts) {
  Atlas& window = Open();
  platform::RecordingSurface page(1123, 794);
  printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
  window.Option1[static_cast<std::size_t>(atlas::PrintingMode::Blocks)]->click();
  ASSERT_EQ(window.Mode(), atlas::PrintingMode::Blocks);
  struct Case {
    BadText Typed;
    int Documents;
  };
  std::vector<Case> cases;
  for (const BadText& c : testsupport::CommonBadTexts()) cases.push_back({c, 1});
  cases.push_back({{"decimal comma", QStringLiteral("1,5")}, 3});  // the number it begins with: 1
  cases.push_back({{"one", QStringLiteral("1")}, 3});
  cases.push_back({{"half", QStringLiteral("0.5")}, 1});
  cases.push_back({{"two and a half", QStringLiteral("2.5")}, 2});
  cases.push_back({{"negative", QStringLiteral("-2")}, 1});
  cases.push_back({{"huge", QStringLiteral("1e38")}, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed.Label);
    CountTried();
    window.Text1[atlas::kBlockSizeBox]->setText(c.Typed.Text);
    QListWidget& list = *window.List1;
    ASSERT_GT(list.count(), 3);
    list.clearSelection();
    list.setCurrentRow(1, QItemSelectionModel::NoUpdate);
    for (int row = 1; row <= 3; ++row) list.item(row)->setSelected(true);
    const int ended = target.Ended();
    window.MakeSkyAtlasButton->click();
    ExpectNothingAsked(c.Typed.Label);
    EXPECT_EQ(target.Ended() - ended, c.Documents);
    page.ClearRecording();
  }
}

}  // namespace atlasbadinput
