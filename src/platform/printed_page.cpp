#include "platform/printed_page.h"

#include "platform/drawing_surface.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>

namespace platform {

namespace {

constexpr double kHairlineMillimetres = 0.13;
constexpr double kMillimetresPerPixel = 0.115;
constexpr double kWidestPenMillimetres = 0.5;
constexpr Colour kWhite = 0xFFFFFF;

// The styles set, by surface. Surfaces without one (every screen drawing)
// find the count at 0 and take no lock.
struct Styles {
  std::mutex Lock;
  std::unordered_map<const DrawingSurface*, PageStyle> BySurface;
  std::atomic<int> Count{0};
};

Styles& AllStyles() {
  static Styles styles;
  return styles;
}

}  // namespace

double PaperPenMillimetres(int drawWidth) {
  return std::min(kHairlineMillimetres + kMillimetresPerPixel * (std::max(drawWidth, 1) - 1), kWidestPenMillimetres);
}

PageStyle PageStyleOf(const DrawingSurface& surface) {
  Styles& styles = AllStyles();
  if (styles.Count.load(std::memory_order_acquire) == 0) return {};
  const std::lock_guard<std::mutex> lock(styles.Lock);
  const auto found = styles.BySurface.find(&surface);
  return found == styles.BySurface.end() ? PageStyle{} : found->second;
}

void SetPageStyle(const DrawingSurface& surface, const PageStyle& style) {
  Styles& styles = AllStyles();
  const std::lock_guard<std::mutex> lock(styles.Lock);
  if (style == PageStyle{}) {
    styles.BySurface.erase(&surface);
  } else {
    PageStyle kept = style;
    kept.MinimumFontSize = std::isfinite(style.MinimumFontSize) && style.MinimumFontSize > 0 ? style.MinimumFontSize : 0;
    styles.BySurface[&surface] = kept;
  }
  styles.Count.store(static_cast<int>(styles.BySurface.size()), std::memory_order_release);
}

void SetPageClip(const DrawingSurface& surface, double x1, double y1, double x2, double y2) {
  PageStyle style = PageStyleOf(surface);
  style.Clip = QRectF(surface.ToDevice(x1, y1), surface.ToDevice(x2, y2)).normalized();
  SetPageStyle(surface, style);
}

void ClearPageClip(const DrawingSurface& surface) {
  PageStyle style = PageStyleOf(surface);
  if (style.Clip.isNull()) return;
  style.Clip = QRectF();
  SetPageStyle(surface, style);
}

void ForgetPageStyle(const DrawingSurface& surface) {
  Styles& styles = AllStyles();
  if (styles.Count.load(std::memory_order_acquire) == 0) return;
  SetPageStyle(surface, PageStyle{});
}

double StyledFontSize(const PageStyle& style, double size) { return std::max(size, style.MinimumFontSize); }

int StyledColour(const PageStyle& style, int colour) {
  if (!style.Monochrome) return colour;
  return colour == kWhite ? kWhite : 0;
}

}  // namespace platform
