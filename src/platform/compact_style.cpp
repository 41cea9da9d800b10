#include "platform/compact_style.h"

#include "platform/painter_surface.h"
#include "platform/style_layers.h"

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

// The texts' size: 8.25 points, 11 pixels on a screen of 96 pixels per inch.
constexpr double kCompactPoints = 8.25;

// The compact room around texts, pixels: a layout's margins and spacing,
// the margin a push button keeps around its text (both sides together), the
// padding of a tab beside its caption (both sides together), and the gap
// between a check box or option mark and its caption.
constexpr int kLayoutMargin = 2;
constexpr int kLayoutSpacing = 3;
constexpr int kButtonMargin = 4;
constexpr int kTabPaddingAcross = 8;
constexpr int kMarkSpacing = 4;

// The table of compact windows drops the entries of windows that have gone
// once it holds twice as many entries as after its last drop, and this many
// more.
constexpr qsizetype kDropEvery = 256;

// The windows given compact controls, by their address. A window made
// outside the compact window whose control it is counts as one until it
// joins it, so there may be many: the table is looked up, not searched, and
// the entries of windows that have gone are dropped as it grows.
struct CompactWindowTable {
  QHash<const QWidget*, QPointer<QWidget>> Windows;
  qsizetype SizeAfterDrop = 0;
};

CompactWindowTable& CompactWindows() {
  static CompactWindowTable table;
  return table;
}

class CompactStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (HasCompactControls(widget)) {
      switch (metric) {
        case PM_LayoutLeftMargin:
        case PM_LayoutTopMargin:
        case PM_LayoutRightMargin:
        case PM_LayoutBottomMargin:
          return kLayoutMargin;
        case PM_LayoutHorizontalSpacing:
        case PM_LayoutVerticalSpacing:
          return kLayoutSpacing;
        case PM_ButtonMargin:
          return kButtonMargin;
        case PM_TabBarTabHSpace:
          return kTabPaddingAcross;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
          return kMarkSpacing;
        default:
          break;
      }
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget) const override {
    QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    if (type == CT_PushButton && HasCompactControls(widget)) {
      // A button as wide as its caption and its margins: the style's least
      // width of a captioned button (wider than most captions) is left out.
      const int frame = proxy()->pixelMetric(PM_DefaultFrameWidth, option, widget);
      size.setWidth(std::min(size.width(), contents.width() + proxy()->pixelMetric(PM_ButtonMargin, option, widget) +
                                               2 * frame));
    }
    return size;
  }
};

}  // namespace

QFont CompactFont() {
  QFont font(MapFontFamily(QStringLiteral("Arial")));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(kCompactPoints);
  return font;
}

void UseCompactControls(QWidget* window) {
  CompactWindowTable& table = CompactWindows();
  if (table.Windows.size() >= 2 * table.SizeAfterDrop + kDropEvery) {
    table.Windows.removeIf([](const auto& entry) { return entry.value() == nullptr; });
    table.SizeAfterDrop = table.Windows.size();
  }
  table.Windows.insert(window, window);
  const bool installed =
      ApplicationStyleHas([](const QStyle* style) { return dynamic_cast<const CompactStyle*>(style) != nullptr; });
  if (!installed) WrapApplicationStyle([](QStyle* base) { return new CompactStyle(base); });
}

bool HasCompactControls(const QWidget* widget) {
  if (widget == nullptr) return false;
  const QWidget* window = widget->window();
  const CompactWindowTable& table = CompactWindows();
  const auto found = table.Windows.constFind(window);
  // A window made where one that has gone was is not that one.
  return found != table.Windows.cend() && found.value().data() == window;
}

}  // namespace platform
