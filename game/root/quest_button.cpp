/*
 * Forwards the request to the quest panel if one is installed; the panel applies the tutorial
 * condition.
 */
#include "game/root/quest_button.hpp"

#include "game/root/AppDelegate.hpp"

namespace Alpha::Help {

void QuestControlButtonVisible(bool visible) {
    if (IQuestPanel* quests = AppDelegate::Neighbours().Quests) {
        quests->QuestControlButtonVisible(visible);
    }
}

}  // namespace Alpha::Help
