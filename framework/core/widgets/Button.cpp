/*
 * Turns touch gestures on an object into button effects and events. Awake attaches the three
 * gestures and settles the touch area; from then on a recognised press or release runs its effect
 * hook before raising the matching event, while a recognised tap goes through Press.
 * PressRequirement is consulted only in Press, so a button that will refuse the tap still sounds
 * and raises OnPressEffect when touched.
 */
#include "framework/core/widgets/Button.hpp"

#include "framework/core/FrameworkGame.hpp"
#include "framework/core/FrameworkHelp.hpp"
#include "framework/core/sound/SoundManager.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/PressGesture.hpp"
#include "platform/gestures/ReleaseGesture.hpp"
#include "platform/gestures/TapGesture.hpp"

#include <algorithm>

namespace Ostra {

void Button::Awake() {
    platform::SceneObject& object = Object();
    _press = &object.AddComponent<platform::PressGesture>();
    _release = &object.AddComponent<platform::ReleaseGesture>();
    _tap = &object.AddComponent<platform::TapGesture>();
    if (!Collider) {
        Collider = object.GetComponent<platform::Collider2D>();
    }
    if (!Collider) {
        auto& box = object.AddComponent<platform::BoxCollider2D>();
        const platform::Vector2 size = box.Size();
        // Each axis is raised to the minimum separately: with a minimum of 80 by 80, a 30 by 120
        // box becomes 80 by 120.
        box.SetSize({std::max(size.x, FrameworkHelp::TouchAreaMinSize.x), std::max(size.y, FrameworkHelp::TouchAreaMinSize.y)});
        box.SetIsTrigger(true);
        Collider = &box;
    }
    // A gesture reports other state changes too; without this filter one touch could raise an
    // event several times.
    const auto recognised = [](const platform::GestureStateChange& change) {
        return change.State == platform::GestureState::Recognized;
    };
    _press->StateChanged.Add([this, recognised](const platform::GestureStateChange& change) {
        if (recognised(change)) {
            PressEffect();
            OnPressEffect.Raise(this, arguments);
        }
    });
    _release->StateChanged.Add([this, recognised](const platform::GestureStateChange& change) {
        if (recognised(change)) {
            ReleaseEffect();
            OnReleaseEffect.Raise(this, arguments);
        }
    });
    _tap->StateChanged.Add([this, recognised](const platform::GestureStateChange& change) {
        if (recognised(change)) {
            Press(true);
        }
    });
}

// Passing false skips PressRequirement and raises OnPressed regardless; an unset requirement
// counts as met.
void Button::Press(bool checkRequirements) {
    if (checkRequirements && PressRequirement && !PressRequirement()) {
        OnRequirementFail.Raise(this, arguments);
    } else {
        OnPressed.Raise(this, arguments);
    }
}

void Button::PressEffect() {
    if (DisableSfx) {
        return;
    }
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) {
        return;
    }
    if (!PressedSfx.empty()) {
        sound->PlaySfx(PressedSfx);
    } else if (const auto& defaults = FrameworkGame::DefaultButtonSfxs; !defaults.empty()) {
        // Relies on Next(n) giving 0 to n - 1: three defaults give index 0, 1 or 2.
        sound->PlaySfx(defaults[static_cast<std::size_t>(FrameworkHelp::Random().Next(static_cast<int>(defaults.size())))]);
    }
}

}  // namespace Ostra
