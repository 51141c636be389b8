#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Color32.hpp"

#include <string>

namespace Ostra {

// A colour as hue, saturation and luminosity, each kept in 0..1 and shown on a 0..240
// scale by its properties (hue 240 is a full turn).
class HSLColor {
public:
    // Hue, saturation and luminosity all 1.
    HSLColor() = default;
    explicit HSLColor(platform::Color color);
    explicit HSLColor(platform::Color32 color);
    HSLColor(int red, int green, int blue);
    // On the 0..240 scale; each value is clamped to it.
    HSLColor(float hue, float saturation, float luminosity);

    static HSLColor FromColor(platform::Color color);
    static HSLColor FromColor32(platform::Color32 color);

    float Hue() const { return _hue * _scale; }
    void SetHue(float value) { _hue = CheckRange(value / _scale); }
    float Saturation() const { return _saturation * _scale; }
    void SetSaturation(float value) { _saturation = CheckRange(value / _scale); }
    float Luminosity() const { return _luminosity * _scale; }
    void SetLuminosity(float value) { _luminosity = CheckRange(value / _scale); }

    // "H: {Hue} S: {Saturation} L: {Luminosity}", each with up to two decimals.
    std::string ToString() const;
    // "R: {r} G: {g} B: {b}" of ToColor(), each with up to two decimals.
    std::string ToRGBString() const;

    // Opaque.
    platform::Color ToColor() const;
    // Each channel times 255, truncated; opaque.
    platform::Color32 ToColor32() const;

    void SetRGB(float red, float green, float blue);
    // Channels in 0..255.
    void SetRGB(int red, int green, int blue);

private:
    static constexpr float _scale = 240.0f;

    static float CheckRange(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

    float _hue = 1.0f;
    float _saturation = 1.0f;
    float _luminosity = 1.0f;
};

}  // namespace Ostra
