// Prompts for tests: a script of the prompts a test expects, in order, each
// with the answer to give. Every prompt is recorded. A prompt that does not
// match the next expected one (or comes after the script ended) fails the
// running test and gets the safe answer (Cancel, No, nothing chosen, the
// initial colour); expectations left over when the script is verified or
// destroyed fail the test too.
//
//   testsupport::ScopedScriptedPrompts prompts;  // installed as the program's prompts
//   prompts.ExpectMessage("Table was copied to the clipboard", "Copy data", platform::Buttons::Ok);
//   CopyTable();
#pragma once

#include "platform/prompts.h"

#include <QString>
#include <deque>
#include <optional>
#include <vector>

namespace testsupport {

enum class PromptKind { Message, Input, OpenFile, SaveFile, Colour, Font, Printer, Folder };

// A prompt as the code under test raised it.
struct AskedPrompt {
  PromptKind Kind = PromptKind::Message;
  QString Text;   // message text or input prompt
  QString Title;  // message, input, file and folder dialogs
  platform::Buttons Buttons = platform::Buttons::Ok;
  platform::Icon Icon = platform::Icon::None;
  QString Default;  // input default text, proposed file name
  QString Folder;   // start folder of file dialogs and the folder picker
  QString Filter;
  int FilterIndex = 1;
  platform::Colour InitialColour = 0;
  platform::FontChoice InitialFont;
  bool Expected = false;  // whether it matched the script
};

class ScriptedPrompts : public platform::Prompts {
 public:
  ScriptedPrompts();
  ~ScriptedPrompts() override;  // verifies that the script was used up
  ScriptedPrompts(const ScriptedPrompts&) = delete;
  ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

  // Expectations, in the order the prompts must come. Texts and titles must
  // match exactly (CR LF included).
  ScriptedPrompts& ExpectMessage(const QString& text, const QString& title, platform::Buttons buttons,
                                 platform::Answer answer = platform::Answer::Ok);
  // nullopt answers Cancel.
  ScriptedPrompts& ExpectInput(const QString& prompt, const QString& title,
                               std::optional<QString> answer);
  ScriptedPrompts& ExpectOpenFile(const QString& title, std::optional<QString> answer);
  ScriptedPrompts& ExpectSaveFile(const QString& title, std::optional<QString> answer);
  // nullopt cancels the dialog (which then returns the initial colour).
  ScriptedPrompts& ExpectColour(std::optional<platform::Colour> answer);
  ScriptedPrompts& ExpectFont(std::optional<platform::FontChoice> answer);
  // A confirmed set-up with `outputFile` prints into that file, as the
  // dialog's "print to file" (PDF) choice does.
  ScriptedPrompts& ExpectPrinterSetup(bool accept, std::optional<QString> outputFile = std::nullopt);
  ScriptedPrompts& ExpectFolder(const QString& title, std::optional<QString> answer);

  // Fails the test for every expectation not yet met, and forgets them.
  void VerifyDone();
  // Every prompt raised so far, expected or not.
  const std::vector<AskedPrompt>& Asked() const { return asked_; }
  // Forgets the prompts raised so far (a fixture's own, already verified).
  void ForgetAsked() { asked_.clear(); }
  std::size_t Remaining() const { return script_.size(); }

  platform::Answer Message(const QString& text, const QString& title, platform::Buttons buttons,
                           platform::Icon icon) override;
  std::optional<QString> Input(const QString& prompt, const QString& title,
                               const QString& defaultText) override;
  std::optional<QString> OpenFile(const QString& title, const QString& folder, const QString& filter,
                                  int filterIndex, const QString& fileName) override;
  std::optional<QString> SaveFile(const QString& title, const QString& folder, const QString& filter,
                                  int filterIndex, const QString& fileName) override;
  platform::Colour PickColour(platform::Colour initial) override;
  std::optional<platform::FontChoice> PickFont(const platform::FontChoice& initial) override;
  bool SetupPrinter(QPrinter& printer) override;
  std::optional<QString> PickFolder(const QString& title, const QString& start) override;

 private:
  struct Expectation {
    PromptKind Kind = PromptKind::Message;
    QString Text = {};
    QString Title = {};
    platform::Buttons Buttons = platform::Buttons::Ok;
    platform::Answer Answer = platform::Answer::Ok;
    std::optional<QString> TextAnswer = {};
    std::optional<platform::Colour> ColourAnswer = {};
    std::optional<platform::FontChoice> FontAnswer = {};
    bool Accept = false;
  };

  ScriptedPrompts& Add(Expectation expectation);
  // Records `asked`; when it matches the next expectation, takes that one out
  // of the script and returns it, else fails the test and returns nullopt.
  std::optional<Expectation> Take(AskedPrompt asked);
  std::optional<QString> FileDialog(PromptKind kind, const QString& title, const QString& folder,
                                    const QString& filter, int filterIndex, const QString& fileName);

  std::deque<Expectation> script_;
  std::vector<AskedPrompt> asked_;
};

// A ScriptedPrompts installed as the program's prompts for its lifetime; the
// previous prompts come back when it goes.
class ScopedScriptedPrompts : public ScriptedPrompts {
 public:
  ScopedScriptedPrompts() : install_(*this) {}

 private:
  platform::ScopedPrompts install_;
};

}  // namespace testsupport
