/*
 * Edits an object's notes as rich text and moves them between the box, files and the control
 * store. Button clicks and the focus rule both run through NotesCommand, while text and file names
 * written by the program arrive through ShowModelWrite; either way a file is read by Load.
 * ObjectNotesSnapshot is what ties them together: loading, saving or entering the box renews it,
 * and RunFocusRule compares the box with it to decide whether to offer a save. A pending decision
 * has to be settled before ShowModelWrite changes the path or the text.
 */
#include "toolbox/notes_box.h"

#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/rtf.h"
#include "platform/safe_file.h"
#include "platform/widget_colours.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

namespace toolbox {

// The position in this array is the NotesButton value, so the enum, these tips and the glyphs must
// keep the same order.
const std::array<const char*, kNotesButtonCount> kNotesButtonTips = {
    "Open an RTF personal notes file",
    "Save the notes for the current object in an RTF file",
    "Modiy current font",
    "Bold characters",
    "Italic characters",
    "Underlined characters",
    "Strikethrough characters",
    "Center paragraph",
    "Left justify",
    "Right justify",
};

const std::array<const char*, kNotesButtonCount> kNotesButtonGlyphs = {
    "\u21A5", "\u21A7", "Aa", "B", "I", "U", "S", "\u2194", "\u21E4", "\u21E5",
};

namespace {

// The character formats of the selection, one per selected fragment of text;
// without a selection (or with only paragraph ends or pictures selected) the
// format the user types in.
std::vector<QTextCharFormat> SelectionFormats(const QTextEdit& box) {
  const QTextCursor cursor = box.textCursor();
  std::vector<QTextCharFormat> formats;
  if (cursor.hasSelection()) {
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    for (QTextBlock block = box.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // The selection covers start up to but not including end. With 5 to 8 selected, a fragment
        // at 0 of length 5 and one at 8 are passed over, while one at 5 of length 2 counts.
        if (fragment.position() + fragment.length() <= start || fragment.position() >= end) continue;
        if (!fragment.charFormat().isImageFormat()) formats.push_back(fragment.charFormat());
      }
    }
  }
  // The result is never empty, which lets ChooseFont and ToggleStyle call front() without a check.
  if (formats.empty()) formats.push_back(box.currentCharFormat());
  return formats;
}

bool HasStyle(const QTextCharFormat& format, NotesButton style) {
  switch (style) {
    case NotesButton::Bold:
      // Medium itself does not count as bold; the heavier weights such as DemiBold do.
      return format.fontWeight() > QFont::Medium;
    case NotesButton::Italic:
      return format.fontItalic();
    case NotesButton::Underline:
      return format.fontUnderline();
    // Every other value is taken as strikeout, so callers pass only the four character styles.
    default:
      return format.fontStrikeOut();
  }
}

// Switching a style off also writes the property. A format that merely lacked it would leave the
// style untouched when merged into the text.
void SetStyle(QTextCharFormat& format, NotesButton style, bool on) {
  switch (style) {
    case NotesButton::Bold:
      format.setFontWeight(on ? QFont::Bold : QFont::Normal);
      break;
    case NotesButton::Italic:
      format.setFontItalic(on);
      break;
    case NotesButton::Underline:
      format.setFontUnderline(on);
      break;
    default:
      format.setFontStrikeOut(on);
      break;
  }
}

// The font dialog's preset for a character format of the box.
platform::FontChoice FontChoiceOf(const QTextCharFormat& format, const QFont& boxFont) {
  platform::FontChoice choice;
  // A format holds only what was set on it: without a family the list is empty and value(0) gives
  // an empty string, and an unset size reads as 0. Both then come from the box's font.
  const QString family = format.fontFamilies().toStringList().value(0);
  choice.Font.Name = family.isEmpty() ? boxFont.family() : family;
  choice.Font.Size = format.fontPointSize() > 0 ? format.fontPointSize() : boxFont.pointSizeF();
  choice.Font.Bold = HasStyle(format, NotesButton::Bold);
  choice.Font.Italic = HasStyle(format, NotesButton::Italic);
  choice.Underline = HasStyle(format, NotesButton::Underline);
  choice.Strikeout = HasStyle(format, NotesButton::Strikeout);
  return choice;
}

bool SamePath(const QString& a, const QString& b) {
  // Relative paths are made absolute first, and names that differ only in case count as the same
  // file.
  return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

// Guards a notes command: the focus rule waits while one runs.
class CommandScope {
 public:
  // The earlier value is kept and restored rather than cleared, so a nested scope does not end the
  // outer one's guard.
  explicit CommandScope(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~CommandScope() { flag_ = was_; }
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace

bool NotesEdit::canInsertFromMimeData(const QMimeData* source) const {
  return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

void NotesEdit::insertFromMimeData(const QMimeData* source) {
  const QImage image = source->hasImage() ? qvariant_cast<QImage>(source->imageData()) : QImage();
  // Data that announces an image but yields none is pasted the ordinary way.
  if (image.isNull()) {
    QTextEdit::insertFromMimeData(source);
    return;
  }
  // A pasted drawing or map becomes a picture of the document, kept in it
  // under a name of its own.
  const QString name = QStringLiteral("pasted-picture-%1").arg(++pastedPictures_);
  // The image format carries only a name, so the picture must be stored in the document under
  // exactly that name.
  document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
  QTextImageFormat format;
  format.setName(name);
  format.setWidth(image.width());
  format.setHeight(image.height());
  textCursor().insertImage(format);
}

NotesBox::NotesBox(QTextEdit* box, const std::vector<QPushButton*>& buttons, QObject* parent)
    : QObject(parent), box_(box) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // The index is captured by value, and the order of the buttons passed in decides which command
    // each one runs.
    connect(buttons[i], &QPushButton::clicked, this, [this, i] { NotesCommand(static_cast<int>(i)); });
  }
  focusRule_ = new platform::FocusLeaveRule(box_, this);
  focusRule_->Entered = [this] { ObjectNotesSnapshot = RichText(); };
  focusRule_->Left = [this] { RunFocusRule(); };
  // A command's own dialogs take the focus from the box; this keeps that from being treated as
  // leaving the notes.
  focusRule_->Busy = [this] { return commandRunning_; };
}

void NotesBox::NotesCommand(int index) {
  {
    CommandScope running(commandRunning_);
    const auto button = static_cast<NotesButton>(index);
    // An index outside 0 to 9 becomes -1, which matches no case and falls through to the default.
    switch (index < 0 || index >= kNotesButtonCount ? NotesButton{-1} : button) {
      case NotesButton::Open:
        Open();
        break;
      case NotesButton::Save:
        Save();
        break;
      case NotesButton::Font:
        ChooseFont();
        break;
      case NotesButton::Bold:
      case NotesButton::Italic:
      case NotesButton::Underline:
      case NotesButton::Strikeout:
        ToggleStyle(button);
        break;
      case NotesButton::Centre:
        box_->setAlignment(Qt::AlignHCenter);
        break;
      case NotesButton::Left:
        box_->setAlignment(Qt::AlignLeft);
        break;
      case NotesButton::Right:
        box_->setAlignment(Qt::AlignRight);
        break;
      default:
        break;
    }
  }
  // The inner block has closed by now, so commandRunning_ has its former value again before the
  // focus moves.
  box_->setFocus(Qt::OtherFocusReason);
}

QString NotesBox::NotesFolder() const {
  return platform::ResolvePath(core::CurrentChartState.RootFolder, QStringLiteral("NOTES"));
}

void NotesBox::Open() {
  const std::optional<QString> chosen =
      platform::prompts().OpenFile(kNotesOpenTitle, NotesFolder(), kNotesFilter, 2, notesPath_);
  if (!chosen || chosen->isEmpty()) return;
  core::CurrentFileName = *chosen;
  // A file that fails to load leaves notesPath_ and the snapshot as they were, so the box still
  // belongs to its earlier notes.
  if (!Load(*chosen)) return;
  notesPath_ = *chosen;
  ObjectNotesSnapshot = RichText();
}

void NotesBox::Save() {
  // The notes folder is made with the first notes saved, so that the dialog
  // can start in it.
  QDir().mkpath(NotesFolder());
  const std::optional<QString> chosen =
      platform::prompts().SaveFile(kNotesSaveTitle, NotesFolder(), kNotesFilter, 2, notesPath_);
  if (!chosen || chosen->isEmpty()) return;
  const QString path = *chosen;
  core::CurrentFileName = path;
  // The path is adopted before the overwrite question, so after a No the next dialog proposes it
  // again.
  notesPath_ = path;
  if (QFileInfo::exists(path) &&
      platform::prompts().Message(kOverwriteQuestion, kOverwriteTitle, platform::Buttons::YesNo) !=
          platform::Answer::Yes) {
    return;
  }
  // Decided before writing, because a successful write clears the mark it depends on.
  const bool keepOld = !incompletePath_.isEmpty() && SamePath(incompletePath_, path);
  if (!platform::WriteFileSafely(path, platform::rtf::DocumentFileBytes(path, *box_->document()), keepOld)) {
    platform::prompts().Message(platform::CouldNotWriteMessage(path), kNotesMessageTitle, platform::Buttons::Ok,
                                platform::Icon::Warning);
    // The snapshot is not renewed here, so the text still counts as changed, and incompletePath_
    // still asks for the backup on another try.
    return;
  }
  if (keepOld) incompletePath_.clear();
  ObjectNotesSnapshot = RichText();
}

void NotesBox::ChooseFont() {
  const std::vector<QTextCharFormat> formats = SelectionFormats(*box_);
  // The first selected fragment supplies the preset. If 10 and 12 point text is selected, the
  // dialog starts at 10: choosing 12 sets all of it to 12, while leaving 10 keeps both sizes.
  const platform::FontChoice preset = FontChoiceOf(formats.front(), box_->font());
  const std::optional<platform::FontChoice> chosen = platform::prompts().PickFont(preset);
  if (!chosen) return;
  // The dialog shows one value for each attribute, also where the selection
  // mixes several: only what the user changed is applied, so that the mixed
  // attributes stay as they are.
  QTextCharFormat change;
  if (!chosen->Font.Name.isEmpty() && chosen->Font.Name != preset.Font.Name) {
    change.setFontFamilies({chosen->Font.Name});
  }
  if (chosen->Font.Size > 0 && chosen->Font.Size != preset.Font.Size) change.setFontPointSize(chosen->Font.Size);
  if (chosen->Font.Bold != preset.Font.Bold) SetStyle(change, NotesButton::Bold, chosen->Font.Bold);
  if (chosen->Font.Italic != preset.Font.Italic) SetStyle(change, NotesButton::Italic, chosen->Font.Italic);
  if (chosen->Underline != preset.Underline) SetStyle(change, NotesButton::Underline, chosen->Underline);
  if (chosen->Strikeout != preset.Strikeout) SetStyle(change, NotesButton::Strikeout, chosen->Strikeout);
  if (!change.properties().isEmpty()) box_->mergeCurrentCharFormat(change);
}

void NotesBox::ToggleStyle(NotesButton style) {
  const std::vector<QTextCharFormat> formats = SelectionFormats(*box_);
  const bool on = HasStyle(formats.front(), style);
  for (const QTextCharFormat& format : formats) {
    // Two bold fragments both turn normal, but a bold and a plain one make the button do nothing.
    if (HasStyle(format, style) != on) return;  // mixed: unchanged
  }
  QTextCharFormat change;
  SetStyle(change, style, !on);
  // The format holds one property, so merging it leaves font, size and the other styles alone.
  box_->mergeCurrentCharFormat(change);
}

bool NotesBox::Load(const QString& path) {
  const platform::rtf::ReadResult result = platform::rtf::LoadDocumentFile(path, *box_->document());
  // A file read with pictures skipped still returns true to the caller, yet is remembered as
  // incomplete.
  Remember(path, result.Ok && result.SkippedPictures == 0);
  if (!result.Ok) {
    platform::prompts().Message(result.Message, kNotesMessageTitle, platform::Buttons::Ok, platform::Icon::Warning);
  }
  return result.Ok;
}

void NotesBox::Remember(const QString& path, bool complete) {
  // Only one file is remembered. Loading another file completely keeps the mark on the first,
  // while another incomplete load replaces it.
  if (!complete) {
    incompletePath_ = path;
  } else if (SamePath(incompletePath_, path)) {
    incompletePath_.clear();
  }
}

// Latin-1 maps each byte to one character, so the text compares exactly as the written bytes
// would.
QString NotesBox::RichText() const { return QString::fromLatin1(platform::rtf::Write(*box_->document())); }

bool NotesBox::ShowModelWrite(const QString& control) {
  const core::ToolboxControlStore& store = core::ToolboxControls();
  if (control == core::kNotesFileProperty) {
    // This comes before notesPath_ changes, because a save offered now must propose the path of
    // the notes still in the box.
    SettleBeforeReplacing();
    const QString file = store.Text(control);
    // ShowObjectInfo puts the object's notes path into CurrentFileName
    // before it names the file to show, also when the file does not exist
    // yet: the box proposes that path.
    notesPath_ = file.isEmpty() ? core::CurrentFileName : file;
    if (!file.isEmpty() && Load(file)) ObjectNotesSnapshot = RichText();
    return true;
  }
  if (control == core::kNotesBox) {
    SettleBeforeReplacing();
    // The text comes in the box's own font, whatever the user typed in last.
    box_->setCurrentCharFormat(QTextCharFormat());
    box_->setPlainText(store.Text(control));
    // Text put in by the program becomes the new reference, so it is not taken for an edit by the
    // user.
    ObjectNotesSnapshot = RichText();
    return true;
  }
  if (control == core::kNotesTypingColourProperty) {
    // Moving the cursor also drops any selection; otherwise the colour would be applied to the
    // selected text instead of to what is typed next.
    box_->moveCursor(QTextCursor::End);
    box_->setTextColor(platform::WidgetColour(store.Value(control)));
    return true;
  }
  return false;
}

void NotesBox::SettleBeforeReplacing() { focusRule_->SettleNow(); }

void NotesBox::RunFocusRule() {
  // The comparison covers the whole rich text, so a change of formatting alone also offers the
  // save. Going through NotesCommand sets the running flag and returns the focus to the box.
  if (RichText() != ObjectNotesSnapshot) NotesCommand(static_cast<int>(NotesButton::Save));
}

}  // namespace toolbox
