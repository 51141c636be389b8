/*
 * Checks a mesh built from an outline and the two places its colour can live. Setting vertices
 * triangulates at once, but the mesh, its colours and the material are brought up to date in the
 * next frame, according to the dirty flags. In Mesh mode the colour is written per vertex and the
 * shared material is used; in Material mode the polygon owns a coloured copy. The tests also check
 * that the copy ends when it is no longer needed and that the shared material survives.
 */
#include "platform/engine/destroy.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/material_assets.hpp"
#include "tests/ui/controls/ControlTestSupport.hpp"
#include "ui/Palette.hpp"
#include "ui/meshes/PolygonMesh.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector3;

class PolygonMeshTest : public ControlTest {
protected:
    PolygonMeshTest() { platform::RegisterMaterialAssets(engine.Resources()); }

    // Pointer comparisons with this result rely on Load giving the same object for the same path.
    std::shared_ptr<platform::Material> Shared() {
        return engine.Resources().Load<platform::Material>(PolygonMesh::MaterialAsset);
    }

    // Four points give two triangles, so six indices, and an extent of 40 x 20.
    static std::vector<Vector3> Quad() { return {{0, 0, 0}, {40, 0, 0}, {40, 20, 0}, {0, 20, 0}}; }
};

TEST_F(PolygonMeshTest, AnOutlineIsTriangulatedAndDrawnOnTheNextFrame) {
    PolygonMesh& polygon = Make<PolygonMesh>("Face");
    ASSERT_NE(polygon.Mesh(), nullptr);
    EXPECT_EQ(polygon.Mesh()->VertexCount(), 0);
    EXPECT_FALSE(polygon.Vertices().has_value());
    EXPECT_EQ(polygon.Renderer()->SharedMaterial(), Shared());

    polygon.SetVertices(Quad());
    EXPECT_EQ(polygon.Triangles().size(), 6u);
    // The indices are ready but the mesh is still empty: only the frame below fills it.
    EXPECT_EQ(polygon.Mesh()->VertexCount(), 0);
    Frames(1);
    EXPECT_EQ(polygon.Filter()->SharedMesh(), polygon.Mesh());
    EXPECT_EQ(polygon.Mesh()->VertexCount(), 4);
    EXPECT_EQ(polygon.Mesh()->Triangles(), polygon.Triangles());
    EXPECT_EQ(polygon.Mesh()->Uv(), std::vector<platform::Vector2>(4, platform::Vector2{0, 0}));
    EXPECT_EQ(polygon.Size(), platform::Vector2(40, 20));
}

TEST_F(PolygonMeshTest, TheColourGoesIntoTheVerticesOrOntoAnOwnMaterialCopy) {
    PolygonMesh& polygon = Make<PolygonMesh>("Face");
    polygon.SetVertices(Quad());
    polygon.SetColor(Palette::Red);
    // In Mesh mode the colour is vertex data, so the mesh has to be redone and the shared material
    // stays white.
    EXPECT_EQ(polygon.Dirty(), PolygonMesh::UpdateMeshFlag);
    Frames(1);
    EXPECT_EQ(polygon.Mesh()->Colors(), std::vector<platform::Color>(4, Palette::Red));
    EXPECT_EQ(Shared()->Color(), platform::Color::White());

    polygon.SetColorMode(PolygonColorMode::Material);
    polygon.SetColor(Palette::LightGreen);
    // Changing the mode touches both sides: the vertex colours have to go and a material copy has
    // to be made.
    EXPECT_EQ(polygon.Dirty(), PolygonMesh::UpdateMeshFlag | PolygonMesh::UpdateMaterialFlag);
    Frames(1);
    // Held here so that its end can still be checked after the polygon has let go of it.
    const std::shared_ptr<platform::Material> own = polygon.Renderer()->SharedMaterial();
    EXPECT_NE(own, Shared());
    EXPECT_TRUE(own->DontSave());
    EXPECT_EQ(own->Color(), Palette::LightGreen);
    EXPECT_TRUE(polygon.Mesh()->Colors().empty());

    // In Material mode a colour change touches the material only.
    polygon.SetColor(Palette::Red);
    EXPECT_EQ(polygon.Dirty(), PolygonMesh::UpdateMaterialFlag);
    Frames(1);
    EXPECT_EQ(own->Color(), Palette::Red);

    // Going back ends the copy and restores the shared material. The polygon remembers its colour,
    // so the red set in Material mode returns in the vertices.
    polygon.SetColorMode(PolygonColorMode::Mesh);
    Frames(1);
    EXPECT_FALSE(own->IsAlive());
    EXPECT_EQ(polygon.Renderer()->SharedMaterial(), Shared());
    EXPECT_EQ(polygon.Mesh()->Colors(), std::vector<platform::Color>(4, Palette::Red));
}

TEST_F(PolygonMeshTest, DestroyingItKeepsTheSharedMaterial) {
    PolygonMesh& shared = Make<PolygonMesh>("Shared");
    PolygonMesh& own = Make<PolygonMesh>("Own");
    own.SetColorMode(PolygonColorMode::Material);
    // Without this frame the second polygon would not yet have its material copy to end.
    Frames(1);
    const std::shared_ptr<platform::Mesh> mesh = shared.Mesh();
    const std::shared_ptr<platform::Material> copy = own.Material();
    platform::Destroy(&shared.Object());
    platform::Destroy(&own.Object());
    Frames(1);
    EXPECT_FALSE(mesh->IsAlive());
    EXPECT_FALSE(copy->IsAlive());
    EXPECT_TRUE(Shared()->IsAlive());
}

}  // namespace
}  // namespace Alpha::test
