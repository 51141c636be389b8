#include "platform/backend/sdl/TriangleCover.hpp"

#include "platform/backend/sdl/EdgeSpan.hpp"
#include "platform/backend/sdl/sdl_triangle_rules.hpp"
#include "platform/render/DamageArea.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// Rectangles are found among square blocks of this many pixels a side, each wholly covered
// (a row of a block is read as one 64-bit word).
constexpr int BlockSize = 8;

}  // namespace

void TriangleCover::Reset(RectInt visible) {
    for (int y = _bounds.y; y < _bounds.y + _bounds.height; ++y) {
        std::memset(_covered.data() + static_cast<std::size_t>(y - _visible.y) * _visible.width + (_bounds.x - _visible.x),
                    0, static_cast<std::size_t>(_bounds.width));
    }
    if (visible.width != _visible.width || visible.height != _visible.height) {
        _covered.clear();
    }
    _visible = visible;
    _bounds = {};
    _added = 0.0;
}

void TriangleCover::Add(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c) {
    TriangleSetup t;
    if (!SetUpTriangle(a, b, c, _visible, t)) {
        return;
    }
    if (_covered.empty()) {
        _covered.assign(static_cast<std::size_t>(_visible.width) * _visible.height, 0);
    }
    _bounds = Union(_bounds, t.box);
    EdgeSpan span0(t.e0x, t.e0y, static_cast<std::int64_t>(t.w0) + t.bias0);
    EdgeSpan span1(t.e1x, t.e1y, static_cast<std::int64_t>(t.w1) + t.bias1);
    EdgeSpan span2(t.e2x, t.e2y, static_cast<std::int64_t>(t.w2) + t.bias2);
    const int boxX = t.box.x;
    const int boxBottom = t.box.y + t.box.height;
    const std::int64_t limit = t.box.width;
    for (int y = t.box.y; y < boxBottom; ++y, span0.NextRow(), span1.NextRow(), span2.NextRow()) {
        const std::int64_t first = std::max({span0.First(limit), span1.First(limit), span2.First(limit)});
        const std::int64_t last = std::min({span0.Last(limit), span1.Last(limit), span2.Last(limit), limit - 1});
        if (first > last) {
            continue;
        }
        std::uint8_t* row = _covered.data() + static_cast<std::size_t>(y - _visible.y) * _visible.width;
        std::memset(row + (boxX - _visible.x) + first, 1, static_cast<std::size_t>(last - first + 1));
        _added += static_cast<double>(last - first + 1);
    }
}

void TriangleCover::Rectangles(std::size_t most, double large, std::vector<RectInt>& areas) {
    areas.clear();
    _added = 0.0;
    if (_bounds.Empty()) {
        return;
    }
    // Blocks are laid from the visible area's upper left; those the bounds meet are looked at.
    const int width = _visible.width;
    const int height = _visible.height;
    const int column0 = (_bounds.x - _visible.x) / BlockSize;
    const int row0 = (_bounds.y - _visible.y) / BlockSize;
    const int columns = (_bounds.x + _bounds.width - _visible.x + BlockSize - 1) / BlockSize - column0;
    const int rows = (_bounds.y + _bounds.height - _visible.y + BlockSize - 1) / BlockSize - row0;
    _blocks.assign(static_cast<std::size_t>(columns) * rows, 1);
    for (int y = row0 * BlockSize; y < std::min((row0 + rows) * BlockSize, height); ++y) {
        const std::uint8_t* row = _covered.data() + static_cast<std::size_t>(y) * width;
        std::uint8_t* blocks = _blocks.data() + static_cast<std::size_t>(y / BlockSize - row0) * columns;
        for (int column = 0; column < columns; ++column) {
            const int x = (column0 + column) * BlockSize;
            if (x + BlockSize <= width) {
                // Eight bytes of 1 at once.
                std::uint64_t eight = 0;
                std::memcpy(&eight, row + x, sizeof eight);
                blocks[column] = blocks[column] != 0 && eight == 0x0101010101010101u;
            } else {
                blocks[column] = blocks[column] != 0 &&
                                 std::memchr(row + x, 0, static_cast<std::size_t>(width - x)) == nullptr;
            }
        }
    }
    // The block rectangle of most pixels, found row by row over the runs of covered blocks
    // above each (the largest rectangle under a histogram), then taken out, again and again.
    // Blocks are counted from the bounds' first; their pixels end at the visible area's edge.
    const auto pixels = [&](int c0, int c1, int r0, int r1) {
        const int w = std::min((column0 + c1) * BlockSize, width) - (column0 + c0) * BlockSize;
        const int h = std::min((row0 + r1) * BlockSize, height) - (row0 + r0) * BlockSize;
        return static_cast<double>(w) * h;
    };
    while (areas.size() < most) {
        _heights.assign(static_cast<std::size_t>(columns) + 1, 0);
        double best = 0.0;
        int bestColumns[2] = {0, 0};
        int bestRows[2] = {0, 0};
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                int& run = _heights[static_cast<std::size_t>(column)];
                run = _blocks[static_cast<std::size_t>(row) * columns + column] != 0 ? run + 1 : 0;
            }
            _stack.clear();
            for (int column = 0; column <= columns; ++column) {
                const int run = column < columns ? _heights[static_cast<std::size_t>(column)] : 0;
                while (!_stack.empty() && _heights[static_cast<std::size_t>(_stack.back())] >= run) {
                    const int tall = _heights[static_cast<std::size_t>(_stack.back())];
                    _stack.pop_back();
                    const int from = _stack.empty() ? 0 : _stack.back() + 1;
                    if (tall > 0 && pixels(from, column, row + 1 - tall, row + 1) > best) {
                        best = pixels(from, column, row + 1 - tall, row + 1);
                        bestColumns[0] = from;
                        bestColumns[1] = column;
                        bestRows[0] = row + 1 - tall;
                        bestRows[1] = row + 1;
                    }
                }
                _stack.push_back(column);
            }
        }
        if (best < large) {
            break;
        }
        for (int row = bestRows[0]; row < bestRows[1]; ++row) {
            std::fill_n(_blocks.begin() + static_cast<std::ptrdiff_t>(row) * columns + bestColumns[0],
                        bestColumns[1] - bestColumns[0], 0);
        }
        const int x = (column0 + bestColumns[0]) * BlockSize;
        const int y = (row0 + bestRows[0]) * BlockSize;
        areas.push_back({_visible.x + x, _visible.y + y, std::min((column0 + bestColumns[1]) * BlockSize, width) - x,
                         std::min((row0 + bestRows[1]) * BlockSize, height) - y});
    }
}

}  // namespace platform
