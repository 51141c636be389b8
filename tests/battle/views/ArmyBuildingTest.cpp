/*
 * Drives army building the way a player does: cards are dragged from the picker to the hand and
 * back, the automatic fill completes the army, and the start of the battle is staged. The fixture
 * wires a picker, a hand and the building logic to one army and a fresh session, and its helpers
 * turn a drag into pan steps and a drop. The tests then compare the picker's remaining reputation,
 * the count of cards taken and the army's hand, which have to move together. A derived fixture
 * adds an attack button and walks through the lesson, where the profile's step decides what is
 * locked.
 */
#include "battle/rules/Army.hpp"
#include "battle/views/ArmyBuilding.hpp"
#include "battle/views/ArmyHandView.hpp"
#include "battle/views/ArmyViews.hpp"
#include "battle/views/CardPicker.hpp"
#include "core/LangLibrary.hpp"
#include "core/cards/CardData.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Faction.hpp"
#include "core/world/Region.hpp"
#include "screens/gameplay/audience/FactionButton.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "tests/battle/views/view_fixture.hpp"
#include "ui/controls/CarrouselListBox.hpp"
#include "ui/controls/CarrouselMenu.hpp"
#include "ui/controls/KButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <numeric>

namespace Alpha::test {
namespace {

using platform::Vector3;

// The picker over a fresh session's home region (every faction at reputation 10), the
// player's hand in army building under it, and army building bound to both.
class ArmyBuildingTest : public BattleViewTest {
protected:
    // The order matters: the session must exist before its home region is read, and the picker and
    // hand are loaded before Bind joins them. The war tutorial is switched off first so that the
    // plain tests run without a lesson.
    ArmyBuildingTest()
        : picker(platform::SceneObject::Create("CardPicker").AddComponent<CardPicker>()),
          hand(platform::SceneObject::Create("PlayerHand").AddComponent<ArmyHandView>()),
          building(platform::SceneObject::Create("ArmyBuilding").AddComponent<ArmyBuilding>()),
          views(true, nullptr, &hand, nullptr) {
        Player::RealPlayer().SetWarTutorialEnabled(false);
        GameSession::SetCurrent(std::make_unique<GameSession>());
        for (const auto& faction : Home().Factions) {
            faction->SetReputation(10);
        }
        picker.transform().SetPosition({320, 760, 0});
        picker.Load();
        hand.transform().SetPosition({320, 200, 0});
        hand.Load(player.Hand, true);
        hand.SetMode(false);
        player.SetView(&views);
        building.Bind(picker, hand, player, nullptr, false);
        Frames(2);
    }
    // Detaches the army from `views` while both still exist; members are destroyed in reverse
    // order, so `views` goes before `player`.
    ~ArmyBuildingTest() override {
        player.SetView(nullptr);
        GameSession::SetCurrent(nullptr);
    }

    static Region& Home() { return GameSession::Current()->World().Home(); }

    // A picker card of the faction, dragged by pan steps down onto the hand or by `dy`.
    void Drag(CardView& card, float dy, bool fromPicker = true) {
        // A dy of 200 becomes four steps of 50, followed by a drop that reports the whole 200.
        const Vector3 step{0, dy / 4.0f, 0};
        for (int i = 0; i < 4; ++i) {
            fromPicker ? building.OnCardPickDrag(card, step, {}) : building.OnCardDrag(card, step, {});
        }
        fromPicker ? building.OnCardPickDrop(card, {0, dy, 0}, {}) : building.OnCardHandDrop(card, {0, dy, 0}, {});
        Frames(1);
    }
    // Views run from dearest to cheapest, so the last is the cheapest. With no unlocked card it
    // would be the new-card slot, whose Card is null.
    CardView& Cheapest(int faction) { return *picker.FactionViews(faction).back(); }
    // Index 0 is the new-card slot; real cards start at 1.
    CardView& PickerCard(int faction, int index) { return *picker.FactionViews(faction)[static_cast<std::size_t>(index)]; }
    // Reputation still unspent, summed over the factions; it falls by a card's cost when the card
    // is taken and rises by the same when it is given back.
    int Left() const { return std::accumulate(picker.Reputation.begin(), picker.Reputation.end(), 0); }

    Army player{true};
    CardPicker& picker;
    ArmyHandView& hand;
    ArmyBuilding& building;
    // Holds a pointer to `hand`, so it is declared after it.
    ArmyViews views;
};

TEST_F(ArmyBuildingTest, ThePickerShowsEachFactionsUnlockedCardsAfterItsNewCardSlot) {
    for (int f = 0; f < CardPicker::FactionCount; ++f) {
        const auto& faction = *Home().Factions[static_cast<std::size_t>(f)];
        const auto& shown = picker.FactionViews(f);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front()->Card, nullptr) << "the new-card slot comes first";
        int unlocked = 0;
        for (const CardData* data : faction.Cards()) {
            // Counts unlocked cards from the faction's own data, so the picker is checked against
            // its source; the extra 1 below is the new-card slot.
            unlocked += data->Locked() ? 0 : 1;
        }
        EXPECT_EQ(static_cast<int>(shown.size()), unlocked + 1) << faction.KeyName;
        for (std::size_t i = 1; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->Object().ActiveSelf(), f == 0) << "only the selected faction is shown";
        }
    }
    // One X for each of the ten points of reputation, with none spent yet.
    EXPECT_EQ(picker.RepLeft()->Text(), "XXXXXXXXXX");
    EXPECT_EQ(picker.RepSpent()->Text(), "");
}

// The tabs over the cards are the audience's faction buttons, with the same emblems: idle
// (the carousel takes the taps), their emblems fading with them as the carousel dims the
// tabs beside the selected one.
TEST_F(ArmyBuildingTest, TheFactionTabsAreTheFactionsButtonsWithTheirAudienceEmblems) {
    platform::SceneObject& tabs = picker.Factions->Object();
    for (int f = 0; f < CardPicker::FactionCount; ++f) {
        const Faction& faction = *Home().Factions[static_cast<std::size_t>(f)];
        platform::SceneObject* tab = tabs.FindChild(std::to_string(f));
        ASSERT_NE(tab, nullptr) << f;
        const auto* button = tab->GetComponent<FactionButton>();
        ASSERT_NE(button, nullptr) << faction.KeyName;
        EXPECT_EQ(button->Faction, &faction);
        EXPECT_EQ(button->Icon->SpriteName(), faction.KeyName + "Audience");
        // Compares addresses: the button must hold the shared Disabled state object itself.
        EXPECT_EQ(&button->State(), &KButton::States::Disabled());
        if (tab->ActiveSelf()) {
            const platform::Color icon = button->Icon->Color();
            // The emblem stays white and takes only its alpha from the button, so the two fade
            // together.
            EXPECT_EQ(icon, (platform::Color{1, 1, 1, button->Color().a})) << faction.KeyName;
        }
    }
    const auto* selected = tabs.FindChild("0")->GetComponent<FactionButton>();
    const auto* beside = tabs.FindChild("1")->GetComponent<FactionButton>();
    EXPECT_FLOAT_EQ(selected->Icon->Color().a, 1.0f);
    EXPECT_LT(beside->Icon->Color().a, 1.0f);
}

// Follows one army from the first card to the battle: three cards taken, one returned, one dropped
// short, the rest filled in automatically, then the start. Each stage relies on the count and
// budget left by the one before.
TEST_F(ArmyBuildingTest, ThreeCardsInOneBackThenTheFillAndTheStagedStart) {
    ASSERT_GE(picker.FactionViews(0).size(), 2u);
    const int before = Left();
    std::vector<int> costs;
    for (int i = 0; i < 3; ++i) {
        // Takes from factions 0, 2 and 0 in turn, so the budget is charged in more than one
        // faction.
        CardView& card = Cheapest(i % 2 == 0 ? 0 : 2);
        ASSERT_NE(card.Card, nullptr);
        costs.push_back(card.Card->Data().Cost);
        // The distance is measured from the card's current height, so the drop lands at 200, the
        // height of the hand.
        Drag(card, 200.0f - card.transform().Position().y);
    }
    EXPECT_EQ(building.CardsTook(), 3);
    EXPECT_EQ(player.Hand.Count(), 3);
    EXPECT_EQ(hand.Cards.size(), 3u);
    EXPECT_EQ(Left(), before - costs[0] - costs[1] - costs[2]);
    EXPECT_TRUE(building.Idle());

    // A card dropped back over the picker is given back: budget and count exactly restored.
    CardView& returned = *hand.Cards.front();
    // Read before the drag, while the card is still in the hand and its view is sure to show it.
    const int cost = returned.Card->Data().Cost;
    const int leftBefore = Left();
    Drag(returned, 500.0f, false);
    EXPECT_EQ(building.CardsTook(), 2);
    EXPECT_EQ(player.Hand.Count(), 2);
    EXPECT_EQ(Left(), leftBefore + cost);

    // A card dropped outside the hand flies back to the picker and costs nothing.
    Drag(Cheapest(0), 40.0f);
    EXPECT_EQ(building.CardsTook(), 2);

    // A fixed seed makes the fill repeatable; the generator is global, so the end of the test
    // takes it away again.
    Help::SetRandom(std::make_unique<RandomGenerator>(46));
    building.AutoBuild({});
    EXPECT_TRUE(building.Filling());
    int frames = 0;
    // The frame limit turns a fill that never finishes into a failure instead of a hang.
    while (building.Filling() && frames < 4000) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(building.Filling());
    EXPECT_EQ(building.CardsTook(), player.Hand.Count());
    EXPECT_GT(player.Hand.Count(), 2);
    for (int f = 0; f < CardPicker::FactionCount; ++f) {
        const Faction& faction = *Home().Factions[static_cast<std::size_t>(f)];
        for (const CardData* data : faction.Cards()) {
            // The fill may stop only when every unlocked card costs more than its faction has
            // left. Cards costing nothing are left out, as they would fit any budget.
            if (!data->Locked() && data->Cost >= 1) {
                EXPECT_GT(data->Cost, picker.Reputation[static_cast<std::size_t>(f)]) << "nothing left would fit";
            }
        }
    }

    // Read before the start, because StartBattle is expected to raise the count by one.
    const int battles = GameSession::Current()->BattlesCount;
    bool toBattle = false;
    building.StartBattle([&] { toBattle = true; });
    // The callback comes some frames after the call, so the loop waits for it, for 400 frames at
    // most.
    for (int i = 0; i < 400 && !toBattle; ++i) {
        Frames(1);
    }
    EXPECT_TRUE(toBattle) << "once the picker has animated out";
    EXPECT_EQ(GameSession::Current()->BattlesCount, battles + 1);
    EXPECT_EQ(GameSession::Current()->LastArmySize, player.Hand.Count());

    RandomGenerator rain(1);
    int rainy = 0;
    for (int i = 0; i < 1000; ++i) {
        rainy += ArmyBuilding::EnterBattle(*GameSession::Current(), rain) ? 1 : 0;
    }
    // Still 6 after a thousand entries, so entering a battle does not keep adding to it.
    EXPECT_EQ(GameSession::Current()->ArmyRest, 6);
    // One in ten of 1000 entries gives 100; the margin allows 70 to 130.
    EXPECT_NEAR(rainy, 100, 30) << "rain one battle in ten";
    Help::SetRandom(nullptr);
}

TEST_F(ArmyBuildingTest, ANewlyUnlockedTypeJoinsItsFactionByCostAfterAPositiveSplash) {
    const Faction& faction = *Home().Factions[0];
    const CardData* locked = nullptr;
    for (const CardData* data : faction.Cards()) {
        if (data->Locked()) {
            // Keeps the last locked card found.
            locked = data;
        }
    }
    ASSERT_NE(locked, nullptr) << "a faction with a locked card";
    const std::size_t shown = picker.FactionViews(0).size();
    locked->SetLevel(1);
    // The card is already unlocked here, so this shows that the dialog's result, and not the level
    // alone, makes the picker add it.
    building.OnCardsUpdated(DialogResult::Cancel);
    EXPECT_EQ(picker.FactionViews(0).size(), shown) << "a splash closed otherwise changes nothing";
    building.OnCardsUpdated(DialogResult::Positive);
    const auto& views = picker.FactionViews(0);
    ASSERT_EQ(views.size(), shown + 1);
    EXPECT_EQ(views.front()->Card, nullptr);
    // Starts at 2 because views[0] is the new-card slot and has no Card to compare.
    for (std::size_t i = 2; i < views.size(); ++i) {
        EXPECT_GE(views[i - 1]->Card->Data().Cost, views[i]->Card->Data().Cost) << "dearest first";
    }
    EXPECT_TRUE(views.back()->OnDrag != nullptr) << "the new card can be dragged";
    // Locks the card again, so the raised level does not stay in the card data after the test.
    locked->SetLevel(0);
}

TEST_F(ArmyBuildingTest, LockedOrUnaffordableCardsAreNeverDragged) {
    // The dearest real card of the faction, made unavailable by hand; the drag would otherwise end
    // on the hand.
    CardView& card = PickerCard(0, 1);
    card.SetAvailability(false);
    Drag(card, 200.0f - card.transform().Position().y);
    EXPECT_EQ(building.CardsTook(), 0);
    EXPECT_EQ(building.ActiveCard(), nullptr);
    CardView& slot = PickerCard(0, 0);
    Drag(slot, -500.0f);
    EXPECT_EQ(building.CardsTook(), 0) << "the new-card slot holds no card";
}

// The army-building lesson from the step the profile names, with an attack button, outside
// the home-invasion tutorial.
class ArmyBuildingLessonTest : public ArmyBuildingTest {
protected:
    // Binds a second time, now with the button. The profile is set first because the lesson starts
    // from the step stored there.
    void StartAt(int step) {
        Player::RealPlayer().SetHomeInvasionTutorialEnabled(false);
        Player::RealPlayer().SetWarTutorialStep(step);
        attack.Load();
        building.Bind(picker, hand, player, &attack, false);
        Frames(2);
    }
    static int Step() { return Player::RealPlayer().WarTutorialStep(); }
    // Lessons still waiting, not counting the one on screen; 0 also when there is no tutorial.
    static std::size_t Queued() {
        TutorialControl* tutor = TutorialControl::Current();
        return tutor != nullptr ? tutor->Steps.size() : 0;
    }
    void TakeOne(int faction) {
        CardView& card = Cheapest(faction);
        Drag(card, 200.0f - card.transform().Position().y);
    }

    KButton& attack = platform::SceneObject::Create("AttackButton").AddComponent<KButton>();
};

TEST_F(ArmyBuildingLessonTest, TheFirstStepLocksThePickerAndQueuesItsLessons) {
    StartAt(0);
    ASSERT_NE(TutorialControl::Current(), nullptr);
    EXPECT_EQ(Queued(), 4u) << "five lessons, the first on screen";
    EXPECT_FALSE(picker.Factions->UserInteractive);
    EXPECT_FALSE(picker.CardsMenu->UserInteractive);
    EXPECT_EQ(attack.State(), KButton::States::Disabled());
}

// Walks the step from 1 to 5: a card from faction 0 gives 2, moving to faction 2 gives 3, a card
// from there gives 4, and starting the battle gives 5. Controls are locked and freed along the
// way, and the attack button is freed only at step 4.
TEST_F(ArmyBuildingLessonTest, EachStepWaitsForWhatItTeachesUntilTheAttack) {
    StartAt(1);
    EXPECT_FALSE(picker.Factions->UserInteractive);
    TakeOne(0);
    EXPECT_EQ(Step(), 2);
    EXPECT_TRUE(picker.Factions->UserInteractive);
    EXPECT_EQ(attack.State(), KButton::States::Disabled()) << "a card in the hand does not free the attack yet";
    picker.Factions->SnapTo(2, 0.1f);
    // Longer than the 0.1 second snap, so the carousel has settled on faction 2 before the step is
    // read.
    Seconds(0.5f);
    EXPECT_EQ(Step(), 3);
    EXPECT_FALSE(picker.Factions->UserInteractive);
    TakeOne(2);
    EXPECT_EQ(Step(), 4);
    EXPECT_EQ(attack.State(), KButton::States::Normal());
    EXPECT_TRUE(picker.CardsMenu->UserInteractive);
    bool toBattle = false;
    building.StartBattle([&] { toBattle = true; });
    EXPECT_FALSE(Player::RealPlayer().WarTutorialEnabled());
    EXPECT_EQ(Step(), 5);
    ASSERT_NE(TutorialControl::Current(), nullptr);
    ASSERT_FALSE(TutorialControl::Current()->Steps.empty());
    EXPECT_EQ(TutorialControl::Current()->Steps.back().Text, LangLibrary::GetText(TutorialControl::TextKey(29)))
        << "the closing words follow the last lesson";
    // Longer than a start without a lesson should need to be noticed, so a battle that ignored the
    // closing words would show here.
    Seconds(3.0f);
    EXPECT_FALSE(toBattle) << "the battle waits under the lesson's words";
    EXPECT_EQ(attack.State(), KButton::States::Normal());
    // Current is asked again on each pass, as the tutorial may be gone after a skip. The pause
    // lets each lesson change before the next skip, and a tutorial already closing is left to
    // finish.
    while (TutorialControl* tutor = TutorialControl::Current()) {
        if (tutor->IsClosing()) {
            break;
        }
        tutor->Skip();
        Seconds(1.5f);
    }
    Seconds(3.0f);
    EXPECT_TRUE(toBattle) << "closing the lesson starts the battle";
    EXPECT_EQ(attack.State(), KButton::States::Disabled());
}

// The two binds differ in what suppresses the lesson: the last argument in the first, the
// home-invasion flag in the second. A card taken afterwards must leave the step at 1.
TEST_F(ArmyBuildingLessonTest, ManagementAndTheHomeInvasionTutorialShowNoLesson) {
    Player::RealPlayer().SetWarTutorialStep(1);
    building.Bind(picker, hand, player, &attack, true);
    Frames(2);
    EXPECT_EQ(TutorialControl::Current(), nullptr);
    Player::RealPlayer().SetHomeInvasionTutorialEnabled(true);
    building.Bind(picker, hand, player, &attack, false);
    Frames(2);
    EXPECT_EQ(TutorialControl::Current(), nullptr);
    TakeOne(0);
    EXPECT_EQ(Step(), 1);
}

}  // namespace
}  // namespace Alpha::test
