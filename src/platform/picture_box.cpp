#include "platform/picture_box.h"

#include <QPainter>

#include <algorithm>

namespace platform {

PictureBox::PictureBox(QWidget* parent, const QString& name, const QSize& size, Colour backColour,
                       const SurfaceFont& font)
    : QWidget(parent) {
  setObjectName(name);
  setFocusPolicy(Qt::ClickFocus);
  image_ = QImage(QSize(std::max(1, size.width()), std::max(1, size.height())), QImage::Format_RGB32);
  surface_ = std::make_unique<PainterSurface>(image_);
  surface_->SetBackColor(backColour);
  surface_->Cls();
  surface_->SetFont(font);
  resize(image_.size());
}

const QImage& PictureBox::Picture() {
  surface_->Flush();
  return image_;
}

void PictureBox::SetPicture(const QImage& picture) {
  surface_->Flush();
  if (image_.size() != picture.size()) surface_->ResizeImage(picture.width(), picture.height());
  surface_->Flush();
  QPainter painter(&image_);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, picture);
  painter.end();
  resize(picture.size());
  update();
}

void PictureBox::SetPictureSize(const QSize& size) {
  surface_->ResizeImage(std::max(1, size.width()), std::max(1, size.height()));
  resize(size);
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  surface_->Flush();
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}

void PictureBox::resizeEvent(QResizeEvent*) {
  if (image_.size() != size()) surface_->ResizeImage(std::max(1, width()), std::max(1, height()));
}

}  // namespace platform
