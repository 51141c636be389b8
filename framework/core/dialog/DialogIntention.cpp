/*
 * Picks the sound of a dialog transition: an explicit name wins over the random default.
 */
#include "framework/core/dialog/DialogIntention.hpp"

#include "platform/audio/AudioClip.hpp"

namespace Ostra {

std::shared_ptr<const platform::AudioClip> DialogSound(
    const std::optional<std::string>& name, const std::vector<std::shared_ptr<platform::AudioClip>>& defaults) {
    if (name) {
        return SoundManager::GetClip(*name);
    }
    if (defaults.empty()) {
        return nullptr;
    }
    // The list is not empty here, so the bound passed is at least 1.
    return defaults[static_cast<std::size_t>(FrameworkHelp::Random().Next(static_cast<int>(defaults.size())))];
}

}  // namespace Ostra
