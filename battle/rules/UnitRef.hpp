#pragma once

#include <cstdint>

namespace Alpha {

// Names a card of the battle across moves: each card of a board gets an id of its own,
// kept by its copies, so the search and the replay find "the same card" on another board.
using CardId = std::int32_t;
inline constexpr CardId NoCard = -1;

// The two sides of a board: the player's army and the AI's.
inline constexpr int PlayerSide = 0;
inline constexpr int EnemySide = 1;
inline constexpr int OtherSide(int side) { return 1 - side; }

// An attack target or a shot's target by value: a hero (card NoCard) or a card, with the
// side of the army that holds it.
struct UnitRef {
    int Side = PlayerSide;
    CardId Card = NoCard;

    static UnitRef Hero(int side) { return {side, NoCard}; }
    bool IsHero() const { return Card == NoCard; }
    bool operator==(const UnitRef&) const = default;
};

}  // namespace Alpha
