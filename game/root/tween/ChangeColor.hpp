/*
 * Creates colour tweens and returns them as shared TweenInterval pointers. The single-channel and
 * RGB forms fill in the remaining channels and pass through By or To, so those two are the only
 * places that construct a tween.
 */
#pragma once

#include "game/root/tween/ColorBy.hpp"
#include "game/root/tween/ColorTo.hpp"

#include <concepts>
#include <memory>

namespace Tween {

// Short names for the common colour tweens, with float channels (0..1) or int channels
// (0..255). The single-channel By forms leave the others 0 (outside the mask); the To forms
// mask their channels.
struct ChangeColor {
    using Ptr = std::shared_ptr<TweenInterval>;

    // T must be exactly float or int, because it selects the constructor and with it the scale:
    // 1.0f is a full channel, while 1 is 1/255. A double such as 0.5 does not compile.
    template <class T>
        requires std::same_as<T, float> || std::same_as<T, int>
    static Ptr By(T r, T g, T b, T a, float duration) {
        return std::make_shared<ColorBy>(r, g, b, a, duration);
    }
    // T is named explicitly so that the literal zeros convert to it; deduction would see both
    // float and int and fail.
    template <class T>
    static Ptr ByR(T r, float duration) { return By<T>(r, 0, 0, 0, duration); }
    template <class T>
    static Ptr ByG(T g, float duration) { return By<T>(0, g, 0, 0, duration); }
    template <class T>
    static Ptr ByB(T b, float duration) { return By<T>(0, 0, b, 0, duration); }
    template <class T>
    static Ptr ByA(T a, float duration) { return By<T>(0, 0, 0, a, duration); }
    // A zero delta also drops its channel from the mask, so ByRGB(0.2f, 0.0f, 0.1f, 1) leaves
    // green alone.
    template <class T>
    static Ptr ByRGB(T r, T g, T b, float duration) { return By<T>(r, g, b, 0, duration); }

    template <class T>
        requires std::same_as<T, float> || std::same_as<T, int>
    static Ptr To(T r, T g, T b, T a, float duration, ColorChannels channels = ColorChannels::RGBA) {
        return std::make_shared<ColorTo>(r, g, b, a, duration, channels);
    }
    template <class T>
    static Ptr ToR(T r, float duration) { return To<T>(r, 0, 0, 0, duration, ColorChannels::R); }
    template <class T>
    static Ptr ToG(T g, float duration) { return To<T>(0, g, 0, 0, duration, ColorChannels::G); }
    template <class T>
    static Ptr ToB(T b, float duration) { return To<T>(0, 0, b, 0, duration, ColorChannels::B); }
    // Here 0 is a real end value because the mask is explicit: ToA(0.0f, 1) fades alpha to 0 and
    // keeps the colour.
    template <class T>
    static Ptr ToA(T a, float duration) { return To<T>(0, 0, 0, a, duration, ColorChannels::A); }
    template <class T>
    static Ptr ToRGB(T r, T g, T b, float duration) { return To<T>(r, g, b, 0, duration, ColorChannels::RGB); }
};

}  // namespace Tween
