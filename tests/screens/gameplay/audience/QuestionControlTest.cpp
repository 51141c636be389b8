/*
 * Follows a petition from its draw through the player's answer to the report, including plots,
 * saved games and the tutorial petition. The fixture feeds a small catalogue through the
 * database's loader and replaces the report screen by a list, so a test can see exactly which
 * answer was handed over. Screens are filled in one of three ways: LoadNew draws a petition,
 * LoadState restores one, and LoadTutorial shows the lesson's. An answered screen removes itself,
 * so whatever a test needs from it is read before the reply.
 */
#include "core/LangLibrary.hpp"
#include "core/buildings/Jail.hpp"
#include "core/money_format.hpp"
#include "core/petitions/DataBase.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "screens/gameplay/QuestionsPool.hpp"
#include "screens/gameplay/audience/QuestionControl.hpp"
#include "screens/gameplay/audience/ReputationHint.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "screens/shell/TalkCloud.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/turn/build_effects.hpp"
#include "tests/screens/gameplay/audience/AudienceTestSupport.hpp"
#include "ui/controls/KSimpleButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

// A positive cost is paid by the player and a negative one is income. The six reputation numbers
// are in faction order, so yes means Police 1, People 2 and RightDefenders -1.
Question Petition(int id, int faction, Question::Types type, int yesCost, int noCost) {
    Question q;
    q.Id = id;
    q.Text = "Petition.Test";
    q.FactionId = faction;
    q.Type = type;
    q.Positive = {"Answer.Yes", yesCost, "", {1, 0, 2, 0, -1, 0}};
    q.Negative = {"Answer.No", noCost, "", {-1, 0, 0, 3, 0, 0}};
    return q;
}

// Police (0): one audience petition costing 150,000 on yes and bringing 50,000 on no, and one
// plot; Military (1) and Riches (3): one free audience petition each; Mafia (5): nothing.
std::vector<Question> Catalogue() {
    return {Petition(1, 0, Question::Types::Audience, 150000, -50000), Petition(2, 0, Question::Types::Plot, 0, 0),
            Petition(3, 1, Question::Types::Audience, 0, 0), Petition(4, 3, Question::Types::Audience, 0, 0)};
}

// Keeps a copy of what the report was called with, as the screen that sent it is gone by the time
// of the check.
struct Report {
    Answer answer;
    bool consul = false;
    int star = 0;
};

class QuestionControlTest : public AudienceFixture {
protected:
    // The database is dropped before the loader changes, and the pool is reset after it, so that
    // the first draw reads the test catalogue. The fixed seed makes the draws repeatable, and the
    // money comfortably covers a bribe of 300,000 and a jail.
    QuestionControlTest() {
        DataBase::ResetInstance();
        _loader = DataBase::SetAssetLoader([bytes = DataBase::ToBytes(Catalogue())](std::string_view) {
            return std::optional<std::vector<std::uint8_t>>(bytes);
        });
        QuestionsPool::Reset();
        Help::SetRandom(std::make_unique<RandomGenerator>(11));
        GameSession::Current()->SetMoney(10000000);
        Player& player = Player::RealPlayer();
        player.SetAudienceTutorialStep(2);
        player.SetHomeInvasionTutorialEnabled(false);
        player.SetNeedJailTutorialEnabled(false);
        player.SetFactionJailedTutorialEnabled(false);
        // Opening a report just records it. ApplyBuild is the real function, so a jail bought in a
        // test is really built and counted.
        QuestionControl::SetNeighbours(
            {.OpenReport = [this](platform::SceneObject&, const Answer& answer, bool consul,
                                  int star) { reports.push_back({answer, consul, star}); },
             .ApplyBuild = ApplyBuild,
             .UpgradeDialog = {}});
    }
    // The neighbours go first because their lambda points to this fixture. The loader is restored
    // before the last reset, so the next instance is read through it.
    ~QuestionControlTest() override {
        QuestionControl::SetNeighbours({});
        QuestionsPool::Reset();
        DataBase::SetAssetLoader(_loader);
        DataBase::ResetInstance();
        Help::SetRandom(nullptr);
    }

    // Creates an empty control; the test then picks the way to load it, which lets it check loads
    // that are meant to fail.
    QuestionControl& Screen() {
        return platform::SceneObject::Create(QuestionControl::ObjectName).AddComponent<QuestionControl>();
    }
    QuestionControl& Open(Faction& faction) {
        QuestionControl& screen = Screen();
        screen.LoadNew(faction);
        Seconds(0.6f);
        return screen;
    }
    // Waits long enough for the report to be handed over and the screen to go, so do not use the
    // screen after a reply that succeeds.
    void Reply(QuestionControl& screen, bool yes) {
        (yes ? screen.YesButton() : screen.NoButton())->InvokePress();
        Seconds(2.0f);
    }
    static void Plot(Faction& faction) { faction.ActiveTrouble = FactionTrouble(FactionTrouble::Types::Plot); }
    static std::string Text(const char* key) { return LangLibrary::GetText(key); }
    // Adds up the values for one achievement, so counting the same achievement twice would show as
    // 2.
    static int Count(const std::vector<std::pair<std::string, int>>& advances, const std::string& name) {
        int n = 0;
        for (const auto& [what, value] : advances) {
            n += what == name ? value : 0;
        }
        return n;
    }
    // Dismisses the tutorial step on screen and waits for the next.
    void SkipTutorialStep() {
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_NE(TutorialControl::Current(), nullptr);
        TutorialControl::Current()->Skip();
        Seconds(1.6f);
    }
    // Gives an empty text when no lesson or cloud is showing, so a comparison fails instead of
    // following a null pointer. The cast relies on the cloud's content being a KText.
    static std::string TutorialText() {
        TutorialControl* tutor = TutorialControl::Current();
        if (tutor == nullptr || tutor->Cloud == nullptr) {
            return {};
        }
        return static_cast<KText*>(tutor->Cloud->Content)->Text();
    }

    std::vector<Report> reports;

private:
    DataBase::AssetLoader _loader;
};

TEST_F(QuestionControlTest, AnswersShowTheirCostOrProfitOnASecondLine) {
    QuestionControl& screen = Open(FactionOf(0));
    EXPECT_EQ(screen.Text(), Text("Petition.Test"));
    EXPECT_EQ(screen.YesButton()->Text(), Text("Answer.Yes") + "\n" + Text("Game.Cost") + ": " + Help::FormatMoney(150000));
    // The stored value is -50000; the label turns it into a profit of 50,000 without the sign.
    EXPECT_EQ(screen.NoButton()->Text(), Text("Answer.No") + "\n" + Text("Game.Profit") + ": " + Help::FormatMoney(50000));
    EXPECT_EQ(GameSession::Current()->State, GameSession::States::Question);

    QuestionControl& free = Open(FactionOf(1));
    // A cost of 0 adds no second line at all.
    EXPECT_EQ(free.YesButton()->Text(), Text("Answer.Yes"));
}

TEST_F(QuestionControlTest, AnAnswerIsRecordedCountedAndHandedToTheReport) {
    QuestionControl& screen = Open(FactionOf(0));
    // The audience is recorded when the petition is drawn, before any answer.
    ASSERT_EQ(Home().LastAudienceFactions.back().get(), &FactionOf(0));
    // The star's side is drawn at random, so the expected coin is worked out from it: 1 if it lies
    // on yes, otherwise 0. It has to be read before the reply, which destroys the screen.
    const int star = screen.StarPosition() == QuestionControl::STAR_YES ? 1 : 0;
    Reply(screen, true);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].answer.Cost, 150000);
    EXPECT_EQ(reports[0].star, star);
    EXPECT_FALSE(reports[0].consul);
    EXPECT_EQ(Home().AdditionalOutcome, 150000);
    Player& player = Player::RealPlayer();
    EXPECT_EQ(player.GetAudienceCount("Police"), 1);
    EXPECT_EQ(player.YesAnswers(), 1);
    EXPECT_EQ(GameSession::Current()->CoinsFromQuestions, star);
    EXPECT_FALSE(Exists(QuestionControl::ObjectName));
}

TEST_F(QuestionControlTest, TheStarIsDrawnOnceAndKeptAcrossASaveAndRestore) {
    QuestionControl& screen = Open(FactionOf(0));
    const std::uint8_t star = screen.StarPosition();
    ASSERT_NE(star, QuestionControl::NO_STAR);
    GameSession& session = *GameSession::Current();
    screen.SaveState(session);
    platform::Destroy(&screen.Object());
    // Destroy takes effect with the next frame, so one is run before another screen is made.
    Frames(1);
    const std::size_t audiences = Home().LastAudienceFactions.size();

    // A restore records no new audience: the petition was recorded when it was drawn.
    for (int again = 0; again < 3; ++again) {
        // Restoring three times would expose a star that is drawn again, as it would sooner or
        // later change sides.
        QuestionControl& restored = Screen();
        restored.LoadState(session);
        EXPECT_EQ(restored.StarPosition(), star);
        EXPECT_EQ(restored.Question().Id, 1);
        EXPECT_EQ(Home().LastAudienceFactions.size(), audiences);
        platform::Destroy(&restored.Object());
        Frames(1);
    }

    // The value is stored as std::uint8_t, the type that the restore asks for. A saved NO_STAR
    // makes the restore draw a star.
    session.AddValue("Star", std::uint8_t{QuestionControl::NO_STAR});
    QuestionControl& fresh = Screen();
    fresh.LoadState(session);
    EXPECT_NE(fresh.StarPosition(), QuestionControl::NO_STAR);
}

TEST_F(QuestionControlTest, ARestoreWithMissingOrMistypedValuesRaises) {
    GameSession& session = *GameSession::Current();
    // Nothing has been saved yet, so the first value that is looked up is missing.
    EXPECT_THROW(Screen().LoadState(session), platform::KeyNotFoundError);
    session.AddValue("TutorialQuestion", false);
    session.AddValue("Faction", 0);
    session.AddValue("Question", 1);
    session.AddValue("Consul", false);
    // The literal is stored as an int while the restore expects std::uint8_t. The key is there,
    // but its type does not match, which raises the other error.
    session.AddValue("Star", 2);
    EXPECT_THROW(Screen().LoadState(session), platform::InvalidCastError);
}

TEST_F(QuestionControlTest, SpendingAConsulRevealsTheHintsAndTheStarButBuyingDoesNot) {
    Player& player = Player::RealPlayer();
    player.SetConsul(3);
    QuestionControl& screen = Open(FactionOf(0));
    // Going from 3 to 5 is a purchase and must reveal nothing.
    player.SetConsul(5);
    EXPECT_EQ(screen.YesHint(), nullptr);
    EXPECT_EQ(screen.Star(), nullptr);

    // 4 is still more than the 3 at the opening, but less than the last count of 5. Each change is
    // therefore compared with the count before it.
    player.SetConsul(4);
    EXPECT_TRUE(screen.IsActiveConsul());
    ASSERT_NE(screen.YesHint(), nullptr);
    EXPECT_EQ(screen.YesHint()->Icons().size(), 2u);
    EXPECT_EQ(screen.NoHint()->Icons().size(), 1u);
    ASSERT_NE(screen.Star(), nullptr);
    const KSimpleButton* starred = screen.StarPosition() == QuestionControl::STAR_YES ? screen.YesButton() : screen.NoButton();
    // The star hangs on the button it belongs to, so its parent tells which answer is starred.
    EXPECT_EQ(&screen.Star()->Object().transform().Parent()->Object(), &starred->Object());

    // Presses yes exactly when the star lies on no, so the answer without the star is given, and
    // the consul must be reported all the same.
    Reply(screen, screen.StarPosition() == QuestionControl::STAR_NO);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].consul);
}

TEST_F(QuestionControlTest, ABribeCosts300000AndBringsThePlotterBackTo4) {
    Faction& police = FactionOf(0);
    Plot(police);
    // A bribe lifts the plotter to 4. From 2 that is a gain of 2, which is the first number in the
    // reported reputation; the other factions are untouched.
    police.SetReputation(2);
    QuestionControl& screen = Open(police);
    EXPECT_TRUE(screen.IsPlot());
    EXPECT_EQ(screen.StarPosition(), QuestionControl::NO_STAR);
    EXPECT_NE(screen.NoButton()->Text().find(Help::FormatMoney(300000)), std::string::npos);
    Reply(screen, false);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].answer.Cost, 300000);
    EXPECT_EQ(reports[0].answer.Reputation, (std::array<std::int32_t, 6>{2, 0, 0, 0, 0, 0}));
    Player& player = Player::RealPlayer();
    EXPECT_EQ(player.TotalBribes(), 1);
    // A bribe has its own counter and counts neither as an audience nor as a no.
    EXPECT_EQ(player.GetAudienceCount("Police"), 0);
    EXPECT_EQ(player.NoAnswers(), 0);
    EXPECT_EQ(Count(AchievementAdvances(), "Visionary"), 1);
}

TEST_F(QuestionControlTest, AFreeCellJailsThePlotterAndTakesItOffTheAudienceQueue) {
    Faction& police = FactionOf(0);
    Plot(police);
    // Level 1 provides a cell, so yes can jail the plotter at once, without the build offer.
    Home().Jail->SetLevel(1);
    QuestionControl& screen = Open(police);
    Reply(screen, true);
    EXPECT_GT(police.Jailed, 0);
    ASSERT_EQ(reports.size(), 1u);
    // Jailing costs one point with each of the six factions, whatever the catalogue's answer says.
    EXPECT_EQ(reports[0].answer.Reputation, (std::array<std::int32_t, 6>{-1, -1, -1, -1, -1, -1}));
    // Opening the screen put Police on this list; jailing has to take it off again.
    for (const auto& faction : Home().LastAudienceFactions) {
        EXPECT_NE(faction.get(), &police);
    }
}

TEST_F(QuestionControlTest, WithoutAJailTheLessonThenTheBuildDialogLeadBackToTheSamePress) {
    Player& player = Player::RealPlayer();
    player.SetNeedJailTutorialEnabled(true);
    Faction& police = FactionOf(0);
    Plot(police);
    QuestionControl& screen = Open(police);
    // Without a jail the press cannot be carried out. It shows the lesson, switches it off at once
    // and leaves the plot unanswered, so no report exists yet.
    screen.YesButton()->InvokePress();
    Seconds(1.0f);
    EXPECT_EQ(TutorialText(), Text("Tutorial.Text45"));
    EXPECT_FALSE(player.NeedJailTutorialEnabled());
    EXPECT_TRUE(reports.empty());

    SkipTutorialStep();  // presses yes again: the jail is offered
    // The cast gives null for any other kind of dialog, so the check also proves that the build
    // offer is on top.
    auto* build = dynamic_cast<PopupDialog*>(DialogsPool::Current()->CurrentDialog());
    ASSERT_NE(build, nullptr);
    screen.YesButton()->InvokePress();  // pressed once more while the offer waits
    Seconds(0.5f);
    build->YesButton->InvokePress();
    // Covers the building and the yes that follows it without another press from the test: the
    // jail stands, Police is inside, and there is a single report.
    Seconds(3.0f);

    EXPECT_EQ(Home().Jail->Level(), 1);
    // The management's build step: the statistics count the jail.
    EXPECT_EQ(player.Jails(), 1);
    EXPECT_GT(police.Jailed, 0);
    ASSERT_EQ(reports.size(), 1u);
    // However often the press failed, the plot achievements count once.
    EXPECT_EQ(Count(AchievementAdvances(), "Visionary"), 1);
    EXPECT_EQ(Count(AchievementAdvances(), "Conqueror"), 1);
}

TEST_F(QuestionControlTest, AnEmptyDrawLeavesTheScreenWithoutFailing) {
    // Capturing starts before the load, because the error is logged while the draw fails.
    platform::LogCapture log;
    QuestionControl& screen = Screen();
    // Mafia has no petition in the catalogue. The screen logs this and removes itself within a
    // couple of frames instead of throwing.
    EXPECT_NO_THROW(screen.LoadNew(FactionOf(5)));
    Frames(2);
    EXPECT_FALSE(Exists(QuestionControl::ObjectName));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no petition to draw for Mafia"));
}

TEST_F(QuestionControlTest, TheTutorialPetitionEndsTheLessonInsteadOfAnswering) {
    Player& player = Player::RealPlayer();
    player.SetHomeInvasionTutorialEnabled(true);
    QuestionControl& screen = Screen();
    screen.LoadTutorial();
    Seconds(1.0f);
    EXPECT_EQ(screen.Text(), Text("Tutorial.Question"));
    EXPECT_EQ(screen.YesButton()->Text(), Text("Tutorial.QuestionP"));
    EXPECT_EQ(TutorialText(), Text("Tutorial.Text64"));
    SkipTutorialStep();

    // Either button leads to the lesson's next step and neither gives an answer, so pressing both
    // must not produce a report.
    screen.NoButton()->InvokePress();
    screen.YesButton()->InvokePress();
    Seconds(1.0f);
    EXPECT_EQ(TutorialText(), Text("Tutorial.Text65"));
    GameSession& session = *GameSession::Current();
    screen.SaveState(session);
    EXPECT_TRUE(session.StateValues.Find("TutorialQuestion")->As<bool>());
    // A save during the lesson holds the tutorial flag but no faction, since this petition belongs
    // to none.
    EXPECT_EQ(session.StateValues.Find("Faction"), nullptr);

    // Ending the last step closes the screen and switches the lesson off in the profile, again
    // without a report.
    SkipTutorialStep();
    Seconds(2.0f);
    EXPECT_FALSE(Exists(QuestionControl::ObjectName));
    EXPECT_FALSE(player.HomeInvasionTutorialEnabled());
    EXPECT_TRUE(reports.empty());
}

TEST_F(QuestionControlTest, LoadWithoutAFactionIsRefused) {
    // Load has no faction to draw for and throws; LoadNew, LoadState and LoadTutorial are the ways
    // in.
    EXPECT_THROW(Screen().Load(), platform::NotSupportedError);
}

}  // namespace
}  // namespace Alpha::test
