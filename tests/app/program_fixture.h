// The whole program on a small data root, as a user starts it: the program's
// hooks and windows (the map window and the toolbox), the start-up sequence
// on a settings file of the built-in state, offscreen, with a fixed clock.
// The root holds a GENERAL database with M 42 and a CONSTEL.DAT with one
// star; no ephemeris files unless a test writes them.
#pragma once

#include "app_fixture.h"

#include "astro/planet_magnitudes.h"
#include "astro/planet_table.h"
#include "catalog/active_object.h"
#include "catalog/object_root_fixture.h"
#include "catalog/observing_list.h"
#include "chart/sky_data_builders.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_tools.h"
#include "mapwin/map_window.h"
#include "platform/clock.h"
#include "toolbox/map_fields.h"
#include "toolbox/obj_info.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <optional>
#include <vector>

namespace apptest {

// The one star of the fixture's star file, at the stored chart centre.
inline constexpr float kStarRa = 3.76f;
inline constexpr float kStarDec = 24.0f;
inline constexpr float kStarMagnitude = 4.5f;

class ProgramTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    Touch(root_ + QStringLiteral("CONSTEL.DAT"),
          charttest::BuildStarFile({7, {}, {}, {{kStarRa, kStarDec, kStarMagnitude, 0.6f}}, false}));
    // One short line each for the constellation boundaries and the Milky Way.
    const QByteArray line = charttest::BuildPointFile({{3.0f, 20.0f}, {3.5f, 20.0f}});
    Touch(root_ + QStringLiteral("CMBound.dat"), line);
    Touch(root_ + QStringLiteral("MWAY.dat"), line);
    // Element files without bodies: start-up loads empty comet and minor-planet tables.
    const QByteArray elements = "[DATA]\r\nLLLLLLLLLL JJJJJ QQQQQ EEEEE IIIII WWWWW NNNNN TTTTTTTTTTT HHHH GGGG RRRR\r\n";
    Touch(root_ + QStringLiteral("EPHEM/COM_JPL.TXT"), elements);
    Touch(root_ + QStringLiteral("EPHEM/AST0_JPL.TXT"), elements);
    BuildGeneralDatabase();
    mapwin::ForgetReportedMissingFiles();
    chart::ResetSkyOutlineData();
    // The planets of an earlier run (their mean elements and the table of
    // their places) would come onto this chart.
    astro::ResetMeanElementTable();
    astro::ResetPlanetTable();
  }

  void TearDown() override {
    CloseProgramWindows();
    program_.reset();
    // The map window lives as long as the test program: put back what a test
    // changed in it.
    if (mapwin::CurrentMapView() != nullptr) {
      mapwin::MapWindow& map = Map();
      map.setEnabled(true);
      map.setWindowFlag(Qt::FramelessWindowHint, false);
      map.setWindowState(Qt::WindowNoState);
      map.Label5->hide();
      // A picture put under the chart (a file, the clipboard) would stay
      // under the next test's chart.
      map.SetBackgroundPicture(QImage());
      map.hide();
    }
    mapwin::ResetMapTools();
    mapwin::ForgetReportedMissingFiles();
    chart::ResetSkyOutlineData();
    core::ToolboxPlacing = 0;
    StartupTest::TearDown();
  }

  // The start-up sequence on the program's windows. Nothing may be asked,
  // except that a root without the planets' series file is told so once, when
  // the toolbox's load chooses its first planet.
  // `beforeStart` runs after the program's hooks are registered.
  void StartProgram(const std::function<void()>& beforeStart = {}) {
    WriteSettingsFile(QString(), kStarRa, kStarDec);
    app::RegisterProgramHooks();
    if (beforeStart) beforeStart();
    ExpectDamagedFilesMessage();
    const bool withoutSeries = !QFileInfo(root_ + QStringLiteral("EPHEM/VSOP87.BIN")).isFile();
    if (withoutSeries) ExpectMissingSeriesMessage();
    for (const auto& [text, title] : laterMessages_) prompts_.ExpectMessage(text, title, platform::Buttons::Ok);
    const std::size_t expected = prompts_.Remaining();
    program_.emplace();
    app::Main(*program_);
    prompts_.VerifyDone();
    ASSERT_EQ(prompts_.Asked().size(), expected)
        << (prompts_.Asked().empty() ? std::string() : prompts_.Asked().back().Text.toStdString());
    // A test's own prompts count from the started program on.
    prompts_.ForgetAsked();
    ASSERT_NE(toolbox::ObjInfo::Existing(), nullptr);
  }

  // The start's message naming the data files that are there but damaged:
  // the fixture's resource file (a placeholder without the sections the
  // program reads, unless a test sets wholeResource_ after writing a whole
  // one), then the lines a test adds to damagedLines_. Nothing when both
  // are whole.
  void ExpectDamagedFilesMessage() {
    QStringList lines;
    if (!wholeResource_) {
      lines << QStringLiteral("File ") + root_ +
                   QStringLiteral("TARVO.RES could not be read. Its section \"uran:\" is missing or cut short.");
    }
    lines += damagedLines_;
    if (lines.isEmpty()) return;
    prompts_.ExpectMessage(lines.join(QStringLiteral("\r\n")), QStringLiteral("Error"), platform::Buttons::Ok);
  }

  // The Planet box's refusal when the root has no VSOP87.BIN.
  void ExpectMissingSeriesMessage() {
    prompts_.ExpectMessage(QStringLiteral("File ") + platform::ResolvePath(root_, QStringLiteral("EPHEM/VSOP87.BIN")) +
                               QStringLiteral(" not found"),
                           QStringLiteral("VSOP87 not available"), platform::Buttons::Ok);
  }

  // The program's windows and typing into the toolbox, for the fixtures of
  // other folders that build on this one.
  static toolbox::ObjInfo& Box() { return apptest::Box(); }
  static mapwin::MapWindow& Map() { return apptest::Map(); }
  static void TypeIntoBox(int index, const QString& text, bool enter = true) {
    apptest::TypeIntoBox(index, text, enter);
  }

  // The toolbox control with an object name.
  template <class W>
  static W* Control(const QString& name) {
    W* widget = Box().findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }

  // The centre of the map window, in pixels.
  static QPoint MapCentre() { return QPoint(Map().width() / 2, Map().height() / 2); }

  // A click on a tab of the toolbox's zoom strip, as the user's.
  static void ClickZoomTab(int tab) {
    QTabBar* bar = toolbox::Controls(Box()).SSTab16->tabBar();
    const QPoint at = bar->tabRect(tab).center();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
  }

  // Ticks or clears the toolbox's box Check1(index) by a click, as the user
  // does.
  static void SetBox(int index, bool ticked) {
    QCheckBox* box = toolbox::Controls(Box()).Check1[static_cast<std::size_t>(index)];
    if (box->isChecked() != ticked) box->click();
    ASSERT_EQ(box->isChecked(), ticked);
  }

  // What the title strip shows, and the Object box.
  static QString TitleStrip() { return toolbox::Controls(Box()).Label11[0]->text(); }
  static QString ObjectBox() { return toolbox::Controls(Box()).Text2[toolbox::kNameBoxIndex]->text(); }

  // The go-to to M 42 typed into the Object box: M 42 is then the active
  // object, and the title strip names it.
  static void GoToM42() {
    TypeIntoBox(toolbox::kNameBoxIndex, QStringLiteral("M 42"));
    ASSERT_EQ(catalog::ActiveObject.Name2.trimmed(), QStringLiteral("M 42"));
    ASSERT_TRUE(TitleStrip().startsWith(QStringLiteral("M42/"))) << TitleStrip().toStdString();
  }

  // The go-to by typed coordinates: the Dec box, then the RA box and Enter.
  static void GoToTypedCoordinates(const QString& ra, const QString& dec) {
    toolbox::Controls(Box()).Text2[toolbox::kCentreDecBoxIndex]->setText(dec);
    TypeIntoBox(toolbox::kCentreRaBoxIndex, ra);
  }

  // A on the map adds the active object to the observing list; the line it
  // added.
  static QString AddWithKeyA() {
    const int before = catalog::ObservingList().Count();
    QTest::keyClick(&Map(), Qt::Key_A);
    EXPECT_EQ(catalog::ObservingList().Count(), before + 1);
    return catalog::ObservingList().Lines().value(before);
  }

 protected:
  // GENERAL holds M 42 (NGC 1976) and `others`, built by the program's
  // database builder; built again, it holds what the last build was given.
  void BuildGeneralDatabase(const std::vector<catalogtest::SourceObject>& others = {}) {
    const QString folder = root_ + QStringLiteral("GENERAL/");
    QFile::remove(folder + QStringLiteral("SAC.DAT"));
    QFile::remove(folder + QStringLiteral("SAC.IND"));
    catalogtest::SourceObject m42;
    m42.Name1 = "NGC 1976";
    m42.Name2 = "M 42";
    m42.Type = "BRTNB";
    m42.Ra = "05 35.3";
    m42.Dec = "-05 23";
    m42.Magnitude = "4";
    m42.Description = "Orion Nebula";
    m42.Size = "85'x60'";
    QByteArray source = catalogtest::SourceText(m42);
    for (const catalogtest::SourceObject& o : others) source += catalogtest::SourceText(o);
    const QString path = folder + QStringLiteral("objects.txt");
    Touch(path, source);
    catalog::DatabaseBuildSettings settings;
    ASSERT_TRUE(catalog::BuildDatabaseFromTxt(path, settings));
  }

  bool wholeResource_ = false;
  QStringList damagedLines_;
  // Messages a test expects after the series file's (the comet and asteroid
  // loads at the end of the start).
  std::vector<std::pair<QString, QString>> laterMessages_;

 private:
  platform::FakeClock clock_{QDateTime(QDate(2025, 3, 20), QTime(15, 30, 0))};
  platform::ScopedClock useClock_{clock_};
  std::optional<app::ProgramWindows> program_;
};

}  // namespace apptest
