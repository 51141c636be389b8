#pragma once

#include "framework/core/ITimeManager.hpp"
#include "framework/core/SceneSingleton.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace Ostra::TimeUtils {

// The frame time smoothed over about one second of frames: a window of the last N frame
// times, N being the target frame rate (60 without one). The average is first set on the
// sampling step after the window has filled, and follows the window from then on; until
// then the raw frame time is answered.
class BaseTimeManager : public SceneSingleton<BaseTimeManager>, public ITimeManager {
public:
    static constexpr std::string_view TypeName = "Ostra::TimeUtils::BaseTimeManager";

    // The manager's average when it has one, else the engine's frame time (also once the
    // application has begun to quit). The first read creates the manager.
    static float DeltaTime();
    static float FixedDeltaTime();

    float GetDeltaTime() override { return DeltaTime(); }
    float GetFixedDeltaTime() override { return FixedDeltaTime(); }

    // Sizes the window and takes the first sample.
    void Init(platform::SceneObject& root) override;

    // One sample of the engine's frame time; also run every frame.
    void Sample();

    std::optional<float> AverageFrameTime() const { return _avgFrameTime; }

protected:
    void Update() override { Sample(); }

private:
    std::optional<float> _avgFrameTime;
    int _counter = 0;
    int _initializationCounter = 0;
    std::vector<float> _lastFrameTimes;
};

}  // namespace Ostra::TimeUtils
