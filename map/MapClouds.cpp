/*
 * Drifts clouds leftwards in four horizontal bands and recycles them through a pool. Run fills the
 * bands once, and Update then moves the clouds, pools those that reach the left edge and adds a
 * new one at the right when a band's latest cloud has moved far enough. Opacity follows from the x
 * position alone, so clouds fade near both edges. ContentSize must be set before Run, which sizes
 * the bands from it.
 */
#include "map/MapClouds.hpp"

#include "map/MapCloud.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/sprites/Sprite.hpp"

#include <algorithm>
#include <string>

namespace Alpha {

float MapClouds::RandomDistance(int minimum) {
    return static_cast<float>(platform::Random::Range(minimum, 1300));
}

MapCloud& MapClouds::CreateCloud() {
    platform::SceneObject& object = platform::SceneObject::Create("cloud", &Object());
    object.AddComponent<platform::Sprite>();
    auto& cloud = object.AddComponent<MapCloud>();
    AddChild(cloud);
    cloud.SetOpacity(0.0f);
    cloud.SetScale({5, 5, 5});
    return cloud;
}

// Skips handles whose cloud is gone and creates a cloud only when the pool runs out. The picture
// is drawn anew each time, from cloud1 to cloud5.
MapCloud& MapClouds::GetCloud() {
    MapCloud* cloud = nullptr;
    while (cloud == nullptr && !_pool.empty()) {
        cloud = _pool.front().Get();
        _pool.pop_front();
    }
    if (cloud == nullptr) {
        cloud = &CreateCloud();
    }
    cloud->SetSprite(MapSprite::MapAtlas, "cloud" + std::to_string(platform::Random::Range(0, 5) + 1));
    return *cloud;
}

void MapClouds::SpawnCloud(CloudsLine& line, float x) {
    MapCloud& cloud = GetCloud();
    // Whole speeds from 1 to ParallaxFactor; a factor of 3 gives 1, 2 or 3, and a factor below 1
    // still gives 1.
    cloud.Speed = static_cast<float>(platform::Random::Range(0, std::max(1, ParallaxFactor)) + 1);
    // A negative x stands for the right edge.
    if (x < 0.0f) {
        x = ContentSize.x;
    }
    const int low = static_cast<int>(line.y);
    const int high = static_cast<int>(line.y + line.dy);
    cloud.SetPosition({x, static_cast<float>(platform::Random::Range(low, std::max(low, high))), 0.0f});
    cloud.SetOpacity(OpacityAt(x));
    line.Clouds.emplace_back(&cloud);
    // Each new cloud draws the gap that must open behind it before the band gets another.
    line.dist = RandomDistance(800);
}

void MapClouds::Run() {
    if (_running) {
        return;
    }
    _running = true;
    for (int i = 0; i < 4; ++i) {
        CloudsLine& line = _lines.emplace_back();
        // Each band uses 70% of its quarter: at a height of 1000 the second runs from 250 to 425,
        // leaving 75 free below the third.
        line.y = ContentSize.y * 0.25f * static_cast<float>(i);
        line.dy = ContentSize.y * 0.25f * 0.7f;
        for (float x = RandomDistance(0); x < ContentSize.x; x += RandomDistance(800)) {
            SpawnCloud(line, x);
        }
    }
}

// With a FadingSpace of 200, a cloud 50 from either edge has opacity 0.25; beyond the right edge
// it is held at 0.
float MapClouds::OpacityAt(float x) const {
    if (x < FadingSpace) {
        return x / FadingSpace;
    }
    if (ContentSize.x - x < FadingSpace) {
        return std::max(0.0f, ContentSize.x - x) / FadingSpace;
    }
    return 1.0f;
}

void MapClouds::Update() {
    if (!_running) {
        return;
    }
    const float step = platform::Engine::Get().Time().DeltaTime() * Speed;
    for (CloudsLine& line : _lines) {
        // The predicate also moves the clouds, in the same pass that drops finished or destroyed
        // ones from the band. A finished cloud's handle goes into the pool before the band lets go
        // of it.
        std::erase_if(line.Clouds, [&](const platform::WeakHandle<MapCloud>& handle) {
            MapCloud* cloud = handle.Get();
            if (cloud == nullptr) {
                return true;
            }
            platform::Vector3 at = cloud->Position();
            at.x -= cloud->Speed * step;
            cloud->SetPosition(at);
            if (at.x <= 0.0f) {
                cloud->SetOpacity(0.0f);
                _pool.push_back(handle);
                return true;
            }
            cloud->SetOpacity(OpacityAt(at.x));
            return false;
        });
        // An emptied band counts as one whose last cloud has just left, so it refills.
        MapCloud* last = line.Clouds.empty() ? nullptr : line.Clouds.back().Get();
        const float lastX = last != nullptr ? last->Position().x : 0.0f;
        // On a map 2000 wide with a gap of 900, a new cloud comes once the last one has drifted
        // below x = 1100.
        if (line.dist < ContentSize.x - lastX) {
            SpawnCloud(line, -1.0f);
        }
    }
}

}  // namespace Alpha
