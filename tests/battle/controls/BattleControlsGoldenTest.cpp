#include "battle/controls/ArmyRest.hpp"
#include "battle/controls/ExitBattleControl.hpp"
#include "battle/controls/TurnButton.hpp"

#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KMesh.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Alpha::test {
namespace {

// The battle's controls over the pale back of army building, at phone and tablet shapes
// with the text kept out. REGIME_UPDATE_GOLDEN=1 rewrites the pictures.
class BattleControlsGoldenTest : public Testing::ScreenFixture,
                                 public ::testing::WithParamInterface<Testing::ScreenShape> {
protected:
    BattleControlsGoldenTest() : ScreenFixture(GetParam()) {
        GameSession::SetCurrent(std::make_unique<GameSession>());
        const platform::Vector3 centre = Help::ScreenCenter();
        const platform::Vector3 size = Help::TargetScreenSize();
        auto& back = platform::SceneObject::Create("Back").AddComponent<KMesh>();
        back.transform().SetPosition({centre.x, centre.y, 10});
        back.Load({size.x, size.y}, Palette::FreeYellow);
    }

    void Finish(const std::string& name) {
        for (const auto& entry : log.Entries()) {
            ADD_FAILURE() << entry.message;
        }
        HideTexts();
        ExpectGolden(REGIME_GOLDEN_DIR, name);
    }

    platform::LogCapture log;
};

// Four turns to go, with the hints above the counter and the stars button.
TEST_P(BattleControlsGoldenTest, TheRestPanel) {
    Player::RealPlayer().SetArmyHints(true);
    GameSession::Current()->ArmyRest = 4;
    auto& rest = platform::SceneObject::Create("ArmyRest").AddComponent<ArmyRest>();
    rest.transform().SetPosition({Help::ScreenCenter().x, Help::ScreenCenter().y, 0});
    rest.Load();
    rest.AnimateIn(0);
    Seconds(1.5f);
    Finish("rest_panel");
}

// The menu pulled out at the bottom, with the turn button on the player's side above it.
TEST_P(BattleControlsGoldenTest, TheOpenBattleMenu) {
    auto& menu = platform::SceneObject::Create("ExitControl").AddComponent<ExitBattleControl>();
    menu.transform().SetPosition({Help::ScreenCenter().x, Help::TargetScreenZero().y, -20});
    menu.Load();
    menu.AnimateIn(0);
    auto& turn = platform::SceneObject::Create("TurnButton").AddComponent<TurnButton>();
    turn.transform().SetPosition({Help::ScreenCenter().x, Help::ScreenCenter().y + 110, -1});
    turn.Load();
    turn.Switch(false);
    Seconds(1.0f);
    menu.Open(nullptr);
    Seconds(1.0f);
    Finish("battle_menu_open");
}

INSTANTIATE_TEST_SUITE_P(Shapes, BattleControlsGoldenTest, ::testing::Values(Testing::PhoneShape, Testing::TabletShape),
                         [](const ::testing::TestParamInfo<Testing::ScreenShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Alpha::test
