/*
 * Gives out the held mesh only while it is alive: a destroyed one reads as null, and Mesh() puts a
 * new empty one in its place.
 */
#include "platform/render/MeshFilter.hpp"

#include "platform/render/Mesh.hpp"

namespace platform {

std::shared_ptr<platform::Mesh> MeshFilter::SharedMesh() const {
    return _mesh && _mesh->IsAlive() ? _mesh : nullptr;
}

const platform::Mesh* MeshFilter::LiveMesh() const {
    return _mesh && _mesh->IsAlive() ? _mesh.get() : nullptr;
}

std::shared_ptr<platform::Mesh> MeshFilter::Mesh() {
    if (!SharedMesh()) {
        _mesh = std::make_shared<platform::Mesh>();
    }
    return _mesh;
}

}  // namespace platform
