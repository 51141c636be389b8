#pragma once

#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "platform/render/material_assets.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "tests/ui/controls/ControlTestSupport.hpp"
#include "ui/effects/effect_assets.hpp"

#include <memory>

namespace Alpha::test {

// A control test with the effects' scene assets and the material assets registered, a
// fresh player profile, the shared generator seeded and the root controller made.
class EffectTest : public ControlTest {
protected:
    EffectTest() {
        Player::SetRealPlayer(std::make_unique<Player>());
        Help::SetRandom(std::make_unique<RandomGenerator>(5));
        platform::RegisterMaterialAssets(engine.Resources());
        RegisterEffectAssets(engine.Resources());
        SceneController::Instance();
    }
    ~EffectTest() override {
        Help::SetRandom(nullptr);
        Player::SetRealPlayer(nullptr);
    }

    platform::SceneObject& RootCamera() { return SceneController::Instance()->SpriteCamera()->Object(); }
};

}  // namespace Alpha::test
