#include "platform/render/FootprintGrid.hpp"

#include "platform/render/DrawList.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int CellShift = 2;

}  // namespace

void FootprintGrid::Reset(int width, int height) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    _columns = (_width + (1 << CellShift) - 1) >> CellShift;
    _rows = (_height + (1 << CellShift) - 1) >> CellShift;
    _cells.assign(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows), None);
}

FootprintGrid::Cells FootprintGrid::CellsOf(float left, float top, float right, float bottom) const {
    if (!(std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom))) {
        return {0, 0, _columns - 1, _rows - 1};
    }
    // Whole pixels touched, a pixel more each way; clamped in floats, as vertices may lie far
    // off the device.
    const auto pixel = [](float at, float limit) {
        return static_cast<int>(std::clamp(at, -1.0f, limit));
    };
    const int x0 = pixel(std::floor(left) - 1.0f, static_cast<float>(_width));
    const int y0 = pixel(std::floor(top) - 1.0f, static_cast<float>(_height));
    const int x1 = pixel(std::ceil(right) + 1.0f, static_cast<float>(_width));
    const int y1 = pixel(std::ceil(bottom) + 1.0f, static_cast<float>(_height));
    Cells cells{std::max(0, x0) >> CellShift, std::max(0, y0) >> CellShift,
                std::min(x1, _width - 1) >> CellShift, std::min(y1, _height - 1) >> CellShift};
    if (x1 < 0 || y1 < 0 || x0 >= _width || y0 >= _height) {
        cells = {};
    }
    return cells;
}

template <class Visit>
void FootprintGrid::ForEachCell(const DrawList& list, int item, Visit visit) const {
    const std::span<const int> indices = list.ItemIndices(item);
    const std::vector<RenderVertex>& vertices = list.Vertices();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const RenderVertex& a = vertices[static_cast<std::size_t>(indices[i])];
        const RenderVertex& b = vertices[static_cast<std::size_t>(indices[i + 1])];
        const RenderVertex& c = vertices[static_cast<std::size_t>(indices[i + 2])];
        ForEachCell(CellsOf(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                            std::max({a.y, b.y, c.y})),
                    visit);
    }
}

template <class Visit>
void FootprintGrid::ForEachCell(RectInt area, Visit visit) const {
    ForEachCell(CellsOf(static_cast<float>(area.x), static_cast<float>(area.y),
                        static_cast<float>(area.x + area.width), static_cast<float>(area.y + area.height)),
                visit);
}

template <class Visit>
void FootprintGrid::ForEachCell(Cells cells, Visit visit) const {
    for (int y = cells.y0; y <= cells.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(_columns);
        for (int x = cells.x0; x <= cells.x1; ++x) {
            visit(row + static_cast<std::size_t>(x));
        }
    }
}

void FootprintGrid::Mark(const DrawList& list, int item, int order) {
    ForEachCell(list, item, [&](std::size_t cell) { _cells[cell] = std::max(_cells[cell], order); });
}

void FootprintGrid::Mark(RectInt area, int order) {
    ForEachCell(area, [&](std::size_t cell) { _cells[cell] = std::max(_cells[cell], order); });
}

int FootprintGrid::Latest(const DrawList& list, int item) const {
    int latest = None;
    ForEachCell(list, item, [&](std::size_t cell) { latest = std::max(latest, _cells[cell]); });
    return latest;
}

int FootprintGrid::Latest(RectInt area) const {
    int latest = None;
    ForEachCell(area, [&](std::size_t cell) { latest = std::max(latest, _cells[cell]); });
    return latest;
}

}  // namespace platform
