// The notes box of the Info tab: loading the active object's notes file,
// the ten buttons, and the rule that offers to save changed notes.
#include "toolbox_fixture.h"

#include "core/control_names.h"
#include "platform/rtf.h"
#include "toolbox/notes_box.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace toolboxtest {
namespace {

using platform::Answer;
using platform::Buttons;
using toolbox::NotesButton;

// The same bytes serve two readings: parsed as RTF they give "bold plain" with the first word
// bold, and loaded as plain text they appear literally, braces and control words included. The
// text in the box therefore tells which reader was used.
constexpr char kRichNotes[] = "{\\rtf1{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs20 {\\b bold} plain}";

// The tests drive the box along two routes: ShowObject goes through the control names, as the
// active-object code does, and Command presses one of the ten buttons. Dialogs are answered from
// expectations held in prompts_, so an expectation has to be queued before the event that opens
// its dialog. Asked() keeps the dialogs of the whole test, which is why later checks compare its
// total size.
class NotesBoxTest : public ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    notesFolder_ = root_ + QStringLiteral("NOTES/");
    QDir().mkpath(notesFolder_);
  }

  // For the tests that depend on focus. Qt gives keyboard focus only to a widget in the active
  // window, so the notes page is brought forward first, then the window is shown and activated.
  // The wait uses EXPECT_TRUE because the ASSERT macros return without a value, which a function
  // returning a reference cannot do.
  toolbox::ObjInfo& CreateShown() {
    toolbox::ObjInfo& box = Create();
    toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kInfoTab);
    toolbox::Controls(box).SSTab3->setCurrentIndex(1);
    box.show();
    box.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
    return box;
  }

  // As the active-object code shows an object with or without a notes file:
  // the object's notes path first, then the file to load or the summary.
  void ShowObject(const QString& notesPath, bool withFile, const QString& summary = QString()) {
    // By the time the box hears of the new object, this global already names the new file. The box
    // must therefore remember its own path to offer unsaved notes under the old name.
    core::CurrentFileName = notesPath;
    // An empty name means that the object has no notes file; the summary then comes in a separate
    // step.
    core::ToolboxControls().SetText(core::kNotesFileProperty, withFile ? notesPath : QString());
    if (!withFile) {
      core::ToolboxControls().SetText(core::kNotesBox, summary);
      // The colour number holds red in its lowest byte, so 255 is pure red, read back later as
      // QColor(255, 0, 0).
      core::ToolboxControls().SetValue(core::kNotesTypingColourProperty, 255);
    }
  }

  QTextEdit* Notes() { return toolbox::Controls(*toolbox_).RTF1; }
  void Command(NotesButton button) { toolbox_->NotesCommand(static_cast<int>(button)); }

  // New text in the box's own format.
  void SetText(const QString& text) {
    // setPlainText gives the new text the current character format. Without this reset, bold left
    // by one case would carry over into the next one's text.
    Notes()->setCurrentCharFormat(QTextCharFormat());
    Notes()->setPlainText(text);
  }

  // Selects characters [start, end) of the box.
  void Select(int start, int end) {
    // textCursor() returns a copy, so the selection takes effect only when the cursor is handed
    // back with setTextCursor.
    QTextCursor cursor = Notes()->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    Notes()->setTextCursor(cursor);
  }

  // A cursor reports the format of the character before it, hence the + 1: BoldAt(0) places the
  // cursor at 1 and reads the first character.
  bool BoldAt(int position) {
    QTextCursor cursor(Notes()->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat().fontWeight() > QFont::Medium;
  }

  // The focus leaves the box for another control, and the event loop runs.
  void LeaveBox() {
    toolbox::Controls(*toolbox_).Text2[1]->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    // The second round gives a turn to whatever was posted while the first one ran.
    QCoreApplication::processEvents();
  }

  void EnterBox() {
    Notes()->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
  }

  QString notesFolder_;
};

TEST_F(NotesBoxTest, TheBoxAndItsButtonsAreOnTheNotesPage) {
  toolbox::ObjInfo& box = Create();
  QWidget* page = toolbox::Controls(box).SSTab3->widget(1);
  EXPECT_TRUE(page->isAncestorOf(toolbox::Controls(box).RTF1));
  EXPECT_EQ(toolbox::Controls(box).RTF1->objectName(), QStringLiteral("RTF1"));
  EXPECT_EQ(toolbox::Controls(box).RTF1->toolTip(),
            QStringLiteral("Write down your notes here (pictures and maps can be pasted). Save the file when finish"));
  // Fatal on a mismatch, because the last check of this test indexes the list directly.
  ASSERT_EQ(toolbox::Controls(box).Command7.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    QPushButton* button = Find<QPushButton>(QStringLiteral("Command7(%1)").arg(i));
    EXPECT_TRUE(page->isAncestorOf(button));
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(toolbox::kNotesButtonTips[static_cast<std::size_t>(i)]));
  }
  EXPECT_EQ(toolbox::Controls(box).Command7[2]->toolTip(), QStringLiteral("Modiy current font"));
}

// Each case writes the same bytes under another name, so only the extension can account for a
// different result, and its letter case must not matter. Both ways into the box are checked:
// showing the object and the Open button.
TEST_F(NotesBoxTest, NotesFilesLoadAsRichOrPlainTextByTheirNames) {
  struct Case {
    const char* Name;
    QString Text;
    bool Bold;
  };
  const std::vector<Case> cases = {
      {"ABC.rtf", QStringLiteral("bold plain"), true},
      {"ABC.RTF", QStringLiteral("bold plain"), true},
      {"ABC.TXT", QString::fromLatin1(kRichNotes), false},
      {"ABC.txt", QString::fromLatin1(kRichNotes), false},
  };
  Create();
  for (const Case& c : cases) {
    const QString path = notesFolder_ + QString::fromLatin1(c.Name);
    Touch(path, kRichNotes);
    // Shown for the active object, and opened with the Open button.
    ShowObject(path, true);
    EXPECT_EQ(Notes()->toPlainText(), c.Text) << c.Name;
    EXPECT_EQ(BoldAt(0), c.Bold) << c.Name;
    // Replaces the loaded text, so the checks after Open cannot pass on what the first load left
    // behind.
    Notes()->setPlainText(QStringLiteral("other"));
    prompts_.ExpectOpenFile(QStringLiteral("Open"), path);
    Command(NotesButton::Open);
    prompts_.VerifyDone();
    EXPECT_EQ(Notes()->toPlainText(), c.Text) << c.Name;
    EXPECT_EQ(BoldAt(0), c.Bold) << c.Name;
    EXPECT_EQ(core::CurrentFileName, path);
    // "ABC.rtf" and "ABC.RTF" are one file where names ignore case, so each case clears its file
    // before the next begins.
    QFile::remove(path);
  }
  ASSERT_FALSE(prompts_.Asked().empty());
  const testsupport::AskedPrompt& open = prompts_.Asked().back();
  // The dialog gets the folder without the trailing slash that notesFolder_ carries.
  EXPECT_EQ(open.Folder, root_ + QStringLiteral("NOTES"));
  EXPECT_EQ(open.Filter, QStringLiteral("All files (*.*)|*.*|RTF files (*.rtf)|*.rtf|Text files (*.txt)|*.txt"));
  EXPECT_EQ(open.FilterIndex, 2);
}

TEST_F(NotesBoxTest, SavesWriteRichOrPlainTextByTheName) {
  Create();
  // The first notes saved make the notes folder.
  ASSERT_TRUE(QDir(notesFolder_).removeRecursively());
  const QString rtfPath = notesFolder_ + QStringLiteral("M31.RTF");
  ShowObject(rtfPath, false, QStringLiteral("M31 summary"));
  // Covers "M31", the first three characters, so the saved file must hold one bold run followed by
  // plain text.
  Select(0, 3);
  Command(NotesButton::Bold);
  Notes()->moveCursor(QTextCursor::End);
  Notes()->insertPlainText(QStringLiteral("\nCaf\u00E9"));

  prompts_.ExpectSaveFile(toolbox::kNotesSaveTitle, rtfPath);
  Command(NotesButton::Save);
  prompts_.VerifyDone();
  ASSERT_FALSE(prompts_.Asked().empty());
  EXPECT_EQ(prompts_.Asked().back().Default, rtfPath);
  QTextDocument reread;
  // The file is parsed again instead of compared byte by byte, so the test depends on the text and
  // styles and not on how the RTF is laid out.
  ASSERT_TRUE(platform::rtf::Read(ReadAll(rtfPath), reread).Ok);
  EXPECT_EQ(reread.toPlainText(), QStringLiteral("M31 summary\nCaf\u00E9"));
  EXPECT_TRUE(QTextCursor(reread.findBlock(0)).block().begin().fragment().charFormat().fontWeight() > QFont::Medium);
  // Equality with the snapshot is how the box knows that it has no unsaved changes; a successful
  // save must renew it.
  EXPECT_EQ(toolbox_->Notes().ObjectNotesSnapshot, toolbox_->Notes().RichText());

  const QString txtPath = notesFolder_ + QStringLiteral("M31.txt");
  prompts_.ExpectSaveFile(toolbox::kNotesSaveTitle, txtPath);
  Command(NotesButton::Save);
  prompts_.VerifyDone();
  // In plain text a paragraph break becomes CR LF, the accented letter becomes the single byte E9,
  // and the bold is lost.
  EXPECT_EQ(ReadAll(txtPath), QByteArray("M31 summary\r\nCaf\xE9"));
  EXPECT_EQ(core::CurrentFileName, txtPath);
}

TEST_F(NotesBoxTest, TheOverwriteQuestionDecides) {
  // The "No" case stands last because it leaves the box with unsaved changes, which no later
  // ShowObject then has to deal with.
  struct Case {
    const char* Name;
    bool Exists;
    std::optional<Answer> Reply;  // nullopt: no question
    bool Written;
  };
  const std::vector<Case> cases = {
      {"new file", false, std::nullopt, true},
      {"Yes", true, Answer::Yes, true},
      {"No", true, Answer::No, false},
  };
  Create();
  const QString path = notesFolder_ + QStringLiteral("M42.RTF");
  for (const Case& c : cases) {
    QFile::remove(path);
    // The old content is valid RTF, so the same parse below serves whether or not the file was
    // replaced.
    if (c.Exists) Touch(path, "{\\rtf1 old}");
    ShowObject(path, false, QStringLiteral("summary"));
    QTest::keyClicks(Notes(), QStringLiteral(" typed"));
    const QString edited = Notes()->toPlainText();
    prompts_.ExpectSaveFile(toolbox::kNotesSaveTitle, path);
    if (c.Reply) prompts_.ExpectMessage(toolbox::kOverwriteQuestion, toolbox::kOverwriteTitle, Buttons::YesNo, *c.Reply);
    Command(NotesButton::Save);
    prompts_.VerifyDone();
    QTextDocument file;
    ASSERT_TRUE(platform::rtf::Read(ReadAll(path), file).Ok) << c.Name;
    EXPECT_EQ(file.toPlainText(), c.Written ? edited : QStringLiteral("old")) << c.Name;
    EXPECT_EQ(Notes()->toPlainText(), edited) << c.Name;
    // After "No" the snapshot must still differ from the box, so the typed text goes on counting
    // as unsaved.
    EXPECT_EQ(toolbox_->Notes().ObjectNotesSnapshot == toolbox_->Notes().RichText(), c.Written) << c.Name;
  }
}

// A style button flips the selection only when all of it agrees. Characters 1 to 4 of "abcdef" are
// b and c in bold, d and e plain, so the click leaves them alone; 0 to 2 are all bold and turn
// plain.
TEST_F(NotesBoxTest, StylesToggleOnlyAUniformSelection) {
  struct Case {
    const char* Name;
    int Start;
    int End;
    std::vector<bool> After;  // bold of "abcdef" after the click
  };
  // "abc" starts bold, "def" plain.
  const std::vector<Case> cases = {
      {"partly bold", 1, 5, {true, true, true, false, false, false}},
      {"all bold", 0, 3, {false, false, false, false, false, false}},
      {"all plain", 3, 6, {true, true, true, true, true, true}},
      {"one bold character", 2, 3, {true, true, false, false, false, false}},
  };
  Create();
  for (const Case& c : cases) {
    SetText(QStringLiteral("abcdef"));
    Select(0, 3);
    Command(NotesButton::Bold);
    Select(c.Start, c.End);
    Command(NotesButton::Bold);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(BoldAt(i), c.After[static_cast<std::size_t>(i)]) << c.Name << " " << i;
  }
  // The other styles follow the same rule.
  for (const NotesButton style : {NotesButton::Italic, NotesButton::Underline, NotesButton::Strikeout}) {
    SetText(QStringLiteral("ab"));
    Select(0, 2);
    Command(style);
    QTextCursor cursor(Notes()->document());
    cursor.setPosition(1);
    const QTextCharFormat format = cursor.charFormat();
    // Any of the three styles satisfies this, as the loop does not pair a button with its own
    // property.
    EXPECT_TRUE(format.fontItalic() || format.fontUnderline() || format.fontStrikeOut());
    Select(0, 2);
    Command(style);
    // Position 2 reads "b", where the check after the first click read "a".
    cursor.setPosition(2);
    EXPECT_FALSE(cursor.charFormat().fontItalic() || cursor.charFormat().fontUnderline() ||
                 cursor.charFormat().fontStrikeOut());
  }
}

TEST_F(NotesBoxTest, AlignmentButtonsAlignTheSelectedParagraphs) {
  // Left comes last: the paragraphs start out left-aligned, so only after Centre and Right does
  // that button have something to change.
  const std::vector<std::pair<NotesButton, Qt::Alignment>> cases = {
      {NotesButton::Centre, Qt::AlignHCenter},
      {NotesButton::Right, Qt::AlignRight},
      {NotesButton::Left, Qt::AlignLeft},
  };
  Create();
  Notes()->setPlainText(QStringLiteral("one\ntwo\nthree"));
  for (const auto& [button, alignment] : cases) {
    // "one" fills positions 0 to 2, its paragraph break is 3 and "two" starts at 4, so the
    // selection touches both paragraphs without covering either. Alignment belongs to the
    // paragraph, so both must change whole.
    Select(1, 5);  // "one" and "two"
    Command(button);
    const QTextDocument* document = Notes()->document();
    // The mask drops the vertical bits, leaving only the horizontal alignment to compare.
    EXPECT_EQ(document->findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, alignment);
    EXPECT_EQ(document->findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, alignment);
    EXPECT_EQ(document->findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  }
}

// The selection mixes sizes: "ab" at 8 points and "cd" at 20. The dialog starts at 8 and not bold,
// and the answer differs from that in bold alone. Applying the whole answer would shrink "cd" to
// 8; applying just the difference makes all four bold and keeps 8, 8, 20, 20.
TEST_F(NotesBoxTest, TheFontDialogAppliesOnlyWhatTheUserChanged) {
  Create();
  Notes()->setPlainText(QStringLiteral("abcd"));
  QTextCharFormat small;
  small.setFontPointSize(8);
  QTextCharFormat large;
  large.setFontPointSize(20);
  QTextCursor cursor(Notes()->document());
  cursor.setPosition(0);
  cursor.setPosition(2, QTextCursor::KeepAnchor);
  cursor.mergeCharFormat(small);
  cursor.setPosition(2);
  cursor.setPosition(4, QTextCursor::KeepAnchor);
  cursor.mergeCharFormat(large);
  Select(0, 4);

  // The dialog is preset from the first character; the user ticks bold only.
  platform::FontChoice answer;
  // The family and the size repeat what the dialog was preset with, so neither counts as a change.
  answer.Font.Name = Notes()->font().family();
  answer.Font.Size = 8;
  answer.Font.Bold = true;
  prompts_.ExpectFont(answer);
  Command(NotesButton::Font);
  prompts_.VerifyDone();
  ASSERT_FALSE(prompts_.Asked().empty());
  EXPECT_EQ(prompts_.Asked().back().InitialFont.Font.Size, 8);
  EXPECT_FALSE(prompts_.Asked().back().InitialFont.Font.Bold);
  for (int i = 0; i < 4; ++i) {
    cursor.setPosition(i + 1);
    EXPECT_TRUE(cursor.charFormat().fontWeight() > QFont::Medium) << i;
    EXPECT_EQ(cursor.charFormat().fontPointSize(), i < 2 ? 8 : 20) << i;
  }
  // Cancel changes nothing.
  prompts_.ExpectFont(std::nullopt);
  Command(NotesButton::Font);
  cursor.setPosition(4);
  EXPECT_EQ(cursor.charFormat().fontPointSize(), 20);
}

TEST_F(NotesBoxTest, LeavingTheBoxAfterTypingOffersTheSave) {
  CreateShown();
  const QString path = notesFolder_ + QStringLiteral("M57.RTF");
  // Showing the summary sets the text the box compares against, so a summary alone does not count
  // as a change.
  ShowObject(path, false, QStringLiteral("M57 summary"));

  // In and out without a change: nothing.
  EnterBox();
  LeaveBox();
  EXPECT_TRUE(prompts_.Asked().empty());

  // Typed, then another control clicked: the save dialog proposes the
  // object's notes file; cancelled, it does not come back by itself.
  EnterBox();
  QTest::keyClicks(Notes(), QStringLiteral(" seen"));
  // nullopt cancels the dialog.
  prompts_.ExpectSaveFile(toolbox::kNotesSaveTitle, std::nullopt);
  LeaveBox();
  prompts_.VerifyDone();
  ASSERT_EQ(prompts_.Asked().size(), 1u);
  ASSERT_FALSE(prompts_.Asked().empty());
  EXPECT_EQ(prompts_.Asked().back().Default, path);
  // After the cancelled dialog the focus is back in the box, with the typed text still there.
  EXPECT_EQ(QApplication::focusWidget(), Notes());
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(prompts_.Asked().size(), 1u);
  // Leaving again without new typing asks nothing, although the changes are still unsaved: one
  // refusal covers the text as it stood.
  LeaveBox();
  EXPECT_EQ(prompts_.Asked().size(), 1u);
  EXPECT_FALSE(QFileInfo::exists(path));

  // Typed again and saved this time.
  EnterBox();
  // New typing makes the offer due again.
  QTest::keyClicks(Notes(), QStringLiteral(" twice"));
  prompts_.ExpectSaveFile(toolbox::kNotesSaveTitle, path);
  LeaveBox();
  prompts_.VerifyDone();
  QTextDocument saved;
  ASSERT_TRUE(platform::rtf::Read(ReadAll(path), saved).Ok);
  // Both additions are in the file, as the earlier Cancel discarded nothing.
  EXPECT_EQ(saved.toPlainText(), QStringLiteral("M57 summary seen twice"));
}

TEST_F(NotesBoxTest, TurningToAnotherProgramOpensNothingUntilTheUserComesBack) {
  toolbox::ObjInfo& box = CreateShown();
  const QString path = notesFolder_ + QStringLiteral("M13.RTF");
  ShowObject(path, false, QStringLiteral("M13 summary"));
  EnterBox();
  QTest::keyClicks(Notes(), QStringLiteral(" typed"));

  // The program loses activation: nothing opens.
  QApplication::setActiveWindow(nullptr);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(prompts_.Asked().empty());

  // Back to the box itself: still nothing, and the changes stay unsaved.
  QApplication::setActiveWindow(&box);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), Notes());
  EXPECT_TRUE(prompts_.Asked().empty());

  // Away again, then back to another control: the save is offered once.
  QApplication::setActiveWindow(nullptr);
  QCoreApplication::processEvents();
  // With the window inactive this only records which control is to have the focus; it takes effect
  // when the window is activated.
  toolbox::Controls(box).Text2[1]->setFocus();
  QApplication::setActiveWindow(&box);
  // Queued after the activation but before the events run, so the test relies on the offer coming
  // from the event loop and not from within setActiveWindow.
  prompts_.ExpectSaveFile(toolbox::kNotesSaveTitle, std::nullopt);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  prompts_.VerifyDone();
  EXPECT_EQ(prompts_.Asked().size(), 1u);
  // One more round shows that the cancelled offer does not repeat itself.
  QCoreApplication::processEvents();
  EXPECT_EQ(prompts_.Asked().size(), 1u);
}

TEST_F(NotesBoxTest, ShowingAnotherObjectOffersTheSaveOfTheNotesFirst) {
  CreateShown();
  const QString first = notesFolder_ + QStringLiteral("M1.RTF");
  const QString second = notesFolder_ + QStringLiteral("M2.RTF");
  Touch(second, "{\\rtf1 second notes}");
  ShowObject(first, false, QStringLiteral("M1 summary"));
  EnterBox();
  QTest::keyClicks(Notes(), QStringLiteral(" typed"));
  // The box still has the focus when the other object comes (a button that
  // takes no focus picked it).
  prompts_.ExpectSaveFile(toolbox::kNotesSaveTitle, first);
  // One call has to ask about the old notes, write them under the first name, and only then load
  // the second file. Loading first would lose the typed text.
  ShowObject(second, true);
  prompts_.VerifyDone();
  ASSERT_FALSE(prompts_.Asked().empty());
  // CurrentFileName already names the second file here, so the proposal must come from the path
  // the box kept.
  EXPECT_EQ(prompts_.Asked().back().Default, first);
  QTextDocument saved;
  ASSERT_TRUE(platform::rtf::Read(ReadAll(first), saved).Ok);
  EXPECT_EQ(saved.toPlainText(), QStringLiteral("M1 summary typed"));
  EXPECT_EQ(Notes()->toPlainText(), QStringLiteral("second notes"));
  // Nothing changed since: leaving the box offers nothing.
  LeaveBox();
  EXPECT_EQ(prompts_.Asked().size(), 1u);
}

TEST_F(NotesBoxTest, TheBoxProposesItsOwnNotesFile) {
  Create();
  const QString notes = notesFolder_ + QStringLiteral("NGC7000.RTF");
  ShowObject(notes, false, QStringLiteral("summary"));
  // Another dialog (an observing list saved, a picture exported) leaves its
  // file in CurrentFileName.
  core::CurrentFileName = root_ + QStringLiteral("PROGRAM.OBS");
  prompts_.ExpectSaveFile(toolbox::kNotesSaveTitle, std::nullopt);
  Command(NotesButton::Save);
  prompts_.ExpectOpenFile(toolbox::kNotesOpenTitle, std::nullopt);
  Command(NotesButton::Open);
  prompts_.VerifyDone();
  ASSERT_EQ(prompts_.Asked().size(), 2u);
  EXPECT_EQ(prompts_.Asked()[0].Default, notes);
  EXPECT_EQ(prompts_.Asked()[1].Default, notes);
  EXPECT_EQ(prompts_.Asked()[0].Folder, root_ + QStringLiteral("NOTES"));
}

TEST_F(NotesBoxTest, ADamagedNotesFileIsReportedAndKeptOnSave) {
  Create();
  ShowObject(notesFolder_ + QStringLiteral("M8.RTF"), false, QStringLiteral("previous text"));
  const QString path = notesFolder_ + QStringLiteral("M20.RTF");
  // 20000 open groups far exceed the reader's limit of 512, so the load fails on nesting depth.
  const QByteArray damaged = "{\\rtf1 " + QByteArray(20000, '{') + "lost";
  Touch(path, damaged);
  prompts_.ExpectMessage(QStringLiteral("Could not read %1: its groups are nested more than 512 deep").arg(path),
                         toolbox::kNotesMessageTitle, Buttons::Ok);
  ShowObject(path, true);
  prompts_.VerifyDone();
  // A failed load leaves the previous text in place, yet the box already belongs to the new path.
  // A save now would put the old object's text over the damaged file, which is why the backup
  // below matters.
  EXPECT_EQ(Notes()->toPlainText(), QStringLiteral("previous text"));
  EXPECT_EQ(toolbox_->Notes().NotesPath(), path);

  // Saved over it after the question: the damaged file stays as a backup.
  prompts_.ExpectSaveFile(toolbox::kNotesSaveTitle, path);
  prompts_.ExpectMessage(toolbox::kOverwriteQuestion, toolbox::kOverwriteTitle, Buttons::YesNo, Answer::Yes);
  Command(NotesButton::Save);
  prompts_.VerifyDone();
  // The backup takes the full name plus ".bak", here M20.RTF.bak, and must match the damaged file
  // byte for byte.
  EXPECT_EQ(ReadAll(path + QStringLiteral(".bak")), damaged);
  QTextDocument saved;
  ASSERT_TRUE(platform::rtf::Read(ReadAll(path), saved).Ok);
  EXPECT_EQ(saved.toPlainText(), QStringLiteral("previous text"));
}

TEST_F(NotesBoxTest, AFailedWriteIsReportedAndTheBoxKeepsItsText) {
  Create();
  // The notes "folder" is a file: nothing can be written in it.
  Touch(root_ + QStringLiteral("BLOCKED"), "x");
  const QString path = root_ + QStringLiteral("BLOCKED/M3.RTF");
  ShowObject(path, false, QStringLiteral("kept"));
  prompts_.ExpectSaveFile(toolbox::kNotesSaveTitle, path);
  // The error message comes after the save dialog has been answered, so the two expectations are
  // queued in that order.
  prompts_.ExpectMessage(QStringLiteral("Could not write ") + path, toolbox::kNotesMessageTitle, Buttons::Ok);
  Command(NotesButton::Save);
  prompts_.VerifyDone();
  EXPECT_EQ(Notes()->toPlainText(), QStringLiteral("kept"));
  EXPECT_NE(toolbox_->Notes().ObjectNotesSnapshot, QString());
}

TEST_F(NotesBoxTest, TheSummaryIsTypedOnInTheTypingColour) {
  Create();
  ShowObject(notesFolder_ + QStringLiteral("M45.RTF"), false, QStringLiteral("M45 summary"));
  EXPECT_EQ(Notes()->toPlainText(), QStringLiteral("M45 summary"));
  QTest::keyClicks(Notes(), QStringLiteral("!"));
  QTextCursor cursor(Notes()->document());
  // At the end the cursor reports the format of the last character, the typed "!", and not that of
  // the summary.
  cursor.movePosition(QTextCursor::End);
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(Notes()->toPlainText(), QStringLiteral("M45 summary!"));
}

TEST_F(NotesBoxTest, PastedPicturesAreSavedAndReloaded) {
  Create();
  const QString path = notesFolder_ + QStringLiteral("M51.RTF");
  ShowObject(path, false, QStringLiteral("sketch: "));
  QImage sketch(6, 4, QImage::Format_RGB32);
  // A plain fill without transparency, so the picture can come back pixel for pixel.
  sketch.fill(QColor(0, 128, 255));
  QApplication::clipboard()->setImage(sketch);
  Notes()->moveCursor(QTextCursor::End);
  EXPECT_TRUE(Notes()->canPaste());
  Notes()->paste();
  prompts_.ExpectSaveFile(toolbox::kNotesSaveTitle, path);
  Command(NotesButton::Save);
  prompts_.VerifyDone();
  // Empties the box, so the picture checked below can only have come from the file.
  Notes()->clear();
  ShowObject(path, true);
  // U+FFFC is the character Qt puts in the text where an image stands.
  EXPECT_EQ(Notes()->toPlainText(), QStringLiteral("sketch: \uFFFC"));
  QTextCursor cursor(Notes()->document());
  cursor.movePosition(QTextCursor::End);
  const QTextImageFormat image = cursor.charFormat().toImageFormat();
  ASSERT_TRUE(image.isValid());
  // The text holds only the image's name; the pixels are a resource of the document, looked up by
  // that name.
  const QImage reloaded =
      Notes()->document()->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
  // QImage comparison also takes the pixel format into account, and the reloaded picture may use
  // another one, so it is converted to the sketch's format first.
  EXPECT_EQ(reloaded.convertToFormat(QImage::Format_RGB32), sketch);
}

}  // namespace
}  // namespace toolboxtest
