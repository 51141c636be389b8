/*
 * Drives a minimal gradient through frames and checks when its mesh and its material are redone.
 * Setters only mark dirty flags; the next frame, or a direct UpdateView, lets the two hooks of the
 * subclass do the pending work and clear their flag. The counters in the subclass show which hook
 * really ran, and the pointers it keeps let a test look at the results. The last test checks
 * ownership: the gradient's own mesh and material copy end with it, while the loaded resource
 * stays alive.
 */
#include "platform/engine/destroy.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/material_assets.hpp"
#include "tests/ui/controls/ControlTestSupport.hpp"
#include "ui/meshes/GradientMesh.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace Alpha::test {
namespace {

// The smallest gradient: a quad of ContentSize and the radial material's colours and
// opacity, counting how often each step really ran.
class QuadGradient : public GradientMesh {
public:
    int rebuilds = 0;
    int materialUpdates = 0;
    std::shared_ptr<platform::Mesh> mesh;
    std::shared_ptr<platform::Material> material;

protected:
    // Follows the order a hook needs: leave if nothing is pending, fill the own mesh, show it,
    // clear the flag. Counting comes after the early return, so a skipped call leaves the count
    // alone. A ContentSize of 100 x 50 gives a half of (50, 25), hence corners at ±50 and ±25 and
    // bounds of 100 x 50 x 0.
    void RebuildMesh(bool force) override {
        if (!IsPending(force, Mesh)) {
            return;
        }
        ++rebuilds;
        platform::Mesh& own = OwnMesh();
        const platform::Vector2 half = ContentSize() * 0.5f;
        own.Clear();
        own.SetVertices({{-half.x, -half.y, 0}, {-half.x, half.y, 0}, {half.x, half.y, 0}, {half.x, -half.y, 0}});
        own.SetTriangles({0, 1, 2, 0, 2, 3});
        own.RecalculateBounds();
        ShowOwnMesh();
        // Read back through the filter after showing, so the tests examine the mesh that is really
        // attached.
        mesh = Filter()->SharedMesh();
        // Left set, this flag would make the next unforced update rebuild again and the counts
        // would drift.
        ClearDirty(Mesh);
    }
    // Works like RebuildMesh but tests and clears the Material flag, so a colour change costs no
    // rebuild. The values go onto the gradient's own copy, not onto the loaded resource.
    void UpdateMaterial(bool force) override {
        if (!IsPending(force, Material)) {
            return;
        }
        ++materialUpdates;
        platform::Material& own = OwnMaterial("Materials/RadialGradient");
        own.SetColor("_color1", Color1());
        own.SetColor("_color2", Color2());
        own.SetFloat("_opacity", Opacity());
        ShowOwnMaterial();
        material = Renderer()->SharedMaterial();
        ClearDirty(Material);
    }
};

class GradientMeshTest : public ControlTest {
protected:
    GradientMeshTest() { platform::RegisterMaterialAssets(engine.Resources()); }
};

TEST_F(GradientMeshTest, TheStartDrawsEverythingSetBeforeItWhateverTheFlags) {
    QuadGradient& gradient = Make<QuadGradient>("Gradient");
    ASSERT_NE(gradient.Object().GetComponent<platform::MeshFilter>(), nullptr);
    ASSERT_NE(gradient.Object().GetComponent<platform::MeshRenderer>(), nullptr);
    gradient.SetContentSize({100, 50});
    Frames(1);
    // The size was set before the first frame, so it is merged into the first build instead of
    // causing a second one.
    EXPECT_EQ(gradient.rebuilds, 1);
    EXPECT_EQ(gradient.materialUpdates, 1);
    EXPECT_EQ(gradient.mesh->Bounds().size, platform::Vector3(100, 50, 0));
    EXPECT_TRUE(gradient.mesh->IsDynamic());
    EXPECT_TRUE(gradient.material->DontSave());
    // A copy of the resource, so its properties reach this gradient only.
    EXPECT_NE(gradient.material, engine.Resources().Load<platform::Material>("Materials/RadialGradient"));
    EXPECT_EQ(gradient.Dirty(), GradientMesh::None);
}

TEST_F(GradientMeshTest, EqualValuesWithinTheToleranceMarkNothing) {
    QuadGradient& gradient = Make<QuadGradient>("Gradient");
    Frames(1);
    // These four calls repeat the starting values (400 x 400, mid grey, full opacity), so no flag
    // may appear.
    gradient.SetContentSize({400, 400});
    gradient.SetContentSize({400.000001f, 400});
    gradient.SetColor2({0.5f, 0.5f, 0.5f, 1});
    gradient.SetOpacity(1.0f);
    EXPECT_EQ(gradient.Dirty(), GradientMesh::None);
    Frames(1);
    EXPECT_EQ(gradient.rebuilds, 1);
    // One unit of difference does count. It concerns the mesh alone, which is why the material
    // count stays at 1.
    gradient.SetContentSize({401, 400});
    EXPECT_EQ(gradient.Dirty(), GradientMesh::Mesh);
    Frames(1);
    EXPECT_EQ(gradient.rebuilds, 2);
    EXPECT_EQ(gradient.materialUpdates, 1);
}

TEST_F(GradientMeshTest, OpacityAndTheActionColourShareTheirAlpha) {
    QuadGradient& gradient = Make<QuadGradient>("Gradient");
    Frames(1);
    gradient.SetOpacity(0.3f);
    EXPECT_FLOAT_EQ(gradient.Color().a, 0.3f);
    Frames(1);
    EXPECT_FLOAT_EQ(gradient.material->GetFloat("_opacity"), 0.3f);

    // Red, green and blue of the action colour leave the drawing as it is.
    gradient.SetColor({0.1f, 0.2f, 0.9f, 0.3f});
    // The alpha is still 0.3, so there is nothing to redraw; the 0.6 below does change it and
    // reaches "_opacity".
    EXPECT_EQ(gradient.Dirty(), GradientMesh::None);
    gradient.SetColor({1, 1, 1, 0.6f});
    EXPECT_FLOAT_EQ(gradient.Opacity(), 0.6f);
    Frames(1);
    EXPECT_FLOAT_EQ(gradient.material->GetFloat("_opacity"), 0.6f);
    EXPECT_EQ(gradient.material->GetColor("_color1"), platform::Color::White());
}

TEST_F(GradientMeshTest, UpdateViewRunsOnlyWhatIsPendingUnlessForced) {
    QuadGradient& gradient = Make<QuadGradient>("Gradient");
    Frames(1);
    // The first frame cleared both flags, so the unforced call is a no-op, while the forced one
    // runs both hooks.
    gradient.UpdateView(false);
    EXPECT_EQ(gradient.rebuilds, 1);
    EXPECT_EQ(gradient.materialUpdates, 1);
    gradient.UpdateView(true);
    EXPECT_EQ(gradient.rebuilds, 2);
    EXPECT_EQ(gradient.materialUpdates, 2);
    gradient.SetColor1(platform::Color::Black());
    gradient.UpdateView(false);
    EXPECT_EQ(gradient.rebuilds, 2);
    EXPECT_EQ(gradient.materialUpdates, 3);
    EXPECT_EQ(gradient.material->GetColor("_color1"), platform::Color::Black());
}

TEST_F(GradientMeshTest, DestroyingItEndsItsOwnMeshAndMaterialOnly) {
    QuadGradient& gradient = Make<QuadGradient>("Gradient");
    Frames(1);
    // Copied before the destruction, because the gradient must not be read afterwards. The shared
    // pointers keep the objects readable so that IsAlive can be asked.
    const std::shared_ptr<platform::Mesh> mesh = gradient.mesh;
    const std::shared_ptr<platform::Material> material = gradient.material;
    platform::Destroy(&gradient.Object());
    Frames(1);
    EXPECT_FALSE(mesh->IsAlive());
    EXPECT_FALSE(material->IsAlive());
    EXPECT_TRUE(engine.Resources().Load<platform::Material>("Materials/RadialGradient")->IsAlive());

    // Destroyed before its first start: nothing was made, nothing to end.
    QuadGradient& early = Make<QuadGradient>("Early");
    // No frame has run since Make, so teardown has to cope with a gradient whose hooks were never
    // called.
    platform::Destroy(&early.Object());
    Frames(1);
}

}  // namespace
}  // namespace Alpha::test
