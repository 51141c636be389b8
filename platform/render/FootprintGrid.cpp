/*
 * Answers whether a draw list's item, or a rectangle, comes within reach of triangles marked
 * earlier on a device, without comparing it with each one. Reset sizes and empties the grid, and
 * Mark only notes an item. Either Meets asks the triangles already linked, then links those of
 * noted items whose boxes lie near, chaining them from the cells or blocks they span. AnyNear
 * walks the chains, and a test of boxes or edges decides. Noted lists are read later through
 * pointers, so they must stay as they are until linked or Reset.
 */
#include "platform/render/FootprintGrid.hpp"

#include "platform/render/DrawList.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Cells are 4 x 4 pixels: pixel 23 lies in column 23 >> 2 = 5. A block of 16 x 16 cells so covers
// 64 x 64 pixels.
constexpr int CellShift = 2;
// Blocks of 16 x 16 cells.
constexpr int BlockShift = 4;
// A triangle spanning more cells than a block holds is big: linked from blocks, not cells.
// Each spans about a block or more, so a block holds about as many as are drawn over it.
constexpr int BigCells = 1 << (2 * BlockShift);
// How far from a triangle a pixel it paints may lie, both ways.
constexpr float Reach = 2.0f;

// Whether two boxes lie more than Reach apart along an axis.
bool BoxesApart(float aLeft, float aTop, float aRight, float aBottom, float bLeft, float bTop, float bRight,
                float bBottom) {
    // Exactly Reach apart is not apart: a right edge at 10 and a left edge at 12 still count as
    // near. Comparisons with NaN are false, so they never hold boxes apart.
    return aLeft > bRight + Reach || bLeft > aRight + Reach || aTop > bBottom + Reach || bTop > aBottom + Reach;
}

// Whether the triangles' projections on the axis lie more than Reach apart.
template <class Triangle>
bool ApartAlong(const Triangle& a, const Triangle& b, float nx, float ny) {
    const float length = std::sqrt(nx * nx + ny * ny);
    // An edge whose ends coincide has no direction and so holds nothing apart. Written as a
    // negation, the test catches NaN too.
    if (!(length > 0.0f)) {
        return false;
    }
    float a0 = a.x[0] * nx + a.y[0] * ny;
    float a1 = a0;
    float b0 = b.x[0] * nx + b.y[0] * ny;
    float b1 = b0;
    for (int i = 1; i < 3; ++i) {
        const float pa = a.x[i] * nx + a.y[i] * ny;
        const float pb = b.x[i] * nx + b.y[i] * ny;
        a0 = std::min(a0, pa);
        a1 = std::max(a1, pa);
        b0 = std::min(b0, pb);
        b1 = std::max(b1, pb);
    }
    // The normal is not of unit length, so the projections are stretched by its length and the gap
    // must be as well: for the normal (4, -3) the length is 5 and the gap 10.
    const float gap = Reach * length;
    return a0 > b1 + gap || b0 > a1 + gap;
}

// Whether some edge's normal, or an axis, holds the triangles apart; never so where a
// coordinate is not finite.
template <class Triangle>
bool Apart(const Triangle& a, const Triangle& b) {
    if (!a.finite || !b.finite) {
        return false;
    }
    if (BoxesApart(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom)) {
        return true;
    }
    // Convex shapes that do not overlap are held apart by the normal of some edge of one of them,
    // so the edges of both are tried. Two triangles facing corner to corner may lie a little
    // further than Reach apart and still not be told apart here, which errs towards meeting.
    for (const Triangle* t : {&a, &b}) {
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            if (ApartAlong(a, b, t->y[j] - t->y[i], t->x[i] - t->x[j])) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void FootprintGrid::Reset(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == _width && height == _height) {
        // Reset every frame on the same device, and mostly marked in a few blocks: only the
        // cells of marked blocks hold links.
        ForgetMarkedCells();
    } else {
        _width = width;
        _height = height;
        // Rounded up, so that a partial cell at the far edge counts: 1080 pixels make 270 rows and
        // 1081 make 271. The blocks below are rounded the same way, 270 rows making 17.
        _columns = (_width + (1 << CellShift) - 1) >> CellShift;
        _rows = (_height + (1 << CellShift) - 1) >> CellShift;
        _heads.assign(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows), -1);
    }
    _blockColumns = (_columns + (1 << BlockShift) - 1) >> BlockShift;
    const int blockRows = (_rows + (1 << BlockShift) - 1) >> BlockShift;
    const std::size_t blocks = static_cast<std::size_t>(_blockColumns) * static_cast<std::size_t>(blockRows);
    _blocks.assign(blocks, 0);
    _bigHeads.assign(blocks, -1);
    // Bounds turned inside out, so that the first triangle linked sets them through min and max.
    _left = _top = std::numeric_limits<float>::infinity();
    _right = _bottom = -std::numeric_limits<float>::infinity();
    _held.clear();
    _triangles.clear();
    _links.clear();
    _bigLinks.clear();
}

// Sets the heads in marked blocks back to -1, as they would otherwise index links that Reset
// clears. It reads the block marks and the old dimensions, so it must run before Reset overwrites
// them.
void FootprintGrid::ForgetMarkedCells() {
    for (std::size_t block = 0; block < _blocks.size(); ++block) {
        if (_blocks[block] == 0) {
            continue;
        }
        const int bx = static_cast<int>(block % static_cast<std::size_t>(_blockColumns));
        const int by = static_cast<int>(block / static_cast<std::size_t>(_blockColumns));
        const int x0 = bx << BlockShift;
        // The last block may be cut short: with 270 rows, block row 16 covers rows 256 to 269, not
        // 271.
        const int x1 = std::min(_columns, (bx + 1) << BlockShift);
        for (int y = by << BlockShift; y < std::min(_rows, (by + 1) << BlockShift); ++y) {
            const auto row = _heads.begin() + static_cast<std::ptrdiff_t>(y) * _columns;
            std::fill(row + x0, row + x1, -1);
        }
    }
}

// `first` is the place of the triangle's first index within the item, 3 for its second triangle;
// the callers see to it that two more follow. The cells are left for LinkItem to fill in.
FootprintGrid::Triangle FootprintGrid::Corners(const DrawList& list, int item, std::size_t first) {
    const std::span<const int> indices = list.ItemIndices(item);
    Triangle t{};
    for (std::size_t k = 0; k < 3; ++k) {
        const RenderVertex& v = list.Vertices()[static_cast<std::size_t>(indices[first + k])];
        t.x[k] = v.x;
        t.y[k] = v.y;
    }
    t.finite = std::isfinite(t.x[0]) && std::isfinite(t.x[1]) && std::isfinite(t.x[2]) && std::isfinite(t.y[0]) &&
               std::isfinite(t.y[1]) && std::isfinite(t.y[2]);
    if (!t.finite) {
        // It may paint anywhere.
        t.left = t.top = -std::numeric_limits<float>::infinity();
        t.right = t.bottom = std::numeric_limits<float>::infinity();
        return t;
    }
    t.left = std::min({t.x[0], t.x[1], t.x[2]});
    t.right = std::max({t.x[0], t.x[1], t.x[2]});
    t.top = std::min({t.y[0], t.y[1], t.y[2]});
    t.bottom = std::max({t.y[0], t.y[1], t.y[2]});
    return t;
}

FootprintGrid::Cells FootprintGrid::CellsOf(float left, float top, float right, float bottom) const {
    // A triangle that is not finite has an infinite box and so spans every cell, where any query
    // on the device finds it.
    if (!(std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom))) {
        return {0, 0, _columns - 1, _rows - 1};
    }
    // The pixels within reach, clamped in floats, as vertices may lie far off the device.
    const auto pixel = [](float at, int limit) {
        // Clamping to -1 and `limit` keeps the conversion to int in range while still telling a
        // place before the device from one past it.
        return static_cast<int>(std::clamp(at, -1.0f, static_cast<float>(limit)));
    };
    // Both sides of a comparison are widened by Reach here, so two boxes on the device that are
    // not apart share at least one cell. A box from 10.5 to 20.2 takes pixels 8 to 23, hence
    // columns 2 to 5.
    const int x0 = pixel(std::floor(left - Reach), _width);
    const int y0 = pixel(std::floor(top - Reach), _height);
    const int x1 = pixel(std::ceil(right + Reach), _width);
    const int y1 = pixel(std::ceil(bottom + Reach), _height);
    if (x1 < 0 || y1 < 0 || x0 >= _width || y0 >= _height) {
        return {};
    }
    return {std::max(0, x0) >> CellShift, std::max(0, y0) >> CellShift, std::min(x1, _width - 1) >> CellShift,
            std::min(y1, _height - 1) >> CellShift};
}

// Costs one entry, whatever the item's size. The box must cover all the item's vertices, since
// HeldNear passes the item over on the box alone.
void FootprintGrid::Mark(const DrawList& list, int item, const VertexBox& box) {
    _held.push_back({&list, item, box});
}

std::vector<FootprintGrid::Held>::iterator FootprintGrid::HeldNear(float left, float top, float right, float bottom) {
    // What a triangle's box lies apart from, the box of the item it is of lies apart from too.
    const auto apart = [&](const Held& held) {
        return BoxesApart(held.box.left, held.box.top, held.box.right, held.box.bottom, left, top, right, bottom);
    };
    _near.clear();
    std::size_t kept = 0;
    // Splits the held items in place, each group keeping its order: those apart move to the front,
    // those near go through _near to the end. Writing at `kept` never overtakes the reading.
    for (const Held& held : _held) {
        if (apart(held)) {
            _held[kept++] = held;
        } else {
            _near.push_back(held);
        }
    }
    std::copy(_near.begin(), _near.end(), _held.begin() + static_cast<std::ptrdiff_t>(kept));
    return _held.begin() + static_cast<std::ptrdiff_t>(kept);
}

void FootprintGrid::LinkItem(const DrawList& list, int item) {
    const std::size_t count = list.ItemIndices(item).size();
    for (std::size_t first = 0; first + 2 < count; first += 3) {
        Triangle t = Corners(list, item, first);
        const Cells cells = CellsOf(t.left, t.top, t.right, t.bottom);
        t.cells = cells;
        // Links name triangles by index, as _triangles may move when it grows.
        const int index = static_cast<int>(_triangles.size());
        _triangles.push_back(t);
        _left = std::min(_left, t.left);
        _top = std::min(_top, t.top);
        _right = std::max(_right, t.right);
        _bottom = std::max(_bottom, t.bottom);
        // A triangle over columns 0 to 99 and rows 0 to 29 spans 3000 cells but only 7 x 2 blocks,
        // so it takes 14 links here. It leaves _blocks unmarked, as no cell holds a link to it.
        if ((cells.x1 - cells.x0 + 1) * (cells.y1 - cells.y0 + 1) > BigCells) {
            for (int by = cells.y0 >> BlockShift; by <= cells.y1 >> BlockShift; ++by) {
                for (int bx = cells.x0 >> BlockShift; bx <= cells.x1 >> BlockShift; ++bx) {
                    int& head = _bigHeads[static_cast<std::size_t>(by) * static_cast<std::size_t>(_blockColumns) +
                                          static_cast<std::size_t>(bx)];
                    _bigLinks.push_back({index, head});
                    head = static_cast<int>(_bigLinks.size()) - 1;
                }
            }
            continue;
        }
        for (int y = cells.y0; y <= cells.y1; ++y) {
            for (int x = cells.x0; x <= cells.x1; ++x) {
                int& head = _heads[static_cast<std::size_t>(y) * static_cast<std::size_t>(_columns) +
                                   static_cast<std::size_t>(x)];
                // The new link goes in front of the chain, pointing to the former head; -1 ends
                // the chain.
                _links.push_back({index, head});
                head = static_cast<int>(_links.size()) - 1;
            }
        }
        // Without this mark AnyNear would skip the block's cells, and ForgetMarkedCells would
        // leave their heads stale.
        for (int by = cells.y0 >> BlockShift; by <= cells.y1 >> BlockShift; ++by) {
            for (int bx = cells.x0 >> BlockShift; bx <= cells.x1 >> BlockShift; ++bx) {
                _blocks[static_cast<std::size_t>(by) * static_cast<std::size_t>(_blockColumns) +
                        static_cast<std::size_t>(bx)] = 1;
            }
        }
    }
}

bool FootprintGrid::OffDevice(float left, float top, float right, float bottom) const {
    const Cells cells = CellsOf(left, top, right, bottom);
    return cells.x1 < cells.x0 || cells.y1 < cells.y0;
}

// Calls `test` for linked triangles that share a cell with `cells`, once each, until one passes.
// Big triangles hang from blocks and are tried before the block's mark is looked at, since they do
// not set it.
template <class Test>
bool FootprintGrid::AnyNear(Cells cells, Test test) const {
    const int bx0 = cells.x0 >> BlockShift;
    const int by0 = cells.y0 >> BlockShift;
    for (int by = by0; by <= cells.y1 >> BlockShift; ++by) {
        for (int bx = bx0; bx <= cells.x1 >> BlockShift; ++bx) {
            const std::size_t block = static_cast<std::size_t>(by) * static_cast<std::size_t>(_blockColumns) +
                                      static_cast<std::size_t>(bx);
            for (int link = _bigHeads[block]; link >= 0; link = _bigLinks[static_cast<std::size_t>(link)].next) {
                const Triangle& big =
                    _triangles[static_cast<std::size_t>(_bigLinks[static_cast<std::size_t>(link)].triangle)];
                // Tried once, in the first block both span, and only where they share a cell.
                const bool first = bx == std::max(bx0, big.cells.x0 >> BlockShift) &&
                                   by == std::max(by0, big.cells.y0 >> BlockShift);
                if (first && big.cells.x0 <= cells.x1 && cells.x0 <= big.cells.x1 && big.cells.y0 <= cells.y1 &&
                    cells.y0 <= big.cells.y1 && test(big)) {
                    return true;
                }
            }
            if (_blocks[block] == 0) {
                continue;
            }
            const int y1 = std::min(cells.y1, ((by + 1) << BlockShift) - 1);
            const int x1 = std::min(cells.x1, ((bx + 1) << BlockShift) - 1);
            for (int y = std::max(cells.y0, by << BlockShift); y <= y1; ++y) {
                for (int x = std::max(cells.x0, bx << BlockShift); x <= x1; ++x) {
                    for (int link = _heads[static_cast<std::size_t>(y) * static_cast<std::size_t>(_columns) +
                                           static_cast<std::size_t>(x)];
                         link >= 0; link = _links[static_cast<std::size_t>(link)].next) {
                        const Triangle& marked =
                            _triangles[static_cast<std::size_t>(_links[static_cast<std::size_t>(link)].triangle)];
                        // Linked from every cell it spans, and tried once, in the first both span.
                        if (x == std::max(cells.x0, marked.cells.x0) && y == std::max(cells.y0, marked.cells.y0) &&
                            test(marked)) {
                            return true;
                        }
                    }
                }
            }
        }
    }
    return false;
}

bool FootprintGrid::Meets(const DrawList& list, int item, const VertexBox& box) {
    // What lies off the device, beyond a triangle's reach, meets nothing (its cells are none).
    // What meets a marked triangle meets it whichever others are linked: those held near are
    // linked one item at a time, in the order marked, and asked of alone, up to the first met.
    if (OffDevice(box.left, box.top, box.right, box.bottom)) {
        return false;
    }
    // What earlier calls linked is asked first, which may spare linking anything more.
    if (MeetsLinked(list, item, box, 0)) {
        return true;
    }
    const auto near = HeldNear(box.left, box.top, box.right, box.bottom);
    bool meets = false;
    auto it = near;
    while (it != _held.end() && !meets) {
        // Only triangles from here on are new. With 12 linked before and an item of 2 added, just
        // 12 and 13 are tested, the others having failed already.
        const std::size_t first = _triangles.size();
        LinkItem(*it->list, it->item);
        ++it;
        meets = MeetsLinked(list, item, box, first);
    }
    // Linked items leave the held ones, or a later call would link them twice. Those after the
    // first met stay held.
    _held.erase(near, it);
    return meets;
}

bool FootprintGrid::MeetsLinked(const DrawList& list, int item, const VertexBox& box, std::size_t from) const {
    if (!BoxMeets(box.left, box.top, box.right, box.bottom)) {
        return false;
    }
    // Taken after linking, as growth may have moved the triangles. They lie in one array, so
    // comparing addresses compares their order of linking.
    const Triangle* linked = _triangles.data() + from;
    const std::size_t count = list.ItemIndices(item).size();
    for (std::size_t first = 0; first + 2 < count; first += 3) {
        const Triangle t = Corners(list, item, first);
        if (AnyNear(CellsOf(t.left, t.top, t.right, t.bottom),
                    [&](const Triangle& marked) { return &marked >= linked && !Apart(t, marked); })) {
            return true;
        }
    }
    return false;
}

// Compares boxes only, so an area beside a slanted edge but within that triangle's box counts as
// met.
bool FootprintGrid::Meets(RectInt area) {
    const auto left = static_cast<float>(area.x);
    const auto top = static_cast<float>(area.y);
    const auto right = static_cast<float>(area.x + area.width);
    const auto bottom = static_cast<float>(area.y + area.height);
    if (OffDevice(left, top, right, bottom)) {
        return false;
    }
    if (BoxMeets(left, top, right, bottom)) {
        return true;
    }
    const auto near = HeldNear(left, top, right, bottom);
    if (near == _held.end()) {
        return false;
    }
    // All the near items are linked before asking again; since those linked earlier gave no
    // meeting, a true answer comes from these.
    for (auto it = near; it != _held.end(); ++it) {
        LinkItem(*it->list, it->item);
    }
    _held.erase(near, _held.end());
    return BoxMeets(left, top, right, bottom);
}

// Tries the bounds of everything linked first, then single triangles' boxes. For MeetsLinked this
// is a cheap first check: where the item's whole box meets no triangle's box, none of its
// triangles can.
bool FootprintGrid::BoxMeets(float left, float top, float right, float bottom) const {
    if (_triangles.empty() || BoxesApart(left, top, right, bottom, _left, _top, _right, _bottom)) {
        return false;
    }
    return AnyNear(CellsOf(left, top, right, bottom), [&](const Triangle& marked) {
        return !BoxesApart(marked.left, marked.top, marked.right, marked.bottom, left, top, right, bottom);
    });
}

}  // namespace platform
