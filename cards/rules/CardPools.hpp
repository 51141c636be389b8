#pragma once

#include "core/RandomGenerator.hpp"
#include "core/cards/CardType.hpp"

#include <map>
#include <optional>
#include <span>
#include <vector>

namespace Alpha {

// The card types one card splash can still deal, per faction id: every row of the card
// table of that faction that is neither a token nor a promotion card, locked or not, in
// table order. A dealt type leaves its pool, so a splash never deals a type twice; a pool
// that ran dry deals nothing.
class CardPools {
public:
    // A card dealt for a faction, with the faction's index among the factions offered.
    struct Dealt {
        CardType Type;
        int FactionIndex;
    };

    // A random type of the faction id, drawn with `random.Next(pool size)`; none when the
    // pool is empty.
    std::optional<CardType> Deal(int factionId, RandomGenerator& random);

    // `count` deals, each for a faction drawn with `random.Next(factionIds.size())`; a deal
    // that finds its faction's pool dry is lost, not tried again elsewhere, so fewer cards
    // may come back than asked for.
    std::vector<Dealt> DealMany(int count, std::span<const int> factionIds, RandomGenerator& random);

private:
    std::vector<CardType>& Pool(int factionId);

    std::map<int, std::vector<CardType>> _pools;
};

}  // namespace Alpha
