#pragma once

namespace Alpha {

// What the profile needs of the daily-quest manager: every save of the profile first writes
// the quests file through it. The quest manager implements it.
class IQuestProgress {
public:
    virtual ~IQuestProgress() = default;

    // Writes the quests file (base name "quests") through the safe-save layer.
    virtual void SaveProgress() = 0;
};

}  // namespace Alpha
