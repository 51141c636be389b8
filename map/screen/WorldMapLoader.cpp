/*
 * Turns an asset path into a live map in the scene and hands back the controller found on the new
 * instance.
 */
#include "map/screen/WorldMapLoader.hpp"

#include "map/MapController.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"

namespace Alpha {

MapController* WorldMapLoader::InstantiateMap(const std::string& mapPath) {
    const auto asset = platform::Engine::Get().Resources().Load<platform::SceneAsset>(mapPath);
    if (asset == nullptr) {
        platform::Log::Error("The world map asset " + mapPath + " cannot be loaded");
        return nullptr;
    }
    platform::SceneObject& instance = asset->Instantiate();
    auto* controller = instance.GetComponent<MapController>();
    // The caller gets null here and would have no way to reach the new instance, so it is
    // destroyed at once instead of staying in the scene without an owner.
    if (controller == nullptr) {
        platform::Log::Error("The world map asset " + mapPath + " has no map controller");
        platform::Destroy(&instance);
    }
    return controller;
}

}  // namespace Alpha
