/*
 * Seeds the random sources, shows a pack of ten and then turns its first five cards one at a time,
 * closing the dialog that follows each tap. The test body only calls Check, and the suite is
 * instantiated once for the phone shape and once for the tablet shape.
 */
#include "battle/views/CardView.hpp"
#include "cards/splash/CardsSplashController.hpp"
#include "core/random.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "tests/cards/CardsGolden.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

// A ten-card pack with its first five cards turned by tap, at phone and tablet shapes.
class SplashGoldenTest : public CardsGoldenFixture {
protected:
    void Build(const std::string& name) override;
};

void SplashGoldenTest::Build(const std::string& name) {
    (void)name;
    // Seeding comes before the controller is created and loaded, so that draws made in those steps
    // repeat from run to run as well.
    Help::SetRandom(std::make_unique<RandomGenerator>(5));
    platform::Random::InitState(5);
    platform::ParticleSystem::ResetAutoSeeds(5);
    CardsSplashController& splash = CardsSplashController::Create();
    splash.Load(10);
    splash.Show(true, {});
    Seconds(2.0f);
    for (int slot = 0; slot < 5; ++slot) {
        Tap(WorldOf(splash.CardAt(slot)->Object()));
        Seconds(1.6f);
        DialogsPool::Current()->CurrentDialog()->InvokeClosing(DialogResult::Cancel);
        Seconds(1.6f);
    }
    // Drops the seeded generator so that later tests do not continue its sequence.
    Help::SetRandom(nullptr);
}

TEST_P(SplashGoldenTest, MatchesTheGoldenImage) {
    Check();
}

INSTANTIATE_TEST_SUITE_P(Cards, SplashGoldenTest,
                         ::testing::Values(GoldenCase{"splash", Testing::PhoneShape}, GoldenCase{"splash", Testing::TabletShape}),
                         GoldenName);

}  // namespace
}  // namespace Alpha::test
