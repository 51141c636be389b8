#pragma once

#include "core/RandomGenerator.hpp"

#include <vector>

namespace Alpha {

struct CardData;
class Faction;

// The rules of army building's budget, shared by the card picker and army building: each
// faction of the home region lends its reputation to the cards of its own that join the
// army, and the factions' real reputations never change here.

// The budget a faction starts with: 7 while the war tutorial runs, else its reputation.
int FactionBudget(const Faction& faction, bool warTutorial);
// Neither jailed nor at war, and the cost fits into what is left.
bool CanPay(const Faction& faction, int left, int cost);
// The automatic fill's draw among the faction's unlocked cards that cost at least 1 and
// fit into `left`, most expensive first, then for each of them in that order L - 1 more
// copies for a card at profile level L; one entry is drawn with Next(count). Null without a candidate (no draw then).
const CardData* DrawFillCard(const Faction& faction, int left, RandomGenerator& random);

}  // namespace Alpha
