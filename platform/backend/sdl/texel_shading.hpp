#pragma once

#include <cstdint>
#include <cstring>

namespace platform {

// A texel's shade and its blend over a pixel, in SDL's integers, for the triangle painter.
// Inline in the header: the painter calls them at every pixel.

// The four channels of a pixel, each widened to hold a product of two.
using Lanes = std::uint16_t __attribute__((vector_size(8)));

// x / 255 in integers, lane by lane, for x up to 255 * 255 (SDL's products of two channels).
inline Lanes Div255(Lanes x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// What a texel adds to a pixel, as SDL works it out: modulated (a channel of 255 leaves the
// texel as it is), its colour multiplied by its alpha.
inline Lanes Shade(Lanes texel, Lanes modulation) {
    const Lanes modulated = Div255(texel * modulation);
    const std::uint16_t alpha = modulated[3];
    return Div255(modulated * Lanes{alpha, alpha, alpha, 255});
}

// SDL's blend of a shaded texel over a pixel: shade + (255 - its alpha) * pixel / 255. A
// clear shade leaves the pixel as it is, and over a clear pixel the shade is what remains.
// Every channel of the sum stays within 255 (the shade's colours are at most its alpha).
inline void Blend(Lanes shade, std::uint8_t* out) {
    // A pixel's four channels as they lie in memory.
    using Bytes = std::uint8_t __attribute__((vector_size(4)));
    const auto keep = static_cast<std::uint16_t>(255 - shade[3]);
    Bytes pixel;
    std::memcpy(&pixel, out, sizeof pixel);
    const Lanes target = shade + Div255(__builtin_convertvector(pixel, Lanes) * keep);
    const Bytes result = __builtin_convertvector(target, Bytes);
    std::memcpy(out, &result, sizeof result);
}

// A shade, and what of the pixel under it it leaves (255 less its alpha) in every lane.
struct ShadeKeep {
    Lanes shade;
    Lanes keep;
};

// Blend for two pixels side by side at once, in the same integers.
inline void BlendTwo(const ShadeKeep& first, const ShadeKeep& second, std::uint8_t* out) {
    // Two pixels' channels, each widened to hold a product of two, and their bytes.
    using WideLanes = std::uint16_t __attribute__((vector_size(16)));
    using TwoPixels = std::uint8_t __attribute__((vector_size(8)));
    TwoPixels pixels;
    std::memcpy(&pixels, out, sizeof pixels);
    const WideLanes shade = __builtin_shufflevector(first.shade, second.shade, 0, 1, 2, 3, 4, 5, 6, 7);
    const WideLanes keep = __builtin_shufflevector(first.keep, second.keep, 0, 1, 2, 3, 4, 5, 6, 7);
    const WideLanes kept = __builtin_convertvector(pixels, WideLanes) * keep;
    const WideLanes target = shade + ((kept + 1 + (kept >> 8)) >> 8);
    const TwoPixels result = __builtin_convertvector(target, TwoPixels);
    std::memcpy(out, &result, sizeof result);
}

}  // namespace platform
