#include "platform/backend/sdl/LinearStretch.hpp"

#include <bit>
#include <cstddef>
#include <cstring>
#include <span>

namespace platform {

namespace {

constexpr int FractionBits = 7;
constexpr int One = 1 << FractionBits;
// SDL's scaled blits take sizes below this; a source below half of it keeps its 16.16 steps
// within 31 bits.
constexpr int MaximumSize = 65536;
constexpr int MaximumSource = MaximumSize / 2;

}  // namespace

bool LinearStretch::Stretches(RectInt source, int width, int height) {
    return source.width >= 2 && source.height >= 2 && source.width < MaximumSource &&
           source.height < MaximumSource && width > 0 && height > 0 && width < MaximumSize && height < MaximumSize;
}

LinearStretch::LinearStretch(RectInt source, int width, int height)
    : _source(source), _height(height) {
    Samples(source.width, width, 0, width, _columns);
}

void LinearStretch::Samples(int sourceCount, int count, int first, int last, std::vector<Sample>& out) {
    const auto step = static_cast<std::int32_t>((static_cast<std::uint32_t>(sourceCount) << 16) /
                                                static_cast<std::uint32_t>(count));
    out.clear();
    auto at = static_cast<std::int32_t>(((step + 1) >> 1) - (1 << 15) + static_cast<std::int64_t>(step) * first);
    for (int i = first; i < last; ++i, at += step) {
        const int texel = at < 0 ? 0 : static_cast<int>(static_cast<std::uint32_t>(at) >> 16);
        // Before the first texel's centre and from the last's on, the edge is held.
        if (at < 0 || texel > sourceCount - 2) {
            out.push_back({at < 0 ? 0 : sourceCount - 1, 0});
        } else {
            out.push_back({texel, static_cast<int>((at >> (16 - FractionBits)) & (One - 1))});
        }
    }
}

void LinearStretch::Part(const std::uint8_t* texels, int pitch, RectInt part, std::uint8_t* out, int outPitch) {
    Samples(_source.height, _height, part.y, part.y + part.height, _rows);
    const auto columns = std::span<const Sample>(_columns).subspan(static_cast<std::size_t>(part.x),
                                                                   static_cast<std::size_t>(part.width));
    const auto row = [&](int y) {
        return texels + static_cast<std::ptrdiff_t>(_source.y + y) * pitch + static_cast<std::ptrdiff_t>(_source.x) * 4;
    };
    // A texel's four channels 16 bits apart, so that one multiplication weighs them all: a
    // row's two texels weighed (at most 255 * 128 each) stay within their 16 bits.
    const auto spread = [](const std::uint8_t* texel) {
        return std::uint64_t{texel[0]} | std::uint64_t{texel[1]} << 16 | std::uint64_t{texel[2]} << 32 |
               std::uint64_t{texel[3]} << 48;
    };
    // Then two of them 32 bits apart (the first and third, the second and fourth): weighed
    // across (at most 255 * 128 * 128) they stay within theirs.
    constexpr std::uint64_t Alternate = 0x0000FFFF0000FFFFull;
    const auto width = static_cast<std::size_t>(_source.width);
    _even.resize(width);
    _odd.resize(width);
    for (std::size_t y = 0; y < _rows.size(); ++y) {
        const Sample& sample = _rows[y];
        std::uint8_t* pixel = out + static_cast<std::ptrdiff_t>(y) * outPitch;
        const std::uint8_t* above = row(sample.texel);
        const std::uint8_t* below = sample.weight != 0 ? row(sample.texel + 1) : above;
        const auto down = static_cast<std::uint64_t>(sample.weight);
        const auto up = static_cast<std::uint64_t>(One - sample.weight);
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint64_t weighed = spread(above + x * 4) * up + spread(below + x * 4) * down;
            _even[x] = weighed & Alternate;
            _odd[x] = (weighed >> 16) & Alternate;
        }
        for (const Sample& column : columns) {
            const auto left = static_cast<std::size_t>(column.texel);
            const std::size_t right = column.weight != 0 ? left + 1 : left;
            const auto across = static_cast<std::uint64_t>(column.weight);
            const auto back = static_cast<std::uint64_t>(One - column.weight);
            const std::uint64_t even = (_even[left] * back + _even[right] * across) >> (2 * FractionBits);
            const std::uint64_t odd = (_odd[left] * back + _odd[right] * across) >> (2 * FractionBits);
            // The channels' bytes in memory's order, stored at once.
            static_assert(std::endian::native == std::endian::little);
            const std::uint64_t bytes = (even & 0x000000FF000000FFull) | (odd & 0x000000FF000000FFull) << 8;
            const auto value = static_cast<std::uint32_t>(bytes | bytes >> 16);
            std::memcpy(pixel, &value, 4);
            pixel += 4;
        }
    }
}

}  // namespace platform
