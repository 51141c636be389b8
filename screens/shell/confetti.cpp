/*
 * Loads the confetti effect from the resources and places a new instance of it in the scene.
 */
#include "screens/shell/confetti.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"

namespace Alpha {

platform::SceneObject* CreateConfetti(platform::Vector3 position, int layer) {
    constexpr const char* path = "Particles/Confetti";
    const auto asset = platform::Engine::Get().Resources().Load<platform::SceneAsset>(path);
    // The caller must check for null before using the result.
    if (asset == nullptr) {
        platform::Log::Error(std::string("The effect \"") + path + "\" is missing");
        return nullptr;
    }
    // Each call makes a separate instance, and nothing here keeps or destroys it.
    platform::SceneObject& confetti = asset->Instantiate();
    confetti.transform().SetPosition(position);
    confetti.SetLayerRecursively(layer);
    return &confetti;
}

}  // namespace Alpha
