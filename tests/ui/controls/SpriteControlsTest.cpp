/*
 * Exercises the controls that wrap one drawable: plain and sliced sprites, a progress bar and a
 * rectangle mesh. Settings made on the control have to reach the wrapped object both when they
 * come before Load, where they are kept and applied, and when they come after it. The sprite name
 * is the exception, because Load takes its own. The progress bar adds a second, clipped sprite on
 * top and can move its value over a series of frames.
 */
#include "platform/sprites/ClippedSprite.hpp"
#include "platform/sprites/SlicedSprite.hpp"
#include "platform/sprites/Sprite.hpp"
#include "tests/ui/controls/ControlTestSupport.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KMesh.hpp"
#include "ui/controls/KProgressBar.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/meshes/RectMesh.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Alpha::test {
namespace {

class SpriteControlsTest : public ControlTest {};

TEST_F(SpriteControlsTest, SortingOrderAndLayerReachTheSpriteBeforeAndAfterLoad) {
    KSprite& early = Make<KSprite>("Early");
    early.SetSortingOrder(4);
    early.SetLayer(5);
    early.Load(Atlases::Gameplay, "Button");
    // The wrapped sprite is created with the order and layer stored earlier; a setter that only
    // forwarded to an existing sprite would lose them.
    EXPECT_EQ(early.Sprite()->SortingOrder(), 4);
    EXPECT_EQ(early.Sprite()->Object().Layer(), 5);
    early.SetSortingOrder(9);
    early.SetLayer(6);
    EXPECT_EQ(early.Sprite()->SortingOrder(), 9);
    EXPECT_EQ(early.Sprite()->Object().Layer(), 6);
    EXPECT_EQ(early.Size(), platform::Vector2(60, 40));
}

TEST_F(SpriteControlsTest, SpriteNameChangesThePictureOnlyOnceLoaded) {
    KSprite& sprite = Make<KSprite>("Flag");
    sprite.SetSpriteName("Plain");
    sprite.Load(Atlases::Gameplay, "Button");
    // Load's own argument wins over the name set before it. After Load the setter swaps the
    // picture, and the size follows it from 60 x 40 to 50 x 30.
    EXPECT_EQ(sprite.Sprite()->CurrentSprite()->name, "Button");
    sprite.SetSpriteName("Plain");
    EXPECT_EQ(sprite.Sprite()->CurrentSprite()->name, "Plain");
    EXPECT_EQ(sprite.Size(), platform::Vector2(50, 30));
}

TEST_F(SpriteControlsTest, AWrongNameShowsThePlaceholderAndAMissingAtlasNothing) {
    KSprite& wrong = Make<KSprite>("Wrong");
    wrong.Load(Atlases::Gameplay, "NoSuchSprite");
    EXPECT_TRUE(wrong.IsLoaded());
    // A name the atlas lacks still gives a drawable sprite, the placeholder, so CurrentSprite is
    // not null. An atlas that cannot be found gives null, yet the control counts as loaded in both
    // cases.
    EXPECT_EQ(wrong.Sprite()->SpriteId(), platform::SpriteCollection::MissingSpriteId);
    EXPECT_NE(wrong.Sprite()->CurrentSprite(), nullptr);
    KSprite& missing = Make<KSprite>("Missing");
    missing.Load("Atlases/Nowhere/Nowhere", "Button");
    EXPECT_TRUE(missing.IsLoaded());
    EXPECT_EQ(missing.Sprite()->CurrentSprite(), nullptr);
}

TEST_F(SpriteControlsTest, CloneCopiesPlaceAndPictureButNotTintOrOrder) {
    platform::SceneObject& parent = platform::SceneObject::Create("Panel");
    KSprite& sprite = Make<KSprite>("Flag", &parent);
    sprite.transform().SetLocalPosition({10, 20, -1});
    sprite.SetColor(Palette::Red);
    sprite.SetSortingOrder(5);
    sprite.SetLayer(3);
    sprite.Load(Atlases::Gameplay, "Button");
    // The copy gets the parent, local position, layer and picture, while its order starts again at
    // 0 and its tint at white. A caller that needs either one has to set it on the copy.
    KSprite& copy = sprite.Clone();
    EXPECT_EQ(copy.Object().Name(), "FlagCopy");
    EXPECT_EQ(copy.Object().Parent(), &parent);
    EXPECT_EQ(copy.transform().LocalPosition(), platform::Vector3(10, 20, -1));
    EXPECT_EQ(copy.Layer(), 3);
    EXPECT_EQ(copy.SortingOrder(), 0);
    EXPECT_EQ(copy.Sprite()->Color(), platform::Color::White());
    EXPECT_EQ(copy.Sprite()->CurrentSprite()->name, "Button");
}

TEST_F(SpriteControlsTest, ASlicedSpriteReportsTheDimensionsItWasGiven) {
    KSlicedSprite& sliced = Make<KSlicedSprite>("Frame");
    sliced.Load(Atlases::Gameplay, "Rect");
    EXPECT_EQ(sliced.Anchor(), platform::SpriteAnchor::MiddleCenter);
    sliced.SetSize({300, 120});
    EXPECT_EQ(sliced.Size(), platform::Vector2(300, 120));
    EXPECT_EQ(sliced.Sliced()->Dimensions(), platform::Vector2(300, 120));
    const platform::Bounds bounds = sliced.Sprite()->GetBounds();
    EXPECT_EQ(bounds.size.x, 300.0f);
    // With the anchor in the middle, a width of 300 spans -150 to 150, which puts the centre at 0.
    EXPECT_EQ(bounds.center.x, 0.0f) << "anchored at its middle";
}

TEST_F(SpriteControlsTest, TheBarShowsTheClampedFractionButKeepsTheValue) {
    KProgressBar& bar = Make<KProgressBar>("Progress");
    bar.SetSortingOrder(2);
    bar.Load(Atlases::Gameplay, "Button");
    ASSERT_NE(bar.Bar(), nullptr);
    EXPECT_EQ(bar.Bar()->Object().Name(), "Bar");
    EXPECT_EQ(bar.Bar()->SortingOrder(), 2);
    // The bar has the same sorting order as its background, and its z differs by -0.1.
    EXPECT_EQ(bar.Bar()->Object().transform().LocalPosition(), platform::Vector3(0, 0, -0.1f));
    bar.SetValue(1.3f);
    EXPECT_EQ(bar.Value(), 1.3f);
    // Only the clip is limited to 0..1: a value of 1.3 fills the bar, and -0.2 below empties it,
    // while Value returns exactly what was set.
    EXPECT_EQ(bar.Bar()->ClipRect().width, 1.0f);
    bar.SetValue(-0.2f);
    EXPECT_EQ(bar.Value(), -0.2f);
    EXPECT_EQ(bar.Bar()->ClipRect().width, 0.0f);
    bar.SetSortingOrder(7);
    EXPECT_EQ(bar.Bar()->SortingOrder(), 7);
    EXPECT_EQ(bar.Sprite()->SortingOrder(), 7);
}

TEST_F(SpriteControlsTest, BoostMovesTheValueOverFortyFramesThenCallsBack) {
    KProgressBar& bar = Make<KProgressBar>("Progress");
    bar.Load(Atlases::Gameplay, "Button");
    bar.SetValue(0.2f);
    int done = 0;
    std::vector<float> values;
    bar.Boost(0.5f, [&] { ++done; });
    // The limit of 45 frames ends the loop even if the callback never comes.
    for (int frame = 0; frame < 45 && done == 0; ++frame) {
        values.push_back(bar.Value());
        Frames(1);
    }
    // Stops the test here if the boost ended early, since values[39] is read below.
    ASSERT_GE(values.size(), 40u);
    // The first step is taken when the boost starts; each frame then adds 1/40 of 0.5.
    EXPECT_NEAR(values[0], 0.2125f, 1e-6f);
    EXPECT_NEAR(values[1], 0.225f, 1e-6f);
    // Forty steps of 0.5 / 40 = 0.0125 lead from 0.2 to 0.7. The loop records before it runs a
    // frame, so the first step is already in values[0] and the fortieth is in values[39].
    EXPECT_NEAR(values[39], 0.7f, 1e-6f);
    EXPECT_EQ(values.size(), 40u) << "the callback comes in the frame after the last step";
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(bar.Bar()->ClipRect().width, 0.7f, 1e-6f);
}

TEST_F(SpriteControlsTest, TheMeshControlWrapsARectangle) {
    KMesh& mesh = Make<KMesh>("Shade");
    mesh.SetSortingOrder(3);
    mesh.Load({100, 40}, Palette::Teal);
    EXPECT_EQ(mesh.Mesh()->Renderer()->SortingOrder(), 3);
    EXPECT_EQ(mesh.Size(), platform::Vector2(100, 40));
    mesh.SetSize({200, 40});
    // Resizing the control resizes the mesh itself, and the tint given to Load survives it.
    EXPECT_EQ(mesh.Mesh()->Size(), platform::Vector2(200, 40));
    EXPECT_EQ(mesh.Color(), Palette::Teal);
    mesh.SetColor(Palette::Gold);
    EXPECT_EQ(mesh.Mesh()->Color(), Palette::Gold);
    mesh.SetSortingOrder(8);
    EXPECT_EQ(mesh.Mesh()->Renderer()->SortingOrder(), 8);
}

}  // namespace
}  // namespace Alpha::test
