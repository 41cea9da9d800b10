// The notes box of the real toolbox beside the real map: changed notes are
// offered for saving before a pick on the map shows another object's notes,
// and turning to another program offers nothing until the user comes back.
#include "program_fixture.h"

#include "platform/rtf.h"
#include "toolbox/map_fields.h"
#include "toolbox/notes_box.h"

#include <QApplication>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>

namespace apptest {
namespace {

class NotesProgramTest : public ProgramTest {
 protected:
  // M 42 is active and its notes file holds "file notes"; the box shows the
  // summary, and the user has typed into it.
  void StartWithTypedNotes() {
    StartProgram();
    TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
    notesPath_ = Box().Notes().NotesPath();
    ASSERT_FALSE(notesPath_.isEmpty());
    ASSERT_FALSE(QFileInfo::exists(notesPath_));
    ASSERT_FALSE(toolbox::Controls(Box()).RTF1->toPlainText().isEmpty());
    Touch(notesPath_, "{\\rtf1 file notes}");
    Box().show();
    Box().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Box()));
    toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kInfoTab);
    toolbox::Controls(Box()).SSTab3->setCurrentIndex(1);  // "Notes"
    RunEvents();
    toolbox::Controls(Box()).RTF1->setFocus(Qt::MouseFocusReason);
    RunEvents();
    ASSERT_EQ(QApplication::focusWidget(), toolbox::Controls(Box()).RTF1);
    toolbox::Controls(Box()).RTF1->moveCursor(QTextCursor::End);
    QTest::keyClicks(toolbox::Controls(Box()).RTF1, QStringLiteral(" typed"));
    typed_ = toolbox::Controls(Box()).RTF1->toPlainText();
    // The save dialog answers with another file, which then holds what the
    // box held when the dialog opened.
    savedPath_ = root_ + QStringLiteral("typed.rtf");
  }

  QString SavedText() const {
    QTextDocument saved;
    QFile file(savedPath_);
    if (!file.open(QIODevice::ReadOnly) || !platform::rtf::Read(file.readAll(), saved).Ok) return QString();
    return saved.toPlainText();
  }

  static void RunEvents() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  QString notesPath_;
  QString typed_;
  QString savedPath_;
};

TEST_F(NotesProgramTest, ARightClickOnTheMapOffersTheSaveBeforeTheNewNotesShow) {
  StartWithTypedNotes();
  prompts_.ExpectSaveFile(toolbox::kNotesSaveTitle, savedPath_);
  QTest::mouseClick(&Map(), Qt::RightButton, Qt::NoModifier, MapCentre());
  prompts_.VerifyDone();
  ASSERT_FALSE(prompts_.Asked().empty());
  EXPECT_EQ(prompts_.Asked().back().Default, notesPath_);
  EXPECT_EQ(SavedText(), typed_);
  // Then the picked object's notes file shows.
  EXPECT_EQ(toolbox::Controls(Box()).RTF1->toPlainText(), QStringLiteral("file notes"));
  RunEvents();
  EXPECT_EQ(prompts_.Asked().size(), 1u);
}

TEST_F(NotesProgramTest, TurningToAnotherProgramOffersNothingUntilTheMapIsClicked) {
  StartWithTypedNotes();
  QApplication::setActiveWindow(nullptr);
  RunEvents();
  EXPECT_TRUE(prompts_.Asked().empty());

  // Back to the program on the map: the save is offered once; cancelled, the
  // pick that follows shows the object's notes without asking again.
  prompts_.ExpectSaveFile(toolbox::kNotesSaveTitle, std::nullopt);
  Map().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Map()));
  RunEvents();
  prompts_.VerifyDone();
  EXPECT_EQ(prompts_.Asked().size(), 1u);
  ASSERT_FALSE(prompts_.Asked().empty());
  EXPECT_EQ(prompts_.Asked().back().Default, notesPath_);
  QTest::mouseClick(&Map(), Qt::RightButton, Qt::NoModifier, MapCentre());
  RunEvents();
  EXPECT_EQ(prompts_.Asked().size(), 1u);
  EXPECT_EQ(toolbox::Controls(Box()).RTF1->toPlainText(), QStringLiteral("file notes"));
}

}  // namespace
}  // namespace apptest
