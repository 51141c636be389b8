#pragma once

#include "platform/render/Renderer.hpp"

namespace platform {

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
public:
    const Mesh* DrawnMesh() const override;
};

}  // namespace platform
