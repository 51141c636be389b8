#pragma once

#include "ui/controls/KGUI.hpp"

#include <cstdint>
#include <string>

namespace Alpha {

class KSlicedSprite;
class KSprite;
class KText;
class Quest;

// One row of the quest panel: the quest's text, its progress, its reward in stars and the
// gold "completed" stamp. It draws one of three states, no quest yet, open and completed,
// and plays the stamp's arrival. A row shows whatever quest its slot holds at the moment
// (a new day's draw deletes the old quests, so it keeps no pointer to one).
class QuestControlItem : public KGUI {
public:
    static constexpr float PADDING = 30.0f;

    // Builds the row for slot `index` (0-2) at `size` (450 x 150 in the panel).
    void Load(platform::Vector2 size, int index);
    // Refused: a row needs its size and slot.
    void Load() override;

    int QuestIndex() const { return _questIndex; }
    // The quest the slot holds now; null while it holds none.
    Alpha::Quest* Quest() const;
    // The state's colours, visibility and layout, then the values.
    void UpdateView();
    // The counter, the quest text, the reward and the stamp's text and size.
    void UpdateValues();
    // The stamp lands after `delay` seconds and sends the reward's coins to the coin counter.
    void RunCompletedAnimation(float delay);

    // The counter's short numbers: 999, 1K, 999K, 1KK, -1K. Beyond a thousand million the
    // quotient stays with "KK" (2000000000 gives 2000KK), so no value reads smaller than it is.
    static std::string FormatIntValue(std::int32_t value);

private:
    int _questIndex = 0;
    KSlicedSprite* _back = nullptr;
    KSprite* _counterIcon = nullptr;
    KText* _counterText = nullptr;
    KText* _questText = nullptr;
    KSlicedSprite* _rewardBack = nullptr;
    KSprite* _rewardSprite = nullptr;
    KText* _rewardText = nullptr;
    KSlicedSprite* _completedStamp = nullptr;
    KText* _completedText = nullptr;
};

}  // namespace Alpha
