/*
 * Loads the assets the build produced through the engine's resource system and checks that what
 * the code refers to by name is there. Sounds and atlases are opened by the paths in the resource
 * tables, and the card animation is checked frame by frame against the cards atlas. A renamed or
 * forgotten asset therefore fails here rather than on a screen.
 */
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/audio_assets.hpp"
#include "platform/io/Log.hpp"
#include "platform/sprites/SpriteAnimationLibrary.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "tests/support/BuiltAssetsFixture.hpp"
#include "ui/Atlases.hpp"
#include "ui/Audio.hpp"
#include "ui/animations/AnimLib.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Alpha {
namespace {

// The assets this build made, opened by the paths of the resource tables.
class BuiltAssetsTest : public Testing::BuiltAssetsFixture {
protected:
    // The loaders must be registered before the first Load of an AudioClip, so it is done for each
    // test here.
    BuiltAssetsTest() { platform::RegisterAudioLoaders(engine.Resources()); }
};

TEST_F(BuiltAssetsTest, EverySoundOfTheTableIsBuilt) {
    for (const std::string_view path : Audio::All()) {
        EXPECT_NE(engine.Resources().Load<platform::AudioClip>(std::string(path)), nullptr) << path;
    }
    // The numbered variants are listed by hand.
    for (const char* variant : {"Audio/SFX/ui_icon_fold1", "Audio/SFX/ui_icon_fold2", "Audio/SFX/ui_icon_fold3",
                                "Audio/BGM/combat_theme_1", "Audio/BGM/combat_theme_2"}) {
        EXPECT_NE(engine.Resources().Load<platform::AudioClip>(variant), nullptr) << variant;
    }
}

TEST_F(BuiltAssetsTest, EveryAtlasOfTheTableIsBuilt) {
    // Opened before the first load, so that the check at the end covers whatever the loading logs.
    platform::LogCapture log;
    for (const char* path : {Atlases::MainMenu, Atlases::Gameplay, Atlases::Dialogs, Atlases::PromotionDialogs,
                             Atlases::Cards, Atlases::CardsBig, Atlases::Achievements, Atlases::Tutorial,
                             Atlases::Free, Atlases::Map, Atlases::Scenarios}) {
        EXPECT_NE(engine.Resources().Load<platform::SpriteCollection>(path), nullptr) << path;
    }
    const auto gameplay = engine.Resources().Load<platform::SpriteCollection>(Atlases::Gameplay);
    ASSERT_NE(gameplay, nullptr);
    const platform::SpriteDefinition& rect = gameplay->Definition(gameplay->GetSpriteIdByName("Rect"));
    EXPECT_GT(rect.borderLeft, 0.0f) << "the simple buttons' body is a nine-slice";
    EXPECT_TRUE(gameplay->HasSprite("BackInactive"));
    EXPECT_TRUE(gameplay->HasSprite("BackButtonInactive"));
    // The message is evaluated only when the check fails, which means there is an entry for
    // front() to return.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

TEST_F(BuiltAssetsTest, TheCardEffectsReflectOverTheCardsAtlas) {
    const auto library = AnimLib::CardEffects();
    ASSERT_NE(library, nullptr);
    // The second call must give the same object, not an equal one built again.
    EXPECT_EQ(AnimLib::CardEffects(), library) << "kept for the run";
    const platform::SpriteAnimationClip* reflect = library->FindClip("Reflect");
    ASSERT_NE(reflect, nullptr);
    EXPECT_EQ(reflect->wrapMode, platform::SpriteAnimationClip::WrapMode::Once);
    const auto cards = engine.Resources().Load<platform::SpriteCollection>(Atlases::Cards);
    ASSERT_NE(cards, nullptr);
    // Without frames the loop below would check nothing and still pass.
    ASSERT_FALSE(reflect->frames.empty());
    for (const std::string& frame : reflect->frames) {
        EXPECT_TRUE(cards->HasSprite(frame)) << frame;
    }
}

}  // namespace
}  // namespace Alpha
