#include "platform/particles/ParticleSystemRenderer.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/particles/ParticleSystem.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace platform {

namespace {

// Half-axes of a particle's quad in the xy plane: `along` and `across`.
struct QuadAxes {
    Vector3 along;
    Vector3 across;
};

QuadAxes AxesOf(const ParticleSystem& system, const Particle& particle, float velocityScale) {
    const float half = particle.startSize * 0.5f;
    if (velocityScale > 0.0f) {
        const Vector3 velocity = system.SimulationSpace() == ParticleSimulationSpace::World
                                     ? particle.velocity
                                     : system.Object().transform().Rotation() * particle.velocity;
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
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    const std::size_t count = system->Particles().size();
    vertices.reserve(count * 4);
    colors.reserve(count * 4);
    uv.reserve(count * 4);
    triangles.reserve(count * 6);
    for (const Particle& particle : system->Particles()) {
        const Vector3 centre = system->WorldPosition(particle);
        const QuadAxes axes = AxesOf(*system, particle, _velocityScale);
        const int first = static_cast<int>(vertices.size());
        // Corners lower left, upper left, upper right, lower right, as the uvs run.
        vertices.push_back(toLocal.MultiplyPoint3x4(centre - axes.along - axes.across));
        vertices.push_back(toLocal.MultiplyPoint3x4(centre - axes.along + axes.across));
        vertices.push_back(toLocal.MultiplyPoint3x4(centre + axes.along + axes.across));
        vertices.push_back(toLocal.MultiplyPoint3x4(centre + axes.along - axes.across));
        uv.insert(uv.end(), {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
        const Color color = system->CurrentColor(particle);
        colors.insert(colors.end(), {color, color, color, color});
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    _mesh.Clear();
    _mesh.SetVertices(std::move(vertices));
    _mesh.SetColors(std::move(colors));
    _mesh.SetUv(std::move(uv));
    _mesh.SetTriangles(std::move(triangles));
    return &_mesh;
}

}  // namespace platform
