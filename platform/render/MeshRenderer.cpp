/*
 * Looks the filter up again only once the tree's change count has moved, so the kept pointer is
 * not used past its component's end.
 */
#include "platform/render/MeshRenderer.hpp"

#include "platform/engine/Lifecycle.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/MeshFilter.hpp"

namespace platform {

const Mesh* MeshRenderer::DrawnMesh() const {
    if (_filterAt != Lifecycle::TreeChanges()) {
        _filter = Object().GetComponent<MeshFilter>();
        _filterAt = Lifecycle::TreeChanges();
    }
    return _filter != nullptr ? _filter->LiveMesh() : nullptr;
}

}  // namespace platform
