#pragma once

// The fixed table of the 62 card definitions, indexed by card type. Battle cards, card
// packs, the market, the factions' card lists and the scenario rewards all start from it.

#include "core/cards/CardData.hpp"

#include <array>

namespace Alpha {

class CardsLibrary {
public:
    using Table = std::array<CardData, CardTypeCount>;

    // The table of this run, built on first use for the edition `GameConst::IsFree()` names
    // then (five cards are available on start only in the paid edition): the start-up sets
    // the edition before anything reads the table.
    static const Table& Cards();

    // The table as either edition has it; row i holds type i.
    static Table Build(bool isFree);
};

}  // namespace Alpha
