#include "platform/backend/sdl/trim_heap.hpp"

#include "tests/platform/backend/sdl/FreedBelowInUse.hpp"
#include "tests/platform/backend/sdl/SdlBackendTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// A sanitizer's build brings its own allocator, which the C library's trim does not reach.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

namespace {

using platform::test::FreeBelowTheLast;
using platform::test::FreedBytes;
using platform::test::ResidentBytes;
using platform::test::SdlBackendTest;
using platform::test::WrittenBlocks;

// Blocks freed below one still in use (a frame's copies under a page that stays) are not
// at the heap's top, so freeing them gives nothing back; the trim does.
TEST(TrimHeapTest, MemoryFreedBelowABlockStillInUseIsGivenBack) {
    std::vector<std::unique_ptr<char[]>> blocks = WrittenBlocks();
    const double held = ResidentBytes();
    const double freed = FreeBelowTheLast(blocks);
    platform::TrimHeap();
    const double trimmed = ResidentBytes();
    EXPECT_GT(freed, held - FreedBytes / 2) << "freeing alone keeps most of it resident";
    EXPECT_LT(trimmed, freed - FreedBytes * 3 / 4);
}

// What the device never heard of (a scene's objects freed as it closes) is given back too,
// within TrimHeapEveryFrames frames.
TEST_F(SdlBackendTest, MemoryFreedElsewhereIsGivenBackWithinTrimHeapEveryFramesPresents) {
    std::vector<std::unique_ptr<char[]>> blocks = WrittenBlocks();
    const double freed = FreeBelowTheLast(blocks);
    for (std::uint64_t frame = 0; frame < platform::SdlRenderDevice::TrimHeapEveryFrames; ++frame) {
        target.Device().Present();
    }
    EXPECT_LT(ResidentBytes(), freed - FreedBytes * 3 / 4);
}

// An off-screen target goes rarely (a kept layer let go as its screen leaves, a new size),
// and what is made next (the menu's map picture) would otherwise stand beside its pixels
// until the next trim: as it goes, the heap's freed memory is given back at once.
TEST_F(SdlBackendTest, MemoryFreedInTheHeapIsGivenBackAsAnOffscreenTargetGoes) {
    std::unique_ptr<platform::RenderDevice> offscreen = target.Device().CreateOffscreen(64, 64);
    ASSERT_NE(offscreen, nullptr);
    std::vector<std::unique_ptr<char[]>> blocks = WrittenBlocks();
    const double freed = FreeBelowTheLast(blocks);
    offscreen.reset();
    EXPECT_LT(ResidentBytes(), freed - FreedBytes * 3 / 4);
}

}  // namespace
#endif
