#pragma once

#include "quests/QuestData.hpp"

#include <cstdint>
#include <string>

namespace platform {
class BinaryReader;
class BinaryWriter;
}  // namespace platform

namespace Alpha {

// One of the day's three quests, owned by the quest manager: its table row, the statistic's
// value when it was drawn and the progress at the last check. Completion is reported over the
// event bus (QuestCompletedEvent) from inside Target, so the reward is paid before Target
// returns.
class Quest {
public:
    explicit Quest(QuestData data);
    // The quest's record of the quests file: completed byte, starting, current and target
    // values, then the Id. Raises FormatError for an Id the table does not hold and
    // EndOfStreamError when the record is cut short.
    explicit Quest(platform::BinaryReader& reader);

    QuestData Data;
    // 0 while Data.SkipPreset is set.
    std::int32_t StartingValue = 0;
    // The statistic minus StartingValue at the last check; negative when it fell.
    std::int32_t CurrentValue = 0;
    std::int32_t TargetValue = 0;
    // Set once, when the progress reaches the target; never cleared.
    bool Completed = false;

    // Takes the starting value (unless SkipPreset) and the target, then checks at once.
    void Preset();
    // Measures the progress; reaching the target completes the quest, advances "Performer"
    // and raises QuestCompletedEvent. A completed quest is left as it is.
    void Target();

    // The text of "Quest.{Id}" with "{0}" replaced by the target as money.
    std::string Text() const;
    std::string ToString() const;

    void Serialize(platform::BinaryWriter& writer) const;
};

}  // namespace Alpha
