#include "platform/painter_surface.h"

#include "platform/printed_page.h"
#include "platform/vector_state.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <tuple>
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

// Round dots on paper (star discs and their rims, points), gathered so that
// the dots of one pen are painted by one call: a PDF file then holds the pen
// once and each dot as a move and a line of one stroke, instead of a pen and
// a stroke for every dot (a star atlas page holds tens of thousands).
//
// Painting the dots in another order leaves the page as it was as long as
// any two dots that overlap keep their order. Each dot gets a level one
// above the highest level of the earlier dots it may overlap; the dots are
// painted level by level, and those of one level, which never overlap, are
// grouped by pen. Overlap is judged on a grid of cells over the page, each
// holding the highest level of the waiting dots that reach into it, with
// every dot widened by a margin so that dots that only share a pixel of a
// rendering of the page keep their order too.
struct PaperDots {
  struct Dot {
    QPointF Centre;
    double Diameter = 0;
    QRgb Colour = 0;
    int Level = 0;
  };

  // Sets the grid up for a page of width x height device pixels and cells of
  // `side` pixels.
  void Fit(int width, int height, double side) {
    const int columns = static_cast<int>(std::ceil(width / side)) + 1;
    const int rows = static_cast<int>(std::ceil(height / side)) + 1;
    if (columns == Columns && rows == Rows && side == CellSide) return;
    CellSide = side;
    Columns = columns;
    Rows = rows;
    const auto cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    CellLevels.assign(cells, 0);
    CellGenerations.assign(cells, 0);
    Generation = 1;
  }
  // Visits the cells a device rectangle reaches, those beyond the page's
  // edges counted in the edge cells.
  template <class Visit>
  void ForEachCell(const QRectF& r, Visit visit) {
    const auto cell = [this](double at, int count) {
      return static_cast<int>(std::clamp(std::floor(at / CellSide), 0.0, static_cast<double>(count - 1)));
    };
    const int left = cell(r.left(), Columns);
    const int right = cell(r.right(), Columns);
    for (int row = cell(r.top(), Rows), bottom = cell(r.bottom(), Rows); row <= bottom; ++row) {
      const std::size_t first = static_cast<std::size_t>(row) * static_cast<std::size_t>(Columns);
      for (std::size_t i = first + left; i <= first + right; ++i) visit(i);
    }
  }
  // Forgets the levels of the cells once the dots are painted.
  void Painted() {
    Dots.clear();
    if (++Generation == 0) {
      std::fill(CellGenerations.begin(), CellGenerations.end(), 0);
      Generation = 1;
    }
  }

  std::vector<Dot> Dots;
  QRectF Clip;          // the page's clip while the dots wait
  double CellSide = 1;  // device pixels
  int Columns = 0;
  int Rows = 0;
  // Per cell: the highest level of a waiting dot reaching into it, valid
  // while its generation is the current one.
  std::vector<int> CellLevels;
  std::vector<std::uint32_t> CellGenerations;
  std::uint32_t Generation = 1;
};

namespace {

// A printed page's clip to its chart (none when empty) on the painter, set
// only when it changed: a PDF page records every change.
void ApplyClip(QPainter& painter, const QRectF& clip) {
  if (clip.isEmpty()) {
    if (painter.hasClipping()) painter.setClipping(false);
  } else if (!painter.hasClipping() || painter.clipBoundingRect() != clip) {
    painter.setClipRect(clip);
  }
}

// Whether a printed page's clip holds: figures of known pixels, set
// straight into an image, cannot be clipped.
bool Clipped(const DrawingSurface& surface) { return !PageStyleOf(surface).Clip.isEmpty(); }

// A round disc of a solid pen and a solid or no fill, on paper, as round
// dots: the outline's dot, then the fill's inside it; the same figure, which
// a PDF file holds as one short stroke each instead of a curved outline and
// its fill (star charts print thousands). addDot(diameter, colour) takes each
// dot. False (no dot) for any other figure.
template <class AddDot>
bool RoundDots(double rx, double ry, const QPen& pen, const QBrush& fill, AddDot addDot) {
  const bool outline = pen.style() != Qt::NoPen;
  if (rx != ry || !(rx > 0) || (outline && pen.style() != Qt::SolidLine)) return false;
  if (fill.style() != Qt::NoBrush && fill.style() != Qt::SolidPattern) return false;
  if (!outline && fill.style() == Qt::NoBrush) return true;
  if (outline && fill.style() == Qt::NoBrush) return false;  // a ring
  const double penWidth = outline ? pen.widthF() : 0.0;
  if (outline) addDot(2 * rx + penWidth, pen.color());
  if (2 * rx - penWidth > 0) addDot(2 * rx - penWidth, fill.color());
  return true;
}

// The font text is drawn and measured in: the surface's, raised to a printed
// page's floor.
SurfaceFont DrawnFont(const DrawingSurface& surface) {
  SurfaceFont font = surface.Font();
  font.Size = StyledFontSize(PageStyleOf(surface), font.Size);
  return font;
}

// Screen pixels per inch: the unit of line widths, dot sizes and font sizes.
constexpr double kScreenDpi = 96.0;
// A circle wider than this many device pixels is not drawn (the raster engine
// cannot place such coordinates; no chart shows a meaningful part of it).
constexpr double kMaxCircleRadiusPixels = 1e6;

QColor ToQColor(Colour colour) { return QColor(ColourRed(colour), ColourGreen(colour), ColourBlue(colour)); }

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }
bool Finite(const QPointF& p) { return Finite(p.x(), p.y()); }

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

QPointF Clamp(const QPointF& p, const QRectF& r) {
  return {std::clamp(p.x(), r.left(), r.right()), std::clamp(p.y(), r.top(), r.bottom())};
}

Qt::PenStyle PenStyleFor(int drawStyle) {
  switch (drawStyle) {
    case kDrawStyleDash: return Qt::DashLine;
    case kDrawStyleDot: return Qt::DotLine;
    case kDrawStyleDashDot: return Qt::DashDotLine;
    case kDrawStyleDashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

Qt::BrushStyle BrushStyleFor(int fillStyle) {
  switch (fillStyle) {
    case kFillSolid: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;  // upward diagonal: lines rising to the right
    case 5: return Qt::FDiagPattern;  // downward diagonal
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;  // 1 transparent
  }
}

QPainter::CompositionMode CompositionFor(int drawMode) {
  switch (drawMode) {
    case kDrawModeMergePen: return QPainter::RasterOp_SourceOrDestination;
    case kDrawModeMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case kDrawModeXorPen: return QPainter::RasterOp_SourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;  // copy pen; colours are opaque
  }
}

bool IsRasterOp(int drawMode) { return CompositionFor(drawMode) != QPainter::CompositionMode_SourceOver; }

// Small round discs (star symbols, thousands on a chart) are painted from
// sprites: the disc is rasterized once by the painter itself into a small
// image, then copied onto the chart for every disc of the same radius and
// colours. Without antialiasing the pixels a disc covers depend only on its
// radius and on where its centre falls within the pixel, so the copy covers
// the pixels painting the disc would. The radius is taken to 1/64 pixel.
constexpr double kSpriteMaxRadius = 24.0;
constexpr double kSpriteRadiusSteps = 64.0;
// Opaque marker colours of a disc's outline and fill in its shape image.
constexpr QRgb kShapeOutline = 0xFFFF0000;
constexpr QRgb kShapeFill = 0xFF0000FF;
// Kept sprites and shapes; the caches start afresh when they grow past this.
constexpr std::size_t kMaxKeptSprites = 4096;

struct DiscShapeKey {
  int RadiusSteps = 0;
  bool Outline = false;
  bool Fill = false;
  bool HalfPixel = false;  // the centre lies at a pixel's centre, not its corner
  bool operator==(const DiscShapeKey&) const = default;
};

struct DiscSpriteKey {
  DiscShapeKey Shape;
  QRgb OutlineColour = 0;
  QRgb FillColour = 0;
  bool operator==(const DiscSpriteKey&) const = default;
};

struct DiscKeyHash {
  std::size_t operator()(const DiscShapeKey& k) const {
    return std::hash<int>()(k.RadiusSteps * 8 + k.Outline * 4 + k.Fill * 2 + k.HalfPixel);
  }
  std::size_t operator()(const DiscSpriteKey& k) const {
    const std::size_t h = (*this)(k.Shape);
    return h ^ (std::hash<QRgb>()(k.OutlineColour) * 0x9E3779B1u) ^ (std::hash<QRgb>()(k.FillColour) << 1);
  }
};

// The margin in pixels between a disc's radius and the sprite's border (the
// 1-pixel outline may reach a pixel past the radius).
int SpriteOrigin(double radius) { return static_cast<int>(std::ceil(radius)) + 3; }

// The shape of a disc in marker colours on a transparent image, its centre
// at pixel (origin, origin) plus the half-pixel offset of the key.
QImage DiscShape(const DiscShapeKey& key, const QPen& pen) {
  const double radius = key.RadiusSteps / kSpriteRadiusSteps;
  const int origin = SpriteOrigin(radius);
  QImage shape(2 * origin + 1, 2 * origin + 1, QImage::Format_ARGB32_Premultiplied);
  shape.fill(Qt::transparent);
  QPainter painter(&shape);
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen outline = pen;
  outline.setColor(QColor::fromRgba(kShapeOutline));
  painter.setPen(key.Outline ? outline : QPen(Qt::NoPen));
  painter.setBrush(key.Fill ? QBrush(QColor::fromRgba(kShapeFill)) : QBrush(Qt::NoBrush));
  const double centre = origin + (key.HalfPixel ? 0.5 : 0.0);
  painter.drawEllipse(QRectF(centre - radius, centre - radius, 2 * radius, 2 * radius));
  painter.end();
  return shape;
}

// Pixels [X0, X1) of row Row of one colour, counted from a figure's own
// pixel (a disc's centre pixel, a line's start).
struct PixelRun {
  int Row = 0;
  int X0 = 0;
  int X1 = 0;
  QRgb Colour = 0;
};

// A disc in its own colours: as an image, and as the runs of its opaque
// pixels counted from its centre pixel.
struct DiscSpriteImage {
  QImage Image;
  std::vector<PixelRun> Runs;
};

DiscSpriteImage ColourDiscShape(const QImage& shape, QRgb outline, QRgb fill, int origin) {
  DiscSpriteImage sprite;
  sprite.Image = QImage(shape.size(), QImage::Format_ARGB32_Premultiplied);
  const int width = shape.width();
  for (int y = 0; y < shape.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
    auto* to = reinterpret_cast<QRgb*>(sprite.Image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      to[x] = from[x] == kShapeOutline ? outline : from[x] == kShapeFill ? fill : 0;
    }
    for (int x = 0; x < width;) {
      const QRgb colour = to[x];
      const int start = x;
      while (x < width && to[x] == colour) ++x;
      if (qAlpha(colour) != 0) sprite.Runs.push_back({y - origin, start - origin, x - origin, colour});
    }
  }
  return sprite;
}

// The sprite of a disc and the offset of its centre pixel within it;
// makePen() gives the pen of a shape to be made.
template <class MakePen>
const DiscSpriteImage& DiscSprite(const DiscSpriteKey& key, MakePen makePen, int& origin) {
  thread_local std::unordered_map<DiscShapeKey, QImage, DiscKeyHash> shapes;
  thread_local std::unordered_map<DiscSpriteKey, DiscSpriteImage, DiscKeyHash> sprites;
  origin = SpriteOrigin(key.Shape.RadiusSteps / kSpriteRadiusSteps);
  const auto kept = sprites.find(key);
  if (kept != sprites.end()) return kept->second;
  if (sprites.size() >= kMaxKeptSprites) sprites.clear();
  if (shapes.size() >= kMaxKeptSprites) shapes.clear();
  auto shape = shapes.find(key.Shape);
  if (shape == shapes.end()) shape = shapes.emplace(key.Shape, DiscShape(key.Shape, makePen())).first;
  return sprites.emplace(key, ColourDiscShape(shape->second, key.OutlineColour, key.FillColour, origin))
      .first->second;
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
  if (slot != nullptr) *slot = made;
  return made;
}

QString DefaultSansFamily() {
  const QStringList families = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
  // A font asks for its families in turn and takes the first installed one:
  // that one is found in the font database without loading a font (which
  // costs about a tenth of a first chart).
  for (const QString& family : families) {
    if (QFontDatabase::hasFamily(family)) return family;
  }
  QFont font;
  font.setStyleHint(QFont::SansSerif);
  font.setFamilies(families);
  return QFontInfo(font).family();
}

}  // namespace

FaceStyle DisplayFaceStyle(const QString& name) {
  FaceStyle style;
  for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (word.startsWith(QLatin1String("Bd"), Qt::CaseInsensitive)) style.Bold = true;
    if (word.endsWith(QLatin1String("Oul"), Qt::CaseInsensitive)) style.Outline = true;
  }
  return style;
}

QString MapFontFamily(const QString& name) {
  static QHash<QString, QString> cache;
  const auto found = cache.constFind(name);
  if (found != cache.constEnd()) return *found;
  const QString trimmed = name.trimmed();
  QString family = trimmed;
  if (trimmed.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0) {
    family = QStringLiteral("Liberation Sans");
  } else if (trimmed.compare(QStringLiteral("Arial Narrow"), Qt::CaseInsensitive) == 0) {
    family = QStringLiteral("Liberation Sans Narrow");
  }
  if (family.isEmpty() || !QFontDatabase::hasFamily(family)) family = DefaultSansFamily();
  cache.insert(name, family);
  return family;
}

PainterSurface::PainterSurface(int width, int height)
    : ownImage_(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32), image_(&ownImage_), device_(&ownImage_) {
  if (!ownImage_.isNull()) ownImage_.fill(ToQColor(BackColor()));
  ResetPixelScale();
}

PainterSurface::PainterSurface(QImage& image) : image_(&image), device_(&image) {
  const QImage::Format format = image.format();
  if (!image.isNull() && format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied) {
    image = image.convertToFormat(QImage::Format_RGB32);
  }
  ResetPixelScale();
}

PainterSurface::PainterSurface(QPrinter& printer) : paged_(&printer), device_(&printer) { ResetPixelScale(); }

PainterSurface::PainterSurface(const QString& pdfPath, const QPageLayout& layout, int dotsPerInch)
    : pdf_(std::make_unique<QPdfWriter>(pdfPath)) {
  pdf_->setResolution(dotsPerInch > 0 ? dotsPerInch : 600);
  pdf_->setPageLayout(layout);
  pdf_->setCreator(QStringLiteral("Orvantix"));
  paged_ = pdf_.get();
  device_ = pdf_.get();
  ResetPixelScale();
}

PainterSurface::~PainterSurface() {
  SetPendingRuns();
  PaintPaperDots();
  if (painter_.isActive()) painter_.end();
}

// While the painter holds the image its size is kept with its pixels, and
// while it paints a document the page's size (every figure asks for it
// several times, and a PDF writer works it out from its page layout).
int PainterSurface::PixelWidth() const {
  if (ownPixels_.Pixels != nullptr) return ownPixels_.Width;
  if (!paperPixels_.isEmpty()) return paperPixels_.width();
  return image_ ? image_->width() : device_->width();
}

int PainterSurface::PixelHeight() const {
  if (ownPixels_.Pixels != nullptr) return ownPixels_.Height;
  if (!paperPixels_.isEmpty()) return paperPixels_.height();
  return image_ ? image_->height() : device_->height();
}

double PainterSurface::PixelRatio() const {
  if (!IsPaper()) return 1.0;
  const int dpi = device_->logicalDpiX();
  return dpi > 0 ? dpi / kScreenDpi : 1.0;
}

const QImage& PainterSurface::Image() const {
  static const QImage kNone;
  return image_ ? *image_ : kNone;
}

void PainterSurface::ResizeImage(int width, int height) {
  if (!image_) return;
  Flush();
  *image_ = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  if (!image_->isNull()) image_->fill(ToQColor(BackColor()));
  ResetPixelScale();
}

void PainterSurface::Flush() {
  SetPendingRuns();
  if (image_ && painter_.isActive()) painter_.end();
  ownPixels_ = {};
}

void PainterSurface::NewPage() {
  if (IsPaper() && painter_.isActive()) {
    PaintPaperDots();
    pageBreakPending_ = true;
  }
}

QPainter* PainterSurface::Begin() {
  if (documentFailed_) return nullptr;
  if (painter_.isActive()) {
    if (pageBreakPending_) {
      pageBreakPending_ = false;
      if (!paged_->newPage()) {
        failed_ = documentFailed_ = true;
        return nullptr;
      }
    }
    return &painter_;
  }
  if (image_ && image_->isNull()) return nullptr;
  if (!painter_.begin(device_)) {
    failed_ = documentFailed_ = true;
    return nullptr;
  }
  // While the painter holds an image no one else shares, figures of known
  // pixels are set straight into the buffer it paints.
  ownPixels_ = {};
  if (image_ && image_->format() == QImage::Format_RGB32 && image_->isDetached()) {
    ownPixels_.Pixels = reinterpret_cast<QRgb*>(const_cast<uchar*>(image_->constBits()));
    ownPixels_.Width = image_->width();
    ownPixels_.Height = image_->height();
    ownPixels_.Stride = image_->bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  }
  if (IsPaper()) paperPixels_ = QSize(device_->width(), device_->height());
  pageBreakPending_ = false;
  painter_.setRenderHint(QPainter::Antialiasing, IsPaper());
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  return &painter_;
}

void PainterSurface::EndDocument() {
  SetPendingRuns();
  PaintPaperDots();
  if (painter_.isActive() && !painter_.end() && IsPaper()) failed_ = true;
  ownPixels_ = {};
  paperPixels_ = {};
  pageBreakPending_ = false;
  documentFailed_ = false;
}

void PainterSurface::Emit(const SurfacePrimitive& p) {
  EmitPrimitive(p);
  // Qt's raster routines may leave the AVX registers' upper halves set,
  // which slows all the chart code that follows (vector_state.h).
  ClearUpperVectorState();
}

void PainterSurface::EmitLines(const SurfacePrimitive& line, const QPointF* points, int count) {
  // What EmitPrimitive does before a line, done once: the lines of one call
  // change neither the page, the clip, the draw mode nor the waiting dots.
  PaintPaperDots();
  if (!Begin()) return;
  ApplyClip(painter_, PageStyleOf(*this).Clip);
  ApplyDrawMode(line.State.DrawMode);
  const PenShape pen = PenShapeOf(line.State);
  if (pen.Style != Qt::NoPen) {
    // Each point is brought to the device once, for the line it ends and the
    // line it starts.
    const QRectF bounds = LineBounds(pen);
    QPointF from = ToDevice(line.X1, line.Y1);
    QPointF to = ToDevice(line.X2, line.Y2);
    PaintDeviceLine(line, pen, bounds, from, to);
    ClearUpperVectorState();
    for (int i = 0; i < count; ++i) {
      from = to;
      to = ToDevice(points[i].x(), points[i].y());
      PaintDeviceLine(line, pen, bounds, from, to);
      ClearUpperVectorState();
    }
  }
}

void PainterSurface::EmitPrimitive(const SurfacePrimitive& p) {
  // Gathered figures are set before any other figure (lines and points that
  // do not join them set them themselves).
  if (p.Kind != PrimitiveKind::Line && p.Kind != PrimitiveKind::Point) SetPendingRuns();
  // So are the waiting dots on paper before any figure that does not join
  // them (circles that are not round dots paint them themselves).
  if (p.Kind != PrimitiveKind::Circle && p.Kind != PrimitiveKind::Point) PaintPaperDots();
  switch (p.Kind) {
    case PrimitiveKind::Refresh: Flush(); return;
    case PrimitiveKind::EndDoc: EndDocument(); return;
    case PrimitiveKind::Clear: ClearSurface(p.Ink); return;
    default: break;
  }
  if (!Begin()) return;
  const QRectF clip = PageStyleOf(*this).Clip;
  if (paperDots_ && !paperDots_->Dots.empty() && paperDots_->Clip != clip) PaintPaperDots();
  ApplyClip(painter_, clip);
  ApplyDrawMode(p.State.DrawMode);
  switch (p.Kind) {
    case PrimitiveKind::Line: PaintLine(p); break;
    case PrimitiveKind::Box: PaintBox(p, false); break;
    case PrimitiveKind::FilledBox: PaintBox(p, true); break;
    case PrimitiveKind::Circle: PaintCircle(p); break;
    case PrimitiveKind::Point: PaintPoint(p); break;
    case PrimitiveKind::Text: PaintText(p); break;
    default: break;
  }
}

void PainterSurface::ClearSurface(Colour colour) {
  const QColor fill = ToQColor(colour);
  // Paper is white: clearing a page not yet started to white, with no picture
  // to paint over it, needs no page.
  if (IsPaper() && fill == QColor(Qt::white) && clearPicture_.isNull() &&
      (!painter_.isActive() || pageBreakPending_)) {
    return;
  }
  if (!Begin()) return;
  painter_.setCompositionMode(IsPaper() ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_Source);
  painter_.fillRect(QRectF(0, 0, PixelWidth(), PixelHeight()), fill);
  if (!clearPicture_.isNull()) {
    const QSizeF size = QSizeF(clearPicture_.size()).scaled(PixelWidth(), PixelHeight(), Qt::KeepAspectRatio);
    const QRectF place((PixelWidth() - size.width()) / 2, (PixelHeight() - size.height()) / 2, size.width(),
                       size.height());
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.drawImage(place, clearPicture_);
  }
}

void PainterSurface::ApplyDrawMode(int drawMode) {
  painter_.setCompositionMode(IsPaper() ? QPainter::CompositionMode_SourceOver : CompositionFor(drawMode));
}

QPointF PainterSurface::Device(double x, double y, bool centre) const { return Snap(ToDevice(x, y), centre); }

QPointF PainterSurface::Snap(const QPointF& d, bool centre) const {
  if (IsPaper()) return d;
  const double offset = centre ? 0.5 : 0.0;
  return {std::floor(d.x() + 0.5) + offset, std::floor(d.y() + 0.5) + offset};
}

QRectF PainterSurface::DeviceBounds(double margin) const {
  return {-margin, -margin, PixelWidth() + 2 * margin, PixelHeight() + 2 * margin};
}

namespace {

// On images a stroke of odd width above 1 is centred on pixel centres so that
// it covers whole pixels evenly on both sides; a 1-pixel stroke and an even
// width sit on the pixel's corner.
bool CentredOnPixel(Qt::PenStyle style, double width) {
  if (style == Qt::NoPen) return true;
  const long rounded = std::lround(width);
  return rounded > 1 && rounded % 2 == 1;
}
bool CentredOnPixel(const QPen& pen) { return CentredOnPixel(pen.style(), pen.widthF()); }

}  // namespace

PainterSurface::PenShape PainterSurface::PenShapeOf(const SurfaceState& s) const {
  PenShape shape;
  if (s.DrawStyle == kDrawStyleTransparent) return shape;
  // On paper a pen of n screen pixels has its printed width (a hairline for
  // one pixel); on images it covers n pixels.
  shape.Width = IsPaper() ? PaperPenMillimetres(s.DrawWidth) * PixelRatio() * kScreenPixelsPerMillimetre
                          : s.DrawWidth * PixelRatio();
  // Dashed and dotted styles apply to 1-pixel lines only; wider lines are solid.
  shape.Style = s.DrawWidth == 1 ? PenStyleFor(s.DrawStyle) : Qt::SolidLine;
  if (shape.Style != Qt::SolidLine) {
    shape.Cap = Qt::FlatCap;
  } else if (s.DrawWidth == 1 && !IsPaper()) {
    shape.Cap = Qt::SquareCap;  // a 1-pixel line covers both end points
  } else {
    shape.Cap = Qt::RoundCap;
  }
  return shape;
}

QPen PainterSurface::MakePen(const SurfacePrimitive& p) const {
  const PenShape shape = PenShapeOf(p.State);
  if (shape.Style == Qt::NoPen) return QPen(Qt::NoPen);
  QPen pen(ToQColor(p.Ink));
  pen.setWidthF(shape.Width);
  pen.setStyle(shape.Style);
  pen.setCapStyle(shape.Cap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

QBrush PainterSurface::MakeFillBrush(const SurfaceState& state) const {
  return QBrush(ToQColor(state.FillColor), BrushStyleFor(state.FillStyle));
}

QBrush PainterSurface::FillFirstOnPaper(const QPainterPath& shape, const QBrush& brush) {
  const Qt::BrushStyle style = brush.style();
  if (!IsPaper() || style == Qt::NoBrush || style == Qt::SolidPattern) return brush;
  // Qt lays hatch patterns out in device pixels, which makes them a dense
  // tint at print resolution (and the PDF engine ignores brush transforms).
  // On paper the hatch lines are drawn here instead, 8 screen pixels apart
  // and 1 screen pixel wide, as they look on screen.
  const double ratio = PixelRatio();
  const double step = 8 * ratio;
  const QRectF r = shape.boundingRect();
  painter_.save();
  painter_.setClipPath(shape, Qt::IntersectClip);
  painter_.setPen(QPen(brush.color(), ratio, Qt::SolidLine, Qt::FlatCap));
  const bool horizontal = style == Qt::HorPattern || style == Qt::CrossPattern;
  const bool vertical = style == Qt::VerPattern || style == Qt::CrossPattern;
  const bool rising = style == Qt::BDiagPattern || style == Qt::DiagCrossPattern;
  const bool falling = style == Qt::FDiagPattern || style == Qt::DiagCrossPattern;
  if (horizontal) {
    for (double y = std::ceil(r.top() / step) * step; y <= r.bottom(); y += step) {
      painter_.drawLine(QLineF(r.left(), y, r.right(), y));
    }
  }
  if (vertical) {
    for (double x = std::ceil(r.left() / step) * step; x <= r.right(); x += step) {
      painter_.drawLine(QLineF(x, r.top(), x, r.bottom()));
    }
  }
  if (rising) {  // lines x + y = c
    for (double c = std::ceil((r.left() + r.top()) / step) * step; c <= r.right() + r.bottom(); c += step) {
      painter_.drawLine(QLineF(c - r.bottom(), r.bottom(), c - r.top(), r.top()));
    }
  }
  if (falling) {  // lines x - y = c
    for (double c = std::ceil((r.left() - r.bottom()) / step) * step; c <= r.right() - r.top(); c += step) {
      painter_.drawLine(QLineF(c + r.top(), r.top(), c + r.bottom(), r.bottom()));
    }
  }
  painter_.restore();
  return QBrush(Qt::NoBrush);
}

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
  return SetStamp(p, key, line.p1(), [&](QPainter& painter, const QPointF& start) {
    QPen pen = MakePen(p);
    pen.setColor(Qt::white);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QLineF(start, start + QPointF(key.Dx, key.Dy)));
  });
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
  if (!pending_.Active) {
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

void PainterSurface::SetPendingRuns() {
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

void PainterSurface::PaintBox(const SurfacePrimitive& p, bool filled) {
  QPen pen = MakePen(p);
  pen.setJoinStyle(Qt::MiterJoin);
  const QRectF bounds = DeviceBounds(2.0 * p.State.DrawWidth * PixelRatio() + 2);
  QPointF a = ToDevice(p.X1, p.Y1);
  QPointF b = ToDevice(p.X2, p.Y2);
  if (!Finite(a) || !Finite(b)) return;
  const QRectF box = QRectF(a, b).normalized();
  if (box.right() < bounds.left() || box.left() > bounds.right() || box.bottom() < bounds.top() ||
      box.top() > bounds.bottom()) {
    return;
  }
  a = Clamp(box.topLeft(), bounds);
  b = Clamp(box.bottomRight(), bounds);
  a = Snap(a, false);
  b = Snap(b, false);
  // On images the box covers the pixels of both corners.
  const double inclusive = IsPaper() ? 0.0 : 1.0;
  const QRectF area(a.x(), a.y(), b.x() - a.x() + inclusive, b.y() - a.y() + inclusive);

  if (filled) {
    // BF: filled with the line colour, whatever the fill style.
    const QColor ink = ToQColor(p.Ink);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ink);
    painter_.drawRect(area);
    if (p.State.DrawWidth > 1 && pen.style() != Qt::NoPen) {
      pen.setStyle(Qt::SolidLine);
      painter_.setPen(pen);
      painter_.setBrush(Qt::NoBrush);
      const double offset = IsPaper() ? 0.0 : (CentredOnPixel(pen) ? 0.5 : 0.0);
      painter_.drawRect(QRectF(a.x() + offset, a.y() + offset, b.x() - a.x(), b.y() - a.y()));
    }
    return;
  }

  const QBrush brush = MakeFillBrush(p.State);
  if (pen.style() == Qt::NoPen) {
    if (brush.style() == Qt::NoBrush) return;
    QPainterPath shape;
    shape.addRect(area);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(FillFirstOnPaper(shape, brush));
    painter_.drawRect(area);
    return;
  }
  // A 1-pixel outline of an image covers the corner pixels; wider outlines are
  // centred on the box's edges.
  const double offset = IsPaper() ? 0.0 : (CentredOnPixel(pen) ? 0.5 : 0.0);
  const QRectF outline(a.x() + offset, a.y() + offset, b.x() - a.x(), b.y() - a.y());
  QPainterPath shape;
  shape.addRect(outline);
  painter_.setBrush(FillFirstOnPaper(shape, brush));
  painter_.setPen(pen);
  painter_.drawRect(outline);
}

void PainterSurface::PaintCircle(const SurfacePrimitive& p) {
  // The pen, known before it is made.
  const PenShape penShape = PenShapeOf(p.State);
  const double pixelsPerUnitX = 1.0 / std::fabs(UnitsPerPixelX());
  const double pixelsPerUnitY = 1.0 / std::fabs(UnitsPerPixelY());
  // The radius is in horizontal units up to aspect 1 and in vertical units
  // above it; the figure is round in device pixels with aspect = ry / rx.
  double rx = 0;
  double ry = 0;
  if (p.Aspect <= 1.0) {
    rx = p.Radius * pixelsPerUnitX;
    ry = rx * p.Aspect;
  } else {
    ry = p.Radius * pixelsPerUnitY;
    rx = ry / p.Aspect;
  }
  const QPointF exact = ToDevice(p.X1, p.Y1);
  if (!Finite(exact) || !Finite(rx, ry) || rx > kMaxCircleRadiusPixels || ry > kMaxCircleRadiusPixels) return;
  const QRectF bounds = DeviceBounds(2 * penShape.Width + 2);
  if (exact.x() + rx < bounds.left() || exact.x() - rx > bounds.right() || exact.y() + ry < bounds.top() ||
      exact.y() - ry > bounds.bottom()) {
    return;
  }
  const QPointF c = Device(p.X1, p.Y1, CentredOnPixel(penShape.Style, penShape.Width));
  const QRectF rect(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
  const Qt::BrushStyle fillStyle = BrushStyleFor(p.State.FillStyle);

  const bool hasStart = !std::isnan(p.StartAngle);
  const bool hasEnd = !std::isnan(p.EndAngle);
  if (!hasStart && !hasEnd) {
    if (penShape.Style == Qt::NoPen && fillStyle == Qt::NoBrush) return;
    if (PaintDiscSprite(p, penShape, fillStyle, c, rx, ry)) return;
  }
  const QPen pen = MakePen(p);
  const QBrush fill = MakeFillBrush(p.State);
  if (!hasStart && !hasEnd && IsPaper() &&
      RoundDots(rx, ry, pen, fill, [&](double diameter, const QColor& colour) { AddPaperDot(c, diameter, colour); })) {
    return;
  }
  PaintPaperDots();
  if (!hasStart && !hasEnd) {
    // Only hatches on paper need the figure's outline for their lines; star
    // charts draw thousands of circles.
    if (IsPaper() && fill.style() != Qt::NoBrush && fill.style() != Qt::SolidPattern) {
      QPainterPath shape;
      shape.addEllipse(rect);
      painter_.setBrush(FillFirstOnPaper(shape, fill));
    } else {
      painter_.setBrush(fill);
    }
    painter_.setPen(pen);
    painter_.drawEllipse(rect);
    return;
  }
  if (pen.style() == Qt::NoPen && fill.style() == Qt::NoBrush) return;

  // An arc runs counter-clockwise (as seen) from the start to the end angle;
  // a negative angle also draws the radius to that end, and with both negative
  // the figure is a closed pie that takes the fill.
  constexpr double kTurn = 2 * std::numbers::pi;
  const double start = hasStart ? p.StartAngle : 0.0;
  const double end = hasEnd ? p.EndAngle : kTurn;
  const bool radiusAtStart = start < 0;
  const bool radiusAtEnd = end < 0;
  const double from = std::fmod(std::fabs(start), kTurn);
  double sweep = std::fmod(std::fabs(end), kTurn) - from;
  if (sweep <= 0) sweep += kTurn;
  constexpr double kDegrees = 180.0 / std::numbers::pi;

  QPainterPath path;
  path.arcMoveTo(rect, from * kDegrees);
  if (radiusAtStart) {
    const QPointF onArc = path.currentPosition();
    path = QPainterPath();
    path.moveTo(c);
    path.lineTo(onArc);
  }
  path.arcTo(rect, from * kDegrees, sweep * kDegrees);
  if (radiusAtEnd) path.lineTo(c);
  const bool pie = radiusAtStart && radiusAtEnd;
  if (pie) path.closeSubpath();
  painter_.setBrush(pie ? FillFirstOnPaper(path, fill) : QBrush(Qt::NoBrush));
  painter_.setPen(pen);
  painter_.drawPath(path);
}

bool PainterSurface::PaintDiscSprite(const SurfacePrimitive& p, const PenShape& pen, Qt::BrushStyle fillStyle,
                                     const QPointF& centre, double rx, double ry) {
  // Sprites are copied with the copy pen, onto images only; wide, dashed and
  // hatched figures and ellipses are painted as they are.
  if (IsPaper() || IsRasterOp(p.State.DrawMode) || Clipped(*this) || rx != ry || !(rx > 0) ||
      rx > kSpriteMaxRadius) {
    return false;
  }
  const bool outline = pen.Style != Qt::NoPen;
  if (outline && (pen.Style != Qt::SolidLine || pen.Width != 1.0)) return false;
  if (fillStyle != Qt::NoBrush && fillStyle != Qt::SolidPattern) return false;
  DiscSpriteKey key;
  key.Shape.RadiusSteps = static_cast<int>(std::lround(rx * kSpriteRadiusSteps));
  key.Shape.Outline = outline;
  key.Shape.Fill = fillStyle == Qt::SolidPattern;
  const double left = std::floor(centre.x());
  const double top = std::floor(centre.y());
  key.Shape.HalfPixel = centre.x() != left;
  if (key.Shape.RadiusSteps <= 0 || (centre.y() != top) != key.Shape.HalfPixel) return false;
  key.OutlineColour = outline ? ToQColor(p.Ink).rgba() : 0;
  key.FillColour = key.Shape.Fill ? ToQColor(p.State.FillColor).rgba() : 0;
  int origin = 0;
  const DiscSpriteImage& sprite = DiscSprite(key, [&] { return MakePen(p); }, origin);
  if (const OwnPixelsView own = ownPixels_; own.Pixels != nullptr) {
    // The sprite's pixels are opaque or fully transparent: copying the
    // opaque ones is what drawing the image does.
    const int x0 = static_cast<int>(left);
    const int y0 = static_cast<int>(top);
    for (const PixelRun& run : sprite.Runs) {
      const int y = y0 + run.Row;
      if (y < 0 || y >= own.Height) continue;
      QRgb* row = own.Pixels + y * own.Stride;
      const int to = std::min(x0 + run.X1, own.Width);
      for (int x = std::max(x0 + run.X0, 0); x < to; ++x) row[x] = run.Colour;
    }
    return true;
  }
  painter_.drawImage(QPointF(left - origin, top - origin), sprite.Image);
  return true;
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

void PainterSurface::AddPaperDot(const QPointF& point, double diameter, const QColor& colour) {
  // At most this many dots wait (a few megabytes).
  constexpr std::size_t kMaxWaitingDots = 1 << 16;
  if (!paperDots_) paperDots_ = std::make_unique<PaperDots>();
  PaperDots& dots = *paperDots_;
  const double millimetre = PixelRatio() * kScreenPixelsPerMillimetre;
  if (dots.Dots.empty()) {
    dots.Fit(PixelWidth(), PixelHeight(), millimetre / 2);
    dots.Clip = PageStyleOf(*this).Clip;
  }
  // The centre on a whole device pixel (a fiftieth of a millimetre at
  // 1200 dpi): a PDF file writes such a coordinate without decimals.
  const QPointF centre(std::round(point.x()), std::round(point.y()));
  // Dots within half a millimetre of each other keep their order.
  const double reach = diameter / 2 + millimetre / 2;
  const QRectF area(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach);
  int level = 0;
  dots.ForEachCell(area, [&](std::size_t i) {
    if (dots.CellGenerations[i] == dots.Generation) level = std::max(level, dots.CellLevels[i] + 1);
  });
  dots.ForEachCell(area, [&](std::size_t i) {
    dots.CellLevels[i] = level;
    dots.CellGenerations[i] = dots.Generation;
  });
  dots.Dots.push_back({centre, diameter, colour.rgba(), level});
  if (dots.Dots.size() >= kMaxWaitingDots) PaintPaperDots();
}

void PainterSurface::PaintPaperDots() {
  if (!paperDots_ || paperDots_->Dots.empty()) return;
  std::vector<PaperDots::Dot>& list = paperDots_->Dots;
  std::stable_sort(list.begin(), list.end(), [](const PaperDots::Dot& a, const PaperDots::Dot& b) {
    return std::tie(a.Level, a.Colour, a.Diameter) < std::tie(b.Level, b.Colour, b.Diameter);
  });
  painter_.setBrush(Qt::NoBrush);
  std::vector<QPointF> points;
  for (std::size_t i = 0; i < list.size();) {
    const PaperDots::Dot& first = list[i];
    points.clear();
    std::size_t j = i;
    for (; j < list.size() && list[j].Level == first.Level && list[j].Colour == first.Colour &&
           list[j].Diameter == first.Diameter;
         ++j) {
      points.push_back(list[j].Centre);
    }
    painter_.setPen(QPen(QColor::fromRgba(first.Colour), first.Diameter, Qt::SolidLine, Qt::RoundCap));
    painter_.drawPoints(points.data(), static_cast<int>(points.size()));
    i = j;
  }
  paperDots_->Painted();
}

QString PainterSurface::DisplayText(const SurfaceFont& font, const QString& text) const {
  return IsSymbolFont(font.Name) ? SymbolToGreek(text) : text;
}

const QFont& PainterSurface::DeviceFont(const SurfaceFont& font) const {
  const QString face = IsSymbolFont(font.Name) ? TextFontName() : font.Name;
  if (cachedFont_ && cachedFontKey_ == font && cachedFaceKey_ == face) return *cachedFont_;
  QFont qfont(MapFontFamily(face));
  qfont.setStyleHint(QFont::SansSerif);
  // Sizes are points of 1/72 inch on a screen of 96 pixels per inch; the
  // font's em is a whole number of device pixels, as screen fonts have.
  double pixels = std::isfinite(font.Size) ? font.Size * kScreenDpi * PixelRatio() / 72.0 : 0.0;
  pixels = std::clamp(pixels, 1.0, 20000.0);
  qfont.setPixelSize(static_cast<int>(std::lround(pixels)));
  qfont.setBold(font.Bold || DisplayFaceStyle(face).Bold);
  qfont.setItalic(font.Italic);
  cachedFontKey_ = font;
  cachedFaceKey_ = face;
  cachedFont_ = qfont;
  cachedMetrics_.emplace(qfont, device_);
  return *cachedFont_;
}

const QFontMetricsF& PainterSurface::Metrics(const SurfaceFont& font) const {
  DeviceFont(font);
  return *cachedMetrics_;
}

double PainterSurface::TextWidthPixels(const QString& text) const {
  const SurfaceFont font = DrawnFont(*this);
  const QFontMetricsF& metrics = Metrics(font);
  double width = 0;
  for (const QString& line : SurfaceTextLines(DisplayText(font, text))) {
    width = std::max(width, metrics.horizontalAdvance(line));
  }
  return width;
}

double PainterSurface::TextHeightPixels(const QString& text) const {
  return Metrics(DrawnFont(*this)).height() * SurfaceTextLines(text).size();
}

void PainterSurface::PaintText(const SurfacePrimitive& p) {
  const QPointF exact = ToDevice(p.X1, p.Y1);
  if (!Finite(exact)) return;
  QFont font = DeviceFont(p.State.Font);
  const QFontMetricsF& metrics = Metrics(p.State.Font);
  // Raster operations on partly covered glyph pixels would leave stray
  // colours: such text is drawn without antialiasing.
  if (!IsPaper() && IsRasterOp(p.State.DrawMode)) font.setStyleStrategy(QFont::NoAntialias);
  painter_.setFont(font);
  painter_.setPen(ToQColor(p.Ink));
  painter_.setBrush(Qt::NoBrush);
  const QPointF topLeft = Device(p.X1, p.Y1, false);
  double baseline = topLeft.y() + metrics.ascent();
  // An outline face is the outline of the letters stroked one screen pixel
  // wide, with nothing inside (in a PDF it is a path, not text).
  const bool outline = DisplayFaceStyle(IsSymbolFont(p.State.Font.Name) ? TextFontName() : p.State.Font.Name).Outline;
  QPainterPath letters;
  for (const QString& line : SurfaceTextLines(DisplayText(p.State.Font, p.Text))) {
    if (outline) {
      letters.addText(QPointF(topLeft.x(), baseline), font, line);
    } else {
      painter_.drawText(QPointF(topLeft.x(), baseline), line);
    }
    baseline += metrics.height();
  }
  if (outline) painter_.strokePath(letters, QPen(ToQColor(p.Ink), PixelRatio()));
}

}  // namespace platform
