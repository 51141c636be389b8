#pragma once

#include <functional>

namespace platform {
class SceneObject;
}

namespace Alpha {

class Region;

// The staged start of a battle from army building: the title "Battle for <region>" fades in
// above the intro splash ("Prefabs/BattleSplash") while its rays and swords come in, stays
// 1.5 s and fades as the splash leaves; both are gone when `done` runs.
class BattleIntro {
public:
    static void Play(platform::SceneObject& hall, const Region& enemy, std::function<void()> done);
};

}  // namespace Alpha
