/*
 * Stands in for the program's dialogs in a test, answering from a queue. The Expect methods append
 * to script_; each overridden prompt method packs its arguments into an AskedPrompt and hands it
 * to Take, which records it in asked_ and gives back the front expectation if the two match. The
 * method then turns that expectation, or the lack of one, into its return value. Expectations must
 * be queued before the code that raises the prompts runs.
 */
#include "support/scripted_prompts.h"

#include "platform/paths.h"

#include <gtest/gtest.h>

#include <QPrinter>

namespace testsupport {

using platform::Answer;
using platform::Buttons;

namespace {

QString KindName(PromptKind kind) {
  switch (kind) {
    case PromptKind::Message: return QStringLiteral("message box");
    case PromptKind::Input: return QStringLiteral("input box");
    case PromptKind::OpenFile: return QStringLiteral("open-file dialog");
    case PromptKind::SaveFile: return QStringLiteral("save-file dialog");
    case PromptKind::Colour: return QStringLiteral("colour dialog");
    case PromptKind::Font: return QStringLiteral("font dialog");
    case PromptKind::Printer: return QStringLiteral("printer set-up dialog");
    case PromptKind::Folder: return QStringLiteral("folder picker");
  }
  return QStringLiteral("prompt");
}

// Together with HasTitle this decides both what Take compares and what a failure prints, so a new
// kind that carries a text must be added here.
bool HasText(PromptKind kind) { return kind == PromptKind::Message || kind == PromptKind::Input; }

bool HasTitle(PromptKind kind) {
  return kind == PromptKind::Message || kind == PromptKind::Input || kind == PromptKind::OpenFile ||
         kind == PromptKind::SaveFile || kind == PromptKind::Folder;
}

// A text in quotes with its line breaks visible.
QString Quoted(QString text) {
  // Texts must match exactly, and a CR LF against a bare LF would otherwise look the same in the
  // failure message.
  text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
  text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  return QLatin1Char('"') + text + QLatin1Char('"');
}

QString Describe(PromptKind kind, const QString& text, const QString& title, Buttons buttons) {
  QString out = KindName(kind);
  if (HasText(kind)) out += QLatin1Char(' ') + Quoted(text);
  if (HasTitle(kind)) out += QStringLiteral(" titled ") + Quoted(title);
  if (kind == PromptKind::Message) out += QStringLiteral(" with buttons ") + platform::ButtonsName(buttons);
  return out;
}

}  // namespace

ScriptedPrompts::ScriptedPrompts() = default;

// In a ScopedScriptedPrompts the member install_ is destroyed first, so the previous prompts are
// back before leftovers are reported.
ScriptedPrompts::~ScriptedPrompts() { VerifyDone(); }

ScriptedPrompts& ScriptedPrompts::Add(Expectation expectation) {
  script_.push_back(std::move(expectation));
  return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectMessage(const QString& text, const QString& title,
                                                Buttons buttons, Answer answer) {
  // ADD_FAILURE does not stop the test, so the expectation is queued all the same and later ones
  // keep their place.
  if (!platform::ButtonsOffer(buttons, answer)) {
    ADD_FAILURE() << "Script error: answer " << platform::AnswerName(answer).toStdString()
                  << " is not a button of " << platform::ButtonsName(buttons).toStdString();
  }
  return Add({.Kind = PromptKind::Message, .Text = text, .Title = title, .Buttons = buttons,
              .Answer = answer});
}

// An empty string is an answer with nothing typed, which is not the same as nullopt.
ScriptedPrompts& ScriptedPrompts::ExpectInput(const QString& prompt, const QString& title,
                                              std::optional<QString> answer) {
  return Add({.Kind = PromptKind::Input, .Text = prompt, .Title = title, .TextAnswer = std::move(answer)});
}

// Only the title is compared; folder, filter and proposed name are kept in Asked() for the test to
// check.
ScriptedPrompts& ScriptedPrompts::ExpectOpenFile(const QString& title, std::optional<QString> answer) {
  return Add({.Kind = PromptKind::OpenFile, .Title = title, .TextAnswer = std::move(answer)});
}

ScriptedPrompts& ScriptedPrompts::ExpectSaveFile(const QString& title, std::optional<QString> answer) {
  return Add({.Kind = PromptKind::SaveFile, .Title = title, .TextAnswer = std::move(answer)});
}

// With neither text nor title to compare, a colour dialog matches on its kind and its place in the
// order alone.
ScriptedPrompts& ScriptedPrompts::ExpectColour(std::optional<platform::Colour> answer) {
  return Add({.Kind = PromptKind::Colour, .ColourAnswer = answer});
}

ScriptedPrompts& ScriptedPrompts::ExpectFont(std::optional<platform::FontChoice> answer) {
  return Add({.Kind = PromptKind::Font, .FontAnswer = std::move(answer)});
}

// The file travels in TextAnswer; when `accept` is false, SetupPrinter does not look at it.
ScriptedPrompts& ScriptedPrompts::ExpectPrinterSetup(bool accept, std::optional<QString> outputFile) {
  return Add({.Kind = PromptKind::Printer, .TextAnswer = std::move(outputFile), .Accept = accept});
}

ScriptedPrompts& ScriptedPrompts::ExpectFolder(const QString& title, std::optional<QString> answer) {
  return Add({.Kind = PromptKind::Folder, .Title = title, .TextAnswer = std::move(answer)});
}

void ScriptedPrompts::VerifyDone() {
  for (const Expectation& e : script_) {
    ADD_FAILURE() << "Expected prompt never came: "
                  << Describe(e.Kind, e.Text, e.Title, e.Buttons).toStdString();
  }
  // Emptied so that the destructor does not report the same leftovers after an explicit call.
  script_.clear();
}

// A mismatch leaves the front expectation in place. With A and B scripted, prompts X, A, B fail
// once, for X; prompt B alone fails and leaves both A and B for VerifyDone to report.
std::optional<ScriptedPrompts::Expectation> ScriptedPrompts::Take(AskedPrompt asked) {
  const QString description = Describe(asked.Kind, asked.Text, asked.Title, asked.Buttons);
  bool matches = false;
  if (!script_.empty()) {
    const Expectation& next = script_.front();
    // Fields the kind does not use are passed over; icon, default text, folder and filter are
    // recorded but not compared.
    matches = next.Kind == asked.Kind && (!HasText(asked.Kind) || next.Text == asked.Text) &&
              (!HasTitle(asked.Kind) || next.Title == asked.Title) &&
              (asked.Kind != PromptKind::Message || next.Buttons == asked.Buttons);
  }
  asked.Expected = matches;
  asked_.push_back(asked);
  if (matches) {
    // Moved out first, since pop_front destroys the element.
    Expectation next = std::move(script_.front());
    script_.pop_front();
    return next;
  }
  if (script_.empty()) {
    ADD_FAILURE() << "Unexpected " << description.toStdString() << " (the script expected no more prompts)";
  } else {
    const Expectation& next = script_.front();
    ADD_FAILURE() << "Unexpected " << description.toStdString() << "; the script expected "
                  << Describe(next.Kind, next.Text, next.Title, next.Buttons).toStdString();
  }
  return std::nullopt;
}

Answer ScriptedPrompts::Message(const QString& text, const QString& title, Buttons buttons,
                                platform::Icon icon) {
  AskedPrompt asked;
  asked.Kind = PromptKind::Message;
  asked.Text = text;
  asked.Title = title;
  asked.Buttons = buttons;
  asked.Icon = icon;
  const std::optional<Expectation> e = Take(std::move(asked));
  // The fallback is chosen from the buttons the code really offered, not from those in the script.
  return e ? e->Answer : platform::CancellingAnswer(buttons);
}

std::optional<QString> ScriptedPrompts::Input(const QString& prompt, const QString& title,
                                              const QString& defaultText) {
  AskedPrompt asked;
  asked.Kind = PromptKind::Input;
  asked.Text = prompt;
  asked.Title = title;
  asked.Default = defaultText;
  const std::optional<Expectation> e = Take(std::move(asked));
  // A scripted Cancel and an unmatched prompt look alike to the caller; only the latter has failed
  // the test.
  return e ? e->TextAnswer : std::nullopt;
}

// Serves both file dialogs, which differ only in kind; the proposed name is recorded as Default.
std::optional<QString> ScriptedPrompts::FileDialog(PromptKind kind, const QString& title,
                                                   const QString& folder, const QString& filter,
                                                   int filterIndex, const QString& fileName) {
  AskedPrompt asked;
  asked.Kind = kind;
  asked.Title = title;
  asked.Folder = folder;
  asked.Filter = filter;
  asked.FilterIndex = filterIndex;
  asked.Default = fileName;
  const std::optional<Expectation> e = Take(std::move(asked));
  return e ? e->TextAnswer : std::nullopt;
}

std::optional<QString> ScriptedPrompts::OpenFile(const QString& title, const QString& folder,
                                                 const QString& filter, int filterIndex,
                                                 const QString& fileName) {
  return FileDialog(PromptKind::OpenFile, title, folder, filter, filterIndex, fileName);
}

std::optional<QString> ScriptedPrompts::SaveFile(const QString& title, const QString& folder,
                                                 const QString& filter, int filterIndex,
                                                 const QString& fileName) {
  return FileDialog(PromptKind::SaveFile, title, folder, filter, filterIndex, fileName);
}

platform::Colour ScriptedPrompts::PickColour(platform::Colour initial) {
  AskedPrompt asked;
  asked.Kind = PromptKind::Colour;
  asked.InitialColour = initial;
  const std::optional<Expectation> e = Take(std::move(asked));
  // The second test asks whether an answer is present, not what it is, so a scripted colour of 0
  // is returned as such.
  return e && e->ColourAnswer ? *e->ColourAnswer : initial;
}

std::optional<platform::FontChoice> ScriptedPrompts::PickFont(const platform::FontChoice& initial) {
  AskedPrompt asked;
  asked.Kind = PromptKind::Font;
  asked.InitialFont = initial;
  const std::optional<Expectation> e = Take(std::move(asked));
  return e ? e->FontAnswer : std::nullopt;
}

bool ScriptedPrompts::SetupPrinter(QPrinter& printer) {
  AskedPrompt asked;
  asked.Kind = PromptKind::Printer;
  const std::optional<Expectation> e = Take(std::move(asked));
  // Refused or unmatched, the printer is left untouched.
  if (!e || !e->Accept) return false;
  if (e->TextAnswer) {
    // Setting the format makes the file a PDF whatever its suffix.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*e->TextAnswer);
  }
  return true;
}

std::optional<QString> ScriptedPrompts::PickFolder(const QString& title, const QString& start) {
  AskedPrompt asked;
  asked.Kind = PromptKind::Folder;
  asked.Title = title;
  asked.Folder = start;
  const std::optional<Expectation> e = Take(std::move(asked));
  if (!e || !e->TextAnswer) return std::nullopt;
  // The answer passes through FolderText, so the caller gets that form and not necessarily the
  // scripted text.
  return platform::FolderText(*e->TextAnswer);
}

}  // namespace testsupport
