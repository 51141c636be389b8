/*
 * Gives the interface its colours as compile-time values, so they can be used anywhere without
 * set-up or a concern for initialisation order. Entries with three numbers leave the alpha to
 * platform::Color, and those with a fourth set it themselves. The difference matters when a colour
 * is the goal of an animation, because the alpha is then part of the goal.
 */
#pragma once

#include "platform/engine/Color.hpp"

#include <array>

namespace Alpha {

// The named colours of the interface, channels 0..1. Screens, the map and the battle refer
// to them by name so a colour is changed in one place.
struct Palette {
    // Animations::FadeOnCam and Animations::FlyToBar aim at this colour, so a tinted target turns
    // towards white while it fades.
    static constexpr platform::Color WhiteTransparent{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr platform::Color Red{0.957f, 0.184f, 0.106f};
    static constexpr platform::Color DarkRed{0.722f, 0.067f, 0.0f};
    // Lies between DarkRed and Red in both its red and its green channel.
    static constexpr platform::Color HighlightRed{0.796f, 0.075f, 0.0f};
    static constexpr platform::Color Teal{0.18f, 0.812f, 0.851f};
    static constexpr platform::Color LightTeal{0.141f, 0.902f, 0.953f};
    static constexpr platform::Color DarkTeal{0.016f, 0.416f, 0.439f};
    static constexpr platform::Color LightGold{0.984f, 0.816f, 0.259f};
    // The names do not give the order of the light greys: from dark to light it is SoftGray 0.671,
    // Gray 0.75, MiddleGray 0.85, LightGray 0.953.
    static constexpr platform::Color Gray{0.75f, 0.75f, 0.75f};
    static constexpr platform::Color LightGray{0.953f, 0.953f, 0.953f};
    // Animations::ShadeVoid ends on this colour, so a change here shows there too.
    static constexpr platform::Color MiddleGray{0.85f, 0.85f, 0.85f};
    static constexpr platform::Color SoftGray{0.671f, 0.671f, 0.671f};
    static constexpr platform::Color AlmostBlack{0.149f, 0.149f, 0.149f};
    static constexpr platform::Color Gold{1.0f, 0.706f, 0.0f};
    static constexpr platform::Color Darkness{0.173f, 0.173f, 0.173f};
    static constexpr platform::Color Facebook{0.149f, 0.212f, 0.82f};
    static constexpr platform::Color FreeYellow{1.0f, 0.871f, 0.0f};
    static constexpr platform::Color Orange{1.0f, 0.641f, 0.0f};
    static constexpr platform::Color Millitary{0.655f, 0.702f, 0.243f};
    static constexpr platform::Color PlagueGreen{0.663f, 0.741f, 0.0f};
    static constexpr platform::Color Fog{0.569f, 0.675f, 0.757f, 0.65f};
    // The three channels of PlagueGreen with alpha 0.6. The numbers are written out again, so both
    // entries must change together to stay matched.
    static constexpr platform::Color PlagueFog{0.663f, 0.741f, 0.0f, 0.6f};
    static constexpr platform::Color ButtonsGray{0.576f, 0.624f, 0.686f};
    static constexpr platform::Color MoneyGreen{0.553f, 0.871f, 0.0f};
    static constexpr platform::Color ButtonsBlue{0.475f, 0.898f, 1.0f};
    static constexpr platform::Color LightGreen{0.78f, 0.851f, 0.227f};
    static constexpr platform::Color Leader{1.0f, 0.976f, 0.851f};
    static constexpr platform::Color SecurityButton{0.788f, 0.957f, 0.675f};
    static constexpr platform::Color InactiveMayor{0.776f, 0.816f, 0.882f};
    static constexpr platform::Color SoftBrown{0.647f, 0.459f, 0.404f};
    // Has the same numbers as Leader but is an entry of its own: changing one does not move the
    // other.
    static constexpr platform::Color LightYellow{1.0f, 0.976f, 0.851f};
    // An 8-bit colour: (78, 157, 7).
    static constexpr platform::Color VungleGreen{78.0f / 255.0f, 157.0f / 255.0f, 7.0f / 255.0f};
    static constexpr platform::Color RankGreen{0.737f, 0.922f, 0.0f};
    static constexpr platform::Color RankBlue{0.337f, 0.859f, 0.89f};
    static constexpr platform::Color AttackIcon{0.282f, 0.341f, 0.431f};
    static constexpr platform::Color HealthIcon{0.98f, 0.039f, 0.18f};
    static constexpr platform::Color DarkGreen{0.576f, 0.831f, 0.078f};
    static constexpr platform::Color Cataclysm{0.494f, 0.0f, 0.467f};
    // About two thirds of PlagueGreen: 0.435 against 0.663 in red and 0.498 against 0.741 in
    // green.
    static constexpr platform::Color Plague{0.435f, 0.498f, 0.0f};
    static constexpr platform::Color Rate{1.0f, 0.0f, 0.165f};
    static constexpr platform::Color Invade{0.114f, 0.055f, 0.216f};

    // The skin tones of the ruler's avatar, lightest first.
    static constexpr std::array<platform::Color, 4> SkinColors{{
        {0.984f, 0.898f, 0.831f},
        {0.957f, 0.867f, 0.698f},
        {0.929f, 0.89f, 0.663f},
        {0.518f, 0.443f, 0.408f},
    }};
};

}  // namespace Alpha
