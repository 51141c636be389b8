#pragma once

#include "map/MapObject.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

#include <deque>

namespace Alpha {

class MapBird;

// Flocks of four birds crossing the map from its right edge to its left in 40 s, a new
// flock every 5 to 14 s. Run fills the sky as if flocks had been flying already; birds are
// pooled and reused, never destroyed. Their draws come from the engine's generator, as the
// clouds' do.
class MapBirds : public MapObject {
public:
    static constexpr float DefaultDuration = 40.0f;

    platform::Vector2 ContentSize;

    // Only the first call starts the flocks.
    void Run();
    bool IsRunning() const { return _running; }
    std::size_t PoolSize() const { return _pool.size(); }

    MapBird& GetBird();
    // A bird from `pos` + `delta` flying to the left edge in `duration` s, scaled by `scale`.
    void SpawnBirds(platform::Vector3 pos, platform::Vector3 delta, float scale, float duration);
    void SpawnGroupOfBirds(platform::Vector3 pos, float duration);

protected:
    void Update() override;

private:
    static float RandomDelay();
    platform::Vector3 RandomStart() const;
    MapBird& CreateBird();

    std::deque<platform::WeakHandle<MapBird>> _pool;
    bool _running = false;
    float _delay = 0.0f;
};

}  // namespace Alpha
