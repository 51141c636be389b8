/*
 * Finds the mesh to draw through the MeshFilter on the same object, null without a filter.
 */
#include "platform/engine/MeshRenderer.hpp"

#include "platform/engine/MeshFilter.hpp"
#include "platform/engine/SceneObject.hpp"

namespace platform {

const Mesh* MeshRenderer::DrawnMesh() const {
    const MeshFilter* filter = Object().GetComponent<MeshFilter>();
    return filter != nullptr ? filter->SharedMesh().get() : nullptr;
}

}  // namespace platform
