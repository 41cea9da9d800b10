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

  // The constellation list's row that starts with `code`, selected as the
  // user's click selects it: the constellation's preview and the query.
  static void ClickConstellation(const QString& code) {
    auto* list = Control<QListWidget>(QStringLiteral("List3(0)"));
    ASSERT_NE(list, nullptr);
    const QList<QListWidgetItem*> rows = list->findItems(code + u' ', Qt::MatchStartsWith);
    ASSERT_EQ(rows.size(), 1);
    list->setCurrentItem(rows.front());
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
};

// The first preview after the first go-to of a session moves the finder's
// target, as every later one does: the Where page's chart is drawn around
// the previewed constellation, not around the go-to's object. The click on
// the Where tab hides the page whose list has the keyboard, and the focus
// passes on to the next list, which has held no current line yet: the
// recent names hold the go-to's name, the recently visited objects its line.
TEST_F(QuickFinderPreviewTest, TheFirstPreviewAfterTheFirstGoToMovesTheFindersTarget) {
  // The keyboard passes over tab strips to text boxes and lists, as on the
  // desktop.
  QStyleHints* hints = QGuiApplication::styleHints();
  const auto restore = qScopeGuard([hints, kept = hints->tabFocusBehavior()] { hints->setTabFocusBehavior(kept); });
  hints->setTabFocusBehavior(Qt::TabFocusTextControls);
  StartProgram();
  toolbox::WindowControls& box = toolbox::Controls(Box());
  // The toolbox's normal layout with the Quick Finder deployed, as a start
  // on the desktop leaves it.
  SetBox(toolbox::kVerticalToolboxBox, true);
  SetBox(toolbox::kVerticalToolboxBox, false);
  core::CallHook(core::Hooks().ToolboxWindow.ToolboxDeploy);
  ASSERT_EQ(box.Label16->text(), QStringLiteral("<<"));
  Box().activateWindow();
  GoToM42();
  const core::ChartState at = core::CurrentChartState;
  QTRY_VERIFY(Box().isActiveWindow());
  ClickConstellation(QStringLiteral("SCO"));
  auto* constellations = Control<QListWidget>(QStringLiteral("List3(0)"));
  constellations->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(constellations->hasFocus());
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
