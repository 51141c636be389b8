#pragma once

#include "framework/core/NumericExtensions.hpp"
#include "framework/core/StringExt.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/io/RandomGenerator.hpp"
#include "platform/io/Version.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Transform;
}

namespace Ostra {

// The values of an enumeration in declaration order; an enumeration that
// FrameworkHelp::GetEnumValues serves specialises this with `static constexpr std::array values`.
template <class E>
struct EnumValuesOf;

// The framework's static helpers: the shared random generator, money text, versions,
// easing curves and the bounce animations.
struct FrameworkHelp {
    // The smallest touch area of framework controls.
    static constexpr platform::Vector2 TouchAreaMinSize{90.0f, 90.0f};

    // One generator for the framework (list shuffling, music track choice, button effects,
    // random colours, particle puffs, dialog sounds), seeded from the clock on first use.
    static platform::RandomGenerator& Random();
    // Replaces the generator (tests seed one); null makes a new clock-seeded one on next use.
    static void SetRandom(std::unique_ptr<platform::RandomGenerator> random);

    // Groups of three digits joined by "." (1.234.567, -5.000); from 10,000,000 on, the
    // whole millions followed by "KK" (25KK).
    static std::string FormatMoney(std::int32_t money);

    // "1.4.4" as a version; FormatError for text that is not one.
    static platform::Version ToVersion(std::string_view text) { return platform::Version::Parse(text); }

    template <class E>
    static std::vector<E> GetEnumValues() {
        return std::vector<E>(EnumValuesOf<E>::values.begin(), EnumValuesOf<E>::values.end());
    }

    // Eases from a to b; t is clamped to 0..1 first.
    static float LerpOut(float a, float b, float t);
    static float LerpIn(float a, float b, float t);
    static float LerpInOut(float a, float b, float t);
    static float LerpInOutSmooth(float a, float b, float t);

    static float ParseFloat(std::string_view text, float defaultValue = 0.0f) {
        return StringExt::ParseFloat(text, defaultValue);
    }
    static int ParseInt(std::string_view text, int defaultValue = 0) { return StringExt::ParseInt(text, defaultValue); }

    // The press and release bounces of framework controls (IFrameworkTweens); without the
    // tween library installed they log an error and leave the transform as it is.
    static void BounceInner(platform::Transform& transform);
    static void BounceOuter(platform::Transform& transform);
};

}  // namespace Ostra
