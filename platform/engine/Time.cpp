/*
 * Keeps two kinds of time: totals that BeginFrame advances by each frame's delta, and a real clock
 * read live against the origin taken when it was set.
 */
#include "platform/engine/Time.hpp"

#include "platform/io/SystemClock.hpp"
#include "platform/io/errors.hpp"

#include <chrono>
#include <cmath>

namespace platform {

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const Clock& DefaultUtcClock() {
    static const SystemClock clock;
    return clock;
}

}  // namespace

Time::Time() : _utcClock(&DefaultUtcClock()) {
    SetRealClock(SteadySeconds);
}

// Real time restarts from 0 here. The new clock is called at once, so it must not be empty.
void Time::SetRealClock(RealClock clock) {
    _realClock = std::move(clock);
    _realOrigin = _realClock();
    _lastFrameReal = _realOrigin;
}

double Time::RealtimeSinceStartup() const {
    if (_fixedStep) {
        return _unscaledTime;
    }
    return _realClock() - _realOrigin;
}

void Time::SetTimeScale(float scale) {
    // The negated test also catches NaN, for which >= is false.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        throw ArgumentOutOfRangeError("timeScale", "Time scale must be a finite value of 0 or more.");
    }
    _timeScale = scale;
}

float Time::MeasureFrame() {
    return static_cast<float>(_realClock() - _lastFrameReal);
}

void Time::BeginFrame(float unscaledDelta) {
    _unscaledDeltaTime = unscaledDelta;
    _deltaTime = unscaledDelta * _timeScale;
    _unscaledTime += unscaledDelta;
    _scaledTime += _deltaTime;
    ++_frameCount;
    // MeasureFrame counts from this reading and does not move it.
    _lastFrameReal = _realClock();
}

}  // namespace platform
