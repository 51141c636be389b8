#pragma once

#include "game/root/SceneComponent.hpp"
#include "game/root/actions/ActionManager.hpp"

#include <memory>

namespace Alpha {

// The game's root controller: the persistent component that steps every running action
// once per frame, with the engine's scaled frame seconds, so a time scale of 0 pauses them.
// This is its action-manager half; the root asset, the delegate and the pause and quit
// hand-over are added with the application delegate.
class SceneController : public SceneComponent {
public:
    // The controller whose object still lives, else the first one on an active object of
    // the loaded scenes (in the engine's walk order); null when none is loaded or no engine
    // runs.
    static SceneController* Instance();
    // True once the application has begun to quit: from then on actions are neither run
    // nor stopped through their targets, and no manager is created.
    static bool IsShuttingDown() { return s_shuttingDown; }
    // Forgets the controller and the quitting state, for tests and a new engine run.
    static void Reset();

    // Created on first use.
    Alpha::ActionManager& ActionManager();

protected:
    void Update() override;
    void OnApplicationQuit() override;

private:
    static inline platform::WeakHandle<SceneController> s_instance;
    static inline bool s_shuttingDown = false;

    std::unique_ptr<Alpha::ActionManager> _actionManager;
};

}  // namespace Alpha
