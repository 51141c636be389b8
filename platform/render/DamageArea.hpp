#pragma once

#include "platform/engine/RectInt.hpp"

#include <cstdint>
#include <vector>

namespace platform {

class DrawList;

// The parts of a screen to draw again: rectangles added one by one and merged as they come,
// so that they stay few and none overlaps another (a pixel is drawn again once). A rectangle
// that overlaps another, or lies so close that one rectangle around both costs little more,
// joins it; past a handful the nearest join anyway.
class DamageArea {
public:
    // Forgets every rectangle; what is added is cut to `screen`.
    void Reset(RectInt screen);
    void Add(RectInt area);
    const std::vector<RectInt>& Rects() const { return _rects; }
    std::int64_t Pixels() const;

private:
    RectInt _screen;
    std::vector<RectInt> _rects;
};

// Whole pixels: the overlap of two rectangles (empty when none), the smallest holding both,
// whether `outer` holds all of `inner`.
RectInt Intersection(RectInt a, RectInt b);
RectInt Union(RectInt a, RectInt b);
bool Holds(RectInt outer, RectInt inner);

// The pixels the list's item may paint, on any device: its triangles' bounding box grown by
// a pixel each way (a device fills a pixel within a pixel of a triangle), cut to `screen`;
// all of it where a coordinate is not finite.
RectInt PaintBounds(const DrawList& list, int item, RectInt screen);

}  // namespace platform
