/*
 * Subscribes to the Button on the same object when it awakes and re-raises three of its events
 * without their parameters; OnRequirementFail is not relayed, so listeners needing it must use the
 * Button itself.
 */
#include "framework/core/widgets/ButtonHandler.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"

namespace Ostra {

void ButtonHandler::Awake() {
    _button = Object().GetComponent<Button>();
    Button* button = _button.Get();
    if (button == nullptr) {
        throw platform::NullReferenceError("Button");
    }
    button->OnPressed.Add([this](Button*, const std::any&) { OnPressed.Raise(); });
    button->OnPressEffect.Add([this](Button*, const std::any&) { OnPressEffect.Raise(); });
    button->OnReleaseEffect.Add([this](Button*, const std::any&) { OnReleaseEffect.Raise(); });
}

}  // namespace Ostra
