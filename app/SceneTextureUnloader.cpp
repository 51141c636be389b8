/*
 * Three signals lead to Check: a scene unloading, a scene loaded and a frame starting. Check asks
 * TexturesHeld what the scenes' renderers hold, tells the device which of those are in view, and
 * gives it the ids to keep. An unload also sets _checkNextFrame, which makes the next frame start
 * repeat the check and the heap trim.
 */
#include "app/SceneTextureUnloader.hpp"

#include "platform/backend/sdl/SdlRenderDevice.hpp"
#include "platform/backend/sdl/trim_heap.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Texture.hpp"

#include <set>
#include <utility>

namespace app {

SceneTextureUnloader::SceneTextureUnloader(platform::SceneManager& scenes, platform::Signal<>& frameStarted,
                                           platform::SdlRenderDevice& device)
    : _scenes(scenes),
      _frameStarted(frameStarted),
      _device(device),
      _unloaded(scenes.SceneUnloaded.Add([this](platform::Scene& leaving) {
          // The walk may still list the scene while this signal runs, so it is named as leaving
          // and its renderers do not keep their pages.
          Check(&leaving, false);
          platform::TrimHeap();
          _checkNextFrame = true;
      })),
      _loaded(scenes.SceneLoaded.Add([this](platform::Scene&) { Check(nullptr, false); })),
      _frame(frameStarted.Add([this] {
          // Counted before the branches, so a check asked for by an unload does not shift the
          // rhythm: frames 10, 20 and 30 are due. When both fall on one frame, the unload's check
          // is the one made, and it does not spare the last frame's pages.
          const bool due = ++_frames % CheckEveryFrames == 0;
          if (std::exchange(_checkNextFrame, false)) {
              Check(nullptr, false);
              platform::TrimHeap();
          } else if (due) {
              Check(nullptr, true);
          }
      })) {}

SceneTextureUnloader::~SceneTextureUnloader() {
    _scenes.SceneUnloaded.Remove(_unloaded);
    _scenes.SceneLoaded.Remove(_loaded);
    _frameStarted.Remove(_frame);
}

void SceneTextureUnloader::Check(const platform::Scene* leaving, bool sparingLastFrame) {
    const Held held = TexturesHeld(_scenes, leaving);
    std::set<std::uint64_t> keep;
    for (const auto& [id, holding] : held) {
        if (holding.shown) {
            keep.insert(id);
            _device.InView(*holding.texture);
        }
    }
    _device.UnloadUnusedBut(keep, sparingLastFrame);
}

SceneTextureUnloader::Held SceneTextureUnloader::TexturesHeld(const platform::SceneManager& scenes,
                                                              const platform::Scene* leaving) {
    Held held;
    for (const platform::Scene* scene : scenes.WalkOrder()) {
        if (scene == leaving) {
            continue;
        }
        for (const platform::SceneObject* root : scene->GetRootObjects()) {
            for (const platform::Renderer* renderer : root->GetComponentsInChildren<platform::Renderer>(true)) {
                const std::shared_ptr<platform::Material> material = renderer->SharedMaterial();
                if (material == nullptr) {
                    continue;
                }
                if (std::shared_ptr<platform::Texture> texture = material->MainTex()) {
                    Holding& holding = held[texture->InstanceId()];
                    // One active renderer is enough. Several can share a texture, so the flag is
                    // or-ed and a hidden renderer met later cannot clear it.
                    holding.shown = holding.shown || renderer->IsActiveAndEnabled();
                    holding.texture = std::move(texture);
                }
            }
        }
    }
    return held;
}

}  // namespace app
