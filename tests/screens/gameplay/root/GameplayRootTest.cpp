/*
 * Tests the gameplay root's own decisions against recorded screens: what it restores from a saved
 * session, how it opens card packs, when the back key and the exit dialog act, and how it hands
 * one screen over to the next. Most tests set the player's tutorial flag and the session first,
 * since StartRoot acts on both, and then compare the fixture's log, consul events and counters. A
 * test that needs several starts destroys the root and runs a frame between them, so that one root
 * is gone before the next is built.
 */
#include "tests/screens/gameplay/root/GameplayRootFixture.hpp"

#include "core/profile/Player.hpp"
#include "core/session/Scenarios.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/exit_to_map.hpp"
#include "tests/screens/gameplay/root/ClosingCardsSplash.hpp"
#include "platform/gestures/BoxCollider.hpp"
#include "screens/gameplay/GameplayHud.hpp"
#include "screens/shell/Dialog.hpp"
#include "ui/controls/Counter.hpp"
#include "ui/controls/CounterButton.hpp"
#include "ui/controls/KCounterText.hpp"
#include "ui/controls/KSprite.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Testing {
namespace {

using Alpha::CentralButton;
using Alpha::DialogResult;
using Alpha::GameSession;
using Alpha::Gameplay;
using Alpha::Player;

class GameplayRootTest : public GameplayRootFixture {
protected:
    // During this constructor the virtual call resolves to the override below, so the slots
    // already include the splash.
    GameplayRootTest() { Gameplay::SetNeighbours(Slots()); }

    Alpha::GameplayNeighbours Slots() override {
        Alpha::GameplayNeighbours slots = GameplayRootFixture::Slots();
        slots.CardsSplash = [this](platform::SceneObject& parent) -> Alpha::ICardsSplashScreen* {
            // Counts splashes built, not closed; tests set it back to zero before a start they
            // want to measure.
            ++splashes;
            return &platform::SceneObject::Create("CardsSplashController", &parent)
                        .AddComponent<Alpha::test::ClosingCardsSplash>();
        };
        return slots;
    }

    void AnswerDialog(DialogResult answer) {
        Alpha::Dialog* dialog = OpenDialog();
        // A failed assert leaves only this helper and the test goes on, so the checks after a call
        // can fail as well.
        ASSERT_NE(dialog, nullptr) << "a dialog is open";
        dialog->InvokeClosing(answer);
        // Gives the dialog time to go, so that the next one can be opened and found.
        Seconds(1.0f);
    }

    int splashes = 0;
};

// The restore table: what each saved state builds, how it sets the central button and the
// consul button, and whether the half-built screen is held (so a failed restore removes it).
struct RestoreRow {
    // Cast to the session's state enum, so the table runs through the values by number.
    int state;
    const char* screen;  // null: nothing built
    std::optional<CentralButton::Types> central;
    // Each pair is the event's brokers-board flag and the button's state, in the order the events
    // are raised.
    std::vector<std::pair<bool, std::string>> consul;
    std::vector<std::string> log;
    // Used only by the second pass, where the screen's load is made to throw.
    bool held;
};

TEST_F(GameplayRootTest, EverySavedStateReopensItsScreenWithItsButtonsAndTheTurnCheck) {
    // For example, state 3 must build "Question", log LoadState, turn the central button to Map
    // and raise one consul event, {false, "Normal"}. If its load fails, the screen must be gone.
    // States 0 and 8 build nothing and leave the button on Army.
    const std::vector<RestoreRow> rows{
        {0, nullptr, CentralButton::Types::Army, {}, {}, false},
        {1, "TheMap", CentralButton::Types::Army, {{true, "Normal"}}, {"TheMap:Open"}, false},
        {2, "FractionsPanel", CentralButton::Types::Map, {{false, "Disabled"}}, {"FractionsPanel:Load"}, false},
        {3, "Question", CentralButton::Types::Map, {{false, "Normal"}}, {"Question:LoadState"}, true},
        {4, "Report", CentralButton::Types::EndTurn, {{false, "Disabled"}}, {"Report:LoadState"}, true},
        {5, "ResultControl", CentralButton::Types::Army, {}, {"ResultControl:Load"}, false},
        {6, "Army", CentralButton::Types::Map, {}, {"Army:LoadState"}, true},
        {7, "BrokersBoard", CentralButton::Types::Army, {{true, "Disabled"}}, {"BrokersBoard:LoadState"}, true},
        {8, nullptr, CentralButton::Types::Army, {}, {}, false},
    };
    Player::RealPlayer().SetHomeInvasionTutorialEnabled(false);
    for (const RestoreRow& row : rows) {
        SCOPED_TRACE("state " + std::to_string(row.state));
        log.clear();
        consul.clear();
        Session().State = static_cast<GameSession::States>(row.state);
        // Any value but -1 would do: the turn check sets the field to -1, so a 3 that survives
        // shows the check did not run.
        Session().MapRegionLost = 3;
        Gameplay& root = StartRoot();
        EXPECT_EQ(log, row.log);
        if (row.screen != nullptr) {
            EXPECT_NE(Screen(row.screen), nullptr);
        }
        ASSERT_NE(root.CentralButton(), nullptr);
        EXPECT_EQ(root.CentralButton()->Type(), *row.central);
        EXPECT_EQ(consul.size(), row.consul.size());
        // Bounded by the shorter list, so a wrong count is reported above without reading past the
        // end here.
        for (std::size_t i = 0; i < std::min(consul.size(), row.consul.size()); ++i) {
            EXPECT_EQ(consul[i].brokers, row.consul[i].first);
            EXPECT_EQ(consul[i].state, row.consul[i].second);
        }
        EXPECT_EQ(Session().MapRegionLost == -1, row.state != 5) << "the turn check runs unless on the result";
        platform::Destroy(rootObject);
        Frames(1);

        // The same restore failing: held screens go, the map opens with the panels up.
        if (row.screen == nullptr || row.state == 1) {
            // With nothing built there is nothing to fail, and the map's slot never reaches the
            // code that throws.
            continue;
        }
        log.clear();
        consul.clear();
        // Set before the start because the factory reads it while building, and cleared afterwards
        // so the next row's first pass loads normally.
        failing = row.screen;
        Session().State = static_cast<GameSession::States>(row.state);
        platform::LogCapture capture;
        StartRoot();
        failing.clear();
        // Both ways are checked: a screen that is not held, such as "FractionsPanel", has to be
        // still there after its load threw.
        EXPECT_EQ(Screen(row.screen) != nullptr, !row.held) << "a held half-built screen is destroyed";
        EXPECT_NE(Screen("TheMap"), nullptr);
        EXPECT_TRUE(capture.Contains(Gameplay::RESTORE_FAILED));
        ASSERT_FALSE(consul.empty());
        // The last event has to be the one an ordinary map restore raises in the table's row 1.
        EXPECT_EQ(consul.back(), (ConsulState{true, "Normal"}));
        platform::Destroy(rootObject);
        Frames(1);
    }
}

TEST_F(GameplayRootTest, ThePetitionRestoresWithTheConsulOffOnlyInTheTutorialOrOnAPlot) {
    Session().State = GameSession::States::Question;
    Alpha::GameplayNeighbours slots = Slots();
    // Makes whatever petition opens count as a plot. Without this slot the table above expects
    // "Normal" for the same saved state.
    slots.PetitionIsPlot = [](const Alpha::IGameState&) { return true; };
    Gameplay::SetNeighbours(slots);
    Player::RealPlayer().SetHomeInvasionTutorialEnabled(false);
    Gameplay& root = StartRoot();
    ASSERT_FALSE(consul.empty());
    EXPECT_EQ(consul.back(), (ConsulState{false, "Disabled"}));
    // The states are shared objects, so comparing addresses tells whether the button is in that
    // very state.
    EXPECT_EQ(&root.CentralButton()->State(), &Alpha::ButtonStates::Disabled());
}

TEST_F(GameplayRootTest, TheHomeInvasionTutorialReopensOnItsFightWhateverWasSaved) {
    Player::RealPlayer().SetHomeInvasionTutorialEnabled(true);
    // A saved report would normally reopen the report. The tutorial flag has to win, both in what
    // is loaded and in the state the session ends up with.
    Session().State = GameSession::States::Report;
    StartRoot();
    EXPECT_EQ(log, std::vector<std::string>{"Army:LoadTutorialBattle"});
    EXPECT_EQ(Session().State, GameSession::States::Army);
}

TEST_F(GameplayRootTest, UnlockCardsTrueHandsOverToTheSplashSkippingTheTurnCheckFalseIsAbsentOtherKindsFallBack) {
    Player::RealPlayer().SetHomeInvasionTutorialEnabled(false);
    struct Row {
        // Empty means the session gets no "UnlockCards" value at all, which must act the same as a
        // stored false.
        std::optional<Alpha::SerializableValue> unlock;
        int splashes;
        // Seen through MapRegionLost, which goes from 3 to -1 when the check has run.
        bool checked;
        // The integer 1 is not read as true: the restore is given up and the map opens in place of
        // the saved audience.
        bool fellBack;
    };
    const std::vector<Row> rows{
        {Alpha::SerializableValue(true), 1, false, false},
        {Alpha::SerializableValue(false), 0, true, false},
        {std::nullopt, 0, true, false},
        {Alpha::SerializableValue(std::int32_t{1}), 0, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.unlock ? static_cast<int>(row.unlock->Type) : -1);
        // A new session for each row, so a value stored by one row cannot reach the next.
        GameSession::SetCurrent(std::make_unique<GameSession>());
        Session().State = GameSession::States::Audience;
        Session().MapRegionLost = 3;
        if (row.unlock) {
            Session().AddValue("UnlockCards", *row.unlock);
        }
        splashes = 0;
        log.clear();
        StartRoot();
        EXPECT_EQ(splashes, row.splashes);
        EXPECT_EQ(Session().MapRegionLost == -1, row.checked);
        EXPECT_EQ(Screen("TheMap") != nullptr, row.fellBack);
        platform::Destroy(rootObject);
        Frames(1);
    }
}

TEST_F(GameplayRootTest, ARestoredSplashClosingOnAScenarioMapEndsTheGameElsewhereItOpensThePendingPacks) {
    Player::RealPlayer().SetHomeInvasionTutorialEnabled(false);
    GameSession::SetCurrent(std::make_unique<GameSession>(&Alpha::Scenarios::All().front()));
    Session().State = GameSession::States::Map;
    Session().AddValue("UnlockCards", true);
    StartRoot();
    // Frames for the splash to close by itself; its close is what ends the scenario's game.
    Frames(2);
    EXPECT_EQ(ended, std::vector<bool>{false}) << "ended, not as a revolution";
    platform::Destroy(rootObject);
    Frames(1);

    // Over a restored battle the hall hears the splash's answer, then the next pack opens.
    GameSession::SetCurrent(std::make_unique<GameSession>());
    Session().State = GameSession::States::Army;
    Session().AddValue("UnlockCards", true);
    Player::RealPlayer().SetCardPacks(1);
    splashes = 0;
    log.clear();
    StartRoot();
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"Army:LoadState", "Army:OnCardsUpdated 2", "Army:OnCardsUpdated 0"}));
    // One splash comes from the restored "UnlockCards" and one from the single pending pack, which
    // takes the pack count from 1 to 0.
    EXPECT_EQ(splashes, 2);
    EXPECT_EQ(Player::RealPlayer().CardPacks(), 0);
}

TEST_F(GameplayRootTest, PendingPacksOpenOneAfterAnotherAndNoneFromZeroOrBelow) {
    Player::RealPlayer().SetHomeInvasionTutorialEnabled(false);
    Gameplay& root = StartRoot();
    // Three packs run down as 3, 2, 1, 0. The first call opens a splash and leaves 2, the second
    // changes nothing, and each close then opens the next until none is left.
    Player::RealPlayer().SetCardPacks(3);
    root.LoadCardsSplash();
    root.LoadCardsSplash();
    EXPECT_EQ(splashes, 1) << "a second call while one is open neither opens nor spends";
    EXPECT_EQ(Player::RealPlayer().CardPacks(), 2);
    Frames(1);
    EXPECT_EQ(splashes, 2) << "the close opens the next";
    Frames(5);
    EXPECT_EQ(splashes, 3);
    EXPECT_EQ(Player::RealPlayer().CardPacks(), 0);
    EXPECT_EQ(root.CardsSplash(), nullptr);

    // After the call -2 reads back as 0, so a negative count neither opens a splash nor sinks
    // further.
    for (int packs : {0, -2}) {
        Player::RealPlayer().SetCardPacks(packs);
        root.LoadCardsSplash();
        EXPECT_EQ(Player::RealPlayer().CardPacks(), 0);
    }
    EXPECT_EQ(splashes, 3);
}

TEST_F(GameplayRootTest, TheBackKeyWaitsForDialogsAndLockedOrDestroyedScreensTheMenuButtonDoesNot) {
    Player::RealPlayer().SetHomeInvasionTutorialEnabled(false);
    Gameplay& root = StartRoot();
    Frames(2);
    RecordedScreen* map = Screen("TheMap");
    ASSERT_NE(map, nullptr);

    map->IsLocked = true;
    EXPECT_FALSE(root.OnBackButtonPressed()) << "locked";
    map->IsLocked = false;
    ASSERT_TRUE(root.OnBackButtonPressed());
    BackKey();
    Seconds(1.0f);
    ASSERT_NE(OpenDialog(), nullptr) << "the exit dialog";
    EXPECT_FALSE(root.OnBackButtonPressed()) << "a dialog is open";
    AnswerDialog(DialogResult::Cancel);
    EXPECT_EQ(OpenDialog(), nullptr);

    // Only the screen goes while the root lives on, so the root is left with an open screen that
    // no longer exists.
    platform::Destroy(&map->Object());
    Frames(1);
    EXPECT_FALSE(root.OnBackButtonPressed()) << "a destroyed open screen reads as locked";
    // Takes the path without the lock check that has just stopped the back key.
    root.GoBack();
    Seconds(1.0f);
    EXPECT_NE(OpenDialog(), nullptr) << "the menu button asks anyway";
}

TEST_F(GameplayRootTest, OnlyAPositiveExitSavesTheRootStateAndTheAnswerAfterTheRootIsGoneDoesNothing) {
    Player::RealPlayer().SetHomeInvasionTutorialEnabled(false);
    Gameplay& root = StartRoot();
    // The absence of "UnlockCards" serves as the sign that the root did not save its state.
    for (DialogResult answer : {DialogResult::Negative, DialogResult::Cancel}) {
        root.GoBack();
        Seconds(1.0f);
        AnswerDialog(answer);
        EXPECT_EQ(Session().StateValues.Find("UnlockCards"), nullptr);
    }
    root.GoBack();
    Seconds(1.0f);
    AnswerDialog(DialogResult::Positive);
    ASSERT_NE(Session().StateValues.Find("UnlockCards"), nullptr);
    // The root writes an explicit false when no splash is open, and a later restore treats that
    // like a missing value.
    EXPECT_FALSE(Session().StateValues.Find("UnlockCards")->As<bool>());
    EXPECT_NE(Session().StateValues.Find("TheMap.Saved"), nullptr) << "the open screen saved itself";

    // Confirmed during a hand-over, after the root went with its scene.
    platform::Destroy(rootObject);
    Frames(1);
    GameSession::SetCurrent(std::make_unique<GameSession>());
    Gameplay& second = StartRoot();
    RecordedScreen* map = Screen("TheMap");
    ASSERT_NE(map, nullptr);
    // Set before the exit so that the map keeps the hand-over's callback and the test can choose
    // when it runs.
    map->HoldClose = true;
    Alpha::Help::ExitToMap(false, -1);
    second.GoBack();
    Seconds(1.0f);
    Alpha::Dialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    log.clear();
    // Copied out now, because the map stands under the root and its HeldClose is not to be read
    // once the root is destroyed.
    const std::function<void()> handOver = map->HeldClose;
    platform::Destroy(rootObject);
    Frames(1);
    dialog->InvokeClosing(DialogResult::Positive);
    ASSERT_TRUE(handOver);
    // Both late answers arrive with no root alive: first the dialog's Positive, then the end of
    // the held close. Neither may save into the new session or open a map.
    handOver();
    Frames(2);
    EXPECT_EQ(Session().StateValues.Find("UnlockCards"), nullptr);
    EXPECT_EQ(log, std::vector<std::string>{}) << "no map opens";
}

TEST_F(GameplayRootTest, DelayedCallsRunAfterTheirGameTimeAndNotAfterTheRootIsGone) {
    Gameplay& root = StartRoot();
    int calls = 0;
    root.DelayedInvoke([&calls] { ++calls; }, 0.5f);
    // At 0.4 seconds the 0.5 second delay is still running; the next 0.2 bring it to 0.6 and the
    // call runs once.
    Seconds(0.4f);
    EXPECT_EQ(calls, 0);
    Seconds(0.2f);
    EXPECT_EQ(calls, 1);
    root.DelayedInvoke([&calls] { ++calls; }, 0.5f);
    // The second call is still waiting when its root goes, so the count has to stay at 1.
    platform::Destroy(rootObject);
    Seconds(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(GameplayRootTest, TheRaisedStarsCounterIsDrawnWithTheDialogsOnAPlateAndTakesNoTaps) {
    Gameplay& root = StartRoot();
    Alpha::Counter& coins = *root.Hud().Coins();
    // Remembered before raising, since lowering must bring back this very layer.
    const int panelLayer = coins.Object().Layer();
    auto* collider = coins.Object().GetComponent<platform::BoxCollider>();
    ASSERT_NE(collider, nullptr);

    root.Hud().RaiseCoins(true);
    EXPECT_EQ(coins.Object().Layer(), Alpha::Dialog::LAYER);
    // Text and icon are objects with layers of their own, so each is checked as well as the
    // counter.
    EXPECT_EQ(coins.Text()->Object().Layer(), Alpha::Dialog::LAYER);
    EXPECT_EQ(coins.Icon()->Object().Layer(), Alpha::Dialog::LAYER);
    platform::Transform* plateAt = coins.Object().transform().Find("Plate");
    ASSERT_NE(plateAt, nullptr);
    // The pointer is used again after lowering, which hides the plate and does not remove it.
    platform::SceneObject* plate = &plateAt->Object();
    EXPECT_TRUE(plate->ActiveSelf());
    EXPECT_EQ(plate->Layer(), Alpha::Dialog::LAYER);
    EXPECT_FALSE(collider->Enabled()) << "a second market would queue behind the open one";

    root.Hud().RaiseCoins(false);
    EXPECT_EQ(coins.Object().Layer(), panelLayer);
    EXPECT_EQ(coins.Text()->Object().Layer(), panelLayer);
    EXPECT_FALSE(plate->ActiveSelf()) << "in its panel the counter stands on the panel";
    EXPECT_TRUE(collider->Enabled());
}

TEST_F(GameplayRootTest, TheConsulOnAPetitionBuysOrUsesHintsElsewhereItOpensTheBrokersBoard) {
    Player& player = Player::RealPlayer();
    player.SetHomeInvasionTutorialEnabled(false);
    Session().State = GameSession::States::Question;
    Gameplay& root = StartRoot();

    // With no hints left the Positive answer buys, giving 5. With hints in hand the same press and
    // answer spend one, leaving 4 and adding one to the used count.
    player.SetConsul(0);
    root.PressConsul();
    Seconds(1.0f);
    AnswerDialog(DialogResult::Positive);
    EXPECT_EQ(player.Consul(), 5) << "bought a pack of five";

    const int used = player.ConsulUsed();
    root.PressConsul();
    Seconds(1.0f);
    AnswerDialog(DialogResult::Positive);
    EXPECT_EQ(player.Consul(), 4);
    EXPECT_EQ(player.ConsulUsed(), used + 1);
    // After one use the button is off for this petition.
    EXPECT_EQ(&root.Consul()->State(), &Alpha::ButtonStates::Disabled());
    EXPECT_EQ(AchievementAdvances().back(), (std::pair<std::string, int>{"Brain", 1}));

    // Only the session's state changes while the petition's screen stays open, so this state is
    // what sends the press to the brokers board. The open screen is still closed first.
    Session().State = GameSession::States::Map;
    log.clear();
    root.PressConsul();
    EXPECT_EQ(log, (std::vector<std::string>{"Question:Close", "BrokersBoard:Load"}));
    EXPECT_EQ(&root.Consul()->State(), &Alpha::ButtonStates::Disabled());
}

TEST_F(GameplayRootTest, TheWayBackToTheMapClosesTheOpenScreenFirstAndEndsTheTurnWhenAsked) {
    Player::RealPlayer().SetHomeInvasionTutorialEnabled(false);
    Session().State = GameSession::States::Report;
    StartRoot();
    // Drops the entry of the restored report's load, leaving only the hand-over in the log.
    log.clear();
    Alpha::Help::ExitToMap(true, 4);
    // No frame runs between the call and this check: the recorded screen calls back from within
    // its Close, so the map opens before ExitToMap returns.
    EXPECT_EQ(log, (std::vector<std::string>{"Report:Close", "TheMap:EndTurn"}));
    EXPECT_FALSE(Gameplay::Instance()->CentralButton()->NextTurn);
}

}  // namespace
}  // namespace Testing
