// The horizon editor window HorizEdit through its controls: its layout, the
// map window and the toolbox disabled while it is open and enabled on every
// way out, the mouse and keys on its picture, when the sky backdrop is
// computed, and the commands that reach beyond the window.
#include "skyview_fixture.h"

#include "platform/picture_box.h"
#include "skyview/horiz_edit.h"
#include "toolbox/toolbox_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <vector>

namespace skyviewtest {
namespace {

using skyview::EditorCommand;
using skyview::HorizEdit;
using skyview::HorizonProfile;

class HorizEditTest : public toolboxtest::ToolboxTest {
 protected:
  void SetUp() override {
    ResetSkyViewState();
    ToolboxTest::SetUp();
    skyview::ResetHorizonProfile();
    core::HorizonViewActive = 0;
    astro::LocalSiderealTime = 7.5;
    astro::CurrentJulianDay = 2460800.5;
    skyview::RegisterHorizonEditorHooks();
    core::Hooks().Map.SetMapWindowEnabled = [this](bool enabled) { mapEnabled_ = enabled; };
    core::Hooks().Map.RedrawMainChart = [this](core::RedrawMode) { redraws_ << QStringLiteral("main chart"); };
    core::Hooks().SkyView.DrawHorizonView = [this] {
      redraws_ << QStringLiteral("all-sky view");
      drawnProfileCount_ = HorizonProfile.Count;
    };
    Create().HideToolboxSplash();
    // From here the toolbox's buttons reach its dispatcher as in the program.
    core::Hooks().ToolboxWindow.ToolboxCommand = [this](core::ToolboxCommandId command) { toolbox_->ToolboxCommand(command); };
  }
  void TearDown() override {
    delete HorizEdit::Existing();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ToolboxTest::TearDown();
    ResetSkyViewState();
  }

  // A click on the toolbox's "Edit your local horizon".
  HorizEdit& Open() {
    QPushButton* button = toolbox::Controls(*toolbox_).Command2[static_cast<std::size_t>(core::IndexOf(core::ToolboxCommandId::EditHorizon))];
    if (button != nullptr) {
      EXPECT_EQ(button->text(), QStringLiteral("Edit your local horizon"));
      EXPECT_TRUE(button->isEnabled());
      button->click();
    } else {
      ADD_FAILURE() << "the toolbox has no \"Edit your local horizon\" button";
      toolbox_->ToolboxCommand(core::ToolboxCommandId::EditHorizon);
    }
    HorizEdit* editor = HorizEdit::Existing();
    EXPECT_NE(editor, nullptr);
    return *editor;
  }
  static void SetProfile(std::initializer_list<skyview::HorizonNode> nodes) {
    HorizonProfile.Count = static_cast<int>(nodes.size());
    std::copy(nodes.begin(), nodes.end(), HorizonProfile.Nodes.begin());
  }
  static QPoint At(HorizEdit& w, double azimuth, double altitude) {
    return w.Picture1->Surface().ToDevice(azimuth, altitude).toPoint();
  }
  static void Mouse(HorizEdit& w, QEvent::Type type, QPoint point, Qt::MouseButton button,
                    Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(point), w.Picture1->mapToGlobal(QPointF(point)), button, buttons, modifiers);
    QApplication::sendEvent(w.Picture1, &event);
  }
  static void Click(HorizEdit& w, QPoint point, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Mouse(w, QEvent::MouseButtonPress, point, button, button, modifiers);
    Mouse(w, QEvent::MouseButtonRelease, point, button, Qt::NoButton, modifiers);
  }
  static void Press(HorizEdit& w, EditorCommand command) {
    QTest::mouseClick(w.Command1[static_cast<std::size_t>(command)], Qt::LeftButton);
  }
  static void CloseAndFlush(HorizEdit& w) {
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static std::vector<std::pair<float, float>> NodesOf(const skyview::HorizonProfileTable& table) {
    std::vector<std::pair<float, float>> nodes;
    for (int i = 0; i < table.Count; ++i) nodes.emplace_back(table.Nodes[i].Azimuth, table.Nodes[i].Altitude);
    return nodes;
  }

  bool mapEnabled_ = true;
  QStringList redraws_;
  int drawnProfileCount_ = 0;
};

// Caption, picture, scroll bar, the ten buttons in their row order with
// their captions, tips and bold faces, and the status line: every control
// lies inside the window at no less than the size it asks for.
TEST_F(HorizEditTest, TheWindowLaysOutItsPictureScrollBarButtonsAndStatusLine) {
  HorizEdit& w = Open();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvantix: Horizon editor"));
  EXPECT_FALSE(w.isModal());
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(w.Picture1->size(), QSize(833, 410));
  EXPECT_EQ(w.HScroll1->minimum(), 71);
  EXPECT_EQ(w.HScroll1->maximum(), 289);
  EXPECT_EQ(w.HScroll1->singleStep(), 20);
  EXPECT_EQ(w.HScroll1->value(), 180);
  struct Button {
    int Index;
    const char* Caption;
    bool Bold;
  };
  const Button row[] = {{2, "Reset", false},          {3, "Initialize", false},    {4, "Update sky", false},
                        {5, "Memorize", false},       {6, "Undo", false},          {8, "Help", true},
                        {7, "Save to disk", true},    {9, "Load from disk", true}, {0, "Accept changes", true},
                        {1, "Cancel edition", true}};
  int left = w.HScroll1->geometry().right();
  const QRect window = w.rect();
  for (const Button& b : row) {
    SCOPED_TRACE(b.Caption);
    QPushButton* button = w.findChild<QPushButton*>(QStringLiteral("Command1(%1)").arg(b.Index));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button, w.Command1[static_cast<std::size_t>(b.Index)]);
    EXPECT_EQ(button->text(), QString::fromLatin1(b.Caption));
    EXPECT_EQ(button->font().bold(), b.Bold);
    EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 8.25);
    EXPECT_GT(button->geometry().left(), left) << "the row's order";
    left = button->geometry().right();
    EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8) << "caption clipped";
    EXPECT_GE(button->height(), button->sizeHint().height());
    EXPECT_TRUE(window.contains(button->geometry()));
    EXPECT_GT(button->geometry().top(), w.Picture1->geometry().bottom());
  }
  EXPECT_EQ(w.Command1[6]->toolTip(),
            QStringLiteral("Return to the last recorded undo point (previosly set with [Memorise])"));
  EXPECT_EQ(w.Command1[0]->toolTip(), QStringLiteral("End edition keeping changes and return to the normal maps "
                                                     "(it will be saved as default horizon)"));
  EXPECT_TRUE(window.contains(w.StatusLine->geometry()));
  EXPECT_GT(w.StatusLine->geometry().top(), w.Command1[0]->geometry().bottom());
  EXPECT_TRUE(window.contains(w.Picture1->geometry()));
  EXPECT_GE(w.HScroll1->width(), 60);
  EXPECT_EQ(w.width(), w.Picture1->width()) << "the row fits under the picture";
}

// Opening disables the map window and the toolbox; Accept, Cancel and the
// close box each enable both again and redraw the map window once: the
// all-sky view when HorizonViewActive is -1 (which Accept sets), else the
// main chart.
TEST_F(HorizEditTest, EveryWayOutEnablesBothWindowsAndRedrawsTheMap) {
  struct Case {
    const char* Way;
    int16_t ViewBefore;
    std::function<void(HorizEdit&)> Close;
    const char* Redraw;
  };
  const std::vector<Case> cases = {
      {"Accept", 0, [](HorizEdit& w) { Press(w, EditorCommand::Accept); }, "all-sky view"},
      {"Cancel", 0, [](HorizEdit& w) { Press(w, EditorCommand::Cancel); }, "main chart"},
      {"close box", 0, [](HorizEdit& w) { w.close(); }, "main chart"},
      {"Cancel on the all-sky view", -1, [](HorizEdit& w) { Press(w, EditorCommand::Cancel); }, "all-sky view"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Way);
    core::HorizonViewActive = c.ViewBefore;
    redraws_.clear();
    HorizEdit& w = Open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(mapEnabled_);
    EXPECT_FALSE(toolbox_->isEnabled());
    c.Close(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(HorizEdit::Existing(), nullptr);
    EXPECT_TRUE(mapEnabled_);
    EXPECT_TRUE(toolbox_->isEnabled());
    EXPECT_EQ(redraws_, QStringList{QString::fromLatin1(c.Redraw)});
  }
}

// A left press near node 3 of four picks it up; with Shift, Ctrl, Alt or
// Meta held, or with the right button, it deletes node 3.
TEST_F(HorizEditTest, ModifiersOnALeftPressDeleteLikeTheRightButton) {
  struct Case {
    const char* What;
    Qt::MouseButton Button;
    Qt::KeyboardModifiers Modifiers;
    int CountAfter;
  };
  const Case cases[] = {
      {"plain left", Qt::LeftButton, Qt::NoModifier, 4}, {"right", Qt::RightButton, Qt::NoModifier, 3},
      {"Shift", Qt::LeftButton, Qt::ShiftModifier, 3},   {"Ctrl", Qt::LeftButton, Qt::ControlModifier, 3},
      {"Alt", Qt::LeftButton, Qt::AltModifier, 3},       {"Meta", Qt::LeftButton, Qt::MetaModifier, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetProfile({{-180, 0}, {-30, 10}, {20, 15}, {180, 0}});
    HorizEdit& w = Open();
    Click(w, At(w, 20, 15), c.Button, c.Modifiers);
    EXPECT_EQ(w.Model().Count(), c.CountAfter);
    EXPECT_EQ(w.Sky().BackdropComputations(), 1);
    CloseAndFlush(w);
  }
}

// The second press of a quick double click counts as a press: it inserts
// its own node.
TEST_F(HorizEditTest, TheSecondPressOfADoubleClickInsertsToo) {
  HorizEdit& w = Open();
  Click(w, At(w, 10, 20));
  Mouse(w, QEvent::MouseButtonDblClick, At(w, 12, 22), Qt::LeftButton, Qt::LeftButton);
  Mouse(w, QEvent::MouseButtonRelease, At(w, 12, 22), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(w.Model().Count(), 4);
}

// A drag moves the node and repaints only the overlay: the picture shows the
// red mark at the new place over the kept backdrop, which itself holds no
// mark; the sky is not computed again.
TEST_F(HorizEditTest, ADragRepaintsTheNodesOverTheKeptBackdrop) {
  SetProfile({{-180, 0}, {0, 10}, {180, 0}});
  HorizEdit& w = Open();
  const QPoint from = At(w, 0, 10);
  const QPoint to = At(w, 25, 30);
  Mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  Mouse(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  EXPECT_NEAR(w.Model().Node(2).Azimuth, 25, 0.2);
  EXPECT_NEAR(w.Model().Node(2).Altitude, 30, 0.2);
  const QPoint top = At(w, w.Model().Node(2).Azimuth, w.Model().Node(2).Altitude + 0.25);
  EXPECT_EQ(QColor(w.Picture1->Picture().pixel(top)), QColor(250, 0, 0)) << "the mark at the new place";
  EXPECT_NE(QColor(w.Sky().Backdrop().pixel(top)), QColor(250, 0, 0)) << "the backdrop stays clean";
  Mouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(w.Sky().BackdropComputations(), 1);
  EXPECT_EQ(w.Model().Count(), 3);
}

// The sky is computed at the opening, after scrolling, the arrow keys,
// Initialize and Update sky, and at no other step.
TEST_F(HorizEditTest, TheSkyIsComputedOnlyWhenItMustChange) {
  SetProfile({{-180, 0}, {-60, 10}, {0, 12}, {60, 10}, {180, 0}});
  struct Step {
    const char* What;
    std::function<void(HorizEdit&)> Do;
    int Computations;
  };
  const std::vector<Step> steps = {
      {"insert a node", [](HorizEdit& w) { Click(w, At(w, 30, 20)); }, 0},
      {"drag it", [](HorizEdit& w) {
         Mouse(w, QEvent::MouseButtonPress, At(w, 30, 20), Qt::LeftButton, Qt::LeftButton);
         Mouse(w, QEvent::MouseMove, At(w, 35, 25), Qt::NoButton, Qt::LeftButton);
         Mouse(w, QEvent::MouseButtonRelease, At(w, 35, 25), Qt::LeftButton, Qt::NoButton);
       }, 0},
      {"delete it", [](HorizEdit& w) { Click(w, At(w, w.Model().Node(4).Azimuth, w.Model().Node(4).Altitude),
                                            Qt::RightButton); }, 0},
      {"Memorize", [](HorizEdit& w) { Press(w, EditorCommand::Memorize); }, 0},
      {"Undo", [](HorizEdit& w) { Press(w, EditorCommand::Undo); }, 0},
      {"Reset", [](HorizEdit& w) { Press(w, EditorCommand::Reset); }, 0},
      {"another key", [](HorizEdit& w) { QTest::keyRelease(w.Picture1, Qt::Key_Up); }, 0},
      {"the scroll bar", [](HorizEdit& w) { w.HScroll1->setValue(200); }, 1},
      {"the Left arrow", [](HorizEdit& w) { QTest::keyRelease(w.Picture1, Qt::Key_Left); }, 1},
      {"the Right arrow", [](HorizEdit& w) { QTest::keyRelease(w.Picture1, Qt::Key_Right); }, 1},
      {"Initialize", [](HorizEdit& w) { Press(w, EditorCommand::Initialize); }, 1},
      {"Update sky", [](HorizEdit& w) { Press(w, EditorCommand::UpdateSky); }, 1},
  };
  HorizEdit& w = Open();
  EXPECT_EQ(w.Sky().BackdropComputations(), 1);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.What);
    const int before = w.Sky().BackdropComputations();
    step.Do(w);
    EXPECT_EQ(w.Sky().BackdropComputations() - before, step.Computations);
    EXPECT_FALSE(w.Model().BackdropStale());
  }
  EXPECT_EQ(w.Model().ViewCentreAzimuth(), 20.0F);  // 200 - 180, -10, +10
  EXPECT_EQ(w.HScroll1->value(), 200) << "the keys leave the scroll bar alone";
}

// The arrow keys move the view by 10 degrees and stop at -109 and +109;
// the picture then shows -180 .. about -37.8 and about +37.8 .. +180.
TEST_F(HorizEditTest, TheArrowKeysStopAtTheEnds) {
  HorizEdit& w = Open();
  for (int i = 0; i < 12; ++i) QTest::keyRelease(w.Picture1, Qt::Key_Left);
  EXPECT_EQ(w.Model().ViewCentreAzimuth(), -109.0F);
  EXPECT_EQ(w.Sky().View().Left, -180);
  EXPECT_NEAR(w.Picture1->Surface().ScaleLeft() + w.Picture1->Surface().ScaleWidth(), -37.8, 0.05);
  for (int i = 0; i < 24; ++i) QTest::keyRelease(w.Picture1, Qt::Key_Right);
  EXPECT_EQ(w.Model().ViewCentreAzimuth(), 109.0F);
  EXPECT_NEAR(w.Picture1->Surface().ScaleLeft(), 37.8, 0.05);
}

// Memorize, then Cancel: the live profile keeps the memorised nodes, and the
// all-sky view the closing draws shows them.
TEST_F(HorizEditTest, MemorizeThenCancelKeepsTheMemorisedHorizon) {
  core::HorizonViewActive = -1;
  HorizEdit& w = Open();
  Click(w, At(w, 10, 20));
  ASSERT_EQ(w.Model().Count(), 3);
  Press(w, EditorCommand::Memorize);
  Press(w, EditorCommand::Cancel);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(HorizonProfile.Count, 3);
  EXPECT_NEAR(HorizonProfile.Nodes[1].Azimuth, 10, 0.2);
  EXPECT_EQ(redraws_, QStringList{QStringLiteral("all-sky view")});
  EXPECT_EQ(drawnProfileCount_, 3);
}

// Accept writes DEFAULT.HOR, applies the nodes, asks for the all-sky view
// and closes; a write that fails (the root folder's path runs through a
// regular file) is reported, and the rest happens all the same.
TEST_F(HorizEditTest, AcceptWritesAppliesAndShowsTheAllSkyView) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failing write" : "write");
    skyview::ResetHorizonProfile();
    redraws_.clear();
    if (fails) {
      toolboxtest::Touch(root_ + QStringLiteral("plain"), "x");
      core::CurrentChartState.RootFolder = root_ + QStringLiteral("plain/");
      prompts_.ExpectMessage(QStringLiteral("Could not write ") + root_ + QStringLiteral("plain/DEFAULT.HOR"),
                             QStringLiteral("Error"), platform::Buttons::Ok);
    }
    HorizEdit& w = Open();
    Click(w, At(w, -20, 12));
    const auto edited = NodesOf(w.Model().Nodes());
    Press(w, EditorCommand::Accept);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    prompts_.VerifyDone();
    EXPECT_EQ(HorizEdit::Existing(), nullptr);
    EXPECT_EQ(NodesOf(HorizonProfile), edited);
    EXPECT_EQ(core::HorizonViewActive, -1);
    EXPECT_EQ(redraws_, QStringList{QStringLiteral("all-sky view")});
    if (!fails) {
      skyview::HorizonProfileTable written;
      ASSERT_TRUE(skyview::ReadHorizonFile(root_ + QStringLiteral("DEFAULT.HOR"), written));
      const auto read = NodesOf(written);
      ASSERT_EQ(read.size(), edited.size());
      for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_NEAR(read[i].first, edited[i].first, 1e-4);
        EXPECT_NEAR(read[i].second, edited[i].second, 1e-4);
      }
    }
    core::HorizonViewActive = 0;
  }
}

// Help shows its eight lines under its title; the sky stays as it is.
TEST_F(HorizEditTest, HelpShowsTheEightLines) {
  HorizEdit& w = Open();
  const QStringList lines = skyview::HorizonEditorHelpLines();
  ASSERT_EQ(lines.size(), 8);
  prompts_.ExpectMessage(lines.join(QStringLiteral("\r\n")), QStringLiteral("Edit the horizon"),
                         platform::Buttons::Ok);
  Press(w, EditorCommand::Help);
  prompts_.VerifyDone();
  EXPECT_EQ(w.Sky().BackdropComputations(), 1);
}

// Computing the sky reads the site from the toolbox's boxes, which writes the
// site texts into the chart state: the state is the same afterwards.
TEST_F(HorizEditTest, TheChartStateIsTheSameBeforeAndAfter) {
  core::SiteBoxes.Text13 = {QStringLiteral("40"), QStringLiteral("25"), QStringLiteral("0"),
                            QStringLiteral("3"),  QStringLiteral("42"), QStringLiteral("0")};
  core::CurrentChartState.LatitudeText = QStringLiteral("kept");
  core::CurrentChartState.LongitudeText = QStringLiteral("kept too");
  const core::ChartState before = core::CurrentChartState;
  HorizEdit& w = Open();
  Press(w, EditorCommand::UpdateSky);
  EXPECT_EQ(w.Sky().BackdropComputations(), 2);
  EXPECT_TRUE(core::CurrentChartState == before);
  EXPECT_NEAR(core::SiteLatitude, 40 + 25.0 / 60, 1e-4) << "the site was read";
}

// A click that would insert a 1001st node is refused and says so on the
// status line; the status clears with the next step that goes as asked.
TEST_F(HorizEditTest, ARefusedInsertionShowsOnTheStatusLine) {
  HorizonProfile.Count = skyview::kHorizonNodeCapacity;
  for (int i = 0; i < skyview::kHorizonNodeCapacity; ++i) {
    HorizonProfile.Nodes[static_cast<std::size_t>(i)] = {-180.0F + 0.36F * static_cast<float>(i), 0};
  }
  HorizonProfile.Nodes[skyview::kHorizonNodeCapacity - 1].Azimuth = 180;
  HorizEdit& w = Open();
  Click(w, At(w, 10, 30));
  EXPECT_EQ(w.Model().Count(), skyview::kHorizonNodeCapacity);
  EXPECT_EQ(w.StatusLine->text(), QStringLiteral("The horizon already holds 1000 nodes: no more can be added"));
  Press(w, EditorCommand::Initialize);
  EXPECT_TRUE(w.StatusLine->text().isEmpty());
  EXPECT_EQ(w.Model().Count(), 2);
}

}  // namespace
}  // namespace skyviewtest
