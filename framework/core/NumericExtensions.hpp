#pragma once

namespace Ostra {

struct NumericExtensions {
    // min when val is below min, val while it is not above max, else max. Unlike
    // std::clamp, min above max is allowed: values between them give val or max.
    template <class T>
    static T Clamp(T val, T min, T max) {
        if (val < min) {
            return min;
        }
        return val > max ? max : val;
    }

    // One step of a moving smoothing: n = val x 0.1 + prev x 0.9; answers the midpoint of n
    // and the old prev, and prev becomes n.
    static float Normalize(float val, float& prev) {
        const float n = val * 0.1f + prev * 0.9f;
        const float result = (n + prev) / 2.0f;
        prev = n;
        return result;
    }
};

}  // namespace Ostra
