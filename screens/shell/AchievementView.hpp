#pragma once

#include "platform/engine/Vector2.hpp"
#include "ui/controls/KGUI.hpp"

namespace Alpha {

class Achievement;
class KSlicedSprite;
class KSprite;
class KText;

// One row of the achievements page: the achievement's medal (a lock until it is gained),
// its title and under it its description, left-aligned beside the picture.
class AchievementView : public KGUI {
public:
    // Between the picture and the texts, and between the two texts.
    static constexpr float OFFSET = 10.0f;

    void Load(const Achievement& achievement) { Load(achievement, {0.0f, 0.0f}); }
    // `size` is the row's least size.
    void Load(const Achievement& achievement, platform::Vector2 size);
    // Refused: a row needs its achievement.
    void Load() override;

    // Only the colour's opacity reaches the parts, which keep their own colours.
    void SetColor(platform::Color color) override;
    void SetSortingOrder(int order) override;
    void SetLayer(int layer) override;

    KSprite* Icon() const { return _icon; }
    KText* Caption() const { return _caption; }
    KText* Description() const { return _description; }

private:
    KText& AddText(const char* name);

    KSprite* _icon = nullptr;
    KText* _caption = nullptr;
    // The light plate behind the black caption (light_plate.hpp).
    KSlicedSprite* _plate = nullptr;
    KText* _description = nullptr;
};

}  // namespace Alpha
