#include "platform/backend/sdl/trim_heap.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// A sanitizer's build brings its own allocator, which the C library's trim does not reach.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

namespace {

double ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * 4096.0;
}

// Blocks freed below one still in use (a frame's copies under a page that stays) are not
// at the heap's top, so freeing them gives nothing back; the trim does.
TEST(TrimHeapTest, MemoryFreedBelowABlockStillInUseIsGivenBack) {
    constexpr std::size_t BlockBytes = 64u << 10;
    constexpr int Blocks = 640;
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < Blocks; ++i) {
        blocks.push_back(std::make_unique<char[]>(BlockBytes));
        std::memset(blocks.back().get(), 1, BlockBytes);
    }
    auto stays = std::make_unique<char[]>(BlockBytes);
    std::memset(stays.get(), 1, BlockBytes);
    const double held = ResidentBytes();
    blocks.clear();
    const double freed = ResidentBytes();
    platform::TrimHeap();
    const double trimmed = ResidentBytes();
    constexpr double Freed = static_cast<double>(BlockBytes) * Blocks;
    EXPECT_GT(freed, held - Freed / 2) << "freeing alone keeps most of it resident";
    EXPECT_LT(trimmed, freed - Freed * 3 / 4);
}

}  // namespace
#endif
