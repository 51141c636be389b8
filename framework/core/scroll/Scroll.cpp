/*
 * Turns pan gesture reports into the object's local position, kept as _startedPosition plus
 * _offsetAbsolute. Start routes the reports to Scrolled; during a drag CheckBorders and
 * CorrectEdgeManual adjust that pair at the borders before WritePosition applies it. The release
 * averages the latest steps into _offsetRelative and sets _underInertia, after which Update
 * glides, brakes and hands border crossings to CorrectEdgeInertia. During a bounce _offsetRelative
 * holds the overshoot instead of a step.
 */
#include "framework/core/scroll/Scroll.hpp"

#include "framework/core/BaseTimeManager.hpp"
#include "framework/core/FrameworkGame.hpp"
#include "framework/core/IFrameworkTweens.hpp"
#include "framework/core/NumericExtensions.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/PanGesture.hpp"
#include "platform/render/Camera.hpp"

#include <cmath>
#include <numbers>

namespace Ostra {

namespace {

float& At(platform::Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float At(const platform::Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float Lerp(float from, float to, float t) {
    const float clamped = NumericExtensions::Clamp(t, 0.0f, 1.0f);
    return from + (to - from) * clamped;
}

}  // namespace

// CorrectEdgeManual divides by ElasticZone times this value; at least 1 keeps that product no
// shorter than the zone.
void Scroll::SetElasticDrag(float drag) {
    _elasticDrag = NumericExtensions::Clamp(drag, 1.0f, 10.0f);
}

platform::Vector2 Scroll::ScreenSize() const {
    const platform::RectTransform* rect = _transform.Get();
    return rect != nullptr ? rect->Size() : platform::Vector2{};
}

float Scroll::BorderBottom() const {
    return 0.5f * (Borders.height - ScreenSize().y) - Borders.y;
}

float Scroll::BorderTop() const {
    return -0.5f * (Borders.height - ScreenSize().y) - Borders.y;
}

float Scroll::BorderLeft() const {
    return 0.5f * (Borders.width - ScreenSize().x) - Borders.x;
}

float Scroll::BorderRight() const {
    return -0.5f * (Borders.width - ScreenSize().x) - Borders.x;
}

bool Scroll::Active(int axis) const {
    const auto bit = static_cast<std::uint8_t>(axis == kX ? Axis::X : Axis::Y);
    return (static_cast<std::uint8_t>(ActiveAxis) & bit) != 0;
}

// Zero means no bounce; a time past BounceTime means a finished one.
bool Scroll::BounceRunning(int axis) const {
    const float time = At(_bounceTime, axis);
    return time != 0.0f && time <= BounceTime;
}

void Scroll::Awake() {
    _gesture = Object().GetComponent<platform::PanGesture>();
    _transform = Object().GetComponent<platform::RectTransform>();
    if (platform::RectTransform* rect = _transform.Get()) {
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
    }
}

void Scroll::Start() {
    if (platform::PanGesture* gesture = _gesture.Get()) {
        gesture->StateChanged.Add(
            [this](const platform::GestureStateChange& change) { Scrolled(change.State, CurrentPoint()); });
    }
}

platform::Vector2 Scroll::CurrentPoint() const {
    const platform::PanGesture* gesture = _gesture.Get();
    const FrameworkGame* game = FrameworkGame::Instance();
    const platform::Camera* camera = game != nullptr ? game->WorldCamera() : nullptr;
    if (gesture == nullptr || camera == nullptr) {
        return {};
    }
    const platform::Vector2 screen = gesture->ScreenPosition();
    const platform::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {world.x, world.y};
}

void Scroll::WritePosition() {
    const platform::Vector2 position = _startedPosition + _offsetAbsolute;
    Object().transform().SetLocalPosition({position.x, position.y, 0.0f});
}

void Scroll::CacheOffset() {
    _lastOffsets[_lastOffsetIdx] = _currentPoint - _prevPoint;
    _lastOffsetIdx = (_lastOffsetIdx + 1) % _lastOffsets.size();
}

void Scroll::Scrolled(platform::GestureState state, platform::Vector2 touchPoint) {
    // An axis that is off gets the same coordinate in each report, so its steps stay zero and add
    // nothing to the glide.
    if (!Active(kX)) {
        touchPoint.x = 0.0f;
    }
    if (!Active(kY)) {
        touchPoint.y = 0.0f;
    }
    switch (state) {
        case platform::GestureState::Began: {
            const platform::Vector3 local = Object().transform().LocalPosition();
            // Read from the transform, so a drag can catch the content in mid-glide.
            _startedPosition = {local.x, local.y};
            _currentPoint = _prevPoint = _startedPoint = touchPoint;
            // Measured from the new start: a release without movement must not replay the
            // previous drag's offset from there.
            _offsetAbsolute = {};
            _underInertia = false;
            _bounceTime = {};
            _lastOffsets.fill({});
            _lastOffsetIdx = 0;
            break;
        }
        case platform::GestureState::Changed: {
            _prevPoint = _currentPoint;
            _currentPoint = touchPoint;
            // The offset is the whole move since the drag began, not a running sum. CheckBorders
            // may therefore alter it, as the next report computes it afresh, while its changes to
            // _startedPosition last.
            const platform::Vector2 moved = _currentPoint - _startedPoint;
            const platform::Vector3 local = Object().transform().InverseTransformVector({moved.x, moved.y, 0.0f});
            _offsetAbsolute = {local.x, local.y};
            CheckBorders();
            WritePosition();
            CacheOffset();
            break;
        }
        case platform::GestureState::Ended: {
            CacheOffset();
            platform::Vector2 sum;
            int moving = 0;
            for (const platform::Vector2& sample : _lastOffsets) {
                sum = sum + sample;
                if (sample.x != 0.0f || sample.y != 0.0f) {
                    ++moving;
                }
            }
            // Divides by the steps that moved, not by the five slots, so a short drag is not
            // slowed: two stored steps of 6 give 6, not 2.4.
            _offsetRelative = moving > 0 ? sum / static_cast<float>(moving) : sum;
            _startedPoint = {};
            _inertiaTime = 0.0f;
            _underInertia = true;
            break;
        }
        default:
            break;
    }
}

void Scroll::CheckBorders() {
    for (const int axis : {kY, kX}) {
        if (!Active(axis)) {
            continue;
        }
        const float position = At(_startedPosition, axis) + At(_offsetAbsolute, axis);
        if (position > Upper(axis)) {
            CorrectEdgeManual(axis, true);
        } else if (position < Lower(axis)) {
            CorrectEdgeManual(axis, false);
        }
    }
}

// e is the offset at which the content meets the border, f the pull past it that uses up the zone.
// Within f the overshoot follows a quarter sine: zone 100 and drag 3 give f = 300, so a pull of
// 150 shows 100 * sin(45 degrees), about 70.7, and one of 300 the full 100.
void Scroll::CorrectEdgeManual(int axis, bool minEdge) {
    const float e = (minEdge ? Upper(axis) : Lower(axis)) - At(_startedPosition, axis);
    const float v = At(_offsetAbsolute, axis);
    const float z = ElasticZone;
    const float k = _elasticDrag;
    const float f = z * k;
    float& started = At(_startedPosition, axis);
    float& offset = At(_offsetAbsolute, axis);
    const auto ease = [z, f](float beyond) {
        return z * std::sin(std::min(std::max(beyond / f, 0.0f), 1.0f) * std::numbers::pi_v<float> / 2.0f);
    };
    // With no zone the start absorbs the excess, which pins the content to the border and keeps
    // ease from dividing by zero.
    if (z == 0.0f) {
        started += e - v;
    } else if (minEdge) {
        if (v > e + f) {
            // Shifts the start by the excess, so that v equals the new e + f and the content sits
            // one zone past the border. Reversing the finger then takes effect at once, without
            // first undoing the excess.
            started += (e - v) + f;
            if (k > 1.0f) {
                offset += -(k - 1.0f) * z;
            }
        } else {
            offset += e + ease(v - e) - v;
        }
    } else if (v < e - f) {
        started += (e - v) - k * z;
        if (k > 1.0f) {
            offset += (k - 1.0f) * z;
        }
    } else {
        offset += e - ease(e - v) - v;
    }
}

// Caps the glide at one zone past the border and turns the overshoot into a bounce. With no zone d
// is zero, so the content stops at the border and no event is raised.
void Scroll::CorrectEdgeInertia(int axis, bool minEdge) {
    const float e = (minEdge ? Upper(axis) : Lower(axis)) - At(_startedPosition, axis);
    const float v = At(_offsetAbsolute, axis);
    const float z = ElasticZone;
    float limited = v;
    if (minEdge && v - e > z) {
        limited = e + z;
    } else if (!minEdge && e - v > z) {
        limited = e - z;
    }
    const float d = limited - e;
    if ((minEdge && d > 0.0f) || (!minEdge && d < 0.0f)) {
        const platform::Vector3 local = Object().transform().LocalPosition();
        // The new start plus d equals the current local position. With the border at 200, start 0,
        // zone 100 and the content released at rest at 250, e is 200 and d is 50; the start
        // becomes 200 and Update eases the offset from 50 to 0.
        At(_startedPosition, axis) = e + (axis == kX ? local.x : local.y) - limited;
        At(_offsetRelative, axis) = d;
        // Zero would mean no bounce; this tiny time lets Update's second branch take over in the
        // same frame.
        At(_bounceTime, axis) += 0.000001f;
        const Border border = axis == kY ? (minEdge ? Border::Bottom : Border::Top)
                                         : (minEdge ? Border::Left : Border::Right);
        OnBorderReached.Raise(this, border);
    } else {
        At(_offsetAbsolute, axis) = limited;
    }
}

void Scroll::Update() {
    if (!_underInertia) {
        return;
    }
    // A bounce may outlast InertiaTime, so the glide ends only when neither axis is still
    // bouncing.
    if (_inertiaTime > InertiaTime && !BounceRunning(kX) && !BounceRunning(kY)) {
        _underInertia = false;
        _inertiaTime = 0.0f;
        _bounceTime = {};
        return;
    }
    const float dt = TimeUtils::BaseTimeManager::DeltaTime();
    for (const int axis : {kY, kX}) {
        if (!Active(axis)) {
            continue;
        }
        if (!BounceRunning(axis)) {
            At(_offsetAbsolute, axis) += At(_offsetRelative, axis);
            const float position = At(_startedPosition, axis) + At(_offsetAbsolute, axis);
            if (position > Upper(axis)) {
                CorrectEdgeInertia(axis, true);
            } else if (position < Lower(axis)) {
                CorrectEdgeInertia(axis, false);
            }
            // Brakes the already reduced step again each frame: at 0.1 s of 0.5 s it keeps 80
            // percent of what was left, at 0.25 s half.
            At(_offsetRelative, axis) = Lerp(At(_offsetRelative, axis), 0.0f, _inertiaTime / InertiaTime);
        }
        if (BounceRunning(axis)) {
            At(_offsetAbsolute, axis) = Lerp(At(_offsetRelative, axis), 0.0f, At(_bounceTime, axis) / BounceTime);
            At(_bounceTime, axis) += dt;
        }
    }
    WritePosition();
    _inertiaTime += dt;
}

void Scroll::JumpTo(platform::Vector2 position, bool animate) {
    const float x = NumericExtensions::Clamp(position.x, BorderRight(), BorderLeft());
    const float y = NumericExtensions::Clamp(position.y, BorderTop(), BorderBottom());
    platform::Transform& transform = Object().transform();
    IFrameworkTweens* tweens = FrameworkGame::Tweens();
    if (tweens != nullptr) {
        // Needed without animation too, or an earlier tween could move the content off the new
        // position.
        tweens->StopAll(transform);
    }
    if (animate && tweens != nullptr && tweens->MoveLocalTo(transform, {x, y, 0.0f}, 1.0f)) {
        return;
    }
    transform.SetLocalPosition({x, y, 0.0f});
}

}  // namespace Ostra
