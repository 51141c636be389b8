/*
 * Steps a looping sprite animation by elapsed time, at most one frame per Update.
 */
#include "map/MapBird.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Time.hpp"

namespace Alpha {

void MapBird::ShowFrame(int frame) {
    _currentFrame = frame;
    SetSprite(MapAtlas, Frames[static_cast<std::size_t>(frame) % Frames.size()]);
}

void MapBird::Update() {
    _frameTime += platform::Engine::Get().Time().DeltaTime();
    if (_frameTime >= FrameTime) {
        // Keeps the remainder, so 0.13 s leaves 0.03 s towards the next frame.
        _frameTime -= FrameTime;
        ShowFrame((_currentFrame + 1) % static_cast<int>(Frames.size()));
    }
}

}  // namespace Alpha
