#include "frontend/KeepFreedMemory.h"

#include <cstdlib>  // names the C library
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kb {

void KeepFreedMemory() {
#ifdef __GLIBC__
  // Freed memory at the top of the heap is kept up to this much, and the heap grows by this
  // much more than asked, so a frame's buffers stay mapped from one frame to the next.
  constexpr int kKeptAtTheTop = 256 << 20;
  constexpr int kGrowthStep = 64 << 20;
  mallopt(M_TRIM_THRESHOLD, kKeptAtTheTop);
  mallopt(M_TOP_PAD, kGrowthStep);
#endif
}

}  // namespace kb
