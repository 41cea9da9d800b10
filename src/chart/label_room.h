// The room the labels of one drawing take: the boxes of the labels written so
// far, so that a label which would lie over one of them can be left out. The
// names of comets and asteroids use it, which would otherwise pile into solid
// blocks where many bodies stand together (a comet's fragments, the asteroids
// near the ecliptic on a wide field).
#pragma once

#include "platform/drawing_surface.h"

#include <QRectF>
#include <QString>

#include <cstddef>
#include <vector>

namespace chart {

class LabelRoom {
 public:
  // The box that `text` takes when printed with its top-left corner at (x, y)
  // in the surface's current font, in the surface's units. Width and height
  // are signed by the surface's scale: on a chart, whose y grows upward, the
  // text hangs below its corner.
  static QRectF TextBox(const platform::DrawingSurface& surface, double x, double y, const QString& text) {
    return QRectF(QPointF(x, y), QPointF(x + surface.TextWidth(text), y + surface.TextHeight(text))).normalized();
  }

  // Whether `box` shares some area with a box kept; boxes that only touch,
  // such as two lines of one label, do not.
  bool Crowded(const QRectF& box) const {
    const QRectF b = box.normalized();
    for (const QRectF& kept : boxes_) {
      if (kept.intersects(b)) return true;
    }
    return false;
  }
  // Keeps `box` as taken.
  void Keep(const QRectF& box) {
    const QRectF b = box.normalized();
    if (!b.isEmpty()) boxes_.push_back(b);
  }
  // Keeps `box` and says so when it is free; keeps nothing when it is crowded.
  bool Claim(const QRectF& box) {
    if (Crowded(box)) return false;
    Keep(box);
    return true;
  }

  std::size_t Count() const { return boxes_.size(); }

 private:
  std::vector<QRectF> boxes_;
};

}  // namespace chart
