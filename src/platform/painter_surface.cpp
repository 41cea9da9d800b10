#include "platform/painter_surface.h"

#include "platform/vector_state.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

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

// Wide lines on images (deep-sky outlines and the rings that fill turned
// ellipses, the Milky Way, boundaries and outline files: tens of thousands on
// a chart) are copied from kept stamps. Without antialiasing the pixels a
// wide line covers depend only on the offset between its ends, which are
// whole pixels (or pixel centres) here, and on the pen: the line is stroked
// once by the painter itself into a small image, its pixels kept as runs,
// and every line of the same offset and pen sets the same pixels. Only the
// copy pen and the merge (OR) pen use stamps: both give the same pixel
// however often it is covered.
constexpr int kStampMaxOffset = 512;
constexpr std::size_t kMaxKeptStamps = 16384;

struct LineStampKey {
  int Dx = 0;
  int Dy = 0;
  int Width = 0;
  bool HalfPixel = false;  // the ends lie at pixel centres
  Qt::PenCapStyle Cap = Qt::RoundCap;
  Qt::PenJoinStyle Join = Qt::RoundJoin;
  bool operator==(const LineStampKey&) const = default;
};

struct LineStampHash {
  std::size_t operator()(const LineStampKey& k) const {
    std::size_t h = std::hash<int>()(k.Dx * 4099 + k.Dy);
    h = h * 31 + static_cast<std::size_t>(k.Width * 4 + k.HalfPixel * 2);
    return h * 31 + static_cast<std::size_t>(k.Cap * 16 + k.Join);
  }
};

std::vector<PixelRun> MakeLineStamp(const LineStampKey& key, const QPen& pen) {
  Q_ASSERT(pen.widthF() == key.Width && pen.capStyle() == key.Cap && pen.joinStyle() == key.Join);
  const int margin = key.Width + 3;
  const int startX = margin + std::max(0, -key.Dx);
  const int startY = margin + std::max(0, -key.Dy);
  QImage shape(std::abs(key.Dx) + 2 * margin + 1, std::abs(key.Dy) + 2 * margin + 1, QImage::Format_RGB32);
  shape.fill(0);
  {
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen white = pen;
    white.setColor(Qt::white);
    painter.setPen(white);
    painter.setBrush(Qt::NoBrush);
    const double f = key.HalfPixel ? 0.5 : 0.0;
    painter.drawLine(QLineF(startX + f, startY + f, startX + key.Dx + f, startY + key.Dy + f));
  }
  std::vector<PixelRun> runs;
  const int width = shape.width();
  for (int y = 0; y < shape.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
    for (int x = 0; x < width;) {
      if (row[x] == 0xFF000000u) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < width && row[x] != 0xFF000000u) ++x;
      runs.push_back({y - startY, from - startX, x - startX, 0});
    }
  }
  return runs;
}

// The kept stamp of a key; makePen() gives the pen of a stamp to be made.
template <class MakePen>
const std::vector<PixelRun>& LineStamp(const LineStampKey& key, MakePen makePen) {
  thread_local std::unordered_map<LineStampKey, std::vector<PixelRun>, LineStampHash> stamps;
  const auto kept = stamps.find(key);
  if (kept != stamps.end()) return kept->second;
  if (stamps.size() >= kMaxKeptStamps) stamps.clear();
  return stamps.emplace(key, MakeLineStamp(key, makePen())).first->second;
}

QString DefaultSansFamily() {
  QFont font;
  font.setStyleHint(QFont::SansSerif);
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  return QFontInfo(font).family();
}

}  // namespace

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
  if (painter_.isActive()) painter_.end();
}

int PainterSurface::PixelWidth() const { return image_ ? image_->width() : device_->width(); }

int PainterSurface::PixelHeight() const { return image_ ? image_->height() : device_->height(); }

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
  if (image_ && painter_.isActive()) painter_.end();
  ownPixels_ = {};
}

void PainterSurface::NewPage() {
  if (IsPaper() && painter_.isActive()) pageBreakPending_ = true;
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
  pageBreakPending_ = false;
  painter_.setRenderHint(QPainter::Antialiasing, IsPaper());
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  return &painter_;
}

void PainterSurface::EndDocument() {
  if (painter_.isActive() && !painter_.end() && IsPaper()) failed_ = true;
  ownPixels_ = {};
  pageBreakPending_ = false;
  documentFailed_ = false;
}

void PainterSurface::Emit(const SurfacePrimitive& p) {
  EmitPrimitive(p);
  // Qt's raster routines may leave the AVX registers' upper halves set,
  // which slows all the chart code that follows (vector_state.h).
  ClearUpperVectorState();
}

void PainterSurface::EmitPrimitive(const SurfacePrimitive& p) {
  switch (p.Kind) {
    case PrimitiveKind::Refresh: Flush(); return;
    case PrimitiveKind::EndDoc: EndDocument(); return;
    case PrimitiveKind::Clear: ClearSurface(p.Ink); return;
    default: break;
  }
  if (!Begin()) return;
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
  // Paper is white: clearing a page not yet started to white needs no page.
  if (IsPaper() && fill == QColor(Qt::white) && (!painter_.isActive() || pageBreakPending_)) return;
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
  shape.Width = s.DrawWidth * PixelRatio();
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
  QPointF a = ToDevice(p.X1, p.Y1);
  QPointF b = ToDevice(p.X2, p.Y2);
  if (!Finite(a) || !Finite(b)) return;
  if (!ClipSegment(a, b, DeviceBounds(2 * pen.Width + 2))) return;
  const bool centre = CentredOnPixel(pen.Style, pen.Width);
  const QLineF line(Snap(a, centre), Snap(b, centre));
  if (pen.Style == Qt::SolidLine && pen.Cap == Qt::RoundCap && PaintLineStamp(p, pen.Width, line)) return;
  painter_.setPen(MakePen(p));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawLine(line);
}

bool PainterSurface::PaintLineStamp(const SurfacePrimitive& p, double penWidth, const QLineF& line) {
  // Stamps are set into 32-bit RGB images the painter alone holds, for
  // lines of whole pixels with the copy or merge pen.
  const int drawMode = p.State.DrawMode;
  const OwnPixelsView own = ownPixels_;
  if (own.Pixels == nullptr || (drawMode != kDrawModeCopyPen && drawMode != kDrawModeMergePen)) return false;
  if (penWidth != std::floor(penWidth)) return false;
  LineStampKey key;
  key.Dx = static_cast<int>(line.dx());
  key.Dy = static_cast<int>(line.dy());
  key.Width = static_cast<int>(penWidth);
  key.Cap = Qt::RoundCap;
  key.Join = Qt::RoundJoin;
  const double startX = std::floor(line.x1());
  const double startY = std::floor(line.y1());
  key.HalfPixel = line.x1() != startX;
  if (key.Dx != line.dx() || key.Dy != line.dy() || (line.y1() != startY) != key.HalfPixel ||
      std::abs(key.Dx) > kStampMaxOffset || std::abs(key.Dy) > kStampMaxOffset) {
    return false;
  }
  const QRgb colour = qRgb(ColourRed(p.Ink), ColourGreen(p.Ink), ColourBlue(p.Ink));
  const int x0 = static_cast<int>(startX);
  const int y0 = static_cast<int>(startY);
  for (const PixelRun& run : LineStamp(key, [&] { return MakePen(p); })) {
    const int y = y0 + run.Row;
    if (y < 0 || y >= own.Height) continue;
    const int from = std::max(x0 + run.X0, 0);
    const int to = std::min(x0 + run.X1, own.Width);
    QRgb* row = own.Pixels + y * own.Stride;
    if (drawMode == kDrawModeCopyPen) {
      for (int x = from; x < to; ++x) row[x] = colour;
    } else {
      for (int x = from; x < to; ++x) row[x] |= colour;
    }
  }
  return true;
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
  if (!hasStart && !hasEnd) {
    // Only paper needs the figure's outline for its hatch lines; star charts
    // draw thousands of circles on images.
    if (IsPaper()) {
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
  if (IsPaper() || IsRasterOp(p.State.DrawMode) || rx != ry || !(rx > 0) || rx > kSpriteMaxRadius) return false;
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
  const double diameter = p.State.DrawWidth * PixelRatio();
  if (!DeviceBounds(diameter + 2).contains(exact)) return;
  if (!IsPaper() && p.State.DrawWidth == 1) {
    const QPointF point = Device(p.X1, p.Y1, false);
    const OwnPixelsView own = ownPixels_;
    const int drawMode = p.State.DrawMode;
    if (own.Pixels != nullptr && (drawMode == kDrawModeCopyPen || drawMode == kDrawModeMergePen)) {
      // The pixel the painter's 1-pixel point sets, set directly.
      const int x = static_cast<int>(point.x());
      const int y = static_cast<int>(point.y());
      if (x >= 0 && y >= 0 && x < own.Width && y < own.Height) {
        QRgb& pixel = own.Pixels[y * own.Stride + x];
        const QRgb colour = ink.rgba();
        pixel = drawMode == kDrawModeCopyPen ? colour : pixel | colour;
      }
      return;
    }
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
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(ink);
  painter_.drawEllipse(Device(p.X1, p.Y1, centre), radius, radius);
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
  qfont.setBold(font.Bold);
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
  const QFontMetricsF& metrics = Metrics(Font());
  double width = 0;
  for (const QString& line : SurfaceTextLines(DisplayText(Font(), text))) {
    width = std::max(width, metrics.horizontalAdvance(line));
  }
  return width;
}

double PainterSurface::TextHeightPixels(const QString& text) const {
  return Metrics(Font()).height() * SurfaceTextLines(text).size();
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
  for (const QString& line : SurfaceTextLines(DisplayText(p.State.Font, p.Text))) {
    painter_.drawText(QPointF(topLeft.x(), baseline), line);
    baseline += metrics.height();
  }
}

}  // namespace platform
