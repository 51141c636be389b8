/*
 * Starts and stops three independent effects, each with a flag that blocks a second start and weak
 * handles to its objects. A start makes whatever its handle no longer reaches and switches it on;
 * a stop clears the flag and acts on the objects that still exist. Since the handles are weak,
 * objects destroyed along with the root simply read as null here.
 */
#include "screens/gameplay/hud/GameplayWeather.hpp"

#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/hud/mist.hpp"
#include "ui/Palette.hpp"
#include "ui/effects/Clouds.hpp"
#include "ui/effects/FallingBombsEffect.hpp"
#include "ui/effects/Rain.hpp"
#include "ui/meshes/ShurikenMesh.hpp"

#include <string>

namespace Alpha {
namespace {

// In front of the screens, behind the HUD.
constexpr float EffectDepth = -9.0f;

}  // namespace

platform::SceneObject* GameplayWeather::Instantiate(const char* path) const {
    platform::SceneObject* root = _root.Get();
    if (root == nullptr) {
        return nullptr;
    }
    auto asset = platform::Engine::Get().Resources().Load<platform::SceneAsset>(path);
    if (asset == nullptr) {
        platform::Log::Error(std::string("The weather effect '") + path + "' is missing");
        return nullptr;
    }
    // Built where the asset places it on the screen, then kept there under the root.
    platform::SceneObject& object = asset->Instantiate();
    object.SetParent(root, true);
    platform::Transform& transform = object.transform();
    // The depth is added to the asset's own: an object at local z 2 ends at -7, so assets keep
    // their relative order.
    transform.SetLocalPosition(transform.LocalPosition() + platform::Vector3{0.0f, 0.0f, EffectDepth});
    return &object;
}

void GameplayWeather::StartCataclysmEffect() {
    // The root has to be checked here because the mist below dereferences it.
    if (_isRaining || _root.Get() == nullptr) {
        return;
    }
    _isRaining = true;
    if (_rain.Get() == nullptr) {
        // If the asset is missing, the effect still counts as started and shows its fog alone.
        if (platform::SceneObject* object = Instantiate("Particles/Rain")) {
            _rain = platform::WeakHandle<Rain>(object->GetComponent<Rain>());
        }
    }
    if (Rain* rain = _rain.Get()) {
        rain->StartEffect();
    }
    _rainFog = platform::WeakHandle<ShurikenMesh>(&Help::GenerateMist(*_root, Palette::Fog));
}

void GameplayWeather::StopCataclysmEffect() {
    _isRaining = false;
    if (Rain* rain = _rain.Get()) {
        rain->StopEffect();
    }
    if (ShurikenMesh* fog = _rainFog.Get()) {
        Help::Dispel(*fog);
        // Forgetting the fog lets the next start hold a new one, and RainFog() returns null from
        // here on.
        _rainFog.Reset();
    }
}

void GameplayWeather::StartPlagueEffect() {
    if (_isPlague || _root.Get() == nullptr) {
        return;
    }
    _isPlague = true;
    if (_clouds.Get() == nullptr) {
        if (platform::SceneObject* object = Instantiate("Particles/Clouds")) {
            _clouds = platform::WeakHandle<Clouds>(object->GetComponent<Clouds>());
        }
    }
    if (Clouds* clouds = _clouds.Get()) {
        clouds->StartEffect();
    }
    _plagueFog = platform::WeakHandle<ShurikenMesh>(&Help::GenerateMist(*_root, Palette::PlagueFog));
}

void GameplayWeather::StopPlagueEffect() {
    _isPlague = false;
    if (ShurikenMesh* fog = _plagueFog.Get()) {
        Help::Dispel(*fog);
        _plagueFog.Reset();
    }
    if (Clouds* clouds = _clouds.Get()) {
        clouds->Destroy();
        // Emptied so that the next start instantiates the clouds again, unlike the rain, whose
        // handle is kept.
        _clouds.Reset();
    }
}

void GameplayWeather::StartWarEffect() {
    platform::SceneObject* root = _root.Get();
    if (_isBombing || root == nullptr) {
        return;
    }
    _isBombing = true;
    if (_bombShadows.Get() == nullptr) {
        platform::SceneObject& object = platform::SceneObject::Create("FallingBombsEffect");
        object.SetParent(root, false);
        FallingBombsEffect& bombs = object.AddComponent<FallingBombsEffect>();
        const platform::Vector3 rootLocal = root->transform().LocalPosition();
        // The root's own offset is subtracted so that the emitter's place does not depend on it.
        // With a width of 800 and the root at x 100, the local x is 400 - 100 = 300, which under
        // the root comes back to 400. Vertically it sits one bomb height beyond the screen's
        // maximum y.
        object.transform().SetLocalPosition({bombs.EmissionWidth * 0.5f - rootLocal.x,
                                             Help::TargetScreenMax().y + bombs.BombSize.y - rootLocal.y, EffectDepth});
        _bombShadows = platform::WeakHandle<FallingBombsEffect>(&bombs);
    }
    // The handle is filled by now, either from an earlier war or by the block above, so it is used
    // unchecked.
    _bombShadows->SetEmissionEnabled(true);
}

void GameplayWeather::StopWarEffect() {
    _isBombing = false;
    if (FallingBombsEffect* bombs = _bombShadows.Get()) {
        // The object stays in place, so the next war only has to switch emission on again.
        bombs->SetEmissionEnabled(false);
    }
}

void GameplayWeather::StopAllEffects() {
    StopCataclysmEffect();
    StopPlagueEffect();
    StopWarEffect();
}

}  // namespace Alpha
