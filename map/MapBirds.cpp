/*
 * Sends flocks of birds across the map and recycles the birds through a pool. Run places flocks
 * already part of the way across and sets the countdown that Update then uses to launch new ones
 * from the right edge. Each bird fades out at the end of its flight and puts itself back into the
 * pool for GetBird. ContentSize must be set before Run, which derives positions from it.
 */
#include "map/MapBirds.hpp"

#include "map/MapBird.hpp"
#include "map/map_actions.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/sprites/Sprite.hpp"

#include <array>

namespace Alpha {

using namespace MapActions;

float MapBirds::RandomDelay() {
    return static_cast<float>(platform::Random::Range(5, 15));
}

platform::Vector3 MapBirds::RandomStart() const {
    // Keeps flocks off the top and bottom tenths: a height of 1000 gives 100 to 900.
    const int low = static_cast<int>(0.1f * ContentSize.y);
    const int high = static_cast<int>(0.9f * ContentSize.y);
    return {ContentSize.x, static_cast<float>(platform::Random::Range(low, std::max(low, high))), 0.0f};
}

MapBird& MapBirds::CreateBird() {
    platform::SceneObject& object = platform::SceneObject::Create("bird", &Object());
    object.AddComponent<platform::Sprite>();
    auto& bird = object.AddComponent<MapBird>();
    AddChild(bird);
    bird.SetOpacity(0.0f);
    bird.SetScale({1, 1, 1});
    return bird;
}

// Handles of birds destroyed while pooled are discarded on the way. The random first frame keeps a
// flock from flapping in unison.
MapBird& MapBirds::GetBird() {
    while (!_pool.empty()) {
        MapBird* pooled = _pool.front().Get();
        _pool.pop_front();
        if (pooled != nullptr) {
            pooled->ShowFrame(platform::Random::Range(0, 6));
            return *pooled;
        }
    }
    MapBird& bird = CreateBird();
    bird.ShowFrame(platform::Random::Range(0, 6));
    return bird;
}

void MapBirds::SpawnBirds(platform::Vector3 pos, platform::Vector3 delta, float scale, float duration) {
    MapBird& bird = GetBird();
    bird.SetPosition(pos + delta);
    bird.SetScale({scale, scale, scale});
    // A shorter flight means a bird that Run placed in mid-crossing, so it is visible at once; a
    // full crossing fades in over 3 seconds.
    if (duration != DefaultDuration) {
        bird.SetOpacity(1.0f);
    } else {
        bird.SetOpacity(0.0f);
        Play(bird, Fade(1.0f, 3.0f));
    }
    // Ending at delta.x makes each member cover the same distance, pos.x, in the same time, which
    // preserves the flock's shape.
    Play(bird, MoveTo({delta.x, pos.y + delta.y, pos.z + delta.z}, duration));
    // The wait and the fade add up to the flight time, so the bird is pooled as it arrives. The
    // shortest flight from Run is 10 seconds, well above the 3 taken off here.
    Play(bird, InTurn(Wait(duration - 3.0f), Fade(0.0f, 3.0f),
                      Then([self = platform::WeakHandle<MapBirds>(this), handle = platform::WeakHandle<MapBird>(&bird)] {
                          if (MapBirds* birds = self.Get(); birds != nullptr && handle) {
                              birds->_pool.push_back(handle);
                          }
                      })));
}

void MapBirds::SpawnGroupOfBirds(platform::Vector3 pos, float duration) {
    struct Member {
        platform::Vector3 offset;
        float scale;
    };
    constexpr std::array<Member, 4> flock{{{{56, -11, 0}, 0.9f}, {{0, 0, 0}, 0.7f}, {{35, 15, 0}, 0.5f}, {{68, 27, 0}, 0.4f}}};
    for (const Member& member : flock) {
        SpawnBirds(pos, member.offset, member.scale, duration);
    }
}

void MapBirds::Run() {
    if (_running) {
        return;
    }
    _running = true;
    float t = RandomDelay() + 5.0f;
    while (t < DefaultDuration) {
        const platform::Vector3 start = RandomStart();
        // t is the time left to fly: on a map 2000 wide, t = 10 starts at x = 500 and keeps the
        // normal 50 units a second.
        SpawnGroupOfBirds({t * ContentSize.x / DefaultDuration, start.y, start.z}, t);
        t += RandomDelay();
    }
    // The overshoot becomes the first wait: t = 43 leaves 3 seconds.
    _delay = t - DefaultDuration;
}

void MapBirds::Update() {
    if (!_running) {
        return;
    }
    _delay -= platform::Engine::Get().Time().DeltaTime();
    if (_delay <= 0.0f) {
        _delay = RandomDelay();
        SpawnGroupOfBirds(RandomStart(), DefaultDuration);
    }
}

}  // namespace Alpha
