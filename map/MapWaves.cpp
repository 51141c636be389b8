/*
 * Counts down to the next roll and then restarts the waves from the same place, each a little
 * later than the one before. Awake must take over the children first, since Start, Update and the
 * resting position depend on them.
 */
#include "map/MapWaves.hpp"

#include "map/map_actions.hpp"
#include "map/map_parts.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"

namespace Alpha {

using namespace MapActions;

void MapWaves::Awake() {
    const std::vector<MapObject*> waves = AdoptParts(*this, "");
    if (!waves.empty()) {
        _wavePos = waves.front()->Position();
    }
    // A random first wait in tenths of a second, so that groups need not roll in step.
    _time = static_cast<float>(platform::Random::Range(0, 30)) / 10.0f;
}

void MapWaves::Start() {
    for (MapObject* wave : GetChildren()) {
        wave->SetOpacity(0.0f);
    }
}

void MapWaves::Update() {
    _time -= platform::Engine::Get().Time().DeltaTime();
    if (_time > 0.0f) {
        return;
    }
    _time = IterationTime;
    const std::vector<MapObject*> waves = GetChildren();
    for (std::size_t i = 0; i < waves.size(); ++i) {
        // With the default delay the third wave starts 2 * 0.25 = 0.5 s after the first.
        Roll(*waves[i], static_cast<float>(i) * DelayBetweenWaves);
    }
}

void MapWaves::Roll(MapObject& wave, float delay) {
    const float swell = 1.0f + DeltaScale;
    wave.SetOpacity(0.0f);
    wave.SetScale({swell, swell, swell});
    wave.SetPosition(_wavePos + Offset * 0.5f);
    // The shares 0.27, 0.16 and 0.57 add up to 1, so a roll takes Duration after its delay.
    Play(wave, InTurn(Wait(delay),
                      Eased<ActionEaseSinOut>(
                          AtOnce(MoveTo(_wavePos, 0.27f * Duration), Fade(1.0f, 0.27f * Duration), Grow(1.0f, 0.27f * Duration))),
                      Wait(0.16f * Duration),
                      Eased<ActionEaseSinInOut>(AtOnce(MoveTo(_wavePos + Offset, 0.57f * Duration),
                                                       Fade(0.0f, 0.57f * Duration), Grow(swell, 0.57f * Duration)))));
}

}  // namespace Alpha
