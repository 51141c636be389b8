#pragma once

#include "platform/engine/Color.hpp"
#include "platform/particles/ParticleRandom.hpp"

namespace platform {

// Linear blends for the particle settings; `t` is used as given (callers clamp).
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Channel by channel product: a tint applied to a colour.
inline Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A random value between two bounds. Floats take one draw; colours take one draw per
// channel, so a range between two colours gives hues of every mix of the channels (the
// many colours of confetti), not only the blends on the line between them.
inline float PickBetween(ParticleRandom& random, float min, float max) {
    return random.Range(min, max);
}

inline Color PickBetween(ParticleRandom& random, Color min, Color max) {
    const float r = random.Range(min.r, max.r);
    const float g = random.Range(min.g, max.g);
    const float b = random.Range(min.b, max.b);
    const float a = random.Range(min.a, max.a);
    return {r, g, b, a};
}

}  // namespace platform
