#pragma once

#include "platform/engine/Matrix4x4.hpp"
#include "platform/engine/Vector2.hpp"

#include <vector>

namespace platform {

class Mesh;

// Where a mesh's vertices land on a camera's pixels: through the renderer's world matrix,
// then scaled and offset onto the pixels (x right, y down from the top).
struct PointPlacement {
    Matrix4x4 toWorld;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;

    // The mesh's vertices so placed, into `points`.
    void Place(const Mesh& mesh, std::vector<Vector2>& points) const;
    // Bit for bit (a -0 is not a 0): the very same placement places the same vertices on
    // the very same points.
    bool SameAs(const PointPlacement& other) const;
};

}  // namespace platform
