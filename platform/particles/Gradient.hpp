#pragma once

#include "platform/engine/Color.hpp"

#include <vector>

namespace platform {

// A colour over a time of 0 to 1, as colour keys (red, green, blue) and alpha keys kept
// apart, each blended linearly between neighbouring keys and held flat before the first
// and after the last. No colour keys read as white, no alpha keys as opaque. Particle
// systems colour their particles over their lifetime with one.
class Gradient {
public:
    struct ColorKey {
        Color color;  // its alpha is ignored
        float time = 0.0f;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
    };

    Gradient() = default;
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
        SetKeys(std::move(colorKeys), std::move(alphaKeys));
    }

    // Keys are sorted by time (equal times keep their order: the later one wins after it).
    void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
    const std::vector<ColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<AlphaKey>& AlphaKeys() const { return _alphaKeys; }

    // `time` outside 0..1 is clamped.
    Color Evaluate(float time) const;

private:
    std::vector<ColorKey> _colorKeys;
    std::vector<AlphaKey> _alphaKeys;
};

}  // namespace platform
