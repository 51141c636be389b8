/*
 * Ends a transition in the same step that finds its scene loaded, with no Animation state between.
 */
#include "framework/core/scenes/ImmediateSceneTransition.hpp"

namespace Ostra {

void ImmediateSceneTransition::Step() {
    SceneTransition::Step();
    if (State == TransitionState::Loading && SceneLoaded()) {
        State = TransitionState::Finished;
    }
}

}  // namespace Ostra
