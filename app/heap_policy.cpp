#include "app/heap_policy.hpp"

// Any C library header tells which library this is.
#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

void SetHeapPolicy() {
#if defined(__GLIBC__)
    constexpr int LargeBlock = 4 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, LargeBlock);
#endif
}

}  // namespace app
