#pragma once

namespace platform {

// A linear RGBA colour with float channels, nominally in [0, 1] (values outside are kept,
// as tints and fades may overshoot). Equality uses the engine's tolerance: two colours are
// equal when the squared distance between them, as 4-vectors, is below 1e-10.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    friend bool operator==(Color x, Color y) {
        const float dr = x.r - y.r;
        const float dg = x.g - y.g;
        const float db = x.b - y.b;
        const float da = x.a - y.a;
        return dr * dr + dg * dg + db * db + da * da < 1e-10f;
    }
};

}  // namespace platform
