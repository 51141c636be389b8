#pragma once

namespace platform {
class Resources;
}

namespace Alpha {

// The battle's own scene assets: "Prefabs/BattleSplash" and the frost over a frozen card,
// "Particles/Freeze" (its sprite starts transparent; the card fades it in). The
// application registers them at start-up, tests in their engine.
void RegisterBattleAssets(platform::Resources& resources);

}  // namespace Alpha
