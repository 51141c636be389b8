/*
 * Checks how a game ends and what the result screen does with it, from the single count of an
 * ending to the picture that is shared. The fixture installs a session of ten turns and a counting
 * saver; tests then end the game or show the screen, let time pass, and read texts, objects and
 * the player's records. The session, the player, the neighbours and the random generator are
 * reached through global access, so the fixture and the tests put back what they replace. The
 * golden test at the end draws the whole screen at two shapes.
 */
#include "screens/turn/result/ResultControl.hpp"

#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "core/turn/IStateSaver.hpp"
#include "core/storage/StorageOld.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/turn/result/FriendControl.hpp"
#include "screens/turn/result/GameEnd.hpp"
#include "screens/turn/result/ResultParameter.hpp"
#include "screens/turn/result/end_game.hpp"
#include "game/root/screen_metrics.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/meshes/RectMesh.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/StackPanel.hpp"
#include "tests/support/ScreenFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Alpha::test {
namespace {

class CountingSaver final : public IStateSaver {
public:
    void SaveStates() override { ++saves; }
    int saves = 0;
};

// A campaign game of ten turns over the screen fixture, the state saver counted.
class ResultFixture : public Testing::ScreenFixture {
protected:
    // The values differ from one another, so a label that shows the wrong one is noticed: 10
    // turns, 4 regions and 1234567 of money.
    explicit ResultFixture(Testing::ScreenShape shape = Testing::DesignShape) : ScreenFixture(shape) {
        GameSession::SetCurrent(std::make_unique<GameSession>());
        Session().SetTurns(10);
        Session().BestInvasion = 4;
        Session().SetMoneySpend(1234567);
        GameplayNeighbours neighbours;
        neighbours.StateSaver = &saver;
        Gameplay::SetNeighbours(std::move(neighbours));
    }
    ~ResultFixture() override {
        // The reset runs while a session may still exist, and the session is dropped after it. The
        // neighbours go last but still before `saver`, which they point to, is destroyed.
        Help::ResetGame(false);
        GameSession::SetCurrent(nullptr);
        Gameplay::SetNeighbours({});
    }

    static GameSession& Session() { return *GameSession::Current(); }
    int Results() const {
        int count = 0;
        for (const ResultControl* screen : engine.Scenes().FindObjectsOfType<ResultControl>()) {
            // Counts just the objects that carry the screen's own name, so a component on a
            // differently named object is left out.
            count += screen->Object().Name() == ResultControl::ObjectName ? 1 : 0;
        }
        return count;
    }
    int Anarchist() const {
        int count = 0;
        for (const auto& [name, value] : AchievementAdvances()) {
            // Adds up the advances, not the calls, so one call that advances by 2 would count as
            // 2.
            count += name == "Anarchist" ? value : 0;
        }
        return count;
    }

    CountingSaver saver;
};

TEST_F(ResultFixture, EndingAGameTwiceCountsOnceAndShowsOneScreen) {
    GameEnd end;
    end.EndGame(true);
    end.EndGame(true);
    // The same ending through the free function and with the other outcome: the first call has
    // decided, so this one changes neither the counts nor the screen.
    Help::EndGame(false);
    Frames(2);
    EXPECT_EQ(Player::RealPlayer().Revolutions(), 1);
    EXPECT_EQ(Anarchist(), 1);
    EXPECT_EQ(Results(), 1);
    EXPECT_EQ(Session().State, GameSession::States::Result);
    EXPECT_EQ(saver.saves, 1);

    // The next game may end again.
    Help::ResetGame(true);
    // The counts go from 1 to 2, so the reset has lifted the block on a second ending.
    Help::EndGame(true);
    EXPECT_EQ(Player::RealPlayer().Revolutions(), 2);
    EXPECT_EQ(Anarchist(), 2);
}

TEST_F(ResultFixture, TheScreenKeepsTheRecordsAndShowsTheRivalsAndTheRows) {
    Player& player = Player::RealPlayer();
    // One record lies above this game and one below it: 6 stays against 4 regions, while 3 gives
    // way to 10 turns.
    player.SetBestInvasion(6);
    player.SetLongestRule(3);
    Help::ShowResult();
    Seconds(3.0f);
    EXPECT_EQ(player.BestInvasion(), 6);
    EXPECT_EQ(player.LongestRule(), 10);
    EXPECT_EQ(TextAt("ResultControl/Panel/Turns/Label"), "10");
    // The label shows this game's 4 regions and not the player's record of 6.
    EXPECT_EQ(TextAt("ResultControl/Panel/Regions/Label"),
              "4 / " + std::to_string(Session().World().Regions.size()));
    EXPECT_EQ(TextAt("ResultControl/Panel/Money/Label"), "1.234.567");
    // Ten turns give made-up rivals of 16, 14 and 12. The player comes last, in tile 3, with the
    // 10.
    EXPECT_EQ(TextAt("ResultControl/Panel/Friends/0/Turns"), "16");
    EXPECT_EQ(TextAt("ResultControl/Panel/Friends/3/Turns"), "10");
    EXPECT_TRUE(Exists("ResultControl/Panel/Friends/0/FriendCrown"));
    EXPECT_FALSE(Exists("ResultControl/Panel/Friends/1/FriendCrown"));

    player.SetBestInvasion(2);
    Session().BestInvasion = 5;
    // The first screen is removed at once, so the next call has to build a new one.
    platform::DestroyImmediate(&Get("ResultControl"));
    Help::ShowResult();
    // No frame has run since ShowResult, so the records are written during that call. Now the
    // game's 5 beats the record of 2, and the 10 turns equal theirs.
    EXPECT_EQ(player.BestInvasion(), 5);
    EXPECT_EQ(player.LongestRule(), 10);
}

TEST_F(ResultFixture, TheBackKeyPlaysAgainOnce) {
    Help::ShowResult();
    Seconds(2.0f);
    // Kept just to compare addresses: the session it points to is replaced by the back key.
    const GameSession* finished = GameSession::Current();
    BackKey();
    Frames(2);
    GameSession* fresh = GameSession::Current();
    EXPECT_NE(fresh, finished);
    // Compared with a newly built session, which shows that the ten turns were not carried over.
    EXPECT_EQ(fresh->Turns(), GameSession().Turns());
    BackKey();
    Frames(2);
    // The second press must leave the new game alone and not start yet another.
    EXPECT_EQ(GameSession::Current(), fresh);
}

TEST_F(ResultFixture, MenuDeletesTheSaveAndClearsTheGame) {
    // A save has to exist first, or the check that the file is gone would prove nothing.
    ASSERT_TRUE(Session().Save());
    Help::ShowResult();
    Seconds(2.0f);
    TapObject("ResultControl/Panel/HomeButton");
    Frames(2);
    EXPECT_EQ(GameSession::Current(), nullptr);
    EXPECT_FALSE(StorageOld::FileExists("session"));
    EXPECT_EQ(SoundsPlayed().back(), ResultControl::MenuMusic);
}

TEST_F(ResultFixture, TheShareRectangleStartsAtTheMarkOrBelowTheMoney) {
    ResultControl& withMark = ResultControl::Create(nullptr);
    withMark.Load();
    Seconds(2.0f);
    const platform::Rect marked = withMark.ComputeShareRect();
    // The rectangle is computed from the session's mark at the time of the call, so clearing it is
    // enough and the screen need not be loaded again.
    Session().Mark.clear();
    const platform::Rect unmarked = withMark.ComputeShareRect();
    // The y is the lower edge, counted from the bottom of the screen. With a mark the picture
    // reaches further down, so its y is smaller.
    EXPECT_LT(marked.y, unmarked.y);
    EXPECT_EQ(marked.x, 2.0f);
    EXPECT_GT(unmarked.height, 0.0f);
}

// Drawn at full size, one pixel a world unit, rows from the top.
class FullSizeResult : public ResultFixture {
protected:
    FullSizeResult() : ResultFixture({"full", 640, 1136, 640, 1136}) {}
};

// Every pixel the epitaph draws (its last line's letters too) lies in the shared picture.
TEST_F(FullSizeResult, TheSharedPictureHoldsTheWholeEpitaph) {
    ResultControl& screen = ResultControl::Create(nullptr);
    screen.Load();
    Seconds(2.0f);
    // The epitaph is found by comparing two pictures, one with it and one without: a pixel that
    // differs belongs to it.
    const platform::Image with = Screenshot();
    Get("ResultControl/Panel/Mark").SetActive(false);
    const platform::Image without = Screenshot();
    // These starting values are out of range on purpose. If no pixel differs, bottom - top is -1 -
    // 1136 = -1137, and the assertion below fails.
    int top = with.Height();
    int bottom = -1;
    for (int y = 0; y < with.Height(); ++y) {
        for (int x = 0; x < with.Width(); ++x) {
            if (with.GetPixel(x, y) != without.GetPixel(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GT(bottom - top, 50) << "the epitaph is drawn on two lines";
    Get("ResultControl/Panel/Mark").SetActive(true);
    const platform::Rect rect = screen.ComputeShareRect();
    // Pixel rows count from the top and the rectangle from the bottom. With a height of 1136, a
    // lowest row of 1000 needs a y of at most 135, and a highest row of 900 needs an upper edge of
    // at least 236.
    EXPECT_LE(rect.y, static_cast<float>(with.Height() - 1 - bottom)) << "its lowest pixel row is in the picture";
    EXPECT_GE(rect.y + rect.height, static_cast<float>(with.Height() - top));
}

TEST_F(ResultFixture, ControlsThatNeedParametersRefuseAPlainLoad) {
    ResultParameter& parameter = platform::SceneObject::Create("P").AddComponent<ResultParameter>();
    EXPECT_THROW(parameter.Load(), platform::NotImplementedError);
    parameter.Load("TurnsIconSmall", "12", platform::Color::Black());
    EXPECT_THROW(parameter.SetSize({1, 1}), platform::NotImplementedError);
    // Wider than the label and the icon together, so there is a gap between them.
    EXPECT_GT(parameter.Size().x, parameter.Label()->Size().x + parameter.Icon()->Size().x);
    FriendControl& tile = platform::SceneObject::Create("F").AddComponent<FriendControl>();
    EXPECT_THROW(tile.Load(), platform::NotSupportedError);
    tile.Load(nullptr, -4, true, false);
    // Turns below 1 are raised to 1, so the -4 passed in is shown as 1.
    EXPECT_EQ(tile.Turns, 1);
}

// The first mark of a game without one is certain; later ones replace it on a draw above
// one half; an empty key does nothing and logs nothing.
TEST_F(ResultFixture, SavingMarks) {
    platform::LogCapture log;
    Help::SaveMark("");
    // A new session already has this mark, and the empty key leaves it in place.
    EXPECT_EQ(Session().Mark, "Result.Nothing");
    EXPECT_TRUE(log.Entries().empty());

    Session().Mark.clear();
    Help::SetRandom(std::make_unique<RandomGenerator>(3));
    Help::SaveMark("Result.Tyrant");
    EXPECT_EQ(Session().Mark, "Result.Tyrant");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Saving new mark: \""));

    // A second generator with the same seed predicts the draws. It starts level with the game's
    // one because the first, certain mark used no draw; after that both advance by one for each
    // mark.
    RandomGenerator same(3);
    for (const char* mark : {"Result.Liar", "Result.Builder", "Result.Crook", "Result.Showman"}) {
        const std::string before = Session().Mark;
        Help::SaveMark(mark);
        EXPECT_EQ(Session().Mark, same.NextDouble() > 0.5 ? std::string(mark) : before);
    }
    // Drops the seeded generator, so that later tests do not go on drawing from it.
    Help::SetRandom(nullptr);
}

TEST_F(ResultFixture, ResettingKeepsOrReplacesTheGame) {
    GameSession* finished = GameSession::Current();
    Help::ResetGame(false);
    // With false the session object stays the same; with true a new one takes its place, without a
    // scenario and on the map.
    EXPECT_EQ(GameSession::Current(), finished);
    Help::ResetGame(true);
    EXPECT_NE(GameSession::Current(), finished);
    EXPECT_EQ(GameSession::Current()->Scenario(), nullptr);
    EXPECT_EQ(GameSession::Current()->State, GameSession::States::Map);
}

class ResultGoldenTest : public ResultFixture, public ::testing::WithParamInterface<Testing::ScreenShape> {
protected:
    ResultGoldenTest() : ResultFixture(GetParam()) {}
};

// The result screen of a ten-turn campaign without the social network: three made-up rivals,
// the crowned leader, the player's avatar. The rivals' random faces come from a seeded draw.
TEST_P(ResultGoldenTest, MatchesTheGoldenImage) {
    Player& player = Player::RealPlayer();
    player.SetAvatarTop(7);
    player.SetAvatarCenter(6);
    player.SetAvatarBottom(9);
    player.SetAvatarSkinColor(3);
    // Seeded before the screen is built, because the faces are drawn from it then.
    Help::SetRandom(std::make_unique<RandomGenerator>(5));
    // The gameplay root's white back, which stays behind the result screen.
    platform::SceneObject& back = platform::SceneObject::Create("Back");
    const platform::Vector3 centre = Help::ScreenCenter();
    // The z of 5 puts the back behind the screen.
    back.transform().SetPosition({centre.x, centre.y, 5});
    back.AddComponent<RectMesh>().Build({Help::TargetScreenSize().x, Help::TargetScreenSize().y}, platform::Color::White());
    platform::LogCapture log;
    Help::ShowResult();
    Seconds(4.0f);
    HideTexts();
    for (const auto& entry : log.Entries()) {
        // Errors and exceptions alone fail the test here; showing the screen may log other levels.
        if (entry.level == platform::LogLevel::Error || entry.level == platform::LogLevel::Exception) {
            ADD_FAILURE() << entry.message;
        }
    }
    ExpectGolden(REGIME_GOLDEN_DIR, "result");
    Help::SetRandom(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Result, ResultGoldenTest, ::testing::Values(Testing::PhoneShape, Testing::TabletShape),
                         [](const ::testing::TestParamInfo<Testing::ScreenShape>& info) {
                             // The shape's name becomes the end of the test's name, so it has to
                             // be unique and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Alpha::test
