// The map window's document menu on the real program: the documents and
// their length limits, the text-file dialog, the document viewer's clicks,
// the captions, the HTML handbook and the message when no program opens it,
// "Quick Visual Help" without slides, F11 and F12 on the map, which open the
// observation help file in the help reader instead, and "Load PROGRAM.OBS"
// with the observing list's two boxes.
#include "app/program_fixture.h"
#include "catalog/observing_list.h"
#include "help/help_documents.h"
#include "help/help_source.h"
#include "help/help_window.h"
#include "help/visual_help.h"
#include "planner/prog_obs.h"
#include "platform/desktop_open.h"
#include "support/sparse_file.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QTextEdit>

namespace {

using apptest::ProgramTest;

// A rich-text document of exactly `length` bytes whose text begins with
// `text`.
QByteArray RtfOfLength(const QByteArray& text, qsizetype length) {
  QByteArray bytes = "{\\rtf1 " + text + " ";
  bytes += QByteArray(length - bytes.size() - 1, 'x');
  bytes += '}';
  return bytes;
}

// Documents longer than this are written as a file with a hole.
constexpr qsizetype kLargeDocument = 4096;

class HelpDocumentsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    StartProgram();
    platform::SetDesktopOpener([this](const QString& path) {
      opened_ << path;
      return opens_;
    });
    core::Hooks().Help.ShowClipboardList = [this](const QStringList& lines, int selected, const QString& caption) {
      clipboardLists_.push_back({lines, selected, caption});
    };
  }
  void TearDown() override {
    platform::SetDesktopOpener(nullptr);
    Map().RTF1->hide();
    Map().RTF2->hide();
    catalog::ResetObservingList();
    if (planner::ProgObs* list = planner::ProgObs::Existing(); list != nullptr && list->isVisible()) {
      list->QueryUnload();
    }
    ProgramTest::TearDown();
  }

  QString Help(const char* name) const { return root_ + QStringLiteral("HELP/") + QString::fromLatin1(name); }
  static void Open(core::HelpDocument document) { core::Hooks().Help.OpenHelpDocument(document); }
  static QString ViewerText() { return Map().RTF1->toPlainText(); }
  static bool ViewerShown() { return Map().RTF1->isVisible(); }

  struct ClipboardList {
    QStringList Lines;
    int Selected;
    QString Caption;
  };
  std::vector<ClipboardList> clipboardLists_;
  QStringList opened_;
  // Whether a program takes the files given to the desktop.
  bool opens_ = true;
};

TEST_F(HelpDocumentsTest, DocumentsAreShownFrom200BytesToAHundredMillion) {
  struct Case {
    core::HelpDocument Item;
    const char* File;
    qsizetype Length;
    bool Shown;
  };
  const Case cases[] = {
      {core::HelpDocument::DeepSkyHandbook, "DS_MANUAL.RTF", 199, false},
      {core::HelpDocument::DeepSkyHandbook, "DS_MANUAL.RTF", 200, true},
      {core::HelpDocument::VisibilityNotes, "VISIB.RTF", 200, true},
      {core::HelpDocument::VisibilityNotes, "VISIB.RTF", 0, false},
      {core::HelpDocument::Handbook, "HANDBOOK.RTF", 100000000, true},
      {core::HelpDocument::Handbook, "HANDBOOK.RTF", 100000001, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File + std::to_string(c.Length));
    Map().RTF1->hide();
    Map().RTF1->setPlainText(QStringLiteral("before"));
    QFile::remove(Help(c.File));
    if (c.Length > kLargeDocument) {
      // The text, then NUL bytes past its last brace that take no room.
      ASSERT_TRUE(testsupport::WriteSparseFile(Help(c.File), RtfOfLength("Document", kLargeDocument), c.Length));
    } else if (c.Length > 0) {
      apptest::Touch(Help(c.File), RtfOfLength("Document", c.Length));
    }
    if (!c.Shown) prompts_.ExpectMessage(help::kLoadingErrorText, help::kLoadingErrorTitle, platform::Buttons::Ok);
    Open(c.Item);
    prompts_.VerifyDone();
    EXPECT_EQ(ViewerShown(), c.Shown);
    if (c.Shown) {
      EXPECT_TRUE(ViewerText().startsWith(QStringLiteral("Document x")));
      EXPECT_EQ(Map().windowTitle(), help::kDocumentCaption);
    } else {
      // A refused document leaves the viewer empty.
      EXPECT_TRUE(ViewerText().isEmpty());
    }
  }
}

TEST_F(HelpDocumentsTest, TheHandbookIsPreferredToTheOldManual) {
  apptest::Touch(Help("P_MANUAL.RTF"), RtfOfLength("Old manual", 300));
  Open(core::HelpDocument::Handbook);
  EXPECT_TRUE(ViewerText().startsWith(QStringLiteral("Old manual")));
  apptest::Touch(Help("HANDBOOK.RTF"), RtfOfLength("Handbook", 300));
  Open(core::HelpDocument::Handbook);
  EXPECT_TRUE(ViewerText().startsWith(QStringLiteral("Handbook")));
}

TEST_F(HelpDocumentsTest, ATextFileIsShownFromOneByteToAMillion) {
  struct Case {
    qsizetype Length;
    bool Shown;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{1000000, true}, Case{1000001, false}}) {
    SCOPED_TRACE(c.Length);
    Map().RTF1->hide();
    Map().RTF1->setPlainText(QStringLiteral("kept"));
    const QString path = root_ + QStringLiteral("picked.txt");
    // Lines of 100 bytes.
    QByteArray text(c.Length, 'a');
    for (qsizetype i = 99; i < text.size(); i += 100) text[i] = '\n';
    apptest::Touch(path, text);
    const std::size_t first = prompts_.Asked().size();
    prompts_.ExpectOpenFile(QStringLiteral("Open"), path);
    if (!c.Shown) prompts_.ExpectMessage(help::kLoadingErrorText, help::kLoadingErrorTitle, platform::Buttons::Ok);
    Open(core::HelpDocument::AnyTextFile);
    prompts_.VerifyDone();
    ASSERT_GT(prompts_.Asked().size(), first);
    EXPECT_EQ(prompts_.Asked()[first].Folder, root_);
    EXPECT_EQ(prompts_.Asked()[first].Filter, QStringLiteral("TXT files (*.txt)|*.txt|All files (*.*)|*.*"));
    EXPECT_EQ(ViewerShown(), c.Shown);
    // A refused text file leaves the viewer as it was.
    EXPECT_EQ(ViewerText(), c.Shown ? QString::fromLatin1(text) : QStringLiteral("kept"));
    if (c.Shown) {
      EXPECT_EQ(Map().windowTitle(), help::kTextFileCaption);
    }
  }
}

TEST_F(HelpDocumentsTest, OnlyANameEndingInRtfReadsAsRichText) {
  const QByteArray rich = RtfOfLength("Rich {\\b bold}", 300);
  struct Case {
    const char* Name;
    bool Rich;
  };
  for (const Case c : {Case{"notes.rtf", true}, Case{"NOTES.RTF", true}, Case{"notes.txt", false},
                       Case{"notes.rtf.bak", false}}) {
    SCOPED_TRACE(c.Name);
    const QString path = root_ + QString::fromLatin1(c.Name);
    apptest::Touch(path, rich);
    prompts_.ExpectOpenFile(QStringLiteral("Open"), path);
    Open(core::HelpDocument::AnyTextFile);
    prompts_.VerifyDone();
    EXPECT_EQ(ViewerText().startsWith(QStringLiteral("Rich bold")), c.Rich) << ViewerText().left(20).toStdString();
    EXPECT_EQ(ViewerText().startsWith(QStringLiteral("{\\rtf1")), !c.Rich);
  }
}

// The events of a click in the viewer as the window system delivers them:
// through the map's window, which on this desktop follows a right button's
// press with a context-menu event, and sends the release to an open pop-up
// menu rather than to the widget under the pointer.
class ViewerEvents : public QObject {
 public:
  explicit ViewerEvents(QWidget* viewport) : viewport_(viewport) { viewport->installEventFilter(this); }
  ~ViewerEvents() override { viewport_->removeEventFilter(this); }
  ViewerEvents(const ViewerEvents&) = delete;
  ViewerEvents& operator=(const ViewerEvents&) = delete;

  void Click(Qt::MouseButton button) {
    QWindow* window = viewport_->window()->windowHandle();
    const QPoint at = viewport_->mapTo(viewport_->window(), viewport_->rect().center());
    QTest::mousePress(window, button, {}, at);
    QTest::mouseRelease(window, button, {}, at);
  }
  // The kinds of the events the viewer saw, in order: "press", "menu" for a
  // context-menu event of the mouse, "release".
  QStringList Seen;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != viewport_) return false;
    if (event->type() == QEvent::MouseButtonPress) Seen << QStringLiteral("press");
    if (event->type() == QEvent::MouseButtonRelease) Seen << QStringLiteral("release");
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse) {
      Seen << QStringLiteral("menu");
    }
    return false;
  }

 private:
  QWidget* viewport_;
};

TEST_F(HelpDocumentsTest, ARightClickInTheViewerOpensTheRtfDialogAndALeftClickClosesIt) {
  apptest::Touch(Help("VISIB.RTF"), RtfOfLength("Visibility", 300));
  Open(core::HelpDocument::VisibilityNotes);
  ASSERT_TRUE(ViewerShown());
  const QString other = Help("other.rtf");
  apptest::Touch(other, RtfOfLength("Other", 300));
  prompts_.ExpectOpenFile(QStringLiteral("Open"), other);
  ViewerEvents events(Map().RTF1->viewport());
  events.Click(Qt::RightButton);
  // No pop-up menu of the text box took the release.
  EXPECT_EQ(events.Seen, (QStringList{QStringLiteral("press"), QStringLiteral("menu"), QStringLiteral("release")}));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  prompts_.VerifyDone();
  ASSERT_FALSE(prompts_.Asked().empty());
  EXPECT_EQ(prompts_.Asked().front().Folder, root_ + QStringLiteral("HELP/"));
  EXPECT_EQ(prompts_.Asked().front().Filter, QStringLiteral("RTF files (*.rtf)|*.rtf|All files (*.*)|*.*"));
  EXPECT_TRUE(ViewerText().startsWith(QStringLiteral("Other")));
  EXPECT_TRUE(ViewerShown());
  events.Click(Qt::LeftButton);
  EXPECT_FALSE(ViewerShown());
  // The toolbox takes the focus.
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), toolbox::Controls(Box()).Picture4);
}

// F11 and F12 on the map open the observation help file of the root folder
// at its start in the help reader, which takes the focus; the deep-sky
// handbook of the document menu stays closed. The second chapter's blank
// heading is no match for the keyless opening.
TEST_F(HelpDocumentsTest, F11AndF12OnTheMapOpenTheObservationHelpFile) {
  apptest::Touch(Help("DS_MANUAL.RTF"), RtfOfLength("Deep sky", 400));
  const help::CompiledHelp compiled = help::CompileHelpSource(
      "%chapter Galaxies\n%section NGC 224\nAndromeda notes\n%chapter Remarks\n%section\nUntitled notes\n");
  ASSERT_TRUE(compiled.Ok);
  apptest::Touch(root_ + QStringLiteral("kvl_deep.hlp"), compiled.Bytes);
  platform::ClearResolvePathCache();
  for (const Qt::Key key : {Qt::Key_F11, Qt::Key_F12}) {
    SCOPED_TRACE(key);
    Map().show();
    Map().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Map()));
    Map().setFocus();
    // The key is released where the focus went: in the help reader.
    QTest::keyPress(&Map(), key);
    QTest::keyRelease(QApplication::focusWidget(), key);
    EXPECT_FALSE(ViewerShown());
    help::HelpWindow* reader = help::HelpWindow::Existing();
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->isVisible());
    EXPECT_EQ(reader->HelpFileName(), QStringLiteral("kvl_deep.hlp"));
    EXPECT_EQ(reader->Combo2->currentText(), QStringLiteral("Galaxies"));
    EXPECT_EQ(reader->CurrentSection(), 1);
    EXPECT_EQ(QApplication::activeWindow(), reader);
    reader->CloseHelp();
    // The map and the toolbox come back once the reader has gone.
    ASSERT_TRUE(QTest::qWaitFor([] { return Map().isEnabled(); }));
  }
}

TEST_F(HelpDocumentsTest, TheHtmlHandbookOpensOnlyWhenItExists) {
  Open(core::HelpDocument::HtmlHandbook);
  EXPECT_TRUE(opened_.isEmpty());
  apptest::Touch(root_ + QStringLiteral("Handbook.html"), "<html></html>");
  Open(core::HelpDocument::HtmlHandbook);
  EXPECT_EQ(opened_, QStringList{root_ + QStringLiteral("Handbook.html")});
}

// When no program takes the HTML handbook, each way to it says so and names
// the file.
TEST_F(HelpDocumentsTest, AHandbookThatNoProgramOpensIsNamedInAMessage) {
  const QString handbook = root_ + QStringLiteral("Handbook.html");
  apptest::Touch(handbook, "<html></html>");
  opens_ = false;
  help::VisualHelp slides;
  QListWidget* reference = toolbox::Controls(Box()).List8;
  const QList<QListWidgetItem*> handbookRow = reference->findItems(QStringLiteral("HELP"), Qt::MatchExactly);
  ASSERT_EQ(handbookRow.size(), 1);
  struct Case {
    const char* Caller;
    std::function<void()> Open;
  };
  const Case cases[] = {
      {"the document menu", [] { Open(core::HelpDocument::HtmlHandbook); }},
      {"the visual help's button", [&slides] { QTest::mouseClick(slides.Command1[1], Qt::LeftButton); }},
      {"the Quick Finder's reference list", [&] { Q_EMIT reference->itemClicked(handbookRow.front()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caller);
    opened_.clear();
    prompts_.ExpectMessage(QStringLiteral("No program on this computer could open ") + handbook,
                           QStringLiteral("Error"), platform::Buttons::Ok);
    c.Open();
    prompts_.VerifyDone();
    EXPECT_EQ(opened_, QStringList{handbook});
  }
}

TEST_F(HelpDocumentsTest, QuickVisualHelpWithoutTheFirstSlideOpensTheQuickReference) {
  apptest::Touch(Help("HELP2.JPG"));
  Open(core::HelpDocument::QuickVisualHelp);
  ASSERT_EQ(clipboardLists_.size(), 1u);
  EXPECT_TRUE(clipboardLists_[0].Lines.isEmpty());
  EXPECT_EQ(clipboardLists_[0].Selected, -1);
  EXPECT_TRUE(clipboardLists_[0].Caption.isEmpty());
}

// "Load PROGRAM.OBS": the question, both boxes of the list and the list's
// window; the chart is not drawn again.
class ProgramObsTest : public HelpDocumentsTest {
 protected:
  void SetUp() override {
    HelpDocumentsTest::SetUp();
    drawn_ = QObject::connect(&Map(), &mapwin::MapWindow::chartDrawn, &Map(), [this] { ++drawings_; });
  }
  void TearDown() override {
    QObject::disconnect(drawn_);
    HelpDocumentsTest::TearDown();
  }
  static QStringList ProgRows() {
    QStringList rows;
    for (int i = 0; i < toolbox::Controls(Box()).Prog->count(); ++i) rows << toolbox::Controls(Box()).Prog->item(i)->text();
    return rows;
  }
  static QStringList WindowRows() {
    QStringList rows;
    planner::ProgObs& window = planner::ProgObs::Instance();
    for (int i = 0; i < window.List1->count(); ++i) rows << window.List1->item(i)->text();
    return rows;
  }
  void WriteProgram(const QStringList& lines) {
    apptest::Touch(root_ + QStringLiteral("PROGRAM.OBS"), catalog::ObservingListFileBytes(lines));
  }
  int drawings_ = 0;
  QMetaObject::Connection drawn_;
  const QStringList fileLines_{QStringLiteral("M 31       00 42.7 +41 16 GALXY  Andromeda galaxy"),
                               QStringLiteral("M 42")};
  const QStringList ownLines_{QStringLiteral("NGC 7000   20 58.8 +44 20 BRTNB  North America")};
};

TEST_F(ProgramObsTest, AnEmptyListLoadsTheFileWithoutAQuestion) {
  WriteProgram(fileLines_);
  Open(core::HelpDocument::DefaultObservingList);
  EXPECT_EQ(drawings_, 0);
  QCoreApplication::processEvents();
  EXPECT_TRUE(prompts_.Asked().empty());
  EXPECT_EQ(catalog::ObservingList().Lines(), fileLines_);
  EXPECT_EQ(WindowRows(), fileLines_);
  EXPECT_EQ(ProgRows(), (QStringList{fileLines_[0].left(14), QStringLiteral("M 42").leftJustified(14)}));
  EXPECT_TRUE(planner::ProgObs::Instance().isVisible());
}

TEST_F(ProgramObsTest, ANonEmptyListAsksFirst) {
  struct Case {
    platform::Answer Answer;
    bool FileExists;
    bool Replaced;
  };
  for (const Case c : {Case{platform::Answer::No, true, false}, Case{platform::Answer::Yes, true, true},
                       Case{platform::Answer::Yes, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.Answer) * 10 + c.FileExists);
    catalog::ObservingList().Replace(ownLines_);
    QFile::remove(root_ + QStringLiteral("PROGRAM.OBS"));
    if (c.FileExists) WriteProgram(fileLines_);
    planner::ProgObs::Instance().hide();
    prompts_.ExpectMessage(help::kProgramObsQuestion, help::kProgramObsTitle, platform::Buttons::YesNo, c.Answer);
    Open(core::HelpDocument::DefaultObservingList);
    EXPECT_EQ(drawings_, 0);
    QCoreApplication::processEvents();
    prompts_.VerifyDone();
    const QStringList expected = c.Replaced ? fileLines_ : ownLines_;
    EXPECT_EQ(WindowRows(), expected);
    EXPECT_EQ(ProgRows().size(), expected.size());
    EXPECT_EQ(ProgRows().value(0), expected[0].left(14));
    EXPECT_TRUE(planner::ProgObs::Instance().isVisible());
    planner::ProgObs::Instance().QueryUnload();
    QCoreApplication::processEvents();
    drawings_ = 0;
  }
}

TEST_F(ProgramObsTest, AMissingFileOnlyOpensTheListWindow) {
  planner::ProgObs::Instance().hide();
  // The empty list's window tells so and hides again.
  prompts_.ExpectMessage(planner::EmptyListMessage(), planner::kEmptyListTitle, platform::Buttons::Ok);
  Open(core::HelpDocument::DefaultObservingList);
  QCoreApplication::processEvents();
  prompts_.VerifyDone();
  EXPECT_TRUE(catalog::ObservingList().IsEmpty());
}

}  // namespace
