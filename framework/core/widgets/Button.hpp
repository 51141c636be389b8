#pragma once

#include "framework/core/Event.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <any>
#include <functional>
#include <string>

namespace platform {
class Collider2D;
class PressGesture;
class ReleaseGesture;
class TapGesture;
}  // namespace platform

namespace Ostra {

// The framework's touch button: a press plays its sound and raises OnPressEffect, a release
// OnReleaseEffect, and a tap presses it, raising OnPressed, or OnRequirementFail when
// PressRequirement refuses. Its touch area is its object's flat collider, else a trigger box
// of at least FrameworkHelp::TouchAreaMinSize added when it is created.
class Button : public platform::Component {
public:
    using Handler = Event<Button*, const std::any&>;

    platform::WeakHandle<platform::Collider2D> Collider;
    // A sound resource path; empty: one of FrameworkGame::DefaultButtonSfxs.
    std::string PressedSfx;
    bool DisableSfx = false;
    Handler OnPressEffect;
    Handler OnReleaseEffect;
    Handler OnPressed;
    Handler OnRequirementFail;
    std::function<bool()> PressRequirement;
    // Passed to every handler.
    std::any arguments;

    void Press(bool checkRequirements);

protected:
    void Awake() override;
    virtual void PressEffect();
    virtual void ReleaseEffect() {}

private:
    platform::WeakHandle<platform::PressGesture> _press;
    platform::WeakHandle<platform::ReleaseGesture> _release;
    platform::WeakHandle<platform::TapGesture> _tap;
};

}  // namespace Ostra
