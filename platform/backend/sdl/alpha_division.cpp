#include "platform/backend/sdl/alpha_division.hpp"

#include <SDL.h>

// SSE2, or AVX2 where the processor has it; elsewhere a pixel at a time.
#if defined(__x86_64__) || defined(__i386__)
#define REGIME_X86_DIVISION 1
#include <emmintrin.h>
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

// One pixel, its bytes red, green, blue, alpha as they lie in memory; red and blue swapped
// when `swap`.
std::uint32_t DividePixel(std::uint32_t pixel, bool swap) {
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 0) {
        return 0;
    }
    std::uint32_t channels[3];
    for (int k = 0; k < 3; ++k) {
        const std::uint32_t colour = (pixel >> (8 * k)) & 0xFF;
        channels[k] = std::min(255u, (colour * 255 + alpha / 2) / alpha);
    }
    if (swap) {
        std::swap(channels[0], channels[2]);
    }
    return channels[0] | channels[1] << 8 | channels[2] << 16 | alpha << 24;
}

void DividePixels(std::uint32_t* row, int count, bool swap) {
    for (int i = 0; i < count; ++i) {
        row[i] = DividePixel(row[i], swap);
    }
}

#ifdef REGIME_X86_DIVISION
// Four pixels at a time, each quotient as (numerator + 1/2) times the alpha's reciprocal in
// single precision, truncated: the true value lies at least 1/510 from a whole (the
// numerators are whole, the alphas at most 255), and below 256, where the quotient is not cut
// to 255, the product lies within 2^-15 of it, so the whole below it is the integer quotient.
void DivideRowSse2(std::uint32_t* row, int count, bool swap) {
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128i most = _mm_set1_epi32(255);
    const __m128 half = _mm_set1_ps(0.5f);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(row + i);
        const __m128i pixels = _mm_loadu_si128(at);
        const __m128i alpha = _mm_srli_epi32(pixels, 24);
        const __m128i clear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
        if (_mm_movemask_epi8(clear) == 0xFFFF) {
            _mm_storeu_si128(at, _mm_setzero_si128());
            continue;
        }
        // Infinite where the alpha is 0: those pixels are cleared below.
        const __m128 reciprocal = _mm_div_ps(_mm_set1_ps(1.0f), _mm_cvtepi32_ps(alpha));
        const __m128i rounding = _mm_srli_epi32(alpha, 1);
        __m128i out = _mm_slli_epi32(alpha, 24);
        for (int k = 0; k < 3; ++k) {
            const __m128i colour = _mm_and_si128(_mm_srli_epi32(pixels, 8 * k), byte);
            // colour * 255 + alpha / 2, as colour * 256 - colour.
            const __m128i numerator = _mm_add_epi32(_mm_sub_epi32(_mm_slli_epi32(colour, 8), colour), rounding);
            __m128i quotient =
                _mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(_mm_cvtepi32_ps(numerator), half), reciprocal));
            // At most 255: SSE2 has no 32-bit minimum.
            const __m128i over = _mm_cmpgt_epi32(quotient, most);
            quotient = _mm_or_si128(_mm_andnot_si128(over, quotient), _mm_and_si128(over, most));
            const int shift = swap ? 8 * (2 - k) : 8 * k;
            out = _mm_or_si128(out, _mm_sll_epi32(quotient, _mm_cvtsi32_si128(shift)));
        }
        _mm_storeu_si128(at, _mm_andnot_si128(clear, out));
    }
    DividePixels(row + i, count - i, swap);
}

// The same eight pixels at a time.
__attribute__((target("avx2"))) void DivideRowAvx2(std::uint32_t* row, int count, bool swap) {
    const __m256i byte = _mm256_set1_epi32(0xFF);
    const __m256i most = _mm256_set1_epi32(255);
    const __m256 half = _mm256_set1_ps(0.5f);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(row + i);
        const __m256i pixels = _mm256_loadu_si256(at);
        const __m256i alpha = _mm256_srli_epi32(pixels, 24);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, _mm256_setzero_si256());
        if (_mm256_movemask_epi8(clear) == -1) {
            _mm256_storeu_si256(at, _mm256_setzero_si256());
            continue;
        }
        const __m256 reciprocal = _mm256_div_ps(_mm256_set1_ps(1.0f), _mm256_cvtepi32_ps(alpha));
        const __m256i rounding = _mm256_srli_epi32(alpha, 1);
        __m256i out = _mm256_slli_epi32(alpha, 24);
        for (int k = 0; k < 3; ++k) {
            const __m256i colour = _mm256_and_si256(_mm256_srli_epi32(pixels, 8 * k), byte);
            const __m256i numerator =
                _mm256_add_epi32(_mm256_sub_epi32(_mm256_slli_epi32(colour, 8), colour), rounding);
            const __m256i quotient = _mm256_min_epi32(
                _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_add_ps(_mm256_cvtepi32_ps(numerator), half), reciprocal)),
                most);
            const int shift = swap ? 8 * (2 - k) : 8 * k;
            out = _mm256_or_si256(out, _mm256_sll_epi32(quotient, _mm_cvtsi32_si128(shift)));
        }
        _mm256_storeu_si256(at, _mm256_andnot_si256(clear, out));
    }
    DivideRowSse2(row + i, count - i, swap);
}

using DivideFunction = void (*)(std::uint32_t*, int, bool);

DivideFunction ChosenDivision() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? DivideRowAvx2 : DivideRowSse2;
}
#endif

}  // namespace

void DivideByAlpha(const PixelRegion& pixels, std::uint32_t format) {
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the pixels' bytes are read as little-endian words");
    const bool swap = format == SDL_PIXELFORMAT_ARGB8888;
    for (int y = 0; y < pixels.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels.data + static_cast<std::size_t>(y) * pixels.stride);
#ifdef REGIME_X86_DIVISION
        static const DivideFunction divide = ChosenDivision();
        divide(row, pixels.width, swap);
#else
        DividePixels(row, pixels.width, swap);
#endif
    }
}

}  // namespace platform
