#include "platform/audio/audio_assets.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/engine/Resources.hpp"

namespace platform {

void RegisterAudioLoaders(Resources& resources) {
    resources.RegisterLoader<AudioClip>([&resources](const std::string& path) -> std::shared_ptr<AudioClip> {
        std::optional<std::vector<std::uint8_t>> bytes = resources.ReadAssetFile(path);
        return bytes ? AudioClip::Decode(path, std::move(*bytes)) : nullptr;
    });
    resources.RegisterLoader<AudioMixer>([](const std::string& path) -> std::shared_ptr<AudioMixer> {
        return path == AudioMixerPath ? AudioMixer::CreateDefault() : nullptr;
    });
}

}  // namespace platform
