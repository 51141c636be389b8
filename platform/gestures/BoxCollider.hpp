#pragma once

#include "platform/engine/Vector3.hpp"
#include "platform/gestures/Collider.hpp"

namespace platform {

// A box in its object's local space, by centre and size. When added it takes the bounds
// of what its object draws, else a unit cube; buttons then grow it to their minimum touch
// area. The box is hit through its face nearest the camera (local z = centre - size/2).
class BoxCollider : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { _size = size; }

    std::optional<float> HitDepth(Vector2 world) const override;
    Vector3 LocalCentre() const override { return _center; }

protected:
    void Awake() override;

private:
    Vector3 _center;
    Vector3 _size{1.0f, 1.0f, 1.0f};
};

}  // namespace platform
