/*
 * Keeps keys sorted by time, on construction and on insertion, so that evaluation can find the two
 * keys around a time by binary search and blend them.
 */
#include "platform/engine/AnimationCurve.hpp"

#include <algorithm>

namespace platform {

namespace {

bool Earlier(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), Earlier);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time get slope 0 instead of a division by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

void AnimationCurve::AddKey(Keyframe key) {
    _keys.insert(std::upper_bound(_keys.begin(), _keys.end(), key, Earlier), key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    // Written as a negated test so that a NaN time also ends here. Past both end tests, `right` is
    // neither the first key nor the end, so `right - 1` is valid.
    if (!(time > _keys.front().time)) {
        return _keys.front().value;
    }
    if (!(time < _keys.back().time)) {
        return _keys.back().value;
    }
    const auto right = std::upper_bound(_keys.begin(), _keys.end(), Keyframe{time}, Earlier);
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    const float gap = k1.time - k0.time;
    if (gap <= 0.0f) {
        return k1.value;
    }
    // For Linear(0, 0, 2, 10) at time 1, gap is 2, both slopes are 5 and s is 0.5: 0 + 1.25 + 5 -
    // 1.25 gives 5.
    const float s = (time - k0.time) / gap;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * gap * k0.outTangent +
           (-2.0f * s3 + 3.0f * s2) * k1.value + (s3 - s2) * gap * k1.inTangent;
}

}  // namespace platform
