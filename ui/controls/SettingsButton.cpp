/*
 * Turns the sprite button into a toggle whose state is shown by an animation instead of a tint.
 * LoadSprite wraps the drawn sprite in an action target, OnPress flips the state, and SetState
 * runs a combined fade and scale on that target.
 */
#include "ui/controls/SettingsButton.hpp"

#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "platform/io/errors.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "ui/controls/KText.hpp"

namespace Alpha {

namespace {

// The elastic pop's period: a quarter of pi.
constexpr float PopPeriod = 0.7853982f;

}  // namespace

const SettingsButton::SettingsButtonStates& SettingsButton::SettingsButtonStates::Checked() {
    static const SettingsButtonStates checked("Checked");
    return checked;
}

void SettingsButton::LoadSprite() {
    KSpriteButton::LoadSprite();
    // Needs the base call first, since it takes the sprite created there.
    _target = std::make_shared<ActionSpriteTarget>(*_sprite, false, true);
}

void SettingsButton::OnPress() {
    // Any state other than Normal goes back to Normal.
    SetState(State() == States::Normal() ? static_cast<const States&>(SettingsButtonStates::Checked())
                                         : States::Normal());
}

void SettingsButton::OnUnpress() {
    PlayClick();
}

void SettingsButton::SetState(const States& state) {
    _state = &state;
    // The state is already recorded, but without a live target there is nothing to animate; unlike
    // the base version, this does not load the button.
    if (_target == nullptr || !_target->Exists()) {
        return;
    }
    // Stops the earlier pop so that two do not drive the same scale and opacity. The sprite then
    // jumps to 1.2 and springs back to 1 in 0.5 seconds, while the opacity reaches its target in
    // 0.3.
    _target->StopAction(AnimationTag);
    _target->SetScale({1.2f, 1.2f, 1.2f});
    const float opacity = state == SettingsButtonStates::Checked() ? 0.5f : 1.0f;
    auto pop = std::make_shared<ActionUnion>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionOpacityTo>(opacity, 0.3f)),
        std::make_unique<ActionEaseElasticOut>(std::make_unique<ActionScaleTo>(platform::Vector3{1, 1, 1}, 0.5f),
                                               PopPeriod));
    pop->Tag = AnimationTag;
    _target->RunAction(std::move(pop));
}

void SettingsButton::SetColor(platform::Color color) {
    if (!_isLoaded) {
        Load();
    }
    if (_sprite != nullptr) {
        _sprite->SetColor(color);
    }
    if (_label != nullptr) {
        _label->SetColor(TextColor);
    }
}

bool SettingsButton::TextVisible() const {
    if (_label == nullptr) {
        throw platform::NullReferenceError();
    }
    return _label->Object().ActiveSelf();
}

void SettingsButton::SetTextVisible(bool visible) {
    if (_label == nullptr) {
        throw platform::NullReferenceError();
    }
    _label->Object().SetActive(visible);
}

void SettingsButton::OnDestroy() {
    // Actions are stopped before the base class tears the button down.
    if (_target != nullptr && _target->Exists()) {
        _target->StopAllActions();
    }
    KSpriteButton::OnDestroy();
}

}  // namespace Alpha
