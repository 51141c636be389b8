/*
 * Forwards touch switching and one-shot sounds to the scene controller and sound manager, looking
 * each up per call and doing nothing while it is absent.
 */
#include "screens/gameplay/audience/touch_and_sound.hpp"

#include "game/root/SceneController.hpp"
#include "game/root/SoundManager.hpp"

namespace Alpha {

void SetTouch(bool enabled) {
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(enabled);
    }
}

void PlayOnce(const std::string& path, bool duck) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySfx(path, duck);
    }
}

}  // namespace Alpha
