/*
 * Forwards button requests to the quest panel's single instance, turning a request to show into an
 * animated hide while the main tutorial is enabled.
 */
#include "quests/QuestPanelNeighbour.hpp"

#include "core/profile/Player.hpp"
#include "quests/QuestControl.hpp"

namespace Alpha {

void QuestPanelNeighbour::QuestControlButtonVisible(bool visible) {
    if (!visible || Player::RealPlayer().MainTutorialEnabled()) {
        QuestControl::Instance().HideButton(true);
    } else {
        QuestControl::Instance().ShowButton(true);
    }
}

void QuestPanelNeighbour::HideQuestButton(bool animate) {
    QuestControl::Instance().HideButton(animate);
}

}  // namespace Alpha
