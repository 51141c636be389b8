#include "platform/render/DrawList.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

int DrawList::AddVertices(std::span<const RenderVertex> vertices) {
    const int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    return base;
}

void DrawList::AddTriangles(const Texture* texture, int baseVertex, std::span<const int> indices) {
    if (indices.empty()) {
        return;
    }
    if (_batches.empty() || _batches.back().texture != texture) {
        _batches.push_back({texture, static_cast<int>(_indices.size()), 0});
    }
    for (const int index : indices) {
        _indices.push_back(baseVertex + index);
    }
    _batches.back().indexCount += static_cast<int>(indices.size());
}

bool DrawList::SameWithin(const DrawList& other, float shift) const {
    const auto sameBatch = [](const DrawBatch& a, const DrawBatch& b) {
        return a.texture == b.texture && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount;
    };
    const auto sameVertex = [shift](const RenderVertex& a, const RenderVertex& b) {
        return std::abs(a.x - b.x) < shift && std::abs(a.y - b.y) < shift && a.color == b.color && a.u == b.u &&
               a.v == b.v;
    };
    return _indices == other._indices &&
           std::equal(_batches.begin(), _batches.end(), other._batches.begin(), other._batches.end(), sameBatch) &&
           std::equal(_vertices.begin(), _vertices.end(), other._vertices.begin(), other._vertices.end(), sameVertex);
}

void DrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
}

}  // namespace platform
