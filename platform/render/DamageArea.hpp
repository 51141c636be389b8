#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/render/VertexBox.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace platform {

class DrawList;
struct RenderVertex;

// The parts of a screen to draw again, as rectangles none of which overlaps another (a pixel
// is drawn again once). The first rectangles added are merged as they come, to the
// pixel: where one rectangle around an added one and those it meets or lies close to costs
// little more than their pixels, they join; else what of it the others leave out is added
// beside them, so that changes spread over the screen stay apart; past a score, those whose
// join costs the least join anyway. Past MostPlaced added (a map's borders under its move),
// what is added marks the tiles (DamageTile pixels square, from the screen's upper left) it
// meets instead, and the rectangles are made from the marked tiles in one pass down their
// rows: each row's runs of marked tiles, a gap within a row bridged where that costs fewer
// pixels than a rectangle more, a run carried down the rows below while they hold one
// alike, or taken into the rectangle over it, widened, where that costs fewer pixels than a
// rectangle more and it meets no other. So many changes spread thinly over the screen are
// drawn again about where they lie, in time near linear in the tiles.
class DamageArea {
public:
    // Rectangles merged as they come, at most (more cost more to merge so than they save);
    // tiles of this many pixels square are what is marked past them.
    static constexpr std::size_t MostPlaced = 128;
    static constexpr int DamageTile = 16;

    // Forgets every rectangle; what is added is cut to `screen`.
    void Reset(RectInt screen);
    // Pixels to draw again, in one rectangle or in pieces of several.
    void Add(RectInt area);
    // Pixels one rectangle must hold whole: it joins every rectangle it meets.
    void AddWhole(RectInt area);
    const std::vector<RectInt>& Rects() const;
    std::int64_t Pixels() const;

private:
    // `added` beside the rectangles: joined to the ones it costs least with, if that costs
    // little; else, when `split`, only its pieces outside them.
    void Place(RectInt added, bool split) const;
    // Marks the tiles `added` meets.
    void Mark(RectInt added);
    // Places what was added since the rectangles were last asked for, or makes them from the
    // marked tiles and then joins each area held whole.
    void Build() const;
    // The rectangles of one row of marked tiles: carried down from the row above where alike,
    // or widened to hold a run under them where that costs less than a rectangle more.
    void BuildRow(int row) const;
    // The rectangle around `around` and every rectangle it meets, as it grows, and the
    // pixels of those and of `added` (within `around`) it holds; `taken` marks them.
    std::pair<RectInt, std::int64_t> Absorbed(RectInt around, RectInt added) const;
    // Replaces the rectangles `around` meets by one around them all.
    void Join(RectInt around) const;
    // Joins the pairs one rectangle wastes least on until no more than `most` are left.
    void KeepFew(std::size_t most) const;

    RectInt _screen;
    // What was added while rectangles were merged as they came, and what must be held
    // whole, in the order added.
    std::vector<RectInt> _added;
    std::vector<RectInt> _whole;
    // Whether what is added marks tiles; per tile, row by row, whether it is marked.
    bool _tiled = false;
    int _columns = 0;
    int _rows = 0;
    std::vector<char> _tiles;
    // Made as they are asked for (Build), until more is added; of _added, how many were
    // placed.
    mutable bool _built = true;
    mutable std::size_t _placed = 0;
    mutable std::vector<RectInt> _rects;
    // Kept to reuse their storage: per rectangle, whether Absorbed took it; the runs of the
    // row of tiles above and of this one, each with the rectangle it extends (-1: none yet).
    mutable std::vector<char> _taken;
    struct Run {
        int first = 0;
        int end = 0;
        int rect = -1;
    };
    mutable std::vector<Run> _above;
    mutable std::vector<Run> _runs;
    // Per rectangle, the one after it KeepFew would join it with and the pixels that wastes;
    // per rectangle before a join, where it stands after.
    struct Nearest {
        std::size_t partner = 0;
        std::int64_t waste = 0;
    };
    mutable std::vector<Nearest> _nearest;
    mutable std::vector<std::size_t> _renumbered;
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
