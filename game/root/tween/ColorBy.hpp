#pragma once

#include "game/root/tween/TweenInterval.hpp"
#include "game/root/tween/tween_masks.hpp"
#include "platform/engine/Color32.hpp"

namespace Tween {

// Changes the target's colour by a delta on the channels of its mask (built from the
// non-zero channels of the delta); each update reads the colour and replaces only those.
// Int forms are in 0..255 and divided by 255. On a target without colour every read and
// write logs the target's warning and nothing changes.
class ColorBy : public TweenInterval {
public:
    ColorBy(float r, float g, float b, float a, float duration)
        : ColorBy(platform::Color{r, g, b, a}, duration, ChannelsFromNonZero({r, g, b, a})) {}
    ColorBy(int r, int g, int b, int a, float duration) : ColorBy(Bytes(r, g, b, a), duration) {}

    ColorChannels Channels() const { return _channels; }

    void Start(ITarget& target) override;
    void Update(float f) override;

protected:
    ColorBy(platform::Color delta, float duration, ColorChannels channels)
        : TweenInterval(duration), _delta(delta), _channels(channels) {}
    ColorBy(platform::Color delta, float duration) : ColorBy(delta, duration, ChannelsFromNonZero(delta)) {}
    static platform::Color Bytes(int r, int g, int b, int a) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }

    platform::Color _start;
    platform::Color _delta;
    ColorChannels _channels;
};
}  // namespace Tween
