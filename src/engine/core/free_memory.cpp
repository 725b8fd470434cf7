#include "engine/core/free_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void ReturnFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void KeepPicturesOffTheHeap() {
#if defined(__GLIBC__)
  // A fixed threshold also stops the C library from moving it.
  constexpr int kOwnPagesFrom = 256 << 10;
  mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
#endif
}

}  // namespace engine
