#include "app/SceneTextureUnloader.hpp"

#include "platform/backend/sdl/SdlRenderDevice.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Texture.hpp"

namespace app {

SceneTextureUnloader::SceneTextureUnloader(platform::SceneManager& scenes, platform::SdlRenderDevice& device)
    : _scenes(scenes), _token(scenes.SceneUnloaded.Add([&scenes, &device](platform::Scene& leaving) {
          device.UnloadUnusedBut(TexturesHeld(scenes, &leaving));
      })) {}

SceneTextureUnloader::~SceneTextureUnloader() {
    _scenes.SceneUnloaded.Remove(_token);
}

std::set<std::uint64_t> SceneTextureUnloader::TexturesHeld(const platform::SceneManager& scenes,
                                                           const platform::Scene* leaving) {
    std::set<std::uint64_t> held;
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
                if (const std::shared_ptr<platform::Texture> texture = material->MainTex()) {
                    held.insert(texture->InstanceId());
                }
            }
        }
    }
    return held;
}

}  // namespace app
