#include "platform/backend/sdl/OpaqueBlocks.hpp"

#include "platform/render/Image.hpp"

#include <algorithm>

namespace platform {

OpaqueBlocks::OpaqueBlocks(const Image& image)
    : _columns((image.Width() + BlockSize - 1) / BlockSize), _rows((image.Height() + BlockSize - 1) / BlockSize) {
    const auto stride = static_cast<std::size_t>(_columns + 1);
    _sums.assign(stride * static_cast<std::size_t>(_rows + 1), 0);
    std::vector<std::uint8_t> seeThrough(static_cast<std::size_t>(_columns));
    const std::uint8_t* pixels = image.Data();
    for (int row = 0; row < _rows; ++row) {
        std::fill(seeThrough.begin(), seeThrough.end(), 0);
        const int last = std::min(image.Height(), (row + 1) * BlockSize);
        for (int y = row * BlockSize; y < last; ++y) {
            const std::uint8_t* alpha = pixels + static_cast<std::size_t>(y) * image.Width() * 4 + 3;
            for (int x = 0; x < image.Width(); ++x) {
                if (alpha[static_cast<std::size_t>(x) * 4] != 255) {
                    seeThrough[static_cast<std::size_t>(x / BlockSize)] = 1;
                }
            }
        }
        std::uint32_t across = 0;
        for (int column = 0; column < _columns; ++column) {
            across += seeThrough[static_cast<std::size_t>(column)];
            _sums[static_cast<std::size_t>(row + 1) * stride + static_cast<std::size_t>(column + 1)] =
                _sums[static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column + 1)] + across;
        }
    }
}

bool OpaqueBlocks::Opaque(RectInt texels) const {
    if (texels.Empty() || _columns == 0) {
        return false;
    }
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
    return at(endRow, endColumn) - at(firstRow, endColumn) - at(endRow, firstColumn) + at(firstRow, firstColumn) ==
           0;
}

}  // namespace platform
