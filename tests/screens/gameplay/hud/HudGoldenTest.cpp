/*
 * Draws the head-up display and compares it with stored pictures, once for each screen shape. The
 * fixture gives the engine's generator, the particle systems and the rules' generator fixed seeds,
 * so that moving effects come out alike on each run, and lays a back behind the scene. A test then
 * builds its controls at places derived from the target screen, runs the clock for a fixed time
 * and ends with Finish, which makes the comparison.
 */
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/render/material_assets.hpp"
#include "platform/sprites/SpriteAnchor.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "screens/gameplay/hud/CoinsUpdater.hpp"
#include "screens/gameplay/hud/ConsulUpdater.hpp"
#include "screens/gameplay/hud/GameplayWeather.hpp"
#include "screens/gameplay/hud/MoneyUpdater.hpp"
#include "screens/gameplay/hud/TurnsCounter.hpp"
#include "screens/gameplay/hud/VungleButton.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/Counter.hpp"
#include "ui/controls/CounterButton.hpp"
#include "ui/controls/KMesh.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/effects/ScreenWater.hpp"
#include "ui/effects/effect_assets.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Alpha::test {
namespace {

// Makes an object with the wanted component at a world position; a null parent leaves it without
// one. The parent is set before the position, so a child can be given screen coordinates just like
// a free object.
template <class T>
T& At(platform::SceneObject* parent, const char* name, platform::Vector3 position) {
    platform::SceneObject& object = platform::SceneObject::Create(name);
    if (parent != nullptr) {
        object.SetParent(parent, false);
    }
    object.transform().SetPosition(position);
    return object.AddComponent<T>();
}

// The head-up display's parts (the video offer among them) over a white back, as the gameplay root lays them out, at phone
// and tablet shapes with the text kept out. REGIME_UPDATE_GOLDEN=1 rewrites the pictures.
class HudGoldenTest : public ::Testing::ScreenFixture, public ::testing::WithParamInterface<::Testing::ScreenShape> {
protected:
    // The seeds are set before anything is built, because a draw made earlier would shift the ones
    // after it and change the picture.
    HudGoldenTest() : ScreenFixture(GetParam()) {
        platform::Random::InitState(3);
        platform::ParticleSystem::ResetAutoSeeds(3);
        Help::SetRandom(std::make_unique<RandomGenerator>(3));
        GameSession::SetCurrent(std::make_unique<GameSession>());
        const platform::Vector3 centre = Help::ScreenCenter();
        const platform::Vector3 size = Help::TargetScreenSize();
        // The back stands at z 10, behind the panel at -10 and the counters at -11.
        At<KMesh>(nullptr, "Back", {centre.x, centre.y, 10}).Load({size.x, size.y}, platform::Color::White());
    }
    // Takes the seeded generator out again, so that its fixed draws do not carry over into a later
    // test.
    ~HudGoldenTest() override { Help::SetRandom(nullptr); }

    KSlicedSprite& TopPanel() {
        const platform::Vector3 zero = Help::TargetScreenZero();
        const platform::Vector3 max = Help::TargetScreenMax();
        const platform::Vector3 size = Help::TargetScreenSize();
        // With the lower left anchor this is the panel's bottom corner: it lies 125 below the top
        // edge and the panel is 112 high, which leaves 13 free above it.
        KSlicedSprite& panel = At<KSlicedSprite>(nullptr, "TopPanel", {zero.x, max.y - 125, -10});
        panel.Load(Atlases::Gameplay, "TopPanel");
        panel.SetAnchor(platform::SpriteAnchor::LowerLeft);
        panel.SetSize({size.x, 112});
        panel.SetBorder(0.3f, 0.0f, 0.3f, 0.0f);
        // Money and turns stand at fractions of the width, and coins at a fixed step from the
        // centre, so the row spreads with the screen. On a width of 640 starting at 0 they would
        // be at 83.2, 360 and 553.6.
        At<Counter>(&panel.Object(), "Money", {zero.x + 0.13f * size.x, max.y - 62, -11})
            .Load<MoneyUpdater>(Palette::AlmostBlack, "MoneyIcon");
        At<Counter>(&panel.Object(), "Coins", {Help::ScreenCenter().x + 40, max.y - 62, -11})
            .Load<CoinsUpdater>(Palette::Gold, "CoinsIcon");
        At<TurnsCounter>(&panel.Object(), "Turns", {zero.x + 0.865f * size.x, max.y - 62, -11}).Load();
        return panel;
    }

    // Has to be the last step of a test: it takes the texts out of the scene, and whatever is
    // added later is not in the picture.
    void Finish(const std::string& name) {
        HideTexts();
        ExpectGolden(REGIME_GOLDEN_DIR, name);
    }
};

TEST_P(HudGoldenTest, TheBottomRowWithTheEndTurnButtonAndItsBadge) {
    // The capture starts before the first control is made, so messages logged while loading count
    // as well as those from the running frames.
    platform::LogCapture log;
    KSlicedSprite& panel = TopPanel();
    const platform::Vector3 money = Find("TopPanel/Money")->transform().LocalPosition();
    platform::SceneObject& video = platform::SceneObject::Create("Vungle");
    video.SetParent(&panel.Object(), false);
    // The button hangs on the money's own local place, 75 to the right, 71 lower and slightly in
    // front, so it moves along when the counter's fraction of the width gives another place.
    video.transform().SetLocalPosition(money + platform::Vector3{75, -71, -0.1f});
    video.AddComponent<VungleButton>().Load();
    const platform::Vector3 zero = Help::TargetScreenZero();
    const platform::Vector3 size = Help::TargetScreenSize();
    CounterButton& avatar = At<CounterButton>(nullptr, "AvatarButton", {zero.x + 0.25f * size.x, 130, -10});
    avatar.Load("AvatarButton");
    avatar.DisableCounter();
    // A count above zero is set before loading; the button would be drawn differently with none
    // left, as it then shows a plus.
    Player::RealPlayer().SetConsul(3);
    At<CounterButton>(nullptr, "ConsulButton", {zero.x + 0.75f * size.x, 130, -10})
        .Load<ConsulUpdater>("ConsulButton");
    CentralButton& central = At<CentralButton>(nullptr, "CentralButton", {Help::ScreenCenter().x, 130, -10});
    central.Load(CentralButton::Types::Map);
    // The button is loaded as one type and switched to the other, so the picture also covers the
    // change between them.
    central.SetType(CentralButton::Types::EndTurn);
    central.ShowNotification();
    Seconds(1.0f);
    // Each message becomes a failure of its own and the test goes on, so the picture is compared
    // even when something was logged.
    for (const auto& entry : log.Entries()) {
        ADD_FAILURE() << entry.message;
    }
    Finish("end_turn");
}

TEST_P(HudGoldenTest, RainWithFog) {
    // The materials and effect assets are registered before the weather starts, because its
    // effects are built from them.
    platform::RegisterMaterialAssets(engine.Resources());
    RegisterEffectAssets(engine.Resources());
    ScreenWater::AddTo(SceneController::Instance()->SpriteCamera()->Object());
    platform::SceneObject& root = platform::SceneObject::Create("SceneRoot");
    root.transform().SetPosition(Help::ScreenCenter());
    TopPanel();
    GameplayWeather weather(root);
    weather.StartCataclysmEffect();
    // The length of this run is part of the picture: with the same seeds, another duration would
    // show the rain and fog at another moment.
    Seconds(3.0f);
    Finish("rain");
}

// The shape's name becomes the end of the test's name, so names must differ from each other and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, HudGoldenTest, ::testing::Values(::Testing::PhoneShape, ::Testing::TabletShape),
                         [](const ::testing::TestParamInfo<::Testing::ScreenShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Alpha::test
