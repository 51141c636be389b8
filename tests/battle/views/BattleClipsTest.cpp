#include "platform/sprites/SpriteAnimationLibrary.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "tests/support/BuiltAssetsFixture.hpp"
#include "ui/Atlases.hpp"
#include "ui/animations/AnimLib.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Alpha {
namespace {

// The built card-effect clips against the built atlases, by the names the card views play.
class BattleClipsTest : public Testing::BuiltAssetsFixture {};

// The glare plays over a card's face; the strikes and the blaze over sprites of the gameplay atlas.
TEST_F(BattleClipsTest, EveryEffectClipPlaysOnceOverSpritesOfItsAtlas) {
    const auto library = AnimLib::CardEffects();
    ASSERT_NE(library, nullptr);
    struct Case {
        const char* clip;
        const char* atlas;
    };
    const Case cases[] = {{"Reflect", Atlases::Cards},
                          {"Blaze", Atlases::Gameplay},
                          {"Shot", Atlases::Gameplay},
                          {"Explosion", Atlases::Gameplay},
                          {"Explosion2", Atlases::Gameplay}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        const auto atlas = engine.Resources().Load<platform::SpriteCollection>(c.atlas);
        ASSERT_NE(atlas, nullptr);
        const char* name = c.clip;
        const platform::SpriteAnimationClip* clip = library->FindClip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->wrapMode, platform::SpriteAnimationClip::WrapMode::Once);
        ASSERT_FALSE(clip->frames.empty());
        for (const std::string& frame : clip->frames) {
            EXPECT_TRUE(atlas->HasSprite(frame)) << frame;
        }
    }
}

}  // namespace
}  // namespace Alpha
