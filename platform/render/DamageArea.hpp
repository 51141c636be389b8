#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/render/VertexBox.hpp"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace platform {

class DrawList;
struct RenderVertex;

// The parts of a screen to draw again: rectangles added one by one and merged as they come,
// so that they stay few and none overlaps another (a pixel is drawn again once). Where one
// rectangle around an added one and those it meets or lies close to costs little more than
// their pixels, they join; else what of it the others leave out is added beside them, so
// that changes spread over the screen stay apart. Past a score, those whose join costs the
// least join anyway.
class DamageArea {
public:
    // Forgets every rectangle; what is added is cut to `screen`.
    void Reset(RectInt screen);
    // Pixels to draw again, in one rectangle or in pieces of several.
    void Add(RectInt area);
    // Pixels one rectangle must hold whole: it joins every rectangle it meets.
    void AddWhole(RectInt area);
    const std::vector<RectInt>& Rects() const { return _rects; }
    std::int64_t Pixels() const;

private:
    // `added` beside the rectangles: joined to the ones it costs least with, if that costs
    // little; else, when `split`, only its pieces outside them.
    void Place(RectInt added, bool split);
    // The rectangle around `around` and every rectangle it meets, as it grows, and the
    // pixels of those and of `added` (within `around`) it holds; `taken` marks them.
    std::pair<RectInt, std::int64_t> Absorbed(RectInt around, RectInt added);
    // Replaces the rectangles `around` meets by one around them all.
    void Join(RectInt around);
    void KeepFew();

    RectInt _screen;
    std::vector<RectInt> _rects;
    // Kept to reuse their storage.
    std::vector<char> _taken;
    std::vector<RectInt> _pieces;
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
// The same for the triangles of `indices` into `vertices`, and for triangles of that box.
RectInt PaintBounds(const std::vector<RenderVertex>& vertices, std::span<const int> indices, RectInt screen);
RectInt PaintBounds(const VertexBox& box, RectInt screen);

}  // namespace platform
