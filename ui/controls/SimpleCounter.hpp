#pragma once

#include "ui/controls/KGUI.hpp"

#include <cstdint>
#include <string>

namespace Alpha {

class KSprite;
class KText;

// A red round badge with a number beside a caption: army rest and the region screens.
class SimpleCounter : public KGUI {
public:
    static constexpr float MARGIN = 5.0f;

    // `centered`: the pair is centred on the control with a gap of 10; otherwise it starts
    // at the control's origin.
    void Load(std::int32_t counter, const std::string& label, bool centered = true);
    // Refused: the counter needs its number and caption.
    void Load() override;
    void UpdateCounter(int count);

    // (caption width + badge width + 10, the greater height).
    platform::Vector2 Size() const override;
    // Refused: the size follows the badge and the caption.
    void SetSize(platform::Vector2 size) override;
    void SetSortingOrder(int order) override;
    void SetLayer(int layer) override;

    KSprite* Badge() const { return _icon; }
    KText* Counter() const { return _counter; }
    KText* Caption() const { return _label; }

private:
    KSprite* _icon = nullptr;
    KText* _counter = nullptr;
    KText* _label = nullptr;
};

}  // namespace Alpha
