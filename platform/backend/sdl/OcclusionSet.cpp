#include "platform/backend/sdl/OcclusionSet.hpp"

#include "platform/render/DamageArea.hpp"
#include "platform/render/rect_pieces.hpp"

#include <algorithm>

namespace platform {
namespace {

long long Area(const RectInt& r) {
    return static_cast<long long>(r.width) * r.height;
}

}  // namespace

void OcclusionSet::Add(RectInt area) {
    if (area.Empty()) {
        return;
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
