/*
 * Sets the button's default size and colour and switches it between its normal and waiting looks.
 * The indicator pointer doubles as the waiting flag: it is set when the indicator is created and
 * cleared when it is destroyed, so a repeated call with the same value returns before a second
 * indicator is made.
 */
#include "ui/controls/SocialButton.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/UIWaitingIndicator.hpp"

namespace Alpha {

void SocialButton::Load() {
    SetSize({SIZE, SIZE});
    SetNormalColor(Palette::Facebook);
    KSpriteButton::Load();
}

void SocialButton::SetWaiting(bool waiting) {
    if (waiting == Waiting()) {
        return;
    }
    if (waiting) {
        if (_label != nullptr) {
            _label->Object().SetActive(false);
        }
        _waitingIndicator = &UIWaitingIndicator::Create();
        platform::SceneObject& indicator = _waitingIndicator->Object();
        indicator.SetParent(&Object(), false);
        // The negative z puts the dots in front of the button, whose sorting order they share.
        indicator.transform().SetLocalPosition({0.0f, -20.0f, -0.1f});
        _waitingIndicator->SetLayerId(Object().Layer());
        _waitingIndicator->SetSortingOrder(_sortingOrder);
        SetState(States::Disabled());
        return;
    }
    if (_label != nullptr) {
        _label->Object().SetActive(true);
    }
    platform::Destroy(&_waitingIndicator->Object());
    _waitingIndicator = nullptr;
    SetState(States::Normal());
}

}  // namespace Alpha
