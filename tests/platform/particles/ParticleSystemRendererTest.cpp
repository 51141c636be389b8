/*
 * Checks the mesh a renderer builds from its system's particles: four vertices and six triangle
 * indices for each, in the object's own space. A test places particles with SetParticles and then
 * asks for DrawnMesh without stepping the engine, so positions stay as given. Turned, scaled and
 * stretched quads are compared corner by corner, and the last test follows the mesh's version
 * through a chain of changes.
 */
#include "platform/particles/ParticleSystemRenderer.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/render/Mesh.hpp"
#include "tests/platform/particles/ParticleTestSupport.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform::test {
namespace {

using ::testing::ElementsAre;

class ParticleRendererTest : public ParticleTest {
protected:
    ParticleRendererTest()
        : system(MakeSystem()), renderer(system.Object().AddComponent<ParticleSystemRenderer>()) {}

    // Lifetimes are left at their defaults: no frame is stepped here, and the alpha gradients used
    // have a single key, so a particle's age does not affect the result.
    static Particle At(Vector3 position, float size, float rotation = 0.0f, Vector3 velocity = {}) {
        Particle particle;
        particle.position = position;
        particle.velocity = velocity;
        particle.startSize = size;
        particle.rotation = rotation;
        particle.startColor = {1.0f, 0.5f, 0.25f, 1.0f};
        return particle;
    }

    // The drawn vertices, in the object's space.
    std::vector<Vector3> Corners() const {
        const Mesh* mesh = renderer.DrawnMesh();
        return mesh ? mesh->Vertices() : std::vector<Vector3>{};
    }

    // Has to stay declared before the renderer: members are initialised in this order, and the
    // renderer is added to this system's object.
    ParticleSystem& system;
    ParticleSystemRenderer& renderer;
};

// Only x and y are compared, with a tolerance for the rounding that rotation brings; z is not
// checked.
MATCHER_P2(Near, x, y, "") {
    return std::fabs(arg.x - x) < 1e-4f && std::fabs(arg.y - y) < 1e-4f;
}

TEST_F(ParticleRendererTest, DrawsOneColouredQuadPerParticle) {
    EXPECT_EQ(renderer.DrawnMesh(), nullptr) << "no particles, nothing to draw";
    system.SetColorOverLifetime(Gradient({}, {{0.5f, 0.0f}}));
    system.SetParticles({At({10.0f, 20.0f}, 4.0f), At({0.0f, 0.0f}, 2.0f, 90.0f)});

    const Mesh* mesh = renderer.DrawnMesh();
    ASSERT_NE(mesh, nullptr);
    // Corners run from the lower left by way of the upper left. The second quad is turned 90
    // degrees counter-clockwise, so its first corner goes from (-1, -1) to (1, -1).
    EXPECT_THAT(Corners(), ElementsAre(Near(8, 18), Near(8, 22), Near(12, 22), Near(12, 18), Near(1, -1),
                                       Near(-1, -1), Near(-1, 1), Near(1, 1)));
    // Two triangles share the diagonal from corner 0 to corner 2; the second quad's indices are
    // the same plus 4.
    EXPECT_THAT(mesh->Triangles(), ElementsAre(0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7));
    ASSERT_EQ(mesh->Colors().size(), 8u);
    // Vertex 5 belongs to the second particle; its start alpha of 1 is multiplied by the
    // gradient's 0.5.
    EXPECT_EQ(mesh->Colors()[5], (Color{1.0f, 0.5f, 0.25f, 0.5f}));
    EXPECT_EQ(mesh->Uv()[2], (Vector2{1.0f, 1.0f}));
}

TEST_F(ParticleRendererTest, QuadsKeepTheirWorldSizeOnAMovedAndScaledObject) {
    system.Object().transform().SetPosition({100.0f, 0.0f, 0.0f});
    system.Object().transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    system.SetParticles({At({10.0f, 0.0f}, 4.0f)});
    // At world (110, 0), 4 units wide: in the object's space (5, 0), 2 units wide.
    EXPECT_THAT(Corners(), ElementsAre(Near(4, -1), Near(4, 1), Near(6, 1), Near(6, -1)));

    // A zero scale cannot be undone to give the quad a world width, so no mesh is expected.
    system.Object().transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    EXPECT_EQ(renderer.DrawnMesh(), nullptr);
}

TEST_F(ParticleRendererTest, StretchedQuadsRunAlongTheMotion) {
    renderer.SetVelocityScale(0.5f);
    // Moving up at 10: 2 + 10 x 0.5 = 7 long, 2 wide; at rest: a plain square.
    system.SetParticles({At({0.0f, 0.0f}, 2.0f, 0.0f, {0.0f, 10.0f}), At({5.0f, 5.0f}, 2.0f)});
    // The quad's x axis is turned to the velocity: the corner (-3.5, -1) ends up at (1, -3.5).
    EXPECT_THAT(Corners(), ElementsAre(Near(1, -3.5), Near(-1, -3.5), Near(-1, 3.5), Near(1, 3.5), Near(4, 4),
                                       Near(4, 6), Near(6, 6), Near(6, 4)));
}

// A mesh asked for again over particles that did not change stays as it was, under its
// version, so that what was drawn from it still stands; any change makes it anew.
TEST_F(ParticleRendererTest, AMeshBuiltAlikeStaysUnderItsVersion) {
    struct Step {
        const char* what;
        std::function<void()> change;
        bool changes;
    };
    // The steps build on each other, so their order matters: the last one changes nothing only
    // because the step before it set the same particle.
    const Step steps[] = {
        {"asked again", [] {}, false},
        {"a particle moved", [this] { system.SetParticles({At({10.0f, 21.0f}, 4.0f), At({0.0f, 0.0f}, 2.0f)}); },
         true},
        {"asked again after it", [] {}, false},
        {"its colour faded", [this] { system.SetColorOverLifetime(Gradient({}, {{0.5f, 0.0f}})); }, true},
        {"one particle fewer", [this] { system.SetParticles({At({10.0f, 21.0f}, 4.0f)}); }, true},
        {"the same particle set again", [this] { system.SetParticles({At({10.0f, 21.0f}, 4.0f)}); }, false},
    };
    system.SetColorOverLifetimeEnabled(true);
    system.SetParticles({At({10.0f, 20.0f}, 4.0f), At({0.0f, 0.0f}, 2.0f)});
    const Mesh* mesh = renderer.DrawnMesh();
    ASSERT_NE(mesh, nullptr);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::uint64_t version = mesh->Version();
        // Copies are needed because the renderer refills the same mesh object; a reference would
        // show the new contents and no change would be seen.
        const std::vector<Vector3> corners = mesh->Vertices();
        const std::vector<Color> colors = mesh->Colors();
        step.change();
        ASSERT_EQ(renderer.DrawnMesh(), mesh);
        EXPECT_EQ(mesh->Version() != version, step.changes);
        EXPECT_EQ(mesh->Vertices() != corners || mesh->Colors() != colors, step.changes);
        // Catches indices left over from a larger mesh: with one particle remaining, 4 vertices
        // must go with 6 indices.
        EXPECT_EQ(mesh->Triangles().size(), mesh->Vertices().size() / 4 * 6);
    }
}

}  // namespace
}  // namespace platform::test
