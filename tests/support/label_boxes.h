// Where the texts printed on a recording surface lie, in device pixels: the
// box of each from the recording surface's own metrics (a character 0.6 and a
// line 1.2 of the font's size in pixels, at 96 pixels an inch), so that a
// test can see whether labels lie over one another.
#pragma once

#include "platform/recording_surface.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace testsupport {

// A label as printed: its texts (one or more lines printed as one label) and
// the box they take together.
struct PrintedLabel {
  QStringList Texts;
  QRectF Box;
};

// The box of a printed text: its top-left corner where it was printed, taken
// through the surface's present scale (the scale the drawing left).
inline QRectF PrintedBox(const platform::RecordingSurface& surface, const platform::SurfacePrimitive& text) {
  const double pixels = text.State.Font.Size * 96.0 / 72.0 * surface.PixelRatio();
  qsizetype longest = 0;
  const QStringList lines = platform::SurfaceTextLines(text.Text);
  for (const QString& line : lines) longest = std::max(longest, line.size());
  const QPointF corner = surface.ToDevice(text.X1, text.Y1);
  return {corner.x(), corner.y(), static_cast<double>(longest) * platform::RecordingSurface::kCharWidthPerPixelSize * pixels,
          static_cast<double>(lines.size()) * platform::RecordingSurface::kLineHeightPerPixelSize * pixels};
}

// A description of the first two labels that share more than a hair of area,
// or an empty text when none do.
inline std::string FirstOverlap(const std::vector<PrintedLabel>& labels) {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      const QRectF common = labels[i].Box.intersected(labels[j].Box);
      if (common.width() > 1e-6 && common.height() > 1e-6) {
        return "\"" + labels[i].Texts.join(u'|').toStdString() + "\" and \"" + labels[j].Texts.join(u'|').toStdString() +
               "\"";
      }
    }
  }
  return {};
}

}  // namespace testsupport
