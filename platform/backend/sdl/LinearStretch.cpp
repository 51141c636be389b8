#include "platform/backend/sdl/LinearStretch.hpp"

// SSE2 where the processor has it; elsewhere the rows go a channel at a time.
#if defined(__x86_64__) || defined(__i386__)
#define REGIME_X86_STRETCH 1
#include <emmintrin.h>
#endif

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

// Channels weighed between a row above and a row below (each at most 255 * 128, weights
// summing to One), cut to bytes.
void Down(const std::uint16_t* above, const std::uint16_t* below, int up, int down, std::size_t count,
          std::uint8_t* out) {
    std::size_t c = 0;
#ifdef REGIME_X86_STRETCH
    // Each channel above beside its channel below, so that one multiply-add weighs both.
    const __m128i weights = _mm_set1_epi32(up | down << 16);
    const auto weigh = [&](__m128i a, __m128i b) {
        const __m128i low = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(a, b), weights), 2 * FractionBits);
        const __m128i high = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(a, b), weights), 2 * FractionBits);
        return _mm_packs_epi32(low, high);
    };
    for (; c + 16 <= count; c += 16) {
        const auto* a = reinterpret_cast<const __m128i*>(above + c);
        const auto* b = reinterpret_cast<const __m128i*>(below + c);
        const __m128i first = weigh(_mm_loadu_si128(a), _mm_loadu_si128(b));
        const __m128i second = weigh(_mm_loadu_si128(a + 1), _mm_loadu_si128(b + 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c), _mm_packus_epi16(first, second));
    }
#endif
    const auto upper = static_cast<std::uint32_t>(up);
    const auto lower = static_cast<std::uint32_t>(down);
    for (; c < count; ++c) {
        out[c] = static_cast<std::uint8_t>((above[c] * upper + below[c] * lower) >> (2 * FractionBits));
    }
}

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

const std::uint16_t* LinearStretch::Across(const std::uint8_t* texels, int pitch, int row,
                                          std::span<const Sample> columns) {
    for (std::size_t slot = 0; slot < 2; ++slot) {
        if (_held[slot] == row) {
            return _across[slot].data();
        }
    }
    // Rows are asked for from the top down.
    const std::size_t slot = _held[0] < _held[1] ? 0 : 1;
    _held[slot] = row;
    const std::uint8_t* texel =
        texels + static_cast<std::ptrdiff_t>(_source.y + row) * pitch + static_cast<std::ptrdiff_t>(_source.x) * 4;
    const auto first = static_cast<std::size_t>(columns.front().texel);
    const std::size_t last = static_cast<std::size_t>(columns.back().texel) + (columns.back().weight != 0 ? 1 : 0);
    _spread.resize(last - first + 1);
    for (std::size_t x = first; x <= last; ++x) {
        const std::uint8_t* at = texel + x * 4;
        _spread[x - first] = std::uint64_t{at[0]} | std::uint64_t{at[1]} << 16 | std::uint64_t{at[2]} << 32 |
                             std::uint64_t{at[3]} << 48;
    }
    std::vector<std::uint16_t>& across = _across[slot];
    across.resize(columns.size() * 4);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto left = static_cast<std::size_t>(columns[i].texel) - first;
        const std::size_t right = columns[i].weight != 0 ? left + 1 : left;
        const auto weight = static_cast<std::uint64_t>(columns[i].weight);
        const std::uint64_t weighed = _spread[left] * (One - weight) + _spread[right] * weight;
        static_assert(std::endian::native == std::endian::little);
        std::memcpy(across.data() + i * 4, &weighed, sizeof weighed);
    }
    return across.data();
}

void LinearStretch::Part(const std::uint8_t* texels, int pitch, RectInt part, std::uint8_t* out, int outPitch) {
    Samples(_source.height, _height, part.y, part.y + part.height, _rows);
    const auto columns = std::span<const Sample>(_columns).subspan(static_cast<std::size_t>(part.x),
                                                                   static_cast<std::size_t>(part.width));
    // Weighed across first, then down, cut once at the end: the same sums as SDL's, which
    // weighs down first, without rounding in between. A texel row serves every pixel row
    // between it and the next.
    _held[0] = -1;
    _held[1] = -1;
    const std::size_t channels = columns.size() * 4;
    for (std::size_t y = 0; y < _rows.size(); ++y) {
        const Sample& sample = _rows[y];
        const std::uint16_t* above = Across(texels, pitch, sample.texel, columns);
        const std::uint16_t* below = sample.weight != 0 ? Across(texels, pitch, sample.texel + 1, columns) : above;
        Down(above, below, One - sample.weight, sample.weight, channels, out + static_cast<std::ptrdiff_t>(y) * outPitch);
    }
}

}  // namespace platform
