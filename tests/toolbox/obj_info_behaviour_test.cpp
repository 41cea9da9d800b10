// The toolbox's intro panel, tab strip, setup fields and shut-down.
#include "toolbox_fixture.h"

#include "platform/twips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace toolboxtest {
namespace {

using toolbox::ObjInfo;

TEST_F(ToolboxTest, IntroPanelGivesWayToTheTabButtonsAtTheFirstCommand) {
  // With no display box changing state in the load, the panel stays.
  core::CurrentChartState.ShowConstellationLabels = 0;
  ObjInfo& box = Create();
  EXPECT_FALSE(toolbox::Controls(box).Image1->isHidden());
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(toolbox::Controls(box).Command2[i]->isHidden()) << i;
  EXPECT_TRUE(commands_.empty());

  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kSetupTab);
  box.RunToolboxCommand(core::ToolboxCommandId::Draft);
  EXPECT_TRUE(toolbox::Controls(box).Image1->isHidden());
  EXPECT_TRUE(toolbox::Controls(box).Label6[0]->isHidden());
  EXPECT_TRUE(toolbox::Controls(box).Label6[1]->isHidden());
  EXPECT_FALSE(toolbox::Controls(box).Label6[2]->isHidden());
  EXPECT_FALSE(toolbox::Controls(box).Shape1->isHidden());
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(toolbox::Controls(box).Command2[i]->isHidden()) << i;
  EXPECT_EQ(toolbox::Controls(box).SSTab1->currentIndex(), toolbox::kMainTab);
  EXPECT_EQ(commands_, std::vector<int16_t>{12});

  // Hiding it again changes nothing.
  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kMainTab);
  box.HideToolboxSplash();
  EXPECT_TRUE(toolbox::Controls(box).Image1->isHidden());
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(toolbox::Controls(box).Command2[i]->isHidden()) << i;
}

TEST_F(ToolboxTest, DefaultSettingsRemoveTheIntroPanelDuringTheLoad) {
  // "Clabs" starts unticked and the built-in settings tick it.
  ObjInfo& box = Create();
  EXPECT_TRUE(toolbox::Controls(box).Image1->isHidden());
  EXPECT_EQ(commands_, std::vector<int16_t>{-1});
  EXPECT_EQ(core::CurrentChartState.ShowConstellationLabels, 1);
}

TEST_F(ToolboxTest, ClickOnTheIntroPictureHidesThePanel) {
  core::CurrentChartState.ShowConstellationLabels = 0;
  ObjInfo& box = Create();
  QTest::mouseClick(toolbox::Controls(box).Label6[2], Qt::LeftButton);
  EXPECT_TRUE(toolbox::Controls(box).Image1->isHidden());
  EXPECT_TRUE(commands_.empty());
}

TEST_F(ToolboxTest, TabChangesRefreshTheirPages) {
  int skyViews = 0;
  int sliderCaptions = 0;
  core::Hooks().SkyView.DrawToolboxSkyView = [&skyViews] { ++skyViews; };
  core::Hooks().Printing.RefreshPrintSliderCaptions = [&sliderCaptions] { ++sliderCaptions; };
  ObjInfo& box = Create();
  // Nothing during the load.
  EXPECT_EQ(skyViews, 0);
  EXPECT_EQ(sliderCaptions, 0);

  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kEditTab);
  EXPECT_EQ(sliderCaptions, 1);
  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kSolarTab);
  EXPECT_EQ(skyViews, 1);

  // Not on the "Sky" page, or the "Time picker " page: nothing is drawn.
  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kMainTab);
  toolbox::Controls(box).SSTab9->setCurrentIndex(1);
  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kSolarTab);
  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kMainTab);
  toolbox::Controls(box).SSTab9->setCurrentIndex(0);
  toolbox::Controls(box).SSTab15->setCurrentIndex(1);
  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kSolarTab);
  EXPECT_EQ(skyViews, 1);
  EXPECT_EQ(sliderCaptions, 1);
}

TEST_F(ToolboxTest, InstrumentTypeSwitchesCaptionsTipsAndTexts) {
  core::CurrentChartState.InstrumentType = 1;
  ObjInfo& box = Create();
  EXPECT_EQ(toolbox::Controls(box).Label5[1]->text(), QStringLiteral("Telescope (mm):      Diameter"));
  EXPECT_EQ(toolbox::Controls(box).Text1[1]->text(), QStringLiteral("254"));
  EXPECT_EQ(toolbox::Controls(box).Text1[2]->text(), QStringLiteral("2500"));

  toolbox::Controls(box).Option3[3]->click();
  EXPECT_EQ(core::CurrentChartState.InstrumentType, 3);
  EXPECT_EQ(core::SavedChartState.InstrumentType, 3);
  EXPECT_EQ(core::LastDrawnChartState.InstrumentType, 3);
  EXPECT_EQ(toolbox::Controls(box).Label5[1]->text(), QStringLiteral("Specifications (Mag x Diam):"));
  EXPECT_EQ(toolbox::Controls(box).Label5[2]->text(), QStringLiteral("True field º"));
  EXPECT_EQ(toolbox::Controls(box).Text1[1]->text(), QStringLiteral("25x100"));
  EXPECT_EQ(toolbox::Controls(box).Text1[2]->text(), QStringLiteral("2.75"));
  EXPECT_EQ(toolbox::Controls(box).Text1[1]->toolTip(), QStringLiteral("Magnification x diameter (mm)"));
  EXPECT_EQ(toolbox::Controls(box).Label5[2]->toolTip(), QStringLiteral("True field seen through the binos"));

  toolbox::Controls(box).Option3[1]->click();
  EXPECT_EQ(toolbox::Controls(box).Text1[1]->text(), QStringLiteral("254"));
  EXPECT_EQ(toolbox::Controls(box).Text1[2]->text(), QStringLiteral("2500"));
  EXPECT_EQ(toolbox::Controls(box).Label5[2]->text(), QStringLiteral("Focal length"));
  EXPECT_EQ(toolbox::Controls(box).Text1[2]->toolTip(), QStringLiteral("Effective focal length in mm"));
  EXPECT_EQ(toolbox::Controls(box).Label5[1]->toolTip(), QStringLiteral("Aperture in mm"));

  // Among the telescopes only the type changes.
  toolbox::Controls(box).Option3[0]->click();
  EXPECT_EQ(core::CurrentChartState.InstrumentType, 0);
  EXPECT_EQ(toolbox::Controls(box).Label5[1]->text(), QStringLiteral("Telescope (mm):      Diameter"));
  EXPECT_EQ(toolbox::Controls(box).Text1[1]->text(), QStringLiteral("254"));
}

TEST_F(ToolboxTest, EditedInstrumentTextIsStoredUnderTheTypeItWasTypedFor) {
  ObjInfo& box = Create();
  toolbox::Controls(box).Text1[1]->setText(QStringLiteral(" 305 "));
  // Clicking an option button takes the focus from the box being edited.
  QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);
  QApplication::sendEvent(toolbox::Controls(box).Text1[1], &leave);
  toolbox::Controls(box).Option3[3]->click();
  EXPECT_EQ(core::CurrentChartState.ApertureText, core::FixedText(QStringLiteral("305"), 10));
  EXPECT_EQ(core::CurrentChartState.BinocularSpecText, core::FixedText(QStringLiteral("25x100"), 10));
}

TEST_F(ToolboxTest, BadSiteValueBringsTheSetupTabForwardWithTheBoxFocused) {
  toolbox::RegisterToolboxHooks();
  ObjInfo& box = Create();
  struct Case {
    int box;
    QString value;
  };
  for (const Case& c : {Case{0, QStringLiteral("91")}, Case{4, QStringLiteral("61")}}) {
    toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kMainTab);
    toolbox::Controls(box).SSTab4->setCurrentIndex(0);
    box.ReadSiteBoxes();  // all valid
    toolbox::Controls(box).Text13[c.box]->setText(c.value);
    prompts_.ExpectMessage(c.box == 0 ? QStringLiteral("Latitude (N) degrees must be a number from -90 to +90")
                                      : QStringLiteral("Longitude (W) minutes must be a number from 0 to 60"),
                           QStringLiteral("Observing site"), platform::Buttons::Ok);
    box.ReadSiteBoxes();
    prompts_.VerifyDone();
    EXPECT_EQ(toolbox::Controls(box).SSTab1->currentIndex(), toolbox::kSetupTab);
    EXPECT_EQ(toolbox::Controls(box).SSTab4->currentIndex(), toolbox::kSiteTab);
    EXPECT_EQ(box.focusWidget(), toolbox::Controls(box).Text13[c.box]) << c.box;
    EXPECT_EQ(toolbox::Controls(box).Text13[c.box]->text(), c.value);
    toolbox::Controls(box).Text13[c.box]->setText(c.box == 0 ? QStringLiteral("39") : QStringLiteral("15"));
  }
  // Valid values are normalised in the boxes.
  toolbox::Controls(box).Text13[0]->setText(QStringLiteral("39.78"));
  box.ReadSiteBoxes();
  EXPECT_EQ(toolbox::Controls(box).Text13[0]->text(), QStringLiteral("+39"));
  EXPECT_EQ(toolbox::Controls(box).Text13[1]->text(), QStringLiteral("46"));
  EXPECT_EQ(toolbox::Controls(box).Text13[2]->text(), QStringLiteral("48.0"));
}

class ToolboxShutDownTest : public ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    core::Hooks().Program.CloseMapWindow = [this] { ++mapClosed_; };
    core::Hooks().SkyView.WriteDefaultHorizon = [this] {
      ++horizonWrites_;
      return true;
    };
  }
  QString Question(bool withList) const {
    return withList ? QStringLiteral("Save the configuration file (Orvantix.INI)\r\nand the current observing list in "
                                     "PROGRAM.OBS?")
                    : QStringLiteral("Save the configuration file (Orvantix.INI)?");
  }
  void Expect(bool withList, platform::Answer answer) {
    prompts_.ExpectMessage(Question(withList), QStringLiteral("Exit from the program"),
                           platform::Buttons::YesNoCancel, answer);
  }
  int mapClosed_ = 0;
  int horizonWrites_ = 0;
};

TEST_F(ToolboxShutDownTest, YesWritesTheSettingsTheAccessoriesAndTheList) {
  Touch(root_ + QStringLiteral("program.obs"), "M31   line one\r\nM42   line two\r\n");
  ObjInfo& box = Create();
  toolbox::Controls(box).List6->clear();
  toolbox::Controls(box).List6->addItems({QStringLiteral("Eyepiece A"), QStringLiteral("   "), QStringLiteral("Eyepiece C")});
  Expect(true, platform::Answer::Yes);
  EXPECT_TRUE(box.close());
  EXPECT_EQ(QFileInfo(root_ + QStringLiteral("ORVANTIX.INI")).size(), 1675);
  const QByteArray accessories = ReadAll(root_ + QStringLiteral("Accessories.INI"));
  ASSERT_EQ(accessories.size(), 120);
  EXPECT_EQ(accessories.left(40), QByteArray("Eyepiece A").leftJustified(40, ' '));
  EXPECT_EQ(accessories.mid(80, 40), QByteArray("Eyepiece C").leftJustified(40, ' '));
  EXPECT_EQ(core::ReadAccessoriesFile(root_ + QStringLiteral("Accessories.INI")),
            (QStringList{QStringLiteral("Eyepiece A"), QStringLiteral("Eyepiece C")}));
  EXPECT_EQ(ReadAll(root_ + QStringLiteral("program.obs")), QByteArray("M31   line one\r\nM42   line two\r\n"));
  EXPECT_EQ(horizonWrites_, 1);
  EXPECT_EQ(core::Exiting, -1);
  EXPECT_EQ(mapClosed_, 1);
  EXPECT_EQ(programEnds_, 1);
  EXPECT_FALSE(box.isVisible());
}

TEST_F(ToolboxShutDownTest, NoWritesNothingAndEndsTheProgram) {
  ObjInfo& box = Create();
  Expect(false, platform::Answer::No);
  EXPECT_TRUE(box.close());
  EXPECT_FALSE(QFileInfo::exists(root_ + QStringLiteral("ORVANTIX.INI")));
  EXPECT_FALSE(QFileInfo::exists(root_ + QStringLiteral("Accessories.INI")));
  EXPECT_FALSE(QFileInfo::exists(root_ + QStringLiteral("PROGRAM.OBS")));
  EXPECT_EQ(horizonWrites_, 0);
  EXPECT_EQ(mapClosed_, 1);
  EXPECT_EQ(programEnds_, 1);
  // A second close while exiting goes through without a question.
  box.show();
  EXPECT_TRUE(box.close());
}

TEST_F(ToolboxShutDownTest, CancelKeepsBothWindows) {
  ObjInfo& box = Create();
  Expect(false, platform::Answer::Cancel);
  EXPECT_FALSE(box.close());
  EXPECT_TRUE(box.isVisible());
  EXPECT_EQ(mapClosed_, 0);
  EXPECT_EQ(programEnds_, 0);
  EXPECT_EQ(core::Exiting, 0);
  EXPECT_FALSE(QFileInfo::exists(root_ + QStringLiteral("ORVANTIX.INI")));
}

TEST_F(ToolboxShutDownTest, FailedWriteKeepsTheProgramRunning) {
  ObjInfo& box = Create();
  // A folder in the way of the settings file makes its write fail.
  QDir().mkpath(root_ + QStringLiteral("ORVANTIX.INI"));
  Expect(false, platform::Answer::Yes);
  prompts_.ExpectMessage(QStringLiteral("Could not write ") + root_ + QStringLiteral("ORVANTIX.INI"),
                         QStringLiteral("Error"), platform::Buttons::Ok);
  EXPECT_FALSE(box.close());
  EXPECT_EQ(core::Exiting, 0);
  EXPECT_EQ(mapClosed_, 0);
  EXPECT_EQ(programEnds_, 0);
}

}  // namespace
}  // namespace toolboxtest

namespace toolboxtest {
namespace {

// What a main drawing tells the toolbox: the tool tips of the deep-sky level
// and the two rotation tools, and the chart frame for its shape Shape1, which
// takes it in the window's own units (twips) and keeps whether it shows.
TEST_F(ToolboxTest, AMainDrawingSetsTheToolTipsAndPlacesTheShape) {
  core::CurrentChartState.ShowConstellationLabels = 0;
  toolbox::ObjInfo& box = Create();
  toolbox::RegisterToolboxWindowHooks();
  const std::pair<const char*, const char*> tips[] = {
      {"Command5(37)", "Plot more/less DSO (autoreset when zoom changes), level: 2"},
      {"Command6(11)", "Toggle rotate map tool: off (blue) / on (green); Ang=34\u00BA"},
      {"Command6(8)", "Toggle rotate CCD frame tool: off (blue) / on (green); Ang=0\u00BA"}};
  for (const auto& [button, tip] : tips) {
    core::ToolboxControls().SetText(QString::fromLatin1(button) + QStringLiteral(".ToolTipText"), QString::fromUtf8(tip));
    QWidget* widget = box.findChild<QWidget*>(QString::fromLatin1(button));
    ASSERT_NE(widget, nullptr) << button;
    EXPECT_EQ(widget->toolTip(), QString::fromUtf8(tip)) << button;
  }
  const bool shown = !toolbox::Controls(box).Shape1->isHidden();
  ASSERT_TRUE(core::Hooks().ToolboxWindow.PlaceToolboxShape);
  core::Hooks().ToolboxWindow.PlaceToolboxShape(QRectF(166.67, -10, 26.67, 20));
  EXPECT_EQ(toolbox::Controls(box).Shape1->parentWidget(), &box);
  EXPECT_EQ(!toolbox::Controls(box).Shape1->isHidden(), shown);
  auto pixels = [](double twips) { return static_cast<int>(std::lround(platform::TwipsToPixels(twips))); };
  EXPECT_EQ(toolbox::Controls(box).Shape1->geometry(),
            QRect(pixels(166.67), pixels(-10), std::max(1, pixels(26.67)), std::max(1, pixels(20))));
  // A second drawing moves it again.
  core::Hooks().ToolboxWindow.PlaceToolboxShape(QRectF(175, -2.5, 6.67, 5));
  EXPECT_EQ(toolbox::Controls(box).Shape1->geometry().topLeft(), QPoint(pixels(175), pixels(-2.5)));
}

TEST_F(ToolboxTest, TitleLabelsAndViewerPicture) {
  std::vector<int16_t> toolButtons;
  core::Hooks().ToolboxWindow.ToolButtonCommand = [&toolButtons](core::ToolButton button) {
    toolButtons.push_back(core::IndexOf(button));
  };
  toolbox::ObjInfo& box = Create();
  commands_.clear();

  // The date label: with the date frame hidden, the tool button 13.
  QTest::mouseClick(toolbox::Controls(box).Label11[1], Qt::LeftButton);
  EXPECT_EQ(toolButtons, std::vector<int16_t>{13});
  toolbox::Controls(box).Check1[toolbox::kAutoupdateSolarBox]->setChecked(false);
  EXPECT_FALSE(toolbox::Controls(box).Frame13->isHidden());
  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kMainTab);
  QTest::mouseClick(toolbox::Controls(box).Label11[1], Qt::LeftButton);
  EXPECT_EQ(toolbox::Controls(box).SSTab1->currentIndex(), toolbox::kSetupTab);
  EXPECT_EQ(toolbox::Controls(box).SSTab4->currentIndex(), toolbox::kSiteTab);
  EXPECT_EQ(box.focusWidget(), toolbox::Controls(box).Text1[15]);
  EXPECT_EQ(toolButtons.size(), 1u);

  // The title label: the main tab and the jump list.
  QTest::mouseClick(toolbox::Controls(box).Label11[0], Qt::LeftButton);
  EXPECT_EQ(toolbox::Controls(box).SSTab1->currentIndex(), toolbox::kMainTab);
  EXPECT_EQ(toolbox::Controls(box).SSTab7->currentIndex(), 0);
  EXPECT_EQ(box.focusWidget(), toolbox::Controls(box).Combo6);

  // The docked viewer's picture undocks it.
  QTest::mouseClick(toolbox::Controls(box).Image2, Qt::LeftButton);
  EXPECT_EQ(commands_, std::vector<int16_t>{23});

  // The two hint boxes take no typing.
  toolbox::Controls(box).Text15->setPlainText(QStringLiteral("hint"));
  QTest::keyClicks(toolbox::Controls(box).Text15, QStringLiteral("xyz"));
  EXPECT_EQ(toolbox::Controls(box).Text15->toPlainText(), QStringLiteral("hint"));
}

// Every tab of every tab strip of the toolbox is in sight at the toolbox's
// own width, without scroll arrows, and no caption is cut.
TEST_F(ToolboxTest, EveryTabOfEveryStripIsInSight) {
  ObjInfo& box = Create();
  box.HideToolboxSplash();
  // Deployed, as after start-up: the Quick Finder's strips show too.
  if (toolbox::Controls(box).Label16->text() != QLatin1String("<<")) box.toolbox_deploy();
  box.show();
  QCoreApplication::processEvents();
  const QList<QTabWidget*> strips = box.findChildren<QTabWidget*>();
  ASSERT_GE(strips.size(), 10);
  for (QTabWidget* strip : strips) {
    SCOPED_TRACE(strip->objectName().toStdString());
    // A strip on a page that is not shown is laid out when its page shows.
    QList<QWidget*> below = {strip};
    for (QWidget* w = strip->parentWidget(); w != nullptr && w != &box; w = w->parentWidget()) {
      if (auto* outer = qobject_cast<QTabWidget*>(w)) {
        for (QWidget* candidate : below) {
          if (outer->indexOf(candidate) >= 0) outer->setCurrentWidget(candidate);
        }
      }
      below.append(w);
    }
    QCoreApplication::processEvents();
    // A strip that shows only on demand (the maintenance strip) is left.
    if (!strip->isVisible()) continue;
    QTabBar* bar = strip->tabBar();
    EXPECT_FALSE(strip->usesScrollButtons());
    for (int i = 0; i < bar->count(); ++i) {
      EXPECT_LE(bar->tabRect(i).right(), bar->width() - 1) << bar->tabText(i).toStdString();
      EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
          << bar->tabText(i).toStdString();
    }
  }
  box.hide();
}

// A control's claim on the toolbox's next activation ends when another
// window takes the keyboard: a request that was never granted does not keep
// the focus on that control through a later, unrelated activation, which
// gives it to the key picture.
TEST_F(ToolboxTest, AnUngrantedFocusRequestEndsAtTheNextActivation) {
  ObjInfo& box = Create();
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  QWidget first;
  QWidget second;
  for (QWidget* window : {&first, &second}) {
    window->resize(100, 100);
    window->show();
  }
  first.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
  // The toolbox's activation is turned down.
  box.windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, true);
  box.FocusControl(toolbox::Controls(box).Combo6);
  box.windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
  second.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
  box.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  EXPECT_EQ(box.focusWidget(), toolbox::Controls(box).Picture4);
}

// The pages are never narrower than their controls: on the comet and
// minor-planet pages the commands under the list, "Explore" last, show
// whole and within the page's width; the telescope's target boxes show the whole
// of a target the target point writes, sign included.
TEST_F(ToolboxTest, PagesShowTheirControlsWhole) {
  ObjInfo& box = Create();
  box.HideToolboxSplash();
  box.show();
  const auto showPage = [&box](int tab, QTabWidget* inner, int page) {
    toolbox::Controls(box).SSTab1->setCurrentIndex(tab);
    inner->setCurrentIndex(page);
    QCoreApplication::processEvents();
  };
  for (const char* name : {"Command11(12)", "Command11(13)"}) {
    SCOPED_TRACE(name);
    QPushButton* explore = Find<QPushButton>(QString::fromLatin1(name));
    ASSERT_NE(explore, nullptr);
    showPage(toolbox::kSolarTab, toolbox::Controls(box).SSTab9, QString::fromLatin1(name).contains(QLatin1String("13")) ? 2 : 1);
    EXPECT_GE(explore->width(), explore->sizeHint().width());
    // Within the width of the page in sight (the page scrolls only down).
    QWidget* viewport = explore->parentWidget();
    while (viewport != nullptr && viewport->objectName() != QLatin1String("qt_scrollarea_viewport")) {
      viewport = viewport->parentWidget();
    }
    ASSERT_NE(viewport, nullptr);
    const QRect shown = QRect(explore->mapTo(viewport, QPoint()), explore->size());
    EXPECT_GE(shown.left(), 0);
    EXPECT_LE(shown.right(), viewport->width() - 1) << "viewport " << viewport->width();
  }
  showPage(toolbox::kLx200Tab, toolbox::Controls(box).SSTab6, 0);
  for (int i : {3, 4}) {
    QLineEdit* target = toolbox::Controls(box).Text5[static_cast<std::size_t>(i)];
    target->setText(i == 3 ? QStringLiteral("23 59.9") : QStringLiteral("-30 40.1"));
    EXPECT_GE(target->width(), target->fontMetrics().horizontalAdvance(target->text()) + 8) << i;
  }
  box.hide();
}

}  // namespace
}  // namespace toolboxtest
