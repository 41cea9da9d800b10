// The deep-sky layer of a drawing: which object databases and volumes a chart
// reads (by the detail level, the field and the mode), the search of each
// volume's right-ascension index for the records that can fall inside the
// chart, the marks of the observing list, the centre marker of the reduced
// displays, and the LEDA galaxies of narrow fields. Atlas pages have their own
// variant that reads the databases the atlas generator chose.
//
// Volumes are read whole once and kept while their files are unchanged; an
// empty volume (a DAT or IND of length 0) is skipped and left as it is.
#pragma once

#include "catalog/catalogue_files.h"
#include "chart/drawing_context.h"
#include "platform/cached_file.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace chart {

// The deep-sky pass of every drawing but an atlas page.
void DeepSkyPass(DrawingContext& drawing);
// The deep-sky pass of an atlas page.
void AtlasDeepSkyPass(DrawingContext& drawing);
// The marks (and labels) of the observing list's objects.
void DrawObservingListMarks(DrawingContext& drawing);

// The detail level of DeepSkyPass for the deep-sky level and the field
// (before the mode's rule): 1 reads the most, then 3, then 2; 0 only the
// general database.
int16_t DeepSkyDetailLevel(float dsoLevel, float field);

// A volume's DAT file, kept while it is unchanged (platform::KeepFileObject)
// and read in small blocks of records as passes reach them: a narrow chart
// reads a few records of each volume. The place of every record of a block
// is parsed when the block is read (ParseRecordPlace), and a pass rejects
// most records by their place alone. A block that cannot be read whole (the
// file was cut short since) leaves its records unreadable.
class KeptVolumeRecords {
 public:
  static std::shared_ptr<const KeptVolumeRecords> Open(const QString& path, qint64 size);
  ~KeptVolumeRecords();
  KeptVolumeRecords(const KeptVolumeRecords&) = delete;
  KeptVolumeRecords& operator=(const KeptVolumeRecords&) = delete;

  qint64 FileSize() const { return size_; }
  // The 200 bytes of record recNo (from 1, whole records of the file only),
  // and its place; false when it cannot be read.
  bool Record(int recNo, QByteArrayView& bytes) const;
  bool Place(int recNo, float& ra, float& dec) const;

 private:
  struct Block;
  KeptVolumeRecords(const QString& path, qint64 size);
  const Block* BlockOf(int recNo) const;

  QString path_;
  qint64 size_ = 0;
  int records_ = 0;
  // Blocks are read under the lock and never change once published.
  mutable std::mutex readLock_;
  mutable std::unique_ptr<QFile> file_;
  std::unique_ptr<std::atomic<const Block*>[]> blocks_;
};

// One volume's record numbers in ascending right ascension, and its records.
class DeepSkyVolume {
 public:
  // Opens volume `volume` of the database folder; false when its DAT file
  // is missing or either file is empty or damaged.
  bool Open(const QString& folder, int volume);
  int RecordCount() const { return count_; }
  // The record number at entry k (1..n) of the RA column; 0 when it names no
  // record of the volume.
  int RaEntry(int k) const;
  // Record recNo (1..n).
  bool Record(int recNo, catalog::ObjectRecord& rec) const;
  // The place of record recNo (1..n), as ParseRecordRaDec reads it from the
  // record.
  bool RecordPlace(int recNo, float& ra, float& dec) const;
  // The entries (lo, hi) that bracket an RA (hours): at most 20 probes, the
  // entries 1 and n themselves never read.
  std::pair<int, int> BisectRaColumn(float target) const;

 private:
  std::shared_ptr<const KeptVolumeRecords> dat_;
  // The IND file, of which a pass reads the RA column only.
  std::shared_ptr<const platform::KeptFileRanges> ind_;
  QByteArray raColumn_;
  int count_ = 0;
};

// The entries of the RA column to hand over: range 1, then range 2 (a range
// whose first entry is above its last is empty). RA low and RA high are
// brought into 0..24 h in place.
struct RaRanges {
  int First1 = 1;
  int Last1 = 0;
  int First2 = 1;
  int Last2 = 0;
};
RaRanges SearchVolumeRa(const DeepSkyVolume& volume, float& raLow, float& raHigh);

// Called with the database code (255 for the LEDA file), the volume number
// and the path of every data file a pass reads, before it is read. Tests and
// diagnostics only; empty by default.
using DeepSkyReadObserver = std::function<void(int databaseCode, int volume, const QString& path)>;
void SetDeepSkyReadObserver(DeepSkyReadObserver observer);
void NoteDeepSkyRead(int databaseCode, int volume, const QString& path);

}  // namespace chart
