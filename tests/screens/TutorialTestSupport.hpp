#pragma once

#include "game/root/SceneController.hpp"
#include "platform/engine/Engine.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/effects/effect_assets.hpp"

namespace Alpha::test {

// The screen fixture on the design shape with the game's particle effects and presses at
// the screen's centre.
class TutorialTest : public Testing::ScreenFixture {
protected:
    TutorialTest() { RegisterEffectAssets(engine.Resources()); }

    static constexpr platform::Vector2 Centre{320, 568};

    void Wait(float seconds) { Seconds(seconds); }
    void Tap() { ScreenFixture::Tap(Centre); }
    static bool Touch() { return SceneController::Instance()->TouchEnabled(); }
};

}  // namespace Alpha::test
