#pragma once

#include "platform/engine/Component.hpp"

#include <memory>

namespace platform {

class Mesh;

// Holds the mesh that the object's MeshRenderer draws. Mesh() answers the held mesh,
// making an empty one first when there is none.
class MeshFilter : public Component {
public:
    std::shared_ptr<platform::Mesh> SharedMesh() const;
    // SharedMesh() without sharing it: the held mesh while it is alive, else null.
    const platform::Mesh* LiveMesh() const;
    void SetSharedMesh(std::shared_ptr<platform::Mesh> mesh) { _mesh = std::move(mesh); }
    std::shared_ptr<platform::Mesh> Mesh();

private:
    std::shared_ptr<platform::Mesh> _mesh;
};

}  // namespace platform
