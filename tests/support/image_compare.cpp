/*
 * Counts the pixels of two equally sized pictures whose colours differ by more than an allowance.
 */
#include "tests/support/image_compare.hpp"

#include <cstddef>

namespace platform {

int CountDifferentPixels(const Image& actual, const Image& reference, int allowedSquaredError) {
    // Equal sizes also keep the one byte index below inside both buffers.
    if (actual.Width() != reference.Width() || actual.Height() != reference.Height()) {
        return -1;
    }
    const std::uint8_t* a = actual.Data();
    const std::uint8_t* b = reference.Data();
    const std::size_t bytes = actual.Bytes().size();
    int different = 0;
    // Four bytes make a pixel, with alpha last.
    for (std::size_t i = 0; i < bytes; i += 4) {
        int squared = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int d = int(a[i + c]) - int(b[i + c]);
            squared += d * d;
        }
        different += squared > allowedSquaredError ? 1 : 0;
    }
    return different;
}

}  // namespace platform
