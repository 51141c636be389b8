#include "platform/audio/audio_assets.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/engine/Resources.hpp"

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

// Enough for a WAV file's header.
constexpr std::size_t HeadBytes = 4096;

}  // namespace

void RegisterAudioLoaders(Resources& resources) {
    resources.RegisterLoader<AudioClip>([&resources](const std::string& path) -> std::shared_ptr<AudioClip> {
        const std::optional<std::string> file = resources.FindAssetFile(path);
        if (!file) {
            return nullptr;
        }
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(*file, error);
        std::optional<std::vector<std::uint8_t>> head = Resources::ReadFile(*file, error ? SIZE_MAX : HeadBytes);
        if (!head) {
            return nullptr;
        }
        if (error) {
            return AudioClip::Decode(path, std::move(*head));
        }
        // The rest of a clip is read when it is first played: the music runs to megabytes
        // that the menu's first frame would wait for.
        return AudioClip::Decode(path, std::move(*head), size,
                                 [file = *file] { return Resources::ReadFile(file).value_or(std::vector<std::uint8_t>()); });
    });
    resources.RegisterLoader<AudioMixer>([](const std::string& path) -> std::shared_ptr<AudioMixer> {
        return path == AudioMixerPath ? AudioMixer::CreateDefault() : nullptr;
    });
}

}  // namespace platform
