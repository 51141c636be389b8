#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Rect.hpp"
#include "platform/engine/Signal.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/engine/WeakHandle.hpp"

namespace platform {
class BoxCollider2D;
class Transform;
}  // namespace platform

namespace Alpha {

class MapGesture;

// Moves and scales the whole map under the player's fingers. The content has its own units
// from (0, 0) to ContentSize; one point of it, the anchor (fractions of ContentSize), sits at
// Position in view space (world units from the screen's lower-left corner). Scale and
// position ease toward their targets, a flick coasts as inertia that dies away, and soft
// limits keep a band one Padding wide along every edge of the content outside the view at
// rest; a drag may reveal that band up to the content's very edge, and the release eases
// back into it. Fields without an underscore may be authored.
class MapContent : public platform::Component {
public:
    // Minimum flick speed (view units per second) that coasts.
    float InertionThreshold = 10.0f;
    // Per-second damping of the inertia.
    float InertionAttenuation = 10.0f;
    platform::Vector2 ViewSize;
    // Content units, scaled with the content.
    float Padding = 100.0f;
    // Per-second easing factors toward the snap and the scale targets.
    float SnappingSpeed = 6.0f;
    float ScalingSpeed = 6.0f;
    // Whether the limits clamp the position itself, not only the snap target.
    bool LockPositionInViewRect = true;
    // Whether a snap keeps the limits on.
    bool LockSnapInViewRect = true;
    // After every transform update.
    platform::Signal<MapContent&> Changed;

    platform::Vector2 ContentSize() const { return _contentSize; }
    void SetContentSize(platform::Vector2 size);
    platform::Vector2 Scale() const { return _scale; }
    // Sets the target too, unclamped.
    void SetScale(platform::Vector2 scale);
    platform::Vector2 Position() const { return _position; }
    // Sets the snap target too.
    void SetPosition(platform::Vector2 position);
    platform::Vector2 AnchorPoint() const { return _anchorPoint; }
    // Keeps Position, so the content jumps.
    void SetAnchorPoint(platform::Vector2 fractions);
    platform::Vector2 MinScale() const { return _minScale; }
    platform::Vector2 MaxScale() const { return _maxScale; }
    // Both clamp the current scale into the bounds at once; the scale target stays.
    void SetMinScale(platform::Vector2 scale);
    void SetMaxScale(platform::Vector2 scale);
    platform::Vector2 Inertion() const { return _inertion; }
    platform::Vector2 SnapTarget() const { return _snapTo; }
    platform::Vector2 ScaleTarget() const { return _scaleTo; }
    bool PositionConstrainsEnabled() const { return _enablePositionConstrains; }
    MapGesture* Gesture() const { return _mapGesture.Get(); }

    // The part of the content the view shows, in content units (empty at Position while a
    // scale component is 0).
    platform::Rect GetViewRect() const;
    // Makes the content point (content units) the anchor without moving the content.
    void MoveAnchorPoint(platform::Vector2 point);
    // Brings the content point to screenAnchor (fractions of the view, the centre unless
    // given), optionally easing to a scale clamped into the bounds. Without
    // LockSnapInViewRect the limits switch off until the next finger move.
    void SnapTo(platform::Vector2 point, platform::Vector2 screenAnchor = {0.5f, 0.5f});
    void SnapTo(platform::Vector2 point, platform::Vector2 screenAnchor, platform::Vector2 scale);
    void SnapTo(platform::Vector2 point, float scale);
    void SnapTo(platform::Vector2 point, platform::Vector2 screenAnchor, float scale);

    // One frame of easing, inertia, limits and transform update, `dt` seconds long. Update
    // runs it with the frame time.
    void Step(float dt);

    // The touch reports in world units; the gesture's handlers convert screen positions
    // through the root camera and call these.
    void TouchDown(platform::Vector2 worldPoint);
    void TouchMoved(platform::Vector2 worldPoint, float factor, float dt);
    void TouchReleased(float dt);

protected:
    void Awake() override;
    void Update() override;

private:
    bool ApplyScaling(float dt);
    bool ApplyInertion(float dt);
    bool ApplySnapping(float dt);
    void ApplyPositionConstrains();
    void UpdateTransform();
    platform::Vector2 ClampScale(platform::Vector2 scale) const;
    void AttachGesture(MapGesture& gesture);

    platform::Vector2 _contentSize;
    platform::Vector2 _minScale{1.0f, 1.0f};
    platform::Vector2 _maxScale{2.0f, 2.0f};
    platform::WeakHandle<platform::BoxCollider2D> _collider;
    platform::Vector2 _anchorPoint;
    platform::Vector2 _position;
    platform::Vector2 _scale{1.0f, 1.0f};
    platform::Vector2 _inertion;
    platform::Vector2 _snapTo;
    platform::Vector2 _scaleTo{1.0f, 1.0f};
    bool _dirty = true;
    bool _manual = false;
    bool _enablePositionConstrains = true;
    platform::Vector2 _touchWorldPos;
    platform::Vector2 _touchPos;
    platform::WeakHandle<MapGesture> _mapGesture;
};

}  // namespace Alpha
