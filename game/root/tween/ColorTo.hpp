#pragma once

#include "game/root/tween/ColorBy.hpp"

namespace Tween {

// Changes the target's colour to an end colour on the given channels (all four by default).
class ColorTo final : public ColorBy {
public:
    ColorTo(float r, float g, float b, float a, float duration, ColorChannels channels = ColorChannels::RGBA)
        : ColorTo(platform::Color{r, g, b, a}, duration, channels) {}
    ColorTo(int r, int g, int b, int a, float duration, ColorChannels channels = ColorChannels::RGBA)
        : ColorTo(Bytes(r, g, b, a), duration, channels) {}
    ColorTo(platform::Color color, float duration, ColorChannels channels = ColorChannels::RGBA)
        : ColorBy(platform::Color{}, duration, channels), _end(color) {}
    ColorTo(platform::Color32 color, float duration, ColorChannels channels = ColorChannels::RGBA)
        : ColorTo(Bytes(color.r, color.g, color.b, color.a), duration, channels) {}

    void Start(ITarget& target) override;

private:
    platform::Color _end;
};

}  // namespace Tween
