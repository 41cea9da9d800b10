// The active object's notes on the Info tab's "Notes" page: the rich-text
// box RTF1, its ten buttons Command7(0..9) and the rule that offers to save
// changed notes when the keyboard focus leaves the box.
//
// The box loads what the active-object code hands it through the control
// store: the notes file named by "RTF1.FileName" (rich or plain text by its
// name, through platform::rtf), or the summary line written to "RTF1", typed
// on in the colour "RTF1.SelColor". It keeps the path of the notes file it
// shows (the object's notes file, also when that does not exist yet, or the
// file its own Open and Save chose) and proposes that path in its dialogs,
// whatever another dialog left in core::CurrentFileName.
//
// The focus rule: when the focus moves from the box to another widget of the
// program and the box's rich text differs from ObjectNotesSnapshot, the save
// dialog opens. The decision waits for the event loop, so that the program
// losing activation (the user turned to another program) is told apart: then
// nothing opens until the user comes back to another widget than the box.
// Before the box shows other notes, a pending decision is taken at once, so
// that the save is offered for the notes the user typed.
#pragma once

#include "core/report_save.h"
#include "platform/focus_leave.h"

#include <QObject>
#include <QString>
#include <QTextEdit>

#include <array>
#include <vector>

class QPushButton;

namespace toolbox {

// The notes buttons, by index.
enum class NotesButton { Open, Save, Font, Bold, Italic, Underline, Strikeout, Centre, Left, Right };
inline constexpr int kNotesButtonCount = 10;

// The tips of the notes buttons Command7(0..9).
extern const std::array<const char*, kNotesButtonCount> kNotesButtonTips;
// The glyphs their faces show.
extern const std::array<const char*, kNotesButtonCount> kNotesButtonGlyphs;

// The file dialogs' title of the save dialog, and the messages of the notes.
inline const QString kNotesSaveTitle = QStringLiteral("Save (do not change the file name to allow autolocation)");
inline const QString kNotesOpenTitle = QStringLiteral("Open");
inline const QString kNotesFilter =
    QStringLiteral("All files (*.*)|*.*|RTF files (*.rtf)|*.rtf|Text files (*.txt)|*.txt");
inline const QString kOverwriteQuestion = QStringLiteral("Should the previous file be overwritten?");
inline const QString kOverwriteTitle = QString::fromLatin1(core::kOverwriteTitle);
inline const QString kNotesMessageTitle = QStringLiteral("Object notes");

// The notes box RTF1: rich text that also takes pasted pictures.
class NotesEdit : public QTextEdit {
 public:
  using QTextEdit::QTextEdit;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  int pastedPictures_ = 0;
};

class NotesBox : public QObject {
 public:
  // Takes the box and its buttons (whose clicks it handles) and starts
  // following the program's keyboard focus.
  NotesBox(QTextEdit* box, const std::vector<QPushButton*>& buttons, QObject* parent);

  // The handler of Command7(index), also called by the focus rule. Every
  // command ends with the focus in the box.
  void NotesCommand(int index);

  // Shows a model write to one of the box's controls ("RTF1",
  // "RTF1.FileName", "RTF1.SelColor"); false for any other control.
  bool ShowModelWrite(const QString& control);

  // The box's rich text as a notes file holds it.
  QString RichText() const;
  // The notes file the box shows, or proposes for the notes it shows.
  const QString& NotesPath() const { return notesPath_; }

  // The rich text as it was when the box last took the focus, or when a file
  // was last loaded or saved.
  QString ObjectNotesSnapshot;

 private:
  void Open();
  void Save();
  void ChooseFont();
  void ToggleStyle(NotesButton button);
  // Loads a file into the box; a file that cannot be read is reported and
  // the box keeps its text. True when it loaded.
  bool Load(const QString& path);
  void Remember(const QString& path, bool complete);
  QString NotesFolder() const;

  // Takes a pending decision now: the box is about to show other notes.
  void SettleBeforeReplacing();
  void RunFocusRule();

  QTextEdit* box_;
  QString notesPath_;
  // The file whose load left something out (refused, or pictures the codec
  // cannot keep): a save over it keeps the old file as a backup.
  QString incompletePath_;
  platform::FocusLeaveRule* focusRule_ = nullptr;
  bool commandRunning_ = false;
};

}  // namespace toolbox
