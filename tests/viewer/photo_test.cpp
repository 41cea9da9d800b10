// The viewer and report window Photo on the real program: the report
// protocol (shown, copied, saved, closed by every way out), closing, the
// viewer's placing, clicks and pop-up menu, loading a picture by hand, and
// the toolbox's picture sliders.
#include "app/program_fixture.h"

#include "catalog/active_object.h"
#include "catalog/catalogue_files.h"
#include "core/clipboard_copy.h"
#include "core/control_names.h"
#include "core/program_pictures.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/fixed_pitch_font.h"
#include "platform/twips.h"
#include "viewer/photo.h"

#include <QAction>
#include <QCheckBox>
#include <QFontInfo>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

#include <cmath>
#include <functional>

namespace {

using apptest::ProgramTest;
using platform::Answer;
using platform::Buttons;
using viewer::Photo;

const QString kCaption = QStringLiteral("TEST REPORT - click to save (R) or close (L)");
const QStringList kLines = {QStringLiteral("first line"), QStringLiteral("  second  line \u00BA"),
                            QStringLiteral("third")};
constexpr int kReportWidthTwips = 8815;
constexpr int kReportHeightTwips = 6885;

int PhotoPixels(double twips) { return static_cast<int>(std::lround(platform::TwipsToPixels(twips))); }

core::ReportRequest TestReport() { return {kLines, kCaption, kReportWidthTwips, kReportHeightTwips}; }

// The report's file: Windows-1252, each line ended by CR LF.
QByteArray ReportBytes() {
  QByteArray bytes;
  for (const QString& line : kLines) bytes += platform::EncodeCp1252(line) + "\r\n";
  return bytes;
}

class PhotoTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    StartProgram();
    // Start from an undocked viewer on another page, so that closing shows
    // that the "Docked" box's handling ran.
    core::ToolboxControls().SetValue(core::kDockedCheck, 0);
    core::ToolboxControls().SetValue(core::kMainTabs, 2);
  }

  static Photo& Window() { return Photo::Instance(); }

  // Shows the test report through the program's hook.
  static void ShowTestReport() {
    ASSERT_TRUE(core::Hooks().Viewer.ShowReport);
    core::Hooks().Viewer.ShowReport(TestReport());
  }

  // Whether the report shows and the two windows wait for it.
  static void ExpectReportOpen() {
    EXPECT_TRUE(Window().isVisible());
    EXPECT_TRUE(Window().ReportShowing());
    EXPECT_FALSE(Map().isEnabled());
    EXPECT_FALSE(Box().isEnabled());
  }

  // The ways out: the window hidden, both windows enabled, the viewer docked
  // (its box's handling put the toolbox on its main page), the focus in the
  // toolbox's key picture.
  static void ExpectClosed() {
    EXPECT_FALSE(Window().isVisible());
    EXPECT_EQ(Window().windowTitle(), QString::fromLatin1(viewer::kViewerCaption));
    EXPECT_FALSE(Window().ReportShowing());
    EXPECT_TRUE(Map().isEnabled());
    EXPECT_TRUE(Box().isEnabled());
    EXPECT_EQ(core::ToolboxControls().Value(core::kDockedCheck), 1);
    EXPECT_TRUE(toolbox::Controls(Box()).Check1[toolbox::kDockedBox]->isChecked());
    EXPECT_EQ(toolbox::Controls(Box()).SSTab1->currentIndex(), toolbox::kMainTab);
    EXPECT_EQ(Box().focusWidget(), toolbox::Controls(Box()).Picture4);
  }

  static void ReleaseOnList(Qt::MouseButton button) {
    QListWidget* list = Window().List1;
    QTest::mouseClick(list->viewport(), button, Qt::NoModifier, QPoint(5, 5));
  }

  // Expects the copy and the save dialog of a right click.
  void ExpectCopyAndSaveDialog(std::optional<QString> answer) {
    prompts_.ExpectMessage(QString::fromLatin1(core::kTableCopiedMessage), QString::fromLatin1(core::kCopyDataTitle),
                           Buttons::Ok);
    prompts_.ExpectSaveFile(QString::fromLatin1(viewer::kSaveReportTitle), answer);
  }

  platform::FakeClipboard clipboard_;
  platform::ScopedClipboard useClipboard_{clipboard_};
};

TEST_F(PhotoTest, AReportShowsItsLinesInAFixedPitchListAndWaitsForTheUser) {
  // The toolbox away from the map's lower-left corner (with it there, the
  // report opens clear of it: the screen fit test checks that).
  Box().move(Map().frameGeometry().right() + 1, 0);
  ShowTestReport();
  ExpectReportOpen();
  Photo& photo = Window();
  EXPECT_EQ(photo.windowTitle(), kCaption);
  EXPECT_TRUE(photo.windowTitle().endsWith(QStringLiteral("click to save (R) or close (L)")));
  ASSERT_EQ(photo.List1->count(), kLines.size());
  for (int i = 0; i < kLines.size(); ++i) EXPECT_EQ(photo.List1->item(i)->text(), kLines[i]);
  EXPECT_TRUE(QFontInfo(photo.List1->font()).fixedPitch());
  EXPECT_EQ(photo.frameGeometry().size(), QSize(PhotoPixels(kReportWidthTwips), PhotoPixels(kReportHeightTwips)));
  // At the map window's lower-left corner.
  const QRect map = Map().frameGeometry();
  EXPECT_EQ(photo.frameGeometry().left(), map.left());
  EXPECT_EQ(photo.frameGeometry().bottom(), map.bottom());
  // A second report replaces the first one's lines.
  core::Hooks().Viewer.ShowReport({{QStringLiteral("only")}, kCaption, kReportWidthTwips, kReportHeightTwips});
  EXPECT_EQ(photo.List1->count(), 1);
  // A report may name a line to show selected (a line past the end selects none).
  core::Hooks().Viewer.ShowReport({kLines, kCaption, kReportWidthTwips, kReportHeightTwips, 1});
  EXPECT_EQ(photo.List1->currentRow(), 1);
  core::Hooks().Viewer.ShowReport({{QStringLiteral("only")}, kCaption, kReportWidthTwips, kReportHeightTwips, 5});
  EXPECT_EQ(photo.List1->currentRow(), -1);
  // A report that keeps the windows enabled, with an empty caption that
  // keeps the window's caption.
  Map().setEnabled(true);
  Box().setEnabled(true);
  core::Hooks().Viewer.ShowReport({kLines, QString(), kReportWidthTwips, kReportHeightTwips, -1, true});
  EXPECT_EQ(photo.windowTitle(), kCaption);
  EXPECT_EQ(photo.List1->count(), kLines.size());
  EXPECT_TRUE(Map().isEnabled());
  EXPECT_TRUE(Box().isEnabled());
  // The cross search empties the list.
  core::Hooks().Viewer.ClearReportList();
  EXPECT_EQ(photo.List1->count(), 0);
}

// Every way out of a report that does not save.
TEST_F(PhotoTest, EveryWayOutEnablesBothWindowsAndDocksTheViewer) {
  struct Exit {
    const char* What;
    std::function<void()> Act;
  };
  const std::vector<Exit> exits = {
      {"Space", [] { QTest::keyClick(Window().List1, Qt::Key_Space); }},
      {"V", [] { QTest::keyClick(Window().List1, Qt::Key_V); }},
      {"left click", [] { ReleaseOnList(Qt::LeftButton); }},
      {"middle click", [] { ReleaseOnList(Qt::MiddleButton); }},
      {"close box", [] { Window().close(); }},
  };
  for (const Exit& exit : exits) {
    SCOPED_TRACE(exit.What);
    core::ToolboxControls().SetValue(core::kDockedCheck, 0);
    core::ToolboxControls().SetValue(core::kMainTabs, 2);
    ShowTestReport();
    ExpectReportOpen();
    exit.Act();
    ExpectClosed();
    EXPECT_EQ(clipboard_.ChangeCount(), 0);
  }
  // Other keys leave the report open.
  ShowTestReport();
  QTest::keyClick(Window().List1, Qt::Key_Down);
  ExpectReportOpen();
  ReleaseOnList(Qt::LeftButton);
  ExpectClosed();

  // The floating viewer closed by its close box docks the same way.
  core::ToolboxControls().SetValue(core::kDockedCheck, 0);
  core::ToolboxControls().SetValue(core::kMainTabs, 2);
  core::Hooks().Viewer.ShowViewer(true);
  ASSERT_TRUE(Window().isVisible());
  Window().close();
  ExpectClosed();
}

// A right click copies the list, then offers the save: one row per answer.
TEST_F(PhotoTest, ARightClickCopiesThenSavesOrKeepsTheReport) {
  const QString folder = root_ + QStringLiteral("reports/");
  QDir().mkpath(folder);
  const QString existing = folder + QStringLiteral("old.txt");
  const QByteArray oldContent = "old line\r\n";
  // A path whose folder is a regular file: its write fails (tests run as
  // root, so permissions would not stop it).
  coretest::Touch(folder + QStringLiteral("plain"), "x");
  const QString blocked = folder + QStringLiteral("plain/data.txt");
  struct Case {
    const char* What;
    std::optional<QString> Chosen;
    std::optional<Answer> Overwrite;  // the answer to the question, when asked
    bool Fails = false;
    bool StaysOpen = false;
    QString File;
    QByteArray Content;  // of File afterwards; empty: File does not exist
  };
  const std::vector<Case> cases = {
      {"cancelled", std::nullopt, std::nullopt, false, true, folder + "data.txt", {}},
      {"empty name", QString(), std::nullopt, false, true, folder + "data.txt", {}},
      {"new name", folder + "new.txt", std::nullopt, false, false, folder + "new.txt", ReportBytes()},
      {"existing, Yes replaces", existing, Answer::Yes, false, false, existing, ReportBytes()},
      {"existing, No appends", existing, Answer::No, false, false, existing, oldContent + ReportBytes()},
      {"existing, Cancel leaves it", existing, Answer::Cancel, false, true, existing, oldContent},
      {"a write that fails", blocked, std::nullopt, true, true, blocked, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    QFile::remove(folder + "new.txt");
    coretest::Touch(existing, oldContent);
    core::ToolboxControls().SetValue(core::kDockedCheck, 0);
    ShowTestReport();
    ExpectCopyAndSaveDialog(c.Chosen);
    if (c.Overwrite) {
      prompts_.ExpectMessage(QString::fromLatin1(viewer::kOverwriteQuestion), QString::fromLatin1(viewer::kOverwriteTitle),
                             Buttons::YesNoCancel, *c.Overwrite);
    }
    if (c.Fails) {
      prompts_.ExpectMessage(QStringLiteral("Could not write ") + blocked, QString::fromLatin1(viewer::kSaveReportTitle),
                             Buttons::Ok);
    }
    ReleaseOnList(Qt::RightButton);
    prompts_.VerifyDone();
    // The list went to the clipboard first, whatever followed.
    EXPECT_EQ(clipboard_.Text(), core::ListClipboardText(kLines));
    if (c.StaysOpen) {
      ExpectReportOpen();
      // A click closes it without another save.
      ReleaseOnList(Qt::LeftButton);
    }
    ExpectClosed();
    if (c.Content.isEmpty()) {
      EXPECT_FALSE(QFileInfo(c.File).isFile());
    } else {
      EXPECT_EQ(coretest::ReadAll(c.File), c.Content);
    }
  }
  EXPECT_EQ(core::CurrentFileName, blocked);
}

TEST_F(PhotoTest, TheSaveDialogStartsInTheRootWithTheTextFilter) {
  ShowTestReport();
  ExpectCopyAndSaveDialog(std::nullopt);
  ReleaseOnList(Qt::RightButton);
  const testsupport::AskedPrompt& dialog = prompts_.Asked().back();
  EXPECT_EQ(dialog.Folder, core::CurrentChartState.RootFolder);
  EXPECT_EQ(dialog.Filter, QString::fromLatin1(viewer::kSaveReportFilter));
  EXPECT_EQ(dialog.FilterIndex, 1);
  EXPECT_EQ(dialog.Default, QStringLiteral("data.txt"));
  ExpectReportOpen();
}

// The night report of the toolbox's "Night" button reaches the window with
// its caption and size.
TEST_F(PhotoTest, TheNightReportOpensTheReportWindow) {
  Box().RunToolboxCommand(core::ToolboxCommandId::NightReport);
  ExpectReportOpen();
  EXPECT_TRUE(Window().windowTitle().startsWith(QStringLiteral("NIGHT INFO:")));
  EXPECT_GT(Window().List1->count(), 10);
  EXPECT_EQ(Window().frameGeometry().size(), QSize(PhotoPixels(kReportWidthTwips), PhotoPixels(kReportHeightTwips)));
  QTest::keyClick(Window().List1, Qt::Key_Space);
  ExpectClosed();
}

// A visibility report of an object whose magnitude is unknown or out of range
// closes the window the way every report ends, from the undocked viewer too.
TEST_F(PhotoTest, AVisibilityReportWithoutAUsableMagnitudeClosesTheWindow) {
  for (const char* magnitude : {"0.0", "0.0005", "30.5", ""}) {
    SCOPED_TRACE(magnitude);
    core::ToolboxControls().SetValue(core::kDockedCheck, 0);
    core::ToolboxControls().SetValue(core::kMainTabs, 2);
    core::Hooks().Viewer.ShowViewer(true);
    ASSERT_TRUE(Window().isVisible());
    Map().setFocus();
    catalog::ObjectRecord& active = catalog::ActiveObject;
    catalog::RecordField(catalog::kFieldName1, active, QStringLiteral("M 57"));
    catalog::RecordField(catalog::kFieldObjectType, active, QStringLiteral("PLNNB"));
    catalog::RecordField(catalog::kFieldMagnitude, active, QString::fromUtf8(magnitude));
    catalog::RecordField(catalog::kFieldSizeText, active, QStringLiteral("1.4'X1.0'"));
    core::Hooks().ToolboxPanels.ReportVisibility();
    ExpectClosed();
    EXPECT_TRUE(Box().isVisible());
  }
}

// The toolbox's docked viewer and finder pictures wear the program's own
// pointer always, the floating viewer's picture in the "Map" and "Find" modes
// (the arrow with "Pic"): the pointer picture of the program's resources,
// hot spot in the middle.
TEST_F(PhotoTest, TheViewerAndFinderPicturesWearTheProgramsPointer) {
  const QImage own = core::LoadProgramPicture(core::ProgramPicture::IconoCursor);
  const auto isOwn = [&own](const QWidget* widget) {
    const QCursor cursor = widget->cursor();
    return cursor.shape() == Qt::BitmapCursor &&
           cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32) == own.convertToFormat(QImage::Format_ARGB32) &&
           cursor.hotSpot() == QPoint(own.width() / 2, own.height() / 2);
  };
  EXPECT_TRUE(isOwn(toolbox::Controls(Box()).Picture3));
  EXPECT_TRUE(isOwn(toolbox::Controls(Box()).Picture9));
  const struct {
    int Mode;  // Option7
    bool Own;
  } cases[] = {{1, true}, {0, false}, {2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Mode);
    QTest::mouseClick(Box().findChild<QRadioButton*>(core::ControlName(QStringLiteral("Option7"), c.Mode)),
                      Qt::LeftButton);
    EXPECT_EQ(isOwn(Window().Picture1), c.Own);
    if (!c.Own) {
      EXPECT_EQ(Window().Picture1->cursor().shape(), Qt::ArrowCursor);
    }
  }
}

// The viewer follows the map window's lower-left corner (here with the
// toolbox kept elsewhere), but not while a report shows.
TEST_F(PhotoTest, TheMapsResizePlacesTheViewerButNotAReport) {
  core::Hooks().Program.MoveToolbox = [](int, int) {};
  Box().move(Map().frameGeometry().right() + 1, 0);
  core::Hooks().Viewer.ShowViewer(true);
  Photo& photo = Window();
  ASSERT_TRUE(photo.isVisible());
  Map().showNormal();
  // The map's resize lays the windows out once the layout is ready (the
  // first go-to makes it so).
  core::CurrentChartState.LayoutReady = -1;
  Map().setGeometry(QRect(40, 30, 700, 500));
  const auto atMapCorner = [&photo] {
    const QRect map = Map().frameGeometry();
    return photo.frameGeometry().bottomLeft() == map.bottomLeft();
  };
  EXPECT_TRUE(QTest::qWaitFor(atMapCorner, 2000)) << photo.frameGeometry().left() << " " << photo.frameGeometry().bottom()
;

  ShowTestReport();
  const QPoint reportAt = photo.pos();
  Map().setGeometry(QRect(60, 20, 650, 520));
  QTest::qWait(200);
  EXPECT_EQ(photo.pos(), reportAt);
  core::Hooks().Viewer.MoveViewer(0, 0);
  EXPECT_EQ(photo.pos(), reportAt);
}

// A left click in "Pic" mode docks the viewer, unless the window was moved
// since it was activated: then only the toolbox comes forward.
TEST_F(PhotoTest, ALeftClickDocksUnlessTheWindowWasMoved) {
  std::vector<int> commands;
  core::Hooks().ToolboxWindow.ToolboxCommand = [&](core::ToolboxCommandId command) { commands.push_back(core::IndexOf(command)); };
  core::Hooks().Viewer.ShowViewer(true);
  Photo& photo = Window();
  QTest::mouseClick(photo.Picture1, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(commands, std::vector<int>{23});

  commands.clear();
  core::ToolboxControls().SetValue(core::kInfoTabs, 1);
  photo.move(photo.ActivatedAt() + QPoint(30, 0));
  QTest::mouseClick(photo.Picture1, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(core::ToolboxControls().Value(core::kInfoTabs), 0);
  ASSERT_NE(Box().focusWidget(), nullptr);
  EXPECT_TRUE(Box().focusWidget() == toolbox::Controls(Box()).SSTab1 || toolbox::Controls(Box()).SSTab1->isAncestorOf(Box().focusWidget()));

  // In "Map" mode the click goes to the viewer's chart, in its units.
  std::vector<QPointF> clicks;
  core::Hooks().Viewer.ViewerChartClick = [&](float x, float y) { clicks.emplace_back(x, y); };
  core::ToolboxControls().SetValue(core::kViewerMapOption, 1);
  QTest::mouseClick(photo.Picture1, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], photo.Picture1->Surface().FromDevice(10, 20));
  EXPECT_TRUE(commands.empty());
}

// Each item of the pop-up menu.
TEST_F(PhotoTest, EachMenuItemDoesWhatItSays) {
  std::vector<int> commands;
  std::vector<int> toolbar;
  core::Hooks().ToolboxWindow.ToolboxCommand = [&](core::ToolboxCommandId command) { commands.push_back(core::IndexOf(command)); };
  core::Hooks().ToolboxWindow.ToolbarCommand = [&](core::ToolbarButton button) { toolbar.push_back(core::IndexOf(button)); };
  Photo& photo = Window();
  const std::vector<QAction*>& items = photo.VisorMenuItems();
  ASSERT_EQ(items.size(), static_cast<std::size_t>(viewer::kVisorItemCount));
  const QStringList names = {"Visor3", "visor2", "visor35", "Calc_Ephem", "Visor36",
                             "Dockview", "visor1", "visor4", "visor5"};
  for (int i = 0; i < viewer::kVisorItemCount; ++i) EXPECT_EQ(items[i]->objectName(), names[i]);
  const auto trigger = [&](viewer::VisorItem item) { items[static_cast<std::size_t>(item)]->trigger(); };
  const auto mode = [] {
    for (int i = 0; i < 3; ++i) {
      if (core::ToolboxControls().Value(core::ControlName(QStringLiteral("Option7"), i)) != 0) return i;
    }
    return -1;
  };
  trigger(viewer::VisorItem::ViewAsMap);
  EXPECT_EQ(mode(), 1);
  trigger(viewer::VisorItem::ViewAsFinder);
  EXPECT_EQ(mode(), 2);
  trigger(viewer::VisorItem::ViewAsImage);
  EXPECT_EQ(mode(), 0);
  trigger(viewer::VisorItem::Ephemerides);
  trigger(viewer::VisorItem::Visibility);
  EXPECT_EQ(commands, (std::vector<int>{18, 9}));
  core::ToolboxControls().SetValue(core::kMainInnerTabs, 3);
  trigger(viewer::VisorItem::DockViewer);
  EXPECT_EQ(core::ToolboxControls().Value(core::kDockedCheck), 1);
  EXPECT_EQ(toolbox::Controls(Box()).SSTab1->currentIndex(), 0);
  EXPECT_EQ(toolbox::Controls(Box()).SSTab7->currentIndex(), 0);
  trigger(viewer::VisorItem::CopyColour);
  trigger(viewer::VisorItem::CopyMonochrome);
  EXPECT_EQ(toolbar, (std::vector<int>{28, 29}));
  // A right click on the picture pops the menu up.
  core::Hooks().Viewer.ShowViewer(true);
  QTest::mouseClick(photo.Picture1, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_TRUE(photo.VisorMenu->isVisible());
  photo.VisorMenu->hide();
}

// "Load image": a picture fills Picture1 and sizes the window; a file that
// is no picture changes nothing. Either way the focus goes to the map.
TEST_F(PhotoTest, LoadingAPictureByHand) {
  int mapFocus = 0;
  core::Hooks().Program.ShowMapWindow = [&](bool focus) { mapFocus += focus ? 1 : 0; };
  const QString folder = root_ + QStringLiteral("my pictures/");
  QDir().mkpath(folder);
  QImage picture(120, 80, QImage::Format_RGB32);
  picture.fill(QColor(200, 40, 40));
  ASSERT_TRUE(picture.save(folder + QStringLiteral("m42.jpg"), "JPG"));
  coretest::Touch(folder + QStringLiteral("notes.jpg"), "this is no picture");
  core::CurrentChartState.LastPictureFolder = root_;

  Photo& photo = Window();
  photo.show();
  const QSize before = photo.frameGeometry().size();
  prompts_.ExpectOpenFile(QString::fromLatin1(viewer::kLoadImageTitle), folder + QStringLiteral("notes.jpg"));
  photo.LoadImageByHand();
  EXPECT_EQ(prompts_.Asked().back().Folder, root_);
  EXPECT_EQ(core::CurrentChartState.LastPictureFolder, root_);
  EXPECT_EQ(photo.frameGeometry().size(), before);
  EXPECT_EQ(mapFocus, 1);

  prompts_.ExpectOpenFile(QString::fromLatin1(viewer::kLoadImageTitle), folder + QStringLiteral("m42.jpg"));
  photo.LoadImageByHand();
  prompts_.VerifyDone();
  EXPECT_EQ(core::CurrentChartState.LastPictureFolder, folder);
  EXPECT_EQ(photo.Picture1->size(), QSize(120, 80));
  EXPECT_EQ(photo.frameGeometry().size(),
            QSize(120 + PhotoPixels(viewer::kPictureExtraWidthTwips), 80 + PhotoPixels(viewer::kPictureExtraHeightTwips)));
  const QColor centre = photo.Picture1->Picture().pixelColor(60, 40);
  EXPECT_NEAR(centre.red(), 200, 12);
  EXPECT_NEAR(centre.green(), 40, 12);
  EXPECT_EQ(mapFocus, 2);

  // The "Image" command copies it into the work picture.
  core::Hooks().Viewer.CopyViewerPicture();
  EXPECT_EQ(photo.Picture2->Picture(), photo.Picture1->Picture());
}

// The sliders and the pan boxes: each slider change writes its box and calls
// the viewer once; Enter in a pan box brings the value into -100..100.
TEST_F(PhotoTest, SlidersAndPanBoxes) {
  std::vector<std::pair<int, QString>> viewers;
  core::Hooks().Viewer.ShowObjectViewer = [&](core::ViewerOption option, const QString& path) {
    viewers.emplace_back(core::IndexOf(option), path);
  };
  toolbox::ObjInfo& box = Box();
  ASSERT_EQ(toolbox::Controls(box).HScroll2.size(), 2u);
  EXPECT_EQ(toolbox::Controls(box).Text2[10]->text(), QStringLiteral("0 %"));
  EXPECT_EQ(toolbox::Controls(box).Text2[11]->text(), QStringLiteral("0 %"));
  EXPECT_EQ(toolbox::Controls(box).HScroll2[0]->minimum(), -100);
  EXPECT_EQ(toolbox::Controls(box).HScroll2[0]->maximum(), 100);

  toolbox::Controls(box).HScroll1->setValue(150);
  EXPECT_EQ(toolbox::Controls(box).Text2[9]->text(), QStringLiteral("150 %"));
  ASSERT_EQ(viewers.size(), 1u);
  EXPECT_EQ(viewers[0], std::make_pair(0, QString()));
  toolbox::Controls(box).HScroll2[1]->setValue(-20);
  EXPECT_EQ(toolbox::Controls(box).Text2[11]->text(), QStringLiteral("-20 %"));
  EXPECT_EQ(viewers.size(), 2u);

  // The box shows the value brought into range; the slider's change then
  // writes its own whole value into the box.
  struct Case {
    int Box;
    const char* Typed;
    const char* Shown;
    int Slider;
  };
  const std::vector<Case> cases = {
      {10, "-150", "-100 %", -100}, {10, "250", "100 %", 100}, {11, "37.6", "38 %", 38}, {11, "-5,5", "-6 %", -6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    viewers.clear();
    TypeIntoBox(c.Box, QString::fromLatin1(c.Typed));
    EXPECT_EQ(toolbox::Controls(box).Text2[c.Box]->text(), QString::fromLatin1(c.Shown));
    EXPECT_EQ(toolbox::Controls(box).HScroll2[c.Box - 10]->value(), c.Slider);
    EXPECT_EQ(core::ToolboxControls().Value(core::ControlName(QStringLiteral("HScroll2"), c.Box - 10)), c.Slider);
    // The slider's change and the box's own refresh.
    EXPECT_EQ(viewers.size(), 2u);
  }
}

}  // namespace
