// A picture box: a widget that keeps its picture in an image (the drawing is
// kept between paints) and blits it. Charts and sketches draw on the image
// through Surface(), in the user scale they set; a new size gives a new
// blank picture in the back colour.
#pragma once

#include "platform/drawing_surface.h"
#include "platform/painter_surface.h"

#include <QImage>
#include <QSize>
#include <QWidget>

#include <memory>

namespace platform {

class PictureBox : public QWidget {
 public:
  // A box of a size, its picture cleared to the back colour; text is printed
  // in the given font.
  PictureBox(QWidget* parent, const QString& name, const QSize& size, Colour backColour, const SurfaceFont& font);

  PainterSurface& Surface() { return *surface_; }
  // The picture as drawn so far.
  const QImage& Picture();
  // Takes a picture and the picture's size (the box sizes itself to it).
  void SetPicture(const QImage& picture);
  // A new blank picture of a size, in the back colour.
  void SetPictureSize(const QSize& size);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage image_;
  std::unique_ptr<PainterSurface> surface_;
};

}  // namespace platform
