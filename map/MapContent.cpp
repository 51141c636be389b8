/*
 * Turns touches, flicks and snap requests into the local position and scale of the map's content.
 * The touch handlers only change fields: position, scale, their targets, the inertia and the dirty
 * flag. Once a frame Step eases the scale, coasts or snaps the position, applies the edge limits,
 * and writes the transform if something has changed. The snap target links the parts: the limits
 * move it, and the snapping of a later frame follows it. While a finger holds the map, _manual
 * stops scaling, coasting and snapping, but the limits still run.
 */
#include "map/MapContent.hpp"

#include "game/root/screen_metrics.hpp"
#include "map/MapGesture.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/sprites/SpriteCamera.hpp"

#include <algorithm>
#include <cmath>

namespace Alpha {

namespace {

using platform::Vector2;

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Moves `value` by `step` toward `target` without passing it.
float StepToward(float value, float target, float step) {
    if (value == target) {
        return value;
    }
    const float next = value + step;
    // A long frame can make the step larger than the distance left: from 0 toward 10 with a step
    // of 12, min gives 10. Going down, max does the same.
    return (target > value) ? std::min(next, target) : std::max(next, target);
}

Vector2 StepToward(Vector2 value, Vector2 target, Vector2 step) {
    return {StepToward(value.x, target.x, step.x), StepToward(value.y, target.y, step.y)};
}

// The inertia falls to nothing once a component is this slow (view units per second).
constexpr float kInertionCutOff = 10.0f;

// Holds one axis of the content inside the view; see ApplyPositionConstrains.
struct Axis {
    float& position;
    float& snapTo;
    float& inertion;
};

// Works on l, the scaled distance from the content's lower edge up to the view's. Raising the
// position by an amount lowers l by the same amount. With content 2000, scale 1, anchor 0.5, view
// 1000, padding 100 and position 1050, l is -50: the snap target becomes 900, where l equals the
// padding, and a locked position becomes 1000, where l is 0.
void ConstrainAxis(Axis axis, float content, float view, float padding, float anchor, float scale, bool lock) {
    const float w = content * scale;
    const float p = padding * scale;
    const float l = content * anchor * scale - axis.position;
    if (w > view) {
        if (l < p) {
            axis.snapTo = axis.position + l - p;
            if (l < 0.0f) {
                axis.inertion = 0.0f;
                if (lock) {
                    axis.position = axis.position + l;
                }
            }
        }
        // The upper edge mirrors the lower one: d is the largest l that shows nothing beyond the
        // content, and d - p is where it rests. In the example above these are 1000 and 900.
        const float d = w - view;
        if (l > d - p) {
            axis.snapTo = axis.position + (l - d) + p;
            if (l > d) {
                axis.inertion = 0.0f;
                if (lock) {
                    axis.position = axis.position + (l - d);
                }
            }
        }
    }
    // Content that fits into the view is centred wherever it was: position + l is the anchor's
    // scaled offset from the lower edge, so a width of 800 in a view of 1000 leaves 100 on either
    // side.
    if (view > w - 2.0f * p) {
        axis.snapTo = axis.position + l + (view - w) / 2.0f;
        if (w <= view) {
            axis.inertion = 0.0f;
            if (lock) {
                axis.position = axis.snapTo;
            }
        }
    }
}

Vector2 WorldPoint(Vector2 screen) {
    platform::SpriteCamera* camera = Help::Camera();
    if (camera == nullptr) {
        return screen;
    }
    const platform::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {world.x, world.y};
}

}  // namespace

// With a parent, the gesture and the collider go on the parent, which is put at the screen's
// lower-left corner, so the touch area stays over the view while the content moves. Without a
// parent the content carries both itself, and the touch area moves with it.
void MapContent::Awake() {
    if (Help::Camera() != nullptr) {
        const platform::Vector3 size = Help::TargetScreenSize();
        ViewSize = {size.x, size.y};
    }
    platform::Transform* parent = Object().transform().Parent();
    platform::SceneObject& owner = parent != nullptr ? parent->Object() : Object();
    if (parent != nullptr) {
        const platform::Vector3 zero = Help::Camera() != nullptr ? Help::TargetScreenZero() : platform::Vector3{};
        owner.transform().SetPosition({zero.x, zero.y, owner.transform().Position().z});
    }
    auto& gesture = owner.AddComponent<MapGesture>();
    if (!_collider) {
        auto& collider = owner.AddComponent<platform::BoxCollider2D>();
        const Vector2 size = parent != nullptr ? ViewSize : _contentSize;
        collider.SetSize(size);
        collider.SetOffset(size / 2.0f);
        collider.SetIsTrigger(true);
        _collider = &collider;
    }
    if (Object().GetComponent<platform::Renderer>() == nullptr && owner.GetComponent<platform::Renderer>() == nullptr) {
        owner.AddComponent<platform::MeshRenderer>();
    }
    AttachGesture(gesture);
    // With the anchor at (0, 0), this puts the content's corner one Padding left of and below the
    // view's, which at scale 1 is the resting place the limits would choose. A position or scale
    // set before Awake is overwritten here.
    _position = _snapTo = {-Padding, -Padding};
    _scale = _scaleTo = {std::max(1.0f, _minScale.x), std::max(1.0f, _minScale.y)};
}

void MapContent::AttachGesture(MapGesture& gesture) {
    _mapGesture = &gesture;
    // TouchDown takes a new starting point each time this is raised, so the drag continues from
    // the new screen point instead of jumping to it.
    gesture.ActiveTouchesChanged.Add([this](MapGesture&, Vector2 screen) { TouchDown(WorldPoint(screen)); });
    gesture.Moved.Add([this](MapGesture&, Vector2 screen, float factor, float dt) {
        TouchMoved(WorldPoint(screen), factor, dt);
    });
    gesture.Ended.Add([this](MapGesture&, float dt) { TouchReleased(dt); });
}

void MapContent::Update() {
    Step(platform::Engine::Get().Time().DeltaTime());
}

// The anchor is kept as fractions and Position stays, so it is the content's corner that shifts
// when the size changes.
void MapContent::SetContentSize(Vector2 size) {
    _contentSize = size;
    // A content of its own catches touches over itself; under an owner the touch area is the
    // view's, whatever the content's size.
    if (platform::BoxCollider2D* collider = _collider.Get(); collider != nullptr && &collider->Object() == &Object()) {
        collider->SetSize(size);
        collider->SetOffset(size / 2.0f);
    }
    _dirty = true;
}

void MapContent::SetScale(Vector2 scale) {
    _scale = _scaleTo = scale;
    _dirty = true;
}

void MapContent::SetPosition(Vector2 position) {
    _position = _snapTo = position;
    _dirty = true;
}

void MapContent::SetAnchorPoint(Vector2 fractions) {
    _anchorPoint = fractions;
    _dirty = true;
}

// The upper bound is raised to the lower one where needed, because std::clamp requires ordered
// bounds. With a minimum of 1 and a maximum of 0.5 the result is 1.
Vector2 MapContent::ClampScale(Vector2 scale) const {
    return {std::clamp(scale.x, _minScale.x, std::max(_minScale.x, _maxScale.x)),
            std::clamp(scale.y, _minScale.y, std::max(_minScale.y, _maxScale.y))};
}

void MapContent::SetMinScale(Vector2 scale) {
    _minScale = scale;
    _scale = ClampScale(_scale);
    _dirty = true;
}

void MapContent::SetMaxScale(Vector2 scale) {
    _maxScale = scale;
    _scale = ClampScale(_scale);
    _dirty = true;
}

platform::Rect MapContent::GetViewRect() const {
    if (_scale.x == 0.0f || _scale.y == 0.0f) {
        return {_position.x, _position.y, 0.0f, 0.0f};
    }
    // Undoes the transform: with content 2000, anchor 0.5, position 500, scale 2 and view 1000,
    // the view starts at 1000 - 250 = 750 and is 500 units wide.
    return {_contentSize.x * _anchorPoint.x - _position.x / _scale.x,
            _contentSize.y * _anchorPoint.y - _position.y / _scale.y, ViewSize.x / _scale.x, ViewSize.y / _scale.y};
}

void MapContent::MoveAnchorPoint(Vector2 point) {
    // A content of no size has no fractions; its anchor stays where it was.
    const Vector2 fractions{_contentSize.x != 0.0f ? point.x / _contentSize.x : _anchorPoint.x,
                            _contentSize.y != 0.0f ? point.y / _contentSize.y : _anchorPoint.y};
    // The position follows the anchor, so the transform comes out the same and needs no dirty
    // mark: at scale 2, moving the anchor from 0 to 300 turns position -100 into 500. _snapTo
    // still refers to the old anchor, so callers set it afterwards.
    _position += Mul(point - Mul(_contentSize, _anchorPoint), _scale);
    _anchorPoint = fractions;
}

void MapContent::SnapTo(Vector2 point, Vector2 screenAnchor) {
    MoveAnchorPoint(point);
    // Only the target is set; ApplySnapping covers the distance over the coming frames. The centre
    // of a 1000 by 600 view gives (500, 300).
    _snapTo = Mul(screenAnchor, ViewSize);
    if (!LockSnapInViewRect) {
        _enablePositionConstrains = false;
    }
}

void MapContent::SnapTo(Vector2 point, Vector2 screenAnchor, Vector2 scale) {
    SnapTo(point, screenAnchor);
    _scaleTo = ClampScale(scale);
}

void MapContent::SnapTo(Vector2 point, float scale) {
    SnapTo(point, {0.5f, 0.5f}, Vector2{scale, scale});
}

void MapContent::SnapTo(Vector2 point, Vector2 screenAnchor, float scale) {
    SnapTo(point, screenAnchor, Vector2{scale, scale});
}

// The order matters: the limits need this frame's scale and position, and the transform must be
// written after them, or the content would show past its edge for a frame. Snapping waits until
// the inertia has died away.
void MapContent::Step(float dt) {
    ApplyScaling(dt);
    if (!ApplyInertion(dt)) {
        ApplySnapping(dt);
    }
    if (_enablePositionConstrains) {
        ApplyPositionConstrains();
    }
    UpdateTransform();
}

bool MapContent::ApplyScaling(float dt) {
    if (_manual || _scaleTo == _scale) {
        return false;
    }
    const Vector2 d = _scaleTo - _scale;
    if (static_cast<double>(d.Magnitude()) > 0.01) {
        // The step is a share of what is left, so the change slows toward its end. From 1 to 2 at
        // speed 6 and 0.05 s a frame, the scale goes to 1.3, then 1.51.
        _scale = StepToward(_scale, _scaleTo, d * ScalingSpeed * dt);
    } else {
        _scale = _scaleTo;
    }
    _dirty = true;
    return true;
}

bool MapContent::ApplyInertion(float dt) {
    if (_manual || _inertion == Vector2::Zero()) {
        return false;
    }
    _position += _inertion * dt;
    // The snap target travels along, so the content is not pulled back once the coasting ends. The
    // limits may still move the target afterwards.
    _snapTo = _position;
    _inertion -= _inertion * InertionAttenuation * dt;
    if (std::abs(_inertion.x) <= kInertionCutOff) {
        _inertion.x = 0.0f;
    }
    if (std::abs(_inertion.y) <= kInertionCutOff) {
        _inertion.y = 0.0f;
    }
    _dirty = true;
    return true;
}

bool MapContent::ApplySnapping(float dt) {
    if (_manual || _snapTo == _position) {
        return false;
    }
    const Vector2 d = _snapTo - _position;
    if (d.Magnitude() > 1.0f) {
        _position = StepToward(_position, _snapTo, d * SnappingSpeed * dt);
    } else {
        _position = _snapTo;
    }
    _dirty = true;
    return true;
}

void MapContent::ApplyPositionConstrains() {
    // UpdateTransform clears this flag, so the limits have to run before it.
    if (!_dirty) {
        return;
    }
    ConstrainAxis({_position.x, _snapTo.x, _inertion.x}, _contentSize.x, ViewSize.x, Padding, _anchorPoint.x, _scale.x,
                  LockPositionInViewRect);
    ConstrainAxis({_position.y, _snapTo.y, _inertion.y}, _contentSize.y, ViewSize.y, Padding, _anchorPoint.y, _scale.y,
                  LockPositionInViewRect);
}

void MapContent::UpdateTransform() {
    if (!_dirty) {
        return;
    }
    platform::Transform& node = Object().transform();
    // Places the content's corner so that the anchor lands on Position.
    node.SetLocalPosition({_position.x - _contentSize.x * _anchorPoint.x * _scale.x,
                           _position.y - _contentSize.y * _anchorPoint.y * _scale.y, node.LocalPosition().z});
    node.SetLocalScale({_scale.x, _scale.y, 1.0f});
    // Cleared before the signal, so a change made by a handler marks the content dirty again and
    // is written on the next frame.
    _dirty = false;
    Changed.Raise(*this);
}

void MapContent::TouchDown(Vector2 worldPoint) {
    _touchWorldPos = worldPoint;
    const platform::Vector3 local = Object().transform().InverseTransformPoint({worldPoint.x, worldPoint.y, 0.0f});
    // The touched point becomes the anchor, so a pinch scales about it. _touchPos must be read
    // after this call, which changes _position.
    MoveAnchorPoint({local.x, local.y});
    _touchPos = _position;
    _snapTo = _position;
    _dirty = true;
    _manual = true;
}

void MapContent::TouchMoved(Vector2 worldPoint, float factor, float dt) {
    const Vector2 previous = _position;
    // Counted from the start of the touch, not from the last report, so a position the limits have
    // clamped does not shift the content against the finger. A touch at 100 with position 250,
    // moved to 130, gives 280.
    _position = _snapTo = (worldPoint - _touchWorldPos) + _touchPos;
    _scale = _scaleTo = ClampScale(_scale * factor);
    // A report without movement or scaling leaves the limits off after a free snap.
    if (factor != 1.0f || !(_position == previous)) {
        _enablePositionConstrains = true;
    }
    // Two touch reports may share a time stamp; a speed over no time is no speed, so the
    // last one stays.
    if (dt > 0.0f) {
        _inertion = (_position - previous) / dt;
    }
    _dirty = true;
}

void MapContent::TouchReleased(float dt) {
    _manual = false;
    // Only a quick release at sufficient speed coasts. With _manual off, the next Step eases a
    // revealed band back out of view.
    if (static_cast<double>(dt) > 0.1 || _inertion.Magnitude() < InertionThreshold) {
        _inertion = Vector2::Zero();
    }
}

}  // namespace Alpha
