#include "platform/render/generated_textures.hpp"

#include "platform/render/Texture.hpp"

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

// A square picture of `size` texels whose texel at (fx, fy), in lattice units of `period`
// cells across, is `texel(fx, fy)`.
template <class Texel>
Image Tiled(int size, int period, Texel texel) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float fx = static_cast<float>(x) / static_cast<float>(size) * static_cast<float>(period);
            const float fy = static_cast<float>(y) / static_cast<float>(size) * static_cast<float>(period);
            image.SetPixel(x, y, texel(fx, fy));
        }
    }
    return image;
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

Image Disc(int size) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (UvDistance(x, y, size) < 0.5f) {
                image.SetPixel(x, y, {255, 255, 255, 255});
            }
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
    return Tiled(size, period, [](float fx, float fy) {
        const float n = Noise(fx, fy, period) * 0.65f + Noise(fx * 2.0f, fy * 2.0f, period * 2) * 0.35f;
        return tones[static_cast<std::size_t>(std::clamp(static_cast<int>(n * 4.0f), 0, 3))];
    });
}

Image WaterFlows(int size) {
    // Ripples half a screen across: over a letter's height the picture moves alike.
    constexpr int period = 2;
    return Tiled(size, period, [](float fx, float fy) {
        // Two noises offset from each other give the two components; a faint second octave
        // adds small ripples (a strong one tore small texts apart).
        const float u = Noise(fx, fy, period) * 0.85f + Noise(fx * 2.0f, fy * 2.0f, period * 2) * 0.15f;
        const float v = Noise(fx + 1.7f, fy + 3.1f, period) * 0.85f +
                        Noise(fx * 2.0f + 2.3f, fy * 2.0f + 0.9f, period * 2) * 0.15f;
        return Color32::FromColor({u, v, 0.5f, 1.0f});
    });
}

std::shared_ptr<Texture> GeneratedTexture(int width, int height, const std::function<Image()>& make) {
    auto texture = std::make_shared<Texture>(width, height, make);
    texture->SetReloadSource([make](PixelRegion into) {
        const Image picture = make();
        const auto row = static_cast<std::size_t>(std::min(picture.Width(), into.width)) * 4;
        for (int y = 0; y < std::min(picture.Height(), into.height); ++y) {
            std::copy_n(picture.Data() + static_cast<std::size_t>(y) * picture.Width() * 4, row,
                        into.data + static_cast<std::size_t>(y) * into.stride);
        }
    });
    return texture;
}

Image WaterMask(int size) {
    // Patches a quarter of a screen across, with soft edges: a mask that turns from dry to
    // wet within a few texels tears the picture along the turn.
    constexpr int period = 4;
    return Tiled(size, period, [](float fx, float fy) {
        // Patches of water, and streaks: columns of noise along x, broken up along y.
        const float patches = std::clamp((Noise(fx, fy, period) - 0.35f) * 1.5f, 0.0f, 1.0f);
        const float columns = std::clamp((Noise(fx, 0.5f, period) - 0.5f) * 1.5f, 0.0f, 1.0f);
        const float streaks = columns * Noise(fx + 3.3f, fy + 1.1f, period);
        const float wet = std::clamp(0.25f + patches * 0.5f + streaks * 0.5f, 0.0f, 1.0f);
        return Color32::FromColor({wet, wet, wet, 1.0f});
    });
}

}  // namespace platform
