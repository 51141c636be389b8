#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <memory>

namespace platform {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace platform

namespace Alpha {

class ScreenWater;

// The rain over the gameplay scene during a cataclysm ("Particles/Rain"): a particle
// emitter above the top edge of the screen, a looping rain sound and, unless the player
// chose simple graphics, the root camera's water film. Starting and stopping fade all three
// in or out over three seconds of game time (a time scale of 0 freezes the fade); the
// stopped rain switches its object off and waits for the next start. Without a ScreenWater
// on the root camera the rain falls without a water film (logged once, at creation).
class Rain : public platform::Component {
public:
    static constexpr float TRANSITION_TIME = 3.0f;
    static constexpr float PARTICLE_MIN = 0.0f;
    static constexpr float PARTICLE_MAX = 50.0f;
    static constexpr float VOLUME_MIN = 0.0f;
    static constexpr float VOLUME_MAX = 1.0f;
    static constexpr float WATER_MIN = 0.0f;
    static constexpr float WATER_MAX = 0.08f;

    // The first particle system of the object's hierarchy.
    platform::ParticleSystem* Particle = nullptr;

    void StartEffect();
    void StopEffect();
    // The drops' start colour.
    void SetColor(platform::Color color);
    // Plays `clip` as the rain's sound.
    void SetSfx(std::shared_ptr<const platform::AudioClip> clip);

    // 0 idle, 1 fading in, -1 fading out.
    int State() const { return _state; }
    platform::AudioSource* Sfx() const { return _sfx; }
    ScreenWater* Water() const { return _water.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    // Sets the water's strength unless simple graphics are on.
    void SetWater(float intensity);

    platform::AudioSource* _sfx = nullptr;
    platform::WeakHandle<ScreenWater> _water;
    int _state = 0;
    float _time = 0.0f;
};

}  // namespace Alpha
