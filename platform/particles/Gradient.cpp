/*
 * Evaluates a gradient whose colour and alpha are two independent key lists. SetKeys sorts both by
 * time, and Evaluate depends on that order when it samples each list and joins the results.
 */
#include "platform/particles/Gradient.hpp"

#include "platform/particles/particle_math.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The blend of `keys` at `time`; `value` reads a key's value, `blend` mixes two.
template <class Key, class Value, class Read, class Blend>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Read value, Blend blend) {
    if (keys.empty()) {
        return fallback;
    }
    if (time <= keys.front().time) {
        return value(keys.front());
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& right = keys[i];
        // The first key later than `time` ends the segment. As the keys are sorted, left.time <=
        // time < right.time holds here, so the division below is never by zero. Keys at 0.2 and
        // 0.6 with time 0.3 give t = 0.25.
        if (time < right.time) {
            const Key& left = keys[i - 1];
            const float t = (time - left.time) / (right.time - left.time);
            return blend(value(left), value(right), t);
        }
    }
    return value(keys.back());
}

}  // namespace

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    const auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Stable, so keys of equal time keep the order given; two at 0.5 between other keys make a
    // hard step from the first to the second.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    // NaN reads as the start rather than slipping through every comparison.
    const float t = std::isnan(time) ? 0.0f : std::clamp(time, 0.0f, 1.0f);
    const Color rgb = Sample(
        _colorKeys, t, Color::White(), [](const ColorKey& key) { return key.color; },
        [](Color a, Color b, float k) { return Lerp(a, b, k); });
    const float alpha = Sample(
        _alphaKeys, t, 1.0f, [](const AlphaKey& key) { return key.alpha; },
        [](float a, float b, float k) { return Lerp(a, b, k); });
    // Alpha comes from the alpha keys; a colour key's own alpha is dropped.
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace platform
