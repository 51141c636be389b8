#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/render/PixelRegion.hpp"

#include <cstdint>
#include <vector>

namespace platform {

class Image;

// Which parts of a picture are wholly opaque, in blocks of a few texels, so a device can
// tell at once whether a rectangle of it may be copied without blending. A block with one
// texel of alpha below 255 counts as see-through; the answer errs towards blending.
class OpaqueBlocks {
public:
    OpaqueBlocks() = default;
    explicit OpaqueBlocks(const Image& image);
    // The same over pixels laid out elsewhere (a device's own memory).
    explicit OpaqueBlocks(PixelRegion pixels);
    // A picture of that size known to be wholly opaque.
    OpaqueBlocks(int width, int height);

    // True when every texel of the rectangle (rows from the top) and its neighbours, which
    // a filtered copy reads too, is opaque. An empty rectangle is not.
    bool Opaque(RectInt texels) const;
    // Differs from every other picture's blocks (a copy's are its original's): what is worked
    // out from them may be kept by it.
    std::uint64_t Stamp() const { return _stamp; }

private:
    static constexpr int BlockSize = 8;

    int _columns = 0;
    int _rows = 0;
    // Summed counts of see-through blocks, (_columns + 1) x (_rows + 1) with a zero first
    // row and column.
    std::vector<std::uint32_t> _sums;
    std::uint64_t _stamp = NextStamp();

    static std::uint64_t NextStamp();
};

}  // namespace platform
