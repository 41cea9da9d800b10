/*
 * Turns fixed-width catalogue records into field texts and back, and reads a volume: a DAT file of
 * records and an IND file of sorted columns of 16-bit record numbers. RecordKey maps a field to a
 * 32-bit integer, and the index columns must be in the order of these keys, because
 * FindIndexPosition bisects a column by computing the key of each record it probes. A volume must
 * be opened before any read, and opening checks that the two file sizes agree. Reads that fail
 * return false or an empty optional and leave a text in the volume's error_.
 */
#include "catalog/catalogue_files.h"

#include "catalog/field_text.h"

#include "core/number_text.h"
#include "platform/codepage.h"
#include "platform/paths.h"

#include <QFileInfo>

#include <cmath>
#include <cstdint>
#include <limits>

namespace catalog {

namespace {

// Characters per field, with entry 0 unused so that field numbers start at 1. The widths add up to
// 200 and fix the byte layout of a record, so changing one moves every field after it.
constexpr std::array<int, kObjectRecordFields + 1> kFieldWidths = {
    0, 16, 17, 5, 3, 7, 6, 4, 3, 2, 44, 11, 9, 3, 5, 60, 5};

// Must stay in the same order as kFieldWidths, since both are indexed by field number. Entry 0 is
// a null member pointer and must not be dereferenced, so loops over the fields start at 1.
constexpr std::array<QString ObjectRecord::*, kObjectRecordFields + 1> kFieldMembers = {
    nullptr,
    &ObjectRecord::Name1,
    &ObjectRecord::Name2,
    &ObjectRecord::ObjectType,
    &ObjectRecord::Constellation,
    &ObjectRecord::RaText,
    &ObjectRecord::DecText,
    &ObjectRecord::Magnitude,
    &ObjectRecord::UranometriaChart,
    &ObjectRecord::SkyAtlasChart,
    &ObjectRecord::Description,
    &ObjectRecord::SizeText,
    &ObjectRecord::ClassText,
    &ObjectRecord::StarsOrPa,
    &ObjectRecord::BrightestStar,
    &ObjectRecord::Notes,
    &ObjectRecord::Extra,
};

// Fields 1..9 and 11..14, one per index column.
constexpr std::array<int, kIndexColumns> kIndexedFields = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14};

// The 88 abbreviations in alphabetical order, each followed by one blank.
const QString kConstellationList = QStringLiteral(
    "AND ANT APS AQL AQR ARA ARI AUR BOO CAE CAM CAP CAR CAS CEN CEP CET CHA CIR CMA CMI CNC COL COM "
    "CRA CRB CRT CRU CRV CVN CYG DEL DOR DRA EQU ERI FOR GEM GRU HER HOR HYA HYI IND LAC LEO LEP LIB "
    "LMI LUP LYN LYR MEN MIC MON MUS NOR OCT OPH ORI PAV PEG PER PHE PIC PSA PSC PUP PYX RET SCL SCO "
    "SCT SER SEX SGE SGR TAU TEL TRA TRI TUC UMA UMI VEL VIR VOL VUL ");

constexpr int kRaDecConstellation = 89;  // "(RA/DEC)", and the stars of the NSV list

// Gives 1..88 for an abbreviation, 89 for "(RA/DEC)" and 0 for anything else. The comparison is
// case-sensitive, so callers pass upper case.
int ConstellationNumber(QStringView text) {
  if (text == u"(RA/DEC)") return kRaDecConstellation;
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == u' ') ++begin;
  while (end > begin && text[end - 1] == u' ') --end;
  // Blanks around the text are ignored for the length test, but the search below uses the text
  // with its blanks.
  if (end - begin != 3) return 0;
  const qsizetype at = kConstellationList.indexOf(text);
  if (at < 0) return 0;
  // Each entry takes 4 characters: "AND" at 0 gives 4 / 4 = 1, "ANT" at 4 gives 8 / 4 = 2.
  // Rounding absorbs one leading blank: " ANT" is found at 3, and 7 / 4 = 1.75 still gives 2.
  return static_cast<int>(core::RoundHalfEven((static_cast<double>(at + 1) + 3) / 4));
}

// The character code of c in the code page (what the key rules add up).
int Code(QChar c) {
  const char16_t u = c.unicode();
  // In these two ranges the code page and Unicode agree. Other characters need the lookup, and one
  // without a code counts as "?".
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  const int code = platform::Cp1252Code(c);
  return code < 0 ? u'?' : code;
}

QString Upper(const QString& text) { return platform::UpperCp1252(text); }

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// A non-digit counts 0, so a blank, point or sign inside a position text keeps its decimal place
// without adding to the key.
int DigitValue(QChar c) { return IsDigit(c) ? c.unicode() - u'0' : 0; }

// A key computed in double precision, as a 32-bit integer: rounded half to
// even, limited to the 32-bit range.
std::int32_t KeyValue(double value) { return core::RoundToInt32(value); }

// Base-25 value of the characters of a text over w places: place k (1..w)
// counts code - 65 times 25^(w-k); places past the end count as blanks.
double Base25(const QString& text, int w) {
  double key = 0;
  for (int k = 0; k < w; ++k) {
    // "AND" over 3 places gives 0 * 625 + 13 * 25 + 3 = 328. A blank counts 32 - 65 = -33, so a
    // shorter text sorts before the same text with a letter added, and keys can be negative.
    const int code = k < text.size() ? Code(text[k]) : u' ';
    key += static_cast<double>(code - 65) * std::pow(25.0, w - 1 - k);
  }
  return key;
}

// Takes one of two forms. A name ending in a constellation gets constellation * 1000000 plus its
// number and leading letters; any other name gets the sum of its letter codes * 1000000 plus its
// number. Name2 of the record also has a say, so the key depends on more than the field passed in.
std::int32_t NameKey(const ObjectRecord& rec, const QString& field, int width) {
  // The designation before any "=", without a leading "GCVS"; its letters
  // (upper case) and digits, blanks dropped.
  QStringView s = QStringView(field).left(width);
  const qsizetype equals = s.indexOf(u'=');
  if (equals >= 0) s = s.left(equals);
  if (s.size() >= 4 && platform::UpperCp1252(s[0]) == u'G' && platform::UpperCp1252(s[1]) == u'C' && platform::UpperCp1252(s[2]) == u'V' &&
      platform::UpperCp1252(s[3]) == u'S') {
    s = s.mid(4);
  }
  QString letters;
  QString digits;
  for (const QChar c : s) {
    if (c == u' ') continue;
    if (IsDigit(c)) {
      digits += c;
    } else {
      // Every character that is neither blank nor digit lands here, punctuation included, and
      // counts toward the length tests below.
      letters += platform::UpperCp1252(c);
    }
  }
  // The constellation of the last three letters (none for fewer than three).
  int constellation = letters.size() >= 3 ? ConstellationNumber(QStringView(letters).right(3)) : 0;
  if (rec.Name2.startsWith(QStringLiteral("GCVS NSV"))) constellation = kRaDecConstellation;
  // This test comes after the NSV rule, so more than six letters select the letter-sum form even
  // for an NSV star.
  if (letters.size() > 6) constellation = 0;
  const float number = core::ParseNumber(digits);
  double key = 0;
  if (constellation == 0) {
    double sum = 0;
    for (const QChar c : letters) sum += Code(c);
    // "NGC 224" ends in no constellation, so it gives (78 + 71 + 67) * 1000000 + 224 = 216000224.
    key = sum * 1000000.0 + static_cast<double>(number);
  } else {
    // An NSV star reaches this branch even with fewer than three letters; the limit at 0 keeps the
    // length from going negative.
    const QStringView head = QStringView(letters).left(std::max<qsizetype>(0, letters.size() - 3));
    const int length = static_cast<int>(head.size());
    // "V1500 CYG" has constellation 31, number 1500 and leading letter V (86 - 65 = 21), which
    // gives 31001521.
    key = constellation * 1000000.0 + core::RoundHalfEven(number);
    for (int i = 0; i < length; ++i) {
      key += static_cast<double>(Code(head[i]) - 65) * std::pow(25.0, length - 1 - i);
    }
  }
  if (key > 2147483647.0) key = 2147483647.0;
  return KeyValue(key);
}

// The first three characters of the object type decide how the field is read: as a number with one
// decimal for LYN, as a whole number for UGC, otherwise as letters in base 25.
std::int32_t ConstellationKey(const ObjectRecord& rec, const QString& field, int width) {
  const QString t3 = rec.ObjectType.left(3);
  const QString text = field.left(width);
  if (t3 == QStringLiteral("LYN")) return KeyValue(core::ParseNumber(text) * 10.0f);
  if (t3 == QStringLiteral("UGC")) return KeyValue(core::ParseNumber(text));
  // LYN and UGC have already returned, so this catches other pieces of the string, above all an
  // empty type, which every string contains. A type of three blanks is not contained and goes on
  // to the base-25 key.
  if (QStringLiteral("LYN UGC").contains(t3)) return 0;
  return KeyValue(Base25(text, width));
}

// Reads the text as one decimal number aligned to the left: over 7 places "00 42.7" gives 4 * 1000
// + 2 * 100 + 7 = 4207, the blank and the point holding their places as zeros.
std::int32_t RaKey(const QString& field, int width) {
  const QString t = TrimFieldBlanks(Upper(field.left(width)));
  double key = 0;
  for (int j = 0; j < width; ++j) {
    if (j < t.size()) key += DigitValue(t[j]) * std::pow(10.0, width - 1 - j);
  }
  return KeyValue(key);
}

std::int32_t DecKey(const QString& field, int width) {
  const QString t = TrimFieldBlanks(Upper(field.left(width)));
  if (t.isEmpty()) return 0;
  // The first character is taken as the sign and never as a digit. Over 6 places "+41 16" gives
  // 410160.
  const QString u = t.mid(1);
  double key = 0;
  for (int i = 0; i < u.size(); ++i) key += DigitValue(u[i]) * std::pow(10.0, width - 1 - i);
  // The sign comes from the text, not from a parsed number, so "-00 30" gives -300 and stays apart
  // from "+00 30".
  return KeyValue(t[0] == u'-' ? -key : key);
}

// Outside GCVS records the key is the first axis in hundredths of an arc second, so sizes in
// minutes and in seconds sort on one scale.
std::int32_t SizeKey(const ObjectRecord& rec, const QString& field, int width) {
  if (rec.Name2.startsWith(QStringLiteral("GCVS"))) {
    return KeyValue(core::ParseNumber(TrimLeadingBlanks(Upper(field.left(width)))) * 10000.0f);
  }
  QString y = field.left(width);
  if (y.startsWith(u'>') || y.startsWith(u'<')) y = y.mid(1);
  // Cutting at the cross before looking for the unit marks keeps the second axis from deciding the
  // unit. Just the capital X is recognised.
  const qsizetype cross = y.indexOf(u'X');
  if (cross >= 0) y = y.left(cross);
  const qsizetype apostrophe = y.indexOf(u'\'');
  if (apostrophe < 0) return KeyValue(core::ParseNumber(TrimTrailingBlanks(y)) * 100.0f);
  const bool seconds = y.contains(u'"') || y.contains(QStringLiteral("''"));
  // A lone apostrophe means minutes: "10'X5'" gives 10 * 6000 = 60000. Two apostrophes mean
  // seconds: "30''" gives 30 * 100 = 3000.
  return KeyValue(core::ParseNumber(y.left(apostrophe)) * (seconds ? 100.0f : 6000.0f));
}

std::int32_t ClassKey(const ObjectRecord& rec, const QString& field, int width) {
  const QString t3 = rec.ObjectType.left(3);
  const QString text = field.left(width);
  if (t3 == QStringLiteral("VAR") || t3 == QStringLiteral("DBL")) {
    // For these types the key is the number before the first blank; a text that fills the whole
    // width without a blank gives 0.
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0) return 0;
    return KeyValue(core::ParseNumber(text.left(blank + 1)));
  }
  // The added blank closes the last word, which would otherwise never reach the key.
  const QString t = TrimFieldBlanks(Upper(text)) + u' ';
  double key = 0;
  int exponent = 3;
  double sum = 0;
  for (const QChar c : t) {
    if (c == u' ') {
      // Each word is weighted by 100 to the power 3, 2, 1, 0 and so on: "SA 3" gives (51 + 33) *
      // 1000000 + 19 * 10000 = 84190000. A second blank in a row counts as an empty word and uses
      // up a power.
      key = core::RoundHalfEven(key + sum * std::pow(100.0, exponent));
      --exponent;
      sum = 0;
    } else {
      sum += Code(c) - 32;
    }
  }
  return KeyValue(key);
}

std::int32_t StarsOrPaKey(const ObjectRecord& rec, const QString& field, int width) {
  const QString t3 = rec.ObjectType.left(3);
  const QString text = field.left(width);
  const float p = core::ParseNumber(text);
  double key = core::RoundHalfEven(p);
  if (t3 == QStringLiteral("VAR") || t3 == QStringLiteral("DBL") || t3 == QStringLiteral("UGC")) {
    for (int l = 0; l < 3; ++l) {
      const int code = l < text.size() ? Code(text[l]) : u' ';
      // Adds the characters themselves to the parsed number: "120" gives 120 + 17 * 10000 + 18 *
      // 100 + 16 = 171936.
      key = core::RoundHalfEven(key + (code - 32) * std::pow(100.0, 2 - l));
    }
  } else if (t3 == QStringLiteral("LYN")) {
    key = core::RoundHalfEven(p * 10.0f);
  }
  // Comes last because a GCVS record replaces whatever key its object type produced.
  if (rec.Name2.startsWith(QStringLiteral("GCVS"))) key = core::RoundHalfEven(p * 100.0f);
  return KeyValue(key);
}

}  // namespace

// --- the record ---------------------------------------------------------------

int FieldWidth(int field) {
  if (field < 1 || field > kObjectRecordFields) return 0;
  return kFieldWidths[field];
}

int FieldOffset(int field) {
  // The offsets are summed at compile time from the widths and count from 0: field 1 starts at 0,
  // field 2 at 16, field 3 at 33.
  static constexpr std::array<int, kObjectRecordFields + 1> kOffsets = [] {
    std::array<int, kObjectRecordFields + 1> offsets{};
    for (int f = 2; f <= kObjectRecordFields; ++f) offsets[f] = offsets[f - 1] + kFieldWidths[f - 1];
    return offsets;
  }();
  if (field < 1 || field > kObjectRecordFields) return 0;
  return kOffsets[field];
}

// A new record is all blanks at full width, unlike a cleared one, which holds zero characters.
ObjectRecord::ObjectRecord() {
  for (int field = 1; field <= kObjectRecordFields; ++field) {
    this->*kFieldMembers[field] = QString(kFieldWidths[field], u' ');
  }
}

// Does not test the field number: callers must pass 1..kObjectRecordFields, since entry 0 is null
// and larger numbers lie past the table.
QString& FieldText(ObjectRecord& rec, int field) { return rec.*kFieldMembers[field]; }

const QString& FieldText(const ObjectRecord& rec, int field) { return rec.*kFieldMembers[field]; }

// Returns the width written, or 0 when the text is empty or the field unknown; the record is then
// left as it was.
int RecordField(int field, ObjectRecord& rec, const QString& text) {
  if (text.isEmpty()) return 0;
  const int width = FieldWidth(field);
  if (width == 0) return 0;
  FieldText(rec, field) = PaddedText(text, width);
  return width;
}

QByteArray EncodeObjectRecord(const ObjectRecord& rec) {
  QByteArray bytes;
  bytes.reserve(kObjectRecordSize);
  for (int field = 1; field <= kObjectRecordFields; ++field) {
    const int width = kFieldWidths[field];
    QByteArray part = platform::EncodeCp1252(FieldText(rec, field));
    // Cutting first keeps the fill count below from going negative, so each field takes exactly
    // its width and later fields stay at their offsets.
    if (part.size() > width) part.truncate(width);
    bytes += part;
    bytes += QByteArray(width - part.size(), ' ');
  }
  return bytes;
}

namespace {

// Decodes field `field`, which begins at byte `offset` of the record; a field
// past the end of the bytes keeps its text.
void DecodeField(QByteArrayView bytes, int field, qsizetype offset, ObjectRecord& rec) {
  const int width = kFieldWidths[field];
  QString& text = FieldText(rec, field);
  if (offset + width <= bytes.size()) {
    platform::DecodeCp1252Into(bytes.sliced(offset, width), text);
  } else if (offset < bytes.size()) {
    // A record that ends inside this field yields the bytes it has, filled with blanks to the full
    // width.
    text = PaddedText(platform::DecodeCp1252(bytes.sliced(offset)), width);
  }
}

}  // namespace

ObjectRecord DecodeObjectRecord(QByteArrayView bytes) {
  ObjectRecord rec;
  DecodeObjectRecordInto(bytes, rec);
  return rec;
}

// Sets every field, so a record can be reused from one call to the next without keeping text of
// the previous object.
void DecodeObjectRecordInto(QByteArrayView bytes, ObjectRecord& rec) {
  qsizetype offset = 0;
  for (int field = 1; field <= kObjectRecordFields; ++field) {
    if (offset < bytes.size()) {
      DecodeField(bytes, field, offset, rec);
    } else {
      FieldText(rec, field).fill(u' ', kFieldWidths[field]);  // missing bytes read as blanks
    }
    offset += kFieldWidths[field];
  }
}

// Decodes just the two position texts, for callers that need no more. The other fields keep their
// former contents, and so does a position text that lies wholly past the end of the bytes.
void DecodeObjectRecordPlace(QByteArrayView bytes, ObjectRecord& rec) {
  qsizetype offset = 0;
  for (int field = 1; field <= kObjectRecordFields; ++field) {
    if (field == kFieldRaText || field == kFieldDecText) {
      DecodeField(bytes, field, offset, rec);
    }
    offset += kFieldWidths[field];
  }
}

// --- databases and volumes ------------------------------------------------------

const QString DatabaseFolders = QStringLiteral(
    " NONSTEL/   VARST/   DBLST/   USER1/   USER2/   BRTST/ GENERAL/   GALXY/   USER3/   USER4/"
    "   USER5/   USER6/   USER7/   USER8/   USER9/");

QString DatabaseFolderSlot(int code) {
  if (code < 1 || code > kDatabaseSlots) return QString();
  // The list is cut into slots of 9 characters, each name right-aligned: code 8 starts at
  // character 63 and gives "GALXY/". A new name must be padded to the same 9 characters.
  return TrimLeadingBlanks(DatabaseFolders.mid(9 * (code - 1), 9));
}

// Volume 0 has no digits in its name: it gives "SAC.DAT", volume 2 "SAC2.DAT".
QString VolumeFileName(int volume, const QString& extension) {
  const QString digits = volume == 0 ? QString() : QString::number(volume);
  return QStringLiteral("SAC") + digits + u'.' + extension;
}

QString ListDatabaseVolumes(const QString& folder) {
  QString result;
  for (int volume = 1; volume <= kMaxVolumeRecords; ++volume) {
    const QString dat = platform::ResolvePath(folder, VolumeFileName(volume, QStringLiteral("DAT")));
    const QString ind = platform::ResolvePath(folder, VolumeFileName(volume, QStringLiteral("IND")));
    // Volumes must be numbered without a gap: the first one lacking either file ends the list, and
    // later ones are not reported.
    if (!QFileInfo(dat).isFile() || !QFileInfo(ind).isFile()) break;
    result += QString::number(volume);
  }
  return result;
}

int IndexedField(int column) {
  if (column < 0 || column >= kIndexColumns) return 0;
  return kIndexedFields[column];
}

// The inverse of IndexedField: -1 for a field without a column, such as the description or the
// notes.
int IndexColumn(int field) {
  for (int column = 0; column < kIndexColumns; ++column) {
    if (kIndexedFields[column] == field) return column;
  }
  return -1;
}

// 13 columns of 2-byte entries take 26 bytes per record, and one more byte stands before the first
// column.
qint64 IndexFileSize(int n) { return 26 * static_cast<qint64>(n) + 1; }

// Byte positions count from 1, as do entries, while columns count from 0. With 100 records, entry
// 1 of column 0 is at byte 2 and entry 1 of column 1 at byte 202; the last entry ends at byte
// 2601, the file size.
qint64 IndexEntryPosition(int n, int column, int k) {
  return 2 * static_cast<qint64>(n) * column + 2 * static_cast<qint64>(k);
}

// The size is rounded to the nearest record count, so a tail shorter than half a record is
// ignored, while a longer one counts as a record cut short. An empty file gives 0 records, not a
// failure.
std::optional<int> VolumeRecordCount(qint64 datSize, const QString& datPath, QString* problem) {
  const double records = core::RoundHalfEven(static_cast<double>(datSize) / kObjectRecordSize);
  QString text;
  // Tested before the conversion to int, so a huge file cannot overflow it.
  if (records > kMaxVolumeRecords) {
    text = QStringLiteral("The catalogue file %1 is damaged: it holds more than %2 records.")
               .arg(datPath)
               .arg(kMaxVolumeRecords);
  } else if (datSize < static_cast<qint64>(records) * kObjectRecordSize) {
    text = QStringLiteral("The catalogue file %1 is damaged: its last record is cut short "
                          "(%2 bytes are not a whole number of %3-byte records).")
               .arg(datPath)
               .arg(datSize)
               .arg(kObjectRecordSize);
  } else {
    return static_cast<int>(records);
  }
  if (problem) *problem = text;
  return std::nullopt;
}

// --- sort keys ------------------------------------------------------------------

int ConstellationIndex(const QString& text) { return ConstellationNumber(text); }

// The order of the index columns rests on these values: a change to any rule here calls for
// rebuilt index files. Some keys also read ObjectType or Name2, so editing those fields can move a
// record in other columns. Fields without an index column give 0.
std::int32_t RecordKey(const ObjectRecord& rec, int field, int width) {
  if (field < 1 || field > kObjectRecordFields) return 0;
  const QString& text = FieldText(rec, field);
  switch (field) {
    case kFieldName1:
    case kFieldName2:
      return NameKey(rec, text, width);
    case kFieldObjectType:
      return KeyValue(Base25(TrimLeadingBlanks(Upper(text.left(width))), width));
    case kFieldConstellation:
      return ConstellationKey(rec, text, width);
    case kFieldRaText:
      return RaKey(text, width);
    case kFieldDecText:
      return DecKey(text, width);
    case kFieldMagnitude:
      return KeyValue(core::ParseNumber(TrimLeadingBlanks(Upper(text.left(width)))) * 100.0f);
    case kFieldUranometriaChart:
    case kFieldSkyAtlasChart:
      return KeyValue(core::ParseNumber(TrimLeadingBlanks(Upper(text.left(width)))));
    case kFieldSizeText:
      return SizeKey(rec, text, width);
    case kFieldClassText:
      return ClassKey(rec, text, width);
    case kFieldStarsOrPa:
      return StarsOrPaKey(rec, text, width);
    case kFieldBrightestStar:
      // Reads the whole field whatever the width passed in.
      return KeyValue(core::ParseNumber(text) * 100.0f);
    default:
      return 0;
  }
}

// --- reading a volume ----------------------------------------------------------

bool CatalogueVolume::Fail(const QString& text) {
  // Returns false in every case, so that callers can record the error and leave in one statement.
  error_ = text;
  return false;
}

// Leaves error_ alone, so the reason for a failed opening survives the closing of the files.
void CatalogueVolume::Close() {
  dat_.Close();
  ind_.Close();
  datPath_.clear();
  indPath_.clear();
  count_ = 0;
  open_ = false;
}

bool CatalogueVolume::OpenVolume(const QString& folder, int volume) {
  return Open(platform::ResolvePath(folder, VolumeFileName(volume, QStringLiteral("DAT"))),
              platform::ResolvePath(folder, VolumeFileName(volume, QStringLiteral("IND"))));
}

// Any volume already open is closed first. After a failure both files are closed and the record
// count is 0; the paths and open_ are set once every check has passed.
bool CatalogueVolume::Open(const QString& datPath, const QString& indPath) {
  Close();
  error_.clear();
  if (!dat_.Open(datPath, platform::BinaryFile::Mode::Read)) {
    return Fail(QStringLiteral("Could not open the catalogue file %1: %2").arg(datPath, dat_.ErrorText()));
  }
  if (!ind_.Open(indPath, platform::BinaryFile::Mode::Read)) {
    const QString reason = ind_.ErrorText();
    dat_.Close();
    return Fail(QStringLiteral("Could not open the index file %1: %2").arg(indPath, reason));
  }
  QString problem;
  if (const std::optional<int> n = VolumeRecordCount(dat_.Size(), datPath, &problem)) {
    const qint64 indSize = ind_.Size();
    // Entry positions are computed from the record count, so an index of another size would be
    // read at the wrong places. An empty DAT file accepts an index of 0 or 1 bytes.
    const bool matches = *n == 0 ? indSize <= 1 : indSize == IndexFileSize(*n);
    if (matches) {
      count_ = *n;
    } else {
      problem = QStringLiteral("The index file %1 does not match %2: it holds %3 bytes where %4 records "
                               "need %5. Rebuild the index.")
                    .arg(indPath, datPath)
                    .arg(indSize)
                    .arg(*n)
                    .arg(IndexFileSize(*n));
    }
  }
  if (!problem.isEmpty()) {
    dat_.Close();
    ind_.Close();
    return Fail(problem);
  }
  datPath_ = datPath;
  indPath_ = indPath;
  open_ = true;
  return true;
}

bool CatalogueVolume::FailEntry(int column, int k, int value) {
  return Fail(QStringLiteral("The index file %1 is damaged: entry %2 of column %3 holds record number %4, "
                             "outside 1 to %5. Rebuild the index.")
                  .arg(indPath_)
                  .arg(k)
                  .arg(column)
                  .arg(value)
                  .arg(count_));
}

bool CatalogueVolume::ReadRecord(int recNo, ObjectRecord& rec) {
  if (!open_) return Fail(QStringLiteral("No catalogue volume is open."));
  if (recNo < 1 || recNo > count_) {
    return Fail(QStringLiteral("Record %1 lies outside 1 to %2 of %3.").arg(recNo).arg(count_).arg(datPath_));
  }
  QByteArray bytes;
  // Widening before the multiplication keeps the product in 64 bits. The added 1 is there because
  // file positions count from 1.
  if (!dat_.ReadBytesAt(static_cast<qint64>(recNo - 1) * kObjectRecordSize + 1, kObjectRecordSize, bytes)) {
    return Fail(QStringLiteral("Could not read record %1 of %2: %3").arg(recNo).arg(datPath_, dat_.ErrorText()));
  }
  // Reached after a complete read, so a failure leaves the caller's record unchanged.
  rec = DecodeObjectRecord(bytes);
  return true;
}

bool CatalogueVolume::ReadIndexEntry(int column, int k, int& recNo) {
  if (!open_) return Fail(QStringLiteral("No catalogue volume is open."));
  if (column < 0 || column >= kIndexColumns || k < 1 || k > count_) {
    return Fail(QStringLiteral("Index entry %1 of column %2 lies outside the index %3.")
                    .arg(k)
                    .arg(column)
                    .arg(indPath_));
  }
  std::int16_t value = 0;
  if (!ind_.ReadAt(IndexEntryPosition(count_, column, k), value)) {
    return Fail(QStringLiteral("Could not read the index file %1: %2").arg(indPath_, ind_.ErrorText()));
  }
  // A record number outside the DAT file is reported as damage here instead of being passed on to
  // ReadRecord.
  if (value < 1 || value > count_) return FailEntry(column, k, value);
  recNo = value;
  return true;
}

// Fetches a run of neighbouring entries in one read. The list is cleared first and cleared again
// at a bad entry, so a failure never returns part of a run.
bool CatalogueVolume::ReadIndexEntries(int column, int first, int last, std::vector<int>& recNos) {
  recNos.clear();
  if (!open_) return Fail(QStringLiteral("No catalogue volume is open."));
  // An empty run is a success, and it is accepted before the range test. Bounds such as 4 to 3,
  // which the two search modes give for a key that does not occur, need no special care.
  if (first > last) return true;
  if (column < 0 || column >= kIndexColumns || first < 1 || last > count_) {
    return Fail(QStringLiteral("Index entries %1 to %2 of column %3 lie outside the index %4.")
                    .arg(first)
                    .arg(last)
                    .arg(column)
                    .arg(indPath_));
  }
  QByteArray bytes;
  const qint64 count = last - first + 1;
  if (!ind_.ReadBytesAt(IndexEntryPosition(count_, column, first), 2 * count, bytes)) {
    return Fail(QStringLiteral("Could not read the index file %1: %2").arg(indPath_, ind_.ErrorText()));
  }
  recNos.reserve(static_cast<std::size_t>(count));
  for (qsizetype i = 0; i < count; ++i) {
    // The low byte comes first: 2C 01 gives 300. Without the unsigned casts, a byte of 80 or more
    // would be sign-extended and spoil the other half.
    const auto value = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                                 static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    if (value < 1 || value > count_) {
      recNos.clear();
      return FailEntry(column, static_cast<int>(first + i), value);
    }
    recNos.push_back(value);
  }
  return true;
}

std::optional<std::int32_t> IndexKey(CatalogueVolume& volume, int recNo, ObjectRecord& rec, int field,
                                     int column, int width) {
  // Here recNo is a position in the index column, not a record number: the entry there names the
  // record to read, and rec is overwritten by it. With 0 nothing is read and the key is that of
  // rec as passed.
  if (recNo > 0) {
    int stored = 0;
    if (!volume.ReadIndexEntry(column, recNo, stored) || !volume.ReadRecord(stored, rec)) return std::nullopt;
  }
  return RecordKey(rec, field, width);
}

// Lower finds the first position whose key is at least the target, n + 1 if there is none; the
// other mode finds the last whose key is at most the target, 0 if there is none. For keys 10, 20,
// 20, 30 and target 20 they give 2 and 3. An empty optional means a read failed.
std::optional<int> FindIndexPosition(CatalogueVolume& volume, int field, int column, ObjectRecord& rec,
                                     const QString& text, IndexBound mode) {
  const int width = RecordField(field, rec, text);
  // Must be computed before the first probe, because each probe loads another record into rec. The
  // caller's ObjectType and Name2 take part in this key, and rec does not hold the search text
  // afterwards.
  const std::int32_t target = RecordKey(rec, field, width);
  const int n = volume.RecordCount();
  if (n == 0) return mode == IndexBound::Lower ? 1 : 0;
  int lo = 1;
  int hi = n;
  std::optional<std::int32_t> key;
  // Stops with lo and hi equal or adjacent. The two ends may not have been probed yet, so the
  // tests below check both.
  while (hi - lo >= 2) {
    const int mid = lo + (hi - lo) / 2;
    if (!(key = IndexKey(volume, mid, rec, field, column, width))) return std::nullopt;
    const bool right = mode == IndexBound::Lower ? *key >= target : *key > target;
    (right ? hi : lo) = mid;
  }
  if (mode == IndexBound::Lower) {
    if (!(key = IndexKey(volume, lo, rec, field, column, width))) return std::nullopt;
    if (*key >= target) return lo;
    if (!(key = IndexKey(volume, hi, rec, field, column, width))) return std::nullopt;
    if (*key >= target) return hi;
    return n + 1;
  }
  // The upper end is tried first, since the last matching position is wanted.
  if (!(key = IndexKey(volume, hi, rec, field, column, width))) return std::nullopt;
  if (*key <= target) return hi;
  if (!(key = IndexKey(volume, lo, rec, field, column, width))) return std::nullopt;
  if (*key <= target) return lo;
  return 0;
}

}  // namespace catalog
