// The help reader on the real program: opening from its callers' controls,
// the disabled windows and every way out, the keys, the display, the search,
// the jump, the constellation page, the bookmarks and damaged help files.
#include "app/program_fixture.h"

#include "catalog/active_object.h"
#include "core/colour_tables.h"
#include "core/commands.h"
#include "core/control_names.h"
#include "help/help_source.h"
#include "help/help_window.h"
#include "mapwin/map_keys.h"
#include "platform/fixed_pitch_font.h"
#include "platform/twips.h"
#include "viewer/photo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <cmath>

namespace {

using apptest::ProgramTest;
using help::HelpWindow;

// The reference topic: jump lines and lines to search.
const QByteArray kReference =
    "%chapter Positions\n"
    "%section   Jump lines\n"
    "M 42       12 00.0 +80 00 named object, another position\n"
    "Nowhere    00 42.7 +41 16 a position without a known name\n"
    "Andromeda is a constellation\n"
    "Perseus\n"
    "%section Second\n"
    "second section\n"
    "%chapter .hidden\n"
    "%section Hidden\n"
    "hidden chapter\n"
    "%chapter After the hidden one\n"
    "%section Visible\n"
    "after\n";

QByteArray Page(const char* name) {
  return QByteArray("%chapter ") + name + "\n%section Overview\noverview of " + name +
         "\n%section Stars\nstars of " + name + "\n%section Objects\nobjects\n";
}

// The tables: 30 chapters of four sections.
QByteArray Tables() {
  QByteArray source;
  for (int c = 0; c < 30; ++c) {
    source += "%chapter Table " + QByteArray::number(c) + "\n";
    for (int s = 0; s < 4; ++s) source += "%section Row group " + QByteArray::number(s) + "\nrow " + QByteArray::number(c) + "\n";
  }
  return source;
}

QString Heading(const QString& text) { return text.toUpper().leftJustified(80, QLatin1Char('-')); }

class HelpWindowTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    WriteHelp("TARVO.HLP", kReference);
    WriteHelp("TARVO1.HLP", Tables());
    WriteHelp("AND.HLP", Page("Andromeda"));
    WriteHelp("ORI.HLP", Page("Orion"));
    StartProgram();
    catalog::ActiveObject.Constellation = QStringLiteral("ORI");
    // The viewer exists, as after its first use.
    viewer::Photo::Instance();
  }

  void WriteHelp(const char* name, const QByteArray& source) {
    const help::CompiledHelp compiled = help::CompileHelpSource(source);
    ASSERT_TRUE(compiled.Ok) << compiled.Error.Message.toStdString();
    apptest::Touch(root_ + QStringLiteral("HELP/") + QString::fromLatin1(name), compiled.Bytes);
  }

  static HelpWindow& Help() { return HelpWindow::Instance(); }
  static QStringList Lines() {
    QStringList lines;
    for (int i = 0; i < Help().List1->count(); ++i) lines << Help().List1->item(i)->text();
    return lines;
  }
  static void ShowThroughRef() { toolbox::Controls(Box()).Command2[19]->click(); }

  // The reader shows and the other windows wait for it.
  static void ExpectOpen() {
    EXPECT_TRUE(Help().isVisible());
    EXPECT_FALSE(Map().isEnabled());
    EXPECT_FALSE(Box().isEnabled());
    EXPECT_FALSE(viewer::Photo::Instance().isEnabled());
  }
  // Hidden, and after the short wait the other windows work again.
  static void ExpectClosed() {
    EXPECT_FALSE(Help().isVisible());
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return Map().isEnabled() && Box().isEnabled() && viewer::Photo::Instance().isEnabled(); }));
  }
  static void SelectLine(int row) { Help().List1->setCurrentRow(row); }
  static void ClickLine(int row, Qt::MouseButton button) {
    QListWidget* list = Help().List1;
    QTest::mouseClick(list->viewport(), button, {}, list->visualItemRect(list->item(row)).center());
  }
};

TEST_F(HelpWindowTest, FirstLoadOpensTheActiveObjectsConstellationAtItsSecondSection) {
  ShowThroughRef();
  ExpectOpen();
  EXPECT_EQ(Help().windowTitle(), QStringLiteral("Orvantix: reference - click on the list to jump"));
  EXPECT_EQ(Help().Combo1->count(), 12);
  EXPECT_EQ(Help().Combo1->itemText(11), QStringLiteral("Program"));
  EXPECT_EQ(Help().Combo1->currentIndex(), 3);
  EXPECT_EQ(Help().Combo2->count(), 88);
  EXPECT_EQ(Help().Combo2->currentText(), QStringLiteral("ORI"));
  EXPECT_EQ(Help().Combo3->currentIndex(), 1);
  EXPECT_EQ(Lines(), (QStringList{Heading("Stars"), QStringLiteral("stars of Orion").leftJustified(80)}));
  EXPECT_EQ(Help().List1->font().family(), platform::FixedPitchFont(8.25).family());
  EXPECT_EQ(Help().width(), static_cast<int>(std::lround(platform::TwipsToPixels(8815))));
}

TEST_F(HelpWindowTest, ListsDisplayTopicsChaptersAndSections) {
  ShowThroughRef();
  HelpWindow& h = Help();
  ASSERT_TRUE(h.SetTopic(0));
  // The "." title is not listed: the next title selects its chapter.
  EXPECT_EQ(h.Combo2->count(), 2);
  EXPECT_EQ(h.Combo2->itemText(1), QStringLiteral("After the hidden one"));
  EXPECT_EQ(h.Combo3->itemText(0), QStringLiteral("  Jump lines").leftJustified(80));
  EXPECT_EQ(Lines().first(), Heading("Jump lines"));
  EXPECT_EQ(Lines().size(), 5);
  ASSERT_TRUE(h.SetChapter(1));
  EXPECT_EQ(h.Combo3->itemText(0), QStringLiteral("Hidden").leftJustified(80));
  EXPECT_EQ(Lines(), (QStringList{Heading("Hidden"), QStringLiteral("hidden chapter").leftJustified(80)}));
  // A user's choice of the chosen section shows it again.
  h.List1->clear();
  Q_EMIT h.Combo3->activated(0);
  EXPECT_EQ(Lines().size(), 2);
  // A position the list does not hold fails and changes nothing.
  EXPECT_FALSE(h.SetSection(5));
  EXPECT_EQ(h.Combo3->currentIndex(), 0);
}

TEST_F(HelpWindowTest, EscAndSpaceCloseArrowKeysMoveInTheLists) {
  ShowThroughRef();
  HelpWindow& h = Help();
  h.SetTopic(1);
  QTest::keyClick(h.Combo2, Qt::Key_Down);
  EXPECT_TRUE(h.isVisible());
  EXPECT_EQ(h.Combo2->currentIndex(), 1);
  EXPECT_EQ(Lines().last(), QStringLiteral("row 1").leftJustified(80));
  QTest::keyClick(h.Combo3, Qt::Key_Down);
  EXPECT_EQ(h.Combo3->currentIndex(), 1);
  QTest::keyClick(h.List1, Qt::Key_Down);
  EXPECT_TRUE(h.isVisible());

  struct Way {
    const char* Name;
    std::function<void()> Close;
  };
  const std::vector<Way> ways = {
      {"Esc in the chapter list", [&] { QTest::keyClick(h.Combo2, Qt::Key_Escape); }},
      {"Space in the topic list", [&] { QTest::keyClick(h.Combo1, Qt::Key_Space); }},
      {"Space in the text list", [&] { QTest::keyClick(h.List1, Qt::Key_Space); }},
      {"Esc in the search box", [&] { QTest::keyClick(h.Text1, Qt::Key_Escape); }},
      {"Space on the window", [&] { QTest::keyClick(&h, Qt::Key_Space); }},
      {"the close box", [&] { h.close(); }},
      {"a right click", [&] { ClickLine(0, Qt::RightButton); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.Name);
    ShowThroughRef();
    ExpectOpen();
    way.Close();
    ExpectClosed();
  }
  // A blank typed into the search box stays there.
  ShowThroughRef();
  QTest::keyClick(h.Text1, Qt::Key_Space);
  EXPECT_TRUE(h.isVisible());
  EXPECT_EQ(h.Text1->text(), QStringLiteral(" "));
}

TEST_F(HelpWindowTest, SearchWrapsKeepsUpperCaseAndReportsNoMatch) {
  ShowThroughRef();
  HelpWindow& h = Help();
  h.SetTopic(0);
  SelectLine(3);
  QTest::keyClicks(h.Text1, QStringLiteral("nowhere"));
  QTest::keyClick(h.Text1, Qt::Key_Return);
  EXPECT_EQ(h.List1->currentRow(), 2);
  EXPECT_EQ(h.Text1->text(), QStringLiteral("NOWHERE"));
  EXPECT_EQ(h.SearchText(), QStringLiteral("NOWHERE"));
  // No match: the box says so and the selection stays; the next key empties it.
  h.Text1->setText(QStringLiteral("orion"));
  h.Command1[2]->click();
  EXPECT_EQ(h.Text1->text(), QStringLiteral("( Not found )"));
  EXPECT_EQ(h.List1->currentRow(), 2);
  QTest::keyClick(h.Text1, Qt::Key_P);
  EXPECT_EQ(h.Text1->text(), QStringLiteral("p"));
  // An empty search selects the next line.
  h.Text1->clear();
  QTest::keyClick(h.Text1, Qt::Key_Enter);
  EXPECT_EQ(h.List1->currentRow(), 3);
}

TEST_F(HelpWindowTest, JumpsToANamedObjectOrToAPosition) {
  core::ToolboxControls().SetValue(core::kDockedCheck, 1);
  ShowThroughRef();
  HelpWindow& h = Help();
  h.SetTopic(0);
  // A known name wins over the position on its line.
  SelectLine(1);
  QTest::keyClick(h.List1, Qt::Key_Return);
  EXPECT_FALSE(h.isVisible());
  EXPECT_NEAR(core::CurrentChartState.CentreRA, 5 + 35.3 / 60, 1e-3);
  EXPECT_NEAR(core::CurrentChartState.CentreDec, -(5 + 23.0 / 60), 1e-3);
  EXPECT_EQ(core::ToolboxControls().Text(core::kNameBox), QStringLiteral("NGC 1976"));
  EXPECT_EQ(h.HelpRecord().Name1.trimmed(), QStringLiteral("NGC 1976"));
  EXPECT_EQ(toolbox::Controls(Box()).SSTab1->currentIndex(), 0);
  ExpectClosed();

  // An unknown name with a position: the chart centres there and is drawn.
  ShowThroughRef();
  ClickLine(2, Qt::LeftButton);
  EXPECT_FALSE(h.isVisible());
  EXPECT_NEAR(core::CurrentChartState.CentreRA, 42.7 / 60, 1e-4);
  EXPECT_NEAR(core::CurrentChartState.CentreDec, 41 + 16.0 / 60, 1e-4);
  EXPECT_NEAR(core::LastDrawnChartState.CentreRA, 42.7 / 60, 1e-4);
  EXPECT_NEAR(core::LastDrawnChartState.CentreDec, 41 + 16.0 / 60, 1e-4);
  ExpectClosed();

  // A right click closes without a jump; a line without name or position
  // moves nothing.
  for (const auto& [row, button] : {std::pair{1, Qt::RightButton}, std::pair{3, Qt::LeftButton}}) {
    ShowThroughRef();
    ClickLine(row, button);
    EXPECT_FALSE(h.isVisible());
    EXPECT_NEAR(core::CurrentChartState.CentreRA, 42.7 / 60, 1e-4);
    ExpectClosed();
  }
}

TEST_F(HelpWindowTest, GetConstelOpensTheActiveObjectsPageOrDoesNothing) {
  ShowThroughRef();
  HelpWindow& h = Help();
  h.SetTopic(0);
  const QStringList before = Lines();
  for (const char* unknown : {"XYZ", "ori", "", "(RA/DEC)"}) {
    catalog::ActiveObject.Constellation = QString::fromLatin1(unknown);
    h.Command1[1]->click();
    EXPECT_EQ(h.Combo1->currentIndex(), 0) << unknown;
    EXPECT_EQ(Lines(), before) << unknown;
  }
  catalog::ActiveObject.Constellation = QStringLiteral("AND");
  h.Command1[1]->click();
  EXPECT_EQ(h.Combo1->currentIndex(), 3);
  EXPECT_EQ(h.Combo2->currentText(), QStringLiteral("AND"));
  EXPECT_EQ(h.Combo3->currentIndex(), 1);
  EXPECT_EQ(Lines().first(), Heading("Stars"));
  // "Auto cons" follows the active object when the window is activated.
  h.Check1->setChecked(true);
  catalog::ActiveObject.Constellation = QStringLiteral("ORI");
  QApplication::setActiveWindow(nullptr);
  QApplication::setActiveWindow(&h);
  ASSERT_TRUE(h.isActiveWindow());
  EXPECT_EQ(h.Combo2->currentText(), QStringLiteral("ORI"));
  EXPECT_EQ(Lines().last(), QStringLiteral("stars of Orion").leftJustified(80));
}

TEST_F(HelpWindowTest, BookmarksRestoreTopicChapterSectionAndLine) {
  ShowThroughRef();
  HelpWindow& h = Help();
  EXPECT_FALSE(h.Command1[6]->isEnabled());
  h.SetTopic(1);
  h.SetChapter(4);
  h.SetSection(2);
  SelectLine(1);
  h.Command1[4]->click();  // Set2
  EXPECT_TRUE(h.Command1[7]->isEnabled());
  EXPECT_FALSE(h.Command1[6]->isEnabled());
  h.SetTopic(0);
  SelectLine(3);
  h.Command1[7]->click();  // Go2
  EXPECT_EQ(h.Combo1->currentIndex(), 1);
  EXPECT_EQ(h.Combo2->currentIndex(), 4);
  EXPECT_EQ(h.Combo3->currentIndex(), 2);
  EXPECT_EQ(h.List1->currentRow(), 1);
  EXPECT_EQ(h.List1->currentItem()->text(), QStringLiteral("row 4").leftJustified(80));
}

TEST_F(HelpWindowTest, MissingEmptyAndDamagedFilesShowWhyAndCreateNothing) {
  QDir(root_ + QStringLiteral("HELP")).removeRecursively();
  ShowThroughRef();
  HelpWindow& h = Help();
  ExpectOpen();
  EXPECT_EQ(Lines(), QStringList{"( Help file missing: AND.HLP )"});
  EXPECT_FALSE(QDir(root_ + QStringLiteral("HELP")).exists());
  h.SetTopic(0);
  EXPECT_EQ(Lines(), QStringList{"( Help file missing: TARVO.HLP )"});
  EXPECT_EQ(h.Combo2->count(), 0);
  EXPECT_EQ(h.Combo3->count(), 0);
  // A chapter chosen in the constellation list whose file is missing:
  // the topic is chosen again once, then the list stays as it is.
  h.SetTopic(3);
  EXPECT_TRUE(h.SetChapter(10));
  EXPECT_EQ(Lines(), QStringList{"( Help file missing: AND.HLP )"});
  EXPECT_FALSE(QDir(root_ + QStringLiteral("HELP")).exists());

  const QByteArray good = help::CompileHelpSource(kReference).Bytes;
  QByteArray pastEnd = good;
  qToLittleEndian<std::int32_t>(5000, pastEnd.data() + 8);
  struct Case {
    const char* Name;
    QByteArray Bytes;
    QStringList Lines;
  };
  const std::vector<Case> cases = {
      {"empty", QByteArray(), {"( Help file empty: TARVO.HLP )"}},
      {"table cut", good.left(20), {"( No chapters in TARVO.HLP )"}},
      {"no boundary", QByteArray(400, '\0'), {"( Help file damaged: TARVO.HLP )"}},
      {"chapter cut", good.left(10 * 81), {Heading("Jump lines"), "M 42", "Nowhere"}},
      {"boundary past the end", pastEnd, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    apptest::Touch(root_ + QStringLiteral("HELP/TARVO.HLP"), c.Bytes);
    h.SetTopic(2);
    h.SetTopic(0);
    if (c.Lines.isEmpty()) {
      EXPECT_EQ(Lines().first(), Heading("Jump lines"));
    } else {
      EXPECT_EQ(Lines().first(), c.Lines.first());
      EXPECT_EQ(Lines().size(), c.Lines.size());
    }
  }
  // The whole chapter 1 runs to the end of the file when its boundary lies past it.
  EXPECT_EQ(h.Combo3->count(), 4);
}

TEST_F(HelpWindowTest, AOneSectionConstellationPageRetriesTheTopicOnceAndStops) {
  WriteHelp("ORI.HLP", "%chapter Orion\n%section Only\nonly one section\n");
  ShowThroughRef();
  HelpWindow& h = Help();
  h.SetTopic(0);
  h.SetTopic(3);
  // Choosing ORI fails at its second section: the topic is chosen again,
  // which shows the first page.
  h.SetChapter(static_cast<int>(help::ConstellationCodes().indexOf(QStringLiteral("ORI")) / 4));
  EXPECT_EQ(h.Combo2->currentText(), QStringLiteral("AND"));
  EXPECT_EQ(Lines().first(), Heading("Overview"));
  // With both pages of one section the retry fails too and ends.
  WriteHelp("AND.HLP", "%chapter Andromeda\n%section Only\nonly one section\n");
  h.SetChapter(static_cast<int>(help::ConstellationCodes().indexOf(QStringLiteral("ORI")) / 4));
  EXPECT_TRUE(h.isVisible());
}

TEST_F(HelpWindowTest, CallersOpenCloseFocusAndRaiseTheReader) {
  // The toolbar's index 11.
  toolbox::Controls(Box()).Command5[11]->click();
  ExpectOpen();
  Help().CloseHelp();
  ExpectClosed();
  // Space on the viewer's work picture.
  viewer::Photo& photo = viewer::Photo::Instance();
  photo.show();
  QTest::keyClick(photo.Picture2, Qt::Key_Space);
  ExpectOpen();
  Help().CloseHelp();
  ExpectClosed();
  // The jump list's line 12: the tables' chapter 22, section 0.
  Q_EMIT toolbox::Controls(Box()).Combo6->activated(12);
  ExpectOpen();
  EXPECT_EQ(Help().Combo1->currentIndex(), 1);
  EXPECT_EQ(Help().Combo2->currentIndex(), 22);
  EXPECT_EQ(Help().Combo3->currentIndex(), 0);
  EXPECT_EQ(Lines().last(), QStringLiteral("row 22").leftJustified(80));
  // Line 14 opens section 3 of the same chapter, loaded again.
  Q_EMIT toolbox::Controls(Box()).Combo6->activated(14);
  EXPECT_EQ(Help().Combo2->currentIndex(), 22);
  EXPECT_EQ(Help().Combo3->currentIndex(), 3);
  // Unticking "Obs DB" closes it.
  QCheckBox* obsDb = toolbox::Controls(Box()).Check1[toolbox::kObsDbBox];
  obsDb->setEnabled(true);
  Box().setEnabled(true);
  obsDb->setChecked(true);
  obsDb->click();
  ExpectClosed();
  // "Spec" gives the reader the focus when it shows (the registered hook,
  // watched on its way).
  ShowThroughRef();
  Box().setEnabled(true);
  bool focused = false;
  const auto realFocus = core::Hooks().Help.FocusHelpWindow;
  core::Hooks().Help.FocusHelpWindow = [&] { return focused = realFocus(); };
  toolbox::Controls(Box()).Check1[toolbox::kSpecBox]->click();
  core::Hooks().Help.FocusHelpWindow = realFocus;
  EXPECT_TRUE(focused);
  EXPECT_TRUE(Help().isVisible());
  // A key on the disabled map brings it forward.
  Map().setEnabled(false);
  QApplication::setActiveWindow(nullptr);
  const float ra = core::CurrentChartState.CentreRA;
  const QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  mapwin::MapKeyEvent(left);
  EXPECT_TRUE(QTest::qWaitFor([] { return Help().isActiveWindow(); }));
  EXPECT_EQ(core::CurrentChartState.CentreRA, ra);
  // The toolbox's exit closes it.
  Box().setEnabled(true);
  prompts_.ExpectMessage(QStringLiteral("Save the configuration file (Orvantix.INI)?"),
                         QStringLiteral("Exit from the program"), platform::Buttons::YesNoCancel,
                         platform::Answer::No);
  EXPECT_TRUE(Box().close());
  EXPECT_FALSE(Help().isVisible());
}

TEST_F(HelpWindowTest, ATopicOpensAtItsFirstChapterAndSection) {
  // The hook of the toolbox's library list, rows 0 to 11.
  core::Hooks().Help.ShowHelpTopic(0);
  ExpectOpen();
  EXPECT_EQ(Help().Combo1->currentIndex(), 0);
  EXPECT_EQ(Lines().first(), Heading("Jump lines"));
  core::Hooks().Help.ShowHelpTopic(3);
  EXPECT_EQ(Help().Combo1->currentIndex(), 3);
  EXPECT_EQ(Help().Combo2->currentText(), QStringLiteral("AND"));
  EXPECT_EQ(Help().Combo3->currentIndex(), 0);
  EXPECT_EQ(Lines().first(), Heading("Overview"));
}

TEST_F(HelpWindowTest, ColourSchemesColourTheReader) {
  ShowThroughRef();
  core::ScreenColours[8] = core::RgbColour(10, 20, 30);
  core::ScreenColours[7] = core::RgbColour(40, 50, 60);
  Box().upcolors();
  EXPECT_EQ(Help().List1->palette().color(QPalette::Base), QColor(10, 20, 30));
  EXPECT_EQ(Help().Text1->palette().color(QPalette::Base), QColor(40, 50, 60));
}

// Opening the reader repaints the toolbox in the scheme's colours; the
// colour pickers keep showing the colours they pick: the observing list's
// "Labels" and "Circles" and the star fill in their chart colours, a picked
// information card colour with its black text.
TEST_F(HelpWindowTest, OpeningTheReaderKeepsTheColourPickersColours) {
  const std::pair<core::ToolboxCommandId, QColor> buttons[] = {
      {core::ToolboxCommandId::StarFillColour, QColor(200, 100, 0)},
      {core::ToolboxCommandId::DsoLabelColour, QColor(0, 255, 255)},
      {core::ToolboxCommandId::DsoCircleColour, QColor(0, 0, 255)}};
  for (const auto& [command, colour] : buttons) {
    prompts_.ExpectColour(core::RgbColour(colour.red(), colour.green(), colour.blue()));
    toolbox::Controls(Box()).CommandButton(command)->click();
  }
  QLabel* card = toolbox::Controls(Box()).Label4;
  prompts_.ExpectColour(core::RgbColour(250, 240, 100));
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), card->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(card, &release);
  ShowThroughRef();
  ExpectOpen();
  for (const auto& [command, colour] : buttons) {
    EXPECT_EQ(toolbox::Controls(Box()).CommandButton(command)->palette().color(QPalette::Button), colour)
        << core::IndexOf(command);
  }
  EXPECT_EQ(card->palette().color(QPalette::Window), QColor(250, 240, 100));
  EXPECT_EQ(card->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

}  // namespace
