/*
 * Checks a burst of icons from its creation to the single callback at its end. Show returns raw
 * sprite pointers, which the tests use while the icons live; weak handles then tell whether the
 * icons are gone. The timing test sets its own 0.05 s step so that delays can be counted in whole
 * frames.
 */
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "tests/ui/effects/EffectTestSupport.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/effects/MoneyPuff.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector3;

class MoneyPuffTest : public EffectTest {};

TEST_F(MoneyPuffTest, NoIconsShowNothingAndCallNothing) {
    int calls = 0;
    EXPECT_TRUE(MoneyPuff::Show(MoneyPuff::Types::Coins, 0, {}, {}, 0, [&] { ++calls; }).empty());
    Frames(20);
    EXPECT_EQ(calls, 0);
}

TEST_F(MoneyPuffTest, IconsBurstThenFlyApartAndTheCallerHearsOnce) {
    engine.Time().SetFixedStep(0.05f);
    int calls = 0;
    const Vector3 source{300, 400, 0};
    const std::vector<KSprite*> icons =
        MoneyPuff::Show(MoneyPuff::Types::Coins, 3, source, {100, 1000, 0}, 0.2f, [&] { ++calls; }, 4);
    ASSERT_EQ(icons.size(), 3u);
    // The icons are destroyed by the end of the test, so the raw pointers must not be read after
    // the last flight; the handles can be.
    std::vector<platform::WeakHandle<KSprite>> handles;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(icons[i]->Object().Name(), "m" + std::to_string(i));
        EXPECT_EQ(icons[i]->SpriteName(), MoneyPuff::CoinsIcon);
        EXPECT_EQ(icons[i]->Object().Layer(), 4);
        // Depths of -0.01, -1.01 and -2.01 keep the icons from sharing a plane.
        EXPECT_FLOAT_EQ(icons[i]->Position().z, -(static_cast<float>(i) + 0.01f));
        handles.emplace_back(icons[i]);
    }
    // The burst: 0.5 s to a point 50 to 100 units away (plus the first frame's start).
    Frames(11);
    for (KSprite* icon : icons) {
        const Vector3 offset = icon->Position() - source;
        // Only x and y count, since z carries each icon's own depth.
        const float distance = platform::Vector2{offset.x, offset.y}.Magnitude();
        EXPECT_GE(distance, 49.9f);
        EXPECT_LE(distance, 100.1f);
    }
    // Each flight waits 0.2, 0.25 and 0.3 s after the burst before it leaves: one frame
    // apart, four frames (and the flight's own first step) after the burst.
    std::vector<Vector3> burst;
    for (KSprite* icon : icons) {
        burst.push_back(icon->Position());
    }
    std::vector<int> departure(3, -1);
    for (int frame = 1; frame <= 12; ++frame) {
        Frames(1);
        for (std::size_t i = 0; i < icons.size(); ++i) {
            // Exact comparison works because a waiting icon does not move; the check for a
            // negative entry keeps only the first frame of movement.
            if (departure[i] < 0 && !(icons[i]->Position() == burst[i])) {
                departure[i] = frame;
            }
        }
    }
    // The 0.2 s delay is four frames of 0.05 s; up to two more are allowed for the start of the
    // flight.
    EXPECT_GE(departure[0], 4);
    EXPECT_LE(departure[0], 6);
    EXPECT_EQ(departure[1] - departure[0], 1);
    EXPECT_EQ(departure[2] - departure[1], 1);
    Frames(40);
    // Three icons landed, yet the callback ran once for the whole group.
    EXPECT_EQ(calls, 1);
    for (const auto& handle : handles) {
        EXPECT_EQ(handle.Get(), nullptr);
    }
}

TEST_F(MoneyPuffTest, MoneyShowsBanknotes) {
    const auto icons = MoneyPuff::Show(MoneyPuff::Types::Money, 2, {}, {});
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[1]->SpriteName(), MoneyPuff::MoneyIcon);
}

}  // namespace
}  // namespace Alpha::test
