// The Info tab's controls on the toolbox window: the data boxes follow a
// pick, the finder chart is drawn when its picture takes the focus and on
// Enter in its boxes, the observation note box shows the active object's
// note when the pointer moves over it and cannot be typed into.
#include "toolbox/toolbox_fixture.h"

#include "catalog/obs_notes.h"
#include "core/control_names.h"
#include "toolbox/info_tab.h"
#include "toolbox/object_panel.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QtEndian>

namespace {

class InfoTabTest : public toolboxtest::ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    core::Hooks().Viewer.RenderFinderChart = [this] { ++finderCharts_; };
    catalog::ClearObsNoteCache();
  }
  void TearDown() override {
    catalog::ClearObsNoteCache();
    ToolboxTest::TearDown();
  }

  // Shows the toolbox on a page of the Info tab and waits until it is active.
  toolbox::ObjInfo& ShowOnInfoPage(int page) {
    toolbox::ObjInfo& box = Create();
    box.show();
    box.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kInfoTab);
    toolbox::Controls(box).SSTab3->setCurrentIndex(page);
    return box;
  }

  static void MovePointer(QWidget* widget) {
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
  }

  int finderCharts_ = 0;
};

// The pointer over the finder chart gives it the focus, and the focus draws
// the chart once; Enter in each finder box draws it again.
TEST_F(InfoTabTest, TheFinderChartIsDrawnOnFocusAndOnEnter) {
  toolbox::ObjInfo& box = ShowOnInfoPage(toolbox::kFinderPage);
  ASSERT_NE(toolbox::Controls(box).Picture6, nullptr);
  EXPECT_EQ(Find<QLineEdit>(QStringLiteral("Text9(0)"))->text(), QStringLiteral("(auto)"));
  EXPECT_EQ(core::ToolboxControls().Text(core::kFinderMagnificationBox), QStringLiteral("8"));
  MovePointer(toolbox::Controls(box).Picture6);
  QTRY_VERIFY_WITH_TIMEOUT(toolbox::Controls(box).Picture6->hasFocus(), 2000);
  EXPECT_EQ(finderCharts_, 1);
  MovePointer(toolbox::Controls(box).Picture6);
  EXPECT_EQ(finderCharts_, 1);
  for (int i = 0; i < toolbox::kFinderBoxCount; ++i) {
    QLineEdit* field = Find<QLineEdit>(core::ControlName(core::kFinderBoxes, i));
    field->setFocus();
    const int before = finderCharts_;
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(finderCharts_, before + 1) << i;
  }
}

// A pick fills the data boxes and the captions and tool tips that follow
// the kind of object.
TEST_F(InfoTabTest, APickFillsTheDataBoxes) {
  toolbox::ObjInfo& box = Create();
  core::ObjectInfoPanel panel;
  for (int i = 0; i < 15; ++i) panel.Fields[static_cast<std::size_t>(i)] = QStringLiteral("field %1").arg(i);
  panel.KindCaptions = {QStringLiteral("Pos.Angle"), QStringLiteral("Mag-1"), QStringLiteral("Dist"),
                        QStringLiteral("Spec"), QStringLiteral("Mag-2")};
  panel.KindToolTips = {QStringLiteral("tip 4"), QStringLiteral("tip 7"), QStringLiteral("tip 8"),
                        QStringLiteral("tip 13"), QStringLiteral("tip 14")};
  panel.HbcChart = QStringLiteral("77");
  panel.MillenniumChart = QStringLiteral("254");
  panel.U2Chart = QStringLiteral("30");
  toolbox::ShowObjectInfoPanel(panel);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(toolbox::Controls(box).text[static_cast<std::size_t>(i)]->text(), panel.Fields[static_cast<std::size_t>(i)]);
  EXPECT_EQ(toolbox::Controls(box).text[20]->text(), QStringLiteral("77"));
  EXPECT_EQ(toolbox::Controls(box).text[21]->text(), QStringLiteral("254"));
  EXPECT_EQ(toolbox::Controls(box).text[22]->text(), QStringLiteral("30"));
  EXPECT_EQ(Find<QLabel>(QStringLiteral("Label1(4)"))->text(), QStringLiteral("Pos.Angle"));
  EXPECT_EQ(Find<QLabel>(QStringLiteral("Label1(14)"))->toolTip(), QStringLiteral("tip 14"));
  EXPECT_EQ(Find<QLineEdit>(QStringLiteral("text(10)"))->toolTip(), QStringLiteral("tip 14"));
  EXPECT_EQ(Find<QLabel>(QStringLiteral("Label1(0)"))->text(), QStringLiteral("Name 1"));
  EXPECT_EQ(Find<QLabel>(QStringLiteral("Label1(21)"))->text(), QStringLiteral("Millennium"));
  // The notes box shows a summary written as plain text.
  core::ToolboxControls().SetText(core::kNotesBox, QStringLiteral("NGC 224 summary"));
  EXPECT_EQ(toolbox::Controls(box).RTF1->toPlainText(), QStringLiteral("NGC 224 summary"));
}

// A text longer than its data box shows from its start (the names of M 42
// begin "M 42, NGC 1976, Great Orion Nebula"), also when the box showed a
// text before; the box the user types in keeps the cursor after the text.
TEST_F(InfoTabTest, ALongTextShowsFromItsStart) {
  toolbox::ObjInfo& box = ShowOnInfoPage(toolbox::kDataPage);
  core::ObjectInfoPanel panel;
  const QString longText = QStringLiteral("NGC 1976, Great Orion Nebula, M 42, Sh2-281, LBN 974, Ced 55G, CTB 18 ") +
                           QString(80, u'x');
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 15; ++i) panel.Fields[static_cast<std::size_t>(i)] = longText + QString::number(pass);
    toolbox::ShowObjectInfoPanel(panel);
    for (int i = 0; i < 15; ++i) {
      EXPECT_EQ(toolbox::Controls(box).text[static_cast<std::size_t>(i)]->cursorPosition(), 0) << pass << " " << i;
    }
  }
  auto* name = Find<QLineEdit>(core::kNameBox);
  name->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([name] { return name->hasFocus(); }, 2000));
  core::ToolboxControls().SetText(core::kNameBox, QStringLiteral("M 42"));
  EXPECT_EQ(name->cursorPosition(), 4);
}

// A key typed into a data box starts a name search in the name box.
TEST_F(InfoTabTest, AKeyInADataBoxGoesToTheNameBox) {
  toolbox::ObjInfo& box = ShowOnInfoPage(toolbox::kDataPage);
  toolbox::Controls(box).text[5]->setText(QStringLiteral("GALXY"));
  toolbox::Controls(box).text[5]->setFocus();
  QTest::keyClick(toolbox::Controls(box).text[5], Qt::Key_M);
  EXPECT_EQ(core::ToolboxControls().Text(core::kNameBox), QStringLiteral("m"));
  EXPECT_EQ(toolbox::Controls(box).text[5]->text(), QStringLiteral("GALXY"));
}

// The note box shows the active object's note when the pointer moves over
// it or its page comes into view, and cannot be typed into.
TEST_F(InfoTabTest, TheNoteBoxShowsTheActiveObjectsNote) {
  QByteArray ngc(300 * 6, '\0');
  const QByteArray note = "\r\n224: bright oval core, dust lanes\r\n";
  qToLittleEndian<qint32>(static_cast<qint32>(ngc.size() + 1), ngc.data() + 223 * 6);
  qToLittleEndian<qint16>(static_cast<qint16>(note.size()), ngc.data() + 223 * 6 + 4);
  ngc += note;
  toolboxtest::Touch(root_ + QStringLiteral("HELP/NGC.OBS"), ngc);
  toolboxtest::Touch(root_ + QStringLiteral("HELP/IC.OBS"), QByteArray(12, '\0'));
  toolbox::ObjInfo& box = Create();
  box.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kMainTab);
  toolbox::Controls(box).SSTab7->setCurrentIndex(0);
  catalog::ActiveObject.Name1 = QStringLiteral("NGC 224         ");
  catalog::ActiveObject.Name2 = QStringLiteral("M 31             ");
  toolbox::Controls(box).SSTab7->setCurrentIndex(toolbox::kObsPage);
  EXPECT_EQ(toolbox::Controls(box).Text8->toPlainText(), QStringLiteral("224: bright oval core, dust lanes"));
  toolbox::Controls(box).Text8->clear();
  MovePointer(toolbox::Controls(box).Text8->viewport());
  EXPECT_EQ(toolbox::Controls(box).Text8->toPlainText(), QStringLiteral("224: bright oval core, dust lanes"));
  toolbox::Controls(box).Text8->setFocus();
  QTest::keyClicks(toolbox::Controls(box).Text8, QStringLiteral("typed"));
  EXPECT_EQ(toolbox::Controls(box).Text8->toPlainText(), QStringLiteral("224: bright oval core, dust lanes"));
  // An object without a note empties the box.
  catalog::ActiveObject.Name1 = QStringLiteral("NGC 225         ");
  catalog::ActiveObject.Name2 = QStringLiteral("                 ");
  MovePointer(toolbox::Controls(box).Text8->viewport());
  EXPECT_EQ(toolbox::Controls(box).Text8->toPlainText(), QString());
}

}  // namespace
