#pragma once

#include "ui/controls/KSlicedButton.hpp"

#include <array>

namespace Alpha {

class KSprite;

// The hand's automatic-fill button in army building: a blue bar with its caption and a
// small fan of five card icons above it that flips open when the button comes in.
class HandButton final : public KSlicedButton {
public:
    void Load() override;
    void AnimateIn();
    // Flips out after 0.25 s and then hides; the icons close again.
    void AnimateOut();

    KSprite* Icon(int index) const { return _cards[static_cast<std::size_t>(index)]; }

private:
    std::array<KSprite*, 5> _cards{};
};

}  // namespace Alpha
