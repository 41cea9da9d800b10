// The object databases: folders of volumes, each a pair SAC<v>.DAT (fixed
// 200-character records) and SAC<v>.IND (thirteen index columns of record
// numbers, each sorted by the sort key of one field).
//
// SAC<v>.DAT holds n records of 200 bytes, record numbers from 1. SAC<v>.IND
// holds for each indexed field a column of n 16-bit little-endian record
// numbers (a permutation of 1..n) in the order of that field's sort key; entry
// k of column c lies at the 1-based byte position 2·n·c + 2·k, so the file is
// 26·n + 1 bytes long and its first byte is unused. The index stores record
// numbers only: every comparison recomputes the key from the record.
#pragma once

#include "platform/binary_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace catalog {

// --- the record ---------------------------------------------------------------

inline constexpr int kObjectRecordSize = 200;
inline constexpr int kObjectRecordFields = 16;

// Field numbers (1-based, in record order).
inline constexpr int kFieldName1 = 1;
inline constexpr int kFieldName2 = 2;
inline constexpr int kFieldObjectType = 3;
inline constexpr int kFieldConstellation = 4;
inline constexpr int kFieldRaText = 5;
inline constexpr int kFieldDecText = 6;
inline constexpr int kFieldMagnitude = 7;
inline constexpr int kFieldUranometriaChart = 8;
inline constexpr int kFieldSkyAtlasChart = 9;
inline constexpr int kFieldDescription = 10;
inline constexpr int kFieldSizeText = 11;
inline constexpr int kFieldClassText = 12;
inline constexpr int kFieldStarsOrPa = 13;
inline constexpr int kFieldBrightestStar = 14;
inline constexpr int kFieldNotes = 15;
inline constexpr int kFieldExtra = 16;

// Width of field 1..16 in characters (bytes in the file); 0 for any other number.
int FieldWidth(int field);
// Byte offset of field 1..16 within a record (0 for field 1); 0 for any other number.
int FieldOffset(int field);

// One catalogue object: sixteen fixed-width texts, each always exactly its
// field's width (blank-padded on the right). Characters are those of the
// Windows-1252 code page, one byte each in the file.
struct ObjectRecord {
  ObjectRecord();  // every field blank

  QString Name1;             // 16  main designation ("NGC 224")
  QString Name2;             // 17  other designation; "GCVS ..." a variable-star name
  QString ObjectType;        // 5   type code ("GALXY", "OPNCL", ...)
  QString Constellation;     // 3   abbreviation; a number for types LYN and UGC
  QString RaText;            // 7   "HH MM.M" or a plain number
  QString DecText;           // 6   "sDD MM" or a plain number
  QString Magnitude;         // 4   above 78: unknown
  QString UranometriaChart;  // 3   first-edition Uranometria chart
  QString SkyAtlasChart;     // 2   Sky Atlas 2000.0 chart
  QString Description;       // 44
  QString SizeText;          // 11  "12'x5'", "30\"", "<1'"; a number for GCVS stars
  QString ClassText;         // 9   class; for types VAR and DBL a number and a blank
  QString StarsOrPa;         // 3   star count or position angle; a code for VAR, DBL, UGC
  QString BrightestStar;     // 5
  QString Notes;             // 60
  QString Extra;             // 5   stored, never interpreted

  bool operator==(const ObjectRecord&) const = default;
};

// Field 1..16 of the record (field numbers outside 1..16 are a programming
// error; callers check with FieldWidth first).
QString& FieldText(ObjectRecord& rec, int field);
const QString& FieldText(const ObjectRecord& rec, int field);

// Writes text into field `field` (1..16) of rec, padded with blanks or cut to
// the field's width, and returns the width. An empty text, or a field number
// outside 1..16, changes nothing and returns 0.
int RecordField(int field, ObjectRecord& rec, const QString& text);

// The 200 bytes of the record in the file, and back. Characters the code page
// lacks are written as '?'. DecodeObjectRecord reads the first 200 bytes of
// `bytes` (missing bytes read as blanks).
QByteArray EncodeObjectRecord(const ObjectRecord& rec);
ObjectRecord DecodeObjectRecord(QByteArrayView bytes);
// The same into rec, reusing the buffers of its texts where they are not
// shared (a pass that decodes record after record into one allocates nothing).
void DecodeObjectRecordInto(QByteArrayView bytes, ObjectRecord& rec);
// Decodes only the RA and Dec fields of a record's bytes into rec, as
// DecodeObjectRecord would; the other fields keep their text. For passes
// that reject most records by their place before reading the rest.
void DecodeObjectRecordPlace(QByteArrayView bytes, ObjectRecord& rec);

// --- databases and volumes ------------------------------------------------------

// The folder list of the database codes 1..15: fifteen 9-character slots.
extern const QString DatabaseFolders;
inline constexpr int kDatabaseSlots = 15;
// Codes of what is not a database folder.
inline constexpr int kCometDatabase = 250;
inline constexpr int kAsteroidDatabase = 251;
inline constexpr int kPlanetDatabase = 252;
inline constexpr int kGalaxyFileDatabase = 255;

// Folder of database code 1..15, relative to the root and ending in "/"
// ("NONSTEL/", "GENERAL/", "USER9/"); empty for any other code.
QString DatabaseFolderSlot(int code);

// Files of volume v: "SAC" & (nothing for 0, else the digits) & "." & extension.
QString VolumeFileName(int volume, const QString& extension);

// The digits of the volumes 1, 2, ... whose DAT and IND both exist in folder
// (names matched without regard to case), stopping at the first missing one:
// volumes 1, 2 and 3 give "123", none gives "". Volume 0 is not listed.
QString ListDatabaseVolumes(const QString& folder);

// Most records a volume may hold (record numbers are 16-bit in the index).
inline constexpr int kMaxVolumeRecords = 32767;
inline constexpr int kIndexColumns = 13;

// The indexed field of column 0..12 (fields 1..9 and 11..14), 0 otherwise;
// and the column of field 1..16, -1 for a field without one.
int IndexedField(int column);
int IndexColumn(int field);

// Byte length of a complete index over n records: 26·n + 1.
qint64 IndexFileSize(int n);
// 1-based byte position of entry k (1..n) of column c.
qint64 IndexEntryPosition(int n, int column, int k);

// The record count n of a DAT file of datSize bytes: the size over 200,
// rounded (a stray byte or two after the last record is tolerated). nullopt
// when the file is damaged (its last record is cut short, or it holds more
// than 32767 records); problem then says so, naming datPath.
std::optional<int> VolumeRecordCount(qint64 datSize, const QString& datPath, QString* problem);

// --- sort keys ------------------------------------------------------------------

// Alphabetical number 1..88 of a constellation abbreviation (exact letter
// case); 89 for "(RA/DEC)"; 0 for a text that is not three characters long
// once trimmed, or that the list does not hold.
int ConstellationIndex(const QString& text);

// The 32-bit sort key of field `field` of rec, computed over its first
// `width` characters (the field's width in every use); 0 for a field without
// a key rule. Keys of fields 4, 11, 12 and 13 also depend on the record's
// ObjectType and Name2.
std::int32_t RecordKey(const ObjectRecord& rec, int field, int width);

// --- reading a volume ----------------------------------------------------------

// One open volume: its DAT and IND files, checked against each other when
// opened. A volume whose files are damaged (a DAT shorter than its records, a
// volume of more than 32767 records, an IND whose length is not 26·n + 1) does
// not open, and ErrorText says why; a later read that meets a record number
// outside 1..n fails the same way. No read ever passes the end of a file.
class CatalogueVolume {
 public:
  CatalogueVolume() = default;
  CatalogueVolume(const CatalogueVolume&) = delete;
  CatalogueVolume& operator=(const CatalogueVolume&) = delete;

  // Opens volume `volume` of a database folder (names matched without regard
  // to case).
  bool OpenVolume(const QString& folder, int volume);
  // Opens a DAT and an IND file by path.
  bool Open(const QString& datPath, const QString& indPath);
  void Close();
  bool IsOpen() const { return open_; }

  // n: the record count.
  int RecordCount() const { return count_; }
  const QString& DatPath() const { return datPath_; }
  const QString& IndPath() const { return indPath_; }

  // Record recNo (1..n).
  bool ReadRecord(int recNo, ObjectRecord& rec);
  // The record number stored at entry k (1..n) of index column `column`.
  bool ReadIndexEntry(int column, int k, int& recNo);
  // The record numbers stored at entries first..last (within 1..n) of index
  // column `column`, read in one pass; an empty range reads nothing.
  bool ReadIndexEntries(int column, int first, int last, std::vector<int>& recNos);

  // Why the last open or read failed; empty after success.
  const QString& ErrorText() const { return error_; }

 private:
  bool Fail(const QString& text);
  // Fails for a record number outside 1..n stored at entry k of a column.
  bool FailEntry(int column, int k, int value);

  platform::BinaryFile dat_;
  platform::BinaryFile ind_;
  QString datPath_;
  QString indPath_;
  int count_ = 0;
  bool open_ = false;
  QString error_;
};

// The sort key of field of a record. With recNo above 0 the record whose
// number is stored at entry recNo of index column `column` is first read into
// rec (replacing its whole content); with recNo 0 rec is keyed as it stands.
// nullopt when the volume could not be read (see ErrorText).
std::optional<std::int32_t> IndexKey(CatalogueVolume& volume, int recNo, ObjectRecord& rec, int field,
                                     int column, int width);

enum class IndexBound {
  Lower,  // the first position whose key is not below the target; n + 1 when none
  Upper,  // the last position whose key does not exceed the target; 0 when none
};

// Writes text into field of the scratch record rec and binary-searches index
// column `column` for its key. The key rules of fields 4, 11, 12 and 13 look
// at the scratch record's other fields as they stand when the call starts;
// afterwards rec holds the last record a probe read. A volume without records
// gives 1 (Lower) or 0 (Upper). nullopt when the volume could not be read.
std::optional<int> FindIndexPosition(CatalogueVolume& volume, int field, int column, ObjectRecord& rec,
                                     const QString& text, IndexBound mode);

}  // namespace catalog
