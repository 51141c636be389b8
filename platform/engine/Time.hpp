#pragma once

#include "platform/io/Clock.hpp"

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

// The engine's clocks, advanced once per frame by Engine::Step. All times are seconds.
// - Unscaled: the frame's real duration as the loop measured it (or the fixed step).
// - Scaled: unscaled times the time scale; presentation and scaled waits use it, so a time
//   scale of 0 pauses them while unscaled tweens and real-time waits go on.
// - Real time since start: a live monotonic clock that also moves inside a frame (time
//   budgets measure with it). In fixed-step mode it is the sum of the frames' unscaled
//   steps instead, so that tests are exact and repeatable.
// The UTC clock is injectable: the engine's default is the system clock.
class Time {
public:
    using RealClock = std::function<double()>;

    Time();

    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Scaled seconds since start (the sum of DeltaTime over the frames).
    double ScaledTime() const { return _scaledTime; }
    double UnscaledTime() const { return _unscaledTime; }
    double RealtimeSinceStartup() const;
    // Frames begun since start; 0 before the first Step.
    std::int64_t FrameCount() const { return _frameCount; }

    float TimeScale() const { return _timeScale; }
    // Raises ArgumentOutOfRangeError for a negative or non-finite scale.
    void SetTimeScale(float scale);

    // Frames per second the loop aims at; -1 (the default) means as fast as possible or at
    // the display's pace. The game sets 60.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    // The physics-style fixed time step the framework reads (0.02 s by default).
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds) { _fixedDeltaTime = seconds; }

    // Fixed-step mode: Engine::Step() without an argument advances by this many seconds,
    // and real time since start becomes simulated. Empty (the default) measures frames.
    std::optional<float> FixedStep() const { return _fixedStep; }
    void SetFixedStep(std::optional<float> seconds) { _fixedStep = seconds; }

    // The source of UTC "now" for everything that stamps real dates.
    const Clock& UtcClock() const { return *_utcClock; }
    void SetUtcClock(const Clock& clock) { _utcClock = &clock; }
    // Replaces the monotonic source of real time (seconds from any origin), for tests.
    void SetRealClock(RealClock clock);

    // Engine side: begins a frame of `unscaledDelta` seconds.
    void BeginFrame(float unscaledDelta);
    // Real seconds since the current frame began, from the live real clock.
    float MeasureFrame();

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _scaledTime = 0.0;
    double _unscaledTime = 0.0;
    std::int64_t _frameCount = 0;
    float _timeScale = 1.0f;
    int _targetFrameRate = -1;
    float _fixedDeltaTime = 0.02f;
    std::optional<float> _fixedStep;
    const Clock* _utcClock;
    RealClock _realClock;
    double _realOrigin = 0.0;
    double _lastFrameReal = 0.0;
};

}  // namespace platform
