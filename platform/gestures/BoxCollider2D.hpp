#pragma once

#include "platform/gestures/Collider2D.hpp"

namespace platform {

// A flat rectangle of Size centred on Offset. When added it takes the extent of what its
// object draws, else 1 x 1 at the origin.
class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }

protected:
    void Awake() override;
    bool Contains(Vector2 point) const override;

private:
    Vector2 _size{1.0f, 1.0f};
};

}  // namespace platform
