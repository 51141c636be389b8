/*
 * Checks a region's tap limit and the label that shows its last income. The label flips on the y
 * axis: it opens when an income first appears, swaps text and colour in place while open, and
 * closes when the income is 0.
 */
#include "map/MapRegion.hpp"

#include "platform/engine/Color32.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "tests/map/MapSceneTest.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

class MapRegionTest : public MapSceneTest {
protected:
    MapRegion& region = platform::SceneObject::Create("Region").AddComponent<MapRegion>();
    KText& Label() { return *region.LastIncomeText(); }
};

TEST_F(MapRegionTest, ARegionTapsWithinAThirdOfASecondAndStartsWithItsIncomeHidden) {
    ASSERT_NE(region.Tap.Get(), nullptr);
    EXPECT_FLOAT_EQ(region.Tap->TimeLimit(), 0.3f);
    ASSERT_NE(region.LastIncomeText(), nullptr);
    EXPECT_FALSE(region.LastIncomeVisible());
    EXPECT_FALSE(Label().Visible());
    // Scale y of 0 is the closed end of the flip, so the first income opens from here.
    EXPECT_EQ(Label().Scale(), platform::Vector3(1, 0, 1));
}

TEST_F(MapRegionTest, TheIncomeFlipsInOnceAndThenOnlyChangesItsTextAndColour) {
    region.ShowLastIncome(2500, 0);
    EXPECT_TRUE(Label().Visible());
    EXPECT_EQ(Label().Text(), "+2.500");
    EXPECT_TRUE(Label().Color() == platform::Color32(0, 160, 0, 255).ToColor());
    Frames(4);
    EXPECT_EQ(Label().Scale(), platform::Vector3(1, 1, 1));

    region.ShowLastIncome(-40, 3);
    EXPECT_EQ(Label().Text(), "-40");
    EXPECT_TRUE(Label().Color() == platform::Color32(142, 1, 20, 255).ToColor());
    EXPECT_EQ(Label().Scale(), platform::Vector3(1, 1, 1)) << "no second flip";

    // The region's flag drops at once, but the label stays visible until its flip-out ends; the
    // two must not be taken for the same state.
    region.ShowLastIncome(0, 3);
    EXPECT_FALSE(region.LastIncomeVisible());
    EXPECT_TRUE(Label().Visible()) << "still flipping out";
    Frames(4);
    EXPECT_FALSE(Label().Visible());
}

}  // namespace
}  // namespace Alpha::test
