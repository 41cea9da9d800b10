// The program's windows on screens of 1366x768 and 1920x1080: the toolbox's
// least size fits the smaller screen and its widths stay near the compact and
// deployed widths; every box it shows says what it holds; its tab order
// follows what each page shows; start-up leaves the map window and the whole
// toolbox on the screen, the toolbox in front of the map as its tool window,
// and moving, docking or turning the toolbox keeps it there. The checks run in
// copies of this test program whose offscreen screen has the size under test
// (the test main reads ORVANTIX_TEST_SCREEN).
#include "app_fixture.h"
#include "program_fixture.h"

#include "core/app_hooks.h"
#include "core/control_names.h"
#include "core/report_save.h"
#include "core/toolbox_controls.h"
#include "help/help_window.h"
#include "mapwin/map_window.h"
#include "mapwin/window_places.h"
#include "platform/clipboard.h"
#include "platform/printer.h"
#include "platform/screen_fit.h"
#include "platform/twips.h"
#include "skyview/horiz_edit.h"
#include "toolbox/map_fields.h"
#include "toolbox/obj_info.h"
#include "toolbox/quick_finder_panel.h"
#include "toolbox/toolbar_commands.h"
#include "timeplots/efemlist.h"
#include "timeplots/ephemeris_table.h"
#include "toolbox/toolbox_fixture.h"
#include "viewer/photo.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>

namespace apptest {
namespace {

const char kScreenVariable[] = "ORVANTIX_TEST_SCREEN";
const QStringList kScreenSizes = {QStringLiteral("1366x768"), QStringLiteral("1920x1080")};
// The smallest screen the toolbox is made for, and the room its title bar
// takes there.
const QSize kSmallScreen(1366, 768);
constexpr int kTitleBar = 32;

bool OnTestScreen() { return qEnvironmentVariableIsSet(kScreenVariable); }

// Runs the tests that `filter` names in a copy of this program on a screen of
// `size`: they must all pass, and at least one must run.
void RunOnScreen(const QString& size, const QString& filter) {
  SCOPED_TRACE(size.toStdString());
  QProcess copy;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kScreenVariable), size);
  copy.setProcessEnvironment(environment);
  copy.setProcessChannelMode(QProcess::MergedChannels);
  copy.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
  ASSERT_TRUE(copy.waitForFinished(10 * 60 * 1000));
  const QByteArray output = copy.readAll();
  EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(copy.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ]")) << output.toStdString();
  EXPECT_FALSE(output.contains("0 tests from 0 test suites ran")) << output.toStdString();
}

// The toolbox takes the width its layout is made for (compact 4950 twips,
// deployed 8900 twips), to the pixel: every tab of a strip and every row of
// controls fits within it.
void ExpectWidthFollows(const QWidget& box, int madeFor) {
  EXPECT_LE(box.minimumSizeHint().width(), madeFor);
  EXPECT_EQ(box.width(), madeFor);
}

// Shows the tab pages a widget sits in, from the outermost strip inwards.
void ShowPagesOf(QWidget* widget) {
  std::vector<std::pair<QTabWidget*, QWidget*>> pages;
  for (QWidget* w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
    QWidget* parent = w->parentWidget();
    if (parent != nullptr && qobject_cast<QStackedWidget*>(parent) != nullptr) {
      if (auto* tabs = qobject_cast<QTabWidget*>(parent->parentWidget())) pages.emplace_back(tabs, w);
    }
  }
  for (auto it = pages.rbegin(); it != pages.rend(); ++it) it->first->setCurrentWidget(it->second);
}

// Whether a box says what it holds: a caption label whose buddy it is (or
// the combo box it belongs to), the title of the group it sits in, or a tool
// tip.
bool HasCaption(QWidget& window, QLineEdit* edit) {
  QWidget* field = edit;
  if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget())) field = combo;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (label->buddy() == field && !label->text().trimmed().isEmpty()) return true;
  }
  if (!field->toolTip().isEmpty()) return true;
  for (QWidget* w = field->parentWidget(); w != nullptr && w != &window; w = w->parentWidget()) {
    if (auto* group = qobject_cast<QGroupBox*>(w)) return !group->title().trimmed().isEmpty();
  }
  return false;
}

// The scroll areas a widget sits in, innermost first.
std::vector<QScrollArea*> ScrollAreasOf(QWidget* widget) {
  std::vector<QScrollArea*> areas;
  for (QWidget* w = widget->parentWidget(); w != nullptr; w = w->parentWidget()) {
    if (auto* area = qobject_cast<QScrollArea*>(w)) areas.push_back(area);
  }
  return areas;
}

// Where two widgets show, for comparing them: inside the innermost scroll
// area both sit in, each as itself or as the scroll area it has of its own
// there (the part of a page that scrolls is read where the page shows it).
std::pair<QRect, QRect> Places(QWidget& window, QWidget* a, QWidget* b) {
  const std::vector<QScrollArea*> aAreas = ScrollAreasOf(a);
  const std::vector<QScrollArea*> bAreas = ScrollAreasOf(b);
  QScrollArea* common = nullptr;
  for (QScrollArea* area : aAreas) {
    if (std::find(bAreas.begin(), bAreas.end(), area) != bAreas.end()) {
      common = area;
      break;
    }
  }
  QWidget* frame = common != nullptr ? common->widget() : &window;
  const auto anchor = [common](QWidget* w, const std::vector<QScrollArea*>& areas) {
    QWidget* outer = w;
    for (QScrollArea* area : areas) {
      if (area == common) break;
      outer = area;
    }
    return outer;
  };
  const auto place = [frame](QWidget* w) { return QRect(w->mapTo(frame, QPoint(0, 0)), w->size()); };
  return {place(anchor(a, aAreas)), place(anchor(b, bAreas))};
}

// Whether `next` comes after `before` in reading order: below it, or beside
// it to the right in the same row.
bool ReadsAfter(const QRect& before, const QRect& next) {
  if (next.top() >= before.bottom() - 2) return true;
  const bool sameRow = next.top() < before.bottom() && before.top() < next.bottom();
  return sameRow && next.center().x() > before.center().x();
}

class ScreenFit : public toolboxtest::ToolboxTest {
 protected:
  void SetUp() override {
    if (!OnTestScreen()) GTEST_SKIP() << "runs on a screen of its own size in ScreenSizes";
    ToolboxTest::SetUp();
  }

  toolbox::ObjInfo& Shown() {
    toolbox::ObjInfo& box = Create();
    box.show();
    QCoreApplication::processEvents();
    return box;
  }
};

TEST_F(ScreenFit, TheLeastSizeFitsTheSmallScreenAndTheWidthsFollowTheToolboxWidths) {
  toolbox::ObjInfo& box = Shown();
  const QSize least = box.minimumSizeHint();
  EXPECT_LE(least.width(), kSmallScreen.width());
  EXPECT_LE(least.height() + kTitleBar, kSmallScreen.height());
  const auto px = [](double twips) { return static_cast<int>(std::lround(platform::TwipsToPixels(twips))); };
  // Compact: the width of the load.
  EXPECT_GE(box.width(), least.width());
  ExpectWidthFollows(box, px(toolbox::kToolboxWidthTwips));
  // Deployed: the Quick Finder panel beside the toolbox.
  core::ToolboxControls().SetText(QStringLiteral("Label16"), QStringLiteral("<<"));
  EXPECT_TRUE(toolbox::Controls(box).SSTab10->isVisibleTo(&box));
  box.resize(px(toolbox::kDeployedToolboxWidthTwips), box.height());
  EXPECT_LE(box.minimumSizeHint().width(), kSmallScreen.width());
  ExpectWidthFollows(box, px(toolbox::kDeployedToolboxWidthTwips));
  // Folded again.
  core::ToolboxControls().SetText(QStringLiteral("Label16"), QStringLiteral(">>"));
  EXPECT_FALSE(toolbox::Controls(box).SSTab10->isVisibleTo(&box));
  box.resize(px(toolbox::kFoldedToolboxWidthTwips), box.height());
  ExpectWidthFollows(box, px(toolbox::kFoldedToolboxWidthTwips));
  // The toolbox starts within the screen's height.
  EXPECT_LE(box.frameGeometry().height(), box.screen()->availableGeometry().height());
}

TEST_F(ScreenFit, EveryBoxShownSaysWhatItHolds) {
  toolbox::ObjInfo& box = Shown();
  core::ToolboxControls().SetText(QStringLiteral("Label16"), QStringLiteral("<<"));
  int checked = 0;
  for (QLineEdit* edit : box.findChildren<QLineEdit*>()) {
    ShowPagesOf(edit);
    if (!edit->isVisibleTo(&box)) continue;
    ++checked;
    EXPECT_TRUE(HasCaption(box, edit)) << edit->objectName().toStdString();
  }
  EXPECT_GT(checked, 60);
  // The go-to boxes are on show without opening a tab.
  for (int index : {toolbox::kNameBoxIndex, toolbox::kCentreRaBoxIndex, toolbox::kCentreDecBoxIndex, toolbox::kFieldBoxIndex}) {
    QLineEdit* edit = toolbox::Controls(box).Text2[static_cast<std::size_t>(index)];
    for (QTabWidget* tabs : box.findChildren<QTabWidget*>()) EXPECT_FALSE(tabs->isAncestorOf(edit)) << index;
    EXPECT_TRUE(edit->isVisibleTo(&box)) << index;
  }
}

TEST_F(ScreenFit, TheTabOrderOfEachPageFollowsWhatItShows) {
  toolbox::ObjInfo& box = Shown();
  core::ToolboxControls().SetText(QStringLiteral("Label16"), QStringLiteral("<<"));
  int pages = 0;
  for (QTabWidget* tabs : box.findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) {
      QWidget* page = tabs->widget(i);
      ShowPagesOf(page);
      QCoreApplication::processEvents();
      if (!tabs->isVisibleTo(&box)) continue;
      // The page's controls as Tab reaches them from the strip's tabs.
      std::vector<QWidget*> order;
      QWidget* w = tabs->tabBar();
      for (int step = 0; step < 2000; ++step) {
        w = w->nextInFocusChain();
        if (w == tabs->tabBar()) break;
        if (page->isAncestorOf(w) && w->isVisibleTo(&box) && (w->focusPolicy() & Qt::TabFocus) != 0 &&
            w->focusProxy() == nullptr) {
          order.push_back(w);
        }
      }
      ++pages;
      for (std::size_t k = 1; k < order.size(); ++k) {
        const auto [before, next] = Places(box, order[k - 1], order[k]);
        EXPECT_TRUE(ReadsAfter(before, next))
            << tabs->objectName().toStdString() << " page " << i << ": "
            << order[k - 1]->objectName().toStdString() << " then " << order[k]->objectName().toStdString();
      }
    }
  }
  EXPECT_GT(pages, 40);
}

TEST_F(ScreenFit, PlacingKeepsTheWholeFrameOnTheScreen) {
  toolbox::ObjInfo& box = Shown();
  const QRect area = box.screen()->availableGeometry();
  const QSize frame = box.frameGeometry().size();
  const QPoint places[] = {{area.left(), area.bottom() + 1 - frame.height()},  // docked at the lower-left
                           {-500, -500},
                           {area.right(), area.bottom()},
                           {area.right() - frame.width() / 2, area.top() + 10},
                           {area.left() + 40, area.top() + 30}};
  for (const QPoint& place : places) {
    box.PlaceFrame(place.x(), place.y());
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.contains(box.frameGeometry())) << place.x() << "," << place.y();
  }
  // A toolbox taller than the screen is made to fit.
  box.resize(box.width(), area.height() * 2);
  box.PlaceFrame(area.left(), area.top());
  QCoreApplication::processEvents();
  EXPECT_TRUE(area.contains(box.frameGeometry()));
}

TEST(ScreenSizes, TheToolboxFitsBothScreens) {
  if (OnTestScreen()) GTEST_SKIP() << "the copy on a screen of its own size";
  for (const QString& size : kScreenSizes) RunOnScreen(size, QStringLiteral("ScreenFit.*"));
}

// ---------------------------------------------------------------------------
// Start-up on the pipeline's data folder

class ScreenFitPipelineData : public PipelineStartTest {
 protected:
  void SetUp() override {
    if (!OnTestScreen()) GTEST_SKIP() << "runs on a screen of its own size in ScreenSizesPipelineData";
    PipelineStartTest::SetUp();
  }
  void TearDown() override {
    if (OnTestScreen()) PipelineStartTest::TearDown();
  }

  static int Twips(int pixels) { return static_cast<int>(std::lround(platform::PixelsToTwips(pixels))); }
};

TEST_F(ScreenFitPipelineData, StartUpShowsTheMapAndTheToolboxInFrontOfItOnTheScreen) {
  ASSERT_TRUE(core::WriteIniFile(1));
  app::RegisterProgramHooks();
  app::ProgramWindows windows;
  app::Main(windows);
  QCoreApplication::processEvents();
  prompts_.VerifyDone();
  mapwin::MapWindow& map = mapwin::MapWindow::Instance();
  toolbox::ObjInfo* box = toolbox::ObjInfo::Existing();
  ASSERT_NE(box, nullptr);
  const QRect area = map.screen()->availableGeometry();
  ASSERT_EQ(area.size(), box->screen()->availableGeometry().size());
  EXPECT_TRUE(map.isVisible());
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(area.contains(map.frameGeometry())) << map.frameGeometry().width() << "x" << map.frameGeometry().height();
  EXPECT_TRUE(area.contains(box->frameGeometry()))
      << box->frameGeometry().top() << " " << box->frameGeometry().height();
  // Docked at the map's lower-left corner, deployed.
  EXPECT_EQ(box->frameGeometry().left(), map.frameGeometry().left());
  EXPECT_EQ(box->frameGeometry().bottom(), map.frameGeometry().bottom());
  EXPECT_TRUE(toolbox::Controls(*box).SSTab10->isVisible());
  // What start-up recorded is what shows.
  EXPECT_EQ(core::StartupLayout.MapWidth, Twips(map.frameGeometry().width()));
  EXPECT_EQ(core::StartupLayout.MapHeight, Twips(map.frameGeometry().height()));
  EXPECT_EQ(core::StartupLayout.ToolboxTop, Twips(box->frameGeometry().top()));
  EXPECT_EQ(core::StartupLayout.ToolboxLeft, Twips(box->frameGeometry().left()));
  EXPECT_EQ(core::StartupLayout.ToolboxHeight, Twips(box->frameGeometry().height()));

  // A tool window the map window owns, so the window manager keeps it in
  // front of the map; its enabled state is its own.
  EXPECT_EQ(box->windowType(), Qt::Tool);
  ASSERT_NE(box->windowHandle(), nullptr);
  EXPECT_EQ(box->windowHandle()->transientParent(), map.windowHandle());
  map.setEnabled(false);
  EXPECT_TRUE(box->isEnabled());
  map.setEnabled(true);

  // Docking under the map, the placing tool's drops and the vertical layout
  // keep the whole toolbox on the screen.
  const QRect mapFrame = map.frameGeometry();
  const QPoint drops[] = {{mapFrame.left(), mapFrame.bottom() + 1 - box->frameGeometry().height()},
                          {mapFrame.right() - 5, mapFrame.bottom() - 5},
                          {mapFrame.left() - 300, mapFrame.top() - 300}};
  for (const QPoint& drop : drops) {
    core::Hooks().Program.MoveToolbox(drop.x(), drop.y());
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.contains(box->frameGeometry())) << drop.x() << "," << drop.y();
  }
  toolbox::Controls(*box).Check1[toolbox::kVerticalToolboxBox]->setChecked(true);
  QCoreApplication::processEvents();
  EXPECT_TRUE(area.contains(box->frameGeometry()));
  EXPECT_EQ(box->frameGeometry().topLeft(), area.topLeft());
  toolbox::Controls(*box).Check1[toolbox::kVerticalToolboxBox]->setChecked(false);
  QCoreApplication::processEvents();
  EXPECT_TRUE(area.contains(box->frameGeometry()));
  EXPECT_EQ(Twips(box->frameGeometry().left()), core::StartupLayout.ToolboxLeft);
}

TEST(ScreenSizesPipelineData, StartUpKeepsBothWindowsOnBothScreens) {
  if (OnTestScreen()) GTEST_SKIP() << "the copy on a screen of its own size";
  if (const std::string missing = seriestest::MissingPipelineEphemeris(); !missing.empty()) {
    GTEST_SKIP() << missing;
  }
  for (const QString& size : kScreenSizes) RunOnScreen(size, QStringLiteral("ScreenFitPipelineData.*"));
}

// ---------------------------------------------------------------------------
// Every window the program opens, on the screen of the size under test, with
// the program's fit of its windows to the screen: each window shown lies in
// the screen's available area, caption bar included, and the windows opened
// from the toolbox and the map open where they cover least of the toolbox and
// the map's centre.

class WindowsOnScreen : public ProgramTest {
 protected:
  void SetUp() override {
    if (!OnTestScreen()) GTEST_SKIP() << "runs on a screen of its own size in ScreenSizesWindows";
    ProgramTest::SetUp();
    platform::InstallScreenFit();
    StartProgram();
  }
  void TearDown() override {
    if (OnTestScreen()) ProgramTest::TearDown();
  }

  // The windows shown now that reach past the available area, caption bar
  // included.
  static QStringList OffScreen() {
    QStringList off;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (!window->isVisible() || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip ||
          window->windowType() == Qt::SplashScreen) {
        continue;
      }
      const QRect frame = platform::OuterFrame(*window);
      const QRect area = platform::AvailableArea(*window);
      if (!area.contains(frame)) {
        off << QStringLiteral("%1 \"%2\" %3,%4 %5x%6 in %7x%8")
                   .arg(window->objectName(), window->windowTitle())
                   .arg(frame.left())
                   .arg(frame.top())
                   .arg(frame.width())
                   .arg(frame.height())
                   .arg(area.width())
                   .arg(area.height());
      }
    }
    return off;
  }

  // Opens windows as `open` does and looks at every window then shown; a
  // modal window is looked at while it is open (also by `lookAtModal`), then
  // closed.
  static void ExpectOnScreen(const char* label, const std::function<void()>& open,
                             const std::function<void(const QWidget&)>& lookAtModal = {}) {
    SCOPED_TRACE(label);
    constexpr int kSettleMs = 400;
    std::optional<QStringList> modalOff;
    QElapsedTimer since;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      if (!since.isValid()) since.start();
      if (since.elapsed() < kSettleMs) return;
      modalOff = OffScreen();
      if (lookAtModal) lookAtModal(*modal);
      since.invalidate();
      modal->close();
    });
    watch.start();
    open();
    QTest::qWait(kSettleMs);
    watch.stop();
    if (modalOff) {
      EXPECT_TRUE(modalOff->isEmpty()) << modalOff->join(QStringLiteral("; ")).toStdString();
    }
    const QStringList off = OffScreen();
    EXPECT_TRUE(off.isEmpty()) << off.join(QStringLiteral("; ")).toStdString();
  }

  // How much of the toolbox and of the map's centre a window's outer frame
  // covers, square pixels.
  static long long Covered(const QRect& frame) {
    const QRect avoid[] = {platform::OuterFrame(Box()), mapwin::MapCentre(Map().frameGeometry())};
    long long covered = 0;
    for (const QRect& other : avoid) {
      const QRect shared = frame.intersected(other);
      if (!shared.isEmpty()) covered += static_cast<long long>(shared.width()) * shared.height();
    }
    return covered;
  }

  // A window opened where it covers least of the toolbox and the map's
  // centre: no more than at any corner, edge middle or the middle of the
  // available area; nothing of the toolbox where the screen has room for it
  // beside the toolbox or above it.
  static void ExpectCoversLeast(const QWidget& window) {
    SCOPED_TRACE(window.windowTitle().toStdString());
    ASSERT_TRUE(window.isVisible());
    const QRect frame = platform::OuterFrame(window);
    const QRect area = platform::AvailableArea(window);
    const QRect toolbox = platform::OuterFrame(Box());
    const long long covered = Covered(frame);
    QRect least = frame;
    for (int x : {area.left(), area.left() + (area.width() - frame.width()) / 2, area.right() + 1 - frame.width()}) {
      for (int y : {area.top(), area.top() + (area.height() - frame.height()) / 2, area.bottom() + 1 - frame.height()}) {
        const QRect other = platform::FitFrameInArea(QRect(QPoint(x, y), frame.size()), area);
        if (Covered(other) < Covered(least)) least = other;
      }
    }
    EXPECT_LE(covered, Covered(least)) << "at " << frame.left() << "," << frame.top() << " rather than " << least.left()
                                       << "," << least.top();
    const bool roomBeside = frame.width() <= area.right() - toolbox.right();
    const bool roomAbove = frame.height() <= toolbox.top() - area.top();
    if (roomBeside || roomAbove) {
      EXPECT_FALSE(frame.intersects(toolbox)) << frame.left() << "," << frame.top() << " " << frame.width() << "x"
                                              << frame.height();
    }
  }

  QTemporaryDir pictures_;
  platform::FakeClipboard clipboard_;
  platform::ScopedClipboard useClipboard_{clipboard_};
  platform::FakePrinter printer_;
  platform::ScopedPrinter usePrinter_{printer_};
};

TEST_F(WindowsOnScreen, EveryWindowLiesWithinTheAvailableScreen) {
  const core::AppHooks& hooks = core::Hooks();
  ExpectOnScreen("the map and the toolbox at start-up", [] {});

  // The floating viewer with a picture larger than the screen.
  const QString picture = pictures_.filePath(QStringLiteral("large.png"));
  QImage large(1024, 1000, QImage::Format_RGB32);
  large.fill(Qt::darkBlue);
  ASSERT_TRUE(large.save(picture));
  TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
  core::ToolboxControls().SetValue(core::kViewerCheck, 1);
  core::ToolboxControls().SetValue(core::kDockedCheck, 0);
  core::ToolboxControls().SetValue(core::kViewerPictureOption, 1);
  ExpectOnScreen("the floating viewer with a large picture",
                 [&] { hooks.Viewer.ShowObjectViewer(core::ViewerOption::Refresh, picture); });
  ASSERT_NE(viewer::Photo::Existing(), nullptr);
  EXPECT_TRUE(viewer::Photo::Existing()->isVisible());
  ExpectCoversLeast(*viewer::Photo::Existing());
  viewer::Photo::Existing()->hide();
  // The floating viewer with its chart of the object.
  core::ToolboxControls().SetValue(core::kViewerMapOption, 1);
  ExpectOnScreen("the floating viewer with a chart", [&] { hooks.Viewer.ShowObjectViewer(core::ViewerOption::Refresh, QString()); });
  ExpectCoversLeast(*viewer::Photo::Existing());
  viewer::Photo::Existing()->hide();

  // A report as tall as a long list.
  QStringList lines;
  for (int i = 0; i < 120; ++i) lines << QStringLiteral("line %1").arg(i);
  ExpectOnScreen("a tall report", [&] {
    hooks.Viewer.ShowReport({lines, QStringLiteral("Report"), 9000, 13000});
  });
  ExpectCoversLeast(*viewer::Photo::Existing());
  viewer::Photo::Existing()->CloseWindow();

  // The help reader from the toolbox's "?" button.
  ExpectOnScreen("the help reader", [] { toolbox::ToolbarCommand(core::ToolbarButton::HelpReader); });
  ASSERT_NE(help::HelpWindow::Existing(), nullptr);
  ExpectCoversLeast(*help::HelpWindow::Existing());
  hooks.Help.CloseHelp();

  // The ephemeris table's window, modal.
  ExpectOnScreen("the ephemeris table", [&] {
    timeplots::TableLines table;
    table.Lines = lines;
    timeplots::efemlist::Instance().ShowTable(table, QStringLiteral("Ephemeris"));
  }, ExpectCoversLeast);

  // The print preview of "Draft", modal.
  ExpectOnScreen("the print preview", [] {
    toolbox::Controls(Box()).Command2.at(static_cast<std::size_t>(core::IndexOf(core::ToolboxCommandId::Draft)))->click();
  }, ExpectCoversLeast);

  // The horizon editor and the atlas generator.
  ExpectOnScreen("the horizon editor", [&] { hooks.ToolboxWindow.ToolboxCommand(core::ToolboxCommandId::EditHorizon); });
  ASSERT_NE(skyview::HorizEdit::Existing(), nullptr);
  ExpectCoversLeast(*skyview::HorizEdit::Existing());
  ExpectOnScreen("the atlas generator", [&] { hooks.Atlas.ShowAtlasWindow(); });
}

TEST(ScreenSizesWindows, EveryWindowFitsTheSmallScreen) {
  if (OnTestScreen()) GTEST_SKIP() << "the copy on a screen of its own size";
  RunOnScreen(QStringLiteral("1366x768"), QStringLiteral("WindowsOnScreen.*"));
}

}  // namespace
}  // namespace apptest
