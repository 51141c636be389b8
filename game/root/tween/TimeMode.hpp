#pragma once

namespace Tween {

// The clock a tween is stepped with. Default is resolved when the tween is run, by
// TweenManager::IgnoreTimeScaleByDefault; a running tween always has one of the other two.
enum class TimeMode { Default = 0, ScaledTime = 1, UnscaledTime = 2 };

}  // namespace Tween
