/*
 * Moves the button between its two fixed places while the icon, the label and the back change
 * colour in parallel. ToLabel and ToButton mirror each other, and the back's colour change carries
 * the completion callback; with no back, completion comes at once. Load has to run first, because
 * it records the back's colour and creates the target that fades it.
 */
#include "screens/gameplay/hud/ManageButton.hpp"

#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionKitTarget.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

#include <utility>

namespace Alpha {
namespace {

constexpr float MoveSeconds = 0.5f;

void ColorTo(IActionTarget* target, platform::Color color) {
    if (target != nullptr) {
        target->RunAction(std::make_shared<ActionColorTo>(color, MoveSeconds));
    }
}

}  // namespace

void ManageButton::Load(const std::string& iconName, const std::string& labelKey) {
    ContextButton::Load(iconName, labelKey);
    _originalColor = _sprite != nullptr ? _sprite->Color() : NormalColor();
    if (_sprite != nullptr) {
        // A target of its own lets the back fade separately from the button's movement.
        _backTarget = std::make_shared<ActionSpriteTarget>(*_sprite, false, true);
    }
    SetActionsLocalMode(true);
}

void ManageButton::ToLabel(Callback callback) {
    SetState(States::Disabled());
    RunAction(std::make_shared<ActionEaseExponentialOut>(std::make_unique<ActionPositionTo>(LABEL_POS, MoveSeconds)));
    ColorTo(Icon, Palette::WhiteTransparent);
    ColorTo(Label(), platform::Color::Black());
    if (KText* label = Label()) {
        // As the caption the name stands alone, so it moves to the middle the faded icon shared.
        _labelButtonPos = label->transform().LocalPosition();
        // Only x changes: a label at (40, 5, -1) goes to (0, 5, -1), and ToButton returns it to
        // 40. The stored place is read live, so the label should be at rest when ToLabel starts.
        MoveLabelTo({0.0f, _labelButtonPos->y, _labelButtonPos->z});
    }
    if (_backTarget != nullptr) {
        // Keeps the red, green and blue, so the back fades without shifting its tint.
        const platform::Color faded{_originalColor.r, _originalColor.g, _originalColor.b, 0.0f};
        Animations::ApplyColor(*_backTarget, faded, 0.0f, std::move(callback));
    } else if (callback) {
        callback();
    }
}

void ManageButton::ToButton(Callback callback) {
    RunAction(std::make_shared<ActionEaseExponentialOut>(std::make_unique<ActionPositionTo>(BUTTON_POS, MoveSeconds)));
    ColorTo(Icon, platform::Color::White());
    ColorTo(Label(), platform::Color::White());
    // Empty until the first ToLabel, when there is nothing to move back.
    if (_labelButtonPos) {
        MoveLabelTo(*_labelButtonPos);
    }
    auto done = [this, callback = std::move(callback)] {
        // Enabling waits for the end, so the button stays disabled all the way back.
        SetState(States::Normal());
        if (callback) {
            callback();
        }
    };
    if (_backTarget != nullptr) {
        Animations::ApplyColor(*_backTarget, _originalColor, 0.0f, std::move(done));
    } else {
        done();
    }
}

void ManageButton::MoveLabelTo(platform::Vector3 position) {
    if (KText* label = Label()) {
        label->SetActionsLocalMode(true);
        label->RunAction(
            std::make_shared<ActionEaseExponentialOut>(std::make_unique<ActionPositionTo>(position, MoveSeconds)));
    }
}

void ManageButton::OnDestroy() {
    if (_backTarget != nullptr) {
        // The completion passed by ToButton captures this, so it must not run once the button is
        // gone.
        _backTarget->StopAllActions();
    }
    ContextButton::OnDestroy();
}

}  // namespace Alpha
