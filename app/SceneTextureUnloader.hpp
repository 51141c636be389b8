#pragma once

#include "platform/engine/Signal.hpp"

#include <cstdint>
#include <set>

namespace platform {
class Scene;
class SceneManager;
class SdlRenderDevice;
}  // namespace platform

namespace app {

// While it lives, as each scene is unloaded, the atlas pages none of the scenes left holds,
// and no list drew in that frame, are unloaded at once: the last screen's pages (the menu's,
// a closed screen's dialogs) go as the next screen's pages decode, not ten seconds later
// beside them. A page a later screen draws again is decoded again then.
class SceneTextureUnloader {
public:
    SceneTextureUnloader(platform::SceneManager& scenes, platform::SdlRenderDevice& device);
    ~SceneTextureUnloader();
    SceneTextureUnloader(const SceneTextureUnloader&) = delete;
    SceneTextureUnloader& operator=(const SceneTextureUnloader&) = delete;

    // The textures the renderers of every scene walked now but `leaving` (active or not, the
    // persistent scene's too) draw with: their shared materials' main textures.
    static std::set<std::uint64_t> TexturesHeld(const platform::SceneManager& scenes, const platform::Scene* leaving);

private:
    platform::SceneManager& _scenes;
    platform::Signal<platform::Scene&>::Token _token;
};

}  // namespace app
