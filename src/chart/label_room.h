// The room the labels of one drawing take: the boxes of the labels written so
// far, so that a label which would lie over one of them can be left out. The
// names of comets and asteroids use it, which would otherwise pile into solid
// blocks where many bodies stand together (a comet's fragments, the asteroids
// near the ecliptic on a wide field). The labels of axes and of a chart's
// grid use it too: their steps follow the range or the field, not the size of
// the picture in pixels nor of the text, so on a small picture a label that
// would lie over the one before is left out (its tick or grid line stays).
#pragma once

#include "platform/drawing_surface.h"

#include <QHash>
#include <QRectF>
#include <QString>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <vector>

namespace chart {

class LabelRoom {
 public:
  LabelRoom() = default;
  // A room that leaves out crowded labels only when `leaveOutCrowded`; else
  // PrintLabel prints every label as laid out and keeps nothing.
  explicit LabelRoom(bool leaveOutCrowded) : leaveOutCrowded_(leaveOutCrowded) {}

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

  // A line of a label, printed with its top-left corner at (X, Y); Width is
  // the text's width in the surface's units when the caller has measured it
  // (NaN: measured here).
  struct Line {
    double X = 0;
    double Y = 0;
    QString Text;
    double Width = std::numeric_limits<double>::quiet_NaN();
  };
  // Prints a label of one or more lines (each one line of text) in the
  // surface's font and colour when its box, widened by half a blank on either
  // side so that labels side by side keep a blank between them, is free, and
  // keeps the box; prints nothing when it would lie over a label printed
  // before. Says whether it printed. The height of a line and the blank are
  // measured at the room's first label, and widths once (Width): a room's
  // labels share one font and scale.
  bool PrintLabel(platform::DrawingSurface& surface, std::initializer_list<Line> lines) {
    if (!leaveOutCrowded_) {
      PrintLines(surface, lines);
      return true;
    }
    if (!measured_) {
      lineHeight_ = surface.TextHeight(QStringLiteral(" "));
      halfBlank_ = std::fabs(surface.TextWidth(QStringLiteral(" "))) / 2;
      measured_ = true;
    }
    QRectF box;
    for (const Line& line : lines) {
      const double width = std::isnan(line.Width) ? Width(surface, line.Text) : line.Width;
      box |= QRectF(QPointF(line.X, line.Y), QPointF(line.X + width, line.Y + lineHeight_)).normalized();
    }
    if (!Claim(box.adjusted(-halfBlank_, 0, halfBlank_, 0))) return false;
    PrintLines(surface, lines);
    return true;
  }

  // The surface's width of a text, measured once a room: labels repeat their
  // texts ("0m", "30m"), and measuring is dear.
  double Width(const platform::DrawingSurface& surface, const QString& text) {
    const auto known = widths_.constFind(text);
    if (known != widths_.constEnd()) return known.value();
    const double width = surface.TextWidth(text);
    widths_.insert(text, width);
    return width;
  }

  std::size_t Count() const { return boxes_.size(); }

 private:
  static void PrintLines(platform::DrawingSurface& surface, std::initializer_list<Line> lines) {
    for (const Line& line : lines) {
      surface.SetCurrentX(line.X);
      surface.SetCurrentY(line.Y);
      surface.Print(line.Text);
    }
  }

  bool leaveOutCrowded_ = true;
  std::vector<QRectF> boxes_;
  QHash<QString, double> widths_;
  bool measured_ = false;
  double lineHeight_ = 0;
  double halfBlank_ = 0;
};

}  // namespace chart
