#pragma once

#include "map/MapObject.hpp"
#include "platform/engine/Vector2.hpp"

#include <deque>
#include <vector>

namespace Alpha {

class MapCloud;

// Clouds drifting right to left over the map in four bands, fading in over the first 150
// units after the right edge and out over the last 150 before the left. A band keeps a
// random gap before its next cloud; a band that has emptied takes a new cloud at the right
// edge. Clouds are pooled and reused, never destroyed. Their draws come from the engine's
// generator: they fall at moments of the frame clock, which the rules' generator must not hear.
class MapClouds : public MapObject {
public:
    static constexpr float Speed = 30.0f;
    static constexpr float FadingSpace = 150.0f;

    struct CloudsLine {
        std::vector<platform::WeakHandle<MapCloud>> Clouds;
        float y = 0.0f;
        float dy = 0.0f;
        float dist = 0.0f;
    };

    platform::Vector2 ContentSize;
    // Cloud speeds are drawn from 1 to this.
    int ParallaxFactor = 1;

    // Only the first call starts the clouds.
    void Run();
    bool IsRunning() const { return _running; }
    const std::vector<CloudsLine>& Lines() const { return _lines; }
    std::size_t PoolSize() const { return _pool.size(); }

    // A cloud entering `line` at `x`; a negative x means the right edge.
    void SpawnCloud(CloudsLine& line, float x);
    MapCloud& GetCloud();

protected:
    void Update() override;

private:
    static float RandomDistance(int minimum);
    MapCloud& CreateCloud();
    float OpacityAt(float x) const;

    std::vector<CloudsLine> _lines;
    std::deque<platform::WeakHandle<MapCloud>> _pool;
    bool _running = false;
};

}  // namespace Alpha
