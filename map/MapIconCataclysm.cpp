/*
 * Hides the icon's parts at start-up, then replays them each cycle from stored home positions. A
 * cycle starts separate sequences on the clouds, the flash and the drops, and only the first
 * cloud's, or a plain wait in its place, reports the end. The others have to be over by then, as
 * the next cycle sets the same parts anew.
 */
#include "map/MapIconCataclysm.hpp"

#include "core/random.hpp"
#include "map/MapSprite.hpp"
#include "map/map_actions.hpp"
#include "map/map_parts.hpp"

namespace Alpha {

using namespace MapActions;

void MapIconCataclysm::Awake() {
    _cloud1 = AdoptPart(*this, "Cloud1");
    _cloud2 = AdoptPart(*this, "Cloud2");
    _flash = AdoptPart(*this, "Flash");
    for (MapObject* part : {_cloud1, _cloud2, _flash}) {
        if (part != nullptr) {
            part->SetOpacity(0.0f);
        }
    }
    // Taken before anything moves the clouds; a missing cloud leaves its home at zero.
    _cloud1Pos = _cloud1 != nullptr ? _cloud1->Position() : platform::Vector3{};
    _cloud2Pos = _cloud2 != nullptr ? _cloud2->Position() : platform::Vector3{};
    _drops.reserve(DropCount);
    for (int i = 0; i < DropCount; ++i) {
        MapSprite& drop = MapSprite::Create(Object(), "drop", "fx_cataclysm_drop");
        AddChild(drop);
        drop.SetOpacity(0.0f);
        _drops.push_back(&drop);
    }
}

void MapIconCataclysm::PlayCloud(MapObject& cloud, platform::Vector3 home, float side, bool endsCycle) {
    cloud.SetOpacity(0.0f);
    // With side 1 the cloud enters from 50 right of home and leaves to 50 left of it, so each
    // cycle has to place it again.
    cloud.SetPosition(home + platform::Vector3{50.0f * side, 0.0f, 0.0f});
    Play(cloud, InTurn(Eased<ActionEaseSinOut>(AtOnce(Fade(1.0f, 0.3f), MoveTo(home, 0.3f))), Wait(2.4f),
                       Eased<ActionEaseSinIn>(AtOnce(Fade(0.0f, 0.3f), MoveBy({-50.0f * side, 0.0f, 0.0f}, 0.3f))),
                       Then(endsCycle ? EndOfCycle() : std::function<void()>{})));
}

void MapIconCataclysm::PlayCycle() {
    if (_cloud1 != nullptr) {
        PlayCloud(*_cloud1, _cloud1Pos, 1.0f, true);
    } else {
        // Stands in for the cloud's 0.3 + 2.4 + 0.3 s, so the cycle still ends without it.
        Play(*this, InTurn(Wait(3.0f), Then(EndOfCycle())));
    }
    if (_cloud2 != nullptr) {
        PlayCloud(*_cloud2, _cloud2Pos, -1.0f, false);
    }
    if (MapObject* flash = _flash) {
        flash->SetOpacity(0.0f);
        Play(*flash, InTurn(Wait(1.0f), OpacityNow(1.0f), Wait(0.05f), OpacityNow(0.0f), Wait(0.05f), OpacityNow(1.0f),
                            Wait(0.05f), Fade(0.0f, 0.1f)));
    }
    for (int i = 0; i < static_cast<int>(_drops.size()); ++i) {
        MapSprite& drop = *_drops[static_cast<std::size_t>(i)];
        const bool even = i % 2 == 0;
        drop.SetPosition({_cloud2Pos.x + static_cast<float>(Help::Random().Next(-50, 50)), 0.0f, even ? -0.1f : -0.3f});
        // The last of the 40 drops waits 0.4 + 0.05 * 39 = 2.35 s and falls for 0.5 s, ending at
        // 2.85 s, just inside the 3 s cycle.
        Play(drop, InTurn(Wait(0.4f + 0.05f * static_cast<float>(i)), OpacityNow(even ? 0.5f : 1.0f),
                          AtOnce(Eased<ActionEaseRateOut>(MoveBy({0.0f, -80.0f, 0.0f}, 0.5f), 2.0f), Fade(0.0f, 0.5f))));
    }
}

}  // namespace Alpha
