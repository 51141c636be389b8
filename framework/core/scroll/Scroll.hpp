#pragma once

#include "framework/core/Event.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Rect.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/gestures/Gesture.hpp"

#include <array>
#include <cstdint>

namespace platform {
class PanGesture;
class RectTransform;
}  // namespace platform

namespace Ostra {

// The framework's drag-to-scroll view, on a layout rectangle with a pan gesture: the object
// fills its parent (its own rectangle is the visible area, ScreenSize) and moves within it as
// the finger drags, held inside Borders (the content's extent, local units) with an elastic
// overshoot of up to ElasticZone; after the release it glides on over InertiaTime and, when
// the glide crosses a border, bounces back over BounceTime, reporting the border reached.
// Positions are written as the drag's start plus its offset, at depth 0.
class Scroll : public platform::Component {
public:
    enum class Axis : std::uint8_t { X = 1, Y = 2, XY = 3 };
    enum class Border : std::int32_t { Top = 0, Right = 1, Bottom = 2, Left = 3 };

    Axis ActiveAxis = Axis::XY;
    // Seconds.
    float InertiaTime = 0.5f;
    float BounceTime = 0.5f;
    // Local units the content may be pulled or glide beyond a border.
    float ElasticZone = 0.0f;
    platform::Rect Borders;

    // Drag distance per unit of elastic overshoot, 1 to 10.
    float ElasticDrag() const { return _elasticDrag; }
    void SetElasticDrag(float drag);

    Event<Scroll*, Border> OnBorderReached;

    platform::Vector2 ScreenSize() const;
    // The limits of the local position: y between BorderTop and BorderBottom, x between
    // BorderRight and BorderLeft.
    float BorderBottom() const;
    float BorderTop() const;
    float BorderLeft() const;
    float BorderRight() const;

    // The pan gesture's state change with its touch point in world units (the gesture's own
    // reports come here with the point seen by the framework's world camera).
    void Scrolled(platform::GestureState state, platform::Vector2 touchPoint);
    // Moves the content to the position clamped into the borders; with `animate`, over 1 s
    // with an exponential ease-out through the tween library (at once without one). The drag
    // state is not touched.
    void JumpTo(platform::Vector2 position, bool animate);

    bool UnderInertia() const { return _underInertia; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static constexpr int kX = 0;
    static constexpr int kY = 1;

    bool Active(int axis) const;
    float Upper(int axis) const { return axis == kY ? BorderBottom() : BorderLeft(); }
    float Lower(int axis) const { return axis == kY ? BorderTop() : BorderRight(); }
    bool BounceRunning(int axis) const;
    platform::Vector2 CurrentPoint() const;
    void WritePosition();
    void CacheOffset();
    void CheckBorders();
    void CorrectEdgeManual(int axis, bool minEdge);
    void CorrectEdgeInertia(int axis, bool minEdge);

    float _elasticDrag = 3.0f;
    platform::WeakHandle<platform::RectTransform> _transform;
    platform::WeakHandle<platform::PanGesture> _gesture;
    platform::Vector2 _startedPosition;
    platform::Vector2 _offsetAbsolute;
    platform::Vector2 _offsetRelative;
    platform::Vector2 _prevPoint;
    platform::Vector2 _currentPoint;
    platform::Vector2 _startedPoint;
    bool _underInertia = false;
    float _inertiaTime = 0.0f;
    platform::Vector2 _bounceTime;
    std::array<platform::Vector2, 5> _lastOffsets{};
    std::size_t _lastOffsetIdx = 0;
};

}  // namespace Ostra
