/*
 * Works on rows of 32-bit pixels whose alpha is the top byte: blending, masked copying, tinted
 * blending and prefetching. BlendRow picks an AVX2 or SSE2 loop once, by processor, and goes pixel
 * by pixel where neither is built in. The vector loops do the same arithmetic as BlendPixel and
 * hand it their leftover pixels, so a row looks the same on every path; a change to one must be
 * made to all. The rows need no alignment beyond that of a pixel.
 */
#include "platform/backend/sdl/screen_rows.hpp"

// SSE2 and AVX2 where the processor has them; elsewhere the rows go a pixel at a time.
#if defined(__x86_64__) || defined(__i386__)
#define REGIME_X86_ROWS 1
#include <emmintrin.h>
#include <immintrin.h>
#endif

#include <cstring>

namespace platform {

namespace {

std::uint32_t BlendPixel(std::uint32_t texel, std::uint32_t pixel) {
    const std::uint32_t a = texel >> 24;
    // This case and the next are needed for exact results, not just speed: the shift by 8 divides
    // by 256, so a pixel byte of 200 under a clear texel would otherwise become 200 * 255 >> 8 =
    // 199.
    if (a == 0) {
        return pixel;
    }
    if (a == 255) {
        return texel;
    }
    // Two bytes at a time, each in a 16-bit lane that holds its product whole; a byte's two
    // terms add up to at most 254, so no lane carries into the next.
    constexpr std::uint32_t Lanes = 0x00FF00FFu;
    // The texel's alpha byte is made 255 so that it is weighted by a once; left alone it would be
    // multiplied by itself.
    const std::uint32_t source = texel | 0xFF000000u;
    const std::uint32_t inverse = 255 - a;
    const auto blend = [&](std::uint32_t t, std::uint32_t p) {
        // With a = 128, a texel byte of 200 over a pixel byte of 100 gives (25600 >> 8) + (12700
        // >> 8) = 100 + 49 = 149. Each term is rounded down by itself, so half-clear over opaque
        // ends at alpha 127 + 126 = 253.
        return ((((t & Lanes) * a) >> 8) & Lanes) + ((((p & Lanes) * inverse) >> 8) & Lanes);
    };
    // The first call blends bytes 0 and 2, the second bytes 1 and 3, moved down into the lanes and
    // back up.
    return blend(source, pixel) | blend(source >> 8, pixel >> 8) << 8;
}

#ifdef REGIME_X86_ROWS
// The 16-bit lanes of two pixels' bytes times their alpha, each product shifted down by 8.
__m128i Blend16(__m128i texels, __m128i pixels, __m128i alpha) {
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    // Keeping the low 16 bits loses nothing, as 255 * 255 = 65025 fits. The shift must be the
    // unsigned one, since such products have the top bit set.
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(texels, alpha), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(pixels, inverse), 8));
}

// BlendPixel for four pixels without branches: all four are blended, then masks put back the
// untouched pixel where the texel is clear and the texel itself where it is opaque.
__m128i Blend4(__m128i texels, __m128i pixels) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha32 = _mm_srli_epi32(texels, 24);
    // Each pixel's alpha in the four 16-bit lanes of its bytes.
    const __m128i alpha16 = _mm_or_si128(alpha32, _mm_slli_epi32(alpha32, 16));
    // Doubling each 32-bit entry gives pixels 0 and 1 four lanes of their alpha each, matching the
    // order in which the bytes are widened below; the high half holds pixels 2 and 3.
    const __m128i low = _mm_unpacklo_epi32(alpha16, alpha16);
    const __m128i high = _mm_unpackhi_epi32(alpha16, alpha16);
    const __m128i source = _mm_or_si128(texels, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    const __m128i blended =
        _mm_packus_epi16(Blend16(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(pixels, zero), low),
                         Blend16(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(pixels, zero), high));
    const __m128i clear = _mm_cmpeq_epi32(alpha32, zero);
    const __m128i opaque = _mm_cmpeq_epi32(alpha32, _mm_set1_epi32(255));
    const __m128i keep = _mm_or_si128(_mm_and_si128(clear, pixels), _mm_and_si128(opaque, texels));
    return _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, opaque), blended), keep);
}

void BlendRowSse2(const std::uint32_t* texels, std::uint32_t* pixels, int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
        const __m128i alpha = _mm_srli_epi32(t, 24);
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()));
        // The mask has one bit per byte, so 0xFFFF means four clear texels, and the pixels are
        // neither read nor written.
        if (clear == 0xFFFF) {
            continue;
        }
        __m128i* at = reinterpret_cast<__m128i*>(pixels + i);
        // Any clear texel already rules out four opaque ones, so the second comparison is skipped
        // then.
        if (clear == 0 && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
            _mm_storeu_si128(at, t);
            continue;
        }
        _mm_storeu_si128(at, Blend4(t, _mm_loadu_si128(at)));
    }
    for (; i < count; ++i) {
        pixels[i] = BlendPixel(texels[i], pixels[i]);
    }
}

// The attribute lets the compiler use AVX2 in this function alone, so it may run only after the
// processor check in ChosenBlend.
__attribute__((target("avx2"))) __m256i Blend16Avx2(__m256i texels, __m256i pixels, __m256i alpha) {
    const __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(texels, alpha), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(pixels, inverse), 8));
}

__attribute__((target("avx2"))) void BlendRowAvx2(const std::uint32_t* texels, std::uint32_t* pixels, int count) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(255);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + i));
        const __m256i alpha32 = _mm256_srli_epi32(t, 24);
        const __m256i clear = _mm256_cmpeq_epi32(alpha32, zero);
        const int clearMask = _mm256_movemask_epi8(clear);
        // All 32 mask bits set read as -1 in a signed int.
        if (clearMask == -1) {
            continue;
        }
        __m256i* at = reinterpret_cast<__m256i*>(pixels + i);
        const __m256i opaque = _mm256_cmpeq_epi32(alpha32, full);
        if (clearMask == 0 && _mm256_movemask_epi8(opaque) == -1) {
            _mm256_storeu_si256(at, t);
            continue;
        }
        const __m256i p = _mm256_loadu_si256(at);
        // The unpacks work within each 128-bit half, and the pack puts the halves back alike.
        const __m256i alpha16 = _mm256_or_si256(alpha32, _mm256_slli_epi32(alpha32, 16));
        const __m256i low = _mm256_unpacklo_epi32(alpha16, alpha16);
        const __m256i high = _mm256_unpackhi_epi32(alpha16, alpha16);
        const __m256i source = _mm256_or_si256(t, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
        const __m256i blended = _mm256_packus_epi16(
            Blend16Avx2(_mm256_unpacklo_epi8(source, zero), _mm256_unpacklo_epi8(p, zero), low),
            Blend16Avx2(_mm256_unpackhi_epi8(source, zero), _mm256_unpackhi_epi8(p, zero), high));
        const __m256i keep = _mm256_or_si256(_mm256_and_si256(clear, p), _mm256_and_si256(opaque, t));
        _mm256_storeu_si256(at, _mm256_or_si256(_mm256_andnot_si256(_mm256_or_si256(clear, opaque), blended), keep));
    }
    // At most seven pixels are left. A row of 15 goes as 8 here, then 4 and 3 single ones in the
    // SSE2 version.
    BlendRowSse2(texels + i, pixels + i, count - i);
}

using BlendFunction = void (*)(const std::uint32_t*, std::uint32_t*, int);

BlendFunction ChosenBlend() {
    // Makes the check valid even if a row is blended while static objects are still being
    // constructed.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? BlendRowAvx2 : BlendRowSse2;
}
#endif

}  // namespace

void BlendRow(const std::uint32_t* texels, std::uint32_t* pixels, int count) {
#ifdef REGIME_X86_ROWS
    // Chosen on the first call; the language makes this initialisation happen once even with
    // several threads.
    static const BlendFunction blend = ChosenBlend();
    blend(texels, pixels, count);
#else
    for (int i = 0; i < count; ++i) {
        pixels[i] = BlendPixel(texels[i], pixels[i]);
    }
#endif
}

void CopyRow(const std::uint32_t* texels, std::uint32_t* pixels, int count, std::uint32_t keep) {
    // With nothing to mask out, the row is copied whole; memcpy requires that the two rows do not
    // overlap.
    if (keep == 0xFFFFFFFFu) {
        std::memcpy(pixels, texels, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
        return;
    }
    int i = 0;
#ifdef REGIME_X86_ROWS
    const __m128i mask = _mm_set1_epi32(static_cast<int>(keep));
    for (; i + 4 <= count; i += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_and_si128(t, mask));
    }
#endif
    for (; i < count; ++i) {
        // Nothing is blended: the texel replaces the pixel, alpha included, less the bits missing
        // from `keep`. A `keep` of 0x00FFFFFF would store alpha 0.
        pixels[i] = texels[i] & keep;
    }
}

void TintBlendRow(const std::uint32_t* texels, std::uint32_t* pixels, int count, std::uint32_t tint,
                  std::uint32_t keep) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t texel = texels[i];
        const std::uint32_t a = texel >> 24;
        // Dividing by 255 keeps the ends exact, so clear and opaque texels need no case of their
        // own, and an opaque pixel stays opaque: 128 + 127 * 255 / 255 = 255.
        std::uint32_t pixel = (a + (255 - a) * (pixels[i] >> 24) / 255) << 24;
        for (int shift = 0; shift < 24; shift += 8) {
            // Only the three lower bytes are tinted; the tint's own top byte is not used. Texel
            // byte 200 under tint 128 gives 100, alpha 128 makes that 50, and a pixel byte of 100
            // adds 127 * 100 / 255 = 49, so 99 is stored.
            std::uint32_t s = (texel >> shift & 0xFFu) * (tint >> shift & 0xFFu) / 255;
            s = a < 255 ? s * a / 255 : s;
            // The two terms cannot exceed 255 together, so no byte spills into its neighbour.
            pixel |= (s + (255 - a) * (pixels[i] >> shift & 0xFFu) / 255) << shift;
        }
        pixels[i] = pixel & keep;
    }
}

void PrefetchRow(const std::uint32_t* texels, int count) {
    // A cache line a time: 16 pixels, the row's last one on a line of its own.
    constexpr int LinePixels = 16;
    for (int i = 0; i < count; i += LinePixels) {
        __builtin_prefetch(texels + i);
    }
    // A row may start inside a cache line, and steps of 16 can then miss its end: 20 pixels
    // starting 14 into a line are fetched at 0 and 16, yet pixel 19 lies on a third line.
    if (count > 0) {
        __builtin_prefetch(texels + count - 1);
    }
}

}  // namespace platform
