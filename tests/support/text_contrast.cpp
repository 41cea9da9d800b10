#include "support/text_contrast.h"

#include "platform/widget_colours.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>

#include <algorithm>
#include <optional>

namespace testsupport {

namespace {

const QPalette::ColorRole kTextRoles[] = {QPalette::WindowText,      QPalette::Text,         QPalette::ButtonText,
                                          QPalette::BrightText,      QPalette::HighlightedText, QPalette::PlaceholderText,
                                          QPalette::ToolTipText,     QPalette::Link,         QPalette::LinkVisited};

// A control a user can reach: inside this window, and shown but for pages of
// tabs and stacks that are not in front.
bool Reachable(const QWidget* control, const QWidget* window) {
  if (control->window() != window) return false;
  for (const QWidget* w = control; w != window; w = w->parentWidget()) {
    const bool page = qobject_cast<const QStackedWidget*>(w->parentWidget()) != nullptr;
    if (w->isHidden() && !page) return false;
  }
  return true;
}

// Containers paint no text of their own; the views paint theirs on their
// viewport, which is measured instead.
bool PaintsNoText(const QWidget* control) {
  if (qobject_cast<const QAbstractScrollArea*>(control->parentWidget()) != nullptr &&
      control == static_cast<const QAbstractScrollArea*>(control->parentWidget())->viewport()) {
    return false;
  }
  // Arrows and sliders are no text; nor is a button without a caption (its
  // picture or arrow is).
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text().isEmpty();
  const QByteArray kind = control->metaObject()->className();
  if (kind == "QScrollBar" || kind == "QSlider") return true;
  return kind == "QWidget" || kind == "QFrame" || kind == "QStackedWidget" || kind == "QTabWidget" ||
         kind == "QScrollArea" || kind == "QSplitter" || kind == "QDialog" || kind == "QMainWindow";
}

// What the parents of a control paint behind it, the control's size.
QImage Behind(QWidget* control) {
  QImage image(control->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  QPainter painter(&image);
  QList<QWidget*> parents;
  for (QWidget* p = control->parentWidget(); p != nullptr && !control->isWindow(); p = p->parentWidget()) {
    parents.prepend(p);
    if (p->isWindow()) break;
  }
  for (QWidget* p : parents) {
    const QPoint at = control->mapTo(p, QPoint(0, 0));
    const QRect part = QRect(at, control->size()) & p->rect();
    if (part.isEmpty()) continue;
    p->render(&painter, part.topLeft() - at, QRegion(part),
              p->isWindow() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
  }
  return image;
}

// The control painted over `behind`, alone (without its children).
QImage Painted(QWidget* control, const QImage& behind) {
  QImage image = behind;
  QPainter painter(&image);
  control->render(&painter, QPoint(), QRegion(),
                  control->isWindow() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
  return image;
}

QString ShownText(const QWidget* control) {
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(control)) text = label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) text = button->text();
  if (const auto* box = qobject_cast<const QGroupBox*>(control)) text = box->title();
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) text = combo->currentText();
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) text = edit->text();
  if (const auto* tabs = qobject_cast<const QTabBar*>(control)) {
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
    text = captions.join(QLatin1Char('|'));
  }
  text = text.simplified();
  return text.size() > 30 ? text.left(30) + QStringLiteral("...") : text;
}

QString Where(const QWidget* window, const QWidget* control) {
  // An unnamed control goes by the nearest named one that holds it.
  QString name = control->objectName();
  const QWidget* named = control;
  while (name.isEmpty() && named->parentWidget() != nullptr && named != window) {
    named = named->parentWidget();
    name = named->objectName();
    if (!name.isEmpty()) name += QStringLiteral(">");
  }
  QString where = window->objectName() + u'/' + name + u'(' +
                  QString::fromLatin1(control->metaObject()->className()) + u')';
  const QString text = ShownText(control);
  if (!text.isEmpty()) where += QStringLiteral(" \"") + text + u'"';
  return where;
}

// Where a control writes its text: a combo box in its edit field (its arrow
// is drawn in the text colour too, but is no text); others anywhere.
QRect TextArea(const QWidget* control) {
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
  }
  return control->rect();
}

// The control painted over `behind` with its text colours made transparent.
QImage PaintedWithoutText(QWidget* control, const QImage& behind) {
  const QPalette saved = control->palette();
  const bool ownPalette = control->testAttribute(Qt::WA_SetPalette);
  QPalette clear = saved;
  for (QPalette::ColorRole role : kTextRoles) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      clear.setColor(group, role, Qt::transparent);
    }
  }
  control->setPalette(clear);
  const QImage bare = Painted(control, behind);
  control->setPalette(ownPalette ? saved : QPalette());
  if (!ownPalette) control->setAttribute(Qt::WA_SetPalette, false);
  return bare;
}

QImage Black(const QSize& size) {
  QImage black(size, QImage::Format_ARGB32_Premultiplied);
  black.fill(Qt::black);
  return black;
}

// The contrast of the text the control paints, or nothing when it paints none.
// The text is painted without antialiasing for the measure, so that the
// thin strokes of a small text (an apostrophe, ">>") show its colour whole.
std::optional<TextContrast> Measure(QWidget* control) {
  const QImage behind = Behind(control);
  const QFont savedFont = control->font();
  const bool ownFont = control->testAttribute(Qt::WA_SetFont);
  QFont sharp = savedFont;
  sharp.setStyleStrategy(QFont::NoAntialias);
  control->setFont(sharp);
  const QImage shown = Painted(control, behind);
  const QImage bare = PaintedWithoutText(control, behind);
  control->setFont(ownFont ? savedFont : QFont());
  if (!ownFont) control->setAttribute(Qt::WA_SetFont, false);

  // The text's colour: the text pixel that stands out most from what lies
  // under it.
  QList<QPoint> text;
  QColor colour;
  double best = 0;
  const QRect area = TextArea(control);
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) == bare.pixel(x, y) || !area.contains(x, y)) continue;
      text << QPoint(x, y);
      const double ratio = platform::ContrastRatio(shown.pixelColor(x, y), bare.pixelColor(x, y));
      if (ratio > best) {
        best = ratio;
        colour = shown.pixelColor(x, y);
      }
    }
  }
  if (text.isEmpty()) return std::nullopt;
  TextContrast least{QString(), best, colour, QColor()};
  for (const QPoint& p : text) {
    const double ratio = platform::ContrastRatio(colour, bare.pixelColor(p));
    if (ratio <= least.Ratio) {
      least.Ratio = ratio;
      least.Back = bare.pixelColor(p);
    }
  }
  return least;
}

}  // namespace

QList<TextContrast> MeasureTextContrast(const QList<QWidget*>& windows) {
  QList<TextContrast> measured;
  for (QWidget* window : windows) {
    QList<QWidget*> controls = window->findChildren<QWidget*>();
    controls.prepend(window);
    for (QWidget* control : controls) {
      if (!Reachable(control, window) || !control->isEnabled() || PaintsNoText(control)) continue;
      if (control->width() <= 0 || control->height() <= 0) continue;
      control->ensurePolished();
      if (std::optional<TextContrast> text = Measure(control)) {
        text->Where = Where(window, control);
        measured.append(*text);
      }
    }
  }
  return measured;
}

QHash<QRgb, int> FaceColours(QWidget* control) {
  control->ensurePolished();
  const QImage bare = PaintedWithoutText(control, Black(control->size()));
  QHash<QRgb, int> counts;
  for (int y = 0; y < bare.height(); ++y) {
    for (int x = 0; x < bare.width(); ++x) ++counts[bare.pixel(x, y)];
  }
  return counts;
}

QList<GreenOrBlue> MeasureGreenOrBlue(const QList<QWidget*>& windows,
                                      const std::function<bool(const QWidget*, const QWidget*)>& skip) {
  QList<GreenOrBlue> found;
  for (QWidget* window : windows) {
    QList<QWidget*> controls = window->findChildren<QWidget*>();
    controls.prepend(window);
    for (QWidget* control : controls) {
      if (!Reachable(control, window) || control->width() <= 0 || control->height() <= 0) continue;
      if (skip(window, control)) continue;
      control->ensurePolished();
      const QImage shown = Painted(control, Black(control->size()));
      GreenOrBlue most{Where(window, control), 0, QColor()};
      for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
          const QColor c = shown.pixelColor(x, y);
          if (std::max(c.green(), c.blue()) > most.Largest) {
            most.Largest = std::max(c.green(), c.blue());
            most.Colour = c;
          }
        }
      }
      if (most.Largest > 0) found.append(most);
    }
  }
  return found;
}

const TextContrast* LeastContrast(const QList<TextContrast>& measured) {
  const auto least = std::min_element(measured.begin(), measured.end(),
                                      [](const TextContrast& a, const TextContrast& b) { return a.Ratio < b.Ratio; });
  return least == measured.end() ? nullptr : &*least;
}

}  // namespace testsupport
