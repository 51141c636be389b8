#include "platform/render/generated_textures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// Distance of texel (x, y)'s centre from the picture's centre, in uv units.
float UvDistance(int x, int y, int size) {
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 0.5f;
    return std::sqrt(u * u + v * v);
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A repeatable hash of a lattice point, in [0, 1).
float Hash(int x, int y, int period) {
    std::uint32_t h = static_cast<std::uint32_t>((x % period + period) % period) * 73856093u ^
                      static_cast<std::uint32_t>((y % period + period) % period) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFu) / 65536.0f;
}

// Value noise over a lattice of `period` cells that wraps, so the picture tiles.
float Noise(float x, float y, int period) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = Hash(x0, y0, period) + (Hash(x0 + 1, y0, period) - Hash(x0, y0, period)) * sx;
    const float bottom =
        Hash(x0, y0 + 1, period) + (Hash(x0 + 1, y0 + 1, period) - Hash(x0, y0 + 1, period)) * sx;
    return top + (bottom - top) * sy;
}

}  // namespace

Image RadialRamp(int size, Color inner, Color outer, float spread) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float t = std::clamp(UvDistance(x, y, size) * 2.0f * (1.0f + spread), 0.0f, 1.0f);
            image.SetPixel(x, y, Color32::FromColor(Lerp(inner, outer, t)));
        }
    }
    return image;
}

Image SoftHole(int size) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float t = std::clamp(UvDistance(x, y, size) * 2.0f, 0.0f, 1.0f);
            const float alpha = t * t * (3.0f - 2.0f * t);
            image.SetPixel(x, y, Color32::FromColor({1.0f, 1.0f, 1.0f, alpha}));
        }
    }
    return image;
}

Image Camouflage(int size) {
    static constexpr std::array<Color32, 4> tones{Color32{86, 96, 52}, Color32{118, 122, 70},
                                                  Color32{70, 58, 40}, Color32{40, 44, 32}};
    constexpr int period = 4;
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float fx = static_cast<float>(x) / static_cast<float>(size) * period;
            const float fy = static_cast<float>(y) / static_cast<float>(size) * period;
            const float n = Noise(fx, fy, period) * 0.65f + Noise(fx * 2.0f, fy * 2.0f, period * 2) * 0.35f;
            const int tone = std::clamp(static_cast<int>(n * 4.0f), 0, 3);
            image.SetPixel(x, y, tones[tone]);
        }
    }
    return image;
}

}  // namespace platform
