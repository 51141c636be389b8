#include "platform/backend/sdl/triangle_windows.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace platform {
namespace {

// Past this many bands a window's calls cost more than the pixels they leave out.
constexpr std::size_t MaxBands = 16;

struct Corner {
    float x;
    float y;
};

// A corner as SDL's rasteriser takes it: truncated to whole pixels.
Corner Truncated(const RenderVertex& v) {
    return {static_cast<float>(static_cast<int>(v.x)), static_cast<float>(static_cast<int>(v.y))};
}

}  // namespace

std::vector<RectInt> TriangleWindows(std::span<const RenderVertex> vertices, std::span<const int> indices,
                                     RectInt box, int gap) {
    if (box.Empty()) {
        return {};
    }
    const int top = box.y;
    const int bottom = box.y + box.height;
    std::vector<int> rows{top, bottom};
    for (const int index : indices) {
        rows.push_back(std::clamp(static_cast<int>(Truncated(vertices[static_cast<std::size_t>(index)]).y), top, bottom));
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.size() > MaxBands + 1) {
        return {box};
    }
    std::vector<RectInt> windows;
    std::vector<std::pair<int, int>> reaches;
    for (std::size_t band = 0; band + 1 < rows.size(); ++band) {
        // SDL fills the pixels whose centres a triangle holds, and those of the band's rows lie
        // between its first and last row's centres: what a triangle holds there lies within
        // what it holds on those two lines and its corners between.
        const float y0 = static_cast<float>(rows[band]) + 0.5f;
        const float y1 = static_cast<float>(rows[band + 1]) - 0.5f;
        reaches.clear();
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Corner c[3] = {Truncated(vertices[static_cast<std::size_t>(indices[i])]),
                                 Truncated(vertices[static_cast<std::size_t>(indices[i + 1])]),
                                 Truncated(vertices[static_cast<std::size_t>(indices[i + 2])])};
            float low = std::numeric_limits<float>::infinity();
            float high = -low;
            for (int k = 0; k < 3; ++k) {
                const Corner& p = c[k];
                const Corner& q = c[(k + 1) % 3];
                if (p.y >= y0 && p.y <= y1) {
                    low = std::min(low, p.x);
                    high = std::max(high, p.x);
                }
                for (const float line : {y0, y1}) {
                    if (p.y != q.y && (p.y - line) * (q.y - line) <= 0.0f) {
                        const float x = p.x + (line - p.y) * (q.x - p.x) / (q.y - p.y);
                        low = std::min(low, x);
                        high = std::max(high, x);
                    }
                }
            }
            if (low <= high) {
                const int left = std::max(static_cast<int>(std::floor(low)) - 1, box.x);
                const int right = std::min(static_cast<int>(std::ceil(high)) + 1, box.x + box.width);
                if (right > left) {
                    reaches.emplace_back(left, right);
                }
            }
        }
        std::sort(reaches.begin(), reaches.end());
        for (std::size_t k = 0; k < reaches.size();) {
            int left = reaches[k].first;
            int right = reaches[k].second;
            for (++k; k < reaches.size() && reaches[k].first <= right + gap; ++k) {
                right = std::max(right, reaches[k].second);
            }
            windows.push_back({left, rows[band], right - left, rows[band + 1] - rows[band]});
        }
    }
    return windows;
}

}  // namespace platform
