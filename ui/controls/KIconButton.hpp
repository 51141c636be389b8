#pragma once

#include "ui/controls/KSimpleButton.hpp"

#include <string>

namespace Alpha {

class KSprite;

// A simple button with a sprite "Icon" 0.1 units in front of its body.
class KIconButton : public KSimpleButton {
public:
    // The icon's atlas path and sprite name, set before Load.
    std::string CollectionPath;
    std::string IconName;
    KSprite* Icon = nullptr;

    void Load() override;
    void SetSortingOrder(int order) override;
    void SetLayer(int layer) override;
    // The icon takes the whole colour.
    void SetColor(platform::Color color) override;
};

// An icon button whose press latches: the release clicks but keeps it Pressed, and each
// change to Pressed bounces it; its owner sets it back to Normal.
class KComboButton : public KIconButton {
public:
    void Load() override;
    void SetState(const States& state) override;

protected:
    void OnPress() override;
    void OnUnpress() override;
};

}  // namespace Alpha
