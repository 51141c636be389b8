#pragma once

#include "platform/engine/Signal.hpp"

#include <cstdint>
#include <map>
#include <memory>

namespace platform {
class Scene;
class SceneManager;
class SdlRenderDevice;
class Texture;
}  // namespace platform

namespace app {

// While it lives, the atlas pages that no active renderer of the scenes loaded holds (the
// persistent scene's too) are unloaded: as each scene is unloaded, unless a list drew them
// in that frame, so that the last screen's pages (the menu's, a closed screen's dialogs) go
// as the next screen's decode; again as the next frame starts, so that those of a scene
// switch's old root, destroyed only at the end of the frame that merged its scene away, go
// before the next screen makes its own; and every CheckEveryFrames frames, unless drawn in
// the last frame drawn, so that a closed dialog's pages go once it has gone, and a page only
// hidden renderers hold (the game's page under the menu's hidden buttons, 12 MB) is not
// held beside a screen that never draws it. A page a later screen shows again is decoded
// again: as a scene is loaded, and at each check, the unloaded pages that an active
// renderer holds start decoding off the drawing thread, and their first draw waits for what
// is left; the pages active renderers hold count as in use for the device, drawn or
// covered. As a scene is unloaded, and again as the next frame starts, the heap's freed
// memory is given back (TrimHeap), so that what the scene's objects held is not resident
// beside what the next screen makes until the next trim.
class SceneTextureUnloader {
public:
    // A sixth of a second at 60 frames a second; a check walks every renderer.
    static constexpr std::uint64_t CheckEveryFrames = 10;

    SceneTextureUnloader(platform::SceneManager& scenes, platform::Signal<>& frameStarted,
                         platform::SdlRenderDevice& device);
    ~SceneTextureUnloader();
    SceneTextureUnloader(const SceneTextureUnloader&) = delete;
    SceneTextureUnloader& operator=(const SceneTextureUnloader&) = delete;

    // The textures the renderers of every scene walked now but `leaving` (active or not, the
    // persistent scene's too) draw with: their shared materials' main textures, by id, and
    // whether an active and enabled renderer draws with it.
    struct Holding {
        std::shared_ptr<platform::Texture> texture;
        bool shown = false;
    };
    using Held = std::map<std::uint64_t, Holding>;
    static Held TexturesHeld(const platform::SceneManager& scenes, const platform::Scene* leaving);

private:
    // Unloads what `leaving` alone held, and brings back what the others hold.
    void Check(const platform::Scene* leaving, bool sparingLastFrame);

    platform::SceneManager& _scenes;
    platform::Signal<>& _frameStarted;
    platform::SdlRenderDevice& _device;
    std::uint64_t _frames = 0;
    bool _checkNextFrame = false;
    platform::Signal<platform::Scene&>::Token _unloaded;
    platform::Signal<platform::Scene&>::Token _loaded;
    platform::Signal<>::Token _frame;
};

}  // namespace app
