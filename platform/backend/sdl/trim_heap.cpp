#include "platform/backend/sdl/trim_heap.hpp"

// Any C library header tells which library this is.
#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void TrimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace platform
