#include "platform/backend/sdl/UniformSpans.hpp"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define REGIME_X86_SPANS 1
#include <immintrin.h>
#endif

namespace platform {

bool UniformSpans::Available() {
#ifdef REGIME_X86_SPANS
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2;
#else
    return false;
#endif
}

UniformSpans::UniformSpans(const TexelWalk& walk, const std::uint8_t* texels, Lanes modulation)
    : _texels(texels), _divisor(static_cast<std::int32_t>(walk.By())),
      _texWidth(static_cast<std::int32_t>(walk.TexWidth())) {
    std::memcpy(&_modulation, &modulation, sizeof _modulation);
    const TexelWalk::Position step = walk.Step();
    std::int64_t u = 0;
    std::int64_t v = 0;
    std::int64_t index = 0;
    for (int k = 0; k <= 8; ++k) {
        _uAhead[k] = static_cast<std::int32_t>(u);
        _vAhead[k] = static_cast<std::int32_t>(v);
        _indexAhead[k] = static_cast<std::int32_t>(index);
        // As TexelWalk::Next from remainders of 0.
        u += step.u;
        v += step.v;
        index += step.index;
        if (u >= _divisor) {
            u -= _divisor;
            ++index;
        }
        if (v >= _divisor) {
            v -= _divisor;
            index += _texWidth;
        }
    }
}

#ifdef REGIME_X86_SPANS
namespace {

// x / 255 as Div255, in each of sixteen lanes.
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)),
                             8);
}

// Four pixels' Blend(Shade(texel, modulation)) over `pixels`, each channel in a 16-bit lane.
__attribute__((target("avx2"))) inline __m256i ShadeAndBlend(__m256i texels, __m256i pixels, __m256i modulation) {
    // Each pixel's alpha into its three colour lanes, with 255 into its alpha lane; and into all four.
    const __m256i alphaOfColours =
        _mm256_setr_epi8(6, 7, 6, 7, 6, 7, -1, -1, 14, 15, 14, 15, 14, 15, -1, -1, 6, 7, 6, 7, 6, 7, -1, -1, 14, 15,
                         14, 15, 14, 15, -1, -1);
    const __m256i alphaOfAll = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7,
                                                6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    const __m256i opaqueAlpha = _mm256_set1_epi64x(static_cast<long long>(0x00FFULL << 48));
    const __m256i modulated = Div255x16(_mm256_mullo_epi16(texels, modulation));
    const __m256i by = _mm256_or_si256(_mm256_shuffle_epi8(modulated, alphaOfColours), opaqueAlpha);
    const __m256i shade = Div255x16(_mm256_mullo_epi16(modulated, by));
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), _mm256_shuffle_epi8(shade, alphaOfAll));
    return _mm256_add_epi16(shade, Div255x16(_mm256_mullo_epi16(pixels, keep)));
}

// Where a lane's remainders reached the divisor (they are below twice it), as
// TexelWalk::Next: the remainders brought back under it and the index moved a texel or a
// row on.
__attribute__((target("avx2"))) inline void Carry(__m256i& u, __m256i& v, __m256i& indices, __m256i divisor,
                                                  __m256i row) {
    const __m256i lastRemainder = _mm256_sub_epi32(divisor, _mm256_set1_epi32(1));
    const __m256i uCarry = _mm256_cmpgt_epi32(u, lastRemainder);
    const __m256i vCarry = _mm256_cmpgt_epi32(v, lastRemainder);
    u = _mm256_sub_epi32(u, _mm256_and_si256(uCarry, divisor));
    v = _mm256_sub_epi32(v, _mm256_and_si256(vCarry, divisor));
    indices = _mm256_add_epi32(_mm256_sub_epi32(indices, uCarry), _mm256_and_si256(vCarry, row));
}

}  // namespace
#endif

#ifdef REGIME_X86_SPANS
__attribute__((target("avx2")))
#endif
void UniformSpans::Paint(const TexelWalk& walk, std::uint8_t* out, std::int64_t count, std::int64_t room) const {
#ifdef REGIME_X86_SPANS
    const TexelWalk::Position at = walk.Now();
    const __m256i divisor = _mm256_set1_epi32(_divisor);
    const __m256i row = _mm256_set1_epi32(_texWidth);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i modulation = _mm256_set1_epi64x(static_cast<long long>(_modulation));
    const __m256i zero = _mm256_setzero_si256();
    const auto* texels = reinterpret_cast<const int*>(_texels);
    // Each lane's own pixel of the run of eight: its remainders and index, each lane
    // stepped eight pixels at a time as TexelWalk::Next steps one, carries and all.
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(static_cast<std::int32_t>(at.u)),
                                 _mm256_loadu_si256(reinterpret_cast<const __m256i*>(_uAhead)));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(static_cast<std::int32_t>(at.v)),
                                 _mm256_loadu_si256(reinterpret_cast<const __m256i*>(_vAhead)));
    __m256i indices = _mm256_add_epi32(_mm256_set1_epi32(static_cast<std::int32_t>(at.index)),
                                       _mm256_loadu_si256(reinterpret_cast<const __m256i*>(_indexAhead)));
    const __m256i uRun = _mm256_set1_epi32(_uAhead[8]);
    const __m256i vRun = _mm256_set1_epi32(_vAhead[8]);
    const __m256i indexRun = _mm256_set1_epi32(_indexAhead[8]);
    Carry(u, v, indices, divisor, row);
    for (; count > 0; count -= 8, room -= 8, out += 32) {
        const bool whole = count >= 8;
        const __m256i shown = _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<std::int32_t>(whole ? 8 : count)), lanes);
        auto* at8 = reinterpret_cast<__m256i*>(out);
        // Loaded one by one: the processor's gather costs several times as much. A lane past
        // the span takes the first lane's texel, which is there.
        alignas(32) std::int32_t taken[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(taken),
                           whole ? indices
                                 : _mm256_blendv_epi8(_mm256_broadcastd_epi32(_mm256_castsi256_si128(indices)), indices, shown));
        __m128i first = _mm_cvtsi32_si128(texels[taken[0]]);
        __m128i second = _mm_cvtsi32_si128(texels[taken[4]]);
        first = _mm_insert_epi32(first, texels[taken[1]], 1);
        second = _mm_insert_epi32(second, texels[taken[5]], 1);
        first = _mm_insert_epi32(first, texels[taken[2]], 2);
        second = _mm_insert_epi32(second, texels[taken[6]], 2);
        first = _mm_insert_epi32(first, texels[taken[3]], 3);
        second = _mm_insert_epi32(second, texels[taken[7]], 3);
        const __m256i texel = _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
        // Past the span, within the row, a pixel is read and written back as it is: the
        // processor's masked load and store cost as much as the rest of the eight.
        const bool wide = whole || room >= 8;
        const __m256i pixels = wide ? _mm256_loadu_si256(at8) : _mm256_maskload_epi32(reinterpret_cast<const int*>(out), shown);
        const __m256i low = ShadeAndBlend(_mm256_unpacklo_epi8(texel, zero), _mm256_unpacklo_epi8(pixels, zero), modulation);
        const __m256i high = ShadeAndBlend(_mm256_unpackhi_epi8(texel, zero), _mm256_unpackhi_epi8(pixels, zero), modulation);
        const __m256i result = _mm256_packus_epi16(low, high);
        if (whole) {
            _mm256_storeu_si256(at8, result);
        } else if (wide) {
            _mm256_storeu_si256(at8, _mm256_blendv_epi8(pixels, result, shown));
        } else {
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out), shown, result);
        }
        u = _mm256_add_epi32(u, uRun);
        v = _mm256_add_epi32(v, vRun);
        indices = _mm256_add_epi32(indices, indexRun);
        Carry(u, v, indices, divisor, row);
    }
#else
    (void)walk;
    (void)out;
    (void)count;
    (void)room;
#endif
}

#ifdef REGIME_X86_SPANS
// Paint taken into the loop, its constants set once for all the rows.
__attribute__((target("avx2"), flatten))
#endif
void UniformSpans::PaintRows(TriangleRows& rows, int count, TexelWalk& walk, TexelPlane plane, std::uint8_t* row,
                             std::size_t stride, std::int64_t room) const {
    for (int y = 0; y < count; ++y, plane.NextRow(), row += stride, rows.NextRow()) {
        const std::int64_t first = rows.First();
        const std::int64_t last = rows.Last();
        if (first <= last) {
            walk.Start(plane, first);
            Paint(walk, row + first * 4, last - first + 1, room - first);
        }
    }
}

}  // namespace platform
