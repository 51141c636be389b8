#include "platform/particles/ParticleSystemRenderer.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/particles/ParticleSystem.hpp"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace platform {

namespace {

// Half-axes of a particle's quad in the xy plane: `along` and `across`.
struct QuadAxes {
    Vector3 along;
    Vector3 across;
};

QuadAxes AxesOf(const ParticleSystem::Origin& origin, const Particle& particle, float velocityScale) {
    const float half = particle.startSize * 0.5f;
    if (velocityScale > 0.0f) {
        const Vector3 velocity = origin.space == ParticleSimulationSpace::World ? particle.velocity
                                                                                : origin.rotation * particle.velocity;
        const Vector3 flat{velocity.x, velocity.y, 0.0f};
        const float speed = flat.Magnitude();
        if (speed > 0.0f) {
            const Vector3 dir = flat / speed;
            const float length = particle.startSize + speed * velocityScale;
            return {dir * (length * 0.5f), Vector3{-dir.y, dir.x, 0.0f} * half};
        }
    }
    const float radians = particle.rotation * (std::numbers::pi_v<float> / 180.0f);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {Vector3{c, s, 0.0f} * half, Vector3{-s, c, 0.0f} * half};
}

// Bit for bit, so that a mesh rebuilt alike stays as it was (a -0 is not a 0).
template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool Degenerate(Vector3 scale) {
    constexpr float tiny = 1e-12f;
    return std::fabs(scale.x) < tiny || std::fabs(scale.y) < tiny || std::fabs(scale.z) < tiny;
}

}  // namespace

const Mesh* ParticleSystemRenderer::DrawnMesh() const {
    const ParticleSystem* system = Object().GetComponent<ParticleSystem>();
    const Transform& transform = Object().transform();
    if (system == nullptr || system->ParticleCount() == 0 || Degenerate(transform.LossyScale())) {
        return nullptr;
    }
    const Matrix4x4 toLocal = transform.WorldToLocalMatrix();
    const ParticleSystem::Origin origin = system->CurrentOrigin();
    _vertices.clear();
    _colors.clear();
    _uv.clear();
    _triangles.clear();
    for (const Particle& particle : system->Particles()) {
        const Vector3 centre = origin.WorldPosition(particle);
        const QuadAxes axes = AxesOf(origin, particle, _velocityScale);
        const int first = static_cast<int>(_vertices.size());
        // Corners lower left, upper left, upper right, lower right, as the uvs run.
        _vertices.push_back(toLocal.MultiplyPoint3x4(centre - axes.along - axes.across));
        _vertices.push_back(toLocal.MultiplyPoint3x4(centre - axes.along + axes.across));
        _vertices.push_back(toLocal.MultiplyPoint3x4(centre + axes.along + axes.across));
        _vertices.push_back(toLocal.MultiplyPoint3x4(centre + axes.along - axes.across));
        _uv.insert(_uv.end(), {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
        const Color color = system->CurrentColor(particle);
        _colors.insert(_colors.end(), {color, color, color, color});
        _triangles.insert(_triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    // Particles that did not move (a frame drawn again before the next step) leave the mesh
    // and its version as they were, so that what was drawn from it still stands.
    if (SameBytes(_vertices, _mesh.Vertices()) && SameBytes(_colors, _mesh.Colors()) && SameBytes(_uv, _mesh.Uv()) &&
        SameBytes(_triangles, _mesh.Triangles())) {
        return &_mesh;
    }
    _mesh.Clear();
    _mesh.SetVertices(_vertices);
    _mesh.SetColors(_colors);
    _mesh.SetUv(_uv);
    _mesh.SetTriangles(_triangles);
    return &_mesh;
}

}  // namespace platform
