/*
 * Marks each block holding a texel that is not fully opaque, then sums the marks into a table at
 * construction, so that Opaque answers for a rectangle of whatever size from four reads. The table
 * is not changed afterwards, which lets the stamp stand for its contents.
 */
#include "platform/backend/sdl/OpaqueBlocks.hpp"

#include "platform/render/Image.hpp"

#include <algorithm>
#include <atomic>

namespace platform {

std::uint64_t OpaqueBlocks::NextStamp() {
    // One count for blocks made on any thread (an unloaded page's come back off the drawing one).
    static std::atomic<std::uint64_t> last{0};
    // Relaxed order is enough: the stamps need only differ, and no other data is published through
    // the count.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Only read.
OpaqueBlocks::OpaqueBlocks(const Image& image)
    : OpaqueBlocks(PixelRegion{const_cast<std::uint8_t*>(image.Data()), image.Width(), image.Height(),
                               static_cast<std::size_t>(image.Width()) * 4}) {}

OpaqueBlocks::OpaqueBlocks(PixelRegion image)
    : _columns((image.width + BlockSize - 1) / BlockSize), _rows((image.height + BlockSize - 1) / BlockSize) {
    const auto stride = static_cast<std::size_t>(_columns + 1);
    _sums.assign(stride * static_cast<std::size_t>(_rows + 1), 0);
    std::vector<std::uint8_t> seeThrough(static_cast<std::size_t>(_columns));
    for (int row = 0; row < _rows; ++row) {
        std::fill(seeThrough.begin(), seeThrough.end(), 0);
        const int last = std::min(image.height, (row + 1) * BlockSize);
        for (int y = row * BlockSize; y < last; ++y) {
            const std::uint8_t* alpha = image.data + static_cast<std::size_t>(y) * image.stride + 3;
            for (int x = 0; x < image.width; ++x) {
                if (alpha[static_cast<std::size_t>(x) * 4] != 255) {
                    seeThrough[static_cast<std::size_t>(x / BlockSize)] = 1;
                }
            }
        }
        std::uint32_t across = 0;
        for (int column = 0; column < _columns; ++column) {
            across += seeThrough[static_cast<std::size_t>(column)];
            // Marks of this row up to the column, plus the total of all rows above it.
            _sums[static_cast<std::size_t>(row + 1) * stride + static_cast<std::size_t>(column + 1)] =
                _sums[static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column + 1)] + across;
        }
    }
}

// Sums of zero mean no see-through block anywhere, so no pixels need reading.
OpaqueBlocks::OpaqueBlocks(int width, int height)
    : _columns((width + BlockSize - 1) / BlockSize),
      _rows((height + BlockSize - 1) / BlockSize),
      _sums(static_cast<std::size_t>(_columns + 1) * static_cast<std::size_t>(_rows + 1), 0) {}

bool OpaqueBlocks::Opaque(RectInt texels) const {
    // Default-made blocks have an empty table, which must not be indexed.
    if (texels.Empty() || _columns == 0) {
        return false;
    }
    // Widened by a texel each way for the neighbours: x 8 and width 8 give columns 0 to 3 (end
    // excluded), taking in texels 7 and 16. At x 0 the division of -1 truncates to 0.
    const int firstColumn = std::clamp((texels.x - 1) / BlockSize, 0, _columns);
    const int endColumn = std::clamp((texels.x + texels.width + BlockSize) / BlockSize, 0, _columns);
    const int firstRow = std::clamp((texels.y - 1) / BlockSize, 0, _rows);
    const int endRow = std::clamp((texels.y + texels.height + BlockSize) / BlockSize, 0, _rows);
    if (endColumn <= firstColumn || endRow <= firstRow) {
        return false;
    }
    const auto stride = static_cast<std::size_t>(_columns + 1);
    const auto at = [&](int row, int column) {
        return _sums[static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column)];
    };
    // The corner above and to the left is subtracted twice, so it is added back; unsigned wrapping
    // in between cancels out.
    return at(endRow, endColumn) - at(firstRow, endColumn) - at(endRow, firstColumn) + at(firstRow, firstColumn) ==
           0;
}

}  // namespace platform
