/*
 * Runs the rain as a small state machine. StartEffect and StopEffect choose the direction of a
 * fade and reset its clock; Update advances the clock and derives emission, volume and water
 * strength from one wetness value. The end of a fade returns the state to 0, and after a fade out
 * it also shuts everything down. Particle system, sound and water are each optional and checked
 * before use.
 */
#include "ui/effects/Rain.hpp"

#include "core/profile/Player.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "ui/effects/ScreenWater.hpp"

#include <algorithm>

namespace Alpha {

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Asked afresh at each use, so a change of the setting during the rain takes effect on the next
// water update.
bool SimpleGraphics() {
    return Player::RealPlayer().SimpleGraphic();
}

}  // namespace

void Rain::Awake() {
    Particle = Object().GetComponentInChildren<platform::ParticleSystem>(true);
    if (Particle != nullptr) {
        platform::Transform& emitter = Particle->Object().transform();
        emitter.SetPosition({Help::ScreenCenter().x - 200.0f, Help::TargetScreenSize().y + 200.0f, -1.0f});
        const platform::Vector3 screen = Help::ScreenSize();
        // The emitting line is at least twice the screen's width.
        emitter.SetLocalScale({std::max(2.0f * screen.x, screen.y), 1.0f, 1.0f});
    }
    _sfx = Object().GetComponent<platform::AudioSource>();
    SceneController* root = SceneController::Instance();
    platform::SpriteCamera* camera = root != nullptr ? root->SpriteCamera() : nullptr;
    // Held weakly because the film belongs to the camera's object, which can go before the rain
    // does.
    _water = camera != nullptr ? camera->Object().GetComponent<ScreenWater>() : nullptr;
    if (_water.Get() == nullptr) {
        platform::Log::Error("Rain: the root camera has no ScreenWater; the rain falls without a water film");
    }
}

// Activates the object first, since a finished fade out leaves it inactive.
void Rain::StartEffect() {
    Object().SetActive(true);
    _state = 1;
    _time = 0.0f;
    if (Particle != nullptr) {
        Particle->Play();
    }
    if (_sfx != nullptr) {
        _sfx->Play();
    }
    if (!SimpleGraphics()) {
        if (ScreenWater* water = _water.Get()) {
            water->Intens = 0.0f;
            water->SetEnabled(true);
        }
    }
}

// Only begins the fade: the object has to stay active until Update has completed it and done the
// shutdown.
void Rain::StopEffect() {
    _state = -1;
    _time = 0.0f;
}

void Rain::SetColor(platform::Color color) {
    if (Particle != nullptr) {
        Particle->SetStartColor(color);
    }
}

void Rain::SetSfx(std::shared_ptr<const platform::AudioClip> clip) {
    if (_sfx != nullptr) {
        _sfx->SetClip(std::move(clip));
        _sfx->Play();
    }
}

void Rain::SetWater(float intensity) {
    if (!SimpleGraphics()) {
        if (ScreenWater* water = _water.Get()) {
            water->Intens = intensity;
        }
    }
}

void Rain::Update() {
    // Comes before the idle check so that the mute setting is also followed during steady rain,
    // when the state is 0.
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && _sfx != nullptr) {
        const bool mute = sound->MuteSfx();
        if (mute != _sfx->Mute()) {
            _sfx->SetMute(mute);
        }
    }
    if (_state == 0) {
        return;
    }
    _time += platform::Engine::Get().Time().DeltaTime();
    const bool fadingIn = _state == 1;
    if (_time >= TRANSITION_TIME) {
        // State 0 stands for both full rain and stopped rain, so the direction was read before
        // this reset. The last frame usually oversteps the transition time, hence the exact end
        // values below.
        _state = 0;
        if (fadingIn) {
            // The emission keeps the last rate of the fade.
            if (_sfx != nullptr) {
                _sfx->SetVolume(VOLUME_MAX);
            }
            SetWater(WATER_MAX);
            return;
        }
        if (Particle != nullptr) {
            Particle->Stop();
        }
        if (_sfx != nullptr) {
            _sfx->Stop();
            // StartEffect plays the sound before Update has set a volume, so it must be left
            // silent here.
            _sfx->SetVolume(VOLUME_MIN);
        }
        SetWater(WATER_MIN);
        if (ScreenWater* water = _water.Get(); water != nullptr && !SimpleGraphics()) {
            water->SetEnabled(false);
        }
        Object().SetActive(false);
        return;
    }
    // How far towards full rain.
    const float k = _time / TRANSITION_TIME;
    // At 0.75 s k is 0.25: fading in gives a rate of 12.5, volume 0.25 and water 0.02; fading out
    // gives 37.5, 0.75 and 0.06.
    const float wet = fadingIn ? k : 1.0f - k;
    if (Particle != nullptr) {
        Particle->SetEmissionRate(Lerp(PARTICLE_MIN, PARTICLE_MAX, wet));
    }
    if (_sfx != nullptr) {
        _sfx->SetVolume(Lerp(VOLUME_MIN, VOLUME_MAX, wet));
    }
    SetWater(Lerp(WATER_MIN, WATER_MAX, wet));
}

}  // namespace Alpha
