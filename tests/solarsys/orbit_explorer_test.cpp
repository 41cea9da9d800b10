#include "solarsys/orbit_explorer.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <memory>

#include "astro/calendar.h"
#include "astro/night_info.h"
#include "astro/orbit_trails.h"
#include "astro/sky_time.h"
#include "astro/solar_controls.h"
#include "astro/solar_fixture.h"
#include "catalog/active_object.h"
#include "catalog/record_helpers.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/map_time.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "core/program_pictures.h"
#include "mapwin/map_view.h"
#include "platform/clipboard.h"
#include "platform/recording_surface.h"
#include "solarsys/element_save.h"
#include "solarsys/minor_body_fixture.h"
#include "support/scripted_prompts.h"

namespace {

using solarsys::edelorb;

// The scripted prompts are given these texts as the exact wording to expect, line breaks included,
// so a change of wording in the window must be repeated here.
const QString kExplorerIncomplete = QStringLiteral(
    "All orbital elements are required to make ephemerides\r\nRevise them and fill all the fields");
const QString kExplorerUnable = QStringLiteral("Unable to proceed");
const QString kExplorerSaveQuestion = QStringLiteral(
    "Orbital elements file will be replaced with the current data\r\nAre you sure you want to proceed?\r\n\r\n"
    "Avoid replacing the original orbital data, except H and G\r\n"
    "(only do it if you are really sure of the quality source)");
// Each run of letters stands for one column of the element file, and its length is the width to
// which a saved value is padded.
const QByteArray kExplorerAsteroidKey = "LLLLLLLLLLLLLLLLLLLL JJJJJJJJ AAAAAAAAAA EEEEEEEEEE IIIIIIIIII WWWWWWWWWW NNNNNNNNNN "
                                "MMMMMMMMMMMMMM HHHHH GGGGG RRRRR";

class OrbitExplorerTest : public solartabletest::ExplorerTest {
 protected:
  // The order matters. The base setup runs first so that the values below are laid over its state,
  // and the snapshot in mainState_ comes last so that it includes everything set before it. Tests
  // later compare the whole chart state with that snapshot, so a change made after it would make
  // them fail.
  void SetUp() override {
    solartabletest::ExplorerTest::SetUp();
    core::CurrentChartState.CentreRA = 5.25f;
    core::CurrentChartState.CentreDec = -12.5f;
    core::CurrentChartState.StarLimit = 9;
    core::Hooks().Map.RedrawMainChart = [this](core::RedrawMode) {
      ++redraws_;
      // The centre is noted at the moment of the redraw because the chart state is swapped again
      // before ShowOrbitTrail returns. Reading it afterwards would give the explorer's settings,
      // not those the map was drawn with.
      centreAtRedraw_ = core::CurrentChartState.CentreRA;
    };
    solartabletest::UseExplorerBodies();
    mainState_ = core::CurrentChartState;
  }
  static QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }
  QString Asteroid0Path() const { return EphemPath(QStringLiteral("AST0_JPL.txt")); }
  // A file that cannot be opened reads as empty, so a comparison with the expected non-empty bytes
  // fails instead of passing unnoticed.
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  core::ChartState mainState_;
  int redraws_ = 0;
  float centreAtRedraw_ = 0;
  testsupport::ScopedScriptedPrompts prompts_;
  platform::FakeClipboard clipboard_;
  // Built from clipboard_, so it has to be declared after it: members are constructed in order of
  // declaration and destroyed in reverse.
  platform::ScopedClipboard scopedClipboard_{clipboard_};
};

TEST_F(OrbitExplorerTest, AsteroidActivationTakesTheDefaultsAndTheExplorerSettings) {
  edelorb& w = Open(false);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Evolution explorer - ASTEROID: Testia"));
  EXPECT_EQ(w.Label1[2]->text(), QStringLiteral("Semimajor axis in astronomical units"));
  EXPECT_EQ(w.Label1[1]->text(), QStringLiteral("Epoch of the elements as Julian Day"));
  // The positions here are the Text1 indexes used by the other tests: 0 name, 1 epoch, 2 semimajor
  // axis, 3 eccentricity, 4 inclination, 5 argument of perihelion, 6 ascending node, 7 mean
  // anomaly, 8 and 9 the magnitudes H and G, 10 the reference.
  const QStringList expected = {"Testia", "2460400.5", "2.5", "0.1", "5", "70", "80", "10", "15", "0.15", "JPL12"};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(w.Text1[static_cast<std::size_t>(i)]->text(), expected[i]) << i;
  EXPECT_EQ(w.WorkingElements.MagH, 15);
  EXPECT_FLOAT_EQ(static_cast<float>(w.WorkingElements.MagG), 0.15f);
  EXPECT_EQ(w.SSTab1->currentIndex(), 0);
  // While open the explorer's chart settings are current; the main state waits.
  EXPECT_EQ(w.ExplorerChartState, mainState_);
  // A reference to the live global, not a copy, so the checks below see the settings in force
  // while the window is open.
  const core::ChartState& c = core::CurrentChartState;
  EXPECT_EQ(c.StarLimit, 6);
  EXPECT_EQ(c.DsoDisplay, 0);
  EXPECT_EQ(c.MagnitudeContrast, 3);
  EXPECT_EQ(c.ShowMagnitudes, 0);
  EXPECT_EQ(c.StarSizeOffset, 0);
  EXPECT_EQ(c.Spare10, 0);
  EXPECT_EQ(w.ExplorerField, 150);
  w.ExitExplorer();
  EXPECT_EQ(core::CurrentChartState, mainState_);
}

// A map window that only keeps its chart surface.
class ExplorerMapView final : public mapwin::MapView {
 public:
  bool IsVisible() const override { return true; }
  QSize OuterSize() const override { return {800, 600}; }
  platform::DrawingSurface& ChartSurface() override { return Chart; }
  platform::DrawingSurface* InsetSurface() override { return nullptr; }
  void MainChartDrawn(const chart::ChartDrawing&) override {}
  void InsetDrawn(const chart::ChartDrawing&) override {}
  void SetCaption(const QString&) override {}
  void ShowPointerLabel(const QString&) override {}
  platform::RecordingSurface Chart;
};

// Every way out (the "Exit" button, Escape, the close box) puts the main
// state back and the map's draw style to solid.
// The first tab shows the program's comet picture beside the fields: a
// picture of its own size, not a blank label.
TEST_F(OrbitExplorerTest, FirstTabShowsTheCometPicture) {
  edelorb& w = Open(true);
  const QPixmap picture = w.Image1->pixmap();
  ASSERT_FALSE(picture.isNull());
  const QImage shown = picture.toImage();
  // QImage equality takes the pixel format into account, so the loaded picture is first converted
  // to the format the pixmap came back with.
  EXPECT_EQ(shown, core::LoadProgramPicture(core::ProgramPicture::Comet).convertToFormat(shown.format()));
  EXPECT_GE(shown.width(), 64);
  // isVisibleTo asks whether the label would show if the window did, which works here although the
  // window itself is not shown.
  EXPECT_TRUE(w.Image1->isVisibleTo(&w));
  // The picture is no flat fill: it holds the dark sky and the white nucleus.
  EXPECT_EQ(shown.pixelColor(2, 2), QColor(6, 10, 28));
  int white = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) white += shown.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
  }
  EXPECT_GT(white, 20);
}

// At the window's fixed size every text shows whole: the name box shows the
// start of a name that the element file pads with blanks, the path chart's
// hint takes the lines it needs under the chart, and the horizon tab's
// buttons show their captions ("Night beginning") beside the picture.
TEST_F(OrbitExplorerTest, EveryTextIsWholeAtTheWindowsSize) {
  // The name is 19 characters plus 45 blanks, 64 in all, and it is set before opening so that the
  // window fills its field from it.
  astro::LastCometElements.Name = QStringLiteral("332P/Ikeya-Murakami") + QString(45, u' ');
  edelorb& w = Open(true);
  w.show();
  // Sizes and positions are measured below, and they are only settled once the window is really on
  // screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // Field 13 is the read-only "close to" text beside the brightest magnitude. A cursor at 0 keeps
  // the start of a long text in view, not its end.
  for (const int field : {0, 13}) {
    SCOPED_TRACE(field);
    const QLineEdit* box = w.Text1[static_cast<std::size_t>(field)];
    EXPECT_EQ(box->cursorPosition(), 0);
    // The cursor, before the first letter, stands at the box's left edge.
    EXPECT_LT(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 8);
  }
  EXPECT_EQ(w.Text1[0]->text().left(5), QStringLiteral("332P/"));
  // Whether a control lies wholly on its tab's page.
  const auto insidePage = [](const QWidget* widget, const QWidget* page) {
    // The control may sit inside a nested container, so its corner is mapped to page coordinates
    // before the two rectangles are compared.
    return page->rect().contains(QRect(widget->mapTo(page, QPoint(0, 0)), widget->size()));
  };

  w.SSTab1->setCurrentIndex(3);
  // Lets the layout of the newly chosen page run before anything on it is measured. The same is
  // needed after the later tab change.
  QCoreApplication::processEvents();
  const QLabel* hint = w.Label6;
  ASSERT_TRUE(hint->isVisible());
  EXPECT_TRUE(hint->wordWrap());
  const QRect room = hint->contentsRect();
  // The height of 10000 is in effect unlimited, so the text wraps by the label's width alone and
  // the result is the height it truly needs.
  const QRect needed = hint->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000),
                                                        Qt::TextWordWrap, hint->text());
  EXPECT_LE(needed.width(), room.width());
  EXPECT_LE(needed.height(), room.height());
  EXPECT_TRUE(insidePage(hint, hint->parentWidget()));
  EXPECT_LE(w.Picture1->geometry().bottom(), hint->geometry().top());
  EXPECT_GT(w.Picture1->height(), 250);

  w.SSTab1->setCurrentIndex(5);
  QCoreApplication::processEvents();
  // The second group is appended to a copy of the first, so one loop covers both and the window's
  // own lists stay as they are.
  std::vector<QRadioButton*> buttons = w.Option1;
  buttons.insert(buttons.end(), w.Option2.begin(), w.Option2.end());
  const QWidget* page = w.Picture3->parentWidget();
  for (const QRadioButton* button : buttons) {
    SCOPED_TRACE(button->text().toStdString());
    ASSERT_TRUE(button->isVisible());
    // The size hint is the width the button asks for to show its caption, so anything narrower
    // would cut the text.
    EXPECT_GE(button->width(), button->sizeHint().width());
    EXPECT_TRUE(insidePage(button, page));
    EXPECT_LE(w.Picture3->geometry().right(), button->mapTo(page, QPoint(0, 0)).x());
  }
  EXPECT_EQ(w.Option2[2]->text(), QStringLiteral("Night beginning"));
  EXPECT_GT(w.Picture3->width(), 400);
  EXPECT_TRUE(insidePage(w.Picture3, page));
}

// Way 0 clicks the button, way 1 calls reject(), which is where a Qt dialog sends Escape, and way
// 2 closes a visible window. The window is shown first in that case because a Qt dialog turns a
// close into a reject only while it is visible.
TEST_F(OrbitExplorerTest, EveryWayOutPutsTheMainStateBack) {
  ExplorerMapView map;
  mapwin::SetMapView(&map);
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    edelorb& w = Open(false);
    // Set after opening and to something other than solid, so a solid style at the end can only
    // come from the way out being tested.
    map.Chart.SetDrawStyle(platform::kDrawStyleDot);
    EXPECT_NE(core::CurrentChartState, mainState_);
    if (way == 0) w.Command1[0]->click();
    if (way == 1) w.reject();
    if (way == 2) {
      w.show();
      w.close();
    }
    EXPECT_EQ(core::CurrentChartState, mainState_);
    EXPECT_EQ(map.Chart.DrawStyle(), platform::kDrawStyleSolid);
  }
  // The map view is a local object, so the global pointer to it must be cleared before the test
  // returns.
  mapwin::SetMapView(nullptr);
}

// The working elements keep the 0 while the field shows 1. A 0 in fields 1 to 9 counts as missing
// when the tab changes, so the displayed value passes that check.
TEST_F(OrbitExplorerTest, DefaultHThatReadsZeroShowsOne) {
  astro::SolarControls.AsteroidMagnitude = QStringLiteral("0");
  edelorb& w = Open(false);
  EXPECT_EQ(w.WorkingElements.MagH, 0);
  EXPECT_EQ(w.Text1[8]->text(), QStringLiteral("1"));
}

// A comet uses field 7 for the time of perihelion, where an asteroid has the mean anomaly. Its
// 11.5 and 6 stay in fields 8 and 9, which for an asteroid take the defaults 15 and 0.15.
TEST_F(OrbitExplorerTest, CometActivationKeepsItsOwnMagnitudes) {
  edelorb& w = Open(true);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Evolution explorer - COMET: 2P/Encke"));
  EXPECT_TRUE(w.CometCase());
  EXPECT_EQ(w.Label1[7]->text(), QStringLiteral("t:Time of perihelion YYYYMMDD.DDD"));
  EXPECT_EQ(w.Text1[7]->text(), QStringLiteral("20231022.5"));
  EXPECT_EQ(w.Text1[8]->text(), QStringLiteral("11.5"));
  EXPECT_EQ(w.Text1[9]->text(), QStringLiteral("6"));
  EXPECT_EQ(w.List2->item(1)->text(), QStringLiteral("COMET 2P/Encke"));
}

TEST_F(OrbitExplorerTest, TabChangeChecksTheFieldsAndRebuildsOnlyAfterAnEdit) {
  edelorb& w = Open(false);
  const int builds = w.TableBuilds;
  // Opening the window builds the table once, and the later counts are measured from there.
  EXPECT_EQ(builds, 1);
  w.SSTab1->setCurrentIndex(1);
  w.SSTab1->setCurrentIndex(2);
  EXPECT_EQ(w.TableBuilds, builds);
  // The name and the read-only fields do not make the table stale.
  w.Text1[0]->setText(QStringLiteral("Testia"));
  // Simulated typing goes through the widget's read-only check, whereas setText would write the
  // text regardless.
  QTest::keyClicks(w.Text1[11], QStringLiteral("99"));
  QTest::keyClicks(w.Text1[13], QStringLiteral("x"));
  EXPECT_EQ(w.ExplorerRowCount, 73);
  EXPECT_FALSE(w.Text1[13]->text().contains(u'x'));
  w.Text1[5]->setText(QStringLiteral("71"));
  // An edit to an element drops the row count to 0 at once, which marks the table stale. The next
  // tab change rebuilds it, and the one after that finds it fresh, so the two changes below add a
  // single build.
  EXPECT_EQ(w.ExplorerRowCount, 0);
  w.SSTab1->setCurrentIndex(1);
  w.SSTab1->setCurrentIndex(4);
  EXPECT_EQ(w.TableBuilds, builds + 1);
  EXPECT_EQ(w.WorkingElements.ArgPerihelion, 71);

  // Even fields are set to "0" and odd ones are emptied, since both count as incomplete. The
  // target tab 1 + field % 5 runs from 1 to 5, for example 2 for field 1 and 1 for field 5, so
  // ending on tab 0 shows that the change was refused. Each field is put back before the next one
  // is tried.
  for (int field = 1; field <= 9; ++field) {
    SCOPED_TRACE(field);
    const QString kept = w.Text1[static_cast<std::size_t>(field)]->text();
    w.Text1[static_cast<std::size_t>(field)]->setText(field % 2 == 0 ? QStringLiteral("0") : QString());
    prompts_.ExpectMessage(kExplorerIncomplete, kExplorerUnable, platform::Buttons::Ok);
    w.SSTab1->setCurrentIndex(1 + field % 5);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    prompts_.VerifyDone();
    w.Text1[static_cast<std::size_t>(field)]->setText(kept);
  }

  w.SSTab1->setCurrentIndex(2);
  // Clearing for a new body returns to the first tab and empties fields 0 to 10, so the next tab
  // change meets the same refusal.
  w.NewBody();
  EXPECT_EQ(w.SSTab1->currentIndex(), 0);
  for (int i = 0; i <= 10; ++i) EXPECT_TRUE(w.Text1[static_cast<std::size_t>(i)]->text().isEmpty()) << i;
  prompts_.ExpectMessage(kExplorerIncomplete, kExplorerUnable, platform::Buttons::Ok);
  w.SSTab1->setCurrentIndex(3);
  EXPECT_EQ(w.SSTab1->currentIndex(), 0);
}

// Enter in an element field applies the fields and rebuilds the table, the
// list and the magnitudes; with a field at 0 it gives the message instead.
TEST_F(OrbitExplorerTest, EnterAppliesTheFieldsAndRebuildsTheTable) {
  edelorb& w = Open(false);
  const int builds = w.TableBuilds;
  // Row 19 is the active row after opening, the one whose magnitude field 11 shows.
  const double magnitude = w.ExplorerRows[19][solarsys::kRowMagnitude];
  w.Text1[8]->setText(QStringLiteral("10"));
  QTest::keyClick(w.Text1[8], Qt::Key_Return);
  EXPECT_EQ(w.TableBuilds, builds + 1);
  EXPECT_EQ(w.ExplorerRowCount, 73);
  // H enters the magnitude as a plain addend, so lowering it from 15 to 10 makes the row exactly 5
  // magnitudes brighter.
  EXPECT_NEAR(w.ExplorerRows[19][solarsys::kRowMagnitude], magnitude - 5, 1e-9);
  EXPECT_EQ(w.Text1[11]->text(), core::Format(magnitude - 5, u"#0.0"));
  // One header line plus the 73 rows.
  EXPECT_EQ(w.List1->count(), 74);
  EXPECT_EQ(w.List1->currentRow(), 19);

  // Moves off the first tab so that the return to tab 0 below is a visible effect of the refusal.
  w.SSTab1->setCurrentIndex(1);
  w.Text1[4]->setText(QStringLiteral("0"));
  prompts_.ExpectMessage(kExplorerIncomplete, kExplorerUnable, platform::Buttons::Ok);
  // Key_Enter is the keypad key and Key_Return, used above, the main one. Both have to trigger the
  // same handling.
  QTest::keyClick(w.Text1[4], Qt::Key_Enter);
  EXPECT_EQ(w.TableBuilds, builds + 1);
  EXPECT_EQ(w.SSTab1->currentIndex(), 0);
}

TEST_F(OrbitExplorerTest, EphemerisListsSeventyThreeRowsAndSelectsTheMapDate) {
  edelorb& w = Open(false);
  const QStringList lines = Lines(w.List1);
  ASSERT_EQ(lines.size(), 74);
  EXPECT_EQ(lines[0], solarsys::kEphemerisHeader);
  EXPECT_EQ(w.List1->currentRow(), 19);
  EXPECT_EQ(w.ActiveRow, 19);
  // Row 19 is local midnight at the start of the map's date; rows are ten days apart.
  EXPECT_NEAR(w.ExplorerRows[19][solarsys::kRowDate], astro::JulianDay(2024, 3, 15), 1e-9);
  // The centre is in universal time. Local midnight one hour east of Greenwich falls 1/24 day
  // before 0h UT.
  EXPECT_NEAR(w.ExplorerCentreJD, astro::JulianDay(2024, 3, 15) - 1.0 / 24, 1e-9);
  // Rows are numbered from 1, matching the list lines, where 0 is the header. Row 1 lies 180 days
  // before row 19 and row 73 lies 540 days after it.
  for (int n = 1; n <= 73; ++n) {
    EXPECT_NEAR(w.ExplorerRows[static_cast<std::size_t>(n)][1], w.ExplorerRows[19][1] + 10 * (n - 19), 1e-6) << n;
    EXPECT_FALSE(lines[n].contains(QStringLiteral("00:00"))) << lines[n].toStdString();
  }
  EXPECT_TRUE(lines[19].startsWith(QStringLiteral("2024 March 15           Friday       ")));
  const double magnitude = w.ExplorerRows[19][solarsys::kRowMagnitude];
  EXPECT_EQ(w.Text1[11]->text(), core::Format(magnitude, u"#0.0"));
  // The brightest of the 73 rows, the earliest of equals.
  int brightest = 1;
  // Values are compared as floats, so two that differ only beyond float precision count as equal,
  // and the strict "less than" then keeps the earlier row.
  for (int n = 2; n <= 73; ++n) {
    if (static_cast<float>(w.ExplorerRows[static_cast<std::size_t>(n)][10]) <
        static_cast<float>(w.ExplorerRows[static_cast<std::size_t>(brightest)][10])) {
      brightest = n;
    }
  }
  EXPECT_EQ(w.Text1[12]->text(), core::Format(static_cast<float>(w.ExplorerRows[static_cast<std::size_t>(brightest)][10]), u"#0.0"));
  // The date is cut from the list line itself: the first 23 characters hold it with its padding,
  // so "2024 March 15" remains after trimming.
  EXPECT_EQ(w.Text1[13]->text(),
            QStringLiteral("(close to ") + lines[brightest].left(23).trimmed() + QStringLiteral(")"));
  // The physical data keep the time of the date line.
  const QStringList data = Lines(w.List2);
  ASSERT_EQ(data.size(), 22);
  EXPECT_EQ(data[1], QStringLiteral("MINOR PLANET Testia"));
  EXPECT_EQ(data[3], QStringLiteral("2024 March 15 00:00"));
  // Labels are filled with dots to 25 characters, here 4 letters and 21 dots. The PyEphem
  // comparison further down relies on that width when it cuts out the value.
  EXPECT_EQ(data[9].left(25), QStringLiteral("Rise") + QString(21, u'.'));
  EXPECT_TRUE(data[21].startsWith(QStringLiteral("Visual magnitude.........")));
}

TEST_F(OrbitExplorerTest, ListReleasesSelectAndCopy) {
  edelorb& w = Open(false);
  w.List1->setCurrentRow(0);
  w.EphemerisListReleased(Qt::LeftButton);
  EXPECT_EQ(w.List1->currentRow(), 1);
  EXPECT_EQ(w.ActiveRow, 1);
  w.List1->setCurrentRow(40);
  prompts_.ExpectMessage(QStringLiteral("Table was copied to the clipboard"), QStringLiteral("Copy data"),
                         platform::Buttons::Ok);
  // The right button first picks the row, as the left one does, and then copies the whole table.
  w.EphemerisListReleased(Qt::RightButton);
  EXPECT_EQ(w.ActiveRow, 40);
  // Every line ends in a carriage return and line feed, the last one included.
  EXPECT_EQ(clipboard_.Text(), Lines(w.List1).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  prompts_.ExpectMessage(QStringLiteral("Table was copied to the clipboard"), QStringLiteral("Copy data"),
                         platform::Buttons::Ok);
  w.PhysicalDataReleased(Qt::RightButton);
  EXPECT_EQ(clipboard_.Text(), Lines(w.List2).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  // The current-data tab shows the row picked.
  w.SSTab1->setCurrentIndex(2);
  EXPECT_EQ(w.List2->item(3)->text(), astro::JdToText(w.ExplorerRows[40][1]));
}

TEST_F(OrbitExplorerTest, TrailIsDrawnOnTheMainMapWithTheMainState) {
  edelorb& w = Open(false);
  // Runs before noon is worked out, because that value is derived from JulianDayAt0h.
  astro::ComputeNightInfo(0);
  // Local noon in universal time: 0h UT less one hour for the zone, plus half a day.
  const double noon = astro::JulianDayAt0h - 1.0 / 24 + 0.5;
  // Item 8 gives 29 points half a day apart, which is 14 days from noon - 3.5 to noon + 10.5. Item
  // 7 gives 31 points a day apart, which is 30 days from noon - 7.5 to noon + 22.5.
  const struct {
    int item;
    int points;
    double first;
    double step;
  } cases[] = {{8, 29, noon - 3.5, 0.5}, {7, 31, noon - 7.5, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const int before = redraws_;
    w.Combo8->setCurrentIndex(c.item);
    w.ShowOrbitTrail();
    EXPECT_EQ(redraws_, before + 1);
    ASSERT_EQ(astro::OrbitTrackCount, c.points);
    // The track is filled from index 1, so point p lies p - 1 steps after the first.
    for (int p = 1; p <= c.points; ++p) EXPECT_NEAR(astro::OrbitTrack[static_cast<std::size_t>(p)].Jd, c.first + c.step * (p - 1), 1e-6);
    // The main map was centred on the body, which stays the main state's
    // centre with the custom point there, and the explorer's settings are back.
    EXPECT_FLOAT_EQ(centreAtRedraw_, static_cast<float>(w.WorkingPosition.RA));
    EXPECT_EQ(core::CurrentChartState.StarLimit, 6);
    core::ChartState moved = mainState_;
    moved.CentreRA = static_cast<float>(w.WorkingPosition.RA);
    moved.CentreDec = static_cast<float>(w.WorkingPosition.Dec);
    moved.CentreObjectName = QStringLiteral("[CUSTOM]");
    EXPECT_EQ(w.ExplorerChartState, moved);
    EXPECT_EQ(catalog::ActiveObject.Name1, QStringLiteral("[Custom]"));
    float ra = 0;
    float dec = 0;
    // The position is read back from the custom object's record, with margins of 1e-4 hour (1.5
    // arcseconds at the equator) and 0.005 degree (18 arcseconds).
    catalog::ParseRecordRaDec(catalog::ActiveObject, ra, dec);
    EXPECT_NEAR(ra, w.WorkingPosition.RA, 1e-4);
    EXPECT_NEAR(dec, w.WorkingPosition.Dec, 0.005);
  }
  // Kept for the "no trail" case below, which must redraw at this centre without moving it.
  const core::ChartState moved = w.ExplorerChartState;
  // "1.0 day" is centred on the map instant.
  w.Combo8->setCurrentIndex(10);
  w.ShowOrbitTrail();
  ASSERT_GE(astro::OrbitTrackCount, 40);
  // Starting half a day before the map instant puts that instant in the middle of a one-day trail.
  EXPECT_NEAR(astro::OrbitTrack[1].Jd, astro::CurrentJulianDay - 0.5, 1e-9);
  EXPECT_NEAR(w.ExplorerCentreJD, astro::CurrentJulianDay, 1e-9);

  // No trail: the map is drawn again where the last trail left it.
  w.Combo8->setCurrentIndex(0);
  w.ShowOrbitTrail();
  EXPECT_EQ(astro::OrbitTrackCount, 0);
  EXPECT_FLOAT_EQ(centreAtRedraw_, moved.CentreRA);
  EXPECT_EQ(core::CurrentChartState.StarLimit, 6);

  // A trail is drawn again before leaving, to show that the exit keeps both the moved centre and
  // the 29 points.
  w.Combo8->setCurrentIndex(8);
  w.ShowOrbitTrail();
  w.ExitExplorer();
  // The main state is back, centred where the last trail left the map.
  core::ChartState back = mainState_;
  back.CentreRA = static_cast<float>(w.WorkingPosition.RA);
  back.CentreDec = static_cast<float>(w.WorkingPosition.Dec);
  back.CentreObjectName = QStringLiteral("[CUSTOM]");
  EXPECT_EQ(core::CurrentChartState, back);
  EXPECT_EQ(astro::OrbitTrackCount, 29);
}

// Positive values carry a plus sign, negative ones a minus, and exactly zero has neither. The
// array of event texts holds rise, transit and set in that order.
TEST(OrbitEphemerisText, DeclinationSignAndEventsThatDoNotHappen) {
  EXPECT_TRUE(solarsys::DeclinationText(12.5).startsWith(QStringLiteral("+12 30")));
  EXPECT_TRUE(solarsys::DeclinationText(-12.5).startsWith(QStringLiteral("-12")));
  EXPECT_FALSE(solarsys::DeclinationText(-12.5).contains(u'+'));
  const QString zero = solarsys::DeclinationText(0);
  EXPECT_FALSE(zero.contains(u'+') || zero.contains(u'-')) << zero.toStdString();

  astrotest::ResetAstroState();
  // At latitude 60 a body at declination -40 culminates at 90 - 60 - 40 = -10 degrees. It never
  // rises or sets but still crosses the meridian, so only the middle text is a time.
  core::SiteLatitude = 60;
  core::SiteLongitude = 0;
  core::TimeZoneOffset = 0;
  const std::array<QString, 3> south = solarsys::RiseTransitSetTexts(6, -40, astro::JulianDay(2024, 3, 15));
  EXPECT_EQ(south[0], QStringLiteral("NO"));
  EXPECT_EQ(south[2], QStringLiteral("NO"));
  EXPECT_NE(south[1], QStringLiteral("NO"));
  // A body at the equator crosses the meridian about 6 hours after it rises.
  const std::array<QString, 3> equator = solarsys::RiseTransitSetTexts(6, 0, astro::JulianDay(2024, 3, 15));
  for (const QString& text : equator) EXPECT_NE(text, QStringLiteral("NO"));
  // This test has no fixture to restore the site globals, so it resets them itself for the tests
  // that follow.
  astrotest::ResetAstroState();
}

class OrbitExplorerSaveTest : public OrbitExplorerTest {
 protected:
  // Ceres stands before Testia so that a save can be seen to leave the lines above its target
  // alone. Passing another marker gives a file the save cannot read. The bytes are kept for
  // comparison afterwards.
  void WriteAsteroids(const QByteArray& marker = "[DATA]") {
    bytes_ = "Minor planets\r\n" + marker + "\r\n" + kExplorerAsteroidKey + "\r\n" +
             "Ceres                60600    2.7663    0.0786    10.5868    73.2980    80.2550    200.0         3.34  0.12  MPC\r\n" +
             "Testia               60400    2.5       0.1       5          70         80         10            0     0     JPL12\r\n";
    WriteEphemFile(QStringLiteral("AST0_JPL.txt"), bytes_);
  }
  QByteArray bytes_;
};

// Answering No must leave the file byte for byte as it was. Answering Yes rewrites the body's line
// and keeps the former content in a .bak file.
TEST_F(OrbitExplorerSaveTest, SaveAsksThenReplacesTheBodyLine) {
  WriteAsteroids();
  edelorb& w = Open(false);
  w.Text1[8]->setText(QStringLiteral("14.2"));
  prompts_.ExpectMessage(kExplorerSaveQuestion, QStringLiteral("Save file request"), platform::Buttons::YesNo, platform::Answer::No);
  w.SaveElements();
  EXPECT_EQ(Read(Asteroid0Path()), bytes_);
  prompts_.ExpectMessage(kExplorerSaveQuestion, QStringLiteral("Save file request"), platform::Buttons::YesNo, platform::Answer::Yes);
  w.SaveElements();
  const QByteArray after = Read(Asteroid0Path());
  EXPECT_TRUE(after.startsWith(bytes_.left(bytes_.indexOf("Testia"))));
  // Each value is padded to its column in the key plus one blank: "2.5" takes 3 + 8 = 11
  // characters for the 10 of the A column. The epoch 2460400.5 is written as 60400, that is, less
  // 2400000.5. H is the edited 14.2, and G is the default 0.15 in place of the file's 0.
  EXPECT_TRUE(after.contains("Testia               60400    2.5        0.1        5          70         80         10             14.2  0.15  JPL12"));
  EXPECT_EQ(Read(Asteroid0Path() + QStringLiteral(".bak")), bytes_);
}

// The first three refusals come before the question: no question is scripted for them, only the
// message that explains the refusal.
TEST_F(OrbitExplorerSaveTest, SaveRefusesWithAMessageAndWritesNothing) {
  edelorb& w = Open(false);
  prompts_.ExpectMessage(QStringLiteral("Orbital elements file not found"), QStringLiteral("Save not possible"),
                         platform::Buttons::Ok);
  w.SaveElements();
  prompts_.VerifyDone();

  WriteAsteroids("[NO DATA]");
  prompts_.ExpectMessage(QStringLiteral("Database ") + Asteroid0Path() + QStringLiteral(" could not be read"),
                         QStringLiteral("Loading failed"), platform::Buttons::Ok);
  w.SaveElements();
  EXPECT_EQ(Read(Asteroid0Path()), bytes_);
  prompts_.VerifyDone();

  WriteAsteroids();
  // 60400 is the short form the file uses, but the field takes a full Julian day, so the range
  // check turns it down.
  w.Text1[1]->setText(QStringLiteral("60400"));
  prompts_.ExpectMessage(
      QStringLiteral("The field \"Epoch of the elements as Julian Day\" must be a Julian day between 2000000 and 3000000"),
      QStringLiteral("Save not possible"), platform::Buttons::Ok);
  w.SaveElements();
  EXPECT_EQ(Read(Asteroid0Path()), bytes_);
  prompts_.VerifyDone();

  // A rename over the element file that fails is reported and leaves the
  // file as it was (the backup, renamed over the old one first, is made).
  struct NoRename final : solarsys::ElementSaveFiles {
    // Only the rename onto the .bak name goes through; the one onto the element file reports
    // failure.
    bool Rename(const QString& from, const QString& to) override {
      return to.endsWith(QStringLiteral(".bak")) && ElementSaveFiles::Rename(from, to);
    }
  } files;
  solarsys::SetSaveFiles(&files);
  w.Text1[1]->setText(QStringLiteral("2460400.5"));
  // With the epoch valid again the save reaches its question, so the prompts come in this order:
  // the question first, then the failure message.
  prompts_.ExpectMessage(kExplorerSaveQuestion, QStringLiteral("Save file request"), platform::Buttons::YesNo, platform::Answer::Yes);
  prompts_.ExpectMessage(QStringLiteral("Could not write ") + Asteroid0Path() + QStringLiteral("\r\n") + Asteroid0Path() +
                             QStringLiteral(" could not be replaced"),
                         QStringLiteral("Save not possible"), platform::Buttons::Ok);
  w.SaveElements();
  // The replacement is a local object, so the global pointer to it is cleared before it goes out
  // of scope.
  solarsys::SetSaveFiles(nullptr);
  EXPECT_EQ(Read(Asteroid0Path()), bytes_);
}

}  // namespace

namespace {

// Minutes of a local clock text "21h07m", and of a UT hour taken to the local clock.
double ClockMinutes(const QString& text) {
  // "21h07m" gives 21 * 60 + 7 = 1267. The minutes are the text between the two letters, and
  // blanks before the hour are trimmed.
  const qsizetype h = text.indexOf(u'h');
  return text.left(h).trimmed().toDouble() * 60 + text.mid(h + 1, text.indexOf(u'm') - h - 1).toDouble();
}
// Takes the shorter way round the clock: 1438 and 3 differ by 1435, but across midnight they are
// min(1435, 5) = 5 minutes apart.
double MinutesApart(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 1440.0);
  return std::min(d, 1440 - d);
}

class OrbitExplorerOnPipelineData : public solartest::SolarPipelineTest {};

// Rows 19 and 29 of Ceres against PyEphem (tools/oracle/orbit_explorer_rows.py):
// the place within 3" + 8.8"/distance (the topocentric parallax), the
// magnitude within 0.05; row 29's rise and set within 2 minutes + the body's
// motion in right ascension over the hours from 0h UT to the event.
TEST_F(OrbitExplorerOnPipelineData, RowsAgreeWithPyEphem) {
  // The site and time are entered as text, in the same boxes and format the program reads, so
  // their parsing is part of what is checked.
  core::SiteBoxes.Text13[core::kLatitudeDegreesBox] = QStringLiteral("40.4");
  core::SiteBoxes.Text13[core::kLongitudeDegreesBox] = QStringLiteral("3.7");
  core::SiteBoxes.GmtOffset = QStringLiteral("+1");
  core::MapTimeText = QStringLiteral("2024-03-15 21:40:00");
  astro::OrbitalElements ceres;
  ceres.Kind = astro::kMinorPlanetOrbit;
  ceres.Name = QStringLiteral("Ceres");
  ceres.EpochJD = 2459800.5;
  ceres.PerihelionOrAxis = 2.766619044655007;
  ceres.Eccentricity = 0.07863575691875528;
  ceres.Inclination = 10.586795121534;
  ceres.AscendingNode = 80.266436111942;
  ceres.ArgPerihelion = 73.531625225572;
  ceres.PerihelionTimeOrMeanAnomaly = 334.3271698971151;
  ceres.MagH = 3.33;
  ceres.MagG = 0.12;
  astro::BodyPosition position;
  // Fills position as well as returning the table, and the physical data lines below need both.
  const solarsys::OrbitEphemeris table = solarsys::ComputeOrbitEphemeris(ceres, position);
  ASSERT_EQ(table.RowCount, 73);
  const oracle::Table reference("orbit_explorer_rows.csv");
  ASSERT_EQ(reference.RowCount(), 2u);
  for (size_t r = 0; r < reference.RowCount(); ++r) {
    const auto n = static_cast<std::size_t>(reference.Number(r, "row"));
    SCOPED_TRACE(n);
    const auto& row = table.Rows[n];
    EXPECT_NEAR(row[solarsys::kRowDate], reference.Number(r, "row_date"), 1e-6);
    const double delta = reference.Number(r, "delta_au");
    const double separation = solartest::SeparationArcSeconds(row[solarsys::kRowRA], row[solarsys::kRowDec],
                                                              reference.Number(r, "ra_h"), reference.Number(r, "dec_deg"));
    // At a distance of 2 astronomical units the limit is 3 + 4.4 = 7.4 arcseconds.
    EXPECT_LT(separation, 3 + 8.8 / delta);
    EXPECT_NEAR(row[solarsys::kRowMagnitude], reference.Number(r, "mag"), 0.05);
    ::testing::Test::RecordProperty("separation_arcsec_row_" + std::to_string(n), seriestest::Figure(separation));
    // A reference row without rise and set times is checked for place and magnitude only.
    if (reference.Text(r, "rise_ut_h") == "none") continue;
    astro::OrbitalElements elements = ceres;
    const QStringList lines = solarsys::PhysicalDataLines(table.Rows, static_cast<int>(n), elements, position);
    // The body's motion in right ascension, minutes of time per hour.
    const double motion = std::abs(table.Rows[n + 1][solarsys::kRowRA] - table.Rows[n - 1][solarsys::kRowRA]) * 60 / 480;
    const struct {
      int line;
      const char* column;
    } events[] = {{9, "rise_ut_h"}, {11, "set_ut_h"}};
    for (const auto& e : events) {
      const double ut = reference.Number(r, e.column);
      // The reference is in universal time and the text in local time, one hour ahead. A sum past
      // 24 hours does no harm, because MinutesApart compares modulo one day.
      const double expected = (ut + 1) * 60;
      // Skips the 25-character dotted label and the blank after it.
      const double got = ClockMinutes(lines[e.line].mid(26));
      // The rows on either side are 20 days, or 480 hours, apart. A change of 0.8 hour in right
      // ascension gives 0.8 * 60 / 480 = 0.1 minute per hour, so an event at 18h UT is allowed 2 +
      // 1.8 = 3.8 minutes.
      const double allowed = 2 + motion * ut;
      EXPECT_LT(MinutesApart(got, expected), allowed) << lines[e.line].toStdString();
      ::testing::Test::RecordProperty(std::string("minutes_off_") + e.column,
                                      seriestest::Figure(MinutesApart(got, expected)));
      ::testing::Test::RecordProperty(std::string("minutes_allowed_") + e.column, seriestest::Figure(allowed));
    }
  }
}

}  // namespace
