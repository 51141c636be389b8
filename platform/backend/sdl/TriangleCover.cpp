#include "platform/backend/sdl/TriangleCover.hpp"

#include "platform/backend/sdl/TriangleRows.hpp"
#include "platform/backend/sdl/sdl_triangle_rules.hpp"
#include "platform/render/DamageArea.hpp"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// Rectangles are found among square blocks of this many pixels a side, each wholly covered
// (a row of a block is a byte of the mask).
constexpr int BlockSize = 8;

// Pixels a word of the mask holds.
constexpr std::size_t WordBits = 64;

// Pixels first to last of a row of bits become covered.
void Cover(std::uint64_t* row, std::size_t first, std::size_t last) {
    const std::size_t from = first / WordBits;
    const std::size_t to = last / WordBits;
    const std::uint64_t head = ~std::uint64_t{0} << (first % WordBits);
    const std::uint64_t tail = ~std::uint64_t{0} >> (WordBits - 1 - last % WordBits);
    if (from == to) {
        row[from] |= head & tail;
        return;
    }
    row[from] |= head;
    std::fill(row + from + 1, row + to, ~std::uint64_t{0});
    row[to] |= tail;
}

}  // namespace

void TriangleCover::Reset(RectInt visible) {
    if (!_bounds.Empty()) {
        const auto first = static_cast<std::size_t>(_bounds.x - _visible.x) / WordBits;
        const auto end = static_cast<std::size_t>(_bounds.x + _bounds.width - 1 - _visible.x) / WordBits + 1;
        for (int y = _bounds.y; y < _bounds.y + _bounds.height; ++y) {
            std::uint64_t* row = _covered.data() + static_cast<std::size_t>(y - _visible.y) * _rowWords;
            std::fill(row + first, row + end, 0);
        }
    }
    if (visible.width != _visible.width || visible.height != _visible.height) {
        _covered.clear();
    }
    _visible = visible;
    _rowWords = (static_cast<std::size_t>(std::max(visible.width, 0)) + WordBits - 1) / WordBits;
    _bounds = {};
    _added = 0.0;
}

void TriangleCover::Add(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c) {
    TriangleSetup t;
    if (!SetUpTriangle(a, b, c, _visible, t)) {
        return;
    }
    if (_covered.empty()) {
        _covered.assign(_rowWords * static_cast<std::size_t>(_visible.height), 0);
    }
    _bounds = Union(_bounds, t.box);
    TriangleRows rows(t);
    const int boxX = t.box.x;
    const int boxBottom = t.box.y + t.box.height;
    for (int y = t.box.y; y < boxBottom; ++y, rows.NextRow()) {
        const std::int64_t first = rows.First();
        const std::int64_t last = rows.Last();
        if (first > last) {
            continue;
        }
        const auto x = static_cast<std::size_t>(boxX - _visible.x);
        Cover(_covered.data() + static_cast<std::size_t>(y - _visible.y) * _rowWords, x + static_cast<std::size_t>(first),
              x + static_cast<std::size_t>(last));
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
    _blocks.assign(static_cast<std::size_t>(columns) * rows, 0);
    const std::size_t firstWord = static_cast<std::size_t>(column0 * BlockSize) / WordBits;
    const std::size_t endWord = static_cast<std::size_t>((column0 + columns) * BlockSize - 1) / WordBits + 1;
    for (int r = 0; r < rows; ++r) {
        // The block row's rows of bits taken together: a block is covered where all of its are.
        const int y0 = (row0 + r) * BlockSize;
        _together.assign(endWord - firstWord, ~std::uint64_t{0});
        for (int y = y0; y < std::min(y0 + BlockSize, height); ++y) {
            const std::uint64_t* row = _covered.data() + static_cast<std::size_t>(y) * _rowWords + firstWord;
            for (std::size_t w = 0; w < _together.size(); ++w) {
                _together[w] &= row[w];
            }
        }
        std::uint8_t* blocks = _blocks.data() + static_cast<std::size_t>(r) * columns;
        for (int column = 0; column < columns; ++column) {
            // A block's row is a byte of its row's bits; past the visible area's edge none is set.
            const auto x = static_cast<std::size_t>((column0 + column) * BlockSize);
            const auto byte = static_cast<unsigned>(_together[x / WordBits - firstWord] >> (x % WordBits)) & 0xFFu;
            const int left = width - static_cast<int>(x);
            blocks[column] = byte == (left >= BlockSize ? 0xFFu : (1u << left) - 1u) ? 1 : 0;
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
            // The tallest run and the widest stretch of runs: a rectangle over the row fits
            // within both.
            int tallest = 0;
            int widest = 0;
            for (int column = 0, across = 0; column < columns; ++column) {
                int& run = _heights[static_cast<std::size_t>(column)];
                run = _blocks[static_cast<std::size_t>(row) * columns + column] != 0 ? run + 1 : 0;
                across = run != 0 ? across + 1 : 0;
                tallest = std::max(tallest, run);
                widest = std::max(widest, across);
            }
            // None over it beats the best yet or reaches `large` (the few large ones are taken
            // first; most rows left after them hold only scraps).
            const double bound = static_cast<double>(widest) * BlockSize * tallest * BlockSize;
            if (bound <= best || bound < large) {
                continue;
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
