/*
 * Pairs each asset path with code that builds the object, so a lookup by path, such as
 * SpawnAsset's, finds these assets only after this call.
 */
#include "battle/views/battle_assets.hpp"

#include "battle/views/BattleSplashController.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/sprites/Sprite.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"

namespace Alpha {

void RegisterBattleAssets(platform::Resources& resources) {
    BattleSplashController::Register(resources);
    resources.RegisterSceneAsset("Particles/Freeze", [](platform::SceneObject& object) {
        auto& sprite = object.AddComponent<platform::Sprite>();
        // The atlas is fetched through the engine, so the builder captures nothing from the
        // caller.
        sprite.SetSprite(platform::Engine::Get().Resources().Load<platform::SpriteCollection>(Atlases::Cards), "Frost");
        sprite.SetColor(Palette::WhiteTransparent);
    });
}

}  // namespace Alpha
