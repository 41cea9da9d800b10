// The active object: the one object the user has selected (on the chart, in a
// list, by name), held as an ObjectRecord that every reader shows the same
// way. Objects of the databases are copied from their DAT file; comets,
// asteroids, planets, the Sun, the Moon and the galaxies of the galaxy file
// are written into a record of the same form.
//
// A locator names what to load: a database code (1..15 a database folder,
// 250 a comet, 251 an asteroid, 252 a planet, the Sun or the Moon, 255 a
// galaxy of the galaxy file; -1 nothing), a volume and a record number (for
// 250 and 251 the entry of the loaded table, for 252 the body number minus 1,
// for 255 the record's 1-based byte position in GALXY/HLEDA.DAT).
//
// Loading never shows a message: a load may run inside a drawing. A problem
// the user must hear about (a missing ephemeris file) comes back in the
// result, for the caller to show once the pick or drawing is over.
#pragma once

#include "astro/body_records.h"
#include "astro/night_info.h"
#include "astro/series_file.h"
#include "catalog/catalogue_files.h"

#include <QString>

#include <array>
#include <cstdint>

namespace catalog {

// The active object. Before the first load every character of every field is
// a zero character, as after a clear.
extern ObjectRecord ActiveObject;

// The last computed place of each major body, rows 0 Mercury .. 7 Pluto,
// 8 the Sun, 9 the Moon. PlanetPosition stores rows 0..7; the chart's planet
// layer writes the name and place of every body it draws.
inline constexpr int kPlanetBodyRows = 10;
extern std::array<astro::BodyPosition, kPlanetBodyRows> PlanetBodies;

// Body numbers of PlanetPosition: 1 Mercury .. 8 Pluto, 9 the Sun, 10 the Moon.
inline constexpr std::int16_t kPlanetPositionMercury = 1;
inline constexpr std::int16_t kPlanetPositionPluto = 8;
inline constexpr std::int16_t kPlanetPositionSun = 9;
inline constexpr std::int16_t kPlanetPositionMoon = 10;

// A record whose every character is a zero character.
ObjectRecord ClearedObjectRecord();

// The active object's record of a comet, an asteroid or a major body.
ObjectRecord BodyObjectRecord(const astro::BodyPosition& b);

// Puts the active object (cleared), PlanetBodies and FoundRecordNumber back
// to their values at start-up.
void ResetActiveObject();

// The folder of database code 1..15 inside the root folder as it exists on
// disk (names matched without regard to case), ending in "/"; empty for any
// other code.
QString DatabaseFolderPath(const QString& rootFolder, int code);

// Whether SAC<v>.DAT and SAC<v>.IND both exist in folder (any letter case).
bool VolumeFilesExist(const QString& folder, int volume);

enum class ObjectLoad {
  Loaded,           // ActiveObject holds the object
  NoObject,         // the locator names nothing (-1, an unknown code, an entry outside its table)
  Missing,          // the database's files or the galaxy file are missing or unreadable
  EmptyRecord,      // the record number lies outside the DAT file: ActiveObject is cleared
  EphemerisFailed,  // the body could not be computed (see SeriesStatus and SeriesFile)
};

// What a load did. Only Loaded and EmptyRecord change ActiveObject.
struct ObjectLoadResult {
  ObjectLoad Status = ObjectLoad::NoObject;
  // For EphemerisFailed: the series file that was missing or unusable.
  astro::SeriesFileStatus SeriesStatus = astro::SeriesFileStatus::Ok;
  QString SeriesFile;
};

// Fills ActiveObject from a locator.
// - A database object: the record is copied whole, and DatabaseFolder of the
//   chart state becomes its folder. A database whose volume files are missing
//   loads nothing (no other folder is ever read).
// - A comet or asteroid (entry 1..CometCount, 1..AsteroidCount), or a major
//   body (PlanetPosition, which also moves the chart centre): the record is
//   cleared, then Name1 (the name up to any "("), Magnitude, the position
//   texts, ObjectType "COMET", "ASTER" or "SOLAR", Description (the whole
//   name), the notes (distances, elongation, phase; the Moon's illumination,
//   the Sun's diameter), the constellation and the two chart numbers are
//   written; BrightestStar and Extra stay cleared.
// - A galaxy of the galaxy file: "LEDA  n", magnitude "99.9", type "GALXY",
//   the morphological type, the axes and the position angle.
ObjectLoadResult LoadObjectRecord(int db, int volume, int recNo);

// Shows the message a load left for the user, if any. Call it after the pick
// or drawing that asked for the load.
void ShowObjectLoadProblem(const ObjectLoadResult& result);

// Builds the record of the galaxy at the 1-based byte position of the root
// folder's GALXY/HLEDA.DAT. False, with rec unchanged, when the file is
// missing or the record cannot be read whole.
bool LoadGalaxyRecord(const QString& rootFolder, std::int32_t position, ObjectRecord& rec);

// A major body at the map time, as a target: recomputes the sky time of the
// map time, then computes body 1..10 (1 Mercury .. 8 Pluto with the planet
// ephemeris, 9 the Sun, 10 the Moon). ra (hours) and dec (degrees) receive
// its place, bodyRec its record, and CentreRA and CentreDec of the chart
// state the same place; bodies 1..8 are also stored in PlanetBodies. The
// chart is not redrawn. report, when given, receives the body's report.
//
// On any status but Ok nothing is written (the chart centre stays) and
// failedFile, when given, receives the path of the series file at fault. A
// body number outside 1..10 gives NoSeries.
astro::SeriesFileStatus PlanetPosition(std::int16_t body, float& ra, float& dec, astro::BodyPosition& bodyRec,
                                       QString* report = nullptr, QString* failedFile = nullptr);

// An object as the first row of the night report's target table: its first
// name (trimmed) and its place read from its position texts.
astro::NightTarget ActiveObjectTarget(const ObjectRecord& rec);

enum class ObjectWrite {
  Written,
  NoDatabase,   // not a database code 1..15, or the volume's DAT or IND is missing
  NoRecord,     // the record number lies outside 1..n: nothing is appended
  Damaged,      // the DAT file could not be read or is not a whole number of records
  WriteFailed,  // the DAT file could not be replaced; it is as it was
  IndexFailed,  // the record was written but the index could not be rebuilt
};

// Writes rec as record recNo of volume `volume` of database db (1..15), in
// the database's own folder, only when that volume's DAT and IND both exist
// and the record already exists: the file never grows or shrinks. The DAT
// file is replaced safely (temporary file and rename). When a keyed field
// changed, the volume's index is rebuilt so that its columns stay sorted.
// problem, when given, receives a text for the user on any result but
// Written. Nothing is shown here.
ObjectWrite WriteObjectRecord(int db, int volume, int recNo, const ObjectRecord& rec, QString* problem = nullptr);

// Registers the active object's entry points of the application hooks
// (marking the active object as the chart centre, setting its first name as
// the settings file stored it). Start-up calls it once.
void RegisterActiveObjectHooks();

}  // namespace catalog
