/*
 * Checks the mesh a region view builds from its polygons and the way colours reach its material.
 * Corners become a flat face plus a strip of paired vertices, one on the corner and one moved by
 * the edge offset. Shape changes rebuild the mesh, while colour and opacity setters only mark the
 * view until an update passes them on. The last test covers the plain function that picks the text
 * and colour of an income.
 */
#include "map/MapRegionView.hpp"

#include "map/ActionMapRegionColorTo.hpp"
#include "map/last_income.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "tests/game/root/RootTestSupport.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

using platform::SceneObject;
using platform::Vector3;
using Polygons = MapRegionView::Polygons;

// Four corners is the shortest polygon the view keeps, and the uneven sides make a mix-up of x and
// y show.
const std::vector<Vector3> kSquare{{0, 0, 0}, {10, 0, 0}, {10, 20, 0}, {0, 20, 0}};

class MapRegionViewTest : public RootTest {
protected:
    MapRegionView& view = SceneObject::Create("View").AddComponent<MapRegionView>();
};

TEST_F(MapRegionViewTest, ASquareGivesTwelveVerticesAndTwoFaceAndEightStripTriangles) {
    view.SetRegionVertices({kSquare});
    ASSERT_EQ(view.Vertices().size(), 12u);
    // The face takes 4 - 2 = 2 triangles and the strip two for each of the 4 sides, 10 in all with
    // three indices each.
    ASSERT_EQ(view.Triangles().size(), 3u * 10u);
    const std::vector<int> firstStrip(view.Triangles().begin() + 6, view.Triangles().begin() + 9);
    // Vertices 0 to 3 are the face and 4 to 11 the strip's pairs. The first 6 indices are the
    // face, so the strip opens with the side that joins the last pair (10, 11) to the first (4,
    // 5).
    EXPECT_EQ(firstStrip, (std::vector<int>{10, 11, 5}));
    EXPECT_EQ(view.Vertices()[5], kSquare[0] + view.EdgeOffset());
    EXPECT_EQ(view.Normals()[0], Vector3(0, 0, -1));
    EXPECT_EQ(view.Normals()[4], Vector3(1, 0, 0));
    EXPECT_EQ(view.Uv()[2], platform::Vector2(1, 1));
    // Vertex 6 lies on the corner (10, 0), which would map to (1, 0) in the face's box; the zero
    // shows that the strip is not mapped.
    EXPECT_EQ(view.Uv()[6], platform::Vector2(0, 0));
    EXPECT_EQ(view.Areas(), (std::vector<int>{4}));
    // The bounds take the strip's outer rim in, the uv box only the face.
    EXPECT_EQ(view.Bounds().Min(), Vector3(0, -30, 0));
    EXPECT_EQ(view.Bounds().Max(), Vector3(40, 20, 30));
}

TEST_F(MapRegionViewTest, PolygonsOfIslandsFollowEachOtherInOneMesh) {
    std::vector<Vector3> island;
    for (const Vector3& p : kSquare) {
        island.push_back(p + Vector3{100, 0, 0});
    }
    view.SetRegionVertices({kSquare, island});
    // Running ends of the face vertices and not sizes: the first face ends at 4, the second at 4 +
    // 4 = 8.
    EXPECT_EQ(view.Areas(), (std::vector<int>{4, 8}));
    EXPECT_EQ(view.Vertices().size(), 24u);
    // Vertices hold both faces before both strips, but triangles go polygon by polygon: indices 0
    // to 29 are the first square, and the island's face starts at 30 with its strip at 36.
    EXPECT_EQ(view.Triangles().size(), 3u * 20u);
    // The island's strip starts at 8 + 2 x 4 = 16 and closes from its last pair (22, 23).
    const std::vector<int> islandStrip(view.Triangles().begin() + 30 + 6, view.Triangles().begin() + 30 + 9);
    EXPECT_EQ(islandStrip, (std::vector<int>{22, 23, 17}));
    // One uv box spans all polygons, here x from 0 to 110, so the island's left edge at 100 does
    // not start again at 0.
    EXPECT_FLOAT_EQ(view.Uv()[4].x, 100.0f / 110.0f);
    EXPECT_EQ(view.RegionVertices(), (Polygons{kSquare, island}));
}

TEST_F(MapRegionViewTest, ShortPolygonsAreDroppedFromACopyAndTheInputStaysWhole) {
    const std::vector<Vector3> triangle{{0, 0, 0}, {5, 0, 0}, {0, 5, 0}};
    // Two short polygons in a row would catch a removal loop that skips the entry after a removed
    // one; the empty one covers zero points.
    const Polygons input{triangle, triangle, kSquare, {}, kSquare};
    const Polygons before = input;
    view.SetRegionVertices(input);
    EXPECT_EQ(input, before);
    EXPECT_EQ(view.Areas(), (std::vector<int>{4, 8}));

    view.SetRegionVertices({triangle});
    EXPECT_TRUE(view.Vertices().empty());
    EXPECT_TRUE(view.Triangles().empty());
    EXPECT_FALSE(view.RegionVertices().has_value());
    EXPECT_EQ(view.OwnMesh(), nullptr);
    // With no polygon left there is no mesh to update, so both marks stay set.
    EXPECT_EQ(view.Dirty(), MapRegionView::Mesh | MapRegionView::Color);
}

TEST_F(MapRegionViewTest, OnlyAnotherEdgeOffsetRebuilds) {
    view.SetRegionVertices({kSquare});
    // The version moves when the mesh is written, so comparing it tells a rebuild from a call that
    // did nothing.
    const std::uint64_t version = view.OwnMesh()->Version();
    view.SetEdgeOffset(view.EdgeOffset());
    EXPECT_EQ(view.OwnMesh()->Version(), version);
    view.SetEdgeOffset({5, -8, 30});
    EXPECT_NE(view.OwnMesh()->Version(), version);
    // The first corner is the origin, so its outer vertex equals the offset itself.
    EXPECT_EQ(view.Vertices()[5], Vector3(5, -8, 30));
    EXPECT_EQ(view.RegionVertices(), (Polygons{kSquare}));
}

TEST_F(MapRegionViewTest, ColoursAndOpacityReachTheOwnMaterialOnlyWhenMarked) {
    view.SetRegionVertices({kSquare});
    ASSERT_NE(view.OwnMaterial(), nullptr);
    EXPECT_EQ(view.Object().GetComponent<platform::MeshFilter>()->SharedMesh(), view.OwnMesh());
    view.SetRegionColor1({1, 0, 0, 1});
    view.SetRegionColor2({0, 1, 0, 1});
    view.SetOpacity(0.5f);
    // Still the initial white: the setters have stored the values and marked the view, but nothing
    // has been passed on.
    EXPECT_TRUE(view.OwnMaterial()->GetColor("_color1") == platform::Color::White());
    const std::uint64_t meshVersion = view.OwnMesh()->Version();
    view.UpdateMesh();
    EXPECT_TRUE(view.OwnMaterial()->GetColor("_color1") == platform::Color(1, 0, 0, 1));
    EXPECT_TRUE(view.OwnMaterial()->GetColor("_color2") == platform::Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(view.OwnMaterial()->GetFloat("_opacity"), 0.5f);
    // Only the colour was marked, so the update leaves the mesh alone.
    EXPECT_EQ(view.OwnMesh()->Version(), meshVersion);
    EXPECT_EQ(view.Dirty(), MapRegionView::None);

    auto& other = SceneObject::Create("Other").AddComponent<MapRegionView>();
    other.SetRegionVertices({kSquare});
    // A shared material would make colouring one region recolour the others.
    EXPECT_NE(other.OwnMaterial(), view.OwnMaterial());
}

TEST_F(MapRegionViewTest, AColourChangeEasesBothRegionColoursWithoutAMeshUpload) {
    view.SetRegionVertices({kSquare});
    view.SetRegionColor1({0, 0, 0, 1});
    view.SetRegionColor2({0, 0, 1, 1});
    view.SetEdgeColor({0.2f, 0.2f, 0.2f, 1});
    view.RunAction(std::make_shared<ActionMapRegionColorTo>(view, platform::Color(1, 0, 0, 1),
                                                            platform::Color(1, 1, 1, 1), 1.0f));
    Frames(1);  // the first step applies progress 0
    Frames(2);  // 0.5 s
    // Halfway through the 1 s: red goes from 0 to 0.5, and the second colour from (0, 0, 1) to
    // (0.5, 0.5, 1), its blue being 1 at both ends.
    EXPECT_TRUE(view.RegionColor1() == platform::Color(0.5f, 0, 0, 1));
    EXPECT_TRUE(view.RegionColor2() == platform::Color(0.5f, 0.5f, 1, 1));
    EXPECT_TRUE(view.EdgeColor() == platform::Color(0.2f, 0.2f, 0.2f, 1));
    const std::uint64_t meshVersion = view.OwnMesh()->Version();
    Frames(3);
    EXPECT_TRUE(view.RegionColor1() == platform::Color(1, 0, 0, 1));
    // No explicit update is called here; the frames alone carry the eased colours to the material.
    EXPECT_TRUE(view.OwnMaterial()->GetColor("_color2") == platform::Color(1, 1, 1, 1));
    EXPECT_EQ(view.OwnMesh()->Version(), meshVersion);
}

TEST(LastIncomeTest, ColoursFollowTheSignAndTheRegion) {
    struct Case {
        std::int32_t value;
        int region;
        bool visible;
        const char* text;
        platform::Color32 color;
    };
    // The value 2500 appears twice because the colour of a gain depends on the region, while its
    // text does not. Zero yields an empty text and the default colour.
    const Case cases[] = {
        {0, 3, false, "", {}},
        {-1500, 0, true, "-1.500", {142, 1, 20, 255}},
        {2500, 0, true, "+2.500", {0, 160, 0, 255}},
        {2500, 7, true, "+2.500", {196, 255, 53, 255}},
    };
    for (const Case& c : cases) {
        const LastIncomeLook look = LookOfLastIncome(c.value, c.region);
        EXPECT_EQ(look.visible, c.visible) << c.value;
        EXPECT_EQ(look.text, c.text);
        EXPECT_EQ(look.color, c.color) << c.value << " in " << c.region;
    }
}

}  // namespace
}  // namespace Alpha::test
