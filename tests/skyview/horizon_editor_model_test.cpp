// The horizon editor's node model: pressing, dragging and deleting nodes,
// the view centre, and the commands on the working nodes and their files.
#include "skyview_fixture.h"

#include "support/scripted_prompts.h"
#include "skyview/horizon_editor_model.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace skyviewtest {
namespace {

using skyview::EditorLoad;
using skyview::EditorPress;
using skyview::HorizonEditModel;
using skyview::HorizonNode;
using skyview::HorizonProfile;
using Nodes = std::vector<std::pair<float, float>>;

void SetProfile(const Nodes& nodes) {
  HorizonProfile.Count = static_cast<int>(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) HorizonProfile.Nodes[i] = {nodes[i].first, nodes[i].second};
}

Nodes NodesOf(const HorizonEditModel& model) {
  Nodes nodes;
  for (int i = 1; i <= model.Count(); ++i) nodes.emplace_back(model.Node(i).Azimuth, model.Node(i).Altitude);
  return nodes;
}

Nodes ProfileNodes() {
  Nodes nodes;
  for (int i = 0; i < HorizonProfile.Count; ++i) nodes.emplace_back(HorizonProfile.Nodes[i].Azimuth, HorizonProfile.Nodes[i].Altitude);
  return nodes;
}

const Nodes kFour = {{-180, 0}, {-90, 10}, {90, 10}, {180, 0}};
const Nodes kFive = {{-180, 0}, {-90, 10}, {0, 10}, {90, 10}, {180, 0}};

class HorizonEditModelTest : public SkyViewTest {
 protected:
  void SetUp() override {
    SkyViewTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    core::CurrentChartState.RootFolder = dir_.path() + u'/';
  }
  QString Path(const QString& name) const { return dir_.path() + u'/' + name; }

  QTemporaryDir dir_;
};

// Presses on a profile: the pick distance, where an insertion goes, which
// nodes a delete press may remove. `Left` is a left press without Shift,
// Ctrl, Alt or Meta; any other press deletes.
TEST_F(HorizonEditModelTest, PressesPickInsertAndDelete) {
  struct Case {
    const char* Name;
    Nodes Start;
    float X, Y;
    bool Left;
    EditorPress Result;
    int Dragged;
    Nodes After;
  };
  const std::vector<Case> cases = {
      {"exactly 0.5 away picks", kFive, 0.5F, 10, true, EditorPress::Picked, 3, kFive},
      {"0.5 away in altitude picks", kFive, 0, 9.5F, true, EditorPress::Picked, 3, kFive},
      {"0.51 away inserts", kFive, 0.51F, 10, true, EditorPress::Inserted, 4,
       {{-180, 0}, {-90, 10}, {0, 10}, {0.51F, 10}, {90, 10}, {180, 0}}},
      {"same azimuth inserts after", kFive, 0, 20, true, EditorPress::Inserted, 4,
       {{-180, 0}, {-90, 10}, {0, 10}, {0, 20}, {90, 10}, {180, 0}}},
      {"insert before the first inner node", kFive, -170, 30, true, EditorPress::Inserted, 2,
       {{-180, 0}, {-170, 30}, {-90, 10}, {0, 10}, {90, 10}, {180, 0}}},
      {"insert unclamped", kFive, 45, -5, true, EditorPress::Inserted, 4,
       {{-180, 0}, {-90, 10}, {0, 10}, {45, -5}, {90, 10}, {180, 0}}},
      {"delete near node 1", kFour, -179.8F, 0.2F, false, EditorPress::Nothing, 0, kFour},
      {"delete near node 2", kFour, -90, 10, false, EditorPress::Nothing, 0, kFour},
      {"delete near node n", kFour, 180, 0, false, EditorPress::Nothing, 0, kFour},
      {"delete with two nodes", {{-180, 0}, {180, 0}}, 180, 0, false, EditorPress::Nothing, 0, {{-180, 0}, {180, 0}}},
      {"delete node 3 of four", kFour, 90.3F, 10.3F, false, EditorPress::Deleted, 0, {{-180, 0}, {-90, 10}, {180, 0}}},
      {"delete node 3 of five", kFive, 0, 10.5F, false, EditorPress::Deleted, 0,
       {{-180, 0}, {-90, 10}, {90, 10}, {180, 0}}},
      {"delete far from a node", kFive, 0, 10.51F, false, EditorPress::Nothing, 0, kFive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetProfile(c.Start);
    HorizonEditModel model;
    EXPECT_EQ(model.Press(c.X, c.Y, c.Left), c.Result);
    EXPECT_EQ(model.DraggedNode(), c.Dragged);
    EXPECT_EQ(NodesOf(model), c.After);
    EXPECT_TRUE(model.Status().isEmpty());
  }
}

// Dragging: the ends stay at -180 and +180 and share their altitude, an
// inner node stays between its neighbours, altitudes stay within 0 .. 90.
TEST_F(HorizonEditModelTest, DragKeepsTheProfileInShape) {
  struct Case {
    const char* Name;
    int Node;
    float X, Y;
    Nodes After;
  };
  const std::vector<Case> cases = {
      {"node 1", 1, -170, 20, {{-180, 20}, {-90, 10}, {0, 10}, {90, 10}, {180, 20}}},
      {"node n", 5, 170, 30, {{-180, 30}, {-90, 10}, {0, 10}, {90, 10}, {180, 30}}},
      {"node 1 below 0", 1, -180, -4, {{-180, 0}, {-90, 10}, {0, 10}, {90, 10}, {180, 0}}},
      {"inner past the left neighbour", 3, -120, 5, {{-180, 0}, {-90, 10}, {-90, 5}, {90, 10}, {180, 0}}},
      {"inner past the right neighbour", 3, 120, 5, {{-180, 0}, {-90, 10}, {90, 5}, {90, 10}, {180, 0}}},
      {"inner within", 3, 12.5F, 33, {{-180, 0}, {-90, 10}, {12.5F, 33}, {90, 10}, {180, 0}}},
      {"below the horizon", 3, 10, -5, {{-180, 0}, {-90, 10}, {10, 0}, {90, 10}, {180, 0}}},
      {"past the zenith", 3, 10, 95, {{-180, 0}, {-90, 10}, {10, 90}, {90, 10}, {180, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetProfile(kFive);
    HorizonEditModel model;
    const HorizonNode& node = model.Node(c.Node);
    ASSERT_EQ(model.Press(node.Azimuth, node.Altitude, true), EditorPress::Picked);
    ASSERT_EQ(model.DraggedNode(), c.Node);
    EXPECT_TRUE(model.Drag(c.X, c.Y));
    EXPECT_EQ(NodesOf(model), c.After);
  }

  // A delete press drops the dragged node: a later move changes nothing.
  SetProfile(kFive);
  HorizonEditModel model;
  model.Press(0, 10, true);
  model.Press(0, 40, false);
  EXPECT_FALSE(model.Drag(5, 5));
  EXPECT_EQ(NodesOf(model), kFive);
}

// The arrow keys move the centre by 10 degrees within -109 .. +109; the
// scroll bar gives its value minus 180.
TEST_F(HorizonEditModelTest, ArrowsAndScrollBarMoveTheCentre) {
  HorizonEditModel model;
  EXPECT_EQ(model.ViewCentreAzimuth(), 0);
  std::vector<float> left;
  for (int i = 0; i < 12; ++i) {
    model.StepLeft();
    left.push_back(model.ViewCentreAzimuth());
  }
  EXPECT_EQ(left, (std::vector<float>{-10, -20, -30, -40, -50, -60, -70, -80, -90, -100, -109, -109}));
  for (int i = 0; i < 30; ++i) model.StepRight();
  EXPECT_EQ(model.ViewCentreAzimuth(), 109);
  model.StepLeft();
  EXPECT_EQ(model.ViewCentreAzimuth(), 99);

  for (auto [value, centre] : std::vector<std::pair<int, float>>{{71, -109}, {180, 0}, {289, 109}, {200, 20}}) {
    model.Scroll(value);
    EXPECT_EQ(model.ViewCentreAzimuth(), centre) << value;
  }
}

// The sky is computed again after opening, scrolling, the arrows, Initialize
// and Update sky, never for node edits or the other commands.
TEST_F(HorizonEditModelTest, OnlyViewChangesMakeTheBackdropStale) {
  SetProfile(kFive);
  HorizonEditModel model;
  EXPECT_TRUE(model.BackdropStale());
  struct Step {
    const char* Name;
    void (*Do)(HorizonEditModel&);
    bool Stale;
  };
  const std::vector<Step> steps = {
      {"insert", [](HorizonEditModel& m) { m.Press(45, 20, true); }, false},
      {"drag", [](HorizonEditModel& m) { m.Drag(50, 25); }, false},
      {"pick", [](HorizonEditModel& m) { m.Press(50, 25, true); }, false},
      {"delete", [](HorizonEditModel& m) { m.Press(50, 25, false); }, false},
      {"memorize", [](HorizonEditModel& m) { m.Memorize(); }, false},
      {"undo", [](HorizonEditModel& m) { m.Undo(); }, false},
      {"reset", [](HorizonEditModel& m) { m.Reset(); }, false},
      {"scroll", [](HorizonEditModel& m) { m.Scroll(150); }, true},
      {"left", [](HorizonEditModel& m) { m.StepLeft(); }, true},
      {"right", [](HorizonEditModel& m) { m.StepRight(); }, true},
      {"initialize", [](HorizonEditModel& m) { m.Initialize(); }, true},
      {"update sky", [](HorizonEditModel& m) { m.UpdateSky(); }, true},
  };
  for (const Step& step : steps) {
    model.ClearBackdropStale();
    step.Do(model);
    EXPECT_EQ(model.BackdropStale(), step.Stale) << step.Name;
  }
}

// An unreadable profile gives an editor without nodes, where a press inserts
// nothing until Initialize gives the flat horizon.
TEST_F(HorizonEditModelTest, NoNodesUntilInitialize) {
  HorizonProfile.Count = skyview::kUnreadHorizon;
  HorizonEditModel model;
  EXPECT_EQ(model.Count(), -1);
  EXPECT_EQ(model.Press(0, 10, true), EditorPress::Nothing);
  EXPECT_EQ(model.Count(), -1);
  EXPECT_EQ(model.DraggedNode(), 0);
  EXPECT_FALSE(model.Status().isEmpty());
  EXPECT_EQ(model.Press(0, 10, false), EditorPress::Nothing);
  model.Initialize();
  EXPECT_EQ(NodesOf(model), (Nodes{{-180, 0}, {180, 0}}));
  EXPECT_TRUE(model.Status().isEmpty());
  EXPECT_EQ(model.Press(0, 10, true), EditorPress::Inserted);
  EXPECT_EQ(NodesOf(model), (Nodes{{-180, 0}, {0, 10}, {180, 0}}));
}

// A full table refuses the 1001st node with a status text; picking a node
// still works.
TEST_F(HorizonEditModelTest, FullTableRefusesAnInsertion) {
  HorizonProfile.Count = skyview::kHorizonNodeCapacity;
  for (int i = 0; i < skyview::kHorizonNodeCapacity; ++i) HorizonProfile.Nodes[i] = {-180.0F + 0.36F * i, 5};
  HorizonEditModel model;
  EXPECT_EQ(model.Press(0, 40, true), EditorPress::Refused);
  EXPECT_EQ(model.Count(), skyview::kHorizonNodeCapacity);
  EXPECT_EQ(model.DraggedNode(), 0);
  EXPECT_FALSE(model.Status().isEmpty());
  EXPECT_EQ(model.Press(-180, 5, true), EditorPress::Picked);
  EXPECT_TRUE(model.Status().isEmpty());
}

// Memorize makes the working nodes the live profile; Undo brings back the
// profile, which without Memorize is the horizon the editor opened with.
TEST_F(HorizonEditModelTest, MemorizeAndUndo) {
  SetProfile(kFour);
  HorizonEditModel model;
  model.Press(0, 20, true);
  model.Undo();
  EXPECT_EQ(NodesOf(model), kFour);

  model.Press(0, 20, true);
  const Nodes edited = NodesOf(model);
  model.Memorize();
  EXPECT_EQ(ProfileNodes(), edited);
  model.Press(0, 20, false);
  EXPECT_EQ(NodesOf(model), kFour);
  model.Undo();
  EXPECT_EQ(NodesOf(model), edited);
}

// Reset and Load read a horizon file; a missing DEFAULT.HOR resets to the
// flat horizon, while a missing or unusable file otherwise keeps the nodes
// and says so.
TEST_F(HorizonEditModelTest, ResetAndLoad) {
  SetProfile(kFive);
  HorizonEditModel model;
  EXPECT_EQ(model.Reset(), EditorLoad::Flat);
  EXPECT_EQ(NodesOf(model), (Nodes{{-180, 0}, {180, 0}}));

  WriteAll(Path(QStringLiteral("Default.hor")), "-180 3\r\n0 7 180 3 99");
  EXPECT_EQ(model.Reset(), EditorLoad::Loaded);
  const Nodes fromFile = {{-180, 3}, {0, 7}, {180, 3}};
  EXPECT_EQ(NodesOf(model), fromFile);
  EXPECT_EQ(ProfileNodes(), kFive);

  struct Case {
    const char* Name;
    QByteArray Text;
  };
  for (const Case& c : std::vector<Case>{{"text", "-180 N\r\n180 0"}, {"empty", ""}, {"one node", "-180 1"}}) {
    SCOPED_TRACE(c.Name);
    WriteAll(Path(QStringLiteral("Default.hor")), c.Text);
    EXPECT_EQ(model.Reset(), EditorLoad::Kept);
    EXPECT_EQ(NodesOf(model), fromFile);
    EXPECT_FALSE(model.Status().isEmpty());
    WriteAll(Path(QStringLiteral("bad.HOR")), c.Text);
    EXPECT_EQ(model.LoadFrom(Path(QStringLiteral("bad.HOR"))), EditorLoad::Kept);
    EXPECT_EQ(NodesOf(model), fromFile);
  }
  EXPECT_EQ(model.LoadFrom(Path(QStringLiteral("missing.HOR"))), EditorLoad::Kept);
  EXPECT_EQ(model.LoadFrom(dir_.path()), EditorLoad::Kept);
  EXPECT_EQ(NodesOf(model), fromFile);

  // The dialog's name takes the extension HOR; a cancelled dialog or an
  // empty name changes nothing.
  WriteAll(Path(QStringLiteral("north.HOR")), "-180 1 10 2 180 1");
  testsupport::ScopedScriptedPrompts prompts;
  prompts.ExpectOpenFile(QStringLiteral("Load an horizon file"), std::nullopt)
      .ExpectOpenFile(QStringLiteral("Load an horizon file"), QString())
      .ExpectOpenFile(QStringLiteral("Load an horizon file"), Path(QStringLiteral("north.txt")));
  EXPECT_EQ(model.Load(), EditorLoad::Cancelled);
  EXPECT_EQ(model.Load(), EditorLoad::Cancelled);
  EXPECT_EQ(NodesOf(model), fromFile);
  EXPECT_EQ(model.Load(), EditorLoad::Loaded);
  EXPECT_EQ(NodesOf(model), (Nodes{{-180, 1}, {10, 2}, {180, 1}}));
  prompts.VerifyDone();
  EXPECT_EQ(ProfileNodes(), kFive);
}

// The naming rule of Save and Load.
TEST(HorizonFileDialogPathTest, ExtensionBecomesHor) {
  const std::vector<std::pair<QString, QString>> cases = {
      {QStringLiteral("/r/north.txt"), QStringLiteral("/r/north.HOR")},
      {QStringLiteral("/r/north"), QStringLiteral("/r/north.HOR")},
      {QStringLiteral("/r/north.old.hor"), QStringLiteral("/r/north.HOR")},
      {QStringLiteral("/r/north.HOR"), QStringLiteral("/r/north.HOR")},
      {QStringLiteral("/a.b/c.d/north"), QStringLiteral("/a.b/c.d/north.HOR")},
      {QStringLiteral("north.txt"), QStringLiteral("north.HOR")},
  };
  for (const auto& [chosen, path] : cases) EXPECT_EQ(skyview::HorizonFileDialogPath(chosen), path) << chosen.toStdString();
}

// Save: a new file is written; over an existing one Yes replaces it, No and
// Cancel write nothing. Neither the profile nor DEFAULT.HOR changes.
TEST_F(HorizonEditModelTest, SaveAsksBeforeReplacing) {
  SetProfile(kFour);
  HorizonEditModel model;
  model.Press(0, 20, true);
  const QByteArray edited = skyview::HorizonFileText(model.Nodes());
  const QString title = QStringLiteral("Save the horizon");
  const QString question = QStringLiteral("Should the previous file be overwritten?\r\nYes=Replace (Cancel=abort saving)");
  const QString confirm = QStringLiteral("Overwriting confirmation");
  const QString target = Path(QStringLiteral("north.HOR"));
  {
    testsupport::ScopedScriptedPrompts prompts;
    prompts.ExpectSaveFile(title, std::nullopt).ExpectSaveFile(title, QString());
    EXPECT_TRUE(model.Save());
    EXPECT_TRUE(model.Save());
    prompts.VerifyDone();
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
  }
  {
    testsupport::ScopedScriptedPrompts prompts;
    prompts.ExpectSaveFile(title, Path(QStringLiteral("north.txt")));
    EXPECT_TRUE(model.Save());
    prompts.VerifyDone();
    EXPECT_EQ(ReadAll(target), edited);
  }
  WriteAll(target, "old");
  for (platform::Answer answer : {platform::Answer::No, platform::Answer::Cancel}) {
    testsupport::ScopedScriptedPrompts prompts;
    prompts.ExpectSaveFile(title, Path(QStringLiteral("north"))).ExpectMessage(question, confirm, platform::Buttons::YesNoCancel, answer);
    EXPECT_TRUE(model.Save());
    prompts.VerifyDone();
    EXPECT_EQ(ReadAll(target), QByteArray("old"));
  }
  {
    testsupport::ScopedScriptedPrompts prompts;
    prompts.ExpectSaveFile(title, Path(QStringLiteral("north.old.hor")))
        .ExpectMessage(question, confirm, platform::Buttons::YesNoCancel, platform::Answer::Yes);
    EXPECT_TRUE(model.Save());
    prompts.VerifyDone();
    EXPECT_EQ(ReadAll(target), edited);
  }
  EXPECT_EQ(ProfileNodes(), kFour);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("north.HOR")});
}

// A failed save is reported; an editor without nodes writes nothing.
TEST_F(HorizonEditModelTest, SaveFailuresAndEmptyEditor) {
  WriteAll(Path(QStringLiteral("plain")), "x");
  SetProfile(kFour);
  HorizonEditModel model;
  const QString target = Path(QStringLiteral("plain/north.HOR"));
  {
    testsupport::ScopedScriptedPrompts prompts;
    prompts.ExpectMessage(QStringLiteral("Could not write ") + target, QStringLiteral("Error"), platform::Buttons::Ok);
    EXPECT_FALSE(model.SaveTo(target));
    prompts.VerifyDone();
  }
  WriteAll(Path(QStringLiteral("good.HOR")), "-180 1 180 1");
  HorizonProfile.Count = skyview::kUnreadHorizon;
  HorizonEditModel empty;
  EXPECT_TRUE(empty.SaveTo(Path(QStringLiteral("good.HOR"))));
  EXPECT_FALSE(empty.Status().isEmpty());
  EXPECT_EQ(ReadAll(Path(QStringLiteral("good.HOR"))), QByteArray("-180 1 180 1"));
}

// Accept writes DEFAULT.HOR (the existing file in any letter case), makes
// the working nodes the live profile and asks for the all-sky view.
TEST_F(HorizonEditModelTest, AcceptAppliesAndWritesTheDefault) {
  WriteAll(Path(QStringLiteral("default.hor")), "-180 5\r\n180 5\r\n");
  SetProfile(kFour);
  HorizonEditModel model;
  model.Press(0, 20, true);
  const Nodes edited = NodesOf(model);
  EXPECT_TRUE(model.Accept());
  EXPECT_EQ(ProfileNodes(), edited);
  EXPECT_EQ(core::HorizonViewActive, -1);
  EXPECT_EQ(ReadAll(Path(QStringLiteral("default.hor"))), skyview::HorizonFileText(model.Nodes()));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("default.hor")});
}

// A failed write of DEFAULT.HOR is reported; the profile is applied all the
// same.
TEST_F(HorizonEditModelTest, AcceptReportsAFailedWrite) {
  WriteAll(Path(QStringLiteral("plain")), "x");
  core::CurrentChartState.RootFolder = Path(QStringLiteral("plain")) + u'/';
  SetProfile(kFour);
  HorizonEditModel model;
  model.Press(0, 20, true);
  const Nodes edited = NodesOf(model);
  testsupport::ScopedScriptedPrompts prompts;
  prompts.ExpectMessage(QStringLiteral("Could not write ") + Path(QStringLiteral("plain/DEFAULT.HOR")),
                        QStringLiteral("Error"), platform::Buttons::Ok);
  EXPECT_FALSE(model.Accept());
  prompts.VerifyDone();
  EXPECT_EQ(ProfileNodes(), edited);
  EXPECT_EQ(core::HorizonViewActive, -1);
  EXPECT_EQ(ReadAll(Path(QStringLiteral("plain"))), QByteArray("x"));
}

TEST(HorizonEditorHelpTest, EightLinesUnderTheTitle) {
  EXPECT_EQ(skyview::HorizonEditorHelpTitle(), QStringLiteral("Edit the horizon"));
  const QStringList lines = skyview::HorizonEditorHelpLines();
  ASSERT_EQ(lines.size(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(lines[i].startsWith(QStringLiteral("(%1) ").arg(i + 1))) << i;
}

}  // namespace
}  // namespace skyviewtest
