// The folder setup window: filling and marking the folder boxes, its texts,
// the folder picker, "Proceed" with missing critical files or an unwritable settings
// file, and "Proceed" and "Cancel" in later use.
#include "app_fixture.h"

#include "core/folder_setup.h"
#include "platform/safe_file.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <memory>

namespace apptest {
namespace {

// Drives the real setup window through button clicks and checks both what it shows and what it
// leaves in the chart state and in the settings file. A window test opens the window with
// OpenLater, queues the message boxes and folder pickers it expects, then clicks and calls
// VerifyDone; the queue must be filled first because the prompts come up inside the click.
// Counters stand in for showing the map, showing the toolbox and ending the program, so a test can
// tell which way the window was left. The two tests at the end call the folder functions of core
// directly, without a window.
const QString kValid = QStringLiteral("\u2611");
const QString kInvalid = QStringLiteral("\u2612");

class ConfigTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // Assigned after the base SetUp, so that nothing done there can replace these counters.
    core::Hooks().Program.ShowMapWindow = [this](bool) { ++mapShown_; };
    core::Hooks().ToolboxWindow.ShowToolbox = [this] { ++toolboxShown_; };
  }

  // The setup window as the toolbox's "Files" command opens it (later use).
  app::Config& OpenLater() {
    app::Config& config = app::Config::Open();
    // Choosing to end the program then just adds one, and the test process goes on. It is set once
    // the window is open, so a call made during Open would not be counted.
    config.EndProgram = [this] { ++ends_; };
    return config;
  }

  // Looks the button up by object name. Indexes up to the last folder box are the browse buttons,
  // so a box number serves as a button number too; Proceed and Cancel have their own constants. An
  // unknown index gives null, which the callers do not check.
  static QPushButton* Button(app::Config& config, int index) {
    return config.findChild<QPushButton*>(QStringLiteral("Command1(%1)").arg(index));
  }

  static QColor MarkColour(app::Config& config, int box) {
    return config.Label2[static_cast<std::size_t>(box)]->palette().color(QPalette::WindowText);
  }

  // The messages "Proceed" shows while the picture folders are missing.
  void ExpectPictureWarnings(const QString& closingLine) {
    ExpectMessage(QStringLiteral("WARNING: DSS folder seems void or cannot be located\r\n"
                                 "WARNING: IMAGEDB folder seems void or cannot be located\r\n"
                                 "WARNING: USER folder seems void or cannot be located\r\n"
                                 "\r\n(Not all image databases are available)"),
                  QStringLiteral("Auxiliary files not found"));
    // An empty closing line stands for a "Proceed" that stops before the INI message, as when a
    // critical file is missing.
    if (!closingLine.isEmpty()) {
      ExpectMessage(QStringLiteral("Some files could not be found, and not all the features will be available\r\n") +
                        closingLine,
                    QStringLiteral("INI file created, although not all files were found"));
    }
  }

  int mapShown_ = 0;
  int toolboxShown_ = 0;
  int ends_ = 0;
};

TEST_F(ConfigTest, FillingShowsAndMarksTheFolders) {
  core::CurrentChartState.RootFolder = root_.chopped(1);  // no trailing "/"
  app::Config& config = OpenLater();
  EXPECT_EQ(config.windowTitle(), QStringLiteral("Initialize Orvantix"));
  // A text without the trailing "/" gets one.
  EXPECT_EQ(config.Text1[core::kRootFolderBox]->text(), root_);
  EXPECT_EQ(config.Text1[core::kSurveyFolderBox]->text(), root_ + QStringLiteral("DSS/"));
  EXPECT_TRUE(config.Text1[0]->isReadOnly());
  // Root and constellation folder valid: stored and green; the picture
  // folders invalid: red, their fields kept.
  EXPECT_EQ(core::CurrentChartState.RootFolder, root_);
  for (int box = 0; box < core::kFolderBoxes; ++box) {
    SCOPED_TRACE(box);
    // Relies on the root and constellation boxes having the lowest numbers. A box inserted before
    // them would shift the expected marks.
    const bool valid = box <= core::kConstelFolderBox;
    EXPECT_EQ(config.Label2[static_cast<std::size_t>(box)]->text(), valid ? kValid : kInvalid);
    EXPECT_EQ(MarkColour(config, box), valid ? QColor(0, 255, 0) : QColor(255, 0, 0));
    EXPECT_EQ(config.Label1[static_cast<std::size_t>(box)]->text(), core::FolderBoxCaption(box));
  }
  EXPECT_TRUE(config.HelpText->toPlainText().startsWith(QStringLiteral("If this is the first run of Orvantix,")));
  EXPECT_TRUE(config.HelpText->toPlainText().contains(QStringLiteral(" new INI file. That's all! Once")));
  // As RootFolder was just seen to have its "/" back, equality here means that SetupChartState
  // holds the completed text too, not the shortened one set at the top.
  EXPECT_EQ(core::SetupChartState, core::CurrentChartState);
  EXPECT_EQ(Button(config, app::kProceedButton)->text(), QStringLiteral("Proceed"));
}

TEST_F(ConfigTest, TextsNameThisSystemsPaths) {
  app::Config& config = OpenLater();
  QStringList texts = {config.windowTitle(), config.HelpText->toPlainText()};
  for (QLabel* label : config.findChildren<QLabel*>()) texts << label->text();
  // Picker titles are not labels of the window and appear on a browse click, so they are taken
  // from core instead.
  for (int box = 0; box < core::kFolderBoxes; ++box) texts << core::FolderPickerTitle(box);
  // Folders are written with slashes, the program has no ".exe" and there
  // are no drive letters.
  const QRegularExpression windowsThings(QStringLiteral("\\\\|\\.exe\\b|\\b[A-Za-z]:[\\\\/]"),
                                         QRegularExpression::CaseInsensitiveOption);
  // The pattern finds a backslash, ".exe" at the end of a word, or a single letter followed by a
  // colon and a slash. "C:/" would match, while "DSS/N/..." does not, having no colon.
  for (const QString& text : texts) {
    EXPECT_FALSE(windowsThings.match(text).hasMatch()) << text.toStdString();
  }
  EXPECT_EQ(core::FolderBoxCaption(core::kSurveyFolderBox),
            QStringLiteral("NGC/IC project DSS folder (DSS/N/... and DSS/I/...)"));
  EXPECT_TRUE(config.HelpText->toPlainText().contains(QStringLiteral("TARVO.RES and GENERAL/")));
}

TEST_F(ConfigTest, BrowsingSetsAndValidatesOneBox) {
  const QString survey = temp_.path() + QStringLiteral("/survey/");
  Touch(survey + QStringLiteral("n/1/ngc1.gif"));
  const QString elsewhere = temp_.path() + QStringLiteral("/elsewhere/");
  // The folder exists but is empty, so its refusal as root comes from the missing resource file
  // and not from a missing folder.
  QDir().mkpath(elsewhere);
  app::Config& config = OpenLater();
  struct Case {
    int Box;
    QString Title;
    std::optional<QString> Chosen;
    QString Field;  // the chart-state field afterwards
    QString Mark;
  };
  const Case cases[] = {
      // A survey folder with a file in n/1 (any letter case) is valid.
      {core::kSurveyFolderBox, QStringLiteral("Root DSS folder (DSS/...)"), survey, survey, kValid},
      // A root without the resource file is refused; the root stays.
      {core::kRootFolderBox, QStringLiteral("Root Orvantix folder (TARVO.RES)"), elsewhere.chopped(1), root_,
       kInvalid},
      // A cancelled picker changes nothing.
      {core::kUserPicturesBox, QStringLiteral("Addtional unclassified images"), std::nullopt,
       root_ + QStringLiteral("IMAGEDB/USER/"), kInvalid},
  };
  // All cases use the same window, so a change made by one case is still there for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Box);
    prompts_.ExpectFolder(c.Title, c.Chosen);
    Button(config, c.Box)->click();
    prompts_.VerifyDone();
    EXPECT_EQ(core::FolderOfBox(core::CurrentChartState, c.Box), c.Field);
    EXPECT_EQ(config.Label2[static_cast<std::size_t>(c.Box)]->text(), c.Mark);
    // For the refused root the box and the chart state part ways: the box shows the chosen folder,
    // with its "/" added, while the field checked above still holds the old root.
    if (c.Chosen) {
      EXPECT_EQ(config.Text1[static_cast<std::size_t>(c.Box)]->text(), core::FolderBoxText(*c.Chosen));
    }
  }
  // The picker opens in the folder part of the box's text.
  EXPECT_EQ(prompts_.Asked()[0].Folder, root_ + QStringLiteral("DSS/"));
}

TEST_F(ConfigTest, ProceedWithoutTheStarFileWritesNothing) {
  QFile::remove(root_ + QStringLiteral("CONSTEL.DAT"));
  // Without this, a path resolved before the removal could still be taken as present.
  platform::ClearResolvePathCache();
  app::Config& config = OpenLater();
  ExpectPictureWarnings(QString());
  ExpectMessage(QStringLiteral("ERR: Constellation file not found\r\n\r\nUnable to start: Check the locations"),
                QStringLiteral("Critical files not found"));
  Button(config, app::kProceedButton)->click();
  prompts_.VerifyDone();
  EXPECT_FALSE(QFileInfo::exists(IniPath()));
  EXPECT_TRUE(config.isVisible());
  EXPECT_EQ(ends_, 0);
}

TEST_F(ConfigTest, SettingsFileThatCannotBeWrittenKeepsTheWindowOpen) {
  // A folder where the settings file should be: the replace cannot happen.
  QDir().mkpath(IniPath());
  platform::ClearResolvePathCache();
  // With this flag at -1 the closing line speaks of a restart. LaterProceedAsksWhetherToEnd leaves
  // the flag alone and gets the line about the setup/files option.
  core::SetupAtStart = -1;
  app::Config& config = OpenLater();
  ExpectPictureWarnings(QStringLiteral("Restart Orvantix to apply the new INI settings"));
  ExpectMessage(platform::CouldNotWriteMessage(IniPath()), QStringLiteral("Error"));
  Button(config, app::kProceedButton)->click();
  prompts_.VerifyDone();
  // No restart window and no end: the user can correct the folder.
  EXPECT_TRUE(config.isVisible());
  EXPECT_EQ(ends_, 0);
  // The folder in the way must survive the failed write as a folder.
  EXPECT_TRUE(QFileInfo(IniPath()).isDir());
}

// The program's hooks open the setup window for the toolbox's "Files"
// command.
TEST_F(ConfigTest, FolderSetupHookOpensTheWindow) {
  // Makes sure that the window found below was opened by the hook and not left over from before.
  ASSERT_EQ(app::Config::Existing(), nullptr);
  app::RegisterProgramHooks();
  ASSERT_TRUE(core::Hooks().Program.ShowFolderSetup);
  core::Hooks().Program.ShowFolderSetup();
  EXPECT_EQ(VisibleWindow(QStringLiteral("Config")), app::Config::Existing());
  // Needed beside the comparison above, which would also hold if both sides were null.
  EXPECT_NE(app::Config::Existing(), nullptr);
}

TEST_F(ConfigTest, LaterProceedAsksWhetherToEnd) {
  for (const platform::Answer answer : {platform::Answer::No, platform::Answer::Yes}) {
    SCOPED_TRACE(platform::AnswerName(answer).toStdString());
    // Each pass has to write its own file; one left by the first pass would satisfy the size check
    // in the second.
    QFile::remove(IniPath());
    mapShown_ = toolboxShown_ = ends_ = 0;
    core::Exiting = 0;
    // A QPointer turns null when its object is deleted, which is how the end of the loop sees that
    // the window is really gone.
    QPointer<app::Config> config = &OpenLater();
    ExpectPictureWarnings(QStringLiteral("You can correct this from the setup/files option later"));
    prompts_.ExpectMessage(QStringLiteral("Do you want to close the program to apply it?"),
                           QStringLiteral("A new default INI was created"), platform::Buttons::YesNo, answer);
    Button(*config, app::kProceedButton)->click();
    prompts_.VerifyDone();
    EXPECT_EQ(ReadAll(IniPath()).size(), core::kSettingsFileSize);
    EXPECT_FALSE(config->isVisible());
    // "Yes" ends the program once, sets Exiting to -1 and shows neither window. "No" ends nothing
    // and brings the map and the toolbox back once each.
    const bool ended = answer == platform::Answer::Yes;
    EXPECT_EQ(ends_, ended ? 1 : 0);
    EXPECT_EQ(core::Exiting, ended ? -1 : 0);
    EXPECT_EQ(mapShown_, ended ? 0 : 1);
    EXPECT_EQ(toolboxShown_, ended ? 0 : 1);
    // Deferred deletion waits for an event loop, and none runs here, so it is carried out by hand.
    // This also clears the old window away before the next pass opens one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(config.isNull());
  }
  // Exiting is a global, and the "Yes" pass leaves it at -1, which later tests would otherwise
  // inherit.
  core::Exiting = 0;
}

TEST_F(ConfigTest, LaterCancelRestoresTheFolders) {
  const QString survey = temp_.path() + QStringLiteral("/survey/");
  Touch(survey + QStringLiteral("N/1/ngc1.gif"));
  // Copied before the window opens, so it holds the folders as they were before any filling or
  // browsing.
  const core::ChartState before = core::CurrentChartState;
  app::Config& config = OpenLater();
  prompts_.ExpectFolder(core::FolderPickerTitle(core::kSurveyFolderBox), survey);
  Button(config, core::kSurveyFolderBox)->click();
  // Shows that browsing did reach the chart state; otherwise the check after "Cancel" would pass
  // with nothing to restore.
  EXPECT_EQ(core::CurrentChartState.ImageFolders[core::kSurveyPictures], survey);
  Button(config, app::kCancelButton)->click();
  prompts_.VerifyDone();
  EXPECT_EQ(core::CurrentChartState.ImageFolders[core::kSurveyPictures],
            before.ImageFolders[core::kSurveyPictures]);
  EXPECT_FALSE(config.isVisible());
  EXPECT_EQ(mapShown_, 1);
  EXPECT_EQ(toolboxShown_, 1);
  EXPECT_EQ(ends_, 0);
}

TEST_F(ConfigTest, CancelDuringStartUpShowsTheRestartWindowAndStays) {
  core::StartingUp = -1;
  app::Config& config = OpenLater();
  QString caption;
  // Must be armed before the click, which does not return until the modal window closes. The name
  // means the button of that modal window, although the setup window names its own buttons the
  // same way.
  PressInNextModal(QStringLiteral("Command1(1)"), &caption);
  Button(config, app::kCancelButton)->click();
  EXPECT_EQ(caption, QStringLiteral("A new INI file was created"));
  EXPECT_TRUE(config.isVisible());
  EXPECT_EQ(ends_, 0);
  EXPECT_EQ(mapShown_, 0);
}

// FolderBoxText adds a "/" unless the text ends in one, so an empty text becomes "/". FolderPart
// keeps everything up to the last "/": "/data/sky" gives "/data/", and "sky", having none, gives
// an empty text.
TEST(FolderSetupTest, FolderTexts) {
  EXPECT_EQ(core::FolderBoxText(QStringLiteral("/data/sky")), QStringLiteral("/data/sky/"));
  EXPECT_EQ(core::FolderBoxText(QStringLiteral("/data/sky/")), QStringLiteral("/data/sky/"));
  EXPECT_EQ(core::FolderBoxText(QString()), QStringLiteral("/"));
  EXPECT_EQ(core::FolderPart(QStringLiteral("/data/sky/")), QStringLiteral("/data/sky/"));
  EXPECT_EQ(core::FolderPart(QStringLiteral("/data/sky")), QStringLiteral("/data/"));
  EXPECT_EQ(core::FolderPart(QStringLiteral("sky")), QString());
}

TEST(FolderSetupTest, ValidFoldersForEachBox) {
  QTemporaryDir temp;
  const QString base = temp.path() + QStringLiteral("/");
  Touch(base + QStringLiteral("root/tarvo.res"));
  Touch(base + QStringLiteral("root/general/sac.dat"));
  // This folder differs from "root/" in lacking SAC.IND, besides the letter case, so its refusal
  // shows that the index file is required.
  Touch(base + QStringLiteral("partial/TARVO.RES"));
  Touch(base + QStringLiteral("partial/GENERAL/SAC.DAT"));
  Touch(base + QStringLiteral("stars/constel.dat"));
  Touch(base + QStringLiteral("dss/N/1/n1.gif"));
  Touch(base + QStringLiteral("dss-i-only/I/1/i1.gif"));
  Touch(base + QStringLiteral("user/picture.jpg"));
  Touch(base + QStringLiteral("root/general/SAC.IND"));
  // A folder holding nothing but another folder counts as having no pictures.
  QDir().mkpath(base + QStringLiteral("only-folders/sub"));
  struct Case {
    int Box;
    const char* Folder;
    bool Valid;
  };
  const Case cases[] = {
      {core::kRootFolderBox, "root/", true},  // names in any letter case
      {core::kRootFolderBox, "partial/", false},
      {core::kRootFolderBox, "no such folder/", false},
      {core::kConstelFolderBox, "stars/", true},
      {core::kConstelFolderBox, "root/", false},
      {core::kSurveyFolderBox, "dss/", true},
      {core::kSurveyFolderBox, "dss-i-only/", false},
      {core::kPictureDatabaseBox, "user/", true},
      {core::kUserPicturesBox, "only-folders/", false},
      {core::kUserPicturesBox, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Folder) + " box " + std::to_string(c.Box));
    // An empty name must stay empty. Joined to the base it would test the temporary folder itself
    // instead of a box with no folder.
    const QString folder = *c.Folder == '\0' ? QString() : base + QString::fromLatin1(c.Folder);
    EXPECT_EQ(core::FolderIsValid(c.Box, folder), c.Valid);
  }
}

}  // namespace
}  // namespace apptest
