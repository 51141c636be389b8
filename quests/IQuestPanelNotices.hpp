#pragma once

namespace Alpha {

// What the quest manager tells the quest panel: the panel implements it and the composition
// root hands it to QuestManager::SetPanel. Slots are 0, 1 and 2.
class IQuestPanelNotices {
public:
    virtual ~IQuestPanelNotices() = default;

    // The slot holds a newly drawn quest.
    virtual void SetQuestReplaced(int slot) = 0;
    // The slot's quest has just completed and its reward has been paid.
    virtual void SetQuestCompleted(int slot) = 0;
    // The third quest of the day completed and this bonus of stars has been paid.
    virtual void AllQuestsCompleted(int bonus) = 0;
};

}  // namespace Alpha
