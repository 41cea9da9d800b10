#include "platform/flat_faces_style.h"

#include "platform/style_layers.h"

#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>
#include <initializer_list>

namespace platform {

namespace {

bool& Flat() {
  static bool flat = false;
  return flat;
}

// The outlines of faces and frames: the palette's light shade of the button
// colour (never a text colour, so that a text is told from its frame by its
// colour alone); the tab in front and focus marks are drawn brighter.
QColor OutlineColour(const QPalette& palette) { return palette.color(QPalette::Midlight); }
QColor BrightOutline(const QPalette& palette) { return palette.color(QPalette::Light); }

// A pressed or checked face: the face colour, darker (a pure red stays one).
QColor Pressed(const QColor& face) { return QColor(face.red() * 3 / 4, face.green() * 3 / 4, face.blue() * 3 / 4); }

void Outline(QPainter* painter, const QRect& rect, const QColor& colour) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setPen(colour);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(rect.adjusted(0, 0, -1, -1));
  painter->restore();
}

// A face filled flat in one colour, with a one-pixel outline.
void Face(QPainter* painter, const QRect& rect, const QColor& fill, const QColor& outline) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  painter->fillRect(rect, fill);
  Outline(painter, rect, outline);
}

// A panel filled flat in one palette colour, outlined; the outline brighter
// when it has the keyboard.
void Panel(QPainter* painter, const QRect& rect, const QStyleOption& option, QPalette::ColorRole fill) {
  const bool focus = (option.state & QStyle::State_HasFocus) != 0;
  Face(painter, rect, option.palette.color(fill), focus ? BrightOutline(option.palette) : OutlineColour(option.palette));
}

// A button-like face (push and tool buttons, scroll bar handles and arrows,
// headers, non-editable combo boxes) in the palette's button colours.
void ButtonFace(QPainter* painter, const QRect& rect, const QStyleOption& option) {
  const QColor face = option.palette.color(QPalette::Button);
  const bool down = (option.state & (QStyle::State_Sunken | QStyle::State_On)) != 0;
  Face(painter, rect, down ? Pressed(face) : face, OutlineColour(option.palette));
}

// A filled arrow head centred in `rect`.
void Arrow(QPainter* painter, const QRect& rect, Qt::ArrowType direction, const QColor& colour) {
  const double half = std::max(2, std::min(rect.width(), rect.height()) / 4);
  const QPointF c = QRectF(rect).center();
  QPolygonF head;
  switch (direction) {
    case Qt::UpArrow:
      head << QPointF(c.x() - half, c.y() + half / 2) << QPointF(c.x() + half, c.y() + half / 2)
           << QPointF(c.x(), c.y() - half / 2);
      break;
    case Qt::DownArrow:
      head << QPointF(c.x() - half, c.y() - half / 2) << QPointF(c.x() + half, c.y() - half / 2)
           << QPointF(c.x(), c.y() + half / 2);
      break;
    case Qt::LeftArrow:
      head << QPointF(c.x() + half / 2, c.y() - half) << QPointF(c.x() + half / 2, c.y() + half)
           << QPointF(c.x() - half / 2, c.y());
      break;
    default:
      head << QPointF(c.x() - half / 2, c.y() - half) << QPointF(c.x() - half / 2, c.y() + half)
           << QPointF(c.x() + half / 2, c.y());
      break;
  }
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(Qt::NoPen);
  painter->setBrush(colour);
  painter->drawPolygon(head);
  painter->restore();
}

// Check boxes and radio buttons: a flat box or ring on the box colour, its
// mark in the text colour.
void Indicator(QPainter* painter, const QStyleOption& option, bool round) {
  const QPalette& palette = option.palette;
  const QColor mark = palette.color(QPalette::Text);
  const QRect box = option.rect.adjusted(1, 1, -1, -1);
  painter->save();
  if (round) {
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(OutlineColour(palette));
    painter->setBrush(palette.color(QPalette::Base));
    painter->drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    if (option.state & QStyle::State_On) {
      painter->setPen(Qt::NoPen);
      painter->setBrush(mark);
      const double inset = box.width() / 4.0;
      painter->drawEllipse(QRectF(box).adjusted(inset, inset, -inset, -inset));
    }
  } else {
    Face(painter, box, palette.color(QPalette::Base), OutlineColour(palette));
    const int inset = std::max(2, box.width() / 4);
    if (option.state & QStyle::State_On) {
      painter->fillRect(box.adjusted(inset, inset, -inset, -inset), mark);
    } else if (option.state & QStyle::State_NoChange) {
      const QRect bar = box.adjusted(inset, inset, -inset, -inset);
      painter->fillRect(QRect(bar.left(), bar.center().y() - 1, bar.width(), 2), mark);
    }
  }
  painter->restore();
}

// A menu item on the box colour: its check mark, its text and shortcut, the
// arrow of a submenu; the item under the pointer in the selection colours; a
// separator a line.
void MenuItem(const QStyleOptionMenuItem& item, QPainter* painter) {
  const QPalette& palette = item.palette;
  const QRect& rect = item.rect;
  painter->fillRect(rect, palette.color(QPalette::Base));
  if (item.menuItemType == QStyleOptionMenuItem::Separator) {
    painter->fillRect(QRect(rect.left() + 4, rect.center().y(), rect.width() - 8, 1), OutlineColour(palette));
    return;
  }
  const bool enabled = (item.state & QStyle::State_Enabled) != 0;
  const bool selected = enabled && (item.state & QStyle::State_Selected) != 0;
  if (selected) painter->fillRect(rect, palette.color(QPalette::Highlight));
  const QColor text = selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
  // The check column as wide as the widest icon, at least a check box.
  const int checkWidth = std::max(item.maxIconWidth, 20);
  const QRect check(rect.left() + 2, rect.top(), checkWidth, rect.height());
  if (item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked) {
    QStyleOptionMenuItem mark = item;
    mark.rect = QRect(0, 0, 12, 12);
    mark.rect.moveCenter(check.center());
    mark.state |= QStyle::State_On;
    mark.palette.setColor(QPalette::Base, selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base));
    mark.palette.setColor(QPalette::Text, text);
    Indicator(painter, mark, item.checkType == QStyleOptionMenuItem::Exclusive);
  }
  const int left = check.right() + 6;
  const int right = rect.right() - 4 - (item.menuItemType == QStyleOptionMenuItem::SubMenu ? 12 : 0);
  const QRect textRect(left, rect.top(), std::max(0, right - left), rect.height());
  const QString label = item.text.section(QLatin1Char('\t'), 0, 0);
  const QString shortcut = item.text.section(QLatin1Char('\t'), 1);
  painter->save();
  painter->setFont(item.font);
  painter->setPen(text);
  const int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
  painter->drawText(textRect, flags | Qt::AlignLeft, label);
  if (!shortcut.isEmpty()) painter->drawText(textRect, flags | Qt::AlignRight, shortcut);
  painter->restore();
  if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
    Arrow(painter, QRect(rect.right() - 14, rect.top(), 12, rect.height()), Qt::RightArrow, text);
  }
}

Qt::ArrowType ArrowOf(QStyle::PrimitiveElement element) {
  switch (element) {
    case QStyle::PE_IndicatorArrowUp:
    case QStyle::PE_IndicatorSpinUp:
      return Qt::UpArrow;
    case QStyle::PE_IndicatorArrowLeft:
      return Qt::LeftArrow;
    case QStyle::PE_IndicatorArrowRight:
      return Qt::RightArrow;
    default:
      return Qt::DownArrow;
  }
}

// A picture in red alone: each pixel's red is `light` of the pixel, its
// green and blue 0, its transparency kept.
template <typename Light>
QPixmap KeptRed(const QPixmap& pixmap, const Light& light) {
  QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) line[x] = qRgba(light(line[x]), 0, 0, qAlpha(line[x]));
  }
  QPixmap red = QPixmap::fromImage(image);
  red.setDevicePixelRatio(pixmap.devicePixelRatio());
  return red;
}

class FlatFacesStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (!Flat() || option == nullptr || !DrawPrimitiveFlat(element, *option, painter, widget)) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (!Flat() || option == nullptr || !DrawControlFlat(element, *option, painter)) {
      QProxyStyle::drawControl(element, option, painter, widget);
    }
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    if (!Flat() || option == nullptr || !DrawComplexFlat(control, *option, painter, widget)) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
  }

  // The style's own pictures (a message box's question mark, the pictures
  // of its buttons) in red alone, each pixel as bright as it was.
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
    const QIcon base = QProxyStyle::standardIcon(icon, option, widget);
    if (!Flat() || base.isNull()) return base;
    QList<QSize> sizes = base.availableSizes();
    if (sizes.isEmpty()) sizes = {QSize(16, 16), QSize(32, 32)};
    QIcon red;
    for (const QSize& size : sizes) red.addPixmap(KeptRed(base.pixmap(size), [](QRgb c) { return qGray(c); }));
    return red;
  }

  // The pictures of buttons greyed out (disabled) or tinted (selected) as
  // the wrapped style makes them, then kept to their red: the style's grey
  // ramp would bring green and blue in.
  QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override {
    QPixmap generated = QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    if (!Flat() || mode == QIcon::Normal || mode == QIcon::Active || generated.isNull()) return generated;
    return KeptRed(generated, [](QRgb c) { return qRed(c); });
  }

 private:
  bool DrawPrimitiveFlat(PrimitiveElement element, const QStyleOption& option, QPainter* painter,
                         const QWidget* widget) const {
    const QPalette& palette = option.palette;
    switch (element) {
      case PE_PanelButtonCommand:
      case PE_PanelButtonBevel:
      case PE_PanelButtonTool:
      case PE_FrameButtonBevel:
      case PE_FrameButtonTool:
        ButtonFace(painter, option.rect, option);
        return true;
      case PE_FrameDefaultButton:
        return true;
      case PE_FrameFocusRect:
        Outline(painter, option.rect, BrightOutline(palette));
        return true;
      case PE_FrameGroupBox: {
        // The frame starts below the title, as the wrapped style places it.
        constexpr int kTopMargin = 3;
        int top = kTopMargin;
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        if (box == nullptr || box->isCheckable() || !box->title().isEmpty()) {
          top += std::max(pixelMetric(PM_ExclusiveIndicatorHeight, &option, widget), option.fontMetrics.height());
        }
        Outline(painter, option.rect.adjusted(0, top, 0, 0), OutlineColour(palette));
        return true;
      }
      case PE_FrameTabWidget:
        Face(painter, option.rect, palette.color(QPalette::Button), OutlineColour(palette));
        return true;
      case PE_FrameTabBarBase:
        painter->fillRect(option.rect, OutlineColour(palette));
        return true;
      case PE_PanelLineEdit: {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
        painter->fillRect(option.rect, palette.color(QPalette::Base));
        if (frame != nullptr && frame->lineWidth > 0) drawPrimitive(PE_FrameLineEdit, &option, painter, widget);
        return true;
      }
      case PE_FrameLineEdit:
        Outline(painter, option.rect, (option.state & State_HasFocus) ? BrightOutline(palette) : OutlineColour(palette));
        return true;
      case PE_Frame:
      case PE_FrameMenu:
      case PE_FrameWindow:
      case PE_FrameDockWidget:
      case PE_FrameStatusBarItem:
        Outline(painter, option.rect, OutlineColour(palette));
        return true;
      case PE_PanelMenu:
        // Menus are lists on the box colour, their items in the box text.
        Face(painter, option.rect, palette.color(QPalette::Base), OutlineColour(palette));
        return true;
      case PE_PanelTipLabel:
        Face(painter, option.rect, palette.color(QPalette::ToolTipBase), OutlineColour(palette));
        return true;
      case PE_IndicatorCheckBox:
      case PE_IndicatorItemViewItemCheck:
      case PE_IndicatorMenuCheckMark:
        Indicator(painter, option, false);
        return true;
      case PE_IndicatorRadioButton:
        Indicator(painter, option, true);
        return true;
      case PE_IndicatorArrowUp:
      case PE_IndicatorArrowDown:
      case PE_IndicatorArrowLeft:
      case PE_IndicatorArrowRight:
      case PE_IndicatorSpinUp:
      case PE_IndicatorSpinDown:
        Arrow(painter, option.rect, ArrowOf(element), palette.color(QPalette::ButtonText));
        return true;
      case PE_IndicatorProgressChunk:
        painter->fillRect(option.rect, palette.color(QPalette::Highlight));
        return true;
      default:
        return false;
    }
  }

  static bool DrawControlFlat(ControlElement element, const QStyleOption& option, QPainter* painter) {
    const QPalette& palette = option.palette;
    switch (element) {
      case CE_TabBarTabShape: {
        // Every tab flat in the strip's button colour; the tab in front
        // outlined brighter.
        Face(painter, option.rect, palette.color(QPalette::Button),
             (option.state & State_Selected) ? BrightOutline(palette) : OutlineColour(palette));
        return true;
      }
      case CE_MenuItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(&option)) {
          MenuItem(*item, painter);
          return true;
        }
        return false;
      case CE_MenuEmptyArea:
        painter->fillRect(option.rect, palette.color(QPalette::Base));
        return true;
      case CE_HeaderSection:
        ButtonFace(painter, option.rect, option);
        return true;
      case CE_HeaderEmptyArea:
        painter->fillRect(option.rect, palette.color(QPalette::Button));
        return true;
      case CE_ProgressBarGroove:
        Face(painter, option.rect, palette.color(QPalette::Base), OutlineColour(palette));
        return true;
      case CE_FocusFrame:
        Outline(painter, option.rect, BrightOutline(palette));
        return true;
      default:
        return false;
    }
  }

  bool DrawComplexFlat(ComplexControl control, const QStyleOptionComplex& option, QPainter* painter,
                       const QWidget* widget) const {
    const QPalette& palette = option.palette;
    switch (control) {
      case CC_ComboBox: {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(&option);
        if (combo == nullptr) return false;
        if (combo->editable) {
          Panel(painter, option.rect, option, QPalette::Base);
        } else {
          ButtonFace(painter, option.rect, option);
          if (option.state & State_HasFocus) Outline(painter, option.rect, BrightOutline(palette));
        }
        const QRect arrow = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
        Arrow(painter, arrow, Qt::DownArrow, palette.color(combo->editable ? QPalette::Text : QPalette::ButtonText));
        return true;
      }
      case CC_ScrollBar: {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(&option);
        if (bar == nullptr) return false;
        // The groove darker than the window, the handle and the arrow
        // buttons faces of the button colour.
        Face(painter, option.rect, Pressed(palette.color(QPalette::Window)), OutlineColour(palette));
        const bool horizontal = bar->orientation == Qt::Horizontal;
        ArrowButtons(CC_ScrollBar, *bar, painter, widget,
                     {{SC_ScrollBarSubLine, horizontal ? Qt::LeftArrow : Qt::UpArrow},
                      {SC_ScrollBarAddLine, horizontal ? Qt::RightArrow : Qt::DownArrow}});
        const QRect handle = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
        if (!handle.isEmpty() && bar->minimum != bar->maximum) ButtonFace(painter, handle, SubControlOption(*bar, SC_ScrollBarSlider));
        return true;
      }
      case CC_SpinBox: {
        const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(&option);
        if (spin == nullptr) return false;
        if (spin->frame) Panel(painter, option.rect, option, QPalette::Base);
        if (spin->buttonSymbols != QAbstractSpinBox::NoButtons) {
          ArrowButtons(CC_SpinBox, *spin, painter, widget, {{SC_SpinBoxUp, Qt::UpArrow}, {SC_SpinBoxDown, Qt::DownArrow}});
        }
        return true;
      }
      default:
        return false;
    }
  }

  // One part of a complex control: pressed only while the pointer holds it.
  static QStyleOption SubControlOption(const QStyleOptionComplex& option, SubControl part) {
    QStyleOption one = option;
    if (!(option.activeSubControls & part)) one.state &= ~State_Sunken;
    return one;
  }

  struct ArrowButton {
    SubControl Control;
    Qt::ArrowType Direction;
  };

  // The arrow buttons of a scroll bar or spin box: flat faces, their arrows
  // in the button text colour.
  void ArrowButtons(ComplexControl control, const QStyleOptionComplex& option, QPainter* painter, const QWidget* widget,
                    std::initializer_list<ArrowButton> buttons) const {
    for (const ArrowButton& button : buttons) {
      const QRect rect = subControlRect(control, &option, button.Control, widget);
      if (rect.isEmpty()) continue;
      ButtonFace(painter, rect, SubControlOption(option, button.Control));
      Arrow(painter, rect, button.Direction, option.palette.color(QPalette::ButtonText));
    }
  }
};

}  // namespace

void PaintFacesFlat(bool on) {
  Flat() = on;
  if (!on) return;
  if (ApplicationStyleHas([](const QStyle* style) { return dynamic_cast<const FlatFacesStyle*>(style) != nullptr; })) {
    return;
  }
  // The application's style, wrapped: its sizes, places and behaviour stay.
  WrapApplicationStyle([](QStyle* base) { return new FlatFacesStyle(base); });
}

bool FacesPaintedFlat() { return Flat(); }

}  // namespace platform
