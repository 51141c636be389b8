#pragma once

#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"

namespace Alpha {

class GameSession;
class Gameplay;
class KGUI;

// The gameplay root's start from the current session: the screen the game was saved on is
// rebuilt (the home-invasion tutorial forces the card battle's tutorial fight), then a
// card-pack splash that was open takes over or the turn conditions are checked. A screen
// that fails to rebuild is destroyed and the map opens in its place.
class GameplayRestore {
public:
    explicit GameplayRestore(Gameplay& root) : _root(root) {}

    // LoadSave for the profile's tutorial state, falling back to the map (logged
    // Gameplay::RESTORE_FAILED) on what the screens raise.
    void Restore();
    // Raises what the screens raise.
    void LoadSave(bool tutorialStart);

private:
    void RestoreScreen(GameSession& session, bool tutorialStart);
    void HandOverCards(GameSession& session);

    Gameplay& _root;
    // The screen being rebuilt; destroyed when the restore fails.
    platform::WeakHandle<KGUI> _loading;
};

}  // namespace Alpha
