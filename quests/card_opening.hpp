#pragma once

#include <functional>

namespace platform {
class SceneObject;
}  // namespace platform

namespace Alpha {

class IActionTarget;

// The reward cards' opening: the card grows to full size in 0.7 s (exponential out); then
// `startConfetti` runs and may answer a confetti burst, which is brought 25 units forward,
// in front of the dialog, half a second later.
void RunCardOpening(IActionTarget& card, std::function<platform::SceneObject*()> startConfetti);

}  // namespace Alpha
