// Boxes, circles, ellipses and arcs on a painter surface; small round discs
// copied from kept sprites, round discs on paper gathered as dots.
#include "platform/painter_surface.h"
#include "platform/painter_surface_internal.h"

#include <QImage>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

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

// A circle wider than this many device pixels is not drawn (the raster engine
// cannot place such coordinates; no chart shows a meaningful part of it).
constexpr double kMaxCircleRadiusPixels = 1e6;

QPointF Clamp(const QPointF& p, const QRectF& r) {
  return {std::clamp(p.x(), r.left(), r.right()), std::clamp(p.y(), r.top(), r.bottom())};
}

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
}  // namespace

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

}  // namespace platform
