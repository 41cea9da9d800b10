#include "platform/prompts.h"

#include "platform/prompt_listener.h"
#include "platform/qt_prompts.h"

#include <utility>

namespace platform {

Prompts::~Prompts() = default;

namespace {

Prompts& DefaultPrompts() {
  static QtPrompts qtPrompts;
  return qtPrompts;
}

ProgramService<Prompts> g_prompts(&DefaultPrompts);
std::function<void()> g_promptListener;

}  // namespace

Prompts& prompts() {
  if (g_promptListener) {
    // A copy: the listener may replace itself.
    const std::function<void()> listener = g_promptListener;
    listener();
  }
  return g_prompts.Current();
}
void SetPromptListener(std::function<void()> listener) { g_promptListener = std::move(listener); }
void SetPrompts(Prompts* replacement) { g_prompts.Install(replacement); }
Prompts* InstalledPrompts() { return g_prompts.Installed(); }

QString ButtonsName(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return QStringLiteral("Ok");
    case Buttons::OkCancel: return QStringLiteral("OkCancel");
    case Buttons::YesNo: return QStringLiteral("YesNo");
    case Buttons::YesNoCancel: return QStringLiteral("YesNoCancel");
    case Buttons::RetryCancel: return QStringLiteral("RetryCancel");
    case Buttons::AbortRetryIgnore: return QStringLiteral("AbortRetryIgnore");
  }
  return QStringLiteral("?");
}

QString AnswerName(Answer answer) {
  switch (answer) {
    case Answer::Ok: return QStringLiteral("Ok");
    case Answer::Cancel: return QStringLiteral("Cancel");
    case Answer::Yes: return QStringLiteral("Yes");
    case Answer::No: return QStringLiteral("No");
    case Answer::Retry: return QStringLiteral("Retry");
    case Answer::Abort: return QStringLiteral("Abort");
    case Answer::Ignore: return QStringLiteral("Ignore");
  }
  return QStringLiteral("?");
}

bool ButtonsOffer(Buttons buttons, Answer answer) {
  switch (buttons) {
    case Buttons::Ok: return answer == Answer::Ok;
    case Buttons::OkCancel: return answer == Answer::Ok || answer == Answer::Cancel;
    case Buttons::YesNo: return answer == Answer::Yes || answer == Answer::No;
    case Buttons::YesNoCancel:
      return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
    case Buttons::RetryCancel: return answer == Answer::Retry || answer == Answer::Cancel;
    case Buttons::AbortRetryIgnore:
      return answer == Answer::Abort || answer == Answer::Retry || answer == Answer::Ignore;
  }
  return false;
}

Answer CancellingAnswer(Buttons buttons) {
  if (ButtonsOffer(buttons, Answer::Cancel)) return Answer::Cancel;
  if (ButtonsOffer(buttons, Answer::No)) return Answer::No;
  if (ButtonsOffer(buttons, Answer::Abort)) return Answer::Abort;
  return Answer::Ok;
}

}  // namespace platform
