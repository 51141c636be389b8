/*
 * Turns touch events into a screen position, a pinch factor and elapsed time for the listeners.
 * Landing and lifting touches are entered in the clusters as well as in the base gesture, and the
 * position is worked out from both. The last pinch distance and the last timestamp carry over
 * between events: a move is measured against them, then replaces them.
 */
#include "map/MapGesture.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/gestures/Touch.hpp"
#include "platform/gestures/TouchManager.hpp"

namespace Alpha {

namespace {

// Enough for every finger of two hands: the map takes them all.
constexpr int kMaxTouches = 10;

}  // namespace

void MapGesture::Awake() {
    PanGesture::Awake();
    SetMaxTouches(kMaxTouches);
}

platform::Vector2 MapGesture::Position(bool previous) const {
    const auto& touches = ActiveTouches();
    if (touches.empty()) {
        return platform::TouchManager::InvalidPosition();
    }
    if (touches.size() == 1) {
        return previous ? touches.front()->PreviousPosition : touches.front()->Position;
    }
    const auto centre = [&](int cluster) {
        return previous ? _clusters.GetPreviousCenterPosition(cluster) : _clusters.GetCenterPosition(cluster);
    };
    // Centres at (100, 200) and (300, 400) give (200, 300).
    return (centre(0) + centre(1)) * 0.5f;
}

platform::Vector2 MapGesture::ScreenPosition() const {
    return Position(false);
}

platform::Vector2 MapGesture::PreviousScreenPosition() const {
    return Position(true);
}

float MapGesture::DistanceBetweenTwoTouches() const {
    if (NumTouches() < 2 || !_clusters.HasClusters()) {
        return 0.0f;
    }
    return (_clusters.GetCenterPosition(0) - _clusters.GetCenterPosition(1)).Magnitude();
}

float MapGesture::Now() const {
    return static_cast<float>(platform::Engine::Get().Time().RealtimeSinceStartup());
}

// Reading the step also restarts the clock, so call it once per report: a second call straight
// after the first gives about 0.
float MapGesture::Lap() {
    const float now = Now();
    const float dt = now - _previousTimestamp;
    _previousTimestamp = now;
    return dt;
}

void MapGesture::TouchesBegan(std::span<platform::Touch* const> touches) {
    _clusters.AddPoints(touches);
    PanGesture::TouchesBegan(touches);
    if (NumTouches() <= 2) {
        // Zero marks that there is no distance to compare with yet; with two fingers down it is
        // overwritten below.
        _previousDistance = 0.0f;
        _previousTimestamp = Now();
        ActiveTouchesChanged.Raise(*this, ScreenPosition());
    }
    if (NumTouches() > 1) {
        // Measured anew for each further finger too, because an added point can shift the cluster
        // centres and the next factor would jump.
        _previousDistance = DistanceBetweenTwoTouches();
    }
}

void MapGesture::TouchesMoved(std::span<platform::Touch* const> touches) {
    PanGesture::TouchesMoved(touches);
    const float dt = Lap();
    float factor = 1.0f;
    if (NumTouches() > 1) {
        const float distance = DistanceBetweenTwoTouches();
        // Two fingers that came down on one point have no distance to compare with yet.
        if (_previousDistance > 0.0f) {
            // A distance going from 100 to 150 gives 1.5; the next move is compared with 150, so
            // the factors are steps to be multiplied together.
            factor = distance / _previousDistance;
        }
        _previousDistance = distance;
    }
    Moved.Raise(*this, ScreenPosition(), factor, dt);
}

void MapGesture::TouchesEnded(std::span<platform::Touch* const> touches) {
    _clusters.RemovePoints(touches);
    PanGesture::TouchesEnded(touches);
    if (NumTouches() == 0) {
        RaiseEnded();
    } else if (NumTouches() == 1) {
        ActiveTouchesChanged.Raise(*this, ScreenPosition());
    }
}

void MapGesture::TouchesCancelled(std::span<platform::Touch* const> touches) {
    PanGesture::TouchesCancelled(touches);
    _clusters.RemoveAllPoints();
    RaiseEnded();
}

void MapGesture::Reset() {
    PanGesture::Reset();
    _clusters.RemoveAllPoints();
}

void MapGesture::RaiseEnded() {
    if (!Ended.Empty()) {
        // Lap is evaluated only when someone listens.
        Ended.Raise(*this, Lap());
    }
}

}  // namespace Alpha
