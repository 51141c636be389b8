#pragma once

#include "ui/controls/KSlicedButton.hpp"

#include <string>

namespace Alpha {

class KSprite;

// A grey sliced button with an icon beside a localised caption, wide enough for both and
// never narrower than it was: the context actions of the region and result screens.
class ContextButton : public KSlicedButton {
public:
    KSprite* Icon = nullptr;

    void Load(const std::string& iconName, const std::string& labelKey);
    // Refused: the button needs its icon and caption key.
    void Load() override;
    // Looks the caption up again and lays caption and icon out side by side, 12 apart,
    // centred; owners call it after the language changes.
    void UpdateView();

    // The icon keeps its colour and takes the alpha.
    void SetColor(platform::Color color) override;

protected:
    void Awake() override;

private:
    std::string _labelKey;
};

}  // namespace Alpha
