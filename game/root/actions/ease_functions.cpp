/*
 * Computes the ease curves as pure functions of progress, with no shared state. The in-out forms
 * double f and join two half-height curves at f = 0.5. Exponential, elastic and bounce eases
 * return exact end values where the bare formula would miss them or could round off, so a finished
 * action lands on its end value.
 */
#include "game/root/actions/ease_functions.hpp"

#include <cmath>

namespace Alpha::Ease {

namespace {

float Pow(float x, float y) {
    return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}

float Sin(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}

float Cos(float x) {
    return static_cast<float>(std::cos(static_cast<double>(x)));
}

bool AtEnd(float f) {
    return f == 0.0f || f == 1.0f;
}

// sin((u - p/4) * 2π / p), the swing shared by the elastic eases.
float Swing(float u, float period) {
    // At u = 0 this is sin(-π/2) = -1 for a period of either sign. ElasticIn therefore negates it
    // to arrive at 1, and ElasticOut adds 1 to leave from 0.
    return Sin((u - period / 4.0f) * TwoPi / period);
}

}  // namespace

float SinIn(float f) {
    return 1.0f - Cos(f * HalfPi);
}

float SinOut(float f) {
    return Sin(f * HalfPi);
}

float SinInOut(float f) {
    return -0.5f * (Cos(Pi * f) - 1.0f);
}

float RateIn(float f, float rate) {
    return Pow(f, rate);
}

float RateOut(float f, float rate) {
    return Pow(f, 1.0f / rate);
}

float RateInOut(float f, float rate) {
    const float u = f * 2.0f;
    // With rate 2, f = 0.25 gives 0.5 * 0.5² = 0.125 and f = 0.75 gives 1 - 0.5 * 0.5² = 0.875;
    // both halves meet at 0.5.
    return u < 1.0f ? 0.5f * Pow(u, rate) : 1.0f - 0.5f * Pow(2.0f - u, rate);
}

float ExponentialIn(float f) {
    // Without the test, f = 0 would give 2^-10, about 0.001, and the value would jump at the
    // start.
    return f == 0.0f ? 0.0f : Pow(2.0f, 10.0f * (f - 1.0f));
}

float ExponentialOut(float f) {
    return f == 1.0f ? 1.0f : 1.0f - Pow(2.0f, -10.0f * f);
}

float ExponentialInOut(float f) {
    if (AtEnd(f)) {
        return f;
    }
    const float u = f * 2.0f - 1.0f;
    return f * 2.0f < 1.0f ? 0.5f * Pow(2.0f, 10.0f * u) : 0.5f * (2.0f - Pow(2.0f, -10.0f * u));
}

float BackIn(float f, float overshoot) {
    // Negative while f is below overshoot / (overshoot + 1): with 1.70158, f = 0.5 gives about
    // -0.088, a pull back before the move.
    return f * f * ((overshoot + 1.0f) * f - overshoot);
}

float BackOut(float f, float overshoot) {
    const float u = f - 1.0f;
    return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
}

float BackInOut(float f, float overshoot) {
    const float u = f * 2.0f;
    if (u < 1.0f) {
        return 0.5f * (u * u * ((overshoot + 1.0f) * u - overshoot));
    }
    const float w = u - 2.0f;
    return 0.5f * (w * w * ((overshoot + 1.0f) * w + overshoot)) + 1.0f;
}

float ElasticIn(float f, float period) {
    if (AtEnd(f)) {
        return f;
    }
    const float u = f - 1.0f;
    return -Pow(2.0f, 10.0f * u) * Swing(u, period);
}

float ElasticOut(float f, float period) {
    if (AtEnd(f)) {
        return f;
    }
    return Pow(2.0f, -10.0f * f) * Swing(f, period) + 1.0f;
}

float ElasticInOut(float f, float period) {
    if (AtEnd(f)) {
        return f;
    }
    const float u = f * 2.0f - 1.0f;
    if (u < 0.0f) {
        return -0.5f * Pow(2.0f, 10.0f * u) * Swing(u, period);
    }
    return 0.5f * Pow(2.0f, -10.0f * u) * Swing(u, period) + 1.0f;
}

float BounceTime(float t) {
    // Neighbouring arcs both reach 1 where they meet, so the curve has no jumps. The later arcs
    // dip to 0.75, 0.9375 and 0.984375 at their middles, each dip shallower than the last.
    if (t < 0.36363637f) {
        return 7.5625f * t * t;
    }
    if (t < 0.72727275f) {
        const float u = t - 0.54545456f;
        return 7.5625f * u * u + 0.75f;
    }
    if (t < 0.90909094f) {
        const float u = t - 0.8181818f;
        return 7.5625f * u * u + 0.9375f;
    }
    const float u = t - 0.95454544f;
    return 7.5625f * u * u + 0.984375f;
}

float BounceIn(float f) {
    return AtEnd(f) ? f : 1.0f - BounceTime(1.0f - f);
}

float BounceOut(float f) {
    return AtEnd(f) ? f : BounceTime(f);
}

float BounceInOut(float f) {
    return f < 0.5f ? 0.5f * (1.0f - BounceTime(1.0f - f * 2.0f)) : BounceTime(f * 2.0f - 1.0f) * 0.5f + 0.5f;
}

}  // namespace Alpha::Ease
