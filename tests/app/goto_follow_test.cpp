// A go-to by name through the real toolbox, as a user types it: the object
// named becomes the active object whether the viewer is docked or floats,
// whatever else lies at the same spot and whatever was picked before; the
// title strip, the target of the altitude strip and the viewer follow it;
// and leaving the all-sky view by a zoom tab leaves none of its caption on
// the chart. And what is no go-to by name: the title strip names the map's
// object at the start, after a Quick Finder go-to and after a proof map;
// "Set time to Now" leaves a chart a chart; every way of docking the viewer
// (a report's close among them) shows the active object docked; the
// toolbox's page after Enter in a setup box, a colour scheme and a time set
// from a plot.
#include "program_fixture.h"

#include "astro/series_fixture.h"
#include "atlas/atlas_window.h"
#include "catalog/active_object.h"
#include "catalog/observing_list.h"
#include "catalog/record_helpers.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "platform/paths.h"
#include "platform/picture_box.h"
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
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <string>
#include <vector>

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
// "Manage output" of the Plan tab, with the observing list.
constexpr int kManageOutputPage = 2;

// M 31 of the fixture database, far from M 42.
constexpr double kM31Ra = 42.7 / 60;
constexpr double kM31Dec = 41 + 16 / 60.0;

// M 42's photograph: a red left half and a green right half.
constexpr QRgb kPhotoLeft = 0xFFF02020u;
constexpr QRgb kPhotoRight = 0xFF20F020u;

class GoToFollowTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // GENERAL holds M 42 and M 43 at one place, and two galaxies elsewhere
    // in the sky.
    const catalogtest::SourceObject objects[] = {
        {.Name1 = "NGC 1976", .Name2 = "M 42", .Type = "BRTNB", .Ra = "05 35.3", .Dec = "-05 23", .Magnitude = "4",
         .Description = "Orion Nebula", .Size = "85'x60'"},
        {.Name1 = "NGC 1982", .Name2 = "M 43", .Type = "BRTNB", .Ra = "05 35.3", .Dec = "-05 23", .Magnitude = "4",
         .Description = "De Mairan's Nebula", .Size = "20'x15'"},
        {.Name1 = "NGC 224", .Name2 = "M 31", .Type = "GALXY", .Ra = "00 42.7", .Dec = "+41 16", .Magnitude = "3.4",
         .Description = "Andromeda Galaxy", .Size = "178'x69.7'", .Class = "SA(s)b"},
        {.Name1 = "NGC 2657", .Name2 = "PGC 24595", .Type = "GALXY", .Ra = "08 45.3", .Dec = "+09 39",
         .Magnitude = "14", .Size = "1.3'x1.1'"},
    };
    QByteArray source;
    for (const catalogtest::SourceObject& object : objects) source += catalogtest::SourceText(object);
    const QString folder = root_ + QStringLiteral("GENERAL/");
    QFile::remove(folder + QStringLiteral("SAC.DAT"));
    QFile::remove(folder + QStringLiteral("SAC.IND"));
    Touch(folder + QStringLiteral("objects.txt"), source);
    catalog::DatabaseBuildSettings settings;
    ASSERT_TRUE(catalog::BuildDatabaseFromTxt(folder + QStringLiteral("objects.txt"), settings));
    // A series file whose Earth keeps a fixed heliocentric place, so that
    // the Sun has a place to go to.
    using astro::Vsop87Series;
    Touch(root_ + QStringLiteral("EPHEM/VSOP87.BIN"),
          seriestest::Vsop87File({{Vsop87Series::Entry(0, 0, 0), {{1.0, 0, 0}}},
                                  {Vsop87Series::Entry(0, 2, 0), {{1.0, 0, 0}}}}));
  }

  static QString ActiveName2() { return catalog::ActiveObject.Name2.trimmed(); }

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

  // The picture folders of the root, and M 42's photograph as its survey
  // picture (the other objects have none).
  void UsePictureFolders() {
    auto& folders = core::CurrentChartState.ImageFolders;
    folders[core::kSurveyPictures] = root_ + QStringLiteral("DSS/");
    folders[core::kPictureDatabase] = root_ + QStringLiteral("IMAGEDB/");
    folders[core::kUserPictures] = root_ + QStringLiteral("IMAGEDB/USER/");
    QImage photograph(200, 160, QImage::Format_RGB32);
    for (int y = 0; y < photograph.height(); ++y) {
      for (int x = 0; x < photograph.width(); ++x) {
        photograph.setPixel(x, y, x < photograph.width() / 2 ? kPhotoLeft : kPhotoRight);
      }
    }
    const QString path = root_ + QStringLiteral("DSS/N/1/N1976.JPG");
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(photograph.save(path, "PNG"));
    platform::ClearResolvePathCache();
  }

  // Counts the map's redraws (chart or all-sky view) in redraws_.
  void CountMapRedraws() {
    core::AppHooks& hooks = core::Hooks();
    const auto chart = hooks.Map.RedrawMainChart;
    hooks.Map.RedrawMainChart = [this, chart](core::RedrawMode mode) {
      ++redraws_;
      if (chart) chart(mode);
    };
    const auto sky = hooks.SkyView.DrawHorizonView;
    hooks.SkyView.DrawHorizonView = [this, sky] {
      ++redraws_;
      if (sky) sky();
    };
  }

  // What the docked viewer shows: its photograph or its chart, with the
  // pixels of the one shown.
  struct DockedContent {
    bool Photo = false;
    bool Chart = false;
    QImage Pixels;
  };
  static DockedContent Docked() {
    const toolbox::ObjInfo& box = Box();
    DockedContent c;
    c.Photo = !toolbox::Controls(box).Image2->isHidden();
    c.Chart = !toolbox::Controls(box).Picture3->isHidden();
    c.Pixels = c.Photo ? toolbox::Controls(box).Image2->pixmap().toImage()
                       : toolbox::Controls(box).Picture3->Picture();
    c.Pixels = c.Pixels.convertToFormat(QImage::Format_RGB32);
    return c;
  }

  // The docked viewer shows the active object: M 42 by its photograph, any
  // other object by the chart of its own field; showing the object once more
  // changes no pixel of it. Returns what it shows.
  static DockedContent ExpectDockedOnActiveObject() {
    const DockedContent shown = Docked();
    if (catalog::ActiveObject.Name1.trimmed() == QLatin1String("NGC 1976")) {
      EXPECT_TRUE(shown.Photo);
      EXPECT_FALSE(shown.Chart);
      const QImage& p = shown.Pixels;
      EXPECT_FALSE(p.isNull());
      if (!p.isNull()) {
        EXPECT_EQ(p.pixel(p.width() / 8, p.height() / 2), kPhotoLeft);
        EXPECT_EQ(p.pixel(p.width() * 7 / 8, p.height() / 2), kPhotoRight);
      }
    } else {
      EXPECT_TRUE(shown.Chart);
      EXPECT_FALSE(shown.Photo);
      float ra = 0;
      float dec = 0;
      catalog::ParseRecordRaDec(catalog::ActiveObject, ra, dec);
      EXPECT_NEAR(core::DetailChartState.CentreRA, ra, 1e-3);
      EXPECT_NEAR(core::DetailChartState.CentreDec, dec, 1e-3);
    }
    core::Hooks().Viewer.ShowObjectViewer(core::ViewerOption::Refresh, QString());
    const DockedContent again = Docked();
    EXPECT_EQ(again.Photo, shown.Photo);
    EXPECT_EQ(again.Chart, shown.Chart);
    EXPECT_TRUE(again.Pixels == shown.Pixels) << "the docked viewer showed another picture";
    return shown;
  }

  int redraws_ = 0;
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

// "Make proof map" of another object prints it and leaves it the active
// object, with the map where it was: the title strip, the Object box and the
// Info tab's data page show the proof object, as after a pick, and A adds it.
TEST_F(GoToFollowTest, AProofMapLeavesTheProofObjectActiveAndShown) {
  StartProgram();
  TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
  const float ra = core::CurrentChartState.CentreRA;
  const float dec = core::CurrentChartState.CentreDec;
  atlas::Atlas& window = atlas::Atlas::Open();
  window.Text1[atlas::kProofObjectBox]->setText(QStringLiteral("M 31"));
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
  EXPECT_EQ(core::CurrentChartState.CentreRA, ra);
  EXPECT_EQ(core::CurrentChartState.CentreDec, dec);
  EXPECT_EQ(ActiveName2(), QStringLiteral("M 31"));
  EXPECT_TRUE(TitleStrip().startsWith(QStringLiteral("M31/"))) << TitleStrip().toStdString();
  const core::ToolboxControlStore& c = core::ToolboxControls();
  EXPECT_EQ(c.Text(core::kNameBox), QStringLiteral("NGC 224"));
  EXPECT_EQ(c.Text(core::ControlName(core::kInfoBoxes, 0)).trimmed(), QStringLiteral("NGC 224"));
  EXPECT_EQ(c.Text(core::ControlName(core::kInfoBoxes, 2)).left(5), QStringLiteral("00 42"));
  const QString line = AddWithKeyA();
  EXPECT_TRUE(line.startsWith(QStringLiteral("M31 "))) << line.toStdString();
}

// The ways the viewer docks: a report's close (the steps: Escape on
// the map, "Night", a left click on the report), the floating viewer's close
// box, "Docked" ticked by hand, the pop-up menu's "Dock viewer" and the View
// page's dock button. Each ends with "Docked" ticked and the docked viewer on
// the active object, as a go-to to it shows it, without redrawing the map;
// before, the docked viewer still held the field it showed before the viewer
// floated.
TEST_F(GoToFollowTest, EveryWayOfDockingShowsTheActiveObjectWithoutARedraw) {
  StartProgram();
  UsePictureFolders();
  CountMapRedraws();
  SetBox(toolbox::kViewerBox, true);
  struct Way {
    const char* What;
    std::function<void(viewer::Photo&)> Dock;
  };
  const std::vector<Way> ways = {
      {"a report's close",
       [this](viewer::Photo& photo) {
         QTest::keyClick(&Map(), Qt::Key_Escape);
         QCoreApplication::processEvents();
         ASSERT_FALSE(photo.isVisible());
         ClickButton(QStringLiteral("Command2(17)"), toolbox::kMainTab);
         ASSERT_TRUE(photo.ReportShowing());
         redraws_ = 0;
         QTest::mouseClick(photo.List1->viewport(), Qt::LeftButton);
         QCoreApplication::processEvents();
         EXPECT_FALSE(photo.ReportShowing());
       }},
      {"the viewer's close box", [](viewer::Photo& photo) { photo.close(); }},
      {"Docked ticked by hand", [](viewer::Photo&) { SetBox(toolbox::kDockedBox, true); }},
      {"Dock viewer", [](viewer::Photo& photo) { photo.RunVisorItem(viewer::VisorItem::DockViewer); }},
      {"the dock button", [](viewer::Photo&) { Box().RunToolboxCommand(core::ToolboxCommandId::DockViewer); }},
  };
  // M 42 has a photograph, M 31 none (the chart of its field).
  for (const char* target : {"M 42", "M 31"}) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(target) + ", " + way.What);
      // The docked viewer shows an earlier field; then the viewer floats
      // and goes to the target.
      SetBox(toolbox::kDockedBox, true);
      TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("NGC 2657"));
      ExpectDockedOnActiveObject();
      SetBox(toolbox::kDockedBox, false);
      TypeIntoBox(toolbox::kNameBoxIndex, QString::fromLatin1(target));
      ASSERT_EQ(ActiveName2(), QString::fromLatin1(target));
      viewer::Photo* photo = viewer::Photo::Existing();
      ASSERT_NE(photo, nullptr);
      ASSERT_TRUE(photo->isVisible());

      redraws_ = 0;
      way.Dock(*photo);
      EXPECT_EQ(redraws_, 0);
      EXPECT_TRUE(toolbox::Controls(Box()).Check1[toolbox::kDockedBox]->isChecked());
      EXPECT_FALSE(photo->isVisible());
      EXPECT_EQ(ActiveName2(), QString::fromLatin1(target));
      const DockedContent docked = ExpectDockedOnActiveObject();
      // What a go-to to the object shows in the docked viewer.
      TypeIntoBox(toolbox::kNameBoxIndex, QString::fromLatin1(target));
      const DockedContent afterGoTo = Docked();
      EXPECT_EQ(docked.Photo, afterGoTo.Photo);
      EXPECT_EQ(docked.Chart, afterGoTo.Chart);
      EXPECT_TRUE(docked.Pixels == afterGoTo.Pixels);
    }
  }
}

// A series of go-tos with the viewer docked after a report: an empty Object
// box, the observing list's lines double-clicked on the Plan tab, then M 31
// typed. After each the docked viewer shows the active object.
TEST_F(GoToFollowTest, AfterEveryGoToTheDockedViewerShowsTheActiveObject) {
  StartProgram();
  UsePictureFolders();
  SetBox(toolbox::kViewerBox, true);
  SetBox(toolbox::kDockedBox, false);
  TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("NGC 2657"));
  viewer::Photo* photo = viewer::Photo::Existing();
  ASSERT_NE(photo, nullptr);
  QTest::keyClick(&Map(), Qt::Key_Escape);
  ClickButton(QStringLiteral("Command2(17)"), toolbox::kMainTab);
  ASSERT_TRUE(photo->ReportShowing());
  QTest::mouseClick(photo->List1->viewport(), Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_TRUE(toolbox::Controls(Box()).Check1[toolbox::kDockedBox]->isChecked());
  ExpectDockedOnActiveObject();

  {
    SCOPED_TRACE("an empty Object box");
    TypeIntoBox(toolbox::kNameBoxIndex, QString());
    ExpectDockedOnActiveObject();
  }
  catalog::ObservingList().Append({QStringLiteral("M42              05 35.3 -05 23 ORI BRTNB"),
                                   QStringLiteral("NGC 2657         08 45.3 +09 39 CNC GALXY"),
                                   QStringLiteral("M43              05 35.3 -05 23 ORI BRTNB")});
  QListWidget* prog = toolbox::Controls(Box()).Prog;
  for (const char* name : {"M 42", "NGC 2657", "M 43", "M 42"}) {
    SCOPED_TRACE(std::string("the list's line of ") + name);
    toolbox::Controls(Box()).SSTab2->setCurrentIndex(kManageOutputPage);
    toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kPlanTab);
    QListWidgetItem* line = nullptr;
    for (int row = 0; row < prog->count(); ++row) {
      const QString head = prog->item(row)->text().trimmed();
      if (head == QString::fromLatin1(name) || head == QString::fromLatin1(name).remove(u' ')) line = prog->item(row);
    }
    ASSERT_NE(line, nullptr);
    const QPoint at = prog->visualItemRect(line).center();
    QTest::mouseClick(prog->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(prog->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    const QString shown = QString::fromLatin1(name);
    EXPECT_TRUE(ActiveName2() == shown || catalog::ActiveObject.Name1.trimmed() == shown)
        << catalog::ActiveObject.Name1.toStdString();
    ExpectDockedOnActiveObject();
  }
  TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 31"));
  EXPECT_TRUE(TitleStrip().startsWith(QStringLiteral("M31/"))) << TitleStrip().toStdString();
  ExpectDockedOnActiveObject();
  EXPECT_NEAR(core::DetailChartState.CentreRA, kM31Ra, 1e-3);
  EXPECT_NEAR(core::DetailChartState.CentreDec, kM31Dec, 1e-3);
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
    if (c.tab == toolbox::kSetupTab) {
      EXPECT_EQ(setupPages->currentIndex(), kColoursPage);
    }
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
