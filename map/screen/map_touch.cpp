/*
 * Passes the touch switches on to the scene controller and does nothing while the controller or
 * its touch manager is absent, so callers need no check.
 */
#include "map/screen/map_touch.hpp"

#include "game/root/SceneController.hpp"
#include "platform/gestures/TouchManager.hpp"

namespace Alpha {

void SetMapTouch(bool enabled) {
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(enabled);
    }
}

void SetMapMultiTouch(bool enabled) {
    if (SceneController* controller = SceneController::Instance()) {
        if (platform::TouchManager* touches = controller->TouchManager()) {
            touches->SetMultiTouchEnabled(enabled);
        }
    }
}

}  // namespace Alpha
