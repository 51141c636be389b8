#pragma once

#include "battle/rules/Army.hpp"
#include "battle/rules/IUnit.hpp"
#include "battle/rules/UnitRef.hpp"

#include <array>
#include <optional>

namespace Alpha {

class GameSession;

// Both armies of one battle and the values the rules read besides them, as one plain value:
// the battle holds one, the AI's search copies it for every node, a test compares two.
// Cards are found by id wherever they have moved.
class Board {
public:
    struct Place {
        int Side = PlayerSide;
        CardsCollection::Type Zone = CardsCollection::Type::Hand;
        int Index = -1;
    };

    // The player's army (side 0) and the AI's (side 1), empty.
    Board();

    Army& Side(int side) { return Armies[static_cast<std::size_t>(side)]; }
    const Army& Side(int side) const { return Armies[static_cast<std::size_t>(side)]; }

    // Gives the card the next id of this board and returns it.
    Card& Register(Card& card);
    // Registers the card and puts it into the zone.
    Card& AddToHand(int side, Card card);
    Card& AddToParty(int side, int slot, Card card);

    std::optional<Place> Locate(CardId card) const;
    Card* Find(CardId card);
    const Card* Find(CardId card) const;
    // The side of the army whose hand or party holds the card; -1 when none does.
    int SideOf(CardId card) const;
    // Null for a card no longer on the board.
    IUnit* Unit(UnitRef unit);

    // The attack targets of the army of `side`, with this board's tutorial flag.
    std::array<bool, CardsCollection::PartySlots + 1> GetTargetsMask(int side) const;

    // The AI's copy of both armies (Army::Clone) with the same flag and ids.
    Board Snapshot() const;

    // Both armies' saved values; LoadState numbers the restored cards anew and returns
    // false (logged, the board as it was) when either army is missing or malformed.
    void SaveState(GameSession& session) const;
    bool LoadState(const GameSession& session);

    bool operator==(const Board& other) const;

    std::array<Army, 2> Armies;
    // The home-invasion tutorial runs: no hero may be attacked.
    bool HeroProtected = false;

private:
    void Renumber();

    CardId _nextId = 0;
};

// What the rules act on: a board and the generator their random choices draw from (the
// shared one in the battle, the search's own in the search).
struct BattleContext {
    Alpha::Board& Board;
    RandomGenerator& Random;
    // A summoned token plays at once against the other army. The battle screen does this
    // for shown tokens when it hears of them; a battle without a screen sets it, and the
    // search leaves it clear (its tokens never play).
    bool PlaysTokens = false;
};

}  // namespace Alpha
