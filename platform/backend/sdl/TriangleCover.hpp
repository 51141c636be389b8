#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The pixels opaque triangles paint over, as SDL's software renderer fills them (its corners
// dropped to whole half pixels, its top-left rule), and a few large rectangles wholly within
// them: a map's regions are hundreds of small triangles that no quad-sized cover finds, yet
// together they hide much of the pictures drawn under them. SdlPartPlan gathers the list's
// opaque triangles here, from the last to the first, and leaves out what lies under the
// rectangles. Kept from list to list to reuse its storage.
class TriangleCover {
public:
    // Starts again, empty, for a list drawn within `visible` (the clip cut to the target).
    void Reset(RectInt visible);
    // The triangle's pixels within the visible area, filled by SDL, become covered (none of
    // a triangle too large for SDL's integers).
    void Add(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c);
    // Whether at least `pixels` were added since the rectangles were last taken.
    bool Grown(double pixels) const { return _added >= pixels; }
    // The box of what was added.
    RectInt Bounds() const { return _bounds; }
    // Up to `most` rectangles apart from one another, wholly covered, each of at least
    // `large` pixels, the largest first, into `areas` (emptied first).
    void Rectangles(std::size_t most, double large, std::vector<RectInt>& areas);

private:
    RectInt _visible;
    // A bit a pixel of the visible area, row by row, each row in whole words, its pixels from
    // the lowest bit up; set where covered, none outside _bounds; empty until a triangle is
    // added. Only what was added is cleared again.
    std::vector<std::uint64_t> _covered;
    std::size_t _rowWords = 0;
    RectInt _bounds;
    double _added = 0.0;
    // Whole blocks covered within the bounds, a row of blocks' rows of bits taken together,
    // and the run of blocks up to each block in its column (scratch).
    std::vector<std::uint8_t> _blocks;
    std::vector<std::uint64_t> _together;
    std::vector<int> _heights;
    std::vector<int> _stack;
};

}  // namespace platform
