#pragma once

#include "platform/render/Renderer.hpp"

#include <cstdint>

namespace platform {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
public:
    const Mesh* DrawnMesh() const override;

private:
    // The object's filter as found at that count of changes to the tree (Lifecycle), which
    // every component added or destroyed raises: asked for several times a frame.
    mutable const MeshFilter* _filter = nullptr;
    mutable std::uint64_t _filterAt = 0;
};

}  // namespace platform
