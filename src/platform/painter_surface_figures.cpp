// Figures kept on images: the pixels a figure of many merged primitives
// gathered (the rings that fill a turned ellipse, thousands of stamped
// lines), set again when the same figure comes on the same scale, size and
// state, as on every redraw of an unchanged field.
#include "platform/painter_surface.h"
#include "platform/painter_surface_internal.h"
#include "platform/printed_page.h"

#include <QHashFunctions>
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// The keys are compared bit for bit: the same numbers make the same
// primitives, and a NaN key matches itself.
struct KeyHash {
  std::size_t operator()(const DrawingSurface::FigureKey& key) const {
    return qHashBits(key.data(), key.size() * sizeof(double));
  }
};
struct KeyEqual {
  bool operator()(const DrawingSurface::FigureKey& a, const DrawingSurface::FigureKey& b) const {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
  }
};

// What a figure gathered: the words of its mask in the rows and word
// columns it covers, and its colour. Empty when it covered no pixel.
struct KeptFigure {
  QRgb Colour = 0;
  int Top = 0, Bottom = -1, Left = 0, Right = -1;
  int FirstWord = 0;
  int WordsPerRow = 0;  // words kept a row
  std::vector<quint64> Words;
};

// The kept figures of this thread (charts are drawn on one thread at a
// time each), at most about kMaxKeptWords words in all: past that the oldest
// are forgotten together and kept again as they come.
constexpr std::size_t kMaxKeptWords = std::size_t{2} << 20;  // 16 MiB
struct KeptFigures {
  std::unordered_map<DrawingSurface::FigureKey, KeptFigure, KeyHash, KeyEqual> Figures;
  std::size_t Words = 0;
};
KeptFigures& Kept() {
  thread_local KeptFigures kept;
  return kept;
}

}  // namespace

DrawingSurface::FigureKey PainterSurface::SurfaceFigureKey(const FigureKey& key) const {
  FigureKey whole = key;
  const SurfaceState& s = State();
  const PageStyle style = PageStyleOf(*this);
  whole.insert(whole.end(), {ScaleLeft(), ScaleTop(), ScaleWidth(), ScaleHeight(),
                             static_cast<double>(PixelWidth()), static_cast<double>(PixelHeight()), PixelRatio(),
                             static_cast<double>(s.DrawWidth), static_cast<double>(s.DrawStyle),
                             static_cast<double>(s.DrawMode), static_cast<double>(s.FillStyle),
                             static_cast<double>(s.FillColor), static_cast<double>(s.ForeColor),
                             style.Clip.x(), style.Clip.y(), style.Clip.width(), style.Clip.height(),
                             style.Monochrome ? 1.0 : 0.0, style.PlainInk ? 1.0 : 0.0});
  return whole;
}

bool PainterSurface::RepeatFigure(const FigureKey& key) {
  if (IsPaper() || figure_.Active || Begin() == nullptr || ownPixels_.Pixels == nullptr) return false;
  KeptFigures& kept = Kept();
  const auto found = kept.Figures.find(SurfaceFigureKey(key));
  if (found == kept.Figures.end()) return false;
  const KeptFigure& figure = found->second;
  // What was gathered before is set first, as drawing the figure would
  // have it start: the pixels end the same, merging being an OR.
  SetPendingRuns();
  ++repeatedFigures_;
  if (figure.Bottom < figure.Top) return true;
  StartPendingRuns(figure.Colour);
  pending_.Top = figure.Top;
  pending_.Bottom = figure.Bottom;
  pending_.Left = figure.Left;
  pending_.Right = figure.Right;
  const std::size_t stride = static_cast<std::size_t>(pending_.WordsPerRow);
  const quint64* from = figure.Words.data();
  for (int y = figure.Top; y <= figure.Bottom; ++y) {
    quint64* row = pending_.Bits.data() + static_cast<std::size_t>(y) * stride + figure.FirstWord;
    std::copy_n(from, figure.WordsPerRow, row);
    from += figure.WordsPerRow;
  }
  return true;
}

void PainterSurface::BeginFigure(const FigureKey& key) {
  figure_ = {};
  if (IsPaper() || Begin() == nullptr || ownPixels_.Pixels == nullptr) return;
  // The figure gathers its own pixels from an empty mask.
  SetPendingRuns();
  figure_.Active = true;
  figure_.Keepable = true;
  figure_.Key = SurfaceFigureKey(key);
}

void PainterSurface::EndFigure() {
  const bool keep = figure_.Active && figure_.Keepable;
  FigureKey key = std::move(figure_.Key);
  figure_ = {};
  if (!keep) return;
  KeptFigure figure;
  if (pending_.Active && pending_.Bottom >= pending_.Top) {
    figure.Colour = pending_.Colour;
    figure.Top = pending_.Top;
    figure.Bottom = pending_.Bottom;
    figure.Left = pending_.Left;
    figure.Right = pending_.Right;
    figure.FirstWord = pending_.Left >> 6;
    figure.WordsPerRow = (pending_.Right >> 6) - figure.FirstWord + 1;
    const std::size_t stride = static_cast<std::size_t>(pending_.WordsPerRow);
    figure.Words.reserve(static_cast<std::size_t>(figure.WordsPerRow) *
                         static_cast<std::size_t>(figure.Bottom - figure.Top + 1));
    for (int y = figure.Top; y <= figure.Bottom; ++y) {
      const quint64* row = pending_.Bits.data() + static_cast<std::size_t>(y) * stride + figure.FirstWord;
      figure.Words.insert(figure.Words.end(), row, row + figure.WordsPerRow);
    }
  }
  KeptFigures& kept = Kept();
  if (kept.Words + figure.Words.size() > kMaxKeptWords) {
    kept.Figures.clear();
    kept.Words = 0;
  }
  kept.Words += figure.Words.size();
  kept.Figures.insert_or_assign(std::move(key), std::move(figure));
}

}  // namespace platform
