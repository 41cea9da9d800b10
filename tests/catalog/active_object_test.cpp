#include "catalog/active_object.h"

#include "astro/night_info.h"
#include "astro/oracle_table.h"
#include "astro/planet_table.h"
#include "astro/precession.h"
#include "astro/series_fixture.h"
#include "astro/solar_fixture.h"
#include "astro/sky_coordinates.h"
#include "astro/sky_time.h"
#include "core/map_time.h"
#include "core/observer_site.h"
#include "catalog/atlas_charts.h"
#include "catalog/name_lookup.h"
#include "catalog/record_helpers.h"
#include "core/number_text.h"
#include "core/settings_file.h"
#include "object_root_fixture.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>

namespace {

using namespace catalog;
using catalogtest::Galaxy;
using catalogtest::SourceObject;

// A record's field texts as a test states them: blank-padded to the width.
QString Padded(const char* text, int field) { return QString::fromUtf8(text).leftJustified(FieldWidth(field)); }
QString Zeros(int field) { return QString(FieldWidth(field), QChar(u'\0')); }

// The sky time, the night, the map time, the site and the kept series files,
// as at start-up.
void ResetSkyState() {
  astro::ResetBodyRecords();
  astro::ResetSkyTime();
  astro::ResetNightEvents();
  astro::ResetPlanetTable();
  astro::ClearSeriesFileCache();
  core::ResetMapTime();
  core::ResetObserverSite();
  core::CometCount = 0;
  core::AsteroidCount = 0;
  core::StartingUp = 0;
}

class ActiveObjectTest : public catalogtest::ObjectRootFixture {
 protected:
  void SetUp() override {
    ObjectRootFixture::SetUp();
    ResetSkyState();
  }
  void TearDown() override {
    ResetSkyState();
    ObjectRootFixture::TearDown();
  }

  void BuildGeneral() {
    BuildDatabase(QStringLiteral("GENERAL"),
                  {
                      {"NGC 7000", "", "BRTNB", "20 59.3", "+44 20", "4", "North America nebula", "120'x100'"},
                      {"NGC 224", "M 31", "GALXY", "00 42.7", "+41 16", "3.4", "Andromeda galaxy", "178'x63'", "Sb",
                       "35", "6.8", "notes", "ab"},
                      {"IC 434", "", "DRKNB", "05 40.9", "-02 28", "11"},
                      {},
                      {"NGC 7840", "", "GALXY", "00 00.1", "+08 50", "15"},
                  });
  }

  QByteArray General(const char* name) const { return catalogtest::ReadFile(root_ + QStringLiteral("GENERAL/") + name); }
};

// A database object is copied whole from its volume, and only from its own
// folder: a locator of a database whose files are missing loads nothing.
TEST_F(ActiveObjectTest, DatabaseObjectsComeOnlyFromTheirOwnFolder) {
  BuildGeneral();
  ASSERT_EQ(LoadObjectRecord(7, 0, 2).Status, ObjectLoad::Loaded);
  EXPECT_EQ(ActiveObject, VolumeRecords(QStringLiteral("GENERAL"), 0)[1]);
  EXPECT_EQ(ActiveObject.Extra, Padded("ab", kFieldExtra));
  EXPECT_EQ(core::CurrentChartState.DatabaseFolder, root_ + QStringLiteral("GENERAL/"));
  ASSERT_EQ(LoadObjectRecord(7, 1, 1).Status, ObjectLoad::Loaded);
  EXPECT_EQ(ActiveObject.Name1, Padded("NGC 7840", kFieldName1));

  // USER1 has no files, USER2 only a DAT, GENERAL no volume 2: nothing is
  // read from GENERAL, which DatabaseFolder still names.
  QDir().mkpath(root_ + QStringLiteral("USER1"));
  catalogtest::WriteFile(root_ + QStringLiteral("USER2/SAC.DAT"), General("SAC.DAT"));
  const ObjectRecord before = ActiveObject;
  for (const auto& [db, volume] : std::vector<std::pair<int, int>>{{4, 0}, {5, 0}, {7, 2}, {7, -1}, {9, 0}}) {
    SCOPED_TRACE(db);
    EXPECT_EQ(LoadObjectRecord(db, volume, 1).Status, ObjectLoad::Missing);
    EXPECT_EQ(ActiveObject, before);
    EXPECT_EQ(core::CurrentChartState.DatabaseFolder, root_ + QStringLiteral("GENERAL/"));
  }
  // Locators of nothing.
  for (const int db : {-1, 0, 16, 249, 253, 254, 300}) {
    EXPECT_EQ(LoadObjectRecord(db, 0, 1).Status, ObjectLoad::NoObject) << db;
    EXPECT_EQ(ActiveObject, before);
  }
  // A record outside the file reads as an empty record.
  for (const int recNo : {0, 4, -3}) {
    ActiveObject = before;
    EXPECT_EQ(LoadObjectRecord(7, 0, recNo).Status, ObjectLoad::EmptyRecord) << recNo;
    EXPECT_EQ(ActiveObject, ClearedObjectRecord());
  }
  // File names in any letter case.
  QDir().mkpath(root_ + QStringLiteral("USER3"));
  QFile::copy(root_ + QStringLiteral("GENERAL/SAC.DAT"), root_ + QStringLiteral("USER3/sac.dat"));
  QFile::copy(root_ + QStringLiteral("GENERAL/SAC.IND"), root_ + QStringLiteral("USER3/Sac.Ind"));
  ASSERT_EQ(LoadObjectRecord(9, 0, 3).Status, ObjectLoad::Loaded);
  EXPECT_EQ(ActiveObject.Name1, Padded("IC 434", kFieldName1));
}

// A comet's and an asteroid's records: the name before any bracket, the whole
// name as description, the magnitude as its shortest text in 4 characters,
// the position texts, the notes, the constellation and chart numbers of the
// place; nothing of the object loaded before survives.
TEST_F(ActiveObjectTest, CometsAndAsteroidsBecomeRecords) {
  BuildGeneral();
  ASSERT_EQ(LoadObjectRecord(7, 0, 2).Status, ObjectLoad::Loaded);  // with BrightestStar and Extra

  astro::BodyPosition& comet = astro::Comets[1];
  comet.Name = QStringLiteral("C/2020 F3 (NEOWISE)");
  comet.RA = 9.5;
  comet.Dec = -12.25;
  comet.Magnitude = 7.53;
  comet.SunDistance = 0.4123;
  comet.EarthDistance = 0.6949;
  comet.Elongation = 45.6;
  comet.PhaseAngle = 123.4;
  core::CometCount = 1;
  ASSERT_EQ(LoadObjectRecord(kCometDatabase, 0, 1).Status, ObjectLoad::Loaded);
  EXPECT_EQ(ActiveObject.Name1, Padded("C/2020 F3", kFieldName1));
  EXPECT_EQ(ActiveObject.Name2, Padded("", kFieldName2));
  EXPECT_EQ(ActiveObject.Description, Padded("C/2020 F3 (NEOWISE)", kFieldDescription));
  EXPECT_EQ(ActiveObject.ObjectType, QStringLiteral("COMET"));
  EXPECT_EQ(ActiveObject.Magnitude, QStringLiteral("7.53"));
  EXPECT_EQ(ActiveObject.RaText, QStringLiteral("09 30.0"));
  EXPECT_EQ(ActiveObject.DecText, QStringLiteral("-12 15"));
  EXPECT_EQ(ActiveObject.Notes, Padded("Sun=0.41/Earth=0.69/El=46/Ph=123", kFieldNotes));
  EXPECT_EQ(ActiveObject.Constellation, QStringLiteral("HYA"));
  EXPECT_EQ(ActiveObject.UranometriaChart, AtlasChartU1(9.5f, -12.25f).leftJustified(3));
  EXPECT_EQ(ActiveObject.SkyAtlasChart, AtlasChartS2000(9.5f, -12.25f).leftJustified(2));
  EXPECT_EQ(ActiveObject.ClassText, Padded("", kFieldClassText));
  EXPECT_EQ(ActiveObject.SizeText, Padded("", kFieldSizeText));
  EXPECT_EQ(ActiveObject.StarsOrPa, Padded("", kFieldStarsOrPa));
  EXPECT_EQ(ActiveObject.BrightestStar, Zeros(kFieldBrightestStar));
  EXPECT_EQ(ActiveObject.Extra, Zeros(kFieldExtra));

  // Asteroids, and the magnitude texts.
  core::AsteroidCount = 6;
  const std::vector<std::pair<double, const char*>> magnitudes = {
      {7.53, "7.53"}, {-1.2, "-1.2"}, {12.34, "12.3"}, {10, "10  "}, {0.5, "0.5 "}, {-12.25, "-12."}};
  for (size_t i = 0; i < magnitudes.size(); ++i) {
    astro::BodyPosition& asteroid = astro::Asteroids[i + 1];
    asteroid.Name = QStringLiteral("(%1) Body").arg(i + 1);
    asteroid.Magnitude = magnitudes[i].first;
    asteroid.RA = 23.9995;
    asteroid.Dec = 89.9;
    ASSERT_EQ(LoadObjectRecord(kAsteroidDatabase, 0, static_cast<int>(i + 1)).Status, ObjectLoad::Loaded);
    EXPECT_EQ(ActiveObject.Magnitude, QString::fromLatin1(magnitudes[i].second)) << magnitudes[i].first;
    EXPECT_EQ(ActiveObject.ObjectType, QStringLiteral("ASTER"));
    EXPECT_EQ(ActiveObject.Name1, Padded("", kFieldName1));  // the name begins with its bracket
    EXPECT_EQ(ActiveObject.RaText, QStringLiteral("00 00.0"));  // 23h59.97m carries into the next day
    EXPECT_EQ(ActiveObject.Constellation, QStringLiteral("UMI"));
  }

  // Entries outside the loaded tables load nothing.
  const ObjectRecord before = ActiveObject;
  for (const auto& [db, recNo] : std::vector<std::pair<int, int>>{
           {kCometDatabase, 0}, {kCometDatabase, 2}, {kAsteroidDatabase, 7}, {kAsteroidDatabase, -1}, {kPlanetDatabase, 10}, {kPlanetDatabase, -1}}) {
    EXPECT_EQ(LoadObjectRecord(db, 0, recNo).Status, ObjectLoad::NoObject) << db << " " << recNo;
    EXPECT_EQ(ActiveObject, before);
  }
}

// A galaxy of the galaxy file: "LEDA" and its number with two blanks, no
// magnitude, the morphological type without fillers, both axes, and the
// position angle in three characters.
TEST_F(ActiveObjectTest, GalaxiesOfTheGalaxyFileBecomeRecords) {
  const std::vector<std::int32_t> positions = WriteGalaxyFile({
      {12345, 0.7f, 41.25f, "Sb", 12.34f, 4.5f, 7.25f},
      {7, 12.0f, -45.5f, "SB(r)", 0.25f, 0.1f, 123.5f},
      {8, 0.0f, 0.0f, "E", 1234.5f, 99999.9f, 45},
      {9, 6.0f, 10.0f, "Irr  ", 1, 1, 45.5f},
  });
  ASSERT_EQ(LoadObjectRecord(kGalaxyFileDatabase, 0, positions[0]).Status, ObjectLoad::Loaded);
  EXPECT_EQ(ActiveObject.Name1, Padded("LEDA  12345", kFieldName1));
  EXPECT_EQ(ActiveObject.Name2, Padded("", kFieldName2));
  EXPECT_EQ(ActiveObject.Magnitude, QStringLiteral("99.9"));
  EXPECT_EQ(ActiveObject.ObjectType, QStringLiteral("GALXY"));
  EXPECT_EQ(ActiveObject.RaText, QStringLiteral("00 42.0"));
  EXPECT_EQ(ActiveObject.DecText, QStringLiteral("+41 15"));
  EXPECT_EQ(ActiveObject.ClassText, Padded("Sb", kFieldClassText));
  EXPECT_EQ(ActiveObject.SizeText, Padded("12.3'X4.5'", kFieldSizeText));
  EXPECT_EQ(ActiveObject.StarsOrPa, QStringLiteral("7.2"));
  EXPECT_EQ(ActiveObject.Constellation, QStringLiteral("AND"));
  EXPECT_EQ(ActiveObject.Description, Padded("", kFieldDescription));
  EXPECT_EQ(ActiveObject.Notes, Padded("", kFieldNotes));
  EXPECT_EQ(ActiveObject.BrightestStar, Zeros(kFieldBrightestStar));
  EXPECT_EQ(ActiveObject.Extra, Zeros(kFieldExtra));

  const std::vector<std::tuple<int, const char*, const char*, const char*>> others = {
      {1, "SBr", "0.3'X0.1'", "123"}, {2, "E", "1234.5'X999", "45 "}, {3, "Irr", "1.0'X1.0'", "45."}};
  for (const auto& [index, type, size, pa] : others) {
    ASSERT_EQ(LoadObjectRecord(kGalaxyFileDatabase, 0, positions[index]).Status, ObjectLoad::Loaded);
    EXPECT_EQ(ActiveObject.ClassText, Padded(type, kFieldClassText)) << index;
    EXPECT_EQ(ActiveObject.SizeText, Padded(size, kFieldSizeText)) << index;
    EXPECT_EQ(ActiveObject.StarsOrPa, QString::fromLatin1(pa)) << index;
  }

  // A position past the file's end, or no galaxy file: nothing is loaded.
  const ObjectRecord before = ActiveObject;
  const qint64 size = QFileInfo(root_ + QStringLiteral("GALXY/HLEDA.DAT")).size();
  for (const qint64 position : {size - 27, size + 1, qint64{0}}) {
    EXPECT_EQ(LoadObjectRecord(kGalaxyFileDatabase, 0, static_cast<int>(position)).Status, ObjectLoad::Missing);
    EXPECT_EQ(ActiveObject, before);
  }
  QFile::remove(root_ + QStringLiteral("GALXY/HLEDA.DAT"));
  EXPECT_EQ(LoadObjectRecord(kGalaxyFileDatabase, 0, positions[0]).Status, ObjectLoad::Missing);
  EXPECT_FALSE(QFileInfo::exists(root_ + QStringLiteral("GALXY/HLEDA.DAT")));
}

// A correction is written over its record only: never past the last record,
// never into a volume whose files are missing; the file keeps its length,
// and the index is rebuilt when a keyed field changed.
TEST_F(ActiveObjectTest, WriteObjectRecordReplacesExistingRecordsOnly) {
  BuildGeneral();
  const QByteArray dat = General("SAC.DAT");
  const QByteArray ind = General("SAC.IND");
  ObjectRecord rec = VolumeRecords(QStringLiteral("GENERAL"), 0)[1];

  // Refused: record 0, n + 1, a missing volume or database, a code that is
  // no database folder. Nothing changes and nothing is created.
  QDir().mkpath(root_ + QStringLiteral("USER1"));
  catalogtest::WriteFile(root_ + QStringLiteral("USER2/SAC.DAT"), dat);
  struct Refusal {
    int Db;
    int Volume;
    int RecNo;
    ObjectWrite Result;
  };
  for (const Refusal& r : std::vector<Refusal>{{7, 0, 0, ObjectWrite::NoRecord},
                                              {7, 0, 4, ObjectWrite::NoRecord},
                                              {7, 0, -1, ObjectWrite::NoRecord},
                                              {7, 1, 2, ObjectWrite::NoRecord},
                                              {7, 2, 1, ObjectWrite::NoDatabase},
                                              {4, 0, 1, ObjectWrite::NoDatabase},
                                              {5, 0, 1, ObjectWrite::NoDatabase},
                                              {0, 0, 1, ObjectWrite::NoDatabase},
                                              {16, 0, 1, ObjectWrite::NoDatabase},
                                              {kCometDatabase, 0, 1, ObjectWrite::NoDatabase},
                                              {kGalaxyFileDatabase, 0, 1, ObjectWrite::NoDatabase}}) {
    SCOPED_TRACE(testing::Message() << r.Db << "/" << r.Volume << "/" << r.RecNo);
    QString problem;
    EXPECT_EQ(WriteObjectRecord(r.Db, r.Volume, r.RecNo, rec, &problem), r.Result);
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_EQ(General("SAC.DAT"), dat);
    EXPECT_EQ(General("SAC.IND"), ind);
  }
  EXPECT_EQ(QDir(root_ + QStringLiteral("USER1")).entryList(QDir::Files), QStringList());
  EXPECT_EQ(catalogtest::ReadFile(root_ + QStringLiteral("USER2/SAC.DAT")), dat);
  EXPECT_FALSE(QFileInfo::exists(root_ + QStringLiteral("USER2/SAC.IND")));

  // A field without a key: the record changes, the index stays.
  RecordField(kFieldDescription, rec, QStringLiteral("Great nebula in Andromeda"));
  ASSERT_EQ(WriteObjectRecord(7, 0, 2, rec), ObjectWrite::Written);
  QByteArray written = General("SAC.DAT");
  EXPECT_EQ(written.size(), dat.size());
  EXPECT_EQ(written.mid(0, kObjectRecordSize), dat.mid(0, kObjectRecordSize));
  EXPECT_EQ(written.mid(kObjectRecordSize, kObjectRecordSize), EncodeObjectRecord(rec));
  EXPECT_EQ(written.mid(2 * kObjectRecordSize), dat.mid(2 * kObjectRecordSize));
  EXPECT_EQ(General("SAC.IND"), ind);

  // A keyed field: the index is rebuilt, sorted, and the lookup finds the new name.
  RecordField(kFieldName1, rec, QStringLiteral("AAA 1"));
  RecordField(kFieldMagnitude, rec, QStringLiteral("25"));
  ASSERT_EQ(WriteObjectRecord(7, 0, 2, rec), ObjectWrite::Written);
  written = General("SAC.DAT");
  EXPECT_EQ(written.size(), dat.size());
  const QByteArray rebuilt = General("SAC.IND");
  EXPECT_NE(rebuilt, ind);
  catalogtest::ExpectIndexSorted(written, rebuilt, 3);
  EXPECT_EQ(rebuilt, BuildIndexFile(written, 3));
  QString name = QStringLiteral("AAA 1");
  ObjectRecord found;
  float ra = 0;
  float dec = 0;
  std::int16_t hit = 0;
  FindObjectByName(name, core::CurrentChartState, found, ra, dec, hit);
  EXPECT_EQ(hit, 1);
  EXPECT_EQ(core::CurrentChartState.ActiveRecordNumber, 2);

  // Further volumes, and a DAT that is not a whole number of records.
  ASSERT_EQ(WriteObjectRecord(7, 1, 1, rec), ObjectWrite::Written);
  EXPECT_EQ(VolumeRecords(QStringLiteral("GENERAL"), 1)[0], rec);
  catalogtest::WriteFile(root_ + QStringLiteral("GENERAL/SAC1.DAT"), QByteArray(150, ' '));
  EXPECT_EQ(WriteObjectRecord(7, 1, 1, rec), ObjectWrite::Damaged);
  EXPECT_EQ(QFileInfo(root_ + QStringLiteral("GENERAL/SAC1.DAT")).size(), 150);
}

// The settings writer marks the active object as the chart centre, and the
// reader sets its first name, through the registered hooks.
TEST_F(ActiveObjectTest, SettingsFileHooksWriteTheActiveObject) {
  RegisterActiveObjectHooks();
  BuildGeneral();
  ASSERT_EQ(LoadObjectRecord(7, 0, 2).Status, ObjectLoad::Loaded);
  ObjectRecord expected = ActiveObject;
  ASSERT_TRUE(core::WriteIniFile(0));
  expected.Name1 = Padded("[CUSTOM]", kFieldName1);
  expected.RaText = Padded("3.76", kFieldRaText);
  expected.DecText = Padded("24", kFieldDecText);
  EXPECT_EQ(ActiveObject, expected);

  core::Hooks().ActiveObject.SetActiveObjectName(QStringLiteral("M 31            "));
  expected.Name1 = Padded("M 31", kFieldName1);
  EXPECT_EQ(ActiveObject, expected);
}

// A body that cannot be computed loads nothing, leaves the chart centre and
// the planet rows alone, and shows no message; the message comes when the
// caller asks for it after the pick.
TEST_F(ActiveObjectTest, BodyWithoutItsSeriesFileLoadsNothing) {
  BuildGeneral();
  ASSERT_EQ(LoadObjectRecord(7, 0, 2).Status, ObjectLoad::Loaded);
  const ObjectRecord before = ActiveObject;
  core::CurrentChartState.CentreRA = 5;
  core::CurrentChartState.CentreDec = 6;
  const std::vector<std::tuple<int, const char*, const char*>> bodies = {
      {3, "VSOP87.BIN", "VSOP87 theory not available"},
      {8, "VSOP87.BIN", "VSOP87 theory not available"},
      {9, "MOON.BIN", "Moon ephemerides not available"}};
  for (const auto& [recNo, file, title] : bodies) {
    SCOPED_TRACE(recNo);
    const ObjectLoadResult result = LoadObjectRecord(kPlanetDatabase, 0, recNo);
    EXPECT_EQ(result.Status, ObjectLoad::EphemerisFailed);
    EXPECT_EQ(result.SeriesStatus, astro::SeriesFileStatus::Missing);
    const QString path = root_ + QStringLiteral("EPHEM/") + QString::fromLatin1(file);
    EXPECT_EQ(result.SeriesFile, path);
    EXPECT_EQ(ActiveObject, before);
    EXPECT_EQ(core::CurrentChartState.CentreRA, 5);
    EXPECT_EQ(core::CurrentChartState.CentreDec, 6);
    prompts_.VerifyDone();  // nothing was shown during the load
    prompts_.ExpectMessage(QStringLiteral("File ") + path + QStringLiteral(" not found"), QString::fromLatin1(title),
                           platform::Buttons::Ok);
    ShowObjectLoadProblem(result);
    prompts_.VerifyDone();
  }
  EXPECT_EQ(PlanetBodies[3], astro::BodyPosition());
  ShowObjectLoadProblem(LoadObjectRecord(7, 0, 1));  // nothing to show

  float ra = -1;
  float dec = -1;
  astro::BodyPosition body;
  for (const std::int16_t number : {0, 11, -1}) {
    EXPECT_EQ(PlanetPosition(number, ra, dec, body), astro::SeriesFileStatus::NoSeries);
    EXPECT_EQ(ra, -1);
  }
}

// The planets, the Sun and the Moon on the data folder's ephemeris files, at
// the map time of the toolbox's date box: 2000 January 1, 13:00 at the site
// of the reference tables (40.4 N, 3.7 W, clocks one hour ahead), which is
// 12:00 UT, JD 2451545.0.
class PlanetTargetOnPipelineData : public ActiveObjectTest {
 protected:
  void SetUp() override {
    ActiveObjectTest::SetUp();
    if (const std::string missing = seriestest::MissingPipelineEphemeris(); !missing.empty()) {
      GTEST_SKIP() << missing;
    }
    seriestest::UsePipelineDataAtReferenceSite();
  }

  static constexpr double kMapTimeJd = 2451545.0;

  // Loads body recNo (0 Mercury .. 9 the Moon) from a blank sky time.
  void LoadBody(int recNo) {
    astro::CurrentJulianDay = 0;
    core::CurrentChartState.CentreRA = 0;
    core::CurrentChartState.CentreDec = 0;
    ASSERT_EQ(LoadObjectRecord(kPlanetDatabase, 0, recNo).Status, ObjectLoad::Loaded);
    EXPECT_NEAR(astro::CurrentJulianDay, kMapTimeJd, 1e-7) << "the sky time was recomputed from the map time";
    EXPECT_EQ(ActiveObject.ObjectType, QStringLiteral("SOLAR"));
    EXPECT_EQ(ActiveObject.BrightestStar, Zeros(kFieldBrightestStar));
    EXPECT_EQ(ActiveObject.Extra, Zeros(kFieldExtra));
    // Loading the body leaves the chart where it was.
    EXPECT_EQ(core::CurrentChartState.CentreRA, 0);
    EXPECT_EQ(core::CurrentChartState.CentreDec, 0);
    // The body's place at the map time; the record's position texts hold it,
    // rounded to 0.1 minute of time and 1 minute of arc.
    astro::BodyPosition computed;
    ASSERT_EQ(PlanetPosition(static_cast<std::int16_t>(recNo + 1), placeRa_, placeDec_, computed),
              astro::SeriesFileStatus::Ok);
    float ra = 0;
    float dec = 0;
    ParseRecordRaDec(ActiveObject, ra, dec);
    EXPECT_NEAR(ra, placeRa_, 0.05 / 60 + 1e-5);
    EXPECT_NEAR(dec, placeDec_, 0.5 / 60 + 1e-4);
  }

  float placeRa_ = 0;
  float placeDec_ = 0;
};

// Mercury .. Pluto: each is placed and becomes its row of PlanetBodies. PyEphem's apparent place of the date, precessed as ours is,
// differs from our topocentric place by at most the parallax (8.8" over the
// distance) and 5"; Pluto's astrometric place by 17". The elongation in the
// notes is PyEphem's, rounded.
TEST_F(PlanetTargetOnPipelineData, PlanetsAtTheMapTime) {
  const oracle::Table table("planet_places.csv");
  int planets = 0;
  for (size_t row = 0; row < table.RowCount(); ++row) {
    if (table.Number(row, "jd") != kMapTimeJd) continue;
    const int planet = static_cast<int>(table.Number(row, "planet"));
    SCOPED_TRACE(planet);
    ++planets;
    LoadBody(planet);
    const astro::BodyPosition& body = PlanetBodies[planet];
    EXPECT_EQ(body.Name, astro::BodyName(*astro::BodyFromPlanetNumber(planet)));
    EXPECT_EQ(ActiveObject.Name1, body.Name.leftJustified(16));
    EXPECT_EQ(ActiveObject.Description, body.Name.leftJustified(44));
    EXPECT_EQ(placeRa_, static_cast<float>(body.RA));
    EXPECT_EQ(placeDec_, static_cast<float>(body.Dec));
    double refRa = table.Number(row, "j2000_ra_h");
    double refDec = table.Number(row, "j2000_dec_deg");
    double limit = 17;
    if (planet < 7) {
      refRa = table.Number(row, "app_ra_h");
      refDec = table.Number(row, "app_dec_deg");
      astro::PrecessPlace(kMapTimeJd, 2451545.0, refRa, refDec);
      limit = 5 + 8.8 / body.EarthDistance;
    }
    EXPECT_LT(solartest::SeparationArcSeconds(placeRa_, placeDec_, refRa, refDec),
              limit + 0.1);
    const QRegularExpression notes(QStringLiteral("^Sun=(\\d+\\.\\d\\d)/Earth=(\\d+\\.\\d\\d)/El=(\\d+)/Ph=(\\d+) *$"));
    const QRegularExpressionMatch match = notes.match(ActiveObject.Notes);
    ASSERT_TRUE(match.hasMatch()) << ActiveObject.Notes.toStdString();
    EXPECT_EQ(match.captured(3).toInt(), std::lround(table.Number(row, "elong_deg")));
    EXPECT_NEAR(match.captured(1).toDouble(), body.SunDistance, 0.005);
    EXPECT_NEAR(match.captured(2).toDouble(), body.EarthDistance, 0.005);
    EXPECT_NEAR(core::ParseNumber(ActiveObject.Magnitude), body.Magnitude, 0.1);
  }
  EXPECT_EQ(planets, 8);
}

// The Sun: PyEphem's geometric place within 1", magnitude -26 and a point,
// the Earth-Sun distance and the diameter in arc minutes from PyEphem's
// distance (959.63" at 1 AU). It is not a row of PlanetBodies.
TEST_F(PlanetTargetOnPipelineData, SunAtTheMapTime) {
  const oracle::Table table("sun_geometric.csv");
  ASSERT_EQ(table.Number(0, "jd"), kMapTimeJd);
  LoadBody(8);
  EXPECT_EQ(ActiveObject.Name1, Padded("Sun", kFieldName1));
  EXPECT_EQ(ActiveObject.Magnitude, QStringLiteral("-26."));
  EXPECT_LT(solartest::SeparationArcSeconds(placeRa_, placeDec_, table.Number(0, "ra_h"), table.Number(0, "dec_deg")),
            1);
  const double distance = table.Number(0, "dist_au");
  EXPECT_EQ(ActiveObject.Notes, Padded(QStringLiteral("Earth-Sun=%1/Diam=%2")
                                           .arg(distance, 0, 'f', 2)
                                           .arg(959.63 / distance / 30, 0, 'f', 2)
                                           .toLatin1()
                                           .constData(),
                                       kFieldNotes));
  EXPECT_EQ(ActiveObject.Constellation, QStringLiteral("SGR"));
  EXPECT_EQ(PlanetBodies[8], astro::BodyPosition());
}

// The Moon: magnitude -12 and a point; the notes' elongation is the one of
// the Meeus Moon and the geometric Sun of the reference tables (both
// geocentric), and the illuminated part agrees with it.
TEST_F(PlanetTargetOnPipelineData, MoonAtTheMapTime) {
  const oracle::Table sun("sun_geometric.csv");
  const oracle::Table moon("moon_geocentric.csv");
  ASSERT_EQ(moon.Number(0, "jd"), kMapTimeJd);
  LoadBody(9);
  EXPECT_EQ(ActiveObject.Name1, Padded("Moon", kFieldName1));
  EXPECT_EQ(ActiveObject.Magnitude, QStringLiteral("-12."));
  const QRegularExpression notes(
      QStringLiteral("^Ilum=(\\d+\\.\\d)/El=(\\d+)/Ph=(\\d+)/AP=(\\d+)/Diam=(\\d+\\.\\d\\d) *$"));
  const QRegularExpressionMatch match = notes.match(ActiveObject.Notes);
  ASSERT_TRUE(match.hasMatch()) << ActiveObject.Notes.toStdString();
  // The Sun's ecliptic longitude from its J2000.0 vector (the equinox of the
  // date is J2000.0 here), and the elongation from the Moon's.
  const double rad = 3.14159265358979323846 / 180;
  const double obliquity = 23.4392911 * rad;
  const double x = sun.Number(0, "x_au");
  const double y = sun.Number(0, "y_au");
  const double z = sun.Number(0, "z_au");
  const double sunLon = std::atan2(y * std::cos(obliquity) + z * std::sin(obliquity), x) / rad;
  const double moonLon = moon.Number(0, "meeus_lon_deg");
  const double moonLat = moon.Number(0, "meeus_lat_deg");
  const double elongation = std::acos(std::cos(moonLat * rad) * std::cos((moonLon - sunLon) * rad)) / rad;
  EXPECT_NEAR(match.captured(2).toDouble(), elongation, 0.6);
  const double phase = match.captured(3).toDouble();
  EXPECT_NEAR(phase, 180 - elongation, 1.0);
  EXPECT_NEAR(match.captured(1).toDouble(), 50 * (1 + std::cos(phase * rad)), 1.0);
  // Twice the semidiameter in arc minutes: 29.3' to 34.1' over the orbit.
  EXPECT_GT(match.captured(5).toDouble(), 29.3);
  EXPECT_LT(match.captured(5).toDouble(), 34.1);
  EXPECT_EQ(PlanetBodies[9], astro::BodyPosition());
}

}  // namespace
