/*
 * Smooths the engine's frame time with a ring buffer of recent samples. Init sizes the buffer and
 * takes the first sample, Update adds one more through Sample, and DeltaTime reads the average
 * once it exists. FixedDeltaTime bypasses the buffer.
 */
#include "framework/core/BaseTimeManager.hpp"

#include "platform/engine/Engine.hpp"

namespace Ostra::TimeUtils {

namespace {

constexpr int kDefaultWindow = 60;

}  // namespace

float BaseTimeManager::DeltaTime() {
    const BaseTimeManager* manager = Instance();
    if (manager != nullptr && manager->_avgFrameTime) {
        return *manager->_avgFrameTime;
    }
    return platform::Engine::Get().Time().DeltaTime();
}

float BaseTimeManager::FixedDeltaTime() {
    return platform::Engine::Get().Time().FixedDeltaTime();
}

void BaseTimeManager::Init(platform::SceneObject& root) {
    (void)root;
    const int target = platform::Engine::Get().Time().TargetFrameRate();
    _lastFrameTimes.assign(static_cast<std::size_t>(target >= 1 ? target : kDefaultWindow), 0.0f);
    Sample();
}

void BaseTimeManager::Sample() {
    // Before Init the window is empty, and the modulo below would divide by zero.
    if (_lastFrameTimes.empty()) {
        return;
    }
    const int window = static_cast<int>(_lastFrameTimes.size());
    _counter = (_counter + 1) % window;
    _lastFrameTimes[static_cast<std::size_t>(_counter)] = platform::Engine::Get().Time().DeltaTime();
    float sum = 0.0f;
    for (const float sample : _lastFrameTimes) {
        sum += sample;
    }
    // With a window of 60, samples 1 to 60 only raise this counter and sample 61 sets the first
    // average, so the zeros Init filled in never weigh on it.
    if (_initializationCounter < window) {
        ++_initializationCounter;
    } else {
        _avgFrameTime = sum / static_cast<float>(window);
    }
}

}  // namespace Ostra::TimeUtils
