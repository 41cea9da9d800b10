// The help slide show: the reading rules of HELP.INF, the window's slides,
// Previous and Next, a missing list or picture, and its two openings (the
// document menu's "Quick Visual Help" and the ShowVisualHelp hook).
#include "app/program_fixture.h"
#include "help/help_documents.h"
#include "help/slide_list.h"
#include "help/visual_help.h"
#include "platform/desktop_open.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <optional>
#include <set>

namespace {

using apptest::ProgramTest;

// The existence check is handed in as a function, so no file on disk is needed. A line without an
// equals sign and a line whose file does not exist are dropped without stopping the reading, which
// leaves three slides.
TEST(SlideListTest, ReadingRules) {
  const std::set<QString> files{QStringLiteral("HELP1.JPG"), QStringLiteral("HELP07.JPG"), QStringLiteral("HELP3.JPG")};
  const auto exists = [&files](const QString& name) { return files.count(name) > 0; };
  // CRLF, a bare LF, a stray CR and a last line with no ending are mixed on purpose. The byte e9
  // is not valid UTF-8 by itself, so the expected é holds only if titles are read in a one-byte
  // encoding.
  const QByteArray list =
      "HELP1.JPG = Start\r\n"
      "no equals sign\r\n"
      "HELP2.JPG = Missing file\r\n"
      "  HELP07.JPG  =  Stars = symbols = more  \n"
      "\r"
      "HELP3.JPG=Last\xe9";
  const std::vector<help::Slide> slides = help::ParseSlideList(list, exists);
  // The checks below index up to slides[2], so a wrong count has to end the test here.
  ASSERT_EQ(slides.size(), 3u);
  EXPECT_EQ(slides[0].File, QStringLiteral("HELP1.JPG"));
  EXPECT_EQ(slides[0].Title, QStringLiteral("Start"));
  EXPECT_EQ(slides[1].File, QStringLiteral("HELP07.JPG"));
  // The line is split at its first equals sign only. Later ones belong to the title, and blanks
  // are trimmed at both ends.
  EXPECT_EQ(slides[1].Title, QStringLiteral("Stars = symbols = more"));
  // File keeps the zero of HELP07.JPG as it was written, while Number drops it.
  EXPECT_EQ(slides[1].Number, 7);
  EXPECT_EQ(slides[2].Title, QStringLiteral("Last\u00e9"));
}

TEST(SlideListTest, SlideNumbers) {
  struct Case {
    const char* Name;
    int Number;
  };
  // A name without a usable number gives 0. A blank before the digit is accepted, and ten nines
  // come back as 99999 instead of overflowing the int.
  for (const Case c : {Case{"HELP12.JPG", 12}, Case{"HELP07.JPG", 7}, Case{"HELPX.JPG", 0}, Case{"HLP", 0},
                       Case{"HELP 5.JPG", 5}, Case{"HELP9999999999.JPG", 99999}}) {
    EXPECT_EQ(help::SlideNumber(QString::fromLatin1(c.Name)), c.Number) << c.Name;
  }
  // The picture name is built from the number without padding, so a listed HELP07.JPG leads to
  // HELP7.JPG.
  EXPECT_EQ(help::SlidePictureName(7), QStringLiteral("HELP7.JPG"));
}

TEST(SlideListTest, AtMostAHundredSlides) {
  QByteArray list;
  for (int i = 1; i <= 150; ++i) list += "HELP" + QByteArray::number(i) + ".JPG = Slide " + QByteArray::number(i) + "\r\n";
  const std::vector<help::Slide> slides = help::ParseSlideList(list, [](const QString&) { return true; });
  ASSERT_EQ(slides.size(), 100u);
  // Together with the size this shows that the list is cut at its end: slide 100 is kept and
  // slides 101 to 150 are dropped.
  EXPECT_EQ(slides.back().Number, 100);
}

class VisualHelpTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    StartProgram();
    // The fake opener records each path instead of launching a desktop program. It captures the
    // fixture, so TearDown has to unset it before the fixture goes away.
    platform::SetDesktopOpener([this](const QString& path) {
      opened_ << path;
      return true;
    });
  }
  void TearDown() override {
    platform::SetDesktopOpener(nullptr);
    ProgramTest::TearDown();
  }
  QString Help(const QString& name) const { return root_ + QStringLiteral("HELP/") + name; }
  // A slide picture of one colour.
  void WriteSlide(const QString& name, QColor colour) const {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    // Saving an image does not create folders, so HELP must exist first.
    QDir().mkpath(root_ + QStringLiteral("HELP"));
    // A failed assertion here leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(image.save(Help(name), "JPG"));
  }
  void WriteList(const QByteArray& text) const { apptest::Touch(Help(QStringLiteral("HELP.INF")), text); }
  // Reads the titles from the combo box itself, so the comparison covers their order as well as
  // their text.
  static QStringList Titles(const help::VisualHelp& window) {
    QStringList titles;
    for (int i = 0; i < window.Combo1->count(); ++i) titles << window.Combo1->itemText(i);
    return titles;
  }
  static bool PreviousOn(const help::VisualHelp& w) { return w.Command2[0]->isEnabled(); }
  static bool NextOn(const help::VisualHelp& w) { return w.Command2[1]->isEnabled(); }
  QStringList opened_;
};

TEST_F(VisualHelpTest, SlidesPreviousAndNext) {
  WriteSlide(QStringLiteral("HELP1.JPG"), Qt::red);
  WriteSlide(QStringLiteral("HELP7.JPG"), Qt::green);
  // The file HELP07.JPG is listed; its picture is HELP7.JPG. HELP9.JPG is
  // listed by an existing file name but has no picture of its own.
  apptest::Touch(Help(QStringLiteral("HELP07.JPG")));
  apptest::Touch(Help(QStringLiteral("HELP009.TXT")));
  // Four lines give three slides, because HELP2.JPG does not exist. The slides after it move up,
  // and HELP07.JPG becomes slide 2.
  WriteList("HELP1.JPG = First\r\nHELP2.JPG = Missing\r\nHELP07.JPG = Stars = symbols\r\nHELP009.TXT = No picture\r\n");
  help::VisualHelp window;
  window.show();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Orvantix - Quick Visual Help"));
  EXPECT_EQ(Titles(window), (QStringList{QStringLiteral("First"), QStringLiteral("Stars = symbols"),
                                         QStringLiteral("No picture")}));
  // CurrentSlide counts from 1, while the combo box index counts from 0: slide 3 further down is
  // index 2.
  EXPECT_EQ(window.CurrentSlide(), 1);
  EXPECT_EQ(window.ShownPicture(), Help(QStringLiteral("HELP1.JPG")));
  EXPECT_FALSE(PreviousOn(window));
  EXPECT_TRUE(NextOn(window));
  QTest::mouseClick(window.Command2[1], Qt::LeftButton);
  EXPECT_EQ(window.CurrentSlide(), 2);
  // The slide's position and its picture number are separate: slide 2 shows HELP7.JPG.
  EXPECT_EQ(window.ShownPicture(), Help(QStringLiteral("HELP7.JPG")));
  EXPECT_TRUE(PreviousOn(window));
  // The last slide's picture is missing: the previous picture stays.
  QTest::mouseClick(window.Command2[1], Qt::LeftButton);
  EXPECT_EQ(window.CurrentSlide(), 3);
  EXPECT_EQ(window.ShownPicture(), Help(QStringLiteral("HELP7.JPG")));
  EXPECT_FALSE(NextOn(window));
  // Next on the last slide changes nothing.
  window.Next();
  EXPECT_EQ(window.CurrentSlide(), 3);
  EXPECT_EQ(window.Combo1->currentIndex(), 2);
  QTest::mouseClick(window.Command2[0], Qt::LeftButton);
  EXPECT_EQ(window.CurrentSlide(), 2);
  // The handbook opens only when it exists; the window stays.
  QTest::mouseClick(window.Command1[1], Qt::LeftButton);
  // This click came before the handbook was written, so nothing may have reached the opener. The
  // same click after the file exists adds one path.
  EXPECT_TRUE(opened_.isEmpty());
  apptest::Touch(root_ + QStringLiteral("Handbook.html"), "<html></html>");
  QTest::mouseClick(window.Command1[1], Qt::LeftButton);
  EXPECT_EQ(opened_.size(), 1);
  EXPECT_TRUE(window.isVisible());
  QTest::mouseClick(window.Command1[0], Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
}

TEST_F(VisualHelpTest, EdgeListsLeaveTheButtonsDisabled) {
  struct Case {
    const char* Name;
    // An empty optional means that no HELP.INF is written at all, which is a different case from a
    // list without usable slides.
    std::optional<QByteArray> List;
    int Slides;
  };
  const Case cases[] = {
      {"missing list", std::nullopt, 0},
      {"no existing slide", QByteArray("HELP5.JPG = Gone\r\n"), 0},
      {"one slide", QByteArray("HELP1.JPG = Only\r\n"), 1},
  };
  WriteSlide(QStringLiteral("HELP1.JPG"), Qt::blue);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The folder is shared by all cases, so the list of the previous pass has to go before the
    // next one is set up.
    QFile::remove(Help(QStringLiteral("HELP.INF")));
    if (c.List) WriteList(*c.List);
    // The list was removed or rewritten behind the program's back, so path lookups remembered from
    // the previous pass must not be reused.
    platform::ClearResolvePathCache();
    help::VisualHelp window;
    window.show();
    EXPECT_EQ(window.Combo1->count(), c.Slides);
    EXPECT_FALSE(PreviousOn(window));
    EXPECT_FALSE(NextOn(window));
    // A click on a disabled button does nothing, so the methods are called directly to show that
    // they cope with zero slides or one.
    window.Next();
    window.Previous();
    EXPECT_FALSE(NextOn(window));
  }
}

TEST_F(VisualHelpTest, TheTextNamesTheHelpFolderAndNoWebAddress) {
  help::VisualHelp window;
  // Both texts under the title point at the HELP folder; none at a web page.
  for (const QLabel* label : {window.Label2[0], window.Label2[1]}) {
    SCOPED_TRACE(label->objectName().toStdString());
    const QString text = label->text();
    EXPECT_TRUE(text.contains(QStringLiteral("HELP folder")));
    // The search ignores case, and a hit prints the word that was found.
    for (const char* elsewhere : {"http", "www", "from there", "web"}) {
      EXPECT_FALSE(text.contains(QLatin1String(elsewhere), Qt::CaseInsensitive)) << elsewhere;
    }
  }
}

// The slide show opens centred on the screen, also where the toolbox is,
// and inside the screen.
TEST_F(VisualHelpTest, ItOpensCentredOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // A fake toolbox of 200 by 200 pixels is put over the middle of the screen. A window that moved
  // aside for it would fail the centre checks below.
  core::Hooks().Program.ToolboxFrame = [&screen] {
    return std::optional<QRect>(QRect(screen.center() - QPoint(100, 100), QSize(200, 200)));
  };
  help::VisualHelp window;
  const QRect frame = window.frameGeometry();
  EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
  // QRect rounds its centre to whole pixels (x from 0 to 199 gives 99), so screen and window may
  // differ by one.
  EXPECT_NEAR(frame.center().x(), screen.center().x(), 1);
  EXPECT_NEAR(frame.center().y(), screen.center().y(), 1);
}

// The two openings run the window modally; it is closed by its close button.
TEST_F(VisualHelpTest, TheMenuItemAndTheHookShowItModally) {
  WriteSlide(QStringLiteral("HELP1.JPG"), Qt::red);
  WriteList("HELP1.JPG = First\r\n");
  int shown = 0;
  // A modal window blocks its caller until it is closed, so the closing is queued before the
  // opening. The zero timer fires once the window's own event loop runs.
  const auto closeWhenShown = [&shown] {
    QTimer::singleShot(0, [&shown] {
      auto* window = dynamic_cast<help::VisualHelp*>(QApplication::activeModalWidget());
      // A failure here returns from the timer's function only, not from the test.
      ASSERT_NE(window, nullptr);
      ++shown;
      EXPECT_EQ(window->Combo1->count(), 1);
      // This click ends the modal loop and lets the opening call below return.
      QTest::mouseClick(window->Command1[0], Qt::LeftButton);
    });
  };
  closeWhenShown();
  core::Hooks().Help.OpenHelpDocument(core::HelpDocument::QuickVisualHelp);
  closeWhenShown();
  core::Hooks().Help.ShowVisualHelp();
  // Proves that the timer's checks ran to the end for both openings, since a skipped one would
  // otherwise go unnoticed.
  EXPECT_EQ(shown, 2);
}

}  // namespace
