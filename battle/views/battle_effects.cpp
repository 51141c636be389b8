/*
 * Plays short effects at world positions and holds the sound, asset and clip helpers behind them.
 * A missing sound manager, clip library or clip is passed over in silence, while a missing scene
 * asset is logged and gives null. Effects stand on their own in the scene, so they do not follow a
 * card that moves later.
 */
#include "battle/views/battle_effects.hpp"

#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionDestroy.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/sprites/Sprite.hpp"
#include "platform/sprites/SpriteAnimationLibrary.hpp"
#include "platform/sprites/SpriteAnimator.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "ui/Atlases.hpp"
#include "ui/animations/AnimLib.hpp"
#include "ui/controls/KGUI.hpp"

namespace Alpha {

platform::SceneObject* SpawnAsset(const std::string& path, platform::Vector3 at) {
    const auto asset = platform::Engine::Get().Resources().Load<platform::SceneAsset>(path);
    if (asset == nullptr) {
        platform::Log::Error("No scene asset " + path);
        return nullptr;
    }
    platform::SceneObject& object = asset->Instantiate();
    object.transform().SetPosition(at);
    return &object;
}

void PlayBattleSound(const std::string& path) {
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->PlaySfx(path);
    }
}

void PlayEffectClip(platform::SpriteAnimator& animator, const std::string& clip) {
    // The clips must be added before the lookup below, since a new animator may not have them yet.
    if (const auto library = AnimLib::CardEffects()) {
        library->AddTo(animator);
    }
    if (animator.FindClip(clip) != nullptr) {
        animator.Play(clip);
    }
}

void HealEffect(platform::Vector3 at) {
    PlayBattleSound("Audio/Cards/Abilities/heal");
    // The result is dropped: without the asset the heal is only heard.
    SpawnAsset("Particles/Heal", at + platform::Vector3{0, -10, -2});
}

void BlazeEffect(platform::Vector3 at) {
    PlayBattleSound("Audio/Cards/Rad_attack");
    platform::SceneObject& blaze = platform::SceneObject::Create("Blaze");
    blaze.transform().SetPosition(at + platform::Vector3{-10, -70, -3});
    auto& sprite = blaze.AddComponent<platform::Sprite>();
    // Blaze1 stays as a still picture if the clip is missing.
    sprite.SetSprite(platform::Engine::Get().Resources().Load<platform::SpriteCollection>(Atlases::Gameplay), "Blaze1");
    auto& animator = blaze.AddComponent<platform::SpriteAnimator>();
    PlayEffectClip(animator, "Blaze");
    // The KGUI is there to run the timer; the sequence destroys the object that carries it, so
    // nobody else has to clean up.
    auto& holder = blaze.AddComponent<KGUI>();
    holder.RunAction(std::make_shared<ActionSequence>(std::make_unique<ActionDelay>(0.6f),
                                                      std::make_unique<ActionDestroy>(&blaze)));
}

}  // namespace Alpha
