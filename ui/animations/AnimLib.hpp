#pragma once

#include <memory>

namespace platform {
class SpriteAnimationLibrary;
}

namespace Alpha {

// The sprite-animation library the card effects give to their sprite animators (the clip
// "Reflect" over the cards atlas among them).
class AnimLib {
public:
    static constexpr const char* CardEffectsPath = "Animations";

    // Loaded from "Animations" on first use and kept for the run; null (logged by the
    // loader) when the asset is missing or unreadable, and then asked for again next time.
    static std::shared_ptr<platform::SpriteAnimationLibrary> CardEffects();
    // Forgets the kept library, for tests and a new engine run.
    static void Reset();
};

}  // namespace Alpha
