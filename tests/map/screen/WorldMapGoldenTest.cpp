#include "map/MapMissile.hpp"
#include "tests/map/mid_game_world.hpp"
#include "tests/map/screen/WorldMapFixture.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Testing {
namespace {

// The map screen under the HUD at a phone and a tablet shape.
class WorldMapGoldenTest : public WorldMapFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    WorldMapGoldenTest() : WorldMapFixture(GetParam()) {}
};

// Texts stay out of the pictures (glyphs change between font library versions); the
// income labels keep their places.
TEST_P(WorldMapGoldenTest, AMidGameMapShowsPinsIconsIncomesAndTwoMissilesUnderTheHud) {
    Alpha::test::PrepareMidGame(Session());
    Alpha::WorldMap& map = OpenMap();
    Seconds(1.5f);
    EXPECT_EQ(map.Controller()->Missiles().size(), 2u);
    EXPECT_TRUE(map.Controller()->RegionAt(0)->LastIncomeVisible());
    HideTexts();
    ExpectGolden(REGIME_GOLDEN_DIR, "world_map_midgame_pins_icons_incomes_missiles");
}

INSTANTIATE_TEST_SUITE_P(Shapes, WorldMapGoldenTest, ::testing::Values(PhoneShape, TabletShape),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Testing
