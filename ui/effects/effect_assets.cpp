/*
 * Supplies the builder functions that turn an empty scene object into a finished effect, and
 * registers them by path. Particle effects are put together in two steps, the preset's emitters
 * first and the controlling component second, because the components look up the emitters that the
 * preset made. The card pointer and the card reflection are built here entirely, from sprites of
 * the cards atlas, and their components are wired to the parts by plain pointers.
 */
#include "ui/effects/effect_assets.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/sprites/Sprite.hpp"
#include "platform/sprites/SpriteAnimationLibrary.hpp"
#include "platform/sprites/SpriteAnimator.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/AnimLib.hpp"
#include "ui/effects/CardFlames.hpp"
#include "ui/effects/CardPointer.hpp"
#include "ui/effects/CardReflect.hpp"
#include "ui/effects/Clouds.hpp"
#include "ui/effects/Rain.hpp"
#include "ui/effects/particle_presets.hpp"
#include "ui/meshes/CurveMesh.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Alpha {

namespace {

using platform::SceneObject;

platform::Sprite& AddCardSprite(SceneObject& object, const char* name) {
    auto& sprite = object.AddComponent<platform::Sprite>();
    sprite.SetSprite(platform::Engine::Get().Resources().Load<platform::SpriteCollection>(Atlases::Cards), name);
    return sprite;
}

// Gives null both when the child is missing and when it carries no particle system, so a renamed
// child shows up only as an empty field in Clouds.
platform::ParticleSystem* ChildSystem(SceneObject& object, const char* name) {
    platform::Transform* child = object.transform().Find(name);
    return child != nullptr ? child->Object().GetComponent<platform::ParticleSystem>() : nullptr;
}

void AddRain(SceneObject& object) {
    object.AddComponent<Rain>();
}

void AddClouds(SceneObject& object) {
    auto& clouds = object.AddComponent<Clouds>();
    clouds.Left = ChildSystem(object, "Left");
    clouds.Right = ChildSystem(object, "Right");
}

void AddCardFlames(SceneObject& object) {
    SceneObject& glow = SceneObject::Create("Glow", &object);
    // Behind the card and its flames.
    glow.transform().SetLocalPosition({0, 0, 1});
    auto& flames = object.AddComponent<CardFlames>();
    flames.Glow = &AddCardSprite(glow, "CardGlow");
}

void BuildCardPointer(SceneObject& object) {
    auto& pointer = object.AddComponent<CardPointer>();
    auto& curve = SceneObject::Create("Curve", &object).AddComponent<CurveMesh>();
    curve.SetPoint0({0, 0});
    curve.SetSegmentWidth(26);
    curve.SetSegmentHeight(12);
    curve.SetSegmentSpread(0.6f);
    curve.SetColorFactor(1);
    curve.SetColor1(Palette::LightGold);
    curve.SetColor2(Palette::Gold);
    SceneObject& arrow = SceneObject::Create("Arrow", &object);
    // The slightly negative z puts the arrow in front of the curve, as smaller z is nearer the
    // camera.
    arrow.transform().SetLocalPosition({0, 200, -0.1f});
    AddCardSprite(arrow, "PointerArrow");
    pointer.Arrow = &arrow;
    pointer.Curve = &curve;
    // Called last, when both parts are linked and the arrow has its position.
    pointer.UpdateCurve();
}

void BuildCardReflect(SceneObject& object) {
    auto& reflect = object.AddComponent<CardReflect>();
    reflect.Sprite = &AddCardSprite(object, "Reflect1");
    reflect.Animator = &object.AddComponent<platform::SpriteAnimator>();
    // Without the library the animator gets no clips from here and the sprite keeps the frame set
    // above.
    if (const auto library = AnimLib::CardEffects()) {
        library->AddTo(*reflect.Animator);
    }
}

}  // namespace

// Registers every preset plain, then the three paths in the map a second time with a builder that
// also adds the component. The order must stay, since the later registration is the one that
// carries the component.
void RegisterEffectAssets(platform::Resources& resources) {
    RegisterParticlePresets(resources);
    const std::map<std::string, void (*)(SceneObject&)> components{
        {"Particles/Rain", AddRain},
        {"Particles/Clouds", AddClouds},
        {"Particles/CardFlames", AddCardFlames},
    };
    // Shared by the builders below and kept alive by their captures; it is a separate set from the
    // one RegisterParticlePresets makes.
    auto looks = std::make_shared<const ParticleLooks>(ParticleLooks::Make());
    for (const ParticlePreset& preset : ParticlePresets()) {
        // A key that matches no preset path is passed over silently, so the spelling has to agree
        // with the preset table.
        if (const auto it = components.find(preset.path); it != components.end()) {
            // The function pointers are copied into the capture because the map is gone once this
            // function returns.
            resources.RegisterSceneAsset(preset.path, [looks, build = preset.build, add = it->second](SceneObject& object) {
                build(object, *looks);
                add(object);
            });
        }
    }
    resources.RegisterSceneAsset("Prefabs/CardPointer", BuildCardPointer);
    resources.RegisterSceneAsset("Prefabs/CardReflect", BuildCardReflect);
}

}  // namespace Alpha
