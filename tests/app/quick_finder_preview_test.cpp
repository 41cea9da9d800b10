// A single click on a line of a Quick Finder list in the whole program: it
// previews the line's object in the Info tab's data page, the viewer and the
// finder's target (the Where and When pages), and nowhere else. The title
// strip, the Object, RA, Dec and Field boxes and A keep the active object,
// and the keys that apply the map boxes (a field key, keypad +, Enter in the
// Field box) leave the map on it.
#include "program_fixture.h"

#include "catalog/active_object.h"
#include "catalog/database_builder.h"
#include "catalog/record_helpers.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "objects/info_panel.h"
#include "toolbox/quick_finder_chart.h"
#include "toolbox/quick_finder_lists.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace apptest {
namespace {

// M 6 as the databases hold it, and where the finder's target goes.
constexpr float kM6Ra = 17 + 40.3f / 60;
constexpr float kM6Dec = -(32 + 15.0f / 60);
// Scorpius's go-to line: the centre the constellation's preview takes.
constexpr float kScorpiusRa = 16.8833f;
constexpr float kScorpiusDec = -30;

class QuickFinderPreviewTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    catalogtest::AppendConstellationSection(
        root_ + QStringLiteral("TARVO.RES"),
        {catalogtest::ConstellationLine("ORI", "+03.000", "5.6667", "44", "Orion"),
         catalogtest::ConstellationLine("SCO", "-30.000", "16.8833", "30", "Scorpius")});
    // Two clusters and a red variable in Scorpius, so that the Quick
    // Finder's query on Scorpius lists them; M 42 stays in Orion.
    const auto restore = qScopeGuard([lookup = catalog::BuilderConstellation] { catalog::BuilderConstellation = lookup; });
    catalog::BuilderConstellation = [](float ra, float) {
      return ra > 12 ? QStringLiteral("SCO") : QStringLiteral("ORI");
    };
    BuildGeneralDatabase({{.Name1 = "NGC 6405", .Name2 = "M 6", .Type = "OPNCL", .Ra = "17 40.3", .Dec = "-32 15",
                           .Magnitude = "4.2", .Description = "Butterfly Cluster"},
                          {.Name1 = "NGC 6475", .Name2 = "M 7", .Type = "OPNCL", .Ra = "17 53.9", .Dec = "-34 49",
                           .Magnitude = "3.3"},
                          {.Name1 = "RR SCO", .Name2 = "GCVS RR SCO", .Type = "STAR", .Ra = "16 56.6",
                           .Dec = "-30 35", .Magnitude = "5"}});
  }

  // The program started as on the desktop: the keyboard passes over tab
  // strips to text boxes and lists, and the toolbox has its normal layout
  // with the Quick Finder deployed.
  void StartWithTheQuickFinder() {
    QStyleHints* hints = QGuiApplication::styleHints();
    keptTabFocus_ = hints->tabFocusBehavior();
    hints->setTabFocusBehavior(Qt::TabFocusTextControls);
    StartProgram();
    SetBox(toolbox::kVerticalToolboxBox, true);
    SetBox(toolbox::kVerticalToolboxBox, false);
    core::CallHook(core::Hooks().ToolboxWindow.ToolboxDeploy);
    ASSERT_EQ(toolbox::Controls(Box()).Label16->text(), QStringLiteral("<<"));
    Box().activateWindow();
    QTRY_VERIFY(Box().isActiveWindow());
  }

  void TearDown() override {
    QGuiApplication::styleHints()->setTabFocusBehavior(keptTabFocus_);
    ProgramTest::TearDown();
  }

  // A single click on a line of a list, as the user's: the page of the
  // Quick Finder that holds the list in front, the line in view.
  static void ClickLine(QListWidget* list, int row) {
    QTabWidget* pages = toolbox::Controls(Box()).SSTab10;
    for (int page = 0; page < pages->count(); ++page) {
      if (pages->widget(page)->isAncestorOf(list)) pages->setCurrentIndex(page);
    }
    ASSERT_TRUE(list->isVisible());
    QListWidgetItem* item = list->item(row);
    ASSERT_NE(item, nullptr);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
  }

  // A click on the constellation list's row that starts with `code`: the
  // constellation's preview and the query.
  static void ClickConstellation(const QString& code) {
    auto* list = Control<QListWidget>(QStringLiteral("List3(0)"));
    ASSERT_NE(list, nullptr);
    const QList<QListWidgetItem*> rows = list->findItems(code + u' ', Qt::MatchStartsWith);
    ASSERT_EQ(rows.size(), 1);
    ClickLine(list, list->row(rows.front()));
  }

  // What shows the active object outside the Info tab and the viewer.
  static QStringList ActiveObjectTexts() {
    const core::ToolboxControlStore& store = core::ToolboxControls();
    return {TitleStrip(), ObjectBox(), store.Text(core::kCentreRaBox), store.Text(core::kCentreDecBox),
            store.Text(core::kFieldBox)};
  }

  static QString InfoBox(int index) {
    return core::ToolboxControls().Text(core::ControlName(core::kInfoBoxes, index));
  }

 private:
  Qt::TabFocusBehavior keptTabFocus_ = Qt::TabFocusAllControls;
};

// Every list whose lines name an object (the Quick Finder's own output list
// and the target lists of names), and each key that applies the map boxes.
TEST_F(QuickFinderPreviewTest, APreviewFromEveryNameListLeavesTheActiveObjectAndTheMapAsTheyWere) {
  StartWithTheQuickFinder();
  toolbox::WindowControls& box = toolbox::Controls(Box());
  core::ToolboxControlStore& store = core::ToolboxControls();
  store.SetLines(core::ControlName(core::kTargetLists, 0), {QStringLiteral("M 6    SCO OPNCL  4.2m 25'")});
  store.SetLines(core::ControlName(core::kTargetLists, 1), {QStringLiteral("NGC 6405 SCO OPNCL III2m 4.2")});
  store.SetLines(core::ControlName(core::kTargetLists, 2),
                 {QStringLiteral("Butterfly Cluster").leftJustified(31) + QStringLiteral("M 6")});
  store.SetLines(core::ControlName(core::kTargetLists, 6), {QStringLiteral("RR SCO      5.0-12.4 281 d    M6II-IIIe")});
  // The query on Scorpius fills the output list.
  ClickConstellation(QStringLiteral("SCO"));
  QListWidget* output = box.List4;
  int m6Row = -1;
  for (int row = 0; row < output->count(); ++row) {
    const QString label = output->item(row)->text().mid(10, 30);
    if (label.trimmed() == QLatin1String("M6")) m6Row = row;
  }
  ASSERT_GE(m6Row, 0) << (output->count() > 0 ? output->item(0)->text().toStdString() : std::string());

  struct Case {
    const char* Label;
    QListWidget* List;
    int Row;
    int Chooser;  // the Targets page's list chooser, -1 for the output list
    QString Previewed;
    float Ra;
    float Dec;
  };
  const Case cases[] = {
      {"Objects found", output, m6Row, -1, QStringLiteral("NGC 6405"), kM6Ra, kM6Dec},
      {"Messier + Dyer", box.List5[0], 0, 0, QStringLiteral("NGC 6405"), kM6Ra, kM6Dec},
      {"Herschel 400", box.List5[1], 0, 1, QStringLiteral("NGC 6405"), kM6Ra, kM6Dec},
      {"Common DSOs", box.List5[2], 0, 2, QStringLiteral("NGC 6405"), kM6Ra, kM6Dec},
      {"Red stars", box.List5[6], 0, 6, QStringLiteral("RR SCO"), 16 + 56.6f / 60, -(30 + 35.0f / 60)},
  };
  struct Key {
    const char* Label;
    std::function<void()> Press;
  };
  const Key keys[] = {
      {"F8", [] { QTest::keyClick(&Map(), Qt::Key_F8); }},
      {"keypad +", [] { QTest::keyClick(&Map(), Qt::Key_Plus, Qt::KeypadModifier); }},
      {"Enter in the Field box",
       [] { TypeIntoBox(toolbox::kFieldBoxIndex, core::ToolboxControls().Text(core::kFieldBox)); }},
  };

  GoToM42();
  const core::ChartState& s = core::CurrentChartState;
  const float m42Ra = s.CentreRA;
  const float m42Dec = s.CentreDec;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    if (c.Chooser >= 0) box.Combo9->setCurrentIndex(c.Chooser);
    for (const Key& key : keys) {
      SCOPED_TRACE(key.Label);
      const QStringList before = ActiveObjectTexts();
      ClickLine(c.List, c.Row);

      // The finder's target and the Info tab's data page show the line's
      // object; nothing else does.
      EXPECT_NEAR(core::TargetRA, c.Ra, 1e-3);
      EXPECT_NEAR(core::TargetDec, c.Dec, 1e-3);
      EXPECT_EQ(InfoBox(0).trimmed(), c.Previewed);
      EXPECT_EQ(ActiveObjectTexts(), before);
      EXPECT_EQ(catalog::ActiveObject.Name2.trimmed(), QStringLiteral("M 42"));
      EXPECT_EQ(s.CentreRA, m42Ra);
      EXPECT_EQ(s.CentreDec, m42Dec);

      // The key draws the map where it was, on the active object.
      key.Press();
      EXPECT_EQ(s.CentreRA, m42Ra);
      EXPECT_EQ(s.CentreDec, m42Dec);
      EXPECT_EQ(Map().LastDrawing().DrawnState.CentreRA, m42Ra);
      EXPECT_EQ(Map().LastDrawing().DrawnState.CentreDec, m42Dec);
      EXPECT_TRUE(TitleStrip().startsWith(QStringLiteral("M42/"))) << TitleStrip().toStdString();
      EXPECT_TRUE(AddWithKeyA().startsWith(QStringLiteral("M42 ")));
    }
  }
}

// The first preview after the first go-to of a session moves the finder's
// target, as every later one does: the Where page's chart is drawn around
// the previewed constellation, not around the go-to's object. The click on
// the Where tab hides the page whose list has the keyboard, and the focus
// passes on to the next list, which has held no current line yet: the
// recent names hold the go-to's name, the recently visited objects its line.
TEST_F(QuickFinderPreviewTest, TheFirstPreviewAfterTheFirstGoToMovesTheFindersTarget) {
  StartWithTheQuickFinder();
  toolbox::WindowControls& box = toolbox::Controls(Box());
  GoToM42();
  const core::ChartState at = core::CurrentChartState;
  QTRY_VERIFY(Box().isActiveWindow());
  ClickConstellation(QStringLiteral("SCO"));
  ASSERT_TRUE(Control<QListWidget>(QStringLiteral("List3(0)"))->hasFocus());
  EXPECT_FLOAT_EQ(core::TargetRA, kScorpiusRa);
  EXPECT_FLOAT_EQ(core::TargetDec, kScorpiusDec);
  QTabBar* tabs = box.SSTab10->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(toolbox::kWhereTab).center());
  ASSERT_EQ(box.SSTab10->currentIndex(), toolbox::kWhereTab);
  EXPECT_FLOAT_EQ(core::QuickFinderChartState.CentreRA, kScorpiusRa);
  EXPECT_FLOAT_EQ(core::QuickFinderChartState.CentreDec, kScorpiusDec);
  EXPECT_FLOAT_EQ(core::TargetRA, kScorpiusRa);
  // Nothing went anywhere: M 42 is still active and the map on it.
  EXPECT_EQ(catalog::ActiveObject.Name2.trimmed(), QStringLiteral("M 42"));
  EXPECT_EQ(core::CurrentChartState.CentreRA, at.CentreRA);
  EXPECT_EQ(core::CurrentChartState.CentreDec, at.CentreDec);
  EXPECT_EQ(core::CurrentChartState.FieldOfView, at.FieldOfView);

  // The same for the recently visited objects, reached with the keyboard.
  ClickConstellation(QStringLiteral("SCO"));
  box.List5[toolbox::kRecentObjectsList]->setFocus(Qt::TabFocusReason);
  EXPECT_FLOAT_EQ(core::TargetRA, kScorpiusRa);
  EXPECT_EQ(core::CurrentChartState.CentreRA, at.CentreRA);
  EXPECT_EQ(core::CurrentChartState.CentreDec, at.CentreDec);
}

}  // namespace
}  // namespace apptest
