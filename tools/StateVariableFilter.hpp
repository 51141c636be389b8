#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools {

// A two-pole state-variable filter (the trapezoidal form, stable under fast cutoff changes)
// giving low-, band- and high-pass at once; the synthesiser's voices sweep it and sing
// their vowels through three of them.
class StateVariableFilter {
public:
    struct Output {
        float low;
        float band;
        float high;
    };

    // `cutoff` in Hz, kept under the Nyquist limit; `damping` 2 for none down to about 0.05
    // for a sharp peak.
    void Tune(float cutoff, float damping, float rate) {
        const float limited = std::clamp(cutoff, 10.0f, 0.45f * rate);
        const auto g = static_cast<float>(std::tan(std::numbers::pi * limited / rate));
        _damping = damping;
        _a1 = 1.0f / (1.0f + g * (g + damping));
        _a2 = g * _a1;
        _a3 = g * _a2;
    }

    Output Process(float input) {
        const float v3 = input - _ic2;
        const float v1 = _a1 * _ic1 + _a2 * v3;
        const float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        _ic1 = 2.0f * v1 - _ic1;
        _ic2 = 2.0f * v2 - _ic2;
        return {v2, v1, input - _damping * v1 - v2};
    }

private:
    float _damping = 2.0f;
    float _a1 = 1.0f;
    float _a2 = 0.0f;
    float _a3 = 0.0f;
    float _ic1 = 0.0f;
    float _ic2 = 0.0f;
};

}  // namespace tools
