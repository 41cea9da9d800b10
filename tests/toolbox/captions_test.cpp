// The words of the toolbox's pages, read from their controls by name: the
// captions of boxes and pages, the titles of frames, tool tips and the texts
// that boxes start with; and the database builder's log, a box of several
// lines.
#include "toolbox_fixture.h"

#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "toolbox/record_editor.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>

namespace toolboxtest {
namespace {

class ToolboxWords : public ToolboxTest {
 protected:
  toolbox::ObjInfo& Ready() {
    toolbox::ObjInfo& box = Create();
    box.HideToolboxSplash();
    return box;
  }

  // The caption of a box: the text of the label whose buddy it is.
  QString CaptionOf(QWidget* field) const {
    for (const QLabel* label : toolbox_->findChildren<QLabel*>()) {
      if (label->buddy() == field) return label->text();
    }
    return QStringLiteral("(no caption)");
  }

  // The title of the nearest titled frame that holds a control.
  static QString FrameTitleOf(const QWidget* control) {
    for (const QWidget* w = control; w != nullptr; w = w->parentWidget()) {
      const auto* frame = qobject_cast<const QGroupBox*>(w);
      if (frame != nullptr && !frame->title().isEmpty()) return frame->title();
    }
    return QStringLiteral("(no frame)");
  }

  static QString TextOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(control)) return lines->toPlainText();
    return QStringLiteral("(no text)");
  }
};

TEST_F(ToolboxWords, ControlsCarryTheirWords) {
  enum class Words { Caption, FrameTitle, ToolTip, Text };
  struct Case {
    const char* Control;
    Words Kind;
    const char* Expected;  // UTF-8
  };
  const Case cases[] = {
      // The Plan tab: the pages' captions and the search boxes' labels, with
      // "to" between the boxes of a range.
      {"PlanCaption(0)", Words::Text, "1. Select databases to use in the observing  plan manager"},
      {"PlanCaption(1)", Words::Text, "2. Select the DSO: set the search conditions to be fulfilled"},
      {"PlanCaption(2)", Words::Text, "3. Observing list: Examine/edit the deep sky objects found"},
      {"Text4(0)", Words::Caption, "Name"},
      {"Text4(1)", Words::Caption, "to"},
      {"Text4(2)", Words::Caption, "Type"},
      {"Text4(3)", Words::Caption, "Class"},
      {"Text4(4)", Words::Caption, "Constellation"},
      {"Text4(5)", Words::Caption, "Right Ascension"},
      {"Text4(6)", Words::Caption, "to"},
      {"Text4(7)", Words::Caption, "Declination"},
      {"Text4(9)", Words::Caption, "Magnitude"},
      {"Text4(11)", Words::Caption, "Brightest star"},
      {"Text4(12)", Words::Caption, "to"},
      {"Text4(13)", Words::Caption, "Uranometria-1st"},
      {"Text4(14)", Words::Caption, "Sky Atlas"},
      {"Text4(15)", Words::Caption, "Major axis"},
      {"Text4(17)", Words::Caption, "Number of stars"},
      {"Text4(18)", Words::Caption, "to"},
      // The Solar tab's comet and minor-planet pages and its Model page.
      {"Text10(0)", Words::Caption, "Maximal distance from the Sun (AU)"},
      {"Text10(1)", Words::Caption, "Maximal magnitude"},
      {"Text10(4)", Words::Caption, "Comets - name pattern to be loaded"},
      {"Text10(5)", Words::Caption, "Asteroids - name pattern to be loaded"},
      {"Text10(6)", Words::Caption, "Absolute magnitude H (9.0\xC2\xB1" "3.5; outliers up to -2)"},
      {"Text10(7)", Words::Caption, "Slope parameter G (usually in the range 5-15)"},
      {"Text10(8)", Words::Caption, "Absolute magnitude H (3 or above; typically 15)"},
      {"Text10(9)", Words::Caption, "Slope parameter G (typical value is 0.15-0.20)"},
      {"Text10(10)", Words::Caption, "Tail length in million Km (1-10 at the maximum)"},
      {"Text10(11)", Words::Caption, "Coma size in million Km (0.5-1 at the maximum)"},
      // The zoom swap's two fields on the Main tab's Conf page.
      {"Text2(12)", Words::Caption, "Zoom swap #1"},
      {"Text2(13)", Words::Caption, "Zoom swap #2"},
      // The viewer's controls.
      {"List5(8)", Words::FrameTitle, "Last visited objects (right-clicked)"},
      {"HScroll2(0)", Words::Caption, "Left / Right"},
      {"HScroll2(1)", Words::Caption, "Up / Down"},
      {"HScroll2(0)", Words::ToolTip, "Left / Right"},
      {"HScroll2(1)", Words::ToolTip, "Up / Down"},
      {"HScroll1", Words::FrameTitle, "Undocked viewer"},
      {"HScroll1", Words::ToolTip, "Reduce or increase magnification"},
      {"Picture3", Words::ToolTip, "Docked view of the current object"},
      // The chart font with its size's leading blank, as "Font" writes it.
      {"Label10(4)", Words::Text, "Monotype.com :  7n"},
      // The outline editor's status box before any outline.
      {"bt(10)", Words::Text, "No isoline points loaded at the moment"},
  };
  Ready();
  for (const Case& c : cases) {
    const QString name = QString::fromLatin1(c.Control);
    SCOPED_TRACE(name.toStdString());
    QWidget* control = Find<QWidget>(name);
    if (control == nullptr) continue;
    QString words;
    switch (c.Kind) {
      case Words::Caption: words = CaptionOf(control); break;
      case Words::FrameTitle: words = FrameTitleOf(control); break;
      case Words::ToolTip: words = control->toolTip(); break;
      case Words::Text: words = TextOf(control); break;
    }
    EXPECT_EQ(words, QString::fromUtf8(c.Expected));
  }
}

// The record editor's tab strip: the source's fields, the target's, and the
// fields that the correction copies with its buttons.
TEST_F(ToolboxWords, TheRecordEditorHasItsTabs) {
  Ready();
  auto* tabs = Find<QTabWidget>(QStringLiteral("SSTab8"));
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Source data"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Target Object"));
  EXPECT_EQ(tabs->tabText(2), QStringLiteral("Apply corrections"));
  struct Case {
    const char* Control;
    int Page;
  };
  const Case cases[] = {{"text(25)", 0}, {"text(39)", 0}, {"Command2(31)", 0}, {"text(40)", 1},
                        {"text(54)", 1}, {"Command2(32)", 1}, {"Check7(0)", 2}, {"Check7(15)", 2},
                        {"Command2(33)", 2}, {"Command2(34)", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Control);
    QWidget* control = Find<QWidget>(QString::fromLatin1(c.Control));
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(tabs->widget(c.Page)->isAncestorOf(control));
  }
}

// The database builder's log shows its lines, the progress lines and the
// summary among them, several at once; the builder, which runs in one go,
// has it painted at each step with the newest line in sight.
TEST_F(ToolboxWords, TheBuilderLogShowsSeveralLines) {
  toolbox::ObjInfo& box = Ready();
  auto* log = Find<QPlainTextEdit>(QStringLiteral("text(23)"));
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->toPlainText(), QStringLiteral("<Idle>\n"));
  toolbox::Controls(box).SSTab13->show();
  box.show();
  ShowPageOf(log);
  QApplication::processEvents();
  // Whole lines the box shows at once.
  const int shown = (log->viewport()->height() - 2 * static_cast<int>(log->document()->documentMargin())) /
                    QFontMetrics(log->font()).lineSpacing();
  EXPECT_GE(shown, 6);

  const QStringList lines = {QStringLiteral("STEP 1 - MAKING DAT FILES..."),
                             QStringLiteral("TXT file [list.txt] is being processed"),
                             QStringLiteral("Multiple volume / indexing will be applied"),
                             QString(40, QLatin1Char('=')),
                             QStringLiteral("Dumping in datafile [SAC.DAT]"),
                             QString(40, QLatin1Char('-')),
                             QStringLiteral("(DAT creation ended: 1234 registers in 1 files)"),
                             QString(40, QLatin1Char('=')),
                             QStringLiteral("STEP 2 - CREATING INDEXES..."),
                             QStringLiteral("Sorting datafile [SAC.DAT]"),
                             QStringLiteral("Processing field: 1")};
  core::ToolboxControls().SetText(QStringLiteral("text(23)"),
                                  lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  toolbox::PaintBuilderLog();
  ASSERT_EQ(log->document()->blockCount(), lines.size() + 1);
  for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(log->document()->findBlockByNumber(i).text(), lines[i]);
  EXPECT_GT(log->verticalScrollBar()->value(), 0);
  EXPECT_EQ(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());
}

}  // namespace
}  // namespace toolboxtest
