#include "platform/backend/sdl/SdlFill.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform {

void SdlFill::CountTriangles(const DrawList& list, std::span<const int> indices, RectInt visible) {
    const auto& vertices = list.Vertices();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const RenderVertex& a = vertices[static_cast<std::size_t>(indices[i])];
        const RenderVertex& b = vertices[static_cast<std::size_t>(indices[i + 1])];
        const RenderVertex& c = vertices[static_cast<std::size_t>(indices[i + 2])];
        const double area = std::abs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                                     (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x)) *
                            0.5;
        const double left = std::max<double>(std::min({a.x, b.x, c.x}), visible.x);
        const double right = std::min<double>(std::max({a.x, b.x, c.x}), visible.x + visible.width);
        const double top = std::max<double>(std::min({a.y, b.y, c.y}), visible.y);
        const double bottom = std::min<double>(std::max({a.y, b.y, c.y}), visible.y + visible.height);
        pixels += std::min(area, std::max(0.0, right - left) * std::max(0.0, bottom - top));
    }
    triangles += static_cast<int>(indices.size() / 3);
}

}  // namespace platform
