#pragma once

#include "platform/engine/Matrix4x4.hpp"
#include "platform/engine/RectInt.hpp"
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
    // Whether the points all lie past one side of the area's pixels (none: there is no area),
    // so that triangles between them paint none of them, whatever the rules that fill their
    // edges: wholly left of or above its first pixels, or at or past the end of its last.
    static bool LieOutside(const std::vector<Vector2>& points, const RectInt* area);
};

}  // namespace platform
