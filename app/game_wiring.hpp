#pragma once

namespace platform {
class Engine;
}  // namespace platform

namespace Alpha {
class GameRootHost;
}  // namespace Alpha

namespace app {

// The composition root of the game: registers the game's assets and scenes beside the
// engine's own, points the safe-save layer at the data folder (so the profile and the saves
// follow --data-dir), reads the edition and the display notch into the game's constants,
// and installs every contact point that is built. Each one that is not yet is named in one
// logged error. Call once per engine, before the first scene loads.
void InstallGame(platform::Engine& engine);

// The game root's session host, also the state saver the turn rules' neighbours take.
Alpha::GameRootHost& GameRoot();

}  // namespace app
