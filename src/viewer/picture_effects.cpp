/*
 * Makes an altered copy of a picture by passing it through the chosen steps in a fixed order,
 * leaving the caller's picture untouched.
 */
#include "viewer/picture_effects.h"

#include <QPainter>

namespace viewer {

namespace {

// The picture magnified by z about its centre, moved by the pans, on black.
QImage Magnified(const QImage& source, const PictureEffects& e) {
  const double w = source.width() * e.Zoom;
  const double h = source.height() * e.Zoom;
  // With width 100 and zoom 2, w is 200 and x is -50, which keeps the centre in place; a pan of
  // 100 adds 100, giving 50.
  const double x = (1 - e.Zoom) * 0.5 * source.width() + e.PanX * 0.005 * w;
  const double y = (1 - e.Zoom) * 0.5 * source.height() + e.PanY * 0.005 * h;
  QImage result(source.size(), QImage::Format_RGB32);
  result.fill(Qt::black);
  QPainter painter(&result);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRectF(x, y, w, h), source);
  return result;
}

QImage AndedWith(QImage picture, QRgb brush) {
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    // The brush keeps the top bit of each colour: 200 becomes 128 and 100 becomes 0. Its alpha is
    // zero, so full alpha is put back.
    for (int x = 0; x < picture.width(); ++x) line[x] = (line[x] & brush) | 0xFF000000u;
  }
  return picture;
}

}  // namespace

QImage ApplyPictureEffects(const QImage& picture, const PictureEffects& effects) {
  QImage result = picture.convertToFormat(QImage::Format_RGB32);
  // A null picture is returned as null, before any painting.
  if (result.isNull()) return result;
  if (effects.Zoom != 1 || effects.PanX != 0 || effects.PanY != 0) result = Magnified(result, effects);
  if (effects.Inverse) result.invertPixels();
  if (effects.MoreContrast) result = AndedWith(std::move(result), kContrastBrush);
  if (effects.FlipHorizontally) result = result.mirrored(true, false);
  if (effects.FlipVertically) result = result.mirrored(false, true);
  return result;
}

}  // namespace viewer
