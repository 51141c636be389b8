/*
 * Checks the state rules of a single battle card, away from any board: its level, hit points and
 * shield, its attack, the flags that decide whether it may attack, and what survives cloning and
 * saving. Most tests build a Card from a type and a level, drive its setters and compare the
 * getters. Saving goes through a GameSession, where a card's values sit under keys that begin with
 * the given prefix. The tests about locked types clear the real player first, so that no profile
 * set elsewhere decides what is locked.
 */
#include "battle/rules/Card.hpp"

#include "core/cards/CardsLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"

#include <gtest/gtest.h>

namespace Alpha {
namespace {

using T = CardType;

// SetLevel clamps to 1..5: 7 becomes 5 and -3 becomes 1. The stat tables start at index 0, so
// level 3 reads ATK[2], and a level outside the range would index past the table.
TEST(BattleCardTest, LevelStaysWithinTheTable) {
    struct Row {
        int asked;
        int level;
    } rows[] = {{7, 5}, {5, 5}, {3, 3}, {1, 1}, {0, 1}, {-3, 1}};
    for (const Row row : rows) {
        Card card(T::Hammer, 1);
        card.SetLevel(row.asked);
        EXPECT_EQ(card.Level(), row.level) << row.asked;
        EXPECT_EQ(card.ATK(), card.Data().ATK[static_cast<std::size_t>(row.level - 1)]);
        EXPECT_EQ(card.HP(), card.MaxHP);
    }
}

TEST(BattleCardTest, ALockedDefinitionPlaysAtLevelOne) {
    Player::SetRealPlayer(nullptr);
    // A locked definition has level 0, which would turn into table index -1, so FromProfile has to
    // raise it to 1.
    ASSERT_EQ(CardsLibrary::Cards()[static_cast<std::size_t>(T::Hitman)].Level(), 0);
    EXPECT_EQ(Card::FromProfile(T::Hitman).Level(), 1);
}

TEST(BattleCardTest, UnlockingALockedTypePlaysItAtLevelOne) {
    Player::SetRealPlayer(nullptr);
    // The explicit level 3 is dropped for the locked Hitman, while the Hammer, which is not
    // locked, keeps its 3.
    Card locked(T::Hitman, 3);
    locked.Unlock();
    EXPECT_EQ(locked.Level(), 1);
    Card open(T::Hammer, 3);
    open.Unlock();
    EXPECT_EQ(open.Level(), 3);
}

TEST(BattleCardTest, ALowerLevelKeepsAnInbornShield) {
    // Going down from level 3 to 1 must not pass for a loss of hit points, or it would use up the
    // shield as a hit does.
    Card fox(T::Fox, 3);
    fox.SetLevel(1);
    EXPECT_TRUE(fox.HaveShield());
    EXPECT_EQ(fox.HP(), 2);
    EXPECT_EQ(fox.MaxHP, 2);
}

TEST(BattleCardTest, AShieldAbsorbsOneLossButNoHealing) {
    // The Tank starts with 5 HP and a shield. The first loss of 3 takes the shield and leaves 5;
    // the second goes through, 5 - 3 = 2.
    Card tank(T::Tank, 1);
    tank.SetHP(tank.HP() - 3);
    EXPECT_EQ(tank.HP(), 5);
    EXPECT_FALSE(tank.HaveShield());
    tank.SetHP(tank.HP() - 3);
    EXPECT_EQ(tank.HP(), 2);

    Card healed(T::Tank, 1);
    healed.SetHP(7);
    EXPECT_EQ(healed.HP(), 7);
    EXPECT_TRUE(healed.HaveShield());
    // The second argument lets the loss past the shield, and a card's HP stops at 0 instead of
    // going to -4.
    healed.SetHP(-4, true);
    EXPECT_EQ(healed.HP(), 0);
}

TEST(BattleCardTest, AttackReadsAtLeastOne) {
    Card card(T::SuitMan, 1);
    // ATK() has a floor of 1 while RealATK() keeps the stored value. Changes have to start from
    // RealATK(): 0 + 1 reads as 1, whereas ATK() + 1 would store 2 and lose the earlier reduction.
    card.SetATK(0);
    EXPECT_EQ(card.ATK(), 1);
    EXPECT_EQ(card.RealATK(), 0);
    card.SetATK(card.RealATK() + 1);
    EXPECT_EQ(card.ATK(), 1);
}

TEST(BattleCardTest, MaximumRisesWithHPAndFallsAlone) {
    Card card(T::Hammer, 1);
    // The Hammer's maximum is 4 here. Raising it to 6 adds the same 2 to the current HP, 3 + 2 =
    // 5, but lowering it to 1 leaves the HP at 3, above the maximum.
    card.SetHP(3);
    card.SetMaxHP(card.MaxHP + 2);
    EXPECT_EQ(card.HP(), 5);
    EXPECT_EQ(card.MaxHP, 6);

    Card lowered(T::Hammer, 1);
    lowered.SetHP(3);
    lowered.SetMaxHP(1);
    EXPECT_EQ(lowered.HP(), 3);
    EXPECT_EQ(lowered.MaxHP, 1);
}

struct Flags {
    bool sick, attacked, secondTurn, able;
    bool operator==(const Flags&) const = default;
};

Flags Of(const Card& card) {
    return {card.PostSummoninSickness, card.AttackedThisTurn, card.UsedSecondTurn, card.AbleToAttack()};
}

// GoogleTest picks this up by its name when a comparison fails. The flags print as four digits in
// field order, so 0001 is a card ready to attack.
void PrintTo(const Flags& f, std::ostream* os) {
    *os << f.sick << f.attacked << f.secondTurn << f.able;
}

TEST(BattleCardTest, TurnFlagsFollowTheirTable) {
    struct Row {
        const char* event;
        // Each row gets a new card, so its action has to build the whole situation. The lambdas
        // capture nothing, which lets them convert to a plain function pointer.
        void (*act)(Card&);
        Flags expected;
    } rows[] = {
        {"construction", [](Card&) {}, {true, true, true, false}},
        {"untap", [](Card& c) { c.Untap(); }, {false, false, false, true}},
        {"haste while sick", [](Card& c) { c.ActivateHaste(); }, {false, false, false, true}},
        {"haste after untap keeps the flags",
         [](Card& c) {
             // Haste lifts sickness but gives no new attack to a card that has spent its own.
             c.Untap();
             c.SpendAttack();
             c.UpdateAttackAvailability();
             c.ActivateHaste();
         },
         {false, true, false, false}},
        {"double turn after an attack",
         [](Card& c) {
             // Gaining the double turn late clears the attacked flag and marks the second turn as
             // used, so one more attack is open but no third.
             c.Untap();
             c.SpendAttack();
             c.UpdateAttackAvailability();
             c.ActivateDoubleTurn();
         },
         {false, false, true, true}},
        {"double turn before an attack",
         [](Card& c) {
             c.Untap();
             c.ActivateDoubleTurn();
         },
         {false, false, false, true}},
        {"double turn while sick",
         [](Card& c) { c.ActivateDoubleTurn(); }, {true, true, true, false}},
        {"attack with a second attack left",
         [](Card& c) {
             c.Gain(Ability::DoubleTurn);
             c.Untap();
             c.SpendAttack();
             c.UpdateAttackAvailability();
         },
         {false, false, true, true}},
        {"attack otherwise",
         [](Card& c) {
             c.Untap();
             c.SpendAttack();
             c.UpdateAttackAvailability();
         },
         {false, true, false, false}},
        {"both attacks of a double turn",
         [](Card& c) {
             c.Gain(Ability::DoubleTurn);
             c.Untap();
             c.SpendAttack();
             c.SpendAttack();
             c.UpdateAttackAvailability();
         },
         {false, true, true, false}},
        {"losing double turn after one attack",
         [](Card& c) {
             // One attack was already made, so losing the double turn leaves nothing and both
             // flags end up set. In the next row no attack was made, and the card keeps its
             // ordinary one.
             c.Gain(Ability::DoubleTurn);
             c.Untap();
             c.SpendAttack();
             c.DeactivateDoubleTurn();
         },
         {false, true, true, false}},
        {"losing double turn before any attack",
         [](Card& c) {
             c.Gain(Ability::DoubleTurn);
             c.Untap();
             c.DeactivateDoubleTurn();
         },
         {false, false, true, true}},
        {"frozen after untap",
         [](Card& c) {
             c.SetFreezed(true);
             c.Untap();
         },
         {false, false, false, false}},
        {"thawed at the end of the turn",
         [](Card& c) {
             // Untap cleared the flags while the card was frozen, so the update after the thaw
             // finds an unspent attack.
             c.SetFreezed(true);
             c.Untap();
             c.SetFreezed(false);
             c.UpdateAttackAvailability();
         },
         {false, false, false, true}},
        {"disabled", [](Card& c) {
             c.Untap();
             c.SetAbleToAttack(false);
         },
         {false, false, false, false}},
        {"back to a hand",
         [](Card& c) {
             // Both attack flags read as spent, as at construction, but sickness is off here.
             c.Untap();
             c.Reset();
         },
         {false, true, true, false}},
    };
    for (const Row& row : rows) {
        Card card(T::SuitMan, 1);
        row.act(card);
        EXPECT_EQ(Of(card), row.expected) << row.event;
    }
}

TEST(BattleCardTest, CloneKeepsTheStateButNotTheHandlersOrTheView) {
    Card tank(T::Tank, 2);
    tank.SetHP(3, true);
    tank.SetMaxHP(9);
    tank.SetATK(-2);
    tank.Gain(Ability::Taunt);
    tank.Untap();
    tank.OnDeath.PushBack({Ability::Boom, 1});
    Card copy = tank.Clone();
    // Raising the maximum to 9 also lifted the forced 3 by the difference from the level 2
    // maximum, which sits at index 1.
    EXPECT_EQ(copy.HP(), 3 + 9 - tank.Data().HP[1]);
    EXPECT_EQ(copy.HP(), tank.HP());
    EXPECT_EQ(copy.MaxHP, 9);
    EXPECT_EQ(copy.RealATK(), -2);
    EXPECT_EQ(copy.Abilities, tank.Abilities);
    EXPECT_TRUE(copy.AbleToAttack());
    EXPECT_TRUE(copy.OnDeath.Empty());
    // The text shows the attack as ATK() reads it, so the stored -2 appears as 1.
    EXPECT_EQ(copy.ToString(), "Card Tank [" + std::to_string(tank.HP()) + "/1]");
}

TEST(BattleCardTest, SavedCardRestoresItsMaximumAndSickness) {
    GameSession session;
    Card card(T::Fox, 2);
    // The maximum goes first because raising it lifts the HP too; the forced 4 then stands, and
    // the Fox's shield does not absorb the change.
    card.SetMaxHP(card.MaxHP + 3);
    card.SetHP(4, true);
    card.SetATK(-1);
    card.Gain(Ability::Taunt);
    card.PostSummoninSickness = false;
    card.SetFreezed(true);
    card.SaveState(session, "PPRTCard1");

    const auto restored = Card::Create(session, "PPRTCard1");
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->Level(), 2);
    EXPECT_EQ(restored->HP(), 4);
    EXPECT_EQ(restored->MaxHP, card.MaxHP);
    EXPECT_EQ(restored->RealATK(), -1);
    EXPECT_EQ(restored->Abilities, card.Abilities);
    EXPECT_FALSE(restored->PostSummoninSickness);
    EXPECT_TRUE(restored->Freezed());
}

TEST(BattleCardTest, AnOldSaveRestoresTheLevelsMaximum) {
    GameSession session;
    Card card(T::Hammer, 1);
    card.SetMaxHP(card.MaxHP + 3);
    card.SaveState(session, "EHNDCard0");
    GameSession old;
    // Copies the save without two of its keys. The HP comes back as saved, 4 + 3 = 7, while the
    // maximum falls back to the level's 4 and sickness to its starting value, true.
    for (const auto& [key, value] : session.StateValues) {
        if (key != "EHNDCard0MaxHP" && key != "EHNDCard0PostSummoninSickness") {
            old.AddValue(key, value);
        }
    }
    const auto restored = Card::Create(old, "EHNDCard0");
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->HP(), 7);
    EXPECT_EQ(restored->MaxHP, 4);
    EXPECT_TRUE(restored->PostSummoninSickness);
}

TEST(BattleCardTest, AMalformedSaveRestoresNothing) {
    GameSession session;
    Card(T::Hammer, 1).SaveState(session, "X");
    session.AddValue("XType", 99);
    EXPECT_FALSE(Card::Create(session, "X"));
    // With a valid type again, the boolean stored as HP is what makes Create refuse. A prefix with
    // no values gives an empty result as well.
    session.AddValue("XType", 1);
    session.AddValue("XHP", true);
    EXPECT_FALSE(Card::Create(session, "X"));
    EXPECT_FALSE(Card::Create(session, "Nothing"));
}

}  // namespace
}  // namespace Alpha
