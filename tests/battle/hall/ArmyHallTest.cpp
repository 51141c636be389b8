/*
 * Plays battles through the army hall, from the way each mode opens to the result panel and the
 * screen that follows it. Tests act through the hall's handlers and its input, or straight on the
 * model's armies, and then run frames until the views have caught up, because the model changes
 * first. The session, the player's profile and the engine's time outlive a single hall. For that
 * reason the rest and the tutorial step are set before a hall loads, and loops clear away what one
 * round leaves for the next.
 */
#include "battle/controls/ArmyRest.hpp"
#include "battle/controls/ExitBattleControl.hpp"
#include "battle/hall/ArmyHall.hpp"
#include "battle/rules/Combat.hpp"
#include "battle/views/ArmyBuilding.hpp"
#include "battle/views/ArmyHeroView.hpp"
#include "battle/views/CardPicker.hpp"
#include "core/LangLibrary.hpp"
#include "core/world/Region.hpp"
#include "platform/io/Log.hpp"
#include "screens/shell/LikeItDialog.hpp"
#include "tests/battle/hall/hall_fixture.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace Testing {
namespace {

using Alpha::ArmyHall;
using Alpha::BattleModel;
using Alpha::CardView;
using Alpha::Player;

class ArmyHallTest : public ArmyHallFixture {
protected:
    // Both armies are reached through the hall's model, so these are called only once a battle has
    // been set up.
    Alpha::Army& PlayerArmy(ArmyHall& hall) { return hall.Model()->Position().Side(Alpha::PlayerSide); }
    Alpha::Army& EnemyArmy(ArmyHall& hall) { return hall.Model()->Position().Side(Alpha::EnemySide); }
};

// One way to open the hall, with what must be there two frames later.
struct ModeRow {
    const char* name;
    // The session, the home region, a foreign one.
    std::function<void(Alpha::GameSession&, Alpha::Region&, Alpha::Region&, ArmyHall&)> open;
    bool picker;
    bool rest;
    bool attack;
    bool battle;
    // What OnBackButtonPressed answers: true lets the player leave, false keeps him in the hall.
    bool backKey;
};

TEST_F(ArmyHallTest, EachOpeningLaysOutItsModeAndTheBackKeyIsRefusedInADefence) {
    // The rest matters only for an attack: with 1 turn left the rest panel replaces the attack
    // button, while a defence with 4 turns left still gets its button and no panel. The tutorial
    // battle skips army building, so it alone is a battle at once.
    const std::vector<ModeRow> rows{
        {"management", [](auto&, auto&, auto&, ArmyHall& h) { h.LoadManage(); }, true, true, false, false, true},
        {"attack, rested army",
         [](Alpha::GameSession& s, auto&, Alpha::Region& foreign, ArmyHall& h) {
             s.ArmyRest = 0;
             h.LoadBattle(foreign, false, nullptr);
         },
         true, false, true, false, true},
        {"attack, resting army",
         [](Alpha::GameSession& s, auto&, Alpha::Region& foreign, ArmyHall& h) {
             s.ArmyRest = 1;
             h.LoadBattle(foreign, false, nullptr);
         },
         true, true, false, false, true},
        {"defence, resting army",
         [](Alpha::GameSession& s, Alpha::Region& home, Alpha::Region& foreign, ArmyHall& h) {
             s.ArmyRest = 4;
             h.LoadBattle(home, true, &foreign);
         },
         true, false, true, false, false},
        {"tutorial battle",
         [](auto&, auto&, auto&, ArmyHall& h) {
             Player::RealPlayer().SetHomeInvasionTutorialStep(3);
             h.LoadTutorialBattle();
         },
         false, false, false, true, false},
    };
    for (const ModeRow& row : rows) {
        SCOPED_TRACE(row.name);
        ArmyHall& hall = NewHall();
        row.open(Session(), World().Home(), Foreign(), hall);
        Frames(2);
        EXPECT_EQ(hall.Picker() != nullptr, row.picker);
        EXPECT_EQ(hall.Rest() != nullptr, row.rest);
        EXPECT_EQ(hall.AttackButton() != nullptr, row.attack);
        EXPECT_EQ(hall.IsBattle(), row.battle);
        EXPECT_EQ(Session().State, Alpha::GameSession::States::Army);
        EXPECT_EQ(Alpha::Gameplay::Instance()->RootControl(), &hall);
        EXPECT_EQ(static_cast<bool>(hall.OnBackButtonPressed()), row.backKey);
        // The hall goes before the next row makes its own, and the tutorial the last row turned on
        // is switched off again. Two frames let the destruction take place.
        platform::Destroy(&hall.Object());
        Player::RealPlayer().SetHomeInvasionTutorialEnabled(false);
        Frames(2);
    }
}

TEST_F(ArmyHallTest, TheTutorialBattleIsPlayedByDropsAndWonByClearingTheEnemysCards) {
    // A profile still in the home-invasion tutorial opens the game on its battle.
    Player::RealPlayer().SetHomeInvasionTutorialStep(3);
    // The session asks for the map, so a hall found after StartRoot is there because of the
    // tutorial step.
    Session().State = Alpha::GameSession::States::Map;
    StartRoot();
    ASSERT_NE(Hall(), nullptr);
    ArmyHall& hall = *Hall();
    EXPECT_EQ(PlayerArmy(hall).Hero.HP(), 30);
    EXPECT_EQ(EnemyArmy(hall).Hero.HP(), 30);
    ASSERT_EQ(hall.PlayerHand()->Cards.size(), 3u);
    EXPECT_EQ(EnemyArmy(hall).Hand.Count(), 3);
    EXPECT_EQ(hall.ExitControl(), nullptr) << "no battle menu in the tutorial";

    // A card played by a drop onto slot 0 is paid for.
    CardView* cheapest = nullptr;
    // The cheapest card has the best chance of being within the player's power; among equal costs
    // the first one stays chosen.
    for (CardView* view : hall.PlayerHand()->Cards) {
        if (cheapest == nullptr || view->Card->Data().Cost < cheapest->Card->Data().Cost) {
            cheapest = view;
        }
    }
    PlayToSlot(hall, *cheapest, 0);
    ASSERT_TRUE(Settled(hall));
    EXPECT_NE(PlayerArmy(hall).Party.At(0), nullptr);
    EXPECT_EQ(PlayerArmy(hall).Hand.Count(), 2);

    // The enemy's turn: the hand stays put under the search.
    hall.OnTurnPressed();
    // One frame only, so that the enemy is still at its turn when the drag and the drop are tried.
    Frames(1);
    ASSERT_EQ(hall.State(), ArmyHall::BattleState::EnemyTurn);
    CardView& held = *hall.PlayerHand()->Cards.front();
    const platform::Vector3 before = held.transform().Position();
    hall.Input().OnCardDrag(held, {0, 300, 0}, {});
    EXPECT_EQ(held.transform().Position(), before) << "no hand drag in the enemy's turn";
    // A drop that in the player's own turn would play the card must leave the hand at 2.
    hall.Input().OnCardPlayDrop(held, {0, 300, 0}, {});
    EXPECT_EQ(PlayerArmy(hall).Hand.Count(), 2);

    // Neither hero can be attacked while the home-invasion tutorial runs.
    ASSERT_TRUE(FramesUntil([&] { return hall.State() == ArmyHall::BattleState::PlayerTurn || hall.BattleEnded(); },
                            3000));
    // The enemy's turn may itself finish the battle. The wait accepts either outcome, and the
    // attack is tried only if there is still a battle to fight.
    if (!hall.BattleEnded()) {
        CardView* attacker = nullptr;
        for (CardView* view : hall.PlayerParty()->Cards) {
            if (view != nullptr && view->Card != nullptr && view->Card->AbleToAttack()) {
                attacker = view;
            }
        }
        if (attacker != nullptr) {
            // The refused attack must cost the hero nothing and must not leave the model busy
            // either, or the turn could not go on.
            const int hp = EnemyArmy(hall).Hero.HP();
            AttackAt(hall, *attacker, hall.EnemyHero()->transform().Position());
            Settled(hall);
            EXPECT_FALSE(hall.Model()->Busy());
            EXPECT_EQ(EnemyArmy(hall).Hero.HP(), hp);
        }
    }

    // Cleared of cards, the enemy loses; the result hands over to the tutorial petition.
    while (EnemyArmy(hall).Hand.Count() > 0) {
        // Always index 0: the hand closes up after each card, so the loop ends when the count
        // reaches 0.
        EnemyArmy(hall).TakeFromHand(0);
    }
    for (int slot = 0; slot < Alpha::CardsCollection::PartySlots; ++slot) {
        EnemyArmy(hall).TakeFromParty(slot);
    }
    // Both the model and the hall are asked right after the press, with no frame between, so the
    // end has to be settled inside this call.
    hall.OnTurnPressed();
    EXPECT_TRUE(hall.Model()->IsBattleEnded());
    EXPECT_TRUE(hall.BattleEnded());
    EXPECT_TRUE(hall.BattleResult());
    // The hall leaves by itself once the result has been shown; the petition is looked for only
    // after that.
    const bool gone = FramesUntil([&] { return Hall() == nullptr; }, 1200);

    ASSERT_TRUE(gone);
    EXPECT_NE(std::find(log.begin(), log.end(), "Question:Tutorial"), log.end());
}

// The flag tutorial picks how the battle is opened, and homeKept is what must be true of the home
// region after the loss.
struct LostDefenceRow {
    const char* name;
    bool tutorial;
    bool homeKept;
};

// The tutorial battle's words all say the invaders were beaten back: lost, it keeps the home
// region and is fought again from its start. An ordinary defence lost still loses the region.
TEST_F(ArmyHallTest, ALostTutorialBattleIsFoughtAgainWhereALostDefenceLosesTheRegion) {
    const std::vector<LostDefenceRow> rows{
        {"tutorial battle", true, true},
        {"defence", false, false},
    };
    for (const LostDefenceRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The log and the lost region are shared by both rows, so they are reset. Otherwise an
        // earlier entry could pass or fail the checks below.
        log.clear();
        Session().MapRegionLost = -1;
        Session().ArmyRest = 0;
        Alpha::Region& home = World().Home();
        // The order of the rows matters: the ordinary defence loses the home region, so it has to
        // come last. A row that began without the region would stop here.
        ASSERT_EQ(home.State, Alpha::Region::States::Owned);
        ArmyHall& hall = NewHall();
        if (row.tutorial) {
            Player::RealPlayer().SetHomeInvasionTutorialStep(3);
            hall.LoadTutorialBattle();
            Frames(2);
        } else {
            hall.LoadBattle(home, true, &Foreign());
            ASSERT_TRUE(StartAttack(hall));
        }
        // Read once the battle is open and before it is lost, so that the later count of battles +
        // 1 covers just this one.
        const int battles = Player::RealPlayer().CardBattles();

        // The player left without a card in hand or party.
        Alpha::Army& player = PlayerArmy(hall);
        while (player.Hand.Count() > 0) {
            player.TakeFromHand(0);
        }
        for (int slot = 0; slot < Alpha::CardsCollection::PartySlots; ++slot) {
            player.TakeFromParty(slot);
        }
        // In the ordinary defence the enemy may have the first turn. Then nothing is pressed, and
        // the wait below lets the loss be noticed as the battle runs on.
        if (hall.State() == ArmyHall::BattleState::PlayerTurn) {
            hall.OnTurnPressed();
        }
        ASSERT_TRUE(FramesUntil([&] { return hall.BattleEnded(); }, 600));
        EXPECT_FALSE(hall.BattleResult());
        EXPECT_EQ(Player::RealPlayer().CardBattles(), battles + 1);
        EXPECT_EQ(home.State == Alpha::Region::States::Owned, row.homeKept);
        // The value -1 set above must survive when the home is kept; otherwise the session holds
        // the view id of the region that was lost.
        EXPECT_EQ(Session().MapRegionLost, row.homeKept ? -1 : home.ViewId());
        // The battle is over before the panel has been filled, so its title is waited for before
        // art and texts are read.
        ASSERT_TRUE(FramesUntil([&] { return hall.ResultPanel().Title() != nullptr; }, 1200));
        EXPECT_EQ(hall.ResultPanel().Art()->SpriteName(), "BattleLost");
        EXPECT_EQ(hall.ResultPanel().Title()->Text(), Alpha::LangLibrary::GetText("Battle.LooseTitle"));
        EXPECT_EQ(hall.ResultPanel().Description()->Text(), Alpha::LangLibrary::GetText("Battle.LooseText"));

        // The hall destroys itself, so the plain reference must not be used after this wait.
        // Hall() could not tell either, since in the tutorial row it finds the new hall that took
        // its place.
        platform::WeakHandle<ArmyHall> lost(&hall);
        ASSERT_TRUE(FramesUntil([&] { return lost.Get() == nullptr; }, 1200));
        Frames(2);
        EXPECT_EQ(std::find(log.begin(), log.end(), "Question:Tutorial"), log.end()) << "no petition after a loss";
        if (!row.tutorial) {
            EXPECT_EQ(log.back(), "TheMap:EndTurn");
            EXPECT_EQ(Hall(), nullptr);
            // An ordinary defence ends on the map, so there is no second hall to look at.
            continue;
        }
        ArmyHall* again = Hall();
        ASSERT_NE(again, nullptr) << "the tutorial battle opens again";
        EXPECT_TRUE(again->IsBattle());
        EXPECT_EQ(Alpha::Gameplay::Instance()->RootControl(), again);
        EXPECT_EQ(again->PlayerHand()->Cards.size(), 3u);
        EXPECT_EQ(EnemyArmy(*again).Hand.Count(), 3);
        EXPECT_EQ(PlayerArmy(*again).Hero.HP(), 30);
        EXPECT_EQ(EnemyArmy(*again).Hero.HP(), 30);
        // The step went in as 3 and is 0 again in the new hall; the lesson's text is shown only
        // some frames later, hence the wait below.
        EXPECT_EQ(Player::RealPlayer().HomeInvasionTutorialStep(), 0) << "its lessons start over";
        EXPECT_TRUE(FramesUntil([] { return TutorShown() == Alpha::LangLibrary::GetText(Alpha::TutorialControl::TextKey(63)); },
                                1200));
        platform::Destroy(&again->Object());
        Player::RealPlayer().SetHomeInvasionTutorialEnabled(false);
        Frames(2);
    }
}

TEST_F(ArmyHallTest, ACardDestroyedOnTheBattleLeavesItsSlotEmpty) {
    // The party view let go of a destroyed card's view only when the card left through its
    // army; the view it kept was read every frame after the view was gone.
    Player::RealPlayer().SetHomeInvasionTutorialStep(3);
    ArmyHall& hall = NewHall();
    hall.LoadTutorialBattle();
    Frames(2);
    CardView* cheapest = hall.PlayerHand()->Cards.front();
    for (CardView* view : hall.PlayerHand()->Cards) {
        if (view->Card->Data().Cost < cheapest->Card->Data().Cost) {
            cheapest = view;
        }
    }
    PlayToSlot(hall, *cheapest, 0);
    ASSERT_TRUE(Settled(hall));
    const Alpha::Card* played = PlayerArmy(hall).Party.At(0);
    ASSERT_NE(played, nullptr);
    ASSERT_NE(hall.PlayerParty()->Cards[0], nullptr);

    // The rules are called directly, past the hall and its input. The army's slot and the view's
    // slot must both be empty when the call returns, and still be empty after 30 frames of
    // updates.
    Alpha::Combat::Destroy({hall.Model()->Position(), Alpha::Help::Random(), true},
                           Alpha::UnitRef{Alpha::PlayerSide, played->Id});
    EXPECT_EQ(PlayerArmy(hall).Party.At(0), nullptr);
    EXPECT_EQ(hall.PlayerParty()->Cards[0], nullptr);
    Frames(30);
    EXPECT_EQ(hall.PlayerParty()->Cards[0], nullptr);
}

TEST_F(ArmyHallTest, LeavingLosesAtOnceInTheManualTurnAndAtTheNextCheckOtherwise) {
    // The flag goes to LoadBattle as its second argument, which also decides who has the first
    // turn.
    for (bool enemyTurn : {false, true}) {
        SCOPED_TRACE(enemyTurn ? "enemy's turn" : "player's turn");
        Session().ArmyRest = 0;
        ArmyHall& hall = NewHall();
        hall.LoadBattle(Foreign(), enemyTurn, nullptr);
        ASSERT_TRUE(StartAttack(hall));
        ASSERT_NE(hall.ExitControl(), nullptr);
        EXPECT_EQ(hall.State(), enemyTurn ? ArmyHall::BattleState::EnemyTurn : ArmyHall::BattleState::PlayerTurn);
        const int battles = Player::RealPlayer().CardBattles();
        hall.OnExitPressed();
        // In the player's turn the loss is there when OnExitPressed returns. In the enemy's turn
        // the battle is not over yet at this point, and the wait below gives it time to end.
        EXPECT_EQ(hall.BattleEnded(), !enemyTurn);
        ASSERT_TRUE(FramesUntil([&] { return hall.BattleEnded(); }, 600));
        EXPECT_FALSE(hall.BattleResult());
        EXPECT_EQ(Player::RealPlayer().CardBattles(), battles + 1);
        ASSERT_TRUE(FramesUntil([&] { return Hall() == nullptr; }, 1200));
        EXPECT_EQ(log.back(), "TheMap:EndTurn");
    }
}

TEST_F(ArmyHallTest, AutoBattleRunsTheGameFasterUntilSwitchedOffOrTheHallGoes) {
    Session().ArmyRest = 0;
    ArmyHall& hall = NewHall();
    hall.LoadBattle(Foreign(), false, nullptr);
    ASSERT_TRUE(StartAttack(hall));
    // The time belongs to the engine and not to the hall, so it can still be read after the hall
    // is destroyed, and a speed left at 1.5 would carry over into whatever runs next.
    platform::Time& time = platform::Engine::Get().Time();
    hall.OnAutoPressed();
    EXPECT_TRUE(hall.AutoBattle());
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.5f);
    EXPECT_TRUE(hall.Model()->AutoBattle());
    hall.OnAutoPressed();
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f);
    // Switched on a third time so that the hall is destroyed at the faster speed; from 1.0 the
    // last check would prove nothing.
    hall.OnAutoPressed();
    // The game left for the menu while auto-battle runs: the speed comes back.
    platform::Destroy(&hall.Object());
    Frames(1);
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f);
}

TEST_F(ArmyHallTest, TheLikeItOfferComesOnlyAfterTheFirstBattleBegan) {
    for (int battles : {0, 1, 2}) {
        SCOPED_TRACE(battles);
        Session().BattlesCount = battles;
        Session().ArmyRest = 0;
        ArmyHall& hall = NewHall();
        hall.LoadBattle(Foreign(), false, nullptr);
        Frames(2);
        Alpha::Dialog* dialog = OpenDialog();
        // The cast gives null both for no dialog and for a dialog of another kind, so either
        // counts as no offer.
        EXPECT_EQ(dynamic_cast<Alpha::LikeItDialog*>(dialog) != nullptr, battles == 1);
        if (dialog != nullptr) {
            // Cancelling is what the last check reads back from the session. The second after it
            // lets the dialog close before its hall goes.
            dialog->InvokeClosing(Alpha::DialogResult::Cancel);
            Seconds(1.0f);
        }
        platform::Destroy(&hall.Object());
        Frames(2);
    }
    EXPECT_TRUE(Session().LikeItOfferDismissed);
}


// The attack's staged start: the army's hand leaves, the battle's title fades in over the
// splash's rays and swords, and only when both are gone do the heroes and parties come.
TEST_F(ArmyHallTest, TheAttackShowsTheBattlesTitleOverItsSplashBeforeTheBattleComes) {
    ArmyHall& hall = NewHall();
    Alpha::Region& enemy = Foreign();
    hall.LoadBattle(enemy, false, nullptr);
    Frames(2);
    hall.Building()->AutoBuild({});
    ASSERT_TRUE(FramesUntil([&] { return !hall.Building()->Filling(); }, 3000));
    hall.AttackButton()->InvokePress();
    platform::SceneObject* title = nullptr;
    // The search stores what it finds in title, so the same object is used for the text here and
    // for the colour a second later.
    ASSERT_TRUE(FramesUntil([&] { return (title = hall.Object().FindChild("Title")) != nullptr; }, 600));
    EXPECT_EQ(title->GetComponent<Alpha::KText>()->Text(), "Battle for " + enemy.NameForBattle());
    EXPECT_NE(hall.Object().FindChild("BattleSplash"), nullptr);
    EXPECT_EQ(hall.EnemyHero(), nullptr) << "the heroes wait for the splash";
    EXPECT_FALSE(hall.IsBattle());
    Seconds(1.0f);
    EXPECT_GT(title->GetComponent<Alpha::KText>()->Color().a, 0.9f) << "the title has faded in";
    ASSERT_TRUE(FramesUntil([&] { return hall.IsBattle(); }, 600));
    // The children are searched for again by name, since the pointer kept in title no longer
    // points to a living object once the title has gone.
    EXPECT_EQ(hall.Object().FindChild("Title"), nullptr);
    EXPECT_EQ(hall.Object().FindChild("BattleSplash"), nullptr);
    EXPECT_NE(hall.EnemyHero(), nullptr);
}

TEST_F(ArmyHallTest, ABlowThatLandsOnTheEnemyHeroCountsItsDamageOnce) {
    Session().ArmyRest = 0;
    ArmyHall& hall = NewHall();
    hall.LoadBattle(Foreign(), false, nullptr);
    ASSERT_TRUE(StartAttack(hall));
    Alpha::Army& player = PlayerArmy(hall);
    for (CardView* view : hall.PlayerHand()->Cards) {
        if (view->Card != nullptr && view->Card->Data().Cost <= player.Power()) {
            PlayToSlot(hall, *view, 0);
            break;
        }
    }
    ASSERT_TRUE(Settled(hall));
    ASSERT_NE(player.Party.At(0), nullptr);
    if (hall.State() == ArmyHall::BattleState::PlayerTurn) {
        // A card just played cannot attack yet, so both turns are ended to reach the player's next
        // one.
        hall.Model()->EndTurn(Alpha::PlayerSide);
    }
    hall.Model()->EndTurn(Alpha::EnemySide);
    Frames(2);
    Alpha::Card& attacker = *player.Party.At(0);
    ASSERT_TRUE(attacker.AbleToAttack());
    const int atk = attacker.ATK();
    const int hp = EnemyArmy(hall).Hero.HP();
    // This total runs on through the profile and may not start at 0, so only its growth counts. A
    // blow of 3 on a hero with 30 must leave 27 and raise the total by exactly 3.
    const int dealt = Player::RealPlayer().DamageDealtToHeroes();
    AttackAt(hall, *hall.PlayerParty()->Cards[0], hall.EnemyHero()->transform().Position());
    EXPECT_EQ(Player::RealPlayer().DamageDealtToHeroes(), dealt) << "nothing before the blow lands";
    ASSERT_TRUE(Settled(hall));
    EXPECT_EQ(EnemyArmy(hall).Hero.HP(), hp - atk);
    EXPECT_EQ(Player::RealPlayer().DamageDealtToHeroes(), dealt + atk);
}

// The card's place on its slot, as the party lays its cards out.
bool OnItsSlot(const Alpha::ArmyPartyView& party, int slot, const Alpha::CardView& view) {
    const platform::Vector3 at = party.transform().Position() + Alpha::ArmyPartyView::SlotOffset(slot);
    const platform::Vector3 is = view.transform().Position();
    // Each axis may be off by less than half a unit and the scale by less than 0.01, which allows
    // for rounding at the end of a flight. A slot at x 100 accepts 99.6 but not 99.5. The card
    // lies 0.1 lower in z than its slot.
    return std::fabs(is.x - at.x) < 0.5f && std::fabs(is.y - at.y) < 0.5f && std::fabs(is.z - (at.z - 0.1f)) < 0.5f &&
           std::fabs(view.transform().LocalScale().x - 1.0f) < 0.01f;
}

TEST_F(ArmyHallTest, ACardTheAIPlaysFliesOntoItsSlotBeforeItsAbilitiesStrike) {
    Session().ArmyRest = 0;
    ArmyHall& hall = NewHall();
    hall.LoadBattle(Foreign(), false, nullptr);
    ASSERT_TRUE(StartAttack(hall));
    // The player's side goes first because this battle opens with the player's turn; auto-battle
    // plays it, and handing the turn over then lets the enemy play.
    for (const int side : {Alpha::PlayerSide, Alpha::EnemySide}) {
        SCOPED_TRACE(side == Alpha::PlayerSide ? "auto-battle" : "the enemy");
        Alpha::Army& army = hall.Model()->Position().Side(side);
        Alpha::ArmyPartyView& party = side == Alpha::PlayerSide ? *hall.PlayerParty() : *hall.EnemyParty();
        if (side == Alpha::PlayerSide) {
            hall.OnAutoPressed();
        }
        int slot = -1;
        ASSERT_TRUE(FramesUntil(
            [&] {
                // Stops at the first filled slot and leaves its index in slot for the lines after
                // the wait. With an empty party slot reaches LENGTH and the wait goes on.
                for (slot = 0; slot < Alpha::ArmyPartyView::LENGTH && army.Party.At(slot) == nullptr; ++slot) {
                }
                return slot < Alpha::ArmyPartyView::LENGTH;
            },
            1200));
        CardView& view = *party.Cards[static_cast<std::size_t>(slot)];
        // This is the first moment the army holds the card, so its view must still be in flight
        // and the model must still be waiting.
        EXPECT_TRUE(hall.Model()->Busy()) << "the played card's abilities wait for its landing";
        EXPECT_FALSE(OnItsSlot(party, slot, view));
        ASSERT_TRUE(Settled(hall));
        EXPECT_TRUE(OnItsSlot(party, slot, view));
        EXPECT_FALSE(view.IsFlipped()) << "an enemy's card shows its face once it has landed";
        if (side == Alpha::PlayerSide) {
            // Auto-battle is switched off and allowed to settle, then the turn is passed on by
            // hand if it is still the player's.
            hall.OnAutoPressed();
            ASSERT_TRUE(Settled(hall));
            if (hall.State() == ArmyHall::BattleState::PlayerTurn) {
                hall.OnTurnPressed();
            }
        }
    }
}

TEST_F(ArmyHallTest, TheMapOpenedAfterABattleIsNotCoveredByTheGameplayBackdrop) {
    Session().ArmyRest = 0;
    ArmyHall& hall = NewHall();
    hall.LoadBattle(Foreign(), false, nullptr);
    ASSERT_TRUE(StartAttack(hall));
    Seconds(1.0f);
    hall.OnExitPressed();
    ASSERT_TRUE(FramesUntil([&] { return Hall() == nullptr; }, 1200));
    ASSERT_EQ(log.back(), "TheMap:EndTurn");
    // The battle's own map, also "Back", has gone by then: this is the gameplay backdrop.
    Seconds(Alpha::ArmyHall::BACK_FADE_TIME + 0.1f);
    const platform::SceneObject* backdrop = Find("SceneRoot/Back");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FALSE(backdrop->ActiveInHierarchy());
}

}  // namespace
}  // namespace Testing
