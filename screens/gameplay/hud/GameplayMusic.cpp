/*
 * Turns the world's region events into a kind of music, the kind into a track, and passes the
 * track to the sound manager. _bgm remembers the last kind asked for, so UpdateMusic can be called
 * repeatedly without restarting the music.
 */
#include "screens/gameplay/hud/GameplayMusic.hpp"

#include "core/world/World.hpp"
#include "game/root/SoundManager.hpp"
#include "platform/engine/Random.hpp"
#include "ui/Audio.hpp"

#include <string>

namespace Alpha {
namespace {

std::string Track(GameplayMusic::BGM value) {
    switch (value) {
    case GameplayMusic::BGM::Battle:
        return Audio::CombatBgm();
    case GameplayMusic::BGM::War:
        return "Audio/BGM/war_theme";
    case GameplayMusic::BGM::Event:
        return "Audio/BGM/plague_theme";
    default:
        // The engine's generator: the rules' one must not hear when the music changes.
        return platform::Random::Range(0.0f, 1.0f) > 0.5f ? "Audio/BGM/ambient_music" : "Audio/BGM/map_theme";
    }
}

}  // namespace

void GameplayMusic::UpdateMusic(const World& world) {
    bool event = false;
    for (const Region& region : world.Regions) {
        for (const RegionEvent& e : region.Events) {
            if (e.Type == RegionEvent::Types::War) {
                SetMusic(BGM::War);
                return;
            }
            // Only remembered, because a later region may still be at war, and war outranks the
            // other events.
            event = event || e.Type == RegionEvent::Types::Cataclysm || e.Type == RegionEvent::Types::Plague;
        }
    }
    SetMusic(event ? BGM::Event : BGM::Std);
}

void GameplayMusic::SetMusic(BGM value) {
    // Must come before the track is drawn: otherwise repeated requests for Std could jump between
    // its two tracks.
    if (value == _bgm) {
        return;
    }
    const std::string track = Track(value);
    _bgm = value;
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayMusic(track);
    }
}

}  // namespace Alpha
