#include "platform/widget_colours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace platform {

namespace {

constexpr uint32_t kSystemColourBase = 0x80000000u;

}  // namespace

QColor WidgetColour(int32_t colour) {
  if (colour < 0) {
    const QPalette palette = QApplication::palette();
    switch (static_cast<uint32_t>(colour) - kSystemColourBase) {
      case 15:  // button face
        return palette.color(QPalette::Button);
      case 5:  // window background
        return palette.color(QPalette::Base);
      case 8:  // window text
        return palette.color(QPalette::Text);
      case 7:  // menu text
        return palette.color(QPalette::WindowText);
      case 18:  // button text
        return palette.color(QPalette::ButtonText);
      default:
        return palette.color(QPalette::Window);
    }
  }
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void SetBackColour(QWidget* widget, int32_t colour) {
  if (widget == nullptr) return;
  QPalette palette = widget->palette();
  const QColor c = WidgetColour(colour);
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
    palette.setColor(role, c);
  }
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void SetForeColour(QWidget* widget, int32_t colour) {
  if (widget == nullptr) return;
  QPalette palette = widget->palette();
  const QColor c = WidgetColour(colour);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, c);
  }
  widget->setPalette(palette);
}

void SetWindowColour(QWidget* window, int32_t colour) {
  if (window == nullptr) return;
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, WidgetColour(colour));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
}

}  // namespace platform
