#include "platform/backend/sdl/OcclusionSet.hpp"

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
    pieces.assign(1, area);
    bool covered = false;
    std::vector<RectInt> left;
    for (const RectInt& cover : _areas) {
        left.clear();
        for (const RectInt& piece : pieces) {
            const int x0 = std::max(piece.x, cover.x);
            const int y0 = std::max(piece.y, cover.y);
            const int x1 = std::min(piece.x + piece.width, cover.x + cover.width);
            const int y1 = std::min(piece.y + piece.height, cover.y + cover.height);
            if (x0 >= x1 || y0 >= y1) {
                left.push_back(piece);
                continue;
            }
            covered = true;
            // Above and below the cover across the whole piece; beside it between them.
            const int bottom = piece.y + piece.height;
            const int right = piece.x + piece.width;
            const RectInt around[] = {{piece.x, piece.y, piece.width, y0 - piece.y},
                                      {piece.x, y1, piece.width, bottom - y1},
                                      {piece.x, y0, x0 - piece.x, y1 - y0},
                                      {x1, y0, right - x1, y1 - y0}};
            for (const RectInt& r : around) {
                if (!r.Empty()) {
                    left.push_back(r);
                }
            }
        }
        pieces.swap(left);
        if (pieces.size() > most) {
            pieces.clear();
            return false;
        }
    }
    if (!covered) {
        pieces.clear();
    }
    return covered;
}

bool OcclusionSet::Hides(float left, float top, float right, float bottom) const {
    return std::any_of(_areas.begin(), _areas.end(), [&](const RectInt& r) {
        return left >= static_cast<float>(r.x) && top >= static_cast<float>(r.y) &&
               right <= static_cast<float>(r.x + r.width) && bottom <= static_cast<float>(r.y + r.height);
    });
}

}  // namespace platform
