#pragma once

#include "platform/render/Image.hpp"
#include "tests/support/golden_image.hpp"

#include <gtest/gtest.h>

#include <string>

namespace platform {

// Expects `image` to match the golden at `path` but for a few pixels at edges (one in 500).
// With REGIME_UPDATE_GOLDEN set it writes the golden instead and skips the test.
inline void ExpectMatchesGolden(const Image& image, const std::string& path) {
    const GoldenComparison comparison = CompareWithGolden(image, path);
    ASSERT_FALSE(comparison.failed) << "cannot write " << path;
    if (comparison.wrote) {
        GTEST_SKIP() << "wrote " << path;
    }
    ASSERT_FALSE(comparison.missing) << "no golden image " << path;
    EXPECT_GE(comparison.different, 0) << "size differs from the golden " << path;
    EXPECT_LE(comparison.different, image.Width() * image.Height() / 500) << path;
}

}  // namespace platform
