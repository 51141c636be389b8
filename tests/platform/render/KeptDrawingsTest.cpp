#include "platform/render/KeptDrawings.hpp"

#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/PointPlacement.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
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

// Item 1 of the list is what the shader's program draws from the input's points so placed,
// ended with renderer 42 as its producer.
void ExpectDrawnItem(const DrawList& list, const KeptInput& in, const char* shader) {
    std::vector<Vector2> points;
    in.placement.Place(in.mesh, points);
    DrawList fresh;
    FindMaterialProgram(shader)({in.mesh, in.material, points}, fresh);
    fresh.EndItem();
    ASSERT_EQ(list.ItemCount(), 2);
    ASSERT_GT(fresh.TriangleCount(), 0);
    EXPECT_TRUE(list.SameItem(1, fresh, 0));
    EXPECT_EQ(list.ItemProducer(1), 42u);
}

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
            drawings.Draw(step.camera, 42, in.mesh, in.material, in.placement, Counted, true, nullptr, list, 1);
            EXPECT_EQ(s_drawn, step.drawn ? 1 : 0);
            ExpectDrawnItem(list, in, shader);
            drawings.EndList(step.camera);
        }
    }
}

// A camera's renderers that come in the same order as in its last list, in another, with
// one left out or one more, or between another camera's lists, each find their own drawing:
// only one the camera's last list did not draw is drawn.
TEST(KeptDrawingsTest, EachRendererFindsItsDrawingWhateverTheOrderTheyComeIn) {
    struct Step {
        const char* what;
        std::uint64_t camera;
        std::vector<std::uint64_t> renderers;
        int drawn;
    };
    const Step steps[] = {
        {"a first list", 1, {11, 12, 13}, 3},
        {"the same again", 1, {11, 12, 13}, 0},
        {"in another order", 1, {13, 11, 12}, 0},
        {"another camera's list between", 2, {12, 11}, 2},
        {"one left out", 1, {13, 12}, 0},
        {"it comes back, forgotten", 1, {11, 13, 12}, 1},
        {"one more at the end", 1, {11, 13, 12, 14}, 1},
        {"the other camera's again", 2, {12, 11}, 0},
    };
    s_shader = "Materials/MapRegionView";
    KeptInput in(s_shader);
    KeptDrawings drawings;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        s_drawn = 0;
        for (const std::uint64_t renderer : step.renderers) {
            DrawList list;
            list.EndItem(7);
            ASSERT_TRUE(drawings.Draw(step.camera, renderer, in.mesh, in.material, in.placement, Counted, true,
                                      nullptr, list, 1));
            ASSERT_EQ(list.ItemCount(), 2);
            EXPECT_EQ(list.ItemProducer(1), renderer);
        }
        drawings.EndList(step.camera);
        EXPECT_EQ(s_drawn, step.drawn);
    }
}

// A list built again that holds what it held when last built with a renderer's item, as a
// frame that changes nothing builds it, leaves the item as it stands, under the list's
// stamp, whatever the program: nothing is drawn or copied; so too where an item before it
// was written over in place (it moved). Once the list no longer held it, the item is drawn
// again (a kept drawing copied); once what it is drawn from changed, drawn.
TEST(KeptDrawingsTest, AnItemStandsInAListUnchangedSinceItWasBuiltWithIt) {
    struct Step {
        const char* what;
        std::function<void(KeptInput&, DrawList&)> change;
        bool stands;
        // Whether a kept drawing is drawn again rather than copied, where the item does not stand.
        bool keptDrawn;
        bool endListBefore = false;
    };
    const auto otherFirst = [](DrawList& list, std::uint64_t producer) {
        list.KeepItems(0);
        const RenderVertex corner{1.0f, 2.0f, Color32{255, 255, 255, 255}, 0.0f, 0.0f};
        list.AddTriangles(nullptr, list.AddVertices(std::vector<RenderVertex>(3, corner)), std::vector<int>{0, 1, 2});
        list.EndItem(producer);
    };
    const auto movedFirst = [](DrawList& list, float x) {
        DrawList moved;
        const RenderVertex corner{x, 2.0f, Color32{255, 255, 255, 255}, 0.0f, 0.0f};
        moved.AddTriangles(nullptr, moved.AddVertices(std::vector<RenderVertex>(3, corner)), std::vector<int>{0, 1, 2});
        moved.EndItem(8);
        list.PutItem(0, moved, 0);
    };
    const Step steps[] = {
        {"a first drawing", [&](KeptInput&, DrawList& list) { otherFirst(list, 7); }, false, true},
        {"the list built again alike", [](KeptInput&, DrawList&) {}, true, false},
        {"and again", [](KeptInput&, DrawList&) {}, true, false},
        {"the item before it changed", [&](KeptInput&, DrawList& list) { otherFirst(list, 8); }, false, false},
        {"the list built alike after it", [](KeptInput&, DrawList&) {}, true, false},
        {"the item before it moved in place", [&](KeptInput&, DrawList& list) { movedFirst(list, 3.0f); }, true,
         false},
        {"and moved again", [&](KeptInput&, DrawList& list) { movedFirst(list, 4.0f); }, true, false},
        {"its material changed",
         [](KeptInput& in, DrawList&) {
             in.material.SetColor("_Color", {1.0f, 0.5f, 0.5f, 1.0f});
             in.material.SetColor("_color1", {0.1f, 0.5f, 0.5f, 1.0f});
         },
         false, true},
        {"alike after it", [](KeptInput&, DrawList&) {}, true, false},
        {"after a list of the camera without it", [](KeptInput&, DrawList&) {}, false, true, true},
    };
    for (const char* shader : {"Sprites/Default", "Materials/MapRegionView"}) {
        const bool keep = KeepsItsDrawing(shader);
        ASSERT_TRUE(DrawsFromItsInputs(shader)) << shader;
        s_shader = shader;
        KeptInput in(shader);
        KeptDrawings drawings;
        DrawList list;
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(shader) + ": " + step.what);
            if (step.endListBefore) {
                drawings.EndList(1);
            }
            step.change(in, list);
            const std::uint64_t stamp = list.Stamp();
            s_drawn = 0;
            drawings.Draw(1, 42, in.mesh, in.material, in.placement, Counted, keep, nullptr, list, 1);
            list.KeepItems(2);
            drawings.EndList(1);
            if (step.stands) {
                EXPECT_EQ(list.Stamp(), stamp);
            }
            EXPECT_EQ(s_drawn, step.stands || (keep && !step.keptDrawn) ? 0 : 1);
            ExpectDrawnItem(list, in, shader);
        }
    }
}

// A program that draws within its points (DrawsWithinItsPoints), whose points all lie past
// one side of the area given, is neither drawn nor put in the list, kept or not, and is
// drawn once the area changes; a point on the area's first pixels' edge, one within it, or
// one not a number is not outside. The quad's points lie from (4, 8) to (14, 18).
TEST(KeptDrawingsTest, AnItemWhosePointsAllLieOutsideTheAreaIsLeftOut) {
    struct Case {
        const char* what;
        RectInt area;
        bool put;
        float offsetX = 4.0f;
    };
    const Case cases[] = {
        {"left of it", {15, 0, 50, 50}, false},
        {"above it", {0, 19, 50, 50}, false},
        {"at its right end", {0, 0, 4, 50}, false},
        {"at its bottom end", {0, 0, 50, 8}, false},
        {"on its left edge", {14, 0, 50, 50}, true},
        {"on its top edge", {0, 18, 50, 50}, true},
        {"across it", {0, 0, 5, 9}, true},
        {"a point not a number", {15, 0, 50, 50}, true, std::numeric_limits<float>::quiet_NaN()},
    };
    const char* shader = "Materials/MapRocketCurve";
    ASSERT_TRUE(DrawsWithinItsPoints(shader));
    s_shader = shader;
    for (const bool keep : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(keep ? "kept: " : "not kept: ") + c.what);
            KeptInput in(shader);
            in.material.SetFloat("_colorFactor", 2.0f);
            in.placement.offsetX = c.offsetX;
            KeptDrawings drawings;
            DrawList list;
            list.EndItem(7);
            s_drawn = 0;
            EXPECT_EQ(drawings.Draw(1, 42, in.mesh, in.material, in.placement, Counted, keep, &c.area, list, 1),
                      c.put);
            EXPECT_EQ(s_drawn, c.put ? 1 : 0);
            EXPECT_EQ(list.ItemCount(), c.put ? 2 : 1);
            drawings.EndList(1);
            if (!c.put) {
                const RectInt wider{0, 0, 50, 50};
                EXPECT_TRUE(drawings.Draw(1, 42, in.mesh, in.material, in.placement, Counted, keep, &wider, list, 1));
                ExpectDrawnItem(list, in, shader);
            }
        }
    }
}

}  // namespace
}  // namespace platform
