// A drawing surface painted with a QPainter: on an image (screen charts are
// drawn into an image that their window blits), on a printer or into a PDF
// file.
//
// Images are painted pixel-exact: no antialiasing of shapes, coordinates
// rounded to whole pixels, and the draw modes merge (OR), mask-not-pen
// (AND NOT) and XOR done as raster operations. Paper (printer, PDF) is painted
// antialiased in device pixels of its own resolution, where one screen pixel
// of line widths and dot sizes is 1/96 inch; paper has no raster operations,
// so every draw mode paints as the copy pen there.
//
// On paper the document and each page start lazily with the first primitive
// drawn on them, so `EndDoc` right after `NewPage` never adds a blank page.
#pragma once

#include "platform/drawing_surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainterPath;
class QPdfWriter;
class QPrinter;

namespace platform {

// The installed font family a surface font name is drawn in: "Arial" is
// "Liberation Sans", "Arial Narrow" "Liberation Sans Narrow"; a name that is
// not installed falls back to the default sans-serif family.
QString MapFontFamily(const QString& name);

// How a named display face that is not installed is drawn: in the nearest
// installed face (MapFontFamily), bold when a word of the name begins with
// "Bd", and as the stroked outline of its letters when a word ends in "Oul"
// ("Swis721 BdOul BT" is a bold outline sans; "Swis721 BT" a plain sans).
struct FaceStyle {
  bool Bold = false;
  bool Outline = false;
};
FaceStyle DisplayFaceStyle(const QString& name);

// Makes the kept stamps of the commonest wide lines on images (the sides of
// the rings that fill turned ellipses, outline files and constellation
// figures: 3- and 2-pixel lines up to 16 pixels each way) for every thread,
// unless they are made or being made. Meant to run on a thread of its own
// while the program starts, so that a field's first drawing finds the stamps
// of those lines made; until they are, each drawing thread makes those it
// needs itself, with the same pixels. Safe on any thread.
void MakeCommonStamps();

// The stamps the calling thread has made itself so far (for tests).
std::size_t StampsMadeOnThisThread();

// The shape of a figure set from a kept stamp (painter_surface_stamps.cpp).
struct StampKey;
// Round dots on paper waiting to be painted together
// (painter_surface_internal.h).
struct PaperDots;

class PainterSurface final : public DrawingSurface {
 public:
  // An image of its own, width x height pixels, cleared to the back colour.
  PainterSurface(int width, int height);
  // An image kept by the caller (a window's back buffer). The image must
  // outlive the surface. A 32-bit image is painted in place; any other format
  // is converted to 32-bit RGB first. Call Flush() (or Refresh) before the
  // image is replaced from outside; ResizeImage() does that itself.
  explicit PainterSurface(QImage& image);
  // A printer set up by the caller, normally with QPrinter::HighResolution;
  // it must outlive the surface. The print job starts with the first
  // primitive and is sent by EndDoc.
  explicit PainterSurface(QPrinter& printer);
  // A PDF file written at the given resolution with the given page layout.
  // The file is written when the first primitive is drawn and completed by
  // EndDoc.
  PainterSurface(const QString& pdfPath, const QPageLayout& layout, int dotsPerInch = 600);
  ~PainterSurface() override;

  PainterSurface(const PainterSurface&) = delete;
  PainterSurface& operator=(const PainterSurface&) = delete;

  int PixelWidth() const override;
  int PixelHeight() const override;
  double PixelRatio() const override;

  // True on a printer or a PDF file.
  bool IsPaper() const { return paged_ != nullptr; }
  // The image of an image surface (empty on paper). Flush() before reading it
  // while a drawing may still be going on.
  const QImage& Image() const;
  // Gives an image surface a new image of the given size, cleared to the back
  // colour; a pixel scale follows the new size.
  void ResizeImage(int width, int height);
  // Ends the painter of an image surface so that the image can be read,
  // copied or replaced. Painting resumes with the next primitive.
  void Flush();
  // A picture that each clearing paints over the back colour, scaled to fit
  // the surface with its proportions kept and centred (a null picture: none).
  void SetClearPicture(const QImage& picture) { clearPicture_ = picture; }
  // On paper: the next primitive starts a new page. Nothing is added when no
  // page has been started or the page break is already pending.
  void NewPage();
  // Figures set again from the pixels kept of an earlier drawing of them
  // (RepeatFigure), counted since the surface was made.
  int RepeatedFigures() const { return repeatedFigures_; }
  bool RepeatFigure(const FigureKey& key) override;
  void BeginFigure(const FigureKey& key) override;
  void EndFigure() override;
  // True once the device refused to start a document or a page (no printer,
  // a PDF file that cannot be written). Painting skips the rest of that
  // document.
  bool Failed() const { return failed_; }

 protected:
  void Emit(const SurfacePrimitive& primitive) override;
  void EmitLines(const SurfacePrimitive& line, const QPointF* points, int count) override;
  double TextWidthPixels(const QString& text) const override;
  double TextHeightPixels(const QString& text) const override;

 private:
  void EmitPrimitive(const SurfacePrimitive& primitive);
  QPainter* Begin();
  void EndDocument();
  void ClearSurface(Colour colour);
  void ApplyDrawMode(int drawMode);
  void PaintLine(const SurfacePrimitive& p);
  // What MakePen makes of a primitive's state, without making the pen.
  struct PenShape;
  // Paints a line between two device points (not yet placed on pixels) of a
  // primitive of pen `pen`, inside bounds of the pen (LineBounds).
  void PaintDeviceLine(const SurfacePrimitive& p, const PenShape& pen, const QRectF& bounds, QPointF a, QPointF b);
  QRectF LineBounds(const PenShape& pen) const;
  // Paints a line wider than one pixel (device width penWidth, ends already
  // placed) on an image from a kept stamp (painter_surface_stamps.cpp);
  // false (nothing painted) where it cannot.
  bool PaintLineStamp(const SurfacePrimitive& p, double penWidth, const QLineF& line);
  // Whether a device point lies on a pixel of the image its painter holds.
  bool LiesInside(const QPointF& point) const;
  // Sets the stamp of key (its kind, offset and width filled in) at a device
  // point into the gathered figures; paint(painter, point) paints the figure
  // in white when its stamp is made. False (nothing set) where stamps do not
  // apply.
  template <class Paint>
  bool SetStamp(const SurfacePrimitive& p, StampKey& key, const QPointF& point, Paint paint);
  void PaintBox(const SurfacePrimitive& p, bool filled);
  void PaintCircle(const SurfacePrimitive& p);
  struct PenShape {
    Qt::PenStyle Style = Qt::NoPen;
    double Width = 1.0;  // a QPen's own width where there is no pen
    Qt::PenCapStyle Cap = Qt::SquareCap;
  };
  PenShape PenShapeOf(const SurfaceState& state) const;
  // Paints a whole round disc of a 1-pixel outline and a solid or no fill
  // from a kept sprite; false (nothing painted) for any other figure.
  bool PaintDiscSprite(const SurfacePrimitive& p, const PenShape& pen, Qt::BrushStyle fillStyle,
                       const QPointF& centre, double rx, double ry);
  void PaintPoint(const SurfacePrimitive& p);
  // On paper: a round dot of `diameter` device pixels in `colour` at a device
  // point, painted later with others of its pen
  // (painter_surface_paper_dots.cpp).
  void AddPaperDot(const QPointF& centre, double diameter, const QColor& colour);
  // Paints the waiting dots; done before anything else is painted, before
  // the clip changes and before the page ends.
  void PaintPaperDots();

  void PaintText(const SurfacePrimitive& p);

  QPen MakePen(const SurfacePrimitive& p) const;
  QBrush MakeFillBrush(const SurfaceState& state) const;
  // On paper a hatched brush is filled into the shape here (see the .cpp) and
  // no brush is left for the shape's own drawing; otherwise the brush itself.
  QBrush FillFirstOnPaper(const QPainterPath& shape, const QBrush& brush);
  // A device point of a primitive: rounded to the pixel on images; `centre`
  // moves it to the pixel's centre (wide pens and fills).
  QPointF Device(double x, double y, bool centre) const;
  QPointF Snap(const QPointF& device, bool centre) const;
  QRectF DeviceBounds(double margin) const;
  const QFont& DeviceFont(const SurfaceFont& font) const;
  const QFontMetricsF& Metrics(const SurfaceFont& font) const;
  QString DisplayText(const SurfaceFont& font, const QString& text) const;

  QImage clearPicture_;                   // painted by each clearing (null: none)
  QImage ownImage_;
  QImage* image_ = nullptr;                // image surfaces
  std::unique_ptr<QPdfWriter> pdf_;        // PDF surfaces
  QPagedPaintDevice* paged_ = nullptr;     // printer or PDF writer
  QPaintDevice* device_ = nullptr;         // what the painter opens
  QPainter painter_;
  // While the painter holds a 32-bit RGB image that no one else shares: its
  // pixels, which figures of known pixels (sprites, stamps, points) set
  // directly. Null on paper, for other images and while no painting runs.
  struct OwnPixelsView {
    QRgb* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    qsizetype Stride = 0;  // pixels from one row to the next
  };
  OwnPixelsView ownPixels_;
  // On paper, while the painter paints a document: the page's size in device
  // pixels (empty otherwise).
  QSize paperPixels_;
  // The pixels of stamped figures merged (OR) in one colour one after
  // another, gathered as a mask (one bit a pixel) and set together when a
  // figure of another kind, colour or pen comes or the painting ends; the
  // rings that fill a turned ellipse cover each pixel several times.
  struct PendingRuns {
    bool Active = false;
    QRgb Colour = 0;
    int Top = 0, Bottom = -1, Left = 0, Right = -1;  // the pixels covered lie in these rows and columns
    int WordsPerRow = 0;
    std::vector<quint64> Bits;  // zero outside the covered pixels; two spare words past the last row
  };
  PendingRuns pending_;
  // Sets the gathered pixels into the image and forgets them. Called before
  // anything is painted other than by merging into them, so it also makes a
  // figure being drawn one that is not kept.
  void SetPendingRuns();
  // Starts gathering merged figures of a colour (nothing is gathered).
  void StartPendingRuns(QRgb colour);
  // A figure being drawn between BeginFigure and EndFigure on an image: its
  // key with the surface's own numbers (painter_surface_figures.cpp). The
  // figure can be kept while every one of its primitives is merged into the
  // gathered pixels; anything painted otherwise (SetPendingRuns) makes it one
  // not kept.
  struct FigureRecording {
    bool Active = false;
    bool Keepable = false;
    FigureKey Key;
  };
  FigureRecording figure_;
  int repeatedFigures_ = 0;
  // The whole key of a figure on this surface: the caller's numbers, then
  // the scale, size, page style and state the primitives are painted with.
  FigureKey SurfaceFigureKey(const FigureKey& key) const;
  // On paper: the round dots waiting to be painted (null until the first).
  std::unique_ptr<PaperDots> paperDots_;
  bool pageBreakPending_ = false;
  bool documentFailed_ = false;
  bool failed_ = false;

  // The device font of the last surface font used, with its metrics.
  mutable SurfaceFont cachedFontKey_;
  mutable QString cachedFaceKey_;
  mutable std::optional<QFont> cachedFont_;
  mutable std::optional<QFontMetricsF> cachedMetrics_;
};

}  // namespace platform
