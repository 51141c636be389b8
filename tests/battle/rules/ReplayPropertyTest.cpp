/*
 * Checks two properties of card play on random boards. The first plays a card, then repeats the
 * play on a copy of the earlier board from the returned record, and expects the same board and the
 * same record. The second applies random plays, deaths, changes of side and returns to hand, and
 * after each one recomputes the attacks from the auras in play. Both build their boards with the
 * helpers below, which change the board that the context refers to and take their choices from its
 * generator, so a seed named in a failure leads back to the case.
 */
#include "battle/rules/Abilities.hpp"
#include "battle/rules/Combat.hpp"
#include "tests/battle/rules/battle_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Alpha {
namespace {

using namespace Testing;
using T = CardType;

// Lists the card types in enum order without those in `left`. The order matters because Pick turns
// a draw into an index: the same draw can give another card once the list changes.
std::vector<CardType> TypesExcept(std::initializer_list<CardType> left) {
    std::vector<CardType> types;
    for (int i = 0; i < CardTypeCount; ++i) {
        const auto type = static_cast<CardType>(i);
        if (std::find(left.begin(), left.end(), type) == left.end()) {
            types.push_back(type);
        }
    }
    return types;
}

CardType Pick(RandomGenerator& random, const std::vector<CardType>& types) {
    // The draw is used as an index, so it has to lie in 0 to size - 1, and the list must not be
    // empty.
    return types[static_cast<std::size_t>(random.Next(static_cast<int>(types.size())))];
}

// Plays a card of `types` into a random empty slot of the side; false when the party is full.
bool PlayRandom(BattleContext context, int side, const std::vector<CardType>& types) {
    const int slot = context.Board.Side(side).Party.GetRandomEmptySlot(context.Random);
    if (slot < 0) {
        return false;
    }
    Card card(Pick(context.Random, types), 1 + context.Random.Next(5));
    // The card is put on the board before its abilities run, because OnCardPlay finds it by id.
    // The id is kept instead of a reference since the play itself may remove the card, which is
    // why it is looked up again afterwards.
    const CardId id = context.Board.AddToParty(side, slot, std::move(card)).Id;
    Abilities::OnCardPlay(context, id, OtherSide(side), nullptr, {});
    if (Card* played = context.Board.Find(id)) {
        // About half of the cards are untapped and a third lose a hit point, so later plays meet
        // ready, waiting, wounded and shieldless cards.
        if (context.Random.Next(2) == 0) {
            played->Untap();
        }
        if (context.Random.Next(3) == 0) {
            played->SetHP(played->HP() - 1);
        }
    }
    return true;
}

// Fills the context's own board and returns a copy of it; the tests below go on with the filled
// board and drop the copy. Heroes get 5 to 29 HP, and a side gets up to three random plays and
// then up to three level 1 hand cards.
Board RandomBoard(BattleContext context, const std::vector<CardType>& types) {
    for (int side = PlayerSide; side <= EnemySide; ++side) {
        context.Board.Side(side).Hero.SetHP(5 + context.Random.Next(25));
        for (int k = context.Random.Next(4); k > 0; --k) {
            PlayRandom(context, side, types);
        }
        for (int k = context.Random.Next(4); k > 0; --k) {
            context.Board.AddToHand(side, Card(Pick(context.Random, types), 1));
        }
    }
    return context.Board;
}

// Every draw of a play from these is recorded: Boom and DeathKill draw anew when they go
// off, so the cards that carry them stay out of these boards.
const std::vector<CardType> Recordable = TypesExcept({T::BombToken, T::Godfather});

TEST(BattleReplayPropertyTest, AReplayedPlayLeavesTheSameBoard) {
    for (const CardType played : Recordable) {
        for (std::uint64_t seed = 0; seed < 12; ++seed) {
            RandomGenerator random(seed * 131 + static_cast<std::uint64_t>(played));
            Board board = MakeBoard();
            RandomBoard({board, random}, Recordable);
            Army& player = board.Side(PlayerSide);
            // The tested card needs a free slot, so a full party gives up the card in slot 0.
            int slot = player.Party.GetRandomEmptySlot(random);
            if (slot < 0) {
                slot = 0;
                player.Party.Take(0);
            }
            const CardId id = board.AddToParty(PlayerSide, slot, Card(played, 1 + random.Next(5))).Id;
            // Taken after the card is placed but before its abilities run, so both runs start from
            // the same position and `id` is valid in both.
            const Board before = board;
            const AbilityRecord record = Abilities::OnCardPlay({board, random}, id, EnemySide, nullptr, {});

            Board replay = before;
            // Holds no scripted draws: the choices of the second run have to come from the record
            // passed to it.
            ScriptedDraws nothing;
            const AbilityRecord replayed = Abilities::OnCardPlay({replay, nothing}, id, EnemySide, &record, {});
            // The descriptions are compared first because they make a readable failure; the
            // equality after them also covers state that the text may leave out.
            ASSERT_EQ(Describe(replay), Describe(board)) << CardTypeName(played) << " seed " << seed;
            ASSERT_EQ(replay, board) << CardTypeName(played) << " seed " << seed;
            ASSERT_EQ(replayed, record) << CardTypeName(played) << " seed " << seed;
        }
    }
}

// Each party card's stored attack is its level's attack plus the attack auras of the other
// cards of its party, less the debuffs of the opposing party; a hand card has its level's.
void ExpectAurasHold(const Board& board, const std::string& where) {
    for (int side = PlayerSide; side <= EnemySide; ++side) {
        const CardsCollection& party = board.Side(side).Party;
        const CardsCollection& opposing = board.Side(OtherSide(side)).Party;
        for (int slot = 0; slot < CardsCollection::PartySlots; ++slot) {
            const Card* card = party.At(slot);
            if (card == nullptr) {
                continue;
            }
            // For example, an inborn attack of 2 beside a card with one AttackUpAura and one
            // AttackUpAuraN2, facing one AttackDebuffAura1, gives 2 + 1 + 2 - 1 = 4. CountOf makes
            // repeated abilities add up.
            int expected = card->InbornATK();
            for (int other = 0; other < CardsCollection::PartySlots; ++other) {
                // A card does not raise itself, hence the test on the slot. The debuffers need no
                // such test: all four opposing slots count, the facing one included.
                if (const Card* giver = party.At(other); giver != nullptr && other != slot) {
                    expected += giver->CountOf(Ability::AttackUpAura) + 2 * giver->CountOf(Ability::AttackUpAuraN2);
                }
                if (const Card* debuffer = opposing.At(other)) {
                    expected -= debuffer->CountOf(Ability::AttackDebuffAura1);
                }
            }
            // Compares the stored attack, since ATK() reads at least 1 and would hide a wrong sum
            // below that.
            ASSERT_EQ(card->RealATK(), expected) << where << ": " << Describe(board);
        }
        const CardsCollection& hand = board.Side(side).Hand;
        for (int i = 0; i < hand.Count(); ++i) {
            ASSERT_EQ(hand.At(i)->RealATK(), hand.At(i)->InbornATK()) << where << ": " << Describe(board);
        }
    }
}

TEST(BattleReplayPropertyTest, AurasHoldThroughMovesSwapsAndDeaths) {
    // The attack setters other than the auras stay out.
    const std::vector<CardType> types = TypesExcept({T::Dissident, T::Hippie});
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
        RandomGenerator random(seed);
        Board board = MakeBoard();
        const BattleContext context{board, random, true};
        RandomBoard(context, types);
        ExpectAurasHold(board, "setup");
        for (int step = 0; step < 40; ++step) {
            const int side = random.Next(2);
            CardsCollection& party = board.Side(side).Party;
            // Drawn before the move is chosen, and negative when the party is empty, so the cases
            // that use it test it first.
            const int slot = party.GetRandomCard(random, {});
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            switch (random.Next(5)) {
            case 0:
                PlayRandom(context, side, types);
                break;
            case 1:
                if (slot >= 0) {
                    Combat::Destroy(context, {side, party.At(slot)->Id});
                }
                break;
            case 2:
                // Needs both a card to move and a free slot opposite. The card's auras change
                // sides with it: its bonuses leave the old party for the new one, and its debuffs
                // now fall on its former companions.
                if (const int to = board.Side(OtherSide(side)).Party.GetRandomEmptySlot(random); slot >= 0 && to >= 0) {
                    Abilities::ChangeParty(context, party.At(slot)->Id, OtherSide(side), to);
                }
                break;
            case 3:
                if (slot >= 0) {
                    // The auras have to come off on the way, because the check expects a hand card
                    // to have its inborn attack.
                    Abilities::ReturnToHand(context, party.At(slot)->Id, side);
                }
                break;
            default:
                // About a fifth of the steps play this one type, which would come up far less
                // often through the random picks of the first case.
                PlayRandom(context, side, {T::UncleSam});
                break;
            }
            ExpectAurasHold(board, where);
        }
    }
}

}  // namespace
}  // namespace Alpha
