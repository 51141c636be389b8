/*
 * Keeps a faction's loyalty within the bounds set by its state. Changes to it after construction
 * go through SetReputation, which reads the jail term and the war, so StartWar and SetJailed
 * depend on the order of their steps.
 */
#include "core/world/Faction.hpp"

#include "core/GameConst.hpp"
#include "core/LangLibrary.hpp"
#include "core/cards/CardsLibrary.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/saturate.hpp"

#include <algorithm>
#include <cstdint>

namespace Alpha {

Faction::Faction(int id, std::string keyName)
    : Id(id), KeyName(std::move(keyName)), _reputation(GameConst::STARTING_REPUTATION) {
    UpdateName();
}

void Faction::SetReputation(int value) {
    if (Jailed > 0) {
        return;
    }
    const int bound = IsAtWar() ? GameConst::REPUTATION_MAX_LEVEL : GameConst::REPUTATION_MAX_TWICE();
    const int stored = std::clamp(value, 0, bound);
    // ReputationChanges comes from the session file as any int; the sum must not wrap.
    ReputationChanges = SaturateToInt32(std::int64_t{ReputationChanges} + stored - _reputation);
    _reputation = stored;
}

void Faction::SetWarnings(int value) {
    _warnings = value;
    AchievementProgress::IncreaseBy("Risk", 1);
}

void Faction::UpdateName() {
    Name = LangLibrary::GetText("Fractions." + KeyName);
}

bool Faction::IsAtWar() const {
    return ActiveTrouble && ActiveTrouble->Type == FactionTrouble::Types::War;
}

std::vector<const CardData*> Faction::Cards() const {
    std::vector<const CardData*> cards;
    for (const CardData& card : CardsLibrary::Cards()) {
        if (card.Faction == Id && !card.IsToken) {
            // Points into the library's own table, so the result is valid only as long as that
            // table stays unchanged.
            cards.push_back(&card);
        }
    }
    std::stable_sort(cards.begin(), cards.end(),
                     [](const CardData* a, const CardData* b) { return a->Cost > b->Cost; });
    return cards;
}

void Faction::StartWar() {
    PopularPassion = 0;
    ActiveTrouble = FactionTrouble(FactionTrouble::Types::War);
    SetReputation(GameConst::WAR_REPUTATION);
    // Comes last because SetReputation has just added the drop to the sum.
    ReputationChanges = 0;
}

void Faction::SetJailed(int term) {
    // Must precede the term: once Jailed is above 0, SetReputation ignores the call.
    SetReputation(GameConst::JAILED_REPUTATION);
    Jailed = term;
    JailedCounter = SaturateToInt32(std::int64_t{JailedCounter} + 1);
    AchievementProgress::IncreaseBy("Punisher", 1);
}

}  // namespace Alpha
