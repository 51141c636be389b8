/*
 * Moves the given clip into KButton's static default, replacing the one before.
 */
#include "app/ButtonClickSound.hpp"

#include "ui/controls/KButton.hpp"

namespace app {

void ButtonClickSound::SetDefaultClick(std::shared_ptr<const platform::AudioClip> clip) {
    Alpha::KButton::ClickDefaultSfx = std::move(clip);
}

}  // namespace app
