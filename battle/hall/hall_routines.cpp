/*
 * Waits out a delay before running a callback, and switches the scene's touch; an empty callback
 * or an absent controller is skipped.
 */
#include "battle/hall/hall_routines.hpp"

#include "game/root/SceneController.hpp"

namespace Alpha {

platform::Routine CallbackCoroutine(float delay, std::function<void()> callback) {
    co_await platform::WaitSeconds(delay);
    if (callback) {
        callback();
    }
}

void SetSceneTouch(bool enabled) {
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(enabled);
    }
}

}  // namespace Alpha
