#include "battle/views/army_budget.hpp"

#include "core/RandomGenerator.hpp"
#include "core/cards/CardData.hpp"
#include "core/world/Faction.hpp"

namespace Alpha {

namespace {

// The war tutorial lends every faction the same small budget.
constexpr int TutorialBudget = 7;

}  // namespace

int FactionBudget(const Faction& faction, bool warTutorial) {
    return warTutorial ? TutorialBudget : faction.Reputation();
}

bool CanPay(const Faction& faction, int left, int cost) {
    if (faction.Jailed >= 1 || faction.IsAtWar()) {
        return false;
    }
    return left >= cost;
}

const CardData* DrawFillCard(const Faction& faction, int left, RandomGenerator& random) {
    std::vector<const CardData*> weighted;
    for (const CardData* card : faction.Cards()) {
        if (card->Cost >= 1 && card->Cost <= left && !card->Locked()) {
            weighted.push_back(card);
        }
    }
    // The further copies go after all the candidates, in the candidates' order, so a
    // seeded draw picks what the table order says.
    const std::size_t candidates = weighted.size();
    for (std::size_t i = 0; i < candidates; ++i) {
        const CardData* card = weighted[i];
        for (int copy = 1; copy < card->Level(); ++copy) {
            weighted.push_back(card);
        }
    }
    if (weighted.empty()) {
        return nullptr;
    }
    return weighted[static_cast<std::size_t>(random.Next(static_cast<int>(weighted.size())))];
}

}  // namespace Alpha
