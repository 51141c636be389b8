#pragma once

#include "game/root/root_neighbours.hpp"

namespace Alpha {

// The application delegate's and the session host's way to the quest panel: builds the
// panel of the run on first use (the start-up run's last step shows its button) and
// forwards to it.
class QuestPanelNeighbour final : public IQuestPanel {
public:
    // Hidden while the main tutorial runs.
    void QuestControlButtonVisible(bool visible) override;
    void HideQuestButton(bool animate) override;
};

}  // namespace Alpha
