// The painter surface's devices (its own image, a kept image, a printer, a
// PDF file), documents and pages, the dispatch of figures, pens and brushes.
#include "platform/painter_surface.h"

#include "platform/painter_surface_internal.h"
#include "platform/printed_page.h"
#include "platform/vector_state.h"

#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <memory>

namespace platform {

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

Qt::PenStyle PenStyleFor(int drawStyle) {
  switch (drawStyle) {
    case kDrawStyleDash: return Qt::DashLine;
    case kDrawStyleDot: return Qt::DotLine;
    case kDrawStyleDashDot: return Qt::DashDotLine;
    case kDrawStyleDashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

}  // namespace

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
  return LinePen(ToQColor(p.Ink), shape.Width, shape.Style, shape.Cap);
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

}  // namespace platform
