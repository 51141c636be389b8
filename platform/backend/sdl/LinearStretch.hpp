#pragma once

#include "platform/engine/RectInt.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// A part of RGBA32 texels stretched to a size as SDL stretches a copy filtered linearly
// (SDL_SoftStretchLinear on its SSE2 and NEON paths): each pixel's place in the source
// stepped in 16.16 fixed point from half a step past its origin, its fractions cut to 7 bits,
// the four texels around it weighed without rounding in between, the edges held. Any part is
// made alone exactly as those pixels of the whole stretch, so that a large copy can be drawn
// band by band instead of through a picture of its size, and only where it shows.
class LinearStretch {
public:
    // Whether `source` stretches to width x height so: at least two texels each way (SDL reads
    // a neighbour on each axis) and sizes SDL stretches at all.
    static bool Stretches(RectInt source, int width, int height);

    LinearStretch(RectInt source, int width, int height);

    // The pixels of `part` (within the stretch's size) of the stretch of the source within
    // `texels` (`pitch` bytes a row), written `outPitch` bytes a row into `out`.
    void Part(const std::uint8_t* texels, int pitch, RectInt part, std::uint8_t* out, int outPitch);

private:
    // Where a pixel samples along an axis: the first texel, and the weight of the next one.
    struct Sample {
        int texel = 0;
        int weight = 0;
    };
    static void Samples(int sourceCount, int count, int first, int last, std::vector<Sample>& out);
    // The texel row stretched across `columns`, each channel weighed between its two texels
    // and not yet cut (at most 255 * 128), four to a pixel; of the two rows held, the one
    // above gives way.
    const std::uint16_t* Across(const std::uint8_t* texels, int pitch, int row, std::span<const Sample> columns);

    RectInt _source;
    int _height;
    std::vector<Sample> _columns;
    std::vector<Sample> _rows;
    // A texel row's channels 16 bits apart, so that one multiplication weighs them all.
    std::vector<std::uint64_t> _spread;
    std::vector<std::uint16_t> _across[2];
    // The texel rows _across holds, -1 for none.
    int _held[2] = {-1, -1};
};

}  // namespace platform
