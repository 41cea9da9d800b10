// Lines and points on a painter surface: wide and repeated figures set from
// kept stamps, merged figures of one colour gathered as a bit mask.
#include "platform/painter_surface.h"
#include "platform/painter_surface_internal.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

// The shape of a figure set from a kept stamp (see "Wide lines and dots"
// below).
struct StampKey {
  bool Dot = false;  // a round dot of Width pixels; else a line of offset (Dx, Dy)
  int Dx = 0;
  int Dy = 0;
  int Width = 0;
  bool HalfPixel = false;  // the figure's point lies at a pixel centre
  Qt::PenCapStyle Cap = Qt::RoundCap;
  Qt::PenJoinStyle Join = Qt::RoundJoin;
  bool operator==(const StampKey&) const = default;
};

namespace {

// Clips the segment a-b to the rectangle (Liang-Barsky); false when nothing of
// it is inside.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& r) {
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  double t0 = 0.0;
  double t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  const QPointF start = a;
  if (t1 < 1.0) b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
  if (t0 > 0.0) a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
  return true;
}

// Whether p lies in r, its edges included.
bool Contains(const QRectF& r, const QPointF& p) {
  return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
}


// Wide lines and dots on images (deep-sky outlines and the rings that fill
// turned ellipses, the Milky Way, boundaries and outline files: tens of
// thousands on a chart) are set from kept stamps. Without antialiasing the
// pixels such a figure covers depend only on its shape (a line's offset
// between its ends, which are whole pixels or pixel centres here) and the
// pen, not on where it lies: each shape is painted once by the painter itself
// into a small image, its pixels kept as runs, and every figure of that shape
// sets the same pixels. Only the copy pen and the merge (OR) pen use stamps:
// both give the same pixel however often it is covered.
constexpr int kStampMaxOffset = 512;
constexpr std::size_t kMaxKeptStamps = 16384;

struct StampHash {
  std::size_t operator()(const StampKey& k) const {
    std::size_t h = std::hash<int>()(k.Dx * 4099 + k.Dy);
    h = h * 31 + static_cast<std::size_t>(k.Width * 8 + k.HalfPixel * 4 + k.Dot * 2);
    return h * 31 + static_cast<std::size_t>(k.Cap * 16 + k.Join);
  }
};

// The pixels of a stamp, counted from the pixel of the figure's point, and
// the rows and columns they lie in.
struct StampPixels {
  std::vector<PixelRun> Runs;
  int Top = 0;
  int Bottom = -1;
  int Left = 0;
  int Right = -1;
  // For a stamp at most 128 columns wide (short lines and dots, the bulk of
  // merged figures): its pixels as a mask of MaskWords words a row (one for
  // stamps up to 64 columns wide, else two), rows Top to Bottom, bit 0 of the
  // first word being column Left. Merging a row is then a few shifts instead
  // of a loop over its runs. Empty for wider stamps.
  std::vector<quint64> RowMasks;
  int MaskWords = 0;
};

// ORs the row masks of a stamp (words a row) into rows of a bit mask `stride`
// words apart, the stamp's first column at bit `shift` of row[0].
void MergeRowMasks(quint64* __restrict row, std::size_t stride, const std::vector<quint64>& masks, int maskWords,
                   int shift) {
  const quint64* __restrict mask = masks.data();
  const quint64* const end = mask + masks.size();
  if (maskWords == 1) {
    if (shift == 0) {
      for (; mask != end; ++mask, row += stride) row[0] |= mask[0];
      return;
    }
    const int back = 64 - shift;
    for (; mask != end; ++mask, row += stride) {
      const quint64 m = mask[0];
      row[0] |= m << shift;
      row[1] |= m >> back;
    }
    return;
  }
  if (shift == 0) {
    for (; mask != end; mask += 2, row += stride) {
      row[0] |= mask[0];
      row[1] |= mask[1];
    }
    return;
  }
  const int back = 64 - shift;
  for (; mask != end; mask += 2, row += stride) {
    const quint64 m0 = mask[0];
    const quint64 m1 = mask[1];
    row[0] |= m0 << shift;
    row[1] |= (m0 >> back) | (m1 << shift);
    row[2] |= m1 >> back;
  }
}

// The pixels of a figure painted by paint(painter, point) at a point of the
// stamp's image (its pixel plus the key's half pixel).
// Small stamps are painted on the top-left corner of one kept image, whose
// painter stays open: making an image and a painter for each costs about a
// third of painting the figure. The corner is cleared before each stamp; the
// figure lies well inside it, so the pixels it covers are those it covers on
// an image of its own.
class StampCanvas {
 public:
  static constexpr int kSide = 160;
  StampCanvas() : image_(kSide, kSide, QImage::Format_RGB32) {
    image_.fill(0);
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    bits_ = const_cast<uchar*>(image_.constBits());
  }
  ~StampCanvas() { painter_.end(); }
  StampCanvas(const StampCanvas&) = delete;
  StampCanvas& operator=(const StampCanvas&) = delete;
  // The painter, with the corner of width x height pixels cleared to black.
  QPainter& Corner(int width, int height) {
    const qsizetype bytesPerLine = image_.bytesPerLine();
    for (int y = 0; y < height; ++y) {
      std::fill_n(reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine), width, QRgb{0xFF000000u});
    }
    painter_.save();
    return painter_;
  }
  // Puts the painter's state back after a stamp.
  void Done() { painter_.restore(); }
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
  QPainter painter_;
  uchar* bits_ = nullptr;
};

template <class Paint>
StampPixels MakeStamp(const StampKey& key, Paint paint) {
  const int margin = key.Width + 3;
  const int startX = margin + std::max(0, -key.Dx);
  const int startY = margin + std::max(0, -key.Dy);
  const int shapeWidth = std::abs(key.Dx) + 2 * margin + 1;
  const int shapeHeight = std::abs(key.Dy) + 2 * margin + 1;
  const double f = key.HalfPixel ? 0.5 : 0.0;
  QImage own;
  const QImage* shape = &own;
  if (shapeWidth <= StampCanvas::kSide && shapeHeight <= StampCanvas::kSide) {
    thread_local StampCanvas canvas;
    paint(canvas.Corner(shapeWidth, shapeHeight), QPointF(startX + f, startY + f));
    canvas.Done();
    shape = &canvas.Image();
  } else {
    own = QImage(shapeWidth, shapeHeight, QImage::Format_RGB32);
    own.fill(0);
    QPainter painter(&own);
    painter.setRenderHint(QPainter::Antialiasing, false);
    paint(painter, QPointF(startX + f, startY + f));
  }
  StampPixels pixels;
  pixels.Top = shapeHeight;
  pixels.Left = shapeWidth;
  const int width = shapeWidth;
  for (int y = 0; y < shapeHeight; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(shape->constScanLine(y));
    for (int x = 0; x < width;) {
      if (row[x] == 0xFF000000u) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < width && row[x] != 0xFF000000u) ++x;
      const PixelRun run{y - startY, from - startX, x - startX, 0};
      pixels.Runs.push_back(run);
      pixels.Top = std::min(pixels.Top, run.Row);
      pixels.Bottom = std::max(pixels.Bottom, run.Row);
      pixels.Left = std::min(pixels.Left, run.X0);
      pixels.Right = std::max(pixels.Right, run.X1 - 1);
    }
  }
  if (pixels.Bottom >= pixels.Top && pixels.Right - pixels.Left < 128) {
    pixels.MaskWords = pixels.Right - pixels.Left < 64 ? 1 : 2;
    pixels.RowMasks.assign(static_cast<std::size_t>(pixels.MaskWords * (pixels.Bottom - pixels.Top + 1)), 0);
    for (const PixelRun& run : pixels.Runs) {
      quint64* row = pixels.RowMasks.data() + pixels.MaskWords * (run.Row - pixels.Top);
      for (int x = run.X0 - pixels.Left; x < run.X1 - pixels.Left; ++x) row[x >> 6] |= quint64{1} << (x & 63);
    }
  }
  return pixels;
}

// Paints the line of a stamp's key from start in white with pen (its colour
// aside, the pen the figure is drawn with).
void PaintStampLine(QPainter& painter, QPen pen, const QPointF& start, const StampKey& key) {
  pen.setColor(Qt::white);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(QLineF(start, start + QPointF(key.Dx, key.Dy)));
}

// The stamps every thread shares: solid lines with round caps and joins up
// to kCommonReach pixels each way, 3 pixels wide between pixel centres (the
// sides of the rings that fill turned ellipses, each ring stepping through
// most directions) and 2 pixels wide between pixel corners (outline files and
// constellation figures). Made once by MakeCommonStamps and never changed
// after; read only once State says they are made.
constexpr int kCommonReach = 16;
constexpr int kCommonSide = 2 * kCommonReach + 1;
constexpr std::array<int, 2> kCommonWidths = {3, 2};
struct CommonStamps {
  enum : int { kNotBegun, kBeingMade, kMade };
  std::atomic<int> State{kNotBegun};
  // For each of kCommonWidths, rows Dy + reach, columns Dx + reach.
  std::vector<StampPixels> Table;
};
CommonStamps& Common() {
  static CommonStamps common;
  return common;
}

// The place of a key in the shared table, or -1 when it has none there.
int CommonIndex(const StampKey& key) {
  if (key.Dot || key.Cap != Qt::RoundCap || key.Join != Qt::RoundJoin || std::abs(key.Dx) > kCommonReach ||
      std::abs(key.Dy) > kCommonReach) {
    return -1;
  }
  for (std::size_t kind = 0; kind < kCommonWidths.size(); ++kind) {
    if (key.Width == kCommonWidths[kind] && key.HalfPixel == CentredOnPixel(Qt::SolidLine, key.Width)) {
      return (static_cast<int>(kind) * kCommonSide + key.Dy + kCommonReach) * kCommonSide + key.Dx + kCommonReach;
    }
  }
  return -1;
}

// The shared stamp of a key, or null when it has none or they are not made.
const StampPixels* CommonStamp(const StampKey& key) {
  const int index = CommonIndex(key);
  if (index < 0) return nullptr;
  CommonStamps& common = Common();
  if (common.State.load(std::memory_order_acquire) != CommonStamps::kMade) return nullptr;
  return &common.Table[static_cast<std::size_t>(index)];
}

thread_local std::size_t stampsMadeHere = 0;

// The kept stamp of a key; paint(painter, point) paints the figure of a
// stamp to be made, in white. A 1-pixel figure, which the painter draws about
// as fast as it is set, gets its stamp the second time its shape comes: the
// first time there is none (null) and the figure is painted as it is, so
// that shapes drawn once cost no stamp.
template <class Paint>
const StampPixels* Stamp(const StampKey& key, Paint paint) {
  thread_local std::unordered_map<StampKey, StampPixels, StampHash> stamps;
  thread_local std::unordered_set<StampKey, StampHash> seenOnce;
  // Short lines of the common widths are also found through a table
  // (a chart looks stamps up a hundred thousand times): one row of the
  // vertical offsets per width, half pixel and horizontal offset, each row
  // made when a stamp of it is first looked up, so that a drawing fills in
  // only the few rows its lines need.
  constexpr int kTableReach = 63;
  constexpr int kTableWidths = 4;
  constexpr int kTableSide = 2 * kTableReach + 1;
  using TableRow = std::array<const StampPixels*, kTableSide>;
  thread_local std::vector<std::unique_ptr<TableRow>> table(static_cast<std::size_t>(kTableWidths * 2 * kTableSide));
  const bool tabled = !key.Dot && key.Width >= 1 && key.Width <= kTableWidths && std::abs(key.Dx) <= kTableReach &&
                      std::abs(key.Dy) <= kTableReach && key.Cap == Qt::RoundCap && key.Join == Qt::RoundJoin;
  const StampPixels** slot = nullptr;
  if (tabled) {
    std::unique_ptr<TableRow>& row =
        table[static_cast<std::size_t>(((key.Width - 1) * 2 + key.HalfPixel) * kTableSide + key.Dx + kTableReach)];
    if (!row) {
      row = std::make_unique<TableRow>();
      row->fill(nullptr);
    }
    slot = &(*row)[static_cast<std::size_t>(key.Dy + kTableReach)];
    if (*slot != nullptr) return *slot;
  }
  if (const StampPixels* common = CommonStamp(key)) {
    if (slot != nullptr) *slot = common;
    return common;
  }
  const auto kept = stamps.find(key);
  if (kept != stamps.end()) {
    if (slot != nullptr) *slot = &kept->second;
    return &kept->second;
  }
  if (key.Width == 1 && seenOnce.insert(key).second) {
    if (seenOnce.size() >= kMaxKeptStamps) seenOnce.clear();
    return nullptr;
  }
  if (stamps.size() >= kMaxKeptStamps) {
    stamps.clear();
    for (std::unique_ptr<TableRow>& row : table) {
      if (row) row->fill(nullptr);
    }
  }
  const StampPixels* made = &stamps.emplace(key, MakeStamp(key, paint)).first->second;
  ++stampsMadeHere;
  if (slot != nullptr) *slot = made;
  return made;
}

}  // namespace

void MakeCommonStamps() {
  CommonStamps& common = Common();
  int expected = CommonStamps::kNotBegun;
  if (!common.State.compare_exchange_strong(expected, CommonStamps::kBeingMade, std::memory_order_acq_rel)) return;
  std::vector<StampPixels> table;
  table.reserve(kCommonWidths.size() * kCommonSide * kCommonSide);
  for (const int width : kCommonWidths) {
    // The pen and the place on pixels of a solid line of that width on an
    // image, as a drawing gives them.
    const QPen pen = LinePen(Qt::white, width, Qt::SolidLine, Qt::RoundCap);
    StampKey key;
    key.Width = width;
    key.HalfPixel = CentredOnPixel(pen);
    for (key.Dy = -kCommonReach; key.Dy <= kCommonReach; ++key.Dy) {
      for (key.Dx = -kCommonReach; key.Dx <= kCommonReach; ++key.Dx) {
        table.push_back(MakeStamp(
            key, [&](QPainter& painter, const QPointF& start) { PaintStampLine(painter, pen, start, key); }));
      }
    }
  }
  common.Table = std::move(table);
  common.State.store(CommonStamps::kMade, std::memory_order_release);
}

std::size_t StampsMadeOnThisThread() { return stampsMadeHere; }

void PainterSurface::PaintLine(const SurfacePrimitive& p) {
  // The pen, known before it is made.
  const PenShape pen = PenShapeOf(p.State);
  if (pen.Style == Qt::NoPen) return;
  PaintDeviceLine(p, pen, LineBounds(pen), ToDevice(p.X1, p.Y1), ToDevice(p.X2, p.Y2));
}

QRectF PainterSurface::LineBounds(const PenShape& pen) const { return DeviceBounds(2 * pen.Width + 2); }

void PainterSurface::PaintDeviceLine(const SurfacePrimitive& p, const PenShape& pen, const QRectF& bounds, QPointF a,
                                     QPointF b) {
  if (!Finite(a) || !Finite(b)) return;
  // A segment with both ends inside the bounds is left as it is by the
  // clipping, which is spared.
  if (!(Contains(bounds, a) && Contains(bounds, b)) && !ClipSegment(a, b, bounds)) return;
  const bool centre = CentredOnPixel(pen.Style, pen.Width);
  const QLineF line(Snap(a, centre), Snap(b, centre));
  // Solid lines are stamped: wide ones anywhere, 1-pixel ones where they lie
  // inside the image (the painter cuts those at its edges before it steps
  // along them).
  const bool stamped =
      pen.Style == Qt::SolidLine &&
      (pen.Cap == Qt::RoundCap ||
       (pen.Cap == Qt::SquareCap && pen.Width == 1.0 && LiesInside(line.p1()) && LiesInside(line.p2())));
  if (stamped && PaintLineStamp(p, pen.Width, line)) return;
  SetPendingRuns();
  painter_.setPen(MakePen(p));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawLine(line);
}

bool PainterSurface::LiesInside(const QPointF& point) const {
  return point.x() >= 0 && point.y() >= 0 && point.x() < ownPixels_.Width && point.y() < ownPixels_.Height;
}

bool PainterSurface::PaintLineStamp(const SurfacePrimitive& p, double penWidth, const QLineF& line) {
  if (penWidth != std::floor(penWidth)) return false;
  StampKey key;
  key.Dx = static_cast<int>(line.dx());
  key.Dy = static_cast<int>(line.dy());
  key.Width = static_cast<int>(penWidth);
  if (key.Dx != line.dx() || key.Dy != line.dy() || std::abs(key.Dx) > kStampMaxOffset ||
      std::abs(key.Dy) > kStampMaxOffset) {
    return false;
  }
  return SetStamp(p, key, line.p1(),
                  [&](QPainter& painter, const QPointF& start) { PaintStampLine(painter, MakePen(p), start, key); });
}

template <class Paint>
bool PainterSurface::SetStamp(const SurfacePrimitive& p, StampKey& key, const QPointF& point, Paint paint) {
  // Stamps are set into 32-bit RGB images the painter alone holds, with the
  // copy or merge pen, for figures placed on whole pixels or pixel centres.
  const int drawMode = p.State.DrawMode;
  const OwnPixelsView own = ownPixels_;
  if (own.Pixels == nullptr || Clipped(*this) || (drawMode != kDrawModeCopyPen && drawMode != kDrawModeMergePen)) {
    return false;
  }
  const double startX = std::floor(point.x());
  const double startY = std::floor(point.y());
  key.HalfPixel = point.x() != startX;
  if ((point.y() != startY) != key.HalfPixel || (key.HalfPixel && point.x() - startX != 0.5) ||
      (key.HalfPixel && point.y() - startY != 0.5) || !(std::fabs(startX) < 1e6 && std::fabs(startY) < 1e6)) {
    return false;
  }
  const StampPixels* kept = Stamp(key, paint);
  if (kept == nullptr) return false;
  const StampPixels& stamp = *kept;
  const QRgb colour = qRgb(ColourRed(p.Ink), ColourGreen(p.Ink), ColourBlue(p.Ink));
  const int x0 = static_cast<int>(startX);
  const int y0 = static_cast<int>(startY);
  if (drawMode == kDrawModeCopyPen) {
    // Copied figures are set at once.
    SetPendingRuns();
    for (const PixelRun& run : stamp.Runs) {
      const int y = y0 + run.Row;
      if (y < 0 || y >= own.Height) continue;
      QRgb* row = own.Pixels + y * own.Stride;
      const int to = std::min(x0 + run.X1, own.Width);
      for (int x = std::max(x0 + run.X0, 0); x < to; ++x) row[x] = colour;
    }
    return true;
  }
  // Merged figures of one colour (the rings that fill a turned ellipse) are
  // gathered (see PendingRuns): a pixel merged twice with a colour ends as
  // one merged once.
  if (pending_.Active && pending_.Colour != colour) SetPendingRuns();
  if (!pending_.Active) StartPendingRuns(colour);
  if (stamp.Bottom < 0) return true;
  // The rows and columns the figure covers, cut to the image.
  const int top = std::max(y0 + stamp.Top, 0);
  const int bottom = std::min(y0 + stamp.Bottom, own.Height - 1);
  const int left = std::max(x0 + stamp.Left, 0);
  const int right = std::min(x0 + stamp.Right, own.Width - 1);
  if (top > bottom || left > right) return true;
  const bool inside = top == y0 + stamp.Top && bottom == y0 + stamp.Bottom && left == x0 + stamp.Left &&
                      right == x0 + stamp.Right;
  quint64* bits = pending_.Bits.data();
  const std::size_t words = static_cast<std::size_t>(pending_.WordsPerRow);
  pending_.Top = std::min(pending_.Top, top);
  pending_.Bottom = std::max(pending_.Bottom, bottom);
  pending_.Left = std::min(pending_.Left, left);
  pending_.Right = std::max(pending_.Right, right);
  if (inside && !stamp.RowMasks.empty()) {
    // Each mask row shifted onto the words of its columns: at most three, the
    // last two of which may lie past the row's end only where the mask is
    // zero (the figure lies inside the image); Bits has two spare words for
    // the last row.
    MergeRowMasks(bits + static_cast<std::size_t>(top) * words + static_cast<std::size_t>(left >> 6), words,
                  stamp.RowMasks, stamp.MaskWords, left & 63);
    return true;
  }
  for (const PixelRun& run : stamp.Runs) {
    const int y = y0 + run.Row;
    int from = x0 + run.X0;
    int to = x0 + run.X1;
    if (!inside) {
      if (y < 0 || y >= own.Height) continue;
      from = std::max(from, 0);
      to = std::min(to, own.Width);
      if (from >= to) continue;
    }
    quint64* row = bits + static_cast<std::size_t>(y) * words;
    const int firstWord = from >> 6;
    const int lastWord = (to - 1) >> 6;
    const quint64 firstMask = ~quint64{0} << (from & 63);
    const quint64 lastMask = ~quint64{0} >> (63 - ((to - 1) & 63));
    if (firstWord == lastWord) {
      row[firstWord] |= firstMask & lastMask;
    } else {
      row[firstWord] |= firstMask;
      for (int w = firstWord + 1; w < lastWord; ++w) row[w] = ~quint64{0};
      row[lastWord] |= lastMask;
    }
  }
  return true;
}

void PainterSurface::StartPendingRuns(QRgb colour) {
  const OwnPixelsView own = ownPixels_;
  const int words = (own.Width + 63) / 64;
  const std::size_t size = static_cast<std::size_t>(words) * static_cast<std::size_t>(own.Height) + 2;
  if (pending_.WordsPerRow != words || pending_.Bits.size() != size) {
    pending_.WordsPerRow = words;
    pending_.Bits.assign(size, 0);
  }
  pending_.Active = true;
  pending_.Colour = colour;
  pending_.Top = own.Height;
  pending_.Bottom = -1;
  pending_.Left = own.Width;
  pending_.Right = -1;
}

void PainterSurface::SetPendingRuns() {
  // Whatever comes next is not merged into the gathered pixels: a figure
  // being drawn is no longer made of merged pixels alone.
  figure_.Keepable = false;
  if (!pending_.Active) return;
  pending_.Active = false;
  const OwnPixelsView own = ownPixels_;
  if (own.Pixels == nullptr || pending_.Bottom < 0) return;
  const QRgb colour = pending_.Colour;
  for (int y = pending_.Top; y <= pending_.Bottom; ++y) {
    quint64* bits = pending_.Bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pending_.WordsPerRow);
    QRgb* row = own.Pixels + y * own.Stride;
    for (int w = pending_.Left >> 6; w <= pending_.Right >> 6; ++w) {
      quint64 mask = bits[w];
      if (mask == 0) continue;
      bits[w] = 0;
      QRgb* pixels = row + w * 64;
      if (mask == ~quint64{0}) {
        for (int x = 0; x < 64; ++x) pixels[x] |= colour;
        continue;
      }
      while (mask != 0) {
        pixels[std::countr_zero(mask)] |= colour;
        mask &= mask - 1;
      }
    }
  }
}

void PainterSurface::PaintPoint(const SurfacePrimitive& p) {
  const QColor ink = ToQColor(p.Ink);
  const QPointF exact = ToDevice(p.X1, p.Y1);
  if (!Finite(exact)) return;
  const double diameter = IsPaper() ? PaperPenMillimetres(p.State.DrawWidth) * PixelRatio() * kScreenPixelsPerMillimetre
                                    : p.State.DrawWidth * PixelRatio();
  if (!DeviceBounds(diameter + 2).contains(exact)) return;
  if (!IsPaper() && p.State.DrawWidth == 1) {
    const QPointF point = Device(p.X1, p.Y1, false);
    const OwnPixelsView own = ownPixels_;
    if (own.Pixels != nullptr && p.State.DrawMode == kDrawModeCopyPen && !Clipped(*this)) {
      // The pixel the painter's 1-pixel point sets, set directly.
      SetPendingRuns();
      const int x = static_cast<int>(point.x());
      const int y = static_cast<int>(point.y());
      if (x >= 0 && y >= 0 && x < own.Width && y < own.Height) own.Pixels[y * own.Stride + x] = ink.rgba();
      return;
    }
    StampKey key;
    key.Dot = true;
    key.Width = 1;
    if (SetStamp(p, key, point, [&](QPainter& painter, const QPointF& at) {
          painter.setPen(QPen(Qt::white, 1));
          painter.drawPoint(at);
        })) {
      return;
    }
    SetPendingRuns();
    painter_.setPen(QPen(ink, 1));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPoint(point);
    return;
  }
  // A round dot DrawWidth screen pixels across. On images the radius stays a
  // hair inside the half-pixel steps so that the dot covers whole pixels
  // symmetrically (3 pixels wide makes a 3 x 3 square).
  const bool centre = p.State.DrawWidth % 2 == 1;
  const double radius = IsPaper() ? diameter / 2 : diameter / 2 - 0.01;
  const QPointF point = Device(p.X1, p.Y1, centre);
  if (!IsPaper()) {
    StampKey key;
    key.Dot = true;
    key.Width = p.State.DrawWidth;
    if (SetStamp(p, key, point, [&](QPainter& painter, const QPointF& at) {
          painter.setPen(Qt::NoPen);
          painter.setBrush(QColor(Qt::white));
          painter.drawEllipse(at, radius, radius);
        })) {
      return;
    }
  }
  SetPendingRuns();
  if (IsPaper()) {
    // A dot outside the page's clip is left out of the file altogether;
    // inside, it is one round-capped stroke, which a PDF file holds in a few
    // bytes (an index page prints thousands along the charts' borders).
    const QRectF clip = PageStyleOf(*this).Clip;
    if (!clip.isEmpty() && !clip.adjusted(-radius, -radius, radius, radius).contains(point)) return;
    AddPaperDot(point, diameter, ink);
    return;
  }
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(ink);
  painter_.drawEllipse(point, radius, radius);
}

}  // namespace platform
