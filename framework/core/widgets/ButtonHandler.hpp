#pragma once

#include "framework/core/widgets/Button.hpp"

namespace Ostra {

// Relays its object's Button's press, press effect and release effect to event lists set in
// the scene. A ButtonHandler on an object without a Button is a NullReferenceError ("Button").
class ButtonHandler : public platform::Component {
public:
    Event<> OnPressed;
    Event<> OnPressEffect;
    Event<> OnReleaseEffect;

protected:
    void Awake() override;

private:
    platform::WeakHandle<Button> _button;
};

}  // namespace Ostra
