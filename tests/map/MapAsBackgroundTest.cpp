/*
 * Checks how a map behaves as moving scenery behind a menu: its colours, its decorative missiles
 * and its slow drift. The fixture registers two scene assets built from the same row of regions,
 * which differ just in spacing, and Backdrop puts one of them on a menu object and starts it. Each
 * test then advances time in frames of 0.25 s and reads the backdrop and the map controller it
 * made. The random generator is shared state, so the fixture installs a seeded one and takes it
 * away at the end.
 */
#include "map/MapAsBackground.hpp"

#include "core/random.hpp"
#include "map/MapContent.hpp"
#include "map/MapController.hpp"
#include "map/MapGesture.hpp"
#include "map/MapMissile.hpp"
#include "map/MapPin.hpp"
#include "map/MapRegion.hpp"
#include "map/MapRegionView.hpp"
#include "map/map_asset.hpp"
#include "map/map_source.hpp"
#include "platform/engine/Color32.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "tests/map/MapSceneTest.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace Alpha::test {
namespace {

// A map of regions side by side `gap` units apart, as the scene asset "Prefabs/Maps/Row".
MapSource Row(float gap) {
    MapSource map;
    map.ContentSize = {2000, 1000};
    for (int i = 0; i < 3; ++i) {
        // With a gap of 400 the left edges fall at 100, 500 and 900; with 100 they fall at 100,
        // 200 and 300, which leaves 20 units between the 80-unit squares.
        const float x = 100.0f + gap * static_cast<float>(i);
        MapRegionSource region;
        region.Id = i;
        region.Outlines = {{{x, 100, 0}, {x + 80, 100, 0}, {x + 80, 180, 0}, {x, 180, 0}}};
        region.ZoomInCenter = {x + 40, 140};
        region.ZoomInSize = 80;
        region.RocketPlace = {x + 40, 140};
        region.Name = {x + 40, 150};
        // Pins sit 40 units in from the left edge, so the distance between neighbouring pins
        // equals the gap. The missile tests depend on this.
        region.Pin = {x + 40, 170};
        region.Icons = {x + 60, 140};
        map.Regions.push_back(region);
    }
    return map;
}

class MapAsBackgroundTest : public MapSceneTest {
protected:
    MapAsBackgroundTest() {
        // A constant seed makes the random choices the same on each run.
        Help::SetRandom(std::make_unique<RandomGenerator>(5));
        RegisterMapAssets(engine.Resources());
        for (const auto& [name, gap] : {std::pair{"Prefabs/Maps/Near", 100.0f}, std::pair{"Prefabs/Maps/Far", 400.0f}}) {
            // The lambda needs a plain local to capture, as a structured binding can't be captured
            // before C++20. It is captured by value because the builder runs after this loop has
            // ended.
            const float spacing = gap;
            engine.Resources().RegisterSceneAsset(name, [spacing](platform::SceneObject& object) {
                BuildMap(object, Row(spacing));
            });
        }
    }
    ~MapAsBackgroundTest() override { Help::SetRandom(nullptr); }

    // The asset name must be set before the start, which builds the map at once: tests read Map
    // without running a frame first.
    MapAsBackground& Backdrop(const char* map) {
        auto& backdrop = platform::SceneObject::Create("Menu").AddComponent<MapAsBackground>();
        backdrop.MapAsset = map;
        backdrop.StartBackground();
        return backdrop;
    }
    // Counts by walking the scene objects below the content, so it also finds missiles that the
    // controller's own list doesn't hold.
    static std::size_t MissilesUnder(const MapController& map) {
        return map.Content->Object().GetComponentsInChildren<MapMissile>().size();
    }
};

TEST_F(MapAsBackgroundTest, TheMapTurnsRedUntouchableAndWithoutEnvironment) {
    MapAsBackground& backdrop = Backdrop("Prefabs/Maps/Far");
    ASSERT_NE(backdrop.Map, nullptr);
    EXPECT_EQ(backdrop.Map->Content->AnchorPoint(), platform::Vector2(0.5f, 0.56f));
    // The colours are read after one frame, while the anchor above is checked straight after the
    // start.
    Frames(1);
    const MapRegionView& view = *backdrop.Map->RegionAt(0)->RegionView;
    EXPECT_TRUE(view.RegionColor1() == platform::Color32(198, 0, 33).ToColor());
    EXPECT_TRUE(view.EdgeColor() == platform::Color32(255, 0, 42).ToColor());
    EXPECT_FALSE(backdrop.Map->Content->Gesture()->Enabled());
    EXPECT_FALSE(backdrop.Map->EnableOilWells());
}

// The pins stand at x = 140, 240 and 340, so even the outer two are just 200 apart. Twelve frames
// give the backdrop 3 s to launch by itself, and the direct call must refuse too.
TEST_F(MapAsBackgroundTest, WithEveryPinWithin300UnitsNoMissileIsLaunched) {
    MapAsBackground& backdrop = Backdrop("Prefabs/Maps/Near");
    Frames(12);
    EXPECT_EQ(MissilesUnder(*backdrop.Map), 0u);
    EXPECT_FALSE(backdrop.LaunchOneMissile());
}

TEST_F(MapAsBackgroundTest, ADecorativeMissileFadesInOverASecondAndIsGoneAfterFive) {
    MapAsBackground& backdrop = Backdrop("Prefabs/Maps/Far");
    backdrop.MoveAround = false;
    Frames(1);  // the first missile leaves now
    std::vector<MapMissile*> missiles = backdrop.Map->Content->Object().GetComponentsInChildren<MapMissile>();
    ASSERT_EQ(missiles.size(), 1u);
    MapMissile& missile = *missiles.front();
    EXPECT_FALSE(missile.TurnsVisible());
    EXPECT_TRUE(backdrop.Map->Missiles().empty()) << "not the controller's";
    // The missile destroys itself during the test, so its end is seen through a weak handle; the
    // plain reference must not be used after the last frames.
    platform::WeakHandle<MapMissile> handle(&missile);
    Frames(5);  // 1.25 s
    EXPECT_FLOAT_EQ(missile.Opacity(), 1.0f);
    Frames(12);  // 4.25 s
    ASSERT_TRUE(handle);
    EXPECT_LT(missile.Opacity(), 1.0f);
    // This brings the missile to 5.5 s, past its five-second life.
    Frames(5);
    EXPECT_FALSE(handle);
}

// Across, the drift follows the ellipse; the content's own limits may hold it up and down.
TEST_F(MapAsBackgroundTest, TheDriftCirclesAnEllipseAndStopsWhereItIsWhenTurnedOff) {
    MapAsBackground& backdrop = Backdrop("Prefabs/Maps/Far");
    // At angle 0 the ellipse formula gives centre.x - 300, so a centre 300 to the right makes the
    // drift begin exactly where the map rests.
    const platform::Vector2 centre = backdrop.Map->Content->Position() + platform::Vector2{300.0f, 0.0f};
    Frames(8);  // 2 s: angle 0.16
    const float angle = backdrop.OffsetAngle();
    EXPECT_NEAR(angle, 0.16f, 1e-4f);
    const platform::Vector2 at = backdrop.Map->Content->Position();
    // The angle grows by 0.08 a second. At 0.16 the cosine is about 0.987, so the content has
    // moved some 3.8 units right of its start.
    EXPECT_NEAR(at.x, centre.x - 300.0f * std::cos(angle), 1e-2f);

    backdrop.MoveAround = false;
    // The content is moved by hand while the drift is off; the angle must hold still over the next
    // second.
    backdrop.Map->Content->SetPosition({10, 20});
    Frames(4);
    EXPECT_FLOAT_EQ(backdrop.OffsetAngle(), angle);

    backdrop.MoveAround = true;
    backdrop.RunAction(backdrop.ActionBackgroundOffsetTo({0, 100}, 1.0f));
    // Five frames are 1.25 s, longer than the one-second action, so the offset has arrived and can
    // be compared exactly.
    Frames(5);
    EXPECT_EQ(backdrop.BackgroundOffset(), platform::Vector2(0, 100));
}

}  // namespace
}  // namespace Alpha::test
