#pragma once

#include "platform/engine/Vector3.hpp"

#include <algorithm>

namespace platform {

// An axis-aligned box by its centre and size: the extent of a mesh in its local space.
struct Bounds {
    Vector3 center;
    Vector3 size;

    Vector3 Extents() const { return size * 0.5f; }
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }

    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace platform
