// The list line that A on the map writes for the custom point, saved into
// PROGRAM.OBS and loaded back, gives its place to every reader of the list:
// the list window's click and double click, the toolbox's short list, the
// list window's plots and maps, the main chart's list marks and the all-sky
// view's, each within the precision of the line's position texts.
#include "program_fixture.h"

#include "catalog/active_object.h"
#include "chart/deep_sky_object.h"
#include "catalog/observing_list.h"
#include "catalog/record_helpers.h"
#include "core/app_hooks.h"
#include "core/colour_tables.h"
#include "help/help_documents.h"
#include "mapwin/chart_centre.h"
#include "planner/list_charts.h"
#include "planner/prog_obs.h"
#include "platform/recording_surface.h"
#include "skyview/sky_layers.h"
#include "toolbox/window_controls.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace apptest {
namespace {

struct CustomPlace {
  const char* Label;
  float Ra;
  float Dec;
};

const CustomPlace kCustomPlaces[] = {
    {"north", 16.4912f, 38.584f},
    {"south", 5.5881f, -5.391f},
    {"on the equator", 12.25f, 0.0f},
    {"a whole number of degrees north", 9.5f, 5.0f},
    {"at 0 h", 0.0f, 41.27f},
    {"just under 24 h", 23.99994f, -30.5f},
    {"near the north pole", 3.3f, 89.99f},
    {"near the south pole", 18.7f, -89.99f},
    {"a hair from 0 h", 7.450581e-9f, 20.0f},
};

// The precision of the position texts: five decimals of hours below 10 h
// and four above, three decimals of degrees below 10 degrees and two above;
// with the rounding of a float.
double RaTolerance(double ra) { return (ra < 10 ? 0.5e-5 : 0.5e-4) + 4e-6; }
double DecTolerance(double dec) { return (std::fabs(dec) < 10 ? 0.5e-3 : 0.5e-2) + 1e-5; }

double HoursApart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 24.0);
  return std::min(d, 24 - d);
}

void ExpectPlace(const CustomPlace& c, double ra, double dec) {
  EXPECT_LE(HoursApart(ra, c.Ra), RaTolerance(c.Ra)) << ra << " h for " << c.Ra << " h";
  EXPECT_NEAR(dec, c.Dec, DecTolerance(c.Dec));
}

class CustomLineReadersTest : public ProgramTest {
 protected:
  // The centre somewhere else, so that a reader that moves the map is seen
  // to move it.
  static void MoveAway() { mapwin::MoveChartCentre(6.0f, -60.0f); }

  static void ExpectCentreAndActiveObject(const CustomPlace& c) {
    ExpectPlace(c, core::CurrentChartState.CentreRA, core::CurrentChartState.CentreDec);
    EXPECT_TRUE(catalog::IsCustomPosition(catalog::ActiveObject));
    float ra = 0;
    float dec = 0;
    catalog::ParseRecordRaDec(catalog::ActiveObject, ra, dec);
    ExpectPlace(c, ra, dec);
  }
};

TEST_F(CustomLineReadersTest, EveryReaderFindsThePlaceOfACustomLineFromProgramObs) {
  StartProgram();
  const std::size_t n = std::size(kCustomPlaces);

  // Each place becomes the custom point at the centre, and A adds its line.
  QStringList lines;
  for (const CustomPlace& c : kCustomPlaces) {
    SCOPED_TRACE(c.Label);
    mapwin::MoveChartCentre(c.Ra, c.Dec);
    ASSERT_TRUE(catalog::IsCustomPosition(catalog::ActiveObject));
    lines << AddWithKeyA();
  }

  // Saved into PROGRAM.OBS and loaded back by the map's document menu, which
  // opens the list window.
  Touch(root_ + QStringLiteral("PROGRAM.OBS"), catalog::ObservingListFileBytes(lines));
  catalog::ObservingList().Clear();
  help::OpenHelpDocument(core::HelpDocument::DefaultObservingList);
  QCoreApplication::processEvents();
  ASSERT_EQ(catalog::ObservingList().Lines(), lines);
  planner::ProgObs& window = planner::ProgObs::Instance();
  ASSERT_TRUE(window.isVisible());
  ASSERT_EQ(window.List1->count(), static_cast<int>(n));
  const auto rowCentre = [&window](int row) {
    return window.List1->visualItemRect(window.List1->item(row)).center();
  };

  for (std::size_t i = 0; i < n; ++i) {
    const CustomPlace& c = kCustomPlaces[i];
    const QString& line = lines[static_cast<int>(i)];
    SCOPED_TRACE(testing::Message() << c.Label << ": " << line.toStdString());

    // By the declination anchor, as the list window and the short list read.
    const std::optional<catalog::ListLinePosition> anchored = catalog::ObservingListPosition(line);
    EXPECT_TRUE(anchored.has_value());
    if (anchored) ExpectPlace(c, anchored->Ra, anchored->Dec);
    // By the fixed columns, as the main chart's list marks read.
    const catalog::ListLinePosition fixed = catalog::ObservingListFixedPosition(line);
    ExpectPlace(c, fixed.Ra, fixed.Dec);

    // The list window's plots and maps.
    const std::optional<planner::ListChartLine> charted = planner::ReadListChartLine(line, core::ScreenColours);
    EXPECT_TRUE(charted.has_value());
    if (charted) ExpectPlace(c, charted->Ra, charted->Dec);

    // The all-sky view.
    int signColumn = 0;
    const skyview::ObservingListPlace sky = skyview::ReadObservingListPlace(line, signColumn);
    EXPECT_TRUE(sky.Found);
    ExpectPlace(c, sky.Ra, sky.Dec);

    // A click on the row makes its place the window's reference.
    window.ListCentreRA = 6;
    window.ListCentreDec = -60;
    QTest::mouseClick(window.List1->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(static_cast<int>(i)));
    ASSERT_EQ(window.List1->currentRow(), static_cast<int>(i));
    ExpectPlace(c, window.ListCentreRA, window.ListCentreDec);
  }

  // The equatorial plot marks each line at x = 180 - 15 RA, y = Dec.
  {
    planner::ListChartInput input;
    input.Lines = lines;
    platform::RecordingSurface plot(720, 360);
    planner::DrawListPlot(plot, planner::kEquatorialPlotTab, input);
    // Every line has the blank type, so every mark has one colour.
    QString symbol;
    platform::Colour ink = 0;
    chart::ObjectTypeSymbol(catalog::ObservingListTypeCode(lines[0]), symbol, core::ScreenColours, ink);
    std::vector<platform::SurfacePrimitive> marks;
    for (const platform::SurfacePrimitive& p : plot.OfKind(platform::PrimitiveKind::Circle)) {
      if (std::fabs(p.Radius - planner::kPlotMarkRadius) < 1e-9 && p.Ink == ink) marks.push_back(p);
    }
    EXPECT_EQ(marks.size(), n);
    for (std::size_t i = 0; i < std::min(n, marks.size()); ++i) {
      const CustomPlace& c = kCustomPlaces[i];
      SCOPED_TRACE(c.Label);
      ExpectPlace(c, (180 - marks[i].X1) / 15, marks[i].Y1);
    }
  }

  // A double click on each row centres the main map on the custom point there.
  for (std::size_t i = 0; i < n; ++i) {
    const CustomPlace& c = kCustomPlaces[i];
    SCOPED_TRACE(c.Label);
    if (!window.isVisible()) {
      core::Hooks().Planner.ShowObservingList();
      QCoreApplication::processEvents();
    }
    ASSERT_TRUE(window.isVisible());
    MoveAway();
    QTest::mouseDClick(window.List1->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(static_cast<int>(i)));
    EXPECT_FALSE(window.isVisible());
    ExpectCentreAndActiveObject(c);
  }

  // So does a double click on each row of the toolbox's short list.
  QListWidget* prog = toolbox::Controls(Box()).Prog;
  ASSERT_EQ(prog->count(), static_cast<int>(n));
  for (std::size_t i = 0; i < n; ++i) {
    const CustomPlace& c = kCustomPlaces[i];
    SCOPED_TRACE(c.Label);
    MoveAway();
    Q_EMIT prog->itemDoubleClicked(prog->item(static_cast<int>(i)));
    ExpectCentreAndActiveObject(c);
  }
}

}  // namespace
}  // namespace apptest
