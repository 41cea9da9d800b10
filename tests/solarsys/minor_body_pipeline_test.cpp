// The comet and minor-planet tables on the element files the data pipeline
// builds, against PyEphem (tools/oracle/minor_body_places.py).
#include "solarsys/minor_body_tables.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <cmath>

#include "astro/oracle_table.h"
#include "astro/sky_coordinates.h"
#include "astro/sky_time.h"
#include "astro/solar_fixture.h"
#include "core/chart_state.h"
#include "solarsys/element_files.h"
#include "solarsys/minor_body_fixture.h"
#include "support/scripted_prompts.h"

namespace {

using solarsys::MinorBodyTable;

class SilentDisplay final : public solarsys::MinorBodyDisplay {
 public:
  void ShowStatus(const QString& text) override { status = text; }
  void ShowProgress(double) override {}
  void ShowLines(const QStringList& shown) override { lines = shown; }
  void EnableTableControls() override {}
  void ProcessEvents() override {}
  QString status;
  QStringList lines;
};

class MinorBodyTablesOnPipelineData : public solartest::SolarPipelineTest {
 protected:
  void SetUp() override {
    solartest::SolarPipelineTest::SetUp();
    if (IsSkipped()) return;
    solartest::UseOracleSite();
    ASSERT_TRUE(astro::LoadConstellationLimits(seriestest::PipelineDataRoot(), astro::ConstellationLimits));
    Reset();
  }
  void TearDown() override {
    Reset();
    astro::ConstellationLimits = astro::ConstellationLimitTable{};
    solartest::SolarPipelineTest::TearDown();
  }
  static void Reset() { solartabletest::ResetMinorBodyState(); }
  SilentDisplay display_;
};

// Each body's table place (light time, topocentric, J2000) and its place a
// day before against PyEphem's astrometric geocentric places from the same
// elements, within 3" + 8.8" / distance (the parallax of a topocentric place
// reaches 8.794" / distance); the magnitude within 0.05. C/1914 S1
// (Campbell), whose file line has no H, takes the default H 10 and log r
// coefficient 11: 8.98 at r 0.703 AU and delta 1.359 AU on 2026 December 15.
TEST_F(MinorBodyTablesOnPipelineData, PlacesAgreeWithPyEphem) {
  const oracle::Table table("minor_body_places.csv");
  ASSERT_EQ(table.RowCount(), 5u);
  double worst = 0;
  for (size_t row = 0; row < table.RowCount(); ++row) {
    const QString name = QString::fromStdString(table.Text(row, "name"));
    SCOPED_TRACE(name.toStdString());
    const bool comet = table.Number(row, "kind") == 0;
    const MinorBodyTable which = comet ? MinorBodyTable::Comets : MinorBodyTable::Asteroids;
    astro::CurrentJulianDay = table.Number(row, "jd");
    solarsys::MinorBodyLoadSettings settings;
    settings.Limit = QStringLiteral("100");
    settings.Pattern = name;
    ASSERT_TRUE(solarsys::LoadMinorBodyTable(which, settings, display_));
    ASSERT_EQ(comet ? core::CometCount : core::AsteroidCount, 1);
    const astro::BodyPosition& body = comet ? astro::Comets[1] : astro::Asteroids[1];
    EXPECT_EQ(body.Name.trimmed(), name);
    const double limit = 3 + 8.8 / table.Number(row, "delta_au");
    const double now = solartest::SeparationArcSeconds(body.RA, body.Dec, table.Number(row, "ra_h"),
                                                       table.Number(row, "dec_deg"));
    EXPECT_LT(now, limit);
    const double before = solartest::SeparationArcSeconds(body.PreviousDayRA(), body.PreviousDayDec(),
                                                          table.Number(row, "prev_ra_h"),
                                                          table.Number(row, "prev_dec_deg"));
    EXPECT_LT(before, 3 + 8.8 / table.Number(row, "prev_delta_au"));
    EXPECT_NEAR(body.Magnitude, table.Number(row, "mag"), 0.05);
    EXPECT_NEAR(body.EarthDistance, table.Number(row, "delta_au"), 1e-5);
    EXPECT_NEAR(body.SunDistance, table.Number(row, "r_au"), 1e-5);
    worst = std::max({worst, now, before});
  }
  RecordProperty("worst_arcsec", seriestest::Figure(worst));
}

// A default load of the comets and of the brief minor-planet file at
// today's date stays within the capacities (no message).
TEST_F(MinorBodyTablesOnPipelineData, DefaultLoadsStayWithinCapacity) {
  testsupport::ScopedScriptedPrompts prompts;
  astro::CurrentJulianDay = QDateTime::currentDateTimeUtc().toSecsSinceEpoch() / 86400.0 + 2440587.5;
  solarsys::MinorBodyLoadSettings comets;
  comets.Limit = solarsys::InitialLimitText(MinorBodyTable::Comets);
  ASSERT_TRUE(solarsys::LoadMinorBodyTable(MinorBodyTable::Comets, comets, display_));
  EXPECT_GT(core::CometCount, 0);
  EXPECT_LT(core::CometCount, astro::kMaxComets);
  solarsys::MinorBodyLoadSettings asteroids;
  asteroids.Limit = solarsys::InitialLimitText(MinorBodyTable::Asteroids);
  ASSERT_TRUE(solarsys::LoadMinorBodyTable(MinorBodyTable::Asteroids, asteroids, display_));
  EXPECT_GT(core::AsteroidCount, 0);
  EXPECT_LE(core::AsteroidCount, astro::kMaxAsteroids);
  RecordProperty("comets", core::CometCount);
  RecordProperty("minor_planets", core::AsteroidCount);
  std::printf("default loads: %d comets, %d minor planets\n", core::CometCount, core::AsteroidCount);
}

}  // namespace
