// The text and clipboard viewer on the real program: the quick reference and
// its line limit, the window sizes of the three modes, every way it closes,
// the right click's copy and file dialog, the hand-over of the selected line
// to the Quick Finder's output list, and the fillers through their callers'
// controls (the toolbar's deploy button, the chart copies, "Copy: Show
// clipboard").
#include "app/config_window.h"
#include "app/program_fixture.h"

#include "core/app_hooks.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "help/text_viewer.h"
#include "platform/clipboard.h"
#include "platform/twips.h"
#include "toolbox/toolbar_commands.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

using apptest::ProgramTest;
using help::Clipb;

const QString kQuickReferenceCaption = QString::fromLatin1(help::kQuickReferenceCaption);
const QString kPictureCaption = QString::fromLatin1(help::kPictureViewerCaption);
const QString kEchoLabel = QStringLiteral("Label17");

int Pixels(double twips) { return static_cast<int>(std::lround(platform::TwipsToPixels(twips))); }

QByteArray NumberedLines(int count) {
  QByteArray bytes;
  for (int i = 0; i < count; ++i) bytes += "line " + QByteArray::number(i) + "\r\n";
  return bytes;
}

// A line of the Quick Finder's output list: the name at column 11, the
// echo's second half from column 41.
QString OutputLine(int row) {
  return QStringLiteral("ROW%1").arg(row).leftJustified(10) + QStringLiteral("M 42").leftJustified(30) +
         QStringLiteral("second half %1").arg(row);
}

// The echo the output list's click writes for a line.
QString Echo(const QString& line) { return line.left(31) + QStringLiteral("\r\n") + line.mid(40, 31); }

// Prompts that take the focus from the viewer as a real box and dialog do:
// the map window is activated before each answer.
class FocusTakingPrompts : public testsupport::ScriptedPrompts {
 public:
  platform::Answer Message(const QString& text, const QString& title, platform::Buttons buttons,
                           platform::Icon icon) override {
    TakeFocus();
    return ScriptedPrompts::Message(text, title, buttons, icon);
  }
  std::optional<QString> OpenFile(const QString& title, const QString& folder, const QString& filter,
                                  int filterIndex, const QString& fileName) override {
    TakeFocus();
    return ScriptedPrompts::OpenFile(title, folder, filter, filterIndex, fileName);
  }
  bool ViewerStayedOpen = true;

 private:
  void TakeFocus() {
    mapwin::MapWindow& map = mapwin::MapWindow::Instance();
    map.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&map] { return QGuiApplication::focusWindow() == map.windowHandle(); }));
    if (Clipb* viewer = Clipb::Existing()) ViewerStayedOpen = ViewerStayedOpen && viewer->isVisible();
  }
};

class TextViewerTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    StartProgram();
    Map().show();
    // Showing the map window shows the toolbox again, a moment later.
    QTest::qWait(100);
    ActivateMap();
  }

  // The map window becomes the active window, as the window manager makes
  // another window active when one closes (the offscreen screen does not).
  static void ActivateMap() {
    Map().activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == Map().windowHandle(); }));
  }

  static Clipb& Viewer() { return *Clipb::Existing(); }

  // The quick reference as the document menu asks for it: an empty list.
  static void ShowQuickReference() { core::Hooks().Help.ShowClipboardList({}, -1, QStringLiteral("unused")); }

  static QStringList ViewerLines() {
    QStringList lines;
    for (int row = 0; row < Viewer().List1->count(); ++row) lines << Viewer().List1->item(row)->text();
    return lines;
  }

  static void WaitUntilActive() {
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == Viewer().windowHandle(); }));
  }

  // A button released on a line of the viewer's list (the press selects it).
  static void ClickRow(int row, Qt::MouseButton button = Qt::LeftButton) {
    QListWidget* list = Viewer().List1;
    const QRect place = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), button, {}, place.center());
  }

  // The Quick Finder's output list with `count` lines, line `selected`
  // selected without running its click.
  static QStringList FillOutputList(int count, int selected) {
    QStringList lines;
    for (int row = 0; row < count; ++row) lines << OutputLine(row);
    core::ToolboxControls().SetLines(core::kOutputList, lines);
    core::ToolboxControls().SetValue(core::kOutputList, selected);
    core::ToolboxControls().SetText(kEchoLabel, QStringLiteral("untouched"));
    return lines;
  }

  platform::FakeClipboard clipboard_;
  platform::ScopedClipboard useClipboard_{clipboard_};
};

TEST_F(TextViewerTest, TheQuickReferenceShowsAtMost10001Lines) {
  struct Case {
    const char* Name;
    int Lines;  // -1: no README.TXT
    int Shown;
  };
  const Case cases[] = {{"README.TXT", 20000, 10001}, {"README.TXT", 10001, 10001}, {"readme.txt", 3, 3},
                        {nullptr, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Lines);
    for (const char* name : {"README.TXT", "readme.txt"}) QFile::remove(root_ + QString::fromLatin1(name));
    platform::ClearResolvePathCache();
    if (c.Name != nullptr) apptest::Touch(root_ + QString::fromLatin1(c.Name), NumberedLines(c.Lines));
    ShowQuickReference();
    Clipb& viewer = Viewer();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_TRUE(viewer.ListShown());
    EXPECT_EQ(viewer.windowTitle(), kQuickReferenceCaption);
    EXPECT_EQ(viewer.ReadmeMode(), -1);
    ASSERT_EQ(viewer.List1->count(), c.Shown);
    if (c.Shown > 0) {
      EXPECT_EQ(viewer.List1->item(0)->text(), QStringLiteral("line 0"));
      EXPECT_EQ(viewer.List1->item(c.Shown - 1)->text(), QStringLiteral("line %1").arg(c.Shown - 1));
      EXPECT_EQ(viewer.List1->currentRow(), 0);
    }
    viewer.CloseViewer();
    EXPECT_FALSE(viewer.isVisible());
  }
}

TEST_F(TextViewerTest, TextIsReadFromTheCodePage) {
  apptest::Touch(root_ + QStringLiteral("README.TXT"), "Sirius \x96 5\xBA\r\n\x80");
  ShowQuickReference();
  EXPECT_EQ(ViewerLines(), (QStringList{QString::fromUtf8("Sirius \u2013 5\u00BA"), QString::fromUtf8("\u20AC")}));
}

TEST_F(TextViewerTest, SizesOfTheModesAndTheListsPlace) {
  apptest::Touch(root_ + QStringLiteral("README.TXT"), NumberedLines(5));
  struct Case {
    const char* Mode;
    std::function<void()> Show;
    int Width;
  };
  const Case cases[] = {
      {"quick reference", [] { ShowQuickReference(); }, 600},
      {"list", [] { core::Hooks().Help.ShowClipboardList({"a", "b"}, 1, QStringLiteral("Caller's caption")); }, 600},
      {"picture",
       [] {
         QImage picture(640, 480, QImage::Format_RGB32);
         picture.fill(Qt::red);
         core::Hooks().Help.ShowClipboardPicture(picture);
       },
       400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Mode);
    ActivateMap();
    // At the screen's top-left corner while the toolbox is elsewhere.
    Box().move(Map().frameGeometry().right() + 1, 0);
    c.Show();
    Clipb& viewer = Viewer();
    WaitUntilActive();
    EXPECT_EQ(viewer.size(), QSize(c.Width, 400));
    EXPECT_EQ(viewer.pos(), QPoint(0, 0));
    if (viewer.ListShown()) {
      EXPECT_EQ(viewer.List1->geometry(),
                QRect(0, 0, c.Width - Pixels(100), 400 - Pixels(300)));
      // A resized window takes the list along.
      viewer.resize(700, 500);
      EXPECT_EQ(viewer.List1->size(), QSize(700 - Pixels(100), 500 - Pixels(300)));
    } else {
      EXPECT_FALSE(viewer.List1->isVisible());
      EXPECT_TRUE(viewer.Image1->isVisible());
      // The picture, larger than the window, shows whole: made smaller, its
      // shape kept.
      EXPECT_EQ(viewer.Image1->geometry(), QRect(0, 0, 400, 300));
      EXPECT_EQ(viewer.windowTitle(), kPictureCaption);
    }
    viewer.CloseViewer();
  }
}

TEST_F(TextViewerTest, EveryWayOfLeavingClosesTheViewer) {
  apptest::Touch(root_ + QStringLiteral("README.TXT"), NumberedLines(5));
  const auto list = [] { core::Hooks().Help.ShowClipboardList({"a", "b", "c"}, 0, QStringLiteral("List")); };
  const auto picture = [] {
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::blue);
    core::Hooks().Help.ShowClipboardPicture(image);
  };
  const auto otherWindow = [] { ActivateMap(); };
  struct Case {
    const char* Name;
    std::function<void()> Show;
    std::function<void()> Leave;
  };
  const Case cases[] = {
      {"left click on a quick-reference line", [] { ShowQuickReference(); }, [] { ClickRow(2); }},
      {"left click on a list line", list, [] { ClickRow(1); }},
      {"right click on a list line", list, [] { ClickRow(1, Qt::RightButton); }},
      {"click on the picture", picture,
       [] { QTest::mouseClick(Viewer().Image1, Qt::LeftButton, {}, QPoint(10, 10)); }},
      {"another window, list", list, otherWindow},
      {"another window, quick reference", [] { ShowQuickReference(); }, otherWindow},
      {"another window, picture", picture, otherWindow},
      {"the close box", list, [] { Viewer().close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ActivateMap();
    c.Show();
    WaitUntilActive();
    ASSERT_TRUE(Viewer().isVisible());
    c.Leave();

    EXPECT_FALSE(Viewer().isVisible());
    // The next opening starts from its caller's preparation.
    EXPECT_EQ(Viewer().List1->count(), 0);
    EXPECT_FALSE(Viewer().ListShown());
  }
  // Nothing was asked on the way.
  EXPECT_TRUE(prompts_.Asked().empty());
}

TEST_F(TextViewerTest, RightClickCopiesTheQuickReferenceAndOpensAnotherFile) {
  apptest::Touch(root_ + QStringLiteral("README.TXT"), "first\r\nsecond\r\n");
  apptest::Touch(root_ + QStringLiteral("NOTES/other.txt"), "other 1\r\nother 2\r\nother 3");
  FocusTakingPrompts prompts;
  platform::ScopedPrompts usePrompts(prompts);
  const QString title = QString::fromLatin1(help::kOpenTextFileTitle);
  prompts.ExpectMessage(QStringLiteral("Table was copied to the clipboard"), QStringLiteral("Copy data"),
                        platform::Buttons::Ok);
  prompts.ExpectOpenFile(title, root_ + QStringLiteral("NOTES/other.txt"));
  ShowQuickReference();
  WaitUntilActive();
  ClickRow(1, Qt::RightButton);
  prompts.VerifyDone();
  EXPECT_EQ(clipboard_.Text(), QStringLiteral("first\r\nsecond\r\n"));
  ASSERT_EQ(prompts.Asked().size(), 2u);
  const testsupport::AskedPrompt& dialog = prompts.Asked()[1];
  EXPECT_EQ(dialog.Folder, root_);
  EXPECT_EQ(dialog.Filter, QStringLiteral("All Files|*.*|Text files|*.txt"));
  EXPECT_EQ(dialog.FilterIndex, 2);
  EXPECT_EQ(QDir::current(), QDir(root_));
  // The viewer stayed open while the box and the dialog had the focus, and
  // shows the chosen file under the quick-reference caption.
  EXPECT_TRUE(prompts.ViewerStayedOpen);
  EXPECT_TRUE(Viewer().isVisible());
  EXPECT_EQ(ViewerLines(), (QStringList{"other 1", "other 2", "other 3"}));
  EXPECT_EQ(Viewer().List1->currentRow(), 0);
  EXPECT_EQ(Viewer().windowTitle(), kQuickReferenceCaption);
  EXPECT_EQ(Viewer().ReadmeMode(), -1);

  // A cancelled dialog and a chosen file that does not exist change nothing.
  for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>(root_ + "gone.txt")}) {
    WaitUntilActive();
    prompts.ExpectMessage(QStringLiteral("Table was copied to the clipboard"), QStringLiteral("Copy data"),
                          platform::Buttons::Ok);
    prompts.ExpectOpenFile(title, answer);
    ClickRow(2, Qt::RightButton);
    prompts.VerifyDone();
    EXPECT_EQ(clipboard_.Text(), QStringLiteral("other 1\r\nother 2\r\nother 3\r\n"));
    EXPECT_TRUE(Viewer().isVisible());
    EXPECT_EQ(ViewerLines(), (QStringList{"other 1", "other 2", "other 3"}));
  }
  // A left click still closes it.
  WaitUntilActive();
  ClickRow(0);
  EXPECT_FALSE(Viewer().isVisible());
}

TEST_F(TextViewerTest, TheDeployButtonFillsTheListAndHandsTheChosenLineBack) {
  QPushButton* deploy = Control<QPushButton>(QStringLiteral("Command5(44)"));
  ASSERT_NE(deploy, nullptr);
  ASSERT_TRUE(deploy->isEnabled());
  struct Case {
    const char* Name;
    int Clicked;        // the viewer's line clicked
    int OutputLines;  // List4's lines when the viewer closes
    bool Handled;     // whether the line went to List4 and its click ran
  };
  const Case cases[] = {
      {"third line", 2, 5, true},
      {"last line", 4, 5, true},
      {"first line", 0, 5, false},
      {"the output list shrank meanwhile", 3, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QStringList lines = FillOutputList(5, 1);
    deploy->click();
    Clipb& viewer = Viewer();
    ASSERT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), toolbox::kDeployedListCaption);
    EXPECT_EQ(ViewerLines(), lines);
    EXPECT_EQ(viewer.List1->currentRow(), 1);
    EXPECT_EQ(viewer.ReadmeMode(), 0);
    EXPECT_EQ(viewer.size(), QSize(600, 400));
    if (c.OutputLines < 5) core::ToolboxControls().SetLines(core::kOutputList, lines.mid(0, c.OutputLines));
    const int before = core::ToolboxControls().Value(core::kOutputList);
    ClickRow(c.Clicked);
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_EQ(core::ToolboxControls().Value(core::kOutputList), c.Handled ? c.Clicked : before);
    EXPECT_EQ(core::ToolboxControls().Text(kEchoLabel),
              c.Handled ? Echo(lines[c.Clicked]) : QStringLiteral("untouched"));
  }
  // An empty output list gives the quick reference, which passes nothing on.
  apptest::Touch(root_ + QStringLiteral("README.TXT"), NumberedLines(5));
  FillOutputList(0, -1);
  deploy->click();
  EXPECT_EQ(Viewer().windowTitle(), kQuickReferenceCaption);
  EXPECT_EQ(Viewer().List1->count(), 5);
  core::ToolboxControls().SetLines(core::kOutputList, {OutputLine(0), OutputLine(1), OutputLine(2)});
  ClickRow(2);
  EXPECT_EQ(core::ToolboxControls().Text(kEchoLabel), QStringLiteral("untouched"));
}

// The folder setup window takes no input while the viewer is open, in each
// of its modes, and takes it again when the viewer closes.
TEST_F(TextViewerTest, TheFolderSetupWindowTakesNoInputWhileTheViewerIsOpen) {
  app::Config config;
  ASSERT_TRUE(config.isEnabled());
  const std::vector<std::pair<const char*, std::function<void()>>> openings = {
      {"quick reference", [] { ShowQuickReference(); }},
      {"list", [] { core::Hooks().Help.ShowClipboardList({QStringLiteral("a line")}, -1, QStringLiteral("A list")); }},
      {"picture", [] { core::Hooks().Help.ShowClipboardPicture(QImage(20, 20, QImage::Format_RGB32)); }},
  };
  for (const auto& [what, open] : openings) {
    SCOPED_TRACE(what);
    open();
    ASSERT_TRUE(Viewer().isVisible());
    EXPECT_FALSE(config.isEnabled());
    Viewer().CloseViewer();
    EXPECT_FALSE(Viewer().isVisible());
    EXPECT_TRUE(config.isEnabled());
  }
}

TEST_F(TextViewerTest, AListOfAnotherCallerPassesNothingOn) {
  FillOutputList(5, 1);
  core::AppHooks& h = core::Hooks();
  h.Help.AppendClipboardList(core::ClipboardListStep::Restart, {}, QStringLiteral("Another caller"));
  EXPECT_FALSE(Viewer().isVisible());
  h.Help.AppendClipboardList(core::ClipboardListStep::Append, {"x0", "x1", "x2", "x3"}, QString());
  ASSERT_TRUE(Viewer().isVisible());
  EXPECT_EQ(Viewer().windowTitle(), QStringLiteral("Another caller"));
  EXPECT_EQ(Viewer().size(), QSize(600, 400));
  ClickRow(2);
  EXPECT_FALSE(Viewer().isVisible());
  EXPECT_EQ(core::ToolboxControls().Value(core::kOutputList), 1);
  EXPECT_EQ(core::ToolboxControls().Text(kEchoLabel), QStringLiteral("untouched"));
}

TEST_F(TextViewerTest, AChartCopyShowsInPictureModeWhenAskedFor) {
  const QSize size(640, 480);
  core::Hooks().Printing.GetExportSize = [size] { return size; };
  QCheckBox* show = Control<QCheckBox>(QStringLiteral("Check2(8)"));
  QPushButton* copy = Control<QPushButton>(QStringLiteral("Command5(31)"));
  ASSERT_TRUE(show && copy);
  if (!show->isChecked()) show->click();
  copy->click();
  Clipb* viewer = Clipb::Existing();
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->windowTitle(), kPictureCaption);
  EXPECT_EQ(viewer->size(), QSize(400, 400));
  EXPECT_FALSE(viewer->ListShown());
  EXPECT_EQ(viewer->Image1->size(), QSize(400, 300));
  EXPECT_EQ(viewer->ShownPicture().convertToFormat(QImage::Format_RGB32),
            clipboard_.Image().convertToFormat(QImage::Format_RGB32));
  QTest::mouseClick(viewer->Image1, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(viewer->isVisible());
}

// A copied map is as large as the map window: the viewer shows all of it,
// its four corners marked in colours, made smaller with its shape kept, and
// takes it along when the window is made larger; a small picture shows at
// its own size.
TEST_F(TextViewerTest, APictureShowsWholeInTheWindow) {
  struct Case {
    const char* What;
    QSize Picture;
    QSize Window;
    QSize Shown;
  };
  const Case cases[] = {
      {"a map copy, wider than high", QSize(1366, 620), QSize(400, 400), QSize(400, 181)},
      {"a tall picture", QSize(300, 900), QSize(400, 400), QSize(133, 400)},
      {"the map copy in a window made larger", QSize(1366, 620), QSize(1000, 700), QSize(1000, 453)},
      {"a small picture", QSize(200, 100), QSize(400, 400), QSize(200, 100)},
  };
  const QColor corners[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ActivateMap();
    QImage picture(c.Picture, QImage::Format_RGB32);
    picture.fill(Qt::black);
    // Blocks of a tenth of each side at the four corners.
    const int w = c.Picture.width() / 10;
    const int h = c.Picture.height() / 10;
    const QRect blocks[] = {QRect(0, 0, w, h), QRect(c.Picture.width() - w, 0, w, h),
                            QRect(0, c.Picture.height() - h, w, h),
                            QRect(c.Picture.width() - w, c.Picture.height() - h, w, h)};
    for (int k = 0; k < 4; ++k) {
      for (int y = blocks[k].top(); y <= blocks[k].bottom(); ++y) {
        for (int x = blocks[k].left(); x <= blocks[k].right(); ++x) picture.setPixelColor(x, y, corners[k]);
      }
    }
    core::Hooks().Help.ShowClipboardPicture(picture);
    Clipb& viewer = Viewer();
    WaitUntilActive();
    if (c.Window != viewer.size()) viewer.resize(c.Window);
    ASSERT_EQ(viewer.size(), c.Window);
    EXPECT_EQ(viewer.Image1->geometry(), QRect(QPoint(0, 0), c.Shown));
    // Each corner's colour is seen in the window, inside its corner.
    const QImage seen = viewer.grab().toImage();
    const double kx = double(c.Shown.width()) / c.Picture.width();
    const double ky = double(c.Shown.height()) / c.Picture.height();
    for (int k = 0; k < 4; ++k) {
      const QPoint middle(static_cast<int>(blocks[k].center().x() * kx),
                          static_cast<int>(blocks[k].center().y() * ky));
      EXPECT_EQ(seen.pixelColor(middle), corners[k]) << k;
    }
    viewer.CloseViewer();
  }
}

TEST_F(TextViewerTest, UntickingShowClipboardClosesTheViewer) {
  QCheckBox* show = Control<QCheckBox>(QStringLiteral("Check2(8)"));
  ASSERT_NE(show, nullptr);
  if (!show->isChecked()) show->click();
  // Unticked with the viewer closed: nothing happens.
  show->click();
  EXPECT_TRUE(Clipb::Existing() == nullptr || !Clipb::Existing()->isVisible());
  core::Hooks().Help.ShowClipboardList({"a", "b"}, 0, QStringLiteral("List"));
  ASSERT_TRUE(Viewer().isVisible());
  // Ticking it leaves the viewer open; unticking closes it.
  show->click();
  EXPECT_TRUE(show->isChecked());
  EXPECT_TRUE(Viewer().isVisible());
  show->click();
  EXPECT_FALSE(show->isChecked());
  EXPECT_FALSE(Viewer().isVisible());
}

}  // namespace
