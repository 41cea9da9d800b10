#include "objects_fixture.h"

#include "core/chart_state.h"

#include <gtest/gtest.h>

namespace {

using namespace objectstest;
using objects::CandidateCount;
using objects::Candidates;
using objects::SelectChartObject;

class ActiveSelection : public ObjectsFixture {
 protected:
  void SetUp() override {
    ObjectsFixture::SetUp();
    BuildDatabase(QStringLiteral("GENERAL"),
                  {
                      {"NGC 1", "", "GALXY", "05 30.0", "+00 30", "11.2", "first", "2'x1'", "Sb", "40"},
                      {"NGC 2", "M 99", "OPNCL", "05 30.0", "-00 40", "6.3", "second", "30'", "II2r", "120"},
                      {"NGC 3", "", "PLNNB", "05 33.0", "+00 00", "9.0", "third", "20\""},
                      {"NGC 4", "", "GLOCL", "05 50.0", "+05 00", "7.5", "far away", "10'"},
                  });
    ASSERT_EQ(General().size(), 4u);
  }

  // Plotted number of the record whose Name1 begins with name.
  int NumberOf(const char* name) {
    const std::vector<catalog::ObjectRecord> records = General();
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (records[i].Name1.trimmed() == QLatin1String(name)) return static_cast<int>(i + 1);
    }
    return 0;
  }

  void ClickAt(float x, float y) {
    chart::ClickX = x;
    chart::ClickY = y;
  }
};

// The drawing gathers the three objects within 0.06 x 20 = 1.2 chart degrees
// of the centre without making one active; a right click makes the nearest
// active with all its follow-ups, and N and P cycle through the candidates.
TEST_F(ActiveSelection, PickAndCycleOnADrawnChart) {
  listView_.LineCount = 4;
  DrawMainChart();
  ASSERT_EQ(chart::PlottedCount, 4);
  EXPECT_EQ(CandidateCount, 3);
  EXPECT_EQ(catalog::ActiveObject, catalog::ClearedObjectRecord()) << "a drawing makes nothing active";
  EXPECT_EQ(objects::PickedLocator.PlottedNumber, 0);
  // NGC 1 at 0.5 degrees is the nearest to the centre; its line is marked.
  const int first = NumberOf("NGC 1");
  ASSERT_EQ(selectedLines_, std::vector<int>{first - 1});

  const int second = NumberOf("NGC 2");
  const core::ChartState before = core::CurrentChartState;
  ClickAt(Plotted(second).ChartX + 0.05f, Plotted(second).ChartY - 0.05f);
  SelectChartObject(core::PickMode::Nearest);
  EXPECT_EQ(catalog::ActiveObject.Name1.trimmed(), QStringLiteral("NGC 2"));
  EXPECT_EQ(core::CurrentChartState.CentreObjectName, QStringLiteral("NGC 2           "));
  EXPECT_EQ(core::CurrentChartState.ActiveDatabase, kGeneral);
  EXPECT_EQ(core::CurrentChartState.ActiveVolume, 0);
  EXPECT_EQ(core::CurrentChartState.CentreRA, before.CentreRA);
  EXPECT_EQ(core::CurrentChartState.CentreDec, before.CentreDec);
  EXPECT_EQ(core::CurrentChartState.FieldOfView, before.FieldOfView);
  EXPECT_EQ(objects::PickedLocator.PlottedNumber, second);
  EXPECT_EQ(objects::PickedLocator.RecordNumber, second);
  EXPECT_NEAR(core::TargetRA, 5.5f, 1e-5);
  EXPECT_NEAR(core::TargetDec, -40.0f / 60, 1e-5);
  // The card and the cyan cross-hair sit on the object.
  ASSERT_TRUE(lastCard_.has_value());
  EXPECT_EQ(lastCard_->CrossX, Plotted(second).ChartX);
  EXPECT_EQ(lastCard_->CrossY, Plotted(second).ChartY);
  EXPECT_TRUE(lastCard_->CyanCross);
  EXPECT_TRUE(lastCard_->Text.startsWith(QStringLiteral("NGC2/M99\r\n05 30.0 -00 40 ")));
  EXPECT_EQ(Control(QStringLiteral("Text2(1)")), QStringLiteral("NGC 2"));
  EXPECT_EQ(core::ToolboxControls().Value(QStringLiteral("SSTab3")), 0);
  EXPECT_TRUE(clipboard_.Text().startsWith(QStringLiteral("NGC2/M99 05 30.0 -00 40 ")));

  // The cursor stands on the picked candidate: N and P move on from it, with
  // wrap-around at both ends.
  std::vector<int> order;
  for (int i = 1; i <= CandidateCount; ++i) order.push_back(Candidates[static_cast<std::size_t>(i)]);
  const int at = Candidates[0];
  ASSERT_GE(CandidateCount, 2);
  ASSERT_GE(at, 1);
  ASSERT_EQ(order[static_cast<std::size_t>(at - 1)], second);
  for (int step = 1; step <= 4; ++step) {
    SelectChartObject(core::PickMode::NextCandidate);
    const int expected = order[static_cast<std::size_t>((at - 1 + step) % CandidateCount)];
    EXPECT_EQ(objects::PickedLocator.PlottedNumber, expected) << "N step " << step;
  }
  for (int step = 1; step <= 4; ++step) SelectChartObject(core::PickMode::PreviousCandidate);
  EXPECT_EQ(objects::PickedLocator.PlottedNumber, second);
  EXPECT_EQ(catalog::ActiveObject.Name1.trimmed(), QStringLiteral("NGC 2"));
  // The picked locator is the object made active, not the cursor position.
  EXPECT_EQ(Candidates[0], at);
}

// The pick rules on a table filled as the renderer fills it.
TEST_F(ActiveSelection, PickRules) {
  using chart::AppendPlottedObject;
  // An empty table: nothing is gathered, nothing made active, N and P idle.
  chart::ResetPlottedObjects();
  SelectChartObject(core::PickMode::Nearest);
  SelectChartObject(core::PickMode::NextCandidate);
  SelectChartObject(core::PickMode::PreviousCandidate);
  EXPECT_EQ(CandidateCount, 0);
  EXPECT_EQ(Candidates[0], 0);
  EXPECT_FALSE(lastCard_.has_value());
  EXPECT_EQ(catalog::ActiveObject, catalog::ClearedObjectRecord());

  // Far from every object the nearest of the whole table is still picked;
  // with no candidate N and P do nothing.
  AppendPlottedObject(kGeneral, 0, 1, 170, 0);
  AppendPlottedObject(kGeneral, 0, 2, 190, 0);
  AppendPlottedObject(kGeneral, 0, 3, 181, 12);
  ClickAt(188, 0);
  SelectChartObject(core::PickMode::Nearest);
  EXPECT_EQ(CandidateCount, 0);
  EXPECT_EQ(objects::PickedLocator.PlottedNumber, 2);
  SelectChartObject(core::PickMode::NextCandidate);
  EXPECT_EQ(objects::PickedLocator.PlottedNumber, 2);

  // Equally distant entries: the lower plotted number wins.
  ClickAt(180, 0);
  SelectChartObject(core::PickMode::Nearest);
  EXPECT_EQ(objects::PickedLocator.PlottedNumber, 1);

  // The radius: 0.06 x field, capped at sqrt(80) = 8.944 chart degrees.
  struct RadiusCase {
    float field;
    float distance;
    int candidates;
  };
  for (const RadiusCase c : {RadiusCase{100, 5.99f, 1}, RadiusCase{100, 6.01f, 0}, RadiusCase{180, 8.94f, 1},
                             RadiusCase{180, 8.95f, 0}, RadiusCase{360, 8.95f, 0}}) {
    SCOPED_TRACE(testing::Message() << c.field << " " << c.distance);
    core::CurrentChartState.FieldOfView = c.field;
    chart::ResetPlottedObjects();
    AppendPlottedObject(kGeneral, 0, 1, 180 + c.distance, 0);
    SelectChartObject(core::PickMode::Gather);
    EXPECT_EQ(CandidateCount, c.candidates);
  }
}

// More than 100 entries in the radius: the first 100 in table order can be
// reached; P from the first goes to the last and N from the last to the
// first. Above 4999 counted entries a call changes nothing.
TEST_F(ActiveSelection, CandidateLimitWrapAndTableLimit) {
  for (int i = 0; i < 150; ++i) {
    chart::AppendPlottedObject(kGeneral, 0, 1 + i % 4, 180 + 0.001f * static_cast<float>(150 - i), 0);
  }
  SelectChartObject(core::PickMode::Gather);
  ASSERT_EQ(CandidateCount, 100);
  EXPECT_EQ(Candidates[1], 1);
  EXPECT_EQ(Candidates[100], 100);
  // The nearest (number 150) lies beyond the hundredth: the cursor starts
  // before the first candidate.
  EXPECT_EQ(Candidates[0], 0);
  SelectChartObject(core::PickMode::PreviousCandidate);
  EXPECT_EQ(objects::PickedLocator.PlottedNumber, 100);
  SelectChartObject(core::PickMode::NextCandidate);
  EXPECT_EQ(objects::PickedLocator.PlottedNumber, 1);
  SelectChartObject(core::PickMode::PreviousCandidate);
  EXPECT_EQ(objects::PickedLocator.PlottedNumber, 100);

  // 4999 entries are still picked from; 5000 are not.
  for (const int count : {4999, 5000}) {
    SCOPED_TRACE(count);
    chart::ResetPlottedObjects();
    objects::ResetObjectSelection();
    for (int i = 0; i < count; ++i) chart::AppendPlottedObject(kGeneral, 0, 1, 180, 0);
    SelectChartObject(core::PickMode::Nearest);
    EXPECT_EQ(objects::PickedLocator.PlottedNumber, count == 4999 ? 1 : 0);
    EXPECT_EQ(CandidateCount, count == 4999 ? 100 : 0);
  }
}

// The history lists keep one line per object, oldest first: List9 at most
// 11 names, List5(8) at most 201 lines of constellation, type and name.
TEST_F(ActiveSelection, HistoryLists) {
  QStringList names;
  QStringList visited;
  for (int i = 0; i < 11; ++i) names.append(QStringLiteral("OLD %1").arg(i).leftJustified(16));
  for (int i = 0; i < 201; ++i) visited.append(QStringLiteral("ORI GALXY ") + QStringLiteral("OLD %1").arg(i).leftJustified(16));
  core::ToolboxControls().SetLines(core::kNameHistoryList, names);
  core::ToolboxControls().SetLines(core::kVisitedHistoryList, visited);
  chart::AppendPlottedObject(kGeneral, 0, 3, 180, 0);
  chart::AppendPlottedObject(kGeneral, 0, 3, 181, 0);
  SelectChartObject(core::PickMode::Nearest);
  ClickAt(181, 0);
  SelectChartObject(core::PickMode::Nearest);  // the same object again

  const QStringList nameLines = core::ToolboxControls().Lines(core::kNameHistoryList);
  const QStringList visitedLines = core::ToolboxControls().Lines(core::kVisitedHistoryList);
  ASSERT_EQ(nameLines.size(), 11);
  ASSERT_EQ(visitedLines.size(), 201);
  EXPECT_EQ(nameLines.first(), names[1]);
  EXPECT_EQ(visitedLines.first(), visited[1]);
  const catalog::ObjectRecord rec = General()[2];
  EXPECT_EQ(nameLines.last(), rec.Name1);
  EXPECT_EQ(visitedLines.last(), rec.Constellation + u' ' + rec.ObjectType + u' ' + rec.Name1);
  EXPECT_EQ(visitedLines.last().size(), 26);
}

// A comet: its line of the toolbox's comet list is selected (whatever that
// list's handling does to the chart is undone), the toolbox comes forward on
// its Solar tab and comet sub-tab, and the chart centre and field stay.
TEST_F(ActiveSelection, CometSelectsItsListLineAndKeepsTheChart) {
  core::CometCount = 1;
  astro::Comets[1] = astro::BodyPosition{};
  astro::Comets[1].BodyKind = astro::kCometBody;
  astro::Comets[1].Name = QStringLiteral("C/2023 A3 (Tsuchinshan)");
  astro::Comets[1].RA = 5.4;
  astro::Comets[1].Dec = 1.5;
  astro::Comets[1].Magnitude = 4.5f;
  core::ToolboxControls().SetLines(QStringLiteral("List2(0)"),
                                   {QStringLiteral("12P/Pons-Brooks"), QStringLiteral(" c/2023 a3 (tsuchinshan) ")});
  core::ToolboxControls().SetListener([](const QString& control) {
    if (control == QLatin1String("List2(0)")) core::CurrentChartState.CentreRA = 1;  // the list's own go-to
  });
  const core::ChartState before = core::CurrentChartState;
  chart::AppendPlottedObject(chart::kCometCode, 0, 1, 180, 0);
  SelectChartObject(core::PickMode::Nearest);
  EXPECT_EQ(catalog::ActiveObject.ObjectType, QStringLiteral("COMET"));
  EXPECT_EQ(core::ToolboxControls().Value(QStringLiteral("List2(0)")), 1);
  EXPECT_EQ(core::ToolboxControls().Value(QStringLiteral("SSTab9")), 1);
  EXPECT_EQ(core::ToolboxControls().Value(QStringLiteral("SSTab1")), 3);
  EXPECT_EQ(toolboxShown_, 1);
  EXPECT_EQ(core::CurrentChartState.CentreRA, before.CentreRA);
  EXPECT_EQ(core::CurrentChartState.CentreDec, before.CentreDec);
  EXPECT_EQ(core::CurrentChartState.FieldOfView, before.FieldOfView);
  core::CometCount = 0;
}

// The viewer, the toolbox captions of the deployed toolbox and the Quick
// Finder follow a pick when they are showing.
TEST_F(ActiveSelection, ViewerAndQuickFinderFollowAPick) {
  std::vector<int> viewer;
  std::vector<int> finder;
  core::Hooks().Viewer.ShowObjectViewer = [&viewer](core::ViewerOption option, const QString& path) {
    EXPECT_TRUE(path.isEmpty());
    viewer.push_back(core::IndexOf(option));
  };
  core::Hooks().ToolboxPanels.RefreshQuickFinder = [&finder](int previousTab) { finder.push_back(previousTab); };
  core::ToolboxControls().SetValue(QStringLiteral("Check1(4)"), 1);
  core::ToolboxControls().SetValue(QStringLiteral("SSTab10"), 2);
  core::ToolboxControls().SetText(QStringLiteral("Label16"), QStringLiteral("<<"));
  chart::AppendPlottedObject(kGeneral, 0, 1, 180, 0);
  SelectChartObject(core::PickMode::Nearest);
  SelectChartObject(core::PickMode::Gather);
  SelectChartObject(core::PickMode::NextCandidate);
  EXPECT_EQ(viewer, (std::vector<int>{1, 0}));
  EXPECT_EQ(finder, (std::vector<int>{-3, -3}));
  EXPECT_EQ(Control(QStringLiteral("Label22(1)")), QStringLiteral("Active object in main map (selected by right click)"));
}

// The card stays inside the view: left and upper edges first, then right
// and lower; the star tip has three lines without a colour text.
TEST_F(ActiveSelection, CardPlacementAndStarTip) {
  struct Case {
    float left, top, expectedLeft, expectedTop;
  };
  // View: x 170..190 (map width 20), y -5..5; card 4 wide, 2 high.
  for (const Case c : {Case{175, 0, 175, 0}, Case{160, 9, 170, 5}, Case{189, -4.5f, 186, -3},
                       Case{186, -3, 186, -3}}) {
    const objects::CardPlace place = objects::PlaceCardInView(c.left, c.top, 4, 2, 20, 10);
    EXPECT_EQ(place.Left, c.expectedLeft);
    EXPECT_EQ(place.Top, c.expectedTop);
  }
  // A card larger than the view keeps its right and lower edges inside.
  const objects::CardPlace big = objects::PlaceCardInView(175, 0, 30, 20, 20, 10);
  EXPECT_EQ(big.Left, 160);
  EXPECT_EQ(big.Top, 15);

  core::Hooks().Map.MeasureMapCard = [](const QString&, float& width, float& height, float& mapWidth) {
    width = 4;
    height = 2;
    mapWidth = 20;
    return true;
  };
  core::CurrentChartState.FieldOfView = 10;
  objects::ShowStarTip(1, 2, 189, 4, 5.5f, -12.25f, 3.14f, QString());
  ASSERT_TRUE(lastCard_.has_value());
  EXPECT_EQ(lastCard_->Text, QStringLiteral("R.A.= +05h30.00m\r\nDEC.= -12\u00BA15.0'\r\nMAG= 3.1"));
  EXPECT_EQ(lastCard_->Left, 186);
  EXPECT_EQ(lastCard_->Top, 4);
  EXPECT_EQ(lastCard_->CrossX, 189);
  EXPECT_FALSE(lastCard_->CyanCross);
  EXPECT_EQ(objects::StarTipText(5.5f, 12.25f, 3.14f, QStringLiteral("B-V=+0.6")).count(QStringLiteral("\r\n")), 3);
  EXPECT_EQ(catalog::ActiveObject, catalog::ClearedObjectRecord());
  EXPECT_EQ(toolboxShown_, 1);
}

}  // namespace
