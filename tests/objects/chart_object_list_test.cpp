#include "objects_fixture.h"

#include "../astro/series_fixture.h"
#include "catalog/active_object.h"
#include "catalog/field_text.h"
#include "core/chart_state.h"
#include "core/map_time.h"

#include <gtest/gtest.h>

namespace {

using namespace objectstest;
using catalogtest::Record;
using namespace catalog;

class ChartObjectList : public ObjectsFixture {
 protected:
  void SetUp() override {
    ObjectsFixture::SetUp();
    BuildDatabase(QStringLiteral("GENERAL"),
                  {
                      {"NGC 2", "M 99", "OPNCL", "05 30.0", "-00 40", "6.3", "a rich cluster", "30'", "II2r", "120"},
                      {"R ORI", "GCVS R ORI", "STR", "05 29.1", "+00 10", "9.1", "", "370", "M5"},
                      {"NGC 3", "", "PLNNB", "05 32.0", "+00 00", "9.0", "", "20\"", "", "", "", "ring"},
                  });
    records_ = General();
    ASSERT_EQ(records_.size(), 3u);
  }

  std::vector<catalog::ObjectRecord> records_;
};

// One line per plotted object in plotted order: the chart label in 17
// characters, constellation, position, type and summary cut at 80, then the
// search tail; a variable star shows VARST and no summary.
TEST_F(ChartObjectList, LinesOfADrawnChart) {
  EXPECT_TRUE(objects::FillChartObjectList().isEmpty()) << "an empty chart lists nothing";
  DrawMainChart();
  ASSERT_EQ(chart::PlottedCount, 3);
  const QStringList lines = objects::FillChartObjectList();
  ASSERT_EQ(lines.size(), 3);
  const QString cons = records_[0].Constellation;
  EXPECT_EQ(lines[0], (QStringLiteral("M99              ") + cons +
                       QStringLiteral(" 05 30.0 -00 40 OPNCL II2r/6.3m/30'/120*"))
                              .leftJustified(80) +
                          QStringLiteral("arichcluster\\NGC2/M99"));
  EXPECT_EQ(lines[1].left(80), (QStringLiteral("R                ") + records_[1].Constellation +
                                QStringLiteral(" 05 29.1 +00 10 VARST "))
                                   .leftJustified(80));
  EXPECT_EQ(lines[1].mid(80), QStringLiteral("RORI/GCVSRORI"));
  EXPECT_EQ(lines[2].mid(80), QStringLiteral("ring\\NGC3"));
  EXPECT_EQ(catalog::ActiveObject, catalog::ClearedObjectRecord()) << "listing makes nothing active";

  // With "Full cards" the description and the notes follow the summary
  // without blanks; the columns stay 80 characters wide.
  core::ToolboxControls().SetValue(core::kFullCardsCheck, 1);
  const QStringList full = objects::FillChartObjectList();
  EXPECT_TRUE(full[0].left(80).contains(QStringLiteral("II2r/6.3m/30'/120* arichcluster ")));
  EXPECT_TRUE(full[2].left(80).contains(QStringLiteral("9m/20\" ring")));
  for (const QString& line : full) EXPECT_EQ(line.left(80).size(), 80);
}

// Galaxies of the galaxy file, comets and asteroids; entries whose record
// cannot be built keep two blanks.
TEST_F(ChartObjectList, GalaxiesCometsAndAsteroids) {
  const std::vector<std::int32_t> positions = WriteGalaxyFile({{12345, 5.5f, 0.2f, "SBb", 2.5f, 1.0f, 35}});
  core::CometCount = 1;
  core::AsteroidCount = 1;
  astro::Comets[1] = astro::BodyPosition{};
  astro::Comets[1].BodyKind = astro::kCometBody;
  astro::Comets[1].Name = QStringLiteral("12P/Pons-Brooks");
  astro::Comets[1].RA = 5.45;
  astro::Asteroids[1] = astro::BodyPosition{};
  astro::Asteroids[1].BodyKind = astro::kMinorPlanetBody;
  astro::Asteroids[1].Name = QStringLiteral("Vesta (4)");
  astro::Asteroids[1].RA = 5.55;
  chart::AppendPlottedObject(chart::kLedaCode, 0, positions.at(0), 180, 0);
  chart::AppendPlottedObject(chart::kCometCode, 0, 1, 180, 0);
  chart::AppendPlottedObject(chart::kAsteroidCode, 0, 1, 180, 0);
  chart::AppendPlottedObject(chart::kAsteroidCode, 0, 2, 180, 0);  // not in the table
  chart::AppendPlottedObject(kGeneral + 1, 0, 1, 180, 0);          // a database that does not exist
  const QStringList lines = objects::FillChartObjectList();
  ASSERT_EQ(lines.size(), 5);
  EXPECT_TRUE(lines[0].startsWith(u'P') && lines[0].left(17).contains(QStringLiteral("12345"))) << lines[0].toStdString();
  EXPECT_EQ(lines[0].mid(36, 5), QStringLiteral("GALXY"));
  EXPECT_EQ(lines[1].mid(36, 5), QStringLiteral("COMET"));
  EXPECT_TRUE(lines[1].mid(80).contains(QStringLiteral("12P/PONS-BROOKS"))) << lines[1].toStdString();
  EXPECT_EQ(lines[2].mid(36, 5), QStringLiteral("COMET"));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("VESTA ")));
  EXPECT_EQ(lines[3], QStringLiteral("  "));
  EXPECT_EQ(lines[4], QStringLiteral("  "));
  EXPECT_EQ(catalog::ActiveObject, catalog::ClearedObjectRecord());

  // Without the galaxy file its lines stay blank.
  QFile::remove(root_ + QStringLiteral("GALXY/HLEDA.DAT"));
  platform::ClearResolvePathCache();
  EXPECT_EQ(objects::FillChartObjectList()[0], QStringLiteral("  "));
  core::CometCount = 0;
  core::AsteroidCount = 0;
}

// A click on a line makes its object active and puts its first name into
// the name box; the chart is not redrawn. Marking a line past the list's end
// scrolls the list by one line.
TEST_F(ChartObjectList, PickFromTheListAndScroll) {
  int redraws = 0;
  core::Hooks().Map.RedrawMainChart = [&redraws](core::RedrawMode) { ++redraws; };
  DrawMainChart();
  listView_.LineCount = 3;
  listView_.SelectedLine = -1;
  objects::PickFromChartList();
  EXPECT_EQ(catalog::ActiveObject, catalog::ClearedObjectRecord()) << "no line selected";

  const core::ChartState before = core::CurrentChartState;
  listView_.SelectedLine = 2;
  objects::PickFromChartList();
  EXPECT_EQ(catalog::ActiveObject.Name1.trimmed(), QStringLiteral("NGC 3"));
  EXPECT_EQ(Control(QStringLiteral("Text2(1)")), QStringLiteral("NGC 3"));
  EXPECT_EQ(objects::PickedLocator.PlottedNumber, 3);
  EXPECT_EQ(catalog::FoundRecordNumber, 3);
  ASSERT_TRUE(lastCard_.has_value());
  EXPECT_EQ(lastCard_->CrossX, Plotted(3).ChartX);
  EXPECT_EQ(core::CurrentChartState.CentreRA, before.CentreRA);
  EXPECT_EQ(redraws, 0);

  // Marking: inside the list selects the line; beyond it scrolls one line
  // while the top line plus one is below the last line.
  selectedLines_.clear();
  listView_ = {3, 0, -1};
  objects::ScrollChartList(2);
  EXPECT_EQ(selectedLines_, std::vector<int>{1});
  objects::ScrollChartList(0);
  objects::ScrollChartList(7);
  EXPECT_EQ(listView_.TopLine, 1);
  objects::ScrollChartList(7);
  EXPECT_EQ(listView_.TopLine, 1);
  EXPECT_EQ(selectedLines_, std::vector<int>{1});
}

// The list's notes of the Moon and the Sun end before the diameter that the
// active object's notes carry; the planets' notes and the comets' type stay,
// and an asteroid is typed as a comet.
TEST_F(ChartObjectList, BodyRecordsAsTheListShowsThem) {
  const auto body = [](const char* name, int8_t kind) {
    astro::BodyPosition b;
    b.Name = QString::fromLatin1(name);
    b.BodyKind = kind;
    b.RA = 5.5;
    b.Dec = 10;
    b.SunDistance = 1.25;
    b.EarthDistance = 4.5;
    b.Elongation = 120;
    b.PhaseAngle = 11;
    b.SemiDiameter = 15.5;
    b.LimbAngle = 250;
    b.Magnitude = 0.5;
    return b;
  };
  const struct {
    astro::BodyPosition Body;
    const char* Notes;
    const char* Type;
  } cases[] = {
      {body("Moon", astro::kMajorBody), "Ilum=50.0/El=120/Ph=11/AP=250", "SOLAR"},
      {body("Sun", astro::kMajorBody), "Earth-Sun=1.25", "SOLAR"},
      {body("Jupiter", astro::kMajorBody), "Sun=1.25/Earth=4.50/El=120/Ph=11", "SOLAR"},
      {body("Ceres (1)", astro::kMinorPlanetBody), "Sun=1.25/Earth=4.50/El=120/Ph=11", "COMET"},
      {body("C/2020 F3 (NEOWISE)", astro::kCometBody), "Sun=1.25/Earth=4.50/El=120/Ph=11", "COMET"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Body.Name.toStdString());
    const catalog::ObjectRecord rec = objects::ChartListBodyRecord(catalog::BodyObjectRecord(c.Body));
    EXPECT_EQ(catalog::TrimTrailingBlanks(rec.Notes).toStdString(), c.Notes);
    EXPECT_EQ(rec.ObjectType.toStdString(), c.Type);
  }
}

// The planets, the Sun and the Moon on the data folder's ephemeris files:
// listing them computes each body but leaves the chart centre, the sky time
// aside, and the active object as they were.
class ChartObjectListOnPipelineData : public ObjectsFixture {};

TEST_F(ChartObjectListOnPipelineData, ListingPlanetsKeepsTheCentre) {
  if (const std::string missing = seriestest::MissingPipelineEphemeris(); !missing.empty()) {
    GTEST_SKIP() << missing;
  }
  seriestest::UsePipelineDataAtReferenceSite();
  chart::PlanetsDrawn = 3;
  chart::AppendPlottedObject(chart::kSolarSystemBodyCode, 0, 3, 180, 0);  // Jupiter
  chart::AppendPlottedObject(chart::kSolarSystemBodyCode, 0, 8, 180, 0);  // the Sun
  chart::AppendPlottedObject(chart::kSolarSystemBodyCode, 0, 9, 180, 0);  // the Moon
  core::CurrentChartState.CentreRA = 5.5f;
  core::CurrentChartState.CentreDec = 0;
  const QStringList lines = objects::FillChartObjectList();
  ASSERT_EQ(lines.size(), 3);
  for (const QString& line : lines) EXPECT_EQ(line.mid(36, 5), QStringLiteral("SOLAR")) << line.toStdString();
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("JUPITER")));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("SUN")));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("MOON")));
  EXPECT_EQ(core::CurrentChartState.CentreRA, 5.5f);
  EXPECT_EQ(core::CurrentChartState.CentreDec, 0);
  EXPECT_EQ(catalog::ActiveObject, catalog::ClearedObjectRecord());
  core::MapTimeText.clear();
}

}  // namespace
