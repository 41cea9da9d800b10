// What the files of the painter surface share: colour, brush and raster
// operation conversions, the pixel runs of kept figures and the round dots
// waiting on paper. Included by painter_surface*.cpp only.
#pragma once

#include "platform/drawing_surface.h"
#include "platform/printed_page.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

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

// Pixels [X0, X1) of row Row of one colour, counted from a figure's own
// pixel (a disc's centre pixel, a line's start).
struct PixelRun {
  int Row = 0;
  int X0 = 0;
  int X1 = 0;
  QRgb Colour = 0;
};

// Screen pixels per inch: the unit of line widths, dot sizes and font sizes.
inline constexpr double kScreenDpi = 96.0;

// Whether a printed page's clip holds: figures of known pixels, set
// straight into an image, cannot be clipped.
inline bool Clipped(const DrawingSurface& surface) { return !PageStyleOf(surface).Clip.isEmpty(); }

inline QColor ToQColor(Colour colour) {
  return QColor(ColourRed(colour), ColourGreen(colour), ColourBlue(colour));
}

// The pen of a line: its colour, width, style and ends, with round joins.
inline QPen LinePen(const QColor& colour, double width, Qt::PenStyle style, Qt::PenCapStyle cap) {
  QPen pen(colour);
  pen.setWidthF(width);
  pen.setStyle(style);
  pen.setCapStyle(cap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

inline bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }
inline bool Finite(const QPointF& p) { return Finite(p.x(), p.y()); }

inline Qt::BrushStyle BrushStyleFor(int fillStyle) {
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

inline QPainter::CompositionMode CompositionFor(int drawMode) {
  switch (drawMode) {
    case kDrawModeMergePen: return QPainter::RasterOp_SourceOrDestination;
    case kDrawModeMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case kDrawModeXorPen: return QPainter::RasterOp_SourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;  // copy pen; colours are opaque
  }
}

inline bool IsRasterOp(int drawMode) { return CompositionFor(drawMode) != QPainter::CompositionMode_SourceOver; }

// On images a stroke of odd width above 1 is centred on pixel centres so that
// it covers whole pixels evenly on both sides; a 1-pixel stroke and an even
// width sit on the pixel's corner.
inline bool CentredOnPixel(Qt::PenStyle style, double width) {
  if (style == Qt::NoPen) return true;
  const long rounded = std::lround(width);
  return rounded > 1 && rounded % 2 == 1;
}
inline bool CentredOnPixel(const QPen& pen) { return CentredOnPixel(pen.style(), pen.widthF()); }

}  // namespace platform
