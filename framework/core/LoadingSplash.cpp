/*
 * Shows the splash by activating its scene object and later removes that whole object, at once or
 * after a delay.
 */
#include "framework/core/LoadingSplash.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"

namespace Ostra {

void LoadingSplash::Show() {
    Object().SetActive(true);
}

void LoadingSplash::Destroy(float delay) {
    platform::Destroy(&Object(), delay < 0.0f ? DestroyingDelay : delay);
}

}  // namespace Ostra
