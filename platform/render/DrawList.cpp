#include "platform/render/DrawList.hpp"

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

void DrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
}

}  // namespace platform
