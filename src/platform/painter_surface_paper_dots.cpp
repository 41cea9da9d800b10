// Round dots on paper, gathered and painted together a pen at a time (see
// PaperDots in painter_surface_internal.h).
#include "platform/painter_surface.h"
#include "platform/painter_surface_internal.h"

#include <QPen>
#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

namespace platform {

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

}  // namespace platform
