// A go-to by name through the real toolbox, as a user types it: the object
// named becomes the active object whether the viewer is docked or floats,
// whatever else lies at the same spot and whatever was picked before; the
// title strip, the target of the altitude strip and the viewer follow it;
// and leaving the all-sky view by a zoom tab leaves none of its caption on
// the chart. And what is no go-to by name: the title strip names the map's
// object at the start, after a Quick Finder go-to and after a proof map;
// "Set time to Now" leaves a chart a chart; a closed report leaves "Docked"
// as it was; the toolbox's page after Enter in a setup box, a colour scheme
// and a time set from a plot.
#include "program_fixture.h"

#include "astro/series_fixture.h"
#include "atlas/atlas_window.h"
#include "catalog/active_object.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "platform/recording_surface.h"
#include "printing/print_target.h"
#include "toolbox/map_time.h"
#include "toolbox/toolbox_tables.h"
#include "toolbox/info_card.h"
#include "toolbox/info_tab.h"
#include "toolbox/map_fields.h"
#include "toolbox/zoom_controls.h"
#include "viewer/photo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

namespace apptest {
namespace {

// M 42 of the fixture database; M 43 is put at the very same place.
constexpr double kM42Ra = 5 + 35.3 / 60;
constexpr double kM42Dec = -(5 + 23 / 60.0);

// Pages of the toolbox's strips: "4º" of the zoom tabs, "View" and "Conf" of
// the Main tab, "Date / Time", "Colours" and the telescope's page of the
// Setup tab.
constexpr int kFourDegreeTab = 3;
constexpr int kViewPage = 0;
constexpr int kConfPage = 1;
constexpr int kDateTimePage = 1;
constexpr int kColoursPage = 2;
constexpr int kTelescopePage = 3;

class GoToFollowTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // GENERAL holds M 42 and M 43 at one place.
    catalogtest::SourceObject m42;
    m42.Name1 = "NGC 1976";
    m42.Name2 = "M 42";
    m42.Type = "BRTNB";
    m42.Ra = "05 35.3";
    m42.Dec = "-05 23";
    m42.Magnitude = "4";
    m42.Description = "Orion Nebula";
    m42.Size = "85'x60'";
    catalogtest::SourceObject m43;
    m43.Name1 = "NGC 1982";
    m43.Name2 = "M 43";
    m43.Type = "BRTNB";
    m43.Ra = "05 35.3";
    m43.Dec = "-05 23";
    m43.Magnitude = "4";
    m43.Description = "De Mairan's Nebula";
    m43.Size = "20'x15'";
    const QString folder = root_ + QStringLiteral("GENERAL/");
    QFile::remove(folder + QStringLiteral("SAC.DAT"));
    QFile::remove(folder + QStringLiteral("SAC.IND"));
    Touch(folder + QStringLiteral("objects.txt"), catalogtest::SourceText(m42) + catalogtest::SourceText(m43));
    catalog::DatabaseBuildSettings settings;
    ASSERT_TRUE(catalog::BuildDatabaseFromTxt(folder + QStringLiteral("objects.txt"), settings));
    // A series file whose Earth keeps a fixed heliocentric place, so that
    // the Sun has a place to go to.
    using astro::Vsop87Series;
    Touch(root_ + QStringLiteral("EPHEM/VSOP87.BIN"),
          seriestest::Vsop87File({{Vsop87Series::Entry(0, 0, 0), {{1.0, 0, 0}}},
                                  {Vsop87Series::Entry(0, 2, 0), {{1.0, 0, 0}}}}));
  }

  static void SetBox(int index, bool ticked) {
    QCheckBox* box = toolbox::Controls(Box()).Check1[static_cast<std::size_t>(index)];
    if (box->isChecked() != ticked) box->click();
    ASSERT_EQ(box->isChecked(), ticked);
  }

  static QString ActiveName2() { return catalog::ActiveObject.Name2.trimmed(); }
  // What the title strip shows.
  static QString TitleStrip() { return toolbox::Controls(Box()).Label11[0]->text(); }

  static int MainTab() { return toolbox::Controls(Box()).SSTab1->currentIndex(); }

  // A button of the toolbox clicked as the user does, with its page in front
  // (for the Setup tab, `setupPage` of its strip).
  static void ClickButton(const QString& name, int mainTab, int setupPage = 0) {
    toolbox::Controls(Box()).SSTab4->setCurrentIndex(setupPage);
    toolbox::Controls(Box()).SSTab1->setCurrentIndex(mainTab);
    auto* button = Control<QAbstractButton>(name);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
  }

  // A click on a tab of the toolbox's zoom strip, as the user's.
  static void ClickZoomTab(int tab) {
    QTabBar* bar = toolbox::Controls(Box()).SSTab16->tabBar();
    const QPoint at = bar->tabRect(tab).center();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
  }
};

TEST_F(GoToFollowTest, TheObjectNamedBecomesActiveDockedOrNot) {
  StartProgram();
  SetBox(toolbox::kViewerBox, true);
  for (const bool docked : {true, false}) {
    SCOPED_TRACE(docked ? "docked" : "floating");
    SetBox(toolbox::kDockedBox, docked);
    // Each name twice, after the other: the two nebulae lie at one place, so
    // the object nearest the centre is the same for both names.
    for (const char* name : {"M 42", "M 43", "M 42", "M 43"}) {
      SCOPED_TRACE(name);
      TypeIntoBox(toolbox::kNameBoxIndex, QString::fromLatin1(name));
      EXPECT_EQ(ActiveName2(), QString::fromLatin1(name));
      EXPECT_TRUE(TitleStrip().contains(QString::fromLatin1(name).remove(u' '))) << TitleStrip().toStdString();
      EXPECT_EQ(core::CurrentChartState.CentreObjectName.trimmed(), catalog::ActiveObject.Name1.trimmed());
      // The target of the altitude strip and of the plots is the object.
      EXPECT_NEAR(core::TargetRA, kM42Ra, 1e-3);
      EXPECT_NEAR(core::TargetDec, kM42Dec, 1e-3);
      // The floating viewer names it in its caption.
      if (!docked) {
        ASSERT_NE(viewer::Photo::Existing(), nullptr);
        EXPECT_TRUE(viewer::Photo::Existing()->windowTitle().contains(QString::fromLatin1(name).remove(u' ')))
            << viewer::Photo::Existing()->windowTitle().toStdString();
      }
    }
  }
}

TEST_F(GoToFollowTest, PagesFollowAGoToThatIsNoCatalogueObject) {
  StartProgram();
  SetBox(toolbox::kViewerBox, true);
  SetBox(toolbox::kDockedBox, true);
  TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
  ASSERT_EQ(ActiveName2(), QStringLiteral("M 42"));
  // The Info tab's finder chart of M 42 in front.
  toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kInfoTab);
  toolbox::Controls(Box()).SSTab3->setCurrentIndex(toolbox::kFinderPage);

  TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("sun"));
  EXPECT_EQ(catalog::ActiveObject.Name1.trimmed().toUpper(), QStringLiteral("SUN"));
  EXPECT_FALSE(TitleStrip().contains(QStringLiteral("M42"))) << TitleStrip().toStdString();
  EXPECT_TRUE(TitleStrip().toUpper().startsWith(QStringLiteral("SUN"))) << TitleStrip().toStdString();
  // The target is the Sun's place as its record gives it, within a few
  // hundredths of a degree of the centre the go-to computed.
  EXPECT_NEAR(core::TargetRA, core::CurrentChartState.CentreRA, 0.01);
  EXPECT_NEAR(core::TargetDec, core::CurrentChartState.CentreDec, 0.05);
  // The Info tab no longer shows the finder chart of M 42.
  EXPECT_NE(toolbox::Controls(Box()).SSTab3->currentIndex(), toolbox::kFinderPage);
}

// "Pic/Data" with the viewer floating: an object without a picture shows its
// card on the toolbox's viewer page, no black floating window stays up, and
// "Docked" stays as the user left it.
TEST_F(GoToFollowTest, PicDataShowsTheCardWithoutABlackFloatingViewer) {
  StartProgram();
  SetBox(toolbox::kViewerBox, true);
  SetBox(toolbox::kDockedBox, false);
  QComboBox* modes = toolbox::Controls(Box()).Combo2;
  modes->setCurrentIndex(3);
  Q_EMIT modes->activated(3);
  ASSERT_EQ(modes->currentText(), QStringLiteral("Pic/Data"));
  for (const char* name : {"M 42", "M 43"}) {
    SCOPED_TRACE(name);
    TypeIntoBox(toolbox::kNameBoxIndex, QString::fromLatin1(name));
    EXPECT_EQ(ActiveName2(), QString::fromLatin1(name));
    EXPECT_FALSE(toolbox::Controls(Box()).Check1[toolbox::kDockedBox]->isChecked());
    QLabel* card = toolbox::Controls(Box()).Label2[static_cast<std::size_t>(toolbox::kInfoCardLabel)];
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(card->text().contains(QString::fromLatin1(name).remove(u' '))) << card->text().toStdString();
    EXPECT_TRUE(viewer::Photo::Existing() == nullptr || !viewer::Photo::Existing()->isVisible());
  }
}

TEST_F(GoToFollowTest, LeavingTheAllSkyViewByAZoomTabLeavesNoneOfItsCaption) {
  StartProgram();
  TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
  ClickZoomTab(toolbox::kFullSkyTab);
  ASSERT_EQ(core::HorizonViewActive, -1);
  // The pointer over the all-sky view: the caption tells how to leave it.
  QMouseEvent move(QEvent::MouseMove, QPointF(MapCentre()), Map().mapToGlobal(QPointF(MapCentre())), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&Map(), &move);
  ASSERT_TRUE(Map().windowTitle().contains(QStringLiteral("return to normal maps"))) << Map().windowTitle().toStdString();

  ClickZoomTab(toolbox::kLastFieldTab);
  ASSERT_EQ(core::HorizonViewActive, 0);
  EXPECT_EQ(Map().windowTitle(), QStringLiteral("Orvantix - Main Map"));
}


// The zoom tab "FS" leaves "Full Sky!!!" selected on the sky page; after "4º"
// the map is a chart again, and "Set time to Now" keeps it one (with the
// lit tab and the field it shows). An all-sky view showing stays one.
TEST_F(GoToFollowTest, SetTimeToNowKeepsTheChartTheZoomTabsShow) {
  StartProgram();
  TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
  ClickZoomTab(toolbox::kFullSkyTab);
  ASSERT_EQ(core::HorizonViewActive, -1);
  ClickZoomTab(kFourDegreeTab);
  ASSERT_EQ(core::HorizonViewActive, 0);
  ASSERT_EQ(core::CurrentChartState.FieldOfView, 4);

  ClickButton(QStringLiteral("Command2(16)"), toolbox::kSetupTab, kDateTimePage);
  EXPECT_EQ(core::HorizonViewActive, 0);
  EXPECT_EQ(core::CurrentChartState.FieldOfView, 4);
  EXPECT_EQ(toolbox::Controls(Box()).Text2[2]->text(), QStringLiteral("4"));
  EXPECT_EQ(toolbox::Controls(Box()).SSTab16->currentIndex(), kFourDegreeTab);
  EXPECT_EQ(Map().windowTitle(), QStringLiteral("Orvantix - Main Map"));

  ClickZoomTab(toolbox::kFullSkyTab);
  ASSERT_EQ(core::HorizonViewActive, -1);
  ClickButton(QStringLiteral("Command2(16)"), toolbox::kSetupTab, kDateTimePage);
  EXPECT_EQ(core::HorizonViewActive, -1);
  EXPECT_EQ(core::CurrentChartState.FieldOfView, 150);
}

// At the start the title strip names no Planet-box body: a position at the
// stored centre keeps the program's title; a catalogue object there is named.
TEST_F(GoToFollowTest, TheTitleStripAtTheStartNamesTheStoredCentre) {
  StartProgram();
  EXPECT_EQ(TitleStrip(), toolbox::ProgramTitle);
  EXPECT_FALSE(TitleStrip().contains(QStringLiteral("Mercury")));
}

TEST_F(GoToFollowTest, TheTitleStripAtTheStartNamesAStoredCatalogueObject) {
  StartProgram([this] { WriteSettingsFile(QStringLiteral("M 43"), kM42Ra, kM42Dec); });
  EXPECT_TRUE(TitleStrip().startsWith(QStringLiteral("M43/"))) << TitleStrip().toStdString();
}

// The Quick Finder's centre button moves the map to the line's object: the
// title strip names it, as the Object box and the active object do.
TEST_F(GoToFollowTest, TheTitleStripFollowsAQuickFinderGoTo) {
  StartProgram();
  TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
  ASSERT_TRUE(TitleStrip().startsWith(QStringLiteral("M42/"))) << TitleStrip().toStdString();
  core::ToolboxControlStore& c = core::ToolboxControls();
  c.SetLines(core::kOutputList, {QStringLiteral("ORI BRTNB M 43")});
  c.SetValue(core::kOutputList, 0);
  auto* centre = Control<QAbstractButton>(QStringLiteral("Command5(42)"));
  ASSERT_NE(centre, nullptr);
  QTest::mouseClick(centre, Qt::LeftButton);
  EXPECT_EQ(ActiveName2(), QStringLiteral("M 43"));
  EXPECT_TRUE(TitleStrip().startsWith(QStringLiteral("M43/"))) << TitleStrip().toStdString();
}

// "Make proof map" of another object prints it and leaves the map where it
// was: the next apply of the fields names the map's object, not the proof's.
TEST_F(GoToFollowTest, AProofMapLeavesTheTitleStripOnTheMapsObject) {
  StartProgram();
  TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
  const float ra = core::CurrentChartState.CentreRA;
  atlas::Atlas& window = atlas::Atlas::Open();
  window.Text1[atlas::kProofObjectBox]->setText(QStringLiteral("M 43"));
  {
    platform::RecordingSurface page;
    printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
    auto* proof = window.findChild<QPushButton*>(QStringLiteral("MakeProofMap"));
    ASSERT_NE(proof, nullptr);
    QTest::mouseClick(proof, Qt::LeftButton);
    ASSERT_EQ(target.Ended(), 1);
  }
  window.close();
  QCoreApplication::processEvents();
  TypeIntoBox(2, QStringLiteral("10"));
  EXPECT_EQ(core::CurrentChartState.CentreRA, ra);
  EXPECT_TRUE(TitleStrip().startsWith(QStringLiteral("M42/"))) << TitleStrip().toStdString();
}

// Closing a report leaves "Docked" as the user set it and no empty docked
// picture; a floating viewer the report stood over comes back.
TEST_F(GoToFollowTest, ClosingAReportLeavesTheViewerAsItWas) {
  StartProgram();
  SetBox(toolbox::kViewerBox, true);
  SetBox(toolbox::kDockedBox, false);
  TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
  viewer::Photo* photo = viewer::Photo::Existing();
  ASSERT_NE(photo, nullptr);
  for (const bool viewerShowing : {false, true}) {
    SCOPED_TRACE(viewerShowing ? "over the floating viewer" : "viewer hidden");
    if (!viewerShowing) {
      // Escape on the map hides the floating viewer.
      QTest::keyClick(&Map(), Qt::Key_Escape);
      QCoreApplication::processEvents();
    } else {
      TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
    }
    ASSERT_EQ(photo->isVisible(), viewerShowing);
    ClickButton(QStringLiteral("Command2(17)"), toolbox::kMainTab);
    ASSERT_TRUE(photo->ReportShowing());
    QTest::mouseClick(photo->List1->viewport(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(photo->ReportShowing());
    EXPECT_FALSE(toolbox::Controls(Box()).Check1[toolbox::kDockedBox]->isChecked());
    EXPECT_FALSE(toolbox::Controls(Box()).Picture3->isVisible());
    EXPECT_EQ(photo->isVisible(), viewerShowing);
    if (viewerShowing) EXPECT_TRUE(photo->windowTitle().contains(QStringLiteral("M42"))) << photo->windowTitle().toStdString();
  }
}

// Enter in a site or instrument box, a colour scheme chosen and a time set
// from the day plot end where the toolbox's common end takes them: applying
// the fields, the tail of a display box set on the way and the docked
// viewer's refresh all show the Main tab (the refresh its "View" page too).
// Where none of them runs, the page stays in front: a latitude box only
// reads the site, a scheme that leaves "Spec" as it was sets no box, and a
// plot time sets no box with a tail once "Autoupdate horizon views" is off.
TEST_F(GoToFollowTest, SiteBoxesSchemesAndPlotTimesEndWhereTheCommonEndTakesThem) {
  StartProgram();
  SetBox(toolbox::kViewerBox, true);
  SetBox(toolbox::kDockedBox, true);
  SetBox(toolbox::kAutoupdateSolarBox, false);
  TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
  toolbox::ObjInfo& box = Box();
  QTabWidget* setupPages = toolbox::Controls(box).SSTab4;
  QTabWidget* mainPages = toolbox::Controls(box).SSTab7;

  struct EnterCase {
    const char* what;
    QLineEdit* field;
    int page;
    QString text;
    int tab;
  };
  const EnterCase enterCases[] = {
      {"GMT offset", toolbox::Controls(box).Text1[toolbox::kGmtOffsetBoxIndex], kDateTimePage, QStringLiteral("+2"),
       toolbox::kMainTab},
      {"aperture", toolbox::Controls(box).Text1[1], kTelescopePage, QStringLiteral("200"), toolbox::kMainTab},
      {"latitude degrees", toolbox::Controls(box).Text13[0], kDateTimePage, QStringLiteral("40"), toolbox::kSetupTab},
  };
  for (const EnterCase& c : enterCases) {
    SCOPED_TRACE(c.what);
    mainPages->setCurrentIndex(kConfPage);
    setupPages->setCurrentIndex(c.page);
    toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kSetupTab);
    c.field->setFocus();
    c.field->selectAll();
    QTest::keyClicks(c.field, c.text);
    QTest::keyClick(c.field, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(MainTab(), c.tab);
    if (c.tab == toolbox::kMainTab) {
      // The docked viewer refreshed on its page.
      EXPECT_EQ(mainPages->currentIndex(), kViewPage);
    } else {
      EXPECT_EQ(setupPages->currentIndex(), c.page);
      EXPECT_EQ(mainPages->currentIndex(), kConfPage);
    }
  }

  // What each scheme does to "Spec": "Standard" ticks it, "Night" and "Chart"
  // clear it, "Custom" leaves it.
  struct SchemeCase {
    const char* button;
    bool spectral;
    int tab;
  };
  const SchemeCase schemeCases[] = {
      {"Cols(1)", false, toolbox::kMainTab},   // Night after Standard: "Spec" cleared
      {"Cols(2)", false, toolbox::kSetupTab},  // Chart after Night: "Spec" stays clear
      {"Cols(3)", false, toolbox::kSetupTab},  // Custom: "Spec" as it was
      {"Cols(0)", true, toolbox::kMainTab},    // Standard: "Spec" ticked again
  };
  for (const SchemeCase& c : schemeCases) {
    SCOPED_TRACE(c.button);
    ClickButton(QString::fromLatin1(c.button), toolbox::kSetupTab, kColoursPage);
    ASSERT_TRUE(Control<QRadioButton>(QString::fromLatin1(c.button))->isChecked());
    EXPECT_EQ(toolbox::Controls(box).Check1[toolbox::kSpecBox]->isChecked(), c.spectral);
    EXPECT_EQ(MainTab(), c.tab);
    if (c.tab == toolbox::kSetupTab) EXPECT_EQ(setupPages->currentIndex(), kColoursPage);
  }

  // A click on the day plot unticks "Autoupdate horizon views": while it was
  // ticked, its tail shows the Main tab; afterwards the Info tab stays.
  auto* dayPlot = Control<QWidget>(QStringLiteral("Picture2"));
  ASSERT_NE(dayPlot, nullptr);
  SetBox(toolbox::kAutoupdateHorizonBox, true);
  for (const int x : {dayPlot->width() / 3, dayPlot->width() / 2}) {
    const bool following = toolbox::Controls(box).Check1[toolbox::kAutoupdateHorizonBox]->isChecked();
    SCOPED_TRACE(following ? "horizon views following the clock" : "horizon views stopped");
    toolbox::Controls(box).SSTab3->setCurrentIndex(toolbox::kDayPage);
    toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kInfoTab);
    const QString before = core::ToolboxControls().Text(core::kDateTimeBox);
    QTest::mouseClick(dayPlot, Qt::LeftButton, Qt::NoModifier, QPoint(x, dayPlot->height() / 2));
    QCoreApplication::processEvents();
    ASSERT_NE(core::ToolboxControls().Text(core::kDateTimeBox), before);
    EXPECT_FALSE(toolbox::Controls(box).Check1[toolbox::kAutoupdateHorizonBox]->isChecked());
    EXPECT_EQ(MainTab(), following ? toolbox::kMainTab : toolbox::kInfoTab);
    EXPECT_EQ(toolbox::Controls(box).SSTab3->currentIndex(), toolbox::kDayPage);
  }

  // A go-to shows the Main tab.
  TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 43"));
  EXPECT_EQ(MainTab(), toolbox::kMainTab);
}

// "Viewer" shows and hides the viewer's own controls on the View page: the
// mode buttons, "Profile", the field box and its caption.
TEST_F(GoToFollowTest, TheViewerBoxShowsAndHidesTheViewersControls) {
  StartProgram();
  Box().show();
  toolbox::Controls(Box()).SSTab7->setCurrentIndex(0);
  toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kMainTab);
  const QStringList names = {QStringLiteral("Option7(0)"), QStringLiteral("Option7(1)"), QStringLiteral("Option7(2)"),
                             QStringLiteral("Check1(11)"), QStringLiteral("Text2(8)"), QStringLiteral("Label2(8)")};
  ASSERT_EQ(Control<QLabel>(QStringLiteral("Label2(8)"))->text(), QStringLiteral("Field"));
  for (const bool ticked : {false, true, false, true}) {
    SCOPED_TRACE(ticked);
    SetBox(toolbox::kViewerBox, ticked);
    for (const QString& name : names) EXPECT_EQ(Control<QWidget>(name)->isVisible(), ticked) << name.toStdString();
  }
}

}  // namespace
}  // namespace apptest
