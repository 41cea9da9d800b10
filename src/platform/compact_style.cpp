#include "platform/compact_style.h"

#include "platform/painter_surface.h"
#include "platform/style_layers.h"

#include <QFont>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <vector>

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

std::vector<QPointer<QWidget>>& CompactWindows() {
  static std::vector<QPointer<QWidget>> windows;
  return windows;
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
  std::vector<QPointer<QWidget>>& windows = CompactWindows();
  windows.erase(std::remove(windows.begin(), windows.end(), nullptr), windows.end());
  if (std::find(windows.begin(), windows.end(), window) == windows.end()) windows.emplace_back(window);
  const bool installed =
      ApplicationStyleHas([](const QStyle* style) { return dynamic_cast<const CompactStyle*>(style) != nullptr; });
  if (!installed) WrapApplicationStyle([](QStyle* base) { return new CompactStyle(base); });
}

bool HasCompactControls(const QWidget* widget) {
  if (widget == nullptr) return false;
  const QWidget* window = widget->window();
  for (const QPointer<QWidget>& compact : CompactWindows()) {
    if (compact == window) return true;
  }
  return false;
}

}  // namespace platform
