#pragma once

#include <vector>

namespace platform {

// One key of an AnimationCurve: a value at a time, with the slopes (value per time) at
// which the curve arrives (inTangent) and leaves (outTangent).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// The engine's keyframed float curve: cubic Hermite between neighbouring keys (the
// left key's out tangent and the right key's in tangent, scaled by the gap), the end
// values held outside the keys. No keys evaluates to 0. Keys are kept in time order.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    const std::vector<Keyframe>& Keys() const { return _keys; }
    // Inserts in time order (after keys of the same time).
    void AddKey(Keyframe key);
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace platform
