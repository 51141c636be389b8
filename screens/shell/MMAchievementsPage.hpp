#pragma once

#include "screens/shell/MMPage.hpp"

namespace Alpha {

// The main menu's achievements page: every achievement of the game as a row of a scrolling
// list, with two buttons beside the back button that open the platform's own achievements
// and leaderboards views.
class MMAchievementsPage : public MMPage {
protected:
    void Awake() override;
};

}  // namespace Alpha
