#pragma once

#include <cstdint>
#include <functional>

namespace Alpha {

// One row of the daily quest table (QuestsLibrary::All): a statistic, the target it must
// reach and the stars it pays. A value record: every quest holds its own copy.
struct QuestData {
    // Stored in the quests file; the quest's text key is "Quest." followed by it in decimal.
    std::int32_t Id = 0;
    // Stars paid when the quest completes.
    std::int32_t Reward = 0;
    std::int32_t TargetValue = 0;
    // The starting value is taken again whenever the gameplay scene starts, so the quest
    // counts the growth since the game was last opened.
    bool OneSession = false;
    // No starting value is taken: the quest counts the statistic itself, not its growth
    // since the draw.
    bool SkipPreset = false;
    // Reads the statistic now; keeps no state of its own.
    std::function<std::int32_t()> Value;
};

}  // namespace Alpha
