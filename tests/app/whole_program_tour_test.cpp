// A tour of the whole program on a copy of the data folder the pipeline
// builds, offscreen, with the clock stopped: each step runs through the
// buttons, boxes and menu entries a user would use, every message the
// program shows is recorded, and at the end the data folder holds exactly
// the files it held before except those the tour saved on purpose.
#include "app_fixture.h"

#include "astro/body_records.h"
#include "astro/night_report.h"
#include "atlas/atlas_files.h"
#include "atlas/atlas_window.h"
#include "catalog/active_object.h"
#include "catalog/observing_list.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "help/help_window.h"
#include "help/text_viewer.h"
#include "mapwin/map_menus.h"
#include "mapwin/map_window.h"
#include "mountsim/mount_simulator.h"
#include "planner/prog_obs.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/printer.h"
#include "platform/serial_link.h"
#include "printing/print_chart.h"
#include "printing/print_target.h"
#include "skyview/horiz_edit.h"
#include "skyview/horizon_editor_model.h"
#include "skyview/horizon_profile.h"
#include "solarsys/orbit_explorer.h"
#include "solarsys/vis_bin.h"
#include "support/poppler.h"
#include "telescope/target_exchange.h"
#include "telescope/telescope_commands.h"
#include "toolbox/info_card.h"
#include "toolbox/info_tab.h"
#include "toolbox/map_fields.h"
#include "toolbox/notes_box.h"
#include "toolbox/obj_info.h"
#include "toolbox/toolbox_access.h"
#include "viewer/object_viewer.h"
#include "viewer/photo.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <filesystem>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace apptest {
namespace {

using core::ToolboxCommandId;
using testsupport::AskedPrompt;

// The time the stopped clock shows during the tour; the start-up and night report steps look for
// it in what the program writes.
const QDateTime kTourNow(QDate(2025, 3, 20), QTime(21, 0, 0));

const QString kQuitText = QStringLiteral(
    "Save the configuration file (Orvantix.INI)\r\nand the current observing list in PROGRAM.OBS?");
const QString kSyncText = QStringLiteral(
    "IMPORTANT: Synchronising assumes that you are completely sure\r\n"
    "about the identity of what the telescope points. A wrong identification\r\n"
    "could produce abnormal slews and severe damages to the telescope\r\n\r\n"
    "So, are you sure you want to synchronise? (yes to proceed, no to cancel)");

// Copies a folder with everything under it (links followed); false on the
// first failure.
bool CopyFolder(const QString& from, const QString& to) {
  // With an error code the copy reports a failure through it instead of throwing. What was copied
  // before the failure stays behind.
  std::error_code error;
  std::filesystem::copy(from.toStdString(), to.toStdString(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks,
                        error);
  return !error;
}

// The warnings and errors the program writes through Qt's message handler
// while a test runs; the offscreen platform's notices of what it cannot do
// (raise a window, pass size hints) are not the program's.
class QtMessages {
 public:
  // Qt takes a plain function as its handler, so the object makes itself reachable through
  // current_. One object at a time can collect; the handler it replaces is kept to pass messages
  // on and to be put back.
  QtMessages() {
    current_ = this;
    previous_ = qInstallMessageHandler(&QtMessages::Handle);
  }
  // The old handler goes back first, so that Handle is no longer installed when current_ becomes
  // null.
  ~QtMessages() {
    qInstallMessageHandler(previous_);
    current_ = nullptr;
  }
  QtMessages(const QtMessages&) = delete;
  QtMessages& operator=(const QtMessages&) = delete;
  const QStringList& Seen() const { return seen_; }

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Debug and info messages are left out of the list, as are the platform's notices, recognised
    // by how their text begins.
    if (current_ != nullptr && type != QtDebugMsg && type != QtInfoMsg &&
        !text.startsWith(QStringLiteral("This plugin does not support"))) {
      current_->seen_ << text;
    }
    // Passing on is separate from collecting: messages left out of the list still reach the
    // earlier handler and so stay in the test output.
    if (current_ != nullptr && current_->previous_ != nullptr) current_->previous_(type, context, text);
  }
  static inline QtMessages* current_ = nullptr;
  QtMessageHandler previous_ = nullptr;
  QStringList seen_;
};

// Whether a picture holds more than one colour.
bool Drawn(const QImage& image) {
  // A null image has no pixel to read and counts as not drawn.
  if (image.isNull()) return false;
  const QRgb first = image.pixel(0, 0);
  // Looks at every second row and column, a quarter of the pixels, and stops at the first that
  // differs from the top-left one. That is enough to tell a chart from a blank sheet.
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      if (image.pixel(x, y) != first) return true;
    }
  }
  return false;
}

QStringList ListTexts(const QListWidget& list) {
  QStringList lines;
  for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
  return lines;
}

class WholeProgramTour : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the built data the test is skipped, not failed, and its body does not run.
    if (const std::string missing = seriestest::MissingPipelineEphemeris(); !missing.empty()) {
      GTEST_SKIP() << missing;
    }
    ASSERT_TRUE(temp_.isValid());
    savedCurrent_ = QDir::currentPath();
    // A copy, never links: whatever the program writes stays in the copy, and
    // the copy is what is compared afterwards.
    root_ = temp_.path() + QStringLiteral("/root/");
    QString data = seriestest::PipelineDataRoot();
    if (data.endsWith(u'/')) data.chop(1);
    // The data root may itself be a link. It is resolved first, because with copy_symlinks a
    // linked root would be copied as one more link to the original folder.
    ASSERT_TRUE(CopyFolder(QFileInfo(data).canonicalFilePath(), root_));
    // Lies beside the data folder and not in it, so the PDF files do not count as changes to the
    // data.
    output_ = temp_.path() + QStringLiteral("/documents/");
    ASSERT_TRUE(QDir().mkpath(output_));
    ASSERT_TRUE(ResetForStartupOn(root_));
    // The user's set-up from an earlier session: the settings file of the
    // built-in state, and the serial port COM1 mapped to the mount.
    ASSERT_TRUE(mount_.Open()) << mount_.ErrorText().toStdString();
    mount_.SetTickInterval(20);
    // The simulator's path is known once it is open, so the port file is written after that.
    Touch(root_ + QString::fromLatin1(platform::kSerialSlotFileName),
          "COM1=" + mount_.SlavePath().toUtf8() + "\n");
    // With a settings file present the start takes the normal path instead of stopping at the
    // setup window.
    ASSERT_TRUE(core::WriteIniFile(1));
    // Taken after the port and settings files are written, so these two belong to the state before
    // the tour and do not show up as changes.
    before_ = EntriesOf(root_);
    // An almost empty copy would make the comparison at the end pass without having compared much.
    ASSERT_GT(before_.Files().size(), 100u);
  }

  void TearDown() override {
    // These windows may still exist after a step that hid them or broke off early. If there is
    // none, Existing() gives null and the delete does nothing.
    delete solarsys::VisBIN::Existing();
    delete printing::PrintChart::Existing();
    CloseProgramWindows();
    // The list is shared by the whole process, so its lines are dropped before another test runs.
    catalog::ObservingList().ForgetLines();
    // The working folder belongs to the process too. It is put back before the temporary folder
    // goes away with the fixture.
    QDir::setCurrent(savedCurrent_);
  }

  // Runs one named step; it passes when it adds no failure. False when the
  // step failed fatally and the tour cannot go on.
  bool Step(const char* name, const std::function<void()>& body) {
    // Adds the step's name to a failure reported inside it.
    SCOPED_TRACE(name);
    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    // An ASSERT inside a step leaves just that lambda, so failures are found by looking at the
    // test parts added from this count on.
    const int partsBefore = result->total_part_count();
    QElapsedTimer timer;
    timer.start();
    body();
    // Events the step has posted are handled now, so that a failure they cause is charged to this
    // step and not to the next.
    QCoreApplication::processEvents();
    std::printf("tour step: %s (%lld ms)\n", name, static_cast<long long>(timer.elapsed()));
    bool failed = false;
    for (int i = partsBefore; i < result->total_part_count(); ++i) failed |= result->GetTestPartResult(i).failed();
    if (!failed) {
      ++passed_;
    } else {
      failedSteps_ << QString::fromLatin1(name);
    }
    // Asks about the whole test. A failed EXPECT puts the step among the failed ones but lets the
    // tour go on; a failed ASSERT ends it.
    return !HasFatalFailure();
  }

  // A dispatcher command through its button.
  static void Press(ToolboxCommandId command) {
    QPushButton* button = toolbox::Controls(Box()).Command2[static_cast<std::size_t>(core::IndexOf(command))];
    ASSERT_NE(button, nullptr) << core::IndexOf(command);
    // Clicking a disabled button does nothing in Qt, so without this check a step could go on as
    // if the command had run.
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    button->click();
  }
  static void PressToolbar(core::ToolbarButton which) {
    QPushButton* button = toolbox::Controls(Box()).Command5[static_cast<std::size_t>(core::IndexOf(which))];
    ASSERT_NE(button, nullptr) << core::IndexOf(which);
    ASSERT_TRUE(button->isEnabled());
    button->click();
  }

  static QString ActiveNames() {
    // Spaces and case are removed so that "M 31" and "M31" compare alike. The bar keeps the end of
    // one name from joining the start of the other.
    return (catalog::ActiveObject.Name1 + u'|' + catalog::ActiveObject.Name2).simplified().remove(u' ').toUpper();
  }

  // The report window's lines; the report closed by a left click as the
  // user closes it.
  static QStringList TakeReport(QString* caption = nullptr) {
    viewer::Photo& photo = viewer::Photo::Instance();
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(photo.ReportShowing());
    EXPECT_TRUE(photo.isVisible());
    if (caption != nullptr) *caption = photo.windowTitle();
    // The caption and the lines are read before the click below closes the report.
    const QStringList lines = ListTexts(*photo.List1);
    photo.ReportButtonReleased(1);
    EXPECT_FALSE(photo.ReportShowing());
    EXPECT_TRUE(Map().isEnabled());
    return lines;
  }

  // Brings a path into the form of the snapshot's names, relative to the data folder, as the last
  // step compares the two.
  QString Relative(const QString& path) const { return QDir(root_).relativeFilePath(path); }

  // Members are destroyed in reverse order, so the folder, declared first, is removed after
  // everything that might still use it.
  QTemporaryDir temp_;
  QString savedCurrent_;
  QString root_;
  QString output_;
  testsupport::FolderSnapshot before_;
  mountsim::MountSimulator mount_;
  testsupport::ScopedScriptedPrompts prompts_;
  QtMessages qtMessages_;
  platform::FakeClock clock_{kTourNow};
  // Built from clock_, so it has to stay below it; the same holds for usePrinter_ and printer_.
  platform::ScopedClock useClock_{clock_};
  // No printer: the prints go to PDF files the user names.
  platform::FakePrinter printer_;
  platform::ScopedPrinter usePrinter_{printer_};
  // Empty until the start-up step, so the program's windows object is made after the hooks are
  // registered and not with the fixture.
  std::optional<app::ProgramWindows> program_;
  int passed_ = 0;
  QStringList failedSteps_;
  QStringList saved_;  // the files the tour saved into the data folder
};

// The steps form one session and depend on their order: later ones use the windows, the observing
// list and the link to the mount that earlier ones left. After a fatal failure go is false and the
// remaining steps are passed over.
TEST_F(WholeProgramTour, EverySubsystemOnTheBuiltDataFolder) {
  // Without a printer the two print steps ask for a file name, which the scripted prompts can
  // answer.
  printer_.IsInstalled = false;

  bool go = Step("start-up", [&] {
    app::RegisterProgramHooks();
    program_.emplace();
    app::Main(*program_);
    // Fatal, because the steps that follow work through the toolbox.
    ASSERT_NE(toolbox::ObjInfo::Existing(), nullptr);
    EXPECT_TRUE(Map().isVisible());
    EXPECT_TRUE(Box().isVisible());
    EXPECT_TRUE(Map().LastDrawing().Drawn);
    // Shows that the program took its time from the stopped clock and not from the system.
    EXPECT_EQ(core::MapTimeText, QStringLiteral("2025-03-20 21:00:00"));
    EXPECT_GT(core::CometCount, 0);
  });

  if (go) go = Step("go to an object by name", [&] {
    TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 31"));
    EXPECT_TRUE(ActiveNames().contains(QStringLiteral("M31"))) << ActiveNames().toStdString();
    // Right ascension in hours, declination in degrees: M 31 lies at about 0h 42.7m, and 42.7 / 60
    // is 0.712.
    EXPECT_NEAR(core::CurrentChartState.CentreRA, 0.712, 0.01);
    EXPECT_NEAR(core::CurrentChartState.CentreDec, 41.27, 0.05);
    EXPECT_TRUE(Map().LastDrawing().Drawn);
  });

  if (go) go = Step("the viewer and the information card", [&] {
    // Both boxes are set before the name is typed, since choosing the object is what fills the
    // viewer.
    core::ToolboxControls().SetValue(core::kViewerCheck, 1);
    core::ToolboxControls().SetValue(core::kDockedCheck, 0);
    TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
    // M 42 is NGC 1976, which gives the picture its name. Upper or lower case does not matter.
    EXPECT_TRUE(core::ViewerImageFile.endsWith(QStringLiteral("N1976.JPG"), Qt::CaseInsensitive))
        << core::ViewerImageFile.toStdString();
    viewer::Photo& photo = viewer::Photo::Instance();
    EXPECT_TRUE(photo.isVisible());
    EXPECT_TRUE(Drawn(photo.Picture1->Picture()));
    // The card in place of the picture, from the data panel.
    core::ToolboxControls().SetValue(core::kViewerModeList, static_cast<int>(viewer::ViewerListMode::Data));
    // Typed again, although M 42 is already the active object, so that the viewer is filled anew
    // in the mode just set.
    TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
    QLabel* card = toolbox::Controls(Box()).Label2[static_cast<std::size_t>(toolbox::kInfoCardLabel)];
    ASSERT_NE(card, nullptr);
    // Asks whether the label itself was hidden. isVisible would also be false when a tab or window
    // around it is not showing.
    EXPECT_FALSE(card->isHidden());
    EXPECT_TRUE(card->text().contains(QStringLiteral("1976"))) << card->text().toStdString();
    // Back to pictures, and the window closed, because the night report uses the same viewer
    // window next.
    core::ToolboxControls().SetValue(core::kViewerModeList, static_cast<int>(viewer::ViewerListMode::PictureOrPlot));
    photo.CloseWindow();
  });

  if (go) go = Step("the night report", [&] {
    Press(ToolboxCommandId::NightReport);
    QString caption;
    const QStringList lines = TakeReport(&caption);
    EXPECT_EQ(caption, QString::fromLatin1(astro::kNightReportCaption));
    EXPECT_GT(lines.size(), 10);
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("2025"))) << lines.join(u'\n').toStdString();
  });

  if (go) go = Step("a day, month and year plot", [&] {
    // The button has to bring up the right tab and page by itself; the step does not select them
    // first.
    PressToolbar(core::ToolbarButton::DayPlot);
    EXPECT_EQ(toolbox::Controls(Box()).SSTab1->currentIndex(), toolbox::kInfoTab);
    EXPECT_EQ(toolbox::Controls(Box()).SSTab3->currentIndex(), toolbox::kDayPage);
    EXPECT_TRUE(Drawn(toolbox::Controls(Box()).Picture2->Picture()));
    // The month and year pages are drawn by changing to them, with no further command.
    toolbox::Controls(Box()).SSTab3->setCurrentIndex(toolbox::kMonthPage);
    EXPECT_TRUE(Drawn(toolbox::Controls(Box()).Picture5[0]->Picture()));
    toolbox::Controls(Box()).SSTab3->setCurrentIndex(toolbox::kYearPage);
    EXPECT_TRUE(Drawn(toolbox::Controls(Box()).Picture5[1]->Picture()));
  });

  if (go) go = Step("the horizontal ephemeris", [&] {
    Press(ToolboxCommandId::Ephemerides);
    const QStringList lines = TakeReport();
    EXPECT_GT(lines.size(), 10);
  });

  if (go) go = Step("the all-sky view and the horizon editor", [&] {
    Press(ToolboxCommandId::Planetarium);
    EXPECT_EQ(core::CurrentChartState.PlanetariumMode, -1);
    Press(ToolboxCommandId::EditHorizon);
    skyview::HorizEdit* editor = skyview::HorizEdit::Existing();
    ASSERT_NE(editor, nullptr);
    // Compared as a difference, so the step does not depend on how many nodes the horizon in the
    // data folder has.
    const int nodes = editor->Model().Count();
    ASSERT_GT(nodes, 0);
    // A node added by a click in the picture.
    const QPoint at = editor->Picture1->Surface().ToDevice(30, 15).toPoint();
    QTest::mouseClick(editor->Picture1, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(editor->Model().Count(), nodes + 1);
    const QString path = root_ + QStringLiteral("TOUR.HOR");
    // The answer is scripted before the click, since the file question comes up inside it.
    prompts_.ExpectSaveFile(QStringLiteral("Save the horizon"), path);
    editor->Command1[static_cast<std::size_t>(skyview::EditorCommand::Save)]->click();
    prompts_.VerifyDone();
    saved_ << Relative(path);
    skyview::HorizonProfileTable written;
    // Reads the file without the editor, so a mistake in saving cannot be hidden by the same
    // mistake in loading.
    ASSERT_TRUE(skyview::ReadHorizonFile(path, written));
    EXPECT_EQ(written.Count, nodes + 1);
    // Read back over a reset editor.
    editor->Command1[static_cast<std::size_t>(skyview::EditorCommand::Reset)]->click();
    // The reset above took the added node away. Had it stayed, a load that did nothing would pass
    // the count below.
    prompts_.ExpectOpenFile(QStringLiteral("Load an horizon file"), path);
    editor->Command1[static_cast<std::size_t>(skyview::EditorCommand::Load)]->click();
    prompts_.VerifyDone();
    ASSERT_EQ(editor->Model().Count(), nodes + 1);
    for (int i = 0; i < written.Count; ++i) {
      EXPECT_NEAR(editor->Model().Nodes().Nodes[i].Azimuth, written.Nodes[i].Azimuth, 1e-4) << i;
      EXPECT_NEAR(editor->Model().Nodes().Nodes[i].Altitude, written.Nodes[i].Altitude, 1e-4) << i;
    }
    editor->Command1[static_cast<std::size_t>(skyview::EditorCommand::Cancel)]->click();
    // The editor's deletion is only posted, so it is delivered here before Existing() is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(skyview::HorizEdit::Existing(), nullptr);
    // Escape on the toolbox leaves the all-sky view.
    QTest::keyClick(&Box(), Qt::Key_Escape);
    EXPECT_EQ(core::CurrentChartState.PlanetariumMode, 0);
  });

  if (go) go = Step("comets, asteroids, the orbit explorer and a visual binary", [&] {
    toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kSolarTab);
    toolbox::Controls(Box()).Command11[core::IndexOf(core::MinorBodyCommandId::LoadComets)]->click();
    EXPECT_GT(core::CometCount, 0);
    toolbox::Controls(Box()).Command11[core::IndexOf(core::MinorBodyCommandId::LoadAsteroids)]->click();
    EXPECT_GT(core::AsteroidCount, 0);
    // A comet found by its name in the list's search box.
    QLineEdit* search = toolbox::Controls(Box()).Text10[2];
    // Row 1 is read next, so the list needs at least two rows.
    ASSERT_GT(toolbox::Controls(Box()).List2[0]->count(), 1);
    // Takes what follows the first " = ": a row "a = b" gives "b". A row without the separator
    // gives an empty text, which the next line refuses.
    const QString comet = toolbox::Controls(Box()).List2[0]->item(1)->text().section(QStringLiteral(" = "), 1).trimmed();
    ASSERT_FALSE(comet.isEmpty());
    search->setText(comet);
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_TRUE(astro::LastBody.Name.contains(comet)) << astro::LastBody.Name.toStdString();
    EXPECT_TRUE(toolbox::Controls(Box()).Command11[core::IndexOf(core::MinorBodyCommandId::ExploreComet)]->isEnabled());
    bool explored = false;
    // The click further down does not return while the explorer is open. The timer is therefore
    // set beforehand and fires inside the explorer's own event loop, where it looks at the window
    // and closes it.
    QTimer::singleShot(0, [&explored] {
      solarsys::edelorb* explorer = solarsys::edelorb::Existing();
      // Without a window explored stays false, and the check after the click reports it.
      if (explorer == nullptr) return;
      explored = explorer->isVisible() && explorer->List1->count() > 0;
      explorer->reject();
    });
    toolbox::Controls(Box()).Command11[core::IndexOf(core::MinorBodyCommandId::ExploreComet)]->click();
    EXPECT_TRUE(explored);
    // The binary star list, then the ephemeris of the pair it plotted.
    toolbox::Controls(Box()).Command14->click();
    solarsys::VisBIN* binaries = solarsys::VisBIN::Existing();
    ASSERT_NE(binaries, nullptr);
    EXPECT_GT(binaries->List1->count(), 50);
    // Hidden and not deleted, so that the ephemeris can still follow from the pair it plotted;
    // TearDown removes the window.
    binaries->hide();
    PressToolbar(core::ToolbarButton::BinaryEphemeris);
    help::Clipb* viewer = help::Clipb::Existing();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_GT(viewer->List1->count(), 10);
    viewer->CloseViewer();
  });

  if (go) go = Step("the observing list: add, save, read back, charts", [&] {
    // The list may already have lines from the start, so the step counts from here.
    const QStringList before = catalog::ObservingList().Lines();
    for (const char* name : {"M 13", "M 57", "NGC 7000"}) {
      TypeIntoBox(toolbox::kNameBoxIndex, QString::fromLatin1(name));
      PressToolbar(core::ToolbarButton::AddToList);
    }
    const QStringList lines = catalog::ObservingList().Lines();
    ASSERT_EQ(lines.size(), before.size() + 3);
    // New lines go to the end in the order they were added, so the first of the three is third
    // from last.
    EXPECT_TRUE(lines[lines.size() - 3].startsWith(QStringLiteral("M13"))) << lines[lines.size() - 3].toStdString();
    const QString path = root_ + QStringLiteral("TOUR.OBS");
    prompts_.ExpectSaveFile(QStringLiteral("Save the current observing list"), path);
    toolbox::Controls(Box()).Command1[2]->click();  // "Save"
    prompts_.VerifyDone();
    saved_ << Relative(path);
    // The file holds the list, one line each, in the Windows code page.
    QString text = platform::DecodeCp1252(ReadAll(path));
    // The closing line break is cut off first. Otherwise splitting "a\r\nb\r\n" would give an
    // empty third entry.
    if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
    EXPECT_EQ(text.split(QStringLiteral("\r\n")), lines);
    // The list is cleared so that the lines compared after loading can come from nowhere but the
    // file.
    prompts_.ExpectMessage(QStringLiteral("Are you sure you want to clear the whole list?"),
                           QStringLiteral("Confirmation request"), platform::Buttons::YesNo, platform::Answer::Yes);
    toolbox::Controls(Box()).Command1[1]->click();  // "Clear"
    prompts_.VerifyDone();
    EXPECT_TRUE(catalog::ObservingList().IsEmpty());
    prompts_.ExpectOpenFile(QStringLiteral("Load an observing list"), path);
    toolbox::Controls(Box()).Command1[3]->click();  // "Load"
    prompts_.VerifyDone();
    EXPECT_EQ(catalog::ObservingList().Lines(), lines);
    toolbox::Controls(Box()).Command1[4]->click();  // "Show !"
    planner::ProgObs& window = planner::ProgObs::Instance();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.List1->count(), lines.size());
    // Changing the tab draws the chart for that page, so going through them checks all twelve.
    for (int tab = 1; tab <= 12; ++tab) {
      SCOPED_TRACE(tab);
      window.SSTab1->setCurrentIndex(tab);
      EXPECT_TRUE(Drawn(window.Picture1->Picture()));
    }
    window.SSTab1->setCurrentIndex(0);
    window.QueryUnload();
    EXPECT_TRUE(Map().isEnabled());
  });

  if (go) go = Step("an object note written and read", [&] {
    TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
    toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kInfoTab);
    toolbox::Controls(Box()).SSTab3->setCurrentIndex(toolbox::kNotesPage);
    // The path depends on the active object, which is why it is read after M 42 has been chosen.
    const QString path = Box().Notes().NotesPath();
    ASSERT_FALSE(path.isEmpty());
    toolbox::Controls(Box()).RTF1->setFocus();
    // The text is added at the end, so a note that comes with the data is kept.
    toolbox::Controls(Box()).RTF1->moveCursor(QTextCursor::End);
    QTest::keyClicks(toolbox::Controls(Box()).RTF1, QStringLiteral(" Seen from the tour"));
    const QString typed = toolbox::Controls(Box()).RTF1->toPlainText();
    prompts_.ExpectSaveFile(toolbox::kNotesSaveTitle, path);
    toolbox::Controls(Box()).Command7[static_cast<std::size_t>(toolbox::NotesButton::Save)]->click();
    prompts_.VerifyDone();
    EXPECT_TRUE(QFileInfo::exists(path));
    saved_ << Relative(path);
    // The focus leaves the note before another object is chosen, as it would for a user turning to
    // the map.
    Map().setFocus();
    TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 31"));
    // The note of another object must replace the text; otherwise the check after returning to M
    // 42 would prove nothing.
    EXPECT_NE(toolbox::Controls(Box()).RTF1->toPlainText(), typed);
    TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
    EXPECT_EQ(toolbox::Controls(Box()).RTF1->toPlainText(), typed);
  });

  if (go) go = Step("the main chart printed to a PDF file", [&] {
    Press(ToolboxCommandId::Print);
    printing::PrintChart* dialog = printing::PrintChart::Existing();
    ASSERT_NE(dialog, nullptr);
    dialog->Text2->setText(QStringLiteral("Tour"));
    const QString pdf = output_ + QStringLiteral("chart.pdf");
    prompts_.ExpectSaveFile(QString::fromLatin1(printing::kPdfFileTitle), pdf);
    dialog->Command1->click();
    prompts_.VerifyDone();
    dialog->close();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // Leaves just this lambda. Without the Poppler tools the step settles for the file being
    // there.
    if (!testsupport::PopplerPresent()) return;
    EXPECT_EQ(testsupport::ReadPdfInfo(pdf).Pages, 1);
    // The "-" makes pdftotext write to its standard output, where the text is picked up.
    const QString text = QString::fromUtf8(testsupport::RunPoppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    EXPECT_TRUE(text.contains(QStringLiteral("Sky chart generated with Orvantix"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Tour"))) << text.toStdString();
  });

  if (go) go = Step("an atlas of two pages to PDF", [&] {
    toolbox::Controls(Box()).Command17->click();
    atlas::Atlas* window = atlas::Atlas::Existing();
    ASSERT_NE(window, nullptr);
    QLineEdit* zoom = window->Text1[atlas::kZoomBox];
    // Charts of 25 degrees to magnitude 8: two pages drawn quickly.
    zoom->setText(QStringLiteral("25"));
    window->Text1[atlas::kStarLimitBox]->setText(QStringLiteral("8"));
    // The plan is worked out again from the two values just typed. The 84 charts belong to 25
    // degrees, so another field size needs another number here.
    window->PlanAtlasCharts();
    ASSERT_EQ(window->Plan().AtlasChartCount, 84);
    QListWidget& list = *window->List1;
    list.clearSelection();
    // Row 1 replaces any earlier selection and row 2 is added to it; the two selected rows make
    // the two pages expected below.
    list.setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    list.item(2)->setSelected(true);
    const QString pdf = output_ + QStringLiteral("atlas.pdf");
    prompts_.ExpectSaveFile(QString::fromLatin1(printing::kPdfFileTitle), pdf);
    window->MakeSkyAtlasButton->click();
    prompts_.VerifyDone();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    if (testsupport::PopplerPresent()) {
      EXPECT_EQ(testsupport::ReadPdfInfo(pdf).Pages, 2);
      const QString text =
          QString::fromUtf8(testsupport::RunPoppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
      // The line stands once on a page, so two of them show that both pages were really drawn.
      EXPECT_EQ(text.count(QStringLiteral("Sky atlas generated with Orvantix")), 2) << text.toStdString();
    }
    // Closing the window keeps its set-up for the next session: the
    // default set-up and the limits file beside it.
    window->close();
    saved_ << QString::fromLatin1(atlas::kDefaultSetupName) << QStringLiteral("default.lim");
  });

  if (go) go = Step("the LX200 simulator: connect, slew, sync, disconnect", [&] {
    TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 13"));
    toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kLx200Tab);
    telescope::TelescopeCommands& link = telescope::TelescopeCommands::Of(*toolbox::TelescopeTab());
    toolbox::Controls(Box()).Command9[0]->click();
    ASSERT_EQ(link.State(), telescope::LinkState::Connected);
    // Forgets what was exchanged while connecting, so the commands checked below come from the
    // slew.
    mount_.ClearRecord();
    // The toolbar's telescope button: the target mark at the chart centre
    // (ticked by the connection), then the slew to it.
    if (core::ToolboxControls().Value(core::kTargetPointCheck) != 1) PressToolbar(core::ToolbarButton::Telescope);
    PressToolbar(core::ToolbarButton::Telescope);
    // The slew ends once the mount has answered ":MS#".
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          // Both conditions are needed: the command must have reached the mount, and the exchange
          // must have finished with its answer. Waiting with qWaitFor keeps the event loop running
          // so that they can talk.
          return mount_.Commands().contains(QByteArray(":MS#")) &&
                 !telescope::TargetExchange::Of(*toolbox::TelescopeTab()).Busy();
        },
        5000))
        << mount_.Received().toStdString();
    EXPECT_TRUE(telescope::TargetExchange::Of(*toolbox::TelescopeTab()).TargetAccepted())
        << mount_.Written().toStdString();
    // The position of M 13 as the mount receives it: 16h 41m in right ascension and +36 degrees in
    // declination.
    EXPECT_TRUE(mount_.Received().contains(":Sr16:41.")) << mount_.Received().toStdString();
    EXPECT_TRUE(mount_.Received().contains(":Sd+36")) << mount_.Received().toStdString();
    prompts_.ExpectMessage(kSyncText, QStringLiteral("Confirmation request"), platform::Buttons::YesNo,
                           platform::Answer::Yes);
    toolbox::Controls(Box()).Command9[1]->click();
    prompts_.VerifyDone();
    // The command goes out after the question has been answered, so the step waits for it to
    // arrive.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mount_.Commands().contains(QByteArray(":CM#")); }, 5000));
    // The button that connected also disconnects.
    toolbox::Controls(Box()).Command9[0]->click();
    EXPECT_EQ(link.State(), telescope::LinkState::Disconnected);
    EXPECT_FALSE(core::Hooks().Telescope.TelescopeLinkOpen());
  });

  if (go) go = Step("a help topic and a document", [&] {
    Press(ToolboxCommandId::HelpWindow);
    help::HelpWindow* reader = help::HelpWindow::Existing();
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->isVisible());
    reader->SetTopic(1);
    EXPECT_GT(reader->List1->count(), 1);
    reader->CloseHelp();
    // The reader gives the map and the toolbox back after its closing wait.
    EXPECT_TRUE(QTest::qWaitFor([] { return Box().isEnabled(); }, 5000));
    EXPECT_TRUE(Map().isEnabled());
    // The handbook from the toolbar's documents menu.
    PressToolbar(core::ToolbarButton::DocumentsMenu);
    QMenu* menu = Map().Menu(mapwin::MapMenu::Documents);
    ASSERT_NE(menu, nullptr);
    const mapwin::MapMenuInfo& info = mapwin::MapMenuOf(mapwin::MapMenu::Documents);
    QAction* item =
        menu->findChild<QAction*>(core::ControlName(info.ItemName, core::IndexOf(core::HelpDocument::Handbook)));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Orvantix RTF handbook"));
    item->trigger();
    // The entry was triggered directly, which does not close the menu as a click would.
    menu->hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Map().RTF1->isVisible());
    EXPECT_TRUE(Map().RTF1->toPlainText().startsWith(QStringLiteral("Orvantix handbook")));
  });

  if (go) go = Step("quit with No to the save question", [&] {
    int ended = 0;
    // A counter replaces the real end of the program, so the remaining steps can still run.
    Box().EndProgram = [&ended] { ++ended; };
    // The answer No matters for the last step: with Yes the settings file and PROGRAM.OBS would be
    // written into the data folder.
    prompts_.ExpectMessage(kQuitText, QStringLiteral("Exit from the program"), platform::Buttons::YesNoCancel,
                           platform::Answer::No);
    EXPECT_TRUE(Box().close());
    prompts_.VerifyDone();
    EXPECT_EQ(ended, 1);
    // Closing the toolbox has to take the map with it.
    EXPECT_FALSE(Map().isVisible());
  });

  if (go) go = Step("nothing reported as an error", [&] {
    // Goes over the prompts of the whole tour, so a question that no step expected is found here
    // even if the step itself passed.
    for (const AskedPrompt& asked : prompts_.Asked()) {
      EXPECT_TRUE(asked.Expected) << asked.Title.toStdString() << ": " << asked.Text.toStdString();
      EXPECT_NE(asked.Icon, platform::Icon::Critical) << asked.Text.toStdString();
      EXPECT_NE(asked.Icon, platform::Icon::Warning) << asked.Text.toStdString();
    }
    // Compared with an empty list and not just tested for emptiness, so that the messages appear
    // in the failure.
    EXPECT_EQ(qtMessages_.Seen(), QStringList()) << qtMessages_.Seen().join(u'\n').toStdString();
  });

  if (go) go = Step("the data folder unchanged but for the files saved", [&] {
    std::vector<std::string> expected;
    for (const QString& path : saved_) expected.push_back(path.toStdString());
    // Sorted because the comparison below goes by position, while saved_ is in the order of the
    // steps.
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> changed = EntriesOf(root_).ChangedNames(before_);
    // A folder that holds a saved file changes with it.
    std::erase_if(changed, [&](const std::string& name) {
      // A name is dropped when a saved file lies under it: with "A/b.txt" saved, "A" goes because
      // the path starts with "A/", while "A/b.txt" itself stays.
      return std::any_of(expected.begin(), expected.end(),
                         [&](const std::string& file) { return file.rfind(name + "/", 0) == 0; });
    });
    // Works both ways: a file changed without being saved on purpose fails, and so does a saved
    // file that left no change.
    EXPECT_EQ(changed, expected);
  });

  std::printf("tour: %d steps passed\n", passed_);
  RecordProperty("tour_steps_passed", passed_);
  // Names the failed steps together at the end. Steps passed over after a fatal failure appear
  // neither here nor in the number passed.
  EXPECT_TRUE(failedSteps_.isEmpty()) << failedSteps_.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
}  // namespace apptest
