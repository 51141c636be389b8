#pragma once

#include "core/world/FactionsFactory.hpp"
#include "quests/QuestData.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace Alpha {

// The fixed table of the 44 daily quests and the counting functions its rows read. The
// quest manager draws rows by a uniform index into All(), so the order and the count of the
// rows are part of the game, not only their Ids. Built once on first use, never changed.
class QuestsLibrary {
public:
    // How a faction-count quest compares a reputation with its bound (strictly above, strictly
    // below, exactly equal).
    enum class Comparison { More = 0, Less = 1, Equal = 2 };

    QuestsLibrary() = delete;

    static const std::vector<QuestData>& All();
    // The first row with the Id; empty for an Id the table does not hold.
    static std::optional<QuestData> FindData(std::int32_t id);

    // The most factions of one owned region of the current game whose reputation compares
    // with target as told; factions of different regions never add up. 0 without a game or
    // an owned region.
    static std::int32_t AnyFactionQuest(int target, Comparison comparison);
    // The highest reputation of the faction over the owned regions of the current game; 0
    // without a game or an owned region.
    static std::int32_t FactionReputationQuest(FactionsFactory::Factions faction);
};

}  // namespace Alpha
