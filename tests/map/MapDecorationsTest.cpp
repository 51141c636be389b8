/*
 * Checks the map's moving and background decorations: the sea picture, clouds, birds, dots and
 * waves. Each test builds its component on a bare scene object, drives it by stepping frames of a
 * quarter of a second, and compares places and opacities with values worked out from speed and
 * time. Two random generators are seeded by the fixture, the engine's and the game's own, and the
 * last test proves that the decorations do not draw from the latter.
 */
#include "core/random.hpp"
#include "map/MapBackground.hpp"
#include "map/MapBird.hpp"
#include "map/MapBirds.hpp"
#include "map/MapCloud.hpp"
#include "map/MapClouds.hpp"
#include "map/MapContent.hpp"
#include "map/MapDots.hpp"
#include "map/MapWaves.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/sprites/Sprite.hpp"
#include "tests/map/MapSceneTest.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace Alpha::test {
namespace {

using platform::Vector2;
using platform::Vector3;

class MapDecorationsTest : public MapSceneTest {
protected:
    MapDecorationsTest() {
        // The last test builds a second generator with this same seed, so the two numbers must
        // change together.
        Help::SetRandom(std::make_unique<RandomGenerator>(3));
        platform::Random::InitState(3);
    }
    ~MapDecorationsTest() override { Help::SetRandom(nullptr); }
};

// The picture must reach round the whole view whatever the anchor, position and scale. Its scale
// is the larger ratio of view to content, but at least 1: a view of 2000 x 1500 over content of
// 1000 x 500 gives max(1, 2, 3) = 3.
TEST_F(MapDecorationsTest, TheSeaPictureGrowsAndFollowsSoItAlwaysCoversTheView) {
    platform::SceneObject& contentObject = platform::SceneObject::Create("Content");
    auto& content = contentObject.AddComponent<MapContent>();
    content.SetContentSize({1000, 500});
    content.ViewSize = {400, 300};
    auto& picture = platform::SceneObject::Create("Picture", &contentObject).AddComponent<MapBackground>();
    struct Case {
        Vector2 anchor;
        Vector2 position;
        Vector2 scale;
    };
    for (const Case& c : {
             Case{{0.5f, 0.5f}, {200, 150}, {1, 1}},      // inside the content
             Case{{0.5f, 0.5f}, {200, 150}, {0.2f, 0.2f}}, // zoomed out: the view is 2000 x 1500
             Case{{0.5f, 0.5f}, {200, 150}, {0.5f, 0.5f}}, // 800 x 600: taller than the content
             Case{{0.0f, 0.0f}, {100, 0}, {1, 1}},         // dragged past the content's left edge
         }) {
        content.SetAnchorPoint(c.anchor);
        content.SetPosition(c.position);
        content.SetScale(c.scale);
        picture.Follow(content);
        const platform::Rect view = content.GetViewRect();
        const float a = std::max({1.0f, view.width / 1000.0f, view.height / 500.0f});
        EXPECT_FLOAT_EQ(picture.transform().LocalScale().x, a);
        const Vector3 at = picture.transform().LocalPosition();
        // The picture's lower left corner may not lie inside the view, nor may its opposite corner
        // below; the small margin absorbs float rounding.
        EXPECT_LE(at.x, view.x + 1e-3f);
        EXPECT_LE(at.y, view.y + 1e-3f);
        EXPECT_GE(at.x + 1000 * a, view.x + view.width - 1e-3f);
        EXPECT_GE(at.y + 500 * a, view.y + view.height - 1e-3f);
    }
}

// At 30 units a second a frame moves a cloud 7.5 units to the left. Its opacity is its distance
// from the nearer edge divided by 150, held at 1 further in.
TEST_F(MapDecorationsTest, CloudsMoveThirtyUnitsASecondAndFadeAtBothEdges) {
    auto& clouds = platform::SceneObject::Create("Clouds").AddComponent<MapClouds>();
    clouds.ContentSize = {2400, 1600};
    clouds.Run();
    ASSERT_EQ(clouds.Lines().size(), 4u);
    EXPECT_FLOAT_EQ(clouds.Lines()[1].y, 400.0f);
    EXPECT_FLOAT_EQ(clouds.Lines()[1].dy, 280.0f);
    // Lines() gives read-only access, while SpawnCloud adds to the line it is handed, hence the
    // cast.
    MapClouds::CloudsLine& line = const_cast<MapClouds::CloudsLine&>(clouds.Lines()[0]);
    clouds.SpawnCloud(line, -1.0f);
    MapCloud& entering = *line.Clouds.back().Get();
    EXPECT_FLOAT_EQ(entering.Position().x, 2400.0f);
    EXPECT_FLOAT_EQ(entering.Speed, 1.0f) << "parallax 1";
    Frames(4);  // 1 s
    EXPECT_FLOAT_EQ(entering.Position().x, 2370.0f);
    EXPECT_NEAR(entering.Opacity(), 30.0f / 150.0f, 1e-5f);
    Frames(16);  // 5 s: 150 units in
    EXPECT_NEAR(entering.Opacity(), 1.0f, 1e-5f);

    // One frame on, the cloud is at 60 - 7.5 = 52.5, now fading by its distance from the left
    // edge.
    entering.SetPosition({60, entering.Position().y, 0});
    Frames(1);
    EXPECT_NEAR(entering.Opacity(), 52.5f / 150.0f, 1e-4f);
    // Eight more frames cover 60 units, more than the 52.5 left, so the cloud passes the edge. Its
    // object can still be read afterwards because it goes to the pool and is not destroyed.
    Frames(8);
    EXPECT_FLOAT_EQ(entering.Opacity(), 0.0f);
    EXPECT_GE(clouds.PoolSize(), 1u) << "back in the pool";
}

// At x = 1 a single frame carries the clouds over the left edge, which leaves the band empty. The
// replacement enters at 2400 and has moved one frame's 7.5 units by the time it is read.
TEST_F(MapDecorationsTest, AnEmptiedCloudBandTakesANewCloud) {
    auto& clouds = platform::SceneObject::Create("Clouds").AddComponent<MapClouds>();
    clouds.ContentSize = {2400, 1600};
    clouds.Run();
    auto& line = const_cast<MapClouds::CloudsLine&>(clouds.Lines()[2]);
    for (const auto& cloud : line.Clouds) {
        cloud->SetPosition({1, cloud->Position().y, 0});
    }
    Frames(2);
    EXPECT_FALSE(line.Clouds.empty());
    EXPECT_FLOAT_EQ(line.Clouds.back()->Position().x, 2400.0f - 7.5f);
}

TEST_F(MapDecorationsTest, BirdsPlacedByRunShowAtOnceAndLaterFlocksFadeIn) {
    auto& birds = platform::SceneObject::Create("Birds").AddComponent<MapBirds>();
    birds.ContentSize = {2400, 1600};
    birds.Run();
    // Held by value, so its size stays that of the first run when more birds are added.
    const std::vector<MapObject*> placed = birds.GetChildren();
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(placed.size() % 4, 0u) << "flocks of four";
    for (MapObject* bird : placed) {
        EXPECT_FLOAT_EQ(bird->Opacity(), 1.0f);
    }
    birds.Run();
    EXPECT_EQ(birds.GetChildren().size(), placed.size()) << "a second run does nothing";

    // A flock spawned after Run enters at the right edge and starts invisible, unlike those that
    // Run places; the last child belongs to it.
    birds.SpawnGroupOfBirds({2400, 800, 0}, MapBirds::DefaultDuration);
    MapObject& late = *birds.GetChildren().back();
    EXPECT_FLOAT_EQ(late.Opacity(), 0.0f);
    Frames(7);  // 1.5 s
    EXPECT_GT(late.Opacity(), 0.3f);
    EXPECT_LT(late.Opacity(), 0.7f);
    Frames(8);
    EXPECT_FLOAT_EQ(late.Opacity(), 1.0f);
    EXPECT_LT(late.Position().x, 2400.0f + 68.0f);
}

// The frames are numbered 0 to 7, so the one that follows 7 is 0.
TEST_F(MapDecorationsTest, ABirdFlapsThroughEightFramesTenASecond) {
    platform::SceneObject& object = platform::SceneObject::Create("bird");
    object.AddComponent<platform::Sprite>();
    auto& bird = object.AddComponent<MapBird>();
    bird.ShowFrame(6);
    Frames(1);  // 0.25 s: two frames on
    EXPECT_EQ(bird.CurrentFrame(), 7);
    Frames(1);
    EXPECT_EQ(bird.CurrentFrame(), 0) << "after the eighth, the first";
}

// The setters only raise flags, and the next frame rebuilds what is flagged and clears them. The
// material takes sizes as shares of the content: a dot of 4 on 400 x 200 is 0.01 by 0.02, and a
// space of 20 by 10 is 0.05 both ways.
TEST_F(MapDecorationsTest, TheDotsQuadAndMaterialAreRebuiltOnlyWhenFlagged) {
    auto& dots = platform::SceneObject::Create("Dots").AddComponent<MapDots>();
    dots.SetContentSize({400, 200});
    dots.SetDotSize(4);
    dots.SetSpace({20, 10});
    Frames(1);
    ASSERT_NE(dots.OwnMesh(), nullptr);
    ASSERT_NE(dots.OwnMaterial(), nullptr);
    EXPECT_EQ(dots.Dirty(), MapDots::None);
    EXPECT_EQ(dots.OwnMesh()->Vertices()[2], Vector3(400, 200, 0));
    EXPECT_EQ(dots.OwnMesh()->Triangles(), std::vector<int>({0, 1, 2, 0, 2, 3}));
    EXPECT_FLOAT_EQ(dots.OwnMaterial()->GetFloat("_dotSizeX"), 0.01f);
    EXPECT_FLOAT_EQ(dots.OwnMaterial()->GetFloat("_dotSizeY"), 0.02f);
    EXPECT_FLOAT_EQ(dots.OwnMaterial()->GetFloat("_spaceSizeX"), 0.05f);
    EXPECT_FLOAT_EQ(dots.OwnMaterial()->GetFloat("_spaceSizeY"), 0.05f);

    dots.SetOpacity(0.5f);
    // Opacity concerns the material alone, so the mesh must not be flagged with it.
    EXPECT_EQ(dots.Dirty(), MapDots::Material);
    Frames(1);
    EXPECT_FLOAT_EQ(dots.OwnMaterial()->GetFloat("_opacity"), 0.5f);
    EXPECT_EQ(dots.Dirty(), MapDots::None);
}

TEST_F(MapDecorationsTest, WavesRollInFromHalfTheOffsetAndOutToAllOfIt) {
    platform::SceneObject& group = platform::SceneObject::Create("Waves");
    group.transform().SetLocalPosition({0, 0, 0});
    for (int i = 0; i < 2; ++i) {
        platform::SceneObject& wave = platform::SceneObject::Create("Wave" + std::to_string(i), &group);
        wave.transform().SetLocalPosition({100, 50, 0});
        wave.AddComponent<MapObject>();
    }
    // Added after the waves, so that they are already its children when it starts.
    auto& waves = group.AddComponent<MapWaves>();
    waves.Offset = {40, 0, 0};
    ASSERT_EQ(waves.GetChildren().size(), 2u);
    EXPECT_LT(waves.TimeToNextRoll(), 3.0f);
    Frames(1);
    MapObject& first = *waves.GetChildren()[0];
    EXPECT_FLOAT_EQ(first.Opacity(), 0.0f);
    Frames(13);  // past the first roll's start
    bool rolled = false;
    // The moment of the roll is random, so the wave is polled for up to 20 frames. When it is
    // nearly opaque it must be close to its own place, x = 100.
    for (int frame = 0; frame < 20 && !rolled; ++frame) {
        rolled = first.Opacity() > 0.9f;
        if (rolled) {
            EXPECT_NEAR(first.Position().x, 100.0f, 5.0f);
        }
        Frames(1);
    }
    // Without this the test would pass even if no wave ever rolled in, as the check in the loop
    // would not run.
    EXPECT_TRUE(rolled);
}

// The sky falls at moments of the frame clock: a seeded game's rules draw the same numbers
// however long its clouds, birds and waves have been moving.
TEST_F(MapDecorationsTest, CloudsBirdsAndWavesLeaveTheRulesGeneratorUntouched) {
    auto& clouds = platform::SceneObject::Create("Clouds").AddComponent<MapClouds>();
    clouds.ContentSize = {2400, 1600};
    clouds.Run();
    auto& birds = platform::SceneObject::Create("Birds").AddComponent<MapBirds>();
    birds.ContentSize = {2400, 1600};
    birds.Run();
    platform::SceneObject::Create("Waves").AddComponent<MapWaves>();
    // 200 frames are 50 seconds, time enough for clouds to be replaced and waves to roll.
    Frames(200);
    ASSERT_FALSE(birds.GetChildren().empty());
    RandomGenerator untouched(3);
    // Equal next numbers from the same seed show that nothing was drawn from the rules' generator
    // in between.
    EXPECT_EQ(Help::Random().Next(1'000'000), untouched.Next(1'000'000));
}

}  // namespace
}  // namespace Alpha::test
