// A go-to by name through the real toolbox, as a user types it: the object
// named becomes the active object whether the viewer is docked or floats,
// whatever else lies at the same spot and whatever was picked before; the
// title strip, the target of the altitude strip and the viewer follow it;
// and leaving the all-sky view by a zoom tab leaves none of its caption on
// the chart.
#include "program_fixture.h"

#include "astro/series_fixture.h"
#include "catalog/active_object.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "toolbox/info_card.h"
#include "toolbox/info_tab.h"
#include "toolbox/map_fields.h"
#include "toolbox/zoom_controls.h"
#include "viewer/photo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

namespace apptest {
namespace {

// M 42 of the fixture database; M 43 is put at the very same place.
constexpr double kM42Ra = 5 + 35.3 / 60;
constexpr double kM42Dec = -(5 + 23 / 60.0);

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
  static QString TitleStrip() { return core::ToolboxControls().Text(core::kCardCaptionLabel); }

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

}  // namespace
}  // namespace apptest
