#pragma once

#include "platform/engine/Signal.hpp"
#include "platform/gestures/PanGesture.hpp"
#include "platform/gestures/TouchClusters.hpp"

namespace Alpha {

class MapGesture;

// The map's pan and pinch: turns the touches on the map into the three reports its content
// listens to. Time steps are real seconds since the previous report, so a release measures
// how long the finger rested before it left. With two or more touches they are split into
// two clusters and the gesture follows the midpoint of their centres; the pinch factor is
// the ratio of the clusters' distance to the previous one.
class MapGesture : public platform::PanGesture {
public:
    // A finger landed (while at most two are down) or one of two lifted: screen position.
    platform::Signal<MapGesture&, platform::Vector2> ActiveTouchesChanged;
    // Screen position, scale factor, seconds since the previous report.
    platform::Signal<MapGesture&, platform::Vector2, float, float> Moved;
    // The last finger left, or the gesture was cancelled: seconds since the last report.
    platform::Signal<MapGesture&, float> Ended;

    // The touch manager's invalid position without a touch; the touch itself with one; the
    // midpoint of the two cluster centres with more.
    platform::Vector2 ScreenPosition() const;
    platform::Vector2 PreviousScreenPosition() const;
    // 0 with fewer than two touches.
    float DistanceBetweenTwoTouches() const;

protected:
    void Awake() override;
    void TouchesBegan(std::span<platform::Touch* const> touches) override;
    void TouchesMoved(std::span<platform::Touch* const> touches) override;
    void TouchesEnded(std::span<platform::Touch* const> touches) override;
    void TouchesCancelled(std::span<platform::Touch* const> touches) override;
    void Reset() override;

private:
    platform::Vector2 Position(bool previous) const;
    float Now() const;
    // Seconds since the previous report; the clock restarts here.
    float Lap();
    void RaiseEnded();

    platform::TouchClusters _clusters;
    float _previousDistance = 0.0f;
    float _previousTimestamp = 0.0f;
};

}  // namespace Alpha
