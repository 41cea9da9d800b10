#include "platform/recording_surface.h"

#include "platform/printed_page.h"

#include <algorithm>

namespace platform {

RecordingSurface::RecordingSurface(int width, int height, double pixelRatio)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixelRatio_(pixelRatio > 0 ? pixelRatio : 1.0) {
  ResetPixelScale();
}

void RecordingSurface::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  ResetPixelScale();
}

int RecordingSurface::Count(PrimitiveKind kind) const {
  return static_cast<int>(
      std::count_if(primitives_.begin(), primitives_.end(), [kind](const SurfacePrimitive& p) { return p.Kind == kind; }));
}

std::vector<SurfacePrimitive> RecordingSurface::OfKind(PrimitiveKind kind) const {
  std::vector<SurfacePrimitive> found;
  std::copy_if(primitives_.begin(), primitives_.end(), std::back_inserter(found),
               [kind](const SurfacePrimitive& p) { return p.Kind == kind; });
  return found;
}

const SurfacePrimitive* RecordingSurface::Last() const { return primitives_.empty() ? nullptr : &primitives_.back(); }

const SurfacePrimitive* RecordingSurface::Last(PrimitiveKind kind) const {
  const auto found = std::find_if(primitives_.rbegin(), primitives_.rend(),
                                  [kind](const SurfacePrimitive& p) { return p.Kind == kind; });
  return found == primitives_.rend() ? nullptr : &*found;
}

QStringList RecordingSurface::PrintedTexts() const {
  QStringList texts;
  for (const SurfacePrimitive& p : primitives_) {
    if (p.Kind == PrimitiveKind::Text) texts.append(p.Text);
  }
  return texts;
}

double RecordingSurface::FontPixels() const {
  return StyledFontSize(PageStyleOf(*this), Font().Size) * 96.0 / 72.0 * pixelRatio_;
}

double RecordingSurface::TextWidthPixels(const QString& text) const {
  qsizetype longest = 0;
  for (const QString& line : SurfaceTextLines(text)) longest = std::max(longest, line.size());
  return static_cast<double>(longest) * kCharWidthPerPixelSize * FontPixels();
}

double RecordingSurface::TextHeightPixels(const QString& text) const {
  return static_cast<double>(SurfaceTextLines(text).size()) * kLineHeightPerPixelSize * FontPixels();
}

}  // namespace platform
