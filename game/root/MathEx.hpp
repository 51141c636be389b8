#pragma once

#include "platform/engine/Vector2.hpp"

#include <cmath>
#include <numbers>

// The C library defines macros of these names, which would replace the members below
// wherever they are named; the program uses the members (std::numbers elsewhere).
#undef M_E
#undef M_LOG2E
#undef M_LOG10E
#undef M_LN2
#undef M_LN10
#undef M_PI
#undef M_PI_2
#undef M_PI_4
#undef M_1_PI
#undef M_2_PI
#undef M_2_SQRTPI
#undef M_SQRT2
#undef M_SQRT1_2

namespace Alpha {

// The angle of a line and the usual mathematical constants, each the nearest
// single-precision value.
struct MathEx {
    static constexpr float M_E = std::numbers::e_v<float>;
    static constexpr float M_LOG2E = std::numbers::log2e_v<float>;
    static constexpr float M_LOG10E = std::numbers::log10e_v<float>;
    static constexpr float M_LN2 = std::numbers::ln2_v<float>;
    static constexpr float M_LN10 = std::numbers::ln10_v<float>;
    static constexpr float M_PI = std::numbers::pi_v<float>;
    static constexpr float M_PI_2 = static_cast<float>(std::numbers::pi / 2.0);
    static constexpr float M_PI_4 = static_cast<float>(std::numbers::pi / 4.0);
    static constexpr float M_1_PI = std::numbers::inv_pi_v<float>;
    static constexpr float M_2_PI = static_cast<float>(2.0 * std::numbers::inv_pi);
    static constexpr float M_PI_X_2 = static_cast<float>(2.0 * std::numbers::pi);
    static constexpr float M_2_SQRTPI = static_cast<float>(2.0 * std::numbers::inv_sqrtpi);
    static constexpr float M_SQRT2 = std::numbers::sqrt2_v<float>;
    static constexpr float M_SQRT1_2 = static_cast<float>(1.0 / std::numbers::sqrt2);

    // The direction from `from` to `to` in radians, counter-clockwise from the positive x
    // axis, in [0, 2π): π/2 straight up, 3π/2 straight down. Equal points have no
    // direction and give NaN, which callers must guard against.
    static float AngleForLine(platform::Vector2 from, platform::Vector2 to);
};

}  // namespace Alpha
