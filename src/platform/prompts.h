// Questions to the user: message boxes, input boxes and the common dialogs
// (open and save file, colour, font, printer set-up, folder). Model code asks
// through `prompts()`; the program shows Qt dialogs (QtPrompts) and tests
// answer from a script (ScriptedPrompts), which fails the test on any prompt
// it did not expect.
#pragma once

#include "platform/drawing_surface.h"
#include "platform/program_service.h"

#include <QString>
#include <optional>

class QPrinter;

namespace platform {

// The buttons of a message box, in the order they are shown.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
// The button the user pressed.
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };
enum class Icon { None, Information, Warning, Critical, Question };

// A font as the font dialog presets and returns it.
struct FontChoice {
  SurfaceFont Font;
  bool Underline = false;
  bool Strikeout = false;
  bool operator==(const FontChoice&) const = default;
};

class Prompts {
 public:
  virtual ~Prompts();

  // A message box; `text` may hold CR LF line breaks. Closing the box without
  // a button gives the box's cancelling answer (Cancel, No, Abort or Ok).
  virtual Answer Message(const QString& text, const QString& title, Buttons buttons = Buttons::Ok,
                         Icon icon = Icon::None) = 0;
  // An input box proposing `defaultText`. Cancel gives nullopt; code that
  // follows the classic input box, where Cancel reads as empty text, uses
  // `value_or(QString())`.
  virtual std::optional<QString> Input(const QString& prompt, const QString& title,
                                       const QString& defaultText = QString()) = 0;
  // File dialogs. `filter` is the classic list "Description|*.ext|..."
  // (patterns separated by ';'), matched without regard to letter case;
  // `filterIndex` is the 1-based entry shown first; `fileName` is proposed.
  // The result is the chosen path, or nullopt when cancelled. The save dialog
  // does not ask about overwriting: callers ask their own question.
  virtual std::optional<QString> OpenFile(const QString& title, const QString& folder,
                                          const QString& filter, int filterIndex = 1,
                                          const QString& fileName = QString()) = 0;
  virtual std::optional<QString> SaveFile(const QString& title, const QString& folder,
                                          const QString& filter, int filterIndex = 1,
                                          const QString& fileName = QString()) = 0;
  // The colour dialog opened on the colour `initial` paints a control in (a
  // desktop colour resolved); a cancelled dialog, or one confirmed on that
  // colour unchanged, returns `initial`.
  virtual Colour PickColour(Colour initial) = 0;
  // The font dialog preset with `initial`; nullopt when cancelled.
  virtual std::optional<FontChoice> PickFont(const FontChoice& initial) = 0;
  // The printer set-up dialog on `printer`; true when the user confirmed it
  // (the printer then holds the choices), false when cancelled.
  virtual bool SetupPrinter(QPrinter& printer) = 0;
  // A folder picker starting in `start`; the chosen folder ends with '/'.
  virtual std::optional<QString> PickFolder(const QString& title, const QString& start) = 0;
};

// The program's prompts: QtPrompts unless another was installed.
Prompts& prompts();
// Installs `replacement` (nullptr puts the Qt prompts back).
void SetPrompts(Prompts* replacement);
Prompts* InstalledPrompts();
using ScopedPrompts = ScopedService<Prompts, InstalledPrompts, SetPrompts>;

// Texts for diagnostics ("YesNo", "Cancel").
QString ButtonsName(Buttons buttons);
QString AnswerName(Answer answer);
// Whether `answer` is one of the buttons of `buttons`.
bool ButtonsOffer(Buttons buttons, Answer answer);
// The answer of closing a box without pressing a button: Cancel where there is
// one, else No, else Abort, else Ok.
Answer CancellingAnswer(Buttons buttons);

}  // namespace platform
