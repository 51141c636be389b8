#pragma once

#include "platform/render/Mesh.hpp"
#include "platform/render/Renderer.hpp"

#include <vector>

namespace platform {

class ParticleSystem;

// Draws the living particles of the ParticleSystem on the same object with the
// renderer's material: one quad per particle in the world's xy plane (facing the
// camera), its colour the particle's current colour, its uvs the whole texture. The mesh
// is rebuilt from the particles whenever it is asked for, so it always shows the state the
// frame's simulation left; one that comes out alike stays as it was, under its version. An
// object scaled to zero on some axis draws nothing.
class ParticleSystemRenderer : public Renderer {
public:
    // 0: square quads, particle size wide, turned by the particle's rotation. Above 0:
    // quads stretched along the particle's motion, size + speed x VelocityScale long
    // (streaks of rain); a particle at rest draws square.
    float VelocityScale() const { return _velocityScale; }
    void SetVelocityScale(float scale) { _velocityScale = scale; }

    const Mesh* DrawnMesh() const override;

private:
    // Rebuilt inside the const DrawnMesh: it is a view of the particles, not state.
    mutable Mesh _mesh;
    // The arrays rebuilt, kept to reuse their storage.
    mutable std::vector<Vector3> _vertices;
    mutable std::vector<Color> _colors;
    mutable std::vector<Vector2> _uv;
    mutable std::vector<int> _triangles;
    float _velocityScale = 0.0f;
};

}  // namespace platform
