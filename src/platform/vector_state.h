// The state of the processor's vector registers around painting.
//
// On x86 processors with AVX, code built for the baseline instruction set
// (SSE, as this program is) runs many times slower while the upper halves of
// the AVX registers hold data: every SSE instruction then waits on them.
// Some of Qt's raster routines (its solid fills, which back clearing, lines,
// points and filled figures) return with those halves still set, and the
// whole chart code after them, floating-point arithmetic and the maths
// library's trigonometry above all, would run at that slower pace until
// something clears them. The painting surface clears them after each
// painting call into Qt, and a drawing clears them when it starts.
#pragma once

namespace platform {

namespace detail {
// Whether the processor and the system support AVX (vzeroupper exists).
extern const bool kVectorStateClearable;
}  // namespace detail

// Clears the upper halves of the AVX registers (vzeroupper); nothing on
// processors without AVX. Costs a few cycles.
inline void ClearUpperVectorState() {
#if defined(__x86_64__) || defined(__i386__)
  if (detail::kVectorStateClearable) {
    __asm__ __volatile__("vzeroupper");
  }
#endif
}

}  // namespace platform
