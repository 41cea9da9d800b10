/*
 * Reads star files made of a header, three blocks and zones of fixed-length records, and turns
 * their little-endian bytes into stars and figure segments. Open comes first and bounds the block
 * counts; ReadZoneIndex must follow before the zone readers return records. Positions stay 1-based
 * up to ReadBytesAt, which converts them and delivers a block whole or not at all. Figures, zone
 * index and decoded zones share one scratch buffer, each read replacing the last, while the bright
 * stars have their own buffer, kept until the next Open.
 */
#include "chart/star_file.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace chart {

namespace {

// Copying the bits through an integer puts the bytes in host order and works at any address,
// aligned or not.
float FloatAt(const char* bytes) {
  const quint32 raw = qFromLittleEndian<quint32>(bytes);
  float value = 0;
  std::memcpy(&value, &raw, sizeof value);
  return value;
}

}  // namespace

int ItemsInFile(qint64 fileSize, qint64 position, qint64 count, int itemSize, int cap) {
  if (position < 1 || count <= 0 || itemSize <= 0 || position > fileSize) {
    return 0;
  }
  // The byte at a 1-based position itself counts, hence the + 1: 100 bytes, position 51 and items
  // of 16 give 50 / 16 = 3 whole items.
  const qint64 fits = (fileSize - position + 1) / itemSize;
  return static_cast<int>(std::min({count, fits, static_cast<qint64>(cap)}));
}

namespace {

// Whether all `count` items from 1-based `position` on lie inside the file;
// an empty block always does, a negative count never.
bool WholeInFile(qint64 fileSize, qint64 position, qint64 count, int itemSize) {
  return count == 0 || (count > 0 && ItemsInFile(fileSize, position, count, itemSize,
                                                 std::numeric_limits<int>::max()) == count);
}

}  // namespace

int ZoneNumber(float raDegrees, float dec) {
  // RA 360 gives column 96 and Dec 90 gives row 48, both one past the end; the clamps put them in
  // the last cells.
  const int column = std::clamp(static_cast<int>(raDegrees / kZoneRaDegrees), 0, kZoneColumns - 1);
  const int row = std::clamp(static_cast<int>((dec + 90.00001f) / kZoneDecDegrees), 0, kZoneRows - 1);
  // RA 15 degrees and Dec 0 give column 4 and row 24, so zone 4 x 48 + 24 = 216. ReadZone and
  // ReadLastRecord split the number by the same rule, so they must change together with this line.
  return column * kZoneRows + row;
}

ZoneStar DecodeZoneRecord(const char* bytes, int recordLength, int column, int row) {
  const auto raFraction = qFromLittleEndian<qint16>(bytes);
  const auto decFraction = qFromLittleEndian<qint16>(bytes + 2);
  const auto magnitudeCode = static_cast<unsigned char>(bytes[4]);
  ZoneStar star;
  // The fractions are shares of a cell, 32768 being a whole one: column 4 with 16384 gives 4.5 x
  // 0.25 = 1.125 h, and row 24 with 16384 gives 24.5 x 3.75 - 90 = 1.875 degrees.
  star.Ra = (static_cast<float>(column) + static_cast<float>(raFraction) / 32768.0f) * 0.25f;
  star.Dec = (static_cast<float>(decFraction) / 32768.0f + static_cast<float>(row)) * kZoneDecDegrees - 90.0f;
  // The unsigned byte becomes an int before the subtraction, so codes under 20 go negative: 5
  // gives magnitude -1.5.
  star.Magnitude = static_cast<float>(magnitudeCode - 20) * 0.1f;
  if (recordLength == 7) {
    const auto colourCode = static_cast<unsigned char>(bytes[5]);
    star.ColourIndex = static_cast<float>(colourCode - 20) * 0.1f;
  }
  return star;
}

bool StarFile::ReadBytesAt(qint64 position, qint64 count, QByteArray& bytes) const {
  bytes.clear();
  if (!file_ || position < 1 || count < 0) {
    return false;
  }
  if (count == 0) {
    return true;
  }
  bytes = file_->Range(position - 1, count);
  // A short read is emptied rather than passed on, so after success a caller can index the block
  // up to count.
  if (bytes.size() != count) {
    bytes.clear();
    return false;
  }
  return true;
}

bool StarFile::Open(const QString& path) {
  path_ = path;
  // Everything from a former file is dropped first, so a failed Open leaves zero counts and an
  // empty index.
  zones_.clear();
  file_.reset();
  brightRead_ = false;
  brightBlock_.clear();
  recordLength_ = 0;
  figureCount_ = 0;
  brightCount_ = 0;
  zoneIndexPosition_ = 0;
  blocksInside_ = false;
  if (platform::KeepFileObject(path, file_) != platform::CachedFileStatus::Ok || !file_) {
    file_.reset();
    return false;
  }
  const qint64 size = file_->Size();
  // The header up to the zone index's position; a short header leaves the
  // fields it lacks at 0, and nothing is read from them.
  const qint64 headerLength = kZoneIndexPosition - 1 + 4;
  const QByteArray header = file_->Range(0, headerLength);
  // An empty file passes this test and opens with its header fields at 0; a file that has a size
  // but yields no bytes fails.
  if (header.isEmpty() && size > 0) {
    file_.reset();
    return false;  // the file cannot be read
  }
  auto field = [&header](qint64 position) -> std::int32_t {
    // A header of 54 bytes still yields the figure position (bytes 51 to 54), while the count at
    // 55 reads as 0.
    if (position - 1 + 4 > header.size()) {
      return 0;
    }
    return qFromLittleEndian<qint32>(header.constData() + position - 1);
  };
  const std::int32_t length = field(kRecordLengthPosition);
  const std::int32_t figurePosition = field(kFigureBlockPosition);
  const std::int32_t figureCount = field(kFigureCountPosition);
  const std::int32_t brightPosition = field(kBrightBlockPosition);
  const std::int32_t brightCount = field(kBrightCountPosition);
  const std::int32_t zoneIndex = field(kZoneIndexPosition);
  recordLength_ = (length == 5 || length == 7) ? length : 0;
  figurePosition_ = figurePosition;
  figureCount_ = ItemsInFile(size, figurePosition, figureCount, kFigureSegmentSize, kMaxFigureSegments);
  brightPosition_ = brightPosition;
  brightCount_ = ItemsInFile(size, brightPosition, brightCount, kBrightStarSize, kMaxBrightStars);
  zoneIndexPosition_ = zoneIndex;
  // This tests the declared counts without the table caps: 1000 figures that fit keep it true,
  // though figureCount_ stops at 917.
  blocksInside_ = WholeInFile(size, figurePosition, figureCount, kFigureSegmentSize) &&
                  WholeInFile(size, brightPosition, brightCount, kBrightStarSize);
  return true;
}

std::vector<FigureSegment> StarFile::ReadFigures() {
  std::vector<FigureSegment> segments;
  if (figureCount_ <= 0 ||
      !ReadBytesAt(figurePosition_, static_cast<qint64>(figureCount_) * kFigureSegmentSize, block_)) {
    return segments;
  }
  segments.reserve(static_cast<std::size_t>(figureCount_));
  for (int j = 0; j < figureCount_; ++j) {
    const char* at = block_.constData() + static_cast<qsizetype>(j) * kFigureSegmentSize;
    segments.push_back({FloatAt(at), FloatAt(at + 4), FloatAt(at + 8), FloatAt(at + 12)});
  }
  return segments;
}

const QByteArray& StarFile::BrightBlock() {
  if (!brightRead_) {
    // Set before the read, so a failed read is not tried again until the next Open and the block
    // stays empty.
    brightRead_ = true;
    if (brightCount_ > 0) {
      ReadBytesAt(brightPosition_, static_cast<qint64>(brightCount_) * kBrightStarSize, brightBlock_);
    }
  }
  return brightBlock_;
}

bool StarFile::ReadBrightRa(int i, float& ra) {
  if (i < 0 || i >= brightCount_) {
    return false;
  }
  const QByteArray& block = BrightBlock();
  const qsizetype at = static_cast<qsizetype>(i) * kBrightStarSize;
  // After a failed read the block is empty while brightCount_ keeps its value, so the index test
  // above is not enough.
  if (at + 4 > block.size()) {
    return false;
  }
  ra = FloatAt(block.constData() + at);
  return true;
}

std::vector<BrightStar> StarFile::ReadBrightStars(int first, int last) {
  std::vector<BrightStar> stars;
  // The range is cut to the stars present: -5..3 returns stars 0..3, so the first element is then
  // star 0, not the requested first.
  first = std::max(first, 0);
  last = std::min(last, brightCount_ - 1);
  if (last < first) {
    return stars;
  }
  const int count = last - first + 1;
  const QByteArray& block = BrightBlock();
  if (static_cast<qsizetype>(last + 1) * kBrightStarSize > block.size()) {
    return stars;
  }
  stars.reserve(static_cast<std::size_t>(count));
  for (int i = first; i <= last; ++i) {
    const char* at = block.constData() + static_cast<qsizetype>(i) * kBrightStarSize;
    stars.push_back({FloatAt(at), FloatAt(at + 4), FloatAt(at + 8)});
  }
  return stars;
}

bool StarFile::ReadZoneIndex() {
  zones_.clear();
  if (recordLength_ == 0 || zoneIndexPosition_ < 1 ||
      !ReadBytesAt(zoneIndexPosition_, static_cast<qint64>(kZoneCount) * kZoneEntrySize, block_)) {
    return false;
  }
  zones_.resize(kZoneCount);
  const qint64 size = file_->Size();
  for (int k = 0; k < kZoneCount; ++k) {
    const char* at = block_.constData() + static_cast<qsizetype>(k) * kZoneEntrySize;
    const qint32 first = qFromLittleEndian<qint32>(at);
    const qint16 count = qFromLittleEndian<qint16>(at + 4);
    ZoneEntry& entry = zones_[static_cast<std::size_t>(k)];
    entry.FirstRecord = first;
    // A zero or negative count, or a position outside the file, gives 0, and later reads treat the
    // zone as empty.
    entry.Count = ItemsInFile(size, first, count, recordLength_, kMaxZoneRecords);
  }
  return true;
}

ZoneEntry StarFile::Zone(int k) const {
  if (k < 0 || static_cast<std::size_t>(k) >= zones_.size()) {
    return {};
  }
  return zones_[static_cast<std::size_t>(k)];
}

bool StarFile::ReadZoneBytes(int k, int start, int count, QByteArray& bytes) {
  bytes.clear();
  const ZoneEntry entry = Zone(k);
  if (start < 0) {
    return false;
  }
  // A zone of 10 records asked for 5 from record 8 returns 2. A start at or past the end leaves 0
  // or less, which counts as success with no bytes.
  count = std::min(count, entry.Count - start);
  if (count <= 0) {
    return true;
  }
  // With the first record at 1001, start 8 and records of 5 bytes, the read begins at 1041.
  return ReadBytesAt(entry.FirstRecord + static_cast<qint64>(start) * recordLength_,
                     static_cast<qint64>(count) * recordLength_, bytes);
}

bool StarFile::ReadZone(int k, int start, int count, std::vector<ZoneStar>& stars) {
  stars.clear();
  if (!ReadZoneBytes(k, start, count, block_)) {
    return false;
  }
  // With no file open, a read from record 0 succeeds with no bytes and the record length is 0, so
  // the test prevents a division by zero.
  const int records = recordLength_ > 0 ? static_cast<int>(block_.size() / recordLength_) : 0;
  const int column = k / kZoneRows;
  const int row = k % kZoneRows;
  stars.reserve(static_cast<std::size_t>(records));
  for (int i = 0; i < records; ++i) {
    stars.push_back(
        DecodeZoneRecord(block_.constData() + static_cast<qsizetype>(i) * recordLength_, recordLength_, column, row));
  }
  return true;
}

// Records run from bright to faint, so this is the zone's faintest star, fetched without reading
// the others.
bool StarFile::ReadLastRecord(int k, ZoneStar& star) {
  const ZoneEntry entry = Zone(k);
  if (entry.Count <= 0) {
    return false;
  }
  if (!ReadBytesAt(entry.FirstRecord + static_cast<qint64>(entry.Count - 1) * recordLength_, recordLength_, block_)) {
    return false;
  }
  star = DecodeZoneRecord(block_.constData(), recordLength_, k / kZoneRows, k % kZoneRows);
  return true;
}

bool StarFile::IsWhole() {
  // ReadZoneIndex stands last because the loop below needs the raw entries it leaves in block_; no
  // other read may come between. The call also refills zones_.
  if (!file_ || recordLength_ == 0 || !blocksInside_ || !ReadZoneIndex()) return false;
  // The zone index as read (the drawing's index clamps each zone to the
  // file; this check, which the drawing does not need, reads the declared
  // counts again).
  const qint64 size = file_->Size();
  for (int k = 0; k < kZoneCount; ++k) {
    const char* at = block_.constData() + static_cast<qsizetype>(k) * kZoneEntrySize;
    const qint32 first = qFromLittleEndian<qint32>(at);
    const qint16 count = qFromLittleEndian<qint16>(at + 4);
    // A zone that declares 12 records where 10 fit fails here, though Zone would offer the 10; an
    // empty zone passes whatever its position.
    if (!WholeInFile(size, first, count, recordLength_)) return false;
  }
  return true;
}

}  // namespace chart
