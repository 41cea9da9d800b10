/*
 * Builds the folder form and writes each folder that passes validation straight into
 * core::CurrentChartState, while core::SetupChartState keeps the copy that cancelling restores. A
 * browse click runs Browse, setdir and ValidateFolder in turn, so the state can change before
 * "Proceed" is pressed. Proceed checks the files and then writes the settings, whereas Cancel and
 * the title bar share CancelSetup. When core::SetupAtStart is -1 (first run) the ways out lead to
 * EndProgram; later the main windows can be shown again. Closes made by the code go through
 * CloseFromCode, so that closeEvent does not take them for a cancel.
 */
#include "app/config_window.h"

#include "app/small_windows.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/file_checks.h"
#include "core/folder_setup.h"
#include "core/settings_file.h"
#include "core/startup_state.h"
#include "platform/prompts.h"
#include "platform/widget_colours.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

// The validity marks: a ticked box in green, a crossed box in red, on black.
const QString kValidMark = QStringLiteral("\u2611");
const QString kInvalidMark = QStringLiteral("\u2612");

int32_t Entry(int entry) { return core::ScreenColours[static_cast<std::size_t>(entry)]; }

}  // namespace

Config::Config(QWidget* parent) : QWidget(parent, Qt::Window) {
  // Set before any control exists; the slots test it before calling, so an empty function simply
  // ends nothing.
  EndProgram = [] { QCoreApplication::quit(); };
  setObjectName(QStringLiteral("Config"));
  setWindowTitle(QStringLiteral("Initialize Orvantix"));
  setWindowIcon(QApplication::windowIcon());

  auto* column = new QVBoxLayout(this);
  Label3 = new QLabel(QStringLiteral("Create / edit Orvantix.INI file"));
  Label3->setObjectName(QStringLiteral("Label3"));
  QFont heading = Label3->font();
  heading.setBold(true);
  heading.setPointSizeF(heading.pointSizeF() * 1.3);
  Label3->setFont(heading);
  column->addWidget(Label3);

  auto* grid = new QGridLayout;
  QFont markFont = font();
  markFont.setPointSizeF(markFont.pointSizeF() * 1.4);
  // Each box takes two grid rows: box 3 has its caption in row 6, across all three columns, and
  // its mark, text and browse button in row 7. The four vectors grow in step, so one index finds
  // all the controls of a box.
  for (int box = 0; box < core::kFolderBoxes; ++box) {
    auto* caption = new QLabel(core::FolderBoxCaption(box));
    caption->setObjectName(QStringLiteral("Label1(%1)").arg(box));
    auto* text = new QLineEdit;
    text->setObjectName(QStringLiteral("Text1(%1)").arg(box));
    // Typed keys are discarded: the boxes change through the browse buttons.
    text->setReadOnly(true);
    text->setMinimumWidth(420);
    auto* mark = new QLabel;
    mark->setObjectName(QStringLiteral("Label2(%1)").arg(box));
    mark->setFont(markFont);
    mark->setAlignment(Qt::AlignCenter);
    mark->setMinimumWidth(24);
    auto* browse = new QPushButton(QStringLiteral("..."));
    browse->setObjectName(QStringLiteral("Command1(%1)").arg(box));
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this, box] { Browse(box); });
    grid->addWidget(caption, 2 * box, 0, 1, 3);
    grid->addWidget(mark, 2 * box + 1, 0);
    grid->addWidget(text, 2 * box + 1, 1);
    grid->addWidget(browse, 2 * box + 1, 2);
    Label1.push_back(caption);
    Text1.push_back(text);
    Label2.push_back(mark);
    Command1.push_back(browse);
  }
  column->addLayout(grid);

  HelpText = new QPlainTextEdit;
  HelpText->setObjectName(QStringLiteral("Text1(5)"));
  HelpText->setReadOnly(true);
  HelpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  HelpText->setMinimumHeight(160);
  column->addWidget(HelpText);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  // The order matters: the loop above has put the browse buttons in Command1, so these two land at
  // the positions that kProceedButton and kCancelButton name, and the connects below index by
  // them.
  for (const auto& [index, caption] : {std::pair{kProceedButton, "Proceed"}, std::pair{kCancelButton, "Cancel"}}) {
    auto* button = new QPushButton(QString::fromLatin1(caption));
    button->setObjectName(QStringLiteral("Command1(%1)").arg(index));
    button->setAutoDefault(false);
    buttons->addWidget(button);
    Command1.push_back(button);
  }
  connect(Command1[kProceedButton], &QPushButton::clicked, this, [this] { Proceed(); });
  connect(Command1[kCancelButton], &QPushButton::clicked, this, [this] { Cancel(); });
  column->addLayout(buttons);

  // Comes last because it indexes the box vectors and finds the labels as children of the window,
  // which they become through the layouts.
  FillConfigForm();
}

Config::~Config() {
  Forget();
}

// The window deletes itself once closed, so a caller must not keep the reference beyond that. An
// open window keeps its texts and its saved state, since only the constructor fills the form here.
Config& Config::Open() {
  if (Existing() == nullptr) {
    auto* window = new Config;
    window->setAttribute(Qt::WA_DeleteOnClose);
  }
  Config& window = *Existing();
  CentreOnScreen(window);
  window.show();
  window.setEnabled(true);
  window.raise();
  window.activateWindow();
  window.setFocus();
  return window;
}

void Config::FillConfigForm() {
  core::ChartState& s = core::CurrentChartState;
  // 1. The window's background.
  platform::SetWindowColour(this, Entry(2));
  // 2. The folder boxes. The texts stay as they are: folder names are
  // case-sensitive here.
  for (int box = 0; box < core::kFolderBoxes; ++box) {
    // The texts must be in place before step 5, because ValidateFolder reads the folder from the
    // box and not from the state.
    SetBoxText(box, core::FolderOfBox(s, box));
  }
  // 3. The help text.
  HelpText->setPlainText(core::FolderSetupHelpText());
  // 4. Colours.
  for (QLineEdit* box : Text1) {
    platform::SetBackColour(box, Entry(7));
    platform::SetForeColour(box, Entry(6));
  }
  for (QPushButton* button : Command1) {
    platform::SetBackColour(button, Entry(9));
  }
  // This also reaches the validity marks, so step 5 has to follow: it gives them back their black
  // ground and their green or red.
  for (QLabel* label : findChildren<QLabel*>()) {
    platform::SetBackColour(label, Entry(8));
    platform::SetForeColour(label, Entry(10));
  }
  platform::SetBackColour(HelpText, Entry(8));
  // 5. The marks.
  for (int box = 0; box < core::kFolderBoxes; ++box) {
    platform::SetBackColour(Label2[static_cast<std::size_t>(box)], core::kBlack);
    ValidateFolder(box);
  }
  // 7. The state to go back to on "Cancel".
  core::SetupChartState = s;
}

void Config::SetBoxText(int box, const QString& text) {
  Text1[static_cast<std::size_t>(box)]->setText(core::FolderBoxText(text));
}

// A valid text is stored in the state at once. A rejected one stays visible in its box with the
// red mark, while the state keeps the folder it had before.
void Config::ValidateFolder(int box) {
  if (box < 0 || box >= core::kFolderBoxes) {
    return;
  }
  const QString folder = Text1[static_cast<std::size_t>(box)]->text();
  QLabel* mark = Label2[static_cast<std::size_t>(box)];
  if (core::FolderIsValid(box, folder)) {
    core::FolderOfBox(core::CurrentChartState, box) = folder;
    mark->setText(kValidMark);
    platform::SetForeColour(mark, core::RgbColour(0, 255, 0));
  } else {
    mark->setText(kInvalidMark);
    platform::SetForeColour(mark, core::RgbColour(255, 0, 0));
  }
}

// Depends on browsingBox_, which Browse sets before it opens the picker; until then it is 0, the
// first box.
void Config::setdir(const QString& a) {
  SetBoxText(browsingBox_, a);
  ValidateFolder(browsingBox_);
}

void Config::Browse(int box) {
  if (box < 0 || box >= core::kFolderBoxes) {
    return;
  }
  browsingBox_ = box;
  const QString start = core::FolderPart(Text1[static_cast<std::size_t>(box)]->text());
  const std::optional<QString> chosen = platform::prompts().PickFolder(core::FolderPickerTitle(box), start);
  setEnabled(true);
  // An empty answer names no folder (as a folder text it would become the
  // file system's root): the box stays as it was, as after Cancel.
  if (chosen && !chosen->isEmpty()) {
    setdir(*chosen);
  }
}

// Missing picture folders only bring a warning, but a 0 from the critical check stops here with
// the window still open and no settings written. The picture result is taken first and reported
// only once the critical check has passed.
void Config::Proceed() {
  const int16_t pictures = core::CheckFiles(core::kPictureFolders);
  if (core::CheckFiles(core::kCriticalFiles) == 0) {
    return;
  }
  const bool firstRun = core::SetupAtStart == -1;
  // Here -1 is the "all found" answer; any other value brings the warning.
  if (pictures != -1) {
    platform::prompts().Message(
        QStringLiteral("Some files could not be found, and not all the features will be available\r\n") +
            (firstRun ? QStringLiteral("Restart Orvantix to apply the new INI settings")
                      : QStringLiteral("You can correct this from the setup/files option later")),
        QStringLiteral("INI file created, although not all files were found"));
  }
  // A settings file that could not be written has been reported; the window
  // stays open, so that nobody is told to restart on a file that is not there.
  if (!core::WriteIniFile(1)) {
    return;
  }
  if (firstRun) {
    // Blocks until the user has answered, so HelpAfterSetup is read only afterwards.
    restarting::Ask(this);
    if (core::HelpAfterSetup == -1) {
      core::CallHook(core::Hooks().Help.ShowVisualHelp);
    }
    CloseFromCode();
    if (EndProgram) EndProgram();
    return;
  }
  const platform::Answer answer = platform::prompts().Message(
      QStringLiteral("Do you want to close the program to apply it?"), QStringLiteral("A new default INI was created"),
      platform::Buttons::YesNo, platform::Icon::Question);
  if (answer == platform::Answer::Yes) {
    // The program ends at once: the toolbox neither asks nor saves.
    core::Exiting = -1;
    // Copied so that the call after the close uses no member of a window that is on its way to
    // being deleted.
    const std::function<void()> end = EndProgram;
    CloseFromCode();
    if (end) end();
    return;
  }
  // The main windows come up before this one closes, since Qt by default quits the application
  // when its last visible window closes.
  ShowMainWindows();
  CloseFromCode();
}

// The first run is tested before StartingUp, so it wins when both are -1. During start-up the
// restart window is shown and false keeps this window open. Otherwise the saved state comes back,
// which undoes the folders ValidateFolder has stored since the form was filled.
bool Config::CancelSetup() {
  if (core::SetupAtStart == -1) {
    platform::prompts().Message(QStringLiteral("INI generation cancelled"), QStringLiteral("Action was aborted"));
    return true;
  }
  if (core::StartingUp == -1) {
    restarting::Ask(this);
    return false;
  }
  core::CurrentChartState = core::SetupChartState;
  ShowMainWindows();
  return true;
}

void Config::Cancel() {
  const bool firstRun = core::SetupAtStart == -1;
  if (!CancelSetup()) {
    return;
  }
  const std::function<void()> end = EndProgram;
  CloseFromCode();
  if (firstRun && end) end();
}

void Config::closeEvent(QCloseEvent* event) {
  // Without this test the close at the end of Proceed would run CancelSetup and put the old
  // folders back into the state.
  if (closingFromCode_) {
    event->accept();
    return;
  }
  // Closing by the title bar counts as "Cancel".
  const bool firstRun = core::SetupAtStart == -1;
  if (!CancelSetup()) {
    event->ignore();
    return;
  }
  event->accept();
  if (firstRun && EndProgram) EndProgram();
}

void Config::ShowMainWindows() {
  core::CallHook(core::Hooks().Program.ShowMapWindow, false);
  core::CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
}

void Config::CloseFromCode() {
  // Must be set before close(), which calls closeEvent before it returns. It is not reset, as the
  // window is not used again after closing.
  closingFromCode_ = true;
  close();
}

}  // namespace app
