#include "platform/render/DamageArea.hpp"

#include "platform/render/DrawList.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// More rectangles than this cost more in passes over the frame than they save in pixels.
constexpr std::size_t MaxRects = 8;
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
    RectInt added = Intersection(area, _screen);
    if (added.Empty()) {
        return;
    }
    // Each join grows the rectangle, which may then reach others: look again from the start.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < _rects.size(); ++i) {
            const RectInt& other = _rects[i];
            if (!Intersection(other, added).Empty() || Waste(other, added) <= JoinSlack) {
                added = Union(other, added);
                _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(i));
                joined = true;
                break;
            }
        }
        if (!joined && _rects.size() >= MaxRects) {
            const auto nearest = std::min_element(_rects.begin(), _rects.end(), [&](RectInt a, RectInt b) {
                return Waste(a, added) < Waste(b, added);
            });
            added = Union(*nearest, added);
            _rects.erase(nearest);
            joined = true;
        }
    }
    _rects.push_back(added);
}

std::int64_t DamageArea::Pixels() const {
    std::int64_t pixels = 0;
    for (const RectInt& r : _rects) {
        pixels += AreaOf(r);
    }
    return pixels;
}

RectInt PaintBounds(const DrawList& list, int item, RectInt screen) {
    float left = std::numeric_limits<float>::infinity();
    float top = left;
    float right = -left;
    float bottom = -left;
    bool finite = true;
    for (const int index : list.ItemIndices(item)) {
        const RenderVertex& v = list.Vertices()[static_cast<std::size_t>(index)];
        finite = finite && std::isfinite(v.x) && std::isfinite(v.y);
        left = std::min(left, v.x);
        top = std::min(top, v.y);
        right = std::max(right, v.x);
        bottom = std::max(bottom, v.y);
    }
    if (!finite) {
        return screen;
    }
    if (!(left <= right)) {
        return {};
    }
    // Far off the screen the floats would not fit an int: cut to it first.
    const auto cut = [](float value, int low, int high) {
        return static_cast<int>(std::clamp(value, static_cast<float>(low), static_cast<float>(high)));
    };
    const int x0 = cut(std::floor(left) - 1.0f, screen.x, screen.x + screen.width);
    const int y0 = cut(std::floor(top) - 1.0f, screen.y, screen.y + screen.height);
    const int x1 = cut(std::ceil(right) + 1.0f, screen.x, screen.x + screen.width);
    const int y1 = cut(std::ceil(bottom) + 1.0f, screen.y, screen.y + screen.height);
    return x1 > x0 && y1 > y0 ? RectInt{x0, y0, x1 - x0, y1 - y0} : RectInt{};
}

}  // namespace platform
