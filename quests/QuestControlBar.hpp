#pragma once

#include "ui/controls/KGUI.hpp"

#include <array>
#include <cstdint>
#include <functional>

namespace Alpha {

class KSprite;
class KText;
class QuestControlSplash;

// The quest panel's bar: three stars that light up as the day's quests complete, the
// chest of the all-three bonus, and under it the countdown to the next day's quests. The
// third completion opens the chest, which pops, wobbles and bursts into the bonus splash.
class QuestControlBar : public KGUI {
public:
    struct Star {
        bool Visible = true;
        KSprite* Slot = nullptr;
        KSprite* Body = nullptr;
        KSprite* Shadow = nullptr;
    };

    // Builds the bar at `size` (450 x 100 in the panel).
    void Load(platform::Vector2 size);
    // Refused: the bar needs its size.
    void Load() override;

    // The countdown to the next 04:00.
    void UpdateValues();
    // Lights the first `count` stars (animated); below three the bar comes back to x 0 with
    // its chest. The same count again changes nothing.
    void SetStarsCount(int count);
    void SetStarVisible(int index, bool visible, bool animate);
    // Transparent when hidden, and the countdown with it.
    void SetChestVisible(bool visible);
    void ResetChest();
    // Pops the chest, then the splash sends `reward` coins to the coin counter; `callback`
    // runs when the splash has finished and removed itself.
    void OpenChest(std::int32_t reward, std::function<void()> callback);
    void ShowSplash(QuestControlSplash& splash, std::function<void()> callback);

    int StarsCount() const { return _starsCount; }
    const std::array<Star, 3>& Stars() const { return _stars; }
    KSprite* Chest() const { return _chest; }
    KText* Timer() const { return _timer; }

private:
    KSprite* _chest = nullptr;
    KSprite* _chestShadow = nullptr;
    std::array<Star, 3> _stars;
    KText* _timer = nullptr;
    int _starsCount = -1;
};

}  // namespace Alpha
