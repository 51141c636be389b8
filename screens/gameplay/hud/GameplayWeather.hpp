#pragma once

#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"

namespace platform {
class SceneObject;
}

namespace Alpha {

class Clouds;
class FallingBombsEffect;
class Rain;
class ShurikenMesh;

// The weather over the gameplay scene while the region on screen suffers: rain with a grey
// fog for a cataclysm, clouds with a green fog for a plague, falling bombs for a war. Each
// start runs once until its stop; the three can run together. The rain and the bombs are
// made once and kept for the next time; the clouds and every fog are made anew. All of it
// lives under the gameplay root's object.
class GameplayWeather {
public:
    explicit GameplayWeather(platform::SceneObject& root) : _root(&root) {}

    void StartCataclysmEffect();
    void StopCataclysmEffect();
    void StartPlagueEffect();
    void StopPlagueEffect();
    void StartWarEffect();
    void StopWarEffect();
    // Cataclysm, plague and war, in that order.
    void StopAllEffects();

    bool IsRaining() const { return _isRaining; }
    bool IsPlague() const { return _isPlague; }
    bool IsBombing() const { return _isBombing; }
    Rain* RainEffect() const { return _rain.Get(); }
    ShurikenMesh* RainFog() const { return _rainFog.Get(); }
    Clouds* CloudsEffect() const { return _clouds.Get(); }
    ShurikenMesh* PlagueFog() const { return _plagueFog.Get(); }
    FallingBombsEffect* Bombs() const { return _bombShadows.Get(); }

private:
    // The effect asset's object under the root, moved in front of the screens; null (logged)
    // when the asset is missing.
    platform::SceneObject* Instantiate(const char* path) const;

    platform::WeakHandle<platform::SceneObject> _root;
    bool _isRaining = false;
    platform::WeakHandle<Rain> _rain;
    platform::WeakHandle<ShurikenMesh> _rainFog;
    bool _isPlague = false;
    platform::WeakHandle<Clouds> _clouds;
    platform::WeakHandle<ShurikenMesh> _plagueFog;
    bool _isBombing = false;
    platform::WeakHandle<FallingBombsEffect> _bombShadows;
};

}  // namespace Alpha
