#include "app/heap_policy.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>

// A sanitizer's build brings its own allocator, which neither the setting nor the C library's
// counts reach.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#include <malloc.h>

namespace {

// An atlas page's worth of pixels, written so that its pages are really resident.
std::unique_ptr<char[]> Page(std::size_t bytes) {
    auto page = std::make_unique<char[]>(bytes);
    std::memset(page.get(), 1, bytes);
    return page;
}

// Without the policy the C library would take the second page from its heap, which keeps
// it once freed; with it, every page is mapped on its own and given back when freed.
TEST(HeapPolicyTest, LargeBlocksAreGivenBackWhenFreedNotKeptInTheHeap) {
    app::SetHeapPolicy();
    constexpr std::size_t PageBytes = 20u << 20;
    const struct mallinfo2 before = mallinfo2();
    for (int round = 0; round < 3; ++round) {
        auto page = Page(PageBytes);
        EXPECT_GE(mallinfo2().hblkhd, before.hblkhd + PageBytes) << "round " << round;
    }
    const struct mallinfo2 after = mallinfo2();
    EXPECT_EQ(after.hblkhd, before.hblkhd);
    EXPECT_LT(after.arena, before.arena + PageBytes / 4);
}

// A frame's scratch surface (a tablet screen's pixels) stays in the heap for the next frame.
TEST(HeapPolicyTest, AScreenSizedBlockComesFromTheHeap) {
    app::SetHeapPolicy();
    const struct mallinfo2 before = mallinfo2();
    auto scratch = Page(852u * 1136u * 4u);
    EXPECT_EQ(mallinfo2().hblkhd, before.hblkhd);
}

}  // namespace
#endif
