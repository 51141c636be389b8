/*
 * Wraps a RectMesh component as a control. Until Load creates the mesh, size and colour live in
 * the inherited fields; from then on the getters and setters use the mesh alone. Load takes both
 * values from its arguments, so those stored earlier are not applied.
 */
#include "ui/controls/KMesh.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "ui/meshes/RectMesh.hpp"

namespace Alpha {

// The start handler calls this on a control that is still unloaded, so the owner must use the
// other Load before then.
void KMesh::Load() {
    throw platform::NotSupportedError("Loading KMesh without parameters doesn't supported!");
}

void KMesh::Load(platform::Vector2 size, platform::Color color) {
    _mesh = &Object().AddComponent<RectMesh>();
    _mesh->SetSortingOrder(_sortingOrder);
    _mesh->Build(size, color);
    _isLoaded = true;
}

void KMesh::SetSortingOrder(int order) {
    _sortingOrder = order;
    if (_mesh != nullptr) {
        _mesh->SetSortingOrder(order);
    }
}

platform::Vector2 KMesh::Size() const {
    return _mesh != nullptr ? _mesh->Size() : _size;
}

// Once the mesh exists _size is no longer updated, so read the size through Size().
void KMesh::SetSize(platform::Vector2 size) {
    if (_mesh != nullptr) {
        _mesh->SetSize(size);
    } else {
        _size = size;
    }
}

platform::Color KMesh::Color() const {
    return _mesh != nullptr ? _mesh->Color() : _color;
}

void KMesh::SetColor(platform::Color color) {
    if (_mesh != nullptr) {
        _mesh->SetColor(color);
    } else {
        _color = color;
    }
}

}  // namespace Alpha
