#pragma once

#include "platform/engine/Matrix4x4.hpp"
#include "platform/engine/Vector3.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Transform;

// The transforms' matrices to the world met while building one list (RenderSystem), each
// worked out once however many renderers hang under it, as Transform works them out (the
// same products in the same order: the same floats). Held in a few slots found from the
// transform's address; one that loses its slot to another is worked out again, to the same
// floats.
class WorldMatrices {
public:
    // Forgets every matrix held: the transforms may have moved since.
    void Forget();
    const Matrix4x4& Of(const Transform& transform);
    // As Transform::Position: the local position through the parent's matrix.
    Vector3 PositionOf(const Transform& transform);

private:
    static constexpr std::size_t Slots = 1024;

    struct Slot {
        const Transform* transform = nullptr;
        // The Forget() count it was held at.
        std::uint32_t held = 0;
        Matrix4x4 matrix;
    };

    std::vector<Slot> _slots = std::vector<Slot>(Slots);
    // Slots held at another count hold nothing now; none was held at the first.
    std::uint32_t _forgotten = 1;
};

}  // namespace platform
