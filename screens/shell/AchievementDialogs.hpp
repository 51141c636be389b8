#pragma once

#include "game/root/root_neighbours.hpp"

namespace Alpha {

// The application delegate's way to congratulate: each achievement completed here queues
// its dialog in the root controller's dialog pool, so several completed together open one
// after another. Installed by app/.
class AchievementDialogs final : public IAchievementDialogs {
public:
    // An achievement that is not one of the game's, or no dialog pool, is logged and shows
    // nothing.
    void ShowAchievement(Ostra::GameCenter::GcAchievement& achievement) override;
};

}  // namespace Alpha
