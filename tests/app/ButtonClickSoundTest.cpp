/*
 * Loads the start-up's default click from the built sounds, hands it to ButtonClickSound and
 * checks that the buttons now use it.
 */
#include "app/ButtonClickSound.hpp"

#include "game/root/AppDelegate.hpp"
#include "game/root/SoundManager.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/audio_assets.hpp"
#include "platform/engine/Engine.hpp"
#include "ui/controls/KButton.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

// The start-up's default click, from the built sounds, becomes the buttons' default.
TEST(ButtonClickSoundTest, TheStartUpsClickBecomesTheButtonsDefault) {
    platform::EngineOptions options;
    options.assetRoot = REGIME_BUILT_ASSET_DIR;
    platform::Engine engine(options);
    // Registered before GetClip, which needs a loader to make a clip of the asset.
    platform::RegisterAudioLoaders(engine.Resources());
    const auto clip = Alpha::SoundManager::GetClip(Alpha::AppDelegate::DefaultClickClip);
    ASSERT_NE(clip, nullptr) << "the built sounds hold " << Alpha::AppDelegate::DefaultClickClip;
    ButtonClickSound sound;
    sound.SetDefaultClick(clip);
    EXPECT_EQ(Alpha::KButton::ClickDefaultSfx, clip);
    // The default is static, so it is cleared while the engine still exists and does not reach
    // later tests.
    Alpha::KButton::ClickDefaultSfx.reset();
}

}  // namespace
}  // namespace app
