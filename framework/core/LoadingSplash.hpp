#pragma once

#include "platform/engine/Component.hpp"

namespace Ostra {

// The splash of the framework's core object, shown when the framework starts and
// destroyed once the game's first screen is up.
class LoadingSplash : public platform::Component {
public:
    // Seconds; set with the core asset.
    float DestroyingDelay = 0.0f;

    explicit LoadingSplash(float destroyingDelay = 0.0f) : DestroyingDelay(destroyingDelay) {}

    // Activates the splash's object.
    void Show();
    // Destroys the splash's object after `delay` seconds of scaled time; a negative delay
    // means DestroyingDelay.
    void Destroy(float delay = -1.0f);
};

}  // namespace Ostra
