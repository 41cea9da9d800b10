/*
 * Decides which catalogue folders and volumes a chart reads, and passes the records that can lie
 * inside its frame to DrawDeepSkyObject. DeepSkyPass and AtlasDeepSkyPass choose the folders,
 * ReadDatabase opens their volumes one by one, and HandOverVolume searches the RA column,
 * rejecting records by place before decoding them whole. File contents sit in KeptVolumeRecords,
 * filled block by block under a lock, so passes can share them. A Stop from the per-object step
 * travels back as false through each caller and ends the pass, LEDA layer included. The settings
 * come from the global CurrentChartState, whose DatabaseFolder is also written here.
 */
#include "chart/deep_sky_pass.h"

#include "astro/angles.h"
#include "catalog/active_object.h"
#include "catalog/observing_list.h"
#include "catalog/record_helpers.h"
#include "chart/deep_sky_object.h"
#include "chart/leda_layer.h"
#include "chart/marker_shapes.h"
#include "chart/object_labels.h"
#include "chart/sky_window.h"
#include "core/text_helpers.h"
#include "platform/cached_file.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <array>

namespace chart {

namespace {

constexpr int kListMarkColour = 42;
constexpr int kListLabelColour = 43;
constexpr platform::Colour kRed = 255;

constexpr int kGeneralDatabase = 7;
constexpr int kRaColumn = 4;
// 20 halvings cover over a million entries, more than 16-bit record numbers can name, so a
// readable column is narrowed down to neighbours before this limit counts.
constexpr int kMaxProbes = 20;
// Fields up to this read the variable stars and the LEDA galaxies.
constexpr float kNarrowField = 2.05f;

DeepSkyReadObserver& Observer() {
  static DeepSkyReadObserver observer;
  return observer;
}

bool FileExists(const QString& folder, const QString& name) {
  return QFileInfo(platform::ResolvePath(folder, name)).isFile();
}

// A database folder chosen for reading: the folder (resolved, ending in '/')
// and the number of extra volumes to read after the base volume.
struct DatabaseChoice {
  // Must be tested before ReadDatabase: false when the base volume is missing or the field rules
  // the slot out.
  bool Usable = false;
  int Slot = 0;
  QString Folder;
  // 0 still reads the base volume, because ReadDatabase counts from volume 0 up to and including
  // this number.
  int ExtraVolumes = 0;
};

// A folder holding a base volume, with its extra volumes.
DatabaseChoice ChooseFolder(int slot, const QString& folder) {
  DatabaseChoice choice;
  choice.Slot = slot;
  if (folder.isEmpty() || !FileExists(folder, QStringLiteral("SAC.DAT")) ||
      !FileExists(folder, QStringLiteral("SAC.IND"))) {
    return choice;
  }
  choice.Usable = true;
  choice.Folder = folder;
  choice.ExtraVolumes = static_cast<int>(catalog::ListDatabaseVolumes(folder).size());
  // Set as soon as a base volume is found, so the shared state also names a folder that
  // PrepareDatabaseSlot goes on to rule out by field.
  core::CurrentChartState.DatabaseFolder = folder;
  return choice;
}

QString RootFolder() { return core::CurrentChartState.RootFolder.trimmed(); }

// The database of position i (1-based) of the slot sequence "23871" and its
// volumes, by the detail level and the field.
DatabaseChoice PrepareDatabaseSlot(int i, int16_t level) {
  const core::ChartState& s = core::CurrentChartState;
  const float f = s.FieldOfView;
  static const int kSlots[] = {2, 3, 8, 7, 1};
  // Level 0 ignores i and takes the general database.
  const int slot = level == 0 ? kGeneralDatabase : kSlots[std::clamp(i, 1, 5) - 1];
  DatabaseChoice choice = ChooseFolder(slot, catalog::DatabaseFolderPath(RootFolder(), slot));
  if (!choice.Usable) {
    return choice;
  }
  // With a chosen level, wide fields cut by slot. Example: DsoLevel 2 (level 3) at field 12 keeps
  // every volume of slot 7, only the base volume of slot 1, and skips slots 2, 3 and 8.
  if (s.DsoLevel > 0) {
    if ((slot == kGeneralDatabase && f > 30) || (slot == 1 && f > 10)) {
      choice.ExtraVolumes = 0;
    } else if (slot != kGeneralDatabase && slot != 1 && f > 5) {
      choice.Usable = false;
      return choice;
    }
  }
  // The general database follows the field alone when no level is chosen: at field 10 it reads at
  // most one extra volume, at field 20 only the base. The other slots follow the detail level, and
  // level 1 leaves their volumes uncut.
  if (slot == kGeneralDatabase) {
    if (s.DsoLevel <= 0) {
      if (f > 15) {
        choice.ExtraVolumes = 0;
      } else if (f > 5) {
        choice.ExtraVolumes = std::min(choice.ExtraVolumes, 1);
      }
    }
  } else if (level == 3) {
    choice.ExtraVolumes = std::min(choice.ExtraVolumes, 1);
  } else if (level == 2) {
    choice.ExtraVolumes = 0;
  }
  return choice;
}

enum class VolumeOpen { Open, Skipped, NoMoreVolumes };

// Hands over the records of the RA ranges of one volume to the per-object
// step. False when the step asked the pass to stop.
bool HandOverVolume(DrawingContext& d, DeepSkyPassState& pass, const DeepSkyVolume& volume, int slot, int v) {
  // A reference on purpose: SearchVolumeRa normalises RaLow and RaHigh in the drawing's own
  // window.
  SkyWindow& w = d.Values.Window;
  const WorkingValues& values = d.Values;
  const RaRanges ranges = SearchVolumeRa(volume, w.RaLow, w.RaHigh);
  // One record is reused for the whole volume, so the step must not hold on to the reference after
  // it returns.
  catalog::ObjectRecord rec;
  // True means carry on, also for a rejected or unreadable record; only Stop gives false.
  auto handOver = [&](int r) {
    const int recNo = volume.RaEntry(r);
    // An object's first rejection is a declination outside the sky window;
    // it is made here from the place alone, before the whole record is
    // read (a chart holding a pole takes every RA entry of every volume).
    float ra = 0;
    float dec = 0;
    if (recNo == 0 || !volume.RecordPlace(recNo, ra, dec)) {
      return true;
    }
    if (dec < w.DecLow || dec > w.DecHigh) {
      return true;
    }
    // The per-object step drops an object whose place falls outside the
    // frame, whatever else its record holds, and nothing it does before
    // that test leaves a trace: it is made here first, from the kept place.
    float x = 0;
    float y = 0;
    float projected = dec;
    ProjectPoint(values, ra, projected, x, y);
    if (x < values.XMin || x > values.XMax || y < values.YMin || y > values.YMax) {
      return true;
    }
    if (!volume.Record(recNo, rec)) {
      return true;
    }
    return DrawDeepSkyObject(d, pass, rec, recNo, slot, v) != DeepSkyStep::Stop;
  };
  for (int r = ranges.First1; r <= ranges.Last1; ++r) {
    if (!handOver(r)) return false;
  }
  // An entry is handed over once, even where the two ranges meet.
  for (int r = ranges.First2; r <= ranges.Last2; ++r) {
    // The ranges can share entries. In a volume of one record both are 1..1, and without this test
    // that object would be drawn twice.
    if (r >= ranges.First1 && r <= ranges.Last1) continue;
    if (!handOver(r)) return false;
  }
  return true;
}

// Reads the base volume and `extraVolumes` further volumes of a folder. False
// when the pass must stop.
bool ReadDatabase(DrawingContext& d, DeepSkyPassState& pass, const DatabaseChoice& choice) {
  for (int v = 0; v <= choice.ExtraVolumes; ++v) {
    DeepSkyVolume volume;
    const QString datPath = platform::ResolvePath(choice.Folder, catalog::VolumeFileName(v, QStringLiteral("DAT")));
    if (!QFileInfo(datPath).isFile()) {
      break;  // this and the later volumes of the database are skipped
    }
    // Reported before Open, so a volume that turns out empty or damaged is still noted.
    NoteDeepSkyRead(choice.Slot, v, datPath);
    if (!volume.Open(choice.Folder, v)) {
      continue;  // empty or damaged: skipped, left as it is
    }
    if (!HandOverVolume(d, pass, volume, choice.Slot, v)) {
      return false;
    }
  }
  return true;
}

void RunLedaLayer(DrawingContext& d) {
  const core::ChartState& s = core::CurrentChartState;
  // Drawn for fields up to 2.05, and at DsoLevel 3 or more for whatever field reaches this call.
  if (!(s.FieldOfView > kNarrowField && s.DsoLevel < 3)) {
    DrawLedaGalaxies(d);
  }
}

}  // namespace

// Records read at once: a block is about one page of the file.
constexpr int kBlockRecords = 16;

// The raw bytes of up to 16 records with their parsed places. Views given out by Record point into
// Bytes, so a published block must never be altered.
struct KeptVolumeRecords::Block {
  QByteArray Bytes;
  std::array<float, kBlockRecords> Ra{};
  std::array<float, kBlockRecords> Dec{};
};

// Only whole records count: the division drops a partial tail, and the cap is applied in 64 bits
// before narrowing to int. The slots start null. The extra slot covers a last short block: 33
// records need index 2, which 33 / 16 + 1 = 3 slots provide, while 32 records leave the third slot
// null.
KeptVolumeRecords::KeptVolumeRecords(const QString& path, qint64 size)
    : path_(path),
      size_(size),
      records_(static_cast<int>(std::min<qint64>(size / catalog::kObjectRecordSize, catalog::kMaxVolumeRecords))),
      blocks_(std::make_unique<std::atomic<const Block*>[]>(static_cast<std::size_t>(records_ / kBlockRecords + 1))) {}

// Blocks are owned through the raw pointers in the slots, so they are freed here; the bound must
// match the constructor's slot count. Views handed out by Record end with this object.
KeptVolumeRecords::~KeptVolumeRecords() {
  for (int k = 0; k <= records_ / kBlockRecords; ++k) {
    delete blocks_[static_cast<std::size_t>(k)].load();
  }
}

// The private constructor rules out make_shared. The file is not touched yet: one that cannot be
// opened shows up later as false from Record or Place.
std::shared_ptr<const KeptVolumeRecords> KeptVolumeRecords::Open(const QString& path, qint64 size) {
  return std::shared_ptr<const KeptVolumeRecords>(new KeptVolumeRecords(path, size));
}

// Finds the block of a record, reading it on first need; null for a number out of range or a
// failed read. Published blocks are found without the lock.
const KeptVolumeRecords::Block* KeptVolumeRecords::BlockOf(int recNo) const {
  if (recNo < 1 || recNo > records_) {
    return nullptr;
  }
  // Record numbers start at 1: records 1 to 16 lie in block 0, record 17 is the first of block 1.
  const int index = (recNo - 1) / kBlockRecords;
  std::atomic<const Block*>& slot = blocks_[static_cast<std::size_t>(index)];
  // Acquire pairs with the release store below, so a thread that sees the pointer also sees the
  // filled block.
  if (const Block* block = slot.load(std::memory_order_acquire)) {
    return block;
  }
  const std::lock_guard<std::mutex> lock(readLock_);
  // Another thread may have published the block while this one waited for the lock; storing a
  // second one would leak the first.
  if (const Block* block = slot.load(std::memory_order_acquire)) {
    return block;
  }
  if (!file_) {
    file_ = std::make_unique<QFile>(path_);
    if (!file_->open(QIODevice::ReadOnly | QIODevice::ExistingOnly | QIODevice::Unbuffered)) {
      // Dropping the unopened file lets the next call try again.
      file_.reset();
      return nullptr;
    }
  }
  const int first = index * kBlockRecords;
  // The last block may be short: with 40 records, block 2 starts at record offset 32 and holds 8.
  const int count = std::min(kBlockRecords, records_ - first);
  const qint64 length = static_cast<qint64>(count) * catalog::kObjectRecordSize;
  auto block = std::make_unique<Block>();
  // A short read publishes nothing, so the slot stays null and a later call reads again.
  if (!file_->seek(static_cast<qint64>(first) * catalog::kObjectRecordSize) ||
      (block->Bytes = file_->read(length)).size() != length) {
    return nullptr;
  }
  for (int k = 0; k < count; ++k) {
    const QByteArrayView record = QByteArrayView(block->Bytes).sliced(k * catalog::kObjectRecordSize,
                                                                       catalog::kObjectRecordSize);
    catalog::ParseRecordPlace(record, block->Ra[static_cast<std::size_t>(k)], block->Dec[static_cast<std::size_t>(k)]);
  }
  // Stored only after bytes and places are complete, since readers without the lock may use the
  // block at once. From here the slot owns it, hence the release of the unique_ptr.
  slot.store(block.get(), std::memory_order_release);
  return block.release();
}

// The view is not a copy: it stays valid only while this object lives.
bool KeptVolumeRecords::Record(int recNo, QByteArrayView& bytes) const {
  const Block* block = BlockOf(recNo);
  if (block == nullptr) {
    return false;
  }
  const int k = (recNo - 1) % kBlockRecords;
  bytes = QByteArrayView(block->Bytes).sliced(k * catalog::kObjectRecordSize, catalog::kObjectRecordSize);
  return true;
}

bool KeptVolumeRecords::Place(int recNo, float& ra, float& dec) const {
  const Block* block = BlockOf(recNo);
  if (block == nullptr) {
    return false;
  }
  const std::size_t k = static_cast<std::size_t>((recNo - 1) % kBlockRecords);
  ra = block->Ra[k];
  dec = block->Dec[k];
  return true;
}

void SetDeepSkyReadObserver(DeepSkyReadObserver observer) { Observer() = std::move(observer); }

void NoteDeepSkyRead(int databaseCode, int volume, const QString& path) {
  // Calling an empty std::function would throw.
  if (Observer()) {
    Observer()(databaseCode, volume, path);
  }
}

bool DeepSkyVolume::Open(const QString& folder, int volume) {
  // Cleared first, so that after a failed Open the count of 0 makes RaEntry, RecordPlace and
  // Record refuse every number.
  count_ = 0;
  platform::KeepFileObject(platform::ResolvePath(folder, catalog::VolumeFileName(volume, QStringLiteral("DAT"))), dat_);
  platform::KeepFileObject(platform::ResolvePath(folder, catalog::VolumeFileName(volume, QStringLiteral("IND"))), ind_);
  if (!dat_ || !ind_ || dat_->FileSize() == 0 || ind_->Size() == 0) {
    return false;
  }
  const std::optional<int> n = catalog::VolumeRecordCount(dat_->FileSize(), QString(), nullptr);
  // The RA column must lie whole inside the index.
  if (!n || *n <= 0 || ind_->Size() < catalog::IndexEntryPosition(*n, kRaColumn, *n) + 1) {
    return false;
  }
  // Entry k of the column lies at the 1-based position IndexEntryPosition.
  raColumn_ = ind_->Range(catalog::IndexEntryPosition(*n, kRaColumn, 1) - 1, 2 * static_cast<qint64>(*n));
  if (raColumn_.size() != 2 * static_cast<qint64>(*n)) {
    return false;
  }
  count_ = *n;
  return true;
}

int DeepSkyVolume::RaEntry(int k) const {
  if (k < 1 || k > count_) {
    return 0;
  }
  // Entry 3 is read from bytes 4 and 5. A number outside 1..count_ becomes 0, which callers treat
  // as no record.
  const int recNo = qFromLittleEndian<quint16>(raColumn_.constData() + 2 * static_cast<qsizetype>(k - 1));
  return recNo >= 1 && recNo <= count_ ? recNo : 0;
}

bool DeepSkyVolume::RecordPlace(int recNo, float& ra, float& dec) const {
  if (recNo < 1 || recNo > count_) {
    return false;
  }
  return dat_->Place(recNo, ra, dec);
}

bool DeepSkyVolume::Record(int recNo, catalog::ObjectRecord& rec) const {
  if (recNo < 1 || recNo > count_) {
    return false;
  }
  QByteArrayView bytes;
  if (!dat_->Record(recNo, bytes)) {
    return false;
  }
  catalog::DecodeObjectRecordInto(bytes, rec);
  return true;
}

// Halves the bracket by the RA of the middle entry. With RAs 1, 3, 5 up to 15 h in 8 entries and
// target 6, the probes 4, 2 and 3 give (3, 4). A target before the first RA ends at (1, 2), as the
// end entries are never compared. An unreadable entry stops the search with the bracket as wide as
// it stood.
std::pair<int, int> DeepSkyVolume::BisectRaColumn(float target) const {
  int lo = 1;
  int hi = count_;
  for (int probes = 0; probes < kMaxProbes && hi - lo > 1; ++probes) {
    const int mid = (lo + hi) / 2;
    const int recNo = RaEntry(mid);
    float ra = 0;
    float dec = 0;
    if (recNo == 0 || !RecordPlace(recNo, ra, dec)) {
      break;
    }
    if (ra > target) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return {lo, hi};
}

RaRanges SearchVolumeRa(const DeepSkyVolume& volume, float& raLow, float& raHigh) {
  RaRanges ranges;
  const int n = volume.RecordCount();
  ranges.First1 = 1;
  ranges.Last2 = n;
  astro::NormalizeAngle(raLow, 2);
  ranges.First1 = volume.BisectRaColumn(raLow).first;
  astro::NormalizeAngle(raHigh, 2);
  const auto [lo, hi] = volume.BisectRaColumn(raHigh);
  ranges.Last2 = lo;
  ranges.Last1 = hi;
  ranges.First2 = hi;
  // The window crosses 0 h. For 23 h to 1 h the ranges run from the entry near 23 h to n, then
  // from 1 to the entry near 1 h. Without a crossing, range 1 spans low to high and range 2 is
  // normally empty, since its first entry lies above its last.
  if (raLow > raHigh) {
    ranges.Last1 = n;
    ranges.First2 = 1;
  }
  return ranges;
}

int16_t DeepSkyDetailLevel(float dsoLevel, float f) {
  int16_t level = 0;
  // Later tests override earlier ones: 2.5 ends as level 3, and 3 or more as level 1. A value
  // between 0 and 1 stays at level 0 whatever the field.
  if (dsoLevel > 0) {
    if (dsoLevel >= 1) level = 2;
    if (dsoLevel >= 2) level = 3;
    if (dsoLevel >= 3) level = 1;
  } else if (f < kNarrowField) {
    level = 1;
  } else if (f < 3.55f) {
    level = 3;
  } else if (f < 5.05f) {
    level = 2;
  }
  return level;
}

void DrawObservingListMarks(DrawingContext& d) {
  const core::ChartState& s = core::CurrentChartState;
  const WorkingValues& v = d.Values;
  platform::DrawingSurface& surface = d.Surface;
  const QStringList& list = d.Options.ObservingList;
  if (list.isEmpty() || d.Options.PlotObservingList == 0 ||
      (d.Owner.Name == kAtlasOwner && d.PrintRun()) || (d.Mode != kMainMapMode && d.Mode != kPrintMode)) {
    return;
  }
  const float px = v.DegreesPerPixel;
  const platform::Colour markColour = d.Colour(kListMarkColour);
  if (d.PrintRun()) {
    // Paper has no raster operations: a dotted ring in the copy pen.
    surface.SetFillStyle(platform::kFillTransparent);
    surface.SetDrawStyle(platform::kDrawStyleDot);
  } else {
    surface.SetFillStyle(platform::kFillSolid);
    surface.SetFillColor(markColour);
    surface.SetDrawMode(platform::kDrawModeMergePen);
  }
  // Fields above 100 label the marks even when the option is off.
  const bool labels = s.FieldOfView > 100 || d.Options.ObservingListLabels != 0;
  for (const QString& line : list) {
    const catalog::ListLinePosition place = catalog::ObservingListFixedPosition(line);
    float ra = place.Ra;
    float dec = place.Dec;
    // A cheap test before projecting, 2 degrees wider than the window; the frame test below
    // decides exactly.
    if (dec + 2 < v.Window.DecLow || dec - 2 > v.Window.DecHigh || (ra == 0 && dec == 0)) {
      continue;
    }
    float x = 0;
    float y = 0;
    ProjectPoint(v, ra, dec, x, y);
    if (x < v.XMin || x > v.XMax || y < v.YMin || y > v.YMax) {
      continue;
    }
    // px is degrees per pixel, so the ring keeps a radius of 10 pixels at every field.
    surface.Circle(x, y, 10 * px, markColour);
    if (labels) {
      surface.Circle(x, y, 1.5f * px, kRed);
      LabelInputs label;
      label.NameText = core::StripBlanks(line.left(11));
      label.X = x;
      label.Y = y;
      label.Colour = d.Colour(kListLabelColour);
      label.PrintColour = 0;
      label.FontName = s.ChartFontName;
      label.FontSize = s.ChartFontSize;
      label.OffsetDistance = 18 * px;
      label.DrawingAngle = 0;
      label.PositionAngle = 0;
      PlaceObjectLabel(d, label);
    }
  }
  // The surface is shared with the layers drawn next, so the fill, mode and line style set above
  // must not leak into them.
  surface.SetFillStyle(platform::kFillTransparent);
  surface.SetDrawMode(platform::kDrawModeCopyPen);
  surface.SetDrawStyle(platform::kDrawStyleSolid);
}

// DsoDisplay selects the form: -1 draws nothing, 0 the list marks and a centre cross, -2 the
// marks, a centre circle and the general database, and other values the full sequence of slots.
void DeepSkyPass(DrawingContext& d) {
  core::ChartState& s = core::CurrentChartState;
  if (s.DsoDisplay == -1) {
    return;
  }
  DrawObservingListMarks(d);
  const float f = s.FieldOfView;
  DeepSkyPassState pass;
  pass.SymbolScale = 7.15f / f;
  const float px = d.Values.DegreesPerPixel;
  if (s.DsoDisplay == 0) {
    DrawMarker(QStringLiteral("cross"), 180, 0, 6.2f, kRed, d.Surface, px);
    return;
  }
  int16_t level = DeepSkyDetailLevel(s.DsoLevel, f);
  // Tested after the marks and the cross, so very wide charts still get those but read no
  // database.
  if (f > 100) {
    return;
  }
  // Viewer charts read the general database alone, whatever level was worked out.
  if (d.Mode == kViewerChartMode) {
    level = 0;
  }
  const int slotCount = level > 0 ? 5 : 1;
  if (s.DsoDisplay == -2) {
    if (d.Mode == kFinderMode) {
      return;
    }
    DrawMarker(QStringLiteral("circle"), 180, 0, 3, kRed, d.Surface, px);
    const DatabaseChoice general = PrepareDatabaseSlot(1, 0);
    if (general.Usable && !ReadDatabase(d, pass, general)) {
      return;
    }
    // Drawn again so that the circle also lies over the objects just plotted.
    DrawMarker(QStringLiteral("circle"), 180, 0, 3, kRed, d.Surface, px);
    return;
  }
  for (int i = 1; i <= slotCount; ++i) {
    // Position 1, slot 2, is read only up to field 2.05. At level 0 the jump changes nothing, as
    // PrepareDatabaseSlot ignores i there and the loop ends after one round.
    if (f > kNarrowField && i == 1) {
      i = 2;
    }
    const DatabaseChoice choice = PrepareDatabaseSlot(i, level);
    if (choice.Usable && !ReadDatabase(d, pass, choice)) {
      return;
    }
    if (level == 0) {
      break;
    }
  }
  RunLedaLayer(d);
}

// Unlike DeepSkyPass, this applies no field or level limits: each usable folder is read with all
// its extra volumes.
void AtlasDeepSkyPass(DrawingContext& d) {
  core::ChartState& s = core::CurrentChartState;
  if (s.DsoDisplay == -1) {
    return;
  }
  DrawObservingListMarks(d);
  DeepSkyPassState pass;
  pass.SymbolScale = 7.15f / s.FieldOfView;
  const AtlasPageOptions& atlas = d.Options.Atlas;
  for (const int slot : {2, 3, 8, 7}) {
    // With OnlyGeneral the first round already reads slot 7 from its usual folder and the loop
    // then ends; otherwise slot 7 comes last, from its ATLAS subfolder.
    const int read = atlas.OnlyGeneral ? kGeneralDatabase : slot;
    QString folder = catalog::DatabaseFolderPath(RootFolder(), read);
    if (read == kGeneralDatabase && !atlas.OnlyGeneral) {
      folder = platform::FolderText(platform::ResolvePath(folder, QStringLiteral("ATLAS")));
    }
    const DatabaseChoice choice = ChooseFolder(read, folder);
    if (choice.Usable && !ReadDatabase(d, pass, choice)) {
      return;
    }
    if (atlas.OnlyGeneral) {
      break;
    }
  }
  RunLedaLayer(d);
}

}  // namespace chart
