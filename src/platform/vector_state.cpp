/*
 * Tests for AVX once, during static initialisation, so that later clears read only a constant.
 */
#include "platform/vector_state.h"

namespace platform::detail {

#if defined(__x86_64__) || defined(__i386__)
const bool kVectorStateClearable = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx") != 0;
}();
#else
const bool kVectorStateClearable = false;
#endif

}  // namespace platform::detail
