// The notebook on the real program: the map's notebook box saves
// "notebook.txt" as plain text when it loses the focus after a change, Esc
// hides it and gives the toolbox the focus, nothing is written without a
// change, a failed save is reported once until a save works, turning to
// another program saves nothing until the focus moves inside the program,
// and the wide toolbox shows the notebook in its own box.
#include "app/program_fixture.h"
#include "help/help_documents.h"
#include "mapwin/map_window.h"
#include "platform/safe_file.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTextEdit>

namespace {

using apptest::ProgramTest;

class NotebookTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    apptest::Touch(Notebook(), "first line\r\nsecond line\r\n");
    StartProgram();
    Map().show();
    Box().show();
  }
  void TearDown() override {
    Map().RTF2->hide();
    ProgramTest::TearDown();
  }

  QString Notebook() const { return root_ + QStringLiteral("notebook.txt"); }
  QByteArray Saved() const {
    QFile file(Notebook());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static void RunEvents() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // The notebook opened from the toolbar's notebook command, the box focused.
  static void OpenNotebook() {
    core::Hooks().Help.OpenNotebook();
    RunEvents();
    ASSERT_TRUE(Map().RTF2->isVisible());
    Map().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Map()));
    Map().RTF2->setFocus(Qt::MouseFocusReason);
    RunEvents();
    ASSERT_EQ(QApplication::focusWidget(), Map().RTF2);
  }
  static void Type(const QString& text) {
    Map().RTF2->moveCursor(QTextCursor::End);
    QTest::keyClicks(Map().RTF2, text);
  }
  static void PressEsc() {
    QTest::keyClick(Map().RTF2, Qt::Key_Escape);
    RunEvents();
  }
  void SetOldTime() const {
    QFile file(Notebook());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
  }
  QDateTime Modified() const { return QFileInfo(Notebook()).lastModified(); }
};

TEST_F(NotebookTest, TypingThenEscSavesPlainTextAndGivesTheToolboxTheFocus) {
  OpenNotebook();
  EXPECT_EQ(Map().windowTitle(), help::kNotebookCaption);
  EXPECT_EQ(Map().RTF2->toPlainText(), QStringLiteral("first line\nsecond line\n"));
  Type(QStringLiteral("typed"));
  PressEsc();
  EXPECT_FALSE(Map().RTF2->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), toolbox::Controls(Box()).Picture4);
  EXPECT_EQ(Saved(), QByteArray("first line\r\nsecond line\r\ntyped"));
  // The caption that told how to leave the notebook goes with it.
  EXPECT_EQ(Map().windowTitle(), mapwin::kMapWindowCaption);
}

TEST_F(NotebookTest, EnteringAndLeavingWithoutTypingWritesNothing) {
  SetOldTime();
  const QDateTime before = Modified();
  OpenNotebook();
  PressEsc();
  EXPECT_FALSE(Map().RTF2->isVisible());
  EXPECT_EQ(Modified(), before);
}

TEST_F(NotebookTest, RichFormattingIsNotInTheFile) {
  OpenNotebook();
  Map().RTF2->moveCursor(QTextCursor::End);
  Map().RTF2->setFontWeight(QFont::Bold);
  Map().RTF2->setTextColor(Qt::red);
  Type(QStringLiteral("bold"));
  PressEsc();
  const QByteArray saved = Saved();
  EXPECT_TRUE(saved.endsWith("second line\r\nbold"));
  EXPECT_FALSE(saved.contains('<'));
  EXPECT_FALSE(saved.contains("\\rtf"));
}

TEST_F(NotebookTest, AFailedSaveIsReportedOnceAndTheNextFocusLossSavesOnceItWorks) {
  OpenNotebook();
  Type(QStringLiteral("kept"));
  // A folder in the file's place: the save cannot replace it.
  ASSERT_TRUE(QFile::remove(Notebook()));
  ASSERT_TRUE(QDir().mkpath(Notebook()));
  platform::ClearResolvePathCache();
  prompts_.ExpectMessage(platform::CouldNotWriteMessage(Notebook()), help::kNotebookSaveTitle, platform::Buttons::Ok);
  PressEsc();
  prompts_.VerifyDone();
  // Into the box again without typing, and out: tried again silently.
  OpenNotebook();
  EXPECT_TRUE(Map().RTF2->toPlainText().endsWith(QStringLiteral("kept")));
  PressEsc();
  EXPECT_EQ(prompts_.Asked().size(), 1u);
  // The write works again: the next focus loss saves.
  ASSERT_TRUE(QDir(Notebook()).removeRecursively());
  platform::ClearResolvePathCache();
  OpenNotebook();
  PressEsc();
  EXPECT_EQ(Saved(), QByteArray("first line\r\nsecond line\r\nkept"));
  EXPECT_EQ(prompts_.Asked().size(), 1u);
}

TEST_F(NotebookTest, TurningToAnotherProgramSavesNothingUntilTheFocusMovesInside) {
  OpenNotebook();
  Type(QStringLiteral("away"));
  QApplication::setActiveWindow(nullptr);
  RunEvents();
  EXPECT_FALSE(Saved().endsWith("away"));
  // Back to the program on the toolbox.
  Box().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Box()));
  toolbox::Controls(Box()).Picture4->setFocus(Qt::MouseFocusReason);
  RunEvents();
  EXPECT_TRUE(Saved().endsWith("away"));
}

TEST_F(NotebookTest, TheNotebookFileIsFoundWhateverItsLetterCase) {
  ASSERT_TRUE(QFile::rename(Notebook(), root_ + QStringLiteral("NOTEBOOK.TXT")));
  platform::ClearResolvePathCache();
  Map().RTF2->clear();
  OpenNotebook();
  EXPECT_EQ(Map().RTF2->toPlainText(), QStringLiteral("first line\nsecond line\n"));
  Type(QStringLiteral("upper"));
  PressEsc();
  // Saved into the one file there is.
  EXPECT_EQ(QDir(root_).entryList({QStringLiteral("notebook.txt")}, QDir::Files),
            QStringList{QStringLiteral("NOTEBOOK.TXT")});
  QFile upper(root_ + QStringLiteral("NOTEBOOK.TXT"));
  ASSERT_TRUE(upper.open(QIODevice::ReadOnly));
  EXPECT_TRUE(upper.readAll().endsWith("upper"));
}

TEST_F(NotebookTest, TheWideToolboxShowsTheNotebookInItsOwnBox) {
  Map().RTF2->setPlainText(QStringLiteral("map notebook"));
  // The toolbox's landscape switch, from its normal layout.
  for (QLabel* label : toolbox::Controls(Box()).Label20) label->setText(QStringLiteral(">>"));
  QTest::mouseClick(toolbox::Controls(Box()).Label20[0], Qt::LeftButton);
  RunEvents();
  ASSERT_EQ(toolbox::Controls(Box()).Label20[0]->text(), QStringLiteral("<<"));
  EXPECT_EQ(toolbox::Controls(Box()).RTF2->toPlainText(), QStringLiteral("map notebook"));
  core::Hooks().Help.OpenNotebook();
  RunEvents();
  EXPECT_FALSE(Map().RTF2->isVisible());
  EXPECT_EQ(toolbox::Controls(Box()).RTF2->toPlainText(), QStringLiteral("first line\nsecond line\n"));
  // The notebook's caption leaves the map, which shows its own caption.
  EXPECT_EQ(Map().windowTitle(), mapwin::kMapWindowCaption);
  // Typing there saves at the focus loss as well.
  Box().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Box()));
  toolbox::Controls(Box()).RTF2->setFocus(Qt::MouseFocusReason);
  RunEvents();
  toolbox::Controls(Box()).RTF2->moveCursor(QTextCursor::End);
  QTest::keyClicks(toolbox::Controls(Box()).RTF2, QStringLiteral("wide"));
  toolbox::Controls(Box()).Picture4->setFocus(Qt::MouseFocusReason);
  RunEvents();
  EXPECT_TRUE(Saved().endsWith("second line\r\nwide"));
  QTest::mouseClick(toolbox::Controls(Box()).Label20[0], Qt::LeftButton);
  RunEvents();
}

}  // namespace
