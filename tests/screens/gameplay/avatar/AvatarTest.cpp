/*
 * Checks how an avatar turns four indexes, for skin, top, center and bottom, into the sprites and
 * colour it draws. A negative request falls back to the player's stored value, and an unusable
 * value falls back to that layer's default with a log line. The tests write the profile first,
 * load the avatar and compare either the sprite names or the resolved indexes.
 */
#include "screens/gameplay/avatar/Avatar.hpp"

#include "core/profile/Player.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "core/random.hpp"
#include "platform/io/Log.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "tests/support/ScreenFixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Alpha::test {
namespace {

class AvatarTest : public Testing::ScreenFixture {
protected:
    // The component is returned unloaded, so a test can prepare the profile first and then choose
    // how to load.
    Avatar& Make() { return platform::SceneObject::Create("Avatar").AddComponent<Avatar>(); }

    static void ExpectDrawn(const Avatar& avatar, int skin, const char* top, const char* center, const char* bottom) {
        EXPECT_EQ(avatar.Face()->Color(), Palette::SkinColors[static_cast<std::size_t>(skin)]);
        EXPECT_EQ(avatar.Face()->SpriteName(), "Face");
        EXPECT_EQ(avatar.TopPart()->SpriteName(), top);
        EXPECT_EQ(avatar.CenterPart()->SpriteName(), center);
        EXPECT_EQ(avatar.BottomPart()->SpriteName(), bottom);
    }
};

TEST_F(AvatarTest, AFreshProfileDrawsTheDefaultFaceWithItsPartsAtTheirDepths) {
    Avatar& avatar = Make();
    avatar.Load();
    // A fresh profile stands for the indexes 0, 2, 25 and 0.
    ExpectDrawn(avatar, 0, "Hair_Belisk", "Eye_04", "Bottom_Kordel");
    EXPECT_EQ(Get("Avatar/Top").transform().LocalPosition().z, Avatar::TOP_OFFSET);
    EXPECT_EQ(Get("Avatar/Center").transform().LocalPosition().z, Avatar::CENTER_OFFSET);
    EXPECT_EQ(Get("Avatar/Bottom").transform().LocalPosition().z, Avatar::BOTTOM_OFFSET);
    EXPECT_GT(avatar.Size().x, 0.0f);
}

TEST_F(AvatarTest, NegativeIndexesTakeTheStoredValuesEachOnItsOwn) {
    Player& player = Player::RealPlayer();
    player.SetAvatarSkinColor(3);
    player.SetAvatarCenter(7);
    player.SetAvatarBottom(12);
    Avatar& avatar = Make();
    // Each -1 is resolved separately: the skin becomes the stored 3, the center 7 and the bottom
    // 12, while the top takes the requested 5.
    avatar.Load(-1, 5, -1, -1);
    ExpectDrawn(avatar, 3, "Hair_Quordo", "Eye_Swag", "Bottom_Plimor");

    // The -1 for the top goes back to the profile's 2, not to the 5 that was drawn before.
    avatar.UpdateView(1, -1, 0, 28);
    ExpectDrawn(avatar, 1, "Hair_Belisk", "Eye_Kordel", "Bottom_12");
    EXPECT_EQ(avatar.Indexes(), (AvatarIndexes{1, 2, 0, 28}));
}

// Stored indexes come from the profile file and the world data: a bad one draws that layer's
// default and is logged, never reads past a table.
TEST_F(AvatarTest, OutOfRangeIndexesFallBackToTheDefaultsWithALogLine) {
    struct Case {
        AvatarIndexes stored;
        AvatarIndexes asked;
        AvatarIndexes drawn;
        std::size_t warnings;
    };
    // The tables hold 4, 35, 26 and 29 entries. In the first row every stored index is past the
    // end, giving four warnings. In the second the requested center 3 is valid and the other three
    // are not. In the third the skin -7 is bad, while 34, 25 and 28 are the last valid entries.
    const Case cases[] = {
        {{9, 35, 26, 29}, {-1, -1, -1, -1}, {0, 2, 25, 0}, 4},
        {{0, 2, 25, 0}, {4, 99, 3, 1000}, {0, 2, 3, 0}, 3},
        {{-7, 34, 25, 28}, {-1, -1, -1, -1}, {0, 34, 25, 28}, 1},
    };
    for (const Case& c : cases) {
        Player& player = Player::RealPlayer();
        player.SetAvatarSkinColor(c.stored.skin);
        player.SetAvatarTop(c.stored.top);
        player.SetAvatarCenter(c.stored.center);
        player.SetAvatarBottom(c.stored.bottom);
        // A new capture for each case, started after the profile is written, keeps the warnings of
        // one case out of the next count.
        platform::LogCapture log;
        Avatar& avatar = Make();
        avatar.Load(c.asked.skin, c.asked.top, c.asked.center, c.asked.bottom);
        EXPECT_EQ(avatar.Indexes(), c.drawn);
        std::size_t mended = 0;
        for (const platform::LogEntry& entry : log.Entries()) {
            // Entries are counted by their prefix, so other log messages do not affect the result.
            mended += entry.message.starts_with("Avatar: ") ? 1 : 0;
        }
        EXPECT_EQ(mended, c.warnings);
        // Destroyed at once, so that the next case starts without this avatar in the scene.
        platform::DestroyImmediate(&avatar.Object());
    }
}

TEST_F(AvatarTest, ARandomFaceDrawsSkinTopCenterBottomInThatOrder) {
    Help::SetRandom(std::make_unique<RandomGenerator>(7));
    RandomGenerator same(7);
    // The limits are the table sizes, and the sequence has to match LoadRandom: with another order
    // the same seed would give a different face.
    const AvatarIndexes expected{same.Next(4), same.Next(35), same.Next(26), same.Next(29)};
    Avatar& avatar = Make();
    avatar.LoadRandom();
    EXPECT_EQ(avatar.Indexes(), expected);
    Help::SetRandom(nullptr);
}

}  // namespace
}  // namespace Alpha::test
