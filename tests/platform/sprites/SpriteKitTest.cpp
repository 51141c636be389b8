/*
 * Checks the geometry that the sprite components build from one small atlas, and the animator,
 * attach points, renderer and camera that work with them. The fixture makes the atlas, Make puts a
 * component on a new object and gives it a sprite, and MeshOf and Grid reduce the resulting mesh
 * to its distinct coordinates for comparison. Mesh tests read the result straight after a setter,
 * without running a frame; only the animator test advances time. The camera tests change the
 * engine's screen size and read the extents back.
 */
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/sprites/ClippedSprite.hpp"
#include "platform/sprites/SlicedSprite.hpp"
#include "platform/sprites/Sprite.hpp"
#include "platform/sprites/SpriteAnimator.hpp"
#include "platform/sprites/SpriteAttachPoints.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "platform/sprites/SpriteRenderer.hpp"
#include "platform/sprites/TiledSprite.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gmock/gmock.h>

#include <algorithm>

namespace platform::test {
namespace {

// An atlas with a 40 x 20 sprite "Wide" (pivot at its lower left, borders of a quarter
// each side, an attach point) and two 10 x 10 frames "F1", "F2".
class SpriteKitTest : public EngineTest {
protected:
    SpriteKitTest() {
        engine.Scenes().CreateScene("Test");
        SpriteDefinition wide;
        wide.name = "Wide";
        wide.cell = {0, 0, 40, 20};
        wide.size = {40.0f, 20.0f};
        wide.pivot = {0.0f, 0.0f};
        wide.borderLeft = wide.borderRight = wide.borderBottom = wide.borderTop = 0.25f;
        wide.attachPoints.push_back({"badge", {10.0f, 5.0f, -1.0f}, 45.0f});
        // The cells lie side by side on the 64 x 20 page: Wide covers x 0 to 40, F1 40 to 50 and
        // F2 50 to 60.
        atlas = std::make_shared<SpriteCollection>("Test", Image(64, 20),
                                                   std::vector{wide, Frame("F1", 40), Frame("F2", 50)});
    }

    static SpriteDefinition Frame(const char* name, int x) {
        SpriteDefinition frame;
        frame.name = name;
        frame.cell = {x, 0, 10, 10};
        frame.size = {10.0f, 10.0f};
        return frame;
    }

    template <class T>
    T& Make(const char* sprite) {
        auto& component = SceneObject::Create("Sprite").AddComponent<T>();
        component.SetSprite(atlas, sprite);
        return component;
    }

    // Fetches the mesh anew on each call and runs no frame, so a check that follows a setter also
    // shows that the change took effect at once.
    static const Mesh& MeshOf(const BaseSprite& sprite) {
        return *sprite.Object().GetComponent<MeshFilter>()->SharedMesh();
    }

    // The x, then y, coordinates of the mesh's distinct vertex positions, sorted.
    static std::pair<std::vector<float>, std::vector<float>> Grid(const Mesh& mesh) {
        std::vector<float> xs;
        std::vector<float> ys;
        for (const Vector3& v : mesh.Vertices()) {
            xs.push_back(v.x);
            ys.push_back(v.y);
        }
        // Sorting comes first because std::unique drops only neighbouring equals. The comparison
        // is exact, so vertices of abutting quads count as one line only if their coordinates are
        // identical.
        for (auto* values : {&xs, &ys}) {
            std::sort(values->begin(), values->end());
            values->erase(std::unique(values->begin(), values->end()), values->end());
        }
        return {xs, ys};
    }

    std::shared_ptr<SpriteCollection> atlas;
};

TEST_F(SpriteKitTest, SpriteQuadFollowsPivotTintAndScaleAndANegativeScaleFlips) {
    auto& sprite = Make<Sprite>("Wide");
    sprite.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    // Wide is 40 across with its pivot at the left edge, so a scale of -2 sends 0..40 to 0..-80.
    // The quad flips over the pivot, while the size of its bounds stays positive.
    sprite.SetScale({-2.0f, 1.0f, 1.0f});
    const Mesh& mesh = MeshOf(sprite);
    EXPECT_THAT(Grid(mesh).first, ::testing::ElementsAre(-80.0f, 0.0f));
    EXPECT_THAT(Grid(mesh).second, ::testing::ElementsAre(0.0f, 20.0f));
    EXPECT_EQ(mesh.Colors().front(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(sprite.Renderer()->SharedMaterial(), atlas->Material());
    EXPECT_EQ(sprite.GetBounds().size, (Vector3{80.0f, 20.0f, 0.0f}));
}

TEST_F(SpriteKitTest, MissingSpritesDrawAsThePlaceholderSize) {
    auto& sprite = Make<Sprite>("Nope");
    EXPECT_EQ(sprite.SpriteId(), SpriteCollection::MissingSpriteId);
    EXPECT_EQ(sprite.GetBounds().size, (Vector3{64.0f, 64.0f, 0.0f}));
}

// SDL's software renderer copies a quad as one rectangle when its two triangles share the
// top-left to bottom-right diagonal, but rounds each such rectangle's edges on its own: a
// quad alone takes that diagonal, quads that abut keep the other so no seam opens between.
TEST_F(SpriteKitTest, QuadsAloneShareTheRectangleDiagonalAndAbuttingQuadsDoNot) {
    // Corners: 0 bottom left, 1 top left, 2 top right, 3 bottom right.
    const auto sharedCorners = [](const std::vector<int>& triangles, std::size_t quad) {
        // Collects the corners that both triangles of a quad use, which are the ends of its
        // diagonal. Each quad has six indices and four vertices of its own, so taking off quad * 4
        // gives a corner from 0 to 3: in quad 2, vertex 9 is corner 1.
        std::vector<int> shared;
        for (std::size_t i = 0; i < 3; ++i) {
            const int corner = triangles[quad * 6 + i];
            const auto second = triangles.begin() + static_cast<std::ptrdiff_t>(quad * 6 + 3);
            if (std::find(second, second + 3, corner) != second + 3) {
                shared.push_back(corner - static_cast<int>(quad) * 4);
            }
        }
        std::sort(shared.begin(), shared.end());
        return shared;
    };
    auto& sprite = Make<Sprite>("Wide");
    EXPECT_THAT(sharedCorners(MeshOf(sprite).Triangles(), 0), ::testing::ElementsAre(1, 3));
    auto& clipped = Make<ClippedSprite>("Wide");
    EXPECT_THAT(sharedCorners(MeshOf(clipped).Triangles(), 0), ::testing::ElementsAre(1, 3));

    auto& sliced = Make<SlicedSprite>("Wide");
    sliced.UseSpriteBorders();
    sliced.SetDimensions({100.0f, 50.0f});
    auto& tiled = Make<TiledSprite>("F1");
    tiled.SetDimensions({25.0f, 10.0f});
    for (const BaseSprite* joined :
         {static_cast<const BaseSprite*>(&sliced), static_cast<const BaseSprite*>(&tiled)}) {
        const std::vector<int>& triangles = MeshOf(*joined).Triangles();
        // At least two quads are needed for any to abut; with an empty mesh the loop below would
        // pass without checking a thing.
        ASSERT_GE(triangles.size(), 12u);
        for (std::size_t quad = 0; quad < triangles.size() / 6; ++quad) {
            EXPECT_THAT(sharedCorners(triangles, quad), ::testing::ElementsAre(0, 2)) << "quad " << quad;
        }
    }
}

TEST_F(SpriteKitTest, SlicedSpriteKeepsBordersAndShrinksThemWhenTheyDoNotFit) {
    auto& sliced = Make<SlicedSprite>("Wide");
    sliced.UseSpriteBorders();
    sliced.SetDimensions({100.0f, 50.0f});
    // Borders: 0.25 of 40 = 10 on the sides, 0.25 of 20 = 5 at top and bottom.
    EXPECT_THAT(Grid(MeshOf(sliced)).first, ::testing::ElementsAre(0.0f, 10.0f, 90.0f, 100.0f));
    EXPECT_THAT(Grid(MeshOf(sliced)).second, ::testing::ElementsAre(0.0f, 5.0f, 45.0f, 50.0f));
    // Three columns by three rows make nine patches, each of two triangles.
    EXPECT_EQ(MeshOf(sliced).Triangles().size(), 9u * 6u);

    sliced.SetAnchor(SpriteAnchor::MiddleCenter);
    // Two borders of 10 need 20 but only 10 is there, so each shrinks to 5. The middle column is
    // left with no width and its two edges fall together, which is why three x values remain
    // instead of four. The centre anchor puts them on both sides of 0.
    sliced.SetDimensions({10.0f, 50.0f});
    EXPECT_THAT(Grid(MeshOf(sliced)).first, ::testing::ElementsAre(-5.0f, 0.0f, 5.0f));

    sliced.SetBorderOnly(true);
    sliced.SetDimensions({100.0f, 50.0f});
    // The centre patch is left out, leaving eight of the nine.
    EXPECT_EQ(MeshOf(sliced).Triangles().size(), 8u * 6u);
}

TEST_F(SpriteKitTest, SlicedSpriteDrawsItsAtlasBordersUntilGivenItsOwn) {
    // Buttons load a sliced sprite by name and give it a size, nothing more.
    auto& sliced = Make<SlicedSprite>("Wide");
    sliced.SetDimensions({100.0f, 50.0f});
    EXPECT_THAT(Grid(MeshOf(sliced)).first, ::testing::ElementsAre(0.0f, 10.0f, 90.0f, 100.0f));
    EXPECT_FLOAT_EQ(sliced.BorderLeft(), 0.25f);

    // Borders given to the sprite stay through a change of picture.
    sliced.SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
    // Half of F1's width of 10 is 5 on each side. F1 has no borders of its own in the atlas, so
    // had the sprite gone back to those, only 0 and 100 would show.
    sliced.SetSprite("F1");
    EXPECT_THAT(Grid(MeshOf(sliced)).first, ::testing::ElementsAre(0.0f, 5.0f, 95.0f, 100.0f));
    sliced.SetSprite("Wide");
    // Setting the sprite alone would keep the borders of 0.5; this call returns to those in the
    // atlas.
    sliced.UseSpriteBorders();
    EXPECT_THAT(Grid(MeshOf(sliced)).first, ::testing::ElementsAre(0.0f, 10.0f, 90.0f, 100.0f));
}

TEST_F(SpriteKitTest, ClippedSpriteShowsItsFractionWithMatchingUvs) {
    auto& bar = Make<ClippedSprite>("Wide");
    // The rectangle is x, y, width and height as fractions of the sprite, so half of 40 leaves 20.
    bar.SetClipRect({0.0f, 0.0f, 0.5f, 1.0f});
    const Mesh& mesh = MeshOf(bar);
    EXPECT_THAT(Grid(mesh).first, ::testing::ElementsAre(0.0f, 20.0f));
    const SpriteDefinition& wide = atlas->Definition(atlas->GetSpriteIdByName("Wide"));
    // Vertex 2 is the top right corner. Its u must be cut by the same fraction as its position, or
    // the picture would be squeezed instead of clipped.
    EXPECT_FLOAT_EQ(mesh.Uv()[2].x, wide.uvMin.x + (wide.uvMax.x - wide.uvMin.x) * 0.5f);
    // Fractions past the ends are tolerated: 1.3 draws the full width, and a negative width draws
    // nothing, not a mirrored quad.
    bar.SetClipRect({0.0f, 0.0f, 1.3f, 1.0f});
    EXPECT_THAT(Grid(MeshOf(bar)).first, ::testing::ElementsAre(0.0f, 40.0f));
    bar.SetClipRect({0.0f, 0.0f, -0.2f, 1.0f});
    EXPECT_TRUE(MeshOf(bar).Vertices().empty());
}

TEST_F(SpriteKitTest, TiledSpriteCutsTheLastTiles) {
    auto& tiled = Make<TiledSprite>("F1");
    tiled.SetDimensions({25.0f, 10.0f});
    // Two whole tiles of 10 and a third cut to 5 fill the width of 25.
    EXPECT_THAT(Grid(MeshOf(tiled)).first, ::testing::ElementsAre(0.0f, 10.0f, 20.0f, 25.0f));
    EXPECT_EQ(MeshOf(tiled).Triangles().size(), 3u * 6u);
    // Uncapped, this would take 100000 tiles each way, ten thousand million in all, so the count
    // stops at MaxTiles.
    tiled.SetDimensions({1e6f, 1e6f});
    EXPECT_EQ(MeshOf(tiled).Triangles().size(), static_cast<std::size_t>(TiledSprite::MaxTiles) * 6u);
}

TEST_F(SpriteKitTest, AnimatorLoopsAndCompletesOnceClips) {
    auto& sprite = Make<Sprite>("F1");
    auto& animator = sprite.Object().AddComponent<SpriteAnimator>();
    animator.AddClip({"Reflect", {"F1", "F2"}, 4.0f, SpriteAnimationClip::WrapMode::Once});
    animator.AddClip({"Loop", {"F1", "F2"}, 4.0f, SpriteAnimationClip::WrapMode::Loop});
    int completed = 0;
    animator.Completed.Add([&](SpriteAnimator&) { ++completed; });

    ASSERT_TRUE(animator.Play("Reflect"));
    Frames(1);  // 0.25 s: the second frame
    EXPECT_EQ(sprite.SpriteId(), atlas->GetSpriteIdByName("F2"));
    // At 4 frames a second the two frames last 0.5 s, which is now used up. A Once clip then
    // reports completion, stops and leaves its last frame showing.
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(sprite.SpriteId(), atlas->GetSpriteIdByName("F2"));

    animator.Play("Loop");
    Frames(2);
    // Another 0.5 s is one full round of the loop, so it is back at its first frame and still
    // playing.
    EXPECT_EQ(sprite.SpriteId(), atlas->GetSpriteIdByName("F1"));
    EXPECT_TRUE(animator.IsPlaying("Loop"));
    EXPECT_FALSE(animator.Play("Missing"));
}

TEST_F(SpriteKitTest, AttachPointsBecomeChildrenAtThePoints) {
    auto& sprite = Make<Sprite>("Wide");
    sprite.SetScale({2.0f, 2.0f, 1.0f});
    auto& points = sprite.Object().AddComponent<SpriteAttachPoints>();
    SceneObject* badge = points.Point("badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->Parent(), &sprite.Object());
    // The sprite's own scale multiplies the point: (10, 5) becomes (20, 10), and z stays at -1
    // under a z scale of 1.
    EXPECT_EQ(badge->transform().LocalPosition(), (Vector3{20.0f, 10.0f, -1.0f}));

    // Edits the shared atlas definition in place; Refresh then carries the change over to the
    // child.
    atlas->MutableDefinition(sprite.SpriteId()).attachPoints[0].position.z = -3.0f;
    points.Refresh();
    // Refresh moves the existing child and does not replace it, so pointers to it stay good.
    EXPECT_EQ(points.Point("badge"), badge);
    EXPECT_EQ(badge->transform().LocalPosition().z, -3.0f);
}

TEST_F(SpriteKitTest, SpriteRendererDrawsOneTintedQuadByItsPivot) {
    auto& renderer = SceneObject::Create("Plain").AddComponent<SpriteRenderer>();
    EXPECT_EQ(renderer.DrawnMesh(), nullptr);
    renderer.SetSprite(atlas, "Wide");
    renderer.SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    ASSERT_NE(renderer.DrawnMesh(), nullptr);
    const Mesh& mesh = *renderer.DrawnMesh();
    EXPECT_EQ(Grid(mesh), (std::pair<std::vector<float>, std::vector<float>>{{0.0f, 40.0f}, {0.0f, 20.0f}}));
    // All four vertices carry the same tint, alpha included.
    EXPECT_EQ(mesh.Colors(), std::vector<Color>(4, Color(1.0f, 0.0f, 0.0f, 0.5f)));
    EXPECT_EQ(renderer.SharedMaterial(), atlas->Material());
    EXPECT_EQ(renderer.Sprite()->name, "Wide");
    // Without an atlas the name has nothing to refer to, so the mesh goes away again.
    renderer.SetSprite(nullptr, "Wide");
    EXPECT_EQ(renderer.DrawnMesh(), nullptr);
}

TEST_F(SpriteKitTest, SpriteCameraExtentsGrowWithTheScreenAroundTheDesign) {
    auto& camera = SceneObject::Create("Camera").AddComponent<SpriteCamera>();
    struct Case {
        int width;
        int height;
        Rect extents;
    };
    // The design area is 640 x 1136, and the extents grow on one axis only. At 768 x 1024 the
    // height stays 1136 and the width becomes 1136 * 0.75 = 852, with the extra 212 split into 106
    // on each side. At 900 x 1950 the width stays 640 and the height becomes 640 * 1950 / 900 =
    // 1386.67, with half of the extra 250.67 below the design.
    const Case cases[] = {
        {640, 1136, {0.0f, 0.0f, 640.0f, 1136.0f}},
        {320, 568, {0.0f, 0.0f, 640.0f, 1136.0f}},
        {768, 1024, {-106.0f, 0.0f, 852.0f, 1136.0f}},        // 3:4 tablet
        {900, 1950, {0.0f, -125.3333f, 640.0f, 1386.6667f}},  // 9:19.5 phone
    };
    for (const Case& c : cases) {
        engine.Screen().SetSize(c.width, c.height);
        const Rect e = camera.ScreenExtents();
        EXPECT_NEAR(e.x, c.extents.x, 0.01f) << c.width;
        EXPECT_NEAR(e.y, c.extents.y, 0.01f) << c.width;
        EXPECT_NEAR(e.width, c.extents.width, 0.01f) << c.width;
        EXPECT_NEAR(e.height, c.extents.height, 0.01f) << c.width;
    }
    // The design's lower-left corner is on the screen's lower left at the design aspect.
    engine.Screen().SetSize(320, 568);
    EXPECT_EQ(camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f}).XY(), Vector2::Zero());
    EXPECT_EQ(camera.WorldToScreenPoint({640.0f, 1136.0f, 0.0f}).XY(), (Vector2{320.0f, 568.0f}));
}

TEST_F(SpriteKitTest, LockedSpriteCameraExtentsKeepTheirSizeAndLetterBoxTheScreen) {
    auto& camera = SceneObject::Create("Camera").AddComponent<SpriteCamera>();
    engine.Screen().SetSize(768, 1024);
    camera.LockExtents();
    engine.Screen().SetSize(900, 1950);
    // Locking again changes nothing: the extents taken at 768 x 1024 stay, whatever the screen is
    // now.
    camera.LockExtents();
    const Rect e = camera.ScreenExtents();
    EXPECT_NEAR(e.x, -106.0f, 0.01f);
    EXPECT_NEAR(e.width, 852.0f, 0.01f);
    EXPECT_NEAR(e.height, 1136.0f, 0.01f) << "the 3:4 extents of the first lock";
    // 900 pixels wide at 852:1136 is 1200 high, centred in 1950: bars of 375 above and below.
    const Rect pixels = camera.PixelRect();
    EXPECT_NEAR(pixels.x, 0.0f, 0.01f);
    EXPECT_NEAR(pixels.y, 375.0f, 0.01f);
    EXPECT_NEAR(pixels.width, 900.0f, 0.01f);
    EXPECT_NEAR(pixels.height, 1200.0f, 0.01f);
    // World y 0 is the bottom of the locked extents, so it lands on top of the lower bar and not
    // at the screen's edge.
    EXPECT_NEAR(camera.WorldToScreenPoint({-106.0f, 0.0f, 0.0f}).y, 375.0f, 0.01f);
    engine.Screen().SetSize(2000, 1000);
    // The height now sets the limit: 1000 high at 852:1136 is 750 wide, which leaves 625 on either
    // side.
    EXPECT_NEAR(camera.PixelRect().x, (2000.0f - 750.0f) * 0.5f, 0.01f) << "bars at the sides";
}

}  // namespace
}  // namespace platform::test
