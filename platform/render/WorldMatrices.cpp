#include "platform/render/WorldMatrices.hpp"

#include "platform/engine/Transform.hpp"

#include <cstdint>

namespace platform {

void WorldMatrices::Forget() {
    if (++_forgotten == 0) {
        _slots.assign(Slots, Slot{});
        _forgotten = 1;
    }
}

const Matrix4x4& WorldMatrices::Of(const Transform& transform) {
    // Transforms lie apart by more than the few low bits of their addresses.
    const auto address = reinterpret_cast<std::uintptr_t>(&transform);
    Slot& slot = _slots[((address >> 4) ^ (address >> 14)) % Slots];
    if (slot.transform == &transform && slot.held == _forgotten) {
        return slot.matrix;
    }
    const Transform* parent = transform.Parent();
    // Worked out before the slot is taken: the parent's may be the same slot.
    const Matrix4x4 world = parent != nullptr ? Of(*parent) * transform.LocalMatrix() : transform.LocalMatrix();
    slot = {&transform, _forgotten, world};
    return slot.matrix;
}

Vector3 WorldMatrices::PositionOf(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return parent != nullptr ? Of(*parent).MultiplyPoint3x4(transform.LocalPosition()) : transform.LocalPosition();
}

}  // namespace platform
