#pragma once

#include "platform/engine/RectInt.hpp"

#include <cstddef>
#include <vector>

namespace platform {

// The rectangles that opaque quads drawn later in the frame paint over, so that what lies
// wholly under one is left out. Only the largest few are kept: every piece drawn is tested
// against each.
class OcclusionSet {
public:
    static constexpr std::size_t Capacity = 16;

    void Clear() { _areas.clear(); }
    // Adds the rectangle; when full, it takes the smallest one's place if it is larger.
    void Add(RectInt area);
    // Whether the span [left, right) x [top, bottom) of device pixels (fractions allowed)
    // lies wholly inside one rectangle.
    bool Hides(float left, float top, float right, float bottom) const;
    const std::vector<RectInt>& Areas() const { return _areas; }
    // The parts of `area` outside every rectangle of the set, as rectangles apart from one
    // another, into `pieces` (emptied first); false, with `pieces` empty, when the set covers
    // none of it or more than `most` pieces would be left.
    bool Uncovered(RectInt area, std::size_t most, std::vector<RectInt>& pieces) const;

private:
    std::vector<RectInt> _areas;
};

}  // namespace platform
