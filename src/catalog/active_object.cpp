/*
 * Fills the shared record ActiveObject from the source a database code selects: a computed
 * solar-system body, the galaxy file or a volume of a database folder. LoadObjectRecord picks the
 * path, and each path completes a record of fixed-width texts before assigning ActiveObject, so
 * the results NoObject, Missing and EphemerisFailed leave the former object in place, while
 * EmptyRecord replaces it with a cleared one. WriteObjectRecord goes the other way: it replaces
 * one record in the DAT file and rebuilds the IND file when an indexed key changed. Database loads
 * and writes also point CurrentChartState.DatabaseFolder at the folder they use, and planet
 * computations leave their results in PlanetBodies.
 */
#include "catalog/active_object.h"

#include "astro/moon_ephemeris.h"
#include "astro/night_info.h"
#include "astro/planet_ephemeris.h"
#include "astro/sky_coordinates.h"
#include "astro/sky_time.h"
#include "astro/vsop87.h"
#include "catalog/atlas_charts.h"
#include "catalog/database_builder.h"
#include "catalog/field_text.h"
#include "catalog/name_lookup.h"
#include "catalog/record_helpers.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "platform/binary_file.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace catalog {

namespace {

// Galaxy-file record, offsets from its first byte.
constexpr qint64 kGalaxyRecordSize = 29;
// A 4-byte number sits at offset 0 and the fields follow without padding: the type ends at 12 + 5
// = 17, where the major axis starts, and 25 + 4 = 29 closes the record. The floats after the type
// are therefore unaligned, and LoadGalaxyRecord reads field by field instead of overlaying a
// struct.
constexpr qint64 kGalaxyRa = 4;
constexpr qint64 kGalaxyDec = 8;
constexpr qint64 kGalaxyType = 12;
constexpr qint64 kGalaxyTypeWidth = 5;
constexpr qint64 kGalaxyMajor = 17;
constexpr qint64 kGalaxyMinor = 21;
constexpr qint64 kGalaxyPa = 25;

// Field `field` of rec := text, padded with blanks or cut to the width (an
// empty text gives blanks).
void SetField(ObjectRecord& rec, int field, const QString& text) {
  FieldText(rec, field) = PaddedText(text, FieldWidth(field));
}

// Constellation and the two chart numbers of a place.
void SetPlaceFields(ObjectRecord& rec, float ra, float dec) {
  SetField(rec, kFieldConstellation, astro::FindConstellation(ra, dec, astro::ConstellationLimits));
  SetField(rec, kFieldUranometriaChart, AtlasChartU1(ra, dec));
  SetField(rec, kFieldSkyAtlasChart, AtlasChartS2000(ra, dec));
}

// The record keeps a place as text alone; ActiveObjectTarget parses it back, so whatever the two
// text styles round away is lost to later readers.
void SetPositionTexts(ObjectRecord& rec, double ra, double dec) {
  SetField(rec, kFieldRaText, core::FormatSexagesimal(ra, kRaTextStyle));
  SetField(rec, kFieldDecText, core::FormatSexagesimal(dec, kDecTextStyle));
}

}  // namespace

// Builds the record of a computed body. Name1 takes the name up to the first "(", while the
// description keeps the whole name, each cut to its field width. Fields set to an empty text hold
// blanks; a field not set here keeps the NULs of the cleared record.
ObjectRecord BodyObjectRecord(const astro::BodyPosition& b) {
  ObjectRecord rec = ClearedObjectRecord();
  const qsizetype bracket = b.Name.indexOf(u'(');
  SetField(rec, kFieldName1, bracket < 0 ? b.Name : b.Name.left(bracket));
  SetField(rec, kFieldName2, QString());
  SetField(rec, kFieldMagnitude, core::GeneralNumberText(b.Magnitude));
  SetPositionTexts(rec, b.RA, b.Dec);
  // A kind that is neither comet nor minor planet falls through to SOLAR, the Sun and Moon
  // included.
  QString type = QStringLiteral("SOLAR");
  if (b.BodyKind == astro::kCometBody) type = QStringLiteral("COMET");
  if (b.BodyKind == astro::kMinorPlanetBody) type = QStringLiteral("ASTER");
  SetField(rec, kFieldObjectType, type);
  SetField(rec, kFieldClassText, QString());
  SetField(rec, kFieldDescription, b.Name);

  // SetField padded the name, so the blanks must go before the comparisons below can match. The
  // Moon and Sun are told apart by this name, not by BodyKind.
  const QString name1 = TrimTrailingBlanks(rec.Name1);
  QString notes;
  if (name1 == QStringLiteral("Moon")) {
    // A fixed value overwrites the computed magnitude stored above; the Sun's branch does the
    // same.
    SetField(rec, kFieldMagnitude, core::GeneralNumberText(-12.5));
    notes = QStringLiteral("Ilum=") + core::Format(b.IlluminatedFraction() * 100, u"##0.0") + QStringLiteral("/El=") +
            core::Format(b.Elongation, u"##0") + QStringLiteral("/Ph=") + core::Format(b.PhaseAngle, u"##0") +
            QStringLiteral("/AP=") + core::Format(b.LimbAngle, u"##0") + QStringLiteral("/Diam=") +
            core::Format(2 * b.SemiDiameter, u"##0.00");
  } else if (name1 == QStringLiteral("Sun")) {
    // The diameter below is 2 * 959.63 / 60, shortened to 959.63 / 30, over the distance: 31.99 at
    // 1 AU and 32.54 at 0.983 AU.
    SetField(rec, kFieldMagnitude, core::GeneralNumberText(-26.5));
    // 959.63" is the Sun's semidiameter at 1 AU: the diameter in arc minutes.
    notes = QStringLiteral("Earth-Sun=") + core::Format(b.SunDistance, u"######0.00") + QStringLiteral("/Diam=") +
            core::Format(959.63 / (b.SunDistance * 30), u"##0.00");
  } else {
    notes = QStringLiteral("Sun=") + core::Format(b.SunDistance, u"######0.00") + QStringLiteral("/Earth=") +
            core::Format(b.EarthDistance, u"######0.00") + QStringLiteral("/El=") + core::Format(b.Elongation, u"##0") +
            QStringLiteral("/Ph=") + core::Format(b.PhaseAngle, u"##0");
  }
  SetField(rec, kFieldNotes, notes);
  SetField(rec, kFieldStarsOrPa, QString());
  SetField(rec, kFieldSizeText, QString());
  SetPlaceFields(rec, static_cast<float>(b.RA), static_cast<float>(b.Dec));
  return rec;
}

namespace {

// Leaves the series status and file at their defaults; the planet branch of LoadBody fills them
// itself.
ObjectLoadResult Result(ObjectLoad status) {
  ObjectLoadResult result;
  result.Status = status;
  return result;
}

// Comets and asteroids are copied from tables filled beforehand, with recNo counted from 1.
// Planets, Sun and Moon are computed anew on each call, with recNo counted from 0.
ObjectLoadResult LoadBody(int db, int recNo) {
  astro::BodyPosition b;
  if (db == kCometDatabase || db == kAsteroidDatabase) {
    const int count = db == kCometDatabase ? core::CometCount : core::AsteroidCount;
    const int capacity = db == kCometDatabase ? astro::kMaxComets : astro::kMaxAsteroids;
    // The count is a separate global, so the table's capacity is checked too before indexing.
    if (recNo < 1 || recNo > count || recNo > capacity) return Result(ObjectLoad::NoObject);
    b = db == kCometDatabase ? astro::Comets[recNo] : astro::Asteroids[recNo];
  } else {
    if (recNo < 0 || recNo >= kPlanetBodyRows) return Result(ObjectLoad::NoObject);
    float ra = 0;
    float dec = 0;
    ObjectLoadResult result;
    // Row 0 asks for body 1, and PlanetPosition stores planets back under body - 1, so recNo and
    // the PlanetBodies row agree.
    result.SeriesStatus = PlanetPosition(static_cast<std::int16_t>(recNo + 1), ra, dec, b, nullptr, &result.SeriesFile);
    if (result.SeriesStatus != astro::SeriesFileStatus::Ok) {
      result.Status = ObjectLoad::EphemerisFailed;
      return result;
    }
    // Must follow PlanetPosition, which overwrites b as a whole. The copy it put into PlanetBodies
    // does not get this assignment.
    b.BodyKind = astro::kMajorBody;
  }
  ActiveObject = BodyObjectRecord(b);
  return Result(ObjectLoad::Loaded);
}

ObjectLoadResult LoadDatabaseRecord(int db, int volume, int recNo) {
  const QString folder = DatabaseFolderPath(core::CurrentChartState.RootFolder, db);
  // Volume 0 must be present whichever volume is asked for, and the IND files are required
  // although this function reads just the DAT.
  if (volume < 0 || !VolumeFilesExist(folder, 0) || !VolumeFilesExist(folder, volume)) {
    return Result(ObjectLoad::Missing);
  }
  // Set before the open, so the chart state names this folder even when the open fails.
  core::CurrentChartState.DatabaseFolder = folder;
  platform::BinaryFile dat;
  if (!dat.Open(platform::ResolvePath(folder, VolumeFileName(volume, QStringLiteral("DAT"))),
                platform::BinaryFile::Mode::Read)) {
    return Result(ObjectLoad::Missing);
  }
  // A record outside the file reads as an empty record.
  ObjectRecord rec = ClearedObjectRecord();
  QByteArray bytes;
  // File positions count from 1: record 1 starts at byte 1, record 3 at 2 * kObjectRecordSize + 1.
  // The cast comes before the multiplication so that a large recNo cannot overflow an int. A recNo
  // below 1 skips the read.
  const bool read = recNo >= 1 &&
                    dat.ReadBytesAt(static_cast<qint64>(recNo - 1) * kObjectRecordSize + 1, kObjectRecordSize, bytes);
  if (read) rec = DecodeObjectRecord(bytes);
  ActiveObject = rec;
  return Result(read ? ObjectLoad::Loaded : ObjectLoad::EmptyRecord);
}

// The series file at fault when the Moon could not be computed: its own
// file, or else the VSOP87 file the Sun's place comes from.
QString MoonFailedFile(double jd) {
  // Repeats the Moon's own series to tell the two causes apart, so it is worth calling only after
  // a failure.
  astro::MoonGeocentricPlace place;
  if (astro::MoonGeocentric(jd, place) != astro::SeriesFileStatus::Ok) {
    return astro::EphemerisFilePath(QString::fromLatin1(astro::kMoonFileName));
  }
  return astro::EphemerisFilePath(QString::fromLatin1(astro::kVsop87FileName));
}

// Checks of the fields of a record for WriteObjectRecord: whether any indexed
// field of b keys differently from the same field of a.
bool KeyedFieldChanged(const ObjectRecord& a, const ObjectRecord& b) {
  // Compares keys instead of texts: an edit that leaves every key the same needs no new index.
  for (int column = 0; column < kIndexColumns; ++column) {
    const int field = IndexedField(column);
    if (RecordKey(a, field, FieldWidth(field)) != RecordKey(b, field, FieldWidth(field))) return true;
  }
  return false;
}

// Passes the result code through so that a caller can report and return in one statement; problem
// may be null.
ObjectWrite WriteFailure(ObjectWrite result, const QString& text, QString* problem) {
  if (problem) *problem = text;
  return result;
}

}  // namespace

ObjectRecord ActiveObject = ClearedObjectRecord();
std::array<astro::BodyPosition, kPlanetBodyRows> PlanetBodies;

// Gives every field its full width in NUL characters, not blanks, so a field never set differs
// from one set to an empty text. Fields are numbered from 1.
ObjectRecord ClearedObjectRecord() {
  ObjectRecord rec;
  for (int field = 1; field <= kObjectRecordFields; ++field) {
    FieldText(rec, field) = QString(FieldWidth(field), QChar(u'\0'));
  }
  return rec;
}

void ResetActiveObject() {
  ActiveObject = ClearedObjectRecord();
  PlanetBodies = {};
  FoundRecordNumber = 0;
}

// A code without a folder slot gives an empty text, which VolumeFilesExist answers with false, so
// callers need no check of their own.
QString DatabaseFolderPath(const QString& rootFolder, int code) {
  const QString slot = DatabaseFolderSlot(code);
  if (slot.isEmpty()) return QString();
  return platform::FolderText(platform::ResolvePath(TrimLeadingBlanks(rootFolder), slot));
}

// Both the DAT and the IND must be there as files; a folder of that name does not count.
bool VolumeFilesExist(const QString& folder, int volume) {
  if (folder.isEmpty() || volume < 0) return false;
  for (const char* extension : {"DAT", "IND"}) {
    const QString path = platform::ResolvePath(folder, VolumeFileName(volume, QString::fromLatin1(extension)));
    if (!QFileInfo(path).isFile()) return false;
  }
  return true;
}

// The meaning of recNo depends on the code: a number from 1 for databases, comets and asteroids, a
// row from 0 for planets, and a byte position for the galaxy file. The volume matters for database
// folders alone.
ObjectLoadResult LoadObjectRecord(int db, int volume, int recNo) {
  if (db == kCometDatabase || db == kAsteroidDatabase || db == kPlanetDatabase) return LoadBody(db, recNo);
  if (db == kGalaxyFileDatabase) {
    ObjectRecord galaxy;
    // Loads into a local record, so a failed read leaves ActiveObject as it was.
    if (!LoadGalaxyRecord(core::CurrentChartState.RootFolder, recNo, galaxy)) return Result(ObjectLoad::Missing);
    ActiveObject = galaxy;
    return Result(ObjectLoad::Loaded);
  }
  if (db >= 1 && db <= kDatabaseSlots) return LoadDatabaseRecord(db, volume, recNo);
  return Result(ObjectLoad::NoObject);
}

// Shows a message for a failed series file and stays silent for every other status.
void ShowObjectLoadProblem(const ObjectLoadResult& result) {
  if (result.Status == ObjectLoad::EphemerisFailed && result.SeriesStatus != astro::SeriesFileStatus::Ok) {
    astro::ReportSeriesFileProblem(result.SeriesStatus, result.SeriesFile);
  }
}

// The position is the 1-based byte where the record starts, not a record count: position 30 needs
// a file of at least 30 - 1 + 29 = 58 bytes. rec is written only on success.
bool LoadGalaxyRecord(const QString& rootFolder, std::int32_t position, ObjectRecord& rec) {
  if (position < 1) return false;
  const QString path = platform::ResolvePath(TrimLeadingBlanks(rootFolder), QStringLiteral("GALXY/HLEDA.DAT"));
  platform::BinaryFile file;
  if (!QFileInfo(path).isFile() || !file.Open(path, platform::BinaryFile::Mode::Read)) return false;
  // Widened to 64 bits so that adding offsets to a position near the 32-bit limit cannot overflow.
  const qint64 p = position;
  std::int32_t number = 0;
  float ra = 0;
  float dec = 0;
  QByteArray type;
  float major = 0;
  float minor = 0;
  float pa = 0;
  if (file.Size() < p - 1 + kGalaxyRecordSize || !file.ReadAt(p, number) || !file.ReadAt(p + kGalaxyRa, ra) ||
      !file.ReadAt(p + kGalaxyDec, dec) || !file.ReadBytesAt(p + kGalaxyType, kGalaxyTypeWidth, type) ||
      !file.ReadAt(p + kGalaxyMajor, major) || !file.ReadAt(p + kGalaxyMinor, minor) ||
      !file.ReadAt(p + kGalaxyPa, pa)) {
    return false;
  }
  // A place that is not a number is no record.
  if (!std::isfinite(ra) || !std::isfinite(dec)) return false;

  ObjectRecord galaxy = ClearedObjectRecord();
  SetField(galaxy, kFieldName1, QStringLiteral("LEDA ") + core::ClassicNumberText(number));
  SetField(galaxy, kFieldName2, QString());
  // A fixed text, since none of the values read from the record serves as a magnitude.
  SetField(galaxy, kFieldMagnitude, QStringLiteral("99.9"));
  SetPositionTexts(galaxy, ra, dec);
  SetField(galaxy, kFieldObjectType, QStringLiteral("GALXY"));
  SetField(galaxy, kFieldClassText, core::KeepPrintable(platform::DecodeCp1252(type)));
  // The axes are separated by a capital "X", as the database converters write
  // them, so that the outline readers see both axes.
  SetField(galaxy, kFieldSizeText, core::Format(major, u"####0.0") + QStringLiteral("'X") +
                                       core::Format(minor, u"####0.0") + u'\'');
  SetField(galaxy, kFieldDescription, QString());
  SetField(galaxy, kFieldNotes, QString());
  SetField(galaxy, kFieldStarsOrPa, core::GeneralNumberText(pa));
  SetPlaceFields(galaxy, ra, dec);
  rec = galaxy;
  return true;
}

// Computes one body for the current map time; body counts from 1. On failure ra, dec, bodyRec and
// PlanetBodies stay untouched and failedFile, when given, names the file at fault.
astro::SeriesFileStatus PlanetPosition(std::int16_t body, float& ra, float& dec, astro::BodyPosition& bodyRec,
                                       QString* report, QString* failedFile) {
  // The branches below rely on this range and on the order of the constants: planets up to Pluto,
  // then the Sun, with the Moon as the remaining case.
  if (body < kPlanetPositionMercury || body > kPlanetPositionMoon) return astro::SeriesFileStatus::NoSeries;
  // The sky time of the map time (nothing changes while the program starts up).
  astro::ComputeNightInfo(astro::kNightInfoFull);
  // Read after ComputeNightInfo, so that the place belongs to the map time of this call.
  const double jd = astro::CurrentJulianDay;
  // Works on a copy: what the ephemeris does not set keeps the caller's values, and a failure
  // cannot leave bodyRec half filled.
  astro::BodyPosition computed = bodyRec;
  double bodyRa = 0;
  double bodyDec = 0;
  astro::SeriesFileStatus status = astro::SeriesFileStatus::Ok;
  QString failed;
  if (body <= kPlanetPositionPluto) {
    // The ephemeris counts planets from 0, hence body - 1.
    status = astro::PlanetEphemeris(static_cast<std::int16_t>(body - 1), jd, bodyRa, bodyDec, computed, report, &failed);
  } else if (body == kPlanetPositionSun) {
    status = astro::SunPosition(jd, bodyRa, bodyDec, computed);
    // Set before the status is looked at; it is passed on only when the computation failed.
    failed = astro::EphemerisFilePath(QString::fromLatin1(astro::kVsop87FileName));
  } else {
    status = astro::MoonEphemeris(jd, 0, bodyRa, bodyDec, computed, report);
    if (status != astro::SeriesFileStatus::Ok) failed = MoonFailedFile(jd);
  }
  if (status != astro::SeriesFileStatus::Ok) {
    if (failedFile) *failedFile = failed;
    return status;
  }
  bodyRec = computed;
  // Sun and Moon are handed to the caller but not kept in the table.
  if (body <= kPlanetPositionPluto) PlanetBodies[body - 1] = computed;
  ra = static_cast<float>(bodyRa);
  dec = static_cast<float>(bodyDec);
  return status;
}

astro::NightTarget ActiveObjectTarget(const ObjectRecord& rec) {
  float ra = 0;
  float dec = 0;
  ParseRecordRaDec(rec, ra, dec);
  astro::NightTarget target;
  target.Name = rec.Name1.trimmed();
  target.RA = ra;
  target.Dec = dec;
  return target;
}

// Replaces one record on disk; ActiveObject is not touched. All checks come before the first
// write, and the DAT is written before the IND. With IndexFailed the DAT therefore already holds
// the new record while the index is still the old one, which is why that message asks for a
// rebuild.
ObjectWrite WriteObjectRecord(int db, int volume, int recNo, const ObjectRecord& rec, QString* problem) {
  if (db < 1 || db > kDatabaseSlots) {
    return WriteFailure(ObjectWrite::NoDatabase, QStringLiteral("Database code %1 names no database folder.").arg(db),
                        problem);
  }
  const QString folder = DatabaseFolderPath(core::CurrentChartState.RootFolder, db);
  const QString datName = VolumeFileName(volume, QStringLiteral("DAT"));
  const QString indName = VolumeFileName(volume, QStringLiteral("IND"));
  if (volume < 0 || !VolumeFilesExist(folder, 0) || !VolumeFilesExist(folder, volume)) {
    return WriteFailure(ObjectWrite::NoDatabase,
                        QStringLiteral("The database folder %1 holds no %2 and %3.").arg(folder, datName, indName),
                        problem);
  }
  core::CurrentChartState.DatabaseFolder = folder;
  const QString datPath = platform::ResolvePath(folder, datName);
  const QString indPath = platform::ResolvePath(folder, indName);

  QFile file(datPath);
  if (!file.open(QIODevice::ReadOnly)) {
    return WriteFailure(ObjectWrite::Damaged, QStringLiteral("Could not read ") + datPath, problem);
  }
  QByteArray dat = file.readAll();
  // Closed before the file is replaced below, because Windows can refuse to replace a file that is
  // still open.
  file.close();
  QString damage;
  const std::optional<int> n = VolumeRecordCount(dat.size(), datPath, &damage);
  if (!n) return WriteFailure(ObjectWrite::Damaged, damage, problem);
  if (recNo < 1 || recNo > *n) {
    return WriteFailure(ObjectWrite::NoRecord,
                        QStringLiteral("Record %1 lies outside 1 to %2 of %3.").arg(recNo).arg(*n).arg(datPath), problem);
  }

  // The record as the file will hold it (characters the code page lacks are
  // written as '?'), for the key comparison.
  const qsizetype offset = static_cast<qsizetype>(recNo - 1) * kObjectRecordSize;
  // Must be decoded before dat is changed, or the key comparison would see the new record twice.
  // The offset counts from 0 here, unlike the positions ReadBytesAt takes: record 3 starts at 2 *
  // kObjectRecordSize.
  const ObjectRecord old = DecodeObjectRecord(QByteArrayView(dat).sliced(offset, kObjectRecordSize));
  const QByteArray bytes = EncodeObjectRecord(rec);
  // The encoded record must be exactly kObjectRecordSize bytes long; any other length would shift
  // all records behind it.
  dat.replace(offset, kObjectRecordSize, bytes);
  QString reason;
  if (!platform::WriteFileSafely(datPath, dat, false, &reason)) {
    return WriteFailure(ObjectWrite::WriteFailed, platform::CouldNotWriteMessage(datPath) + QStringLiteral(": ") + reason,
                        problem);
  }
  // The new record is decoded from its encoded bytes so that both sides went through the code
  // page. The index is built from dat in memory, which already contains the change, and unchanged
  // keys skip this step altogether.
  if (KeyedFieldChanged(old, DecodeObjectRecord(bytes)) &&
      !platform::WriteFileSafely(indPath, BuildIndexFile(dat, *n), false, &reason)) {
    return WriteFailure(ObjectWrite::IndexFailed,
                        platform::CouldNotWriteMessage(indPath) + QStringLiteral(": ") + reason +
                            QStringLiteral(". Rebuild the index of ") + datPath + u'.',
                        problem);
  }
  return ObjectWrite::Written;
}

// Installs the hooks through which other code edits ActiveObject. Both change just the fields they
// name: after marking a centre, the type, constellation, chart numbers and notes are still those
// of the former object.
void RegisterActiveObjectHooks() {
  core::Hooks().ActiveObject.MarkActiveObjectAsCentre = [](const QString& raText, const QString& decText) {
    SetField(ActiveObject, kFieldName1, QStringLiteral("[CUSTOM]"));
    SetField(ActiveObject, kFieldRaText, raText);
    SetField(ActiveObject, kFieldDecText, decText);
  };
  core::Hooks().ActiveObject.SetActiveObjectName = [](const QString& name1) { SetField(ActiveObject, kFieldName1, name1); };
}

}  // namespace catalog
