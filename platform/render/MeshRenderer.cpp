#include "platform/render/MeshRenderer.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/render/MeshFilter.hpp"

namespace platform {

const Mesh* MeshRenderer::DrawnMesh() const {
    const MeshFilter* filter = Object().GetComponent<MeshFilter>();
    return filter != nullptr ? filter->SharedMesh().get() : nullptr;
}

}  // namespace platform
