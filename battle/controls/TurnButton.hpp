#pragma once

#include "ui/controls/KButton.hpp"

#include <memory>

namespace Alpha {

class Action;
class KSprite;

// The button between the hero portraits that ends the player's turn; its face turns
// towards whoever's turn it is.
class TurnButton final : public KButton {
public:
    void Load() override;
    // The face darkens while pressed.
    void SetState(const States& state) override;
    // Turns the face towards the player (`left`) or the enemy in 0.4 s.
    void Switch(bool left);

    KSprite* Back() const { return _back; }
    KSprite* Icon() const { return _icon; }

private:
    KSprite* _back = nullptr;
    KSprite* _icon = nullptr;
    std::shared_ptr<Action> _rotateAction;
};

}  // namespace Alpha
