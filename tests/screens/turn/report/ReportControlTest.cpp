/*
 * Covers the report screen as a whole: loading it with or without an answer, animating its rows,
 * handing the turn to the central button, closing, and restoring from a saved session. Loading
 * settles stars, reputation and each row's change at once, and the rows then play those changes
 * over the following frames. The table's ActiveUpdates reaches -1 when they are done, and only
 * then do the button and the back key respond. Answers are given by faction id, while the table
 * and the saved values go by row, so the tests convert between the two.
 */
#include "core/ButtonStates.hpp"
#include "core/GameConst.hpp"
#include "core/LangLibrary.hpp"
#include "core/petitions/Answer.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Faction.hpp"
#include "core/world/Region.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/errors.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/turn/report/FactionReport.hpp"
#include "screens/turn/report/ReportControl.hpp"
#include "screens/turn/report/ReportTable.hpp"
#include "tests/screens/turn/report/ReportTestSupport.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

class ReportControlTest : public ReportFixture {
protected:
    // Leaves the screen in a quiet state: the first lesson is past, and a reputation of 7 lies far
    // enough from the gold and danger zones that small changes set nothing off. The button starts
    // disabled, so a test can see the report enable it.
    explicit ReportControlTest(Testing::ScreenShape shape = Testing::DesignShape) : ReportFixture(shape) {
        Player::RealPlayer().SetAudienceTutorialStep(2);
        GameSession::Current()->ActiveRegion = &Home();
        for (auto& faction : Home().Factions) {
            faction->SetReputation(7);
        }
        platform::SceneObject& button = platform::SceneObject::Create("CentralButton");
        central = &button.AddComponent<CentralButton>();
        central->Load(CentralButton::Types::Map);
        central->SetState(ButtonStates::Disabled());
    }
    // The notch setting is global and would otherwise carry over into the tests that follow.
    ~ReportControlTest() override { GameConst::ResetInputs(); }

    // Returned unloaded, because how it is loaded is what the tests vary.
    ReportControl& NewReport() {
        platform::SceneObject& object = platform::SceneObject::Create(ReportControl::ObjectName);
        return object.AddComponent<ReportControl>();
    }

    // An answer by faction id.
    static Answer Pattern(std::array<std::int32_t, 6> byFaction) {
        Answer answer;
        answer.Reputation = byFaction;
        return answer;
    }

    // Turns the display order around: FACTIONS_ORDER gives the faction for a row, this gives the
    // row for a faction. -1 means the id is not in the order and must not be used as an index.
    static int RowOf(int factionId) {
        for (int i = 0; i < 6; ++i) {
            if (GameConst::FACTIONS_ORDER()[static_cast<std::size_t>(i)] == factionId) {
                return i;
            }
        }
        return -1;
    }

    // Borrowed: the component belongs to its scene object.
    CentralButton* central = nullptr;
};

TEST_F(ReportControlTest, WithoutItsParametersItRefusesToLoad) {
    ReportControl& report = NewReport();
    try {
        report.Load();
        // Reached only when Load did not throw. An error of another type passes the catch and
        // fails the test as well.
        FAIL();
    } catch (const platform::NotSupportedError& error) {
        EXPECT_STREQ(error.what(), "You can't load ReportControl without parameters!");
    }
}

TEST_F(ReportControlTest, AnAnswerAwardsItsStarsAndPresetsEachRowsChange) {
    const int stars = Player::RealPlayer().StarCoins();
    // Jailed before loading, so the answer's +2 for this faction must be dropped.
    Home().Factions[4]->SetJailed(2);
    ReportControl& report = NewReport();
    report.Load(Pattern({3, -2, 1, 0, 2, -1}), true, 3);
    EXPECT_EQ(Player::RealPlayer().StarCoins(), stars + 3);
    ASSERT_FALSE(AchievementAdvances().empty());
    EXPECT_EQ(AchievementAdvances().back(), (std::pair<std::string, int>{"Starkeeper", 3}));
    EXPECT_EQ(GameSession::Current()->State, GameSession::States::Report);
    ReportTable& table = *report.Table();
    // The consul drops the losses; the jailed faction changes nothing.
    EXPECT_EQ(table[RowOf(0)]->Changes, 3);
    EXPECT_EQ(table[RowOf(1)]->Changes, 0);
    EXPECT_EQ(table[RowOf(2)]->Changes, 1);
    EXPECT_EQ(table[RowOf(4)]->Changes, 0);
    EXPECT_EQ(table[RowOf(5)]->Changes, 0);
    // The region's recorded changes are this answer's alone.
    EXPECT_EQ(Home().Factions[0]->ReputationChanges, 3);
    EXPECT_EQ(Home().Factions[1]->ReputationChanges, 0);
    EXPECT_EQ(Home().Factions[4]->ReputationChanges, 0);

    GameSession& session = *GameSession::Current();
    report.SaveState(session);
    // The saved key ends with the row number and not with the faction id, so a change to the
    // display order would also change what a saved report means.
    EXPECT_EQ(session.StateValues.Find("ReputationChanges" + std::to_string(RowOf(0)))->As<std::int32_t>(), 3);
}

TEST_F(ReportControlTest, NoStarsLeaveTheCoinsAndTheAchievementAlone) {
    const int stars = Player::RealPlayer().StarCoins();
    NewReport().Load(Pattern({1, 0, 0, 0, 0, 0}), false, 0);
    EXPECT_EQ(Player::RealPlayer().StarCoins(), stars);
    // Other achievements may advance here; only the one for stars must not.
    for (const auto& advance : AchievementAdvances()) {
        EXPECT_NE(advance.first, "Starkeeper");
    }
}

TEST_F(ReportControlTest, TheReportHandsTheTurnToTheCentralButtonAndTheBackKeyLeavesOnce) {
    ReportControl& report = NewReport();
    report.Load(Pattern({2, 0, 0, -1, 0, 0}), false, 0);
    Seconds(0.5f);
    EXPECT_FALSE(report.OnBackButtonPressed()) << "ignored while the rows animate";
    // -1 marks the end of the last row's animation. The button is handed over by then, not at
    // loading.
    ASSERT_TRUE(FramesUntil([&report] { return report.Table()->ActiveUpdates == -1; }));
    EXPECT_EQ(central->State(), ButtonStates::Normal());
    EXPECT_TRUE(central->NextTurn);
    EXPECT_EQ(central->LastAudienceRegion, Home().Id);
    // The back key returns the action instead of performing it. An empty result means the press is
    // ignored, and running the action locks the screen against a second one.
    const auto leave = report.OnBackButtonPressed();
    ASSERT_TRUE(leave);
    leave();
    EXPECT_TRUE(report.IsLocked);
    EXPECT_FALSE(report.OnBackButtonPressed()) << "a second press is ignored";
}

TEST_F(ReportControlTest, ClosingLocksTheScreenAndRemovesIt) {
    ReportControl& report = NewReport();
    report.Load(false, std::nullopt);
    int closed = 0;
    report.Close([&closed] { ++closed; });
    // The lock holds from the call itself, while the object is removed some frames later. The
    // callback runs once in that time.
    EXPECT_TRUE(report.IsLocked);
    ASSERT_TRUE(FramesUntil([this] { return !Exists(ReportControl::ObjectName); }));
    EXPECT_EQ(closed, 1);
}

TEST_F(ReportControlTest, ASavedReportAnimatesItsSavedChangesAgainWithoutMoney) {
    Home().Factions[0]->SetReputation(15);
    GameSession& session = *GameSession::Current();
    for (int i = 0; i < 6; ++i) {
        // Row 1 alone has a change. All six keys must be present, even those with zero.
        session.AddValue("ReputationChanges" + std::to_string(i), SerializableValue(std::int32_t{i == 1 ? 2 : 0}));
    }
    // As the gameplay root restores it: made under the root, then rebuilt from the bag.
    platform::SceneObject& root = platform::SceneObject::Create("SceneRoot");
    ReportControl& report = ReportControl::Create(root);
    EXPECT_TRUE(Exists("SceneRoot/Report"));
    // Set to normal first, so that the disabled state after LoadState can only come from the
    // restore.
    central->SetState(ButtonStates::Normal());
    report.LoadState(session);
    EXPECT_TRUE(report.Table()->SilentBonus());
    EXPECT_EQ(central->State(), ButtonStates::Disabled()) << "not ready before the report has finished";
    EXPECT_FALSE(report.OnBackButtonPressed());
    ASSERT_TRUE(FramesUntil([&report] { return report.Table()->ActiveUpdates == -1; }));
    Seconds(1.0f);
    EXPECT_EQ((*report.Table())[1]->Changes, 2);
    // One sound for each of the two restored points.
    EXPECT_EQ(Played("Audio/SFX/ui_x_appear"), 2);
}

TEST_F(ReportControlTest, ASavedReportWithoutItsValuesFailsAsTheBagDoes) {
    GameSession& session = *GameSession::Current();
    // Only row 0 has a value, so the restore fails on a missing key and does not take zero for the
    // others.
    session.AddValue("ReputationChanges0", SerializableValue(std::int32_t{1}));
    EXPECT_THROW(NewReport().LoadState(session), platform::KeyNotFoundError);
    for (int i = 0; i < 6; ++i) {
        // The keys now exist but hold text, which fails as a wrong type. Damaged values are
        // reported, not read as numbers.
        session.AddValue("ReputationChanges" + std::to_string(i), SerializableValue(std::string("x")));
    }
    EXPECT_THROW(NewReport().LoadState(session), platform::InvalidCastError);
}

TEST_F(ReportControlTest, ANotchMovesEverythingDownAndShortensTheRows) {
    ReportControl& plain = NewReport();
    plain.Load(false, std::nullopt);
    const float titleY = plain.Title()->transform().LocalPosition().y;
    const float tableY = plain.Table()->transform().LocalPosition().y;
    // Height is shared by all rows and changes when the second report loads, so the plain value is
    // copied here first.
    const float rowHeight = FactionReport::Height;
    platform::DestroyImmediate(&plain.Object());

    // Set before loading, when the layout is worked out.
    GameConst::SetHasDisplayNotch(true);
    ReportControl& notched = NewReport();
    notched.Load(false, std::nullopt);
    EXPECT_FLOAT_EQ(notched.Title()->transform().LocalPosition().y, titleY - 40);
    const float shorter = FactionReport::Height;
    // The 40 taken by the notch is shared among six rows, about 6.67 each. The tolerance of 1
    // leaves room for rounding.
    EXPECT_NEAR(shorter, rowHeight - 40.0f / 6, 1.0f);
    // The table goes down by 40 but gains back half of what one row lost: with rows 6 shorter it
    // would move by -40 + 3 = -37.
    EXPECT_FLOAT_EQ(notched.Table()->transform().LocalPosition().y, tableY - 40 - (shorter - rowHeight) * 0.5f);
}

TEST_F(ReportControlTest, TheFirstReportShowsItsLesson) {
    Player::RealPlayer().SetAudienceTutorialStep(0);
    NewReport().Load(false, std::nullopt);
    // Step 0 makes the report show its lesson, and showing it moves the step on to 1, so the next
    // report has none.
    EXPECT_EQ(Player::RealPlayer().AudienceTutorialStep(), 1);
    EXPECT_TRUE(Exists("Tutor"));
}

// The lessons on gold and red crosses come as the rows show them: the first row's gold
// cross, then the second row's fall into the danger zone, and the other way round.
TEST_F(ReportControlTest, TheCrossLessonsFollowTheRowsOrder) {
    const std::string gold = LangLibrary::GetText(TutorialControl::TextKey(17));
    const std::string red = LangLibrary::GetText(TutorialControl::TextKey(18));
    const std::string redMore = LangLibrary::GetText(TutorialControl::TextKey(19));
    struct Row {
        int goldRow;
        int redRow;
        std::vector<std::string> lessons;
    };
    // The lesson on red crosses has two parts, which stay together whichever row comes first.
    for (const Row& row : {Row{0, 1, {gold, red, redMore}}, Row{1, 0, {red, redMore, gold}}}) {
        SCOPED_TRACE(row.goldRow);
        Player& player = Player::RealPlayer();
        // Switched on again in each round, because showing a lesson uses up its flag.
        player.SetGreenCrossesTutorialEnabled(true);
        player.SetRedCrossesTutorialEnabled(true);
        const int goldFaction = GameConst::FACTIONS_ORDER()[static_cast<std::size_t>(row.goldRow)];
        const int redFaction = GameConst::FACTIONS_ORDER()[static_cast<std::size_t>(row.redRow)];
        // One more point takes 10 to 11, the first gold one, and one less takes 4 to 3, inside the
        // danger zone. The other factions stay at 7 and trigger nothing.
        Home().Factions[static_cast<std::size_t>(goldFaction)]->SetReputation(10);
        Home().Factions[static_cast<std::size_t>(redFaction)]->SetReputation(4);
        std::array<std::int32_t, 6> changes{};
        changes[static_cast<std::size_t>(goldFaction)] = 1;
        changes[static_cast<std::size_t>(redFaction)] = -1;
        ReportControl& report = NewReport();
        report.Load(Pattern(changes), false, 0);
        Seconds(4.0f);
        ASSERT_TRUE(Exists("Tutor/Cloud/Text"));
        // One lesson is on the screen and the others wait in Steps, so the shown text followed by
        // the queue gives the full order.
        std::vector<std::string> shown{TextAt("Tutor/Cloud/Text")};
        for (const TutorialControl::Data& step : TutorialControl::Instance().Steps) {
            shown.push_back(step.Text);
        }
        EXPECT_EQ(shown, row.lessons);
        // Emptied before the tutor is destroyed, so that lessons left from this round cannot mix
        // with the next.
        TutorialControl::Instance().Steps.clear();
        platform::Destroy(&report.Object());
        platform::Destroy(&Get("Tutor"));
        // Lets both removals take effect before the next round creates objects with the same
        // names.
        Frames(2);
        for (auto& faction : Home().Factions) {
            faction->SetReputation(7);
        }
    }
}

}  // namespace
}  // namespace Alpha::test
