/*
 * Tests the effects shown over map regions: the holder that plays a region's icons in turn, the
 * war, cataclysm and plague icons, a simple effect and a money bonus. Time passes through Frames,
 * at 0.25 s a frame, so the frame counts are chosen to fall clearly before or after the end of an
 * effect. Effects may destroy themselves, so the tests watch them through weak handles and not
 * through the references they started with.
 */
#include "map/MapFxSimple.hpp"
#include "map/MapIconCataclysm.hpp"
#include "map/MapIconPlague.hpp"
#include "map/MapIconWar.hpp"
#include "map/MapIcons.hpp"
#include "map/MapMoneyBonus.hpp"
#include "map/map_icon_assets.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "tests/map/MapSceneTest.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Alpha::test {
namespace {

using Icons = MapRegionIcons;

class MapIconsTest : public MapSceneTest {
protected:
    // Member initialisers run before this body, so holder already exists when the assets are
    // registered. They still come before any SetIcons call, which is when icons are needed.
    MapIconsTest() { RegisterMapIconAssets(engine.Resources()); }

    MapIcons& holder = platform::SceneObject::Create("Icons").AddComponent<MapIcons>();

    // Steps frames, noting the slot that plays at each, until `seconds` have passed.
    std::vector<int> Played(float seconds) {
        std::vector<int> order;
        for (float t = 0; t < seconds; t += 0.25f) {
            // Repeats are folded together: an icon that plays two cycles in a row gives one entry.
            // The slot is read before the frame is stepped, so the state after the last frame is
            // not noted.
            if (order.empty() || order.back() != holder.CurrentIdx()) {
                order.push_back(holder.CurrentIdx());
            }
            Frames(1);
        }
        return order;
    }
    template <class T>
    T& Instantiated(const char* asset) {
        platform::SceneObject& object = engine.Resources().Load<platform::SceneAsset>(asset)->Instantiate();
        // The asset must be registered and its root object must carry a T, since both results are
        // dereferenced directly.
        return *object.GetComponent<T>();
    }
};

// One cycle is 2.5 s for the war icon, 3.0 s for the cataclysm and 2.9 s for the plague.
TEST_F(MapIconsTest, IconsPlayInSlotOrderOneCycleEachAndWrapAround) {
    struct Case {
        Icons icons;
        float seconds;
        std::vector<int> order;
    };
    // Slots are 0 for war, 1 for cataclysm and 2 for plague. The extra 1.0 s reaches into the
    // cycle after the wrap: war and plague end at about 5.4 s, and by 6.4 s slot 0 is playing
    // again. Plague alone wraps onto itself, so two cycles still read as {2}.
    const std::vector<Case> cases{
        {Icons::War | Icons::Plague, 2.5f + 2.9f + 1.0f, {0, 2, 0}},
        {Icons::All, 2.5f + 3.0f + 2.9f + 1.0f, {0, 1, 2, 0}},
        {Icons::Plague, 2.9f * 2, {2}},
    };
    for (const Case& c : cases) {
        MapIcons& icons = platform::SceneObject::Create("Case").AddComponent<MapIcons>();
        icons.SetIcons(c.icons);
        std::vector<int> order;
        for (float t = 0; t < c.seconds; t += 0.25f) {
            if (order.empty() || order.back() != icons.CurrentIdx()) {
                order.push_back(icons.CurrentIdx());
            }
            Frames(1);
        }
        EXPECT_EQ(order, c.order) << static_cast<int>(c.icons);
        EXPECT_TRUE(icons.InAction());
    }
}

TEST_F(MapIconsTest, AnIconTakenAwayWhilePlayingFinishesItsCycleThenTheLoopStops) {
    holder.SetIcons(Icons::Cataclysm);
    ASSERT_NE(holder.Item(1), nullptr);
    auto* playing = dynamic_cast<MapIconCataclysm*>(holder.Item(1));
    ASSERT_NE(playing, nullptr);
    Frames(4);
    holder.SetIcons(Icons::None);
    // The slot empties at once, while the icon that was in it lives on until its cycle is over.
    EXPECT_EQ(holder.Item(1), nullptr);
    platform::WeakHandle<MapIconCataclysm> icon(playing);
    Frames(6);  // 2.5 s of the 3.0 s cycle
    EXPECT_TRUE(icon) << "still playing its cycle";
    EXPECT_TRUE(holder.InAction());
    // 14 frames make 3.5 s, past the 3.0 s cycle. With no slot filled, nothing follows and the
    // icon is gone.
    Frames(4);
    EXPECT_FALSE(icon);
    EXPECT_FALSE(holder.InAction());
}

TEST_F(MapIconsTest, AnIconAddedWhileAnotherPlaysJoinsWhenTheCycleEnds) {
    holder.SetIcons(Icons::Cataclysm);
    Frames(2);
    holder.SetIcons(Icons::Cataclysm | Icons::War);
    ASSERT_NE(holder.Item(0), nullptr);
    EXPECT_EQ(holder.CurrentIdx(), 1) << "not interrupted";
    // The cataclysm has had 0.5 s, so about 2.5 s of it remain, and the last second of the 3.5 s
    // falls to the war icon.
    EXPECT_EQ(Played(3.5f), std::vector<int>({1, 0}));
}

TEST_F(MapIconsTest, TheNextIconIsTheFirstFilledSlotAfterTheCurrentOneOrNone) {
    EXPECT_EQ(holder.GetNextFx(), nullptr);
    // -1 stands for no current slot, so callers must not use the index unchecked.
    EXPECT_EQ(holder.CurrentIdx(), -1);
    EXPECT_FALSE(holder.InAction());
    // The assets are registered, so the null comes from the value passed: neither None nor All
    // names one single icon.
    EXPECT_EQ(holder.CreateFx(Icons::None), nullptr);
    EXPECT_EQ(holder.CreateFx(Icons::All), nullptr);
}

TEST_F(MapIconsTest, BombsStartUpTheirLineAndComeBackAfterEachCycle) {
    auto& war = Instantiated<MapIconWar>("Prefabs/MapIconWar");
    ASSERT_EQ(war.Bombs().size(), 3u);
    ASSERT_NE(war.Explosion(), nullptr);
    EXPECT_FLOAT_EQ(war.Explosion()->Opacity(), 0.0f);
    std::vector<platform::Vector3> start;
    for (MapObject* bomb : war.Bombs()) {
        EXPECT_FLOAT_EQ(bomb->Opacity(), 0.0f);
        start.push_back(bomb->Position());
    }
    // A negative distance puts a bomb up and to the right of its target.
    const platform::Vector3 up = MapIconWar::BombPosition({0, 0, 0}, -30.0f);
    EXPECT_GT(up.x, 0.0f);
    EXPECT_GT(up.y, 0.0f);
    int ended = 0;
    war.Run([&] { ++ended; });
    // 3.0 s, enough for the 2.5 s cycle. Run plays one cycle and calls back once; it does not
    // repeat by itself.
    Frames(12);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(war.InAction());
    for (std::size_t k = 0; k < start.size(); ++k) {
        // Bombs must be back exactly where they began, or they would drift further with each cycle
        // the icon is played.
        EXPECT_EQ(war.Bombs()[k]->Position(), start[k]);
    }
    EXPECT_EQ(war.Position(), platform::Vector3(0, 0, 0));
}

TEST_F(MapIconsTest, TheCataclysmMakesFortyDropsAndThePlagueFindsItsSpots) {
    auto& cataclysm = Instantiated<MapIconCataclysm>("Prefabs/MapIconCataclysm");
    EXPECT_EQ(cataclysm.Drops().size(), 40u);
    // The 40 drops are children of the icon, next to three other children.
    EXPECT_EQ(cataclysm.GetChildren().size(), 43u);
    auto& plague = Instantiated<MapIconPlague>("Prefabs/MapIconPlague");
    EXPECT_EQ(plague.Spots().size(), 5u);
}

TEST_F(MapIconsTest, AnIdleIconIsDestroyedAtOnce) {
    auto& plague = Instantiated<MapIconPlague>("Prefabs/MapIconPlague");
    platform::WeakHandle<MapIconPlague> handle(&plague);
    // Run was never called, so there is no cycle to finish and one frame is enough.
    plague.Destroy();
    Frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(MapIconsTest, ASimpleEffectDestroyedWhileRunningShrinksAwayAndCallsBackOnce) {
    platform::SceneObject& object = platform::SceneObject::Create("Fx");
    auto& fx = object.AddComponent<MapFxSimple>();
    EXPECT_FLOAT_EQ(fx.Opacity(), 0.0f);
    EXPECT_EQ(fx.Scale(), platform::Vector3(0, 0, 0));
    int called = 0;
    fx.Run([&] { ++called; });
    Frames(3);
    EXPECT_GT(fx.Opacity(), 0.0f);
    platform::WeakHandle<MapFxSimple> handle(&fx);
    // Destroyed after 0.75 s of its three seconds, the effect still gets to call back, and it is
    // gone within the next second.
    fx.Destroy();
    Frames(4);
    EXPECT_FALSE(handle);
    EXPECT_EQ(called, 1);
    // Four more seconds go past the time at which the full run would have ended, to show that no
    // second call comes then.
    Frames(16);
    EXPECT_EQ(called, 1);
}

TEST_F(MapIconsTest, ASimpleEffectLeftAloneCallsBackOnceAfterItsThreeSeconds) {
    auto& fx = platform::SceneObject::Create("Fx").AddComponent<MapFxSimple>();
    int called = 0;
    fx.Run([&] { ++called; });
    // 2.75 s, just short of the end; the three frames after it bring the time to 3.5 s.
    Frames(11);
    EXPECT_EQ(called, 0);
    Frames(3);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(fx.Opacity(), 0.0f);
}

TEST_F(MapIconsTest, AMoneyBonusShowsItsAmountInLightGreenAndFliesAway) {
    auto& bonus = platform::SceneObject::Create("Bonus").AddComponent<MapMoneyBonus>();
    bonus.SetValue(1500);
    ASSERT_NE(bonus.Label(), nullptr);
    // The text has a plus sign and a dot between the thousands.
    EXPECT_EQ(bonus.Label()->Text(), "+1.500");
    // Compared before SetOpacity, which changes the alpha of this same colour.
    EXPECT_TRUE(bonus.Label()->Color() == Palette::LightGreen);
    bonus.SetOpacity(0.5f);
    EXPECT_FLOAT_EQ(bonus.Label()->Color().a, 0.5f);
    platform::WeakHandle<MapMoneyBonus> handle(&bonus);
    bonus.Play();
    // The bonus removes itself after Play, so its reference must not be used from here on.
    Frames(10);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace Alpha::test
