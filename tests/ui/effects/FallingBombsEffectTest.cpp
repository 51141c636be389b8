/*
 * Checks the pool, spawning and fade of the falling shadows by stepping an engine frame by frame.
 * Each test makes its own effect through the fixture, switches emission on where it needs shadows,
 * and reads the pool and the list of spawned sprites. A frame lasts a quarter of a second here, so
 * a spawn period is two frames.
 */
#include "core/random.hpp"
#include "platform/engine/SceneObject.hpp"
#include "tests/ui/effects/EffectTestSupport.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/effects/FallingBombsEffect.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

class FallingBombsEffectTest : public EffectTest {
protected:
    FallingBombsEffect& Effect() { return Make<FallingBombsEffect>("FallingBombsEffect"); }
};

TEST_F(FallingBombsEffectTest, FiveTransparentShadowsWaitInThePool) {
    FallingBombsEffect& bombs = Effect();
    EXPECT_EQ(bombs.PoolSize(), 5);
    EXPECT_FALSE(bombs.EmissionEnabled());
    const platform::Vector3 screen = Help::TargetScreenSize();
    EXPECT_EQ(bombs.Size(), platform::Vector2(screen.x, screen.y));
    EXPECT_EQ(bombs.EmissionWidth, screen.x + screen.y);
    EXPECT_GT(bombs.BombSize.x, 0.0f);
    for (auto* child : bombs.Object().GetComponentsInChildren<KSprite>(true)) {
        EXPECT_EQ(child->Color().a, 0.0f);
        EXPECT_EQ(child->SpriteName(), FallingBombsEffect::BombSprite);
    }
    // Eight frames are four spawn periods, enough for a shadow to appear if emission were on.
    Frames(8);
    EXPECT_TRUE(bombs.Spawned().empty()) << "nothing falls before emission is on";
}

TEST_F(FallingBombsEffectTest, AWarKeepsAboutThirtyShadowsInTheAir) {
    FallingBombsEffect& bombs = Effect();
    bombs.SetColor(Palette::AlmostBlack);
    bombs.SetEmissionEnabled(true);
    // Two frames a spawn period; 40 s of war is well past the first shadows' 15 s path.
    Frames(160);
    // A 15 s path at one spawn each 0.5 s gives about 30 shadows. The lower bound leaves room for
    // periods whose tries all overlapped.
    EXPECT_GE(bombs.BombsCount(), 25);
    EXPECT_LE(bombs.BombsCount(), 32);
    EXPECT_GE(static_cast<int>(bombs.Spawned().size()), 25);
    for (const KSprite* bomb : bombs.Spawned()) {
        EXPECT_EQ(bomb->Color(), Palette::AlmostBlack);
        // Moving down and left by equal amounts keeps x - y constant, so the bound holds at any
        // point of the path, not just at the spawn line.
        EXPECT_LE(bomb->Position().x - bomb->Position().y, (bombs.EmissionWidth + bombs.BombSize.y) / 2)
            << "down and left at 45 degrees";
    }
}

TEST_F(FallingBombsEffectTest, ASpawnNeverOverlapsAShadowNearTheLine) {
    FallingBombsEffect& bombs = Effect();
    // A line one unit long, and shadows that hardly move: every try hits the first one.
    bombs.EmissionWidth = 1;
    bombs.Duration = 100000;
    bombs.SetEmissionEnabled(true);
    Frames(2);
    ASSERT_EQ(bombs.Spawned().size(), 1u);
    Frames(2);
    EXPECT_EQ(bombs.Spawned().size(), 1u) << "three tries on the same spot: no spawn this period";
}

TEST_F(FallingBombsEffectTest, SwitchedOffTheShadowsFadeButFinishTheirPath) {
    FallingBombsEffect& bombs = Effect();
    bombs.SetEmissionEnabled(true);
    Frames(2);
    ASSERT_EQ(bombs.Spawned().size(), 1u);
    // The pointer is taken before the switch-off because that empties Spawned() at once, while the
    // sprite itself lives on and is only deactivated at the end.
    KSprite* falling = bombs.Spawned().front();
    bombs.SetEmissionEnabled(false);
    EXPECT_TRUE(bombs.Spawned().empty());
    const platform::Vector3 before = falling->Position();
    Frames(4);
    EXPECT_EQ(falling->Color().a, 0.0f);
    EXPECT_LT(falling->Position().y, before.y) << "still falling";
    EXPECT_TRUE(falling->Object().ActiveSelf());
    // Sixty frames are 15 s, a whole path, on top of the four already run.
    Frames(60);
    EXPECT_FALSE(falling->Object().ActiveSelf());
    EXPECT_EQ(bombs.PoolSize(), 5);

    // A time scale of 0 stands everything still.
    bombs.SetEmissionEnabled(true);
    // Ten frames would be five spawn periods at normal speed.
    engine.Time().SetTimeScale(0);
    Frames(10);
    EXPECT_TRUE(bombs.Spawned().empty());
}

}  // namespace
}  // namespace Alpha::test
