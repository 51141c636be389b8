#include "platform/backend/sdl/trim_heap.hpp"

#include "tests/platform/backend/sdl/SdlBackendTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// A sanitizer's build brings its own allocator, which the C library's trim does not reach.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

namespace {

using platform::test::SdlBackendTest;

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

constexpr std::size_t BlockBytes = 64u << 10;
constexpr int Blocks = 640;
constexpr double Freed = static_cast<double>(BlockBytes) * Blocks;

// Blocks written to, the last of them to stay in use; the others are freed below it.
std::vector<std::unique_ptr<char[]>> Written() {
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i <= Blocks; ++i) {
        blocks.push_back(std::make_unique<char[]>(BlockBytes));
        std::memset(blocks.back().get(), 1, BlockBytes);
    }
    return blocks;
}

// Blocks freed below one still in use (a frame's copies under a page that stays) are not
// at the heap's top, so freeing them gives nothing back; the trim does.
TEST(TrimHeapTest, MemoryFreedBelowABlockStillInUseIsGivenBack) {
    std::vector<std::unique_ptr<char[]>> blocks = Written();
    const double held = ResidentBytes();
    blocks.erase(blocks.begin(), blocks.end() - 1);
    const double freed = ResidentBytes();
    platform::TrimHeap();
    const double trimmed = ResidentBytes();
    EXPECT_GT(freed, held - Freed / 2) << "freeing alone keeps most of it resident";
    EXPECT_LT(trimmed, freed - Freed * 3 / 4);
}

// What the device never heard of (a scene's objects freed as it closes) is given back too,
// within TrimHeapEveryFrames frames.
TEST_F(SdlBackendTest, MemoryFreedElsewhereIsGivenBackWithinTrimHeapEveryFramesPresents) {
    std::vector<std::unique_ptr<char[]>> blocks = Written();
    blocks.erase(blocks.begin(), blocks.end() - 1);
    const double freed = ResidentBytes();
    for (std::uint64_t frame = 0; frame < platform::SdlRenderDevice::TrimHeapEveryFrames; ++frame) {
        target.Device().Present();
    }
    EXPECT_LT(ResidentBytes(), freed - Freed * 3 / 4);
}

}  // namespace
#endif
