#include "platform/render/DamageArea.hpp"

#include "platform/render/DrawList.hpp"
#include "platform/render/rect_pieces.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

// More rectangles than this cost more in passes over the frame than they save in pixels.
constexpr std::size_t MaxRects = 16;
// An added rectangle cut into more pieces than this around the others joins them instead.
constexpr std::size_t MaxPieces = 8;
// Two rectangles join when one around both holds at most this many pixels besides theirs.
constexpr std::int64_t JoinSlack = 4096;

std::int64_t AreaOf(RectInt r) {
    return r.Empty() ? 0 : static_cast<std::int64_t>(r.width) * r.height;
}

// The pixels one rectangle around both adds to theirs.
std::int64_t Waste(RectInt a, RectInt b) {
    return AreaOf(Union(a, b)) - AreaOf(a) - AreaOf(b) + AreaOf(Intersection(a, b));
}

}  // namespace

RectInt Intersection(RectInt a, RectInt b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    return right > left && bottom > top ? RectInt{left, top, right - left, bottom - top} : RectInt{};
}

RectInt Union(RectInt a, RectInt b) {
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

bool Holds(RectInt outer, RectInt inner) {
    return inner.Empty() || (inner.x >= outer.x && inner.y >= outer.y &&
                             inner.x + inner.width <= outer.x + outer.width &&
                             inner.y + inner.height <= outer.y + outer.height);
}

void DamageArea::Reset(RectInt screen) {
    _screen = screen;
    _rects.clear();
}

void DamageArea::Add(RectInt area) {
    Place(Intersection(area, _screen), true);
    KeepFew();
}

void DamageArea::AddWhole(RectInt area) {
    const RectInt added = Intersection(area, _screen);
    if (!added.Empty()) {
        Join(added);
        KeepFew();
    }
}

void DamageArea::Place(RectInt added, bool split) {
    if (added.Empty()) {
        return;
    }
    std::optional<RectInt> cheapest;
    std::int64_t least = JoinSlack;
    bool meets = false;
    for (const RectInt& other : _rects) {
        const bool overlaps = !Intersection(other, added).Empty();
        meets = meets || overlaps;
        // Rectangles between two far apart ones could fill the gap; that they are passed over
        // costs pixels at worst, never exactness.
        if (!overlaps && Waste(other, added) > JoinSlack) {
            continue;
        }
        const auto [around, held] = Absorbed(Union(other, added), added);
        if (AreaOf(around) - held <= least) {
            least = AreaOf(around) - held;
            cheapest = around;
        }
    }
    if (cheapest) {
        Join(*cheapest);
        return;
    }
    if (!meets) {
        _rects.push_back(added);
        return;
    }
    std::vector<RectInt> pieces;
    if (!split || !PiecesOutside(added, _rects, MaxPieces, pieces)) {
        Join(added);
        return;
    }
    // Each piece is smaller than what it was cut from, so this ends.
    for (const RectInt& piece : pieces) {
        Place(piece, true);
    }
}

std::pair<RectInt, std::int64_t> DamageArea::Absorbed(RectInt around, RectInt added) {
    _taken.assign(_rects.size(), 0);
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < _rects.size(); ++i) {
            if (_taken[i] == 0 && !Intersection(_rects[i], around).Empty()) {
                around = Union(around, _rects[i]);
                _taken[i] = 1;
                grew = true;
            }
        }
    }
    // The rectangles do not overlap one another: only `added` may meet them.
    std::int64_t held = AreaOf(added);
    for (std::size_t i = 0; i < _rects.size(); ++i) {
        if (_taken[i] != 0) {
            held += AreaOf(_rects[i]) - AreaOf(Intersection(_rects[i], added));
        }
    }
    return {around, held};
}

void DamageArea::Join(RectInt around) {
    around = Absorbed(around, {}).first;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _rects.size(); ++i) {
        if (_taken[i] == 0) {
            _rects[kept++] = _rects[i];
        }
    }
    _rects.resize(kept);
    _rects.push_back(around);
}

void DamageArea::KeepFew() {
    while (_rects.size() > MaxRects) {
        std::size_t first = 0;
        std::size_t second = 1;
        for (std::size_t i = 0; i < _rects.size(); ++i) {
            for (std::size_t j = i + 1; j < _rects.size(); ++j) {
                if (Waste(_rects[i], _rects[j]) < Waste(_rects[first], _rects[second])) {
                    first = i;
                    second = j;
                }
            }
        }
        Join(Union(_rects[first], _rects[second]));
    }
}

std::int64_t DamageArea::Pixels() const {
    std::int64_t pixels = 0;
    for (const RectInt& r : _rects) {
        pixels += AreaOf(r);
    }
    return pixels;
}

RectInt PaintBounds(const DrawList& list, int item, RectInt screen) {
    return PaintBounds(list.Vertices(), list.ItemIndices(item), screen);
}

RectInt PaintBounds(const std::vector<RenderVertex>& vertices, std::span<const int> indices, RectInt screen) {
    return PaintBounds(VertexBox::Of(vertices, indices), screen);
}

RectInt PaintBounds(const VertexBox& box, RectInt screen) {
    if (box.Empty()) {
        return {};
    }
    if (!box.Finite()) {
        return screen;
    }
    // Far off the screen the floats would not fit an int: cut to it first.
    const auto cut = [](float value, int low, int high) {
        return static_cast<int>(std::clamp(value, static_cast<float>(low), static_cast<float>(high)));
    };
    const int x0 = cut(std::floor(box.left) - 1.0f, screen.x, screen.x + screen.width);
    const int y0 = cut(std::floor(box.top) - 1.0f, screen.y, screen.y + screen.height);
    const int x1 = cut(std::ceil(box.right) + 1.0f, screen.x, screen.x + screen.width);
    const int y1 = cut(std::ceil(box.bottom) + 1.0f, screen.y, screen.y + screen.height);
    return x1 > x0 && y1 > y0 ? RectInt{x0, y0, x1 - x0, y1 - y0} : RectInt{};
}

}  // namespace platform
