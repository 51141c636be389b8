#pragma once

#include "platform/gestures/Collider.hpp"

namespace platform {

// Base of the flat colliders, which lie in their object's local plane z = 0. Offset moves
// the shape within that plane. IsTrigger is kept for the physics: triggers are hit by
// touches like any other collider.
class Collider2D : public Collider {
public:
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) { _isTrigger = trigger; }

    std::optional<float> HitDepth(Vector2 world) const override;
    Vector3 LocalCentre() const override { return Vector3(_offset); }

protected:
    // Whether the shape holds `point`, given relative to the offset.
    virtual bool Contains(Vector2 point) const = 0;

private:
    Vector2 _offset;
    bool _isTrigger = false;
};

}  // namespace platform
