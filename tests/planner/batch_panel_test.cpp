// The batch panel of the toolbox's strip SSTab13: its boxes, class boxes and
// buttons, the clicks of Command12 and the set-up file BATCH_CONFIG.INI read
// when the toolbox loads.
#include "planner_fixture.h"

#include "chart/outline_overlay.h"
#include "core/control_names.h"
#include "planner/batch_config.h"
#include "toolbox/batch_panel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTest>

namespace plannertest {
namespace {

class BatchPanelTest : public PlannerTest {
 protected:
  void SetUp() override {
    PlannerTest::SetUp();
    chart::ResetOutlinePath();
    planner::RegisterBatchHooks();
  }
  void TearDown() override {
    chart::ResetOutlinePath();
    PlannerTest::TearDown();
  }
  ObjInfo& Box() {
    if (toolbox_ == nullptr) Create();
    return *toolbox_;
  }
  static core::ToolboxControlStore& Store() { return core::ToolboxControls(); }
  static QString Bt(int i) { return Store().Text(core::ControlName(QStringLiteral("bt"), i)); }
  template <class W>
  W* Bt(int i) {
    return Find<W>(core::ControlName(QStringLiteral("bt"), i));
  }
  QPushButton* Button(int i) { return Find<QPushButton>(core::ControlName(toolbox::kBatchButtons, i)); }
  QCheckBox* Check(int i) { return Find<QCheckBox>(core::ControlName(toolbox::kBatchClassChecks, i)); }
};

TEST_F(BatchPanelTest, BoxesStartWithTheirTextsAndAreMirrored) {
  ObjInfo& box = Box();
  const std::vector<std::pair<int, QString>> texts = {
      {0, ""}, {2, ""}, {3, ""}, {4, "output"}, {5, "80"}, {6, "6.5"}, {7, ""}, {8, "0.0"}, {9, ""},
      {10, "No isoline points loaded at the moment"}};
  for (const auto& [index, text] : texts) {
    const QString name = core::ControlName(QStringLiteral("bt"), index);
    EXPECT_NE(box.findChild<QWidget*>(name), nullptr) << index;
    EXPECT_TRUE(Store().HasText(name)) << index;
    EXPECT_EQ(Store().Text(name), text) << index;
  }
  // Typing stores; a model write shows, also in the boxes of several lines.
  Bt<QLineEdit>(4)->setText(QStringLiteral("night1"));
  EXPECT_EQ(Bt(4), QStringLiteral("night1"));
  Store().SetText(toolbox::kBatchReportBox, QStringLiteral("a\r\nb\r\nc"));
  EXPECT_EQ(Bt<QPlainTextEdit>(7)->toPlainText(), QStringLiteral("a\nb\nc"));
  // The store keeps the CR LF of the text it was given.
  EXPECT_EQ(Bt(7), QStringLiteral("a\r\nb\r\nc"));
  Store().SetText(core::kOutlineStatusBox, QStringLiteral("status"));
  EXPECT_EQ(Bt<QPlainTextEdit>(10)->toPlainText(), QStringLiteral("status"));
}

TEST_F(BatchPanelTest, ClassBoxesCarryCaptionsTicksAndTip) {
  Box();
  struct Case {
    int Index;
    const char* Caption;
    bool Ticked;
  };
  const Case cases[] = {{0, "Bypass double stars", true}, {1, "Bypass variable stars", true},
                        {2, "Bypass NONEX-like", false},  {3, "Bypass BRTNB", true},
                        {4, "Bypass DRKNB", true},        {5, "Bypass SNREM", true},
                        {6, "Bypass GALCL", true},        {7, "Bypass bright stars", false},
                        {8, "Save joining first and last point", false}};
  for (const Case& c : cases) {
    QCheckBox* check = Check(c.Index);
    ASSERT_NE(check, nullptr) << c.Index;
    EXPECT_EQ(check->text(), QString::fromUtf8(c.Caption)) << c.Index;
    EXPECT_EQ(Store().Value(check->objectName()), c.Ticked ? 1 : 0) << c.Index;
    if (c.Index < 8) {
      EXPECT_EQ(check->toolTip(), QStringLiteral("Select bypass (checked) or reject (unchecked) these objects"));
    }
  }
  EXPECT_EQ(core::kOutlineJoinEndsCheck, Check(8)->objectName());
}

TEST_F(BatchPanelTest, ButtonsCarryTheirCaptionsAndThereIsNoFourth) {
  ObjInfo& box = Box();
  const std::vector<std::pair<int, QString>> captions = {
      {0, "Filter !!!"}, {1, "Save !!!"}, {2, "Clear all points"}, {3, "Delete break points"}, {5, "Compile"}};
  for (const auto& [index, caption] : captions) {
    QPushButton* button = Button(index);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), caption);
  }
  EXPECT_EQ(box.findChild<QPushButton*>(core::ControlName(toolbox::kBatchButtons, 4)), nullptr);
}

TEST_F(BatchPanelTest, EveryButtonRunsItsActionThenEnablesToolboxAndMap) {
  ObjInfo& box = Box();
  // A click: the map window comes back enabled and the toolbox shown.
  for (int index : {0, 1, 2, 3, 4, 5}) {
    box.hide();
    mapEnabled_ = false;
    // "Save !!!" asks where to save; cancelling saves nothing.
    if (index == 1) {
      prompts_.ExpectSaveFile(QStringLiteral("Select the overlay file where to save the data"), std::nullopt);
    }
    if (index == 4) {
      toolbox::BatchButtonClicked(box, 4);
    } else {
      Button(index)->click();
    }
    EXPECT_TRUE(box.isEnabled()) << index;
    EXPECT_TRUE(mapEnabled_) << index;
    EXPECT_TRUE(box.isVisible()) << index;
  }
  // A disabled toolbox takes no click; the handler, run as the button's
  // click, enables it again.
  for (int index : {0, 2, 3, 4, 5}) {
    box.setEnabled(false);
    mapEnabled_ = false;
    toolbox::BatchButtonClicked(box, index);
    EXPECT_TRUE(box.isEnabled()) << index;
    EXPECT_TRUE(mapEnabled_) << index;
  }
}

TEST_F(BatchPanelTest, OutlineButtonsEditTheOutline) {
  Box();
  using chart::OutlinePath;
  const std::vector<chart::OutlinePoint> points = {{1.0f, 10.0f}, {-1.0f, 0.0f}, {2.0f, 20.0f}};
  for (std::size_t i = 0; i < points.size(); ++i) OutlinePath.Points[i + 1] = points[i];
  OutlinePath.PointCount = 3;
  Button(3)->click();
  ASSERT_EQ(chart::OutlinePointCount(), 2);
  EXPECT_FLOAT_EQ(OutlinePath.Points[2].Ra, 2.0f);
  Button(2)->click();
  EXPECT_EQ(chart::OutlinePointCount(), 0);
  EXPECT_TRUE(Bt(10).endsWith(QStringLiteral("Current profile has been erased. New points can be added now.")))
      << Bt(10).toStdString();
  EXPECT_EQ(Bt<QPlainTextEdit>(10)->toPlainText(), Bt(10).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The set-up file's lines as written, the panel's texts before, and the
// texts after loading (project folder, list file, output folder).
struct ConfigCase {
  const char* Name;
  const char* File;
  const char* Before[3];
  const char* After[3];
};

const ConfigCase kConfigCases[] = {
    {"plain", "ATLAS_FOLDER=/data/proj/\r\nINPUT_LIST_FILE=list.txt\r\nOUTPUT_DIR=out/\r\n",
     {"", "", ""}, {"/data/proj/", "list.txt", "out/"}},
    {"folders get their slash", "ATLAS_FOLDER=  proj \nOUTPUT_DIR=dump\nINPUT_LIST_FILE= a b.txt \n",
     {"", "", ""}, {"proj/", "a b.txt", "dump/"}},
    {"the later line wins", "ATLAS_FOLDER=one\nATLAS_FOLDER=two\nINPUT_LIST_FILE=x\nINPUT_LIST_FILE=y\n",
     {"", "", ""}, {"two/", "y", ""}},
    {"empty folders keep the fields", "ATLAS_FOLDER=\nOUTPUT_DIR=   \nINPUT_LIST_FILE=l\n",
     {"keep/", "old", "kept/"}, {"keep/", "l", "kept/"}},
    {"no list key empties the list file", "ATLAS_FOLDER=p/\n", {"", "old.txt", ""}, {"p/", "", ""}},
    {"a key not at the start of its line", "; ATLAS_FOLDER=no\n#INPUT_LIST_FILE=no\n", {"f/", "l", ""},
     {"f/", "", ""}},
    {"keys are upper case", "atlas_folder=no\n", {"", "", ""}, {"", "", ""}},
    {"an empty file", "", {"f/", "l", "o/"}, {"f/", "", "o/"}},
};

TEST_F(BatchPanelTest, LoadingTheSetUpFileFillsThePanelAndShowsIt) {
  ObjInfo& box = Box();
  for (const ConfigCase& c : kConfigCases) {
    toolbox::Controls(box).SSTab13->hide();
    const QString fields[3] = {core::kBatchProjectBox, core::kBatchListBox, core::kBatchOutputBox};
    for (int i = 0; i < 3; ++i) Store().SetText(fields[i], QString::fromUtf8(c.Before[i]));
    Touch(root_ + QStringLiteral("BATCH_CONFIG.INI"), QByteArray(c.File));
    core::Hooks().Planner.LoadBatchConfig();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Store().Text(fields[i]), QString::fromUtf8(c.After[i])) << c.Name << i;
    EXPECT_EQ(Bt<QLineEdit>(0)->text(), Store().Text(core::kBatchProjectBox)) << c.Name;
    EXPECT_FALSE(toolbox::Controls(box).SSTab13->isHidden()) << c.Name;
  }
}

TEST_F(BatchPanelTest, OnlyTheFirstTwentyLinesCount) {
  ObjInfo& box = Box();
  QByteArray file;
  for (int i = 1; i <= 25; ++i) {
    if (i == 3) file += "ATLAS_FOLDER=early\r\n";
    else if (i == 20) file += "INPUT_LIST_FILE=last.txt\r\n";
    else if (i == 21) file += "ATLAS_FOLDER=late\r\n";
    else if (i == 25) file += "OUTPUT_DIR=late\r\n";
    else file += "; line " + QByteArray::number(i) + "\r\n";
  }
  Touch(root_ + QStringLiteral("batch_config.ini"), file);  // found whatever its case
  core::Hooks().Planner.LoadBatchConfig();
  EXPECT_EQ(Bt(0), QStringLiteral("early/"));
  EXPECT_EQ(Bt(2), QStringLiteral("last.txt"));
  EXPECT_EQ(Bt(3), QString());
  EXPECT_FALSE(toolbox::Controls(box).SSTab13->isHidden());
}

TEST_F(BatchPanelTest, WithoutTheFileNothingChangesAndThePanelStaysHidden) {
  ObjInfo& box = Box();
  EXPECT_TRUE(toolbox::Controls(box).SSTab13->isHidden());
  Store().SetText(core::kBatchListBox, QStringLiteral("old.txt"));
  core::Hooks().Planner.LoadBatchConfig();
  EXPECT_EQ(Bt(2), QStringLiteral("old.txt"));
  EXPECT_TRUE(toolbox::Controls(box).SSTab13->isHidden());
  // A folder of that name is no file.
  QDir().mkpath(root_ + QStringLiteral("BATCH_CONFIG.INI"));
  core::Hooks().Planner.LoadBatchConfig();
  EXPECT_EQ(Bt(2), QStringLiteral("old.txt"));
  EXPECT_TRUE(toolbox::Controls(box).SSTab13->isHidden());
}

// A path longer than its box shows from its start, where the folder is, also
// after typing in the box, and its tool tip holds the whole path; the other
// boxes keep their end in view.
TEST_F(BatchPanelTest, ALongPathShowsItsStartAndTheWholePathInItsTip) {
  ObjInfo& box = Box();
  const QString deep = QStringLiteral("/home/observer/observing/projects/2026/autumn-galaxies/");
  Touch(root_ + QStringLiteral("BATCH_CONFIG.INI"),
        ("ATLAS_FOLDER=" + deep + "atlas/\nINPUT_LIST_FILE=" + deep + "lists/tonight-objects.txt\nOUTPUT_DIR=" + deep +
         "output/\n")
            .toUtf8());
  core::Hooks().Planner.LoadBatchConfig();
  Store().SetText(core::kOutlineFileBox, deep + QStringLiteral("outlines/milky-way-edges.dat"));
  box.show();
  box.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  struct Case {
    QString Name;
    QString End;
    QString TipStart;
  };
  const Case cases[] = {{core::kBatchProjectBox, QStringLiteral("atlas/"), QString()},
                        {core::kBatchListBox, QStringLiteral("tonight-objects.txt"), QString()},
                        {core::kBatchOutputBox, QStringLiteral("output/"), QString()},
                        {core::kOutlineFileBox, QStringLiteral("milky-way-edges.dat"),
                         QStringLiteral("The outline file loaded\n")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name.toStdString());
    auto* edit = Find<QLineEdit>(c.Name);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->text().startsWith(deep));
    ASSERT_TRUE(edit->text().endsWith(c.End));
    // Narrower than its path, as on a small screen.
    edit->setFixedWidth(120);
    EXPECT_LT(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()));
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_EQ(edit->toolTip(), c.TipStart + edit->text());
    // Typed at the end, then left with Return: the start shows again.
    if (!edit->isReadOnly()) {
      edit->setFocus();
      ASSERT_TRUE(edit->hasFocus());
      edit->end(false);
      QTest::keyClicks(edit, QStringLiteral("x"));
      EXPECT_EQ(edit->cursorPosition(), edit->text().size());
      QTest::keyClick(edit, Qt::Key_Return);
      EXPECT_EQ(edit->cursorPosition(), 0);
      EXPECT_EQ(edit->toolTip(), c.TipStart + edit->text());
      EXPECT_TRUE(edit->text().endsWith(c.End + QLatin1Char('x')));
    }
  }
  // Emptied, the box keeps only the tip it had.
  Store().SetText(core::kOutlineFileBox, QString());
  EXPECT_EQ(Find<QLineEdit>(core::kOutlineFileBox)->toolTip(), QStringLiteral("The outline file loaded"));
  Store().SetText(core::kBatchListBox, QString());
  EXPECT_EQ(Find<QLineEdit>(core::kBatchListBox)->toolTip(), QString());
  // A box that holds no path shows the program's text from its start too,
  // with no tip.
  Store().SetText(core::kBatchStemBox, QStringLiteral("a-long-output-name-for-tonight"));
  EXPECT_EQ(Find<QLineEdit>(core::kBatchStemBox)->cursorPosition(), 0);
  EXPECT_EQ(Find<QLineEdit>(core::kBatchStemBox)->toolTip(), QString());
}

// The set-up shipped with the data names its list "BATCH/SAMPLE_LIST.TXT":
// at the toolbox's own width the path boxes lie under their captions, across
// the group, and show such a path whole.
TEST_F(BatchPanelTest, PathBoxesLieUnderTheirCaptionsAndShowAShippedPathWhole) {
  ObjInfo& box = Box();
  Touch(root_ + QStringLiteral("BATCH_CONFIG.INI"),
        "ATLAS_FOLDER=BATCH/\r\nINPUT_LIST_FILE=BATCH/SAMPLE_LIST.TXT\r\nOUTPUT_DIR=BATCH/\r\n");
  core::Hooks().Planner.LoadBatchConfig();
  auto* stem = Bt<QLineEdit>(4);
  toolboxtest::ShowPageOf(stem);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  for (const int index : {0, 2, 3}) {
    SCOPED_TRACE(index);
    auto* edit = Bt<QLineEdit>(index);
    ASSERT_TRUE(edit->isVisible());
    const QWidget* group = edit->parentWidget();
    while (group != nullptr && qobject_cast<const QGroupBox*>(group) == nullptr) group = group->parentWidget();
    ASSERT_NE(group, nullptr);
    // The text area: the box less its frame and the two-pixel margins a
    // line box keeps on each side.
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const int room = edit->width() - 2 * frame - 4;
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), room) << edit->text().toStdString();
    // Under its caption, reaching further left than the boxes beside theirs.
    QLabel* own = nullptr;
    for (QLabel* label : group->findChildren<QLabel*>()) {
      if (label->buddy() == edit || (label->buddy() != nullptr && label->buddy()->isAncestorOf(edit))) own = label;
    }
    ASSERT_NE(own, nullptr);
    EXPECT_LE(own->mapTo(&box, QPoint(0, own->height())).y(), edit->mapTo(&box, QPoint(0, 0)).y());
    EXPECT_LT(edit->mapTo(&box, QPoint(0, 0)).x(), stem->mapTo(&box, QPoint(0, 0)).x());
  }
  EXPECT_EQ(Bt<QLineEdit>(2)->text(), QStringLiteral("BATCH/SAMPLE_LIST.TXT"));
}

TEST(BatchConfigParseTest, LinesEndsAndTheOneCharacterRule) {
  EXPECT_EQ(planner::BatchConfigLines("a\r\nb\n\nc"), (QStringList{"a", "b", "", "c"}));
  EXPECT_EQ(planner::BatchConfigLines(""), QStringList());
  const planner::BatchConfig config =
      planner::ParseBatchConfig({"INPUT_LIST_FILE=x", "I", "OUTPUT_DIR=\t d \t"});
  EXPECT_EQ(config.InputListFile, QStringLiteral("x"));
  EXPECT_EQ(config.OutputDir, QStringLiteral("d"));
  EXPECT_EQ(config.AtlasFolder, QString());
}

}  // namespace
}  // namespace plannertest
