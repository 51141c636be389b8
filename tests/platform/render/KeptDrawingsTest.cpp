#include "platform/render/KeptDrawings.hpp"

#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/PointPlacement.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

const char* s_shader = nullptr;
int s_drawn = 0;

// The program of the shader drawn, counting its drawings.
void Counted(const ProgramInput& input, DrawList& out) {
    ++s_drawn;
    FindMaterialProgram(s_shader)(input, out);
}

// A quad of one of the kept programs: for a region, its top edge a strip and the rest a
// face; for the map's dots, a grid of four by four.
struct KeptInput {
    explicit KeptInput(const char* shader) : material(shader) {
        mesh.SetVertices({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
        mesh.SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        mesh.SetNormals({{0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}});
        mesh.SetTriangles({0, 1, 2, 0, 2, 3});
        material.SetColor("_color1", {0.2f, 0.4f, 0.6f, 1.0f});
        material.SetColor("_color2", {0.9f, 0.1f, 0.3f, 1.0f});
        material.SetColor("_edgeColor", {0.5f, 0.5f, 0.1f, 0.8f});
        material.SetColor("_color", {0.3f, 0.7f, 0.2f, 1.0f});
        material.SetFloat("_spaceSizeX", 0.25f);
        material.SetFloat("_spaceSizeY", 0.25f);
        material.SetFloat("_dotSizeX", 0.1f);
        material.SetFloat("_dotSizeY", 0.1f);
    }
    Mesh mesh;
    Material material;
    PointPlacement placement{Matrix4x4::Identity(), 1.0f, -1.0f, 4.0f, 8.0f};
};

// A renderer's drawing is copied while its mesh, material and placement stay as they were,
// and drawn again once any of them changes (the placement only in a sign bit, too), in each
// camera of its own; the copy is the item the program draws from the points so placed,
// ended with the renderer as producer.
// What a camera's renderers did not draw in a list is forgotten.
TEST(KeptDrawingsTest, ADrawingIsCopiedWhileWhatItIsDrawnFromStaysTheSame) {
    struct Step {
        const char* what;
        std::function<void(KeptInput&)> change;
        std::uint64_t camera;
        bool drawn;
        // Whether the list ends before this step (what went undrawn is forgotten).
        bool endList = false;
    };
    const Step steps[] = {
        {"a first drawing", [](KeptInput&) {}, 1, true},
        {"the same again is copied", [](KeptInput&) {}, 1, false},
        {"in another camera it is drawn", [](KeptInput&) {}, 2, true},
        {"and then copied there too", [](KeptInput&) {}, 2, false},
        {"a property of the material changed", [](KeptInput& in) { in.material.SetFloat("_opacity", 0.5f); }, 1,
         true},
        {"the mesh changed", [](KeptInput& in) { in.mesh.SetUv({{0, 0}, {0, 1}, {1, 0.5f}, {1, 0}}); }, 1, true},
        {"the placement moved", [](KeptInput& in) { in.placement.offsetX = 4.25f; }, 1, true},
        {"the renderer moved", [](KeptInput& in) { in.placement.toWorld(1, 3) = 2.0f; }, 1, true},
        {"placed at 0", [](KeptInput& in) { in.placement.offsetX = 0.0f; }, 1, true},
        {"then at -0", [](KeptInput& in) { in.placement.offsetX = -0.0f; }, 1, true},
        {"still alike", [](KeptInput&) {}, 1, false},
        {"after a list of the camera without it", [](KeptInput&) {}, 1, true, true},
    };
    for (const char* shader : {"Materials/MapRegionView", "Materials/MapDots"}) {
        ASSERT_TRUE(KeepsItsDrawing(shader)) << shader;
        s_shader = shader;
        KeptInput in(shader);
        KeptDrawings drawings;
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(shader) + ": " + step.what);
            if (step.endList) {
                drawings.EndList(1);
            }
            step.change(in);
            s_drawn = 0;
            DrawList list;
            list.EndItem(7);
            drawings.Draw(step.camera, 42, in.mesh, in.material, in.placement, Counted, list, 1);
            EXPECT_EQ(s_drawn, step.drawn ? 1 : 0);
            std::vector<Vector2> points;
            in.placement.Place(in.mesh, points);
            DrawList fresh;
            FindMaterialProgram(shader)({in.mesh, in.material, points}, fresh);
            fresh.EndItem();
            ASSERT_EQ(list.ItemCount(), 2);
            ASSERT_GT(fresh.TriangleCount(), 0);
            EXPECT_TRUE(list.SameItem(1, fresh, 0));
            EXPECT_EQ(list.ItemProducer(1), 42u);
            drawings.EndList(step.camera);
        }
    }
}

}  // namespace
}  // namespace platform
