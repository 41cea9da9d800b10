// The zoned star files GSC.DAT (root folder) and CONSTEL.DAT (constellation
// folder), read only.
//
// One layout serves both. A header holds the record length of the zone
// records (5, or 7 with a colour index) and the positions (1-based) and counts
// of three blocks: the constellation figures (segments of two sky points),
// the bright stars (in ascending RA) and the zone index. The zone index has
// one entry per cell of 0.25 h by 3.75 degrees (96 RA columns by 48 Dec rows):
// the position of the cell's first record and the number of its records,
// which are sorted brightest first.
//
// Every count and position read from the file is bounded by the file size
// and by the fixed table sizes (917 figure segments, 6591 bright stars, 32767
// records a zone): past a bound the reader stops and goes on with what fits.
// A zone's records are read as one block.
//
// The bytes read are kept while the file is unchanged (platform::
// KeepFileObject): a drawing that reads the zones an earlier one read takes
// them from memory, and the bright-star block is read once as a whole.
#pragma once

#include "platform/cached_file.h"

#include <QByteArray>

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace chart {

inline constexpr int kZoneColumns = 96;  // 0.25 h of RA each
inline constexpr int kZoneRows = 48;     // 3.75 degrees of Dec each
inline constexpr int kZoneCount = kZoneColumns * kZoneRows;
inline constexpr float kZoneRaDegrees = 3.75f;
inline constexpr float kZoneDecDegrees = 3.75f;
inline constexpr int kMaxFigureSegments = 917;
inline constexpr int kMaxBrightStars = 6591;
inline constexpr int kMaxZoneRecords = 32767;

// Header fields by 1-based position.
inline constexpr qint64 kRecordLengthPosition = 37;
inline constexpr qint64 kFigureBlockPosition = 51;
inline constexpr qint64 kFigureCountPosition = 55;
inline constexpr qint64 kBrightBlockPosition = 59;
inline constexpr qint64 kBrightCountPosition = 63;
inline constexpr qint64 kZoneIndexPosition = 67;
inline constexpr int kZoneEntrySize = 6;
inline constexpr int kFigureSegmentSize = 16;
inline constexpr int kBrightStarSize = 12;

struct FigureSegment {
  float Ra1 = 0;  // hours
  float Dec1 = 0;
  float Ra2 = 0;
  float Dec2 = 0;
};

struct BrightStar {
  float Ra = 0;  // hours
  float Dec = 0;
  float Magnitude = 0;
};

// A zone record decoded.
struct ZoneStar {
  float Ra = 0;         // hours
  float Dec = 0;        // degrees
  float Magnitude = 0;  // (code - 20) x 0.1
  float ColourIndex = 0;  // B-V, (code - 20) x 0.1; 0 in 5-byte records
};

// The records of a zone, bounded by the file.
struct ZoneEntry {
  qint64 FirstRecord = 0;  // 1-based position
  int Count = 0;
};

// The zone (k = column x 48 + row) of a cell given by its RA start in degrees
// (0..360) and its Dec start in degrees (-90..90). Column and row are kept
// within the index.
int ZoneNumber(float raDegrees, float dec);

// Decodes record bytes of a zone in the given column and row.
ZoneStar DecodeZoneRecord(const char* bytes, int recordLength, int column, int row);

class StarFile {
 public:
  // Opens the file and reads its header. False when it cannot be opened.
  bool Open(const QString& path);
  const QString& Path() const { return path_; }
  // The record length of the zone records: 5 or 7; 0 when the header holds
  // any other value (no zone can then be read).
  int RecordLength() const { return recordLength_; }

  // The figure segments, at most 917 and only those inside the file.
  std::vector<FigureSegment> ReadFigures();

  // The number of bright stars, at most 6591 and only those inside the file.
  int BrightCount() const { return brightCount_; }
  // The RA of bright star i (0-based); false when it cannot be read.
  bool ReadBrightRa(int i, float& ra);
  // Bright stars first..last (0-based, inclusive) as one block; an empty
  // list when the range is empty or cannot be read.
  std::vector<BrightStar> ReadBrightStars(int first, int last);

  // Reads the zone index as one block. False when it lies outside the file
  // (the zone pass then reads nothing).
  bool ReadZoneIndex();
  // Entry k of the zone index read last, its count bounded by 32767 and by
  // the file's end; an empty entry for a k outside the index.
  ZoneEntry Zone(int k) const;
  // Records start .. start + count - 1 (0-based) of zone k, as far as the
  // zone holds them, read as one block and decoded. False when the read
  // failed.
  bool ReadZone(int k, int start, int count, std::vector<ZoneStar>& stars);
  // The same records as bytes, RecordLength() bytes each, for a reader that
  // decodes only as far as it needs (DecodeZoneRecord).
  bool ReadZoneBytes(int k, int start, int count, QByteArray& bytes);
  // The last record of zone k.
  bool ReadLastRecord(int k, ZoneStar& star);

  // Whether the file holds everything its header and zone index declare: a
  // record length of 5 or 7, the figure and bright-star blocks, the zone
  // index and every zone's records inside the file. Reads the zone index (a
  // few kilobytes), never the zones. A file cut short fails.
  bool IsWhole();

 private:
  // The bytes [position, position + count) (1-based), all of them; false
  // when the file holds fewer or cannot be read.
  bool ReadBytesAt(qint64 position, qint64 count, QByteArray& bytes) const;
  // The bright-star block, read whole on first need.
  const QByteArray& BrightBlock();

  std::shared_ptr<const platform::KeptFileRanges> file_;
  QString path_;
  bool brightRead_ = false;
  QByteArray brightBlock_;
  int recordLength_ = 0;
  qint64 figurePosition_ = 0;
  int figureCount_ = 0;
  qint64 brightPosition_ = 0;
  int brightCount_ = 0;
  qint64 zoneIndexPosition_ = 0;
  bool blocksInside_ = false;  // the declared figure and bright-star counts lie inside the file
  std::vector<ZoneEntry> zones_;
  QByteArray block_;
};

// The number of whole items of `itemSize` bytes, at most `cap` and `count`,
// that fit in a file of `fileSize` bytes from 1-based `position` on.
int ItemsInFile(qint64 fileSize, qint64 position, qint64 count, int itemSize, int cap);

}  // namespace chart
