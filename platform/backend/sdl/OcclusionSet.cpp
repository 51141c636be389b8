#include "platform/backend/sdl/OcclusionSet.hpp"

#include "platform/render/DamageArea.hpp"
#include "platform/render/rect_pieces.hpp"

#include <algorithm>
#include <cstddef>

namespace platform {
namespace {

long long Area(const RectInt& r) {
    return static_cast<long long>(r.width) * r.height;
}

// The one rectangle that is just `a` and `b` together, if there is one: in line and meeting
// or overlapping along the other axis, or one holding the other.
bool JoinExactly(RectInt a, RectInt b, RectInt& joined) {
    const bool rows = a.y == b.y && a.height == b.height && a.x <= b.x + b.width && b.x <= a.x + a.width;
    const bool columns = a.x == b.x && a.width == b.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
    if (rows || columns || Holds(a, b) || Holds(b, a)) {
        joined = Union(a, b);
        return true;
    }
    return false;
}

}  // namespace

void OcclusionSet::Add(RectInt area) {
    if (area.Empty()) {
        return;
    }
    // Covers side by side (a sliced panel's middle and edges) hide together what neither
    // hides alone.
    for (std::size_t i = 0; i < _areas.size();) {
        RectInt joined;
        if (JoinExactly(_areas[i], area, joined)) {
            area = joined;
            _areas.erase(_areas.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    if (_areas.size() < Capacity) {
        _areas.push_back(area);
        return;
    }
    const auto smallest =
        std::min_element(_areas.begin(), _areas.end(), [](const RectInt& a, const RectInt& b) { return Area(a) < Area(b); });
    if (Area(*smallest) < Area(area)) {
        *smallest = area;
    }
}

bool OcclusionSet::Uncovered(RectInt area, std::size_t most, std::vector<RectInt>& pieces) const {
    const bool covered =
        std::any_of(_areas.begin(), _areas.end(), [&](const RectInt& cover) { return !Intersection(cover, area).Empty(); });
    if (!covered) {
        pieces.clear();
        return false;
    }
    return PiecesOutside(area, _areas, most, pieces);
}

bool OcclusionSet::Hides(float left, float top, float right, float bottom) const {
    return std::any_of(_areas.begin(), _areas.end(), [&](const RectInt& r) {
        return left >= static_cast<float>(r.x) && top >= static_cast<float>(r.y) &&
               right <= static_cast<float>(r.x + r.width) && bottom <= static_cast<float>(r.y + r.height);
    });
}

}  // namespace platform
